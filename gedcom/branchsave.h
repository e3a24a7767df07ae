#pragma once
// The root step of a branch save: collects a root's descendants, with their
// partners and marriages, into the branch selection that the GEDCOM writer
// then saves.

#include "core/descendantwalk.h"
#include "core/database.h"
#include "gedcom/branchselection.h"

#include <cstdint>
#include <string>

namespace kinloft {

inline constexpr const char *kBranchRootBanner = "Processing data for branch starting with.. ";
inline constexpr const char *kBranchRootNextRootTail =
    ".  Click on next root name or on 'complete' or'cancel'";
inline constexpr const char *kBranchRootSingleTail =
    ".  Click on a name or select from menu or toolbar";

// Empties the selection, sized for the numbers now in use.
void clearBranchSelection(BranchSelection &selection, const Database &db);

// Adds the root, its descendants, every partner of a walked person and each
// of those marriages to the selection, in the walk's visiting order. The
// partners' own other marriages and children are not followed. `firstRoot`
// empties the selection first; otherwise the members are added to those
// already collected, and an individual or family already there keeps its
// first number. Uses `walk`'s table. Returns the banner to show;
// `multipleRoots` picks its tail. The caller makes the root the chart
// subject.
std::string processBranchRoot(const Database &db, DescendantWalk &walk, BranchSelection &selection,
                              std::int16_t root, bool firstRoot, bool multipleRoots);

} // namespace kinloft
