// Find Relationship: the two picks, the search, the connection window and
// the search past the finder's generations.

#include "mainwindow/session.h"

#include "mainwindow/sessionguards.h"

#include <algorithm>
#include <new>

namespace kinloft {

namespace {

// The failure path of the commands that start a relationship search.
void relationStartFailed(Session &session) {
    // Cancels what is pending, clears pendingAction and shows the memory-exhausted text in the
    // banner, so the search waits for no pick.
    session.cancelPendingProcess();
    session.pendingAction = actionNone;
    session.view.actionBanner = relationProcessCancelledBanner(memoryExhausted());
}

} // namespace

void Session::startRelationSearch() {
    if (!view.fileInMemory) return;
    try {
        cancelPendingProcess();
        BusyCursor busy(m_ui, true);
        // With no background list on show, the one last shown is opened. Any value of
        // lastListShown other than 2 opens the alphabetic list, so the first person can be
        // clicked.
        if (!view.list2Visible && !view.list3Visible) {
            if (lastListShown == 2)
                view.list2Visible = true;
            else
                view.list3Visible = true;
        }
        pendingAction = actionFindRelationFirst;
        view.actionBanner = kBannerRelationStart;
    } catch (const std::bad_alloc &) {
        relationStartFailed(*this);
    }
    raiseTutor();
}

// Closing the display only when the menu came from a background list leaves a chart or connection
// line where it was.
void Session::relationSearchFromPopup() {
    // The individual under the menu is the first person at once.
    try {
        cancelPendingProcess();
        if (popupSource == popupIdList || popupSource == popupAlphabeticList) closeDisplay();
        pendingAction = actionFindRelationFirst;
        if (currentIndividual > 0) relationFirstStep();
    } catch (const std::bad_alloc &) {
        relationStartFailed(*this);
    }
}

void Session::repeatRelationSearch() {
    if (!view.fileInMemory) return;
    // If the start failed, pendingAction is not the first pick and the function returns. The
    // repeat then reuses lastRelationFirst as if it had been clicked.
    if (pendingAction != actionFindRelationFirst) startRelationSearch();
    // Before any first person was picked this is a single click.
    if (lastRelationFirst <= 0 || pendingAction != actionFindRelationFirst) return;
    currentIndividual = lastRelationFirst;
    relationFirstStep();
}

void Session::relationFirstStep() {
    if (currentIndividual <= 0) return;
    pendingAction = actionFindRelationSecond;
    relationFirst = currentIndividual;
    // lastRelationFirst outlives the search, while relationFirst is overwritten by the result, so
    // repeatRelationSearch can offer the same first person again.
    lastRelationFirst = currentIndividual;
    view.actionBanner = relationFirstPickedBanner(relationName(db, relationFirst));
}

void Session::relationSecondStep() {
    // A click that names nobody, or a search without its first person,
    // leaves the search waiting.
    if (relationFirst <= 0 || currentIndividual <= 0) return;
    relationSecond = currentIndividual;
    // The picks are kept as clicked, because the search result replaces relationFirst and
    // relationSecond. The all-generations search needs the originals.
    const std::int16_t first = relationFirst;
    const std::int16_t second = relationSecond;
    // Not busy now, but result.busy may set the busy cursor below, and this guard restores it on
    // every return.
    BusyCursor busy(m_ui, false);
    RelationResult result;
    try {
        result = m_relations.search(db, relationFirst, relationSecond);
    } catch (const std::bad_alloc &) {
        relationStartFailed(*this);
        return;
    }
    relationFirst = result.first;
    relationSecond = result.second;
    pendingAction = actionNone;
    // An empty search banner leaves the current banner in place.
    if (!result.searchBanner.empty()) view.actionBanner = result.searchBanner;
    if (result.busy) m_ui.setBusy(true);
    // The last box offers the chain of the answer, or the search past the
    // finder's generations when it found none.
    const bool noLink = result.outcome == RelationOutcome::noLink;
    // Only the last message box carries a choice: the all-generations search when there is no
    // link, the connection when a path exists, otherwise none, and chosen stays false.
    const char *choice = noLink ? kSearchAllGenerationsChoice
                                : (result.path.empty() ? nullptr : kShowConnectionChoice);
    bool chosen = false;
    for (std::size_t i = 0; i < result.messages.size(); ++i) {
        if (choice != nullptr && i + 1 == result.messages.size())
            chosen = m_ui.tellWithChoice(result.messages[i], choice);
        else
            m_ui.tell(result.messages[i]);
    }
    m_ui.setBusy(false);
    view.actionBanner = result.banner;
    if (!chosen) return;
    // chosen can be true only if at least one message was shown, so front() has an element. Its
    // text names the relationship.
    if (noLink)
        searchAllGenerations(first, second);
    else
        showConnection(result.path, result.messages.front().text);
}

void Session::showConnection(const RelationPath &path, const std::string &relationship) {
    m_connection = connectionView(db, path, relationship);
    m_ui.showConnection(m_connection);
}

void Session::searchAllGenerations(std::int16_t first, std::int16_t second) {
    RelationPath path;
    {
        // The busy scope closes before any message, so the warning or the connection window
        // appears under the normal cursor.
        BusyCursor busy(m_ui, true);
        try {
            path = m_connectionSearch.find(db, first, second);
        } catch (const std::bad_alloc &) {
            view.actionBanner = relationProcessCancelledBanner(memoryExhausted());
            return;
        }
    }
    if (path.empty()) {
        m_ui.tell({kTitleNoLink, kTextNoLinkAnywhere, MessageIcon::warning});
        return;
    }
    showConnection(path, describePath(db, path));
}

std::optional<PopupMenu> Session::clickConnectionLine(int index) {
    if (!view.fileInMemory || printing()) return std::nullopt;
    if (index < 0 || static_cast<std::size_t>(index) >= m_connection.lines.size())
        return std::nullopt;
    const ConnectionLine &line = m_connection.lines[static_cast<std::size_t>(index)];
    // The person number is checked against the file's range, and a line naming no one is ignored.
    if (line.person < 1 || line.person > db.lastIndividual) return std::nullopt;
    currentIndividual = line.person;
    // While a process waits for a pick, the click serves that process through dispatch and no menu
    // opens.
    if (pendingAction != actionNone) {
        dispatch();
        return std::nullopt;
    }
    popupSource = popupConnectionLine;
    // Clamped so that a large index still fits the int16_t field.
    popupLineIndex = static_cast<std::int16_t>(std::min(index, int{kMaxNumber}));
    popupLineText = line.name;
    return popupFor(line.person);
}

} // namespace kinloft
