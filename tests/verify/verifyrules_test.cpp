/*
 * Checks verifyDatabase's rules against a family whose dates are all plausible, changing one thing
 * per case and comparing each finding's findingLine text: rule name, tab, the people's numbers,
 * tab, the dates behind it. An uncertain or ranged date gives a finding only when every day it
 * allows breaks the rule. Thresholds come from VerifySettings, and ruleTitle shows them. A
 * database with blank slots and dangling links must give only link findings, each naming
 * individuals that exist.
 */
#include "verify/verifyrules.h"

#include "support/familybuilder.h"
#include "verify/daterange.h"

#include <functional>
#include <gtest/gtest.h>

namespace kinloft {
namespace {

using test::addFamily;
using test::addPerson;

// A fixed today keeps the cases that count years back from now stable.
const int kToday = dayNumber(2026, 12, 13);

// John Smith (1) and Mary Brown (2) with their children Ann (3) and Bob (4):
// every date plausible, so the family alone gives no finding.
Database family() {
    Database db;
    Individual &john = addPerson(db, 1, "John", "Smith", 'M');
    john.birthDate = "1860";
    john.deathDate = "1930";
    Individual &mary = addPerson(db, 2, "Mary", "Brown", 'F');
    mary.birthDate = "1865";
    mary.deathDate = "1935";
    Individual &ann = addPerson(db, 3, "Ann", "Smith", 'F');
    ann.birthDate = "1 Mar 1890";
    ann.deathDate = "1960";
    Individual &bob = addPerson(db, 4, "Bob", "Smith", 'M');
    bob.birthDate = "1893";
    bob.deathDate = "1970";
    addFamily(db, 1, 1, 2, {3, 4});
    return db;
}

std::vector<std::string> lines(const Database &db, const VerifySettings &settings = {}) {
    std::vector<std::string> out;
    for (const Finding &finding : verifyDatabase(db, settings, kToday))
        out.push_back(findingLine(finding));
    return out;
}

using Tweak = std::function<void(Database &)>;
// The strings are copied into the lambda because the views may refer to temporaries gone before
// the tweak runs; an empty string leaves a date blank.
Tweak set(int n, std::string_view birth, std::string_view death) {
    return [n, birth = std::string(birth), death = std::string(death)](Database &db) {
        db.individual(n).birthDate = birth;
        db.individual(n).deathDate = death;
    };
}
Tweak married(std::string_view date) {
    return [date = std::string(date)](Database &db) { db.family(1).marriageDate = date; };
}
Tweak both(Tweak a, Tweak b) {
    return [a, b](Database &db) {
        a(db);
        b(db);
    };
}

// A marriage on 1 Mar 1878 is flagged because Mary, born by 31 Dec 1865, is under 14 on any
// reading, while 1 Jan 1879 could find her 14. Aft 1930 starts 1 Jan 1931, after John's death, but
// c 1931 may not. With no death date, 1 Mar 1890 is over 120 years before today and flagged, 13
// Dec 1906 exactly 120 is not, and a burial place also stops it.
TEST(VerifyRules, EachRuleAtAndAroundItsThreshold) {
    struct Case {
        const char *what;
        Tweak tweak;
        std::vector<std::string> expected;
    };
    // A mother born 2 Mar 1877 is a day short of 13 at Ann's birth and flagged, while c 1878 might
    // make her 13. Born 1 Mar 1834 she is 56 at Ann's birth and both children are flagged; a day
    // later she is 55 then, so only Bob, born 1893, is. Mary's dates are cleared in the
    // father-too-old cases so the spouses' age gap adds nothing, and Bob's where only Ann's line
    // is wanted.
    const Case cases[] = {
        {"the plain family", [](Database &) {}, {}},
        {"death before birth", set(3, "1890", "1889"),
         {"death-before-birth\t3\tborn 1890, died 1889"}},
        {"death in the birth year", set(3, "1890", "1890"), {}},
        {"uncertain birth may be right", set(3, "c 1890", "1889"), {}},
        {"before a birth range", set(3, "BET 1890 AND 1892", "BEF 1890"),
         {"death-before-birth\t3\tborn BET 1890 AND 1892, died BEF 1890"}},
        {"born the day after the mother died", both(set(2, "1865", "28 Feb 1890"), set(4, "", "")),
         {"born-after-mother-death\t3,2\tborn 1 Mar 1890, mother died 28 Feb 1890"}},
        {"born the day the mother died", both(set(2, "1865", "1 Mar 1890"), set(4, "", "")), {}},
        {"born more than a year after the father died", both(set(1, "1860", "28 Feb 1889"), set(4, "", "")),
         {"born-after-father-death\t3,1\tborn 1 Mar 1890, father died 28 Feb 1889"}},
        {"born a year after the father died", both(set(1, "1860", "1 Mar 1889"), set(4, "", "")), {}},
        {"mother aged 12", set(2, "2 Mar 1877", "1935"),
         {"mother-too-young\t3,2\tborn 1 Mar 1890, mother born 2 Mar 1877"}},
        {"mother aged 13", set(2, "1 Mar 1877", "1935"), {}},
        {"mother perhaps 13", set(2, "c 1878", "1935"), {}},
        {"mother aged 56", set(2, "1 Mar 1834", "1935"),
         {"mother-too-old\t3,2\tborn 1 Mar 1890, mother born 1 Mar 1834",
          "mother-too-old\t4,2\tborn 1893, mother born 1 Mar 1834"}},
        {"mother aged 55", set(2, "2 Mar 1834", "1935"),
         {"mother-too-old\t4,2\tborn 1893, mother born 2 Mar 1834"}},
        {"father aged 12", set(1, "2 Mar 1877", "1930"),
         {"father-too-young\t3,1\tborn 1 Mar 1890, father born 2 Mar 1877"}},
        {"father aged 91", both(set(1, "1 Mar 1799", "1900"), set(2, "", "")),
         {"father-too-old\t3,1\tborn 1 Mar 1890, father born 1 Mar 1799",
          "father-too-old\t4,1\tborn 1893, father born 1 Mar 1799"}},
        {"father aged 90 and 93", both(set(1, "2 Mar 1799", "1899"), set(2, "", "")),
         {"father-too-old\t4,1\tborn 1893, father born 2 Mar 1799"}},
        {"married at 13", married("1 Mar 1878"),
         {"married-too-young\t2,1\tmarried 1 Mar 1878, born 1865"}},
        {"married at 14", married("1 Jan 1879"), {}},
        {"married before birth", married("1850"),
         {"married-before-birth\t1,2\tmarried 1850, born 1860",
          "married-before-birth\t2,1\tmarried 1850, born 1865"}},
        {"married after death", both(married("Aft 1930"), set(3, "", "")),
         {"married-after-death\t1,2\tmarried Aft 1930, died 1930"}},
        {"married perhaps before death", both(married("c 1931"), set(3, "", "")), {}},
        {"lived 111 years", set(3, "1 Mar 1890", "1 Mar 2001"),
         {"lived-too-long\t3\tborn 1 Mar 1890, died 1 Mar 2001"}},
        {"lived 110 years", set(3, "1 Mar 1890", "28 Feb 2001"), {}},
        {"no death, born 136 years ago", set(3, "1 Mar 1890", ""),
         {"too-old-without-death\t3\tborn 1 Mar 1890, no death recorded"}},
        {"no death, born 120 years ago", set(4, "13 Dec 1906", ""), {}},
        {"no death date but a burial",
         both(set(3, "1 Mar 1890", ""), [](Database &db) { db.individual(3).burialPlace = "Leeds"; }),
         {}},
        {"children 7 months apart", set(4, "30 Sep 1890", "1970"),
         {"children-too-close\t3,4\tborn 1 Mar 1890, sibling born 30 Sep 1890"}},
        {"children 8 months apart", set(4, "1 Nov 1890", "1970"), {}},
        {"twins", set(4, "1 Mar 1890", "1970"), {}},
        {"twins either side of midnight", set(4, "2 Mar 1890", "1970"), {}},
        {"perhaps 8 months apart", set(4, "c 1890", "1970"), {}},
        {"children 25 years and a day apart", set(4, "2 Mar 1915", "1970"),
         {"children-too-far-apart\t3,4\tfirst child born 1 Mar 1890, last child born 2 Mar 1915"}},
        {"children 25 years apart", set(4, "1 Mar 1915", "1970"), {}},
        {"spouses 30 years and more apart", set(1, "1834", "1930"),
         {"spouses-age-gap\t1,2\thusband born 1834, wife born 1865"}},
        {"spouses perhaps 30 years apart", set(1, "1835", "1930"), {}},
        {"same sex", [](Database &db) { db.individual(2).sex = 'M'; },
         {"same-sex-spouses\t1,2\thusband and wife both male"}},
        {"entered twice, one year apart",
         [](Database &db) {
             // Names match whatever their case, and births on 1 Mar 1890 and in 1891 lie close
             // enough for a likely duplicate; 1893 in the next case is too far, and Änn does not
             // match Ann.
             Individual &again = addPerson(db, 5, "ann", "SMITH", 'F');
             again.birthDate = "1891";
             again.deathDate = "1960";
         },
         {"likely-duplicate\t3,5\tborn 1 Mar 1890 and born 1891"}},
        {"same name, three years apart",
         [](Database &db) {
             Individual &again = addPerson(db, 5, "Ann", "Smith", 'F');
             again.birthDate = "1893";
             again.deathDate = "1960";
         },
         {}},
        {"same name but an accent",
         [](Database &db) {
             Individual &again = addPerson(db, 5, "Änn", "Smith", 'F');
             again.birthDate = "1890";
             again.deathDate = "1960";
         },
         {}},
        {"entered twice without dates",
         [](Database &db) {
             // With no dates, the same name among children of one family is enough.
             addPerson(db, 5, "Tom", "Smith", 'M');
             addPerson(db, 6, "TOM", "Smith", 'M');
             db.addChild(1, 5);
             db.addChild(1, 6);
         },
         {"likely-duplicate\t5,6\tno dates, both children of family 1"}},
        {"a broken link", [](Database &db) { db.individual(4).parentFamily = 0; },
         {"links\t4\tF1: child I4 has parent family 0"}},
    };
    // Each case starts from a fresh family, so no tweak carries into the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Database db = family();
        c.tweak(db);
        EXPECT_EQ(lines(db), c.expected);
    }
}

TEST(VerifyRules, ThresholdsComeFromTheSettings) {
    Database db = family();
    // Mary is then exactly 16: no finding by default, one once the minimum age is raised to 17.
    db.individual(2).birthDate = "1 Mar 1874"; // 16 at Ann's birth
    VerifySettings settings;
    EXPECT_TRUE(lines(db, settings).empty());
    settings[motherMinAge] = 17;
    EXPECT_EQ(lines(db, settings),
              (std::vector<std::string>{"mother-too-young\t3,2\tborn 1 Mar 1890, mother born 1 Mar 1874"}));
    EXPECT_EQ(ruleTitle(VerifyRule::motherTooYoung, settings),
              "Mother younger than 17 at a child's birth");
}

TEST(VerifyRules, BlankSlotsEmptyRecordsAndBadLinksAreSafe) {
    Database db = family();
    // Slots 5 to 8 exist but only 7 holds a record, nameless and dying before its birth; family 1
    // claims 25 children and a husband far past the last number, and families 2 and 3 are blank.
    db.lastIndividual = 8; // 5..8 blank slots
    addPerson(db, 7, "", "", 'F'); // an empty record with dates left over
    db.individual(7).birthDate = "1900";
    db.individual(7).deathDate = "1800";
    db.family(1).childCount = 25;
    db.family(1).husband = 30000;
    db.lastFamily = 3;
    const std::vector<Finding> found = verifyDatabase(db, {}, kToday);
    ASSERT_FALSE(found.empty());
    for (const Finding &f : found) {
        EXPECT_EQ(f.rule, VerifyRule::links) << findingLine(f);
        for (std::int16_t n : f.people)
            EXPECT_TRUE(n >= 1 && n <= db.lastIndividual) << findingLine(f);
    }
}

} // namespace
} // namespace kinloft
