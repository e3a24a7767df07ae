#pragma once
// What the check's window shows: the findings grouped by rule, a count in
// the title of each group, each finding with the people it names (name and
// number) and the facts compared. A line is picked for one person, through
// the main window's name selection.

#include "core/database.h"
#include "verify/verifyrules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kinloft {

inline constexpr const char *kVerifyCaption = "Verify family file";
inline constexpr const char *kVerifyNothingFound = "No problems found";

struct VerifyItem {
    Finding finding;
    // "Ann Smith [3]" for each person of the finding, in its order.
    std::vector<std::string> names;
    bool operator==(const VerifyItem &) const = default;
};

struct VerifyGroup {
    VerifyRule rule = VerifyRule::links;
    std::string title; // "Mother younger than 13 at a child's birth (2)"
    std::vector<VerifyItem> items;
    bool operator==(const VerifyGroup &) const = default;
};

struct VerifyView {
    bool visible = false;
    std::string caption;
    std::string summary; // "5 findings", and how many marked ones are hidden
    std::vector<VerifyGroup> groups;
    // Raised whenever the window is to take what it shows again.
    unsigned revision = 0;
    bool operator==(const VerifyView &) const = default;
};

// "Ann Smith [3]"; a person without a name is "[3]".
std::string verifyPersonName(const Database &db, std::int16_t n);

// The groups and summary of the findings to show (the marked ones already
// left out; `hiddenMarks` of them).
void fillVerifyView(VerifyView &view, const Database &db, const std::vector<Finding> &shown,
                    const VerifySettings &settings, std::size_t hiddenMarks);

} // namespace kinloft
