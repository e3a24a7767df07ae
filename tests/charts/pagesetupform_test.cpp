// The page setup dialog's state: opening from the options, presets,
// sizes with their limits and spinners, colours and samples, the estimate,
// the refusals of O.K. and what it stores.

#include "charts/pagesetupform.h"

#include "charts/pageframe.h"
#include "support/recordingsurface.h"
#include "support/scriptedui.h"

#include <gtest/gtest.h>

namespace kinloft {
namespace {

// Options as resetToDefaults gives them with a plain OptionsHost.
Options defaults() {
    Options options;
    OptionsHost host;
    options.resetToDefaults(host);
    return options;
}

// A printer that knows a few fonts, one under another name.
class FontHost : public OptionsHost {
public:
    // The host reports printerFont as the printer's font; setPrinterFont turns "Nope" down, stores
    // "helvetica" as "Helvetica Neue" and keeps any other name as given.
    std::string printerFont = "Courier New";
    std::optional<std::string> printerFontName() override { return printerFont; }
    bool setPrinterFont(const std::string &name) override {
        if (name == "Nope") return false;
        printerFont = name == "helvetica" ? "Helvetica Neue" : name;
        return true;
    }
};

TEST(PageSetupForm, OpensOnTheOptions) {
    Options options = defaults();
    options.topMargin = 0.8f;
    options.setNumber(slot::colourMode, 1);
    options.setNumber(slot::highlightColour, 6);
    options.titleFontSize = 24;
    // A form over the options and the current font name, with no printer, so no estimate is
    // measured.
    PageSetupForm form(options, "Courier New", nullptr);
    // The margin boxes in order left, top, right, bottom, as text; right and bottom show the
    // defaults of 0.5 and 0.
    EXPECT_EQ(form.margins, (std::array<std::string, 4>{"0.5", "0.8", "0.5", "0"}));
    EXPECT_EQ(form.titleSize, "24");
    EXPECT_EQ(form.mainSize, "10");
    EXPECT_EQ(form.currentFont, "Courier New");
    EXPECT_EQ(form.titleSample.fontName, "Courier New");
    EXPECT_EQ(form.titleSample.size, 24);
    // The chosen palette square of each row: title, main text, highlight.
    EXPECT_EQ(form.squares, (std::array<int, 3>{1, 0, 6}));
    EXPECT_TRUE(form.colours);
    // Colours: the samples take the colours of their rows' labels.
    EXPECT_EQ(form.titleSample.colour, (Rgb{0, 0, 255}));
    EXPECT_EQ(form.mainSample.colour, (Rgb{0, 0, 0}));
    EXPECT_EQ(form.rowColours[highlightRow], (Rgb{255, 255, 0}));
}

TEST(PageSetupForm, PresetsWriteTheFourMargins) {
    struct Case {
        MarginPreset preset;
        std::array<std::string, 4> margins;
    };
    // Sheet presets set all four margins; form presets set left and right and leave top and bottom
    // at 0.
    const Case cases[] = {
        {MarginPreset::sheetZero, {"0", "0", "0", "0"}},
        {MarginPreset::sheetHalfInch, {"0.5", "0.5", "0.5", "0.5"}},
        {MarginPreset::sheetEightTenths, {"0.8", "0.8", "0.8", "0.8"}},
        {MarginPreset::formZero, {"0", "0", "0", "0"}},
        {MarginPreset::formHalfInch, {"0.5", "0", "0.5", "0"}},
        {MarginPreset::formEightTenths, {"0.8", "0", "0.8", "0"}},
    };
    for (const Case &c : cases) {
        PageSetupForm form(defaults(), "Courier New", nullptr);
        form.margins = {"3", "3", "3", "3"};
        form.preset(c.preset);
        EXPECT_EQ(form.margins, c.margins);
    }
}

TEST(PageSetupForm, SizesKeepTheirLimits) {
    PageSetupForm form(defaults(), "Courier New", nullptr);
    // 40 left in the title box becomes 32; the spinner steps down by 2 to 16.
    form.typeTitleSize("40");
    EXPECT_EQ(form.titleSample.size, 40);
    form.leaveTitleSize();
    // A typed title size is held to 12 to 32 when the box is left; the spinner steps by 2 between
    // 16 and 32, and a step from 31 up stops at 32.
    EXPECT_EQ(form.titleSize, "32");
    EXPECT_EQ(form.titleSample.size, 32);
    for (int i = 0; i < 10; ++i) form.titleSizeDown();
    EXPECT_EQ(form.titleSize, "16");
    form.titleSizeUp();
    EXPECT_EQ(form.titleSize, "18");
    // 12 to 15 may be typed.
    form.typeTitleSize("13");
    form.leaveTitleSize();
    EXPECT_EQ(form.titleSize, "13");
    form.typeTitleSize("5");
    form.leaveTitleSize();
    EXPECT_EQ(form.titleSize, "12");
    form.typeTitleSize("31");
    form.titleSizeUp(); // no further than 32
    EXPECT_EQ(form.titleSize, "32");
    form.typeTitleSize("15");
    form.titleSizeDown(); // the spinner goes no lower than 16
    EXPECT_EQ(form.titleSize, "15");

    form.typeMainSize("25");
    form.leaveMainSize();
    // The main size is held to at most 20 when the box is left, and stepping down stops at 8.
    EXPECT_EQ(form.mainSize, "20");
    form.mainSizeUp();
    EXPECT_EQ(form.mainSize, "20");
    for (int i = 0; i < 20; ++i) form.mainSizeDown();
    EXPECT_EQ(form.mainSize, "8");
    EXPECT_EQ(form.mainSample.size, 8);
    // Text that is no number stays for O.K. to refuse.
    form.typeMainSize("big");
    form.leaveMainSize();
    EXPECT_EQ(form.mainSize, "big");
    EXPECT_EQ(form.mainSample.size, 8);
}

TEST(PageSetupForm, SquaresChooseColoursAndPaintTheSamples) {
    PageSetupForm form(defaults(), "Courier New", nullptr);
    EXPECT_FALSE(form.colours);
    EXPECT_EQ(form.titleSample.colour, (Rgb{0, 0, 0}));
    // A square clicked while "All Black" is chosen switches to "Colours".
    form.clickSquare(titleRow, 4);
    EXPECT_TRUE(form.colours);
    EXPECT_EQ(form.squares[titleRow], 4);
    EXPECT_EQ(form.rowColours[titleRow], (Rgb{255, 0, 0}));
    EXPECT_EQ(form.titleSample.colour, (Rgb{255, 0, 0}));
    form.clickSquare(mainRow, 2);
    EXPECT_EQ(form.mainSample.colour, (Rgb{0, 255, 0}));
    form.clickSquare(highlightRow, 5);
    EXPECT_EQ(form.mainSample.colour, (Rgb{0, 255, 0})); // highlights have no sample
    form.chooseAllBlack();
    EXPECT_EQ(form.titleSample.colour, (Rgb{0, 0, 0}));
    EXPECT_EQ(form.mainSample.colour, (Rgb{0, 0, 0}));
    EXPECT_EQ(form.squares[titleRow], 4); // the squares stay chosen

    Options options = defaults();
    FontHost host;
    form.store(options, host);
    // The stored colour mode is 0 for All Black, while each row's square number is still stored.
    EXPECT_EQ(options.number(slot::colourMode), 0);
    EXPECT_EQ(options.number(slot::titleColour), 4);
    EXPECT_EQ(options.number(slot::textColour), 2);
    EXPECT_EQ(options.number(slot::highlightColour), 5);
}

TEST(PageSetupForm, EstimateFollowsMarginsFontAndSize) {
    test::RecordingSurface printer;
    PageSetupForm form(defaults(), "Courier New", &printer);
    form.setFonts({"Zapf", "Arial", "Courier New", "Arial"});
    // The list is sorted and its duplicate "Arial" removed.
    EXPECT_EQ(form.fonts, (std::vector<std::string>{"Arial", "Courier New", "Zapf"}));
    form.recompute();
    // 84 cells between half-inch margins hold 4 names of 20 cells; a 3-inch left margin leaves 96
    // - 36 - 6 = 54, so 2; at 20 points a name takes 40 cells, 84/40 gives 2; at 8 points 16
    // cells, 84/16 gives 5.
    EXPECT_EQ(form.estimate, "( 4 name-widths per page)"); // 84 cells, 20 a name
    form.typeMargin(leftMarginBox, "3");                    // 54 cells
    EXPECT_EQ(form.estimate, "( 2 name-widths per page)");
    form.typeMargin(topMarginBox, "5"); // top and bottom play no part
    EXPECT_EQ(form.estimate, "( 2 name-widths per page)");
    form.typeMargin(leftMarginBox, "0.5");
    form.typeMainSize("20"); // 40 cells a name
    EXPECT_EQ(form.estimate, "( 2 name-widths per page)");
    form.typeMainSize("8");
    EXPECT_EQ(form.estimate, "( 5 name-widths per page)");
    // A box without a number leaves the estimate as it was.
    form.typeMargin(rightMarginBox, "x");
    EXPECT_EQ(form.estimate, "( 5 name-widths per page)");
    // The printer's font and size are back as they were.
    EXPECT_EQ(printer.fontName(), "Courier New");
    EXPECT_EQ(printer.fontSize(), 10);

    // A font the printer refuses measures nothing; one the screen cannot
    // show is said so.
    test::ScriptedUi ui;
    form.typeMargin(rightMarginBox, "0.5");
    printer.refusedFonts = {"Zapf"};
    form.typeMainSize("10");
    // Font 2 in the sorted list is "Zapf"; the printer turns it down and the screen cannot show
    // it, yet the sample takes its name and the estimate at 10 points is 4 as before.
    form.chooseFont(2, false, ui);
    EXPECT_EQ(form.titleSample.fontName, "Zapf");
    EXPECT_EQ(form.estimate, "( 4 name-widths per page)");
    EXPECT_EQ(ui.transcript,
              (std::vector<std::string>{"tell \"Screen font not available\": \"Zapf font cannot "
                                        "be used for screen displays\" [information]"}));
}

TEST(PageSetupForm, OkRefusesTextsAndMarginsWithoutRoom) {
    struct Case {
        const char *what;
        void (*change)(PageSetupForm &);
        const char *box;
        const char *message; // empty: accepted
    };
    // Each change runs on a fresh form; refusedBox names the box refused: Text1 left margin, Text2
    // top, Text4 bottom, Text5 title size.
    const Case cases[] = {
        {"defaults", [](PageSetupForm &) {}, "", ""},
        {"left margin text", [](PageSetupForm &f) { f.margins[leftMarginBox] = "half"; }, "Text1",
         "tell \"Not a number\": \"\"half\" in the box 'Left Margin' is not a number. Please "
         "type the margin in inches, for example 0.5.\" [warning]"},
        {"comma", [](PageSetupForm &f) { f.margins[bottomMarginBox] = "0,5"; }, "Text4",
         "tell \"Not a number\": \"\"0,5\" in the box 'Bottom Margin' is not a number. Please "
         "type the margin in inches, for example 0.5.\" [warning]"},
        {"empty size", [](PageSetupForm &f) { f.titleSize = ""; }, "Text5",
         "tell \"Not a number\": \"\"\" in the box 'Tree Title size' is not a number. Please "
         "type a size in points from 12 to 32.\" [warning]"},
        // 5 + 4 inches across a page of 8.
        {"no width", [](PageSetupForm &f) { f.margins = {"5", "0", "4", "0"}; }, "Text1",
         "tell \"Margins too wide\": \"The left and right margins (5 and 4 inches) leave no room "
         "across the page, which is 8 inches wide. Please make them smaller.\" [warning]"},
        // Clamped to 5 + 5 all the same.
        {"clamped no width", [](PageSetupForm &f) { f.margins = {"9", "0", "9", "0"}; }, "Text1",
         "tell \"Margins too wide\": \"The left and right margins (5 and 5 inches) leave no room "
         "across the page, which is 8 inches wide. Please make them smaller.\" [warning]"},
        {"no height", [](PageSetupForm &f) { f.margins = {"0", "7", "0", "3.5"}; }, "Text2",
         "tell \"Margins too wide\": \"The top and bottom margins (7 and 3.5 inches) leave no "
         "room down the page, which is 10.5 inches high. Please make them smaller.\" [warning]"},
        {"just room", [](PageSetupForm &f) { f.margins = {"4", "5", "3.9", "5.4"}; }, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::RecordingSurface printer;
        test::ScriptedUi ui;
        PageSetupForm form(defaults(), "Courier New", &printer);
        c.change(form);
        const bool accepted = form.confirm(ui);
        // The form is accepted exactly when the case expects no message, and only a refusal tells
        // the user anything.
        EXPECT_EQ(accepted, std::string(c.message).empty());
        EXPECT_EQ(form.refusedBox, c.box);
        if (!accepted) EXPECT_EQ(ui.transcript, (std::vector<std::string>{c.message}));
    }
}

TEST(PageSetupForm, OkStoresClampedMarginsRoundedSizesAndThePrintersFontName) {
    Options options = defaults();
    FontHost host;
    PageSetupForm form(options, "Courier New", nullptr);
    form.setFonts({"helvetica", "Nope"});
    form.margins = {"6", "-3", "0.25", "1"};
    form.titleSize = "20.5"; // half to even
    form.mainSize = "11.5";
    form.selectedFont = 0;
    EXPECT_TRUE(form.store(options, host));
    // Margins are held to -1 to 5 inches: 6 becomes 5 and -3 becomes -1, both in the float fields
    // and in their number slots.
    EXPECT_EQ(options.leftMargin, 5.0f);
    EXPECT_EQ(options.number(slot::leftMargin), 5);
    EXPECT_EQ(options.topMargin, -1.0f);
    EXPECT_EQ(options.number(slot::topMargin), -1);
    EXPECT_EQ(options.rightMargin, 0.25f);
    EXPECT_EQ(options.bottomMargin, 1.0f);
    // Sizes are rounded half to even: 20.5 to 20 and 11.5 to 12.
    EXPECT_EQ(options.titleFontSize, 20);
    EXPECT_EQ(options.number(slot::titleFontSize), 20);
    EXPECT_EQ(options.mainFontSize, 12);
    // The printer's name for the font chosen.
    EXPECT_EQ(options.text(slot::fontName), "Helvetica Neue");
    // The colour mode stays All Black because the defaults have it so and no square was clicked.
    EXPECT_TRUE(printColoursFrom(options).allBlack);

    // A font the printer refuses is kept as listed; no font chosen keeps slot 5.
    form.selectedFont = 1;
    EXPECT_TRUE(form.store(options, host));
    EXPECT_EQ(options.text(slot::fontName), "Nope");
    options.setText(slot::fontName, "Courier New");
    form.selectedFont = -1;
    // With no font selected, store returns false and the font name slot keeps what it had.
    EXPECT_FALSE(form.store(options, host));
    EXPECT_EQ(options.text(slot::fontName), "Courier New");
}

} // namespace
} // namespace kinloft
