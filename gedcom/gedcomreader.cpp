#include "gedcom/gedcomreader.h"

#include "core/files.h"
#include "core/text.h"
#include "gedcom/gedcomlines.h"
#include "gedcom/parameterfile.h"
#include "gedcom/sourcetable.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <new>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kinloft {

std::string loadCancelledBanner(const std::string &description) {
    return "Load cancelled ... " + description + kMenuOrToolbarTail;
}

namespace {

// The first four bytes of a line as one number (missing bytes as 0), so a
// head test is one comparison. Heads are plain ASCII, so comparing bytes
// compares characters.
constexpr std::uint32_t headCode(std::string_view text) {
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < 4 && i < text.size(); ++i)
        code |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    return code;
}

// A head the tables name, in upper case or all lower case.
struct Head {
    std::uint32_t upper;
    std::uint32_t lower;
    bool operator==(std::uint32_t code) const { return code == upper || code == lower; }
};

consteval Head head(const char (&text)[5]) {
    char lower[4] = {};
    for (int i = 0; i < 4; ++i)
        lower[i] =
            text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    return {headCode(std::string_view(text, 4)), headCode(std::string_view(lower, 4))};
}

constexpr Head k0I = head("0 @I"), k0F = head("0 @F"), k0S = head("0 @S");
constexpr Head k1NA = head("1 NA"), k1AL = head("1 AL"), k1SE = head("1 SE"), k1OC = head("1 OC"),
               k1AD = head("1 AD"), k1NO = head("1 NO"), k1CO = head("1 CO"), k1DI = head("1 DI"),
               k1BI = head("1 BI"), k1CH = head("1 CH"), k1DE = head("1 DE"), k1BU = head("1 BU"),
               k1FA = head("1 FA"), k1HU = head("1 HU"), k1WI = head("1 WI"), k1MA = head("1 MA"),
               k1DA = head("1 DA"), k1TI = head("1 TI");
constexpr Head k2PH = head("2 PH"), k2NO = head("2 NO"), k2CO = head("2 CO"), k2DA = head("2 DA"),
               k2PL = head("2 PL"), k2SO = head("2 SO");
constexpr Head k3NO = head("3 NO"), k3CO = head("3 CO");
// Heads without a level, upper case only.
constexpr std::uint32_t kNote = headCode("NOTE"), kCont = headCode("CONT"),
                        kConc = headCode("CONC");

// Bytes `from`.. of the line against a word in upper or lower case.
bool wordAt(std::string_view line, std::size_t from, std::string_view upper,
            std::string_view lower) {
    if (line.size() < from + upper.size()) return false;
    bool isUpper = true;
    bool isLower = true;
    for (std::size_t i = 0; i < upper.size(); ++i) {
        isUpper = isUpper && line[from + i] == upper[i];
        isLower = isLower && line[from + i] == lower[i];
    }
    return isUpper || isLower;
}

// Where a byte first stands in a short text (npos: nowhere); a loop beats a
// library call on the few bytes of a line.
std::size_t findByte(std::string_view text, char c, std::size_t from = 0) {
    for (std::size_t i = from; i < text.size(); ++i)
        if (text[i] == c) return i;
    return std::string_view::npos;
}

// The leading decimal number of a text after blanks, as leadingNumber
// reads it.
long long numberAt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), 1'000'000'000LL);
    return value;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The tag of a line whose level is one character: from its third character
// up to the next blank.
std::string_view tagOf(std::string_view line) {
    if (line.size() <= 2) return {};
    std::size_t end = 2;
    while (end < line.size() && !isBlank(line[end]))
        ++end;
    return line.substr(2, end - 2);
}

// A tag of up to eight characters as one number, so tags compare in one step.
consteval std::uint64_t operator""_tag(const char *text, std::size_t size) {
    std::uint64_t code = 0;
    for (std::size_t i = 0; i < size && i < 8; ++i)
        code |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    return code;
}

// Whether the line's tag, in any letter case, is one of the given GEDCOM
// tags. The reader tests a tag by two letters; these are the other tags that
// share those letters and must not be read as the tag they resemble.
bool tagIsOneOf(std::string_view line, std::initializer_list<std::uint64_t> tags) {
    std::uint64_t code = 0;
    std::size_t i = 2;
    for (; i < line.size() && !isBlank(line[i]); ++i) {
        if (i == 10) return false; // longer than any tag named
        const auto c = static_cast<unsigned char>(line[i]);
        const unsigned upper = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
        code |= static_cast<std::uint64_t>(upper) << (8 * (i - 2));
    }
    if (i == 2) return false;
    for (std::uint64_t t : tags)
        if (code == t) return true;
    return false;
}

// The text from character `index` (0-based): a byte offset when the bytes
// before it are all ASCII, as they nearly always are.
std::string_view fromCharacter(std::string_view line, std::size_t index) {
    const std::size_t n = std::min(index, line.size());
    for (std::size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(line[i]) >= 0x80) return charactersFrom(line, index);
    return line.substr(n);
}

// The value of a line: the text from its 8th character.
std::string_view valueOf(std::string_view line) {
    return fromCharacter(line, 7);
}
// The text from the 7th character, which a note line and a continuation use.
std::string_view noteTextOf(std::string_view line) {
    return trimmed(fromCharacter(line, 6));
}

bool containsDiv(std::string_view notes) {
    for (std::size_t i = 0; i + 3 <= notes.size(); ++i)
        if (equalsIgnoringAsciiCase(notes.substr(i, 3), "DIV")) return true;
    return false;
}

enum class RecordState { header, record, sourceTitle, sourceBody, skipped };
enum class RecordKind { none, individual, family };
enum class Event { none, birth, christening, death, burial, marriage, address, noteAfterAddress };

// What an append changed, kept while the file may still turn out not to be
// UTF-8: then the append is undone and read again as Windows-1252. Records
// the file reaches are saved before their first change; records beyond the
// old capacity go with the table entries the append added.
class AppendUndo {
public:
    explicit AppendUndo(const Database &db)
        : m_lastIndividual(db.lastIndividual), m_lastFamily(db.lastFamily),
          m_header{db.originatorName, db.originatorAddress, db.originatorPhone,
                   db.fileUpdatedDate},
          m_individualCapacity(db.individualCapacity()), m_familyCapacity(db.familyCapacity()),
          m_individualSaved(static_cast<std::size_t>(std::max(m_individualCapacity, 0)) + 1),
          m_familySaved(static_cast<std::size_t>(std::max(m_familyCapacity, 0)) + 1) {}

    void saveIndividual(const Database &db, int n) {
        if (n > m_individualCapacity || m_individualSaved[static_cast<std::size_t>(n)]) return;
        m_individualSaved[static_cast<std::size_t>(n)] = true;
        m_individuals.emplace_back(n, db.individual(n));
    }
    void saveFamily(const Database &db, int f) {
        if (f > m_familyCapacity || m_familySaved[static_cast<std::size_t>(f)]) return;
        m_familySaved[static_cast<std::size_t>(f)] = true;
        m_families.emplace_back(f, db.family(f));
    }

    void restore(Database &db) const {
        for (const auto &[n, ind] : m_individuals)
            db.individual(n) = ind;
        for (const auto &[f, fam] : m_families)
            db.family(f) = fam;
        const auto cut = [](auto &table, int capacity) {
            if (static_cast<int>(table.size()) > capacity + 1)
                table.erase(table.begin() + capacity + 1, table.end());
        };
        cut(db.individuals, m_individualCapacity);
        cut(db.families, m_familyCapacity);
        db.lastIndividual = m_lastIndividual;
        db.lastFamily = m_lastFamily;
        db.originatorName = m_header[0];
        db.originatorAddress = m_header[1];
        db.originatorPhone = m_header[2];
        db.fileUpdatedDate = m_header[3];
    }

private:
    std::int16_t m_lastIndividual;
    std::int16_t m_lastFamily;
    std::array<std::string, 4> m_header;
    int m_individualCapacity;
    int m_familyCapacity;
    std::vector<bool> m_individualSaved;
    std::vector<bool> m_familySaved;
    std::vector<std::pair<int, Individual>> m_individuals;
    std::vector<std::pair<int, Family>> m_families;
};

// A text of the current individual that lines add to. It is built here
// while the individual's lines are read and stored once when another
// individual begins, so a text of many lines costs its length, not its
// length times its lines.
class PendingText {
public:
    // The text to change (the field's text the first time).
    std::string &edit(const FreeText &field) {
        if (!m_loaded) {
            m_text.assign(field.view());
            m_loaded = true;
        }
        m_changed = true;
        return m_text;
    }
    void replace(std::string_view text) {
        m_text.assign(text);
        m_loaded = m_changed = true;
        start = searched = 0;
    }
    // Stores the text from `start` into the field if it changed.
    void store(FreeText &field) {
        if (m_changed) field = std::string_view(m_text).substr(start);
        m_text.clear();
        m_loaded = m_changed = false;
        start = searched = 0;
    }
    // Drops bytes before `start` once they are most of the text.
    void compact() {
        if (start < 4096 || start < m_text.size() / 2) return;
        m_text.erase(0, start);
        searched -= std::min(searched, start);
        start = 0;
    }

    std::size_t start = 0;    // the text begins here
    std::size_t searched = 0; // no "/" lies between start and here

private:
    std::string m_text;
    bool m_loaded = false;
    bool m_changed = false;
};

enum class ReadEnd { done, failed, notUtf8 };

// One load of GEDCOM text into the database.
class Reader {
public:
    Reader(Database &db, LoadMode mode, AppendUndo *undo) : m_db(db), m_undo(undo) {
        if (mode == LoadMode::open) {
            m_db.clearDatabase(1);
        } else {
            m_individualOffset = m_db.lastIndividual;
            m_familyOffset = m_db.lastFamily;
        }
    }

    // Reads the lines up to the trailer. In UTF-8 the rest of the file is
    // checked too: a file that is not UTF-8 as a whole is read again.
    ReadEnd read(GedcomLines &lines) {
        std::string_view raw;
        GedcomLines::Status status;
        while ((status = lines.next(raw)) == GedcomLines::Status::line) {
            ++m_lineNumber;
            const std::string_view line = trimmed(raw);
            if (line.size() == 6 && (line == "0 TRLR" || line == "0 trlr")) {
                status = lines.checkRest();
                break;
            }
            if (!readLine(line)) {
                if (lines.checkRest() == GedcomLines::Status::notUtf8) return ReadEnd::notUtf8;
                storePending();
                return ReadEnd::failed;
            }
        }
        if (status == GedcomLines::Status::notUtf8) return ReadEnd::notUtf8;
        storePending();
        if (status == GedcomLines::Status::failed) {
            m_failure = lines.failure();
            m_failure->line = m_lineNumber;
            return ReadEnd::failed;
        }
        resolveSources();
        return ReadEnd::done;
    }

    // After a failure: what stopped the load.
    const std::optional<Failure> &failure() const { return m_failure; }
    long lineNumber() const { return m_lineNumber; }

    // Stores what the current individual's lines built so far.
    void storePending() {
        if (m_pendingOwner == 0) return;
        Individual &ind = m_db.individual(m_pendingOwner);
        m_hidden.store(ind.hiddenNote);
        m_tree.store(ind.treeNote);
        m_address.store(ind.address);
        m_deathSource.store(ind.deathSource);
        m_pendingOwner = 0;
    }

private:
    bool fail(const std::string &what) {
        m_failure = Failure{0, what + " at line " + std::to_string(m_lineNumber), m_lineNumber};
        return false;
    }

    Individual *individual() { return m_individual > 0 ? &m_db.individual(m_individual) : nullptr; }
    Family *family() { return m_family > 0 ? &m_db.family(m_family) : nullptr; }

    // The current individual, whose texts that lines add to are pending.
    Individual *pendingIndividual() {
        if (m_individual <= 0) return nullptr;
        m_pendingOwner = m_individual;
        return &m_db.individual(m_individual);
    }

    static bool isLevelZero(std::string_view line) {
        return !line.empty() && line[0] == '0' && (line.size() == 1 || isBlank(line[1]));
    }

    bool readLine(std::string_view line) {
        if (isLevelZero(line)) return levelZeroLine(line);
        switch (m_state) {
        case RecordState::header:
            headerLine(line);
            return true;
        case RecordState::record:
            return recordLine(line, headCode(line));
        case RecordState::sourceTitle:
            sourceTitleLine(line);
            return true;
        case RecordState::sourceBody:
            sourceBodyLine(line);
            return true;
        case RecordState::skipped:
            return true;
        }
        return true;
    }

    // A level-0 line begins a record and decides how the lines up to the
    // next one are read. Records the reader has no use for (notes,
    // repositories, objects, records without a usable number) are skipped
    // whole, so their lines never reach the record before them.
    bool levelZeroLine(std::string_view line) {
        m_event = Event::none;
        // A submitter record is read with the header whatever its identifier
        // ("0 @S1@ SUBM", "0 @U1@ SUBM") and wherever it stands.
        const std::string_view tag = recordTag(line);
        if (tag == "SUBM" || tag == "subm" || tag == "HEAD" || tag == "head") {
            m_state = RecordState::header;
            return true;
        }
        const std::uint32_t code = headCode(line);
        if (k0I == code) return startIndividual(line);
        if (k0F == code) return startFamily(line);
        if (k0S == code && !wordAt(line, 3, "SU", "su")) {
            m_sources.add(std::string(trimmed(charactersFrom(line, 2))));
            m_state = RecordState::sourceTitle;
            return true;
        }
        m_state = RecordState::skipped;
        return true;
    }

    // The tag of a level-0 line: the word after its identifier, if any.
    static std::string_view recordTag(std::string_view line) {
        std::string_view rest = line.substr(1);
        rest = leftTrimmed(rest);
        if (!rest.empty() && rest[0] == '@') {
            const std::size_t close = findByte(rest, '@', 1);
            rest = close == std::string_view::npos ? std::string_view{} : rest.substr(close + 1);
        }
        rest = leftTrimmed(rest);
        std::size_t end = 0;
        while (end < rest.size() && !isBlank(rest[end]))
            ++end;
        return rest.substr(0, end);
    }

    // The number of a record line: from its 5th character up to the first "@".
    static long long recordNumber(std::string_view line) {
        std::string_view rest = fromCharacter(line, 4);
        const std::size_t at = findByte(rest, '@');
        if (at != std::string_view::npos) rest = rest.substr(0, at);
        return numberAt(rest);
    }

    bool startIndividual(std::string_view line) {
        const long long number = recordNumber(line);
        if (number == 0) {
            m_state = RecordState::skipped;
            return true;
        }
        const long long n = number + m_individualOffset;
        if (n > kMaxNumber) return fail("Individual number above 32767");
        m_state = RecordState::record;
        m_kind = RecordKind::individual;
        m_db.makeRoomForIndividual(static_cast<int>(n));
        storePending();
        if (m_undo) m_undo->saveIndividual(m_db, static_cast<int>(n));
        m_individual = static_cast<std::int16_t>(n);
        m_marriageIndex = 0;
        m_db.individual(m_individual).marriageCount = 0;
        if (m_individual >= m_db.lastIndividual) m_db.lastIndividual = m_individual;
        return true;
    }

    bool startFamily(std::string_view line) {
        const long long number = recordNumber(line);
        if (number == 0) {
            m_state = RecordState::skipped;
            return true;
        }
        const long long f = number + m_familyOffset;
        if (f > kMaxNumber) return fail("Family number above 32767");
        m_state = RecordState::record;
        m_kind = RecordKind::family;
        m_db.makeRoomForFamily(static_cast<int>(f));
        if (m_undo) m_undo->saveFamily(m_db, static_cast<int>(f));
        m_family = static_cast<std::int16_t>(f);
        m_divKnown = false;
        m_childIndex = 0;
        m_db.family(m_family).childCount = 0;
        if (m_family >= m_db.lastFamily) m_db.lastFamily = m_family;
        return true;
    }

    // A link read from the 10th character: the number plus the offset. A
    // link that reads as 0 stays 0 (no link), in append mode too.
    bool linkNumber(std::string_view line, long long offset, const char *what,
                    std::int16_t &result) {
        const long long number = numberAt(fromCharacter(line, 9));
        if (number == 0) {
            result = 0;
            return true;
        }
        if (number + offset > kMaxNumber) return fail(std::string(what) + " number above 32767");
        result = static_cast<std::int16_t>(number + offset);
        return true;
    }

    void headerLine(std::string_view line) {
        const std::uint32_t code = headCode(line);
        if (k1DA == code && !tagIsOneOf(line, {"DATA"_tag})) {
            m_db.fileUpdatedDate = valueOf(line);
        } else if (k1NA == code && !tagIsOneOf(line, {"NATI"_tag, "NATU"_tag})) {
            m_db.originatorName = valueOf(line);
        } else if (k1AD == code &&
                   !tagIsOneOf(line, {"ADOP"_tag, "ADR1"_tag, "ADR2"_tag, "ADR3"_tag})) {
            m_db.originatorAddress = valueOf(line);
        } else if (k2PH == code && !tagIsOneOf(line, {"PHRASE"_tag})) {
            m_db.originatorPhone = valueOf(line);
        }
    }

    void sourceTitleLine(std::string_view line) {
        SourceRow &row = m_sources.last();
        row.title = trimmed(valueOf(line));
        row.titleFromTitl = isTitleLine(line);
        m_state = RecordState::sourceBody;
    }

    // A source whose first line is not its title (an author, say) takes the
    // title from its TITL line when one follows.
    void sourceBodyLine(std::string_view line) {
        SourceRow &row = m_sources.last();
        if (!row.titleFromTitl && isTitleLine(line)) {
            row.title = trimmed(valueOf(line));
            row.titleFromTitl = true;
        }
    }

    static bool isTitleLine(std::string_view line) {
        return k1TI == headCode(line) && tagIsOneOf(line, {"TITL"_tag});
    }

    // One line of an individual or family record, by the first four
    // characters; the first row that matches decides.
    bool recordLine(std::string_view line, std::uint32_t code) {
        if (line.empty()) return true;
        switch (line[0]) {
        case '1':
            return levelOneLine(line, code);
        case '2':
            switch (code) {
            case k2PH.upper:
            case k2PH.lower:
                if (!tagIsOneOf(line, {"PHRASE"_tag}))
                    if (Individual *ind = individual()) ind->phone = valueOf(line);
                return true;
            case k2NO.upper:
            case k2NO.lower:
                return noteLine(line);
            case k2CO.upper:
            case k2CO.lower:
                return isContinuation(line) ? continuationLine(line) : true;
            case k2DA.upper:
            case k2DA.lower:
                if (!tagIsOneOf(line, {"DATA"_tag})) dateLine(leftTrimmed(valueOf(line)));
                return true;
            case k2PL.upper:
            case k2PL.lower:
                placeLine(valueOf(line));
                return true;
            case k2SO.upper:
            case k2SO.lower:
                sourceLine(valueOf(line));
                return true;
            default:
                return true;
            }
        case '3':
            if (k3NO == code) return noteLine(line);
            if (k3CO == code && isContinuation(line)) return continuationLine(line);
            return true;
        default:
            if (code == kNote) return noteLine(line);
            if (code == kCont || code == kConc) return continuationLine(line);
            return true;
        }
    }

    // Tags that share "CO" with the continuations but are not continuations.
    static bool isContinuation(std::string_view line) {
        return !tagIsOneOf(line, {"CONF"_tag, "CONL"_tag, "COPR"_tag, "CORP"_tag});
    }

    // A head whose tag is one of those it resembles reads as any other
    // level-1 line: it ends the current event.
    bool levelOneLine(std::string_view line, std::uint32_t code) {
        switch (code) {
        case k1NA.upper:
        case k1NA.lower:
            if (tagIsOneOf(line, {"NATI"_tag, "NATU"_tag})) break;
            if (wordAt(line, 2, "NAME", "name")) return nameLine(line);
            if (wordAt(line, 2, "NAMR", "namr"))
                if (Individual *ind = individual()) ind->foreignName = valueOf(line);
            return true;
        case k1AL.upper:
        case k1AL.lower:
            if (Individual *ind = individual()) ind->alias = valueOf(line);
            return true;
        case k1SE.upper:
        case k1SE.lower:
            sexLine(line);
            return true;
        case k1OC.upper:
        case k1OC.lower:
            if (Individual *ind = individual()) ind->occupation = valueOf(line);
            return true;
        case k1AD.upper:
        case k1AD.lower:
            if (tagIsOneOf(line, {"ADOP"_tag, "ADR1"_tag, "ADR2"_tag, "ADR3"_tag})) break;
            if (pendingIndividual()) m_address.replace(valueOf(line));
            m_event = Event::address;
            return true;
        case k1NO.upper:
        case k1NO.lower:
            // "1 NO BIRT" says an event did not happen; it is no note.
            if (tagIsOneOf(line, {"NO"_tag})) break;
            return noteLine(line);
        case k1CO.upper:
        case k1CO.lower:
            if (!isContinuation(line)) break;
            return continuationLine(line);
        case k1DI.upper:
        case k1DI.lower:
            if (tagIsOneOf(line, {"DIVF"_tag})) break;
            divorceLine(line);
            return true;
        case k1BI.upper:
        case k1BI.lower:
            m_event = Event::birth;
            return true;
        case k1CH.upper:
        case k1CH.lower:
            if (tagIsOneOf(line, {"CHAN"_tag, "CHAR"_tag, "CHRA"_tag})) break;
            if (wordAt(line, 2, "CHR", "chr"))
                m_event = Event::christening;
            else if (wordAt(line, 2, "CHI", "chi"))
                return childLine(line);
            return true;
        case k1DE.upper:
        case k1DE.lower:
            if (tagIsOneOf(line, {"DESC"_tag, "DESI"_tag, "DEST"_tag})) break;
            m_event = Event::death;
            return true;
        case k1BU.upper:
        case k1BU.lower:
            m_event = Event::burial;
            return true;
        case k1FA.upper:
        case k1FA.lower:
            if (tagIsOneOf(line, {"FAM"_tag, "FAMF"_tag, "FACT"_tag, "FAX"_tag})) break;
            if (wordAt(line, 4, "MS", "ms")) return spouseFamilyLine(line);
            if (wordAt(line, 4, "MC", "mc")) {
                std::int16_t f = 0;
                if (!linkNumber(line, m_familyOffset, "Family", f)) return false;
                if (Individual *ind = individual()) ind->parentFamily = f;
            }
            return true;
        case k1HU.upper:
        case k1HU.lower: {
            std::int16_t n = 0;
            if (!linkNumber(line, m_individualOffset, "Individual", n)) return false;
            if (Family *fam = family()) fam->husband = n;
            return true;
        }
        case k1WI.upper:
        case k1WI.lower: {
            if (tagIsOneOf(line, {"WILL"_tag})) break;
            std::int16_t n = 0;
            if (!linkNumber(line, m_individualOffset, "Individual", n)) return false;
            if (Family *fam = family()) fam->wife = n;
            return true;
        }
        case k1MA.upper:
        case k1MA.lower:
            if (tagIsOneOf(line, {"MARB"_tag, "MARC"_tag, "MARL"_tag, "MARS"_tag, "MAP"_tag}))
                break;
            m_event = Event::marriage;
            return true;
        default:
            break;
        }
        // Any other level-1 line ends the current event.
        m_event = Event::none;
        return true;
    }

    bool noteLine(std::string_view line) {
        if (m_event == Event::address) m_event = Event::noteAfterAddress;
        noteText(line, false);
        return true;
    }

    bool continuationLine(std::string_view line) {
        if (m_event != Event::address) {
            noteText(line, true);
        } else if (Individual *ind = pendingIndividual()) {
            std::string &address = m_address.edit(ind->address);
            address += ' ';
            address += valueOf(line);
        }
        return true;
    }

    // "1 DIV N" says the couple did not divorce. The lines under a divorce
    // are not the marriage's.
    void divorceLine(std::string_view line) {
        const std::string_view answer = trimmed(line.substr(2 + tagOf(line).size()));
        const bool denied =
            answer == "N" || answer == "n" || answer == "NO" || answer == "No" || answer == "no";
        m_event = Event::none;
        Family *fam = family();
        if (!fam || denied) return;
        // Whether the notes hold "DIV" is remembered until they change, so
        // many divorce lines do not read long notes again and again.
        if (!m_divKnown) {
            m_hasDiv = containsDiv(fam->familyNotes.view());
            m_divKnown = true;
        }
        if (!m_hasDiv) {
            fam->familyNotes += "(div)";
            m_hasDiv = true;
        }
    }

    bool nameLine(std::string_view line) {
        Individual *ind = individual();
        if (!ind) return true;
        const std::string_view value = valueOf(line);
        const std::size_t slash = findByte(value, '/');
        if (slash == std::string_view::npos) return fail("Name without \"/\"");
        ind->forenames = value.substr(0, slash);
        const std::string_view rest = value.substr(slash + 1);
        ind->surname = rest.substr(0, findByte(rest, '/'));
        return true;
    }

    void sexLine(std::string_view line) {
        Individual *ind = individual();
        if (!ind) return;
        const char last = line.back();
        if (last == 'M' || last == 'm' || last == 'F' || last == 'f')
            ind->sex = last == 'm' ? 'M' : last == 'f' ? 'F' : last;
        else
            ind->sex = line[0];
    }

    // Note text: to the individual's notes (split into tree note and hidden
    // note at the first "/") or in place of the family's notes.
    void noteText(std::string_view line, bool joinWithBlank) {
        const std::string_view text = noteTextOf(line);
        if (m_kind == RecordKind::family) {
            if (Family *fam = family()) {
                fam->familyNotes = text;
                m_divKnown = false;
            }
            return;
        }
        if (m_kind != RecordKind::individual) return;
        Individual *ind = pendingIndividual();
        if (!ind) return;
        // The hidden note is the pending text from m_hidden.start; no "/"
        // stands before m_hidden.searched, so each byte is looked at once.
        std::string &hidden = m_hidden.edit(ind->hiddenNote);
        if (joinWithBlank) hidden += ' ';
        hidden += text;
        std::size_t end = hidden.size();
        while (end > m_hidden.start && isBlank(hidden[end - 1]))
            --end;
        hidden.erase(end);
        const std::size_t slash = hidden.find('/', std::max(m_hidden.start, m_hidden.searched));
        if (slash == std::string::npos) {
            m_hidden.searched = hidden.size();
            return;
        }
        m_tree.replace(
            trimmed(std::string_view(hidden).substr(m_hidden.start, slash - m_hidden.start)));
        std::size_t start = slash + 1;
        while (start < hidden.size() && isBlank(hidden[start]))
            ++start;
        m_hidden.start = m_hidden.searched = start;
        m_hidden.compact();
    }

    bool childLine(std::string_view line) {
        std::int16_t child = 0;
        if (!linkNumber(line, m_individualOffset, "Individual", child)) return false;
        Family *fam = family();
        if (!fam) return true;
        if (m_childIndex >= kMaxChildren)
            return fail("More than " + std::to_string(kMaxChildren) + " children in family " +
                        std::to_string(m_family));
        ++m_childIndex;
        fam->children[static_cast<std::size_t>(m_childIndex)] = child;
        fam->childCount = m_childIndex;
        return true;
    }

    bool spouseFamilyLine(std::string_view line) {
        std::int16_t f = 0;
        if (!linkNumber(line, m_familyOffset, "Family", f)) return false;
        Individual *ind = individual();
        if (!ind) return true;
        if (m_marriageIndex >= kMaxMarriages)
            return fail("More than " + std::to_string(kMaxMarriages) +
                        " spouse families for individual " + std::to_string(m_individual));
        ++m_marriageIndex;
        ind->spouseFamilies[static_cast<std::size_t>(m_marriageIndex)] = f;
        ind->marriageCount = m_marriageIndex;
        return true;
    }

    void dateLine(std::string_view value) {
        switch (m_event) {
        case Event::birth:
            if (Individual *ind = individual()) ind->birthDate = value;
            break;
        case Event::death:
            if (Individual *ind = individual()) ind->deathDate = value;
            break;
        case Event::marriage:
            if (Family *fam = family()) fam->marriageDate = value;
            break;
        default: // christening dates are not kept
            break;
        }
    }

    void placeLine(std::string_view value) {
        switch (m_event) {
        case Event::birth:
            if (Individual *ind = individual()) ind->birthPlace = value;
            break;
        case Event::death:
            if (Individual *ind = individual()) ind->deathPlace = value;
            break;
        case Event::burial:
            if (Individual *ind = individual()) ind->burialPlace = value;
            break;
        case Event::marriage:
            if (Family *fam = family()) fam->marriagePlace = value;
            break;
        default:
            break;
        }
    }

    void sourceLine(std::string_view value) {
        switch (m_event) {
        case Event::birth:
            if (Individual *ind = individual()) ind->birthSource = value;
            break;
        case Event::death:
        case Event::burial:
            if (Individual *ind = pendingIndividual()) m_deathSource.edit(ind->deathSource) += value;
            break;
        case Event::marriage:
            if (Family *fam = family()) fam->marriageSource = value;
            break;
        default:
            break;
        }
    }

    // A source naming a source record ("@S1@") becomes that record's title:
    // the first row whose identifier contains the whole source text. Only
    // the records of this file are looked at.
    void resolveSources() {
        if (m_sources.empty()) return;
        const auto resolve = [this](FreeText &source) {
            const std::string_view text = source.view();
            if (text.empty() || text.find("@S") == std::string_view::npos) return;
            if (const std::string *title = m_sources.titleFor(text)) source = *title;
        };
        for (int n = m_individualOffset + 1; n <= m_db.lastIndividual; ++n) {
            Individual &ind = m_db.individual(n);
            resolve(ind.birthSource);
            resolve(ind.deathSource);
        }
        for (int f = m_familyOffset + 1; f <= m_db.lastFamily; ++f)
            resolve(m_db.family(f).marriageSource);
    }

    Database &m_db;
    AppendUndo *m_undo;
    int m_individualOffset = 0;
    int m_familyOffset = 0;
    RecordState m_state = RecordState::header;
    RecordKind m_kind = RecordKind::none;
    Event m_event = Event::none;
    std::int16_t m_individual = 0;
    std::int16_t m_family = 0;
    std::int16_t m_marriageIndex = 0;
    std::int16_t m_childIndex = 0;
    SourceTable m_sources;
    long m_lineNumber = 0;
    std::optional<Failure> m_failure;
    // The texts of individual m_pendingOwner that its lines are building.
    std::int16_t m_pendingOwner = 0;
    PendingText m_hidden;
    PendingText m_tree;
    PendingText m_address;
    PendingText m_deathSource;
    // Whether the current family's notes hold "DIV", while m_divKnown.
    bool m_divKnown = false;
    bool m_hasDiv = false;
};

Failure platformFailure(int code) {
    return Failure{code, std::strerror(code), 0};
}

// Reads the lines into the database: as UTF-8 first, and from the start as
// Windows-1252 when the file is not valid UTF-8 as a whole.
std::optional<Failure> readLines(Database &db, GedcomLines &lines, LoadMode mode,
                                 std::size_t sizeHint) {
    long lineNumber = 0;
    try {
        std::optional<AppendUndo> undo;
        if (mode == LoadMode::append) undo.emplace(db);
        for (const Charset charset : {Charset::utf8, Charset::windows1252}) {
            if (!lines.start(charset)) return lines.failure();
            Reader reader(db, mode, charset == Charset::utf8 && undo ? &*undo : nullptr);
            // The texts of a file take less room than the file.
            db.texts().reserve(sizeHint);
            const auto readAll = [&] {
                try {
                    return reader.read(lines);
                } catch (const std::bad_alloc &) {
                    lineNumber = reader.lineNumber();
                    try {
                        reader.storePending();
                    } catch (const std::bad_alloc &) {
                    }
                    throw;
                }
            };
            switch (readAll()) {
            case ReadEnd::done:
                return std::nullopt;
            case ReadEnd::failed:
                return reader.failure();
            case ReadEnd::notUtf8:
                if (undo) undo->restore(db);
                break;
            }
        }
        return std::nullopt;
    } catch (const std::bad_alloc &) {
        return Failure{ENOMEM, "Out of memory at line " + std::to_string(lineNumber), lineNumber};
    }
}

// Reading a file through its descriptor.
long readPiece(int fd, char *buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0 || errno != EINTR) return static_cast<long>(got);
    }
}

} // namespace

std::optional<Failure> readGedcomText(Database &db, std::string_view bytes, LoadMode mode) {
    GedcomLines lines(bytes);
    return readLines(db, lines, mode, bytes.size());
}

std::optional<Failure> readGedcomStream(Database &db, std::FILE *file, LoadMode mode,
                                        std::size_t pieceSize) {
    GedcomLines lines(
        [file](char *buffer, std::size_t size) -> long {
            const std::size_t got = std::fread(buffer, 1, size, file);
            return got == 0 && std::ferror(file) ? -1 : static_cast<long>(got);
        },
        [file] {
            std::clearerr(file);
            return std::fseek(file, 0, SEEK_SET) == 0;
        },
        pieceSize);
    return readLines(db, lines, mode, 0);
}

std::string notRegularFileText(const std::string &path) {
    return path + " is not a regular file";
}

LoadResult loadGedcomFile(Database &db, Options &options, OptionsHost &host,
                          const std::string &path, LoadMode mode) {
    LoadResult result;
    std::optional<Failure> failure;
    // Opened without waiting, so a FIFO without a writer cannot hold the
    // program; anything but a regular file (or a folder, which reads as
    // one) is refused before a byte is read.
    errno = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    if (fd < 0) {
        failure = platformFailure(errno ? errno : ENOENT);
    } else if (::fstat(fd, &status) != 0) {
        failure = platformFailure(errno ? errno : EIO);
    } else if (S_ISDIR(status.st_mode)) {
        failure = platformFailure(EISDIR);
    } else if (!S_ISREG(status.st_mode)) {
        failure = Failure{EINVAL, notRegularFileText(path), 0};
    } else {
        result.currentFileName = fileNameOf(path);
        GedcomLines lines([fd](char *buffer, std::size_t size) { return readPiece(fd, buffer, size); },
                          [fd] { return ::lseek(fd, 0, SEEK_SET) == 0; }, kPieceSize);
        failure = readLines(db, lines, mode, static_cast<std::size_t>(status.st_size));
    }
    if (fd >= 0) ::close(fd);
    if (failure) {
        result.banner = loadCancelledBanner(failure->description);
        result.failure = std::move(failure);
        return result;
    }
    if (mode == LoadMode::append) {
        result.banner = kBannerDataLoaded;
        return result;
    }
    options.clearRepeatValues(host);
    ParameterReadResult parameters = readParameterFile(path, db, options, host);
    result.banner = std::move(parameters.banner);
    result.messages = std::move(parameters.messages);
    return result;
}

} // namespace kinloft
