// Large zeroed blocks of memory that the host may back with huge pages, and an allocator over them.
#pragma once
#include <cstddef>
#include <new>

// A zeroed block of at least `bytes`, aligned as malloc aligns; throws std::bad_alloc when none is left.
void* allocateLargeBlock(std::size_t bytes);
// Gives back a block that allocateLargeBlock made for the same size.
void releaseLargeBlock(void* block, std::size_t bytes);

// An allocator whose blocks come from allocateLargeBlock: for a few large arrays read all over.
template <class T>
struct LargeBlockAllocator {
    using value_type = T;
    LargeBlockAllocator() = default;
    template <class U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(allocateLargeBlock(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { releaseLargeBlock(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const LargeBlockAllocator<U>&) const {
        return true;
    }
};
