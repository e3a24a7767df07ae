#pragma once
// The data-entry forms together: their states, the link in progress that
// they share, what they reach outside themselves, and the commands of
// their buttons and lists.

#include "core/database.h"
#include "core/linking.h"
#include "core/options.h"
#include "core/userport.h"
#include "forms/candidatepicker.h"
#include "forms/familyform.h"
#include "forms/familygroup.h"
#include "forms/individualform.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kinloft {

// The values of linkPurpose.
namespace purpose {
inline constexpr const char *maleSpouse = "malespouse";
inline constexpr const char *femaleSpouse = "femalespouse";
inline constexpr const char *amendMale = "amendmale";
inline constexpr const char *amendFemale = "amendfemale";
inline constexpr const char *newChild = "newchild";
inline constexpr const char *maleSpouse2 = "malespouse2";
inline constexpr const char *femaleSpouse2 = "femalespouse2";
inline constexpr const char *newChild2 = "newchild2";
inline constexpr const char *maleSpouse3 = "malespouse3";
inline constexpr const char *femaleSpouse3 = "femalespouse3";
inline constexpr const char *reorder = "reorder";
} // namespace purpose

// Which list a re-order belongs to.
enum class ReorderList { none, marriages, children };

struct FormSet {
    IndividualForm individual;
    FamilyForm family;
    CandidatePicker picker;
    FamilyGroup group;

    // The linking operation in progress (see purpose), empty when none.
    std::string linkPurpose;
    // Kept between the two steps of a link, amend or re-order: the person
    // (P) or family (F) it is for, the place chosen first and, for an
    // amend, the partner being replaced.
    std::int16_t linkPerson = 0;
    std::int16_t linkFamily = 0;
    int linkPlace = 0;
    ReorderList reorderList = ReorderList::none;
};

// What the forms reach outside themselves: the data, the user and the
// session's state, and the background lists through `individualChanged`.
struct FormContext {
    Database &db;
    Options &options;
    OptionsHost &optionsHost;
    SessionUi &ui;
    FormSet &forms;
    std::int16_t &dataChanged;
    std::int16_t &pendingAction;
    std::int16_t &currentIndividual;
    // The background list lines of an individual are to show its record
    // as it is now (a new individual gets its lines).
    std::function<void(std::int16_t)> individualChanged;
};

// The buttons, lists and windows of the three forms.
enum class FormCommand {
    // Individual Form.
    individualActivate,   // the window brought forward by the user
    individualOk,         // Command1
    individualCancel,     // Command5
    individualDelete,     // Command10
    printIndividual,      // Command4: the information page
    showParents,          // Command8, double click on Label18, Ctrl+P
    showMarriageFamily,   // Command9, Ctrl+F
    marriageDoubleClick,  // a marriage line, Ctrl+G in the list
    marriageClick,        // a marriage line, Ctrl+X in the list
    addMarriage,          // Command2, Ctrl+A
    amendMarriage,        // Command3, Ctrl+E
    deleteMarriage,       // Command6, Ctrl+D
    reorderMarriages,     // Command7, Ctrl+R
    repeatSurname,        // cmdsurrep
    repeatAddress,        // cmdaddrep
    repeatPhone,          // cmdphorep
    repeatBirthPlace,     // cmdplarep
    repeatDeathPlace,     // cmddplrep
    repeatBurialPlace,    // cmdbplrep
    // Family Form.
    familyActivate,       // the window brought forward by the user
    familyOk,             // Command1
    familyCancel,         // Command4
    showHusband,          // Command6, Ctrl+F, Ctrl+H
    showWife,             // Command7, Ctrl+M, Ctrl+W
    husbandDoubleClick,   // Label9
    wifeDoubleClick,      // Label10
    addChild,             // Command2, Ctrl+A
    deleteChild,          // Command3, Ctrl+D
    reorderChildren,      // Command5, Ctrl+R
    showChild,            // Command8, Ctrl+C
    childDoubleClick,     // a child line, Ctrl+G in the list
    childClick,           // a child line, Ctrl+X in the list
    // Candidate picker.
    pickerLineClick,
    pickerLineDoubleClick,
    pickerLink,           // Command1
    pickerNameUnknown,    // Command3
    pickerAssumed,        // Command4
    pickerEnterNew,       // cmdenterind
    pickerCancel,         // Command2
};

void runFormCommand(FormContext &ctx, FormCommand command);

// Hides every form and forgets the link in progress (the data they showed
// are gone).
void closeAllForms(FormContext &ctx);

// Shared steps of the forms.
bool isPartnerPurpose(const std::string &linkPurpose);  // malespouse, femalespouse (and the 2s)
bool isAmendPurpose(const std::string &linkPurpose);    // amendmale, amendfemale
bool isCompletingPurpose(const std::string &linkPurpose); // the three "2" values
// Tells the user why a link was refused (nothing when it was made).
void tellLinkRefusal(FormContext &ctx, const LinkResult &result);
// Takes the next individual number for a new person (lastIndividual + 1);
// a new individual waiting on the Individual Form moves up one number.
// 0 when no number is left.
std::int16_t takeNewIndividualNumber(FormContext &ctx);
// Shows a form again and runs its Activate step, as when it gets the focus back.
void returnToIndividualForm(FormContext &ctx);
void returnToFamilyForm(FormContext &ctx);

} // namespace kinloft
