#pragma once
// The subject the chart benchmarks draw: the largest family of the file.

#include "core/database.h"
#include "core/descendantwalk.h"
#include "core/options.h"

#include <cstddef>
#include <cstdint>

namespace kinloft::bench {

// The individual with the most descendants among those without parents.
inline std::int16_t biggestFamily(const kinloft::Database &db, const kinloft::Options &options) {
    kinloft::DescendantWalk walk;
    kinloft::WalkRules rules = kinloft::walkRulesFrom(options, kinloft::RepeatedFamilyTest::last);
    rules.maxGenerations = kinloft::kDeepestWalkLevel;
    std::int16_t best = 0;
    std::size_t most = 0;
    for (int n = 1; n <= db.lastIndividual; ++n) {
        const kinloft::Individual &ind = db.individual(n);
        if (ind.parentFamily != 0 || ind.marriageCount == 0) continue;
        std::size_t persons = 0;
        kinloft::WalkSteps steps;
        steps.person = [&persons](const kinloft::DescendantWalk &, int) {
            ++persons;
            return kinloft::StepResult::proceed;
        };
        walk.run(db, static_cast<std::int16_t>(n), rules, steps);
        if (persons > most) {
            most = persons;
            best = static_cast<std::int16_t>(n);
        }
    }
    return best;
}

} // namespace kinloft::bench
