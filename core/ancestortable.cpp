/*
 * Fills Ahnentafel ancestor tables from the parent-family links and gives the generation of a
 * table position.
 */
#include "core/ancestortable.h"

#include <algorithm>

namespace kinloft {

void buildAncestorTable(const Database &db, std::int16_t person, std::int16_t *table, int size) {
    std::fill(table + 1, table + size + 1, std::int16_t{0});
    table[1] = person;
    // Stopping at (size-1)/2 keeps 2p+1 within size: for 1023, p runs to 511, whose parents land
    // at 1022 and 1023. Because p rises, each position is filled before it is read.
    for (int p = 1; p <= (size - 1) / 2; ++p) {
        if (table[p] == 0 || !db.hasIndividualSlot(table[p])) continue;
        const std::int16_t family = db.individual(table[p]).parentFamily;
        if (family == 0 || !db.hasFamilySlot(family)) continue;
        if (const std::int16_t husband = db.family(family).husband) table[2 * p] = husband;
        if (const std::int16_t wife = db.family(family).wife) table[2 * p + 1] = wife;
    }
}

int generationOf(int position) {
    int generation = 0;
    // E.g. 5 halves to 2 and then to 1, which gives generation 2.
    while (position > 1) {
        position >>= 1;
        ++generation;
    }
    return generation;
}

} // namespace kinloft
