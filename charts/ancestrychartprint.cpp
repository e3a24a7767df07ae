/*
 * Lays the ancestry chart out on one printed page and turns the result into a banner.
 * printAncestryChart asks for the title, marks the work busy and calls printAncestryPage. There,
 * AncestryPrinter::run prints the title, fits the row size to the row pitch, sizes the columns and
 * prints the labels. It then prints each grid row's connector and person line, and finally the
 * footer. Every step leaves the surface's position, font and colours for the next. A person line
 * may switch the foreign-name option off in the shared Options, and the result reports this.
 */
#include "charts/ancestrychartprint.h"

#include "charts/ancestrytexts.h"
#include "charts/charttexts.h"
#include "charts/compactchart.h"
#include "core/text.h"

#include <array>
#include <cmath>

namespace kinloft {

namespace {

// The widest person line the columns make room for.
constexpr const char *kBoxSample = "Abcdefghij HIJKLMMMMMNO 1 Jan 1901-31 Dec 1999";
// The vertical connector is the printable height divided by this, for
// generations 2..7.
constexpr std::array<double, 6> kConnectorDivisor = {6, 15, 35, 80, 180, 390};
// How far a label is moved up or down when the one before runs into it.
constexpr double kLabelStagger = 0.8;

// run fills m_width, m_generations, m_box, m_step, m_rowSize and m_drop before any row is drawn,
// and the helpers read them, so they hold their real values only once run has reached the labels.
class AncestryPrinter {
public:
    AncestryPrinter(PageSurface &surface, const Database &db, Options &options,
                    const AncestrySlots &ancestors, const FrameTexts &texts,
                    const PrintHooks &hooks)
        : m_s(surface), m_frame(surface, options, texts, MainSizeRule::other), m_db(db),
          m_options(options), m_ancestors(ancestors), m_hooks(hooks) {}

    PrintResult run(const std::string &title);

private:
    // Generation 1 sits at the left margin. With step = (W - B) / (G - 1), generation G starts at
    // leftX + W - B, so the last box ends at the right margin.
    double columnX(int generation) const { return m_frame.leftX() + (generation - 1) * m_step; }
    // Printable height between the top and bottom margins.
    double marginHeight() const {
        return m_s.pageHeight() - (m_frame.topY() + 6.0 * m_options.bottomMargin);
    }
    double fittedRowSize(double pitch);
    // Setters that only call the surface for a change.
    void useColour(Rgb colour) {
        if (m_s.foregroundColour() != colour) m_s.setForegroundColour(colour);
    }
    void useUnderline(bool on) {
        if (m_s.underline() != on) m_s.setUnderline(on);
    }
    void useItalic(bool on) {
        if (m_s.italic() != on) m_s.setItalic(on);
    }
    double labelSize() const {
        // Above 10 points, labels are 80 % of the main size rounded down; otherwise they are 8.
        // Main 12 gives 9, while main 10 and main 8 both give 8.
        const double main = m_frame.mainSize();
        return main > 10 ? std::floor(0.8 * main) : 8;
    }
    void labels();
    void person(const Individual &ind, std::int16_t number);
    void foreignName(const Individual &ind);

    PageSurface &m_s;
    PageFrame m_frame;
    const Database &m_db;
    Options &m_options;
    const AncestrySlots &m_ancestors;
    const PrintHooks &m_hooks;
    int m_generations = 6;
    double m_width = 0;    // W: printable width inside the margins
    double m_box = 0;      // B: room for one person line
    double m_step = 0;     // S: one generation further right
    double m_rowSize = 10; // size of the person lines
    double m_drop = 0.5;   // the connector's distance below the top of its line
    bool m_foreignNameOff = false;
};

// The main size, or the largest size (to a tenth of a point) at which a
// person line is no taller than `pitch`, the distance between two printed
// rows. The main size is the surface's size on entry and on return.
double AncestryPrinter::fittedRowSize(double pitch) {
    const double main = m_frame.mainSize();
    const double height = m_s.textHeight("MMM");
    // A zero, negative or NaN pitch keeps the main size, and so does a line that already fits.
    if (!(pitch > 0) || !(height > pitch)) return main;
    // The first try scales the size by pitch / height, cut to a tenth: main 10, height 4 and pitch
    // 2 give 5.0. The loop then steps down by 0.1 until the measured line fits.
    double size = std::floor(main * pitch / height * 10) / 10;
    for (; size > 1; size -= 0.1) {
        m_s.setFontSize(size);
        if (!(m_s.textHeight("MMM") > pitch)) break;
    }
    m_s.setFontSize(main);
    // The size never falls below 1, and an estimate of 1 or less is returned as 1 without being
    // measured.
    return std::max(size, 1.0);
}

void AncestryPrinter::labels() {
    m_s.setFontSize(labelSize());
    // The labels start 1.6 label-line heights below the title line, the same gap run allows for
    // when it computes lowestTop.
    m_s.setCurrentY(m_s.currentY() + 1.6 * m_s.textHeight("MMM"));
    m_s.setItalic(true);
    m_s.setCurrentX(columnX(1));
    m_s.printText(kGenerationLabels[0]);
    // An even generation moves up and an odd one moves down, so two overlaps in a row return to
    // the first baseline: Parents up 0.8, then Grandparents down 0.8.
    for (int g = 2; g <= m_generations; ++g) {
        // The shift stays for the labels after it.
        if (m_s.currentX() > columnX(g))
            m_s.setCurrentY(m_s.currentY() + (g % 2 == 0 ? -kLabelStagger : kLabelStagger));
        m_s.setCurrentX(columnX(g));
        m_s.printText(kGenerationLabels[static_cast<std::size_t>(g - 1)]);
    }
    m_s.setItalic(false);
}

void AncestryPrinter::foreignName(const Individual &ind) {
    if (!m_options.isSet(slot::ancestryShowForeignName)) return;
    const std::string name(trimmed(ind.foreignName));
    if (name.empty()) return;
    // The mode works as on screen: above 1 uses its own font, exactly 1 uses the line's font, and
    // any other value prints nothing.
    const double mode = m_options.number(slot::foreignNameMode);
    if (mode > 1) {
        const std::string previous = m_s.fontName();
        if (!m_s.setFontName(m_options.text(slot::foreignFontName))) {
            // Off for screen and paper until it is set again.
            m_options.setNumber(slot::ancestryShowForeignName, 0);
            // The flag reaches the caller's result, and the option change makes the isSet check
            // above skip the foreign name for every later person.
            m_foreignNameOff = true;
            return;
        }
        m_s.printText(" " + name);
        m_s.setFontName(previous);
    } else if (mode == 1) {
        m_s.printText(" " + name);
    }
}

void AncestryPrinter::person(const Individual &ind, std::int16_t number) {
    const PrintColours &colours = m_frame.colours();
    const bool highlighted = (ind.printTags & kTagHighlight) != 0;
    // With all-black colours, a highlight is shown by underlining instead of by colour.
    if (highlighted && colours.allBlack) {
        useColour(kBlack);
        useUnderline(true);
    } else {
        useColour(highlighted ? colours.highlight : colours.text);
        useUnderline(false);
    }
    // Forenames are plain and the surname bold; italic starts before the alias and stays for the
    // dates.
    m_s.printText(chartField(ind.forenames) + " ");
    m_s.setBold(true);
    m_s.printText(chartField(ind.surname));
    m_s.setBold(false);
    if (m_options.isSet(slot::ancestryShowNumbers))
        m_s.printText(" [" + std::to_string(number) + "]");
    foreignName(ind);
    m_s.setItalic(true);
    if (m_options.isSet(slot::ancestryShowAlias)) {
        const std::string alias(trimmed(ind.alias));
        if (!alias.empty()) m_s.printText(" " + alias);
    }
    m_s.printLine(" " + ancestryDateText(ind));
    // The line ends plain, in the text colour and not underlined, ready for the next row.
    useItalic(false);
    useColour(colours.text);
    useUnderline(false);
}

PrintResult AncestryPrinter::run(const std::string &title) {
    PrintResult result;
    m_s.setCharacterScale();
    m_width = m_s.pageWidth() - (m_frame.leftX() + m_frame.rightMarginCells());
    m_generations = printedGenerations(m_options);
    // Every return from here on hides the Cancel Print control again.
    if (m_hooks.showPrintCancel) m_hooks.showPrintCancel(true);

    // The title opens the document.
    m_s.setCurrentX(m_frame.leftX());
    m_s.setCurrentY(m_frame.topY());
    m_s.setFontSize(m_frame.titleSize());
    m_s.setCurrentY(m_s.currentY() + m_s.textHeight("XX"));
    m_s.setBold(true);
    m_s.setItalic(true);
    m_s.setForegroundColour(m_frame.colours().line);
    m_s.printLine(title);

    const double main = m_frame.mainSize();
    m_s.setFontSize(main);
    m_s.setBold(false);
    m_s.setItalic(false);
    // The rows start below the labels, at the latest when they are
    // shifted down; the printed rows are 2^(7 - G) grid rows apart.
    {
        const double mainLine = m_s.textHeight("MMM");
        m_s.setFontSize(labelSize());
        const double labelLine = m_s.textHeight("MMM");
        m_s.setFontSize(main);
        // This is where the rows start at the latest: the label gap, the labels pushed down by one
        // stagger, and one main line.
        const double lowestTop = m_s.currentY() + 1.6 * labelLine + kLabelStagger + mainLine;
        const double pitch =
            0.95 * (marginHeight() + m_frame.topY() - lowestTop) / 128 * (1 << (7 - m_generations));
        m_rowSize = fittedRowSize(pitch);
    }
    // The drop scales half a cell by rowSize / main: with main 10 and rows at 5 it is 0.25 below a
    // line's top.
    m_drop = 0.5 * m_rowSize / main;
    m_s.setFontSize(m_rowSize);
    // B is the sample line's width at the row size, widened by a sample number or alias only when
    // those options show them.
    m_box = m_s.textWidth(kBoxSample) +
            (m_options.isSet(slot::ancestryShowNumbers) ? m_s.textWidth("[999]") : 0) +
            (m_options.isSet(slot::ancestryShowAlias) ? m_s.textWidth("Mmmmmmmmmm") : 0);
    // printedGenerations returns 3..7, so the divisor is at least 2.
    m_step = (m_width - m_box) / (m_generations - 1);

    labels();
    m_s.setFontSize(main);
    m_s.setForegroundColour(kBlack);
    m_s.setCurrentY(m_s.currentY() + m_s.textHeight("MMM"));
    const double top = m_s.currentY();
    m_s.setFontSize(m_rowSize);

    // rowsHeight runs from the grid top to the bottom margin. Row 127 lands at 0.95 × 127 / 128 of
    // it, leaving room for its line.
    const double rowsHeight = marginHeight() + m_frame.topY() - top;
    const double pageLines = marginHeight();
    bool cancelled = false;
    // A surface failure stops the loop before the next row, and the failure path below aborts the
    // document.
    for (int row = 1; row <= kChartRows && !m_s.failure(); ++row) {
        // Yielding first lets a Cancel Print click register before the cancel check just after it.
        if (m_hooks.yield) m_hooks.yield();
        if (m_hooks.cancelled && m_hooks.cancelled()) {
            cancelled = true;
            break;
        }
        const double y = top + 0.95 * row * rowsHeight / 128;
        const int n = ancestorOnRow(row);
        const std::int16_t number = m_ancestors[static_cast<std::size_t>(n)];
        const int generation = ancestryGeneration(n);
        // This is the same nobody test as the screen rows use, plus the generation limit.
        if (number < 1 || number > m_db.lastIndividual || !m_db.hasIndividualSlot(number) ||
            generation > m_generations)
            continue;
        const double x = columnX(generation);
        if (n > 1) {
            // In the colour of the text before it (black before the first).
            m_s.drawLine({x - 0.5, y + m_drop},
                         {x - (m_width - m_box) / (m_generations + 2), y + m_drop});
            // The vertical stroke is in the line colour: downward for a father, upward for a
            // mother. Its length is a fixed share of the printable height, such as pageLines / 6
            // for parents.
            useColour(m_frame.colours().line);
            const double length =
                pageLines / kConnectorDivisor[static_cast<std::size_t>(generation - 2)];
            m_s.drawLineBy(0, n % 2 == 0 ? length : -length);
        }
        m_s.setCurrentX(x);
        m_s.setCurrentY(y);
        person(m_db.individual(number), number);
    }
    // This is set before the early return, so a cancelled print still reports the switched-off
    // option.
    result.foreignNameSwitchedOff = m_foreignNameOff;

    if (cancelled) {
        // The Cancel Print click has discarded the document already.
        if (m_s.documentOpen()) m_s.abortDocument();
        if (m_hooks.showPrintCancel) m_hooks.showPrintCancel(false);
        result.end = PrintEnd::cancelled;
        return result;
    }
    if (!m_s.failure()) {
        m_s.setCurrentX(m_frame.leftX());
        // The footer goes two cells above the bottom margin and is drawn only while the surface
        // has no failure.
        m_s.setCurrentY(m_s.pageHeight() - 6.0 * m_options.bottomMargin - 2);
        m_s.setForegroundColour(m_frame.colours().line);
        m_frame.closingFooter();
        m_s.setFontSize(main);
        m_s.setForegroundColour(kBlack);
    }
    if (m_hooks.showPrintCancel) m_hooks.showPrintCancel(false);
    // A failure from any row or from the footer aborts the document instead of ending it.
    if (m_s.failure()) {
        result.end = PrintEnd::failed;
        result.failure = *m_s.failure();
        m_s.abortDocument();
        return result;
    }
    m_s.endDocument();
    // Ending the document can fail as well, and that is reported the same way.
    if (m_s.failure()) {
        result.end = PrintEnd::failed;
        result.failure = *m_s.failure();
    }
    return result;
}

} // namespace

PrintResult printAncestryPage(PageSurface &surface, const Database &db, Options &options,
                              const AncestrySlots &ancestors, const std::string &title,
                              const FrameTexts &texts, const PrintHooks &hooks) {
    AncestryPrinter printer(surface, db, options, ancestors, texts, hooks);
    return printer.run(title);
}

AncestryPrintOutcome printAncestryChart(const Database &db, Options &options,
                                        const AncestrySlots &ancestors, Prompter &ui,
                                        WorkIndicator &work, PageSurface &surface,
                                        const AncestryPrintJob &job) {
    AncestryPrintOutcome outcome;
    // Every exit goes through finish, which clears the busy state even when it was never set and
    // returns a copy of the outcome.
    const auto finish = [&](PrintEnd end, std::string banner) {
        outcome.result.end = end;
        outcome.banner = std::move(banner);
        work.setBusy(false);
        return outcome;
    };
    if (job.showBanner) job.showBanner(kBannerAncestryPreparing);
    // Without a valid subject, the default title ends in a blank.
    const std::string name = job.subject >= 1 && db.hasIndividualSlot(job.subject)
                                 ? chartName(db.individual(job.subject))
                                 : " ";
    const std::optional<std::string> title =
        ui.inputBox(kTitlePrompt, kTitleCaption, kAncestryTitleDefaultStart + name);
    // A cancelled or empty title box stops here before anything is printed.
    if (!title || title->empty()) return finish(PrintEnd::noTitle, printingCancelledBanner(""));

    work.setBusy(true);
    PrintHooks hooks = job.hooks;
    if (!hooks.yield) hooks.yield = [&work] { work.yieldToUi(); };
    const FrameTexts texts{job.currentFileName, db.fileUpdatedDate, job.today};
    outcome.result = printAncestryPage(surface, db, options, ancestors, *title, texts, hooks);
    switch (outcome.result.end) {
    case PrintEnd::printed:
        return finish(PrintEnd::printed, kBannerAncestryPrinted);
    case PrintEnd::failed:
        return finish(PrintEnd::failed,
                      printingCancelledBanner(outcome.result.failure->description));
    // Cancelled and any other endings get the cancelled banner without a failure text.
    default:
        return finish(outcome.result.end, printingCancelledBanner(""));
    }
}

} // namespace kinloft
