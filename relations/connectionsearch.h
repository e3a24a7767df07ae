#pragma once
// The shortest connection between two individuals over the whole file,
// through parents, children and marriages, with no limit of generations.
// A blood connection (up from both to a common ancestor, or a direct line)
// is taken before any path through a marriage, however short that is.
// Both searches run breadth-first from the two ends and stop as soon as
// the shortest path is certain; an individual is visited at most once from
// each end in each search.
//
// Links are read as the finder reads them, and only where the database
// holds them from both sides: the parents are the husband and wife of the
// parent family; the children of a marriage are those whose parent family
// it is; the spouse/partner is the other partner of a family among the
// person's marriages that names the person.

#include "core/database.h"
#include "relations/relationpath.h"

#include <cstdint>
#include <vector>

namespace kinloft {

class ConnectionSearch {
public:
    // The chain from `first` to `second`, empty when they are not
    // connected or either has no slot; one person when they are the same.
    // A blood chain marks its common ancestor (the ancestor of a direct
    // line); any other chain marks every marriage it goes through and each
    // person at whom it turns from going up to going down.
    RelationPath find(const Database &db, std::int16_t first, std::int16_t second);

    // Individuals visited by the last search, from both ends together.
    std::size_t visited() const { return m_visited; }

private:
    // What one end of the search knows of an individual.
    struct Side {
        std::vector<std::uint32_t> seen; // the search's stamp once reached
        std::vector<std::int32_t> distance;
        std::vector<std::int16_t> from; // the individual it was reached from
        std::vector<PathLink> link;     // what `from` is to it (first end) or it is to `from`
        std::vector<std::int16_t> frontier;
        std::vector<std::int16_t> next;
        void resize(std::size_t size);
    };

    // A new mark for "reached in this search".
    std::uint32_t nextStamp();
    RelationPath bloodChain(const Database &db, std::int16_t first, std::int16_t second);
    RelationPath anyChain(const Database &db, std::int16_t first, std::int16_t second);
    // The chain from the first end to `meeting` and on to the second end.
    RelationPath chainThrough(std::int16_t meeting) const;

    Side m_first;
    Side m_second;
    std::uint32_t m_stamp = 0;
    std::size_t m_visited = 0;
};

} // namespace kinloft
