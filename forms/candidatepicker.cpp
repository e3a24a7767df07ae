/*
 * Builds and runs the picker that links a person as a partner, a child or a replacement partner.
 * fillPicker lists the people who qualify for ctx.forms.linkPurpose as fixed-width lines sorted
 * with letters folded to lower case. The button handlers read the chosen number back from column
 * 36. Each handler works from the link state set by the opening form (linkPurpose, linkPerson,
 * linkFamily), and the linking handlers check roomForLink before changing anything. After a link,
 * the handler hides the picker, refreshes any open form showing the linked person or family,
 * re-enables its button and returns the focus.
 */
#include "forms/candidatepicker.h"

#include "core/linking.h"
#include "core/text.h"
#include "forms/forms.h"
#include "forms/formtexts.h"

#include <algorithm>

namespace kinloft {

namespace {

// These are the widths of the three fields of a candidate line; the number starts after 20 + 1 +
// 13 + 1 = 35 characters, so kNumberColumn must change with either width.
constexpr std::size_t kNamePart = 20;
constexpr std::size_t kDatePart = 13;
constexpr std::size_t kNumberPart = 5;
constexpr std::size_t kNumberColumn = 35; // 0-based: column 36

// A number with no record (below 1, or no slot) yields one shared empty Individual, so callers can
// read names and dates without a check.
const Individual &personOrBlank(const Database &db, int n) {
    static const Individual blank;
    return n >= 1 && db.hasIndividualSlot(n) ? db.individual(n) : blank;
}

// Either case of the letter matches: for 'M', sex + ('a' - 'A') is 'm'.
bool isUpperSex(const Individual &ind, char sex) {
    return ind.sex == sex || ind.sex == sex + ('a' - 'A');
}

// " (ch of " and the parents' names, for a partner whose name is unknown.
std::string parentsName(const Database &db, const Individual &ind) {
    // With no valid parent family it reads db.family(0), whose husband and wife numbers then go
    // through personOrBlank like any others.
    const Family &parents = db.hasFamilySlot(ind.parentFamily) ? db.family(ind.parentFamily)
                                                               : db.family(0);
    const Individual &father = personOrBlank(db, parents.husband);
    const Individual &mother = personOrBlank(db, parents.wife);
    return " (ch of " + father.forenames.str() + " " + father.surname.str() + " " +
           mother.forenames.str() + " " + mother.surname.str();
}

// " (sp of " and the first partner's name, for a child whose name is
// unknown; blank when there is no such partner to name.
std::string partnerName(const Database &db, const Individual &ind) {
    // spouseFamilies is read from index 1, so the first partnership sits in slot 1; no marriage or
    // an invalid family gives a blank.
    if (ind.marriageCount < 1 || !db.hasFamilySlot(ind.spouseFamilies[1])) return {};
    const Family &first = db.family(ind.spouseFamilies[1]);
    std::int16_t partner = 0;
    // The partner is the wife of a man and the husband of a woman; a sex that is neither gives a
    // blank.
    if (isUpperSex(ind, 'M'))
        partner = first.wife;
    else if (isUpperSex(ind, 'F'))
        partner = first.husband;
    else
        return {};
    const Individual &other = personOrBlank(db, partner);
    // Two leading blanks in the padded forenames-plus-surname are taken as a partner without a
    // name, which would not help identify the child.
    if ((other.forenames.padded() + other.surname.padded()).starts_with("  ")) return {};
    return " (sp of " + other.forenames.str() + " " + other.surname.str();
}

// Partner purposes accept only people of the matching sex who have no marriage yet, and a new
// child only someone with no parent family. Every other purpose lists nobody, newChild2 included.
bool qualifies(const Individual &ind, const std::string &linkPurpose) {
    if (linkPurpose == purpose::femaleSpouse || linkPurpose == purpose::amendFemale)
        return isUpperSex(ind, 'F') && ind.marriageCount == 0;
    if (linkPurpose == purpose::maleSpouse || linkPurpose == purpose::amendMale)
        return isUpperSex(ind, 'M') && ind.marriageCount == 0;
    if (linkPurpose == purpose::newChild) return ind.parentFamily == 0;
    return false;
}

// A hidden picker is left alone, so the handlers may call this in any state.
void hidePicker(FormContext &ctx) {
    CandidatePicker &picker = ctx.forms.picker;
    if (!picker.visible) return;
    picker.visible = false;
    ctx.ui.hideForm(FormWindow::picker);
}

// The Individual Form shows the person a link is for: its marriage list
// follows the record.
void updateMarriageList(FormContext &ctx) {
    IndividualForm &form = ctx.forms.individual;
    if (form.number != ctx.forms.linkPerson) return;
    rebuildMarriageList(ctx);
    applyMarriageButtonRule(form);
}

void updateChildList(FormContext &ctx, const char *oneChildCaption) {
    FamilyForm &form = ctx.forms.family;
    if (form.number != ctx.forms.linkFamily) return;
    refreshFamilyLines(ctx);
    applyChildButtonRule(form, oneChildCaption);
}

// The Family Form shows the family whose partner was replaced.
void updatePartnerLines(FormContext &ctx) {
    FamilyForm &form = ctx.forms.family;
    if (!form.visible || form.number != ctx.forms.linkFamily) return;
    refreshFamilyLines(ctx);
    // partnerLine starts with the person's number, so a line starting with '0' means no partner
    // there and its show button stays disabled.
    form.showHusbandEnabled = !form.husbandLine.starts_with('0');
    form.showWifeEnabled = !form.wifeLine.starts_with('0');
}

// After a link the form that opened the picker has the focus again.
void backToOpener(FormContext &ctx, bool child) {
    // For a child, the focus goes back only when the Family Form still shows the linked family.
    if (child) {
        if (ctx.forms.family.number == ctx.forms.linkFamily) returnToFamilyForm(ctx);
        return;
    }
    if (ctx.forms.individual.number == ctx.forms.linkPerson) {
        returnToIndividualForm(ctx);
    } else if (isPartnerPurpose(ctx.forms.linkPurpose)) {
        // The form has moved on to someone else: the link is done.
        ctx.forms.linkPurpose.clear();
    }
}

// These are the purposes whose link the picker can make. With any other value, pickerNameUnknown
// and pickerEnterNew do nothing, and pickerLink only marks the data changed.
bool anyPurpose(const std::string &linkPurpose) {
    return isPartnerPurpose(linkPurpose) || isAmendPurpose(linkPurpose) ||
           linkPurpose == purpose::newChild || linkPurpose == purpose::newChild2;
}

bool isChildPurpose(const std::string &linkPurpose) {
    return linkPurpose == purpose::newChild || linkPurpose == purpose::newChild2;
}

// Whether the link can be made, before anything is changed: a refusal for
// a full record is told, a link whose person or family has gone since the
// picker opened is silently not made.
bool roomForLink(FormContext &ctx) {
    const std::string &linkPurpose = ctx.forms.linkPurpose;
    const Database &db = ctx.db;
    const std::int16_t p = ctx.forms.linkPerson;
    const std::int16_t f = ctx.forms.linkFamily;
    // The family is checked against lastFamily as well as for a slot.
    const bool familyThere = f >= 1 && f <= db.lastFamily && db.hasFamilySlot(f);
    if (isChildPurpose(linkPurpose)) {
        if (!familyThere) return false;
        if (db.family(f).childCount >= kMaxChildren) {
            tellLinkRefusal(ctx, {LinkStatus::tooManyChildren});
            return false;
        }
        return true;
    }
    if (p < 1 || p > db.lastIndividual || !db.hasIndividualSlot(p)) return false;
    if (isPartnerPurpose(linkPurpose)) {
        if (db.individual(p).marriageCount >= kMaxMarriages) {
            tellLinkRefusal(ctx, {LinkStatus::tooManyMarriages, p});
            return false;
        }
        return true;
    }
    // A replacement needs the person still to be a partner in the family; otherwise it fails
    // without a message.
    return familyThere && (db.family(f).husband == p || db.family(f).wife == p);
}

// A new person whose name is not known: forenames "?", a husband's sex "M",
// a wife's or child's "F", a child with the surname of the family's husband.
std::int16_t makePlaceholder(FormContext &ctx) {
    const std::string &linkPurpose = ctx.forms.linkPurpose;
    // 0 means no number is free; the callers then tell noNumberLeft.
    const std::int16_t u = takeNewIndividualNumber(ctx);
    if (u == 0) return 0;
    Individual &ind = ctx.db.individual(u);
    // The record is reset first, so nothing the slot held before remains.
    ind = Individual{};
    ind.forenames = "?";
    // Only the male partner purposes give 'M', so a placeholder child is always 'F'.
    const bool husband = linkPurpose == purpose::maleSpouse || linkPurpose == purpose::maleSpouse2 ||
                         linkPurpose == purpose::amendMale;
    ind.sex = husband ? 'M' : 'F';
    // For example, a child for a family whose husband is surnamed Smith gets Smith; with no
    // husband, personOrBlank gives an empty surname.
    if (isChildPurpose(linkPurpose) && ctx.db.hasFamilySlot(ctx.forms.linkFamily)) {
        const std::int16_t father = ctx.db.family(ctx.forms.linkFamily).husband;
        ind.surname = personOrBlank(ctx.db, father).surname.str();
    }
    return u;
}

// Links u as the purpose says (the steps shared by "name unknown" and
// "enter a new person"); false when the link was refused.
bool linkNewPerson(FormContext &ctx, std::int16_t u) {
    FormSet &forms = ctx.forms;
    const std::string &linkPurpose = forms.linkPurpose;
    LinkResult result;
    if (isPartnerPurpose(linkPurpose)) {
        result = addPartnership(ctx.db, forms.linkPerson, u);
    } else if (isChildPurpose(linkPurpose)) {
        result = addChildTo(ctx.db, forms.linkFamily, u);
    } else {
        result = replacePartner(ctx.db, forms.linkPerson, forms.linkFamily, u);
    }
    // This is set before the result is checked: the new record has already been taken, so the data
    // has changed even when the link is refused.
    ctx.dataChanged = 1;
    // The new person is in the file from now on, and so in the lists (a
    // person still to be completed too: the lists never miss anyone).
    if (ctx.individualChanged) ctx.individualChanged(u);
    if (!result.ok()) {
        tellLinkRefusal(ctx, result);
        return false;
    }
    hidePicker(ctx);
    // These branches mirror pickerLink's, so both paths leave the forms in the same state.
    if (isPartnerPurpose(linkPurpose)) {
        updateMarriageList(ctx);
        forms.individual.addMarriageEnabled = true;
    } else if (isChildPurpose(linkPurpose)) {
        updateChildList(ctx, kShowChildDetails);
        forms.family.addChildEnabled = true;
    } else {
        updateMarriageList(ctx);
        forms.individual.amendMarriageEnabled = true;
        updatePartnerLines(ctx);
    }
    return true;
}

} // namespace

// The three leading characters "   ", "? ?" or " ? " mark an unknown name; for example, an empty
// surname with forenames "?" gives " ?", whose first three characters are " ? ". The text that
// replaces it is fitted to the same 20 columns, so the number stays at column 36.
std::string candidateLine(const Database &db, std::int16_t n, bool childList) {
    const Individual &ind = personOrBlank(db, n);
    std::string name = fitToWidth(ind.surname.str() + " " + ind.forenames.str(), kNamePart);
    const std::string_view start = leftCharacters(name, 3);
    if (start == "   " || start == "? ?" || start == " ? ") {
        if (!childList)
            name = fitToWidth(parentsName(db, ind), kNamePart);
        else
            name = fitToWidth(partnerName(db, ind), kNamePart);
    }
    // The birth date wins; a death date is shown only when there is no birth date, and with
    // neither the date part is blank.
    std::string date;
    if (!ind.birthDate.empty())
        date = "b " + ind.birthDate.str();
    else if (!ind.deathDate.empty())
        date = "d " + ind.deathDate.str();
    return name + " " + fitToWidth(date, kDatePart) + " " +
           fitToWidth(std::to_string(n), kNumberPart);
}

// A line with no digits from column 36 on, or a value outside 1..kMaxNumber, gives 0.
std::int16_t candidateNumber(std::string_view line) {
    bool digits = false;
    const long long value = leadingNumber(charactersFrom(line, kNumberColumn), &digits);
    return digits && value >= 1 && value <= kMaxNumber ? static_cast<std::int16_t>(value) : 0;
}

// Folding first puts "abbot" next to "Abbot"; the raw comparison then breaks ties, so lines equal
// after folding still have a fixed order.
bool candidateLineLess(const std::string &a, const std::string &b) {
    const std::string foldedA = lowerLatin(a);
    const std::string foldedB = lowerLatin(b);
    if (foldedA != foldedB) return foldedA < foldedB;
    return a < b;
}

void fillPicker(FormContext &ctx) {
    CandidatePicker &picker = ctx.forms.picker;
    const std::string &linkPurpose = ctx.forms.linkPurpose;
    // The busy state covers the scan over every record and is cleared at the end.
    ctx.ui.setBusy(true);
    picker.lines.clear();
    picker.selected = -1;
    picker.linkEnabled = false;
    // Only newChild counts as the child list here; any other purpose, newChild2 included, gets the
    // partner captions.
    const bool child = linkPurpose == purpose::newChild;
    if (isAmendPurpose(linkPurpose)) {
        picker.caption = kSelectReplacementSpouse;
        picker.linkCaption = kExchangeHighlighted;
    } else if (child) {
        picker.caption = kSelectNewChild;
        picker.linkCaption = kChildHighlighted;
    } else {
        picker.caption = kSelectNewSpouse;
        picker.linkCaption = kPartnerHighlighted;
    }
    picker.unknownCaption = child ? kChildNameUnknown : kPartnerNameUnknown;
    picker.assumedCaption = kPartnerAssumed;
    picker.enterCaption = child ? kChildNotListed : kPartnerNotListed;
    picker.unknownVisible = true;
    // The assumed-partner button is hidden for a child, because pickerAssumed links partners only.
    picker.assumedVisible = !child;

    // Sorted once, on keys folded once.
    std::vector<std::pair<std::string, std::string>> keyed;
    // The loop is bounded by both lastIndividual and the storage capacity, so a count past the
    // storage is not followed.
    for (int n = 1; n <= ctx.db.lastIndividual && n <= ctx.db.individualCapacity(); ++n) {
        if (!qualifies(ctx.db.individual(n), linkPurpose)) continue;
        std::string line = candidateLine(ctx.db, static_cast<std::int16_t>(n), child);
        std::string key = lowerLatin(line);
        keyed.emplace_back(std::move(key), std::move(line));
    }
    // Sorting (folded line, line) pairs gives the same order as candidateLineLess, but folds each
    // line once instead of on every comparison.
    std::sort(keyed.begin(), keyed.end());
    picker.lines.reserve(keyed.size());
    for (auto &entry : keyed)
        picker.lines.push_back(std::move(entry.second));
    picker.visible = true;
    ctx.ui.setBusy(false);
}

void pickerLineClick(FormContext &ctx) {
    CandidatePicker &picker = ctx.forms.picker;
    if (picker.selected >= 0 && static_cast<std::size_t>(picker.selected) < picker.lines.size())
        picker.linkEnabled = true;
}

void pickerLink(FormContext &ctx, bool doubleClick) {
    CandidatePicker &picker = ctx.forms.picker;
    FormSet &forms = ctx.forms;
    if (!picker.visible) return;
    // A double-click selects and links in one step, through the same check a single click makes.
    if (doubleClick) pickerLineClick(ctx);
    if (!picker.linkEnabled || picker.selected < 0 ||
        static_cast<std::size_t>(picker.selected) >= picker.lines.size())
        return;
    const std::int16_t c = candidateNumber(picker.lines[static_cast<std::size_t>(picker.selected)]);
    // The chosen number becomes the current person before any check, even when no link follows.
    ctx.currentIndividual = c;
    const std::string linkPurpose = forms.linkPurpose;
    // With no link purpose, or with one for a person still being completed, choosing a line only
    // marks the data changed and the picker stays open.
    if (!anyPurpose(linkPurpose) || isCompletingPurpose(linkPurpose)) {
        ctx.dataChanged = 1;
        return;
    }
    if (!roomForLink(ctx)) return;
    LinkResult result;
    if (isPartnerPurpose(linkPurpose))
        result = addPartnership(ctx.db, forms.linkPerson, c);
    else if (linkPurpose == purpose::newChild)
        result = addChildTo(ctx.db, forms.linkFamily, c);
    else
        result = replacePartner(ctx.db, forms.linkPerson, forms.linkFamily, c);
    // After a refusal the picker stays open with its selection, so another line can be chosen.
    if (!result.ok()) {
        tellLinkRefusal(ctx, result);
        return;
    }
    ctx.dataChanged = 1;
    hidePicker(ctx);
    if (isPartnerPurpose(linkPurpose)) {
        updateMarriageList(ctx);
        forms.individual.addMarriageEnabled = true;
        backToOpener(ctx, false);
    } else if (linkPurpose == purpose::newChild) {
        updateChildList(ctx, kShowChildDetails);
        forms.family.addChildEnabled = true;
        backToOpener(ctx, true);
    } else {
        updateMarriageList(ctx);
        forms.individual.amendMarriageEnabled = true;
        updatePartnerLines(ctx);
        backToOpener(ctx, false);
    }
}

void pickerNameUnknown(FormContext &ctx) {
    // Room is checked before the placeholder is made, so a full family or partner list does not
    // use up a new record.
    if (!ctx.forms.picker.visible || !anyPurpose(ctx.forms.linkPurpose)) return;
    if (!roomForLink(ctx)) return;
    const std::int16_t u = makePlaceholder(ctx);
    if (u == 0) {
        tellLinkRefusal(ctx, {LinkStatus::noNumberLeft});
        return;
    }
    if (linkNewPerson(ctx, u)) backToOpener(ctx, isChildPurpose(ctx.forms.linkPurpose));
}

void pickerAssumed(FormContext &ctx) {
    CandidatePicker &picker = ctx.forms.picker;
    FormSet &forms = ctx.forms;
    const std::string linkPurpose = forms.linkPurpose;
    if (!picker.visible || !picker.assumedVisible) return;
    // Only the first-stage partner purposes and the amend purposes accept an assumed partner; a
    // child or a second-stage purpose returns at once.
    const bool partner = linkPurpose == purpose::maleSpouse || linkPurpose == purpose::femaleSpouse;
    if (!partner && !isAmendPurpose(linkPurpose)) return;
    if (!roomForLink(ctx)) return;
    // Person 0 is linked as the partner, and afterwards no one is current.
    ctx.currentIndividual = 0;
    const LinkResult result = partner
                                  ? addPartnership(ctx.db, forms.linkPerson, 0)
                                  : replacePartner(ctx.db, forms.linkPerson, forms.linkFamily, 0);
    if (!result.ok()) {
        tellLinkRefusal(ctx, result);
        return;
    }
    ctx.dataChanged = 1;
    hidePicker(ctx);
    updateMarriageList(ctx);
    if (partner) {
        forms.individual.addMarriageEnabled = true;
    } else {
        forms.individual.amendMarriageEnabled = true;
        updatePartnerLines(ctx);
    }
    backToOpener(ctx, false);
}

void pickerEnterNew(FormContext &ctx) {
    FormSet &forms = ctx.forms;
    std::string &linkPurpose = forms.linkPurpose;
    if (!forms.picker.visible || !anyPurpose(linkPurpose) || isCompletingPurpose(linkPurpose))
        return;
    if (!roomForLink(ctx)) return;
    // The old purpose is kept so it can be put back when no number is free.
    const std::string before = linkPurpose;
    // The second stage marks a new person being completed on the Individual Form:
    // activateFamilyForm then hands the focus back for a partner and ignores activation for a
    // child. Amend purposes keep their value.
    if (linkPurpose == purpose::newChild)
        linkPurpose = purpose::newChild2;
    else if (linkPurpose == purpose::maleSpouse)
        linkPurpose = purpose::maleSpouse2;
    else if (linkPurpose == purpose::femaleSpouse)
        linkPurpose = purpose::femaleSpouse2;
    const std::int16_t u = makePlaceholder(ctx);
    if (u == 0) {
        linkPurpose = before;
        tellLinkRefusal(ctx, {LinkStatus::noNumberLeft});
        return;
    }
    if (!linkNewPerson(ctx, u)) return;
    // For a child, the Individual Form is hidden first and then shown again for u with the child
    // flag.
    const bool child = linkPurpose == purpose::newChild2;
    if (child && forms.individual.visible) {
        forms.individual.visible = false;
        ctx.ui.hideForm(FormWindow::individual);
    }
    showIndividual(ctx, u, child);
}

void pickerCancel(FormContext &ctx) {
    FormSet &forms = ctx.forms;
    if (!forms.picker.visible) return;
    hidePicker(ctx);
    // A child list was opened by the Family Form's add-child button, which disabled itself;
    // otherwise both link buttons on the Individual Form are re-enabled.
    const bool child = forms.linkPurpose == purpose::newChild;
    if (child) {
        forms.family.addChildEnabled = true;
    } else {
        forms.individual.addMarriageEnabled = true;
        forms.individual.amendMarriageEnabled = true;
    }
    // No link was made: the Individual Form must not take one as made.
    forms.linkPurpose.clear();
    // Any pending reorder is dropped as well.
    forms.reorderList = ReorderList::none;
    if (child)
        returnToFamilyForm(ctx);
    else
        returnToIndividualForm(ctx);
}

} // namespace kinloft
