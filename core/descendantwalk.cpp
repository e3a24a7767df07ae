/*
 * Walks a subject's descendants depth first and keeps the whole state in a fixed per-level row
 * table, so caller steps can read every level above the one they handle. run resets the table and
 * visit counters, checks the subject and enters visit at level 1. visit calls the person step,
 * then walkMarriage for each marriage. walkMarriage fills the row, counts the family's visit and
 * decides whether the family is repeated; it then calls either the repeated step or descend, which
 * fills the next row for each valid child and re-enters visit. m_db and m_steps are set only
 * during a run, and isRunning reports exactly that.
 */
#include "core/descendantwalk.h"

#include "core/text.h"

#include <algorithm>
#include <cmath>

namespace kinloft {

int maxGenerationsFrom(const Options &options) {
    const double value = options.number(slot::maxGenerations);
    // NaN fails every comparison, so it also falls back here. A value of 2 or less gives
    // kDefaultMaxGenerations, while 7.6 rounds to 8 under the default rounding mode.
    if (!(value > 2)) return kDefaultMaxGenerations;
    // Anything past the depth limit walks the same; clamping keeps the
    // conversion defined for any text the parameter file brought in.
    return static_cast<int>(std::nearbyint(std::min(value, double{kMaxNumber})));
}

WalkRules walkRulesFrom(const Options &options, RepeatedFamilyTest position,
                        FatherSurnameMode fatherSurname) {
    WalkRules rules;
    rules.maxGenerations = maxGenerationsFrom(options);
    rules.repeatedFamilyTest = position;
    rules.repeatBranches = options.isSet(slot::showRepeatedBranches);
    rules.fatherSurname = fatherSurname;
    return rules;
}

void DescendantWalk::reset(const Database &db) {
    m_table.fill(WalkRow{});
    // There is one counter per family number, index 0 included, because a marriage whose family
    // link is invalid is counted under 0. A negative lastFamily still leaves that one slot.
    m_familyVisits.assign(static_cast<std::size_t>(std::max<int>(db.lastFamily, 0)) + 1, 0);
    m_walkLevel = 1;
}

std::int16_t DescendantWalk::validIndividual(int n) const {
    // The link is checked against both the last used number and the table's capacity, so a link
    // past either bound reads as 0, meaning none.
    const bool valid = n >= 1 && n <= m_db->lastIndividual && n <= m_db->individualCapacity();
    return valid ? static_cast<std::int16_t>(n) : 0;
}

std::int16_t DescendantWalk::validFamily(int f) const {
    // The extra bound on m_familyVisits keeps walkMarriage's visit counter inside its vector.
    const bool valid = f >= 1 && f <= m_db->lastFamily && f <= m_db->familyCapacity() &&
                       f < static_cast<int>(m_familyVisits.size());
    return valid ? static_cast<std::int16_t>(f) : 0;
}

void DescendantWalk::discardFatherSurnames() {
    for (WalkRow &row : m_table)
        row.fatherSurname.clear();
}

WalkEnd DescendantWalk::run(const Database &db, std::int16_t subject, const WalkRules &rules,
                            const WalkSteps &steps) {
    // The table is shared: a walk started from inside a step would overwrite
    // the levels the running walk still needs.
    if (isRunning()) return WalkEnd::stopped;
    reset(db);
    m_rules = rules;
    // Setting m_db is what makes isRunning true, so this must come after the isRunning check
    // above; only EndOfRun clears it.
    m_db = &db;
    m_steps = &steps;
    // Also ends the run cleanly when a step throws.
    struct EndOfRun {
        DescendantWalk &walk;
        ~EndOfRun() {
            walk.discardFatherSurnames();
            walk.m_db = nullptr;
            walk.m_steps = nullptr;
        }
    } endOfRun{*this};
    const std::int16_t first = validIndividual(subject);
    if (first == 0) return WalkEnd::finished;
    m_table[1].person = first;
    return visit(1);
}

WalkEnd DescendantWalk::visit(int level) {
    m_walkLevel = level;
    WalkRow &row = m_table[static_cast<std::size_t>(level)];
    if (m_steps->person && m_steps->person(*this, level) == StepResult::stop)
        return WalkEnd::stopped;
    // A false test skips only this person's marriages; the walk goes on with the next sibling.
    if (m_steps->walkMarriages && !m_steps->walkMarriages(*this, level)) return WalkEnd::finished;

    const Individual &person = m_db->individual(row.person);
    // Clamped so the 1-based index m never runs past spouseFamilies, whatever count the record
    // holds.
    const int marriageCount = std::clamp<int>(person.marriageCount, 0, kMaxMarriages);
    for (int m = 1; m <= marriageCount; ++m) {
        row.marriageIndex = static_cast<std::int16_t>(m);
        if (walkMarriage(level, person, marriageCount) == WalkEnd::stopped) return WalkEnd::stopped;
    }
    row.marriageIndex = 0;
    return WalkEnd::finished;
}

WalkEnd DescendantWalk::walkMarriage(int level, const Individual &person, int marriageCount) {
    WalkRow &row = m_table[static_cast<std::size_t>(level)];
    const int m = row.marriageIndex;
    // With three marriages, m = 2 gives 1 and m = 3 gives 0.
    row.moreMarriages = m < marriageCount ? 1 : 0;
    row.family = validFamily(person.spouseFamilies[static_cast<std::size_t>(m)]);
    std::int16_t &visits = m_familyVisits[static_cast<std::size_t>(row.family)];
    // The count saturates and is taken before the repeated test, so a family's second entry
    // already reads 2 here.
    if (visits < kMaxNumber) ++visits;

    // Family 0 stands for "no family": no partner, no children.
    static const Family kNoFamily;
    const Family &family = row.family != 0 ? m_db->family(row.family) : kNoFamily;
    // A person whose sex is not recorded counts as a woman.
    row.spouse = validIndividual(person.isMale() ? family.wife : family.husband);

    // The husband's surname is padded or cut to kSurnameWidth by fitToWidth; an unknown husband
    // gives the empty name fitted to that width.
    if (m_rules.fatherSurname != FatherSurnameMode::none) {
        const std::int16_t husband = validIndividual(family.husband);
        const std::string &surname =
            husband != 0 ? m_db->individual(husband).surname.str() : std::string();
        row.fatherSurname = fitToWidth(
            m_rules.fatherSurname == FatherSurnameMode::upperCased ? upperLatin(surname) : surname,
            kSurnameWidth);
    }

    const WalkSteps &steps = *m_steps;
    if (steps.spouse && steps.spouse(*this, level) == StepResult::stop) return WalkEnd::stopped;

    const int childCount = std::clamp<int>(family.childCount, 0, kMaxChildren);
    // Family 0 is never repeated. An earlier entry through another descendant (visits of 2 or
    // more) counts only without repeatBranches. A family that is also the family of a level above
    // always counts, and this is what ends a loop in the data.
    const bool repeated = m_rules.repeatedFamilyTest != RepeatedFamilyTest::none &&
                          row.family != 0 &&
                          ((!m_rules.repeatBranches && visits > 1) || onPathAbove(level));
    const auto repeatedStep = [&] {
        return steps.repeatedFamily ? steps.repeatedFamily(*this, level) : StepResult::proceed;
    };

    // In first mode a repeated family takes its step here and its children are never walked, even
    // when it has no children or lies past the generation limit.
    if (repeated && m_rules.repeatedFamilyTest == RepeatedFamilyTest::first) {
        if (repeatedStep() == StepResult::stop) return WalkEnd::stopped;
    } else if (childCount >= 1 && level + 1 <= m_rules.maxGenerations &&
               level + 1 <= kDeepestWalkLevel &&
               (!steps.mayDescend || steps.mayDescend(*this, level))) {
        // repeated can be true here only in last mode, since first mode took the branch above. The
        // level + 1 bound keeps every row index at or below 24.
        if (repeated) {
            if (repeatedStep() == StepResult::stop) return WalkEnd::stopped;
        } else {
            if (steps.descending && steps.descending(*this, level) == StepResult::stop)
                return WalkEnd::stopped;
            if (descend(level, family, childCount) == WalkEnd::stopped) return WalkEnd::stopped;
        }
    }

    if (steps.marriageDone && steps.marriageDone(*this, level) == StepResult::stop)
        return WalkEnd::stopped;
    return WalkEnd::finished;
}

// Whether family(level) is also the family walked at a level above.
bool DescendantWalk::onPathAbove(int level) const {
    const std::int16_t family = m_table[static_cast<std::size_t>(level)].family;
    for (int v = 1; v < level; ++v)
        if (m_table[static_cast<std::size_t>(v)].family == family) return true;
    return false;
}

WalkEnd DescendantWalk::descend(int level, const Family &family, int childCount) {
    // A single row below is reused for each child, and clearing its marriage fields keeps one
    // sibling's values out of the next child's person step.
    WalkRow &below = m_table[static_cast<std::size_t>(level + 1)];
    for (int c = 1; c <= childCount; ++c) {
        const std::int16_t child = validIndividual(family.children[static_cast<std::size_t>(c)]);
        if (child == 0) continue;
        below.person = child;
        below.childIndex = static_cast<std::int16_t>(c);
        below.moreChildren = c < childCount ? 1 : 0;
        below.marriageIndex = 0;
        below.family = 0;
        below.spouse = 0;
        below.moreMarriages = 0;
        if (visit(level + 1) == WalkEnd::stopped) return WalkEnd::stopped;
    }
    // visit moved walkLevel to a child's level; restoring it lets marriageDone see this level.
    m_walkLevel = level;
    return WalkEnd::finished;
}

} // namespace kinloft
