#pragma once
// The link consistency of a database: whether partners and children point
// back at their families and families at them, whether links stay inside
// the tables, and whether anyone is their own ancestor.

#include "core/database.h"

#include <string>
#include <vector>

namespace kinloft {

// One line per problem, individuals first, then families, then people who
// are their own ancestors; empty when the links are consistent. For example
// "I12: spouse family 7 does not name I12 as husband or wife" and
// "F3: child I9 has parent family 0".
std::vector<std::string> checkLinks(const Database &db);

} // namespace kinloft
