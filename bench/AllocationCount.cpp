/*
 * Replaces the global operator new and delete with versions over malloc and free that count each
 * request for memory on the calling thread, so the difference between two AllocationCount readings
 * on one thread is what ran between them.
 */
#include "bench/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {
thread_local std::int64_t allocations = 0;
}

std::int64_t AllocationCount() { return allocations; }

void* operator new(std::size_t size) {
    ++allocations;
    // A null from malloc(0) would look like failure, so zero bytes become one.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

// Over-aligned types bypass the plain operator new, so they are counted here as well.
void* operator new(std::size_t size, std::align_val_t alignment) {
    ++allocations;
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc gets a multiple of the alignment: 40 bytes at 32 become 71 / 32 * 32 = 64.
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
