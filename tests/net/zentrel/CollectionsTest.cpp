/*
 * Checks the queues, sliding collections, linked list, object pool and memory manager that hold
 * and recycle objects. Bounded containers are filled to their limit, pushed one step over it and
 * used again, so that a reused slot, item or block shows whether old state leaks through. The pool
 * splits returned items between a cache per thread and a shared store, and the memory manager
 * reports its overflow and leaks through the core log, which the tests collect. In both, the order
 * of returns decides what is kept.
 */
#include "net/zentrel/collections/ListNode.h"
#include "net/zentrel/collections/MemoryManager.h"
#include "net/zentrel/collections/ObjectPool.h"
#include "net/zentrel/collections/SlidingWindow.h"
#include "tests/net/zentrel/Checks.h"

namespace {

using namespace Zentrel;
using namespace Testing;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;

TEST(ConcurrentCircularQueue, HoldsExactlyItsSize) {
    // Includes 3 so that a capacity rounded up to a power of two would be noticed; the laps make
    // every slot get reused.
    for (const int size : {1, 2, 3}) {
        ConcurrentCircularQueue<int> queue(size);
        for (int lap = 0; lap < 3; ++lap) {
            for (int value = 1; value <= size; ++value) EXPECT_TRUE(queue.TryEnqueue(value));
            EXPECT_FALSE(queue.TryEnqueue(0));
            for (int value = 1; value <= size; ++value) EXPECT_EQ(queue.Dequeue(), value);
            int none = 7;
            EXPECT_FALSE(queue.TryDequeue(none));
            // A failed dequeue overwrites its output with the default value.
            EXPECT_EQ(none, 0);
        }
    }
    EXPECT_THROW(ConcurrentCircularQueue<int>(0), ArgumentOutOfRangeException);
}

TEST(ConcurrentCircularQueue, LosesNothingAcrossThreads) {
    constexpr int Pairs = 3, PerThread = 2000;
    // The elements can only be moved, and 64 slots for 2000 items per producer make both sides
    // wait for each other.
    ConcurrentCircularQueue<std::unique_ptr<int>> queue(64);
    std::vector<int> seen(Pairs * PerThread);
    std::vector<std::jthread> threads;
    for (int pair = 0; pair < Pairs; ++pair) {
        threads.emplace_back([&, pair] {
            for (int index = 0; index < PerThread; ++index)
                queue.Enqueue(std::make_unique<int>(pair * PerThread + index));
        });
        threads.emplace_back([&] {
            // No lock is needed while each value is delivered once, as every counter then belongs
            // to a single consumer.
            for (int index = 0; index < PerThread; ++index) ++seen[*queue.Dequeue()];
        });
    }
    // Destroying the threads joins them, so the counters are complete before they are read.
    threads.clear();
    EXPECT_THAT(seen, Each(1));
}

TEST(SlidingCollections, ForgetTheOldest) {
    SlidingWindow<char> window(4);
    window.Set(5, 'a');
    // 9 is four past 5, so it pushes 5 out of the window. Unsetting 5 afterwards must not remove
    // 9, which has taken its place.
    window.Set(9, 'b');
    window.Unset(5);
    char value = 0;
    EXPECT_FALSE(window.Contains(5) || window.Contains(-1));
    EXPECT_TRUE(window.TryGet(9, value) && value == 'b');

    SlidingSet<char> set(2);
    std::string accepted;
    // With room for two letters, z pushes out x, so the final x is accepted again, while the
    // second y is still remembered and refused.
    for (const char letter : std::string("xxyzyx")) accepted += set.TrySet(letter) ? letter : '-';
    EXPECT_EQ(accepted, "x-yz-x");
}

TEST(ListNode, MovesWithinItsListAndLeavesWhenDestroyed) {
    struct Node : ListNode<Node> {
    } first, second;
    Node::ListOwner list, other;
    list.Append(first);
    {
        Node passing;
        list.Append(passing);
        list.Append(second);
        // Appending a node that is already in the list moves it to the end, giving passing,
        // second, first. The scope then ends and passing unlinks itself.
        list.Append(first);
    }
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.First() == &second && second.Next() == &first && first.Prev() == &second && !first.Next());
    EXPECT_THROW(other.Append(first), Exception);
}

struct Pooled : IPooledObject<Pooled> {
    // The pool hands over the action that brings the item back; the test calls it in place of
    // Return.
    void SetReturnToPoolAction(ReturnAction action) override { giveBack = std::move(action); }
    void Dispose() override { disposed = true; }

    ReturnAction giveBack;
    bool disposed = false;
};

TEST(DefaultObjectPool, SharesWhatAThreadCannotKeepAndDisposesTheRest) {
    int made = 0;
    // Up to 3 items are shared and 4 cached per thread. Nine returns from one thread therefore
    // keep 4 + 3 and dispose 2.
    DefaultObjectPool<Pooled> pool([&] { return ++made, std::make_shared<Pooled>(); }, 3, 4);
    std::vector<std::shared_ptr<Pooled>> items;
    for (int count = 0; count < 9; ++count) items.push_back(pool.Rent());
    for (const auto& item : items) item->giveBack(item);
    const auto disposedCount = [&] {
        return std::ranges::count_if(items, [](const auto& item) { return item->disposed; });
    };
    EXPECT_EQ(disposedCount(), 2);

    // A new thread has an empty cache, so its three rentals drain the shared store without making
    // anything.
    std::jthread([&] {
        for (int count = 0; count < 3; ++count) EXPECT_FALSE(pool.Rent()->disposed);
    }).join();
    EXPECT_EQ(made, 9);
    pool.Dispose();
    // Disposing the pool leaves this thread's cached items undisposed. One of them can still be
    // rented, but returning it now disposes it, which makes 3.
    pool.Return(pool.Rent());
    EXPECT_EQ(disposedCount(), 3);
}

TEST(DefaultObjectPool, WithoutAThreadCacheEveryReturnIsSharedOrDisposed) {
    int made = 0;
    DefaultObjectPool<Pooled> pool([&] { return ++made, std::make_shared<Pooled>(); }, 1, 0);
    // With no thread cache and one shared place, the first return is kept and the second is
    // disposed.
    const auto first = pool.Rent(), second = pool.Rent();
    pool.Return(first);
    pool.Return(second);
    EXPECT_FALSE(first->disposed);
    EXPECT_TRUE(second->disposed);
    EXPECT_EQ(pool.Rent(), first);
    EXPECT_EQ(made, 2);
}

TEST(MemoryManager, RecyclesClearedBlocksAndRefusesDeadOnes) {
    const LogLines warnings(CoreLogging::OnWarningLog()), infos(CoreLogging::OnInfoLog());
    MemoryManager manager({.HeapMemoryPoolSize = 1});
    // Sizes are rounded up: 100 gives a buffer of 128 bytes and 0 gives the smallest one, 64.
    const auto large = manager.AllocHeapMemory(100), small = manager.AllocHeapMemory(0);
    EXPECT_EQ(small->Buffer().size(), 64u);
    // Dirties the last byte, far beyond the ten bytes requested later, to show that the whole
    // block is cleared on reuse.
    large->Buffer()[127] = 1;
    manager.Free(large);
    // The single place in the pool is already taken by large, so this block is let go with a
    // warning.
    manager.Free(small);
    EXPECT_FAILS(manager.Free(large), "Cannot deallocate already dead memory");
    EXPECT_FAILS(large->Buffer(), "Cannot access dead memory.");

    const auto wrapper = manager.AllocMemoryWrapper(manager.AllocHeapMemory(10));
    EXPECT_EQ(wrapper->AllocatedMemory(), large);
    // The segment covers the ten bytes asked for, although the recycled block is larger.
    EXPECT_EQ(large->ArraySegment().size(), 10u);
    EXPECT_THAT(large->Buffer(), testing::ElementsAreArray(Bytes(128)));
    // Freeing a wrapper and freeing its memory are separate steps, and both are needed before the
    // next allocation can reuse the pair.
    manager.Free(large);
    manager.Free(wrapper);
    Bytes caller(4);
    EXPECT_EQ(manager.AllocMemoryWrapper(manager.AllocHeapMemory(10), MutableByteSpan(caller)), wrapper);
    EXPECT_TRUE(wrapper->AllocatedMemory() == large && wrapper->DirectMemory()->data() == caller.data());
    manager.Free(large);
    manager.Free(wrapper);
    // Never freed, so that Release has a leak to report.
    manager.AllocHeapPointers(3);
    manager.Release();
    EXPECT_THAT(
        warnings,
        ElementsAre(EndsWith("The queue is full. The memory will be given to the garbage collector. [HEAP MEMORY]"),
                    "HeapPointers was just leaked from the MemoryManager [PointerLength=64] [VirtualOffset=0] "
                    "[VirtualCount=3]"));
    EXPECT_THAT(infos.back(), EndsWith("[MemoryWrappers=1] [HeapPointers=0] [HeapMemories=1]"));
}

TEST(MemoryManager, SuspectsALeakOnce) {
    const LogLines warnings(CoreLogging::OnWarningLog());
    MemoryManager manager({});
    for (int count = 1; count <= 2000; ++count) {
        // Nothing is freed, so the number of blocks handed out only climbs. The warning comes at
        // the 1024th, and the 976 after it bring no second one.
        manager.AllocHeapMemory(1)->ReleasedToGC = true;
        ASSERT_EQ(warnings.size(), count < 1024 ? 0u : 1u);
    }
}

}  // namespace
