#pragma once
// The depth-first walk over a person's descendants shared by the
// descendants chart, the family tree and the branch save. It visits a
// person, then each of their marriages in stored order: the spouse, then
// that marriage's children (each child followed at once by its own
// marriages and descendants), then the next marriage.
//
// The whole state of a run lives in a per-level table (`walkTable`) rather
// than in local variables, so that a step can read every level above the
// entry it handles: the chart prefixes depend on whether more siblings or
// more marriages follow at each of those levels.

#include "core/database.h"
#include "core/options.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kinloft {

// Levels 0..25; level 1 is the subject, level 2 its children. Level 24 is
// the deepest ever entered; rows 0 and 25 are never walked.
constexpr int kWalkRows = 26;
constexpr int kDeepestWalkLevel = 24;
constexpr int kDefaultMaxGenerations = 10;

// One level of the walk.
struct WalkRow {
    std::int16_t person = 0; // individual walked at this level
    std::int16_t marriageIndex =
        0;                   // 1-based entry of person's spouseFamilies; 0 outside the marriages
    std::int16_t family = 0; // family of that marriage
    std::int16_t spouse = 0; // the partner in that family, 0 for none
    std::int16_t childIndex = 0;    // position among the children of the family above; 0 at level 1
    std::int16_t moreChildren = 0;  // 1 when a younger sibling follows
    std::int16_t moreMarriages = 0; // 1 when a later marriage of person follows
    // The husband's surname of `family`, blank-padded to 25 characters; set
    // only by walks that ask for it, empty until set (so an unset row matches
    // no padded surname).
    std::string fatherSurname;
};

// Where the repeated-family test stands among the descent conditions.
enum class RepeatedFamilyTest {
    none,  // no test: every family, a loop too, is walked in full each time it
           // is reached, down to the depth limit
    first, // tested before anything else: a repeated family gets its step even
           // without children or below the generation limit
    last,  // tested only for a family that would otherwise be descended into
};

// How the walk fills the fatherSurname column.
enum class FatherSurnameMode { none, asStored, upperCased };

// With a repeated-family test, a family is repeated when the walk has
// entered it before through another descendant (unless `repeatBranches`),
// and always when it is already on the path from the subject to the person
// (a loop in the data): a loop is never walked again inside itself.
struct WalkRules {
    int maxGenerations = kDefaultMaxGenerations;
    RepeatedFamilyTest repeatedFamilyTest = RepeatedFamilyTest::last;
    bool repeatBranches = false; // a family reached again by another path is walked in full
    FatherSurnameMode fatherSurname = FatherSurnameMode::none;
};

enum class StepResult { proceed, stop };
enum class WalkEnd { finished, stopped };

class DescendantWalk;

// The caller's steps. Each receives the walk (to read its table) and the
// level being worked on. Any step that returns `stop` ends the run at once:
// no further step is called and the table stays as it was at that moment.
// A step left empty does nothing and lets the walk go on.
struct WalkSteps {
    using Step = std::function<StepResult(const DescendantWalk &, int level)>;
    using Test = std::function<bool(const DescendantWalk &, int level)>;

    Step person;         // a person entered at `level`
    Test walkMarriages;  // false: the person's marriages are not walked
    Step spouse;         // family, spouse and moreMarriages of `level` are set
    Test mayDescend;     // the caller's own conditions for going into the children
    Step repeatedFamily; // a repeated family, in place of its children
    Step descending;     // just before the children of family(level) are walked
    Step marriageDone;   // after the marriage's children, its repeated step, or neither
};

// 10, or the value of the maximum-generations option when it is above 2.
int maxGenerationsFrom(const Options &options);

// The generation limit and repeated-branch option from the tree options, with
// the repeated-family test where the caller wants it.
WalkRules walkRulesFrom(const Options &options, RepeatedFamilyTest position,
                        FatherSurnameMode fatherSurname = FatherSurnameMode::none);

// One walk at a time owns the table; every run starts by resetting it.
// Links outside 1..lastIndividual or 1..lastFamily (or beyond the tables)
// count as none, so the walk stays inside its tables on any data. A loop in
// the data ends at the family that closes it, or, without a repeated-family
// test, at the depth limit.
class DescendantWalk {
public:
    DescendantWalk() = default;

    // All numbers 0, every fatherSurname empty, familyVisits sized for
    // families 0..lastFamily and zeroed, walkLevel 1.
    void reset(const Database &db);

    // Resets, puts the subject at level 1 and walks. A subject that is not a
    // valid individual number walks nobody. fatherSurname is discarded at the
    // end, also when a step stopped the run. While a run is going on (a
    // step calling back in), another run is refused: it returns `stopped` and
    // changes nothing.
    WalkEnd run(const Database &db, std::int16_t subject, const WalkRules &rules,
                const WalkSteps &steps);

    const std::array<WalkRow, kWalkRows> &walkTable() const { return m_table; }
    const WalkRow &row(int level) const { return m_table[static_cast<std::size_t>(level)]; }
    int walkLevel() const { return m_walkLevel; }
    // How many times the run has entered each family, indexed 0..lastFamily.
    const std::vector<std::int16_t> &familyVisits() const { return m_familyVisits; }
    int maxGenerations() const { return m_rules.maxGenerations; }
    bool isRunning() const { return m_db != nullptr; }

private:
    WalkEnd visit(int level);
    WalkEnd walkMarriage(int level, const Individual &person, int marriageCount);
    WalkEnd descend(int level, const Family &family, int childCount);
    bool onPathAbove(int level) const;
    std::int16_t validIndividual(int n) const;
    std::int16_t validFamily(int f) const;
    void discardFatherSurnames();

    std::array<WalkRow, kWalkRows> m_table{};
    int m_walkLevel = 1;
    std::vector<std::int16_t> m_familyVisits;
    WalkRules m_rules;
    const Database *m_db = nullptr;
    const WalkSteps *m_steps = nullptr;
};

} // namespace kinloft
