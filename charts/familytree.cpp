/*
 * Turns a descendant walk into a grid of text cells for the family tree. TreeWalker's callbacks
 * append one node per person, spouse and partnerless marriage, in walk order, each flagged with
 * the lines around it. layoutTreeNodes then scans those nodes backwards, giving each a position
 * counted from the right and centring heads over their children. treeCellGrid mirrors positions
 * into columns, merges, compacts and links each row, and treeCellText renders one cell.
 * buildFamilyTree runs these in that order and reports too many nodes or too many columns as
 * tooLarge.
 */
#include "charts/familytree.h"

#include "charts/compactchart.h"
#include "core/text.h"

#include <algorithm>
#include <array>

namespace kinloft {

namespace {

using namespace treeflag;

// Nodes, positions and columns are 16-bit numbers.
constexpr std::size_t kMaxTreeNodes = kMaxNumber;

bool hidesDescendants(const Individual &ind) {
    return (ind.printTags & kTagHideDescendants) != 0;
}

std::string comparableSurname(std::string_view surname) {
    return upperLatin(trimmed(surname));
}

// Makes the nodes while the walk runs.
class TreeWalker {
public:
    TreeWalker(const Database &db, FamilyTree &tree) : m_db(db), m_tree(tree) {}

    // Set when one more node would exceed kMaxTreeNodes; add then returns stop, which ends the
    // walk.
    bool tooLarge = false;

    WalkSteps steps() {
        WalkSteps s;
        s.person = [this](const DescendantWalk &w, int level) { return person(w, level); };
        s.walkMarriages = [this](const DescendantWalk &w, int level) {
            const Individual &ind = m_db.individual(w.row(level).person);
            if (hidesDescendants(ind) || ind.marriageCount <= 0) return false;
            // The person's cell links right to its first spouse cell; marriageDone removes the
            // link from the last cell once no marriages remain.
            node(m_personNode[idx(level)]).flags |= spouseRight;
            return true;
        };
        s.spouse = [this](const DescendantWalk &w, int level) { return spouse(w, level); };
        // A spouse marked to hide descendants keeps that marriage's children out of the tree.
        s.mayDescend = [this](const DescendantWalk &w, int level) {
            return !hidesDescendants(m_db.individual(w.row(level).spouse));
        };
        s.descending = [this](const DescendantWalk &w, int level) {
            if (joinPartnerless(w, level) == StepResult::stop) return StepResult::stop;
            // The last node is the person, a spouse, or the empty spouse cell joinPartnerless just
            // added; the children hang from that cell. maxLevel rises only here, so it stays below
            // 2 when nothing was descended into.
            m_tree.nodes.back().flags |= childrenBelow;
            m_tree.maxLevel = std::max(m_tree.maxLevel, level + 1);
            return StepResult::proceed;
        };
        s.repeatedFamily = [this](const DescendantWalk &w, int level) {
            if (joinPartnerless(w, level) == StepResult::stop) return StepResult::stop;
            m_tree.nodes.back().flags |= repeated;
            return StepResult::proceed;
        };
        // The last cell of a person's marriages links to nothing on its
        // right; a marriage without a partner keeps the link open while a
        // later partner follows.
        s.marriageDone = [this](const DescendantWalk &w, int level) {
            if (w.row(level).moreMarriages == 0)
                node(m_rowTail[idx(level)]).flags &= static_cast<std::int16_t>(~spouseRight);
            return StepResult::proceed;
        };
        return s;
    }

private:
    static std::size_t idx(int level) { return static_cast<std::size_t>(level); }
    // Node numbers are 1-based: a node's number is the node count right after it was pushed, as
    // stored in m_personNode and m_rowTail.
    TreeNode &node(std::size_t number) { return m_tree.nodes[number - 1]; }

    StepResult add(TreeNode n) {
        if (m_tree.nodes.size() >= kMaxTreeNodes) {
            tooLarge = true;
            return StepResult::stop;
        }
        m_tree.nodes.push_back(n);
        return StepResult::proceed;
    }

    StepResult person(const DescendantWalk &w, int level) {
        const WalkRow &row = w.row(level);
        const Individual &ind = m_db.individual(row.person);
        TreeNode n;
        n.individual = row.person;
        n.level = static_cast<std::int16_t>(level);
        n.male = ind.sex == 'M' || ind.sex == 'm' ? 1 : 0;
        // parentAbove for anyone below the subject, earlierSibling for any child after the first,
        // laterSibling while the walk reports more children to come.
        if (level > 1) n.flags |= parentAbove;
        if (row.childIndex > 1) n.flags |= earlierSibling;
        if (row.moreChildren == 1) n.flags |= laterSibling;
        // The walk keeps the father's surname padded: both sides are
        // compared trimmed and upper-cased.
        if (level > 1 && comparableSurname(chartField(ind.surname)) ==
                             comparableSurname(w.row(level - 1).fatherSurname))
            n.flags |= fatherSurname;
        if (add(n) == StepResult::stop) return StepResult::stop;
        // Person and marriage tail both start at this node, so a person with no spouse placed is
        // its own tail.
        m_personNode[idx(level)] = m_tree.nodes.size();
        m_rowTail[idx(level)] = m_tree.nodes.size();
        return StepResult::proceed;
    }

    TreeNode spouseNode(const DescendantWalk &w, int level, std::int16_t individual) const {
        const WalkRow &row = w.row(level);
        const Individual &person = m_db.individual(row.person);
        TreeNode n;
        n.individual = individual;
        n.level = static_cast<std::int16_t>(level);
        n.family = row.family;
        n.flags = treeflag::spouse;
        // spouseRight carries the marriage line on to the next marriage's cell.
        if (row.moreMarriages == 1) n.flags |= spouseRight;
        if (individual != 0) n.male = m_db.individual(individual).isMale() ? 1 : 0;
        // Only people married more than once get a marriage number after the symbol.
        if (person.marriageCount > 1) n.marriage = row.marriageIndex;
        return n;
    }

    StepResult spouse(const DescendantWalk &w, int level) {
        const std::int16_t partner = w.row(level).spouse;
        // A marriage without a partner places nobody; its link and its
        // children are settled when the walk goes on.
        if (partner == 0) return StepResult::proceed;
        if (add(spouseNode(w, level, partner)) == StepResult::stop) return StepResult::stop;
        m_rowTail[idx(level)] = m_tree.nodes.size();
        return StepResult::proceed;
    }

    // Children (or the repeated mark) of a marriage without a partner hang
    // from the person when nothing was placed after the person; otherwise
    // from a spouse cell without a name beside the earlier marriages.
    StepResult joinPartnerless(const DescendantWalk &w, int level) {
        // Example: a first marriage with partner 7, then a second with none. Without an empty
        // spouse cell here, the second marriage's children would hang from 7's cell.
        if (w.row(level).spouse != 0 || m_tree.nodes.size() == m_personNode[idx(level)])
            return StepResult::proceed;
        if (add(spouseNode(w, level, 0)) == StepResult::stop) return StepResult::stop;
        m_rowTail[idx(level)] = m_tree.nodes.size();
        return StepResult::proceed;
    }

    const Database &m_db;
    FamilyTree &m_tree;
    // Per level: node number of the person, and of the last cell of the
    // person's marriages so far (the person or a spouse).
    std::array<std::size_t, kWalkRows> m_personNode{};
    std::array<std::size_t, kWalkRows> m_rowTail{};
};

} // namespace

TreeCell TreeGrid::cell(int row, int column) const {
    // Rows and columns outside the grid give a default cell.
    if (row < 1 || row > maxLevel() || column < 1 || column > m_maxCol) return {};
    const std::vector<Entry> &entries = this->row(row);
    // The last stored cell at or left of the column.
    auto it = std::upper_bound(entries.begin(), entries.end(), column,
                               [](int c, const Entry &e) { return c < e.column; });
    // upper_bound finds the first entry right of the column; an empty row, or a column left of
    // every entry, gives an empty cell.
    if (it == entries.begin()) return {};
    --it;
    // A column between entries gives a cell without a node carrying the left entry's gapFlags, so
    // lines run on through it.
    if (it->column == column) return it->cell;
    TreeCell gap;
    gap.flags = it->gapFlags;
    return gap;
}

std::size_t TreeGrid::storedCells() const {
    std::size_t count = 0;
    for (const auto &r : m_rows)
        count += r.size();
    return count;
}

TreeTextRules treeTextRulesFrom(const Options &options) {
    TreeTextRules rules;
    rules.repeatSurnames = options.isSet(slot::repeatSurnames);
    rules.repeatBranches = options.isSet(slot::showRepeatedBranches);
    rules.marriageSymbol = marriageSymbol(options);
    return rules;
}

TreeEnd walkTreeNodes(const Database &db, const Options &options, DescendantWalk &walk,
                      std::int16_t subject, FamilyTree &tree, std::optional<int> maxGenerations) {
    // A running walk leaves the tree untouched, with its earlier nodes.
    if (walk.isRunning()) return TreeEnd::busy;
    tree.subject = subject;
    tree.nodes.clear();
    tree.maxLevel = 0;
    WalkRules rules =
        walkRulesFrom(options, RepeatedFamilyTest::last, FatherSurnameMode::upperCased);
    if (maxGenerations) rules.maxGenerations = *maxGenerations;
    TreeWalker walker(db, tree);
    const WalkSteps steps = walker.steps();
    walk.run(db, subject, rules, steps);
    if (walker.tooLarge) return TreeEnd::tooLarge;
    // Spouses alone never raise maxLevel, so a subject whose children were not descended into
    // gives noDescendants.
    return tree.maxLevel < 2 ? TreeEnd::noDescendants : TreeEnd::built;
}

long long layoutTreeNodes(std::vector<TreeNode> &nodes) {
    const std::size_t n = nodes.size();
    if (n == 0) return 0;
    // Positions in a wide type while they are counted; the caller checks
    // that the result fits 16 bits.
    std::vector<long long> position(n + 1, 0);
    std::array<long long, kWalkRows + 1> lastCol{};
    std::array<long long, kWalkRows + 1> firstCol{};
    std::array<std::size_t, kWalkRows + 1> mark{};
    const auto level = [&](std::size_t k) {
        return std::clamp<int>(nodes[k - 1].level, 1, kWalkRows);
    };
    const auto at = [](auto &table, int l) -> auto & { return table[static_cast<std::size_t>(l)]; };

    // Runs from the last node to the first, so a node's descendants, which follow it in walk
    // order, are placed before it. lastCol holds the highest position used on each level, and
    // firstCol where the current family's children begin. mark holds the highest node number of
    // the branch being built per level. k is unsigned, so the loop ends by the break at k == 1.
    for (std::size_t k = n; k >= 1; --k) {
        const int L = level(k);
        if (k == n) {
            // The last node takes position 1 and opens a branch on every level down to its own.
            position[k] = 1;
            at(lastCol, L) = 1;
            for (int i = 1; i <= L; ++i)
                at(mark, i) = n;
        } else {
            const int P = level(k + 1);
            if (L == P) {
                // Same level as the node after it (a sibling or a spouse): one step further on.
                position[k] = at(lastCol, L) + 1;
                at(lastCol, L) = position[k];
            } else if (L > P) {
                // A new branch begins.
                position[k] = at(lastCol, L) + 1;
                at(lastCol, L) = position[k];
                // Levels P to L now belong to the branch that ends at node k.
                for (int i = P; i <= L; ++i)
                    at(mark, i) = k;
            } else {
                // Node k heads the nodes just placed below it.
                const long long s = at(firstCol, L + 1);
                const long long e = at(lastCol, L + 1);
                const long long d = e - s;
                // Example: s = 4, e = 14 gives d = 10, at35 = 4 + 3 = 7 and at72 = 4 + 7 = 11.
                // With lastCol 2 the head goes to 7, with lastCol 8 to 9, with lastCol 12 to 11.
                const long long at35 = static_cast<long long>(0.35 * static_cast<double>(d)) + s;
                const long long at72 = static_cast<long long>(0.72 * static_cast<double>(d)) + s;
                long long c;
                // The subject, and any family spanning fewer than three steps, is centred exactly:
                // s = 5, e = 7 gives 6.
                if (L == 1 || d < 3)
                    c = (s + e) / 2;
                else if (at(lastCol, L) < at35)
                    c = at35;
                else if (at(lastCol, L) < at72)
                    c = at(lastCol, L) + 1;
                else
                    c = at72;
                position[k] = c;
                if (at(lastCol, L) >= c) {
                    // The branch collides: it moves away from the right-hand end.
                    const long long shift = at(lastCol, L) - c + 1;
                    for (std::size_t j = std::max(at(mark, L), k); j >= k; --j) {
                        position[j] += shift;
                        long long &last = at(lastCol, level(j));
                        last = std::max(last, position[j]);
                        if (j == k) break;
                    }
                }
                at(lastCol, L) = position[k];
            }
        }
        const std::int16_t flags = nodes[k - 1].flags;
        // A child with no later sibling is its family's last child, the first one this backward
        // scan meets. Its position becomes where the family starts for the parent met later.
        if ((flags & parentAbove) != 0 && (flags & laterSibling) == 0)
            at(firstCol, L) = at(lastCol, L);
        if (k == 1) break;
    }
    long long maxCol = 0;
    for (long long last : lastCol)
        maxCol = std::max(maxCol, last);
    for (std::size_t k = 1; k <= n; ++k)
        nodes[k - 1].position = static_cast<int>(std::min<long long>(position[k], 1LL << 30));
    return maxCol;
}

TreeGrid treeCellGrid(const std::vector<TreeNode> &nodes, int maxLevel, int maxCol) {
    TreeGrid grid(maxLevel, maxCol);
    for (const TreeNode &n : nodes) {
        if (n.level < 1 || n.level > maxLevel) continue;
        TreeGrid::Entry entry;
        // Mirrors positions into columns: with maxCol 10, position 1 becomes column 10 and
        // position 3 column 8, so walk order reads left to right.
        entry.column = static_cast<std::int16_t>(maxCol + 1 - n.position);
        entry.cell = {n.individual, n.family, n.flags, n.male, n.marriage, true};
        grid.row(n.level).push_back(entry);
    }
    for (int r = 1; r <= maxLevel; ++r) {
        std::vector<TreeGrid::Entry> &row = grid.row(r);
        // A later node placed on the same cell replaces the earlier one.
        std::stable_sort(row.begin(), row.end(),
                         [](const auto &a, const auto &b) { return a.column < b.column; });
        std::vector<TreeGrid::Entry> unique;
        unique.reserve(row.size());
        for (const TreeGrid::Entry &e : row) {
            if (!unique.empty() && unique.back().column == e.column)
                unique.back() = e;
            else
                unique.push_back(e);
        }
        row = std::move(unique);

        // Compaction: a spouse without children below, or a middle child
        // without children and without a spouse, moves one column left
        // into an empty cell. Left to right, so a cell may follow one that
        // has just moved.
        int previousColumn = 0;
        // Example: a childless spouse at column 6 moves to 5 when the entry before it sits at 4,
        // but stays when that entry is at 5.
        for (TreeGrid::Entry &e : row) {
            const std::int16_t f = e.cell.flags;
            const bool childlessSpouse = (f & spouse) != 0 && (f & childrenBelow) == 0;
            const bool lonelyMiddleChild = (f & earlierSibling) != 0 && (f & laterSibling) != 0 &&
                                           (f & childrenBelow) == 0 && (f & spouseRight) == 0;
            if (e.column >= 2 && (childlessSpouse || lonelyMiddleChild) &&
                previousColumn != e.column - 1)
                --e.column;
            previousColumn = e.column;
        }

        // Links: a marriage line runs on to the next cell that is a spouse,
        // a sibling bar to the next cell that has a sibling on its left.
        bool marriageOpen = false;
        bool siblingOpen = false;
        TreeGrid::Entry *previous = nullptr;
        // Each entry's gapFlags carry the open lines across the empty cells up to the next entry.
        // An entry inside an open marriage or sibling run takes those flags itself, so the line is
        // drawn through it.
        for (TreeGrid::Entry &e : row) {
            const std::int16_t passing = static_cast<std::int16_t>(
                (marriageOpen ? spouse | spouseRight : 0) | (siblingOpen ? earlierSibling | laterSibling : 0));
            if (previous) previous->gapFlags = passing;
            if (marriageOpen && (e.cell.flags & spouse) == 0) e.cell.flags |= spouse | spouseRight;
            if (siblingOpen && (e.cell.flags & earlierSibling) == 0)
                e.cell.flags |= earlierSibling | laterSibling;
            marriageOpen = (e.cell.flags & spouseRight) != 0;
            siblingOpen = (e.cell.flags & laterSibling) != 0;
            previous = &e;
        }
        // Lines still open after the last entry run on to the right edge; an entry on the last
        // column has no gap after it.
        if (previous && previous->column < maxCol)
            previous->gapFlags = static_cast<std::int16_t>(
                (marriageOpen ? spouse | spouseRight : 0) | (siblingOpen ? earlierSibling | laterSibling : 0));
    }
    return grid;
}

TreeBuild buildFamilyTree(const Database &db, const Options &options, DescendantWalk &walk,
                          std::int16_t subject, std::optional<int> maxGenerations) {
    TreeBuild build;
    build.tree.rules = treeTextRulesFrom(options);
    build.end = walkTreeNodes(db, options, walk, subject, build.tree, maxGenerations);
    if (build.end == TreeEnd::built) {
        const long long maxCol = layoutTreeNodes(build.tree.nodes);
        // Columns are 16-bit numbers, so a layout wider than kMaxNumber counts as too large, as a
        // node overflow does.
        if (maxCol > kMaxNumber) {
            build.end = TreeEnd::tooLarge;
        } else {
            build.tree.grid =
                treeCellGrid(build.tree.nodes, build.tree.maxLevel, static_cast<int>(maxCol));
        }
    }
    if (build.end == TreeEnd::tooLarge) build.failure = Failure{0, kTreeTooLarge, 0};
    return build;
}

namespace {

// Fixed-width art: a full bar of 16 dashes, and half bars padded with spaces to the same width.
constexpr const char *kBothSiblings = "----------------";
constexpr const char *kLeftSibling = "--------        ";
constexpr const char *kRightSibling = "        --------";
constexpr const char *kMarriageLink = ". . . . . . . .";

} // namespace

std::string treeCellText(const Database &db, const TreeTextRules &rules, const TreeCell &cell) {
    const std::int16_t f = cell.flags;
    // A gap cell without flags draws nothing.
    if (!cell.node && f == 0) return {};
    // First line: the full bar for a middle child, a half bar for the last or first child, or a
    // plain "|" for an only child. Next line: the stub up to the parent.
    std::string text;
    if ((f & earlierSibling) && (f & laterSibling))
        text = kBothSiblings;
    else if (f & earlierSibling)
        text = kLeftSibling;
    else if (f & laterSibling)
        text = kRightSibling;
    else if (f & parentAbove)
        text = "|";
    text += '\n';
    if (f & parentAbove) text += '|';
    // Gap cells end after the stub, with a dotted line added where a marriage passes through.
    if (!cell.node) {
        if ((f & spouse) && (f & spouseRight)) text += std::string("\n") + kMarriageLink;
        return text;
    }
    text += '\n';
    // A spouse cell without a partner (individual 0) prints only its marriage prefix and marks, no
    // name.
    const bool valid = cell.individual >= 1 && cell.individual <= db.lastIndividual &&
                       db.hasIndividualSlot(cell.individual);
    if (f & spouse) {
        // For a person's second marriage this gives ". ." then the symbol, "2" and a space.
        text += ". ." + rules.marriageSymbol;
        if (cell.marriage != 0) text += std::to_string(cell.marriage);
        text += ' ';
    }
    if (valid) {
        const Individual &ind = db.individual(cell.individual);
        text += std::string(trimmed(chartField(ind.forenames)));
        // The surname is dropped when it matches the father's, unless repeatSurnames is set.
        if ((f & fatherSurname) == 0 || rules.repeatSurnames)
            text += " " + std::string(trimmed(chartField(ind.surname)));
        text += " [" + std::to_string(cell.individual) + "]";
        if (hidesDescendants(ind)) text += "\nV";
    }
    // A person with a marriage to the right ends in ". .", leading into the spouse cell's prefix.
    if ((f & spouseRight) && !(f & spouse)) text += ". .";
    if ((f & repeated) && !rules.repeatBranches) text += "\n(see elsewhere)";
    // Three short lines lead down to the children's row.
    if (f & childrenBelow) text += "\n | \n | \n | ";
    return text;
}

bool treeCellHighlighted(const Database &db, const TreeCell &cell) {
    if (cell.individual < 1 || cell.individual > db.lastIndividual ||
        !db.hasIndividualSlot(cell.individual))
        return false;
    return (db.individual(cell.individual).printTags & kTagHighlight) != 0;
}

int treeColumnOf(const Database &db, const FamilyTree &tree, int row, std::int16_t individual) {
    const TreeGrid &grid = tree.grid;
    if (row < 1 || row > grid.maxLevel()) return grid.maxCol();
    // Finds the column by looking for "[" and the number in each rendered cell of the row. An
    // out-of-range row or no match gives the last column.
    const std::string mark = "[" + std::to_string(individual);
    for (const TreeGrid::Entry &e : grid.row(row))
        if (treeCellText(db, tree.rules, e.cell).find(mark) != std::string::npos) return e.column;
    return grid.maxCol();
}

int treeSubjectColumn(const Database &db, const FamilyTree &tree) {
    return treeColumnOf(db, tree, 1, tree.subject);
}

Message noDescendantsMessage(const Individual &subject) {
    return {kTreeNoDescendantsTitle, chartName(subject) + kTreeNoDescendantsTail,
            MessageIcon::warning};
}

} // namespace kinloft
