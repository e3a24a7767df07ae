/*
 * Shared steps of the data-entry forms: tests on the link purpose string, refusal messages for a
 * failed link, handing out the next individual number, bringing a form back after a link, and
 * closing every form at once. runFormCommand is the single entry point for button, list and window
 * events and routes each FormCommand to exactly one handler. The handlers all share ctx.forms. So
 * linkPurpose, linkPerson, linkFamily and reorderList, once set by one form, steer what the next
 * form does until a cancel or closeAllForms clears them.
 */
#include "forms/forms.h"

#include "forms/formtexts.h"
#include "forms/marriages.h"

namespace kinloft {

// True for both steps of adding a partner, the plain values and the "2" values. The amend, "3",
// child and reorder values are not partner purposes here.
bool isPartnerPurpose(const std::string &linkPurpose) {
    return linkPurpose == purpose::maleSpouse || linkPurpose == purpose::femaleSpouse ||
           linkPurpose == purpose::maleSpouse2 || linkPurpose == purpose::femaleSpouse2;
}

// Only the two amend values count; the "3" partner values do not.
bool isAmendPurpose(const std::string &linkPurpose) {
    return linkPurpose == purpose::amendMale || linkPurpose == purpose::amendFemale;
}

// The "2" values mark a link whose second step is under way on the Individual Form. individualOk
// keeps such a purpose instead of clearing it, and a marriage double click is ignored while one is
// set.
bool isCompletingPurpose(const std::string &linkPurpose) {
    return linkPurpose == purpose::maleSpouse2 || linkPurpose == purpose::femaleSpouse2 ||
           linkPurpose == purpose::newChild2;
}

// Only the three limit statuses produce a message. For too many marriages, the person's group name
// is put in front of the text, so the message reads as a name followed by " already has 9
// marriages/partnerships".
void tellLinkRefusal(FormContext &ctx, const LinkResult &result) {
    switch (result.status) {
    case LinkStatus::tooManyMarriages:
        ctx.ui.tell({kTooManyMarriagesTitle, groupName(ctx.db, result.person) + kTooManyMarriagesText,
                     MessageIcon::warning});
        break;
    case LinkStatus::tooManyChildren:
        ctx.ui.tell({kTooManyChildrenTitle, kTooManyChildrenText, MessageIcon::warning});
        break;
    case LinkStatus::noNumberLeft:
        ctx.ui.tell({kFileFullTitle, kFileFullText, MessageIcon::warning});
        break;
    // The forms offer only people who can be linked; a stale line links
    // nobody and says nothing.
    case LinkStatus::done:
    case LinkStatus::alreadyAChild:
    case LinkStatus::notLinked:
    case LinkStatus::hasChildren:
        break;
    }
}

std::int16_t takeNewIndividualNumber(FormContext &ctx) {
    // Once lastIndividual has reached kMaxNumber, nothing is taken and nothing changes. 0 is below
    // every valid number, so callers can test for it as failure.
    if (ctx.db.lastIndividual >= kMaxNumber) return 0;
    // E.g. lastIndividual 120 gives 121. Room for the record is made before lastIndividual moves,
    // so the slot exists by the time the count includes it.
    const auto n = static_cast<std::int16_t>(ctx.db.lastIndividual + 1);
    ctx.db.makeRoomForIndividual(n);
    ctx.db.lastIndividual = n;
    // A new individual still being typed would otherwise be stored over
    // this one.
    IndividualForm &form = ctx.forms.individual;
    // E.g. a blank form numbered 121 (showNewIndividual numbers it lastIndividual + 1) becomes 122
    // when 121 is taken here.
    if (form.number == n) ++form.number;
    return n;
}

void returnToIndividualForm(FormContext &ctx) {
    // A form that was closed in the meantime stays closed and is not activated.
    if (!ctx.forms.individual.visible) return;
    ctx.ui.showForm(FormWindow::individual, FormPlacement::asBefore);
    // afterLink lets activateIndividualForm go straight on to the newest family when a partner has
    // just been linked.
    activateIndividualForm(ctx, Activation::afterLink);
}

void returnToFamilyForm(FormContext &ctx) {
    // Same as above; the family form is activated without the flag that a window activation
    // passes.
    if (!ctx.forms.family.visible) return;
    ctx.ui.showForm(FormWindow::family, FormPlacement::asBefore);
    activateFamilyForm(ctx);
}

void closeAllForms(FormContext &ctx) {
    FormSet &forms = ctx.forms;
    // Each visible form is hidden once, the picker first; a form that is already hidden gets no
    // hideForm call.
    for (auto [visible, window] : {std::pair{&forms.picker.visible, FormWindow::picker},
                                   std::pair{&forms.family.visible, FormWindow::family},
                                   std::pair{&forms.individual.visible, FormWindow::individual}}) {
        if (!*visible) continue;
        *visible = false;
        ctx.ui.hideForm(window);
    }
    // The link state is reset so that a later OK or activation does not go on with a link begun on
    // data that are gone.
    forms.linkPurpose.clear();
    forms.linkPerson = 0;
    forms.linkFamily = 0;
    forms.reorderList = ReorderList::none;
    // The two add buttons that a linking mode turns off are switched back on.
    forms.individual.addMarriageEnabled = true;
    forms.family.addChildEnabled = true;
}

// For showMarriageFamily the flag is true from the button, which checks that it is enabled and
// needs a selection when several marriages are listed, and false from a double click. The partner
// and child show commands use the same true/false split.
void runFormCommand(FormContext &ctx, FormCommand command) {
    switch (command) {
    case FormCommand::individualActivate:
        activateIndividualForm(ctx, Activation::byWindow);
        break;
    case FormCommand::individualOk: individualOk(ctx); break;
    case FormCommand::individualCancel: individualCancel(ctx); break;
    case FormCommand::individualDelete: deleteIndividual(ctx); break;
    case FormCommand::printIndividual: break; // the session prints the page
    case FormCommand::showParents: showParents(ctx); break;
    case FormCommand::showMarriageFamily: showMarriageFamily(ctx, true); break;
    case FormCommand::marriageDoubleClick: showMarriageFamily(ctx, false); break;
    case FormCommand::marriageClick: marriageListClick(ctx); break;
    case FormCommand::addMarriage: addMarriageButton(ctx); break;
    case FormCommand::amendMarriage: amendMarriageButton(ctx); break;
    case FormCommand::deleteMarriage: deleteMarriageButton(ctx); break;
    case FormCommand::reorderMarriages: reorderMarriagesButton(ctx); break;
    // Each repeat command names the option slot whose remembered value is copied into its box.
    case FormCommand::repeatSurname: repeatValue(ctx, slot::lastSurname); break;
    case FormCommand::repeatAddress: repeatValue(ctx, slot::lastAddress); break;
    case FormCommand::repeatPhone: repeatValue(ctx, slot::lastPhone); break;
    case FormCommand::repeatBirthPlace: repeatValue(ctx, slot::lastBirthPlace); break;
    case FormCommand::repeatDeathPlace: repeatValue(ctx, slot::lastDeathPlace); break;
    case FormCommand::repeatBurialPlace: repeatValue(ctx, slot::lastBurialPlace); break;
    case FormCommand::familyActivate: activateFamilyForm(ctx, true); break;
    case FormCommand::familyOk: familyOk(ctx); break;
    case FormCommand::familyCancel: familyCancel(ctx); break;
    case FormCommand::showHusband: showPartnerDetails(ctx, true, true); break;
    case FormCommand::showWife: showPartnerDetails(ctx, false, true); break;
    case FormCommand::husbandDoubleClick: showPartnerDetails(ctx, true, false); break;
    case FormCommand::wifeDoubleClick: showPartnerDetails(ctx, false, false); break;
    case FormCommand::addChild: addChildButton(ctx); break;
    case FormCommand::deleteChild: deleteChildButton(ctx); break;
    case FormCommand::reorderChildren: reorderChildrenButton(ctx); break;
    case FormCommand::showChild: showChildDetails(ctx, true); break;
    case FormCommand::childDoubleClick: showChildDetails(ctx, false); break;
    case FormCommand::childClick: childListClick(ctx); break;
    case FormCommand::pickerLineClick: pickerLineClick(ctx); break;
    // A double click on a picker line goes through the same handler as the link button, with the
    // extra flag set.
    case FormCommand::pickerLineDoubleClick: pickerLink(ctx, true); break;
    case FormCommand::pickerLink: pickerLink(ctx); break;
    case FormCommand::pickerNameUnknown: pickerNameUnknown(ctx); break;
    case FormCommand::pickerAssumed: pickerAssumed(ctx); break;
    case FormCommand::pickerEnterNew: pickerEnterNew(ctx); break;
    case FormCommand::pickerCancel: pickerCancel(ctx); break;
    }
}

} // namespace kinloft
