/*
 * Every fixed piece of wording the forms show: the captions and labels of the two forms, button
 * captions, the title and text pairs of warnings and questions, the picker's captions and the
 * family group's banners. Several texts begin with a blank because code puts a person's name in
 * front of them. Titles and texts are used in pairs in the message calls, e.g. kDataErrorTitle
 * with kBlankNameText.
 */
#pragma once
// The words of the data-entry forms, the candidate picker and the family
// group: captions, labels, buttons, messages and banners, shared by the
// engine, the Qt dialogs and the tests.

namespace kinloft {

// ------------------------------------------------------ Individual Form
inline constexpr const char *kIndividualFormCaption = "KINLOFT-Gedcom Individual Form";
inline constexpr const char *kIndividualNumberLabel = "Individual Number";
inline constexpr const char *kChildOfFamilyLabel = "a child of Family No.";
// The trailing blank is part of the label as shown.
inline constexpr const char *kForenamesLabel = "Forenames ";
inline constexpr const char *kSurnameLabel = "Surname";
// Label of the alias box, which storeIndividualForm stores trimmed.
inline constexpr const char *kAliasLabel = "Also known as";
inline constexpr const char *kAddressLabel = "Address";
inline constexpr const char *kPhoneLabel = "Phone";
inline constexpr const char *kOccupationLabel = "Occupation";
inline constexpr const char *kBirthColumn = "Birth";
inline constexpr const char *kDeathColumn = "Death";
inline constexpr const char *kDateRow = "Date";
inline constexpr const char *kPlaceRow = "Place";
inline constexpr const char *kDataSourceRow = "Data Source";
// The burial place is one of the six values that the repeat buttons can copy into a new
// individual.
inline constexpr const char *kBuriedAtLabel = "Buried at";
inline constexpr const char *kTreeNoteLabel = "Tree Note";
inline constexpr const char *kHiddenNoteLabel = "Hidden Note";
inline constexpr const char *kMaleOption = "Male";
inline constexpr const char *kFemaleOption = "Female";
inline constexpr const char *kMarriagesLabel = "Marriages/Partnerships";
inline constexpr const char *kFormOk = "O.K.";
inline constexpr const char *kFormCancel = "Cancel";
// An & before a letter marks that letter as the keyboard access key of the button or menu.
inline constexpr const char *kDeleteButton = "&Delete";
inline constexpr const char *kPrintButton = "&Print";
inline constexpr const char *kShowParentsButton = "Show Parents";
// applyMarriageButtonRule uses this caption when exactly one marriage is listed, because the
// button then needs no selection.
inline constexpr const char *kShowFamilyOne = "Show family details";
// Caption for two or more marriages, when the user must select a line first.
inline constexpr const char *kShowFamilySelected = "Show family details for selected spouse";
inline constexpr const char *kAddMarriageButton = "Add Marriage";
inline constexpr const char *kAmendMarriageButton = "Amend Marriage";
inline constexpr const char *kDeleteMarriageButton = "Delete Marriage";
inline constexpr const char *kReorderMarriagesButton = "Re-order Marriages";
// Caption of each of the six repeat buttons; a button is enabled only while its remembered value
// is not blank after trimming.
inline constexpr const char *kRepeatButton = "R";
inline constexpr const char *kHelpMenu = "&Help";

inline constexpr const char *kDataErrorTitle = "Data Error";
// Shown by individualFormAcceptable when forenames and surname are both blank after trimming.
// deleteIndividual sets forenames to one blank and skips this check.
inline constexpr const char *kBlankNameText = "You cannot enter an individual with a blank name!";
inline constexpr const char *kGenderMissingTitle = "Gender Missing";
// Shown when no gender is chosen, as on a new individual's form; focus then moves to the gender
// choice.
inline constexpr const char *kGenderMissingText = "Please select a gender for this person";
inline constexpr const char *kAttachedToParentsTitle = "Still attached to Parents";
// deleteIndividual shows this when the stored record still has a parent family, and deletes
// nothing.
inline constexpr const char *kAttachedToParentsText =
    "You cannot delete an individual who is still 'attached' to his/her parents.  To 'detach' "
    "from the parents, click on 'Show Parents' and use the 'Delete Child' function";
inline constexpr const char *kAttachedToPartnerTitle = "Still attached to Partner";
// Shown when the stored record still counts at least one marriage; the deletion stops.
inline constexpr const char *kAttachedToPartnerText =
    "You cannot delete an individual who is still attached to a spouse or partner.  To 'detach' "
    "from a partner, use the 'Delete Marriage' function";
inline constexpr const char *kConfirmDeletionTitle = "Confirm Deletion";
// Asked with OK and Cancel, OK being the default; any answer but OK leaves the record alone.
inline constexpr const char *kConfirmDeletionText =
    "Are you sure that you want to permanently delete this individual from your file?";
inline constexpr const char *kShowFamilyTitle = "Show Family";
// Shown by the Show Family button when two or more marriages are listed and none is selected.
inline constexpr const char *kShowFamilyText =
    "To display details of a family, select a spouse from the list and then click on the 'Show "
    "Family ...' button";

// ------------------------------------------------------------ marriages
inline constexpr const char *kAmendMarriageTitle = "Amend Marriage";
inline constexpr const char *kNoMarriagesToCorrect = "There are no marriages to correct!";
inline constexpr const char *kSelectErroneousSpouse =
    "Select 'erroneous' spouse from the list, then click on 'Amend Marriages' Button, and THEN "
    "select 'correct' spouse from the new window which appears";
inline constexpr const char *kDeleteMarriageTitle = "Delete Marriage";
inline constexpr const char *kNoMarriagesToDelete = "There are no marriages to delete!!";
inline constexpr const char *kSelectMarriageToDelete =
    "Select marriage to be deleted from the list, and then click on 'Delete Marriage' Button";
// Refusal when the marriage chosen for deletion has children; the text names the two ways around
// it.
inline constexpr const char *kMarriageHasChildren =
    "You cannot delete a marriage where there are children.  Either use 'Amend Marriage' to "
    "change the spouse, or double click on the spouse (revealing the Family Form) and delete the "
    "children first.";
inline constexpr const char *kReorderMarriagesTitle = "Re-Order Marriages";
inline constexpr const char *kSingleMarriage =
    "You cannot re-order spouses in a single marriage family!";
inline constexpr const char *kNoMarriagesToReorder = "There are no marriages to re-order!!";
// A re-order takes two clicks, the spouse to move and then its new place; the spouses in between
// shift down one place.
inline constexpr const char *kSelectOutOfOrderSpouse =
    "Select 'out of order' spouse from the list, then click on 'Re-Order Marriages' Button, and "
    "THEN click on this spouse's correct place in the list  -  the other spouses will be moved "
    "down the list automatically";
// The limits of the record: nine marriages, twenty children.
inline constexpr const char *kTooManyMarriagesTitle = "Too Many Marriages";
// name + kTooManyMarriagesText
inline constexpr const char *kTooManyMarriagesText =
    " already has 9 marriages/partnerships - no more can be added";
// No individual number is left (32767 are in use).
inline constexpr const char *kFileFullTitle = "File Full";
// Used both when a link finds no number left and when OK finds the form's number past kMaxNumber.
inline constexpr const char *kFileFullText =
    "No more individuals can be added: the file already holds 32767";
inline constexpr const char *kTooManyChildrenTitle = "Too Many Children";
// tellLinkRefusal shows this as it is, without naming the family.
inline constexpr const char *kTooManyChildrenText =
    "This family already has 20 children - no more can be added";

// ---------------------------------------------------------- Family Form
inline constexpr const char *kFamilyFormCaption = "KINLOFT-Gedcom Family Form";
inline constexpr const char *kFamilyNumberLabel = "Family No.";
inline constexpr const char *kHusbandLabel = "Husband / Male Partner";
// Ends in a blank, like the forenames label.
inline constexpr const char *kWifeLabel = "Wife / Female Partner ";
inline constexpr const char *kMarriageDateLabel = "Marriage Date";
inline constexpr const char *kMarriagePlaceLabel = "Place";
inline constexpr const char *kMarriageSourceLabel = "Data Source";
inline constexpr const char *kFamilyNotesLabel = "Notes";
inline constexpr const char *kChildrenLabel = "Children";
inline constexpr const char *kShowDetailsButton = "Show Details";
inline constexpr const char *kAddChildButton = "Add Child";
inline constexpr const char *kDeleteChildButton = "Delete Child";
inline constexpr const char *kReorderChildrenButton = "Re-order Children";
inline constexpr const char *kShowChildDetails = "Show Child's Details";
// Differs from kShowChildDetails only in the case of one letter; the two are kept as separate
// texts.
inline constexpr const char *kShowChildDetailsLower = "Show Child's details";
// The child counterpart of kShowFamilySelected.
inline constexpr const char *kShowSelectedChild = "Show details for selected child";

inline constexpr const char *kDeleteChildTitle = "Delete Child";
inline constexpr const char *kNoChildrenToDelete = "There are no children to delete!!";
inline constexpr const char *kSelectChildToDelete =
    "Select child to be deleted from the list, and then click on 'Delete Child' Button";
inline constexpr const char *kReorderChildrenTitle = "Re-Order Children";
inline constexpr const char *kSingleChild = "You cannot re-order children in a single child family!";
inline constexpr const char *kNoChildrenToReorder = "There are no children to re-order!!";
// The children's version of the two-click re-order described for marriages.
inline constexpr const char *kSelectOutOfOrderChild =
    "Select 'out of order' child from the list, then click on 'Re-Order Children' Button, and "
    "THEN click on this child's correct place in the list  -  the other children will be moved "
    "down the list automatically";
inline constexpr const char *kShowChildTitle = "Show Child's Details";
// The child counterpart of kShowFamilyText, for when no child line is selected.
inline constexpr const char *kShowChildText =
    "To display details of a child, select a child from the list and then click on the 'Show "
    "Details ...' button";

// ------------------------------------------------------ candidate picker
inline constexpr const char *kSelectNewSpouse = "Select New Spouse";
// Picker caption while a partner is being replaced by an amend.
inline constexpr const char *kSelectReplacementSpouse = "Select Replacement Spouse";
inline constexpr const char *kSelectNewChild = "Select New Child";
inline constexpr const char *kPartnerHighlighted = "Partner is Individual Highlighted in List";
// Link button caption in the amend case: the highlighted person takes the place of the spouse
// being replaced.
inline constexpr const char *kExchangeHighlighted = "Exchange with Person Highlighted in List";
inline constexpr const char *kChildHighlighted = "Child is Individual Highlighted in List";
// The picker's ways out when no listed person fits: the name is unknown, the partner is assumed,
// or the new person is entered now.
inline constexpr const char *kPartnerNameUnknown = "Spouse/Partner's Name is Unknown";
inline constexpr const char *kChildNameUnknown = "Child's Name is Unknown";
inline constexpr const char *kPartnerAssumed = "Spouse/Partner is Assumed to Exist";
inline constexpr const char *kPartnerNotListed = "Partner NOT listed - enter person's details now";
// Child counterpart of kPartnerNotListed.
inline constexpr const char *kChildNotListed = "Child NOT listed - enter person's details now";

// ---------------------------------------------------------- family group
inline constexpr const char *kBannerGroupStart =
    "Form a family group - first click on name of one member of partnership or marriage";
inline constexpr const char *kPersonSelectedTitle = "Person already selected";
// A name is put in front of this text, hence the leading blank.
inline constexpr const char *kPersonSelectedText =
    " has already been selected as part of this family group, please select again";
inline constexpr const char *kGenderConflictTitle = "Gender conflict";
// Two names go in front of this text, and the family group then has to be started again.
inline constexpr const char *kGenderConflictText =
    " are coded with the same gender! Please start family group again";
// A title only; there is no matching text constant here.
inline constexpr const char *kAlreadyLinkedTitle = "Individuals already linked";
inline constexpr const char *kOtherFamilyTitle = "Person part of another family";
inline constexpr const char *kOtherFamilyText =
    " is already the child of another family, please select again";
inline constexpr const char *kConfirmSelectionsTitle = "Confirm Selections";
// Banner shown while a completed family group is being processed.
inline constexpr const char *kBannerGroupProcessing =
    "Family group now being processed - add date and place of marriage (if known) when form is "
    "displayed";
// The neutral banner shown when no group or link step is waiting.
inline constexpr const char *kBannerSelectMenuOrToolbar = "Please select from the menu or toolbar";

} // namespace kinloft
