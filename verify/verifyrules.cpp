/*
 * Runs the plausibility rules over a Database and returns findings sorted by rule, people and
 * text. Checker reads each used individual's birth and death into day ranges once, then checks
 * each individual, each family (spouses, marriage, each child against each parent, spacing of
 * children), people with the same collated name, and the link checker's lines. The date rules
 * report only when every day in the ranges breaks the limit, and open ends ("Bef", "Aft") skip the
 * comparison they would decide. Each finding carries a facts string of the ranges it read. The
 * facts go into markKey, so a mark stops matching when a date, or the circa setting, changes how a
 * date reads.
 */
#include "verify/verifyrules.h"

#include "core/collation.h"
#include "core/linkcheck.h"
#include "verify/daterange.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace kinloft {

namespace {

// Rows follow the VerifySetting index used by VerifySettings::values and by the settings table.
// The key names the spin box and the line in the verify file; the label is shown in the settings
// table.
constexpr VerifySettingInfo kSettings[verifySettingCount] = {
    {"mother-min-age", "Mother's youngest age at a child's birth (years)", 13, 0, 99},
    {"mother-max-age", "Mother's oldest age at a child's birth (years)", 55, 0, 199},
    {"father-min-age", "Father's youngest age at a child's birth (years)", 13, 0, 99},
    {"father-max-age", "Father's oldest age at a child's birth (years)", 90, 0, 199},
    {"father-death-months", "Child born after the father's death, allowed (months)", 12, 0, 120},
    {"marriage-min-age", "Youngest age at marriage (years)", 14, 0, 99},
    {"max-lifespan", "Longest life (years)", 110, 1, 199},
    {"max-age-without-death", "Oldest age without a death date (years)", 120, 1, 199},
    {"child-gap-months", "Shortest gap between two children (months)", 8, 0, 120},
    {"child-spread-years", "Longest span from first to last child (years)", 25, 1, 99},
    {"spouse-age-gap", "Largest age gap between spouses (years)", 30, 1, 99},
    {"duplicate-years", "Birth years of a likely duplicate within (years)", 2, 0, 20},
    {"circa-years", "\"c\", ABT, EST and CAL reach either side (years)", 5, 0, 50},
};

// Indexed by VerifyRule. A name is both the window's identity for a group's open or closed state
// and the first field of a mark key, so renaming one orphans its marks.
constexpr std::string_view kRuleNames[kVerifyRuleCount] = {
    "death-before-birth",   "born-after-mother-death", "born-after-father-death",
    "mother-too-young",     "mother-too-old",          "father-too-young",
    "father-too-old",       "married-before-birth",    "married-too-young",
    "married-after-death",  "lived-too-long",          "too-old-without-death",
    "children-too-close",   "children-too-far-apart",  "spouses-age-gap",
    "same-sex-spouses",     "likely-duplicate",        "links",
};

// What the rules read of one individual.
struct Person {
    bool used = false; // in use and not an empty record
    std::optional<DateRange> birth;
    std::optional<DateRange> death;
};

// Single use: run() moves its findings out, so each Checker runs once.
class Checker {
public:
    Checker(const Database &db, const VerifySettings &settings, int today)
        : m_db(db), m_settings(settings), m_today(today) {}

    std::vector<Finding> run() {
        readPeople();
        for (int n = 1; n <= m_db.lastIndividual; ++n)
            checkIndividual(n);
        // Families stop at lastFamily or at familyCapacity(), whichever comes first.
        for (int f = 1; f <= m_db.lastFamily && f <= m_db.familyCapacity(); ++f)
            checkFamily(f);
        checkDuplicates();
        // A link problem's line is both the finding's text and its facts.
        for (const std::string &line : checkLinks(m_db))
            add(VerifyRule::links, linkPeople(line), line, line);
        // Sorting makes the order independent of the order in which the checks ran.
        std::sort(m_found.begin(), m_found.end(), [](const Finding &a, const Finding &b) {
            return std::tie(a.rule, a.people, a.text) < std::tie(b.rule, b.people, b.text);
        });
        return std::move(m_found);
    }

private:
    int setting(VerifySetting s) const { return m_settings[s]; }

    // Index 0 is left unused so individual numbers index m_people directly. An empty or unreadable
    // date gives no range, so rules needing it skip the person.
    void readPeople() {
        m_people.resize(static_cast<std::size_t>(m_db.lastIndividual) + 1);
        const int circa = setting(circaYears);
        for (int n = 1; n <= m_db.lastIndividual; ++n) {
            const Individual &ind = m_db.individual(n);
            Person &p = m_people[static_cast<std::size_t>(n)];
            p.used = ind.inUse() && !ind.isEmptyRecord();
            if (!p.used) continue;
            if (!ind.birthDate.empty()) p.birth = dateRange(ind.birthDate.view(), circa);
            if (!ind.deathDate.empty()) p.death = dateRange(ind.deathDate.view(), circa);
        }
    }

    // Null for numbers out of range, unused records and 0, which lets callers test partners and
    // children with one call.
    const Person *person(int n) const {
        if (n < 1 || n > m_db.lastIndividual) return nullptr;
        const Person &p = m_people[static_cast<std::size_t>(n)];
        return p.used ? &p : nullptr;
    }

    std::string born(int n) const { return "born " + m_db.individual(n).birthDate.str(); }
    std::string died(int n) const { return "died " + m_db.individual(n).deathDate.str(); }

    void add(VerifyRule rule, std::vector<std::int16_t> people, std::string text,
             std::string facts) {
        m_found.push_back({rule, std::move(people), std::move(text), std::move(facts)});
    }

    // The spans read, "earliest:latest" each, blank-separated.
    static std::string spans(std::initializer_list<std::optional<DateRange>> ranges) {
        std::string out;
        for (const std::optional<DateRange> &r : ranges) {
            if (!out.empty()) out += ' ';
            // A date with no range prints "-". For example, an exact 1 Jan 1970 prints "0:0", and
            // an open end prints the INT_MIN or INT_MAX value.
            out += r ? std::to_string(r->earliest) + ':' + std::to_string(r->latest) : "-";
        }
        return out;
    }

    static std::int16_t num(int n) { return static_cast<std::int16_t>(n); }

    void checkIndividual(int n) {
        const Person *p = person(n);
        if (!p) return;
        // The stored record is needed because Person lacks death place and burial. For example,
        // with the limit at 120, "born 1900" (latest 31 Dec 1900) and no death facts fires from
        // day addYears(31 Dec 1900, 121) = 31 Dec 2021.
        const Individual &ind = m_db.individual(n);
        // Lived too long uses the latest birth plus limit + 1 years. For example, with the limit
        // at 110 and born "1800", the threshold is 31 Dec 1911: died "1912" (earliest 1 Jan 1912)
        // fires, but died "1911" does not.
        if (p->birth && p->death) {
            // Fires only when every possible death day falls before every possible birth day.
            if (p->death->latest < p->birth->earliest)
                add(VerifyRule::deathBeforeBirth, {num(n)}, born(n) + ", " + died(n),
                    spans({p->birth, p->death}));
            // Older than the limit in completed years on every reading.
            else if (p->birth->latest != kNoLatestDay &&
                     p->death->earliest >= addYears(p->birth->latest, setting(maxLifespan) + 1))
                add(VerifyRule::livedTooLong, {num(n)}, born(n) + ", " + died(n),
                    spans({p->birth, p->death}));
        }
        // Anyone with a death date, place or burial is known to have died.
        if (p->birth && ind.deathDate.empty() && ind.deathPlace.empty() &&
            ind.burialPlace.empty() && p->birth->latest != kNoLatestDay &&
            m_today >= addYears(p->birth->latest, setting(maxAgeWithoutDeath) + 1))
            add(VerifyRule::tooOldWithoutDeath, {num(n)}, born(n) + ", no death recorded",
                spans({p->birth}));
    }

    // The parent's age at the child's birth, below the youngest or above the
    // oldest age (completed years) on every reading of both dates.
    void checkParentAge(int child, int parent, bool mother) {
        const Person *c = person(child);
        const Person *p = person(parent);
        if (!c || !p || !c->birth || !p->birth) return;
        const DateRange &b = *c->birth;
        const DateRange &pb = *p->birth;
        const std::string text =
            born(child) + ", " + (mother ? "mother " : "father ") + born(parent);
        const int youngest = setting(mother ? motherMinAge : fatherMinAge);
        const int oldest = setting(mother ? motherMaxAge : fatherMaxAge);
        // Too young and too old exclude each other. For example, with mother-min-age 13 and the
        // mother born 1 Jun 1900, a child born "1912" (latest 31 Dec 1912) is before 1 Jun 1913
        // and fires. With an oldest age of 55 and the mother born "1900", the child's earliest day
        // must be on or after 31 Dec 1956.
        if (pb.earliest != kNoEarliestDay && b.latest < addYears(pb.earliest, youngest))
            add(mother ? VerifyRule::motherTooYoung : VerifyRule::fatherTooYoung,
                {num(child), num(parent)}, text, spans({b, pb}));
        else if (pb.latest != kNoLatestDay && b.earliest != kNoEarliestDay &&
                 b.earliest >= addYears(pb.latest, oldest + 1))
            add(mother ? VerifyRule::motherTooOld : VerifyRule::fatherTooOld,
                {num(child), num(parent)}, text, spans({b, pb}));
    }

    void checkBornAfterDeath(int child, int parent, bool mother) {
        const Person *c = person(child);
        const Person *p = person(parent);
        // "Aft" deaths have no latest day and are skipped.
        if (!c || !p || !c->birth || !p->death || p->death->latest == kNoLatestDay) return;
        // A mother allows no time; a father allows the set months. For example, a father who died
        // 10 Mar 1900 with 12 months allows up to 10 Mar 1901, so a child born "1902" fires but
        // one born "1901" does not.
        const int allowed = mother ? p->death->latest
                                   : addMonths(p->death->latest, setting(fatherDeathMonths));
        if (c->birth->earliest > allowed)
            add(mother ? VerifyRule::bornAfterMotherDeath : VerifyRule::bornAfterFatherDeath,
                {num(child), num(parent)},
                born(child) + ", " + (mother ? "mother " : "father ") + died(parent),
                spans({c->birth, p->death}));
    }

    void checkMarriage(int f, int partner, int other) {
        const Person *p = person(partner);
        const Family &fam = m_db.family(f);
        if (!p) return;
        // The marriage date is read here with the same circa reach; an unreadable one skips every
        // marriage rule.
        const std::optional<DateRange> m = dateRange(fam.marriageDate.view(), setting(circaYears));
        if (!m) return;
        std::vector<std::int16_t> people{num(partner)};
        if (person(other)) people.push_back(num(other));
        const std::string married = "married " + fam.marriageDate.str();
        // Before birth and too young exclude each other; after death is checked separately. For
        // example, with marriage-min-age 14 and born 5 May 1900, married "1913" (latest 31 Dec
        // 1913) is before 5 May 1914 and fires.
        if (p->birth && m->latest < p->birth->earliest)
            add(VerifyRule::marriedBeforeBirth, people, married + ", " + born(partner),
                spans({m, p->birth}));
        else if (p->birth && p->birth->earliest != kNoEarliestDay &&
                 m->latest < addYears(p->birth->earliest, setting(marriageMinAge)))
            add(VerifyRule::marriedTooYoung, people, married + ", " + born(partner),
                spans({m, p->birth}));
        if (p->death && m->earliest > p->death->latest)
            add(VerifyRule::marriedAfterDeath, people, married + ", " + died(partner),
                spans({m, p->death}));
    }

    void checkFamily(int f) {
        const Family &fam = m_db.family(f);
        // 0 stands for a partner who is missing or not a used person.
        const int husband = person(fam.husband) ? fam.husband : 0;
        const int wife = person(fam.wife) ? fam.wife : 0;
        if (husband && wife && husband != wife) {
            // Sexes are compared case-insensitively.
            const char hs = static_cast<char>(std::toupper(static_cast<unsigned char>(m_db.individual(husband).sex)));
            const char ws = static_cast<char>(std::toupper(static_cast<unsigned char>(m_db.individual(wife).sex)));
            if (hs == ws)
                add(VerifyRule::sameSexSpouses, {num(husband), num(wife)},
                    std::string("husband and wife both ") + (hs == 'M' ? "male" : "female"),
                    std::string(1, hs));
            // Non-null here, because husband and wife are non-zero only when person() found them.
            const Person &h = *person(husband);
            const Person &w = *person(wife);
            if (h.birth && w.birth) {
                const int gap = setting(spouseAgeGap);
                // For example, with the gap at 30 and the husband born "1850" (latest 31 Dec
                // 1850), the wife fires from an earliest birth of 1 Jan 1881.
                const bool wifeYounger = h.birth->latest != kNoLatestDay &&
                                         w.birth->earliest > addYears(h.birth->latest, gap);
                const bool husbandYounger = w.birth->latest != kNoLatestDay &&
                                            h.birth->earliest > addYears(w.birth->latest, gap);
                if (wifeYounger || husbandYounger)
                    add(VerifyRule::spousesAgeGap, {num(husband), num(wife)},
                        "husband " + born(husband) + ", wife " + born(wife),
                        spans({h.birth, w.birth}));
            }
        }
        if (!fam.marriageDate.empty()) {
            if (husband) checkMarriage(f, husband, wife);
            // Skipped when the same person fills both slots, so that person is not checked twice.
            if (wife && wife != husband) checkMarriage(f, wife, husband);
        }

        std::vector<int> children;
        // childCount is clamped to 0..kMaxChildren; children are read from index 1.
        const int count = std::clamp<int>(fam.childCount, 0, kMaxChildren);
        for (int c = 1; c <= count; ++c) {
            const int child = fam.children[static_cast<std::size_t>(c)];
            // Unused numbers and repeated children are skipped, so each child is checked once per
            // family.
            if (!person(child) || std::find(children.begin(), children.end(), child) != children.end())
                continue;
            children.push_back(child);
            if (wife) {
                checkBornAfterDeath(child, wife, true);
                checkParentAge(child, wife, true);
            }
            if (husband) {
                checkBornAfterDeath(child, husband, false);
                checkParentAge(child, husband, false);
            }
        }
        checkChildren(children);
    }

    // Every pair of children with a readable birth is checked, then the first to the last.
    void checkChildren(const std::vector<int> &children) {
        std::vector<int> dated;
        for (int child : children)
            if (person(child)->birth) dated.push_back(child);
        const auto range = [this](int n) { return *person(n)->birth; };
        for (std::size_t i = 0; i < dated.size(); ++i) {
            for (std::size_t j = i + 1; j < dated.size(); ++j) {
                int a = dated[i];
                int b = dated[j];
                // Orders the pair so a has the earlier earliest day.
                if (range(b).earliest < range(a).earliest) std::swap(a, b);
                const DateRange ra = range(a);
                const DateRange rb = range(b);
                if (ra.earliest == kNoEarliestDay || rb.latest == kNoLatestDay) continue;
                // Twins: born on the same day, or either side of a midnight.
                if (rb.earliest - ra.latest <= 1) continue;
                // For example, with 8 months, a born 1 Jan 1900 and b born 1 Jul 1900 are 181 days
                // apart, so not twins, and 1 Jul 1900 is before 1 Sep 1900, so this fires.
                if (rb.latest < addMonths(ra.earliest, setting(childGapMonths)))
                    add(VerifyRule::childrenTooClose, {num(a), num(b)},
                        born(a) + ", sibling " + born(b), spans({ra, rb}));
            }
        }
        // The spread needs at least two dated children.
        if (dated.size() < 2) return;
        // The first-born on the latest reading, the last-born on the earliest.
        const int first = *std::min_element(dated.begin(), dated.end(), [&](int a, int b) {
            return range(a).latest < range(b).latest;
        });
        const int last = *std::max_element(dated.begin(), dated.end(), [&](int a, int b) {
            return range(a).earliest < range(b).earliest;
        });
        // For example, with 25 years, a first child born "1900" (latest 31 Dec 1900) and a last
        // born "1926" (earliest 1 Jan 1926) fire, since 1 Jan 1926 > 31 Dec 1925.
        if (range(first).latest != kNoLatestDay && range(last).earliest != kNoEarliestDay &&
            range(last).earliest > addYears(range(first).latest, setting(childSpreadYears)))
            add(VerifyRule::childrenTooFarApart, {num(first), num(last)},
                "first child " + born(first) + ", last child " + born(last),
                spans({range(first), range(last)}));
    }

    // Two people whose surnames and forenames are the same as the
    // alphabetic list orders names, born within the set years of each other,
    // or both without dates and with the same parents.
    void checkDuplicates() {
        // Only used people with both surname and forenames take part. The key joins them with a
        // space; collationOrder gives the indices in sorted order, and runs of equal keys
        // (sameText) are taken as groups. Every pair within a run goes to checkPair.
        std::vector<int> numbers;
        std::vector<std::string> keys;
        for (int n = 1; n <= m_db.lastIndividual; ++n) {
            const Individual &ind = m_db.individual(n);
            if (!person(n) || ind.surname.empty() || ind.forenames.empty()) continue;
            numbers.push_back(n);
            keys.push_back(ind.surname.str() + ' ' + ind.forenames.str());
        }
        const std::vector<std::string_view> views(keys.begin(), keys.end());
        const std::vector<std::uint32_t> order = collationOrder(views);
        std::size_t start = 0;
        while (start < order.size()) {
            std::size_t end = start + 1;
            while (end < order.size() && sameText(views[order[start]], views[order[end]])) ++end;
            for (std::size_t i = start; i < end; ++i)
                for (std::size_t j = i + 1; j < end; ++j)
                    checkPair(numbers[order[i]], numbers[order[j]]);
            start = end;
        }
    }

    // Equal as the collation compares them; plain letters that differ only
    // in case are found equal without asking it.
    static bool sameText(std::string_view a, std::string_view b) {
        // Fast path for same-length, all-ASCII keys: case-insensitive equality decides, e.g.
        // "Smith John" and "SMITH JOHN" are equal. Bytes of 0x80 and over are let through here and
        // left to collate.
        bool ascii = true;
        if (a.size() == b.size()) {
            bool equal = true;
            for (std::size_t i = 0; i < a.size() && equal; ++i) {
                const auto x = static_cast<unsigned char>(a[i]);
                const auto y = static_cast<unsigned char>(b[i]);
                ascii = ascii && x < 0x80 && y < 0x80;
                equal = std::tolower(x) == std::tolower(y) || (x >= 0x80 && y >= 0x80);
            }
            if (equal && ascii) return true;
            if (!equal && ascii) return false;
        }
        const auto plain = [](std::string_view s) {
            return std::all_of(s.begin(), s.end(),
                               [](char c) { return static_cast<unsigned char>(c) >= 0x20 &&
                                                   static_cast<unsigned char>(c) < 0x80; });
        };
        // Keys of printable ASCII only that the fast path did not settle (different lengths) are
        // found unequal without calling collate.
        if (plain(a) && plain(b)) return false;
        return collate(a, b) == 0;
    }

    void checkPair(int a, int b) {
        // The lower number comes first, so a pair is reported the same way each time.
        if (a > b) std::swap(a, b);
        const Individual &x = m_db.individual(a);
        const Individual &y = m_db.individual(b);
        // The run was found on the joined key, so surname and forenames are confirmed separately.
        if (collate(x.surname.view(), y.surname.view()) != 0 ||
            collate(x.forenames.view(), y.forenames.view()) != 0)
            return;
        const Person &p = *person(a);
        const Person &q = *person(b);
        if (p.birth && q.birth) {
            const DateRange r = *p.birth;
            const DateRange s = *q.birth;
            if (r.earliest == kNoEarliestDay || r.latest == kNoLatestDay ||
                s.earliest == kNoEarliestDay || s.latest == kNoLatestDay)
                return;
            // The largest possible difference in birth years. For example, "1900" and "1902" give
            // max(1900 - 1902, 1902 - 1900) = 2, within a setting of 2.
            const int spread = std::max(civilDate(r.latest).year - civilDate(s.earliest).year,
                                        civilDate(s.latest).year - civilDate(r.earliest).year);
            if (spread <= setting(duplicateYears))
                add(VerifyRule::likelyDuplicate, {num(a), num(b)}, born(a) + " and " + born(b),
                    spans({r, s}));
            // Two dated births outside the spread are never tried by parents. One dated and one
            // undated birth never match, since the test below needs no birth or death text on
            // either.
            return;
        }
        // Needs no birth and no death text on both, and the same non-zero parent family.
        if (x.birthDate.empty() && x.deathDate.empty() && y.birthDate.empty() &&
            y.deathDate.empty() && x.parentFamily != 0 && x.parentFamily == y.parentFamily)
            add(VerifyRule::likelyDuplicate, {num(a), num(b)},
                "no dates, both children of family " + std::to_string(x.parentFamily),
                "F" + std::to_string(x.parentFamily));
    }

    // The people a link problem names ("I12"), or the partners of the family
    // it is about when it names none.
    std::vector<std::int16_t> linkPeople(const std::string &line) const {
        std::vector<std::int16_t> people;
        const auto addPerson = [&](long n) {
            if (n >= 1 && n <= m_db.lastIndividual &&
                std::find(people.begin(), people.end(), n) == people.end())
                people.push_back(static_cast<std::int16_t>(n));
        };
        // An 'I' counts only when not preceded by a letter or digit and followed by a digit. For
        // example, "I12 has no F3" gives 12. Reading stops once n passes kMaxNumber; addPerson
        // drops numbers out of range and repeats.
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            if (line[i] != 'I' || (i > 0 && std::isalnum(static_cast<unsigned char>(line[i - 1]))) ||
                !std::isdigit(static_cast<unsigned char>(line[i + 1])))
                continue;
            long n = 0;
            std::size_t j = i + 1;
            for (; j < line.size() && std::isdigit(static_cast<unsigned char>(line[j])) && n <= kMaxNumber; ++j)
                n = n * 10 + (line[j] - '0');
            addPerson(n);
            i = j;
        }
        // The fallback for a line starting "F" with a number: the family's partners. A partner
        // number of 0 is dropped by addPerson.
        if (people.empty() && line.size() > 1 && line[0] == 'F') {
            long f = 0;
            for (std::size_t j = 1; j < line.size() && std::isdigit(static_cast<unsigned char>(line[j])) && f <= kMaxNumber; ++j)
                f = f * 10 + (line[j] - '0');
            if (f >= 1 && f <= m_db.lastFamily && f <= m_db.familyCapacity()) {
                addPerson(m_db.family(static_cast<int>(f)).husband);
                addPerson(m_db.family(static_cast<int>(f)).wife);
            }
        }
        return people;
    }

    // References: the Checker must not outlive the database or settings; verifyDatabase builds and
    // runs it in one expression.
    const Database &m_db;
    const VerifySettings &m_settings;
    int m_today;
    std::vector<Person> m_people;
    std::vector<Finding> m_found;
};

} // namespace

// A fixed-size view of the static table, in VerifySetting order.
std::span<const VerifySettingInfo, verifySettingCount> verifySettingTable() {
    return kSettings;
}

// Every value starts at its table default.
VerifySettings::VerifySettings() {
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = kSettings[i].defaultValue;
}

// Indexes kRuleNames by the rule's value.
std::string_view ruleName(VerifyRule rule) {
    return kRuleNames[static_cast<std::size_t>(rule)];
}

// The titles embed the current thresholds, so they follow the settings.
std::string ruleTitle(VerifyRule rule, const VerifySettings &s) {
    const auto n = [&s](VerifySetting setting) { return std::to_string(s[setting]); };
    switch (rule) {
    case VerifyRule::deathBeforeBirth: return "Died before being born";
    case VerifyRule::bornAfterMotherDeath: return "Born after the mother's death";
    case VerifyRule::bornAfterFatherDeath:
        return "Born more than " + n(fatherDeathMonths) + " months after the father's death";
    case VerifyRule::motherTooYoung: return "Mother younger than " + n(motherMinAge) + " at a child's birth";
    case VerifyRule::motherTooOld: return "Mother older than " + n(motherMaxAge) + " at a child's birth";
    case VerifyRule::fatherTooYoung: return "Father younger than " + n(fatherMinAge) + " at a child's birth";
    case VerifyRule::fatherTooOld: return "Father older than " + n(fatherMaxAge) + " at a child's birth";
    case VerifyRule::marriedBeforeBirth: return "Married before being born";
    case VerifyRule::marriedTooYoung: return "Married younger than " + n(marriageMinAge);
    case VerifyRule::marriedAfterDeath: return "Married after death";
    case VerifyRule::livedTooLong: return "Lived more than " + n(maxLifespan) + " years";
    case VerifyRule::tooOldWithoutDeath:
        return "No death date, born more than " + n(maxAgeWithoutDeath) + " years ago";
    case VerifyRule::childrenTooClose:
        return "Children born less than " + n(childGapMonths) + " months apart";
    case VerifyRule::childrenTooFarApart:
        return "More than " + n(childSpreadYears) + " years from the first child to the last";
    case VerifyRule::spousesAgeGap: return "Spouses more than " + n(spouseAgeGap) + " years apart in age";
    case VerifyRule::sameSexSpouses: return "Husband and wife of the same sex";
    case VerifyRule::likelyDuplicate: return "Likely entered twice";
    case VerifyRule::links: return "Broken links";
    case VerifyRule::count: break;
    }
    return {};
}

// today is a day number, compared with addYears results for the no-death rule.
std::vector<Finding> verifyDatabase(const Database &db, const VerifySettings &settings, int today) {
    return Checker(db, settings, today).run();
}

namespace {

// Gives "rule<TAB>people<TAB>", e.g. "likely-duplicate\t4,17\t"; the people keep their order in
// the finding.
std::string ruleAndPeople(const Finding &finding) {
    std::string line(ruleName(finding.rule));
    line += '\t';
    for (std::size_t i = 0; i < finding.people.size(); ++i) {
        if (i > 0) line += ',';
        line += std::to_string(finding.people[i]);
    }
    line += '\t';
    return line;
}

} // namespace

std::string findingLine(const Finding &finding) {
    return ruleAndPeople(finding) + finding.text;
}

// The key is rule, people and facts. A mark therefore matches only while the same people are read
// with the same spans; a changed date, or a changed circa-years setting that widens an approximate
// date, changes the key.
std::string markKey(const Finding &finding) {
    return ruleAndPeople(finding) + finding.facts;
}

} // namespace kinloft
