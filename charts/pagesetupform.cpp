/*
 * Holds the page setup dialog's controls as strings and flags, keeps the font samples and the
 * name-width estimate in step with them, and writes them into the options on O.K. Typing and spin
 * events update a box and then its sample size. The estimate is recomputed when the left or right
 * margin, the main size or the font changes. recompute measures on the printer surface in the
 * chosen font and size, then puts the printer's font back. confirm clamps the size boxes and
 * refuses bad input; store falls back to the options' own values for any box that is not a number.
 */
#include "charts/pagesetupform.h"

#include "charts/treeestimate.h"
#include "charts/typednumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace kinloft {

namespace {

// The four margin tables share the MarginBox order (left, top, right, bottom), so one index picks
// a box's slot, name, control and upper limit.
constexpr int kMarginSlots[4] = {slot::leftMargin, slot::topMargin, slot::rightMargin,
                                 slot::bottomMargin};
constexpr const char *kMarginBoxNames[4] = {"Left Margin", "Top Margin", "Right Margin",
                                            "Bottom Margin"};
constexpr const char *kMarginBoxObjects[4] = {"Text1", "Text2", "Text3", "Text4"};
// Left and right run to 5 inches, top and bottom to 7.
constexpr double kMarginHighest[4] = {5, 7, 5, 7};
constexpr double kMarginLowest = -1;

// The title spin steps down only while above kTitleSpinLowest, though leaving the box accepts down
// to kTitleLowest.
constexpr int kTitleLowest = 12, kTitleHighest = 32, kTitleSpinLowest = 16;
constexpr int kMainLowest = 8, kMainHighest = 20;

// Indexed by ColourRow: title, main, highlight.
constexpr int kColourSlots[3] = {slot::titleColour, slot::textColour, slot::highlightColour};

// A page setup value as the boxes show it: the float's shortest form, so
// 0.8 reads "0.8".
std::string floatText(float value) {
    // Comparing to 0 also catches -0, which to_chars would write as "-0".
    if (value == 0) return "0";
    char buffer[32];
    // Without a format, to_chars writes the shortest text that reads back as the same float.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string sizeText(double value) {
    return formatNumber(value);
}

// Inches for a message, to two decimals.
std::string inches(double value) {
    // Example: 1.236 gives 1.24.
    return formatNumber(std::round(value * 100) / 100);
}

int squareFrom(const Options &options, int slotNumber) {
    const double value = options.number(slotNumber);
    // Only whole numbers 0..6 name a square. A value of 2.5 or 7, or one that is not a number,
    // gives -1, meaning no square is enlarged.
    return value >= 0 && value <= 6 && value == std::floor(value) ? static_cast<int>(value) : -1;
}

// Leaving a size box: a number outside the range becomes the limit; other
// text stays for O.K. to refuse.
void leaveSize(std::string &box, int lowest, int highest) {
    const std::optional<double> value = typedNumber(box);
    // Text that is not a number is left for confirm to refuse.
    if (!value) return;
    if (*value < lowest) box = sizeText(lowest);
    if (*value > highest) box = sizeText(highest);
}

void stepSize(std::string &box, int step, int upBelow, int downAbove, int lowest, int highest) {
    const std::optional<double> value = typedNumber(box);
    if (!value) {
        // A box holding no number restarts at the far end: stepping up gives the lowest size,
        // stepping down the highest.
        box = sizeText(step > 0 ? lowest : highest);
        return;
    }
    // Up steps are capped at highest, so title 31 goes to 32. Down steps are not capped, only
    // blocked at or under downAbove: title 18 goes to 16 and stops there, and main 9 goes to 8.
    if (step > 0 && *value < upBelow) box = sizeText(std::min<double>(*value + step, highest));
    if (step < 0 && *value > downAbove) box = sizeText(*value + step);
}

std::int16_t roundedSize(double value) {
    // nearbyint follows the current rounding mode, which rounds ties to even by default, so 12.5
    // gives 12. Clamping before the cast keeps any size inside int16, and negatives become 0.
    const double rounded = std::nearbyint(value);
    return static_cast<std::int16_t>(std::clamp(rounded, 0.0, 32767.0));
}

Message notANumber(const std::string &box, const std::string &typed, const std::string &hint) {
    return {kNotANumberTitle, "\"" + std::string(trimmed(typed)) + "\" in the box '" + box +
                                      "' is not a number. " + hint,
            MessageIcon::warning};
}

} // namespace

Rgb squareColour(int number) {
    static constexpr Rgb kSquares[7] = {{0, 0, 0},     {0, 0, 255},   {0, 255, 0},  {0, 255, 255},
                                        {255, 0, 0},   {255, 0, 255}, {255, 255, 0}};
    return number >= 0 && number <= 6 ? kSquares[number] : Rgb{};
}

PageSetupForm::PageSetupForm(const Options &options, const std::string &printerFontName,
                             PageSurface *printer)
    : m_options(options), m_printer(printer) {
    titleSample.fontName = mainSample.fontName = printerFontName;
    titleSample.size = options.titleFontSize;
    mainSample.size = options.mainFontSize;
    titleSize = sizeText(options.titleFontSize);
    mainSize = sizeText(options.mainFontSize);
    margins = {floatText(options.leftMargin), floatText(options.topMargin),
               floatText(options.rightMargin), floatText(options.bottomMargin)};
    currentFont = printerFontName;
    for (int row = 0; row < 3; ++row) {
        // Each row's square comes from its colour slot, and the row colour comes from that square;
        // -1 gives squareColour's fallback.
        squares[static_cast<std::size_t>(row)] = squareFrom(options, kColourSlots[row]);
        rowColours[static_cast<std::size_t>(row)] =
            squareColour(squares[static_cast<std::size_t>(row)]);
    }
    // Any nonzero colour mode means colours, the same test printColoursFrom makes.
    colours = options.number(slot::colourMode) != 0;
    paintSamples();
}

void PageSetupForm::paintSamples() {
    // The highlight row has no sample. In all-black mode both samples are painted Rgb{}.
    titleSample.colour = colours ? rowColours[titleRow] : Rgb{};
    mainSample.colour = colours ? rowColours[mainRow] : Rgb{};
}

void PageSetupForm::setFonts(std::vector<std::string> names) {
    // In the order of the letters, whatever their case.
    std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        const std::string la = lowerAscii(a), lb = lowerAscii(b);
        // Names that are equal in lower case fall back to an exact comparison. This keeps names
        // differing only in case in a fixed order and puts exact duplicates next to each other for
        // unique.
        return la != lb ? la < lb : a < b;
    });
    // Only exact duplicates are removed, so "Serif" and "SERIF" both stay.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    fonts = std::move(names);
    // Indices into the old list no longer hold.
    selectedFont = -1;
}

void PageSetupForm::preset(MarginPreset preset) {
    const auto set = [this](const char *left, const char *top, const char *right,
                            const char *bottom) { margins = {left, top, right, bottom}; };
    switch (preset) {
    // The sheet and form zero presets give the same margins. The other form presets set only left
    // and right, with top and bottom at 0.
    case MarginPreset::sheetZero:
    case MarginPreset::formZero:
        set("0", "0", "0", "0");
        break;
    case MarginPreset::sheetHalfInch:
        set("0.5", "0.5", "0.5", "0.5");
        break;
    case MarginPreset::sheetEightTenths:
        set("0.8", "0.8", "0.8", "0.8");
        break;
    case MarginPreset::formHalfInch:
        set("0.5", "0", "0.5", "0");
        break;
    case MarginPreset::formEightTenths:
        set("0.8", "0", "0.8", "0");
        break;
    }
    recompute();
}

void PageSetupForm::typeMargin(MarginBox box, const std::string &text) {
    margins[static_cast<std::size_t>(box)] = text;
    // Top and bottom do not enter the width measured, so they leave the estimate alone.
    if (box == leftMarginBox || box == rightMarginBox) recompute();
}

void PageSetupForm::typeTitleSize(const std::string &text) {
    titleSize = text;
    // The sample follows only text that reads as a number; the title size plays no part in the
    // estimate.
    if (const std::optional<double> value = typedNumber(text)) titleSample.size = *value;
}

void PageSetupForm::typeMainSize(const std::string &text) {
    mainSize = text;
    if (const std::optional<double> value = typedNumber(text)) mainSample.size = *value;
    recompute();
}

void PageSetupForm::leaveTitleSize() {
    leaveSize(titleSize, kTitleLowest, kTitleHighest);
    // Run again so the sample takes the size the box was clamped to.
    typeTitleSize(titleSize);
}

void PageSetupForm::leaveMainSize() {
    leaveSize(mainSize, kMainLowest, kMainHighest);
    typeMainSize(mainSize);
}

void PageSetupForm::titleSizeUp() {
    stepSize(titleSize, 2, kTitleHighest, kTitleSpinLowest, kTitleLowest, kTitleHighest);
    typeTitleSize(titleSize);
}

void PageSetupForm::titleSizeDown() {
    stepSize(titleSize, -2, kTitleHighest, kTitleSpinLowest, kTitleLowest, kTitleHighest);
    typeTitleSize(titleSize);
}

void PageSetupForm::mainSizeUp() {
    stepSize(mainSize, 1, kMainHighest, kMainLowest, kMainLowest, kMainHighest);
    typeMainSize(mainSize);
}

void PageSetupForm::mainSizeDown() {
    stepSize(mainSize, -1, kMainHighest, kMainLowest, kMainLowest, kMainHighest);
    typeMainSize(mainSize);
}

void PageSetupForm::chooseFont(int index, bool screenCanShow, Prompter &ui) {
    // An index outside the list is ignored and the previous choice stays.
    if (index < 0 || static_cast<std::size_t>(index) >= fonts.size()) return;
    selectedFont = index;
    const std::string &name = fonts[static_cast<std::size_t>(index)];
    titleSample.fontName = mainSample.fontName = name;
    recompute();
    if (!screenCanShow)
        ui.tell({kScreenFontTitle, name + kScreenFontTail, MessageIcon::information});
}

void PageSetupForm::chooseAllBlack() {
    colours = false;
    paintSamples();
}

void PageSetupForm::chooseColours() {
    colours = true;
    paintSamples();
}

void PageSetupForm::clickSquare(ColourRow row, int number) {
    if (number < 0 || number > 6) return;
    squares[static_cast<std::size_t>(row)] = number;
    rowColours[static_cast<std::size_t>(row)] = squareColour(number);
    // Clicking a square also switches the dialog to colours.
    chooseColours();
}

void PageSetupForm::recompute() {
    if (!m_printer || m_printer->failure()) return;
    const std::optional<double> left = typedNumber(margins[leftMarginBox]);
    const std::optional<double> right = typedNumber(margins[rightMarginBox]);
    const std::optional<double> size = typedNumber(mainSize);
    // A margin or size that is not a number, or a size that is not positive, leaves the estimate's
    // text unchanged.
    if (!left || !right || !size || !(*size > 0)) return;
    PageSurface &printer = *m_printer;
    const std::string fontName = printer.fontName();
    const double fontSize = printer.fontSize();
    std::optional<TreeWidthFit> fit;
    // An empty sample font is measured in the printer's present font. A font the printer refuses
    // gives no estimate.
    if (mainSample.fontName.empty() || printer.setFontName(mainSample.fontName)) {
        printer.setFontSize(*size);
        // Margins in inches scale by 12 across, so margins of 0.5 and 0.5 take 12 units off the
        // page width.
        fit = namesAcross(printer, printer.pageWidth() - 12.0 * (*left + *right), m_options);
    }
    // The printer's font and size are restored even when measuring was skipped.
    if (printer.fontName() != fontName) printer.setFontName(fontName);
    printer.setFontSize(fontSize);
    if (fit) estimate = "( " + std::to_string(fit->namesPerPage) + " name-widths per page)";
}

bool PageSetupForm::refuse(Prompter &ui, const std::string &box, const Message &message) {
    refusedBox = box;
    ui.tell(message);
    return false;
}

bool PageSetupForm::confirm(Prompter &ui) {
    refusedBox.clear();
    // Leaving both boxes first clamps numeric sizes into range, so the checks below refuse only
    // text that is not a number.
    leaveTitleSize();
    leaveMainSize();
    std::array<double, 4> value{};
    for (std::size_t box = 0; box < 4; ++box) {
        const std::optional<double> typed = typedNumber(margins[box]);
        if (!typed)
            return refuse(ui, kMarginBoxObjects[box],
                          notANumber(kMarginBoxNames[box], margins[box],
                                     "Please type the margin in inches, for example 0.5."));
        // Margins are checked in box order and the first non-number is refused. Each value is
        // clamped to -1..limit before the room check, so a typed 9 in the left box counts as 5.
        value[box] = std::clamp(*typed, kMarginLowest, kMarginHighest[box]);
    }
    if (!typedNumber(titleSize))
        return refuse(ui, "Text5",
                      notANumber("Tree Title size", titleSize,
                                 "Please type a size in points from 12 to 32."));
    if (!typedNumber(mainSize))
        return refuse(ui, "Text6",
                      notANumber("Family Member Names size", mainSize,
                                 "Please type a size in points from 8 to 20."));
    if (m_printer && !m_printer->failure()) {
        const double across = m_printer->pageWidth();
        const double down = m_printer->pageHeight();
        // Example: a page 102 units across with left and right margins 5 and 4 gives 102 - 108 =
        // -6, which is refused. Without a printer both room checks are skipped.
        if (across - 12.0 * (value[leftMarginBox] + value[rightMarginBox]) <= 0)
            return refuse(ui, "Text1",
                          {kMarginsTooWideTitle,
                           "The left and right margins (" + inches(value[leftMarginBox]) +
                               " and " + inches(value[rightMarginBox]) +
                               " inches) leave no room across the page, which is " +
                               inches(across / 12.0) +
                               " inches wide. Please make them smaller.",
                           MessageIcon::warning});
        if (down - 6.0 * (value[topMarginBox] + value[bottomMarginBox]) <= 0)
            return refuse(ui, "Text2",
                          {kMarginsTooWideTitle,
                           "The top and bottom margins (" + inches(value[topMarginBox]) +
                               " and " + inches(value[bottomMarginBox]) +
                               " inches) leave no room down the page, which is " +
                               inches(down / 6.0) + " inches high. Please make them smaller.",
                           MessageIcon::warning});
    }
    return true;
}

bool PageSetupForm::store(Options &options, OptionsHost &host) const {
    float *mirrors[4] = {&options.leftMargin, &options.topMargin, &options.rightMargin,
                         &options.bottomMargin};
    for (std::size_t box = 0; box < 4; ++box) {
        // A box that is not a number keeps the working copy's value. Either way the value is
        // clamped to the same range confirm uses.
        const double value = std::clamp(typedNumber(margins[box]).value_or(*mirrors[box]),
                                        kMarginLowest, kMarginHighest[box]);
        *mirrors[box] = static_cast<float>(value);
        options.setNumber(kMarginSlots[box], value);
    }
    // With no entry chosen, the font slot is left as it was.
    if (selectedFont >= 0 && static_cast<std::size_t>(selectedFont) < fonts.size()) {
        const std::string &chosen = fonts[static_cast<std::size_t>(selectedFont)];
        std::string stored = chosen;
        // When the printer takes the font, the slot stores the name the printer reports, or the
        // chosen name if it reports none. Otherwise the chosen name itself is stored.
        if (host.setPrinterFont(chosen)) stored = host.printerFontName().value_or(chosen);
        options.setText(slot::fontName, stored);
    }
    // Sizes are rounded to whole points, so 10.6 stores 11. A box that is not a number keeps the
    // present size.
    options.titleFontSize = roundedSize(typedNumber(titleSize).value_or(options.titleFontSize));
    options.setNumber(slot::titleFontSize, options.titleFontSize);
    options.mainFontSize = roundedSize(typedNumber(mainSize).value_or(options.mainFontSize));
    options.setNumber(slot::mainFontSize, options.mainFontSize);
    options.setNumber(slot::colourMode, colours ? 1 : 0);
    for (int row = 0; row < 3; ++row)
        if (squares[static_cast<std::size_t>(row)] >= 0)
            options.setNumber(kColourSlots[row], squares[static_cast<std::size_t>(row)]);
    // Compares the stored font slot with the font the dialog opened on, so this is true whenever
    // they differ after storing.
    return options.text(slot::fontName) != currentFont;
}

} // namespace kinloft
