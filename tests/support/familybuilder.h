#pragma once
// Small builders for test families. They keep the database invariants
// (marriage entries for both partners, parentFamily of each child, counts)
// and raise lastIndividual and lastFamily to the numbers used.

#include "core/database.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace kinloft::test {

// Stores individual n (growing the table when needed) with its names and sex.
Individual &addPerson(Database &db, std::int16_t n, std::string_view forenames,
                      std::string_view surname, char sex);

// Stores family f with its partners (0 for none) and children, and records
// the marriage with each partner. Partners and children should exist first.
Family &addFamily(Database &db, std::int16_t f, std::int16_t husband, std::int16_t wife,
                  std::initializer_list<std::int16_t> children = {});

} // namespace kinloft::test
