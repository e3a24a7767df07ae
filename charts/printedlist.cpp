/*
 * Lays out the printed lists on a PageSurface: tab columns measured in the average width of the
 * small letters, text wrapped at one column, the closing footer, and name and date fields read for
 * printing. PrintedList keeps the surface and a PageFrame. start prints the heading and column
 * headings, pageCheck runs before each row and starts a new page with the column headings again,
 * and finish prints the footer and ends the document, or gives it up after a failure. Margins in
 * inches become cells at 12 per inch and lines at 6 per inch.
 */
#include "charts/printedlist.h"

#include "charts/charttexts.h"
#include "core/text.h"

#include <algorithm>
#include <cmath>

namespace kinloft {

namespace {

// The letters the average character width is measured over: the small
// letters, as a font's own average width is.
constexpr const char *kWidthSample = "abcdefghijklmnopqrstuvwxyz";
// The count of letters in kWidthSample; the sample's width divided by it is the width of one
// average character.
constexpr double kWidthSampleLength = 26;

} // namespace

double averageCharacterWidth(const PageSurface &surface) {
    const double width = surface.textWidth(kWidthSample) / kWidthSampleLength;
    // A width of zero or less becomes 1 cell, so the tab columns still lie apart.
    return width > 0 ? width : 1;
}

double tabColumnX(const PageSurface &surface, double column) {
    // Example: column 10.4 rounds to 10, and with an average width of 1.5 cells x = 9 × 1.5 =
    // 13.5. Column 1 is always x = 0.
    return (std::round(column) - 1) * averageCharacterWidth(surface);
}

void tabTo(PageSurface &surface, double column) {
    const double x = tabColumnX(surface, column);
    // The tolerance keeps a column that rounding puts at the current x on this line. Only a column
    // to the left takes a new line, whose x is 0 until it is set below.
    if (x < surface.currentX() - 1e-9) surface.printLine("");
    surface.setCurrentX(x);
}

void printFlowing(PageSurface &surface, std::string_view text, double indent, double rightEdge,
                  const std::function<void()> &newLine, bool endLine) {
    TextFlow flow(surface, indent, rightEdge, newLine);
    const std::vector<std::string_view> lines = textLines(text);
    // Every line but the last ends here, then the page check runs and x returns to the indent; a
    // failure stops the rest. The last line is left to the code below, so endLine decides whether
    // it ends.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        flow.printLine(std::string(lines[i]));
        if (surface.failure()) return;
        if (newLine) newLine();
        surface.setCurrentX(indent);
    }
    if (endLine)
        flow.printLine(std::string(lines.back()));
    else
        flow.print(std::string(lines.back()));
}

double listHeadingSize(const Options &options) {
    // Example: title 18 and main 11 give 29 / 2 = 14; title 10 and main 6 give 8, which is not
    // above 8, so the size is 14.
    const int mean = (options.titleFontSize + options.mainFontSize) / 2;
    return mean > 8 ? mean : 14;
}

double listBottomLimit(const PageSurface &surface, double bottomMargin) {
    // Example: page height 66 lines and a bottom margin of 0.5 inch give 66 - 3 - 2 = 61.
    return surface.pageHeight() - 6 * bottomMargin - 2;
}

void lastPageFooter(PageFrame &frame, double x, double bottomMargin) {
    PageSurface &s = frame.surface();
    const double size = s.fontSize();
    const double footerLines = 2 * frame.footerHeight();
    // Never below the paper, whatever the margin.
    const double lowest = s.pageHeight() - footerLines;
    // Example: page height 66, margin 0.5 and footer height 1 give min(66 - 3 - 6, 66 - 2) =
    // min(57, 64) = 57.
    double y = std::min(s.pageHeight() - 6 * bottomMargin - 6, lowest);
    // Rows that came below the footer's place are not printed over.
    if (s.currentY() > y) {
        // If the rows came below the footer's place but both lines still fit, the footer follows
        // the rows. If they do not fit, it goes on a fresh page at the place computed above.
        if (s.currentY() <= lowest) {
            y = s.currentY();
        } else {
            s.newPage();
        }
    }
    s.setFontSize(kFooterFontSize);
    s.setForegroundColour(frame.colours().line);
    s.setCurrentY(y);
    s.setCurrentX(x);
    s.printLine("File " + frame.texts().currentFileName + " updated " +
                frame.texts().fileUpdatedDate);
    s.setCurrentX(x);
    s.printLine("Printed on " + frame.texts().today + kProgramSignature);
    s.setFontSize(size);
    s.setForegroundColour(frame.colours().text);
}

PrintedList::PrintedList(PageSurface &surface, const Options &options, FrameTexts texts,
                         std::vector<ListColumn> columns)
    : m_s(surface), m_frame(surface, options, std::move(texts), MainSizeRule::other),
      m_left(12.0 * options.leftMargin), m_topMargin(options.topMargin),
      m_bottomMargin(options.bottomMargin), m_headingSize(listHeadingSize(options)),
      m_columns(std::move(columns)) {}

void PrintedList::start(const std::string &heading) {
    m_s.setCharacterScale();
    m_s.setCurrentX(m_left);
    m_s.setCurrentY(6 * m_topMargin);
    m_s.setFontSize(m_headingSize);
    m_s.setCurrentY(m_s.currentY() + m_s.textHeight("XX"));
    m_s.setForegroundColour(m_frame.colours().line);
    m_s.setBold(true);
    m_s.setItalic(true);
    // The heading wraps between L and the frame's text right edge, and the empty line after it
    // sets it apart. Italic stays on for the column headings, and the line colour lasts until they
    // are printed.
    TextFlow(m_s, m_left, m_frame.textRightEdge()).printLine(heading);
    m_s.printLine("");
    m_s.setFontSize(m_frame.mainSize());
    m_s.setBold(false);
    m_s.setCurrentX(m_left);
    columnHeadings();
    m_s.setForegroundColour(m_frame.colours().text);
}

void PrintedList::columnHeadings() {
    m_s.setItalic(true);
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        // The first heading stands where start or pageCheck left x, at L. A tab to the left of x
        // moves the heading to the next line.
        if (i > 0) tab(m_columns[i].tab);
        m_s.printText(m_columns[i].heading);
    }
    m_s.printLine("");
    m_s.printLine("");
    m_s.setItalic(false);
}

void PrintedList::pageCheck() {
    if (m_s.currentY() <= listBottomLimit(m_s, m_bottomMargin)) return;
    // x is kept so that a row broken after its first column goes on at the same column on the new
    // page.
    const double x = m_s.currentX();
    m_s.newPage();
    // The list heading is not repeated; the column headings begin 2 lines below the top margin.
    m_s.setCurrentY(6 * m_topMargin + 2);
    m_s.setCurrentX(m_left);
    // In the colour in use: the text colour.
    columnHeadings();
    m_s.setCurrentX(x);
}

std::optional<Failure> printoutFailure(PageSurface &surface) {
    const std::optional<Failure> failure = surface.failure();
    // The document is given up only while it is open, whatever abortDocument answers; the failure
    // is returned either way.
    if (failure && surface.documentOpen()) surface.abortDocument();
    return failure;
}

std::optional<Failure> PrintedList::finish() {
    // After a failure the footer and endDocument are skipped, and printoutFailure gives up the
    // open document.
    if (!m_s.failure()) {
        lastPageFooter(m_frame, m_left, m_bottomMargin);
        m_s.endDocument();
    }
    return printoutFailure(m_s);
}

namespace {

// A fixed name field as the lists read it: a field never written is blank.
template <std::size_t Width> std::string paddedName(const FixedText<Width> &field) {
    return field.empty() ? std::string(Width, ' ') : field.padded();
}

template <std::size_t Width> std::string_view trimmedName(const FixedText<Width> &field) {
    return field.empty() ? std::string_view() : trimmed(field.view());
}

} // namespace

std::string listName(const Individual &ind) {
    return std::string(trimmedName(ind.forenames)) + " " + std::string(trimmedName(ind.surname));
}

bool listNameQualifies(const Individual &ind) {
    // Inner blanks count. Forenames "Al" with surname "Li" give 2 + 18 + 2 = 22 characters and
    // qualify. "Al" with no surname gives 2 and does not.
    const std::string name = paddedName(ind.forenames) + paddedName(ind.surname);
    return characterCount(trimmed(name)) > 3;
}

std::string printedDate(FixedText<kDateWidth> &date) {
    if (date.empty()) {
        // The field is a reference: a never-written field whose view is not empty is overwritten
        // with blanks in the database. Either way nothing is printed.
        if (!date.view().empty()) date = std::string(kDateWidth, ' ');
        return {};
    }
    return std::string(trimmed(date.view()));
}

} // namespace kinloft
