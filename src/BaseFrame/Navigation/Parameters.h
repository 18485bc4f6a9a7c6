#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "BaseFrame/Namespace.h"

namespace BaseFrame {

/// The arguments of a push: values of any type by key.
///
///     PushPopup(Popup::Message, {{"explain", text}, {"cancel", true}});
///
/// Copies share one dictionary, so what a view adds while it is prepared or pushed reaches its sub views, and a view
/// or a message may keep its parameters after the push: nothing empties them for reuse while a copy is held.
/// A value reads as the type it was stored as, with two allowances. Whole numbers of any width read as each other
/// while the value fits, since serials and the server's shortcut values are 64-bit where screens count in int. An
/// enumeration reads as itself or as a whole number, and a whole number as an enumeration, but one enumeration never
/// reads as another. Text is stored as std::string.
class Parameters {
public:
    struct Entry {
        template <class T>
        Entry(std::string key, T value) : Key(std::move(key)), Value(Store(Key, std::move(value))) {}

        std::string Key;
        std::any Value;
    };

    Parameters() = default;
    Parameters(std::initializer_list<Entry> entries);
    // No move operations: a moved-from copy would be left without a dictionary.
    Parameters(const Parameters&) = default;
    Parameters& operator=(const Parameters&) = default;

    template <class T>
    Parameters& Set(std::string key, T value) {
        std::any stored = Store(key, std::move(value));
        (*_values)[std::move(key)] = std::move(stored);
        return *this;
    }
    /// Throws std::invalid_argument for a key that both hold.
    void AddAll(const Parameters& other);
    void Remove(std::string_view key);
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    /// A push by the navigation never has empty parameters; a sub view that is pushed by hand may.
    bool IsEmpty() const { return _values->empty(); }

    /// A missing key reads as none for a type that has one (text, lists, pointers, references, callbacks, optionals)
    /// and throws std::out_of_range for any other: a number, flag, enumeration or record needs its key, and a caller
    /// that may lack it reads with GetValueOrDefault. A value of another type throws std::invalid_argument.
    template <class T>
    T GetValue(std::string_view key) const {
        if (const std::any* value = Find(key)) return Read<T>(key, *value);
        if constexpr (!HasNone<T>) ThrowMissing(key);
        return T{};
    }

    template <class T>
    T GetValueOrDefault(std::string_view key, T fallback = {}) const {
        const std::any* value = Find(key);
        return value ? Read<T>(key, *value) : fallback;
    }
    std::string GetValueOrDefault(std::string_view key, const char* fallback) const {
        return GetValueOrDefault<std::string>(key, std::string(fallback));
    }

private:
    using Values = std::map<std::string, std::any, std::less<>>;

    template <class T>
    static constexpr bool IsWhole = std::is_integral_v<T> && !std::is_same_v<T, bool>;

    /// Whether a type has an empty value to read for a missing key: empty text or list, a null pointer or callback.
    template <class T>
    static constexpr bool HasNone =
        !std::is_arithmetic_v<T> && !std::is_enum_v<T> && std::is_default_constructible_v<T> &&
        (std::is_constructible_v<bool, const T&> || requires(const T& value) {
            { value.empty() } -> std::same_as<bool>;
        });

    /// An enumeration keeps its type beside its value.
    struct Enumerated {
        std::type_index Type;
        std::int64_t Value;
    };

    template <class T>
    static std::any Store(std::string_view key, T value) {
        if constexpr (std::is_enum_v<T>) {
            return Enumerated{typeid(T), static_cast<std::int64_t>(value)};
        } else if constexpr (IsWhole<T>) {
            if (!std::in_range<std::int64_t>(value)) ThrowWrongType(key);
            return static_cast<std::int64_t>(value);
        } else if constexpr (std::is_convertible_v<T, std::string_view> && !std::is_same_v<T, std::string>) {
            return std::string(std::string_view(value));
        } else {
            return value;
        }
    }

    template <class T>
    static T Read(std::string_view key, const std::any& value) {
        if constexpr (std::is_enum_v<T> || IsWhole<T>) {
            using Whole =
                typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
            const auto* enumerated = std::any_cast<Enumerated>(&value);
            const auto* whole = enumerated ? &enumerated->Value : std::any_cast<std::int64_t>(&value);
            const bool otherEnumeration = std::is_enum_v<T> && enumerated && enumerated->Type != typeid(T);
            if (!whole || otherEnumeration || !std::in_range<Whole>(*whole)) ThrowWrongType(key);
            return static_cast<T>(*whole);
        } else {
            const T* typed = std::any_cast<T>(&value);
            if (!typed) ThrowWrongType(key);
            return *typed;
        }
    }

    const std::any* Find(std::string_view key) const;
    [[noreturn]] static void ThrowMissing(std::string_view key);
    [[noreturn]] static void ThrowWrongType(std::string_view key);

    std::shared_ptr<Values> _values = std::make_shared<Values>();
};

}  // namespace BaseFrame
