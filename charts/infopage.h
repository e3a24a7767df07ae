#pragma once
// The information page: one individual's own data, the parents, and each
// partnership with the partner, the marriage, the partner's notes and the
// children, on paper. Labels are italic, values upright; values that run
// past the right margin, and the lines of a value that holds line breaks,
// go on at their own column, with a new page when the page is full.

#include "charts/pageframe.h"
#include "charts/pagesurface.h"
#include "core/database.h"
#include "core/options.h"
#include "core/outcome.h"

#include <cstdint>
#include <optional>

namespace kinloft {

// The page of individual n, from its heading to the end of the document.
// A birth or death date never written (NUL first) is blanked in the
// database as it is printed (it prints and saves as empty either way); a
// marriage date never written prints as empty and stays as it is. A font
// the surface refuses leaves the text in the font in use. A failure of the
// surface aborts the document and is returned.
std::optional<Failure> printInformationPage(PageSurface &surface, Database &db,
                                            const Options &options, std::int16_t n,
                                            const FrameTexts &texts);

} // namespace kinloft
