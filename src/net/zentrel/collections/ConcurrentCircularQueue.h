#pragma once

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "net/zentrel/base/Errors.h"

namespace Zentrel {

/// A bounded queue for any number of producers and consumers, without locks and without allocation once it is made.
template <class T>
class ConcurrentCircularQueue {
public:
    explicit ConcurrentCircularQueue(int size) : slots(size > 0 ? size : throw ArgumentOutOfRangeException("size")) {
        for (size_t index = 0; index < slots.size(); ++index) slots[index].turn = TurnToWrite(index);
    }

    /// A snapshot.
    int Count() const {
        const uint64_t read = readHead;
        return static_cast<int>(writeHead - read);
    }

    /// False when it is full; the element is then untouched.
    template <class Element = T>
    bool TryEnqueue(Element&& element) {
        uint64_t head;
        Slot* slot = Claim(writeHead, head, TurnToWrite);
        if (!slot) return false;
        slot->element = std::forward<Element>(element);
        slot->turn = TurnToRead(head);
        return true;
    }

    /// False, with an empty element, when there is none.
    bool TryDequeue(T& element) {
        uint64_t head;
        Slot* slot = Claim(readHead, head, TurnToRead);
        element = slot ? std::exchange(slot->element, T{}) : T{};
        if (slot) slot->turn = TurnToWrite(head + slots.size());
        return slot != nullptr;
    }

    /// These wait, spinning.
    void Enqueue(T element) {
        while (!TryEnqueue(std::move(element))) std::this_thread::yield();
    }
    T Dequeue() {
        T element;
        while (!TryDequeue(element)) std::this_thread::yield();
        return element;
    }

private:
    struct Slot {
        std::atomic<uint64_t> turn;
        T element{};
    };

    // Even and odd, so that "written" never looks like "free for the next write", even in a queue of one slot.
    static uint64_t TurnToWrite(uint64_t head) { return 2 * head; }
    static uint64_t TurnToRead(uint64_t head) { return 2 * head + 1; }

    /// Moves a head past its slot when it is that head's turn there; null when the other side has yet to act.
    Slot* Claim(std::atomic<uint64_t>& shared, uint64_t& head, uint64_t (*turnOf)(uint64_t)) {
        for (;;) {
            head = shared;
            Slot& slot = slots[head % slots.size()];
            const uint64_t turn = slot.turn;
            if (turn < turnOf(head)) return nullptr;
            if (turn == turnOf(head) && shared.compare_exchange_weak(head, head + 1)) return &slot;
        }
    }

    std::vector<Slot> slots;
    std::atomic<uint64_t> writeHead = 0;
    std::atomic<uint64_t> readHead = 0;
};

}  // namespace Zentrel
