/*
 * Engine of the Individual Form. It copies a person's record into the form's boxes, or clears them
 * for the next number, and sets which buttons are usable each time the form is activated. On OK it
 * checks, stores and remembers the boxes before going on. The current linkPurpose decides what
 * happens next: during a partner or child link the form keeps only some buttons, and OK moves on
 * to the linked family. Marriage lines begin with a family number, so lineNumber is how each
 * button finds the family behind a line. ctx.pendingAction at 90 or more keeps the form open while
 * OK runs as the first step of another action.
 */
#include "forms/individualform.h"

#include "core/linking.h"
#include "core/text.h"
#include "forms/forms.h"
#include "forms/formtexts.h"

#include <algorithm>

namespace kinloft {

namespace {

// focusRequest rises on every call, so a request for the box already named still differs from the
// one before it. Select-first-character is reset here and set again only by an activation during a
// completing link.
void requestFocus(IndividualForm &form, IndividualFocus focus) {
    form.focus = focus;
    form.selectFirstCharacter = false;
    ++form.focusRequest;
}

// Numbers below 1, or numbers without a slot, give one shared empty record, so callers can read
// names and gender without checks. The reference stays valid because the blank is static.
const Individual &personOrBlank(const Database &db, int n) {
    static const Individual blank;
    return n >= 1 && db.hasIndividualSlot(n) ? db.individual(n) : blank;
}

// Every box but the two data source boxes, which carry over to the next
// individual.
void clearBoxes(IndividualForm &form) {
    // Gender, the number and the marriage list are left to the callers.
    for (std::string *box :
         {&form.forenames, &form.surname, &form.foreignName, &form.alias, &form.address,
          &form.phone, &form.occupation, &form.birthDate, &form.deathDate, &form.birthPlace,
          &form.deathPlace, &form.burialPlace, &form.treeNote, &form.hiddenNote})
        box->clear();
}

// The box a repeat slot fills.
std::string &repeatBox(IndividualForm &form, int slotNumber) {
    // Any slot not listed, lastBurialPlace included, falls to the burial place box; repeatValue
    // passes only slots found in kRepeatSlots.
    switch (slotNumber) {
    case slot::lastSurname: return form.surname;
    case slot::lastAddress: return form.address;
    case slot::lastPhone: return form.phone;
    case slot::lastBirthPlace: return form.birthPlace;
    case slot::lastDeathPlace: return form.deathPlace;
    default: return form.burialPlace;
    }
}

// The form's view of the options: the repeat buttons. (The religious or
// foreign name field keeps the layout last put into force.)
void takeOptions(FormContext &ctx) {
    // Each repeat button is enabled only while its remembered value is not blank after trimming.
    IndividualForm &form = ctx.forms.individual;
    for (std::size_t k = 0; k < kRepeatSlots.size(); ++k)
        form.repeatEnabled[k] = !trimmed(ctx.options.text(kRepeatSlots[k])).empty();
}

void hideIndividualForm(FormContext &ctx) {
    IndividualForm &form = ctx.forms.individual;
    // Hiding a form that is already hidden makes no ui call.
    if (!form.visible) return;
    form.visible = false;
    ctx.ui.hideForm(FormWindow::individual);
}

void hideFamilyForm(FormContext &ctx) {
    FamilyForm &form = ctx.forms.family;
    if (!form.visible) return;
    form.visible = false;
    ctx.ui.hideForm(FormWindow::family);
}

// The buttons that the linking modes disable, enabled again.
void enableLinkButtons(IndividualForm &form) {
    form.deleteMarriageEnabled = true;
    form.addMarriageEnabled = true;
    form.showFamilyEnabled = true;
    form.amendMarriageEnabled = true;
    form.showParentsEnabled = true;
    form.deleteEnabled = true;
    form.printEnabled = true;
}

// The six repeat values from the boxes just stored, in the program's order.
void rememberRepeatValues(FormContext &ctx) {
    IndividualForm &form = ctx.forms.individual;
    // Blank boxes are skipped, so a remembered value survives an individual who leaves that box
    // empty.
    for (int slotNumber : {slot::lastSurname, slot::lastBirthPlace, slot::lastDeathPlace,
                           slot::lastAddress, slot::lastBurialPlace, slot::lastPhone}) {
        const std::string value(trimmed(repeatBox(form, slotNumber)));
        if (value.empty()) continue;
        // The value goes into the live options and to the host that keeps them, and its repeat
        // button becomes usable at once.
        ctx.options.setText(slotNumber, value);
        ctx.optionsHost.setRepeatValue(slotNumber, value);
        // The button index is the slot's position in kRepeatSlots.
        const auto k = static_cast<std::size_t>(
            std::find(kRepeatSlots.begin(), kRepeatSlots.end(), slotNumber) - kRepeatSlots.begin());
        form.repeatEnabled[k] = true;
    }
}

} // namespace

std::string marriageLine(const Database &db, std::int16_t person, std::int16_t family) {
    // The line is the family number, four blanks and the partner's names, e.g. family 12 with
    // partner Ann Bell gives "12    Ann Bell". A partner number with no record gives a blank name.
    const Individual &partner = personOrBlank(db, partnerOf(db, person, family));
    return std::to_string(family) + "    " + partner.forenames.str() + " " + partner.surname.str();
}

std::int16_t lineNumber(const std::string &line) {
    bool digits = false;
    // Reads the family number back from a marriage line, e.g. "12    Ann Bell" gives 12. A line
    // without leading digits, or with a number outside 1..kMaxNumber, gives 0.
    const long long value = leadingNumber(line, &digits);
    return digits && value >= 1 && value <= kMaxNumber ? static_cast<std::int16_t>(value) : 0;
}

void rebuildMarriageList(FormContext &ctx) {
    IndividualForm &form = ctx.forms.individual;
    // The selection is dropped along with the old lines, because its index would refer to the old
    // list.
    form.marriages.clear();
    form.selectedMarriage = -1;
    // A number not yet stored, such as a new individual's lastIndividual + 1, gets an empty list.
    if (form.number < 1 || form.number > ctx.db.lastIndividual) return;
    const auto person = static_cast<std::int16_t>(form.number);
    const Individual &ind = ctx.db.individual(person);
    // spouseFamilies is read from index 1 up. A count outside 0..kMaxMarriages is held inside that
    // range, so the loop stays within the record.
    const int count = std::clamp<int>(ind.marriageCount, 0, kMaxMarriages);
    for (int k = 1; k <= count; ++k)
        form.marriages.push_back(
            marriageLine(ctx.db, person, ind.spouseFamilies[static_cast<std::size_t>(k)]));
}

void applyMarriageButtonRule(IndividualForm &form) {
    // E.g. with 3 lines: Show Family, Amend and Delete are enabled, the selected-spouse caption is
    // used and Re-order is visible. With 1 line Re-order is hidden. With 0 lines the caption is
    // left as it was.
    const std::size_t lines = form.marriages.size();
    form.showFamilyVisible = lines > 0;
    form.showFamilyEnabled = lines > 0;
    if (lines > 0) form.showFamilyCaption = lines == 1 ? kShowFamilyOne : kShowFamilySelected;
    form.reorderVisible = lines > 1;
    form.amendMarriageEnabled = lines > 0;
    form.deleteMarriageEnabled = lines > 0;
}

void showIndividual(FormContext &ctx, std::int16_t n, bool keepGender) {
    // A number of 0 or below leaves the form as it was.
    if (n <= 0) return;
    IndividualForm &form = ctx.forms.individual;
    const Individual &ind = personOrBlank(ctx.db, n);
    // The number must be set before rebuildMarriageList, which builds the list from form.number.
    form.number = n;
    form.parentFamily = ind.parentFamily;
    form.forenames = ind.forenames.str();
    form.surname = ind.surname.str();
    form.foreignName = std::string(trimmed(ind.foreignName));
    form.alias = std::string(trimmed(ind.alias));
    form.address = ind.address;
    form.phone = ind.phone;
    form.occupation = ind.occupation;
    form.birthDate = ind.birthDate.str();
    form.deathDate = ind.deathDate.str();
    form.birthPlace = ind.birthPlace;
    form.deathPlace = ind.deathPlace;
    form.birthSource = ind.birthSource;
    form.deathSource = ind.deathSource;
    form.burialPlace = ind.burialPlace;
    form.treeNote = std::string(trimmed(ind.treeNote));
    form.hiddenNote = std::string(trimmed(ind.hiddenNote));
    rebuildMarriageList(ctx);
    takeOptions(ctx);
    form.deleteEnabled = true;
    // keepGender leaves the gender the form already had instead of taking the record's.
    if (!keepGender) form.gender = ind.isMale() ? Gender::male : Gender::female;
    form.visible = true;
    // The form is marked visible and shown before activation, because activateIndividualForm does
    // nothing on a hidden form.
    ctx.ui.showForm(FormWindow::individual, FormPlacement::rightOfWindow);
    requestFocus(form, IndividualFocus::forenames);
    activateIndividualForm(ctx);
}

void showNewIndividual(FormContext &ctx) {
    IndividualForm &form = ctx.forms.individual;
    // A new individual takes the next free number, but nothing is stored until OK; Delete is off
    // because there is no record yet.
    form.number = ctx.db.lastIndividual + 1;
    form.parentFamily = 0;
    clearBoxes(form);
    form.gender = Gender::none;
    form.marriages.clear();
    form.selectedMarriage = -1;
    takeOptions(ctx);
    form.deleteEnabled = false;
    form.visible = true;
    ctx.ui.showForm(FormWindow::individual, FormPlacement::rightOfWindow);
    requestFocus(form, IndividualFocus::forenames);
    activateIndividualForm(ctx);
}

void activateIndividualForm(FormContext &ctx, Activation how) {
    IndividualForm &form = ctx.forms.individual;
    std::string &linkPurpose = ctx.forms.linkPurpose;
    if (!form.visible) return;
    // Every activation except the user bringing the window forward moves focus to the forenames
    // box.
    const bool byEngine = how != Activation::byWindow;
    if (byEngine) requestFocus(form, IndividualFocus::forenames);
    takeOptions(ctx);
    // Show Parents needs a parent family; the marriage buttons follow the list.
    form.showParentsEnabled = form.parentFamily != 0;
    applyMarriageButtonRule(form);
    // A partner has just been linked by the picker: on to the new family.
    if (how == Activation::afterLink && !form.marriages.empty() &&
        (linkPurpose == purpose::maleSpouse || linkPurpose == purpose::femaleSpouse)) {
        linkPurpose.clear();
        // The new partner's family is the last marriage line. The purpose is cleared first, so a
        // later activation does not redirect again.
        showFamily(ctx, lineNumber(form.marriages.back()));
        return;
    }
    // While the new child of a link is being entered, Show Parents, Delete, Print and Add Marriage
    // are off. Only an engine activation selects the first character.
    if (linkPurpose == purpose::newChild2) {
        form.showParentsEnabled = false;
        form.deleteEnabled = false;
        form.printEnabled = false;
        form.addMarriageEnabled = false;
        if (byEngine) form.selectFirstCharacter = true;
    } else if (linkPurpose == purpose::maleSpouse2 || linkPurpose == purpose::femaleSpouse2) {
        form.deleteMarriageEnabled = false;
        form.deleteEnabled = false;
        form.printEnabled = false;
        form.addMarriageEnabled = false;
        form.showFamilyEnabled = false;
        form.amendMarriageEnabled = false;
        if (byEngine) form.selectFirstCharacter = true;
    }
}

bool individualFormAcceptable(FormContext &ctx, bool skipBlankName) {
    IndividualForm &form = ctx.forms.individual;
    // The checks run in the order name, gender, number and stop at the first failure, moving focus
    // to the box at fault where there is one.
    if (!skipBlankName && trimmed(form.forenames).empty() && trimmed(form.surname).empty()) {
        ctx.ui.tell({kDataErrorTitle, kBlankNameText, MessageIcon::warning});
        requestFocus(form, IndividualFocus::forenames);
        return false;
    }
    if (form.gender == Gender::none) {
        ctx.ui.tell({kGenderMissingTitle, kGenderMissingText, MessageIcon::warning});
        requestFocus(form, IndividualFocus::gender);
        return false;
    }
    // A number past kMaxNumber cannot be stored, so OK stops here with nothing written.
    if (form.number > kMaxNumber) {
        ctx.ui.tell({kFileFullTitle, kFileFullText, MessageIcon::warning});
        return false;
    }
    return true;
}

void storeIndividualForm(FormContext &ctx) {
    const IndividualForm &form = ctx.forms.individual;
    // An out-of-range number stores nothing; individualFormAcceptable is the check that tells the
    // user.
    if (form.number < 1 || form.number > kMaxNumber) return;
    const auto n = static_cast<std::int16_t>(form.number);
    // A number above lastIndividual is a new record; room is made for it before anything is
    // written.
    const bool isNew = n > ctx.db.lastIndividual;
    ctx.db.makeRoomForIndividual(n);
    Individual &ind = ctx.db.individual(n);
    bool changed = false;
    // Names compare with what storing the box would keep (cut to the width,
    // blanks at the end dropped), dates trimmed (an empty date box leaves a
    // blank date alone), the notes are stored trimmed, the rest as typed.
    auto fixed = [&](auto &field, const std::string &box) {
        std::string_view kept = box;
        // E.g. a box longer than the field width is compared by its first width characters, so
        // text past the width counts as no change.
        if (kept.size() > field.width) kept = leftCharacters(kept, field.width);
        if (rightTrimmed(kept) == field.view()) return;
        field = box;
        changed = true;
    };
    auto date = [&](FixedText<kDateWidth> &field, const std::string &box) {
        // E.g. " 1890 " against a stored "1890" is no change.
        if (trimmed(box) == trimmed(field.str())) return;
        field = box;
        changed = true;
    };
    auto text = [&](FreeText &field, const std::string &box) {
        if (box == field) return;
        field = box;
        changed = true;
    };
    auto note = [&](FreeText &field, const std::string &box) {
        if (box == field) return;
        field = std::string(trimmed(box));
        changed = true;
    };
    fixed(ind.forenames, form.forenames);
    fixed(ind.surname, form.surname);
    text(ind.birthPlace, form.birthPlace);
    date(ind.deathDate, form.deathDate);
    date(ind.birthDate, form.birthDate);
    text(ind.deathPlace, form.deathPlace);
    text(ind.birthSource, form.birthSource);
    text(ind.deathSource, form.deathSource);
    note(ind.treeNote, form.treeNote);
    note(ind.alias, form.alias);
    note(ind.foreignName, form.foreignName);
    note(ind.hiddenNote, form.hiddenNote);
    text(ind.occupation, form.occupation);
    text(ind.address, form.address);
    text(ind.burialPlace, form.burialPlace);
    text(ind.phone, form.phone);
    // After individualFormAcceptable the gender is male or female, so male stores 'M' and female
    // stores 'F'.
    const char sex = form.gender == Gender::male ? 'M' : 'F';
    if (ind.sex != sex) {
        ind.sex = sex;
        changed = true;
    }
    // Set only when some field differs; an OK that changes nothing leaves dataChanged as it was.
    if (changed) ctx.dataChanged = 1;
    // A stored number is in use at once, whatever else the form does next.
    if (isNew) ctx.db.lastIndividual = n;
    // The background lines and the family lines are refreshed only when something changed or a new
    // number came into use.
    if (changed || isNew) {
        if (ctx.individualChanged) ctx.individualChanged(n);
        refreshFamilyLines(ctx);
    }
}

void individualOk(FormContext &ctx, bool skipBlankName) {
    IndividualForm &form = ctx.forms.individual;
    std::string &linkPurpose = ctx.forms.linkPurpose;
    // Focus moves to OK first, so a failed check below can still move it to the box at fault.
    requestFocus(form, IndividualFocus::ok);
    // A first-step purpose, or no link at all, ends with any OK; only a completing purpose
    // survives to steer the steps below.
    if (!isCompletingPurpose(linkPurpose)) {
        linkPurpose.clear();
        ctx.forms.reorderList = ReorderList::none;
    }
    // A form numbered 0 shows no one and is simply hidden.
    if (form.number == 0) {
        hideIndividualForm(ctx);
        return;
    }
    if (!individualFormAcceptable(ctx, skipBlankName)) return;
    // Taken before storing, because storing a new number moves lastIndividual up to it.
    const bool isNew = form.number > ctx.db.lastIndividual;
    storeIndividualForm(ctx);
    rememberRepeatValues(ctx);
    // A pendingAction of 90 or more, as set by showParents (98) and showMarriageFamily (97), keeps
    // the form on screen while they use OK to store it. A link in progress also keeps it open.
    if (ctx.pendingAction < 90 && linkPurpose.empty()) hideIndividualForm(ctx);
    // An edited existing individual with no link is finished here.
    if (!isNew && linkPurpose.empty()) return;

    // A completed partner link goes on to the newest family and gives back the buttons the link
    // mode took away.
    if ((linkPurpose == purpose::maleSpouse2 || linkPurpose == purpose::femaleSpouse2) &&
        !form.marriages.empty()) {
        linkPurpose.clear();
        enableLinkButtons(form);
        form.showParentsEnabled = form.parentFamily != 0;
        showFamily(ctx, lineNumber(form.marriages.back()));
    } else if (linkPurpose == purpose::newChild2) {
        linkPurpose.clear();
        form.showParentsEnabled = true;
        form.deleteEnabled = true;
        form.printEnabled = true;
        form.addMarriageEnabled = true;
        showFamily(ctx, form.parentFamily);
    } else if (linkPurpose.empty()) {
        // Ready for the next new individual at once.
        showNewIndividual(ctx);
    }
}

void individualCancel(FormContext &ctx) {
    IndividualForm &form = ctx.forms.individual;
    ctx.forms.linkPurpose.clear();
    ctx.forms.reorderList = ReorderList::none;
    enableLinkButtons(form);
    hideIndividualForm(ctx);
}

void deleteIndividual(FormContext &ctx) {
    IndividualForm &form = ctx.forms.individual;
    // Only a stored individual can be deleted, and only while Delete is enabled.
    if (!form.deleteEnabled || form.number < 1 || form.number > ctx.db.lastIndividual) return;
    // The record's own links decide, so a deletion never leaves one behind.
    const Individual &ind = ctx.db.individual(form.number);
    if (ind.parentFamily != 0) {
        ctx.ui.tell({kAttachedToParentsTitle, kAttachedToParentsText, MessageIcon::information});
        return;
    }
    if (ind.marriageCount > 0) {
        ctx.ui.tell({kAttachedToPartnerTitle, kAttachedToPartnerText, MessageIcon::information});
        return;
    }
    const Answer answer = ctx.ui.ask({kConfirmDeletionTitle, kConfirmDeletionText,
                                      MessageIcon::question, Buttons::okCancel, Answer::ok});
    if (answer != Answer::ok) return;
    // The boxes are emptied, forenames becomes one blank, and the record is stored through the
    // ordinary OK path with the blank-name check skipped. The data source boxes and gender stay as
    // they were.
    clearBoxes(form);
    form.forenames = " ";
    individualOk(ctx, true);
}

void showParents(FormContext &ctx) {
    IndividualForm &form = ctx.forms.individual;
    if (!form.visible || !form.showParentsEnabled) return;
    // 98 keeps the form open during the OK below and is cleared before the parents' family is
    // shown.
    ctx.pendingAction = 98;
    hideFamilyForm(ctx);
    individualOk(ctx);
    ctx.pendingAction = 0;
    if (form.parentFamily > 0) showFamily(ctx, form.parentFamily);
}

void showMarriageFamily(FormContext &ctx, bool fromButton) {
    IndividualForm &form = ctx.forms.individual;
    if (!form.visible) return;
    int index = form.selectedMarriage;
    if (fromButton) {
        if (!form.showFamilyVisible || !form.showFamilyEnabled) return;
        if (form.marriages.size() == 1) {
            index = 0;
        } else if (index < 0) {
            ctx.ui.tell({kShowFamilyTitle, kShowFamilyText, MessageIcon::information});
            return;
        }
    } else if (isCompletingPurpose(ctx.forms.linkPurpose)) {
        return;
    }
    // The index must name a line of the list as it stands now.
    if (index < 0 || static_cast<std::size_t>(index) >= form.marriages.size()) return;
    ctx.pendingAction = 97;
    hideFamilyForm(ctx);
    individualOk(ctx);
    ctx.pendingAction = 0;
    // Checked again because the OK above can rebuild the list: for a new individual it moves on to
    // an empty form.
    const std::int16_t family = static_cast<std::size_t>(index) < form.marriages.size()
                                    ? lineNumber(form.marriages[static_cast<std::size_t>(index)])
                                    : 0;
    if (family > 0) showFamily(ctx, family);
}

void repeatValue(FormContext &ctx, int slotNumber) {
    IndividualForm &form = ctx.forms.individual;
    const auto at = std::find(kRepeatSlots.begin(), kRepeatSlots.end(), slotNumber);
    if (at == kRepeatSlots.end() || !form.visible) return;
    // A repeat button whose remembered value is blank does nothing.
    if (!form.repeatEnabled[static_cast<std::size_t>(at - kRepeatSlots.begin())]) return;
    repeatBox(form, slotNumber) = std::string(trimmed(ctx.options.text(slotNumber)));
    // The slot is recorded so the focus request names the box that was just filled.
    form.repeatFocusSlot = slotNumber;
    requestFocus(form, IndividualFocus::repeatBox);
}

} // namespace kinloft
