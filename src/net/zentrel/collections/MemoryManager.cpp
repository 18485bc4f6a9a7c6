#include "net/zentrel/collections/MemoryManager.h"

#include "net/zentrel/base/Logging.h"
#include "net/zentrel/base/PreValidations.h"

namespace Zentrel {
namespace {

/// So many new blocks of one kind suggest that they are not being freed.
constexpr int SuspiciousBlockCount = 1024;

std::atomic<bool> isShuttingDown = false;

/// Registered after the manager's holder was made, and so run before a static holder is destroyed.
void WatchForShutdown() {
    [[maybe_unused]] static const int registered = std::atexit([] { isShuttingDown = true; });
}

template <class... Args>
void Log(LoggingLevel level, fmt::format_string<Args...> format, Args&&... args) {
    if (!CoreLogging::IsEnabled(level)) return;
    const std::string message = fmt::format(format, std::forward<Args>(args)...);
    level == LoggingLevel::Warning ? CoreLogging::LogWarning(message) : CoreLogging::LogInfo(message);
}

void CheckFreeable(const ManagedMemory* block) {
    if (PreValidations::CheckNotNull(block, "memory")->IsDead)
        throw MemoryException("Cannot deallocate already dead memory");
}

}  // namespace

void ManagedMemory::CheckAlive() const {
    if (IsDead) throw MemoryException("Cannot access dead memory.");
}

void ManagedMemory::ReportIfLeaked() const noexcept {
    if (ReleasedToGC || isShuttingDown) return;
    try {
        Log(LoggingLevel::Warning, "{}{} was just leaked from the MemoryManager {}", IsDead ? "Dead " : "",
            LeakedType(), LeakedData());
    } catch (...) {
        // A destructor has nobody to tell.
    }
}

template <class T>
std::string HeapBlock<T>::LeakedData() const {
    return fmt::format("[PointerLength={}] [VirtualOffset={}] [VirtualCount={}]", storage.size(), VirtualOffset,
                       VirtualCount);
}
template class HeapBlock<uint8_t>;
template class HeapBlock<std::shared_ptr<void>>;

MutableByteSpan HeapMemory::ArraySegment() {
    return PreValidations::CheckRange(Buffer(), static_cast<int>(VirtualOffset), static_cast<int>(VirtualCount));
}

std::shared_ptr<HeapMemory>& MemoryWrapper::AllocatedMemory() {
    CheckAlive();
    return allocatedMemory;
}

std::optional<MutableByteSpan>& MemoryWrapper::DirectMemory() {
    CheckAlive();
    return directMemory;
}

template <class T>
std::shared_ptr<T> MemoryManager::Pool<T>::Take(auto... arguments) {
    if (std::shared_ptr<T> block; queue.TryDequeue(block)) {
        block->IsDead = false;
        return block;
    }
    WatchForShutdown();
    if (++created == SuspiciousBlockCount) {
        Log(LoggingLevel::Warning,
            "Memory leak suspected. Are you leaking memory to the GC or are your windows too large? Leaking memory to "
            "the GC will cause slowdowns. Make sure all memory is deallocated. {}",
            tag);
    }
    return std::make_shared<T>(arguments...);
}

template <class T>
void MemoryManager::Pool<T>::Put(const std::shared_ptr<T>& block) {
    block->IsDead = true;
    if (queue.TryEnqueue(block)) return;
    block->ReleasedToGC = true;
    Log(LoggingLevel::Warning,
        "Could not return {}. The queue is full. The memory will be given to the garbage collector. {}", noun, tag);
}

template <class T>
int MemoryManager::Pool<T>::Release(std::string_view name, std::string_view plural) {
    Log(LoggingLevel::Debug, "Releasing {} to GC", name);
    int count = 0;
    for (std::shared_ptr<T> block; queue.TryDequeue(block); ++count) block->ReleasedToGC = true;
    Log(LoggingLevel::Debug, "Released {} {} to GC", count, plural);
    return count;
}

template <class T>
std::shared_ptr<T> MemoryManager::AllocBlock(Pool<T>& pool, uint32_t size, size_t capacity) {
    auto block = pool.Take(0u);
    for (auto& element : block->Storage()) element = {};
    block->EnsureSize(capacity);
    block->VirtualCount = size;
    return block;
}

template <class T>
void MemoryManager::FreeBlock(Pool<T>& pool, const std::shared_ptr<T>& block) {
    CheckFreeable(block.get());
    block->VirtualOffset = block->VirtualCount = 0;
    pool.Put(block);
}

MemoryManager::MemoryManager(const MemoryConfig& config)
    : pooledHeapMemory(config.HeapMemoryPoolSize, "heap memory", "[HEAP MEMORY]"),
      pooledPointerArrays(config.HeapPointersPoolSize, "heap pointers", "[HEAP POINTERS]"),
      pooledMemoryWrappers(config.MemoryWrapperPoolSize, "memory wrapper", "[MEMORY WRAPPER]") {}

std::shared_ptr<HeapMemory> MemoryManager::AllocHeapMemory(uint32_t size) {
    return AllocBlock(pooledHeapMemory, size,
                      CalculateMultiple(std::max(size, MinHeapMemorySize), HeapMemorySizeMultiple));
}

std::shared_ptr<HeapPointers> MemoryManager::AllocHeapPointers(uint32_t size) {
    return AllocBlock(pooledPointerArrays, size,
                      CalculateMultiple(std::max(size, MinPointerArraySize), PointerArraySizeMultiple));
}

std::shared_ptr<MemoryWrapper> MemoryManager::AllocMemoryWrapper(std::shared_ptr<HeapMemory> allocatedMemory,
                                                                 std::optional<MutableByteSpan> directMemory) {
    auto wrapper = pooledMemoryWrappers.Take();
    wrapper->AllocatedMemory() = std::move(allocatedMemory);
    wrapper->DirectMemory() = directMemory;
    return wrapper;
}

void MemoryManager::Free(const std::shared_ptr<HeapMemory>& memory) { FreeBlock(pooledHeapMemory, memory); }

void MemoryManager::Free(const std::shared_ptr<HeapPointers>& pointers) { FreeBlock(pooledPointerArrays, pointers); }

void MemoryManager::Free(const std::shared_ptr<MemoryWrapper>& wrapper) {
    CheckFreeable(wrapper.get());
    wrapper->AllocatedMemory().reset();
    wrapper->DirectMemory().reset();
    pooledMemoryWrappers.Put(wrapper);
}

void MemoryManager::Release() {
    Log(LoggingLevel::Info, "Releasing all memory held by MemoryManager to GC");
    const int wrappers = pooledMemoryWrappers.Release("MemoryWrappers", "MemoryWrappers");
    const int pointers = pooledPointerArrays.Release("HeapPointers", "HeapPointers");
    const int memories = pooledHeapMemory.Release("HeapMemory", "HeapMemories");
    Log(LoggingLevel::Info,
        "Released all memory held by MemoryManager to GC. [MemoryWrappers={}] [HeapPointers={}] [HeapMemories={}]",
        wrappers, pointers, memories);
}

}  // namespace Zentrel
