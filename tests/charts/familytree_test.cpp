// The traditional family tree: the walk's nodes and flags, the layout from
// the right with branch shifts, compaction, links and the cell texts.

#include "chartfamilies.h"
#include "charts/familytree.h"
#include "gedcom/gedcomreader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace kinloft {
namespace {

using test::addFamily;
using test::addPerson;
using namespace treeflag;

// Each row as "column:individual" for the cells that hold a node (a spouse
// cell without a name shows 0).
std::vector<std::string> placement(const TreeGrid &grid) {
    std::vector<std::string> rows;
    for (int r = 1; r <= grid.maxLevel(); ++r) {
        std::string line;
        for (const TreeGrid::Entry &e : grid.row(r)) {
            if (!line.empty()) line += ' ';
            line += std::to_string(e.column) + ":" + std::to_string(e.cell.individual);
        }
        rows.push_back(line);
    }
    return rows;
}

TreeBuild build(const Database &db, std::int16_t subject, Options options = test::defaultOptions()) {
    DescendantWalk walk;
    return buildFamilyTree(db, options, walk, subject);
}

// The cell holding `individual` in `row` (the first, when they appear twice).
TreeCell cellOf(const TreeGrid &grid, int row, std::int16_t individual) {
    for (const TreeGrid::Entry &e : grid.row(row))
        if (e.cell.individual == individual) return e.cell;
    ADD_FAILURE() << "no cell for " << individual << " in row " << row;
    return {};
}

// A couple (1, 2) with `children` children numbered from 3.
Database coupleWithChildren(int children) {
    Database db;
    addPerson(db, 1, "Tom", "Reed", 'M');
    addPerson(db, 2, "Ann", "Cole", 'F');
    for (int c = 0; c < children; ++c)
        addPerson(db, static_cast<std::int16_t>(3 + c), "Kid", "Reed", c % 2 ? 'F' : 'M');
    addFamily(db, 1, 1, 2);
    for (int c = 0; c < children; ++c)
        db.addChild(1, static_cast<std::int16_t>(3 + c));
    return db;
}

TEST(FamilyTree, NoTreeWithoutDescendants) {
    Database db = test::smithFamily();
    EXPECT_EQ(build(db, 7).end, TreeEnd::noDescendants); // Dora has no marriage
    EXPECT_EQ(build(db, 2).end, TreeEnd::built);
    // A subject whose descendants are all hidden.
    db.individual(1).printTags = kTagHideDescendants;
    const TreeBuild hidden = build(db, 1);
    EXPECT_EQ(hidden.end, TreeEnd::noDescendants);
    EXPECT_EQ(hidden.tree.maxLevel, 0);
    EXPECT_EQ(noDescendantsMessage(db.individual(1)),
              (Message{"No tree to display or print!", "John Smith has no descendants!",
                       MessageIcon::warning}));
}

// The spouse sits over the middle of up to three children's span, with the
// person in the column to its left; from four children on (below the
// subject's row) at 35 % of the span from its right-hand end.
TEST(FamilyTree, CoupleSitsOverItsChildren) {
    const TreeBuild three = build(coupleWithChildren(3), 1);
    ASSERT_EQ(three.end, TreeEnd::built);
    EXPECT_EQ(placement(three.tree.grid), (std::vector<std::string>{"1:1 2:2", "1:3 2:4 3:5"}));

    // Ten children of the subject's son: the son's wife at 35 %.
    Database db = coupleWithChildren(10);
    addPerson(db, 20, "Old", "Reed", 'M');
    addFamily(db, 2, 20, 0, {1});
    const TreeBuild ten = build(db, 20);
    ASSERT_EQ(ten.end, TreeEnd::built);
    EXPECT_EQ(ten.tree.grid.maxCol(), 10);
    // Span 1..10 counted from the right: 35 % of 9 is 3, so position 4,
    // column 7; the husband one to its left, his father above him.
    EXPECT_EQ(placement(ten.tree.grid),
              (std::vector<std::string>{"6:20", "6:1 7:2",
                                        "1:3 2:4 3:5 4:6 5:7 6:8 7:9 8:10 9:11 10:12"}));
    // The middle children get the bar on both sides.
    constexpr int kin = parentAbove | fatherSurname;
    EXPECT_EQ(cellOf(ten.tree.grid, 3, 3).flags, kin | laterSibling);
    EXPECT_EQ(cellOf(ten.tree.grid, 3, 7).flags, kin | earlierSibling | laterSibling);
    EXPECT_EQ(cellOf(ten.tree.grid, 3, 12).flags, kin | earlierSibling);
}

// The second branch (laid out first from the right is the later one) would
// put its child under the spouses of the first: it is pushed left, all its
// levels together.
TEST(FamilyTree, CollidingBranchMovesLeftWhole) {
    Database db;
    addPerson(db, 1, "Zed", "Park", 'M');
    addPerson(db, 2, "Sue", "Park", 'F');
    addPerson(db, 3, "Al", "Park", 'M');
    addPerson(db, 4, "Bo", "Park", 'M');
    addPerson(db, 5, "Amy", "Dee", 'F');
    addPerson(db, 6, "Cy", "Park", 'M');
    for (std::int16_t n = 7; n <= 9; ++n)
        addPerson(db, n, "Wife", "Other", 'F');
    addFamily(db, 1, 1, 2, {3, 4});
    addFamily(db, 2, 3, 5, {6});
    addFamily(db, 3, 4, 7);
    addFamily(db, 4, 4, 8);
    addFamily(db, 5, 4, 9);
    const TreeBuild tree = build(db, 1);
    ASSERT_EQ(tree.end, TreeEnd::built);
    EXPECT_EQ(placement(tree.tree.grid),
              (std::vector<std::string>{"1:1 2:2", "1:3 2:5 3:4 4:7 5:8 6:9", "2:6"}));
    // No two nodes of a level share a position.
    std::map<std::pair<int, int>, int> used;
    for (const TreeNode &n : tree.tree.nodes)
        EXPECT_EQ(++used[std::make_pair(int{n.level}, n.position)], 1) << "individual " << n.individual;
}

// Both spouses follow the person; the marriage line runs through the empty
// cells between them, and the first spouse draws no link of its own to the
// right.
TEST(FamilyTree, SecondMarriageLinksThroughEmptyCells) {
    const Database db = test::smithFamily();
    const TreeBuild tree = build(db, 1);
    ASSERT_EQ(tree.end, TreeEnd::built);
    const TreeGrid &grid = tree.tree.grid;
    EXPECT_EQ(placement(grid), (std::vector<std::string>{"1:1 2:2 4:3", "1:4 2:6 3:5 4:8", "2:7"}));
    EXPECT_EQ(grid.cell(1, 1).flags, spouseRight);
    EXPECT_EQ(grid.cell(1, 2).flags, spouse | spouseRight | childrenBelow);
    EXPECT_EQ(grid.cell(1, 3), (TreeCell{0, 0, spouse | spouseRight, 0, 0, false}));
    EXPECT_EQ(grid.cell(1, 4).flags, spouse | childrenBelow);
    EXPECT_EQ(grid.cell(1, 5), TreeCell{}); // outside the grid
    const TreeTextRules &rules = tree.tree.rules;
    EXPECT_EQ(treeCellText(db, rules, grid.cell(1, 1)), "\n\nJohn Smith [1]. .");
    EXPECT_EQ(treeCellText(db, rules, grid.cell(1, 2)), "\n\n. .m1 Mary Jones [2]\n | \n | \n | ");
    EXPECT_EQ(treeCellText(db, rules, grid.cell(1, 3)), "\n\n. . . . . . . .");
    // Bob (5) is a middle child only by the sibling bar passing over
    // Alice's husband: his own flags have no earlier sibling bar of both.
    EXPECT_EQ(treeCellText(db, rules, grid.cell(2, 1)), "        --------\n|\nAlice [4]. .");
    EXPECT_EQ(treeCellText(db, rules, grid.cell(2, 2)),
              "----------------\n\n. .m Carl White [6]\n | \n | \n | ");
    EXPECT_EQ(treeCellText(db, rules, grid.cell(2, 3)), "--------        \n|\nBob [5]");
    EXPECT_EQ(treeCellText(db, rules, grid.cell(2, 4)), "|\n|\nEvan [8]");
    EXPECT_EQ(treeCellText(db, rules, grid.cell(3, 1)), "");
    EXPECT_EQ(treeSubjectColumn(db, tree.tree), 1);
}

// A child whose surname is the father's, in any mix of case and with any
// padding, is shown by forenames only unless option 13 repeats surnames.
TEST(FamilyTree, FathersSurnameIsLeftOutInAnyCase) {
    Database db = test::smithFamily();
    db.individual(4).surname = "sMiTh   ";
    db.individual(1).surname = "SMITH";
    const TreeBuild tree = build(db, 1);
    ASSERT_EQ(tree.end, TreeEnd::built);
    const TreeCell alice = cellOf(tree.tree.grid, 2, 4);
    EXPECT_NE(alice.flags & fatherSurname, 0);
    EXPECT_EQ(cellOf(tree.tree.grid, 2, 6).flags & fatherSurname, 0); // a spouse never
    EXPECT_EQ(treeCellText(db, tree.tree.rules, alice), "        --------\n|\nAlice [4]. .");
    Options repeat = test::defaultOptions();
    repeat.setNumber(slot::repeatSurnames, 1);
    const TreeBuild repeated = build(db, 1, repeat);
    EXPECT_EQ(treeCellText(db, repeated.tree.rules, cellOf(repeated.tree.grid, 2, 4)),
              "        --------\n|\nAlice sMiTh [4]. .");
}

// Cousins who married: each appears twice (as a descendant and as a
// spouse), so the tree needs more nodes than the file has people; their
// family is drawn once, and marked "(see elsewhere)" the second time.
TEST(FamilyTree, RepeatedFamilyIsDrawnOnce) {
    const Database db = test::cousinsWhoMarried();
    const TreeBuild tree = build(db, 1);
    ASSERT_EQ(tree.end, TreeEnd::built);
    EXPECT_GT(static_cast<int>(tree.tree.nodes.size()), db.lastIndividual);
    EXPECT_EQ(std::count_if(tree.tree.nodes.begin(), tree.tree.nodes.end(),
                            [](const TreeNode &n) { return n.individual == 9; }),
              1);
    const TreeNode &last = tree.tree.nodes.back();
    EXPECT_EQ(last.individual, 7); // Gary as Hope's husband
    EXPECT_EQ(last.flags, spouse | repeated);
    int seeElsewhere = 0;
    for (int r = 1; r <= tree.tree.grid.maxLevel(); ++r)
        for (const TreeGrid::Entry &e : tree.tree.grid.row(r))
            if (treeCellText(db, tree.tree.rules, e.cell).find("(see elsewhere)") !=
                std::string::npos)
                ++seeElsewhere;
    EXPECT_EQ(seeElsewhere, 1);
    // With repeated branches the family is walked twice and not marked.
    Options again = test::defaultOptions();
    again.setNumber(slot::showRepeatedBranches, 1);
    const TreeBuild twice = build(db, 1, again);
    EXPECT_EQ(std::count_if(twice.tree.nodes.begin(), twice.tree.nodes.end(),
                            [](const TreeNode &n) { return n.individual == 9; }),
              2);
}

// A person recorded as a child of their own family: the walk ends at the
// family that closes the loop, with repeated branches shown or not.
TEST(FamilyTree, LoopInTheDataEnds) {
    for (int repeat : {0, 1}) {
        SCOPED_TRACE(repeat);
        Database db;
        addPerson(db, 1, "Loop", "Case", 'M');
        addPerson(db, 2, "Wife", "Case", 'F');
        addPerson(db, 3, "Kid", "Case", 'M');
        addFamily(db, 1, 1, 2, {3, 1});
        Options options = test::defaultOptions();
        options.setNumber(slot::showRepeatedBranches, repeat);
        const TreeBuild tree = build(db, 1, options);
        ASSERT_EQ(tree.end, TreeEnd::built);
        EXPECT_EQ(tree.tree.maxLevel, 2);
        EXPECT_EQ(tree.tree.nodes.back().flags & repeated, repeated);
    }
}

// Marriages without a partner. The cell that ends a person's marriages
// never keeps a link to its right, a link stays open over a partnerless
// marriage while a partner follows, and the children of a later marriage
// without a partner hang from a spouse cell without a name.
TEST(FamilyTree, MarriagesWithoutPartner) {
    struct Case {
        const char *name;
        bool firstPartnerless;   // the first marriage has no partner
        bool secondWithChildren; // the second marriage has a child
        std::vector<std::string> placement;
    };
    const Case cases[] = {
        // Mary's children were walked, then a marriage without partner or
        // children: Mary loses the link, not her grandchild.
        {"spouse then nobody", false, false, {"1:1 2:2", "2:3 3:5", "3:6"}},
        // The second marriage's child hangs from a spouse cell without a
        // name, linked from Mary.
        {"spouse then nobody with a child", false, true, {"1:1 2:2 4:0", "2:3 3:5 4:4", "3:6"}},
        // Nobody first: the link from the person reaches the later wife.
        {"nobody then a spouse", true, true, {"1:1 2:2", "2:4"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Database db;
        addPerson(db, 1, "Tom", "Reed", 'M');
        addPerson(db, 2, "Mary", "Hall", 'F');
        addPerson(db, 3, "Ned", "Reed", 'M');
        addPerson(db, 4, "Lou", "Reed", 'F');
        addPerson(db, 5, "Ida", "Lane", 'F');
        addPerson(db, 6, "Joe", "Reed", 'M');
        if (c.firstPartnerless) {
            addFamily(db, 1, 1, 0);
            addFamily(db, 2, 1, 2, {4});
        } else {
            addFamily(db, 1, 1, 2, {3});
            addFamily(db, 2, 1, 0);
            if (c.secondWithChildren) db.addChild(2, 4);
            addFamily(db, 3, 3, 5, {6});
        }
        const TreeBuild tree = build(db, 1);
        ASSERT_EQ(tree.end, TreeEnd::built);
        const TreeGrid &grid = tree.tree.grid;
        EXPECT_EQ(placement(grid), c.placement);
        // No link runs past the row's last cell or into a descendant.
        for (int r = 1; r <= grid.maxLevel(); ++r) {
            EXPECT_EQ(grid.row(r).back().gapFlags & spouseRight, 0) << "row " << r;
            EXPECT_EQ(grid.row(r).back().cell.flags & spouseRight, 0) << "row " << r;
            for (const TreeGrid::Entry &e : grid.row(r))
                if (e.cell.flags & spouse) {
                    EXPECT_NE(e.cell.family, 0) << "row " << r;
                }
        }
        EXPECT_EQ(grid.cell(1, grid.row(1).front().column).flags & spouseRight, spouseRight);
        if (c.secondWithChildren && !c.firstPartnerless) {
            const TreeCell nameless = grid.cell(1, 4);
            EXPECT_EQ(grid.cell(1, 3).flags, spouse | spouseRight);
            EXPECT_EQ(nameless, (TreeCell{0, 2, spouse | childrenBelow, 0, 2, true}));
            EXPECT_EQ(treeCellText(db, tree.tree.rules, nameless), "\n\n. .m2 \n | \n | \n | ");
            EXPECT_EQ(grid.cell(1, 2).flags, spouse | spouseRight | childrenBelow);
        }
    }
}

// Compaction: a childless spouse or a middle child without spouse or
// children moves one column left into an empty cell; a parent never does.
TEST(FamilyTree, CompactionMovesLonelyCellsLeft) {
    std::vector<TreeNode> nodes = {
        {1, 1, 0, spouseRight | childrenBelow, 1, 0, 0},
        {2, 2, 0, parentAbove | laterSibling | spouseRight, 1, 0, 0},
        {3, 2, 1, spouse, 0, 0, 0},
        {4, 2, 0, parentAbove | earlierSibling | laterSibling, 0, 0, 0},
        {5, 2, 0, parentAbove | earlierSibling, 0, 0, 0},
    };
    // Positions by hand: columns 1, 1 / 2, 4, 6 / 7 of 7.
    const int columns[] = {1, 1, 4, 6, 7};
    for (std::size_t k = 0; k < nodes.size(); ++k)
        nodes[k].position = 8 - columns[k];
    const TreeGrid grid = treeCellGrid(nodes, 2, 7);
    // The spouse of 2 (column 4) and the middle child (6) each move one.
    EXPECT_EQ(placement(grid), (std::vector<std::string>{"1:1", "1:2 3:3 5:4 7:5"}));
    // The marriage line from 2 reaches its spouse; the sibling bar runs on.
    EXPECT_EQ(grid.cell(2, 2).flags, spouse | spouseRight | earlierSibling | laterSibling);
    EXPECT_EQ(grid.cell(2, 6).flags, earlierSibling | laterSibling);
    EXPECT_EQ(grid.storedCells(), 5u);
}

// Option-dependent cell texts: the marriage symbol and number, the hide
// mark, "(see elsewhere)", and a hidden person's marriages left out.
TEST(FamilyTree, CellTextsFollowTagsAndOptions) {
    Database db = test::smithFamily();
    db.individual(4).printTags = kTagHideDescendants | kTagHighlight;
    Options options = test::defaultOptions();
    options.setText(slot::marriageSymbol, "+");
    const TreeBuild tree = build(db, 1, options);
    ASSERT_EQ(tree.end, TreeEnd::built);
    const TreeGrid &grid = tree.tree.grid;
    EXPECT_EQ(placement(grid), (std::vector<std::string>{"1:1 2:2 3:3", "1:4 2:5 3:8"}));
    const TreeCell alice = cellOf(grid, 2, 4);
    EXPECT_EQ(treeCellText(db, tree.tree.rules, alice), "        --------\n|\nAlice [4]\nV");
    EXPECT_TRUE(treeCellHighlighted(db, alice));
    EXPECT_FALSE(treeCellHighlighted(db, cellOf(grid, 2, 5)));
    EXPECT_EQ(treeCellText(db, tree.tree.rules, grid.cell(1, 3)),
              "\n\n. .+2 Ann Brown [3]\n | \n | \n | ");
}

// Each parent cell stands over the span of its children, whatever the
// shifts and compaction did, and no link runs into a person who is not a
// spouse. Checked over every subject of the real files beside the project.
void expectSoundTree(const Database &db, const TreeBuild &tree, int subject) {
    const std::vector<TreeNode> &nodes = tree.tree.nodes;
    const int maxCol = tree.tree.grid.maxCol();
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        if (!(nodes[k].flags & childrenBelow)) continue;
        int low = maxCol + 1, high = 0;
        for (std::size_t j = k + 1; j < nodes.size() && nodes[j].level > nodes[k].level; ++j) {
            if (nodes[j].level != nodes[k].level + 1 || (nodes[j].flags & spouse)) continue;
            const int column = maxCol + 1 - nodes[j].position;
            low = std::min(low, column);
            high = std::max(high, column);
        }
        const int column = maxCol + 1 - nodes[k].position;
        EXPECT_TRUE(low <= column && column <= high)
            << "subject " << subject << ": node " << k + 1 << " at " << column << " over "
            << low << ".." << high;
    }
    std::map<std::pair<int, int>, int> used;
    for (const TreeNode &n : nodes)
        EXPECT_EQ(++used[std::make_pair(int{n.level}, n.position)], 1) << "subject " << subject;
    for (int r = 1; r <= tree.tree.grid.maxLevel(); ++r) {
        const auto &row = tree.tree.grid.row(r);
        EXPECT_EQ(row.back().gapFlags & spouseRight, 0) << "subject " << subject;
        for (const TreeGrid::Entry &e : row)
            if (e.cell.flags & spouse) {
                EXPECT_NE(e.cell.family, 0) << "subject " << subject;
            }
    }
    (void)db;
}

TEST(FamilyTree, RealFilesGiveSoundTrees) {
    const std::filesystem::path data = std::filesystem::path(KINLOFT_SOURCE_DIR) / "../shared/data";
    std::vector<std::filesystem::path> files = {std::filesystem::path(KINLOFT_SOURCE_DIR) /
                                                "data/sample.ged"};
    if (std::filesystem::is_directory(data))
        for (const auto &entry : std::filesystem::directory_iterator(data))
            if (entry.path().extension() == ".ged") files.push_back(entry.path());
    for (const auto &file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Database db;
        ASSERT_FALSE(readGedcomText(db, text.str(), LoadMode::open));
        const Options options = test::defaultOptions();
        DescendantWalk walk;
        int trees = 0;
        for (int n = 1; n <= db.lastIndividual; ++n) {
            const TreeBuild tree = buildFamilyTree(db, options, walk, static_cast<std::int16_t>(n));
            ASSERT_NE(tree.end, TreeEnd::tooLarge) << n;
            if (tree.end != TreeEnd::built) continue;
            ++trees;
            expectSoundTree(db, tree, n);
            if (::testing::Test::HasFailure()) return;
        }
        EXPECT_GT(trees, 0);
        // The Bach family: cousins who married put 35 people's cells in a
        // tree of a file of 33.
        if (file.filename() == "vendor-paf5.ged") {
            const TreeBuild bach = buildFamilyTree(db, options, walk, 1);
            EXPECT_EQ(bach.end, TreeEnd::built);
            EXPECT_EQ(bach.tree.nodes.size(), 35u);
            EXPECT_EQ(db.lastIndividual, 33);
        }
    }
}

} // namespace
} // namespace kinloft
