// The tree definition dialog's state: opening from the options, the
// spinners and boxes with their limits, the estimates, the refusal of a box
// without a number, and what O.K. stores and which displays it changes.

#include "charts/treeoptionsform.h"

#include "support/recordingsurface.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

namespace kinloft {
namespace {

// Builds options as a fresh OptionsHost resets them, so each case starts from the defaults.
Options defaults() {
    Options options;
    OptionsHost host;
    options.resetToDefaults(host);
    return options;
}

TEST(TreeOptionsForm, OpensOnTheOptions) {
    Options options = defaults();
    options.setNumber(slot::showAlias, 1);
    options.setNumber(slot::showRepeatedBranches, 1);
    options.setNumber(slot::marriageSymbolChoice, 4);
    options.setText(slot::marriageSymbol, "+");
    options.setNumber(slot::foreignNameMode, 1);
    options.setNumber(slot::treeHeightAdjustment, -2);
    options.setNumber(slot::widthFactor, 0.75);
    // The form copies the options into its own fields: check 2 follows the alias option, 5 the
    // dates, 12 the repeated branches, and 3 is enabled because the foreign name mode is 1.
    TreeOptionsForm form(options, nullptr);
    EXPECT_EQ(form.generations, "10");
    EXPECT_EQ(form.ancestryGenerations, "6");
    EXPECT_EQ(form.checks[2], 1);
    EXPECT_EQ(form.checks[1], 0);
    EXPECT_EQ(form.checks[5], 1);
    EXPECT_EQ(form.checks[12], 1);
    EXPECT_TRUE(form.foreignNameEnabled);
    EXPECT_EQ(form.checks[3], 0);
    EXPECT_EQ(form.symbolChoice, 4);
    EXPECT_EQ(form.ownSymbol, "+");
    EXPECT_EQ(form.heightScroll, -2);
    // The width scroll holds the factor in hundredths: 0.75 becomes 75.
    EXPECT_EQ(form.widthScroll, 75);
    // No printer: no estimate.
    form.recompute();
    EXPECT_EQ(form.generationsEstimate, "");
}

TEST(TreeOptionsForm, AdjustmentsOutOfRangeOpenAtTheirMiddleAndStoreIt) {
    Options options = defaults();
    // A height of 5 and a factor of 2 lie outside what the scroll bars take, so both open at their
    // middle, and store writes that middle back as 0 and 1.0.
    options.setNumber(slot::treeHeightAdjustment, 5);
    options.setNumber(slot::widthFactor, 2);
    TreeOptionsForm form(options, nullptr);
    EXPECT_EQ(form.heightScroll, 0);
    EXPECT_EQ(form.widthScroll, 100);
    form.store(options);
    EXPECT_EQ(options.number(slot::treeHeightAdjustment), 0);
    EXPECT_EQ(options.number(slot::widthFactor), 1.0);
}

TEST(TreeOptionsForm, ForeignNameBoxesAreGreyedWhileTheFacilityIsOff) {
    // Mode 0 turns the foreign name facility off, so both foreign name boxes take the greyed value
    // 2.
    Options options = defaults(); // mode 0
    test::RecordingSurface printer;
    TreeOptionsForm form(options, &printer);
    EXPECT_FALSE(form.foreignNameEnabled);
    EXPECT_EQ(form.checks[3], 2);
    EXPECT_EQ(form.checks[11], 2);
    // setCheck ignores a greyed box, so its value stays 2.
    form.setCheck(3, true); // disabled: no change
    EXPECT_EQ(form.checks[3], 2);
    // The greyed box adds two lines to the generation height: 9.02 lines.
    form.recompute();
    // Defaults give 7.02 lines a generation, and the greyed box adds 2 to make 9.02. Then 58.2
    // available lines / 9.02 is about 6.45, so 6.
    EXPECT_EQ(form.generationsEstimate, "6 gens");
    form.store(options);
    EXPECT_EQ(options.number(slot::treeShowForeignName), 2);
    EXPECT_EQ(options.number(slot::ancestryShowForeignName), 2);
}

TEST(TreeOptionsForm, GenerationBoxesKeepTheirLimits) {
    struct Case {
        const char *typed;
        // A member pointer lets one table drive both the leave-box events and the spinner arrows.
        void (TreeOptionsForm::*event)();
        const char *shown;
    };
    const Case cases[] = {
        {"25", &TreeOptionsForm::leaveGenerations, "20"},
        {"2", &TreeOptionsForm::leaveGenerations, "3"},
        {"12", &TreeOptionsForm::leaveGenerations, "12"},
        {" 7.6", &TreeOptionsForm::leaveGenerations, "8"},
        {"many", &TreeOptionsForm::leaveGenerations, "many"}, // left for O.K. to refuse
        {"20", &TreeOptionsForm::generationsUp, "20"},
        {"19", &TreeOptionsForm::generationsUp, "20"},
        {"3", &TreeOptionsForm::generationsDown, "3"},
        {"4", &TreeOptionsForm::generationsDown, "3"},
        {"", &TreeOptionsForm::generationsUp, "3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        TreeOptionsForm form(defaults(), nullptr);
        // Assigning the text stands for typing it, before the event under test runs.
        form.generations = c.typed;
        (form.*c.event)();
        EXPECT_EQ(form.generations, c.shown);
    }
    // The ancestry limits are 3 to 7: leaving with 9 gives 7, and 1 gives 3.
    const Case ancestry[] = {
        {"9", &TreeOptionsForm::leaveAncestryGenerations, "7"},
        {"1", &TreeOptionsForm::leaveAncestryGenerations, "3"},
        {"7", &TreeOptionsForm::ancestryGenerationsUp, "7"},
        {"3", &TreeOptionsForm::ancestryGenerationsDown, "3"},
        {"5", &TreeOptionsForm::ancestryGenerationsUp, "6"},
    };
    for (const Case &c : ancestry) {
        SCOPED_TRACE(c.typed);
        TreeOptionsForm form(defaults(), nullptr);
        form.ancestryGenerations = c.typed;
        (form.*c.event)();
        EXPECT_EQ(form.ancestryGenerations, c.shown);
    }
}

TEST(TreeOptionsForm, EstimatesFollowTheControls) {
    test::RecordingSurface printer;
    Options options = defaults();
    // Mode 1 keeps the foreign name boxes unticked rather than greyed, so the estimates start from
    // the plain defaults.
    options.setNumber(slot::foreignNameMode, 1);
    TreeOptionsForm form(options, &printer);
    form.recompute();
    // 58.2 lines / 7.02 is about 8.29, giving 8 generations. 84 cells / 20 cells a name is 4.2,
    // giving 4 names.
    EXPECT_EQ(form.generationsEstimate, "8 gens");
    EXPECT_EQ(form.namesEstimate, "4 names per page");
    form.setCheck(4, true); // ID numbers: 25 cells a name
    // With ID numbers a name takes 25 cells, so 84 / 25 is about 3.36, giving 3.
    EXPECT_EQ(form.namesEstimate, "3 names per page");
    form.setWidthScroll(60); // 15 cells
    // The factor 0.6 makes 25 cells into 15, so 84 / 15 is 5.6, giving 5.
    EXPECT_EQ(form.namesEstimate, "5 names per page");
    form.setCheck(8, false); // notes off: 6.02 lines
    // Without notes a generation takes 6.02 lines, so 58.2 / 6.02 is about 9.67, giving 9.
    EXPECT_EQ(form.generationsEstimate, "9 gens");
    form.setHeightScroll(-3); // 9.02 lines
    // An adjustment of -3 adds 3 lines: 9.02, which gives 6 generations.
    EXPECT_EQ(form.generationsEstimate, "6 gens");
    // The options themselves are untouched until O.K.
    EXPECT_EQ(options.number(slot::showNumbers), 0);
    // A printer that fails leaves the labels as they were.
    printer.failFrom = 1;
    // Printing once with failFrom 1 puts the recording surface into failure, so the later
    // recompute finds no fit and keeps the old label.
    printer.printLine("x");
    form.setHeightScroll(3);
    EXPECT_EQ(form.generationsEstimate, "6 gens");
}

TEST(TreeOptionsForm, OkRefusesABoxWithoutANumberNamingIt) {
    test::ScriptedUi ui;
    TreeOptionsForm form(defaults(), nullptr);
    form.generations = "ten";
    // confirm refuses the first box without a number, names it in refusedBox and tells the user
    // which range to type.
    EXPECT_FALSE(form.confirm(ui));
    EXPECT_EQ(form.refusedBox, "Text5");
    ASSERT_EQ(ui.transcript.size(), 1u);
    EXPECT_EQ(ui.transcript[0],
              "tell \"Not a number\": \"\"ten\" in the box 'Maximum number of generations to "
              "display' (Options for Traditional Trees and Compact Descendants Charts) is not a "
              "number. Please type a whole number from 3 to 20.\" [warning]");
    form.generations = "25";
    form.ancestryGenerations = "";
    // Each box is left, and so clamped, before the check: 25 becomes 20, and then the empty
    // ancestry box is refused.
    EXPECT_FALSE(form.confirm(ui));
    EXPECT_EQ(form.refusedBox, "Text3");
    EXPECT_EQ(form.generations, "20"); // left before the check
    form.ancestryGenerations = "5";
    EXPECT_TRUE(form.confirm(ui));
    // An accepted O.K. adds no message.
    EXPECT_EQ(ui.transcript.size(), 2u);
}

TEST(TreeOptionsForm, MarriageSymbolComesFromTheChosenButton) {
    struct Case {
        int choice;
        const char *ownText;
        const char *stored;
    };
    // Buttons 1 to 4 store fixed symbols whatever the own-symbol text holds. Button 5 stores the
    // typed text, even when it is empty.
    const Case cases[] = {{1, "", "m"}, {2, "", "p"}, {3, "", "~"}, {4, "", "+"},
                          {5, "&", "&"}, {5, "", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.choice);
        Options options = defaults();
        TreeOptionsForm form(options, nullptr);
        form.chooseSymbol(c.choice);
        form.ownSymbol = c.ownText;
        form.store(options);
        EXPECT_EQ(options.number(slot::marriageSymbolChoice), c.choice);
        EXPECT_EQ(options.text(slot::marriageSymbol), c.stored);
    }
    // Typing in the box chooses the own symbol.
    TreeOptionsForm form(defaults(), nullptr);
    // Typing a symbol selects the own-symbol button by itself.
    form.typeOwnSymbol("=");
    EXPECT_EQ(form.symbolChoice, 5);
}

TEST(TreeOptionsForm, OkSaysWhichDisplaysChanged) {
    struct Case {
        const char *what;
        void (*change)(TreeOptionsForm &);
        bool descendants, tree, ancestry;
    };
    // Places, ID numbers and ancestry numbers change no display. Dates, marriage dates and notes
    // change only the descendants chart. Surnames, branches, generations and symbol change the
    // descendants chart and the tree, and the ancestry alias only the ancestry chart.
    const Case cases[] = {
        {"nothing", [](TreeOptionsForm &) {}, false, false, false},
        {"places", [](TreeOptionsForm &f) { f.setCheck(7, true); }, false, false, false},
        {"ID numbers", [](TreeOptionsForm &f) { f.setCheck(4, true); }, false, false, false},
        {"dates", [](TreeOptionsForm &f) { f.setCheck(5, false); }, true, false, false},
        {"marriage dates", [](TreeOptionsForm &f) { f.setCheck(6, false); }, true, false, false},
        {"notes", [](TreeOptionsForm &f) { f.setCheck(8, false); }, true, false, false},
        {"surnames", [](TreeOptionsForm &f) { f.setCheck(1, true); }, true, true, false},
        {"branches", [](TreeOptionsForm &f) { f.setCheck(12, true); }, true, true, false},
        {"generations", [](TreeOptionsForm &f) { f.generations = "4"; }, true, true, false},
        {"symbol", [](TreeOptionsForm &f) { f.chooseSymbol(3); }, true, true, false},
        {"ancestry alias", [](TreeOptionsForm &f) { f.setCheck(9, true); }, false, false, true},
        {"ancestry numbers", [](TreeOptionsForm &f) { f.setCheck(10, true); }, false, false,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Options options = defaults();
        // Mode 1 keeps the foreign name boxes enabled, so setCheck on them takes effect.
        options.setNumber(slot::foreignNameMode, 1);
        TreeOptionsForm form(options, nullptr);
        c.change(form);
        const ChangedDisplays changed = form.store(options);
        EXPECT_EQ(changed.descendantsChart, c.descendants);
        EXPECT_EQ(changed.familyTree, c.tree);
        EXPECT_EQ(changed.ancestryChart, c.ancestry);
    }
}

} // namespace
} // namespace kinloft
