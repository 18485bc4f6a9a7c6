#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <ranges>
#include <typeinfo>

#include "net/zentrel/base/PreValidations.h"
#include "net/zentrel/base/Values.h"

namespace Zentrel {

/// Without the white space at either end.
std::string_view Trimmed(std::string_view text);

/// The name as the source spells it, with its namespaces.
std::string TypeName(const std::type_info& type);

/// Orders numbers that wrap around: of two, the later is the one less than half the range ahead.
template <std::unsigned_integral T>
struct SeqNumberHelper {
    static constexpr bool Less(T x, T y) { return Distance(x, y) > 0; }
    static constexpr bool LessOrEqual(T x, T y) { return Distance(x, y) >= 0; }
    static constexpr bool Greater(T x, T y) { return Distance(x, y) < 0; }
    static constexpr bool GreaterOrEqual(T x, T y) { return Distance(x, y) <= 0; }
    static constexpr int Compare(T x, T y) { return x == y ? 0 : Greater(x, y) ? 1 : -1; }

private:
    static constexpr auto Distance(T x, T y) { return static_cast<std::make_signed_t<T>>(static_cast<T>(y - x)); }
};
using SeqNumberHelper16 = SeqNumberHelper<uint16_t>;
using SeqNumberHelper32 = SeqNumberHelper<uint32_t>;
using SeqNumberHelper64 = SeqNumberHelper<uint64_t>;

namespace Utility {

constexpr std::string_view HexAlphabet = "0123456789ABCDEFabcdef";

template <class T>
void Swap(T& lhs, T& rhs) {
    std::swap(lhs, rhs);
}

/// "x" and two digits a byte. A limit of 0 is none.
std::string Hexify(ByteSpan bytes, int lengthLimit = 0);
Bytes Unhexify(std::string_view hexString);
int HexCharToInteger(char character);
bool IsHexCharacter(char character);

/// Sorts the list in place and returns it without repeats and absent items. The comparer answers <0, 0 or >0.
template <class T, class Comparer>
std::vector<T> ToFlattenList(std::vector<T>& list, Comparer comparer) {
    // A merge sort stays in bounds even with a comparer that is no strict order, as those of sequence numbers are not.
    std::ranges::stable_sort(list, [&](const T& a, const T& b) { return comparer(a, b) < 0; });
    std::vector<T> flattened;
    for (const T& item : list) {
        if constexpr (requires { !item, *item; }) {
            if (!item) continue;
        }
        if (flattened.empty() || comparer(flattened.back(), item) != 0) flattened.push_back(item);
    }
    return flattened;
}

/// The date after "+build" in a version text such as "1.0.10+build20200502103045"; the earliest date without one.
DateTime BuildDateOf(std::string_view informationalVersion);
/// The version's numbers; none unless it is two to four of them with dots between.
std::vector<int> VersionOf(std::string_view fileVersion);

DateTime ApplicationBuildDateUTC();
DateTime ApplicationBuildDate();
const std::vector<int>& ApplicationVersion();
std::string ApplicationVersionAsString();

}  // namespace Utility

namespace CollectionHelpers {

template <class T>
concept Sequence = std::ranges::range<T> && !std::convertible_to<T, std::string_view>;

template <class A, class B>
bool Equals(const A& first, const B& second) {
    if constexpr (Sequence<A> && Sequence<B>) {
        return std::ranges::equal(first, second, [](const auto& a, const auto& b) { return Equals(a, b); });
    } else if constexpr (Sequence<A> || Sequence<B>) {
        return false;
    } else {
        return first == second;
    }
}

template <class T>
int GetHashCode(const T& value) {
    if constexpr (Sequence<T>) {
        constexpr uint32_t Multiplier = 397;
        uint32_t hash = 0;
        for (const auto& element : value) hash = static_cast<uint32_t>(GetHashCode(element)) ^ (hash * Multiplier);
        return static_cast<int>(hash);
    } else if constexpr (requires { value.has_value(); }) {
        return value ? GetHashCode(*value) : 0;
    } else if constexpr (requires { value.GetHashCode(); }) {
        return value.GetHashCode();
    } else {
        const uint64_t hash = std::hash<T>{}(value);
        return static_cast<int>(sizeof(T) > sizeof(int) ? hash ^ (hash >> 32) : hash);
    }
}

template <class T, class Comparer>
std::vector<T> ToUniqueList(std::vector<T>& list, Comparer comparer) {
    return Utility::ToFlattenList(list, PreValidations::CheckNotNull(comparer, "comparer"));
}

}  // namespace CollectionHelpers

namespace EnumerableExtensions {

/// The action takes an element, or an element and its index.
template <std::ranges::range Range, class Action>
void Each(Range&& source, Action action) {
    [[maybe_unused]] int index = 0;
    for (auto&& element : source) {
        if constexpr (std::invocable<Action, decltype(element), int>) {
            action(element, index++);
        } else {
            action(element);
        }
    }
}

template <class... Items>
auto FromItems(Items... items) {
    return std::array{std::move(items)...};
}

}  // namespace EnumerableExtensions

namespace NumberHelpers {

/// The remainder in 0..m-1, for a negative x too.
constexpr int WrapMod(int64_t x, int m) {
    const int remainder = static_cast<int>(x % m);
    return remainder < 0 ? remainder + m : remainder;
}

/// Cuts toward zero. What does not fit becomes the nearest that does, and what is not a number 0.
constexpr int64_t Truncate(double value) {
    constexpr double Limit = 0x1p63;
    if (value > -Limit && value < Limit) return static_cast<int64_t>(value);
    return value > 0 ? INT64_MAX : value < 0 ? INT64_MIN : 0;
}

/// The whole text as one number, whatever the locale.
template <class Number>
std::optional<Number> TryParse(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

}  // namespace NumberHelpers

namespace IntExtensions {

constexpr int Digits(int n) { return n < 10 ? 1 : 1 + Digits(n / 10); }

}  // namespace IntExtensions

namespace XUtil {

/// Asks a sink for a writable block and makes sure that it gave one.
template <class BufferWriter>
auto GetMemoryCheckResult(BufferWriter& bufferWriter, int size = 0) {
    auto memory = bufferWriter.GetMemory(size);
    if (memory.empty()) {
        throw InvalidOperationException(
            "The underlying IBufferWriter<byte>.GetMemory(int) method returned an empty memory block, which is not "
            "allowed. This is a bug in " +
            TypeName(typeid(bufferWriter)));
    }
    return memory;
}

}  // namespace XUtil

/// A base for a class with one instance, made and initialised on first use. For one thread only.
template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;
    virtual void Init() {}

    static T& Instance() {
        static std::optional<T> instance;
        if (!instance) instance.emplace().Init();
        return *instance;
    }
};

/// Marks a member for tools that should pass it over.
struct IgnoreAttribute {};

}  // namespace Zentrel
