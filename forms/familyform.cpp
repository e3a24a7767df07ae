/*
 * Keeps the Family Form in step with one family record. showFamily copies the partners, marriage
 * fields, notes and child list into the form, and storeFamilyFields writes edited fields back and
 * marks the data changed. Child lines begin with the child's number, and before a delete or a move
 * that number is checked against the family's 1-based children array, so a stale list is rebuilt
 * rather than acting on the wrong child. A reorder is carried from its button to the next click in
 * the list through ctx.forms' link fields. pendingAction values of 90 and above stop familyOk from
 * hiding the form.
 */
#include "forms/familyform.h"

#include "core/linking.h"
#include "core/text.h"
#include "forms/forms.h"
#include "forms/formtexts.h"

#include <algorithm>

namespace kinloft {

namespace {

// focusRequest is increased on every request, so asking twice for the same field still differs
// from the previous request.
void requestFocus(FamilyForm &form, FamilyFocus focus) {
    form.focus = focus;
    ++form.focusRequest;
}

void tellAndFocus(FormContext &ctx, const char *title, const char *text, FamilyFocus where) {
    ctx.ui.tell({title, text, MessageIcon::warning});
    requestFocus(ctx.forms.family, where);
}

const Individual &personOrBlank(const Database &db, int n) {
    static const Individual blank;
    return n >= 1 && db.hasIndividualSlot(n) ? db.individual(n) : blank;
}

bool shownFamilyExists(const FormContext &ctx) {
    const int f = ctx.forms.family.number;
    return f >= 1 && f <= ctx.db.lastFamily && ctx.db.hasFamilySlot(f);
}

void rebuildChildList(FormContext &ctx) {
    FamilyForm &form = ctx.forms.family;
    form.children.clear();
    form.selectedChild = -1;
    if (!shownFamilyExists(ctx)) return;
    const Family &fam = ctx.db.family(form.number);
    // children is 1-based (slots 1..childCount); the count is clamped to 0..kMaxChildren, so a
    // count out of range is not followed past kMaxChildren.
    const int count = std::clamp<int>(fam.childCount, 0, kMaxChildren);
    for (int k = 1; k <= count; ++k)
        form.children.push_back(childLine(ctx.db, fam.children[static_cast<std::size_t>(k)]));
}

void hideFamilyForm(FormContext &ctx) {
    FamilyForm &form = ctx.forms.family;
    if (!form.visible) return;
    form.visible = false;
    ctx.ui.hideForm(FormWindow::family);
}

void hideIndividualForm(FormContext &ctx) {
    IndividualForm &form = ctx.forms.individual;
    if (!form.visible) return;
    form.visible = false;
    ctx.ui.hideForm(FormWindow::individual);
}

// The child at the selected line, when the line still shows the child at
// that place; otherwise the list is built again from the family.
std::int16_t selectedChild(FormContext &ctx) {
    FamilyForm &form = ctx.forms.family;
    // The selection must be a valid index into children; the callers check that it is not
    // negative.
    const std::int16_t child = lineNumber(form.children[static_cast<std::size_t>(form.selectedChild)]);
    if (shownFamilyExists(ctx)) {
        const Family &fam = ctx.db.family(form.number);
        const int place = form.selectedChild + 1;
        if (place <= fam.childCount && fam.children[static_cast<std::size_t>(place)] == child)
            return child;
    }
    rebuildChildList(ctx);
    applyChildButtonRule(form, kShowChildDetailsLower);
    return 0;
}

} // namespace

// For example, person 12 gives "12    <forenames>    <surname>"; person 0 gives "0" followed by
// blanks, and a line starting with '0' disables its show button.
std::string partnerLine(const Database &db, std::int16_t person) {
    const Individual &ind = personOrBlank(db, person);
    return std::to_string(person) + "    " + ind.forenames.str() + "    " + ind.surname.str();
}

// This has the same number-first layout, with one blank between the names; lineNumber reads the
// number back.
std::string childLine(const Database &db, std::int16_t child) {
    const Individual &ind = personOrBlank(db, child);
    return std::to_string(child) + "    " + ind.forenames.str() + " " + ind.surname.str();
}

void refreshFamilyLines(FormContext &ctx) {
    FamilyForm &form = ctx.forms.family;
    if (!form.visible || !shownFamilyExists(ctx)) return;
    const Family &fam = ctx.db.family(form.number);
    form.husbandLine = partnerLine(ctx.db, fam.husband);
    form.wifeLine = partnerLine(ctx.db, fam.wife);
    // The selection survives the rebuild only when the same index still exists.
    const int selected = form.selectedChild;
    rebuildChildList(ctx);
    if (selected >= 0 && static_cast<std::size_t>(selected) < form.children.size())
        form.selectedChild = selected;
}

void applyChildButtonRule(FamilyForm &form, const char *oneChildCaption) {
    const std::size_t children = form.children.size();
    // The caption changes only when there are children: one child gets the caller's caption,
    // several get the show-selected one. Reordering needs at least two children.
    if (children > 0) form.showChildCaption = children == 1 ? oneChildCaption : kShowSelectedChild;
    form.showChildVisible = children > 0;
    form.showChildEnabled = children > 0;
    form.reorderVisible = children > 1;
    form.deleteChildEnabled = children > 0;
}

void showFamily(FormContext &ctx, std::int16_t f) {
    // An invalid family number leaves the form as it was.
    if (f <= 0 || f > ctx.db.lastFamily || !ctx.db.hasFamilySlot(f)) return;
    FamilyForm &form = ctx.forms.family;
    const Family &fam = ctx.db.family(f);
    form.number = f;
    form.husbandLine = partnerLine(ctx.db, fam.husband);
    form.wifeLine = partnerLine(ctx.db, fam.wife);
    form.marriageDate = fam.marriageDate.str();
    form.marriagePlace = fam.marriagePlace;
    form.marriageSource = fam.marriageSource;
    form.notes = std::string(trimmed(fam.familyNotes));
    rebuildChildList(ctx);
    form.visible = true;
    ctx.ui.showForm(FormWindow::family, FormPlacement::asBefore);
    activateFamilyForm(ctx);
}

void activateFamilyForm(FormContext &ctx, bool byWindow) {
    FamilyForm &form = ctx.forms.family;
    std::string &linkPurpose = ctx.forms.linkPurpose;
    // While a new child is being completed (newChild2), activation changes nothing.
    if (!form.visible || linkPurpose == purpose::newChild2) return;
    // A new partner is being completed on the Individual Form: it keeps the focus.
    if (linkPurpose == purpose::maleSpouse2 || linkPurpose == purpose::femaleSpouse2) {
        // Moving to the third stage means the focus is handed back only once; later activations no
        // longer match the second stage and go on normally.
        linkPurpose = linkPurpose == purpose::maleSpouse2 ? purpose::maleSpouse3
                                                          : purpose::femaleSpouse3;
        returnToIndividualForm(ctx);
        return;
    }
    // An activation by the window itself keeps the user's focus; otherwise the marriage date gets
    // it.
    if (!byWindow) requestFocus(form, FamilyFocus::marriageDate);
    form.showHusbandEnabled = !form.husbandLine.starts_with('0');
    form.showWifeEnabled = !form.wifeLine.starts_with('0');
    applyChildButtonRule(form, kShowChildDetailsLower);
}

void storeFamilyFields(FormContext &ctx) {
    const FamilyForm &form = ctx.forms.family;
    if (!shownFamilyExists(ctx)) return;
    Family &fam = ctx.db.family(form.number);
    bool changed = false;
    // Dates are compared trimmed, so blanks alone are no change; the notes are compared as typed
    // but stored trimmed.
    if (trimmed(form.marriageDate) != trimmed(fam.marriageDate.str())) {
        fam.marriageDate = form.marriageDate;
        changed = true;
    }
    if (form.marriagePlace != fam.marriagePlace) {
        fam.marriagePlace = form.marriagePlace;
        changed = true;
    }
    if (form.marriageSource != fam.marriageSource) {
        fam.marriageSource = form.marriageSource;
        changed = true;
    }
    if (form.notes != fam.familyNotes) {
        fam.familyNotes = std::string(trimmed(form.notes));
        changed = true;
    }
    if (changed) ctx.dataChanged = 1;
}

void familyOk(FormContext &ctx) {
    storeFamilyFields(ctx);
    // A pendingAction of 90 or above (96 or 99 from the show buttons) stores the fields but keeps
    // the form open.
    if (ctx.pendingAction < 90) hideFamilyForm(ctx);
    ctx.forms.linkPurpose.clear();
    ctx.forms.reorderList = ReorderList::none;
}

// Cancel leaves without storing: edited fields remain only on the form.
void familyCancel(FormContext &ctx) {
    ctx.forms.linkPurpose.clear();
    ctx.forms.reorderList = ReorderList::none;
    hideFamilyForm(ctx);
}

void addChildButton(FormContext &ctx) {
    FamilyForm &form = ctx.forms.family;
    if (!form.visible || !form.addChildEnabled || !shownFamilyExists(ctx)) return;
    // The twenty-first child is refused before anything is stored.
    if (ctx.db.family(form.number).childCount >= kMaxChildren) {
        tellLinkRefusal(ctx, {LinkStatus::tooManyChildren});
        return;
    }
    // The fields are stored first. The button then stays disabled until the picker links or is
    // cancelled, both of which re-enable it.
    storeFamilyFields(ctx);
    ctx.forms.linkPurpose = purpose::newChild;
    ctx.forms.linkFamily = form.number;
    ctx.forms.reorderList = ReorderList::none;
    form.addChildEnabled = false;
    fillPicker(ctx);
    ctx.ui.showForm(FormWindow::picker, FormPlacement::nearRightOfWindow);
}

void deleteChildButton(FormContext &ctx) {
    FamilyForm &form = ctx.forms.family;
    if (!form.visible || !form.deleteChildEnabled) return;
    if (form.children.empty()) {
        tellAndFocus(ctx, kDeleteChildTitle, kNoChildrenToDelete, FamilyFocus::ok);
        return;
    }
    if (form.selectedChild < 0) {
        tellAndFocus(ctx, kDeleteChildTitle, kSelectChildToDelete, FamilyFocus::children);
        return;
    }
    // The place is taken before selectedChild is called, because that call may rebuild the list
    // and clear the selection.
    const int place = form.selectedChild + 1;
    const std::int16_t child = selectedChild(ctx);
    if (child == 0) return;
    removeChildAt(ctx.db, form.number, place);
    ctx.dataChanged = 1;
    IndividualForm &individual = ctx.forms.individual;
    // An open Individual Form on that child loses its parent family too, so its show-parents
    // button cannot open the family the child has just left.
    if (individual.visible && individual.number == child) {
        individual.parentFamily = 0;
        individual.showParentsEnabled = false;
    }
    rebuildChildList(ctx);
    ctx.forms.linkPurpose.clear();
    ctx.forms.reorderList = ReorderList::none;
    applyChildButtonRule(form, kShowChildDetailsLower);
}

void reorderChildrenButton(FormContext &ctx) {
    FamilyForm &form = ctx.forms.family;
    if (!form.visible || !form.reorderVisible) return;
    // The single-child case is told before the empty case; neither leaves anything to reorder.
    if (form.children.size() == 1) {
        tellAndFocus(ctx, kReorderChildrenTitle, kSingleChild, FamilyFocus::ok);
        return;
    }
    if (form.children.empty()) {
        tellAndFocus(ctx, kReorderChildrenTitle, kNoChildrenToReorder, FamilyFocus::ok);
        return;
    }
    if (form.selectedChild < 0) {
        tellAndFocus(ctx, kReorderChildrenTitle, kSelectOutOfOrderChild, FamilyFocus::children);
        return;
    }
    const int place = form.selectedChild + 1;
    const std::int16_t child = selectedChild(ctx);
    if (child == 0) return;
    // The child and its place are remembered; the next click in the child list names the new
    // place, and childListClick makes the move.
    ctx.forms.linkPerson = child;
    ctx.forms.linkFamily = form.number;
    ctx.forms.linkPlace = place;
    ctx.forms.linkPurpose = purpose::reorder;
    ctx.forms.reorderList = ReorderList::children;
}

void childListClick(FormContext &ctx) {
    FamilyForm &form = ctx.forms.family;
    FormSet &forms = ctx.forms;
    const bool reordering = forms.linkPurpose == purpose::reorder &&
                            forms.reorderList == ReorderList::children &&
                            forms.linkFamily == form.number && shownFamilyExists(ctx);
    if (reordering) {
        const Family &fam = ctx.db.family(form.number);
        const int to = form.selectedChild + 1;
        const int from = forms.linkPlace;
        const bool stillThere = from >= 1 && from <= fam.childCount &&
                                fam.children[static_cast<std::size_t>(from)] == forms.linkPerson;
        if (stillThere && to >= 1 && to <= fam.childCount && to != from) {
            moveChild(ctx.db, form.number, from, to);
            rebuildChildList(ctx);
            applyChildButtonRule(form, kShowChildDetailsLower);
            ctx.dataChanged = 1;
        }
    } else {
        // A click alone marks the data as changed.
        ctx.dataChanged = 1;
    }
    // Any click ends reorder mode, whether or not a move was made.
    forms.linkPurpose.clear();
    forms.reorderList = ReorderList::none;
}

void showPartnerDetails(FormContext &ctx, bool husband, bool fromButton) {
    FamilyForm &form = ctx.forms.family;
    if (!form.visible) return;
    if (fromButton && !(husband ? form.showHusbandEnabled : form.showWifeEnabled)) return;
    // A value of 96 lets familyOk store the fields without hiding this form; it is reset straight
    // after.
    ctx.pendingAction = 96;
    hideIndividualForm(ctx);
    familyOk(ctx);
    ctx.pendingAction = 0;
    // lineNumber reads the number at the start of the partner line; 0 means no partner, so nothing
    // opens and no one is current.
    const std::int16_t person = lineNumber(husband ? form.husbandLine : form.wifeLine);
    ctx.currentIndividual = person;
    if (person == 0) return;
    showIndividual(ctx, person);
}

void showChildDetails(FormContext &ctx, bool fromButton) {
    FamilyForm &form = ctx.forms.family;
    if (!form.visible) return;
    int index = form.selectedChild;
    if (fromButton) {
        if (!form.showChildVisible || !form.showChildEnabled) return;
        // With one child no selection is needed: index 0 is used, and 99, like 96, keeps the form
        // open in familyOk.
        if (form.children.size() == 1) {
            ctx.pendingAction = 99;
            index = 0;
        } else if (index < 0) {
            ctx.ui.tell({kShowChildTitle, kShowChildText, MessageIcon::information});
            return;
        }
    }
    // With a single child, the click path also uses that child whatever the selection.
    if (form.children.size() == 1) index = 0;
    // For an index out of range, the pending action is cleared and nothing opens.
    if (index < 0 || static_cast<std::size_t>(index) >= form.children.size()) {
        ctx.pendingAction = 0;
        return;
    }
    const std::string line = form.children[static_cast<std::size_t>(index)];
    if (ctx.pendingAction != 99) ctx.pendingAction = 96;
    familyOk(ctx);
    hideIndividualForm(ctx);
    ctx.pendingAction = 0;
    const std::int16_t child = lineNumber(line);
    ctx.currentIndividual = child;
    if (child == 0) return;
    showIndividual(ctx, child);
}

} // namespace kinloft
