// Feeds arbitrary text to the reader of dates as spans of days: it must
// end, never read out of bounds, and give a span whose earliest day is not
// after its latest.

#include "verify/daterange.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    for (int circa : {0, 5, 50}) {
        const auto range = kinloft::dateRange(text, circa);
        if (range && range->earliest > range->latest) std::abort();
    }
    return 0;
}
