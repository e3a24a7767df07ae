/*
 * Finds the shortest chain of links between two individuals. A first search climbs only through
 * parents, from both ends, to the nearest common ancestor or a direct line. If that fails, a
 * second breadth-first search, run from both ends, also follows partners and children. Each end
 * keeps a Side record of stamps, distances and back links. Stamps let each search start without
 * clearing these arrays, and chainThrough builds the chain from the two sets of back links. find
 * must size both sides before either search, and each search overwrites what the last one left.
 */
#include "relations/connectionsearch.h"

#include <algorithm>
#include <limits>

namespace kinloft {

namespace {

// Swaps parent and child; spouse and none read the same from both ends.
PathLink inverse(PathLink link) {
    if (link == PathLink::parent) return PathLink::child;
    if (link == PathLink::child) return PathLink::parent;
    return link;
}

// The links of an individual, each given with what the individual is to
// the one it leads to.
class Links {
public:
    explicit Links(const Database &db) : m_db(db) {}

    bool valid(int person) const { return m_db.hasIndividualSlot(person); }

    // The person is reported as the child of each parent, so the link is what the person is to the
    // one visited.
    template <class Visit> void parents(std::int16_t person, Visit &&visit) const {
        const std::int16_t family = m_db.individual(person).parentFamily;
        if (!m_db.hasFamilySlot(family)) return;
        const Family &fam = m_db.family(family);
        if (valid(fam.husband)) visit(fam.husband, PathLink::child);
        if (valid(fam.wife)) visit(fam.wife, PathLink::child);
    }

    // Spouses/partners and children, marriage by marriage.
    template <class Visit> void partnersAndChildren(std::int16_t person, Visit &&visit) const {
        const Individual &ind = m_db.individual(person);
        const int marriages = std::clamp<int>(ind.marriageCount, 0, kMaxMarriages);
        for (int k = 1; k <= marriages; ++k) {
            const std::int16_t family = ind.spouseFamilies[static_cast<std::size_t>(k)];
            if (!m_db.hasFamilySlot(family)) continue;
            const Family &fam = m_db.family(family);
            // A family that does not name the person links him to nobody.
            std::int16_t partner = 0;
            if (fam.husband == person)
                partner = fam.wife;
            else if (fam.wife == person)
                partner = fam.husband;
            else
                continue;
            if (valid(partner) && partner != person) visit(partner, PathLink::spouse);
            const int children = std::clamp<int>(fam.childCount, 0, kMaxChildren);
            for (int c = 1; c <= children; ++c) {
                const std::int16_t child = fam.children[static_cast<std::size_t>(c)];
                if (valid(child) && m_db.individual(child).parentFamily == family)
                    visit(child, PathLink::parent);
            }
        }
    }

private:
    const Database &m_db;
};

constexpr std::int32_t kNoPath = std::numeric_limits<std::int32_t>::max();

} // namespace

// Arrays are rebuilt only when the size changes; the fresh zeros in seen match no stamp, since
// stamps start at 1.
void ConnectionSearch::Side::resize(std::size_t size) {
    if (seen.size() == size) return;
    seen.assign(size, 0);
    distance.assign(size, 0);
    from.assign(size, 0);
    link.assign(size, PathLink::none);
}

// Zero is never a stamp. On wraparound both seen arrays are zeroed, so no stamp of an earlier
// search can be taken for "reached".
std::uint32_t ConnectionSearch::nextStamp() {
    if (++m_stamp == 0) {
        // After four thousand million searches the stamps start again.
        std::fill(m_first.seen.begin(), m_first.seen.end(), 0);
        std::fill(m_second.seen.begin(), m_second.seen.end(), 0);
        m_stamp = 1;
    }
    return m_stamp;
}

// The sides get capacity + 1 entries so that individual numbers can index them directly. The blood
// search runs first; the wider search runs only when it finds nothing.
RelationPath ConnectionSearch::find(const Database &db, std::int16_t first, std::int16_t second) {
    m_visited = 0;
    if (!db.hasIndividualSlot(first) || !db.hasIndividualSlot(second)) return {};
    if (first == second) return {{first, PathLink::none, false, false}};
    const auto size = static_cast<std::size_t>(db.individualCapacity()) + 1;
    m_first.resize(size);
    m_second.resize(size);
    RelationPath chain = bloodChain(db, first, second);
    if (chain.empty()) chain = anyChain(db, first, second);
    return chain;
}

// Every ancestor of the first person is found, with its depth. The climb from the second person
// stops at a depth of best, because any meeting deeper than that adds at least that much. For
// example, if the second person is the first's grandparent, best starts at 2, meeting is the
// second person, and only depth 1 is climbed.
RelationPath ConnectionSearch::bloodChain(const Database &db, std::int16_t first,
                                          std::int16_t second) {
    const std::uint32_t stamp = nextStamp();
    const Links links(db);

    // Every ancestor of the first person, nearest first.
    Side &up = m_first;
    up.seen[static_cast<std::size_t>(first)] = stamp;
    up.distance[static_cast<std::size_t>(first)] = 0;
    up.frontier.assign(1, first);
    ++m_visited;
    for (std::int32_t depth = 1; !up.frontier.empty(); ++depth) {
        up.next.clear();
        for (const std::int16_t person : up.frontier)
            links.parents(person, [&](std::int16_t parent, PathLink link) {
                const auto p = static_cast<std::size_t>(parent);
                if (up.seen[p] == stamp) return;
                up.seen[p] = stamp;
                up.distance[p] = depth;
                up.from[p] = person;
                up.link[p] = link;
                up.next.push_back(parent);
                ++m_visited;
            });
        std::swap(up.frontier, up.next);
    }

    // The second person's ancestors, nearest first, until none nearer can
    // be a closer common ancestor.
    Side &down = m_second;
    const auto s = static_cast<std::size_t>(second);
    down.seen[s] = stamp;
    down.distance[s] = 0;
    down.frontier.assign(1, second);
    ++m_visited;
    std::int32_t best = up.seen[s] == stamp ? up.distance[s] : kNoPath;
    std::int16_t meeting = up.seen[s] == stamp ? second : 0;
    for (std::int32_t depth = 1; !down.frontier.empty() && depth < best; ++depth) {
        down.next.clear();
        for (const std::int16_t person : down.frontier)
            links.parents(person, [&](std::int16_t parent, PathLink link) {
                const auto p = static_cast<std::size_t>(parent);
                if (down.seen[p] == stamp) return;
                down.seen[p] = stamp;
                down.distance[p] = depth;
                down.from[p] = person;
                // The second end stores what the parent is to the child it was reached from, so
                // that later links read in the direction of the chain.
                down.link[p] = inverse(link);
                down.next.push_back(parent);
                ++m_visited;
                // The strict comparison keeps the first meeting found among ties.
                if (up.seen[p] == stamp && up.distance[p] + depth < best) {
                    best = up.distance[p] + depth;
                    meeting = parent;
                }
            });
        std::swap(down.frontier, down.next);
    }
    if (meeting == 0) return {};
    // The meeting person stands up.distance steps from the first person, and that is its index in
    // the chain.
    RelationPath chain = chainThrough(meeting);
    chain[static_cast<std::size_t>(up.distance[static_cast<std::size_t>(meeting)])].commonAncestor =
        true;
    return chain;
}

// Both ends start at depth 0, and each round spreads a whole layer from the end with the smaller
// frontier. The loop tests meeting only between layers, so the best meeting anywhere in that layer
// is kept.
RelationPath ConnectionSearch::anyChain(const Database &db, std::int16_t first,
                                        std::int16_t second) {
    const std::uint32_t stamp = nextStamp();
    const Links links(db);

    for (const auto &[side, person] : {std::pair{&m_first, first}, std::pair{&m_second, second}}) {
        const auto n = static_cast<std::size_t>(person);
        side->seen[n] = stamp;
        side->distance[n] = 0;
        side->frontier.assign(1, person);
        ++m_visited;
    }
    std::int32_t firstDepth = 0;
    std::int32_t secondDepth = 0;
    std::int32_t best = kNoPath;
    std::int16_t meeting = 0;

    // One whole layer at a time, on the side with the smaller frontier;
    // the first layer that meets the other side holds a shortest path.
    while (meeting == 0 && !m_first.frontier.empty() && !m_second.frontier.empty()) {
        const bool fromFirst = m_first.frontier.size() <= m_second.frontier.size();
        Side &side = fromFirst ? m_first : m_second;
        const Side &other = fromFirst ? m_second : m_first;
        const std::int32_t depth = (fromFirst ? ++firstDepth : ++secondDepth);
        side.next.clear();
        for (const std::int16_t person : side.frontier) {
            const auto reach = [&](std::int16_t to, PathLink link) {
                const auto t = static_cast<std::size_t>(to);
                if (side.seen[t] == stamp) return;
                side.seen[t] = stamp;
                side.distance[t] = depth;
                side.from[t] = person;
                // As in the blood search, links found from the second end are inverted so that
                // every link reads from the first person toward the second.
                side.link[t] = fromFirst ? link : inverse(link);
                side.next.push_back(to);
                ++m_visited;
                if (other.seen[t] == stamp && depth + other.distance[t] < best) {
                    best = depth + other.distance[t];
                    meeting = to;
                }
            };
            links.parents(person, reach);
            links.partnersAndChildren(person, reach);
        }
        std::swap(side.frontier, side.next);
    }
    if (meeting == 0) return {};
    // Each marriage is one the chain goes through, and where it turns from
    // going up to going down stands a common ancestor of its two sides.
    RelationPath chain = chainThrough(meeting);
    // For example, in A child P parent B, P is marked, since the chain climbs to P and then comes
    // down to B. The last person is never marked.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        chain[i].marriage = chain[i].toNext == PathLink::spouse;
        chain[i].commonAncestor =
            i > 0 && chain[i - 1].toNext == PathLink::child && chain[i].toNext == PathLink::parent;
    }
    return chain;
}

// The first end's back links run from the meeting person to the person at distance 0 and are then
// reversed. The second end's back links are appended onward to the second person. The meeting
// person must have been reached from both ends in the current search.
RelationPath ConnectionSearch::chainThrough(std::int16_t meeting) const {
    RelationPath chain;
    for (std::int16_t person = meeting;; person = m_first.from[static_cast<std::size_t>(person)]) {
        chain.push_back({person, PathLink::none, false, false});
        if (m_first.distance[static_cast<std::size_t>(person)] == 0) break;
    }
    std::reverse(chain.begin(), chain.end());
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        chain[i].toNext = m_first.link[static_cast<std::size_t>(chain[i + 1].person)];
    for (std::int16_t person = meeting; m_second.distance[static_cast<std::size_t>(person)] != 0;
         person = m_second.from[static_cast<std::size_t>(person)]) {
        chain.back().toNext = m_second.link[static_cast<std::size_t>(person)];
        chain.push_back(
            {m_second.from[static_cast<std::size_t>(person)], PathLink::none, false, false});
    }
    return chain;
}

} // namespace kinloft
