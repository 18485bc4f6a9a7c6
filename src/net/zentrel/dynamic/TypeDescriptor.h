#pragma once

#include <any>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <unordered_map>

#include "engine/core/Fields.h"
#include "net/zentrel/base/Utility.h"

namespace Zentrel {

struct TypeDescriptor;

/// The one descriptor of a type: descriptors are compared by address.
template <class T>
const TypeDescriptor& TypeOf();

/// A value of any type, by reference.
struct DynamicValue {
    template <class T>
    DynamicValue(const T& value) : Address(&value), Type(&TypeOf<T>()) {}

    template <class T>
    bool Is() const {
        return Type == &TypeOf<T>();
    }
    template <class T>
    const T& As() const {
        if (!Is<T>()) throw InvalidCastException("The value is not of type " + TypeName(typeid(T)) + ".");
        return *static_cast<const T*>(Address);
    }

    const void* Address;
    const TypeDescriptor* Type;
};

/// Takes a value out of its box. Throws InvalidCastException.
template <class T>
T Unbox(std::any value) {
    if (T* held = std::any_cast<T>(&value)) return std::move(*held);
    throw InvalidCastException("The value is not of type " + TypeName(typeid(T)) + ".");
}

struct MemberDescriptor {
    enum class MemberKind { Field, Property, Method };

    MemberKind Kind = MemberKind::Field;
    std::string Name;
    const TypeDescriptor* Type = nullptr;
    /// Empty for a property that cannot be read, or written.
    std::function<std::any(const void* owner)> Get;
    std::function<void(void* owner, std::any value)> Set;
};

/// What the framework knows about a type at run time. TypeOf works out what the compiler can tell; bases, interfaces
/// and members are added by TypeDatabase::Register.
struct TypeDescriptor {
    enum class TypeKind { Class, Interface, ValueType, Array, Object, Void };

    /// How to walk and fill an array, list or map. An element of a map is a key and a value; any other is one value.
    struct Collection {
        const TypeDescriptor* Family;
        std::function<int(const void* collection)> Count;
        std::function<void(const void* collection, const std::function<void(DynamicValue)>& visit)> ForEach;
        std::function<void(std::any& collection, std::span<std::any> element)> Add;
    };

    std::string Name() const;
    bool DerivesFrom(const TypeDescriptor& base) const {
        return BaseType && (BaseType == &base || BaseType->DerivesFrom(base));
    }
    bool Implements(const TypeDescriptor& interface) const;

    std::string FullName;
    std::string Module;
    TypeKind Kind = TypeKind::Class;
    const TypeDescriptor* BaseType = nullptr;
    std::vector<const TypeDescriptor*> Interfaces;
    bool IsGenericDefinition = false;
    const TypeDescriptor* GenericDefinition = nullptr;
    std::vector<const TypeDescriptor*> TypeArguments;
    std::vector<MemberDescriptor> Members;
    std::optional<Collection> AsCollection;
    /// Empty where the type has no default value, or cannot be compared.
    std::function<std::any()> CreateDefault;
    std::function<bool(const void* value)> IsDefault;
};

/// Stand-ins for what is no type in C++: the root of all classes, and the generic definitions.
struct Object {};
namespace Generic {
struct Definition {};
struct Nullable : Definition {};
struct Array : Definition {};
struct List : Definition {};
struct Map : Definition {};
}  // namespace Generic

namespace Describing {

template <class Self, class Family, class... Arguments>
struct GenericType {
    using Type = Self;
    using Definition = Family;
    static std::vector<const TypeDescriptor*> TypeArguments() { return {&TypeOf<Arguments>()...}; }
};

// Overloads, so that a class derived from one of these is recognised too.
template <class T>
GenericType<std::optional<T>, Generic::Nullable, T> GenericOf(const std::optional<T>*);
template <class T>
GenericType<std::vector<T>, Generic::Array, T> GenericOf(const std::vector<T>*);
template <class T>
GenericType<std::list<T>, Generic::List, T> GenericOf(const std::list<T>*);
template <class T>
GenericType<std::deque<T>, Generic::List, T> GenericOf(const std::deque<T>*);
template <class K, class V>
GenericType<std::map<K, V>, Generic::Map, K, V> GenericOf(const std::map<K, V>*);
template <class K, class V>
GenericType<std::unordered_map<K, V>, Generic::Map, K, V> GenericOf(const std::unordered_map<K, V>*);

template <class T, class Family>
TypeDescriptor::Collection DescribeCollection() {
    constexpr bool IsMap = std::same_as<Family, Generic::Map>;
    const auto count = [](const void* collection) {
        return static_cast<int>(static_cast<const T*>(collection)->size());
    };
    const auto forEach = [](const void* collection, const std::function<void(DynamicValue)>& visit) {
        for (const typename T::value_type& element : *static_cast<const T*>(collection)) {
            if constexpr (IsMap) {
                visit(element.first);
                visit(element.second);
            } else {
                visit(element);
            }
        }
    };
    const auto add = [](std::any& boxed, std::span<std::any> element) {
        T& collection = std::any_cast<T&>(boxed);
        if constexpr (IsMap) {
            const auto added = collection.emplace(Unbox<typename T::key_type>(std::move(element[0])),
                                                  Unbox<typename T::mapped_type>(std::move(element[1])));
            PreValidations::CheckArgument(added.second, "The map already holds this key.");
        } else {
            collection.push_back(Unbox<typename T::value_type>(std::move(element[0])));
        }
    };
    return {&TypeOf<Family>(), count, forEach, add};
}

template <class T, class Found>
void DescribeGeneric(TypeDescriptor& type) {
    using enum TypeDescriptor::TypeKind;
    using Definition = typename Found::Definition;
    if constexpr (std::same_as<T, typename Found::Type>) {
        type.GenericDefinition = &TypeOf<Definition>();
        type.TypeArguments = Found::TypeArguments();
        if (std::same_as<Definition, Generic::Array>) type.Kind = Array;
    } else {
        type.BaseType = &TypeOf<typename Found::Type>();
    }
    if constexpr (std::same_as<Definition, Generic::Nullable>) {
        type.Kind = ValueType;
        type.IsDefault = [](const void* value) { return !static_cast<const T*>(value)->has_value(); };
    } else {
        type.AsCollection = DescribeCollection<T, Definition>();
    }
}

/// An abstract class counts as an interface, and whatever can be copied bit by bit as a value type.
template <class T>
TypeDescriptor Describe() {
    using enum TypeDescriptor::TypeKind;
    TypeDescriptor type{.FullName = TypeName(typeid(T))};
    if constexpr (std::is_void_v<T> || std::same_as<T, Zentrel::Object>) {
        type.Kind = std::is_void_v<T> ? Void : Object;
    } else if constexpr (std::is_abstract_v<T>) {
        type.Kind = Interface;
    } else if constexpr (std::derived_from<T, Generic::Definition>) {
        type.IsGenericDefinition = true;
    } else {
        type.BaseType = &TypeOf<Zentrel::Object>();
        if constexpr (std::default_initializable<T> && std::copy_constructible<T>) {
            type.CreateDefault = [] { return std::any(T{}); };
        }
        if constexpr (requires(T* value) { GenericOf(value); }) {
            DescribeGeneric<T, decltype(GenericOf(std::declval<T*>()))>(type);
        } else if constexpr (std::is_trivially_copyable_v<T>) {
            type.Kind = ValueType;
            if constexpr (std::regular<T>)
                type.IsDefault = [](const void* value) { return *static_cast<const T*>(value) == T{}; };
        }
    }
    return type;
}

template <class T>
TypeDescriptor& Stored() {
    static TypeDescriptor type = Describe<T>();
    return type;
}

}  // namespace Describing

template <class T>
const TypeDescriptor& TypeOf() {
    return Describing::Stored<std::remove_cv_t<T>>();
}

/// The types that the program has made known. Register them at start-up, before other threads ask.
namespace TypeDatabase {

void Add(const TypeDescriptor& type);
std::vector<const TypeDescriptor*> RegisteredTypes();
/// Whether it is a registered class that no other derives from. Settled at the first call.
bool IsLeafType(const TypeDescriptor& type);

/// A record's FIELDS become its members. Properties and methods are added to the result.
template <class T, class Base = Object, class... Interfaces>
TypeDescriptor& Register(std::string module = {}) {
    TypeDescriptor& type = Describing::Stored<T>();
    type.Module = std::move(module);
    type.Interfaces = {&TypeOf<Interfaces>()...};
    if constexpr (!std::same_as<Base, Object>) type.BaseType = &TypeOf<Base>();
    if constexpr (Engine::HasFields<T>) {
        const T sample{};
        type.Members.clear();
        Engine::ForEachField(sample, [&]<class Field>(std::string_view name, const Field& field) {
            const auto offset = reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&sample);
            const auto get = [offset](const void* owner) {
                return std::any(*reinterpret_cast<const Field*>(static_cast<const char*>(owner) + offset));
            };
            const auto set = [offset](void* owner, std::any value) {
                *reinterpret_cast<Field*>(static_cast<char*>(owner) + offset) = Unbox<Field>(std::move(value));
            };
            type.Members.push_back({.Name = std::string(name), .Type = &TypeOf<Field>(), .Get = get, .Set = set});
        });
    }
    Add(type);
    return type;
}

}  // namespace TypeDatabase

/// Questions about descriptors. An empty std::any is an absent value.
namespace ReflectionHelpers {

bool IsNullable(const TypeDescriptor& type);
bool IsNullableType(const TypeDescriptor& type);
const TypeDescriptor& StripNullableTypeIfNullable(const TypeDescriptor& type);
const TypeDescriptor* StripNullableType_NoCheck(const TypeDescriptor& type);

std::any CreateUnitializedValue(const TypeDescriptor& type);
bool IsUnitializedValue(const DynamicValue& value);
/// Narrow integers give a 32-bit zero, and wide ones a signed 64-bit zero.
std::any GetDefaultValue(const TypeDescriptor& type);

bool IsSerializableMemberType(const MemberDescriptor& member);
const TypeDescriptor& GetMemberType(const MemberDescriptor& member);
/// The owner is an object of the type that has the member.
std::any GetMemberValue(const MemberDescriptor* member, const void* owner);
void SetMemberValue(void* owner, const MemberDescriptor& member, std::any value);

/// The nearest type with type arguments in the chain of bases.
const TypeDescriptor& GetGenericType(const TypeDescriptor& type);
/// Among the registered types of a module, by default the base type's own.
std::vector<const TypeDescriptor*> FindDerivedTypes(const TypeDescriptor& baseType,
                                                    std::optional<std::string> assembly = {});

}  // namespace ReflectionHelpers

namespace PreValidations {

template <class TBaseType>
const TypeDescriptor& CheckDerivedType(const TypeDescriptor& type) {
    CheckState(type.DerivesFrom(TypeOf<TBaseType>()), "Type '" + type.FullName + "' doesn't inherit from TBaseType.");
    return type;
}

}  // namespace PreValidations
}  // namespace Zentrel
