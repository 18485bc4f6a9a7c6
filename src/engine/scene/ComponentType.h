#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>

#include "engine/core/Enum.h"
#include "engine/core/Fields.h"
#include "engine/scene/GameObject.h"

/// Tells templates about a component class, in its .cpp file and namespace:
///
///     DESCRIBE(RatePopupController, PopupController) {
///         BIND(rateButton, stars, delay);  // Ref<T>, std::vector<Ref<T>>, or a plain value
///         BIND_OPTIONAL(glow);             // a reference that a template may leave out
///         HANDLERS(OnClickRate);           // methods that templates and clips call by name
///         type.Tag("rate");                // a short element name besides the class name
///         type.Attribute("color", &Self::SetColor);
///     }
///
/// A reference binds to the element whose id is the field's name; a value is read from the attribute of that name and
/// may be left out. A leading underscore is not part of the name. Base must be described too, or be Component.
#define DESCRIBE(Name, Base)                                                                               \
    const ::Engine::ComponentType& Name::StaticType() {                                                    \
        static const ::Engine::ComponentTypeOf<Name> type(#Name, &Base::StaticType(), &Describe);          \
        return type;                                                                                       \
    }                                                                                                      \
    static const bool DESCRIBE_NAME_IMPL(__LINE__) = ::Engine::ComponentType::Register(&Name::StaticType); \
    void Name::Describe([[maybe_unused]] ::Engine::ComponentTypeOf<Name>& type)

#define BIND(...) FOR_EACH(BIND_REQUIRED_IMPL, __VA_ARGS__) static_assert(true)
#define BIND_OPTIONAL(...) FOR_EACH(BIND_OPTIONAL_IMPL, __VA_ARGS__) static_assert(true)
#define HANDLERS(...) FOR_EACH(HANDLER_IMPL, __VA_ARGS__) static_assert(true)

#define DESCRIBE_NAME_IMPL(line) DESCRIBE_JOIN_IMPL(componentRegisteredAtLine, line)
#define DESCRIBE_JOIN_IMPL(a, b) a##b
#define BIND_REQUIRED_IMPL(field) BIND_IMPL(field, false)
#define BIND_OPTIONAL_IMPL(field) BIND_IMPL(field, true)
#define BIND_IMPL(field, optional)                                                            \
    type.AddField(#field, ::Engine::Detail::FieldOps<decltype(Self::field)>::Get(), optional, \
                  [](::Engine::Component& self) -> void* { return &static_cast<Self&>(self).field; });
#define HANDLER_IMPL(method) type.Handler(#method, &Self::method);

namespace Engine {

// How attribute texts become values; each throws std::invalid_argument. Overload ParseValue for a type of your own.
void ParseValue(std::string_view text, bool& value);
void ParseValue(std::string_view text, int& value);
void ParseValue(std::string_view text, std::int64_t& value);
void ParseValue(std::string_view text, float& value);
void ParseValue(std::string_view text, double& value);
void ParseValue(std::string_view text, std::string& value);
/// Numbers apart by spaces. One number stands for all components.
void ParseValue(std::string_view text, Vector2& value);
void ParseValue(std::string_view text, Vector3& value);
void ParseValue(std::string_view text, Vector4& value);
/// "#RRGGBB", "#RRGGBBAA" or a defined name; "ink 0.5" sets the alpha.
void ParseValue(std::string_view text, Color& value);
void DefineColor(std::string name, Color color);

template <NamedEnum E>
void ParseValue(std::string_view text, E& value) {
    value = ParseEnum<E>(text, true);
}

/// Apart by commas, or by spaces when the text has no comma. A single item with spaces ends in a comma.
std::vector<std::string_view> SplitListAttribute(std::string_view text);
template <class T>
void ParseValue(std::string_view text, std::vector<T>& values) {
    values.clear();
    for (const std::string_view item : SplitListAttribute(text)) {
        T value{};
        ParseValue(item, value);
        values.push_back(std::move(value));
    }
}

/// From the objects and components of a subtree to those of its clone.
using CloneMap = std::unordered_map<const Object*, Object*>;

enum class MemberKind { Value, Reference, ReferenceList, Handler };

namespace Detail {

struct FieldOperations {
    MemberKind kind;
    void (*parse)(void* field, std::string_view text);
    bool (*bind)(void* field, GameObject& target);
    void (*copy)(const void* from, void* to, const CloneMap& copies);
};

template <class T>
T* FindOn(GameObject& object) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return &object;
    } else {
        return object.GetComponent<T>();
    }
}

template <class T>
T* Remap(T* original, const CloneMap& copies) {
    const auto copy = copies.find(original);
    return copy == copies.end() ? original : static_cast<T*>(copy->second);
}

template <class T>
struct FieldOps {
    static FieldOperations Get() {
        return {
            MemberKind::Value, [](void* field, std::string_view text) { ParseValue(text, *static_cast<T*>(field)); },
            nullptr,
            [](const void* from, void* to, const CloneMap&) { *static_cast<T*>(to) = *static_cast<const T*>(from); }};
    }
};

template <class T>
struct FieldOps<Ref<T>> {
    static FieldOperations Get() {
        return {
            MemberKind::Reference, nullptr,
            [](void* field, GameObject& target) -> bool { return *static_cast<Ref<T>*>(field) = FindOn<T>(target); },
            [](const void* from, void* to, const CloneMap& copies) {
                *static_cast<Ref<T>*>(to) = Remap(static_cast<const Ref<T>*>(from)->Get(), copies);
            }};
    }
};

template <class T>
struct FieldOps<std::vector<Ref<T>>> {
    using List = std::vector<Ref<T>>;
    static FieldOperations Get() {
        return {MemberKind::ReferenceList, nullptr,
                [](void* field, GameObject& target) {
                    T* found = FindOn<T>(target);
                    if (found) static_cast<List*>(field)->push_back(found);
                    return found != nullptr;
                },
                [](const void* from, void* to, const CloneMap& copies) {
                    List& list = *static_cast<List*>(to) = *static_cast<const List*>(from);
                    for (Ref<T>& item : list) item = Remap(item.Get(), copies);
                }};
    }
};

}  // namespace Detail

/// What templates know of a component class: how to make one, and its fields, attributes and handlers by name.
class ComponentType {
public:
    struct Member {
        std::string name;
        MemberKind kind = MemberKind::Value;
        /// Whether a reference may stay unbound.
        bool optional = true;

        /// Sets a value, or calls a handler with the text as its argument, if it takes one.
        void Apply(Component& component, std::string_view text) const;
        /// Sets a reference or appends to a list. False when the target lacks the component that the field needs.
        bool Bind(Component& component, GameObject& target) const;

        void* (*locate)(Component&) = nullptr;
        Detail::FieldOperations operations{};
        std::function<void(Component&, std::string_view)> apply;
    };

    /// By class name or tag; null when there is none.
    static const ComponentType* Find(std::string_view name);
    static bool Register(const ComponentType& (*describe)());

    const std::string& Name() const { return name; }
    const ComponentType* BaseType() const { return base; }
    bool Is(const ComponentType& other) const { return this == &other || (base && base->Is(other)); }
    /// Null for an abstract class.
    std::shared_ptr<Component> Make() const { return make ? make() : nullptr; }

    /// Its own and its bases'.
    const std::vector<const Member*>& Members() const { return members; }
    /// The most derived of that name; null when there is none.
    const Member* FindMember(std::string_view memberName) const;
    void CopyFields(const Component& from, Component& to, const CloneMap& copies) const;

    void Tag(std::string tag) { tags.push_back(std::move(tag)); }
    void AddField(std::string_view fieldName, Detail::FieldOperations operations, bool optional,
                  void* (*locate)(Component&));

protected:
    ComponentType(std::string name, const ComponentType* base);
    void Add(Member member);

    std::shared_ptr<Component> (*make)() = nullptr;

private:
    std::string name;
    const ComponentType* base;
    std::vector<std::string> tags;
    std::deque<Member> own;
    std::vector<const Member*> members;
};

template <class T>
class ComponentTypeOf : public ComponentType {
public:
    ComponentTypeOf(std::string name, const ComponentType* base, void (*describe)(ComponentTypeOf&))
        : ComponentType(std::move(name), base) {
        if constexpr (std::is_default_constructible_v<T>) {
            make = []() -> std::shared_ptr<Component> { return std::make_shared<T>(); };
        }
        describe(*this);
    }

    /// A value field under a name other than its own: `type.Field<&Self::FieldOfView>("fov");`
    template <auto member>
    void Field(std::string_view name) {
        using Value = std::remove_cvref_t<decltype(std::declval<T&>().*member)>;
        AddField(name, Detail::FieldOps<Value>::Get(), true,
                 [](Component& self) -> void* { return &(static_cast<T&>(self).*member); });
    }
    /// An attribute that goes through a setter. Clones do not get it: override CopyFrom.
    template <class Class, class Result, class Value>
    void Attribute(std::string name, Result (Class::*setter)(Value)) {
        Add({.name = std::move(name), .apply = Calling(setter)});
    }
    /// `type.Attribute<Vector2>("size", [](Self& self, Vector2 size) { ... });`
    template <class Value, class Setter>
    void Attribute(std::string name, Setter setter) {
        Add({.name = std::move(name), .apply = Parsing<Value>(setter)});
    }

    template <class Class, class Result, class... Value>
    void Handler(std::string name, Result (Class::*method)(Value...)) {
        Add({.name = std::move(name), .kind = MemberKind::Handler, .apply = Calling(method)});
    }

private:
    template <class Value, class Setter>
    static auto Parsing(Setter setter) {
        return [setter](Component& component, std::string_view text) {
            if constexpr (std::is_same_v<Value, std::string_view>) {
                std::invoke(setter, static_cast<T&>(component), text);
            } else {
                Value value{};
                ParseValue(text, value);
                std::invoke(setter, static_cast<T&>(component), std::move(value));
            }
        };
    }
    template <class Class, class Result, class Value>
    static auto Calling(Result (Class::*method)(Value)) {
        return Parsing<std::remove_cvref_t<Value>>(method);
    }
    template <class Class, class Result>
    static auto Calling(Result (Class::*method)()) {
        return [method](Component& component, std::string_view) { (static_cast<T&>(component).*method)(); };
    }
};

}  // namespace Engine
