#include "gedcom/gedcomreader.h"

#include "core/files.h"
#include "core/text.h"
#include "gedcom/parameterfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <new>

namespace kinloft {

std::string loadCancelledBanner(const std::string &description) {
    return "Load cancelled ... " + description + kMenuOrToolbarTail;
}

namespace {

// Splits a text into lines; CR LF, a lone CR and a lone LF each end a line,
// and a last line without an ending counts too.
class LineSplitter {
public:
    explicit LineSplitter(std::string_view text)
        : m_pos(text.data()), m_end(text.data() + text.size()), m_nextLf(m_pos) {}

    bool next(std::string_view &line) {
        if (m_pos == m_end) return false;
        // The next LF is remembered, so a file of lone CRs is still read in one pass.
        if (m_nextLf <= m_pos) {
            const void *lf = std::memchr(m_pos, '\n', static_cast<std::size_t>(m_end - m_pos));
            m_nextLf = lf ? static_cast<const char *>(lf) : m_end;
        }
        const void *crFound = std::memchr(m_pos, '\r', static_cast<std::size_t>(m_nextLf - m_pos));
        const char *stop = crFound ? static_cast<const char *>(crFound) : m_nextLf;
        line = std::string_view(m_pos, static_cast<std::size_t>(stop - m_pos));
        m_pos = stop == m_end ? m_end : stop + 1;
        if (crFound && m_pos == m_nextLf && m_pos != m_end) ++m_pos; // CR LF
        return true;
    }

    std::optional<Failure> failure() const { return std::nullopt; }

private:
    const char *m_pos;
    const char *m_end;
    const char *m_nextLf;
};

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
    const std::string_view part = line.substr(from, upper.size());
    return part == upper || part == lower;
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
    const std::string_view tag = tagOf(line);
    if (tag.empty() || tag.size() > 8) return false;
    std::uint64_t code = 0;
    for (std::size_t i = 0; i < tag.size(); ++i) {
        const auto c = static_cast<unsigned char>(tag[i]);
        const unsigned upper = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
        code |= static_cast<std::uint64_t>(upper) << (8 * i);
    }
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

void assign(std::string &field, std::string_view value) {
    field.assign(value.data(), value.size());
}

void eraseTrailingBlanks(std::string &text) {
    std::size_t end = text.size();
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    text.erase(end);
}

bool containsDiv(const std::string &notes) {
    return upperAscii(notes).find("DIV") != std::string::npos;
}

// Whether the bytes are valid UTF-8. Runs of ASCII are passed over eight
// bytes at a time; each run of other bytes is a whole number of characters
// when the text is valid, so it is checked on its own.
bool isUtf8(std::string_view bytes) {
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    while (p < end) {
        std::uint64_t eight;
        while (end - p >= 8) {
            std::memcpy(&eight, p, 8);
            if (eight & 0x8080808080808080ULL) break;
            p += 8;
        }
        while (p < end && static_cast<unsigned char>(*p) < 0x80)
            ++p;
        const char *run = p;
        while (p < end && static_cast<unsigned char>(*p) >= 0x80)
            ++p;
        if (p > run && !isValidUtf8(std::string_view(run, static_cast<std::size_t>(p - run))))
            return false;
    }
    return true;
}

// The file's bytes as UTF-8 text, by the rule of decodeFileText: valid UTF-8
// is used as it stands (a byte order mark skipped), anything else is read as
// Windows-1252 into `storage`.
std::string_view decodeInto(std::string_view bytes, std::string &storage) {
    if (isUtf8(bytes)) {
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
        return bytes;
    }
    storage = windows1252ToUtf8(bytes);
    return storage;
}

enum class RecordState { header, record, sourceTitle, sourceBody, skipped };
enum class RecordKind { none, individual, family };
enum class Event { none, birth, christening, death, burial, marriage, address, noteAfterAddress };

struct SourceRow {
    std::string identifier;
    std::string title;
    bool titleFromTitl = false; // the title came from the record's TITL line
};

// One load of GEDCOM text into the database.
class Reader {
public:
    Reader(Database &db, LoadMode mode) : m_db(db) {
        if (mode == LoadMode::open) {
            m_db.clearDatabase(1);
        } else {
            m_individualOffset = m_db.lastIndividual;
            m_familyOffset = m_db.lastFamily;
        }
    }

    // Reads the lines of `lines` (a text of `size` bytes) up to the trailer.
    template <class Lines> std::optional<Failure> read(Lines &lines, std::size_t size) {
        try {
            reserveTables(size);
            std::string_view raw;
            while (lines.next(raw)) {
                ++m_lineNumber;
                const std::string_view line = trimmed(raw);
                if (line.size() == 6 && (line == "0 TRLR" || line == "0 trlr")) break;
                if (!readLine(line)) return m_failure;
            }
            if (auto failure = lines.failure()) {
                failure->line = m_lineNumber;
                return failure;
            }
            resolveSources();
        } catch (const std::bad_alloc &) {
            return Failure{ENOMEM, "Out of memory at line " + std::to_string(m_lineNumber),
                           m_lineNumber};
        }
        return std::nullopt;
    }

private:
    // A large file may fill the tables up to the highest number; reserving
    // that room once keeps every growth step from copying the tables.
    void reserveTables(std::size_t textSize) {
        if (textSize < (1u << 16)) return;
        m_db.individuals.reserve(static_cast<std::size_t>(kMaxNumber) + kIndividualGrowthStep + 1);
        m_db.families.reserve(static_cast<std::size_t>(kMaxNumber) + kFamilyGrowthStep + 1);
    }

    bool fail(const std::string &what) {
        m_failure = Failure{0, what + " at line " + std::to_string(m_lineNumber), m_lineNumber};
        return false;
    }

    Individual *individual() { return m_individual > 0 ? &m_db.individual(m_individual) : nullptr; }
    Family *family() { return m_family > 0 ? &m_db.family(m_family) : nullptr; }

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
            m_sources.push_back(SourceRow{std::string(trimmed(charactersFrom(line, 2))), {}});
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
            const std::size_t close = rest.find('@', 1);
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
        const std::size_t at = rest.find('@');
        if (at != std::string_view::npos) rest = rest.substr(0, at);
        return leadingNumber(rest);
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
        m_family = static_cast<std::int16_t>(f);
        m_childIndex = 0;
        m_db.family(m_family).childCount = 0;
        if (m_family >= m_db.lastFamily) m_db.lastFamily = m_family;
        return true;
    }

    // A link read from the 10th character: the number plus the offset. A
    // link that reads as 0 stays 0 (no link), in append mode too.
    bool linkNumber(std::string_view line, long long offset, const char *what,
                    std::int16_t &result) {
        const long long number = leadingNumber(fromCharacter(line, 9));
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
            assign(m_db.fileUpdatedDate, valueOf(line));
        } else if (k1NA == code && !tagIsOneOf(line, {"NATI"_tag, "NATU"_tag})) {
            assign(m_db.originatorName, valueOf(line));
        } else if (k1AD == code &&
                   !tagIsOneOf(line, {"ADOP"_tag, "ADR1"_tag, "ADR2"_tag, "ADR3"_tag})) {
            assign(m_db.originatorAddress, valueOf(line));
        } else if (k2PH == code && !tagIsOneOf(line, {"PHRASE"_tag})) {
            assign(m_db.originatorPhone, valueOf(line));
        }
    }

    void sourceTitleLine(std::string_view line) {
        SourceRow &row = m_sources.back();
        assign(row.title, trimmed(valueOf(line)));
        row.titleFromTitl = isTitleLine(line);
        m_state = RecordState::sourceBody;
    }

    // A source whose first line is not its title (an author, say) takes the
    // title from its TITL line when one follows.
    void sourceBodyLine(std::string_view line) {
        SourceRow &row = m_sources.back();
        if (!row.titleFromTitl && isTitleLine(line)) {
            assign(row.title, trimmed(valueOf(line)));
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
            if (k2PH == code && !tagIsOneOf(line, {"PHRASE"_tag})) {
                if (Individual *ind = individual()) assign(ind->phone, valueOf(line));
                return true;
            }
            if (k2NO == code) return noteLine(line);
            if (k2CO == code && isContinuation(line)) return continuationLine(line);
            if (k2DA == code && !tagIsOneOf(line, {"DATA"_tag})) {
                dateLine(leftTrimmed(valueOf(line)));
            } else if (k2PL == code) {
                placeLine(valueOf(line));
            } else if (k2SO == code) {
                sourceLine(valueOf(line));
            }
            return true;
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

    bool levelOneLine(std::string_view line, std::uint32_t code) {
        if (k1NA == code && !tagIsOneOf(line, {"NATI"_tag, "NATU"_tag})) {
            if (wordAt(line, 2, "NAME", "name")) return nameLine(line);
            if (wordAt(line, 2, "NAMR", "namr"))
                if (Individual *ind = individual()) assign(ind->foreignName, valueOf(line));
            return true;
        }
        if (k1AL == code) {
            if (Individual *ind = individual()) assign(ind->alias, valueOf(line));
            return true;
        }
        if (k1SE == code) {
            sexLine(line);
            return true;
        }
        if (k1OC == code) {
            if (Individual *ind = individual()) assign(ind->occupation, valueOf(line));
            return true;
        }
        if (k1AD == code && !tagIsOneOf(line, {"ADOP"_tag, "ADR1"_tag, "ADR2"_tag, "ADR3"_tag})) {
            if (Individual *ind = individual()) assign(ind->address, valueOf(line));
            m_event = Event::address;
            return true;
        }
        // "1 NO BIRT" says an event did not happen; it is no note.
        if (k1NO == code && !tagIsOneOf(line, {"NO"_tag})) return noteLine(line);
        if (k1CO == code && isContinuation(line)) return continuationLine(line);
        if (k1DI == code && !tagIsOneOf(line, {"DIVF"_tag})) {
            divorceLine(line);
            return true;
        }
        if (k1BI == code) {
            m_event = Event::birth;
            return true;
        }
        if (k1CH == code && !tagIsOneOf(line, {"CHAN"_tag, "CHAR"_tag, "CHRA"_tag})) {
            if (wordAt(line, 2, "CHR", "chr"))
                m_event = Event::christening;
            else if (wordAt(line, 2, "CHI", "chi"))
                return childLine(line);
            return true;
        }
        if (k1DE == code && !tagIsOneOf(line, {"DESC"_tag, "DESI"_tag, "DEST"_tag})) {
            m_event = Event::death;
            return true;
        }
        if (k1BU == code) {
            m_event = Event::burial;
            return true;
        }
        if (k1FA == code && !tagIsOneOf(line, {"FAM"_tag, "FAMF"_tag, "FACT"_tag, "FAX"_tag})) {
            if (wordAt(line, 4, "MS", "ms")) return spouseFamilyLine(line);
            if (wordAt(line, 4, "MC", "mc")) {
                std::int16_t f = 0;
                if (!linkNumber(line, m_familyOffset, "Family", f)) return false;
                if (Individual *ind = individual()) ind->parentFamily = f;
            }
            return true;
        }
        if (k1HU == code) {
            std::int16_t n = 0;
            if (!linkNumber(line, m_individualOffset, "Individual", n)) return false;
            if (Family *fam = family()) fam->husband = n;
            return true;
        }
        if (k1WI == code && !tagIsOneOf(line, {"WILL"_tag})) {
            std::int16_t n = 0;
            if (!linkNumber(line, m_individualOffset, "Individual", n)) return false;
            if (Family *fam = family()) fam->wife = n;
            return true;
        }
        if (k1MA == code &&
            !tagIsOneOf(line, {"MARB"_tag, "MARC"_tag, "MARL"_tag, "MARS"_tag, "MAP"_tag})) {
            m_event = Event::marriage;
            return true;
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
        } else if (Individual *ind = individual()) {
            ind->address += ' ';
            ind->address += valueOf(line);
        }
        return true;
    }

    // "1 DIV N" says the couple did not divorce. The lines under a divorce
    // are not the marriage's.
    void divorceLine(std::string_view line) {
        const std::string_view answer = trimmed(line.substr(2 + tagOf(line).size()));
        const bool denied =
            answer == "N" || answer == "n" || answer == "NO" || answer == "No" || answer == "no";
        if (Family *fam = family(); fam && !denied && !containsDiv(fam->familyNotes))
            fam->familyNotes += "(div)";
        m_event = Event::none;
    }

    bool nameLine(std::string_view line) {
        Individual *ind = individual();
        if (!ind) return true;
        const std::string_view value = valueOf(line);
        const std::size_t slash = value.find('/');
        if (slash == std::string_view::npos) return fail("Name without \"/\"");
        ind->forenames = value.substr(0, slash);
        const std::string_view rest = value.substr(slash + 1);
        ind->surname = rest.substr(0, rest.find('/'));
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
            if (Family *fam = family()) assign(fam->familyNotes, text);
            return;
        }
        if (m_kind != RecordKind::individual) return;
        Individual *ind = individual();
        if (!ind) return;
        std::string &hidden = ind->hiddenNote;
        if (joinWithBlank) hidden += ' ';
        hidden += text;
        eraseTrailingBlanks(hidden);
        const std::size_t slash = hidden.find('/');
        if (slash == std::string::npos) return;
        ind->treeNote = std::string(trimmed(std::string_view(hidden).substr(0, slash)));
        hidden = std::string(trimmed(std::string_view(hidden).substr(slash + 1)));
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
            if (Individual *ind = individual()) assign(ind->birthPlace, value);
            break;
        case Event::death:
            if (Individual *ind = individual()) assign(ind->deathPlace, value);
            break;
        case Event::burial:
            if (Individual *ind = individual()) assign(ind->burialPlace, value);
            break;
        case Event::marriage:
            if (Family *fam = family()) assign(fam->marriagePlace, value);
            break;
        default:
            break;
        }
    }

    void sourceLine(std::string_view value) {
        switch (m_event) {
        case Event::birth:
            if (Individual *ind = individual()) assign(ind->birthSource, value);
            break;
        case Event::death:
        case Event::burial:
            if (Individual *ind = individual()) ind->deathSource += value;
            break;
        case Event::marriage:
            if (Family *fam = family()) assign(fam->marriageSource, value);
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
        const auto resolve = [this](std::string &source) {
            if (source.empty() || source.find("@S") == std::string::npos) return;
            for (const SourceRow &row : m_sources) {
                if (row.identifier.find(source) != std::string::npos) {
                    source = row.title;
                    return;
                }
            }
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
    int m_individualOffset = 0;
    int m_familyOffset = 0;
    RecordState m_state = RecordState::header;
    RecordKind m_kind = RecordKind::none;
    Event m_event = Event::none;
    std::int16_t m_individual = 0;
    std::int16_t m_family = 0;
    std::int16_t m_marriageIndex = 0;
    std::int16_t m_childIndex = 0;
    std::vector<SourceRow> m_sources;
    long m_lineNumber = 0;
    std::optional<Failure> m_failure;
};

Failure platformFailure(int code) {
    return Failure{code, std::strerror(code), 0};
}

// The platform's text for a failed read.
Failure readFailure() {
    return platformFailure(errno ? errno : EIO);
}

// First pass over a file: whether it is valid UTF-8 as a whole, and its size.
// Runs of bytes above ASCII are checked whole, so a run that a chunk boundary
// cuts is carried into the next chunk.
std::optional<Failure> scanFile(std::FILE *file, std::size_t pieceSize, bool &utf8,
                                std::size_t &size) {
    std::vector<char> chunk(pieceSize);
    std::string carry;
    utf8 = true;
    size = 0;
    for (;;) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
        if (got == 0) break;
        size += got;
        if (!utf8) continue;
        std::string_view piece(chunk.data(), got);
        const auto isHigh = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
        if (!carry.empty()) {
            std::size_t lead = 0;
            while (lead < piece.size() && isHigh(piece[lead]))
                ++lead;
            carry.append(piece.substr(0, lead));
            if (lead == piece.size()) continue;
            utf8 = isValidUtf8(carry);
            carry.clear();
            piece.remove_prefix(lead);
        }
        std::size_t tail = piece.size();
        while (tail > 0 && isHigh(piece[tail - 1]))
            --tail;
        utf8 = utf8 && isUtf8(piece.substr(0, tail));
        carry.assign(piece.substr(tail));
    }
    if (std::ferror(file)) return readFailure();
    if (utf8 && !carry.empty()) utf8 = isValidUtf8(carry);
    return std::nullopt;
}

// Second pass: the file's lines, read a chunk at a time and decoded as the
// first pass decided. Line ends as for LineSplitter; a line longer than the
// buffer grows it.
class FileLines {
public:
    FileLines(std::FILE *file, bool utf8, std::size_t pieceSize)
        : m_file(file), m_utf8(utf8), m_buffer(pieceSize) {}

    bool next(std::string_view &line) {
        for (;;) {
            const char *base = m_buffer.data();
            const std::size_t lf = nextLf();
            const std::size_t crEnd = lf == kNone ? m_end : lf;
            const void *crFound = std::memchr(base + m_scan, '\r', crEnd - m_scan);
            const std::size_t cr =
                crFound ? static_cast<std::size_t>(static_cast<const char *>(crFound) - base)
                        : kNone;
            const std::size_t stop = cr != kNone ? cr : lf;
            // A CR that ends the buffer may be the first half of CR LF.
            if (stop != kNone && !(cr != kNone && cr + 1 == m_end && !m_atEnd)) {
                std::size_t next = stop + 1;
                if (cr != kNone && next < m_end && base[next] == '\n') ++next;
                return hand(line, stop, next);
            }
            m_scan = stop != kNone ? stop : m_end;
            if (m_atEnd) {
                if (m_begin == m_end) return false;
                return hand(line, m_end, m_end);
            }
            if (!refill()) return false;
        }
    }

    std::optional<Failure> failure() const { return m_failure; }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // The next LF at or after m_scan (kNone: none read yet). What was
    // searched is remembered, so a file of lone CRs is still read in one pass.
    std::size_t nextLf() {
        if (m_lf != kNone && m_lf >= m_scan) return m_lf;
        const std::size_t from = std::max(m_scan, m_lfSearched);
        const void *found = std::memchr(m_buffer.data() + from, '\n', m_end - from);
        m_lf = found ? static_cast<std::size_t>(static_cast<const char *>(found) - m_buffer.data())
                     : kNone;
        m_lfSearched = m_lf != kNone ? m_lf + 1 : m_end;
        return m_lf;
    }

    bool hand(std::string_view &line, std::size_t stop, std::size_t next) {
        const std::string_view raw(m_buffer.data() + m_begin, stop - m_begin);
        m_begin = m_scan = next;
        if (m_utf8) {
            line = raw;
        } else {
            m_decoded = windows1252ToUtf8(raw);
            line = m_decoded;
        }
        return true;
    }

    // Moves the unread part to the front and reads more behind it.
    bool refill() {
        const std::size_t kept = m_end - m_begin;
        if (m_begin > 0) std::memmove(m_buffer.data(), m_buffer.data() + m_begin, kept);
        m_scan -= m_begin;
        if (m_lf != kNone) m_lf = m_lf >= m_begin ? m_lf - m_begin : kNone;
        m_lfSearched = m_lfSearched > m_begin ? m_lfSearched - m_begin : 0;
        m_begin = 0;
        m_end = kept;
        if (m_end == m_buffer.size()) m_buffer.resize(m_buffer.size() * 2);
        const std::size_t got =
            std::fread(m_buffer.data() + m_end, 1, m_buffer.size() - m_end, m_file);
        m_end += got;
        if (got == 0) {
            if (std::ferror(m_file)) {
                m_failure = readFailure();
                return false;
            }
            m_atEnd = true;
        }
        return true;
    }

    std::FILE *m_file;
    bool m_utf8;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0; // start of the line being looked for
    std::size_t m_scan = 0;  // where the search for its end goes on
    std::size_t m_end = 0;   // end of the bytes read
    std::size_t m_lf = kNone;
    std::size_t m_lfSearched = 0;
    bool m_atEnd = false;
    std::string m_decoded;
    std::optional<Failure> m_failure;
};

std::optional<Failure> readStream(Database &db, std::FILE *file, LoadMode mode,
                                  std::size_t pieceSize) {
    pieceSize = std::max<std::size_t>(pieceSize, 1);
    bool utf8 = true;
    std::size_t size = 0;
    try {
        if (auto failure = scanFile(file, pieceSize, utf8, size)) return failure;
    } catch (const std::bad_alloc &) {
        return platformFailure(ENOMEM);
    }
    // The second pass starts after a byte order mark.
    char mark[3] = {};
    std::clearerr(file);
    if (std::fseek(file, 0, SEEK_SET) != 0) return platformFailure(errno ? errno : EIO);
    const bool hasMark =
        utf8 && std::fread(mark, 1, 3, file) == 3 && std::string_view(mark, 3) == "\xEF\xBB\xBF";
    if (!hasMark && std::fseek(file, 0, SEEK_SET) != 0) return platformFailure(errno ? errno : EIO);
    try {
        FileLines lines(file, utf8, pieceSize);
        return Reader(db, mode).read(lines, size);
    } catch (const std::bad_alloc &) {
        return platformFailure(ENOMEM);
    }
}

} // namespace

std::optional<Failure> readGedcomText(Database &db, std::string_view bytes, LoadMode mode) {
    try {
        std::string storage;
        const std::string_view text = decodeInto(bytes, storage);
        LineSplitter lines(text);
        return Reader(db, mode).read(lines, text.size());
    } catch (const std::bad_alloc &) {
        return platformFailure(ENOMEM);
    }
}

std::optional<Failure> readGedcomStream(Database &db, std::FILE *file, LoadMode mode,
                                        std::size_t pieceSize) {
    return readStream(db, file, mode, pieceSize);
}

LoadResult loadGedcomFile(Database &db, Options &options, OptionsHost &host,
                          const std::string &path, LoadMode mode) {
    LoadResult result;
    errno = 0;
    std::FILE *file = std::fopen(path.c_str(), "rb");
    std::optional<Failure> failure;
    if (!file) {
        failure = platformFailure(errno ? errno : ENOENT);
    } else {
        result.currentFileName = fileNameOf(path);
        failure = readStream(db, file, mode, kPieceSize);
        std::fclose(file);
    }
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
