#include "gedcom/gedcomreader.h"

#include "core/files.h"
#include "core/text.h"
#include "gedcom/charsets.h"
#include "gedcom/gedcomlines.h"
#include "gedcom/gedcomlinetext.h"
#include "gedcom/parameterfile.h"
#include "gedcom/readstate.h"
#include "gedcom/recordnumbers.h"
#include "gedcom/sourcetable.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <new>
#include <unordered_map>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kinloft {

std::string loadCancelledBanner(const std::string &description) {
    return "Load cancelled ... " + description + kMenuOrToolbarTail;
}

namespace {

using namespace gedcomline;

enum class RecordState { header, record, sourceTitle, sourceBody, noteRecord, skipped };
enum class RecordKind { none, individual, family };
enum class Event { none, birth, christening, death, burial, marriage, address, noteAfterAddress };

enum class ReadEnd { done, failed, renumber };

// One load of GEDCOM text into the database. Without a table of record
// numbers every identifier must read as its number; the first that does not
// ends the reading (renumber), and the caller reads the file again with a
// table.
class Reader {
public:
    Reader(Database &db, LoadMode mode, AppendUndo *undo, const RecordNumbers *numbers)
        : m_db(db), m_undo(undo), m_numbers(numbers) {
        if (mode == LoadMode::open) {
            m_db.clearDatabase(1);
        } else {
            m_individualOffset = m_db.lastIndividual;
            m_familyOffset = m_db.lastFamily;
        }
    }

    // Reads the lines up to the trailer.
    ReadEnd read(GedcomLines &lines) {
        m_lines = &lines;
        std::string_view raw;
        GedcomLines::Status status;
        while ((status = lines.next(raw)) == GedcomLines::Status::line) {
            ++m_lineNumber;
            if (lines.lastLineWasWindows1252())
                m_report.add(ReportKind::windows1252Lines, m_lineNumber);
            const std::string_view line = trimmedLine(raw);
            if (line.size() == 6 && line[0] == '0' && (line == "0 TRLR" || line == "0 trlr")) break;
            if (!readLine(line)) {
                storePending();
                return m_renumber ? ReadEnd::renumber : ReadEnd::failed;
            }
        }
        finishStructure();
        storePending();
        if (status == GedcomLines::Status::failed) {
            m_failure = lines.failure();
            m_failure->line = m_lineNumber;
            return ReadEnd::failed;
        }
        resolveSources();
        resolveNotes();
        keepDivorces();
        unlinkDropped();
        return ReadEnd::done;
    }

    // After a failure: what stopped the load.
    const std::optional<Failure> &failure() const { return m_failure; }
    long lineNumber() const { return m_lineNumber; }
    LoadReport report() const { return m_report.finish(); }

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

    // The file needs a table of record numbers.
    bool needRenumbering() {
        m_renumber = true;
        return false;
    }

    // The line being read is not kept: counted by its tag unless `kind`
    // says what it was.
    void lost() { m_lineLost = true; }
    void lostAs(ReportKind kind) {
        m_report.add(kind, m_lineNumber);
        m_lineLost = m_lineCounted = true;
    }

    // A single value replaced by a later line is counted when it changes.
    template <class Field> void setValue(Field &field, std::string_view value) {
        if (field.empty()) {
            field = value;
            return;
        }
        const std::string old = field.str();
        field = value;
        if (field.view() != old) m_report.add(ReportKind::valuesReplaced, m_lineNumber);
    }

    void setLink(std::int16_t &link, std::int16_t value) {
        if (link != 0 && link != value) m_report.add(ReportKind::valuesReplaced, m_lineNumber);
        link = value;
    }

    template <class Field> void checkWidth(std::string_view value) {
        if (value.size() > Field::width && characterCount(rightTrimmed(value)) > Field::width)
            m_report.add(ReportKind::textsCut, m_lineNumber);
    }

    Individual *individual() { return m_individual > 0 ? &m_db.individual(m_individual) : nullptr; }
    Family *family() { return m_family > 0 ? &m_db.family(m_family) : nullptr; }
    bool inIndividual() const { return m_kind == RecordKind::individual; }
    bool inFamily() const { return m_kind == RecordKind::family; }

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
            return countedRecordLine(line);
        case RecordState::sourceTitle:
            sourceTitleLine(line);
            return true;
        case RecordState::sourceBody:
            sourceBodyLine(line);
            return true;
        case RecordState::noteRecord:
            noteRecordLine(line);
            return true;
        case RecordState::skipped:
            return true;
        }
        return true;
    }

    // A line of an individual or family record, and what it did not keep.
    // Lines under a line that was not kept are not counted again, and a
    // continuation of a value that was not kept is not read.
    bool countedRecordLine(std::string_view line) {
        const int level = levelOf(line);
        m_tag = lineTag(line);
        const std::uint64_t tag = m_tag.code;
        if (level == 1) finishStructure();
        if (level >= 0 && level < kLevels) m_tagAt[static_cast<std::size_t>(level)] = tag;
        const bool underLost = level >= 0 && m_lostLevel >= 0 && level > m_lostLevel;
        if (level >= 0 && !underLost) m_lostLevel = -1;
        if (underLost && isContinuationTag(tag)) return true;
        m_lineLost = m_lineCounted = false;
        if (!recordLine(line, headCode(line))) return false;
        if (m_lineLost && !underLost && level >= 1) {
            if (!m_lineCounted) {
                std::string key = tagText(tag);
                if (level >= 2 && level - 1 < kLevels)
                    key = tagText(m_tagAt[static_cast<std::size_t>(level - 1)]) + '.' + key;
                if (m_residence.active && level >= 2)
                    m_residence.losses.emplace_back(std::move(key), m_lineNumber);
                else
                    m_report.addTag(key, m_lineNumber);
            }
            m_lostLevel = level;
        }
        return true;
    }

    // A residence is kept when its address or phone filled a field; else it
    // is counted whole.
    void finishStructure() {
        if (!m_residence.active) return;
        if (m_residence.used) {
            for (const auto &[key, line] : m_residence.losses)
                m_report.addTag(key, line);
        } else {
            m_report.addTag("RESI", m_residence.line);
        }
        m_residence = {};
        if (m_event == Event::address) m_event = Event::none;
    }

    // A level-0 line begins a record and decides how the lines up to the
    // next one are read. Records the reader has no use for (repositories,
    // objects) are skipped whole, so their lines never reach the record
    // before them.
    bool levelZeroLine(std::string_view line) {
        finishStructure();
        m_event = Event::none;
        m_lostLevel = -1;
        m_tagAt.fill(0);
        switch (classifyRecord(line)) {
        case RecordClass::header:
            m_state = RecordState::header;
            return true;
        case RecordClass::individual:
            return startIndividual(line);
        case RecordClass::family:
            return startFamily(line);
        case RecordClass::source:
            m_sources.add(std::string(trimmed(charactersFrom(line, 2))));
            m_state = RecordState::sourceTitle;
            return true;
        case RecordClass::note:
            startNoteRecord(line);
            return true;
        case RecordClass::skipped:
            break;
        }
        m_state = RecordState::skipped;
        const std::string_view tag = recordTag(line);
        if (!tag.empty()) m_report.addRecord(upperAscii(tag), m_lineNumber);
        return true;
    }

    // The number of an individual or family record line: its identifier's
    // number plus the offset, or the number the table gives it.
    bool recordNumberOf(std::string_view line, RecordKindLetter kind, int offset,
                        ReportKind renumbered, int &number) {
        if (!m_numbers) {
            const long plain =
                line.size() > 2 ? plainIdentifierAt(line.substr(2), static_cast<char>(kind), offset) : -1;
            if (plain > 0) {
                number = static_cast<int>(plain) + offset;
                return true;
            }
            const std::optional<std::string_view> id = identifierOf(line.substr(1));
            if (!id || !isPlainIdentifier(*id, kind, offset)) return needRenumbering();
            number = static_cast<int>(identifierNumber(*id, kind)) + offset;
            return true;
        }
        const std::string key = recordKey(line, m_lineNumber);
        if (m_numbers->isBeyondNumbers(kind, key))
            return fail(kind == RecordKindLetter::individual ? "Individual number above 32767"
                                                             : "Family number above 32767");
        number = m_numbers->numberOf(kind, key);
        if (m_numbers->isRenumbered(kind, key)) m_report.add(renumbered, m_lineNumber);
        return true;
    }

    bool startIndividual(std::string_view line) {
        int n = 0;
        if (!recordNumberOf(line, RecordKindLetter::individual, m_individualOffset,
                            ReportKind::individualsRenumbered, n))
            return false;
        if (n <= 0) {
            m_state = RecordState::skipped;
            return true;
        }
        m_state = RecordState::record;
        m_kind = RecordKind::individual;
        m_db.makeRoomForIndividual(n);
        storePending();
        if (m_undo) m_undo->saveIndividual(m_db, n);
        m_individual = static_cast<std::int16_t>(n);
        m_marriageIndex = 0;
        m_nameSeen = false;
        m_db.individual(m_individual).marriageCount = 0;
        if (m_individual >= m_db.lastIndividual) m_db.lastIndividual = m_individual;
        return true;
    }

    bool startFamily(std::string_view line) {
        int f = 0;
        if (!recordNumberOf(line, RecordKindLetter::family, m_familyOffset,
                            ReportKind::familiesRenumbered, f))
            return false;
        if (f <= 0) {
            m_state = RecordState::skipped;
            return true;
        }
        m_state = RecordState::record;
        m_kind = RecordKind::family;
        m_db.makeRoomForFamily(f);
        if (m_undo) m_undo->saveFamily(m_db, f);
        m_family = static_cast<std::int16_t>(f);
        m_divKnown = false;
        m_childIndex = 0;
        m_db.family(m_family).childCount = 0;
        if (m_family >= m_db.lastFamily) m_db.lastFamily = m_family;
        return true;
    }

    // A shared note: its text is on the record line and its continuations.
    void startNoteRecord(std::string_view line) {
        m_state = RecordState::noteRecord;
        const std::optional<std::string_view> id = identifierOf(line.substr(1));
        m_noteRecord = &m_notes[std::string(id ? *id : std::string_view{})];
        m_noteRecord->line = m_lineNumber;
        std::string_view rest = leftTrimmed(line.substr(1));
        if (!rest.empty() && rest[0] == '@') {
            const std::size_t close = findByte(rest, '@', 1);
            rest = close == std::string_view::npos ? std::string_view{} : rest.substr(close + 1);
        }
        rest = leftTrimmed(rest);
        rest = rest.substr(std::min(rest.size(), recordTag(line).size()));
        m_noteRecord->text = trimmed(rest);
    }

    // CONT starts a new line of the note (a blank here, as notes are one
    // line, and as the program's own continuations join), CONC goes on
    // without one.
    void noteRecordLine(std::string_view line) {
        if (levelOf(line) != 1) return;
        const std::uint64_t tag = tagCodeOf(tagOf(line));
        if (tag == "CONT"_tag) {
            const std::string_view text = trimmed(valueOf(line));
            if (!m_noteRecord->text.empty() && !text.empty()) m_noteRecord->text += ' ';
            m_noteRecord->text += text;
        } else if (tag == "CONC"_tag) {
            m_noteRecord->text += valueOf(line);
        } else {
            m_report.addRecordLine("NOTE", tagText(tag), m_lineNumber);
        }
    }

    // A link read from the line: an identifier "@I12@" gives its number
    // plus the offset (or the number the table gives its record); a value
    // without one is read from the 10th character. -1: no link is made (the
    // record is not in the file).
    bool linkNumber(std::string_view line, RecordKindLetter kind, int offset, const char *what,
                    std::int16_t &result) {
        // Link tags have four letters; the value nearly always follows them.
        const std::string_view value =
            line.size() > 6 && isBlank(line[6]) ? leftTrimmed(line.substr(7)) : afterTag(line);
        if (!m_numbers) {
            const long plain = plainIdentifierAt(value, static_cast<char>(kind), offset);
            if (plain > 0) {
                result = static_cast<std::int16_t>(plain + offset);
                return true;
            }
        }
        if (!value.empty() && value[0] == '@') {
            if (const std::optional<std::string_view> id = identifierOf(value)) {
                if (!m_numbers) {
                    if (!isPlainIdentifier(*id, kind, offset)) return needRenumbering();
                    result = static_cast<std::int16_t>(identifierNumber(*id, kind) + offset);
                    return true;
                }
                std::int16_t n = m_numbers->numberOf(kind, *id);
                const long plain = identifierNumber(*id, kind);
                if (n == 0 && plain >= 1 && plain + offset <= kMaxNumber)
                    n = static_cast<std::int16_t>(plain + offset);
                if (n == 0) {
                    lostAs(ReportKind::linksToMissingRecords);
                    result = -1;
                    return true;
                }
                result = n;
                return true;
            }
        }
        // A link that reads as 0 stays 0 (no link), in append mode too.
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
        } else if (k1CH == code && tagIsOneOf(line, {"CHAR"_tag}) &&
                   equalsIgnoringAsciiCase(afterTag(line), "ANSEL") && m_lines) {
            m_lines->setCharset(Charset::ansel);
        }
    }

    void sourceTitleLine(std::string_view line) {
        SourceRow &row = m_sources.last();
        row.title = trimmed(valueOf(line));
        row.titleFromTitl = isTitleLine(line);
        m_state = RecordState::sourceBody;
    }

    // A source whose first line is not its title (an author, say) takes the
    // title from its TITL line when one follows. Its other lines are not
    // kept.
    void sourceBodyLine(std::string_view line) {
        SourceRow &row = m_sources.last();
        if (!row.titleFromTitl && isTitleLine(line)) {
            row.title = trimmed(valueOf(line));
            row.titleFromTitl = true;
            return;
        }
        const std::uint64_t tag = tagCodeOf(tagOf(line));
        if (levelOf(line) == 1 && !isContinuationTag(tag))
            m_report.addRecordLine("SOUR", tagText(tag), m_lineNumber);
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
                if (m_tag.isOneOf({"PHRASE"_tag}) || !inIndividual()) {
                    lost();
                } else if (Individual *ind = individual()) {
                    if (m_tagAt[1] != kTagResi) {
                        setValue(ind->phone, valueOf(line));
                    } else if (ind->phone.empty()) {
                        ind->phone = valueOf(line);
                        m_residence.used = true;
                    } else {
                        lost();
                    }
                }
                return true;
            case k2NO.upper:
            case k2NO.lower:
                return noteLine(line);
            case k2CO.upper:
            case k2CO.lower:
                if (!isContinuation()) {
                    lost();
                    return true;
                }
                return continuationLine(line);
            case k2DA.upper:
            case k2DA.lower:
                if (m_tag.isOneOf({"DATA"_tag}))
                    lost();
                else
                    dateLine(leftTrimmed(valueOf(line)));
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
                deeperLine(line);
                return true;
            }
        case '3':
            if (k3NO == code) return noteLine(line);
            if (k3CO == code && isContinuation()) return continuationLine(line);
            deeperLine(line);
            return true;
        default:
            if (code == kNote) return noteLine(line);
            if (code == kCont || code == kConc) return continuationLine(line);
            if (levelOf(line) >= 0) lost();
            return true;
        }
    }

    // The lines below level 1 that no row of the table reads: the address
    // of a residence, the parts of a structured address and the parts of a
    // name are read here; any other is not kept.
    void deeperLine(std::string_view line) {
        const int level = levelOf(line);
        const std::uint64_t tag = tagCodeOf(tagOf(line));
        const std::uint64_t parent = level >= 1 && level - 1 < kLevels
                                         ? m_tagAt[static_cast<std::size_t>(level - 1)]
                                         : 0;
        if (level == 2 && tag == kTagAddr && parent == kTagResi && inIndividual()) {
            residenceAddress(line);
            return;
        }
        if (parent == kTagAddr && isAddressPart(tag) && m_event == Event::address) {
            addressPart(line);
            return;
        }
        // The parts of a name repeat what the NAME line holds.
        if (level == 2 && parent == kTagName && (tag == "GIVN"_tag || tag == "SURN"_tag)) return;
        lost();
    }

    // An address given in a residence fills the address when it is empty.
    void residenceAddress(std::string_view line) {
        Individual *ind = pendingIndividual();
        if (!ind) return;
        if (!m_address.text(ind->address).empty()) {
            lost();
            return;
        }
        m_address.replace(valueOf(line));
        m_addressFromParts = trimmed(valueOf(line)).empty();
        m_event = Event::address;
        m_residence.used = true;
    }

    // A part of a structured address is added to an address that had no
    // text of its own; else it repeats the text.
    void addressPart(std::string_view line) {
        Individual *ind = pendingIndividual();
        if (!ind) return;
        const std::string_view part = trimmed(valueOf(line));
        if (!m_addressFromParts && !trimmed(m_address.text(ind->address)).empty()) return;
        m_addressFromParts = true;
        if (part.empty()) return;
        std::string &address = m_address.edit(ind->address);
        if (!trimmed(address).empty()) address += ", ";
        address += part;
    }

    // Tags that share "CO" with the continuations but are not continuations.
    bool isContinuation() const {
        return !m_tag.isOneOf({"CONF"_tag, "CONL"_tag, "COPR"_tag, "CORP"_tag});
    }

    // A head whose tag is one of those it resembles reads as any other
    // level-1 line: it ends the current event. Individual lines in a family
    // record and family lines in an individual record are not read.
    bool levelOneLine(std::string_view line, std::uint32_t code) {
        switch (code) {
        case k1NA.upper:
        case k1NA.lower:
            if (m_tag.isOneOf({"NATI"_tag, "NATU"_tag}) || !inIndividual()) break;
            if (wordAt(line, 2, "NAME", "name")) return nameLine(line);
            if (wordAt(line, 2, "NAMR", "namr")) {
                if (Individual *ind = individual()) setValue(ind->foreignName, valueOf(line));
                return true;
            }
            break;
        case k1AL.upper:
        case k1AL.lower:
            if (!inIndividual()) break;
            if (Individual *ind = individual()) setValue(ind->alias, valueOf(line));
            return true;
        case k1SE.upper:
        case k1SE.lower:
            if (!inIndividual()) break;
            sexLine(line);
            return true;
        case k1OC.upper:
        case k1OC.lower:
            if (!inIndividual()) break;
            if (Individual *ind = individual()) setValue(ind->occupation, valueOf(line));
            return true;
        case k1AD.upper:
        case k1AD.lower:
            if (m_tag.isOneOf({"ADOP"_tag, "ADR1"_tag, "ADR2"_tag, "ADR3"_tag}) || !inIndividual())
                break;
            if (pendingIndividual()) m_address.replace(valueOf(line));
            m_addressFromParts = trimmed(valueOf(line)).empty();
            m_event = Event::address;
            return true;
        case k1PH.upper:
        case k1PH.lower:
            // A phone beside the address, as other programs write it.
            if (!inIndividual() || !m_tag.isOneOf({"PHON"_tag})) break;
            if (Individual *ind = individual()) setValue(ind->phone, valueOf(line));
            return true;
        case k1RE.upper:
        case k1RE.lower:
            if (!inIndividual() || !m_tag.isOneOf({"RESI"_tag})) break;
            m_residence.active = true;
            m_residence.line = m_lineNumber;
            m_event = Event::none;
            return true;
        case k1NO.upper:
        case k1NO.lower:
            // "1 NO BIRT" says an event did not happen; it is no note.
            if (m_tag.isOneOf({"NO"_tag})) break;
            return noteLine(line);
        case k1CO.upper:
        case k1CO.lower:
            if (!isContinuation()) break;
            return continuationLine(line);
        case k1DI.upper:
        case k1DI.lower:
            if (m_tag.isOneOf({"DIVF"_tag}) || !inFamily()) break;
            divorceLine(line);
            return true;
        case k1BI.upper:
        case k1BI.lower:
            if (!inIndividual()) break;
            m_event = Event::birth;
            return true;
        case k1CH.upper:
        case k1CH.lower:
            if (m_tag.isOneOf({"CHAN"_tag, "CHAR"_tag, "CHRA"_tag})) break;
            if (wordAt(line, 2, "CHI", "chi")) {
                if (!inFamily()) break;
                return childLine(line);
            }
            if (wordAt(line, 2, "CHR", "chr")) m_event = Event::christening;
            // Christening dates and places are not kept.
            lost();
            return true;
        case k1DE.upper:
        case k1DE.lower:
            if (m_tag.isOneOf({"DESC"_tag, "DESI"_tag, "DEST"_tag}) || !inIndividual()) break;
            m_event = Event::death;
            return true;
        case k1BU.upper:
        case k1BU.lower:
            if (!inIndividual()) break;
            m_event = Event::burial;
            return true;
        case k1FA.upper:
        case k1FA.lower:
            if (m_tag.isOneOf({"FAM"_tag, "FAMF"_tag, "FACT"_tag, "FAX"_tag}) || !inIndividual())
                break;
            if (wordAt(line, 4, "MS", "ms")) return spouseFamilyLine(line);
            if (wordAt(line, 4, "MC", "mc")) return parentFamilyLine(line);
            lost();
            return true;
        case k1HU.upper:
        case k1HU.lower: {
            if (!inFamily()) break;
            std::int16_t n = 0;
            if (!linkNumber(line, RecordKindLetter::individual, m_individualOffset, "Individual", n))
                return false;
            if (Family *fam = family(); fam && n >= 0) setLink(fam->husband, n);
            return true;
        }
        case k1WI.upper:
        case k1WI.lower: {
            if (m_tag.isOneOf({"WILL"_tag}) || !inFamily()) break;
            std::int16_t n = 0;
            if (!linkNumber(line, RecordKindLetter::individual, m_individualOffset, "Individual", n))
                return false;
            if (Family *fam = family(); fam && n >= 0) setLink(fam->wife, n);
            return true;
        }
        case k1MA.upper:
        case k1MA.lower:
            if (m_tag.isOneOf({"MARB"_tag, "MARC"_tag, "MARL"_tag, "MARS"_tag, "MAP"_tag}) ||
                !inFamily())
                break;
            m_event = Event::marriage;
            return true;
        default:
            break;
        }
        // Any other level-1 line ends the current event and is not kept.
        m_event = Event::none;
        lost();
        return true;
    }

    bool noteLine(std::string_view line) {
        if (m_event == Event::address) m_event = Event::noteAfterAddress;
        noteText(line, false);
        const std::string_view text = noteTextOf(line);
        if (isPointer(text) && (inIndividual() || inFamily()))
            m_notePointers.push_back({inFamily(), inFamily() ? m_family : m_individual,
                                      std::string(text.substr(1, text.size() - 2)),
                                      std::string(text)});
        return true;
    }

    bool continuationLine(std::string_view line) {
        if (m_event != Event::address) {
            // CONC goes on with the text of the line before, without a blank.
            noteText(line, !m_tag.isOneOf({"CONC"_tag}));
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
        m_divorced.push_back(m_family);
    }

    // The first NAME line is the name; a further one (an alias, a married
    // name) fills an empty alias. A name without "/" is forenames alone.
    bool nameLine(std::string_view line) {
        Individual *ind = individual();
        if (!ind) return true;
        const std::string_view value = valueOf(line);
        if (m_nameSeen) {
            if (ind->alias.empty()) {
                ind->alias = nameWithoutSlashes(value);
                m_report.add(ReportKind::namesKeptAsAliases, m_lineNumber);
            } else {
                lostAs(ReportKind::namesNotKept);
            }
            return true;
        }
        m_nameSeen = true;
        const std::size_t slash = findByte(value, '/');
        if (slash == std::string_view::npos) {
            checkWidth<decltype(ind->forenames)>(trimmed(value));
            ind->forenames = trimmed(value);
            ind->surname = std::string_view{};
            return true;
        }
        const std::string_view forenames = value.substr(0, slash);
        const std::string_view rest = value.substr(slash + 1);
        const std::size_t close = findByte(rest, '/');
        const std::string_view surname = rest.substr(0, close);
        checkWidth<decltype(ind->forenames)>(forenames);
        checkWidth<decltype(ind->surname)>(surname);
        if (close != std::string_view::npos && !trimmed(rest.substr(close + 1)).empty())
            m_report.add(ReportKind::nameTextsDropped, m_lineNumber);
        ind->forenames = forenames;
        ind->surname = surname;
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
                // The divorce mark of an earlier DIV line is put back at the end.
                if (fam->familyNotes.view() == "(div)")
                    fam->familyNotes = text;
                else
                    setValue(fam->familyNotes, text);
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

    // A child past the twentieth is not linked, in either direction.
    bool childLine(std::string_view line) {
        std::int16_t child = 0;
        if (!linkNumber(line, RecordKindLetter::individual, m_individualOffset, "Individual", child))
            return false;
        Family *fam = family();
        if (!fam || child < 0) return true;
        if (m_childIndex >= kMaxChildren) {
            m_droppedChildren.emplace_back(m_family, child);
            lostAs(ReportKind::childLinksNotMade);
            return true;
        }
        ++m_childIndex;
        fam->children[static_cast<std::size_t>(m_childIndex)] = child;
        fam->childCount = m_childIndex;
        return true;
    }

    // A spouse family past the ninth is not linked, in either direction.
    bool spouseFamilyLine(std::string_view line) {
        std::int16_t f = 0;
        if (!linkNumber(line, RecordKindLetter::family, m_familyOffset, "Family", f)) return false;
        Individual *ind = individual();
        if (!ind || f < 0) return true;
        if (m_marriageIndex >= kMaxMarriages) {
            m_droppedSpouses.emplace_back(m_individual, f);
            lostAs(ReportKind::spouseLinksNotMade);
            return true;
        }
        ++m_marriageIndex;
        ind->spouseFamilies[static_cast<std::size_t>(m_marriageIndex)] = f;
        ind->marriageCount = m_marriageIndex;
        return true;
    }

    // A child has one parent family: the first named. A further one is not
    // linked, in either direction.
    bool parentFamilyLine(std::string_view line) {
        std::int16_t f = 0;
        if (!linkNumber(line, RecordKindLetter::family, m_familyOffset, "Family", f)) return false;
        Individual *ind = individual();
        if (!ind || f < 0) return true;
        if (ind->parentFamily != 0 && f != 0 && f != ind->parentFamily) {
            m_droppedParents.emplace_back(m_individual, f);
            lostAs(ReportKind::parentLinksNotMade);
            return true;
        }
        ind->parentFamily = f;
        return true;
    }

    void dateLine(std::string_view value) {
        switch (m_event) {
        case Event::birth:
            if (Individual *ind = individual()) {
                checkWidth<decltype(ind->birthDate)>(value);
                setValue(ind->birthDate, value);
            }
            break;
        case Event::death:
            if (Individual *ind = individual()) {
                checkWidth<decltype(ind->deathDate)>(value);
                setValue(ind->deathDate, value);
            }
            break;
        case Event::marriage:
            if (Family *fam = family()) {
                checkWidth<decltype(fam->marriageDate)>(value);
                setValue(fam->marriageDate, value);
            }
            break;
        default: // christening and burial dates are not kept
            lost();
            break;
        }
    }

    void placeLine(std::string_view value) {
        switch (m_event) {
        case Event::birth:
            if (Individual *ind = individual()) setValue(ind->birthPlace, value);
            break;
        case Event::death:
            if (Individual *ind = individual()) setValue(ind->deathPlace, value);
            break;
        case Event::burial:
            if (Individual *ind = individual()) setValue(ind->burialPlace, value);
            break;
        case Event::marriage:
            if (Family *fam = family()) setValue(fam->marriagePlace, value);
            break;
        default:
            lost();
            break;
        }
    }

    void sourceLine(std::string_view value) {
        switch (m_event) {
        case Event::birth:
            if (Individual *ind = individual()) setValue(ind->birthSource, value);
            break;
        case Event::death:
        case Event::burial:
            if (Individual *ind = pendingIndividual()) m_deathSource.edit(ind->deathSource) += value;
            break;
        case Event::marriage:
            if (Family *fam = family()) setValue(fam->marriageSource, value);
            break;
        default:
            lost();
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

    // A pointer to a shared note ("1 NOTE @N1@") becomes the note's text,
    // read as if it stood in the NOTE line: an individual's note splits at
    // its first "/" into tree note and hidden note. A pointer to no record
    // stays as it is.
    void resolveNotes() {
        for (const NotePointer &pointer : m_notePointers) {
            const auto found = m_notes.find(pointer.id);
            if (found == m_notes.end()) continue;
            found->second.used = true;
            const std::string &text = found->second.text;
            if (pointer.family) {
                Family &fam = m_db.family(pointer.owner);
                std::string notes = fam.familyNotes.str();
                if (substitute(notes, pointer.text, text)) fam.familyNotes = notes;
                continue;
            }
            Individual &ind = m_db.individual(pointer.owner);
            std::string hidden = ind.hiddenNote.str();
            if (!substitute(hidden, pointer.text, text)) continue;
            const std::size_t slash = hidden.find('/');
            if (slash == std::string::npos) {
                ind.hiddenNote = hidden;
                continue;
            }
            ind.treeNote = trimmed(std::string_view(hidden).substr(0, slash));
            ind.hiddenNote = trimmed(std::string_view(hidden).substr(slash + 1));
        }
        std::vector<long> unused;
        for (const auto &[id, note] : m_notes)
            if (!note.used) unused.push_back(note.line);
        std::sort(unused.begin(), unused.end());
        for (long line : unused)
            m_report.add(ReportKind::noteRecordsUnused, line);
    }

    // Puts `text` in place of the first `pointer`, a blank on each side
    // where it meets other text.
    static bool substitute(std::string &into, const std::string &pointer, const std::string &text) {
        const std::size_t at = into.find(pointer);
        if (at == std::string::npos) return false;
        std::string replacement = text;
        if (at > 0 && !isBlank(into[at - 1])) replacement.insert(0, 1, ' ');
        const std::size_t after = at + pointer.size();
        if (after < into.size() && !isBlank(into[after])) replacement += ' ';
        into.replace(at, pointer.size(), replacement);
        return true;
    }

    // A family note read after the divorce line keeps the divorce.
    void keepDivorces() {
        for (std::int16_t f : m_divorced) {
            FreeText &notes = m_db.family(f).familyNotes;
            if (!containsDiv(notes.view())) notes += notes.empty() ? "(div)" : " (div)";
        }
    }

    // Links past the limits were not made on the side that read them; the
    // other side's link goes too, so no link points one way only.
    void unlinkDropped() {
        for (const auto &[person, f] : m_droppedSpouses) {
            if (!m_db.hasFamilySlot(f)) continue;
            Family &fam = m_db.family(f);
            if (fam.husband == person) fam.husband = 0;
            if (fam.wife == person) fam.wife = 0;
        }
        for (const auto &[f, child] : m_droppedChildren)
            if (m_db.hasIndividualSlot(child) && m_db.individual(child).parentFamily == f)
                m_db.individual(child).parentFamily = 0;
        for (const auto &[child, f] : m_droppedParents) {
            if (!m_db.hasFamilySlot(f)) continue;
            Family &fam = m_db.family(f);
            int kept = 0;
            for (int slot = 1; slot <= fam.childCount; ++slot) {
                const std::int16_t c = fam.children[static_cast<std::size_t>(slot)];
                if (c != child) fam.children[static_cast<std::size_t>(++kept)] = c;
            }
            for (int slot = kept + 1; slot <= fam.childCount; ++slot)
                fam.children[static_cast<std::size_t>(slot)] = 0;
            fam.childCount = static_cast<std::int16_t>(kept);
        }
    }

    static constexpr int kLevels = 8;

    struct NoteRecord {
        std::string text;
        long line = 0;
        bool used = false;
    };
    struct NotePointer {
        bool family = false;
        std::int16_t owner = 0;
        std::string id;   // "N1"
        std::string text; // "@N1@"
    };
    // A residence being read: whether it filled a field, and the lines under
    // it that were not kept (counted only if it did).
    struct Residence {
        bool active = false;
        bool used = false;
        long line = 0;
        std::vector<std::pair<std::string, long>> losses;
    };

    Database &m_db;
    AppendUndo *m_undo;
    const RecordNumbers *m_numbers;
    GedcomLines *m_lines = nullptr;
    int m_individualOffset = 0;
    int m_familyOffset = 0;
    RecordState m_state = RecordState::header;
    RecordKind m_kind = RecordKind::none;
    Event m_event = Event::none;
    std::int16_t m_individual = 0;
    std::int16_t m_family = 0;
    std::int16_t m_marriageIndex = 0;
    std::int16_t m_childIndex = 0;
    bool m_nameSeen = false;
    SourceTable m_sources;
    long m_lineNumber = 0;
    std::optional<Failure> m_failure;
    bool m_renumber = false;
    // The texts of individual m_pendingOwner that its lines are building.
    std::int16_t m_pendingOwner = 0;
    PendingText m_hidden;
    PendingText m_tree;
    PendingText m_address;
    PendingText m_deathSource;
    // The address being read had no text of its own: its parts make it.
    bool m_addressFromParts = false;
    // Whether the current family's notes hold "DIV", while m_divKnown.
    bool m_divKnown = false;
    bool m_hasDiv = false;
    // What is not kept: the tags of the lines at each level above the
    // current one, the level of the line not kept that the current line
    // stands under (-1: none), and whether the current line is not kept.
    LoadReportBuilder m_report;
    std::array<std::uint64_t, kLevels> m_tagAt{};
    int m_lostLevel = -1;
    LineTag m_tag; // of the record line being read
    bool m_lineLost = false;
    bool m_lineCounted = false;
    Residence m_residence;
    // Links not made at the limits: (individual, family), (family, child),
    // (child, family).
    std::vector<std::pair<std::int16_t, std::int16_t>> m_droppedSpouses;
    std::vector<std::pair<std::int16_t, std::int16_t>> m_droppedChildren;
    std::vector<std::pair<std::int16_t, std::int16_t>> m_droppedParents;
    std::vector<std::int16_t> m_divorced; // families with a divorce line
    std::unordered_map<std::string, NoteRecord> m_notes;
    NoteRecord *m_noteRecord = nullptr;
    std::vector<NotePointer> m_notePointers;
};

Failure platformFailure(int code) {
    return Failure{code, std::strerror(code), 0};
}

// The individual and family records of the file, for the table of numbers.
std::optional<Failure> scanRecords(GedcomLines &lines, RecordNumbers &numbers,
                                   int individualOffset, int familyOffset) {
    if (!lines.start()) return lines.failure();
    std::string_view raw;
    GedcomLines::Status status;
    long lineNumber = 0;
    while ((status = lines.next(raw)) == GedcomLines::Status::line) {
        ++lineNumber;
        const std::string_view line = trimmedLine(raw);
        if (line.empty() || line[0] != '0' || (line.size() > 1 && !isBlank(line[1]))) continue;
        if (line.size() == 6 && line[0] == '0' && (line == "0 TRLR" || line == "0 trlr")) break;
        const RecordClass kind = classifyRecord(line);
        if (kind == RecordClass::individual)
            numbers.addRecord(RecordKindLetter::individual, recordKey(line, lineNumber), lineNumber);
        else if (kind == RecordClass::family)
            numbers.addRecord(RecordKindLetter::family, recordKey(line, lineNumber), lineNumber);
    }
    if (status == GedcomLines::Status::failed) return lines.failure();
    numbers.assign(individualOffset, familyOffset);
    return std::nullopt;
}

// Reads the lines into the database; a file whose identifiers do not all
// read as numbers is read again with a table of record numbers.
std::optional<Failure> readLines(Database &db, GedcomLines &lines, LoadMode mode,
                                 std::size_t sizeHint, LoadReport *report) {
    long lineNumber = 0;
    try {
        std::optional<AppendUndo> undo;
        if (mode == LoadMode::append) undo.emplace(db);
        std::optional<RecordNumbers> numbers;
        for (;;) {
            if (!lines.start()) return lines.failure();
            Reader reader(db, mode, numbers ? nullptr : undo ? &*undo : nullptr,
                          numbers ? &*numbers : nullptr);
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
            const ReadEnd end = readAll();
            if (end != ReadEnd::renumber || numbers) {
                if (report) *report = reader.report();
                return end == ReadEnd::done ? std::nullopt : reader.failure();
            }
            if (undo)
                undo->restore(db);
            else
                db.clearDatabase(1);
            numbers.emplace();
            if (std::optional<Failure> failure =
                    scanRecords(lines, *numbers, mode == LoadMode::append ? db.lastIndividual : 0,
                                mode == LoadMode::append ? db.lastFamily : 0))
                return failure;
        }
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

// Reads a UTF-16 file whole (it is decoded before its lines are split);
// `read` gives the bytes after the two already read.
std::optional<Failure> readUtf16(Database &db, std::string bytes,
                                 const std::function<long(char *, std::size_t)> &read,
                                 LoadMode mode, LoadReport *report) {
    char buffer[65536];
    for (;;) {
        const long got = read(buffer, sizeof buffer);
        if (got < 0) return platformFailure(errno ? errno : EIO);
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    const std::string text = *utf16ToUtf8(bytes);
    GedcomLines lines(text);
    return readLines(db, lines, mode, text.size(), report);
}

} // namespace

std::optional<Failure> readGedcomText(Database &db, std::string_view bytes, LoadMode mode,
                                      LoadReport *report) {
    if (const std::optional<std::string> text = utf16ToUtf8(bytes)) {
        GedcomLines lines(*text);
        return readLines(db, lines, mode, text->size(), report);
    }
    GedcomLines lines(bytes);
    return readLines(db, lines, mode, bytes.size(), report);
}

std::optional<Failure> readGedcomStream(Database &db, std::FILE *file, LoadMode mode,
                                        std::size_t pieceSize, LoadReport *report) {
    const auto readFile = [file](char *buffer, std::size_t size) -> long {
        const std::size_t got = std::fread(buffer, 1, size, file);
        return got == 0 && std::ferror(file) ? -1 : static_cast<long>(got);
    };
    char mark[2];
    const long first = readFile(mark, 2);
    if (first == 2 && startsWithUtf16Mark(std::string_view(mark, 2)))
        return readUtf16(db, std::string(mark, 2), readFile, mode, report);
    GedcomLines lines(readFile,
                      [file] {
                          std::clearerr(file);
                          return std::fseek(file, 0, SEEK_SET) == 0;
                      },
                      pieceSize);
    return readLines(db, lines, mode, 0, report);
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
        const auto readFd = [fd](char *buffer, std::size_t size) {
            return readPiece(fd, buffer, size);
        };
        char mark[2];
        if (::pread(fd, mark, 2, 0) == 2 && startsWithUtf16Mark(std::string_view(mark, 2))) {
            ::lseek(fd, 0, SEEK_SET);
            failure = readUtf16(db, {}, readFd, mode, &result.report);
        } else {
            GedcomLines lines(readFd, [fd] { return ::lseek(fd, 0, SEEK_SET) == 0; },
                              kPieceSize);
            failure = readLines(db, lines, mode, static_cast<std::size_t>(status.st_size),
                                &result.report);
        }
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
