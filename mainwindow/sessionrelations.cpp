// Find Relationship: the two picks and the search.

#include "mainwindow/session.h"

#include "mainwindow/sessionguards.h"

#include <new>

namespace kinloft {

namespace {

// The failure path of the commands that start a relationship search.
void relationStartFailed(Session &session) {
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
    lastRelationFirst = currentIndividual;
    view.actionBanner = relationFirstPickedBanner(relationName(db, relationFirst));
}

void Session::relationSecondStep() {
    // A click that names nobody, or a search without its first person,
    // leaves the search waiting.
    if (relationFirst <= 0 || currentIndividual <= 0) return;
    relationSecond = currentIndividual;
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
    if (!result.searchBanner.empty()) view.actionBanner = result.searchBanner;
    if (result.busy) m_ui.setBusy(true);
    for (const Message &message : result.messages)
        m_ui.tell(message);
    m_ui.setBusy(false);
    view.actionBanner = result.banner;
}

} // namespace kinloft
