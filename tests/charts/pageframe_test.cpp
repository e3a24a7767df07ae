#include "charts/pageframe.h"

#include "chartfamilies.h"
#include "charts/charttexts.h"
#include "support/recordingsurface.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace kinloft {
namespace {

using test::RecordingSurface;
using Lines = std::vector<std::string>;

// Options with the four margins given in inches and all else at the test defaults.
Options pageOptions(float left, float top, float right, float bottom) {
    Options options = test::defaultOptions();
    options.leftMargin = left;
    options.topMargin = top;
    options.rightMargin = right;
    options.bottomMargin = bottom;
    return options;
}

const FrameTexts kTexts{"fam.ged", "01-Mar-24", "05-Sep-26"};

TEST(PageFrame, ColoursByModeAndPalette) {
    // Dark palette colours as the print uses them; the cases show 1 as dark blue, 4 as dark red, 6
    // as dark yellow and 9 as bright blue, with 0 black.
    const Rgb blue{0, 0, 128}, red{128, 0, 0}, yellow{128, 128, 0}, lightBlue{0, 0, 255};
    struct Case {
        const char *mode;
        const char *title, *text, *highlight;
        bool allBlack;
        Rgb line, main, high;
    } cases[] = {
        {"0", "1", "6", "4", true, kBlack, kBlack, kBlack},
        {"", "1", "6", "4", true, kBlack, kBlack, kBlack},
        {"1", "1", "6", "4", false, blue, yellow, red},
        {"2", "4", "0", "9", false, red, kBlack, lightBlue},
        // Numbers the page setup never offers print black.
        {"1", "7", "-1", "abc", false, kBlack, kBlack, kBlack},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + "/" + c.title + "/" + c.text + "/" + c.highlight);
        // A fresh Options with every slot set as text, so the reading of empty, negative and
        // non-numeric text is what gets tested.
        Options options;
        options.setText(slot::colourMode, c.mode);
        options.setText(slot::titleColour, c.title);
        options.setText(slot::textColour, c.text);
        options.setText(slot::highlightColour, c.highlight);
        const PrintColours colours = printColoursFrom(options);
        EXPECT_EQ(colours.allBlack, c.allBlack);
        EXPECT_EQ(colours.line, c.line);
        EXPECT_EQ(colours.text, c.main);
        EXPECT_EQ(colours.highlight, c.high);
    }
    EXPECT_EQ(paletteColour(2), (Rgb{0, 128, 0}));
    EXPECT_EQ(paletteColour(3), (Rgb{0, 128, 128}));
    EXPECT_EQ(paletteColour(5), (Rgb{128, 0, 128}));
}

TEST(PageFrame, FontSizeFallbacks) {
    struct Case {
        std::int16_t title, main;
        double titleSize, chartSize, otherSize;
    } cases[] = {
        {18, 10, 18, 10, 10}, {8, 7, 18, 7, 10},    {9, 8, 9, 8, 8},
        {0, 6, 18, 10, 10},   {32, 20, 32, 20, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.title) + "/" + std::to_string(c.main));
        Options options;
        options.titleFontSize = c.title;
        options.mainFontSize = c.main;
        EXPECT_EQ(titleFontSizeFrom(options), c.titleSize);
        EXPECT_EQ(mainFontSizeFrom(options, MainSizeRule::chart), c.chartSize);
        EXPECT_EQ(mainFontSizeFrom(options, MainSizeRule::other), c.otherSize);
    }
}

TEST(PageFrame, TitleBlockOpensTheDocumentAndPrintsTheTitleBelowTheTopMargin) {
    Options options = pageOptions(0.5f, 0.5f, 0.5f, 0);
    options.setNumber(slot::colourMode, 1);
    RecordingSurface surface;
    PageFrame frame(surface, options, kTexts, MainSizeRule::chart);
    EXPECT_FALSE(surface.documentOpen());
    // The document opens only once titleBlock runs, not when the frame is built.
    frame.titleBlock("The Smiths");
    EXPECT_TRUE(surface.documentOpen());
    // y 3 is the half-inch top margin; the title line sits 1.8 lower at 4.8, one 18-point line, in
    // the title colour dark blue; the size then returns to 10 and a blank line follows at 6.6,
    // another 1.8 down.
    EXPECT_EQ(surface.operations,
              (Lines{"line 0,0 \"\"", "x 6", "y 3", "size 18", "y 4.8", "bold on", "italic on",
                     "colour 0,0,128", "line 6,4.8 \"The Smiths\"", "size 10", "bold off",
                     "italic off", "line 0,6.6 \" \""}));
}

TEST(PageFrame, ATitleTooWideIsSetSmallerDownToTheMainSizeThenWrapped) {
    // 84 cells between the margins of a 96-cell page: 46 characters at 18
    // points (1.8 cells each), 60 at 14, 84 at 10.
    const std::string words = "Descendants of the Fitzwilliam-Worthingtons of Much Wenlock "
                              "and Church Stretton, Shropshire, 1850-1950";
    struct Case {
        float right;
        std::string title;
        Lines printed; // the size ops and title lines after "italic on"
    } cases[] = {
        {0.5f,
         std::string(46, 'T'),
         {"colour 0,0,0", "line 6,1.8 \"" + std::string(46, 'T') + "\""}},
        {0.5f,
         std::string(60, 'T'),
         {"size 14", "colour 0,0,0", "line 6,1.8 \"" + std::string(60, 'T') + "\""}},
        // A negative right margin gives the whole width of the printable area.
        {-1, std::string(50, 'T'), {"colour 0,0,0", "line 6,1.8 \"" + std::string(50, 'T') + "\""}},
        {0.5f,
         words,
         {"size 10", "colour 0,0,0",
          "line 6,1.8 \"Descendants of the Fitzwilliam-Worthingtons of Much Wenlock and Church "
          "Stretton,\"",
          "x 6", "line 6,2.8 \"Shropshire, 1850-1950\""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        RecordingSurface surface(96, 63);
        PageFrame frame(surface, pageOptions(0.5f, 0, c.right, 0), kTexts, MainSizeRule::chart);
        frame.titleBlock(c.title);
        const auto &ops = surface.operations;
        const auto from = std::find(ops.begin(), ops.end(), "italic on") + 1;
        const auto to = std::find(ops.begin(), ops.end(), "italic off") - 2; // size 10, bold off
        EXPECT_EQ(Lines(from, to), c.printed);
    }
}

TEST(TextFlow, BreaksAtTheLastBlankThatFitsAndGoesOnAtTheIndent) {
    // Indent 10, edge 30: 20 characters at 10 points; the line starts at `x`.
    struct Case {
        const char *name;
        double x;
        double edge;
        std::vector<std::string> pieces; // the last one ends the line
        Lines printed;
    } cases[] = {
        {"fits",
         10,
         30,
         {"Tom ", "Green 1900"},
         {"text 10,0 \"Tom \"", "line 14,0 \"Green 1900\""}},
        {"blank at the end takes no room", 20, 30, {"Elevenchar "}, {"line 20,0 \"Elevenchar \""}},
        {"at the last blank that fits",
         10,
         30,
         {"one two three four five six"},
         {"line 10,0 \"one two three four\"", "x 10", "line 10,1 \"five six\""}},
        {"before a word when the line holds text",
         24,
         30,
         {"Wellington "},
         {"line 24,0 \"\"", "x 10", "line 10,1 \"Wellington \""}},
        {"inside a word on an empty line",
         10,
         30,
         {"Llanfairpwllgwyngyllgogerych"},
         {"line 10,0 \"Llanfairpwllgwyngyll\"", "x 10", "line 10,1 \"gogerych\""}},
        {"blanks at a break are dropped",
         10,
         30,
         {"twenty characters.. ", "   next"},
         {"text 10,0 \"twenty characters.. \"", "line 30,0 \"\"", "x 10", "line 10,1 \"next\""}},
        {"no room right of the indent", 10, 8, {"left as it is"}, {"line 10,0 \"left as it is\""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface surface;
        surface.setCurrentX(c.x);
        // Setting the position adds operations of its own, which are cleared so only the flow's
        // output is compared.
        surface.operations.clear();
        int newLines = 0;
        TextFlow flow(surface, 10, c.edge, [&] { ++newLines; });
        for (std::size_t i = 0; i + 1 < c.pieces.size(); ++i)
            flow.print(c.pieces[i]);
        flow.printLine(c.pieces.back());
        EXPECT_EQ(surface.operations, c.printed);
        // Each new line both calls the callback and moves x back to the indent, and with y
        // starting at 0 the line's top equals the number of new lines.
        EXPECT_EQ(newLines, static_cast<int>(surface.count("x 10")));
        EXPECT_EQ(flow.lineTop(), newLines);
    }
}

TEST(PageFrame, NegativeMarginsAreUsedAsComputed) {
    RecordingSurface surface;
    PageFrame frame(surface, pageOptions(-1, -1, 0, 0), kTexts, MainSizeRule::chart);
    // Negative margins are not clamped: -1 inch gives -12 across and -6 down, and the title block
    // moves there.
    EXPECT_EQ(frame.leftX(), -12);
    EXPECT_EQ(frame.topY(), -6);
    frame.titleBlock("T");
    EXPECT_EQ(surface.operations.at(1), "x -12");
    EXPECT_EQ(surface.operations.at(2), "y -6");
}

TEST(PageFrame, PageFooterLiesOnThePaperWhateverTheMargins) {
    // A footer line of 8 points is 0.8 lines high on the recording surface:
    // the text above it stops at least that far above the page's end.
    struct Case {
        float left, bottom;
        double bottomLimit;
        const char *x, *y;
    } cases[] = {
        {0.5f, 0, 62.2, "x 6", "y 62.2"},    {0.5f, 0.5f, 60, "x 6", "y 60"},
        {0.5f, 0.1f, 62.2, "x 6", "y 62.2"}, {-1, -1, 62.2, "x 0", "y 62.2"},
        {0, 7, 21, "x 0", "y 21"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + "/" + std::to_string(c.bottom));
        RecordingSurface surface(96, 63);
        PageFrame frame(surface, pageOptions(c.left, 0, 0.5f, c.bottom), kTexts,
                        MainSizeRule::chart);
        EXPECT_NEAR(frame.bottomLimit(), c.bottomLimit, 1e-6);
        frame.pageFooter();
        // Drops the "x " and "y " prefixes to build the "6,62.2" position of the footer line.
        const std::string at = std::string(c.x).substr(2) + "," + std::string(c.y).substr(2);
        EXPECT_EQ(
            surface.operations,
            (Lines{"size 8", c.x, c.y, "line " + at + " \"File fam.ged Page 1\"", "size 10"}));
    }
}

TEST(PageFrame, PageBreakCarriesPositionColourAndUnderlineToTheNextPage) {
    RecordingSurface surface(96, 63);
    Options options = pageOptions(0.5f, 1, 0.5f, 0.5f);
    options.setNumber(slot::colourMode, 1);
    PageFrame frame(surface, options, kTexts, MainSizeRule::chart);
    surface.setForegroundColour({128, 0, 0});
    surface.setUnderline(true);
    surface.setCurrentX(20);
    surface.setCurrentY(59.5);
    surface.operations.clear();
    // The callback draws in the line colour with underline off, before the page footer; after
    // "page 2" the frame restores x, starts at the one-inch top margin (y 6) and puts back the
    // caller's colour and underline.
    frame.pageBreak([&] { surface.drawLine({5, 50}, {5, frame.bottomLimit()}); });
    EXPECT_EQ(surface.operations,
              (Lines{"colour 0,0,128", "underline off", "draw 5,50 to 5,60", "size 8", "x 6",
                     "y 60", "line 6,60 \"File fam.ged Page 1\"", "size 10", "page 2", "x 20",
                     "y 6", "colour 128,0,0", "underline on"}));
    EXPECT_EQ(surface.pageNumber(), 2);
}

TEST(PageFrame, ClosingFooterNamesTheFileAndTheDayOfPrinting) {
    RecordingSurface surface;
    PageFrame frame(surface, pageOptions(1, 0, 0.5f, 0), kTexts, MainSizeRule::chart);
    surface.setCurrentY(20);
    surface.operations.clear();
    frame.closingFooter();
    // Both footer lines are at 8 points, 0.8 apart, at the one-inch left margin x 12, and the size
    // returns to 10 afterwards.
    EXPECT_EQ(surface.operations,
              (Lines{"size 8", "x 12", "line 12,20 \"File fam.ged updated 01-Mar-24\"", "x 12",
                     "line 12,20.8 \"Printed on 05-Sep-26 using Kinloft v4.00\"", "size 10"}));

    // Two footer lines that would reach below the page footer's place go to
    // a new page, after the page footer of this one.
    surface.setCurrentY(61.5);
    surface.operations.clear();
    frame.closingFooter();
    // From y 61.5 the two lines would end at 63.1, past the limit of 62.2, so the page footer
    // prints at 62.2 and the closing lines start at y 0 on page 2.
    EXPECT_EQ(surface.count("line 12,62.2 \"File fam.ged Page 1\""), 1u);
    EXPECT_EQ(surface.count("page 2"), 1u);
    EXPECT_EQ(surface.count("line 12,0 \"File fam.ged updated"), 1u);
    EXPECT_EQ(surface.count("line 12,0.8 \"Printed on"), 1u);
}

TEST(PageFrame, AbortDiscardsTheDocumentUnlessTheSurfaceRefuses) {
    RecordingSurface surface;
    surface.printLine("page one");
    // A successful abort closes the document and nothing is delivered.
    EXPECT_TRUE(abortPrinting(surface));
    EXPECT_FALSE(surface.documentOpen());
    EXPECT_TRUE(surface.delivered.empty());

    RecordingSurface stubborn;
    stubborn.abortSucceeds = false;
    stubborn.printLine("page one");
    // When the surface turns the abort down, the document stays open and ending it still delivers
    // the page already printed.
    EXPECT_FALSE(abortPrinting(stubborn));
    EXPECT_TRUE(stubborn.documentOpen());
    stubborn.endDocument();
    EXPECT_EQ(stubborn.delivered, Lines{"line 0,0 \"page one\""});

    const Question question = printCancelQuestion();
    EXPECT_EQ(question.title, "Confirm Print Cancelling");
    EXPECT_EQ(question.text, "Cancel Printing?");
    EXPECT_EQ(question.buttons, Buttons::yesNo);
    EXPECT_EQ(question.icon, MessageIcon::question);
}

} // namespace
} // namespace kinloft
