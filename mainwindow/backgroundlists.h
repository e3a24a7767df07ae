#pragma once
// The two background lists (ID order and alphabetic) whole, and the range
// rules used when a file is too large for one list.

#include "core/database.h"
#include "core/listlines.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kinloft {

constexpr int kIdRangeSize = 2000;

// idRange "one".."seven" as 1..7; alphabeticRange "first","middle","last"
// as 1..3 in mode 1 and "one".."seven" as 1..7 in mode 2.
struct ListRange {
    int mode = 0;  // 0 all, 1 three ranges, 2 seven ranges (alphabetic); 0 or 1 (ID order)
    int range = 1; // which range, counted from 1
};

// Whether an alphabetic line falls in the range, by the letter its first
// character sorts as ('É' as 'E').
bool alphabeticLineInRange(std::string_view line, ListRange range);
// The first and last number of an ID range (the last lowered to lastIndividual).
std::pair<int, int> idRangeBounds(const Database &db, ListRange range);
// Whether option k (1..7) of the ID range dialog is enabled.
bool idRangeOptionEnabled(const Database &db, int k);

// Whole lists, in list order. A forenames field of NUL characters reads as
// blanks.
std::vector<std::string> idOrderLines(const Database &db, ListRange range = {});
std::vector<std::string> alphabeticLines(const Database &db, ListRange range = {});

} // namespace kinloft
