/*
 * Hands out table blocks. On Linux, a request of at least one 2 MiB huge page is rounded up to
 * whole huge pages, because aligned_alloc needs a size that is a multiple of the alignment, and is
 * marked for huge pages. Every other request goes to malloc.
 */
#include "core/tableallocator.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kinloft {

namespace {
constexpr std::size_t kHugePage = std::size_t(2) << 20;
// From one huge page on, a block is worth aligning for huge pages.
constexpr std::size_t kLargeBlock = kHugePage;

std::size_t roundedUp(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }
} // namespace

void *allocateTable(std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes >= kLargeBlock) {
        if (void *block = std::aligned_alloc(kHugePage, roundedUp(bytes))) {
            ::madvise(block, roundedUp(bytes), MADV_HUGEPAGE);
            return block;
        }
        throw std::bad_alloc();
    }
#endif
    // Zero bytes asks for one, so a null return always means failure.
    if (void *block = std::malloc(bytes == 0 ? 1 : bytes)) return block;
    throw std::bad_alloc();
}

void freeTable(void *block, std::size_t) noexcept { std::free(block); }

} // namespace kinloft
