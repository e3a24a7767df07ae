// Data entry: Add New Individual, the forms' commands, the Individual Form
// opened from the lists and charts, and the family group's steps in the
// main window.

#include "mainwindow/session.h"

#include "forms/forms.h"
#include "mainwindow/sessionguards.h"

namespace kinloft {

// Hands the form functions the session's database, options, host, UI, form states, dataChanged
// flag, pendingAction and currentIndividual, plus a callback that brings the background list lines
// up to date for a changed individual number. A new context is built for each command.
FormContext Session::formContext() {
    return FormContext{db,
                       options,
                       m_host,
                       m_ui,
                       forms,
                       dataChanged,
                       pendingAction,
                       currentIndividual,
                       [this](std::int16_t n) { updateIndividualLines(n); }};
}

// Packs the view's banner and the visibility of the Cancel, Undo and Complete controls that the
// family group steps show and hide.
GroupPanel Session::groupPanel() {
    return GroupPanel{view.actionBanner, view.cancelVisible, view.undoVisible,
                      view.completeVisible};
}

// Each visible form is redrawn. Called after any command that may have changed what a form holds.
void Session::refreshForms() {
    if (forms.individual.visible) m_ui.refreshForm(FormWindow::individual);
    if (forms.family.visible) m_ui.refreshForm(FormWindow::family);
    if (forms.picker.visible) m_ui.refreshForm(FormWindow::picker);
}

void Session::closeForms() {
    FormContext ctx = formContext();
    closeAllForms(ctx);
}

void Session::formCommand(FormCommand command) {
    // A printout uses the data until it ends.
    if (printing()) return;
    // Print Individual goes to the information page printout, not to runFormCommand.
    if (command == FormCommand::printIndividual) {
        printInformationPage();
        refreshForms();
        raiseTutor();
        return;
    }
    FormContext ctx = formContext();
    runFormCommand(ctx, command);
    refreshForms();
    raiseTutor();
}

void Session::showIndividualDetails(std::int16_t n) {
    // A number of zero or less means no individual is picked.
    if (n <= 0 || printing()) return;
    FormContext ctx = formContext();
    showIndividual(ctx, n);
    refreshForms();
}

void Session::addNewIndividual() {
    if (!view.fileInMemory || printing()) return;
    closeDisplay();
    cancelPendingProcess();
    // A background list is put on show so that its lines can be clicked while the new individual
    // is entered.
    showBackgroundListIfHidden();
    FormContext ctx = formContext();
    showNewIndividual(ctx);
    refreshForms();
}

// ------------------------------------------------------------ family group

void Session::makeFamilyGroup() {
    if (!view.fileInMemory || printing()) return;
    cancelPendingProcess();
    // Set before the family group starts, so later list clicks go to familyGroupStep.
    pendingAction = actionFamilyGroup;
    closeDisplay();
    {
        BusyCursor busy(m_ui, true);
        showBackgroundListIfHidden();
        FormContext ctx = formContext();
        startFamilyGroup(ctx, groupPanel());
    }
    // The busy cursor's scope has closed by now, so the tutor comes forward under the normal
    // cursor.
    raiseTutor();
}

void Session::familyGroupStep() {
    FormContext ctx = formContext();
    // The person last clicked, currentIndividual, is the one this step adds.
    familyGroupClick(ctx, groupPanel(), currentIndividual);
    refreshForms();
}

void Session::undoProcess() {
    view.hint.clear();
    FormContext ctx = formContext();
    familyGroupUndo(ctx, groupPanel());
    raiseTutor();
}

void Session::familyGroupComplete() {
    view.hint.clear();
    // Not busy at the start, yet the normal cursor still comes back at the end if completion sets
    // it busy.
    BusyCursor busy(m_ui, false);
    FormContext ctx = formContext();
    completeFamilyGroup(ctx, groupPanel());
    refreshForms();
}

} // namespace kinloft
