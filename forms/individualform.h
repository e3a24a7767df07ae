#pragma once
// The Individual Form (Form3): one individual's fields, O.K. with its
// checks, a new individual, delete, the repeat buttons and the steps to the
// Family Form of the parents or of a marriage. The marriage buttons are in
// marriages.h.

#include "core/database.h"
#include "core/options.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kinloft {

struct FormContext;

enum class Gender { none, male, female }; // Option1 / Option2

// The control that takes the focus when the form next shows its state.
enum class IndividualFocus { forenames, gender, marriages, ok, repeatBox };

struct IndividualForm {
    bool visible = false;
    int number = 0;                // Label2; lastIndividual + 1 for a new individual
    std::int16_t parentFamily = 0; // Label18

    std::string forenames;   // Text1
    std::string surname;     // Text2
    std::string foreignName; // Text14
    std::string alias;       // Text8
    std::string address;     // Text11
    std::string phone;       // Text13
    std::string occupation;  // Text10
    std::string birthDate;   // Text3
    std::string deathDate;   // Text5
    std::string birthPlace;  // Text4
    std::string deathPlace;  // Text6
    std::string birthSource; // Text15
    std::string deathSource; // Text16
    std::string burialPlace; // Text12
    std::string treeNote;    // Text7
    std::string hiddenNote;  // Text9
    Gender gender = Gender::none;

    std::vector<std::string> marriages; // List1, marriage lines in marriage order
    int selectedMarriage = -1;

    bool deleteEnabled = false;      // Command10
    bool printEnabled = true;        // Command4
    bool showParentsEnabled = false; // Command8
    bool showFamilyVisible = false;  // Command9
    bool showFamilyEnabled = false;
    std::string showFamilyCaption = "Show family details for selected spouse";
    bool addMarriageEnabled = true;    // Command2
    bool amendMarriageEnabled = false; // Command3
    bool deleteMarriageEnabled = false; // Command6
    bool reorderVisible = false;        // Command7
    // The six "R" buttons, in the order of repeatSlots.
    std::array<bool, 6> repeatEnabled{};
    // Text14 and its label (the religious/foreign name option), as the
    // options host last laid them out.
    ForeignNameLayout foreignNameLayout;

    IndividualFocus focus = IndividualFocus::forenames;
    int repeatFocusSlot = 0; // the box of this repeat slot, for repeatBox
    // Select the first character of Text1 (the "?" of a new linked person).
    bool selectFirstCharacter = false;
    // Raised each time the focus is to move.
    unsigned focusRequest = 0;
};

// The repeat slots in button order: cmdsurrep, cmdaddrep, cmdphorep,
// cmdplarep, cmddplrep, cmdbplrep.
inline constexpr std::array<int, 6> kRepeatSlots = {slot::lastSurname,    slot::lastAddress,
                                                    slot::lastPhone,      slot::lastBirthPlace,
                                                    slot::lastDeathPlace, slot::lastBurialPlace};

// The family number, four blanks, the partner's forenames and surname (the
// wife when the person is male, else the husband).
std::string marriageLine(const Database &db, std::int16_t person, std::int16_t family);
// The leading number of a line of the form's lists (0 when none).
std::int16_t lineNumber(const std::string &line);

// Fills the form from individual n and shows it (nothing for 0). The sex
// options stay as they are when `keepGender`.
void showIndividual(FormContext &ctx, std::int16_t n, bool keepGender = false);
// An empty form for lastIndividual + 1; the data source boxes keep their text.
void showNewIndividual(FormContext &ctx);
// How a form became the active window: the user brought it forward (the
// window system's activation can arrive late, after the click that caused
// it has done its work), the engine showed it, or the engine gave it the
// focus back after a link was made.
enum class Activation { byWindow, byEngine, afterLink };

// What happens each time the form becomes the active window. Only the
// engine moves the focus (a click into the form keeps its place), and only
// after a link does it go on to the family of the partner just linked.
void activateIndividualForm(FormContext &ctx, Activation how = Activation::byEngine);

// O.K.; a confirmed Delete skips the blank-name check once.
void individualOk(FormContext &ctx, bool skipBlankName = false);
void individualCancel(FormContext &ctx);
void deleteIndividual(FormContext &ctx);
void showParents(FormContext &ctx);
// A double click on a marriage line (`fromButton` false) or Command9.
void showMarriageFamily(FormContext &ctx, bool fromButton);
// An "R" button: its value into its box.
void repeatValue(FormContext &ctx, int slotNumber);

// The checks of O.K. and Add Marriage (blank name, missing sex); false
// after telling the user.
bool individualFormAcceptable(FormContext &ctx, bool skipBlankName = false);
// Stores the form into its individual (growing the table and taking the
// new number for a new individual); the changed fields set dataChanged.
void storeIndividualForm(FormContext &ctx);

// The marriage list rebuilt from the database, and the buttons that
// follow its length.
void rebuildMarriageList(FormContext &ctx);
void applyMarriageButtonRule(IndividualForm &form);

} // namespace kinloft
