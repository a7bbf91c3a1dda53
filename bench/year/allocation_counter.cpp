// The global operator new and delete, counting every allocation. The count and the pause are the
// benchmark's only mutable globals: operator new can reach nothing else.
#include "bench/year/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

std::uint64_t allocations = 0;
// A depth, not a flag, so that scopes may nest: counting resumes when the outermost one ends.
int pauses = 0;

void count() {
    if (pauses == 0) ++allocations;
}

void* allocate(std::size_t size) {
    // Counted before the memory is asked for, so a request that then fails counts too.
    count();
    // malloc may answer a request for 0 bytes with null, which would pass for failure here, so it
    // asks for 1.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    count();
    const auto align = static_cast<std::size_t>(alignment);
    // The size is rounded up to a multiple of the alignment for aligned_alloc: 40 bytes at 32
    // become (40 + 31) / 32 * 32 = 64. A size of 0 stays 0 and takes one whole alignment instead.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return memory;
    throw std::bad_alloc();
}

}  // namespace

namespace wex::bench {

// Deletes do not lower this total, so the cost of a stretch is the difference between two
// readings.
std::uint64_t allocationsSoFar() {
    return allocations;
}

UncountedScope::UncountedScope() {
    ++pauses;
}

UncountedScope::~UncountedScope() {
    --pauses;
}

}  // namespace wex::bench

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
// Shares the throwing path, so it is counted alike, and turns the exception into null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}

// Memory from malloc and from aligned_alloc both go back through free, so every form of delete
// here can ignore size and alignment.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
