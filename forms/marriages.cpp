/*
 * Handles the Individual Form's marriage buttons and list clicks: each one checks the form's
 * state, tells the user what is missing, and then either starts a link through the picker or
 * changes the database at once. Add and Amend record their target in ctx.forms (linkPurpose,
 * linkPerson, linkFamily, linkPlace) and show the picker. Delete calls deleteMarriage directly.
 * Re-order only records the line taken first, and the next marriageListClick with the reorder
 * purpose does the move. Every path that reads the selected line goes through selectedFamily, and
 * each change to the list is followed by applyMarriageButtonRule.
 */
#include "forms/marriages.h"

#include "core/linking.h"
#include "forms/forms.h"
#include "forms/formtexts.h"

namespace kinloft {

namespace {

// Raising focusRequest, not setting a flag, makes each move a new request even when the target is
// the same control as last time; selectFirstCharacter is cleared so it does not carry over to the
// new focus.
void focus(IndividualForm &form, IndividualFocus where) {
    form.focus = where;
    form.selectFirstCharacter = false;
    ++form.focusRequest;
}

void tellAndFocus(FormContext &ctx, const char *title, const char *text, IndividualFocus where) {
    ctx.ui.tell({title, text, MessageIcon::warning});
    focus(ctx.forms.individual, where);
}

// The range is checked before the record is read, so a number outside 1..lastIndividual counts as
// not male.
bool shownPersonIsMale(const FormContext &ctx) {
    const int n = ctx.forms.individual.number;
    return n >= 1 && n <= ctx.db.lastIndividual && isMalePartner(ctx.db.individual(n));
}

// The family of the selected marriage line, when it still is the shown
// person's marriage; otherwise the list is built again from the record.
std::int16_t selectedFamily(FormContext &ctx) {
    IndividualForm &form = ctx.forms.individual;
    // Callers have already refused a negative selectedMarriage, so the index is not below zero
    // here.
    const std::int16_t family =
        lineNumber(form.marriages[static_cast<std::size_t>(form.selectedMarriage)]);
    const int n = form.number;
    if (n >= 1 && n <= ctx.db.lastIndividual && ctx.db.hasFamilySlot(family)) {
        const Family &fam = ctx.db.family(family);
        if (fam.husband == n || fam.wife == n) return family;
    }
    // A stale line: the list and its buttons are redone, and the 0 returned makes the caller stop
    // without a further message.
    rebuildMarriageList(ctx);
    applyMarriageButtonRule(form);
    return 0;
}

void hideFamilyForm(FormContext &ctx) {
    if (!ctx.forms.family.visible) return;
    ctx.forms.family.visible = false;
    ctx.ui.hideForm(FormWindow::family);
}

} // namespace

void addMarriageButton(FormContext &ctx) {
    IndividualForm &form = ctx.forms.individual;
    if (!form.visible || !form.addMarriageEnabled) return;
    // Number 0 means no individual is shown, so the button only closes the form.
    if (form.number == 0) {
        form.visible = false;
        ctx.ui.hideForm(FormWindow::individual);
        return;
    }
    if (!individualFormAcceptable(ctx)) return;
    // The tenth marriage is refused before the form is stored.
    if (form.number <= ctx.db.lastIndividual &&
        ctx.db.individual(form.number).marriageCount >= kMaxMarriages) {
        tellLinkRefusal(ctx, {LinkStatus::tooManyMarriages, static_cast<std::int16_t>(form.number)});
        return;
    }
    // Stored before linkPerson is taken, so a new individual already has its number and record;
    // shownPersonIsMale then reads that record.
    storeIndividualForm(ctx);
    // The picker is asked for a partner of the other sex than the shown person.
    ctx.forms.linkPurpose = shownPersonIsMale(ctx) ? purpose::femaleSpouse : purpose::maleSpouse;
    ctx.forms.linkPerson = static_cast<std::int16_t>(form.number);
    ctx.forms.reorderList = ReorderList::none;
    // With the button off, a second click is stopped by the guard at the top while the picker is
    // in use.
    form.addMarriageEnabled = false;
    hideFamilyForm(ctx);
    fillPicker(ctx);
    ctx.ui.showForm(FormWindow::picker, FormPlacement::screenLeft);
}

void amendMarriageButton(FormContext &ctx) {
    IndividualForm &form = ctx.forms.individual;
    if (!form.visible || !form.amendMarriageEnabled) return;
    if (form.marriages.empty()) {
        tellAndFocus(ctx, kAmendMarriageTitle, kNoMarriagesToCorrect, IndividualFocus::ok);
        return;
    }
    if (form.selectedMarriage < 0) {
        tellAndFocus(ctx, kAmendMarriageTitle, kSelectErroneousSpouse, IndividualFocus::marriages);
        return;
    }
    // place is 1-based, so the first line of the list is marriage 1, the same numbering as
    // spouseFamilies in marriageListClick.
    const int place = form.selectedMarriage + 1;
    const std::int16_t family = selectedFamily(ctx);
    if (family == 0) return;
    ctx.forms.linkPerson = static_cast<std::int16_t>(form.number);
    ctx.forms.linkFamily = family;
    ctx.forms.linkPlace = place;
    ctx.forms.reorderList = ReorderList::none;
    ctx.forms.linkPurpose = shownPersonIsMale(ctx) ? purpose::amendFemale : purpose::amendMale;
    form.amendMarriageEnabled = false;
    fillPicker(ctx);
    ctx.ui.showForm(FormWindow::picker, FormPlacement::screenLeft);
}

void deleteMarriageButton(FormContext &ctx) {
    IndividualForm &form = ctx.forms.individual;
    if (!form.visible || !form.deleteMarriageEnabled) return;
    if (form.marriages.empty()) {
        tellAndFocus(ctx, kDeleteMarriageTitle, kNoMarriagesToDelete, IndividualFocus::ok);
        return;
    }
    if (form.selectedMarriage < 0) {
        tellAndFocus(ctx, kDeleteMarriageTitle, kSelectMarriageToDelete, IndividualFocus::marriages);
        return;
    }
    const std::int16_t family = selectedFamily(ctx);
    if (family == 0) return;
    const LinkResult result =
        deleteMarriage(ctx.db, static_cast<std::int16_t>(form.number), family);
    // A marriage with children is left in place; the user is told and any pending link purpose is
    // dropped.
    if (result.status == LinkStatus::hasChildren) {
        ctx.ui.tell({kDeleteMarriageTitle, kMarriageHasChildren, MessageIcon::warning});
        ctx.forms.linkPurpose.clear();
        return;
    }
    // Any other refusal returns without a message and without touching dataChanged.
    if (!result.ok()) return;
    ctx.dataChanged = 1;
    // The Family Form is hidden only when it shows the family just removed.
    if (ctx.forms.family.visible && ctx.forms.family.number == family) hideFamilyForm(ctx);
    rebuildMarriageList(ctx);
    ctx.forms.linkPurpose.clear();
    ctx.forms.reorderList = ReorderList::none;
    applyMarriageButtonRule(form);
}

void reorderMarriagesButton(FormContext &ctx) {
    IndividualForm &form = ctx.forms.individual;
    if (!form.visible || !form.reorderVisible) return;
    // One marriage is checked before none, so each case gets its own message.
    if (form.marriages.size() == 1) {
        tellAndFocus(ctx, kReorderMarriagesTitle, kSingleMarriage, IndividualFocus::ok);
        return;
    }
    if (form.marriages.empty()) {
        tellAndFocus(ctx, kReorderMarriagesTitle, kNoMarriagesToReorder, IndividualFocus::ok);
        return;
    }
    if (form.selectedMarriage < 0) {
        tellAndFocus(ctx, kReorderMarriagesTitle, kSelectOutOfOrderSpouse,
                     IndividualFocus::marriages);
        return;
    }
    // No picker here: the target is only recorded, and the next click in the list completes the
    // move.
    const int place = form.selectedMarriage + 1;
    const std::int16_t family = selectedFamily(ctx);
    if (family == 0) return;
    ctx.forms.linkPerson = static_cast<std::int16_t>(form.number);
    ctx.forms.linkFamily = family;
    ctx.forms.linkPlace = place;
    ctx.forms.linkPurpose = purpose::reorder;
    ctx.forms.reorderList = ReorderList::marriages;
}

void marriageListClick(FormContext &ctx) {
    IndividualForm &form = ctx.forms.individual;
    FormSet &forms = ctx.forms;
    // Any line click enables the show-family button, whether or not a re-order is pending.
    form.showFamilyEnabled = true;
    // Only the second step of a re-order started for this same person counts; a re-order begun for
    // someone else falls through as an ordinary click.
    const bool reordering = forms.linkPurpose == purpose::reorder &&
                            forms.reorderList == ReorderList::marriages &&
                            forms.linkPerson == form.number;
    if (!reordering) {
        // An ordinary click drops a pending purpose unless isCompletingPurpose says it must
        // survive.
        if (!isCompletingPurpose(forms.linkPurpose)) {
            forms.linkPurpose.clear();
            forms.reorderList = ReorderList::none;
        }
        return;
    }
    const int to = form.selectedMarriage + 1;
    const int from = forms.linkPlace;
    const Individual &ind = ctx.db.individual(forms.linkPerson);
    // The line taken first must still hold the family it held then.
    const bool stillThere = from >= 1 && from <= ind.marriageCount &&
                            ind.spouseFamilies[static_cast<std::size_t>(from)] == forms.linkFamily;
    if (stillThere && to >= 1 && to <= ind.marriageCount && to != from) {
        moveMarriage(ctx.db, forms.linkPerson, from, to);
        rebuildMarriageList(ctx);
        applyMarriageButtonRule(form);
        ctx.dataChanged = 1;
    }
    forms.linkPurpose.clear();
    forms.reorderList = ReorderList::none;
}

} // namespace kinloft
