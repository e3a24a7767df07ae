#pragma once
// The index list on paper: everyone of the alphabetic list with a name, in
// its order, with number, name, birth date and death date in columns.

#include "charts/pageframe.h"
#include "charts/pagesurface.h"
#include "core/database.h"
#include "core/options.h"
#include "core/outcome.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kinloft {

// The index list from its heading to the end of the document; `yield` runs
// before every row. A date never written (NUL first) is blanked in the
// database as its row is printed; nothing else changes, and it prints and
// saves as empty either way. A failure of the surface aborts the document
// and is returned.
std::optional<Failure> printIndexListPages(PageSurface &surface, Database &db,
                                           const Options &options,
                                           const std::vector<std::int16_t> &numbers,
                                           const FrameTexts &texts,
                                           const std::function<void()> &yield = {});

} // namespace kinloft
