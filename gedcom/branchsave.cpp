#include "gedcom/branchsave.h"

#include <algorithm>

namespace kinloft {

namespace {

// Gives n the next position unless it already has one.
void include(std::vector<std::int16_t> &numberOf, std::vector<std::int16_t> &order, int n) {
    if (n <= 0) return;
    if (order.empty()) order.push_back(0);
    const auto index = static_cast<std::size_t>(n);
    if (index >= numberOf.size()) numberOf.resize(index + 1, 0);
    if (numberOf[index] != 0) return;
    order.push_back(static_cast<std::int16_t>(n));
    numberOf[index] = static_cast<std::int16_t>(order.size() - 1);
}

} // namespace

void clearBranchSelection(BranchSelection &selection, const Database &db) {
    selection.memberNumber.assign(static_cast<std::size_t>(std::max<int>(db.lastIndividual, 0)) + 1,
                                  0);
    selection.memberOrder.assign(1, 0);
    selection.familyNumberInBranch.assign(
        static_cast<std::size_t>(std::max<int>(db.lastFamily, 0)) + 1, 0);
    selection.familyOrder.assign(1, 0);
}

std::string processBranchRoot(const Database &db, DescendantWalk &walk, BranchSelection &selection,
                              std::int16_t root, bool firstRoot, bool multipleRoots) {
    if (firstRoot) clearBranchSelection(selection, db);

    std::string banner = kBranchRootBanner;
    if (root >= 1 && root <= db.lastIndividual && root <= db.individualCapacity()) {
        const Individual &ind = db.individual(root);
        banner += ind.forenames.str() + " " + ind.surname.str();
    } else {
        banner += " ";
    }
    banner += multipleRoots ? kBranchRootNextRootTail : kBranchRootSingleTail;

    // No generation limit and no repeated-family test: every family is
    // walked each time it is reached. Walking a family again at the same or a
    // deeper level than an earlier complete walk of it includes nobody new,
    // so those descents are skipped; the selection and its order stay the
    // same and looped data no longer multiply the work.
    WalkRules rules;
    rules.maxGenerations = kDeepestWalkLevel;
    rules.repeatedFamilyTest = RepeatedFamilyTest::none;

    std::vector<std::int16_t> walkedAtLevel(
        static_cast<std::size_t>(std::max<int>(db.lastFamily, 0)) + 1, 0);

    WalkSteps steps;
    steps.person = [&](const DescendantWalk &w, int level) {
        include(selection.memberNumber, selection.memberOrder, w.row(level).person);
        return StepResult::proceed;
    };
    steps.spouse = [&](const DescendantWalk &w, int level) {
        const WalkRow &row = w.row(level);
        if (row.family == 0) return StepResult::proceed;
        include(selection.familyNumberInBranch, selection.familyOrder, row.family);
        include(selection.memberNumber, selection.memberOrder, row.spouse);
        return StepResult::proceed;
    };
    steps.mayDescend = [&](const DescendantWalk &w, int level) {
        const std::int16_t walked = walkedAtLevel[static_cast<std::size_t>(w.row(level).family)];
        return walked == 0 || level < walked;
    };
    steps.marriageDone = [&](const DescendantWalk &w, int level) {
        std::int16_t &walked = walkedAtLevel[static_cast<std::size_t>(w.row(level).family)];
        if (walked == 0 || level < walked) walked = static_cast<std::int16_t>(level);
        return StepResult::proceed;
    };
    walk.run(db, root, rules, steps);
    return banner;
}

} // namespace kinloft
