#pragma once
// The individuals and families chosen for a branch save, in the order they
// were included. Built by the root step, read by the GEDCOM writer.

#include <cstdint>
#include <vector>

namespace kinloft {

struct BranchSelection {
    // Indexed by individual number 0..lastIndividual: 0 when not a member,
    // otherwise the position in the order of inclusion (1 = the first root).
    std::vector<std::int16_t> memberNumber;
    // Position 1..memberCount -> individual number (entry 0 unused).
    std::vector<std::int16_t> memberOrder;
    // The same for families.
    std::vector<std::int16_t> familyNumberInBranch;
    std::vector<std::int16_t> familyOrder;

    int memberCount() const { return memberOrder.empty() ? 0 : static_cast<int>(memberOrder.size()) - 1; }
    int familyCount() const { return familyOrder.empty() ? 0 : static_cast<int>(familyOrder.size()) - 1; }
    bool isMember(int n) const {
        return n > 0 && n < static_cast<int>(memberNumber.size()) && memberNumber[static_cast<std::size_t>(n)] != 0;
    }
    bool isBranchFamily(int f) const {
        return f > 0 && f < static_cast<int>(familyNumberInBranch.size()) &&
               familyNumberInBranch[static_cast<std::size_t>(f)] != 0;
    }
};

} // namespace kinloft
