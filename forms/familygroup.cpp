/*
 * Builds a new family from names clicked one after another in the main window's list.
 * startFamilyGroup sets pendingAction to 1, and each accepted click stores the person in the next
 * place of the shared selection and raises pendingAction. familyGroupUndo clears the last place
 * and lowers it, and Complete passes places 1 and 2 as partners and places 3 onward as children to
 * createFamily. The partner checks (same person, same sex, too many marriages, an existing joint
 * family) and the child checks (chosen twice, child in another family) run as each click is taken,
 * and createFamily checks everyone again.
 */
#include "forms/familygroup.h"

#include "core/linking.h"
#include "core/text.h"
#include "forms/forms.h"
#include "forms/formtexts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

namespace kinloft {

namespace {

// Line feed, carriage return: the line break of the group's texts.
constexpr const char *kBreak = "\n\r";

// Gives a shared default record for numbers below 1 or without a slot, so callers can read fields
// of any selection place, including an empty 0.
const Individual &personOrBlank(const Database &db, int n) {
    static const Individual blank;
    return n >= 1 && db.hasIndividualSlot(n) ? db.individual(n) : blank;
}

// The panel is copied, but its members are references, so these writes reach the main window's
// flags.
void hideButtons(GroupPanel panel) {
    panel.undoVisible = false;
    panel.cancelVisible = false;
    panel.completeVisible = false;
}

std::string alreadyLinkedText(const std::string &second, const std::string &first) {
    return second + " and " + first +
           " are already linked in a marriage/parnership.  Do you want to link them in a second "
           "marriage/partnership?" +
           kBreak + kBreak + "Yes    -   they really did marry each other twice!" + kBreak +
           kBreak +
           "No     -   display their existing marriage/partnership, for viewing, modification, or "
           "adding children" +
           kBreak + kBreak + "Cancel -   individuals selected in error - cancel new family group";
}

// A partner who already has nine marriages cannot take another.
bool refusedForMarriages(FormContext &ctx, GroupPanel panel, std::int16_t person) {
    if (personOrBlank(ctx.db, person).marriageCount < kMaxMarriages) return false;
    tellLinkRefusal(ctx, {LinkStatus::tooManyMarriages, person});
    familyGroupUndo(ctx, panel);
    return true;
}

// A click arriving with pendingAction p becomes place p: for p = 1 the first partner, p = 2 the
// second, and p = 3 onward the children. For example, the fourth accepted click has v = 5 and goes
// into place 4, the second child.
void clickStep(FormContext &ctx, GroupPanel panel, std::int16_t person) {
    FamilyGroup &group = ctx.forms.group;
    const Database &db = ctx.db;
    const int v = ctx.pendingAction + 1;
    ctx.pendingAction = static_cast<std::int16_t>(v);
    panel.undoVisible = true;
    group.selection[static_cast<std::size_t>(v - 1)] = person;
    const std::string name = groupName(db, person);

    // A refusal here undoes the click just taken, leaving the group waiting for a first partner
    // again.
    if (v == 2) {
        if (refusedForMarriages(ctx, panel, person)) return;
        panel.banner = "Family group - first member is " + name +
                       " click on Undo if wrong, or on partner/spouse's name";
        return;
    }
    if (v == 3) {
        const std::int16_t first = group.selection[1];
        const std::string firstName = groupName(db, first);
        // Choosing the first partner again only undoes this click. A same-sex pair below cancels
        // the whole group.
        if (person == first) {
            ctx.ui.tell({kPersonSelectedTitle, name + kPersonSelectedText, MessageIcon::warning});
            familyGroupUndo(ctx, panel);
            return;
        }
        const Individual &x = personOrBlank(db, person);
        const Individual &partner = personOrBlank(db, first);
        if (x.sex == partner.sex) {
            ctx.ui.tell(
                {kGenderConflictTitle, name + " and " + firstName + kGenderConflictText,
                 MessageIcon::warning});
            cancelFamilyGroup(ctx, panel);
            return;
        }
        if (refusedForMarriages(ctx, panel, person)) return;
        // Compares every spouse family of one partner with every spouse family of the other,
        // reading at most kMaxMarriages entries from index 1. Yes leaves the loop running, so a
        // later match asks again.
        for (int i = 1; i <= std::min<int>(partner.marriageCount, kMaxMarriages); ++i) {
            for (int j = 1; j <= std::min<int>(x.marriageCount, kMaxMarriages); ++j) {
                const std::int16_t family = partner.spouseFamilies[static_cast<std::size_t>(i)];
                if (family != x.spouseFamilies[static_cast<std::size_t>(j)]) continue;
                const Answer answer =
                    ctx.ui.ask({kAlreadyLinkedTitle, alreadyLinkedText(name, firstName),
                                MessageIcon::question, Buttons::yesNoCancel, Answer::no});
                if (answer == Answer::cancel) {
                    cancelFamilyGroup(ctx, panel);
                    return;
                }
                // No abandons the new group and opens the existing family instead.
                if (answer == Answer::no) {
                    hideButtons(panel);
                    ctx.pendingAction = 0;
                    panel.banner = kBannerSelectMenuOrToolbar;
                    showFamily(ctx, family);
                    return;
                }
            }
        }
        panel.banner = "Family group - partner/spouse is " + name +
                       " now click on first child or on Complete";
        panel.completeVisible = true;
        return;
    }
    // A child.
    const auto chosenBefore = group.selection.begin() + 1;
    if (std::find(chosenBefore, chosenBefore + (v - 2), person) != chosenBefore + (v - 2)) {
        ctx.ui.tell({kPersonSelectedTitle, name + kPersonSelectedText, MessageIcon::warning});
        familyGroupUndo(ctx, panel);
        return;
    }
    // A person with a nonzero parent family cannot be added as a child here.
    if (personOrBlank(db, person).parentFamily != 0) {
        ctx.ui.tell({kOtherFamilyTitle, name + kOtherFamilyText, MessageIcon::warning});
        familyGroupUndo(ctx, panel);
        return;
    }
    panel.completeVisible = true;
    panel.banner = "Family group - child " + std::to_string(v - 3) + " is " + name +
                   " click on Undo, or on next child, or on Complete";
}

} // namespace

std::string groupName(const Database &db, std::int16_t person) {
    const Individual &ind = personOrBlank(db, person);
    return std::string(trimmed(ind.forenames.str())) + " " + std::string(trimmed(ind.surname.str()));
}

std::string groupConfirmationText(const Database &db, const FamilyGroup &group, int chosen) {
    std::string text = "Confirm selections for new family group";
    text += kBreak;
    text += kBreak;
    text += "Partners -";
    text += kBreak;
    // Both partner places are always listed, and the children heading appears only when chosen
    // reaches place 3.
    for (int place = 1; place <= 2; ++place)
        text += "  " + groupName(db, group.selection[static_cast<std::size_t>(place)]) + kBreak;
    if (chosen >= 3) {
        text += kBreak;
        text += "Children -";
        text += kBreak;
        for (int place = 3; place <= chosen; ++place)
            text += "  " + groupName(db, group.selection[static_cast<std::size_t>(place)]) + kBreak;
    }
    return text;
}

void startFamilyGroup(FormContext &ctx, GroupPanel panel) {
    ctx.forms.group.selection.fill(0);
    // A pendingAction of 1 means nothing is taken yet and the next click is the first partner. 0
    // means no group is in progress.
    ctx.pendingAction = 1;
    panel.banner = kBannerGroupStart;
    panel.cancelVisible = true;
}

void familyGroupClick(FormContext &ctx, GroupPanel panel, std::int16_t person) {
    // With pendingAction at 19 the click fills place 19, the last place a click can reach.
    if (ctx.pendingAction < 1 || ctx.pendingAction > 19 || person < 1) return;
    try {
        clickStep(ctx, panel, person);
    } catch (const std::bad_alloc &) {
        if (panel.cancelVisible) cancelFamilyGroup(ctx, panel);
        ctx.pendingAction = 0;
        panel.banner = "Process cancelled " + std::string(std::strerror(ENOMEM)) +
                       " ... Please select from the menu or toolbar";
    }
}

void familyGroupUndo(FormContext &ctx, GroupPanel panel) {
    if (ctx.pendingAction < 1 || ctx.pendingAction > kGroupPlaces) return;
    // After the decrement, u is the place filled last. u = 0 means nothing was chosen, and the
    // group simply ends with pendingAction at 0.
    const int u = --ctx.pendingAction;
    ctx.forms.group.selection[static_cast<std::size_t>(u)] = 0;
    switch (u) {
    case 0:
        break;
    case 1:
        panel.banner = "entry cancelled - click on first member of partnership/marriage";
        panel.undoVisible = false;
        break;
    case 2:
        panel.banner = "entry cancelled - click on second member/spouse on partnership/marriage";
        panel.completeVisible = false;
        break;
    case 3:
        panel.banner = "entry cancelled - click on first child in family, or on complete";
        break;
    default:
        // Place u holds child u-2. For example, u = 4 is the second child.
        panel.banner = "entry cancelled - click on child no. " + std::to_string(u - 2) +
                       " in family, or on complete";
        break;
    }
}

void cancelFamilyGroup(FormContext &ctx, GroupPanel panel) {
    ctx.pendingAction = 0;
    ctx.forms.group.selection.fill(0);
    panel.banner = "Family group cancelled - please select from menu or toolbar ...";
    hideButtons(panel);
}

void completeFamilyGroup(FormContext &ctx, GroupPanel panel) {
    // At least both partners must be chosen. chosen is the last filled place, so pendingAction 5
    // gives chosen 4: the partners in places 1 and 2 and children in places 3 and 4.
    if (ctx.pendingAction < 3 || ctx.pendingAction > kGroupPlaces) return;
    FamilyGroup &group = ctx.forms.group;
    const int chosen = ctx.pendingAction - 1;
    // The man goes into the husband's place.
    const Individual &first = personOrBlank(ctx.db, group.selection[1]);
    // Only the first place is examined: if it holds a woman, the two partners trade places.
    if (first.sex == 'F' || first.sex == 'f') std::swap(group.selection[1], group.selection[2]);
    const Answer answer =
        ctx.ui.ask({kConfirmSelectionsTitle, groupConfirmationText(ctx.db, group, chosen),
                    MessageIcon::question, Buttons::okCancel, Answer::ok});
    if (answer != Answer::ok) {
        cancelFamilyGroup(ctx, panel);
        return;
    }
    ctx.ui.setBusy(true);
    panel.banner = kBannerGroupProcessing;
    hideButtons(panel);
    // Places 3 to chosen. The vector is empty when only the partners were chosen.
    const std::vector<std::int16_t> children(group.selection.begin() + 3,
                                             group.selection.begin() + chosen + 1);
    // Everyone is checked again: the forms may have linked them meanwhile.
    const LinkResult result =
        createFamily(ctx.db, group.selection[1], group.selection[2], children);
    if (!result.ok()) {
        // The busy pointer goes off before any message, and the group is then cancelled whatever
        // the refusal was.
        ctx.ui.setBusy(false);
        if (result.status == LinkStatus::alreadyAChild)
            ctx.ui.tell({kOtherFamilyTitle, groupName(ctx.db, result.person) + kOtherFamilyText,
                         MessageIcon::warning});
        else
            tellLinkRefusal(ctx, result);
        cancelFamilyGroup(ctx, panel);
        return;
    }
    ctx.dataChanged = 1;
    showFamily(ctx, result.family);
    ctx.pendingAction = 0;
    group.selection.fill(0);
    ctx.ui.setBusy(false);
}

} // namespace kinloft
