// The highlight and hide-descendants tags: the pop-up toggles with the
// update of the display the pop-up came from, and Remove all.

#include "mainwindow/session.h"

#include "charts/familytree.h"
#include "charts/printtags.h"
#include "mainwindow/backgroundlists.h"

#include <algorithm>
#include <new>

namespace kinloft {

namespace {

// Same test as validSubject: a number within 1..lastIndividual whose slot exists.
bool validIndividual(const Database &db, std::int16_t n) {
    return n >= 1 && n <= db.lastIndividual && db.hasIndividualSlot(n);
}

} // namespace

void Session::rebuildPopupListLine() {
    // A menu from the ID list edits list2, and any other source edits list3. An index of -1 (a
    // found person or connection line) or one past the end changes nothing.
    std::vector<std::string> &lines =
        popupSource == popupIdList ? view.list2Lines : view.list3Lines;
    if (popupLineIndex < 0 || static_cast<std::size_t>(popupLineIndex) >= lines.size()) return;
    std::string &line = lines[static_cast<std::size_t>(popupLineIndex)];
    line = popupSource == popupIdList ? idOrderLine(db, currentIndividual)
                                      : alphabeticLine(db, currentIndividual);
    ++view.lineTextRevision;
}

void Session::toggleHighlight() {
    if (printing() || !validIndividual(db, currentIndividual)) return;
    // XOR flips the bit, so a second toggle restores it.
    db.individual(currentIndividual).printTags ^= kTagHighlight;
    nameChanged(currentIndividual); // the mark shortens the name column
    // The tag stands even when the display cannot follow.
    try {
        switch (popupSource) {
        case popupChartList:
            // Only a descendants chart has the marks to edit.
            if (view.list1Visible && view.commandVisible[5] && popupLineIndex >= 0 &&
                static_cast<std::size_t>(popupLineIndex) < view.list1Lines.size()) {
                std::string &line = view.list1Lines[static_cast<std::size_t>(popupLineIndex)];
                line = toggledHighlightLine(line);
                // popupLineText follows the edited line, so a further toggle from the same menu
                // starts from what is shown.
                popupLineText = line;
                ++view.listRevision;
            }
            break;
        case popupIdList:
        case popupAlphabeticList:
            rebuildPopupListLine();
            break;
        default:
            // The tree's cells take their colour from the tag when drawn.
            if (view.grid2.visible)
                ++view.grid2.colourRevision;
            else
                refreshDisplay();
            break;
        }
    } catch (const std::bad_alloc &) {
    }
}

void Session::toggleHideDescendants() {
    if (printing() || !validIndividual(db, currentIndividual)) return;
    db.individual(currentIndividual).printTags ^= kTagHideDescendants;
    nameChanged(currentIndividual);
    try {
        // In a background list only the person's own line changes. Other displays are redrawn,
        // then their selection is put back.
        if (popupSource == popupIdList || popupSource == popupAlphabeticList) {
            rebuildPopupListLine();
            return;
        }
        refreshDisplay();
        if (popupSource == popupChartList && view.list1Visible) {
            // Hidden descendants can shorten the chart list, so the selection is held to the last
            // line. An empty list gives -1.
            view.list1Selection = std::min<int>(popupLineIndex,
                                                static_cast<int>(view.list1Lines.size()) - 1);
            ++view.list1SelectionRevision;
        }
        if (view.grid2.visible && view.grid2.tree) {
            const FamilyTree &tree = *view.grid2.tree;
            // Redrawing may change the tree's depth, so the row is kept within 1..maxLevel before
            // its column is looked up.
            const int row = std::clamp<int>(popupGridRow, 1, tree.grid.maxLevel());
            view.grid2.selectedRow = row;
            view.grid2.selectedColumn = treeColumnOf(db, tree, row, popupGridPerson);
            ++view.grid2.selectionRevision;
        }
    } catch (const std::bad_alloc &) {
    }
}

void Session::removeAllHighlights() {
    if (printing()) return;
    if (m_ui.ask(removeHighlightsQuestion()) != Answer::yes) return;
    clearPrintTag(db, kTagHighlight);
    // The highlight mark shortens the name column, so the name index is dropped and rebuilt at the
    // next find.
    m_names.clear();
    // If memory runs out the tags stay cleared, and only the display lags behind.
    try {
        refreshDisplay();
    } catch (const std::bad_alloc &) {
    }
}

void Session::removeAllHides() {
    if (printing()) return;
    if (m_ui.ask(removeHidesQuestion()) != Answer::yes) return;
    // Hide tags are cleared for every individual, and the name index is rebuilt later, as with
    // highlights.
    clearPrintTag(db, kTagHideDescendants);
    m_names.clear();
    try {
        refreshDisplay();
    } catch (const std::bad_alloc &) {
    }
}

} // namespace kinloft
