#pragma once
// Storage for the record tables. A table of a whole large file runs to
// many megabytes that are all written at once; on Linux such a block is
// asked for in huge pages where the system allows it, so filling it costs a
// few page faults instead of thousands. Elsewhere, and for small blocks, it
// is the ordinary allocator.

#include <cstddef>
#include <new>

namespace kinloft {

// Allocates and frees blocks for the tables (see above).
void *allocateTable(std::size_t bytes);
void freeTable(void *block, std::size_t bytes) noexcept;

template <typename T> struct TableAllocator {
    using value_type = T;
    TableAllocator() = default;
    template <typename U> TableAllocator(const TableAllocator<U> &) noexcept {} // NOLINT
    T *allocate(std::size_t n) { return static_cast<T *>(allocateTable(n * sizeof(T))); }
    void deallocate(T *p, std::size_t n) noexcept { freeTable(p, n * sizeof(T)); }
    // A record that says it goes with its table (its texts go with the
    // whole pool) is dropped without running its destructor.
    template <typename U> void destroy(U *p) noexcept {
        if constexpr (requires(const U &u) { u.droppedWithTable(); })
            if (p->droppedWithTable()) return;
        p->~U();
    }
    template <typename U> bool operator==(const TableAllocator<U> &) const noexcept { return true; }
};

} // namespace kinloft
