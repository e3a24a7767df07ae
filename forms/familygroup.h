#pragma once
// The family group: partners and children clicked one after another in the
// main window's list, then made into a new family by Complete. pendingAction
// counts the names taken (1 + the number chosen so far).

#include "core/database.h"

#include <array>
#include <cstdint>
#include <string>

namespace kinloft {

struct FormContext;

constexpr int kGroupPlaces = 20;

struct FamilyGroup {
    // Places 1..20: 1 the first partner, 2 the second, 3 onward the
    // children, in the order clicked; 0 empty.
    std::array<std::int16_t, kGroupPlaces + 1> selection{};
};

// The parts of the main window the family group shows itself in.
struct GroupPanel {
    std::string &banner;   // Label2
    bool &cancelVisible;   // cmdcancel
    bool &undoVisible;     // cmdundo
    bool &completeVisible; // cmdcomp
};

// Forenames and surname with the blanks around each removed, a blank between.
std::string groupName(const Database &db, std::int16_t person);

// Nothing chosen yet: waits for the first partner.
void startFamilyGroup(FormContext &ctx, GroupPanel panel);
// A name clicked while pendingAction is 1..19.
void familyGroupClick(FormContext &ctx, GroupPanel panel, std::int16_t person);
void familyGroupUndo(FormContext &ctx, GroupPanel panel);
// The family group's Cancel: nothing kept.
void cancelFamilyGroup(FormContext &ctx, GroupPanel panel);
// Asks for confirmation, makes the family and opens it on the Family Form.
void completeFamilyGroup(FormContext &ctx, GroupPanel panel);

// The confirmation text of Complete for the places chosen.
std::string groupConfirmationText(const Database &db, const FamilyGroup &group, int chosen);

} // namespace kinloft
