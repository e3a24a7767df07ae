// Feeds arbitrary text to the date normaliser: it must end, never read out
// of bounds, and give a result that fits a date field (a GEDCOM date given
// back as written may be as long as the text itself).

#include "core/text.h"
#include "gedcom/datenormaliser.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::string result = kinloft::normalise(text);
    const std::size_t room = std::max<std::size_t>(20, kinloft::characterCount(kinloft::trimmed(text)));
    if (kinloft::characterCount(result) > room && result != "Not recognised") std::abort();
    return 0;
}
