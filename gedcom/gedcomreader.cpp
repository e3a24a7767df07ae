#include "gedcom/gedcomreader.h"

#include "core/files.h"
#include "core/text.h"
#include "gedcom/charsets.h"
#include "gedcom/gedcomlines.h"
#include "gedcom/gedcomlinetext.h"
#include "gedcom/linetable.h"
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
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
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

enum class ReadEnd { done, failed, renumber };

// A note as its lines give it: the text with "/" and all, and the shared
// notes it points at, with where each pointer stood. When it is stored, an
// individual's note, shared notes read in, splits into tree note and hidden
// note at its first "/", once: text after it goes to the hidden note whole.
// An individual who has a tree note already keeps it.
struct NoteText {
    std::string text;
    std::size_t searchFrom = 0; // where a "/" may split it; npos: nowhere
    bool changed = false;
    std::size_t divorceAt = std::string::npos; // a family's text length at its divorce line
    bool addedAfterDivorce = false;
    std::vector<std::pair<std::size_t, std::string>> pointers; // where, and "N1"

    void start(std::string_view existing, bool canSplit) {
        text.assign(existing);
        searchFrom = canSplit ? text.size() : std::string::npos;
        divorceAt = std::string::npos;
        addedAfterDivorce = changed = false;
        pointers.clear();
    }
    // A piece joined to the text before it by `joint`.
    void add(std::string_view joint, std::string_view piece) {
        if (piece.empty()) return;
        changed = true;
        addedAfterDivorce = divorceAt != std::string::npos;
        if (!text.empty()) text += joint;
        text += piece;
    }
    void addPointer(std::string_view id) {
        changed = true;
        addedAfterDivorce = divorceAt != std::string::npos;
        pointers.emplace_back(text.size(), std::string(id));
    }
};

// Where a continuation line (CONT, CONC) goes: on with what the line above
// it filled.
enum class Into : std::uint8_t { nothing, note, field, sourceTitle, noteRecord };
struct Target {
    Into into = Into::nothing;
    FreeText *field = nullptr;
};

// One load of GEDCOM text into the database. Without a table of record
// numbers every identifier must read as its number; the first that does not
// ends the reading (renumber), and the caller reads the file again with a
// table.
class Reader {
public:
    Reader(Database &db, LoadMode mode, AppendUndo *undo, const RecordNumbers *numbers,
           bool listEveryLine)
        : m_db(db), m_undo(undo), m_numbers(numbers) {
        if (listEveryLine) m_report.listEveryLine();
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
            const int level = levelOf(line);
            if (level == 0 && line.size() == 6 && (line == "0 TRLR" || line == "0 trlr")) break;
            if (!readLine(line, level, raw)) {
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
        unlinkDropped();
        return ReadEnd::done;
    }

    // After a failure: what stopped the load.
    const std::optional<Failure> &failure() const { return m_failure; }
    long lineNumber() const { return m_lineNumber; }
    LoadReport report() const { return m_report.finish(); }

    // Stores what the current record's lines built so far: the text being
    // continued and the notes.
    void storePending() {
        flushField();
        if (m_individualNoteOwner != 0) {
            if (m_individualNote.changed) storeNote(false, m_individualNoteOwner, m_individualNote);
            m_individualNoteOwner = 0;
        }
        if (m_familyNoteOwner != 0) {
            if (m_familyNote.changed) storeNote(true, m_familyNoteOwner, m_familyNote);
            m_familyNoteOwner = 0;
        }
    }

private:
    static constexpr int kLevels = 10;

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

    // The report's name of the line being read: its tag, under its parent's
    // from level 2 ("BIRT.DATE").
    std::uint64_t parentTag() const { return m_level >= 2 ? m_above : 0; }
    static std::string keyOf(std::uint64_t parent, std::uint64_t tag) {
        return parent == 0 ? tagText(tag) : tagText(parent) + '.' + tagText(tag);
    }

    // A line not kept, or the line whose value a later one replaced. Inside
    // a residence it waits until the residence is known to be kept.
    void countTag(std::string key, long line) {
        if (m_residence.active && m_residence.line < line)
            m_residence.losses.emplace_back(std::move(key), line);
        else
            m_report.addTag(key, line);
    }

    // Which line of the current record filled a value, so that a later
    // line replacing it names the earlier one.
    struct Filled {
        const void *field;
        long line;
        std::uint64_t parent;
        std::uint64_t tag;
    };
    void filledBy(const void *field) { filledBy(field, m_lineNumber, parentTag(), m_tag.code); }
    void filledBy(const void *field, long line, std::uint64_t parent, std::uint64_t tag) {
        m_filled.push_back({field, line, parent, tag});
    }
    void replaced(const void *field) {
        for (auto f = m_filled.rbegin(); f != m_filled.rend(); ++f)
            if (f->field == field) {
                m_report.addReplaced(keyOf(f->parent, f->tag), f->line);
                return;
            }
        m_report.add(ReportKind::valuesReplaced, m_lineNumber);
    }

    // A single value: a later line replaces it, and the report names the
    // line whose value went.
    template <class Field> void setValue(Field &field, std::string_view value) {
        if constexpr (std::is_same_v<Field, FreeText>) {
            if (m_pending.field == &field) flushField();
        }
        if (!field.empty()) {
            replaceValue(field, value);
            return;
        }
        field = value;
        filledBy(&field);
    }
    template <class Field> [[gnu::noinline]] void replaceValue(Field &field, std::string_view value) {
        const std::string old = field.str();
        field = value;
        if (field.view() != old) replaced(&field);
        filledBy(&field);
    }

    void setLink(std::int16_t &link, std::int16_t value) {
        if (link != 0 && link != value) replaced(&link);
        link = value;
        filledBy(&link);
    }

    template <class Field> void checkWidth(std::string_view value) {
        if (value.size() > Field::width && characterCount(rightTrimmed(value)) > Field::width)
            m_report.add(ReportKind::textsCut, m_lineNumber);
    }

    // A free text that continuation lines add to is built here and stored
    // once, so a text of many lines costs its length, not its length times
    // its lines.
    std::string &editField(FreeText &field) {
        if (m_pending.field != &field) {
            flushField();
            m_pending.field = &field;
            m_pending.text.assign(field.view());
        }
        return m_pending.text;
    }
    std::string_view fieldText(const FreeText &field) const {
        return m_pending.field == &field ? std::string_view(m_pending.text) : field.view();
    }
    void flushField() {
        if (!m_pending.field) return;
        *m_pending.field = m_pending.text;
        m_pending.field = nullptr;
        m_pending.text.clear();
    }

    Individual *individual() { return m_individual > 0 ? &m_db.individual(m_individual) : nullptr; }
    Family *family() { return m_family > 0 ? &m_db.family(m_family) : nullptr; }
    bool inIndividual() const { return m_in == kInIndividual; }
    bool inFamily() const { return m_in == kInFamily; }

    [[gnu::always_inline]] bool readLine(std::string_view line, int level, std::string_view raw) {
        const bool ok = level == 0 ? levelZeroLine(line) : m_in == 0 || recordLine(line, level);
        // The blanks that end a line belong to its text when CONC continues it.
        m_previousTrailingBlanks =
            static_cast<std::size_t>(raw.data() + raw.size() - (line.data() + line.size()));
        return ok;
    }

    // One line inside a record, by its row of the table, and what it did
    // not keep. Lines under a line that was not kept are not counted again
    // (the line above names them), except continuation lines, which are.
    [[gnu::always_inline]] bool recordLine(std::string_view line, int level) {
        // Levels 1 to 9 here, or -1 for a line without one.
        const bool hasLevel = level >= 1;
        m_level = level;
        m_tag = hasLevel ? lineTag(line) : LineTag{};
        if (level == 1 && m_residence.active) finishStructure();
        const std::uint64_t above = hasLevel ? m_tagAt[static_cast<std::size_t>(level - 1)] : 0;
        m_above = above;
        if (hasLevel) m_tagAt[static_cast<std::size_t>(level)] = m_tag.code;
        const bool underLost = hasLevel && m_lostLevel >= 0 && level > m_lostLevel;
        if (hasLevel && !underLost) m_lostLevel = -1;
        m_lineLost = m_lineCounted = false;
        m_lineTarget = {};
        const LineRow *row = m_rows.find(line, level, m_tag, m_in, above);
        bool ok = true;
        if (row && row->does == Does::continuation) {
            continuationLine(line, level);
        } else if (m_in == kInHeader) {
            headerLine(line, row);
        } else if (m_in == kInSource) {
            sourceLine(line, level, row);
        } else if (m_in == kInNote) {
            if (level == 1) m_report.addRecordLine("NOTE", tagText(m_tag.code), m_lineNumber);
        } else {
            ok = personLine(line, level, row);
        }
        if (!ok) return false;
        if (hasLevel) m_target[static_cast<std::size_t>(level)] = m_lineTarget;
        m_lastTarget = m_lineTarget;
        if (m_lineLost && !underLost && level >= 1) {
            if (!m_lineCounted) countTag(keyOf(parentTag(), m_tag.code), m_lineNumber);
            m_lostLevel = level;
        }
        return true;
    }

    // A residence is kept when its address or phone filled a field; else it
    // is counted whole.
    void finishStructure() {
        if (!m_residence.active) return;
        Residence done = std::move(m_residence);
        m_residence = {};
        // The place of a residence without an address or a date is where
        // the person lives (other programs write an address so), kept when
        // the person has no address.
        if (done.placeLine != 0) {
            Individual *ind = inIndividual() ? individual() : nullptr;
            if (!done.hasAddress && !done.dated && !done.place.empty() && ind &&
                fieldText(ind->address).empty()) {
                editField(ind->address).assign(done.place);
                filledBy(&ind->address, done.placeLine, "RESI"_tag, "PLAC"_tag);
                m_addressFromParts = false;
                done.used = true;
            } else {
                done.losses.emplace_back("RESI.PLAC", done.placeLine);
            }
        }
        if (done.used) {
            for (const auto &[key, line] : done.losses)
                m_report.addTag(key, line);
        } else {
            m_report.addTag("RESI", done.line);
        }
    }

    // A level-0 line ends the record before it and decides how the lines up
    // to the next one are read. Records the reader has no use for
    // (repositories, objects) are skipped whole, so their lines never reach
    // the record before them.
    bool levelZeroLine(std::string_view line) {
        finishStructure();
        storePending();
        m_event = Event::none;
        m_lostLevel = -1;
        m_tagAt.fill(0);
        m_target.fill({});
        m_lastTarget = {};
        m_filled.clear();
        switch (classifyRecord(line)) {
        case RecordClass::header:
            m_in = kInHeader;
            return true;
        case RecordClass::individual:
            return startIndividual(line);
        case RecordClass::family:
            return startFamily(line);
        case RecordClass::source:
            m_sources.add(std::string(trimmed(charactersFrom(line, 2))));
            m_in = kInSource;
            m_sourceTitleDue = true;
            return true;
        case RecordClass::note:
            startNoteRecord(line);
            return true;
        case RecordClass::skipped:
            break;
        }
        m_in = 0;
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
            m_in = 0;
            return true;
        }
        m_in = kInIndividual;
        m_db.makeRoomForIndividual(n);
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
            m_in = 0;
            return true;
        }
        m_in = kInFamily;
        m_db.makeRoomForFamily(f);
        if (m_undo) m_undo->saveFamily(m_db, f);
        m_family = static_cast<std::int16_t>(f);
        m_childIndex = 0;
        m_db.family(m_family).childCount = 0;
        if (m_family >= m_db.lastFamily) m_db.lastFamily = m_family;
        return true;
    }

    // A shared note: its text is on the record line and its continuations.
    void startNoteRecord(std::string_view line) {
        m_in = kInNote;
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
        m_target[0] = {Into::noteRecord, nullptr};
    }

    // The value of a continuation line: CONC goes on without a blank (its
    // text as it stands, and the blanks that ended the line it continues),
    // CONT with one.
    void continuationLine(std::string_view line, int level) {
        const bool concatenates = level >= 0 ? m_tag.code == "CONC"_tag : headCode(line) == kConc;
        const std::string_view value =
            level >= 0 ? valueOf(line) : line.substr(std::min<std::size_t>(line.size(), 5));
        const Target target =
            level >= 1 && level - 1 < kLevels ? m_target[static_cast<std::size_t>(level - 1)]
            : level < 0                       ? m_lastTarget
                                              : Target{};
        std::string joint = " ";
        std::string_view piece = trimmed(value);
        if (concatenates) {
            joint.assign(std::min<std::size_t>(m_previousTrailingBlanks, 80), ' ');
            piece = rightTrimmed(value);
        }
        m_lineTarget = target;
        const auto join = [&](std::string &text) {
            if (piece.empty()) return;
            if (!text.empty()) text += joint;
            text += piece;
        };
        switch (target.into) {
        case Into::note:
            noteBeingRead().add(joint, piece);
            return;
        case Into::field:
            join(editField(*target.field));
            return;
        case Into::sourceTitle:
            join(m_sources.last().title);
            return;
        case Into::noteRecord:
            join(m_noteRecord->text);
            return;
        case Into::nothing:
            break;
        }
        // Nothing of the line above is kept, so nothing of this one is.
        if (m_in == kInSource || m_in == kInNote) {
            if (level == 1)
                m_report.addRecordLine(m_in == kInSource ? "SOUR" : "NOTE", tagText(m_tag.code),
                                       m_lineNumber);
            return;
        }
        if (level >= 1) countTag(keyOf(parentTag(), m_tag.code), m_lineNumber);
    }

    // A link read from the line: an identifier "@I12@" gives its number
    // plus the offset (or the number the table gives its record); a value
    // without one is read from the 10th character. -1: no link is made (the
    // record is not in the file, or the value names none).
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
        // A link that reads as 0 (no number, or a pointer that is not one)
        // makes no link, in append mode too: it takes no marriage or child
        // place and leaves a link read before it as it was.
        const long long number = numberAt(fromCharacter(line, 9));
        if (number == 0) {
            lostAs(ReportKind::linksToMissingRecords);
            result = -1;
            return true;
        }
        if (number + offset > kMaxNumber) return fail(std::string(what) + " number above 32767");
        result = static_cast<std::int16_t>(number + offset);
        return true;
    }

    void headerLine(std::string_view line, const LineRow *row) {
        if (!row) return;
        switch (row->does) {
        case Does::fileDate:
            m_db.fileUpdatedDate = valueOf(line);
            break;
        case Does::originatorName:
            m_db.originatorName = valueOf(line);
            break;
        case Does::originatorAddress:
            m_db.originatorAddress = valueOf(line);
            break;
        case Does::originatorPhone:
            m_db.originatorPhone = valueOf(line);
            break;
        case Does::charset:
            if (equalsIgnoringAsciiCase(afterTag(line), "ANSEL") && m_lines)
                m_lines->setCharset(Charset::ansel);
            break;
        default:
            break;
        }
    }

    // A source record: the first line after the record line is its title
    // (the program's own files write it so); a source whose first line is
    // not its title (an author, say) takes the title from its TITL line
    // when one follows. Its other lines are not kept.
    void sourceLine(std::string_view line, int level, const LineRow *row) {
        SourceRow &source = m_sources.last();
        const bool isTitle = row && row->does == Does::sourceTitle;
        if (m_sourceTitleDue || (isTitle && !source.titleFromTitl)) {
            if (!m_sourceTitleDue && !source.title.empty())
                m_report.addRecordLine("SOUR", source.titleTag, source.titleLine);
            m_sourceTitleDue = false;
            source.title = trimmed(valueOf(line));
            source.titleFromTitl = isTitle;
            source.titleLine = m_lineNumber;
            source.titleTag = tagText(m_tag.code);
            m_lineTarget = {Into::sourceTitle, nullptr};
            return;
        }
        if (level == 1) m_report.addRecordLine("SOUR", tagText(m_tag.code), m_lineNumber);
    }

    // One line of an individual or family record, by its row. Every
    // level-1 line ends the event before it; the event lines start theirs.
    [[gnu::always_inline]] bool personLine(std::string_view line, int level, const LineRow *row) {
        if (level == 1) m_event = Event::none;
        if (!row) {
            if (level >= 0) lost();
            return true;
        }
        Individual *ind = inIndividual() ? individual() : nullptr;
        Family *fam = inFamily() ? family() : nullptr;
        const auto keep = [this](FreeText &field, std::string_view value) {
            setValue(field, value);
            m_lineTarget = {Into::field, &field};
        };
        switch (row->does) {
        case Does::name:
            if (ind) nameLine(*ind, valueOf(line));
            return true;
        case Does::nameRepeated:
            // A part that the NAME line does not hold is not kept.
            if (ind) {
                const std::string_view part = trimmed(valueOf(line));
                if (ind->forenames.view().find(part) == std::string_view::npos &&
                    ind->surname.view().find(part) == std::string_view::npos &&
                    ind->alias.view().find(part) == std::string_view::npos)
                    lost();
            }
            return true;
        case Does::foreignName:
            if (ind) keep(ind->foreignName, valueOf(line));
            return true;
        case Does::alias:
            if (ind) keep(ind->alias, valueOf(line));
            return true;
        case Does::sex:
            if (ind) sexLine(*ind, line);
            return true;
        case Does::occupation:
            if (ind) keep(ind->occupation, valueOf(line));
            return true;
        case Does::phone:
            if (ind) keep(ind->phone, valueOf(line));
            return true;
        case Does::address:
            if (ind) {
                keep(ind->address, valueOf(line));
                m_addressFromParts = trimmed(valueOf(line)).empty();
            }
            return true;
        case Does::residence:
            m_residence.active = true;
            m_residence.line = m_lineNumber;
            return true;
        case Does::residenceAddress:
            if (ind) residenceAddress(*ind, valueOf(line));
            return true;
        case Does::residencePlace:
            // Taken as the address when the residence ends (a later ADDR
            // or DATE line may still say otherwise).
            if (ind && m_residence.placeLine == 0 && !m_residence.hasAddress &&
                fieldText(ind->address).empty()) {
                m_residence.place.assign(trimmed(valueOf(line)));
                m_residence.placeLine = m_lineNumber;
            } else {
                lost();
            }
            return true;
        case Does::residenceDate:
            m_residence.dated = true;
            lost();
            return true;
        case Does::residencePhone:
            if (ind && trimmed(fieldText(ind->phone)).empty()) {
                keep(ind->phone, valueOf(line));
                m_residence.used = true;
            } else {
                lost();
            }
            return true;
        case Does::addressPart:
            if (ind) addressPart(*ind, level, valueOf(line));
            return true;
        case Does::spouseFamily:
            return spouseFamilyLine(line);
        case Does::parentFamily:
            return parentFamilyLine(line);
        case Does::husband:
        case Does::wife: {
            std::int16_t n = 0;
            if (!linkNumber(line, RecordKindLetter::individual, m_individualOffset, "Individual", n))
                return false;
            if (fam && n >= 0) setLink(row->does == Does::husband ? fam->husband : fam->wife, n);
            return true;
        }
        case Does::child:
            return childLine(line);
        case Does::divorce:
            divorceLine(line);
            return true;
        case Does::event:
            m_event = row->starts;
            // Christening dates and places are not kept.
            if (m_event == Event::christening) lost();
            return true;
        case Does::date:
            dateLine(leftTrimmed(valueOf(line)));
            return true;
        case Does::place:
            placeLine(valueOf(line));
            return true;
        case Does::source:
            sourceCitationLine(valueOf(line));
            return true;
        case Does::note:
            noteLine(line, level);
            return true;
        default:
            if (level >= 0) lost();
            return true;
        }
    }

    // An address given in a residence fills the address when it is empty.
    void residenceAddress(Individual &ind, std::string_view value) {
        m_residence.hasAddress = true;
        if (!fieldText(ind.address).empty()) {
            lost();
            return;
        }
        std::string &address = editField(ind.address);
        address.assign(value);
        filledBy(&ind.address);
        m_addressFromParts = trimmed(value).empty();
        m_lineTarget = {Into::field, &ind.address};
        m_residence.used = true;
    }

    // A part of a structured address is added to an address that had no
    // text of its own; else it repeats the text (or, if it does not, is not
    // kept). Parts under another address (an event's) are not kept.
    void addressPart(Individual &ind, int level, std::string_view value) {
        const Target above = m_target[static_cast<std::size_t>(level - 1)];
        if (above.into != Into::field || above.field != &ind.address) {
            lost();
            return;
        }
        const std::string_view part = trimmed(value);
        if (!m_addressFromParts && !trimmed(fieldText(ind.address)).empty()) {
            if (fieldText(ind.address).find(part) == std::string_view::npos) lost();
            return;
        }
        m_addressFromParts = true;
        if (part.empty()) return;
        std::string &address = editField(ind.address);
        if (!trimmed(address).empty()) address += ", ";
        address += part;
    }

    // The note of the record being read.
    NoteText &noteBeingRead() {
        if (inFamily()) {
            if (m_familyNoteOwner != m_family) {
                storePendingFamilyNote();
                m_familyNoteOwner = m_family;
                m_familyNote.start(m_db.family(m_family).familyNotes.view(), false);
            }
            return m_familyNote;
        }
        if (m_individualNoteOwner != m_individual) {
            if (m_individualNoteOwner != 0 && m_individualNote.changed)
                storeNote(false, m_individualNoteOwner, m_individualNote);
            m_individualNoteOwner = m_individual;
            const Individual &ind = m_db.individual(m_individual);
            m_individualNote.start(ind.hiddenNote.view(), ind.treeNote.empty());
        }
        return m_individualNote;
    }
    void storePendingFamilyNote() {
        if (m_familyNoteOwner != 0 && m_familyNote.changed)
            storeNote(true, m_familyNoteOwner, m_familyNote);
        m_familyNoteOwner = 0;
    }

    // Separate note lines are joined with a blank; a pointer to a shared
    // note stands where its line stood.
    void noteLine(std::string_view line, int level) {
        if (!inIndividual() && !inFamily()) return;
        if ((inIndividual() && m_individual <= 0) || (inFamily() && m_family <= 0)) return;
        const std::string_view text =
            level >= 0 ? noteTextOf(line) : trimmed(line.substr(std::min<std::size_t>(line.size(), 4)));
        NoteText &note = noteBeingRead();
        if (isPointer(text))
            note.addPointer(text.substr(1, text.size() - 2));
        else
            note.add(" ", text);
        m_lineTarget = {Into::note, nullptr};
    }

    // "1 DIV N" says the couple did not divorce.
    void divorceLine(std::string_view line) {
        const std::string_view answer = trimmed(line.substr(2 + tagOf(line).size()));
        const bool denied =
            answer == "N" || answer == "n" || answer == "NO" || answer == "No" || answer == "no";
        if (!family() || denied) return;
        NoteText &note = noteBeingRead();
        if (note.divorceAt == std::string::npos) note.divorceAt = note.text.size();
        note.changed = true;
    }

    // The first NAME line is the name; a further one (an alias, a married
    // name) fills an empty alias. A name without "/" is forenames alone.
    void nameLine(Individual &ind, std::string_view value) {
        if (m_nameSeen) {
            if (ind.alias.empty()) {
                ind.alias = nameWithoutSlashes(value);
                m_report.add(ReportKind::namesKeptAsAliases, m_lineNumber);
            } else {
                lostAs(ReportKind::namesNotKept);
            }
            return;
        }
        m_nameSeen = true;
        const std::size_t slash = findByte(value, '/');
        if (slash == std::string_view::npos) {
            checkWidth<decltype(ind.forenames)>(trimmed(value));
            ind.forenames = trimmed(value);
            ind.surname = std::string_view{};
            return;
        }
        const std::string_view forenames = value.substr(0, slash);
        const std::string_view rest = value.substr(slash + 1);
        const std::size_t close = findByte(rest, '/');
        const std::string_view surname = rest.substr(0, close);
        checkWidth<decltype(ind.forenames)>(forenames);
        checkWidth<decltype(ind.surname)>(surname);
        if (close != std::string_view::npos && !trimmed(rest.substr(close + 1)).empty())
            m_report.add(ReportKind::nameTextsDropped, m_lineNumber);
        ind.forenames = forenames;
        ind.surname = surname;
    }

    void sexLine(Individual &ind, std::string_view line) {
        const char before = ind.sex;
        const char last = line.back();
        if (last == 'M' || last == 'm' || last == 'F' || last == 'f')
            ind.sex = last == 'm' ? 'M' : last == 'f' ? 'F' : last;
        else
            ind.sex = line[0];
        if ((before == 'M' || before == 'F') && ind.sex != before) replaced(&ind.sex);
        filledBy(&ind.sex);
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
        if (ind->parentFamily != 0 && f != ind->parentFamily) {
            m_droppedParents.emplace_back(m_individual, f);
            lostAs(ReportKind::parentLinksNotMade);
            return true;
        }
        ind->parentFamily = f;
        return true;
    }

    void dateLine(std::string_view value) {
        Individual *ind = inIndividual() ? individual() : nullptr;
        Family *fam = inFamily() ? family() : nullptr;
        if (m_event == Event::birth && ind) {
            checkWidth<decltype(ind->birthDate)>(value);
            setValue(ind->birthDate, value);
        } else if (m_event == Event::death && ind) {
            checkWidth<decltype(ind->deathDate)>(value);
            setValue(ind->deathDate, value);
        } else if (m_event == Event::marriage && fam) {
            checkWidth<decltype(fam->marriageDate)>(value);
            setValue(fam->marriageDate, value);
        } else {
            // Christening and burial dates are not kept.
            lost();
        }
    }

    // The field an event's place or source goes to; nullptr: not kept.
    FreeText *eventField(bool place) {
        Individual *ind = inIndividual() ? individual() : nullptr;
        Family *fam = inFamily() ? family() : nullptr;
        switch (m_event) {
        case Event::birth:
            return ind ? (place ? &ind->birthPlace : &ind->birthSource) : nullptr;
        case Event::death:
            return ind ? (place ? &ind->deathPlace : &ind->deathSource) : nullptr;
        case Event::burial:
            return ind ? (place ? &ind->burialPlace : &ind->deathSource) : nullptr;
        case Event::marriage:
            return fam ? (place ? &fam->marriagePlace : &fam->marriageSource) : nullptr;
        default:
            return nullptr;
        }
    }

    void placeLine(std::string_view value) {
        FreeText *field = eventField(true);
        if (!field) {
            lost();
            return;
        }
        setValue(*field, value);
        m_lineTarget = {Into::field, field};
    }

    // One source for death and burial: the death's; the burial's fills it
    // only when the death has none.
    void sourceCitationLine(std::string_view value) {
        FreeText *field = eventField(false);
        if (field && m_event == Event::burial && !trimmed(fieldText(*field)).empty()) {
            // The same source for both is kept once.
            if (trimmed(fieldText(*field)) != trimmed(value)) lost();
            return;
        }
        if (!field) {
            lost();
            return;
        }
        setValue(*field, value);
        m_lineTarget = {Into::field, field};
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

    // Stores a note, or keeps it until the end when it points at shared
    // notes, which may come later in the file.
    void storeNote(bool isFamily, std::int16_t owner, NoteText &note) {
        if (!note.pointers.empty() && !m_resolving) {
            m_deferredNotes.push_back({isFamily, owner, std::move(note)});
            note = NoteText{};
            return;
        }
        // The shared notes' texts stand where their pointers stood, apart
        // from the text around them.
        std::string full;
        bool afterShared = false;
        const auto put = [&](std::string_view piece, bool shared) {
            if (piece.empty()) return;
            if ((shared || afterShared) && !full.empty() && !isBlank(full.back()) &&
                !isBlank(piece.front()))
                full += ' ';
            full += piece;
            afterShared = shared;
        };
        const std::string_view text = note.text;
        std::size_t at = 0;
        // The text the note had before stands first, unchanged.
        const std::size_t searchFrom = note.searchFrom;
        if (!note.pointers.empty()) m_given.clear();
        for (const auto &[position, id] : note.pointers) {
            put(text.substr(at, position - at), false);
            at = position;
            const auto found = m_notes.find(id);
            if (found == m_notes.end()) {
                put("@" + id + "@", true);
                continue;
            }
            found->second.used = true;
            // One owner's pointers to one note give its text once.
            if (!m_given.insert(&found->second).second) continue;
            put(found->second.text, true);
        }
        if (!note.pointers.empty()) put(text.substr(at), false);
        const std::string_view all = note.pointers.empty() ? text : std::string_view(full);
        std::string_view hidden = all;
        if (isFamily) {
            std::string notes(trimmed(all));
            if (note.divorceAt != std::string::npos && !containsDiv(notes))
                notes += notes.empty() || !note.addedAfterDivorce ? "(div)" : " (div)";
            m_db.family(owner).familyNotes = notes;
            return;
        }
        Individual &ind = m_db.individual(owner);
        const std::size_t slash =
            searchFrom == std::string::npos ? std::string::npos : all.find('/', searchFrom);
        if (slash != std::string::npos) {
            ind.treeNote = trimmed(all.substr(0, slash));
            hidden = all.substr(slash + 1);
        }
        ind.hiddenNote = trimmed(hidden);
    }

    // The notes that point at shared notes get their texts, each in time
    // of its own length and the texts it takes.
    void resolveNotes() {
        m_resolving = true;
        for (DeferredNote &deferred : m_deferredNotes)
            storeNote(deferred.family, deferred.owner, deferred.note);
        m_deferredNotes.clear();
        std::vector<long> unused;
        for (const auto &[id, note] : m_notes)
            if (!note.used) unused.push_back(note.line);
        std::sort(unused.begin(), unused.end());
        for (long line : unused)
            m_report.add(ReportKind::noteRecordsUnused, line);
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

    struct NoteRecord {
        std::string text;
        long line = 0;
        bool used = false;
    };
    struct DeferredNote {
        bool family = false;
        std::int16_t owner = 0;
        NoteText note;
    };
    // A residence being read: whether it filled a field, and the lines under
    // it that were not kept (counted only if it did).
    struct Residence {
        bool active = false;
        bool used = false;
        long line = 0;
        std::vector<std::pair<std::string, long>> losses;
        bool hasAddress = false; // an ADDR line, kept or not
        bool dated = false;
        std::string place; // a PLAC line that may be the address
        long placeLine = 0;
    };
    struct PendingField {
        FreeText *field = nullptr;
        std::string text;
    };

    Database &m_db;
    AppendUndo *m_undo;
    const RecordNumbers *m_numbers;
    GedcomLines *m_lines = nullptr;
    int m_individualOffset = 0;
    int m_familyOffset = 0;
    Records m_in = kInHeader; // the record being read; 0: one that is skipped
    Event m_event = Event::none;
    std::int16_t m_individual = 0;
    std::int16_t m_family = 0;
    std::int16_t m_marriageIndex = 0;
    std::int16_t m_childIndex = 0;
    bool m_nameSeen = false;
    SourceTable m_sources;
    bool m_sourceTitleDue = false;
    long m_lineNumber = 0;
    std::optional<Failure> m_failure;
    bool m_renumber = false;
    // The line being read: its level, tag, and what continues it.
    int m_level = 0;
    std::uint64_t m_above = 0; // the tag of the line one level up
    LineTag m_tag;
    LineRowMemo m_rows;
    Target m_lineTarget;
    // For each level, the tag and the target of the last line read at it.
    std::array<std::uint64_t, kLevels> m_tagAt{};
    std::array<Target, kLevels> m_target{};
    Target m_lastTarget; // of the line before, for continuations without a level
    std::size_t m_previousTrailingBlanks = 0;
    // The notes being read, of the individual and of the family named.
    std::int16_t m_individualNoteOwner = 0;
    NoteText m_individualNote;
    std::int16_t m_familyNoteOwner = 0;
    NoteText m_familyNote;
    PendingField m_pending;
    // The address being read had no text of its own: its parts make it.
    bool m_addressFromParts = false;
    // What is not kept: the level of the line not kept that the current line
    // stands under (-1: none), and whether the current line is not kept.
    LoadReportBuilder m_report;
    int m_lostLevel = -1;
    bool m_lineLost = false;
    bool m_lineCounted = false;
    std::vector<Filled> m_filled; // of the current record
    Residence m_residence;
    // Links not made at the limits: (individual, family), (family, child),
    // (child, family).
    std::vector<std::pair<std::int16_t, std::int16_t>> m_droppedSpouses;
    std::vector<std::pair<std::int16_t, std::int16_t>> m_droppedChildren;
    std::vector<std::pair<std::int16_t, std::int16_t>> m_droppedParents;
    std::unordered_map<std::string, NoteRecord> m_notes;
    NoteRecord *m_noteRecord = nullptr;
    std::vector<DeferredNote> m_deferredNotes;
    std::unordered_set<const NoteRecord *> m_given; // shared notes one owner was given
    bool m_resolving = false;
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
        if (line.size() > 7 && line[0] == '1' && line[1] == ' ') {
            // The numbers the links name stay theirs.
            const std::uint64_t tag = lineTagCode(line);
            const bool toIndividual = tag == "HUSB"_tag || tag == "WIFE"_tag || tag == "CHIL"_tag;
            const bool toFamily = tag == "FAMS"_tag || tag == "FAMC"_tag;
            if (toIndividual || toFamily) {
                if (const std::optional<std::string_view> id = identifierOf(line.substr(6)))
                    numbers.addLink(toIndividual ? RecordKindLetter::individual
                                                 : RecordKindLetter::family,
                                    *id);
            }
            continue;
        }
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
                          numbers ? &*numbers : nullptr, report && report->listEveryLine);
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
