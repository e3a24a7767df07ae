// What the reader keeps of lines other programs write in ways the program's
// own files never do: slashes in notes, events ended by other lines,
// continued titles and values, death and burial sources, renumbered records
// beside the links that name numbers, and shared notes. And the property
// that ties it together: every value line of a file lands in a field or is
// counted by the load report.

#include "core/text.h"
#include "gedcom/charsets.h"
#include "gedcom/gedcomlines.h"
#include "gedcom/gedcomlinetext.h"
#include "gedcom/gedcomreader.h"
#include "gedcom/loadreport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kinloft {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

std::string readFile(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string fixture(const char *name) {
    return readFile(fs::path(KINLOFT_TEST_DATA) / "reader" / name);
}

Database openText(std::string_view text, LoadReport *report = nullptr) {
    Database db;
    const auto failure = readGedcomText(db, text, LoadMode::open, report);
    EXPECT_FALSE(failure) << failure->description;
    return db;
}

// The report line whose label is `label`, or an empty one.
LoadReportLine reportLine(const LoadReport &report, const std::string &label) {
    for (const LoadReportLine &line : report.lines)
        if (line.label == label) return line;
    return {};
}

TEST(ReaderLosses, OnlyTheFirstSlashSplitsANote) {
    const Database db = openText(fixture("slash-notes.ged"));
    const Individual &mary = db.individual(1);
    EXPECT_EQ(mary.treeNote, "Emigrated 3");
    EXPECT_EQ(mary.hiddenNote,
              "4/1900 She wrote letters and/or postcards, see http://example.org/a/b Married "
              "twice/thrice");
    const Individual &tom = db.individual(2);
    EXPECT_EQ(tom.treeNote, "Farmer");
    EXPECT_EQ(tom.hiddenNote, "Kept bees and/or sheep from 1890");
}

TEST(ReaderLosses, EveryLevelOneLineEndsTheEventBeforeIt) {
    LoadReport report;
    const Database db = openText(fixture("event-ended.ged"), &report);
    const Individual &george = db.individual(1);
    EXPECT_EQ(george.birthDate.str(), "14 JUN 1946");
    EXPECT_EQ(george.birthPlace, "New York");
    EXPECT_EQ(george.deathDate.str(), "1 MAR 2040");
    EXPECT_EQ(george.occupation, "President");
    EXPECT_EQ(george.hiddenNote, "In office");
    EXPECT_EQ(db.family(1).marriageDate.str(), "1977");
    EXPECT_EQ(db.family(1).familyNotes, "Met at a party");
    // The values that belonged to no kept event are named, not stored.
    EXPECT_EQ(reportLine(report, "OCCU.DATE").lines, (std::vector<long>{10}));
    EXPECT_EQ(reportLine(report, "OCCU.PLAC").lines, (std::vector<long>{11}));
    EXPECT_EQ(reportLine(report, "FAMS.DATE").lines, (std::vector<long>{15}));
    EXPECT_EQ(reportLine(report, "NOTE.PLAC").lines, (std::vector<long>{17}));
    EXPECT_EQ(reportLine(report, "NOTE.DATE").lines, (std::vector<long>{23}));
    EXPECT_EQ(reportLine(report, "values replaced").count, 0);
}

TEST(ReaderLosses, SourceTitlesTakeTheirContinuations) {
    LoadReport report;
    const Database db = openText(fixture("source-title.ged"), &report);
    EXPECT_EQ(db.individual(1).birthSource,
              "England, Select Births and Christenings, and other Select Burials, 1538-1975 "
              "Indexed records");
    // A title read from the first line gives way to the TITL line, which
    // the report names.
    EXPECT_EQ(db.individual(2).birthSource, "Kent parish registers, baptisms");
    EXPECT_EQ(reportLine(report, "SOUR.AUTH").lines, (std::vector<long>{18}));
}

TEST(ReaderLosses, DeathSourceIsKeptAndBurialSourceFillsOnlyAnEmptyOne) {
    LoadReport report;
    const Database db = openText(fixture("death-burial-sources.ged"), &report);
    EXPECT_EQ(db.individual(1).deathSource, "Death register");
    EXPECT_EQ(db.individual(1).burialPlace, "Old churchyard");
    EXPECT_EQ(db.individual(2).deathSource, "Burial book");
    EXPECT_EQ(db.individual(3).deathSource, "Death register");
    EXPECT_EQ(db.individual(4).deathSource, "Death register");
    // Ada's burial names the death's source again: nothing is lost.
    EXPECT_EQ(reportLine(report, "BURI.SOUR").lines, (std::vector<long>{31}));
    EXPECT_EQ(reportLine(report, "BURI.SOUR replaced").lines, (std::vector<long>{22}));
}

TEST(ReaderLosses, ContinuationsGoOnWithTheirOwnLineOrAreCounted) {
    LoadReport report;
    const Database db = openText(fixture("continuation-unkept.ged"), &report);
    const Individual &eve = db.individual(1);
    // The note under the residence keeps its continuation; the residence's
    // other lines and the event's continuation stay out of the note.
    EXPECT_EQ(eve.hiddenNote, "Lodger with the Smiths Her own note");
    EXPECT_EQ(eve.birthSource, "Parish register of St Peter");
    EXPECT_EQ(reportLine(report, "RESI").lines, (std::vector<long>{6}));
    EXPECT_EQ(reportLine(report, "SOUR.PAGE").lines, (std::vector<long>{15}));
    EXPECT_EQ(reportLine(report, "PAGE.CONC").lines, (std::vector<long>{16}));
    EXPECT_EQ(reportLine(report, "EVEN").lines, (std::vector<long>{17}));
    EXPECT_EQ(reportLine(report, "EVEN.CONC").lines, (std::vector<long>{18}));
}

TEST(ReaderLosses, ConcJoinsWithoutABlankAndContWithOne) {
    const Database db = openText(fixture("concatenation.ged"));
    const Individual &kit = db.individual(1);
    EXPECT_EQ(kit.address, "4 Mill Lane, Wexcombe Wiltshire");
    EXPECT_EQ(kit.hiddenNote, "The word TEST stays whole. A line that ends with a blank goes on "
                              "after it and a new line Many sums Wrote a book");
    EXPECT_EQ(db.family(1).familyNotes, "Married in the church Two children");
}

TEST(ReaderLosses, NotesUnderUnkeptLinesAndAfterSharedNotesKeepTheirText) {
    LoadReport report;
    const Database db = openText(fixture("small-faults.ged"), &report);
    EXPECT_EQ(db.individual(1).hiddenNote, "baptizing and naming by the vicar");
    // The shared note is read where its pointer stood, and the "/" after
    // it splits the whole.
    EXPECT_EQ(db.individual(2).treeNote, "Shared text goes on x");
    EXPECT_EQ(db.individual(2).hiddenNote, "y");
    EXPECT_EQ(reportLine(report, "unused NOTE records").count, 0);
}

TEST(ReaderLosses, RenumberedRecordsAvoidTheNumbersLinksName) {
    LoadReport report;
    const Database db = openText(fixture("renumber-links.ged"), &report);
    // @I2@ has no record, but the husband link names 2: Jo takes 3.
    ASSERT_EQ(db.lastIndividual, 3);
    EXPECT_EQ(db.family(1).husband, 2);
    EXPECT_EQ(db.family(1).wife, 3);
    EXPECT_EQ(displayName(db.individual(3)), "Jo Frost");
    EXPECT_NE(db.family(1).husband, db.family(1).wife);
    EXPECT_EQ(reportLine(report, "renumbered individuals").lines, (std::vector<long>{6}));
}

TEST(ReaderLosses, RenumberingUsesFreeNumbersBelowTheHighest) {
    LoadReport report;
    const Database db = openText(fixture("renumber-below.ged"), &report);
    EXPECT_EQ(db.lastIndividual, 32767);
    EXPECT_EQ(displayName(db.individual(32767)), "Last Number");
    EXPECT_EQ(displayName(db.individual(1)), "No Number");
}

// Person 1 points at shared notes `pointers`, each an index into `notes`.
std::string sharedNoteFile(const std::vector<std::string> &notes, const std::vector<int> &pointers) {
    std::string file = "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME A /B/\r\n1 SEX M\r\n";
    for (int p : pointers)
        file += "1 NOTE @N" + std::to_string(p) + "@\r\n";
    for (std::size_t n = 0; n < notes.size(); ++n)
        file += "0 @N" + std::to_string(n) + "@ NOTE " + notes[n] + "\r\n";
    return file + "0 TRLR\r\n";
}

TEST(ReaderLosses, SharedNotesAreResolvedOncePerPerson) {
    // One long note pointed at a thousand times gives its text once.
    const std::string story(50'000, 'w');
    const Database once = openText(sharedNoteFile({story}, std::vector<int>(1000, 0)));
    EXPECT_EQ(once.individual(1).hiddenNote, story);
    // Distinct notes keep the order of their pointers; a repeat adds nothing.
    const Database order = openText(sharedNoteFile({"zero", "one", "two"}, {2, 0, 2, 1}));
    EXPECT_EQ(order.individual(1).hiddenNote, "two zero one");
    // Many distinct notes on one person are all kept, each once.
    std::vector<std::string> notes;
    std::vector<int> pointers;
    for (int n = 0; n < 20'000; ++n) {
        notes.push_back("n" + std::to_string(n));
        pointers.push_back(n);
    }
    const Database many = openText(sharedNoteFile(notes, pointers));
    const std::string hidden = many.individual(1).hiddenNote.str();
    EXPECT_EQ(hidden.substr(0, 12), "n0 n1 n2 n3 ");
    EXPECT_EQ(std::count(hidden.begin(), hidden.end(), ' '), 19'999);
    EXPECT_NE(hidden.find(" n19999"), std::string::npos);
}

// The property: each value line of an individual or family record lands in
// a field of the record it stands in (its text found there) or is counted
// by the load report, itself or a line it stands under. Link values are
// left to the link tests; pointers to notes and sources count as landed
// when the text they name is found.
class ValueLines {
public:
    explicit ValueLines(std::string_view bytes) {
        const std::optional<std::string> utf8 = utf16ToUtf8(bytes);
        m_text = utf8 ? *utf8 : std::string(bytes);
    }

    // The failures, one text each.
    std::vector<std::string> check() {
        LoadReport report;
        report.listEveryLine = true;
        Database db;
        if (const auto failure = readGedcomText(db, m_text, LoadMode::open, &report))
            return {"load failed: " + failure->description};
        const std::set<long> counted(report.everyLine.begin(), report.everyLine.end());
        readLines();
        const std::string everything = dump(db);
        std::vector<std::string> failures;
        std::vector<long> above(10, 0); // the line at each level of the record
        std::string record;             // the record's own fields
        bool inPerson = false;
        for (const Line &line : m_lines) {
            if (line.level == 0) {
                std::fill(above.begin(), above.end(), 0);
                inPerson = line.kind != 0;
                record = inPerson ? recordDump(db, line) : std::string();
                if (inPerson && record.empty()) record = everything;
                continue;
            }
            if (!inPerson || line.level < 0 || line.level > 9) continue;
            above[static_cast<std::size_t>(line.level)] = line.number;
            if (landed(line, record)) continue;
            bool isCounted = false;
            for (int level = 1; level <= line.level; ++level)
                isCounted = isCounted || counted.count(above[static_cast<std::size_t>(level)]) != 0;
            if (!isCounted)
                failures.push_back("line " + std::to_string(line.number) + ": " + line.text);
        }
        return failures;
    }

private:
    struct Line {
        long number = 0;
        int level = -1;
        std::string tag;
        std::string value;
        std::string text;
        char kind = 0; // of a level-0 line: 'I', 'F' or 0
        long id = -1;  // its plain number, -1 when it has none
    };

    void readLines() {
        using namespace gedcomline;
        GedcomLines lines(m_text);
        if (!lines.start()) return;
        std::string_view raw;
        long number = 0;
        std::string noteId;
        std::string sourceId;
        while (lines.next(raw) == GedcomLines::Status::line) {
            ++number;
            const std::string_view text = trimmedLine(raw);
            if (text == "0 TRLR") break;
            Line line;
            line.number = number;
            line.text = std::string(text);
            line.level = levelOf(text);
            if (line.level >= 0) {
                line.tag = upperAscii(tagOf(text));
                line.value = std::string(afterTag(text));
            }
            if (line.level == 0) {
                const RecordClass kind = classifyRecord(text);
                line.kind = kind == RecordClass::individual ? 'I'
                            : kind == RecordClass::family   ? 'F'
                                                            : 0;
                const auto id = identifierOf(text.substr(1));
                if (line.kind != 0 && id)
                    line.id = identifierNumber(*id, line.kind == 'I' ? RecordKindLetter::individual
                                                                     : RecordKindLetter::family);
                noteId = kind == RecordClass::note && id ? std::string(*id) : std::string();
                sourceId = kind == RecordClass::source && id ? std::string(*id) : std::string();
                if (!noteId.empty()) m_sharedTexts[noteId] = firstWords(recordTag(text), text);
            } else if (line.level == 1 && line.tag == "CHAR" &&
                       equalsIgnoringAsciiCase(line.value, "ANSEL")) {
                lines.setCharset(Charset::ansel);
            } else if (!noteId.empty() && m_sharedTexts[noteId].empty() && line.level == 1) {
                m_sharedTexts[noteId] = firstPiece(line.value);
            } else if (!sourceId.empty() && line.level == 1 && line.tag == "TITL") {
                m_sharedTexts[sourceId] = firstPiece(line.value);
            }
            m_lines.push_back(std::move(line));
        }
    }

    // The text of a note record's line after "NOTE".
    static std::string firstWords(std::string_view tag, std::string_view line) {
        const std::size_t at = line.find(tag);
        return at == std::string_view::npos ? std::string()
                                            : firstPiece(trimmed(line.substr(at + tag.size())));
    }
    // Up to 20 characters, before any "/" (which may split a note).
    static std::string firstPiece(std::string_view text) {
        text = text.substr(0, std::min<std::size_t>(text.size(), 20));
        return std::string(trimmed(text.substr(0, text.find('/'))));
    }

    bool landed(const Line &line, const std::string &record) const {
        static const std::set<std::string> links = {"HUSB", "WIFE", "CHIL", "FAMS", "FAMC"};
        static const std::set<std::string> events = {"BIRT", "CHR", "DEAT", "BURI", "MARR", "DIV"};
        const std::string value = std::string(trimmed(line.value));
        if (value.empty() || line.tag == "SEX" || links.count(line.tag) != 0) return true;
        // "1 DEAT Y" says the event happened, the date and place say the
        // rest; "1 DIV N" says there was no divorce.
        if (events.count(line.tag) != 0 && (value == "Y" || value == "y")) return true;
        if (line.tag == "DIV" && (value == "N" || value == "n" || value == "No" || value == "NO"))
            return true;
        if (gedcomline::isPointer(value)) {
            const auto shared = m_sharedTexts.find(value.substr(1, value.size() - 2));
            return record.find(value) != std::string::npos ||
                   (shared != m_sharedTexts.end() &&
                    record.find(shared->second) != std::string::npos);
        }
        // A name's parts, a note's parts on either side of its "/".
        const char separator = line.tag == "NAME" ? '/' : line.tag == "NOTE" || line.tag == "CONT" ||
                                                                  line.tag == "CONC"
                                                              ? '/'
                                                              : '\0';
        std::size_t from = 0;
        for (;;) {
            const std::size_t to = separator ? value.find(separator, from) : std::string::npos;
            const std::string_view piece =
                trimmed(std::string_view(value).substr(from, to == std::string::npos ? to : to - from));
            if (!piece.empty() && record.find(piece) == std::string::npos) return false;
            if (to == std::string::npos) return true;
            from = to + 1;
        }
    }

    static std::string dump(const Individual &ind) {
        std::string out;
        for (std::string_view text :
             {ind.forenames.view(), ind.surname.view(), ind.birthDate.view(), ind.birthPlace.view(),
              ind.birthSource.view(), ind.deathDate.view(), ind.deathPlace.view(),
              ind.deathSource.view(), ind.burialPlace.view(), ind.occupation.view(),
              ind.address.view(), ind.phone.view(), ind.alias.view(), ind.foreignName.view(),
              ind.treeNote.view(), ind.hiddenNote.view()})
            out.append(text).push_back('\n');
        return out;
    }
    static std::string dump(const Family &fam) {
        return std::string(fam.marriageDate.view()) + '\n' + fam.marriagePlace.str() + '\n' +
               fam.marriageSource.str() + '\n' + fam.familyNotes.str() + '\n';
    }
    static std::string dump(const Database &db) {
        std::string out;
        for (int n = 1; n <= db.lastIndividual; ++n) out += dump(db.individual(n));
        for (int f = 1; f <= db.lastFamily; ++f) out += dump(db.family(f));
        return out;
    }
    // The fields of the record a level-0 line begins; empty when its number
    // is not plain (the whole database stands in for it).
    static std::string recordDump(const Database &db, const Line &line) {
        if (line.kind == 'I' && line.id >= 1 && line.id <= db.lastIndividual)
            return dump(db.individual(static_cast<int>(line.id)));
        if (line.kind == 'F' && line.id >= 1 && line.id <= db.lastFamily)
            return dump(db.family(static_cast<int>(line.id)));
        return {};
    }

    std::string m_text;
    std::vector<Line> m_lines;
    std::map<std::string, std::string> m_sharedTexts; // note and source records: their first text
};

TEST(ReaderLosses, EveryValueLineLandsInAFieldOrIsCounted) {
    std::vector<fs::path> files;
    for (const auto &entry : fs::directory_iterator(fs::path(KINLOFT_TEST_DATA) / "reader"))
        if (entry.path().extension() == ".ged") files.push_back(entry.path());
    const fs::path shared = "/work/shared/data";
    if (fs::is_directory(shared))
        for (const auto &entry : fs::directory_iterator(shared))
            if (entry.path().extension() == ".ged") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 10u);
    for (const fs::path &file : files) {
        SCOPED_TRACE(file.string());
        const std::vector<std::string> failures = ValueLines(readFile(file)).check();
        std::string first;
        for (std::size_t i = 0; i < failures.size() && i < 10; ++i) first += failures[i] + '\n';
        EXPECT_TRUE(failures.empty()) << failures.size() << " lines neither kept nor counted:\n"
                                      << first;
    }
}

} // namespace
} // namespace kinloft
