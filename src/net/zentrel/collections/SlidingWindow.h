#pragma once

#include <unordered_set>

#include "net/zentrel/base/Utility.h"

namespace Zentrel {

/// Values by sequence number, each kept until a later number needs its slot.
template <class T>
class SlidingWindow {
public:
    explicit SlidingWindow(int size) : slots(size > 0 ? size : throw ArgumentOutOfRangeException("size")) {}

    void Set(int index, T value) { slots[SlotOf(index)] = {index, std::move(value)}; }
    void Unset(int index) {
        if (Contains(index)) slots[SlotOf(index)] = {};
    }
    bool Contains(int index) const { return slots[SlotOf(index)].index == index; }
    bool TryGet(int index, T& value) const {
        value = Contains(index) ? slots[SlotOf(index)].value : T{};
        return Contains(index);
    }

private:
    struct Slot {
        std::optional<int> index;
        T value{};
    };

    int SlotOf(int index) const { return NumberHelpers::WrapMod(index, static_cast<int>(slots.size())); }

    std::vector<Slot> slots;
};

/// The most recent distinct values, for spotting duplicates.
template <class T>
class SlidingSet {
public:
    explicit SlidingSet(int size) : slots(size > 0 ? size : throw ArgumentOutOfRangeException("size")) {}

    /// False when the value is still remembered.
    bool TrySet(const T& value) {
        if (!remembered.insert(value).second) return false;
        if (slots[head]) remembered.erase(*slots[head]);
        slots[head] = value;
        head = (head + 1) % slots.size();
        return true;
    }

private:
    std::vector<std::optional<T>> slots;
    std::unordered_set<T> remembered;
    size_t head = 0;
};

}  // namespace Zentrel
