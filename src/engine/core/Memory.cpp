#include "engine/core/Memory.h"

#include <malloc.h>

#include <chrono>
#include <future>

namespace Engine::Memory {

void GiveBackFreed() {
    // One at a time: a second call while the first works would find little more.
    static std::future<void> giving;
    if (giving.valid() && giving.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    giving = std::async(std::launch::async, [] { malloc_trim(0); });
}

void MapLargeBlocksApart() {
    // A size set by hand stays: the allocator no longer moves it, nor the size above which it trims its heap.
    mallopt(M_MMAP_THRESHOLD, LargeBlock);
}

}  // namespace Engine::Memory
