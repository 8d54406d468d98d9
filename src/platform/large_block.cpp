#include "platform/large_block.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::size_t hugePage = std::size_t{2} << 20;

} // namespace

// A mapping trimmed to start on a huge page, advised before its first touch: the kernel then backs
// it with 2 MB pages where it can, so that a walk across a large array meets few page-table misses.
// Fresh mappings read as zeros.
void* allocateLargeBlock(std::size_t bytes) {
    if (bytes < hugePage) {
        void* block = std::calloc(1, bytes == 0 ? 1 : bytes);
        if (block == nullptr) throw std::bad_alloc();
        return block;
    }
    const std::size_t size = (bytes + hugePage - 1) / hugePage * hugePage;
    void* mapped = mmap(nullptr, size + hugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + hugePage - 1) / hugePage * hugePage;
    if (aligned > start) munmap(mapped, aligned - start);
    const std::size_t after = start + size + hugePage - (aligned + size);
    if (after > 0) munmap(reinterpret_cast<void*>(aligned + size), after);
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void releaseLargeBlock(void* block, std::size_t bytes) {
    if (block == nullptr) return;
    if (bytes < hugePage) {
        std::free(block);
        return;
    }
    munmap(block, (bytes + hugePage - 1) / hugePage * hugePage);
}
