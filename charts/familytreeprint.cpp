/*
 * Prints a built family tree on paper and runs the whole print job around it. printFamilyTree
 * checks the page height before the walk, since that check can lower the generations walked, then
 * builds the tree, checks the width against the laid-out columns, asks for a title and hands the
 * grid to a TreePrinter. TreePrinter::run goes through the grid column by column and, within a
 * column, row by row, starting a page with its footer every perPage columns. Each cell draws its
 * links first, then the name and further lines, each further line kept inside its generation's
 * band. The printer shares the surface's current position, font and colours across these steps,
 * and it may switch an option off for good.
 */
#include "charts/familytreeprint.h"

#include "charts/charttexts.h"
#include "charts/compactchart.h"
#include "core/text.h"

#include <algorithm>
#include <cmath>

namespace kinloft {

namespace {

using namespace treeflag;

// Tree notes are cut to this many characters before trimming, so a long note takes one line at
// most.
constexpr std::size_t kPaperNoteLength = 40;

// Copies the trimmed view into an owned string so it can be joined with other text.
std::string trimmedText(std::string_view text) {
    return std::string(trimmed(text));
}

// A set tag makes the cell print a "V" line below the person.
bool hidesDescendants(const Individual &ind) {
    return (ind.printTags & kTagHideDescendants) != 0;
}

} // namespace

std::string treeProcessingBanner(const std::string &name) {
    return "Processing data for tree starting with.. " + name;
}

std::string treeShownBanner(const std::string &name) {
    return "Family tree for ... " + name + ".  Click on a name or select from menu or toolbar";
}

// The title font is measured first and the main chart font last, so the surface is left at the
// main size; treeWidths relies on that when it measures its sample names right after this call.
TreeHeights treeHeights(PageSurface &surface, const Options &options) {
    TreeHeights heights;
    surface.setFontSize(titleFontSizeFrom(options));
    const double title = surface.textHeight("MMM");
    surface.setFontSize(mainFontSizeFrom(options, MainSizeRule::chart));
    const double main = surface.textHeight("MMM");
    heights.lineHeight = main;
    // What is left for the tree once the margins, a title line and one main line are taken off the
    // page height.
    heights.available = surface.pageHeight() -
                        6.0 * (double{options.topMargin} + double{options.bottomMargin}) - 2 -
                        title - main;
    heights.treeTop = 6.0 * options.topMargin + title + main;
    // Each ticked option adds one line to a generation.
    const double lines = 4.02 - options.number(slot::treeHeightAdjustment) +
                         options.number(slot::showDates) + options.number(slot::showMarriageDates) +
                         options.number(slot::treeShowForeignName) +
                         options.number(slot::showAlias) + options.number(slot::showNotes);
    // With an adjustment of 0 and none of the five options ticked, a band is 4.02 main lines; with
    // all five ticked it is 9.02.
    heights.generation = main * lines;
    // Example: 900 available and a 20-high line over 4.02 lines gives a band of 80.4, so fit is
    // 11.19 and 11 generations fit. A band of zero or less gives 0.
    const double fit = heights.generation > 0 ? heights.available / heights.generation : 0;
    // The clamp keeps the int cast in range; printFamilyTree refuses anything below 2.
    heights.generationsFit =
        static_cast<int>(std::clamp(std::floor(fit), -1.0, double{kMaxNumber}));
    return heights;
}

// A column is as wide as a sample name, widened by a sample number and a sample place when those
// options are on. The ticked options are taken to count as 1 in these sums.
TreeWidths treeWidths(PageSurface &surface, const Options &options, int maxCol) {
    TreeWidths widths;
    widths.width = surface.pageWidth() -
                   12.0 * (double{options.leftMargin} + double{options.rightMargin});
    double name = surface.textWidth("Ggggggggg GGGGGGGGGG") +
                  options.number(slot::showNumbers) * surface.textWidth("[999]") +
                  options.number(slot::showPlaces) * surface.textWidth("Mmmmmmmmmmmmm");
    const double factor = options.number(slot::widthFactor);
    // A width factor outside the open range 0.5 to 1.5 is ignored rather than applied.
    if (factor > 0.5 && factor < 1.5) name *= factor;
    widths.nameWidth = name;
    const double perPage = name > 0 ? std::floor(widths.width / name) : 0;
    widths.perPage = static_cast<int>(std::clamp(perPage, 0.0, double{kMaxNumber}));
    // When not even one name fits, column and pagesAcross keep their default values, and both
    // callers refuse the print.
    if (widths.perPage >= 1) {
        widths.column = widths.width / widths.perPage;
        // Example: 10 columns at 4 per page give floor(2.5 + 0.98) = 3 pages; 8 columns give
        // floor(2.98) = 2.
        widths.pagesAcross =
            static_cast<int>(std::floor(static_cast<double>(maxCol) / widths.perPage + 0.98));
    }
    return widths;
}

// The on-screen wording is used when fewer generations fit than the screen shows. The other
// wording is used when fewer fit than the option's maximum. Both offer yes as the default answer.
Question generationsQuestion(int fit, bool treeOnScreen) {
    if (treeOnScreen)
        return {"Paper too short for generations displayed",
                "Paper size, font size, and tree options selected will allow only " +
                    std::to_string(fit) + " generations to be printed.  OK to continue?",
                MessageIcon::information, Buttons::yesNo, Answer::yes};
    return {"Paper too short for maximum generations requested",
            "Paper size, font size, and tree options selected will allow only up to " +
                std::to_string(fit) + " generations to be printed.  OK to continue?",
            MessageIcon::information, Buttons::yesNo, Answer::yes};
}

Question widthQuestion(int pages, int perPage) {
    return {"Width of Printout",
            "Family Tree printout will be " + std::to_string(pages) + " pages wide (" +
                std::to_string(perPage) + " name-widths per page).  OK to continue?",
            MessageIcon::information, Buttons::yesNo, Answer::yes};
}

namespace {

// Draws the cells column by column, N columns to a page.
class TreePrinter {
public:
    // The printer keeps references to everything it is given, so it must not outlive the surface,
    // database, options, tree, texts or hooks. The frame measures with the chart's main-size rule.
    TreePrinter(PageSurface &surface, const Database &db, Options &options, const FamilyTree &tree,
                const FrameTexts &texts, const PrintHooks &hooks)
        : m_s(surface), m_frame(surface, options, texts, MainSizeRule::chart), m_db(db),
          m_options(options), m_tree(tree), m_hooks(hooks) {}

    TreePrintOutcome run(const std::string &title);

private:
    // Each use* helper calls the setter only when the setting differs, so repeating the call for
    // every cell changes nothing that is already set.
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

    void pageFooter();
    void cell(const TreeCell &cell, int level, double x);
    void name(const TreeCell &cell, const Individual *ind, double x);
    // A further line, centred on x, when it is narrower than the column and
    // there is room for it in the band.
    bool roomForLine() const { return m_s.currentY() < m_y0 + m_heights.generation - m_heights.lineHeight; }
    bool furtherLine(const std::string &text, double x, bool italic = false);
    void foreignName(const Individual &ind, double x);
    void dates(const Individual &ind, double x);

    PageSurface &m_s;
    PageFrame m_frame;
    const Database &m_db;
    Options &m_options;
    const FamilyTree &m_tree;
    const PrintHooks &m_hooks;
    TreeHeights m_heights;
    TreeWidths m_widths;
    // The top of the current generation's band; run sets it for each row before calling cell.
    double m_y0 = 0;
    // Set from the cancel hook; it stops both loops in run and makes run abort the document.
    bool m_cancelled = false;
    // Passed back in the outcome so the caller can report that the foreign name option was
    // switched off.
    bool m_foreignNameOff = false;
};

// Printed at the start of each page, before its cells. It ends by restoring the text colour and
// the main font size that the cells expect.
void TreePrinter::pageFooter() {
    const double x = std::max(0.0, m_frame.leftX());
    m_s.setFontSize(kFooterFontSize);
    useColour(m_frame.colours().line);
    useBold(false);
    useItalic(false);
    useUnderline(false);
    // Kept on the paper whatever the bottom margin.
    moveTo(x, m_s.pageHeight() - 6.0 * std::max(0.0f, m_options.bottomMargin) - 2);
    m_s.printLine("File " + m_frame.texts().currentFileName + " updated on " +
                  m_frame.texts().fileUpdatedDate + "    Page " + std::to_string(m_s.pageNumber()));
    m_s.setCurrentX(x);
    m_s.printLine("Printed on " + m_frame.texts().today + kProgramSignature);
    useColour(m_frame.colours().text);
    m_s.setFontSize(m_frame.mainSize());
}

// Returns false without printing when the text is empty or the band is full. Text at least as wide
// as the column is not printed either, but italic is still reset, so the next line starts upright.
bool TreePrinter::furtherLine(const std::string &text, double x, bool italic) {
    if (text.empty() || !roomForLine()) return false;
    useItalic(italic);
    const double width = m_s.textWidth(text);
    if (width < m_widths.column) {
        m_s.setCurrentX(x - width / 2);
        m_s.printLine(text);
    }
    useItalic(false);
    return width < m_widths.column;
}

// a holds the marriage symbol for spouse cells, numbered when the person married more than once,
// followed by the forenames. b holds the surname unless it is the father's and surnames are not
// repeated. i holds the number in brackets.
void TreePrinter::name(const TreeCell &cell, const Individual *ind, double x) {
    std::string a;
    if (cell.flags & spouse) {
        a = m_tree.rules.marriageSymbol;
        if (cell.marriage != 0) a += std::to_string(cell.marriage);
        a += ' ';
    }
    std::string b;
    std::string i;
    // With no valid individual, as for a spouse node of individual 0, only the marriage symbol is
    // printed.
    if (ind) {
        a += trimmedText(chartField(ind->forenames));
        if ((cell.flags & fatherSurname) == 0 || m_tree.rules.repeatSurnames)
            b = " " + trimmedText(chartField(ind->surname));
        if (m_options.isSet(slot::showNumbers)) i = " [" + std::to_string(cell.individual) + "]";
    }
    const bool male = cell.male == 1;
    const double widthA = m_s.textWidth(a);
    // The surname is measured in bold for a male, because that is how it is printed and bold text
    // is wider.
    useBold(male && !b.empty());
    const double widthB = m_s.textWidth(b);
    useBold(false);
    const double widthI = m_s.textWidth(i);
    const double width = widthA + widthB + widthI;
    // A name wider than the column less 5 is split: the forenames go centred on one line, and the
    // surname and number go centred on the next.
    if (width > m_widths.column - 5) {
        m_s.setCurrentX(x - widthA / 2);
        m_s.printLine(a);
        m_s.setCurrentX(x - (widthB + widthI) / 2);
    } else {
        m_s.setCurrentX(x - width / 2 - (male ? 1 : 0));
        if (!a.empty()) m_s.printText(a);
    }
    if (!b.empty()) {
        useBold(male);
        m_s.printText(b);
        useBold(false);
    }
    // printLine ends the name's line even when there is no number to print.
    m_s.printLine(i);
}

// Mode 2 or more prints the line in the foreign font and then restores the previous font. Mode 1
// prints it in the current font. Any lower mode prints nothing.
void TreePrinter::foreignName(const Individual &ind, double x) {
    if (!m_options.isSet(slot::treeShowForeignName)) return;
    const std::string text = trimmedText(ind.foreignName);
    if (text.empty()) return;
    const double mode = m_options.number(slot::foreignNameMode);
    if (mode > 1) {
        const std::string previous = m_s.fontName();
        // If the foreign font cannot be set, the option is cleared in the shared Options, so later
        // cells and later printouts skip the foreign name.
        if (!m_s.setFontName(m_options.text(slot::foreignFontName))) {
            // The option stays off until it is set again.
            m_options.setNumber(slot::treeShowForeignName, 0);
            m_foreignNameOff = true;
            return;
        }
        furtherLine(text, x);
        m_s.setFontName(previous);
    } else if (mode == 1) {
        furtherLine(text, x);
    }
}

// Widths are measured in italic because the dates are printed in italic.
void TreePrinter::dates(const Individual &ind, double x) {
    if (!roomForLine()) return;
    const std::string whole = printedDateText(ind, m_options);
    if (whole.empty()) return;
    useItalic(true);
    const bool oneLine = m_s.textWidth(whole) < m_widths.column;
    useItalic(false);
    if (oneLine) {
        furtherLine(whole, x, true);
        return;
    }
    // Birth and death on lines of their own, each without its place when
    // that is too wide.
    const bool shown = m_options.isSet(slot::showDates);
    const bool places = m_options.isSet(slot::showPlaces);
    const std::string birth = shown && !ind.birthDate.empty() ? ind.birthDate.str() : "";
    const std::string death = shown && !ind.deathDate.empty() ? ind.deathDate.str() : "";
    const std::string birthPlace = places ? trimmedText(ind.birthPlace) : "";
    const std::string deathPlace = places ? trimmedText(ind.deathPlace) : "";
    // Example: date "1850" with place "Town" gives "b 1850 (Town)"; with no date it gives "(b
    // Town)". Text too wide for the column falls back to "b 1850", or to nothing when there was
    // only a place.
    const auto piece = [&](const std::string &date, const std::string &place, const char *mark) {
        std::string withPlace;
        if (!date.empty())
            withPlace = std::string(mark) + date + (place.empty() ? "" : " (" + place + ")");
        else if (!place.empty())
            withPlace = "(" + std::string(mark) + place + ")";
        useItalic(true);
        const bool fits = m_s.textWidth(withPlace) < m_widths.column;
        useItalic(false);
        if (withPlace.empty() || fits) return withPlace;
        return date.empty() ? std::string() : std::string(mark) + date;
    };
    furtherLine(piece(birth, birthPlace, "b "), x, true);
    furtherLine(piece(death, deathPlace, "d "), x, true);
}

// y0 is the top of the band and y1, two lines lower, is where the name starts. Sibling links run
// half a column each way along the top of the band, and the parent link drops from the top to y1.
void TreePrinter::cell(const TreeCell &cell, int level, double x) {
    const double half = m_widths.column / 2;
    const double h = m_heights.lineHeight;
    const double g = m_heights.generation;
    const double y0 = m_y0;
    const double y1 = y0 + 2 * h;
    const std::int16_t f = cell.flags;

    useColour(m_frame.colours().line);
    useStyle(DrawStyle::solid);
    if (f & earlierSibling) m_s.drawLine({x, y0}, {x - half, y0});
    if (f & laterSibling) m_s.drawLine({x, y0}, {x + half, y0});
    if (f & parentAbove) m_s.drawLine({x, y0}, {x, y0 + 2 * h});
    moveTo(x, y1);

    // An empty cell holds only links. When it carries both spouse flags, a marriage line passes
    // through it, drawn as a dash-dot double line across the whole column.
    if (!cell.node) {
        if ((f & spouse) && (f & spouseRight)) {
            useStyle(DrawStyle::dashDot);
            m_s.drawLine({x - half, y1 + 1.65}, {x + half, y1 + 1.65});
            m_s.drawLine({x - half, y1 + 1.8}, {x + half, y1 + 1.8});
            useStyle(DrawStyle::solid);
        }
        useColour(m_frame.colours().text);
        return;
    }
    // A named cell draws only a one-unit stub of the double marriage line at the edge facing its
    // partner.
    if (f & spouse) {
        m_s.drawLine({x - half, y1 + 1.65}, {x - half + 1, y1 + 1.65});
        m_s.drawLine({x - half, y1 + 1.8}, {x - half + 1, y1 + 1.8});
    } else if (f & spouseRight) {
        m_s.drawLine({x + half, y1 + 1.65}, {x + half - 1, y1 + 1.65});
        m_s.drawLine({x + half, y1 + 1.8}, {x + half - 1, y1 + 1.8});
    }
    moveTo(x, y1);

    // Numbers out of range or without a slot give no individual, so the cell prints only its
    // marriage symbol and family line.
    const bool valid = cell.individual >= 1 && cell.individual <= m_db.lastIndividual &&
                       m_db.hasIndividualSlot(cell.individual);
    const Individual *ind = valid ? &m_db.individual(cell.individual) : nullptr;
    const bool highlighted = ind && (ind->printTags & kTagHighlight) != 0;
    // In all-black output a highlighted person is shown by underlining instead of a colour.
    if (highlighted && m_frame.colours().allBlack) {
        useColour(kBlack);
        useUnderline(true);
    } else {
        useColour(highlighted ? m_frame.colours().highlight : m_frame.colours().text);
        useUnderline(false);
    }
    name(cell, ind, x);

    if (ind) {
        foreignName(*ind, x);
        if (m_options.isSet(slot::showAlias)) furtherLine(trimmedText(ind->alias), x, true);
        dates(*ind, x);
    }
    // The family line holds the marriage date, with the family notes appended only when the whole
    // line still fits in the column.
    if ((f & spouse) && cell.family >= 1 && cell.family <= m_db.lastFamily &&
        m_db.hasFamilySlot(cell.family)) {
        const Family &family = m_db.family(cell.family);
        std::string line;
        if (m_options.number(slot::showMarriageDates) != 0 && !family.marriageDate.empty())
            line = "m " + family.marriageDate.str() + " ";
        const std::string notes = trimmedText(family.familyNotes);
        if (m_options.isSet(slot::showNotes) && !notes.empty() &&
            m_s.textWidth(line + " " + notes) < m_widths.column)
            line += " " + notes;
        furtherLine(line, x, true);
    }
    if (ind && m_options.isSet(slot::showNotes))
        furtherLine(trimmedText(leftCharacters(ind->treeNote, kPaperNoteLength)), x);
    // A repeated family is marked only when branches are not repeated; otherwise its children are
    // drawn again.
    if ((f & repeated) && !m_tree.rules.repeatBranches) furtherLine("(see elsewhere)", x);

    useColour(m_frame.colours().text);
    useUnderline(false);
    if (ind && hidesDescendants(*ind) && roomForLine()) {
        useColour(m_frame.colours().line);
        furtherLine("V", x);
    }

    // No line for the children is drawn on the last row, since they would fall off the grid. y0 +
    // g is the top of the next band, where the child's parent link starts.
    if ((f & childrenBelow) && level < m_tree.grid.maxLevel()) {
        useColour(m_frame.colours().line);
        useStyle(DrawStyle::solid);
        if (f & spouse) {
            // The children drop from the marriage line on the cell's left edge.
            m_s.drawLine({x - half, y1 + 1.8}, {x - half, y0 + g});
            m_s.drawLineTo({x, y0 + g});
        } else {
            // The empty line moves Y just below the last text printed, so the drop starts under
            // the cell's text.
            m_s.printLine("");
            m_s.drawLine({x, m_s.currentY()}, {x, y0 + g});
        }
    }
    useColour(m_frame.colours().text);
}

// Heights must be measured before widths, because treeHeights leaves the main font set and
// treeWidths measures with it. If no column fits, the print is refused before any cancel box or
// title block appears.
TreePrintOutcome TreePrinter::run(const std::string &title) {
    TreePrintOutcome outcome;
    m_s.setCharacterScale();
    m_heights = treeHeights(m_s, m_options);
    m_widths = treeWidths(m_s, m_options, m_tree.grid.maxCol());
    if (m_widths.perPage < 1) {
        outcome.end = TreePrintEnd::refused;
        return outcome;
    }
    if (m_hooks.showPrintCancel) m_hooks.showPrintCancel(true);
    m_frame.titleBlock(title);
    useColour(m_frame.colours().text);

    const TreeGrid &grid = m_tree.grid;
    const int perPage = m_widths.perPage;
    for (int c = 1; c <= grid.maxCol() && !m_cancelled && !m_s.failure(); ++c) {
        // p is the column's place on its page, counting from 1. Example: with 4 per page, column 6
        // has p = 2 and is centred 1.5 columns in from the left margin.
        const int p = (c - 1) % perPage + 1;
        if (p == 1) {
            if (c > 1) m_s.newPage();
            pageFooter();
        }
        const double x = 12.0 * m_options.leftMargin + m_widths.column * (p - 0.5);
        for (int level = 1; level <= grid.maxLevel(); ++level) {
            // The UI gets a turn and the cancel check runs once per cell, so a cancel stops the
            // print within one cell.
            if (m_hooks.yield) m_hooks.yield();
            if (m_hooks.cancelled && m_hooks.cancelled()) {
                m_cancelled = true;
                break;
            }
            m_y0 = m_heights.treeTop + m_heights.generation * (level - 1);
            const TreeCell here = grid.cell(level, c);
            // Cells that are empty and carry no link flags are skipped.
            if (here.node || here.flags != 0) cell(here, level, x);
            if (m_s.failure()) break;
        }
    }
    outcome.foreignNameSwitchedOff = m_foreignNameOff;
    if (m_cancelled) {
        // The Cancel Print click has discarded the document already.
        if (m_s.documentOpen()) m_s.abortDocument();
        if (m_hooks.showPrintCancel) m_hooks.showPrintCancel(false);
        outcome.end = TreePrintEnd::cancelled;
        return outcome;
    }
    if (m_hooks.showPrintCancel) m_hooks.showPrintCancel(false);
    // The document is ended only after a clean run. A failure, even one raised by endDocument
    // itself, aborts the document and is reported.
    if (!m_s.failure()) {
        if (m_hooks.yield) m_hooks.yield();
        m_s.endDocument();
    }
    if (m_s.failure()) {
        outcome.end = TreePrintEnd::failed;
        outcome.failure = *m_s.failure();
        m_s.abortDocument();
    }
    return outcome;
}

} // namespace

TreePrintOutcome printTreePages(PageSurface &surface, const Database &db, Options &options,
                                const FamilyTree &tree, const std::string &title,
                                const FrameTexts &texts, const PrintHooks &hooks) {
    TreePrinter printer(surface, db, options, tree, texts, hooks);
    return printer.run(title);
}

// Every return goes through finish, so the busy indicator is always cleared. The indicator is also
// turned off before each dialog and turned back on afterwards.
TreePrintOutcome printFamilyTree(const Database &db, Options &options, DescendantWalk &walk,
                                 Prompter &ui, WorkIndicator &work, PageSurface &surface,
                                 const TreePrintJob &job) {
    TreePrintOutcome outcome;
    const auto finish = [&](TreePrintEnd end, std::string banner) {
        outcome.end = end;
        outcome.banner = std::move(banner);
        work.setBusy(false);
        return outcome;
    };
    // A running walk leaves everything untouched; no banner is shown and no check is made.
    if (walk.isRunning()) return finish(TreePrintEnd::busy, {});
    const std::string name =
        db.hasIndividualSlot(job.subject) ? chartName(db.individual(job.subject)) : " ";
    if (job.showBanner) job.showBanner(treeProcessingBanner(name));
    work.setBusy(true);

    // Height check, before the walk: it may lower the generations walked.
    surface.setCharacterScale();
    const TreeHeights heights = treeHeights(surface, options);
    if (surface.failure()) {
        outcome.failure = *surface.failure();
        return finish(TreePrintEnd::failed, printingCancelledBanner(outcome.failure->description));
    }
    std::optional<int> generations;
    // A tree needs at least two rows, so a page with room for fewer is refused outright.
    if (heights.generationsFit < 2) {
        work.setBusy(false);
        ui.tell({kPageTooShortTitle, kPageTooShortText, MessageIcon::warning});
        return finish(TreePrintEnd::refused, kBannerTreePreparationCancelled);
    }
    const int fit = heights.generationsFit;
    std::optional<Question> question;
    // Example: if 5 generations fit and the screen shows 7 rows, the on-screen question is asked;
    // a yes limits the walk to 5 generations.
    if (job.rowsOnScreen && fit < *job.rowsOnScreen)
        question = generationsQuestion(fit, true);
    else if (fit < maxGenerationsFrom(options))
        question = generationsQuestion(fit, false);
    if (question) {
        work.setBusy(false);
        if (ui.ask(*question) != Answer::yes)
            return finish(TreePrintEnd::refused, kBannerTreePreparationCancelled);
        work.setBusy(true);
        generations = fit;
    }

    const TreeBuild build = buildFamilyTree(db, options, walk, job.subject, generations);
    switch (build.end) {
    case TreeEnd::busy:
        return finish(TreePrintEnd::busy, {});
    case TreeEnd::noDescendants:
        work.setBusy(false);
        if (db.hasIndividualSlot(job.subject)) ui.tell(noDescendantsMessage(db.individual(job.subject)));
        return finish(TreePrintEnd::noDescendants, kBannerTreeClickName);
    case TreeEnd::tooLarge:
        outcome.failure = build.failure;
        return finish(TreePrintEnd::failed, printingCancelledBanner(build.failure->description));
    case TreeEnd::built:
        break;
    }

    // Width check, after the layout.
    const TreeWidths widths = treeWidths(surface, options, build.tree.grid.maxCol());
    if (widths.perPage < 1) {
        work.setBusy(false);
        ui.tell({kPaperTooNarrowTitle, kPaperTooNarrowText, MessageIcon::warning});
        return finish(TreePrintEnd::refused, kBannerTreeTooNarrow);
    }
    if (widths.pagesAcross > 1) {
        work.setBusy(false);
        if (ui.ask(widthQuestion(widths.pagesAcross, widths.perPage)) != Answer::yes)
            return finish(TreePrintEnd::refused, kBannerTreeWidthDeclined);
    }

    if (job.showBanner) job.showBanner(kBannerPreparingPrint);
    work.setBusy(true);
    // A cancelled or empty title stops the job before any page is drawn.
    const std::optional<std::string> title =
        ui.inputBox(kTitlePrompt, kTitleCaption, kTreeTitleDefaultStart + name);
    if (!title || title->empty()) return finish(TreePrintEnd::noTitle, printingCancelledBanner(""));

    PrintHooks hooks = job.hooks;
    // The default yield captures work by reference, which stays valid because printing ends within
    // this call.
    if (!hooks.yield) hooks.yield = [&work] { work.yieldToUi(); };
    const FrameTexts texts{job.currentFileName, db.fileUpdatedDate, job.today};
    const TreePrintOutcome pages =
        printTreePages(surface, db, options, build.tree, *title, texts, hooks);
    outcome.foreignNameSwitchedOff = pages.foreignNameSwitchedOff;
    outcome.failure = pages.failure;
    switch (pages.end) {
    case TreePrintEnd::printed:
        return finish(TreePrintEnd::printed, kBannerPrintingComplete);
    case TreePrintEnd::failed:
        return finish(TreePrintEnd::failed, printingCancelledBanner(pages.failure->description));
    // Cancelled and refused prints, and any other end, carry no banner.
    default:
        return finish(pages.end, {});
    }
}

} // namespace kinloft
