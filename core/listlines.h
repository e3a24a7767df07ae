#pragma once
// The line of an individual in the two background lists (ID order and
// alphabetic), the number read back from a line, and the order of the
// alphabetic list. The find and the printed lists write the same lines.

#include "core/database.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kinloft {

constexpr std::size_t kAlphabeticLineWidth = 40;

// '12 John Smith **** '.
std::string idOrderLine(const Database &db, int number);
// The 40-character line: name column, date column, number from column 36.
std::string alphabeticLine(const Database &db, int number);
// The same line appended to `out`; returns the bytes of its name and date
// columns (what orders it).
std::size_t appendAlphabeticLine(std::string &out, const Database &db, int number);

// The individual number a clicked line stands for (0 when none).
std::int16_t numberFromIdOrderLine(std::string_view line);
std::int16_t numberFromAlphabeticLine(std::string_view line);

// The order of the alphabetic list: the name and date columns in the order
// of names (letter case ignored, an accent a smaller difference than a
// letter); lines equal there in individual-number order.
bool alphabeticLineLess(std::string_view a, std::string_view b);

// The numbers 1..lastIndividual in the order of the alphabetic list.
std::vector<std::int16_t> alphabeticOrder(const Database &db);

} // namespace kinloft
