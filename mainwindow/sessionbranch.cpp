// The branch saves: one root saved at once, or several roots collected
// until Complete.

#include "mainwindow/session.h"

#include "gedcom/branchsave.h"
#include "mainwindow/savecommand.h"
#include "mainwindow/sessionguards.h"

#include <new>

namespace kinloft {

// Only the four branch-save start codes are accepted, from actionSaveBranchRenumber to
// actionSaveBranchesKeepIds, and only with a file in memory and no printout running.
void Session::startBranchSave(std::int16_t code) {
    if (!view.fileInMemory || code < actionSaveBranchRenumber || code > actionSaveBranchesKeepIds ||
        printing())
        return;
    // Pending work is cancelled before the new code is stored, so the cancellation cannot discard
    // the code set below.
    cancelPendingProcess();
    m_walk.reset(db);
    switch (code) {
    case actionSaveBranchesRenumber:
        view.actionBanner = kBannerBranchesSaveRenumber;
        break;
    case actionSaveBranchesKeepIds:
        view.actionBanner = kBannerBranchesSaveKeepIds;
        break;
    default:
        view.actionBanner = kBannerBranchSave;
        break;
    }
    raiseTutor();
    pendingAction = code;
    // The codes above the two single-root ones gather several roots. Their user ends the
    // collection with Complete or stops it with Cancel, so both buttons are shown.
    if (code >= actionSaveBranchesRenumber) {
        view.cancelVisible = true;
        view.completeVisible = true;
    }
}

void Session::branchRootStep() {
    const std::int16_t root = currentIndividual;
    // Only the start codes count as a first root; later roots of a multiple save arrive under the
    // Next codes, which lie outside this range.
    const bool firstRoot =
        pendingAction >= actionSaveBranchRenumber && pendingAction <= actionSaveBranchesKeepIds;
    const bool multipleRoots = pendingAction > actionSaveBranchKeepIds;
    {
        BusyCursor busy(m_ui, firstRoot);
        try {
            view.actionBanner =
                processBranchRoot(db, m_walk, m_branch, root, firstRoot, multipleRoots);
        } catch (const std::bad_alloc &) {
            m_ui.tell({kInsufficientMemoryTitle, kInsufficientMemoryText, MessageIcon::warning});
            pendingAction = actionNone;
            view.closeDisplayEnabled = true;
            return;
        }
        chartSubject = root;
    }
    // A multiple save moves to its Next code, so the next name click adds a root. A single-root
    // save writes its file at once.
    switch (pendingAction) {
    case actionSaveBranchesRenumber:
        pendingAction = actionSaveBranchesRenumberNext;
        break;
    case actionSaveBranchesKeepIds:
        pendingAction = actionSaveBranchesKeepIdsNext;
        break;
    case actionSaveBranchRenumber:
        runSave(SaveKind::branchRenumbered);
        break;
    case actionSaveBranchKeepIds:
        runSave(SaveKind::branchKeepIds);
        break;
    default:
        break; // a further root of a multiple-branch save
    }
}

} // namespace kinloft
