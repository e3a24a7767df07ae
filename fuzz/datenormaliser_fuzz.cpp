// Feeds arbitrary text to the date normaliser: it must end, never read out
// of bounds, and give a result that fits a date field.

#include "core/text.h"
#include "gedcom/datenormaliser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::string result = kinloft::normalise(text);
    if (kinloft::characterCount(result) > 20 && result != "Not recognised") std::abort();
    return 0;
}
