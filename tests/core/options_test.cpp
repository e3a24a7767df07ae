/*
 * Tests Options, a numbered set of text slots with number, isSet and holdsNumber views plus margin
 * and font-size fields, and the way resetToDefaults and clearRepeatValues drive an OptionsHost.
 * RecordingHost logs each host call in order and answers the font questions from its fields. This
 * lets the tests fix both the default of every slot and the order in which a reset talks to the
 * windows.
 */
#include "core/options.h"

#include <gtest/gtest.h>

#include <map>

namespace kinloft {
namespace {

// Keeps a transcript of what the options asked of the windows.
class RecordingHost : public OptionsHost {
public:
    // These are the answers to the font questions; nullopt stands for a window that reports no
    // font.
    std::optional<std::string> mainWindowFont;
    std::optional<std::string> printerFont;
    // Every host call is logged here in the order it was made.
    std::vector<std::string> calls;

    std::optional<std::string> mainWindowFontName() override {
        calls.push_back("main window font");
        return mainWindowFont;
    }
    std::optional<std::string> printerFontName() override {
        calls.push_back("printer font");
        return printerFont;
    }
    // The log records whether the foreign-name field is shown, with its label when it is. This
    // host reports success every time.
    bool applyForeignNameLayout(const ForeignNameLayout &layout) override {
        calls.push_back(layout.shown ? "form with " + layout.label : "form without foreign name");
        return true;
    }
    // Only on or off is logged, not the value itself.
    void setRepeatValue(int slotNumber, const std::optional<std::string> &value) override {
        calls.push_back("repeat " + std::to_string(slotNumber) + (value ? " on" : " off"));
    }
};

// Every slot filled with something a reset must replace.
Options scribbledOptions() {
    // Every slot up to kOptionSlots gets text no default has, so any slot a reset skips would
    // still read "junk n".
    Options options;
    for (int n = 1; n <= kOptionSlots; ++n)
        options.setText(n, "junk " + std::to_string(n));
    options.leftMargin = options.topMargin = options.rightMargin = options.bottomMargin = 9;
    options.titleFontSize = options.mainFontSize = 99;
    return options;
}

TEST(Options, ResetGivesEverySlotItsDefault) {
    Options options = scribbledOptions();
    RecordingHost host;
    host.mainWindowFont = "MS Sans Serif";
    host.printerFont = "Arial";
    options.resetToDefaults(host);

    // Slot 5 takes the printer font's name. Slots missing from this map, such as 8 to 10, 25 and
    // 61 to 69, are not checked.
    std::map<int, std::string> expected = {
        {1, "0.5"}, {2, "0"},   {3, "0.5"},  {4, "0"},  {5, "Arial"}, {6, "18"},
        {7, "10"},  {11, "10"}, {12, "0.6"}, {13, "0"}, {14, "0"},    {15, "0"},
        {16, "0"},  {17, "1"},  {18, "1"},   {19, "0"}, {20, "1"},    {21, "0"},
        {22, "1"},  {23, "0"},  {24, "4"},   {26, "1"}, {27, "m"},    {31, "6"},
        {32, "0"},  {33, "0"},  {34, "0"},   {41, "0"}, {81, "0"},    {91, "alefbet"}};
    for (int n = 51; n <= 60; ++n)
        expected[n] = "";
    for (int n = 70; n <= 79; ++n)
        expected[n] = "0";
    for (int n = 82; n <= 85; ++n)
        expected[n] = "1";
    for (int n = 86; n <= 90; ++n)
        expected[n] = "2";
    for (int n = 92; n <= 100; ++n)
        expected[n] = "";
    for (const auto &[n, text] : expected) {
        SCOPED_TRACE(n);
        EXPECT_EQ(options.text(n), text);
    }
    // Numeric texts such as "0.5", "18" and "2" count as numbers, while "m" in slot 27 does not.
    for (int n : {1, 6, 12, 24, 41, 70, 82, 90})
        EXPECT_TRUE(options.holdsNumber(n)) << n;
    EXPECT_FALSE(options.holdsNumber(27));
    EXPECT_EQ(options.number(12), 0.6);
    // The margins follow slots 1 to 4, and the font sizes follow slots 6 and 7.
    EXPECT_FLOAT_EQ(options.leftMargin, 0.5f);
    EXPECT_FLOAT_EQ(options.topMargin, 0);
    EXPECT_FLOAT_EQ(options.rightMargin, 0.5f);
    EXPECT_FLOAT_EQ(options.bottomMargin, 0);
    EXPECT_EQ(options.titleFontSize, 18);
    EXPECT_EQ(options.mainFontSize, 10);
    EXPECT_TRUE(options.isSet(17));
    EXPECT_FALSE(options.isSet(13));
}

TEST(Options, ResetAsksForFontsThenLaysOutTheFormThenTurnsRepeatButtonsOff) {
    RecordingHost host;
    Options options = scribbledOptions();
    options.resetToDefaults(host);
    // Slots 51 to 60 are all cleared, but only 51 to 56 are reported to the host.
    EXPECT_EQ(host.calls, (std::vector<std::string>{
                              "main window font", "printer font", "form without foreign name",
                              "repeat 51 off", "repeat 52 off", "repeat 53 off", "repeat 54 off",
                              "repeat 55 off", "repeat 56 off"}));
}

// The printer font is asked second and wins whenever it answers. When neither window answers, the
// slot is left empty.
TEST(Options, ResetKeepsTheLastFontThatAnswers) {
    struct Case {
        std::optional<std::string> mainWindow, printer;
        std::string expected;
    } cases[] = {
        {"MS Sans Serif", "Arial", "Arial"},
        {"MS Sans Serif", std::nullopt, "MS Sans Serif"},
        {std::nullopt, "Arial", "Arial"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        RecordingHost host;
        host.mainWindowFont = c.mainWindow;
        host.printerFont = c.printer;
        Options options = scribbledOptions();
        options.resetToDefaults(host);
        EXPECT_EQ(options.text(slot::fontName), c.expected);
        EXPECT_EQ(options.text(slot::foreignFontName), "alefbet") << "later steps still run";
    }
}

TEST(Options, ClearingRepeatValuesTouchesSlots51To60Only) {
    RecordingHost host;
    Options options = scribbledOptions();
    options.clearRepeatValues(host);
    for (int n = 51; n <= 60; ++n)
        EXPECT_EQ(options.text(n), "") << n;
    // The neighbouring slots 50 and 61 keep their junk.
    EXPECT_EQ(options.text(50), "junk 50");
    EXPECT_EQ(options.text(61), "junk 61");
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"repeat 51 off", "repeat 52 off", "repeat 53 off",
                                        "repeat 54 off", "repeat 55 off", "repeat 56 off"}));
}

TEST(Options, SlotsReadAsNumbersFromTheStartOfTheirText) {
    struct Case {
        std::string text;
        double number;
    } cases[] = {{"", 0}, {"abc", 0}, {" 1.5 ", 1.5}, {"12abc", 12}, {"-0.25", -0.25}, {"1", 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Options options;
        options.setText(40, c.text);
        EXPECT_EQ(options.number(40), c.number);
        // The stored text stays exactly as given, spaces included.
        EXPECT_EQ(options.text(40), c.text);
        // isSet is true exactly when the text reads as the number 1.
        EXPECT_EQ(options.isSet(40), c.number == 1);
    }
}

} // namespace
} // namespace kinloft
