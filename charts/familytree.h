#pragma once
// The traditional family tree: the subject's descendants top-down, one row
// per generation, each descendant in a column of its own with their spouses
// in the columns to the right. The walk makes one node per person or spouse
// placed; the layout counts positions from the right, putting each couple
// over the span of its children and pushing a whole branch sideways when it
// would collide with the one laid out before; compaction and the links then
// give the cell grid the screen and the paper draw.
//
// The grid keeps only the cells that hold a node, each with the link flags
// of the empty cells that follow it, so its size grows with the people
// placed, not with rows x columns.

#include "core/database.h"
#include "core/descendantwalk.h"
#include "core/options.h"
#include "core/outcome.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kinloft {

// Node and cell flags.
namespace treeflag {
constexpr std::int16_t parentAbove = 1;     // every descendant but the subject
constexpr std::int16_t earlierSibling = 2;  // a sibling is drawn to its left
constexpr std::int16_t laterSibling = 4;    // a sibling is drawn to its right
constexpr std::int16_t childrenBelow = 8;   // the children of its marriage hang below it
constexpr std::int16_t spouse = 16;         // linked to its partner on the left
constexpr std::int16_t spouseRight = 32;    // linked to a spouse on its right
constexpr std::int16_t fatherSurname = 64;  // its surname is its father's
constexpr std::int16_t repeated = 128;      // repeated family: its children are drawn elsewhere
} // namespace treeflag

// One person or spouse placed. A spouse node of individual 0 stands for a
// marriage without a partner whose children hang below it.
struct TreeNode {
    std::int16_t individual = 0;
    std::int16_t level = 0;
    std::int16_t family = 0;   // the marriage's family for a spouse node, 0 for a descendant
    std::int16_t flags = 0;
    std::int16_t male = 0;     // 1 when sex is "M"
    std::int16_t marriage = 0; // the marriage's number when the person married more than once
    int position = 0;          // counted from the right by the layout
};

// One cell of the grid; all 0 for an empty cell. `node` tells a spouse cell
// without a name apart from an empty cell a link passes through.
struct TreeCell {
    std::int16_t individual = 0;
    std::int16_t family = 0;
    std::int16_t flags = 0;
    std::int16_t male = 0;
    std::int16_t marriage = 0;
    bool node = false;
    bool operator==(const TreeCell &) const = default;
};

// Rows 1..maxLevel, columns 1..maxCol.
class TreeGrid {
public:
    struct Entry {
        std::int16_t column = 0;
        TreeCell cell;
        // Link flags of the empty cells right of this one, up to the next
        // stored cell or the end of the row.
        std::int16_t gapFlags = 0;
    };

    TreeGrid() = default;
    TreeGrid(int maxLevel, int maxCol) : m_maxCol(maxCol), m_rows(static_cast<std::size_t>(maxLevel)) {}

    int maxLevel() const { return static_cast<int>(m_rows.size()); }
    int maxCol() const { return m_maxCol; }
    // The cell at (row, column); an empty cell outside the grid.
    TreeCell cell(int row, int column) const;
    // The stored cells of row 1..maxLevel in column order.
    const std::vector<Entry> &row(int r) const { return m_rows[static_cast<std::size_t>(r - 1)]; }
    std::vector<Entry> &row(int r) { return m_rows[static_cast<std::size_t>(r - 1)]; }
    std::size_t storedCells() const;

private:
    int m_maxCol = 0;
    std::vector<std::vector<Entry>> m_rows;
};

// The options a cell's text depends on, taken when the tree is made.
struct TreeTextRules {
    bool repeatSurnames = false; // slot 13
    bool repeatBranches = false; // slot 81
    std::string marriageSymbol;  // slot 27
};
TreeTextRules treeTextRulesFrom(const Options &options);

struct FamilyTree {
    std::int16_t subject = 0;
    std::vector<TreeNode> nodes; // node k at index k - 1
    int maxLevel = 0;            // generation rows; below 2 there is no tree
    TreeGrid grid;
    TreeTextRules rules;
};

enum class TreeEnd {
    built,         // the grid is ready
    noDescendants, // no child was entered: no tree
    tooLarge,      // more nodes or columns than 16-bit numbers hold
    busy,          // another walk is running: nothing was done
};

struct TreeBuild {
    TreeEnd end = TreeEnd::built;
    FamilyTree tree;
    std::optional<Failure> failure; // for `tooLarge`
};

// The nodes of the walk with the tree's steps, and maxLevel. Resets and
// runs the walk. `maxGenerations` lowers the option's limit for one run (the
// printout's height check).
TreeEnd walkTreeNodes(const Database &db, const Options &options, DescendantWalk &walk,
                      std::int16_t subject, FamilyTree &tree,
                      std::optional<int> maxGenerations = std::nullopt);

// Positions from the right for every node; returns maxCol.
long long layoutTreeNodes(std::vector<TreeNode> &nodes);

// The cell grid of laid out nodes: compaction, then the links.
TreeGrid treeCellGrid(const std::vector<TreeNode> &nodes, int maxLevel, int maxCol);

// The whole tree of `subject`: walk, layout, compaction and links.
TreeBuild buildFamilyTree(const Database &db, const Options &options, DescendantWalk &walk,
                          std::int16_t subject, std::optional<int> maxGenerations = std::nullopt);

// The text of a cell on screen, its lines joined by '\n'.
std::string treeCellText(const Database &db, const TreeTextRules &rules, const TreeCell &cell);
// Whether the cell's individual carries the highlight tag (light blue on screen).
bool treeCellHighlighted(const Database &db, const TreeCell &cell);

// The column selected with row 1 when the tree is shown: the first whose
// text contains "[" + the subject's number, else the last.
int treeSubjectColumn(const Database &db, const FamilyTree &tree);
// The first column of `row` whose text contains "[" + `individual`, else the last.
int treeColumnOf(const Database &db, const FamilyTree &tree, int row, std::int16_t individual);

// The texts of the tree's messages and banners.
inline constexpr const char *kTreeNoDescendantsTitle = "No tree to display or print!";
inline constexpr const char *kTreeNoDescendantsTail = " has no descendants!";
inline constexpr const char *kTreeTooLarge = "the tree needs more cells than it can number";
Message noDescendantsMessage(const Individual &subject);

} // namespace kinloft
