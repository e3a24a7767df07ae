#pragma once
// Every header field, option slot and record field of the database as
// `key=value` lines (the command line's dump, also used by tests to compare
// whole databases).

#include "core/database.h"
#include "core/options.h"

#include <string>

namespace kinloft {

// Header fields (H.), option slots (O.), individuals (I<n>.) and families
// (F<n>.), field by field in record order; empty texts and zero numbers are
// left out except `sex`, printed whenever it is not blank; a line break in a
// value is written as "\n".
std::string dumpDatabase(const Database &db, const Options &options);

} // namespace kinloft
