// Feeds arbitrary bytes to the parameter-file reader over a small family,
// then checks that what the program writes back reads back to itself.

#include "fuzz/parameterfilecheck.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    static kinloft::Database family = kinloft::fuzz::smallFamily();
    if (!kinloft::fuzz::checkParameterInput(bytes, family).empty()) __builtin_trap();
    return 0;
}
