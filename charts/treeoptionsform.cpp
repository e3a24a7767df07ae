/*
 * Keeps the tree definition dialog's controls as plain values. The constructor reads them from the
 * options, and the spinner, leave and click handlers normalise them. recompute writes the current
 * controls into a copy of the opened options and measures how the printed tree fits the printer.
 * The constructor measures nothing, so the estimate labels stay empty until recompute runs. On
 * O.K., confirm normalises both generation boxes and refuses only text that holds no number; store
 * then writes every control into the options and reports which screen displays differ.
 */
#include "charts/treeoptionsform.h"

#include "charts/treeestimate.h"
#include "charts/typednumber.h"
#include "core/text.h"

#include <algorithm>
#include <cmath>

namespace kinloft {

namespace {

// The generation boxes take whole numbers from 3: up to 20 for trees and descendants charts, up to
// 7 for ancestry charts.
constexpr int kFewestGenerations = 3;
constexpr int kMostGenerations = 20;
constexpr int kMostAncestryGenerations = 7;

// Check3 and Check11: the religious/foreign name boxes.
constexpr int kTreeForeignNameBox = 3;
constexpr int kAncestryForeignNameBox = 11;
// A check value of 2 marks a greyed box, and store writes that 2 into the option as it stands.
constexpr int kGreyed = 2;

std::string wholeText(double value) {
    return formatNumber(value);
}

// Leaving a generations box: a number below or above the range becomes the
// limit, a fraction the nearest whole number; other text stays for O.K. to
// refuse.
void leaveBox(std::string &box, int lowest, int highest) {
    // Worked cases for the 3..20 box: 2 becomes 3, 25 becomes 20, 4.6 becomes 5, and 4.5 also
    // becomes 5 because std::round rounds halves away from zero; 7 stays as typed.
    const std::optional<double> value = typedNumber(box);
    if (!value) return;
    if (*value < lowest)
        box = wholeText(lowest);
    else if (*value > highest)
        box = wholeText(highest);
    else if (*value != std::floor(*value))
        box = wholeText(std::round(*value));
}

// The spinners step from the box's value; a box without a number starts
// again from the limit the step goes away from.
void stepBox(std::string &box, int step, int lowest, int highest) {
    // From 4.5, up gives 5 (floor plus one) and down gives 4 (ceiling less one). At or beyond the
    // limit in the step's direction the box does not move. An empty box goes to the lowest on up
    // and to the highest on down.
    const std::optional<double> value = typedNumber(box);
    if (!value) {
        box = wholeText(step > 0 ? lowest : highest);
        return;
    }
    if (step > 0 && *value < highest) box = wholeText(std::floor(*value) + 1);
    if (step < 0 && *value > lowest) box = wholeText(std::ceil(*value) - 1);
}

std::string notANumberText(const std::string &box, const std::string &group,
                           const std::string &typed, int highest) {
    // The quoted text is trimmed of blanks, and the message names the box label, its group and the
    // range, e.g. from 3 to 7 for the ancestry box.
    return "\"" + std::string(trimmed(typed)) + "\" in the box '" + box + "' (" + group +
           ") is not a number. Please type a whole number from " +
           std::to_string(kFewestGenerations) + " to " + std::to_string(highest) + ".";
}

} // namespace

// Box numbers outside 1..12 map to slot 0.
int checkSlot(int box) {
    switch (box) {
    case 1: return slot::repeatSurnames;
    case 2: return slot::showAlias;
    case 3: return slot::treeShowForeignName;
    case 4: return slot::showNumbers;
    case 5: return slot::showDates;
    case 6: return slot::showMarriageDates;
    case 7: return slot::showPlaces;
    case 8: return slot::showNotes;
    case 9: return slot::ancestryShowAlias;
    case 10: return slot::ancestryShowNumbers;
    case 11: return slot::ancestryShowForeignName;
    case 12: return slot::showRepeatedBranches;
    default: return 0;
    }
}

TreeOptionsForm::TreeOptionsForm(const Options &options, PageSurface *printer)
    : m_options(options), m_printer(printer) {
    generations = options.text(slot::maxGenerations);
    const double height = options.number(slot::treeHeightAdjustment);
    // An adjustment outside -3..3 opens as 0, and one inside is rounded, so 1.4 shows as 1.
    heightScroll = height >= -3 && height <= 3 ? static_cast<int>(std::lround(height)) : 0;
    const double width = options.number(slot::widthFactor);
    // A factor of 0.85 opens the scroll at 85; a factor outside 0.6..1.4 opens it at 100.
    widthScroll = width >= 0.6 && width <= 1.4 ? static_cast<int>(std::lround(width * 100)) : 100;
    for (int box = 1; box <= kTreeOptionChecks; ++box)
        checks[static_cast<std::size_t>(box)] = options.number(checkSlot(box)) != 0 ? 1 : 0;
    foreignNameEnabled = options.number(slot::foreignNameMode) != 0;
    // With the facility off, both of its boxes are greyed whatever the options hold, and setCheck
    // then ignores clicks on them.
    if (!foreignNameEnabled) {
        checks[kTreeForeignNameBox] = kGreyed;
        checks[kAncestryForeignNameBox] = kGreyed;
    }
    const double choice = options.number(slot::marriageSymbolChoice);
    // Only a whole number from 1 to 5 selects a symbol button. Anything else leaves none selected
    // (0), and store then keeps the stored symbol.
    symbolChoice = choice >= 1 && choice <= 5 && choice == std::floor(choice)
                       ? static_cast<int>(choice)
                       : 0;
    ownSymbol = options.text(slot::marriageSymbol);
    ancestryGenerations = options.text(slot::maxAncestryGenerations);
}

void TreeOptionsForm::generationsUp() {
    stepBox(generations, 1, kFewestGenerations, kMostGenerations);
}

void TreeOptionsForm::generationsDown() {
    stepBox(generations, -1, kFewestGenerations, kMostGenerations);
}

void TreeOptionsForm::leaveGenerations() {
    leaveBox(generations, kFewestGenerations, kMostGenerations);
}

void TreeOptionsForm::ancestryGenerationsUp() {
    stepBox(ancestryGenerations, 1, kFewestGenerations, kMostAncestryGenerations);
}

void TreeOptionsForm::ancestryGenerationsDown() {
    stepBox(ancestryGenerations, -1, kFewestGenerations, kMostAncestryGenerations);
}

void TreeOptionsForm::leaveAncestryGenerations() {
    leaveBox(ancestryGenerations, kFewestGenerations, kMostAncestryGenerations);
}

void TreeOptionsForm::typeOwnSymbol(const std::string &text) {
    ownSymbol = text;
    // Typing selects the fifth button, so store writes this text as the marriage symbol.
    symbolChoice = 5;
}

void TreeOptionsForm::chooseSymbol(int choice) {
    if (choice >= 1 && choice <= 5) symbolChoice = choice;
}

void TreeOptionsForm::setCheck(int box, bool ticked) {
    if (box < 1 || box > kTreeOptionChecks) return;
    if (!foreignNameEnabled && (box == kTreeForeignNameBox || box == kAncestryForeignNameBox))
        return;
    checks[static_cast<std::size_t>(box)] = ticked ? 1 : 0;
    // Only boxes 2 to 8 redo the estimate; a click on any other box just changes its value.
    if (box >= 2 && box <= 8) recompute();
}

void TreeOptionsForm::setHeightScroll(int value) {
    heightScroll = std::clamp(value, -3, 3);
    recompute();
}

void TreeOptionsForm::setWidthScroll(int value) {
    widthScroll = std::clamp(value, 60, 140);
    recompute();
}

void TreeOptionsForm::recompute() {
    if (!m_printer) return;
    // The controls are stored into a copy, so measuring never changes the options the form was
    // opened on.
    Options candidate = m_options;
    store(candidate);
    const std::optional<TreeHeightFit> height = treeHeightFit(*m_printer, candidate);
    const std::optional<TreeWidthFit> width = treeWidthFit(*m_printer, candidate);
    if (!height || !width) return;
    // E.g. a fit of 6 generations and 4 names shows "6 gens" and "4 names per page".
    generationsEstimate = std::to_string(height->generations) + " gens";
    namesEstimate = std::to_string(width->namesPerPage) + " names per page";
}

bool TreeOptionsForm::confirm(Prompter &ui) {
    refusedBox.clear();
    // Normalising first means an out-of-range number is clamped rather than refused (25 is
    // accepted as 20), so only text without a number reaches the messages below.
    leaveGenerations();
    leaveAncestryGenerations();
    // Text5 is checked first, so when both boxes are bad only its message shows and it takes the
    // focus.
    if (!typedNumber(generations)) {
        refusedBox = "Text5";
        ui.tell({kNotANumberTitle,
                 notANumberText(kGenerationsLabel, kTreeOptionsGroupTitle, generations,
                                kMostGenerations),
                 MessageIcon::warning});
        return false;
    }
    if (!typedNumber(ancestryGenerations)) {
        refusedBox = "Text3";
        ui.tell({kNotANumberTitle,
                 notANumberText(kGenerationsLabel, kAncestryOptionsGroupTitle,
                                ancestryGenerations, kMostAncestryGenerations),
                 MessageIcon::warning});
        return false;
    }
    return true;
}

ChangedDisplays TreeOptionsForm::store(Options &options) const {
    // The snapshot lets each display flag compare the old and new values of the same options.
    const Options before = options;
    options.setText(slot::maxGenerations, generations);
    for (int box = 1; box <= kTreeOptionChecks; ++box)
        options.setNumber(checkSlot(box), checks[static_cast<std::size_t>(box)]);
    // A choice of 0 writes neither the symbol number nor its text, leaving the stored marriage
    // symbol as it was.
    if (symbolChoice >= 1 && symbolChoice <= 4) {
        options.setNumber(slot::marriageSymbolChoice, symbolChoice);
        options.setText(slot::marriageSymbol,
                        kMarriageSymbols[static_cast<std::size_t>(symbolChoice - 1)]);
    } else if (symbolChoice == 5) {
        options.setNumber(slot::marriageSymbolChoice, 5);
        options.setText(slot::marriageSymbol, ownSymbol);
    }
    options.setNumber(slot::treeHeightAdjustment, heightScroll);
    // E.g. scroll 85 stores a width factor of 0.85.
    options.setNumber(slot::widthFactor, widthScroll / 100.0);
    options.setText(slot::maxAncestryGenerations, ancestryGenerations);

    const auto changed = [&](int n) { return before.number(n) != options.number(n); };
    // What the screen displays show besides the tick boxes: the number of
    // generations and the marriage symbol.
    const bool shared = changed(slot::repeatSurnames) || changed(slot::showRepeatedBranches) ||
                        changed(slot::maxGenerations) ||
                        before.text(slot::marriageSymbol) != options.text(slot::marriageSymbol);
    ChangedDisplays displays;
    // The descendants chart also reacts to dates, marriage dates and notes. The family tree reacts
    // only to the shared values, and the ancestry chart only to its alias and foreign name boxes.
    displays.descendantsChart = shared || changed(slot::showDates) ||
                                changed(slot::showMarriageDates) || changed(slot::showNotes);
    displays.familyTree = shared;
    displays.ancestryChart =
        changed(slot::ancestryShowAlias) || changed(slot::ancestryShowForeignName);
    return displays;
}

} // namespace kinloft
