/*
 * Tests reading and writing the parameter file: a marker line, then one line per option slot, then
 * the tag lists, whose lengths come from slots 71 and 72. The tests cover deriving the file name
 * from the GEDCOM name, the size limit, files that are missing, empty, foreign or short, line
 * endings and encodings, and the post-load check that settles colours, counters, margins and font
 * sizes. They also cover resetting to defaults after an error, and handling printer and
 * foreign-name fonts through OptionsHost. FakeHost accepts a fixed set of fonts and records every
 * request, so the expected call order can be checked. On the write side the tests check the tag
 * lists under each renumbering, and that a write replaces the file without leaving another file
 * behind.
 */
#include "gedcom/parameterfile.h"

#include "core/text.h"
#include "gedcom/gedcomreader.h"

#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace kinloft {
namespace {

namespace fs = std::filesystem;

// A host with a fixed set of fonts that keeps a transcript of what it was
// asked to do.
class FakeHost : public OptionsHost {
public:
    // Names that setPrinterFont accepts. Any other name is recorded, then refused.
    std::set<std::string> printerFonts{"Arial", "Courier New", "Sil Ezra"};
    // Names that applyForeignNameLayout accepts when a foreign name is to be shown.
    std::set<std::string> screenFonts{"MS Sans Serif", "Arial", "Sil Ezra"};
    // The font the printer reports. It changes only when setPrinterFont accepts a name.
    std::optional<std::string> printerFont = std::string("Arial");
    // Transcript of each font and form request, in order, whether it succeeded or not.
    std::vector<std::string> calls;
    // The last value given for each repeat slot. A slot that never got a call has no entry.
    std::map<int, std::optional<std::string>> repeatValues;

    std::optional<std::string> mainWindowFontName() override { return "MS Sans Serif"; }
    std::optional<std::string> printerFontName() override { return printerFont; }
    // The name is recorded before it is checked, so a refused font still shows in the transcript,
    // followed by any fallback call.
    bool setPrinterFont(const std::string &name) override {
        calls.push_back("printer " + name);
        if (!printerFonts.count(name)) return false;
        printerFont = name;
        return true;
    }
    // A hidden layout always succeeds. A shown one succeeds only if its font is among screenFonts.
    bool applyForeignNameLayout(const ForeignNameLayout &layout) override {
        calls.push_back(layout.shown ? "form " + layout.label + " / " + layout.fontName
                                     : "form without foreign name");
        return !layout.shown || screenFonts.count(layout.fontName) > 0;
    }
    void setRepeatValue(int slotNumber, const std::optional<std::string> &value) override {
        repeatValues[slotNumber] = value;
    }
};

// Index 0 holds slot 1, so index n-1 holds slot n.
std::vector<std::string> slotTexts(const Options &options) {
    std::vector<std::string> texts;
    for (int n = 1; n <= kOptionSlots; ++n)
        texts.push_back(options.text(n));
    return texts;
}

// Starts from the defaults given by a plain host, then sets the font name to Arial. That matches
// FakeHost's printer font, so the first printer call in these tests asks for Arial.
Options defaultOptions() {
    Options options;
    OptionsHost plain;
    options.resetToDefaults(plain);
    options.setText(slot::fontName, "Arial");
    return options;
}

// A parameter file: the marker, the default slots with `changes` applied,
// then `tail` (tag lines); `slotLines` cuts the slot lines short.
std::string fileText(const std::map<int, std::string> &changes,
                     const std::vector<std::string> &tail = {}, std::string_view eol = "\r\n",
                     int slotLines = kOptionSlots) {
    const Options defaults = defaultOptions();
    std::string out = std::string(kParameterFileMarker) + std::string(eol);
    for (int n = 1; n <= slotLines; ++n) {
        const auto it = changes.find(n);
        out += it != changes.end() ? it->second : defaults.text(n);
        out += eol;
    }
    for (const std::string &line : tail)
        out += line + std::string(eol);
    return out;
}

// Fills individuals 1 to last, with odd numbers male, so the tag lists have numbers in range.
// lastIndividual is the upper bound the reader checks.
Database smallDatabase(int last = 10) {
    Database db;
    db.lastIndividual = static_cast<std::int16_t>(last);
    for (int n = 1; n <= last; ++n) {
        db.individual(n).forenames = "Person";
        db.individual(n).surname = "Number" + std::to_string(n);
        db.individual(n).sex = n % 2 ? 'M' : 'F';
    }
    return db;
}

// Index 0 holds individual 1. Only individuals up to lastIndividual are included.
std::vector<std::int16_t> tagsOf(const Database &db) {
    std::vector<std::int16_t> tags;
    for (int n = 1; n <= db.lastIndividual; ++n)
        tags.push_back(db.individual(n).printTags);
    return tags;
}

// A final piece without CR LF is kept and marked, so a missing line end shows up as a mismatch
// instead of being dropped.
std::vector<std::string> splitCrLf(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no line end>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

using TempFolder = test::ScratchFolder;

std::string readBytes(const std::string &path) {
    return test::readAll(path);
}

TEST(ParameterFileName, IsWrittenAsKlpAndFoundInAnyLetterCase) {
    // A three-letter extension is replaced by "klp", whatever its letters or case.
    EXPECT_EQ(parameterFileNameForWriting("/data/smith.ged"), "/data/smith.klp");
    EXPECT_EQ(parameterFileNameForWriting("/data/smith.GED"), "/data/smith.klp");
    EXPECT_EQ(parameterFileNameForWriting("/data/Müller.paf"), "/data/Müller.klp");
    EXPECT_EQ(parameterFileNameForWriting("/data/Zoë.gëd"), "/data/Zoë.klp");
    // Without a three-letter extension ".klp" is added to the whole name, so
    // that "a.g" and "b.g" keep files of their own.
    EXPECT_EQ(parameterFileNameForWriting("/data/a.g"), "/data/a.g.klp");
    EXPECT_EQ(parameterFileNameForWriting("/data/b.g"), "/data/b.g.klp");
    EXPECT_EQ(parameterFileNameForWriting("/data/smith.gedcom"), "/data/smith.gedcom.klp");
    EXPECT_EQ(parameterFileNameForWriting("/data/smith"), "/data/smith.klp");
    // A dot in a folder name is no extension: only the file name is looked at.
    EXPECT_EQ(parameterFileNameForWriting("/da.ta/smith"), "/da.ta/smith.klp");

    // When reading, an exact lower-case "klp" wins over other spellings, and otherwise any case of
    // the extension is found. The base name must match exactly, and a longer extension such as
    // "klpx" is no match.
    struct Case {
        std::vector<std::string> present;
        std::string expected;
    } cases[] = {
        {{}, "smith.klp"},
        {{"smith.klp"}, "smith.klp"},
        {{"smith.KLP"}, "smith.KLP"},
        {{"smith.kLp"}, "smith.kLp"},
        {{"smith.KLP", "smith.klp"}, "smith.klp"},
        {{"Smith.klp", "smith.klpx"}, "smith.klp"}, // only the extension ignores case
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.present));
        TempFolder folder;
        for (const std::string &name : c.present)
            folder.write(name, "x");
        EXPECT_EQ(parameterFileNameForReading(folder.file("smith.ged")), folder.file(c.expected));
    }
    TempFolder folder;
    folder.write("a.g.KlP", "x");
    folder.write("a.klp", "x");
    // "a.g" has no three-letter extension, so its file is "a.g" plus the extension in any case,
    // not "a.klp".
    EXPECT_EQ(parameterFileNameForReading(folder.file("a.g")), folder.file("a.g.KlP"));
}

TEST(ParameterFileRead, AFileLongerThanAnyParameterFileIsNoParameterFile) {
    TempFolder folder;
    const std::string gedcom = folder.file("fam.ged");
    folder.write("fam.ged", "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME A /B/\r\n1 SEX M\r\n0 TRLR\r\n");
    // Slot 27 changed to "+" shows whether the file was read, since the default is "m".
    const std::string valid = fileText({{27, "+"}});
    struct Case {
        const char *name;
        std::string bytes;
        bool read;
    } cases[] = {
        {"as written", valid, true},
        {"padded to the most a file holds", valid + std::string(kMaxParameterFileBytes - valid.size(), '\n'), true},
        {"one byte more", valid + std::string(kMaxParameterFileBytes - valid.size() + 1, '\n'), false},
        {"zeros", std::string(kMaxParameterFileBytes * 2, '\0'), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("fam.klp", c.bytes);
        Database db = smallDatabase();
        Options options = defaultOptions();
        OptionsHost host;
        const ParameterReadResult result = readParameterFile(gedcom, db, options, host);
        EXPECT_EQ(options.text(27), c.read ? "+" : "m");
        EXPECT_EQ(result.banner, c.read ? kBannerDataAndParametersLoaded : kBannerDataLoaded);
        // A refused file gives no message, only the banner without parameters.
        EXPECT_TRUE(result.messages.empty());
    }

    // A slot longer than a line holds is cut when written, at a whole character.
    Options options = defaultOptions();
    // kMaxSlotLineBytes minus one 'a's plus the two-byte "é" would pass the limit by one byte. The
    // line is cut before the "é" instead of inside it.
    options.setText(52, std::string(kMaxSlotLineBytes - 1, 'a') + "é and more");
    const Database db = smallDatabase();
    const std::vector<std::string> written = splitCrLf(parameterFileText(db, options));
    EXPECT_EQ(written.at(52), std::string(kMaxSlotLineBytes - 1, 'a'));
}

TEST(ParameterFileRead, MissingEmptyOrForeignFileLeavesOptionsAndTagsAlone) {
    struct Case {
        const char *name;
        std::optional<std::string> bytes;
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", std::string()},
        {"foreign first line", "Some other program\r\n" + fileText({{1, "2"}}).substr(22)},
        {"marker only", std::string(kParameterFileMarker)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Database db = smallDatabase();
        db.individual(4).printTags = 3;
        Options options = defaultOptions();
        // Slot 51 is cleared so the check below proves the read set nothing back.
        options.setText(51, ""); // cleared by the open before the file is read
        const auto before = slotTexts(options);
        FakeHost host;
        const auto bytes = c.bytes ? std::optional<std::string_view>(*c.bytes) : std::nullopt;
        const ParameterReadResult result = readParameterText(bytes, db, options, host);
        EXPECT_EQ(result.banner, kBannerDataLoaded);
        EXPECT_TRUE(result.messages.empty());
        EXPECT_EQ(slotTexts(options), before);
        EXPECT_EQ(db.individual(4).printTags, 3);
        EXPECT_TRUE(host.calls.empty());
    }
}

TEST(ParameterFileRead, ShortFileKeepsTheSlotsReadAndSkipsTheCheck) {
    // Marker and 59 slot lines: the file ends after line 60.
    Options options = defaultOptions();
    options.setText(60, "kept 60");
    options.setText(100, "kept 100");
    Database db = smallDatabase();
    db.individual(2).printTags = 2;
    FakeHost host;
    const std::string text = fileText({{1, "1.5"}, {22, ""}, {59, "read 59"}}, {}, "\r\n", 59);
    const auto result = readParameterText(text, db, options, host);
    EXPECT_EQ(result.banner, kBannerDataLoaded);
    EXPECT_EQ(options.text(1), "1.5");
    EXPECT_EQ(options.text(59), "read 59");
    EXPECT_EQ(options.text(60), "kept 60");
    EXPECT_EQ(options.text(100), "kept 100");
    // Slot 22 is read as empty and left so, and leftMargin stays at 0.5 although slot 1 now reads
    // 1.5. The check that fills both runs only after a full file.
    EXPECT_EQ(options.text(22), "") << "no post-load check";
    EXPECT_FLOAT_EQ(options.leftMargin, 0.5f) << "no post-load check";
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(db.individual(2).printTags, 2) << "tags are only touched after all 100 slots";

    // Ending inside the tag lists: the tags read so far stand, still no check.
    Database db2 = smallDatabase();
    db2.individual(9).printTags = 1;
    Options options2 = defaultOptions();
    FakeHost host2;
    // Counts of 3 and 1 with only two tag lines: 4 and 6 are highlighted (value 2), and the list
    // ends before the hidden count is met. Individual 9's tag is still cleared, because reading
    // the lists clears every tag first.
    const auto result2 = readParameterText(fileText({{71, "3"}, {72, "1"}, {22, ""}}, {"4", "6"}),
                                           db2, options2, host2);
    EXPECT_EQ(result2.banner, kBannerDataLoaded);
    EXPECT_EQ(tagsOf(db2), (std::vector<std::int16_t>{0, 0, 0, 2, 0, 2, 0, 0, 0, 0}));
    EXPECT_EQ(options2.text(22), "");
    EXPECT_TRUE(host2.calls.empty());
}

TEST(ParameterFileRead, TagListsSetTheirBitsForNumbersInRange) {
    struct Case {
        const char *name;
        std::string highlightCount, hideCount;
        std::vector<std::string> lines;
        std::vector<std::int16_t> tags; // individuals 1..10
    } cases[] = {
        {"3 and 7 highlighted, 7 hidden",
         "2",
         "1",
         {"3", "7", "7"},
         {0, 0, 2, 0, 0, 0, 3, 0, 0, 0}},
        {"number listed twice", "2", "2", {"5", "5", "5", " 5 "}, {0, 0, 0, 0, 3, 0, 0, 0, 0, 0}},
        {"outside 1..lastIndividual skipped",
         "5",
         "1",
         {"0", "11", "40000", "-3", "x", "10"},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"counts empty or zero", "", "0", {"1", "2"}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"fractional count reads whole lines",
         "1.5",
         "0",
         {"8", "9"},
         {0, 0, 0, 0, 0, 0, 0, 2, 0, 0}},
        {"lines after the lists ignored",
         "1",
         "0",
         {"1", "2", "3"},
         {2, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Database db = smallDatabase();
        for (int n = 1; n <= 10; ++n)
            db.individual(n).printTags = 3; // cleared by the read
        // Individual 11 lies past lastIndividual 10, so the clearing must not reach it.
        db.individual(11).printTags = 3;    // beyond lastIndividual: untouched
        Options options = defaultOptions();
        FakeHost host;
        const auto result = readParameterText(
            fileText({{71, c.highlightCount}, {72, c.hideCount}}, c.lines), db, options, host);
        EXPECT_EQ(result.banner, kBannerDataAndParametersLoaded);
        EXPECT_EQ(tagsOf(db), c.tags);
        EXPECT_EQ(db.individual(11).printTags, 3);
    }
}

TEST(ParameterFileRead, AnyLineEndingAndEitherEncodingGiveTheSameTable) {
    const std::map<int, std::string> changes = {{27, "~"}, {51, "M\xC3\xBCller"}};
    const std::vector<std::string> tail = {"3"};
    std::string expectedSlots;
    // CR LF, LF alone and CR alone must each give the same slots and tags.
    for (const char *eol : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(eol)));
        Database db = smallDatabase();
        // Options start empty here, so slot 100 can only be "" because the file's empty line set
        // it.
        Options options;
        FakeHost host;
        auto changed = changes;
        changed[71] = "1";
        const auto result = readParameterText(fileText(changed, tail, eol), db, options, host);
        EXPECT_EQ(result.banner, kBannerDataAndParametersLoaded);
        EXPECT_EQ(options.text(27), "~");
        EXPECT_EQ(options.text(51), "Müller");
        EXPECT_EQ(options.text(100), "");
        EXPECT_EQ(db.individual(3).printTags, 2);
    }
    // The same file in Windows-1252, with mixed line endings.
    std::string latin = fileText({{51, "M\xFCller"}, {71, "1"}}, tail, "\r\n");
    latin.replace(latin.find("\r\n"), 2, "\n");
    Database db = smallDatabase();
    Options options;
    FakeHost host;
    EXPECT_EQ(readParameterText(latin, db, options, host).banner, kBannerDataAndParametersLoaded);
    EXPECT_EQ(options.text(51), "Müller");
    // The converted text also reaches the host as slot 51's repeat value.
    EXPECT_EQ(host.repeatValues[51], std::optional<std::string>("Müller"));
    EXPECT_EQ(db.individual(3).printTags, 2);
}

// Colour slots 21 to 24: when none is usable they become 0, 1, 0, 4, and with slot 21 set, the
// empty or zero ones become "0" and 24 keeps 6. Readable values are kept with their blanks.
// Counters 71 to 79 become the number 0 whether they held "abc" or nothing, while slot 70 keeps
// "-2".
TEST(ParameterFileRead, PostLoadCheckSettlesColoursCountersAndWorkingCopies) {
    struct Case {
        const char *name;
        std::map<int, std::string> slots;
        std::vector<std::string> expected21to24;
    } cases[] = {
        {"all colours unusable",
         {{21, "x"}, {22, ""}, {23, "0"}, {24, "none"}},
         {"0", "1", "0", "4"}},
        {"one colour set", {{21, "1"}, {22, ""}, {23, " 0 "}, {24, "6"}}, {"1", "0", "0", "6"}},
        {"kept as written", {{21, "1"}, {22, " 2"}, {23, "3 "}, {24, "5"}}, {"1", " 2", "3 ", "5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto slots = c.slots;
        for (int n = 70; n <= 79; ++n)
            slots[n] = n == 70 ? "-2" : (n == 73 ? "" : "abc");
        // Margins come from slots 1 to 4 and accept blanks, negative numbers and exponents: "7e-1"
        // gives 0.7.
        slots[1] = " 1.25 ";
        slots[2] = "-1";
        slots[3] = "3";
        slots[4] = "7e-1";
        // Font sizes round half to even: 12.5 gives 12 and 13.5 gives 14.
        slots[6] = "12.5";
        slots[7] = "13.5";
        Database db = smallDatabase();
        Options options;
        FakeHost host;
        const auto result = readParameterText(fileText(slots), db, options, host);
        EXPECT_EQ(result.banner, kBannerDataAndParametersLoaded);
        EXPECT_TRUE(result.messages.empty());
        std::vector<std::string> colours;
        for (int n = 21; n <= 24; ++n)
            colours.push_back(options.text(n));
        EXPECT_EQ(colours, c.expected21to24);
        EXPECT_EQ(options.text(70), "-2");
        for (int n = 71; n <= 79; ++n)
            EXPECT_TRUE(options.holdsNumber(n) && options.text(n) == "0");
        EXPECT_FLOAT_EQ(options.leftMargin, 1.25f);
        EXPECT_FLOAT_EQ(options.topMargin, -1.0f);
        EXPECT_FLOAT_EQ(options.rightMargin, 3.0f);
        EXPECT_FLOAT_EQ(options.bottomMargin, 0.7f);
        EXPECT_EQ(options.titleFontSize, 12) << "rounded half to even";
        EXPECT_EQ(options.mainFontSize, 14);
    }
}

// Each case puts one unusable margin or size in the file. "1e400" overflows, and 40000, -32769 and
// 1e5 fall outside a 16-bit size. Any of them gives the error message, puts every slot back to its
// default with the printer's font, and hides the foreign-name form, and slot 51's repeat value is
// sent as empty.
TEST(ParameterFileRead, UnusableMarginOrSizeResetsEverythingToDefaults) {
    struct Case {
        int slotNumber;
        std::string text;
    } cases[] = {{1, "abc"},   {2, ""},       {3, "1e400"}, {4, "0.5 inch"},
                 {6, "40000"}, {6, "-32769"}, {7, "ten"},   {7, "1e5"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.slotNumber) + " '" + c.text + "'");
        Database db = smallDatabase();
        Options options;
        FakeHost host;
        const auto result = readParameterText(
            fileText({{c.slotNumber, c.text}, {27, "+"}, {41, "1"}, {51, "Smith"}, {71, "1"}},
                     {"2"}),
            db, options, host);
        EXPECT_EQ(result.banner, kBannerDataLoaded);
        ASSERT_FALSE(result.messages.empty());
        EXPECT_EQ(result.messages.back(),
                  (Message{"Parameter file error",
                           "An error was detected in your parameter file - Kinloft will use "
                           "default settings",
                           MessageIcon::information}));
        EXPECT_EQ(options.text(27), "m");
        EXPECT_EQ(options.text(41), "0");
        EXPECT_EQ(options.text(51), "");
        EXPECT_EQ(options.text(c.slotNumber), defaultOptions().text(c.slotNumber));
        EXPECT_EQ(options.text(slot::fontName), "Arial") << "the printer's font";
        EXPECT_FLOAT_EQ(options.leftMargin, 0.5f);
        EXPECT_EQ(options.titleFontSize, 18);
        EXPECT_EQ(host.calls.back(), "form without foreign name");
        EXPECT_EQ(host.repeatValues[51], std::nullopt);
        // Tags are read before the check fails: count 1 with line "2" leaves individual 2
        // highlighted.
        EXPECT_EQ(db.individual(2).printTags, 2) << "the tags read stand";
    }
    // Sizes at the edges of the 16-bit range are usable.
    Database db = smallDatabase();
    Options options;
    FakeHost host;
    // -32768 and 32767 are the limits of a 16-bit integer and are read as they are.
    const auto result =
        readParameterText(fileText({{6, "-32768"}, {7, "32767"}}), db, options, host);
    EXPECT_EQ(result.banner, kBannerDataAndParametersLoaded);
    EXPECT_EQ(options.titleFontSize, -32768);
    EXPECT_EQ(options.mainFontSize, 32767);
}

TEST(ParameterFileRead, MissingPrinterFontFallsBackToThePrintersOwn) {
    Database db = smallDatabase();
    Options options;
    FakeHost host;
    host.printerFont = "Courier New";
    // The host refuses "Fancy Script", so the reader asks for the printer's own font, Courier New,
    // and writes it into the font slot. The transcript shows the failed request, then the
    // fallback.
    const auto result = readParameterText(fileText({{5, "Fancy Script"}}), db, options, host);
    EXPECT_EQ(result.banner, kBannerDataAndParametersLoaded);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0],
              (Message{"Missing printer font",
                       "Fancy Script font, specified in your parameter file, is not available - "
                       "your printer default font will be used instead",
                       MessageIcon::information}));
    EXPECT_EQ(options.text(slot::fontName), "Courier New");
    EXPECT_EQ(host.printerFont, std::optional<std::string>("Courier New"));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"printer Fancy Script", "printer Courier New",
                                                    "form without foreign name"}));

    // A size error after the font message: both messages, in order.
    Database db2 = smallDatabase();
    Options options2;
    FakeHost host2;
    // The font message comes first, and the size error adds its own message after it.
    const auto result2 =
        readParameterText(fileText({{5, "Fancy Script"}, {7, "big"}}), db2, options2, host2);
    ASSERT_EQ(result2.messages.size(), 2u);
    EXPECT_EQ(result2.messages[0].title, "Missing printer font");
    EXPECT_EQ(result2.messages[1].title, "Parameter file error");
}

// Slot 41 picks the foreign-name mode and slot 91 the font for mode 3. Modes 1 to 4 keep slot 34,
// and mode 0 sets it to "0". Mode 1 uses the main window font and mode 2 uses Alefbet. Mode 3 lays
// out the form with the slot 91 font, then sets the printer to it and back to Arial. A font either
// side lacks gives a message, sets mode, 15 and 34 to "0", and hides the form.
TEST(ParameterFileRead, ForeignNameModesLayTheFormOutOrDisableTheOption) {
    const std::string hebrewText =
        "The hebrew name facility has been disabled, as the hebrew font is not installed";
    const std::string missingTail = " screen/printer font, specified in your parameter file, is "
                                    "not available - so the religious/foreign name option has "
                                    "been disabled";
    struct Case {
        const char *name;
        std::string mode, otherFont;
        bool alefbet;
        std::vector<Message> messages;
        std::string modeAfter, slot15After, slot34After;
        std::vector<std::string> calls; // after the printer font step
    } cases[] = {
        {"mode 0", "0", "Sil Ezra", false, {}, "0", "1", "0", {"form without foreign name"}},
        {"empty mode reads as 0",
         "",
         "Sil Ezra",
         false,
         {},
         "",
         "1",
         "0",
         {"form without foreign name"}},
        {"mode 1",
         "1",
         "Sil Ezra",
         false,
         {},
         "1",
         "1",
         "1",
         {"form Religious/ Foreign Nm / MS Sans Serif"}},
        {"mode 2 with Alefbet",
         "2",
         "Sil Ezra",
         true,
         {},
         "2",
         "1",
         "1",
         {"form Hebrew Name / Alefbet"}},
        {"mode 2 without Alefbet",
         "2",
         "Sil Ezra",
         false,
         {{"Hebrew font missing", hebrewText, MessageIcon::information}},
         "0",
         "0",
         "0",
         {"form Hebrew Name / Alefbet", "form without foreign name"}},
        {"mode 3",
         "3",
         "Sil Ezra",
         false,
         {},
         "3",
         "1",
         "1",
         {"form Religious/ Foreign Nm / Sil Ezra", "printer Sil Ezra", "printer Arial"}},
        {"mode 3, screen font missing",
         "3",
         "Nowhere",
         false,
         {{"Missing font", "Nowhere" + missingTail, MessageIcon::information}},
         "0",
         "0",
         "0",
         {"form Religious/ Foreign Nm / Nowhere", "printer Arial", "form without foreign name"}},
        {"other value leaves the form", "4", "Sil Ezra", false, {}, "4", "1", "1", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Database db = smallDatabase();
        Options options;
        FakeHost host;
        if (c.alefbet) host.screenFonts.insert("Alefbet");
        const auto result = readParameterText(
            fileText({{41, c.mode}, {15, "1"}, {34, "1"}, {91, c.otherFont}}), db, options, host);
        EXPECT_EQ(result.banner, kBannerDataAndParametersLoaded);
        EXPECT_EQ(result.messages, c.messages);
        EXPECT_EQ(options.text(41), c.modeAfter);
        EXPECT_EQ(options.text(15), c.slot15After);
        EXPECT_EQ(options.text(34), c.slot34After);
        ASSERT_FALSE(host.calls.empty());
        // The first request always sets the printer to slot 5's font, before any foreign-name
        // step.
        EXPECT_EQ(host.calls.front(), "printer Arial");
        EXPECT_EQ(std::vector<std::string>(host.calls.begin() + 1, host.calls.end()), c.calls);
        EXPECT_EQ(host.printerFont, std::optional<std::string>("Arial"));
    }
}

TEST(ParameterFileRead, PrinterRefusingTheForeignFontDisablesTheOption) {
    Database db = smallDatabase();
    Options options;
    FakeHost host;
    host.screenFonts.insert("Screen Only");
    // The screen accepts the font but the printer refuses it, which also disables the option.
    const auto result =
        readParameterText(fileText({{41, "3"}, {91, "Screen Only"}}), db, options, host);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0].title, "Missing font");
    EXPECT_EQ(result.messages[0].text.rfind("Screen Only screen/printer font", 0), 0u);
    EXPECT_EQ(options.text(41), "0");
    EXPECT_EQ(host.calls.back(), "form without foreign name");
    // The printer is left on Arial after the refused font.
    EXPECT_EQ(host.printerFont, std::optional<std::string>("Arial"));
}

TEST(ParameterFileRead, NonBlankRepeatValuesEnableTheirButtons) {
    Database db = smallDatabase();
    Options options;
    FakeHost host;
    // Values are passed trimmed, and a slot of blanks only gets no call. Slot 57 gets no call at
    // all.
    readParameterText(fileText({{51, "  Smith "},
                                {52, "1 High St"},
                                {53, "   "},
                                {56, "Leeds"},
                                {57, "not a repeat slot"}}),
                      db, options, host);
    EXPECT_EQ(host.repeatValues, (std::map<int, std::optional<std::string>>{
                                     {51, "Smith"}, {52, "1 High St"}, {56, "Leeds"}}));
    EXPECT_EQ(options.text(51), "  Smith ") << "the slot keeps its text";
}

// 104 lines: the marker, 100 slots and three tag lines. Individual 3 and individual 7 are listed
// as highlighted, then 7 again as hidden. The counts 2 and 1 go into slots 71 and 72 of both the
// file and the options.
TEST(ParameterFileWrite, ListsTaggedIndividualsAfterTheSlots) {
    Database db = smallDatabase();
    db.individual(3).printTags = kTagHighlight;
    db.individual(7).printTags = kTagHighlight | kTagHideDescendants;
    Options options = defaultOptions();
    const std::string text = parameterFileText(db, options);
    const auto lines = splitCrLf(text);
    ASSERT_EQ(lines.size(), 104u);
    EXPECT_EQ(lines[0], "Kinloftparameterfile");
    EXPECT_EQ(lines[1], "0.5");
    EXPECT_EQ(lines[5], "Arial");
    EXPECT_EQ(lines[8], "") << "an empty slot is an empty line";
    EXPECT_EQ(lines[27], "m");
    EXPECT_EQ(lines[71], "2");
    EXPECT_EQ(lines[72], "1");
    EXPECT_EQ(lines[91], "alefbet");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 101, lines.end()),
              (std::vector<std::string>{"3", "7", "7"}));
    EXPECT_EQ(options.text(71), "2");
    EXPECT_EQ(options.text(72), "1");
}

// Renumbering is indexed by old number, and zero marks someone not written. In the compacted case
// 3 is dropped with its tag, 7 becomes 5 and 9 becomes 7. With members 2 and 7, only 7 is tagged.
// With 9 as 1 and 7 as 2, the highlighted are listed as 1, 2 and the hidden as 2.
TEST(ParameterFileWrite, RenumberingSavesListTheNumbersAsWritten) {
    struct Case {
        const char *name;
        ParameterListing listing;
        std::vector<std::string> tagLines;
        std::string highlightCount, hideCount;
    } cases[] = {
        // Compacted: 3 and 6 are gaps, so 7 becomes 5 and 9 becomes 7.
        {"compacted", {{}, {0, 1, 2, 0, 3, 4, 0, 5, 6, 7, 8}}, {"5", "7", "5"}, "2", "1"},
        // Branch keeping its numbers: only members count.
        {"branch with ids", {{2, 7}, {}}, {"7", "7"}, "1", "1"},
        // Branch numbered from 1 in walk order: listed in increasing new number.
        {"branch renumbered",
         {{9, 7}, {0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0}},
         {"1", "2", "2"},
         "2",
         "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Database db = smallDatabase();
        // In the compacted case, individual 3 is a gap, so its highlight is not written.
        db.individual(3).printTags = kTagHighlight; // a gap in the compacted case
        db.individual(7).printTags = kTagHighlight | kTagHideDescendants;
        db.individual(9).printTags = kTagHighlight;
        Options options = defaultOptions();
        const auto lines = splitCrLf(parameterFileText(db, options, c.listing));
        ASSERT_GE(lines.size(), 101u);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 101, lines.end()), c.tagLines);
        EXPECT_EQ(lines[71], c.highlightCount);
        EXPECT_EQ(lines[72], c.hideCount);
    }
}

TEST(ParameterFileWrite, LineBreakInsideASlotCannotShiftTheSlotsBehindIt) {
    Database db = smallDatabase();
    Options options = defaultOptions();
    options.setText(52, "1 High St\r\nLeeds");
    const auto lines = splitCrLf(parameterFileText(db, options));
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[52], "1 High St  Leeds");
    EXPECT_EQ(lines[91], "alefbet");
}

TEST(ParameterFileRoundTrip, WrittenFileReadsBackToTheSameOptionsAndTags) {
    Database db = smallDatabase(12);
    db.individual(1).printTags = 1;
    db.individual(4).printTags = 3;
    db.individual(12).printTags = 2;
    Options options = defaultOptions();
    const std::map<int, std::string> texts = {{5, "Courier New"}, {8, " spaced  "},  {27, "~"},
                                              {41, "3"},          {51, "Ñandú"},     {54, "Leeds"},
                                              {91, "Sil Ezra"},   {100, "last slot"}};
    for (const auto &[n, text] : texts)
        options.setText(n, text);
    // The number slot and the margin field are set separately, because the read recomputes
    // leftMargin from slot 1 and the comparison needs both to match.
    options.setNumber(1, 0.75);
    options.leftMargin = 0.75f;
    options.setNumber(2, -1);
    options.topMargin = -1;
    options.setNumber(6, 24);
    options.titleFontSize = 24;
    options.setNumber(12, 0.6);
    options.setNumber(70, -3);
    options.setNumber(82, 1.37);
    options.setNumber(15, 1);
    options.setNumber(34, 1);

    TempFolder folder;
    const std::string gedcom = folder.file("family.ged");
    // writeParameterFile returns nothing on success, and the folder then holds only the .klp file.
    ASSERT_EQ(writeParameterFile(gedcom, db, options), std::nullopt);
    EXPECT_EQ(folder.names(), (std::set<std::string>{"family.klp"})) << "no temporary file left";
    EXPECT_EQ(readBytes(folder.file("family.klp")), parameterFileText(db, options));

    Database readDb = smallDatabase(12);
    // Tag 3 on individual 5 must be cleared by the read, since the written lists do not name 5.
    readDb.individual(5).printTags = 3;
    Options readOptions = defaultOptions();
    FakeHost host;
    const auto result = readParameterFile(gedcom, readDb, readOptions, host);
    EXPECT_EQ(result.banner, kBannerDataAndParametersLoaded);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(slotTexts(readOptions), slotTexts(options));
    EXPECT_EQ(tagsOf(readDb), tagsOf(db));
    EXPECT_FLOAT_EQ(readOptions.leftMargin, 0.75f);
    EXPECT_FLOAT_EQ(readOptions.topMargin, -1.0f);
    EXPECT_EQ(readOptions.titleFontSize, 24);
    // The main font size is not set above, so it stays at its default of 10 after the read.
    EXPECT_EQ(readOptions.mainFontSize, 10);

    // Found again under an upper-case extension.
    fs::rename(folder.file("family.klp"), folder.file("family.KLP"));
    Options again;
    FakeHost host2;
    EXPECT_EQ(readParameterFile(gedcom, readDb, again, host2).banner,
              kBannerDataAndParametersLoaded);
    EXPECT_EQ(slotTexts(again), slotTexts(options));
}

TEST(ParameterFileWrite, FailureReportsTheSystemErrorAndLeavesNoTemporaryFile) {
    Database db = smallDatabase();
    Options options = defaultOptions();
    TempFolder folder;

    // The folder is missing, so writing fails with ENOENT and its system description.
    const auto missing = writeParameterFile(folder.file("no-such-folder/family.ged"), db, options);
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->code, ENOENT);
    EXPECT_EQ(missing->description, std::strerror(ENOENT));

    // The parameter file's name is taken by a folder: the rename fails.
    fs::create_directory(folder.file("family.klp"));
    fs::path inside = fs::path(folder.file("family.klp")) / "keep";
    std::ofstream(inside) << "x";
    const auto blocked = writeParameterFile(folder.file("family.ged"), db, options);
    ASSERT_TRUE(blocked.has_value());
    EXPECT_NE(blocked->code, 0);
    EXPECT_EQ(blocked->description, std::strerror(blocked->code));
    EXPECT_EQ(folder.names(), (std::set<std::string>{"family.klp"}));

    // An existing parameter file is replaced.
    folder.write("other.klp", "old contents");
    ASSERT_EQ(writeParameterFile(folder.file("other.ged"), db, options), std::nullopt);
    EXPECT_EQ(readBytes(folder.file("other.klp")), parameterFileText(db, options));
}

} // namespace
} // namespace kinloft
