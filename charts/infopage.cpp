/*
 * Prints one individual's information page through InfoPage, a single-use helper holding the
 * surface, database, options and a PageFrame for sizes, colours and the footer. print() runs the
 * sections in a fixed order: heading and the person's own fields, then parents, then each
 * partnership with its children. The footer and end of document follow only when the surface has
 * not failed. Values go through printFlowing or TextFlow with pageCheck as the page-break
 * callback, so wrapped lines continue at their own column on a fresh page.
 */
#include "charts/infopage.h"

#include "charts/listtexts.h"
#include "charts/printedlist.h"
#include "core/text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace kinloft {

namespace {

// Tab columns of the page, counted from the left margin.
constexpr double kNumberTab = 12; // "partner k", "child c"
constexpr double kValueTab = 24;
constexpr double kRelativeTab = 36; // the parents' names

// The font of the relatives' religious names in mode 2.
constexpr const char *kHebrewFont = "alefbet";

class InfoPage {
public:
    InfoPage(PageSurface &surface, Database &db, const Options &options, const FrameTexts &texts)
        : m_s(surface), m_db(db), m_options(options),
          m_frame(surface, options, texts, MainSizeRule::other), m_left(12.0 * options.leftMargin),
          m_topMargin(options.topMargin), m_bottomMargin(options.bottomMargin),
          m_foreignMode(static_cast<int>(std::lround(options.number(slot::foreignNameMode)))) {}

    void print(std::int16_t n) {
        // Set before anything is measured or placed.
        m_s.setCharacterScale();
        individualSection(n);
        parentsSection(m_db.individual(n));
        partnersSection(m_db.individual(n));
        // After a failure, no footer is printed and the document is not ended here;
        // printInformationPage returns what printoutFailure reports.
        if (m_s.failure()) return;
        m_s.setItalic(false);
        lastPageFooter(m_frame, m_left, m_bottomMargin);
        m_s.endDocument();
    }

private:
    void individualSection(std::int16_t n);
    void parentsSection(const Individual &ind);
    void partnersSection(Individual &ind);
    void partnership(Individual &ind, int k);

    bool isIndividual(std::int16_t n) const {
        return n >= 1 && n <= m_db.lastIndividual && m_db.hasIndividualSlot(n);
    }
    bool isFamily(std::int16_t f) const {
        return f >= 1 && f <= m_db.lastFamily && m_db.hasFamilySlot(f);
    }

    void atLeft() { m_s.setCurrentX(m_left); }
    // Columns are measured from the left margin, not from the current position.
    void tab(double fromLeft) { tabTo(m_s, m_left + fromLeft); }
    void endLine() { m_s.printLine(""); }
    void lineColour() { m_s.setForegroundColour(m_frame.colours().line); }
    void textColour() { m_s.setForegroundColour(m_frame.colours().text); }
    void label(const std::string &text) {
        m_s.setItalic(true);
        m_s.printText(text);
    }
    // A value from the current position, upright, its further lines at the
    // same column.
    void value(std::string_view text, bool end = true) {
        m_s.setItalic(false);
        printFlowing(
            m_s, text, m_s.currentX(), m_frame.textRightEdge(), [this] { pageCheck(); }, end);
    }
    // A label at the left margin and its value at the value column.
    void labelled(const char *name, std::string_view text) {
        atLeft();
        label(name);
        tab(kValueTab);
        value(text);
    }
    // A line of a partnership at the value column: every one gets the
    // page check, so no line falls below the bottom margin.
    void valueLine() {
        pageCheck();
        tab(kValueTab);
    }
    void pageCheck() {
        // Breaks only once the current line has passed the list's bottom limit. The new page
        // starts at six top margins plus two and keeps x, so a wrapped value goes on in its
        // column.
        if (m_s.currentY() <= listBottomLimit(m_s, m_bottomMargin)) return;
        const double x = m_s.currentX();
        m_s.newPage();
        m_s.setCurrentY(6 * m_topMargin + 2);
        m_s.setCurrentX(x);
    }
    // Text in another font, or in the font in use when the surface refuses it.
    void inFont(const std::string &font, std::string_view text, TextFlow &flow) {
        // The old font comes back only when the new one was accepted; a refused font leaves
        // everything in the font already in use.
        const std::string previous = m_s.fontName();
        const bool set = m_s.setFontName(font);
        flow.print(std::string(text));
        if (set) m_s.setFontName(previous);
    }
    // A father, mother, partner or child: name, number, religious name and
    // alias on one line, the dates on the next, both at the current column.
    void relative(std::int16_t n);

    PageSurface &m_s;
    Database &m_db;
    const Options &m_options;
    PageFrame m_frame;
    double m_left;
    double m_topMargin;
    double m_bottomMargin;
    int m_foreignMode;
};

std::string rightTrimmedName(std::string_view text) {
    return std::string(rightTrimmed(text));
}

bool hasText(std::string_view text) {
    return !trimmed(text).empty();
}

void InfoPage::individualSection(std::int16_t n) {
    Individual &ind = m_db.individual(n);
    atLeft();
    m_s.setCurrentY(6 * m_topMargin);
    m_s.setFontSize(listHeadingSize(m_options));
    // Drops one heading line before the heading, measured in the heading size just set.
    m_s.setCurrentY(m_s.currentY() + m_s.textHeight("XX"));
    m_s.setBold(true);
    m_s.setItalic(true);
    lineColour();
    // The heading and the name pass no page-break callback.
    printFlowing(m_s, "Information Page for Individual Number [" + std::to_string(n) + "]", m_left,
                 m_frame.textRightEdge(), {}, true);
    endLine();

    m_s.setFontSize(m_frame.titleSize());
    m_s.setForegroundColour(m_frame.colours().highlight);
    atLeft();
    printFlowing(
        m_s, rightTrimmedName(ind.forenames.view()) + " " + rightTrimmedName(ind.surname.view()),
        m_left, m_frame.textRightEdge(), {}, true);

    m_s.setFontSize(m_frame.mainSize());
    m_s.setBold(false);
    lineColour();
    endLine();
    atLeft();
    printFlowing(m_s, "included in file " + m_frame.texts().currentFileName, m_left,
                 m_frame.textRightEdge(), {}, true);
    endLine();
    textColour();

    // Shown only when the religious name has non-blank text and the mode is 1 or more. Above 1 it
    // is set in the font named in the options, through a TextFlow so its wrapped lines keep the
    // column.
    if (hasText(ind.foreignName) && m_foreignMode >= 1) {
        atLeft();
        label("Religious/Foreign Name  ");
        m_s.setItalic(false);
        if (m_foreignMode > 1) {
            TextFlow flow(m_s, m_s.currentX(), m_frame.textRightEdge(), [this] { pageCheck(); });
            inFont(m_options.text(slot::foreignFontName), ind.foreignName.view(), flow);
            endLine();
        } else {
            value(ind.foreignName.view());
        }
        endLine();
    }
    if (hasText(ind.alias)) {
        atLeft();
        m_s.setItalic(true);
        printFlowing(
            m_s, "Also known as " + ind.alias.str(), m_left, m_frame.textRightEdge(),
            [this] { pageCheck(); }, true);
        endLine();
    }

    atLeft();
    label("Sex  ");
    // The end flag is false, which keeps the line open so Occupation follows on the same line at
    // the value column.
    value(std::string(1, ind.sex), false);
    tab(kValueTab);
    label("Occupation  ");
    value(ind.occupation.view());
    endLine();
    labelled("Address  ", ind.address.view());
    labelled("Telephone ", ind.phone.view());
    endLine();
    labelled("Born", printedDate(ind.birthDate));
    labelled("at ", ind.birthPlace.view());
    labelled("Data Source", ind.birthSource.view());
    endLine();
    labelled("Died", printedDate(ind.deathDate));
    labelled("at ", ind.deathPlace.view());
    labelled("Data Source", ind.deathSource.view());
    endLine();
    labelled("Buried at", ind.burialPlace.view());
    endLine();

    atLeft();
    label("Notes");
    tab(kValueTab);
    // The tree note and the hidden note share this column.
    const double notesX = m_s.currentX();
    value(ind.treeNote.view(), false);
    // When both notes have text, the hidden note starts on a new line at notesX after a page
    // check; otherwise it follows straight on. The hidden note is printed trimmed.
    if (hasText(ind.hiddenNote)) {
        if (hasText(ind.treeNote)) {
            endLine();
            pageCheck();
            m_s.setCurrentX(notesX);
        }
        value(trimmed(ind.hiddenNote.view()), false);
    }
    endLine();
    endLine();
}

// Name and number come first, then the religious name only in modes 1 and 2 (mode 2 in
// kHebrewFont), then the alias, all through one TextFlow. The dates go on the next line at the
// same x, joined by a dash, e.g. "1890-1950".
void InfoPage::relative(std::int16_t n) {
    Individual &ind = m_db.individual(n);
    m_s.setItalic(false);
    const double x = m_s.currentX();
    TextFlow flow(m_s, x, m_frame.textRightEdge(), [this] { pageCheck(); });
    flow.print(rightTrimmedName(ind.forenames.view()) + " " + rightTrimmedName(ind.surname.view()) +
               " [" + std::to_string(n) + "]    ");
    if (hasText(ind.foreignName) && (m_foreignMode == 1 || m_foreignMode == 2)) {
        flow.print("  ");
        if (m_foreignMode == 2)
            inFont(kHebrewFont, ind.foreignName.view(), flow);
        else
            flow.print(ind.foreignName.str());
    }
    if (hasText(ind.alias)) flow.print("  " + ind.alias.str());
    endLine();
    pageCheck();
    m_s.setCurrentX(x);
    const std::string birth = printedDate(ind.birthDate);
    const std::string death = printedDate(ind.deathDate);
    flow.printLine(birth + "-" + death);
}

void InfoPage::parentsSection(const Individual &ind) {
    // A parent family that is not a valid family gives 0 for both parents, and isIndividual(0) is
    // false, so only the Father and Mother labels print.
    const std::int16_t family = isFamily(ind.parentFamily) ? ind.parentFamily : 0;
    const std::int16_t father = family != 0 ? m_db.family(family).husband : 0;
    const std::int16_t mother = family != 0 ? m_db.family(family).wife : 0;

    atLeft();
    lineColour();
    label("Parents:");
    tab(kValueTab);
    m_s.printText("Father");
    textColour();
    if (isIndividual(father)) {
        tab(kRelativeTab);
        relative(father);
    } else {
        endLine();
    }
    atLeft();
    lineColour();
    m_s.setItalic(true);
    tab(kValueTab);
    m_s.printText("Mother");
    textColour();
    if (isIndividual(mother)) {
        tab(kRelativeTab);
        relative(mother);
    }
    endLine();
}

void InfoPage::partnersSection(Individual &ind) {
    // With no partnerships, the whole section is left out, heading included.
    if (ind.marriageCount <= 0) return;
    atLeft();
    lineColour();
    label("Partners & Children");
    endLine();
    textColour();
    // The count is capped at kMaxMarriages, the most the loop reads from spouseFamilies.
    const int count = std::min<int>(ind.marriageCount, kMaxMarriages);
    for (int k = 1; k <= count && !m_s.failure(); ++k)
        partnership(ind, k);
}

void InfoPage::partnership(Individual &ind, int k) {
    // A missing or invalid family falls back to this default-built Family, so the partnership
    // lines still print from its default fields.
    static const Family kNoFamily;
    const std::int16_t f = ind.spouseFamilies[static_cast<std::size_t>(k)];
    const Family &family = isFamily(f) ? m_db.family(f) : kNoFamily;

    atLeft();
    pageCheck();
    lineColour();
    m_s.setItalic(true);
    tab(kNumberTab);
    m_s.printText("partner " + std::to_string(k) + "  ");
    m_s.setItalic(false);
    textColour();

    // The partner is the other side of the marriage: a man's wife, anyone else's husband. A sex
    // other than M or m therefore reads the husband.
    const bool male = ind.sex == 'M' || ind.sex == 'm';
    const std::int16_t partner = male ? family.wife : family.husband;
    valueLine();
    if (isIndividual(partner)) {
        relative(partner);
    } else {
        value(kPartnerNotRecorded);
    }
    // A marriage date never written reads as empty; the record keeps it.
    valueLine();
    label("married on ");
    value(family.marriageDate.empty() ? std::string_view() : trimmed(family.marriageDate.view()));
    valueLine();
    label("at ");
    value(family.marriagePlace.view());
    // The family notes have no label and sit on their own line at the value column.
    valueLine();
    value(family.familyNotes.view());
    valueLine();
    label("data source ");
    value(family.marriageSource.view());
    endLine();
    // The "notes" line heads the partner's own notes. Those print below it only when the partner
    // is a valid individual and the note has non-blank text.
    valueLine();
    label("notes ");
    endLine();

    if (isIndividual(partner)) {
        const Individual &other = m_db.individual(partner);
        if (hasText(other.treeNote)) {
            endLine();
            valueLine();
            value(other.treeNote.view());
        }
        if (hasText(other.hiddenNote)) {
            valueLine();
            value(trimmed(other.hiddenNote.view()));
        }
    }
    endLine();

    // The count is clamped to 0..kMaxChildren, so a negative count prints no children and a large
    // one reads no further than that cap.
    const int children = std::clamp<int>(family.childCount, 0, kMaxChildren);
    for (int c = 1; c <= children && !m_s.failure(); ++c) {
        const std::int16_t child = family.children[static_cast<std::size_t>(c)];
        atLeft();
        pageCheck();
        lineColour();
        m_s.setItalic(true);
        tab(kNumberTab);
        m_s.printText("child " + std::to_string(c) + "    ");
        m_s.setItalic(false);
        textColour();
        tab(kValueTab);
        // An invalid child number still gets its "child c" label, followed only by an ended line.
        if (isIndividual(child))
            relative(child);
        else
            endLine();
    }
    // A blank line closes the children only when there were any; the last endLine separates one
    // partnership from the next.
    if (children > 0) endLine();
    endLine();
}

} // namespace

std::optional<Failure> printInformationPage(PageSurface &surface, Database &db,
                                            const Options &options, std::int16_t n,
                                            const FrameTexts &texts) {
    // An invalid n prints nothing, not even a page, and reports no failure.
    if (n < 1 || n > db.lastIndividual || !db.hasIndividualSlot(n)) return std::nullopt;
    InfoPage page(surface, db, options, texts);
    page.print(n);
    return printoutFailure(surface);
}

} // namespace kinloft
