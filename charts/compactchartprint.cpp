/*
 * Draws the compact descendants chart onto a page surface as the shared DescendantWalk visits the
 * tree, and wraps that drawing in the whole print job of prompts, banners and outcome.
 * chartColumns fixes the indent of each generation. ChartPrinter gives the walk callbacks that
 * print each person, spouse, "(see above)" and a spouse's next marriage. It remembers, per
 * connector kind and per level, where an unfinished connector line starts, so the next entry or a
 * page break can finish it. printDescendantsChart counts the names, asks about length and title,
 * calls printChartPages and turns the PrintEnd into a banner.
 */
#include "charts/compactchartprint.h"

#include "charts/charttexts.h"
#include "charts/compactchart.h"
#include "core/text.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kinloft {

// Each margin counts 12 units. The usable width less 40 is split into 12 steps and scaled.
// Example: page width 200, margins 1 and 1, factor 1 give width 176 and genStep 136 / 12 ≈ 11.33.
ChartColumns chartColumns(const PageSurface &surface, const Options &options) {
    ChartColumns columns;
    columns.left = 12.0 * options.leftMargin;
    const double width =
        surface.pageWidth() - 12.0 * (double{options.leftMargin} + double{options.rightMargin});
    double factor = options.number(slot::widthFactor);
    // Only a factor strictly between 0.5 and 1.5 is used; anything else, NaN included, falls back
    // to 1.
    if (!(factor > 0.5 && factor < 1.5)) factor = 1;
    columns.genStep = (width - 40) * factor / 12;
    return columns;
}

namespace {

// Printed note lines show at most this many characters of the tree note.
constexpr std::size_t kPaperNoteLength = 40;

// The three kinds of pending connector lines, one of each per level.
enum ConnectorKind { siblingLine = 0, marriageLine = 1, otherMarriageLine = 2 };
// Indexed by ConnectorKind: sibling lines are solid, marriage lines dash-dot, other-marriage lines
// dotted.
constexpr std::array<DrawStyle, 3> kConnectorStyle = {DrawStyle::solid, DrawStyle::dashDot,
                                                      DrawStyle::dotted};

bool hidesDescendants(const Individual &ind) {
    return (ind.printTags & kTagHideDescendants) != 0;
}
bool isHighlighted(const Individual &ind) {
    return (ind.printTags & kTagHighlight) != 0;
}

std::string trimmedText(const std::string &text) {
    return std::string(trimmed(text));
}

} // namespace

std::string printedDateText(const Individual &ind, const Options &options) {
    const bool dates = options.isSet(slot::showDates);
    const bool places = options.isSet(slot::showPlaces);
    const bool birth = dates && !ind.birthDate.empty();
    const bool death = dates && !ind.deathDate.empty();
    const std::string birthPlace = places ? trimmedText(ind.birthPlace) : std::string();
    const std::string deathPlace = places ? trimmedText(ind.deathPlace) : std::string();

    std::string text;
    if (birth) {
        text = ind.birthDate.str();
        if (!birthPlace.empty()) text += " (" + birthPlace + ")";
        text += "-";
    } else if (!birthPlace.empty()) {
        text = "(b " + birthPlace + ") ";
    }
    if (death) {
        if (!birth) text += "d ";
        text += ind.deathDate.str();
        if (!deathPlace.empty()) text += " (" + deathPlace + ")";
    } else if (!deathPlace.empty()) {
        text += " (d " + deathPlace + ")";
    }
    return text;
}

namespace {

// Prints the chart while the walk runs.
class ChartPrinter {
public:
    ChartPrinter(PageSurface &surface, const Database &db, Options &options,
                 const FrameTexts &texts, const PrintHooks &hooks, std::size_t nameLimit)
        : m_nameLimit(nameLimit), m_s(surface), m_frame(surface, options, texts, MainSizeRule::chart), m_db(db),
          m_options(options), m_hooks(hooks), m_columns(chartColumns(surface, options)),
          m_symbol(marriageSymbol(options)) {}

    PrintResult run(DescendantWalk &walk, std::int16_t subject, const std::string &title);

private:
    // Connector state.
    bool isOpen(int kind, int level) const {
        // An open connector has its start point more than 0.02 below the frame top. close parks
        // the point exactly at topY.
        return pending(kind, level).y > m_frame.topY() + 0.02;
    }
    CellPoint &pending(int kind, int level) {
        return m_pending[static_cast<std::size_t>(kind)][static_cast<std::size_t>(level)];
    }
    const CellPoint &pending(int kind, int level) const {
        return m_pending[static_cast<std::size_t>(kind)][static_cast<std::size_t>(level)];
    }
    void close(int kind, int level) { pending(kind, level) = {0, m_frame.topY()}; }

    // Setters that only call the surface for a change.
    void useColour(Rgb colour) {
        if (m_s.foregroundColour() != colour) m_s.setForegroundColour(colour);
    }
    void useStyle(DrawStyle style) {
        if (m_s.drawStyle() != style) m_s.setDrawStyle(style);
    }
    void useBold(bool on) {
        if (m_s.bold() != on) m_s.setBold(on);
    }
    void useItalic(bool on) {
        if (m_s.italic() != on) m_s.setItalic(on);
    }
    void useUnderline(bool on) {
        if (m_s.underline() != on) m_s.setUnderline(on);
    }
    void moveTo(double x, double y) {
        m_s.setCurrentX(x);
        m_s.setCurrentY(y);
    }

    bool showsNotes() const { return m_options.isSet(slot::showNotes); }
    int linesNeeded(const Individual &ind) const {
        // Two lines when a note line will follow, so the page check keeps the name and its note on
        // one page.
        return showsNotes() && !ind.treeNote.empty() ? 2 : 1;
    }

    void labels();
    void pageCheck(int level, int lines);
    // The text of an entry from here on runs between `indent` and the right
    // edge; a continuation line gets the page check of level `level`.
    void startText(int level, double indent);
    void text(const std::string &piece) { m_flow->print(piece); }
    void textLine(const std::string &piece) { m_flow->printLine(piece); }
    void startEntry(int level, double x, const Individual &ind, bool personEntry);
    void continuePendingLines(int level);

    StepResult personEntry(const DescendantWalk &w, int level);
    StepResult spouseEntry(const DescendantWalk &w, int level);
    StepResult seeAbove(int level);
    StepResult otherMarriageEntry(int level);
    void personColour(const Individual &ind);
    void printMarriagePart(const Family &family);
    void printForeignName(const Individual &ind, bool leadingBlank);
    void printPartner(const Individual &ind, std::int16_t number, const Family &family);
    void printNoteLine(const Individual &ind, int level, double x);
    // The end of a person's or partner's entry line: alias and dates in
    // italics, the hide mark.
    void printAliasAndDates(const Individual &ind);
    // Any surface failure ends the walk after the entry that met it.
    StepResult afterEntry() const { return m_s.failure() ? StepResult::stop : StepResult::proceed; }
    // Counts a name about to be printed; false (and the chart is cut) once
    // the limit is reached.
    bool takeName() {
        // Once the limit is reached every later name fails too. m_cut records that, and the first
        // name past the limit stops the walk.
        if (m_names >= m_nameLimit) {
            m_cut = true;
            return false;
        }
        ++m_names;
        return true;
    }
    std::size_t m_nameLimit;
    std::size_t m_names = 0;
    bool m_cut = false;

    std::int16_t validFamily(std::int16_t f) const {
        // A number outside 1..lastFamily, or one without a slot in the database, becomes 0.
        return f >= 1 && f <= m_db.lastFamily && m_db.hasFamilySlot(f) ? f : 0;
    }
    // Family 0 stands for "no family": no partner, no date, no notes.
    const Family &familyOrNone(std::int16_t f) const {
        static const Family kNoFamily;
        return validFamily(f) != 0 ? m_db.family(f) : kNoFamily;
    }
    std::int16_t validIndividual(std::int16_t n) const {
        return n >= 1 && n <= m_db.lastIndividual && m_db.hasIndividualSlot(n) ? n : 0;
    }

    PageSurface &m_s;
    PageFrame m_frame;
    const Database &m_db;
    Options &m_options;
    const PrintHooks &m_hooks;
    ChartColumns m_columns;
    std::string m_symbol;
    // Start points of unfinished connectors, indexed by ConnectorKind and then by walk level.
    std::array<std::array<CellPoint, kWalkRows>, 3> m_pending{};
    // Per level: the spouse's next marriage after the one walked, and its partner.
    std::array<std::int16_t, kWalkRows> m_laterFamily{};
    std::array<std::int16_t, kWalkRows> m_laterPartner{};
    std::optional<TextFlow> m_flow;
    // Level of the last printed person or named spouse; a person at that same level gets a
    // half-line gap first.
    int m_lastEntryLevel = 0;
    bool m_cancelled = false;
    // Set when a failed font switch turned the foreign-name option off; run copies it into the
    // result.
    bool m_foreignNameOff = false;
};

void ChartPrinter::labels() {
    useColour(m_frame.colours().line);
    useItalic(true);
    // The labels start 3 units right of the frame edge, in italics and the line colour.
    const double x0 = m_frame.leftX() + 3;
    m_s.setCurrentX(x0);
    m_s.printLine("Subject");
    std::vector<const char *> names = {"Children", "Grandchildren"};
    // The third label appears only when the walk goes past three generations.
    if (maxGenerationsFrom(m_options) > 3) names.push_back("Greatgrandchildren .....");
    useStyle(DrawStyle::solid);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Each label sits one line lower and one generation step further right than the one
        // before. To its left is a small L-shaped tick: down half a line, then right to 0.3 before
        // the text.
        const double x = x0 + static_cast<double>(i + 1) * m_columns.genStep;
        const double y = m_s.currentY();
        m_s.drawLine({x - 1.8, y}, {x - 1.8, y + 0.5});
        m_s.drawLineTo({x - 0.3, y + 0.5});
        moveTo(x, y);
        m_s.printLine(names[i]);
    }
    useColour(m_frame.colours().text);
    useItalic(false);
    // A blank line in the text colour separates the labels from the first entry.
    m_s.printLine(" ");
    m_s.setCurrentX(m_frame.leftX());
}

void ChartPrinter::continuePendingLines(int level) {
    const double bottom = m_frame.bottomLimit();
    // Only levels 1..level are carried over, the ones whose lines can still reach an entry at this
    // depth.
    for (int v = 1; v <= level; ++v) {
        for (int kind = siblingLine; kind <= otherMarriageLine; ++kind) {
            if (!isOpen(kind, v)) continue;
            CellPoint &from = pending(kind, v);
            useStyle(kConnectorStyle[static_cast<std::size_t>(kind)]);
            m_s.drawLine(from, {from.x, bottom});
            // Restarts 0.04 below topY, past the 0.02 threshold, so the line stays open and the
            // next entry draws from the top of the new page.
            from.y = m_frame.topY() + 0.04;
        }
    }
}

void ChartPrinter::pageCheck(int level, int lines) {
    // Example: currentY 60.5, a two-line entry and bottom limit 62 break the page, since 62.5 >
    // 62.
    if (m_s.currentY() + lines > m_frame.bottomLimit())
        m_frame.pageBreak([this, level] { continuePendingLines(level); });
}

void ChartPrinter::startText(int level, double indent) {
    // Each wrapped line runs the same page check as a one-line entry of this level, so connectors
    // continue across a break in the middle of an entry.
    m_flow.emplace(m_s, indent, m_frame.textRightEdge(), [this, level] { pageCheck(level, 1); });
}

void ChartPrinter::startEntry(int level, double x, const Individual &ind, bool personEntry) {
    m_s.setCurrentX(x);
    const int lines = linesNeeded(ind);
    pageCheck(level, lines);
    if (personEntry && m_lastEntryLevel == level) {
        m_s.setCurrentY(m_s.currentY() + 0.5);
        // Checked again, because the half-line gap can push an entry that fitted past the bottom
        // limit.
        pageCheck(level, lines);
    }
}

void ChartPrinter::personColour(const Individual &ind) {
    // With an all-black palette, a highlighted person is underlined instead of coloured.
    if (isHighlighted(ind) && m_frame.colours().allBlack) {
        useColour(kBlack);
        useUnderline(true);
    } else {
        useColour(isHighlighted(ind) ? m_frame.colours().highlight : m_frame.colours().text);
        useUnderline(false);
    }
}

void ChartPrinter::printForeignName(const Individual &ind, bool leadingBlank) {
    if (!m_options.isSet(slot::treeShowForeignName)) return;
    const std::string name = trimmedText(ind.foreignName);
    if (name.empty()) return;
    const double mode = m_options.number(slot::foreignNameMode);
    const std::string shown = (leadingBlank ? " " : "") + name + " ";
    // Mode above 1 prints in the foreign font, mode 1 in the current font, and any lower mode
    // prints nothing.
    if (mode > 1) {
        const std::string previous = m_s.fontName();
        if (!m_s.setFontName(m_options.text(slot::foreignFontName))) {
            // The option stays off until it is set again.
            m_options.setNumber(slot::treeShowForeignName, 0);
            // run reports this in foreignNameSwitchedOff so the caller knows the option changed.
            m_foreignNameOff = true;
            return;
        }
        text(shown);
        // The previous font comes back so the dates after the name print as before.
        m_s.setFontName(previous);
    } else if (mode == 1) {
        text(shown);
    }
}

void ChartPrinter::printNoteLine(const Individual &ind, int level, double x) {
    if (!showsNotes() || ind.treeNote.empty()) return;
    // The entry's own page check left room for the note unless the entry
    // needed more than its one line.
    pageCheck(level, 1);
    m_s.setCurrentX(x);
    TextFlow note(m_s, x, m_frame.textRightEdge(), [this, level] { pageCheck(level, 1); });
    note.printLine(std::string(leftCharacters(ind.treeNote, kPaperNoteLength)));
}

void ChartPrinter::printMarriagePart(const Family &family) {
    const std::string part = marriagePart(m_options, family);
    // A lone blank (no shown date) is printed without switching italics on and off.
    if (part == " ") {
        text(part);
        return;
    }
    useItalic(true);
    text(part);
    useItalic(false);
}

// Name, number, family notes, foreign name, alias and dates of a spouse or
// of a spouse's other partner.
void ChartPrinter::printPartner(const Individual &ind, std::int16_t number, const Family &family) {
    text(chartField(ind.forenames) + " ");
    // Male surnames are bold, and bold is turned off again before the number.
    useBold(ind.isMale());
    text(chartField(ind.surname) + " ");
    useBold(false);
    if (m_options.isSet(slot::showNumbers)) text("[" + std::to_string(number) + "] ");
    if (showsNotes()) {
        const std::string notes = trimmedText(family.familyNotes);
        // A blank on either side: the dates follow at once.
        if (!notes.empty()) text(" " + notes + " ");
    }
    printForeignName(ind, false);
    printAliasAndDates(ind);
}

void ChartPrinter::printAliasAndDates(const Individual &ind) {
    useItalic(true);
    if (m_options.isSet(slot::showAlias)) {
        const std::string alias = trimmedText(ind.alias);
        if (!alias.empty()) text(alias + " ");
    }
    // printLine ends the entry line, so a note or the next entry starts on a fresh line. " >"
    // marks someone whose descendants are hidden.
    textLine(printedDateText(ind, m_options) + (hidesDescendants(ind) ? " >" : ""));
    useItalic(false);
}

StepResult ChartPrinter::personEntry(const DescendantWalk &w, int level) {
    // The yield and the cancel poll run once per person, before the name is counted, so a
    // cancelled print counts no name for it.
    if (m_hooks.yield) m_hooks.yield();
    if (m_hooks.cancelled && m_hooks.cancelled()) {
        m_cancelled = true;
        return StepResult::stop;
    }
    if (!takeName()) return StepResult::stop;
    const WalkRow &row = w.row(level);
    const Individual &ind = m_db.individual(row.person);
    const double x = m_columns.entryX(level);
    // m_lastEntryLevel is updated after startEntry, so the gap test compares this entry with the
    // one printed before it.
    startEntry(level, x, ind, true);
    m_lastEntryLevel = level;

    const double y = m_s.currentY();
    useColour(m_frame.colours().line);
    useStyle(DrawStyle::solid);
    // The tick's corner is (x-1.8, y+0.5). A first child also gets a short stub up to y. A later
    // sibling draws the vertical back up to the corner left by the previous sibling, or to the
    // page top after a break. Its own corner stays pending only while more siblings follow.
    if (row.childIndex == 1) m_s.drawLine({x - 1.8, y + 0.5}, {x - 1.8, y});
    m_s.drawLine({x - 0.3, y + 0.5}, {x - 1.8, y + 0.5});
    if (isOpen(siblingLine, level)) m_s.drawLine({x - 1.8, y + 0.5}, pending(siblingLine, level));
    if (row.moreChildren == 1)
        pending(siblingLine, level) = {x - 1.8, y + 0.5};
    else
        close(siblingLine, level);
    // Drawing moves the surface's current point, so the text position is set again.
    moveTo(x, y);

    personColour(ind);
    startText(level, x);
    text(chartField(ind.forenames) + " ");
    if (showsSurname(ind, w.row(level - 1).fatherSurname, m_options)) {
        useBold(ind.isMale());
        text(chartField(ind.surname) + " ");
        useBold(false);
    }
    if (m_options.isSet(slot::showNumbers)) text("[" + std::to_string(row.person) + "] ");
    printForeignName(ind, true);
    printAliasAndDates(ind);
    // The note line follows the dates, under the name at the same x.
    printNoteLine(ind, level, x);
    // Colour and underline go back to plain text so the next entry starts unstyled.
    useColour(m_frame.colours().text);
    useUnderline(false);
    return afterEntry();
}

StepResult ChartPrinter::spouseEntry(const DescendantWalk &w, int level) {
    const WalkRow &row = w.row(level);
    const Individual &person = m_db.individual(row.person);
    const Individual &spouse = m_db.individual(row.spouse);
    const Family &family = familyOrNone(row.family);
    // A spouse with neither forename nor surname counts no name and prints nothing, though the
    // connector points below are still set.
    const bool named = !chartField(spouse.forenames).empty() || !chartField(spouse.surname).empty();
    if (named && !takeName()) return StepResult::stop;

    // The spouse's next marriage after this one, searched from the end.
    m_laterFamily[static_cast<std::size_t>(level)] = 0;
    m_laterPartner[static_cast<std::size_t>(level)] = 0;
    // Example: if slots 1..3 of spouseFamilies hold 7, 9 and 12 and this family is 9, k = 2
    // matches. Family 12 is remembered, with its wife when the spouse is male and its husband
    // otherwise. Searching from the end means the last slot wins when a family appears twice.
    if (row.spouse != 0 && row.family != 0) {
        // The count is clamped so the index stays inside spouseFamilies even when marriageCount is
        // out of range.
        const int count = std::clamp<int>(spouse.marriageCount, 0, kMaxMarriages);
        for (int k = count; k >= 1; --k) {
            if (spouse.spouseFamilies[static_cast<std::size_t>(k)] != row.family) continue;
            const std::int16_t later =
                k < count ? validFamily(spouse.spouseFamilies[static_cast<std::size_t>(k + 1)]) : 0;
            if (later != 0) {
                const Family &laterFamily = m_db.family(later);
                m_laterFamily[static_cast<std::size_t>(level)] = later;
                m_laterPartner[static_cast<std::size_t>(level)] =
                    validIndividual(spouse.isMale() ? laterFamily.wife : laterFamily.husband);
            }
            break;
        }
    }

    const double x = m_columns.entryX(level);
    startEntry(level, x, spouse, false);
    const double y = m_s.currentY();
    // The dash-dot line joins the previous marriage's entry to this one.
    if (isOpen(marriageLine, level)) {
        useColour(m_frame.colours().line);
        useStyle(DrawStyle::dashDot);
        m_s.drawLine(pending(marriageLine, level), {x, y});
        moveTo(x, y);
    }
    // The lines to the next marriage start below the entry's last line, so
    // they are closed while the entry prints and may break a page.
    close(marriageLine, level);
    close(otherMarriageLine, level);
    const auto openBelowEntry = [&](double lastLineTop) {
        // Both start points sit one line below the top of the entry's last line; the
        // other-marriage line starts 0.6 further right.
        if (row.moreMarriages == 1) pending(marriageLine, level) = {x, lastLineTop + 1};
        if (m_laterFamily[static_cast<std::size_t>(level)] != 0)
            pending(otherMarriageLine, level) = {x + 0.6, lastLineTop + 1};
    };

    // No partner: nothing is printed for the spouse.
    if (!named) {
        // An unnamed spouse leaves its start points at the current y, so the next marriage's line
        // begins from here.
        openBelowEntry(y);
        return afterEntry();
    }
    m_lastEntryLevel = level;

    useColour(m_frame.colours().text);
    useUnderline(false);
    std::string symbol = m_symbol;
    // A person married more than once gets the marriage index after the symbol, as on screen.
    if (person.marriageCount != 1) symbol += std::to_string(row.marriageIndex);
    startText(level, x);
    text(symbol);
    printMarriagePart(family);
    if (isHighlighted(spouse)) {
        // A highlighted spouse is always red and underlined; personColour's all-black case does
        // not apply here.
        useColour(paletteColour(kPaletteRed));
        useUnderline(true);
    }
    printPartner(spouse, row.spouse, family);
    // Taken from the flow's last wrapped line before the note prints, so the connectors start
    // under the name text.
    openBelowEntry(m_flow->lineTop());
    printNoteLine(spouse, level, x);
    return afterEntry();
}

StepResult ChartPrinter::seeAbove(int level) {
    const double x = m_columns.entryX(level);
    // Printed at this level's column, on a line of its own after the repeated family's entry.
    m_s.setCurrentX(x);
    // Kept above the bottom limit like every other line, so it never runs
    // into the page footer.
    pageCheck(level, 1);
    useColour(m_frame.colours().text);
    useUnderline(false);
    startText(level, x);
    textLine("(see above)");
    return afterEntry();
}

StepResult ChartPrinter::otherMarriageEntry(int level) {
    const std::int16_t later = m_laterFamily[static_cast<std::size_t>(level)];
    // Nothing is printed when the spouse had no later marriage at this level.
    if (later == 0) return StepResult::proceed;
    if (!takeName()) return StepResult::stop;
    const std::int16_t partnerNumber = m_laterPartner[static_cast<std::size_t>(level)];
    const Individual &partner = m_db.individual(partnerNumber);
    const Family &family = familyOrNone(later);
    // Indented 3.6 past the level's column. Its dotted blue connector starts at the point 0.6
    // right of the spouse's entry.
    const double x = m_columns.entryX(level) + 3.6;
    startEntry(level, x, partner, false);
    const double y = m_s.currentY();
    if (isOpen(otherMarriageLine, level)) {
        useColour(paletteColour(kPaletteBlue));
        useStyle(DrawStyle::dotted);
        m_s.drawLine(pending(otherMarriageLine, level), {x, y});
        moveTo(x, y);
    }
    close(otherMarriageLine, level);

    // The symbol and marriage text print in palette colour 0; personColour then picks the
    // partner's colour.
    useColour(paletteColour(0));
    useUnderline(false);
    startText(level, x);
    text(m_symbol);
    printMarriagePart(family);
    personColour(partner);
    printPartner(partner, partnerNumber, family);
    printNoteLine(partner, level, x);
    useColour(m_frame.colours().text);
    useUnderline(false);
    return afterEntry();
}

PrintResult ChartPrinter::run(DescendantWalk &walk, std::int16_t subject,
                              const std::string &title) {
    PrintResult result;
    // A walk already running leaves the surface untouched and reports busy.
    if (walk.isRunning()) {
        result.end = PrintEnd::busy;
        return result;
    }
    // Every connector of every level starts closed, at the frame top, so nothing from an earlier
    // run is drawn.
    for (int kind = siblingLine; kind <= otherMarriageLine; ++kind)
        for (int level = 0; level < kWalkRows; ++level)
            close(kind, level);

    m_s.setCharacterScale();
    // The Cancel Print button is shown before the first page is drawn and hidden again on every
    // return path below.
    if (m_hooks.showPrintCancel) m_hooks.showPrintCancel(true);
    m_frame.titleBlock(title);
    labels();

    WalkSteps steps;
    steps.person = [this](const DescendantWalk &w, int level) { return personEntry(w, level); };
    steps.walkMarriages = [this](const DescendantWalk &w, int level) {
        const Individual &ind = m_db.individual(w.row(level).person);
        return !hidesDescendants(ind) && ind.marriageCount > 0;
    };
    steps.spouse = [this](const DescendantWalk &w, int level) { return spouseEntry(w, level); };
    steps.mayDescend = [this](const DescendantWalk &w, int level) {
        return !hidesDescendants(m_db.individual(w.row(level).spouse));
    };
    steps.repeatedFamily = [this](const DescendantWalk &, int level) { return seeAbove(level); };
    steps.marriageDone = [this](const DescendantWalk &, int level) {
        return otherMarriageEntry(level);
    };
    // If the surface already failed in the title block or labels, the walk is skipped.
    if (!m_s.failure())
        walk.run(m_db, subject,
                 walkRulesFrom(m_options, RepeatedFamilyTest::first, FatherSurnameMode::asStored),
                 steps);
    result.foreignNameSwitchedOff = m_foreignNameOff;

    if (m_cancelled) {
        // The Cancel Print click has discarded the document already.
        if (m_s.documentOpen()) m_s.abortDocument();
        if (m_hooks.showPrintCancel) m_hooks.showPrintCancel(false);
        result.end = PrintEnd::cancelled;
        return result;
    }
    result.cut = m_cut;
    // The cut note gives m_nameLimit, the count at which takeName refused. It prints at level 1's
    // column after its own page check.
    if (m_cut && !m_s.failure()) {
        // Where the names stop, the page says why.
        const double x = m_columns.entryX(1);
        m_s.setCurrentX(x);
        pageCheck(1, 1);
        useColour(m_frame.colours().text);
        useUnderline(false);
        useItalic(false);
        useBold(false);
        startText(1, x);
        textLine(printedChartCutText(m_nameLimit));
    }
    // The closing footer is skipped once the surface has failed.
    if (!m_s.failure()) {
        m_s.printLine("");
        useColour(m_frame.colours().line);
        m_frame.closingFooter();
        useColour(m_frame.colours().text);
    }
    if (m_hooks.showPrintCancel) m_hooks.showPrintCancel(false);
    // A failure anywhere, the cut note and footer included, aborts the document instead of ending
    // it.
    if (m_s.failure()) {
        result.end = PrintEnd::failed;
        result.failure = *m_s.failure();
        m_s.abortDocument();
        return result;
    }
    // One last yield lets the interface run before the document is ended.
    if (m_hooks.yield) m_hooks.yield();
    m_s.endDocument();
    // endDocument itself can fail; that failure is reported, and nothing more is aborted.
    if (m_s.failure()) {
        result.end = PrintEnd::failed;
        result.failure = *m_s.failure();
    }
    return result;
}

} // namespace

PrintResult printChartPages(PageSurface &surface, const Database &db, Options &options,
                            DescendantWalk &walk, std::int16_t subject, const std::string &title,
                            const FrameTexts &texts, const PrintHooks &hooks,
                            std::size_t nameLimit) {
    // A fresh printer per call, so pending connectors, the name count and the flags start empty.
    ChartPrinter printer(surface, db, options, texts, hooks, nameLimit);
    return printer.run(walk, subject, title);
}

DescendantsPrintOutcome printDescendantsChart(const Database &db, Options &options,
                                              DescendantWalk &walk, Prompter &ui,
                                              WorkIndicator &work, PageSurface &surface,
                                              const DescendantsPrintJob &job) {
    DescendantsPrintOutcome outcome;
    // Every exit goes through finish, which turns the busy indicator off whichever way the job
    // ends.
    const auto finish = [&](PrintEnd end, std::string banner) {
        outcome.result.end = end;
        outcome.banner = std::move(banner);
        work.setBusy(false);
        return outcome;
    };
    // A running walk ends the job at once with no banner.
    if (walk.isRunning()) return finish(PrintEnd::busy, {});
    if (job.showBanner) job.showBanner(kBannerPreparingPrint);

    // A line count supplied with the job saves running the counting walk.
    const std::size_t names = job.screenLines
                                  ? *job.screenLines
                                  : countChartNames(db, options, walk, job.subject, job.nameLimit);
    if (const std::optional<Question> question = listLengthQuestion(names)) {
        // Any answer but Yes ends the job with the chart-preparation-cancelled banner.
        if (ui.ask(*question) != Answer::yes)
            return finish(PrintEnd::declined, kBannerChartPreparationCancelled);
    }

    work.setBusy(true);
    const std::string name =
        db.hasIndividualSlot(job.subject) ? chartName(db.individual(job.subject)) : " ";
    const std::optional<std::string> title =
        ui.inputBox(kTitlePrompt, kTitleCaption, kTitleDefaultStart + name);
    // A cancelled or empty title ends the job without printing anything.
    if (!title || title->empty()) return finish(PrintEnd::noTitle, printingCancelledBanner(""));

    PrintHooks hooks = job.hooks;
    // Without a yield from the caller, the work indicator's yieldToUi runs before each person
    // entry.
    if (!hooks.yield) hooks.yield = [&work] { work.yieldToUi(); };
    const FrameTexts texts{job.currentFileName, db.fileUpdatedDate, job.today};
    outcome.result = printChartPages(surface, db, options, walk, job.subject, *title, texts, hooks,
                                     job.nameLimit);
    // Only printed and failed ends get a banner here, a failed one from the surface's failure
    // description. Cancelled, busy and every other end return an empty banner.
    switch (outcome.result.end) {
    case PrintEnd::printed:
        return finish(PrintEnd::printed, kBannerPrintingComplete);
    case PrintEnd::failed:
        return finish(PrintEnd::failed,
                      printingCancelledBanner(outcome.result.failure->description));
    default:
        return finish(outcome.result.end, {});
    }
}

} // namespace kinloft
