#include "export/gedcomexport.h"

#include "core/gedcomdate.h"
#include "core/text.h"

#include <array>
#include <ctime>
#include <map>
#include <vector>

namespace kinloft {

namespace {

// The longest piece of text on one line: GEDCOM allows 255 characters a
// line, and each "@" of a text is written twice.
constexpr std::size_t kPieceLength = 120;

bool isBlankByte(char c) { return c == ' ' || c == '\t'; }

// The Hebrew letter (UTF-8) the font "Alefbet" draws for each code of the
// Hebrew keyboard: the letter of the key on a standard Hebrew keyboard,
// final forms for the capitals that give them (scripts/make-alefbet-font.py
// makes the font from the same rule). Codes not listed are kept.
struct HebrewCode {
    char code;
    const char *letter;
};
constexpr std::array<HebrewCode, 30> kHebrewCodes = {{
    {'}', "\u05E9"},
    {'"', "\u05D1"},  {':', "\u05D1"}, {'<', "\u05E1"}, {'>', "\u05E3"}, {'A', "\u05DB"},
    {'B', "\u05E8"},  {'C', "\u05F3"}, {'D', "\u05DF"}, {'E', "\u05D5"}, {'F', "\u05D3"},
    {'G', "\u05DD"},  {'H', "\u05DE"}, {'I', "\u05D2"}, {'J', "\u05E5"}, {'K', "\u05E6"},
    {'L', "\u05DA"},  {'M', "\u05E1"}, {'N', "\u05DC"}, {'O', "\u05E2"}, {'P', "\u05E0"},
    {'R', "\u05D7"},  {'S', "\u05E4"}, {'T', "\u05D6"}, {'U', "\u05D9"}, {'V', "\u05F3"},
    {'W', "\u05E7"},  {'X', "\u05D0"}, {'Y', "\u05D4"}, {'Z', "\u05D0"},
}};

// GEDCOM writes an "@" of a text as "@@" (one alone starts a pointer).
std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '@') out += '@';
    }
    return out;
}

// A field GEDCOM holds on one line: line breaks become ", ".
std::string oneLine(std::string_view text) {
    std::string out;
    const std::vector<std::string_view> lines = textLines(trimmed(text));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = trimmed(lines[i]);
        if (line.empty()) continue;
        if (!out.empty()) out += ", ";
        out += line;
    }
    return out;
}

// Where a line longer than a piece is cut for CONC: between two characters
// that are not blanks, the latest within the piece length, else the first
// after it (a long run of blanks stays on one line). npos: nowhere.
std::size_t concBreak(std::string_view rest) {
    const std::size_t limit = leftCharacters(rest, kPieceLength).size();
    auto fits = [rest](std::size_t i) {
        const auto c = static_cast<unsigned char>(rest[i]);
        return (c & 0xC0) != 0x80 && !isBlankByte(rest[i]) && !isBlankByte(rest[i - 1]);
    };
    for (std::size_t i = std::min(limit, rest.size() - 1) + 1; i-- > 1;)
        if (fits(i)) return i;
    for (std::size_t i = limit + 1; i < rest.size(); ++i)
        if (fits(i)) return i;
    return std::string_view::npos;
}

class Writer {
public:
    explicit Writer(std::string &out) : m_out(out) {}

    void line(int level, std::string_view tag, std::string_view value = {}) {
        m_out += static_cast<char>('0' + level);
        m_out += ' ';
        m_out += tag;
        if (!value.empty()) {
            m_out += ' ';
            m_out += value;
        }
        m_out += "\r\n";
    }

    // A line whose value is text, not a pointer or a date.
    void value(int level, std::string_view tag, std::string_view text) {
        line(level, tag, escaped(text));
    }

    // A text of several lines: its first line on the tag's line, each
    // further line on a CONT line, long lines continued on CONC lines.
    void text(int level, std::string_view tag, std::string_view value) {
        const std::vector<std::string_view> lines = textLines(value);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string_view rest = rightTrimmed(lines[i]);
            std::string_view lineTag = i == 0 ? tag : "CONT";
            int lineLevel = i == 0 ? level : level + 1;
            while (characterCount(rest) > kPieceLength) {
                const std::size_t cut = concBreak(rest);
                if (cut == std::string_view::npos) break;
                line(lineLevel, lineTag, escaped(rest.substr(0, cut)));
                rest.remove_prefix(cut);
                lineTag = "CONC";
                lineLevel = level + 1;
            }
            line(lineLevel, lineTag, escaped(rest));
        }
    }

private:
    std::string &m_out;
};

bool isExportedIndividual(const Individual &ind) {
    if (ind.isEmptyRecord()) return false;
    if (ind.inUse()) return true;
    return !ind.forenames.empty() || !ind.surname.empty() || ind.parentFamily != 0 ||
           ind.marriageCount != 0;
}

bool isExportedFamily(const Family &fam) {
    return fam.husband != 0 || fam.wife != 0 || fam.children[1] != 0;
}

std::string ref(char kind, int number) { return "@" + std::string(1, kind) + std::to_string(number) + "@"; }

// The source texts, each once, numbered in the order they are first met.
class Sources {
public:
    // The record's pointer for a source text; empty for no source.
    std::string pointerFor(std::string_view source) {
        const std::string text = oneLine(source);
        if (text.empty()) return {};
        auto [it, added] = m_numbers.try_emplace(text, static_cast<int>(m_titles.size()) + 1);
        if (added) m_titles.push_back(text);
        return ref('S', it->second);
    }
    const std::vector<std::string> &titles() const { return m_titles; }

private:
    std::map<std::string, int> m_numbers;
    std::vector<std::string> m_titles;
};

struct Context {
    const Database &db;
    const ExportRequest &request;
    Writer &out;
    Sources &sources;

    bool individualExported(int n) const {
        return n > 0 && n <= db.lastIndividual && n <= db.individualCapacity() &&
               isExportedIndividual(db.individual(n));
    }
    bool familyExported(int f) const {
        return f > 0 && f <= db.lastFamily && f <= db.familyCapacity() &&
               isExportedFamily(db.family(f));
    }

    void event(std::string_view tag, std::string_view date, std::string_view place,
               std::string_view source) {
        const std::string when = exportedDate(date, request.readDate);
        const std::string where = oneLine(place);
        const std::string pointer = sources.pointerFor(source);
        if (when.empty() && where.empty() && pointer.empty()) return;
        out.line(1, tag);
        if (!when.empty()) out.line(2, "DATE", when);
        if (!where.empty()) out.value(2, "PLAC", where);
        if (!pointer.empty()) out.line(2, "SOUR", pointer);
    }

    void individual(int n) {
        const Individual &ind = db.individual(n);
        out.line(0, ref('I', n), "INDI");
        const std::string forenames = oneLine(ind.forenames.view());
        const std::string surname = oneLine(ind.surname.view());
        if (!forenames.empty() || !surname.empty())
            out.value(1, "NAME", forenames.empty() ? "/" + surname + "/" : forenames + " /" + surname + "/");
        if (const std::string alias = oneLine(ind.alias); !alias.empty()) {
            out.value(1, "NAME", alias);
            out.line(2, "TYPE", "aka");
        }
        if (const std::string foreign = oneLine(ind.foreignName); !foreign.empty()) {
            out.value(1, "NAME", request.hebrewForeignNames ? hebrewFromKeyCodes(foreign) : foreign);
            out.line(2, "TYPE", "religious");
        }
        out.line(1, "SEX", ind.inUse() ? std::string_view(&ind.sex, 1) : std::string_view("U"));
        if (const std::string occupation = oneLine(ind.occupation); !occupation.empty())
            out.value(1, "OCCU", occupation);
        const std::string_view address = trimmed(ind.address);
        const std::string phone = oneLine(ind.phone);
        if (!address.empty() || !phone.empty()) {
            out.line(1, "RESI");
            if (!address.empty()) out.text(2, "ADDR", address);
            if (!phone.empty()) out.value(2, "PHON", phone);
        }
        event("BIRT", ind.birthDate.view(), ind.birthPlace, ind.birthSource);
        event("DEAT", ind.deathDate.view(), ind.deathPlace, ind.deathSource);
        if (const std::string burial = oneLine(ind.burialPlace); !burial.empty()) {
            out.line(1, "BURI");
            out.value(2, "PLAC", burial);
        }
        // One note: the tree note, "/", the hidden note (as the ordinary
        // save writes them, so that Kinloft splits them again on reading).
        std::string note;
        const std::string_view tree = trimmed(ind.treeNote);
        const std::string_view hidden = trimmed(ind.hiddenNote);
        if (!tree.empty()) {
            note += tree;
            note += '/';
        }
        note += hidden;
        if (!note.empty()) out.text(1, "NOTE", note);
        const int marriages = std::min<int>(ind.marriageCount, kMaxMarriages);
        for (int m = 1; m <= marriages; ++m) {
            const int f = ind.spouseFamilies[static_cast<std::size_t>(m)];
            if (familyExported(f)) out.line(1, "FAMS", ref('F', f));
        }
        if (familyExported(ind.parentFamily)) out.line(1, "FAMC", ref('F', ind.parentFamily));
    }

    void family(int f) {
        const Family &fam = db.family(f);
        out.line(0, ref('F', f), "FAM");
        if (individualExported(fam.husband)) out.line(1, "HUSB", ref('I', fam.husband));
        if (individualExported(fam.wife)) out.line(1, "WIFE", ref('I', fam.wife));
        for (int c = 1; c <= kMaxChildren; ++c) {
            const int child = fam.children[static_cast<std::size_t>(c)];
            if (individualExported(child)) out.line(1, "CHIL", ref('I', child));
        }
        event("MARR", fam.marriageDate.view(), fam.marriagePlace, fam.marriageSource);
        if (const std::string_view notes = trimmed(fam.familyNotes); !notes.empty())
            out.text(1, "NOTE", notes);
    }
};

} // namespace

std::string exportCancelledBanner(const std::string &description) {
    return "Export cancelled " + description + kMenuOrToolbarTail;
}

Message exportFailedMessage(const std::string &description) {
    return {"Export was unsuccessful",
            "Export cancelled ... " + description + " ...  the file for other programs has not been written",
            MessageIcon::warning};
}

std::string exportedDate(std::string_view stored, const StoredDateReader &readDate) {
    const std::string text(trimmed(stored));
    if (text.empty()) return {};
    if (auto date = gedcomDate(text)) return std::move(*date);
    if (readDate) {
        // The stored forms: the qualifier as GEDCOM's keyword, the month in
        // capitals (a quarter "c Jan 1900" is "ABT JAN 1900").
        std::string form = readDate(text);
        static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kPrefixes = {{
            {"c ", "ABT "}, {"Bef ", "BEF "}, {"Aft ", "AFT "}}};
        for (const auto &[prefix, keyword] : kPrefixes)
            if (form.starts_with(prefix)) {
                form = std::string(keyword) + form.substr(prefix.size());
                break;
            }
        if (auto date = gedcomDate(form)) return std::move(*date);
    }
    // Anything else is a date phrase, which GEDCOM keeps as text.
    return "(" + oneLine(text) + ")";
}

std::string hebrewFromKeyCodes(std::string_view stored) {
    // Characters, last typed first, made into the order they were typed.
    std::vector<std::string_view> characters;
    for (std::size_t i = 0; i < stored.size();) {
        const std::size_t next = byteOffsetOfCharacter(stored.substr(i), 1);
        const std::size_t length = next == 0 ? 1 : next;
        characters.push_back(stored.substr(i, length));
        i += length;
    }
    std::string out;
    for (auto it = characters.rbegin(); it != characters.rend(); ++it) {
        const std::string_view c = *it;
        const char *letter = nullptr;
        if (c.size() == 1) {
            for (const HebrewCode &h : kHebrewCodes)
                if (h.code == c[0]) letter = h.letter;
        }
        if (letter)
            out += letter;
        else
            out += c;
    }
    return out;
}

std::string gedcomToday() {
    static constexpr std::array<const char *, 12> kMonthNames = {
        "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_mday) + " " +
           kMonthNames[static_cast<std::size_t>(local.tm_mon)] + " " +
           std::to_string(local.tm_year + 1900);
}

std::string exportedGedcomText(const Database &db, const ExportRequest &request) {
    std::string text;
    text.reserve(static_cast<std::size_t>(db.lastIndividual) * 250 + 1024);
    Writer out(text);
    out.line(0, "HEAD");
    out.line(1, "SOUR", "KINLOFT");
    out.line(2, "VERS", "4.00");
    out.line(2, "NAME", "Kinloft");
    out.line(1, "DATE", request.date.empty() ? gedcomToday() : request.date);
    out.line(1, "SUBM", "@SUBM@");
    if (!request.fileLine.empty()) out.value(1, "FILE", oneLine(request.fileLine));
    out.line(1, "GEDC");
    out.line(2, "VERS", "5.5.1");
    out.line(2, "FORM", "LINEAGE-LINKED");
    out.line(1, "CHAR", "UTF-8");
    out.line(0, "@SUBM@", "SUBM");
    const std::string submitter = oneLine(request.header.name);
    out.value(1, "NAME", submitter.empty() ? "Unknown" : submitter);
    if (!trimmed(request.header.address).empty()) out.text(1, "ADDR", trimmed(request.header.address));
    if (const std::string phone = oneLine(request.header.phone); !phone.empty())
        out.value(1, "PHON", phone);

    Sources sources;
    Context context{db, request, out, sources};
    for (int n = 1; n <= db.lastIndividual && n <= db.individualCapacity(); ++n)
        if (context.individualExported(n)) context.individual(n);
    for (int f = 1; f <= db.lastFamily && f <= db.familyCapacity(); ++f)
        if (context.familyExported(f)) context.family(f);
    for (std::size_t s = 0; s < sources.titles().size(); ++s) {
        out.line(0, ref('S', static_cast<int>(s) + 1), "SOUR");
        out.text(1, "TITL", sources.titles()[s]);
    }
    out.line(0, "TRLR");
    return text;
}

} // namespace kinloft
