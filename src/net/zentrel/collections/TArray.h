#pragma once

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

#include "net/zentrel/base/PreValidations.h"
#include "net/zentrel/base/Values.h"

namespace Zentrel {

enum class BufferGrowingMode { Normal, ForSpeed, ForMemoryUsage };

/// A growable array that keeps its storage when it shrinks and can start out in a caller's buffer.
/// A failed operation changes nothing. A copy has storage of its own.
template <class T>
class TArray {
public:
    using Source = std::span<const T>;

    TArray() = default;
    TArray(const TArray& other) : GrowingMode(other.GrowingMode) { AddRange(other.Span()); }
    TArray(TArray&& other) noexcept { Swap(other); }
    TArray& operator=(TArray other) noexcept {
        Swap(other);
        return *this;
    }
    TArray Clone() const { return *this; }

    /// The whole storage, stale slots included.
    std::span<T> Data() { return storage; }
    Source Data() const { return storage; }
    /// The elements.
    std::span<T> Span() { return storage.first(count); }
    Source Span() const { return storage.first(count); }
    int Count() const { return count; }
    int Capacity() const { return static_cast<int>(storage.size()); }

    T& operator[](int index) { return storage[BoundCheck(index)]; }
    const T& operator[](int index) const { return storage[BoundCheck(index)]; }
    bool operator==(const TArray& other) const { return std::ranges::equal(Span(), other.Span()); }

    int BoundCheck(int index) const {
        if (index < 0 || index >= count) {
            throw IndexOutOfRangeException(std::to_string(index) + " / " + std::to_string(count));
        }
        return index;
    }

    void SetCount(int newCount) {
        if (newCount < 0) throw ArgumentException("negative array length: " + std::to_string(newCount));
        if (newCount > Capacity()) Reallocate(CalcAppropriateCapacity(newCount));
        count = newCount;
    }
    void Clear() { SetCount(0); }

    int CalcAppropriateCapacity(int desired) const {
        const auto withSpare = [&](int spare) { return desired + std::min(spare, INT_MAX - desired); };
        switch (GrowingMode) {
            case BufferGrowingMode::Normal: return withSpare(std::clamp(count / 8, 4, 1024));
            case BufferGrowingMode::ForSpeed: return withSpare(std::max(count / 8, 64));
            case BufferGrowingMode::ForMemoryUsage: return desired;
        }
        throw ArgumentException("unknown growing mode");
    }

    void Add(T value) { Insert(count, std::move(value)); }
    void AddRange(Source data) { InsertRange(count, data); }
    void AddRange(Source data, int length) { InsertRange(count, data, 0, length); }
    void AddRange(Source data, int offset, int length) { InsertRange(count, data, offset, length); }
    void AddUninitialized(int length) { InsertUninitialized(count, length); }

    void Insert(int pos, T value) {
        PreValidations::CheckNotNull(value, "value");
        InsertUninitialized(pos, 1);
        storage[pos] = std::move(value);
    }
    void InsertRange(int pos, T value) { Insert(pos, std::move(value)); }
    void InsertRange(int pos, Source data, int length) { InsertRange(pos, data, 0, length); }
    void InsertRange(int pos, Source data, int offset, int length) {
        InsertRange(pos, PreValidations::CheckRange(data, offset, length));
    }
    void InsertRange(int pos, Source data) {
        if (IsOwnStorage(data)) return InsertRange(pos, Clone(data).Span());
        InsertUninitialized(pos, static_cast<int>(data.size()));
        std::ranges::copy(data, storage.begin() + pos);
    }

    void InsertUninitialized(int pos, int length) {
        PreValidations::CheckArgument(pos >= 0 && pos <= count && PreValidations::IsWithin(count, length, INT_MAX));
        if (length == 0) return;
        SetCount(count + length);
        std::copy_backward(storage.begin() + pos, storage.begin() + count - length, storage.begin() + count);
    }

    void RemoveRange(int pos, int lengthToRemove) {
        PreValidations::CheckArgument(!storage.empty() && PreValidations::IsWithin(pos, lengthToRemove, count));
        if (lengthToRemove == 0) return;
        std::copy(storage.begin() + pos + lengthToRemove, storage.begin() + count, storage.begin() + pos);
        count -= lengthToRemove;
    }

    /// The buffer stays the caller's, and is used until the array outgrows it.
    void UseExternalBuffer(std::span<T> buffer, int capacity) {
        if (!storage.empty()) throw Exception("TArray.UseExternalBuffer");
        if (capacity < 0) throw ArgumentException("negative capacity: " + std::to_string(capacity));
        if (!buffer.empty()) storage = PreValidations::CheckRange(buffer, 0, capacity);
    }

    BufferGrowingMode GrowingMode = BufferGrowingMode::Normal;

private:
    static TArray Clone(Source data) {
        TArray copy;
        copy.AddRange(data);
        return copy;
    }

    bool IsOwnStorage(Source data) const {
        const std::less<const T*> before;
        return !before(data.data(), storage.data()) && before(data.data(), storage.data() + storage.size());
    }

    void Reallocate(int capacity) {
        auto grown = std::make_unique<T[]>(capacity);
        std::ranges::copy(storage, grown.get());
        owned = std::move(grown);
        storage = {owned.get(), static_cast<size_t>(capacity)};
    }

    void Swap(TArray& other) noexcept {
        std::swap(GrowingMode, other.GrowingMode);
        std::swap(owned, other.owned);
        std::swap(storage, other.storage);
        std::swap(count, other.count);
    }

    std::unique_ptr<T[]> owned;
    std::span<T> storage;
    int count = 0;
};

class ByteArray : public TArray<uint8_t> {
public:
    ByteArray() = default;
    explicit ByteArray(ByteSpan data) { AddRange(data); }
    ByteArray(ByteSpan data, int length) { AddRange(data, length); }
    ByteArray(ByteSpan data, int offset, int length) { AddRange(data, offset, length); }
    explicit ByteArray(int initialUninitializedLength) { SetCount(initialUninitializedLength); }

    static const ByteArray& Empty() {
        static const ByteArray empty;
        return empty;
    }

    ByteArray Clone() const { return *this; }
    std::string ToString() const { return ToBase64(Span()); }
};

}  // namespace Zentrel
