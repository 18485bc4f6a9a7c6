#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Declares an enumeration together with its names, in a namespace:
///
///     NAMED_ENUM(Weather, Clear, Rain = 10, Storm);
///
/// Values are written as decimal or hexadecimal numbers, or as the name of an earlier value.
#define NAMED_ENUM(Type, ...)              \
    enum class Type : int { __VA_ARGS__ }; \
    ENUM_NAMES_IMPL(inline, Type, #__VA_ARGS__)

/// The same inside a class.
#define NESTED_ENUM(Type, ...)             \
    enum class Type : int { __VA_ARGS__ }; \
    ENUM_NAMES_IMPL(friend, Type, #__VA_ARGS__)

#define ENUM_NAMES_IMPL(linkage, Type, text)                                \
    [[maybe_unused]] linkage const ::Engine::EnumNames& NamesOfEnum(Type) { \
        static const ::Engine::EnumNames names(#Type, text);                \
        return names;                                                       \
    }                                                                       \
    static_assert(true)

namespace Engine {

/// The names of one enumeration, in the order of declaration.
class EnumNames {
public:
    struct Entry {
        std::string_view name;
        int value;
    };

    EnumNames(std::string_view typeName, std::string_view declaration);

    std::string_view TypeName() const { return typeName; }
    std::span<const Entry> Entries() const { return entries; }
    bool Contains(int value) const;
    /// The value's first name, or its number when it has none.
    std::string Name(int value) const;
    /// Reads a name or any number, named or not; white space around it is ignored.
    std::optional<int> TryParse(std::string_view text, bool ignoreCase = false) const;
    /// Throws std::invalid_argument, which lists the names.
    int Parse(std::string_view text, bool ignoreCase = false) const;

private:
    std::string_view typeName;
    std::vector<Entry> entries;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { NamesOfEnum(value); };

template <NamedEnum E>
std::string EnumName(E value) {
    return NamesOfEnum(value).Name(static_cast<int>(value));
}

template <NamedEnum E>
bool IsNamed(E value) {
    return NamesOfEnum(value).Contains(static_cast<int>(value));
}

template <NamedEnum E>
std::optional<E> TryParseEnum(std::string_view text, bool ignoreCase = false) {
    if (auto value = NamesOfEnum(E{}).TryParse(text, ignoreCase)) return static_cast<E>(*value);
    return std::nullopt;
}

template <NamedEnum E>
E ParseEnum(std::string_view text, bool ignoreCase = false) {
    return static_cast<E>(NamesOfEnum(E{}).Parse(text, ignoreCase));
}

/// All values, in the order of declaration.
template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const auto& entry : NamesOfEnum(E{}).Entries()) values.push_back(static_cast<E>(entry.value));
    return values;
}

template <class E>
    requires std::is_enum_v<E>
constexpr int ToInt(E value) {
    return static_cast<int>(value);
}

}  // namespace Engine
