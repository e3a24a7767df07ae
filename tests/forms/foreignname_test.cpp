// The religious/foreign name option: the Hebrew keyboard of the foreign
// name box, the dialog's state, and the Individual Form laid out for each
// mode, with a Hebrew name going from the keyboard to the family file and
// back.

#include "forms/foreignname.h"

#include "forms/formsfixture.h"
#include "gedcom/gedcomreader.h"
#include "gedcom/gedcomwriter.h"
#include "mainwindow/session.h"

#include <set>

namespace kinloft::test {
namespace {

// Each char is read as unsigned, so codes above 127 come out as positive ints that match the
// expected tables.
std::vector<int> codes(const std::string &text) {
    std::vector<int> out;
    for (char c : text)
        out.push_back(static_cast<unsigned char>(c));
    return out;
}

std::vector<int> codes(const std::u32string &text) {
    return {text.begin(), text.end()};
}

// Types the keys into a copy of the box, empty by default, and returns the result for the checks.
EntryBox typed(const std::u32string &keys, EntryBox box = {}) {
    for (char32_t key : keys)
        typeHebrewKey(box, key);
    return box;
}

TEST(HebrewKeyboard, EveryLetterKeyGivesItsCode) {
    std::string capitals, smalls;
    for (char32_t key = 'A'; key <= 'Z'; ++key) {
        // value_or puts '?' where a key has no code. key + 32 turns each capital into its small
        // ASCII letter.
        capitals += hebrewKeyCode(key).value_or('?');
        smalls += hebrewKeyCode(key + 32).value_or('?');
    }
    EXPECT_EQ(codes(capitals),
              (std::vector<int>{125, 80, 58, 73, 87, 62, 79, 82, 68, 82, 78, 76, 74,
                                71,  70, 62, 78, 66, 70, 88, 69, 89, 67, 77, 87, 84}));
    EXPECT_EQ(codes(smalls),
              (std::vector<int>{125, 80, 34, 73, 87, 65, 79, 85, 68, 82, 78, 76, 75,
                                72,  70, 83, 78, 66, 70, 90, 69, 89, 86, 60, 87, 84}));
    // Only these letters differ between capital and small.
    std::string differing;
    for (char key = 'A'; key <= 'Z'; ++key)
        if (hebrewKeyCode(static_cast<char32_t>(key)) !=
            hebrewKeyCode(static_cast<char32_t>(key + 32)))
            differing += key;
    // Nine letters give different codes for capital and small; every other letter gives the same
    // code for both.
    EXPECT_EQ(differing, "CFHMNPTWX");
}

TEST(HebrewKeyboard, EachKeptKeyGoesLeftOfTheOneBefore) {
    const EntryBox abc = typed(U"abc");
    // By the table, a, b and c give 125, 80 and 34. Each goes in at the caret, which stays at 0,
    // so the text reads in reverse typing order.
    EXPECT_EQ(codes(abc.text), (std::vector<int>{34, 80, 125}));
    EXPECT_EQ(abc.caret, 0);

    // A digit and the blank go in unchanged, and the caret still moves left.
    const EntryBox digit = typed(U"a1 b");
    // The keys give '}', '1', ' ', 'P', and reversed they read "P 1}".
    EXPECT_EQ(digit.text, U"P 1}");
    EXPECT_EQ(digit.caret, 0);
}

TEST(HebrewKeyboard, PunctuationAndOtherCharactersAreSwallowed) {
    // Two characters, caret at 1, nothing selected.
    EntryBox box{U"P}", 1, 1, 0};
    // The keys are punctuation, the delete code and characters outside ASCII. A false return means
    // the key was swallowed and the box was left untouched.
    for (char32_t key : std::u32string{U",.!/:@[`{~\x7f\u00e9\u00ff\u05d0"}) {
        SCOPED_TRACE(static_cast<int>(key));
        EXPECT_FALSE(typeHebrewKey(box, key));
        EXPECT_EQ(box.text, U"P}");
        EXPECT_EQ(box.caret, 1);
    }
}

TEST(HebrewKeyboard, BackspaceAndSelections) {
    struct Case {
        const char *name;
        EntryBox box;
        char32_t key;
        std::u32string text;
        int caret;
    };
    // In the selection cases, B and C are selected. Backspace removes them, and a typed 'a' puts
    // its code '}' in their place with the caret left at 1.
    const Case cases[] = {
        {"backspace removes the character before the caret, then moves left",
         {U"ABC", 2, 2, 0},
         '\b',
         U"AC",
         0},
        {"backspace at the start changes nothing", {U"ABC", 0, 0, 0}, '\b', U"ABC", 0},
        {"backspace removes the selection", {U"ABCD", 3, 1, 2}, '\b', U"AD", 0},
        {"a letter replaces the selection", {U"ABCD", 3, 1, 2}, 'a', U"A}D", 1},
        {"another control key only moves the caret", {U"ABC", 2, 2, 0}, 1, U"ABC", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EntryBox box = c.box;
        // Every one of these keys is handled, and none leaves a selection behind.
        EXPECT_TRUE(typeHebrewKey(box, c.key));
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caret, c.caret);
        EXPECT_EQ(box.selectionLength, 0);
    }
}

TEST(ForeignNameLayouts, ModesMoveTheSurnameBesideTheForenames) {
    // Mode 0 shows no foreign field, and the surname keeps the forenames' full width of 2820 below
    // them.
    const ForeignNameLayout off = foreignNameLayoutFor(0, "Ezra");
    EXPECT_FALSE(off.shown);
    EXPECT_EQ(off.surnameLeft, 1080);
    EXPECT_EQ(off.surnameTop, 1150);
    EXPECT_EQ(off.surnameWidth, 2820);
    EXPECT_EQ(off.surnameLabelLeft, 50);
    EXPECT_EQ(off.forenamesWidth, 2820);
    EXPECT_EQ(off.sexFrameTop, 1080);

    struct Case {
        int mode;
        const char *label;
        const char *font;
        double points;
        int height;
        bool hebrew;
    };
    // Modes 1 and 3 share the label and size. Mode 2 has its own label, a larger font and box, and
    // the Hebrew keyboard. In mode 3 the font is the second argument.
    const Case cases[] = {{1, "Religious/ Foreign Nm", "MS Sans Serif", 8.25, 285, false},
                          {2, "Hebrew Name", "Alefbet", 12, 355, true},
                          {3, "Religious/ Foreign Nm", "Ezra", 8.25, 285, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        const ForeignNameLayout on = foreignNameLayoutFor(c.mode, "Ezra");
        EXPECT_TRUE(on.shown);
        EXPECT_EQ(on.label, c.label);
        EXPECT_EQ(on.fontName, c.font);
        EXPECT_EQ(on.points, c.points);
        EXPECT_EQ(on.boxHeight, c.height);
        EXPECT_EQ(on.hebrewKeyboard, c.hebrew);
        EXPECT_EQ(on.surnameLabelLeft, 3195);
        EXPECT_EQ(on.surnameLabelTop, 810);
        EXPECT_EQ(on.surnameLeft, 3960);
        EXPECT_EQ(on.surnameTop, 810);
        EXPECT_EQ(on.surnameWidth, 1845);
        EXPECT_EQ(on.forenamesWidth, 2010);
        EXPECT_EQ(on.sexFrameTop, 1120);
        // With the third argument true, the surname width drops from 1845 to 1660.
        EXPECT_EQ(foreignNameLayoutFor(c.mode, "Ezra", true).surnameWidth, 1660);
    }
}

// The fonts of a machine: the printer's (nullopt: unreadable), the
// screen's, and the layouts put into force.
class FontsHost : public OptionsHost {
public:
    // Setting this to nullopt makes the printer's font list unreadable.
    std::optional<std::vector<std::string>> printerFonts =
        std::vector<std::string>{"Times", "arial", "Alefbet", "Courier"};
    std::vector<std::string> screenFonts{"Screen Sans", "Alefbet"};
    // Names listed here are reported as missing from the screen.
    std::set<std::string> screenLacks;
    // Applying a shown layout whose font is listed here fails.
    std::set<std::string> formLacks;
    std::optional<std::string> printerFont = "Times";
    // Records each layout applied, as "label / font", or "none" for a hidden field.
    std::vector<std::string> layouts;
    int fontListReads = 0;

    std::optional<std::string> printerFontName() override { return printerFont; }
    std::optional<std::vector<std::string>> printerFontNames() override {
        ++fontListReads;
        return printerFonts;
    }
    std::vector<std::string> screenFontNames() override { return screenFonts; }
    bool screenHasFont(const std::string &name) override { return !screenLacks.count(name); }
    bool applyForeignNameLayout(const ForeignNameLayout &layout) override {
        // A refused layout returns before it is recorded, so a failure leaves no entry.
        if (layout.shown && formLacks.count(layout.fontName)) return false;
        layouts.push_back(layout.shown ? layout.label + " / " + layout.fontName : "none");
        return true;
    }
};

class ForeignNameFormTest : public ::testing::Test {
protected:
    // Resetting can itself apply a layout through the host, so the log is cleared afterwards and
    // tests see only their own layouts.
    ForeignNameFormTest() {
        options.resetToDefaults(host);
        options.setText(slot::fontName, "Slot Five");
        host.layouts.clear();
    }
    // Each call builds a new form, which reads the host and the current options again.
    ForeignNameForm opened() {
        ForeignNameForm form(host);
        form.open(options);
        return form;
    }
    std::string tellLine(const std::string &title, const std::string &text,
                         const char *icon = "information") {
        return "tell \"" + title + "\": \"" + text + "\" [" + icon + "]";
    }

    FontsHost host;
    Options options;
    ScriptedUi ui;
};

TEST_F(ForeignNameFormTest, TheHebrewOptionNeedsTheAlefbetFont) {
    ForeignNameForm withFont = opened();
    EXPECT_TRUE(withFont.hebrewEnabled);
    EXPECT_EQ(withFont.hebrewCaption, "Hebrew characters");
    // Sorted whatever the case of the names.
    EXPECT_EQ(withFont.fonts, (std::vector<std::string>{"Alefbet", "arial", "Courier", "Times"}));

    // With the font name only in lower case, the Hebrew option stays disabled, so the match is
    // case-sensitive.
    host.printerFonts = std::vector<std::string>{"Times", "alefbet"};
    ForeignNameForm without = opened();
    EXPECT_FALSE(without.hebrewEnabled);
    EXPECT_EQ(without.hebrewCaption, "Hebrew characters - install font to enable");
    without.chooseMode(2, ui);
    EXPECT_EQ(without.mode, 0) << "a disabled option cannot be chosen";

    // A printer whose fonts cannot be read: the screen's fonts instead.
    host.printerFonts.reset();
    ForeignNameForm fromScreen = opened();
    EXPECT_TRUE(fromScreen.hebrewEnabled);
    EXPECT_EQ(fromScreen.fonts, (std::vector<std::string>{"Alefbet", "Screen Sans"}));
}

TEST_F(ForeignNameFormTest, OpeningShowsTheModeInForce) {
    ForeignNameForm off = opened();
    EXPECT_EQ(off.mode, 0);
    EXPECT_FALSE(off.fontListVisible);
    EXPECT_FALSE(off.currentFontVisible);
    EXPECT_EQ(off.otherCaption, "Other Language/Font");
    EXPECT_EQ(off.changeLabel, "");
    // The printer's current font is shown in brackets.
    EXPECT_EQ(off.printerFont, "(Times)");

    // Mode 3: the current font beside its caption and the font list at once.
    options.setNumber(slot::foreignNameMode, 3);
    options.setText(slot::foreignFontName, "Courier");
    host.printerFont.reset();
    ForeignNameForm other = opened();
    EXPECT_EQ(other.mode, 3);
    EXPECT_TRUE(other.fontListVisible);
    EXPECT_FALSE(other.fonts.empty());
    EXPECT_EQ(other.otherCaption, "Other Language/font - currently");
    EXPECT_TRUE(other.currentFontVisible);
    EXPECT_EQ(other.currentFont, "Courier");
    EXPECT_EQ(other.changeLabel, "change to:");
    // With the printer's font unknown, the text in the fontName slot, set in the constructor, is
    // shown instead.
    EXPECT_EQ(other.printerFont, "(Slot Five)") << "the printer's font unknown";
}

TEST_F(ForeignNameFormTest, OptionClicksShowSamplesAndMissingScreenFonts) {
    ForeignNameForm form = opened();
    // Mode 1 shows lower-case sample letters in the printer's font, mode 2 a sample in the Hebrew
    // font, and mode 0 no sample.
    form.chooseMode(1, ui);
    EXPECT_EQ(form.sampleFont, "Times");
    EXPECT_EQ(form.sampleText, "abcdef");
    EXPECT_FALSE(form.fontListVisible);
    form.chooseMode(2, ui);
    EXPECT_EQ(form.sampleFont, "Alefbet");
    EXPECT_EQ(form.sampleText, "YUIOP}");
    form.chooseMode(0, ui);
    EXPECT_EQ(form.sampleText, "");
    // Before a font is chosen, mode 3 samples the stored foreign font slot. A chosen font then
    // shows capitals.
    form.chooseMode(3, ui);
    EXPECT_TRUE(form.fontListVisible);
    EXPECT_EQ(form.changeLabel, "choose from:");
    EXPECT_EQ(form.sampleFont, "alefbet") << "option 91 as it stands";
    EXPECT_EQ(form.sampleText, "abcdef");
    form.chooseFont("Courier", ui);
    EXPECT_EQ(form.sampleFont, "Courier");
    EXPECT_EQ(form.sampleText, "ABCDEF");
    EXPECT_TRUE(ui.transcript.empty());

    // Fonts the screen cannot show: told, the choice still possible.
    host.screenLacks = {"Alefbet", "Courier", "alefbet"};
    const std::string missing = tellLine("Missing screen font", kScreenFontUnavailable);
    form.chooseMode(2, ui);
    EXPECT_EQ(form.sampleText, "");
    form.chooseFont("Courier", ui);
    EXPECT_EQ(form.chosenFont, "Courier");
    form.chooseMode(3, ui);
    EXPECT_EQ(ui.transcript, (Lines{missing, missing, missing}));
}

TEST_F(ForeignNameFormTest, OkStoresTheModeAndLaysOutTheForm) {
    options.setNumber(slot::ancestryShowForeignName, 1);
    options.setNumber(slot::treeShowForeignName, 1);
    ForeignNameForm form = opened();
    form.chooseMode(2, ui);
    // Mode 2 stores its own font name, whatever the slot held before O.K.
    options.setText(slot::foreignFontName, "");
    EXPECT_TRUE(form.ok(ui, ui));
    EXPECT_EQ(options.number(slot::foreignNameMode), 2);
    EXPECT_EQ(options.text(slot::foreignFontName), "alefbet");
    EXPECT_EQ(options.number(slot::ancestryShowForeignName), 1);

    // Omit turns option 34 off, and choosing a mode again does not bring it back.
    form.open(options);
    form.chooseMode(0, ui);
    EXPECT_TRUE(form.ok(ui, ui));
    EXPECT_EQ(options.number(slot::ancestryShowForeignName), 0);
    EXPECT_EQ(options.number(slot::treeShowForeignName), 1);
    form.open(options);
    form.chooseMode(1, ui);
    EXPECT_TRUE(form.ok(ui, ui));
    EXPECT_EQ(options.number(slot::foreignNameMode), 1);
    EXPECT_EQ(options.number(slot::ancestryShowForeignName), 0);

    form.open(options);
    form.chooseMode(3, ui);
    form.chooseFont("Courier", ui);
    EXPECT_TRUE(form.ok(ui, ui));
    EXPECT_EQ(options.text(slot::foreignFontName), "Courier");
    // One layout is applied for each successful O.K., in the order they were pressed.
    EXPECT_EQ(host.layouts,
              (Lines{"Hebrew Name / Alefbet", "none", "Religious/ Foreign Nm / MS Sans Serif",
                     "Religious/ Foreign Nm / Courier"}));
    EXPECT_TRUE(ui.transcript.empty());
    EXPECT_FALSE(ui.busyNow);
}

TEST_F(ForeignNameFormTest, OtherFontWithoutAnyNameKeepsTheDialogOpen) {
    // A name of blanks only counts as no name at all.
    options.setText(slot::foreignFontName, "  ");
    ForeignNameForm form = opened();
    form.chooseMode(3, ui);
    // O.K. fails and keeps the dialog open. Mode 3 is in the options even so, but no layout was
    // applied.
    EXPECT_FALSE(form.ok(ui, ui));
    EXPECT_EQ(ui.transcript, Lines{tellLine("No font selected", kNoFontSelectedText, "warning")});
    EXPECT_EQ(options.number(slot::foreignNameMode), 3);
    EXPECT_TRUE(host.layouts.empty());
    EXPECT_FALSE(ui.busyNow);

    // Option 91 alone is enough.
    options.setText(slot::foreignFontName, "Times");
    // No font was chosen in the form, so the name now in the slot is used.
    EXPECT_TRUE(form.ok(ui, ui));
    EXPECT_EQ(host.layouts, Lines{"Religious/ Foreign Nm / Times"});
}

TEST_F(ForeignNameFormTest, AFontTheFormCannotUseTurnsTheFacilityOff) {
    // The layout for either font fails in the form. O.K. still closes the dialog, but it tells the
    // user and turns the facility off in the form and in the options. It clears the ancestry
    // display slot and applies the hidden layout.
    host.formLacks = {"Alefbet", "Courier"};
    options.setNumber(slot::ancestryShowForeignName, 1);
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        ui.transcript.clear();
        host.layouts.clear();
        ForeignNameForm form = opened();
        form.chooseMode(mode, ui);
        form.chooseFont("Courier", ui);
        EXPECT_TRUE(form.ok(ui, ui));
        EXPECT_EQ(ui.transcript, Lines{tellLine("Missing Font", kMissingHebrewFontText)});
        EXPECT_EQ(form.mode, 0);
        EXPECT_EQ(options.number(slot::foreignNameMode), 0);
        EXPECT_EQ(options.number(slot::ancestryShowForeignName), 0);
        EXPECT_EQ(host.layouts, Lines{"none"});
    }
}

// ------------------------------------------------------ in the session

class ForeignNameSessionTest : public ::testing::Test {
protected:
    void SetUp() override { session.startUp(); }
    IndividualForm &individual() { return session.forms.individual; }
    // Marks a file as loaded and shows the ID list, which is what enables the icon.
    void haveFile() {
        session.view.fileInMemory = true;
        session.currentFileName = "family.ged";
        session.showIdList();
    }
    void choose(int mode, const std::string &font = {}) {
        // The script runs when the dialog opens, chooses the mode and any font, and returns true
        // for O.K.
        ui.foreignNameScripts.push_back([this, mode, font](ForeignNameForm &form) {
            form.chooseMode(mode, ui);
            if (!font.empty()) form.chooseFont(font, ui);
            return true;
        });
        session.command(Command::foreignNameOption);
    }
    // The Hebrew keys typed into the Individual Form's foreign name box.
    void typeHebrew(const std::u32string &keys) {
        // The box holds plain character codes.
        EntryBox box{{individual().foreignName.begin(), individual().foreignName.end()}, 0, 0, 0};
        for (char32_t key : keys)
            typeHebrewKey(box, key);
        individual().foreignName.assign(box.text.begin(), box.text.end());
    }

    ScriptedUi ui;
    FontsHost fonts;
    Session session{ui, fonts};
};

TEST_F(ForeignNameSessionTest, TheMenuItemAndIconOpenTheDialog) {
    // The menu item works without a file. The icon stays hidden until a file is loaded, then
    // becomes enabled.
    EXPECT_TRUE(session.view.control("mnusethebrew").enabled);
    EXPECT_FALSE(session.view.control("Image23").visible);
    addPerson(session.db, 1, "Anna", "Levi", 'F');
    haveFile();
    EXPECT_TRUE(session.view.control("Image23").enabled);

    session.showIndividualDetails(1);
    EXPECT_FALSE(individual().foreignNameLayout.shown);
    // Counts the refreshes so far, so the check below sees only those caused by the option.
    const int refreshes = ui.formRefreshes;
    choose(1);
    EXPECT_EQ(ui.transcript.back(), "dialog \"Religious/Foreign Name Option\" -> OK");
    EXPECT_EQ(individual().foreignNameLayout.label, "Religious/ Foreign Nm");
    EXPECT_GT(ui.formRefreshes, refreshes) << "the form on show takes its new layout";
    EXPECT_EQ(fonts.layouts.back(), "Religious/ Foreign Nm / MS Sans Serif");

    // Opened again, the dialog shows mode 1 as stored. Cancel, the false return, leaves the
    // options as they were.
    ui.foreignNameScripts.push_back([](ForeignNameForm &form) {
        EXPECT_EQ(form.mode, 1);
        return false;
    });
    session.command(Command::foreignNameOption, true);
    EXPECT_EQ(ui.transcript.back(), "dialog \"Religious/Foreign Name Option\" -> Cancel");
    EXPECT_EQ(session.options.number(slot::foreignNameMode), 1);

    // A reset takes the field away again.
    session.resetSettings();
    EXPECT_FALSE(individual().foreignNameLayout.shown);
}

TEST_F(ForeignNameSessionTest, TheFontListIsReadOnceUntilThePrinterChanges) {
    const int before = fonts.fontListReads;
    // Two openings read the printer's font list only once. printerChanged forces a new read, and
    // the new list lacks the Hebrew font, so that option is disabled.
    ui.foreignNameScripts.push_back([](ForeignNameForm &) { return false; });
    ui.foreignNameScripts.push_back([](ForeignNameForm &) { return false; });
    session.foreignNameOption();
    session.foreignNameOption();
    EXPECT_EQ(fonts.fontListReads, before + 1);
    ui.foreignNameScripts.push_back([](ForeignNameForm &form) {
        EXPECT_FALSE(form.hebrewEnabled);
        return false;
    });
    fonts.printerFonts = std::vector<std::string>{"Times"};
    session.printerChanged();
    session.foreignNameOption();
    EXPECT_EQ(fonts.fontListReads, before + 2);
}

TEST_F(ForeignNameSessionTest, AHebrewNameTypedIsStoredSavedAndReadBack) {
    addPerson(session.db, 1, "Anna", "Levi", 'F');
    haveFile();
    choose(2);
    session.showIndividualDetails(1);
    EXPECT_TRUE(individual().foreignNameLayout.hebrewKeyboard);
    // By the small-letter table, n gives 72, a 125, t 90, b 80 and c 34, and the blank stays 32.
    // Each key is put at the left, so they are stored in reverse typing order.
    typeHebrew(U"cbt, an");
    session.formCommand(FormCommand::individualOk);
    const std::string stored = session.db.individual(1).foreignName;
    // Typed last, shown first: "n a", then "t b c" with "," swallowed.
    EXPECT_EQ(codes(stored), (std::vector<int>{72, 125, 32, 90, 80, 34}));

    GedcomTextRequest request;
    request.dateCheck = acceptingDateCheck();
    const std::string text = gedcomText(session.db, request);
    // The name is written unchanged on a level-1 NAMR line with CR LF line ends.
    EXPECT_NE(text.find("\r\n1 NAMR " + stored + "\r\n"), std::string::npos);
    Database back;
    // A false result from the reader is required here, and the name read back must match byte for
    // byte.
    ASSERT_FALSE(readGedcomText(back, text, LoadMode::open));
    EXPECT_EQ(back.individual(1).foreignName, stored);

    // Shown again as stored.
    session.showIndividualDetails(1);
    EXPECT_EQ(individual().foreignName, stored);
}

} // namespace
} // namespace kinloft::test
