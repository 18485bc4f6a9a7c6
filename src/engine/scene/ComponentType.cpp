/*
 * Turns template text into values and keeps the registry through which component classes and their
 * members are found by name. Registered describe functions wait in a list until Find runs them and
 * enters each type under its class name and tags. A type starts with its base's members and adds
 * its own behind them, an order that lookup and copying rely on. Text that does not parse in full
 * is refused with std::invalid_argument.
 */
#include "engine/scene/ComponentType.h"

#include <fmt/format.h>

#include <charconv>
#include <map>

namespace Engine {
namespace {

constexpr std::string_view Spaces = " \t\r\n";

// A static inside a function, since Register runs while the statics of other source files are
// being initialised, in no fixed order between files. It is thus built on first use.
std::vector<const ComponentType& (*)()>& Undescribed() {
    static std::vector<const ComponentType& (*)()> describers;
    return describers;
}

std::map<std::string, Color, std::less<>>& NamedColors() {
    static std::map<std::string, Color, std::less<>> colors{
        {"white", Color::White()}, {"black", Color::Black()}, {"clear", Color::Clear()}};
    return colors;
}

// Trims each item and drops blank ones: "a, ,b," split at commas gives "a" and "b". The items are
// views into the text, which must outlive them.
std::vector<std::string_view> Items(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> items;
    while (!text.empty()) {
        const auto end = std::min(text.find_first_of(separators), text.size());
        const std::string_view item = text.substr(0, end);
        if (const auto first = item.find_first_not_of(Spaces); first != item.npos) {
            items.push_back(item.substr(first, item.find_last_not_of(Spaces) - first + 1));
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return items;
}

[[noreturn]] void Refuse(std::string_view text, std::string_view expected) {
    throw std::invalid_argument(fmt::format("\"{}\" is not {}", text, expected));
}

template <class Number, class... Base>
void ParseNumber(std::string_view text, Number& value, std::string_view expected, Base... base) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base...);
    // The whole text has to be used up: "12px" parses as 12 but stops at the "p", so it is
    // refused.
    if (error != std::errc{} || end != text.data() + text.size()) Refuse(text, expected);
}

template <class Vector>
void ParseVector(std::string_view text, Vector& value) {
    const auto items = Items(text, Spaces);
    if (items.size() != 1 && items.size() != Vector::length())
        Refuse(text, fmt::format("{} numbers", Vector::length()));
    // With one item the index is always 0, so "2" fills a Vector3 with 2, 2, 2; with three items
    // each axis takes its own. Other counts, including an empty text, were refused above.
    for (int axis = 0; axis < Vector::length(); ++axis) ParseValue(items[axis % items.size()], value[axis]);
}

}  // namespace

void ParseValue(std::string_view text, bool& value) {
    if (text != "true" && text != "false" && text != "1" && text != "0") Refuse(text, "true or false");
    value = text == "true" || text == "1";
}

void ParseValue(std::string_view text, int& value) { ParseNumber(text, value, "a whole number"); }
void ParseValue(std::string_view text, std::int64_t& value) { ParseNumber(text, value, "a whole number"); }
void ParseValue(std::string_view text, float& value) { ParseNumber(text, value, "a number"); }
void ParseValue(std::string_view text, double& value) { ParseNumber(text, value, "a number"); }
void ParseValue(std::string_view text, std::string& value) { value = text; }
void ParseValue(std::string_view text, Vector2& value) { ParseVector(text, value); }
void ParseValue(std::string_view text, Vector3& value) { ParseVector(text, value); }
void ParseValue(std::string_view text, Vector4& value) { ParseVector(text, value); }

void ParseValue(std::string_view text, Color& value) {
    constexpr std::string_view Expected = "a colour (#RRGGBB, #RRGGBBAA or a name of the theme)";
    const auto items = Items(text, " /");
    if (items.empty() || items.size() > 2) Refuse(text, Expected);
    const std::string_view name = items[0];
    if (const auto named = NamedColors().find(name); named != NamedColors().end()) {
        value = named->second;
    } else if (name[0] == '#' && (name.size() == 7 || name.size() == 9)) {
        std::uint32_t bits = 0;
        ParseNumber(name.substr(1), bits, Expected, 16);
        // Eight digits carry the alpha in the lowest byte: "#FF000080" gives FF0000 after the
        // shift and 128 / 255, about 0.5, as alpha.
        value = name.size() == 7 ? Color::Hex(bits) : Color::Hex(bits >> 8, static_cast<float>(bits & 255) / 255);
    } else {
        Refuse(text, Expected);
    }
    // A second item replaces whatever alpha the colour had, so "white 0.5" and "white/0.5" both
    // give half-transparent white.
    if (items.size() == 2) ParseValue(items[1], value.a);
}

void DefineColor(std::string name, Color color) { NamedColors()[std::move(name)] = color; }

std::vector<std::string_view> SplitListAttribute(std::string_view text) {
    // A comma anywhere turns spaces into part of the items: "big box," is the one item "big box",
    // while "big box" is two.
    return Items(text, text.find(',') != text.npos ? "," : Spaces);
}

// Attributes and handlers carry their own apply function; a value field is parsed straight into
// the place that locate returns. References have neither and are refused.
void ComponentType::Member::Apply(Component& component, std::string_view text) const {
    if (apply) return apply(component, text);
    if (!operations.parse) throw std::invalid_argument(name + " is a reference and takes no value");
    operations.parse(locate(component), text);
}

bool ComponentType::Member::Bind(Component& component, GameObject& target) const {
    return operations.bind && operations.bind(locate(component), target);
}

ComponentType::ComponentType(std::string name, const ComponentType* base) : name(std::move(name)), base(base) {
    // Only pointers are copied, so the base type must stay alive and must have all its members by
    // now.
    if (base) members = base->members;
}

bool ComponentType::Register(const ComponentType& (*describe)()) {
    Undescribed().push_back(describe);
    return true;
}

const ComponentType* ComponentType::Find(std::string_view name) {
    static std::map<std::string, const ComponentType*, std::less<>> types;
    // Descriptions run here rather than before main, where they could not rely on anything.
    for (const auto describe : std::exchange(Undescribed(), {})) {
        const ComponentType& type = describe();
        std::vector<std::string> names = type.tags;
        names.push_back(type.name);
        for (const std::string& taken : names) {
            if (!types.emplace(taken, &type).second) throw std::logic_error("two components are called " + taken);
        }
    }
    const auto found = types.find(name);
    return found == types.end() ? nullptr : found->second;
}

const ComponentType::Member* ComponentType::FindMember(std::string_view memberName) const {
    // Backwards, because a class's own members stand behind those of its bases; a redeclared name
    // thus finds the derived one.
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        if ((*member)->name == memberName) return *member;
    }
    return nullptr;
}

// Both components must be of the described class, since locate casts without a check. Attributes
// and handlers have no locate and are skipped; the state behind a setter is left to CopyFrom.
void ComponentType::CopyFields(const Component& from, Component& to, const CloneMap& copies) const {
    for (const Member* member : members) {
        if (!member->locate) continue;
        member->operations.copy(member->locate(const_cast<Component&>(from)), member->locate(to), copies);
    }
}

void ComponentType::AddField(std::string_view fieldName, Detail::FieldOperations operations, bool optional,
                             void* (*locate)(Component&)) {
    if (fieldName.starts_with('_')) fieldName.remove_prefix(1);
    Add({.name = std::string(fieldName),
         .kind = operations.kind,
         .optional = optional || operations.kind == MemberKind::Value,
         .locate = locate,
         .operations = operations});
}

// The deque does not move its elements when it grows at the end, so the pointers held here and in
// derived types stay valid.
void ComponentType::Add(Member member) { members.push_back(&own.emplace_back(std::move(member))); }

}  // namespace Engine
