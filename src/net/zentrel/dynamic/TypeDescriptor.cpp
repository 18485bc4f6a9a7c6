#include "net/zentrel/dynamic/TypeDescriptor.h"

#include <mutex>
#include <set>

namespace Zentrel {
namespace {

using TypeKind = TypeDescriptor::TypeKind;
using MemberKind = MemberDescriptor::MemberKind;

struct Registry {
    static Registry& Instance() {
        static Registry registry;
        return registry;
    }

    std::mutex lock;
    std::vector<const TypeDescriptor*> types;
};

std::set<const TypeDescriptor*> FindLeaves() {
    auto classes = TypeDatabase::RegisteredTypes();
    std::erase_if(classes, [](const auto* type) { return type->Kind != TypeKind::Class; });
    std::set leaves(classes.begin(), classes.end());
    for (const auto* type : classes) leaves.erase(type->BaseType);
    return leaves;
}

template <class... Types>
bool IsOneOf(const TypeDescriptor& type) {
    return ((&type == &TypeOf<Types>()) || ...);
}

void CheckHoldsValue(const MemberDescriptor& member) {
    if (!ReflectionHelpers::IsSerializableMemberType(member))
        throw Exception(member.Name + " is neither a field nor a property.");
}

}  // namespace

std::string TypeDescriptor::Name() const {
    const size_t separator = FullName.rfind("::", FullName.find('<'));
    return separator == std::string::npos ? FullName : FullName.substr(separator + 2);
}

bool TypeDescriptor::Implements(const TypeDescriptor& interface) const {
    return std::ranges::any_of(Interfaces,
                               [&](const auto* own) { return own == &interface || own->Implements(interface); }) ||
           (BaseType && (BaseType == &interface || BaseType->Implements(interface)));
}

void TypeDatabase::Add(const TypeDescriptor& type) {
    auto& [lock, types] = Registry::Instance();
    const std::scoped_lock guard(lock);
    if (std::ranges::find(types, &type) == types.end()) types.push_back(&type);
}

std::vector<const TypeDescriptor*> TypeDatabase::RegisteredTypes() {
    auto& [lock, types] = Registry::Instance();
    const std::scoped_lock guard(lock);
    return types;
}

bool TypeDatabase::IsLeafType(const TypeDescriptor& type) {
    static const auto leaves = FindLeaves();
    return leaves.contains(&type);
}

namespace ReflectionHelpers {

bool IsNullable(const TypeDescriptor& type) { return type.Kind != TypeKind::ValueType || IsNullableType(type); }

bool IsNullableType(const TypeDescriptor& type) { return type.GenericDefinition == &TypeOf<Generic::Nullable>(); }

const TypeDescriptor& StripNullableTypeIfNullable(const TypeDescriptor& type) {
    return IsNullableType(type) ? *type.TypeArguments[0] : type;
}

const TypeDescriptor* StripNullableType_NoCheck(const TypeDescriptor& type) {
    return IsNullableType(type) ? type.TypeArguments[0] : nullptr;
}

std::any CreateUnitializedValue(const TypeDescriptor& type) {
    if (type.IsGenericDefinition) {
        throw ArgumentException("Type " + type.FullName + " is a generic type definition and cannot be instantiated.");
    }
    if (type.Kind == TypeKind::Class || type.Kind == TypeKind::Interface || type.Kind == TypeKind::Void) return {};
    if (type.Kind != TypeKind::ValueType || !type.CreateDefault) {
        throw ArgumentException("Type " + type.Name() + " cannot be instantiated.");
    }
    return type.CreateDefault();
}

bool IsUnitializedValue(const DynamicValue& value) {
    return value.Type->IsDefault && value.Type->IsDefault(value.Address);
}

std::any GetDefaultValue(const TypeDescriptor& type) {
    if (IsNullable(type)) return {};
    if (IsOneOf<char, int8_t, uint8_t, int16_t, uint16_t, uint32_t>(type)) return int32_t{0};
    if (IsOneOf<uint64_t>(type)) return int64_t{0};
    return CreateUnitializedValue(type);
}

bool IsSerializableMemberType(const MemberDescriptor& member) { return member.Kind != MemberKind::Method; }

const TypeDescriptor& GetMemberType(const MemberDescriptor& member) {
    CheckHoldsValue(member);
    return *member.Type;
}

std::any GetMemberValue(const MemberDescriptor* member, const void* owner) {
    if (!member || !owner || !IsSerializableMemberType(*member)) return {};
    return member->Get ? member->Get(owner) : member->Type->CreateDefault();
}

void SetMemberValue(void* owner, const MemberDescriptor& member, std::any value) {
    CheckHoldsValue(member);
    if (member.Set) member.Set(PreValidations::CheckNotNull(owner, "owner"), std::move(value));
}

const TypeDescriptor& GetGenericType(const TypeDescriptor& type) {
    for (const TypeDescriptor* link = &type; link; link = link->BaseType) {
        if (!link->TypeArguments.empty()) return *link;
    }
    throw Exception(type.FullName + " has no generic base.");
}

std::vector<const TypeDescriptor*> FindDerivedTypes(const TypeDescriptor& baseType,
                                                    std::optional<std::string> assembly) {
    // Only classes have derived types and only interfaces have implementers; the root of all classes has neither.
    auto types = TypeDatabase::RegisteredTypes();
    std::erase_if(types, [&](const TypeDescriptor* type) {
        const bool derives = baseType.Kind == TypeKind::Interface
                                 ? type->Implements(baseType)
                                 : baseType.Kind == TypeKind::Class && type->DerivesFrom(baseType);
        return !derives || type->Module != assembly.value_or(baseType.Module);
    });
    return types;
}

}  // namespace ReflectionHelpers
}  // namespace Zentrel
