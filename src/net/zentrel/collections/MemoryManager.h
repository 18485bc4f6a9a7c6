#pragma once

#include <memory>

#include "net/zentrel/base/Values.h"
#include "net/zentrel/collections/ConcurrentCircularQueue.h"

namespace Zentrel {

class MemoryException : public Exception {
    using Exception::Exception;
};

struct MemoryConfig {
    int HeapPointersPoolSize = 1024;
    int HeapMemoryPoolSize = 1024;
    int MemoryWrapperPoolSize = 1024;
};

/// What a MemoryManager hands out. One that is destroyed without the manager having given it up is logged as a leak.
class ManagedMemory {
public:
    ManagedMemory() = default;
    ManagedMemory(const ManagedMemory&) = delete;
    virtual ~ManagedMemory() = default;

    virtual std::string LeakedType() const = 0;
    virtual std::string LeakedData() const = 0;

    /// Freed: every access throws.
    bool IsDead = false;
    bool ReleasedToGC = false;

protected:
    void CheckAlive() const;
    /// For the destructor of the final class.
    void ReportIfLeaked() const noexcept;
};

/// A buffer and the window of it that is in use.
template <class T>
class HeapBlock : public ManagedMemory {
public:
    explicit HeapBlock(uint32_t size) : VirtualCount(size), storage(size) {}

    void EnsureSize(size_t size) { storage.resize(std::max(size, storage.size())); }
    std::string LeakedData() const override;

    uint32_t VirtualOffset = 0;
    uint32_t VirtualCount;

protected:
    friend class MemoryManager;

    std::span<T> Storage() {
        CheckAlive();
        return storage;
    }

private:
    std::vector<T> storage;
};

class HeapMemory final : public HeapBlock<uint8_t> {
public:
    using HeapBlock::HeapBlock;
    ~HeapMemory() override { ReportIfLeaked(); }

    MutableByteSpan Buffer() { return Storage(); }
    MutableByteSpan ArraySegment();
    std::string LeakedType() const override { return "HeapMemory"; }
};

class HeapPointers final : public HeapBlock<std::shared_ptr<void>> {
public:
    using HeapBlock::HeapBlock;
    ~HeapPointers() override { ReportIfLeaked(); }

    std::span<std::shared_ptr<void>> Pointers() { return Storage(); }
    std::string LeakedType() const override { return "HeapPointers"; }
};

/// A pooled block, a piece of a caller's bytes, or both.
class MemoryWrapper final : public ManagedMemory {
public:
    ~MemoryWrapper() override { ReportIfLeaked(); }

    std::shared_ptr<HeapMemory>& AllocatedMemory();
    std::optional<MutableByteSpan>& DirectMemory();
    std::string LeakedType() const override { return "MemoryWrapper"; }
    std::string LeakedData() const override { return {}; }

private:
    std::shared_ptr<HeapMemory> allocatedMemory;
    std::optional<MutableByteSpan> directMemory;
};

/// Recycles buffers through pools of a fixed size. Safe from any thread; a block has one holder at a time.
class MemoryManager {
public:
    static constexpr uint32_t MinHeapMemorySize = 64, HeapMemorySizeMultiple = 64;
    static constexpr uint32_t MinPointerArraySize = 64, PointerArraySizeMultiple = 64;

    explicit MemoryManager(const MemoryConfig& config);

    static size_t CalculateMultiple(size_t minSize, size_t multiple) {
        return (minSize + multiple - 1) / multiple * multiple;
    }

    /// Cleared, with a window of `size`.
    std::shared_ptr<HeapMemory> AllocHeapMemory(uint32_t size);
    std::shared_ptr<HeapPointers> AllocHeapPointers(uint32_t size);
    std::shared_ptr<MemoryWrapper> AllocMemoryWrapper(std::shared_ptr<HeapMemory> allocatedMemory,
                                                      std::optional<MutableByteSpan> directMemory = {});
    std::shared_ptr<MemoryWrapper> AllocMemoryWrapper(MutableByteSpan directMemory) {
        return AllocMemoryWrapper(nullptr, directMemory);
    }

    void Free(const std::shared_ptr<HeapMemory>& memory);
    void Free(const std::shared_ptr<HeapPointers>& pointers);
    void Free(const std::shared_ptr<MemoryWrapper>& wrapper);
    /// Empties the pools. Call it before the manager is destroyed.
    void Release();

private:
    template <class T>
    class Pool {
    public:
        /// The noun and the tag are how the log calls its blocks.
        Pool(int size, std::string_view noun, std::string_view tag) : queue(size), noun(noun), tag(tag) {}

        std::shared_ptr<T> Take(auto... arguments);
        void Put(const std::shared_ptr<T>& block);
        int Release(std::string_view name, std::string_view plural);

    private:
        ConcurrentCircularQueue<std::shared_ptr<T>> queue;
        std::atomic<int64_t> created = 0;
        std::string_view noun;
        std::string_view tag;
    };

    template <class T>
    static std::shared_ptr<T> AllocBlock(Pool<T>& pool, uint32_t size, size_t capacity);
    template <class T>
    static void FreeBlock(Pool<T>& pool, const std::shared_ptr<T>& block);

    Pool<HeapMemory> pooledHeapMemory;
    Pool<HeapPointers> pooledPointerArrays;
    Pool<MemoryWrapper> pooledMemoryWrappers;
};

}  // namespace Zentrel
