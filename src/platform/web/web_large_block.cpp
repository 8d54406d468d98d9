// A page's memory has no huge pages to ask for: large blocks are plain zeroed allocations.
#include <cstdlib>

#include "platform/large_block.h"

void* allocateLargeBlock(std::size_t bytes) {
    void* block = std::calloc(1, bytes == 0 ? 1 : bytes);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void releaseLargeBlock(void* block, std::size_t) { std::free(block); }
