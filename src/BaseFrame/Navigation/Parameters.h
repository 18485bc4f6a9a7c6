#pragma once

#include <any>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "BaseFrame/Namespace.h"

namespace BaseFrame {

/// The arguments of a push: values of any type by key.
///
///     PushPopup(Popup::Message, {{"explain", text}, {"cancel", true}});
///
/// Copies share one dictionary, so what a view adds while it is prepared or pushed reaches its sub views.
/// Enumerations and integers of any width can be read as each other; other values only as their own type.
class Parameters {
public:
    struct Entry {
        template <class T>
        Entry(std::string key, T value) : Key(std::move(key)), Value(Store(std::move(value))) {}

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
        (*_values)[std::move(key)] = Store(std::move(value));
        return *this;
    }
    /// Throws std::invalid_argument for a key that both hold.
    void AddAll(const Parameters& other);
    void Remove(std::string_view key);
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    /// A push by the navigation never has empty parameters; a sub view that is pushed by hand may.
    bool IsEmpty() const { return _values->empty(); }

    /// A missing number, flag or enumeration throws std::out_of_range; anything else that is missing reads as empty.
    /// A value of another type throws std::invalid_argument.
    template <class T>
    T GetValue(std::string_view key) const {
        if (const std::any* value = Find(key)) return Read<T>(key, *value);
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || !std::is_default_constructible_v<T>) {
            ThrowMissing(key);
        } else {
            return T{};
        }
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
    static constexpr bool IsWhole = std::is_enum_v<T> || (std::is_integral_v<T> && !std::is_same_v<T, bool>);

    template <class T>
    static std::any Store(T value) {
        if constexpr (IsWhole<T>) {
            return static_cast<std::int64_t>(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<double>(value);
        } else if constexpr (std::is_convertible_v<T, std::string_view>) {
            return std::string(std::move(value));
        } else {
            return value;
        }
    }

    template <class T>
    static T Read(std::string_view key, const std::any& value) {
        if constexpr (std::is_enum_v<T>) {
            return static_cast<T>(Read<std::underlying_type_t<T>>(key, value));
        } else if constexpr (IsWhole<T>) {
            const auto whole = Exactly<std::int64_t>(key, value);
            if (!std::in_range<T>(whole)) ThrowWrongType(key);
            return static_cast<T>(whole);
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(Exactly<double>(key, value));
        } else {
            return Exactly<T>(key, value);
        }
    }

    template <class T>
    static const T& Exactly(std::string_view key, const std::any& value) {
        const T* typed = std::any_cast<T>(&value);
        if (!typed) ThrowWrongType(key);
        return *typed;
    }

    const std::any* Find(std::string_view key) const;
    [[noreturn]] static void ThrowMissing(std::string_view key);
    [[noreturn]] static void ThrowWrongType(std::string_view key);

    std::shared_ptr<Values> _values = std::make_shared<Values>();
};

}  // namespace BaseFrame
