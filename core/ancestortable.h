#pragma once
// Ancestor tables in Ahnentafel order: position 1 is the person, 2p the
// father and 2p+1 the mother of the person at p, 0 where nobody is known.
// The relationship search and the ancestry chart read them.

#include "core/database.h"

#include <array>
#include <cstdint>

namespace kinloft {

constexpr int kAncestorTableSize = 1023;      // ten generations, the person included
constexpr int kSpouseAncestorTableSize = 255; // eight generations

// Entry 0 is unused; positions 1..size.
using AncestorTable = std::array<std::int16_t, kAncestorTableSize + 1>;
using SpouseAncestorTable = std::array<std::int16_t, kSpouseAncestorTableSize + 1>;

// Clears positions 1..size and fills them for `person`, parents before
// grandparents. Links that name no record count as unknown.
void buildAncestorTable(const Database &db, std::int16_t person, std::int16_t *table, int size);

// The generation of a position: 0 for 1, 1 for 2-3, 2 for 4-7, ..., 9 for
// 512-1023.
int generationOf(int position);

} // namespace kinloft
