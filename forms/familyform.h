#pragma once
// The Family Form (Form4): one family's partners, marriage date, place,
// source and notes, and its children with Add, Delete, Re-order and the
// steps to the Individual Form of a partner or child.

#include "core/database.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kinloft {

struct FormContext;

enum class FamilyFocus { marriageDate, children, ok };

struct FamilyForm {
    bool visible = false;
    std::int16_t number = 0; // Label8
    std::string husbandLine; // Label9
    std::string wifeLine;    // Label10

    std::string marriageDate;   // Text3
    std::string marriagePlace;  // Text4
    std::string marriageSource; // Text1
    std::string notes;          // Text5

    std::vector<std::string> children; // List1, child lines in the family's order
    int selectedChild = -1;

    bool showHusbandEnabled = false; // Command6
    bool showWifeEnabled = false;    // Command7
    bool addChildEnabled = true;     // Command2
    bool deleteChildEnabled = false; // Command3
    bool reorderVisible = false;     // Command5
    bool showChildVisible = false;   // Command8
    bool showChildEnabled = false;
    std::string showChildCaption = "Show Child's Details";

    FamilyFocus focus = FamilyFocus::marriageDate;
    unsigned focusRequest = 0;
};

// The individual number (0 for an empty place), four blanks, the
// forenames, four blanks, the surname.
std::string partnerLine(const Database &db, std::int16_t person);
// The child's number, four blanks, forenames, a blank, surname.
std::string childLine(const Database &db, std::int16_t child);

// Fills the form from family f and shows it.
void showFamily(FormContext &ctx, std::int16_t f);
// What happens each time the form becomes the active window; `byWindow`:
// the user brought it forward, and the focus stays where the click put it.
void activateFamilyForm(FormContext &ctx, bool byWindow = false);

// The family's own fields from the boxes; changed fields set dataChanged.
void storeFamilyFields(FormContext &ctx);
void familyOk(FormContext &ctx);
void familyCancel(FormContext &ctx);
void addChildButton(FormContext &ctx);
void deleteChildButton(FormContext &ctx);
void reorderChildrenButton(FormContext &ctx);
// A click on a child line (or Ctrl+X in the list).
void childListClick(FormContext &ctx);
// Show Details of the husband (`husband` true) or the wife.
void showPartnerDetails(FormContext &ctx, bool husband, bool fromButton);
// Command8 (`fromButton`) or a double click on a child line.
void showChildDetails(FormContext &ctx, bool fromButton);

// The partner and child lines rebuilt from the database, keeping the boxes.
void refreshFamilyLines(FormContext &ctx);
// Command8, Re-order Children and Delete Child by the number of children;
// `oneChildCaption` is Command8's caption for a single child.
void applyChildButtonRule(FamilyForm &form, const char *oneChildCaption);

} // namespace kinloft
