#pragma once

#include "engine/core/Fields.h"
#include "net/zentrel/base/Stringify.h"
#include "net/zentrel/format/FlexFormat.h"

namespace Zentrel {

/// The ways in which a field's value can travel, named after FlexFormat's functions.
namespace FlexKind {

#define FLEX_KIND(Name, ValueType, wireType)                                                                   \
    struct Name {                                                                                              \
        using Value = ValueType;                                                                               \
        static constexpr WireType Wire = WireType::wireType;                                                   \
        static void Write(IMessageOut& output, const Value& value) { FlexFormat::Write##Name(output, value); } \
        static Value Read(IMessageIn& input) { return FlexFormat::Read##Name(input); }                         \
        static int GetByteLength(const Value& value) { return FlexFormat::GetByteLength_##Name(value); }       \
    }
#define FLEX_INTEGER_KINDS(bits)                         \
    FLEX_KIND(Int##bits, int##bits##_t, Varint);         \
    FLEX_KIND(UInt##bits, uint##bits##_t, Varint);       \
    FLEX_KIND(SInt##bits, int##bits##_t, Varint);        \
    FLEX_KIND(Fixed##bits, uint##bits##_t, Fixed##bits); \
    FLEX_KIND(SFixed##bits, int##bits##_t, Fixed##bits)

FLEX_INTEGER_KINDS(8);
FLEX_INTEGER_KINDS(16);
FLEX_INTEGER_KINDS(32);
FLEX_INTEGER_KINDS(64);
FLEX_KIND(Bool, bool, Varint);
FLEX_KIND(Float, float, Fixed32);
FLEX_KIND(Double, double, Fixed64);
FLEX_KIND(DateTime, Zentrel::DateTime, Fixed64);
FLEX_KIND(TimeSpan, Zentrel::TimeSpan, Fixed64);
FLEX_KIND(String, std::string, LengthPrefixed);
FLEX_KIND(Bytes, Zentrel::Bytes, LengthPrefixed);
FLEX_KIND(Uuid, Guid, LengthPrefixed);

#undef FLEX_INTEGER_KINDS
#undef FLEX_KIND

template <class E>
struct Enum {
    using Value = E;
    static constexpr WireType Wire = WireType::Varint;
    static void Write(IMessageOut& output, E value) { FlexFormat::WriteEnum(output, value); }
    static E Read(IMessageIn& input) { return FlexFormat::ReadEnum<E>(input); }
    static int GetByteLength(E value) { return FlexFormat::GetByteLength_Enum(value); }
};

template <class T>
struct Struct {
    using Value = T;
    static constexpr WireType Wire = WireType::LengthPrefixed;
    static void Write(IMessageOut& output, const T& value) { FlexFormat::WriteStruct(output, value); }
    static T Read(IMessageIn& input) { return FlexFormat::ReadStruct<T>(input); }
    static int GetByteLength(const T& value) { return FlexFormat::GetByteLength_Struct(value); }
};

}  // namespace FlexKind

/// A field of a FlexRecord: an optional value that knows its tag.
template <int Id, class FieldKind>
struct FlexField : std::optional<typename FieldKind::Value> {
    using Kind = FieldKind;
    using Value = typename Kind::Value;
    using std::optional<Value>::optional;

    static_assert(Id > 0 && Id < (1 << (32 - FlexFormat::TagTypeBits)));
    static constexpr uint32_t Tag = FlexFormat::MakeTag(Id, Kind::Wire);
    static constexpr int TagLength = FlexFormat::GetByteLength_Varint32(Tag);

    /// The value, or zero or empty when the field is not set.
    Value Get() const { return this->value_or(Value{}); }
};

/// Makes a tagged record from a list of fields, in ascending order of id:
///
///     struct Greeting : FlexRecord<Greeting> {
///         static constexpr std::string_view TypeName = "Greeting";
///         FlexField<1, FlexKind::Int64> sender;
///         FlexField<2, FlexKind::String> text;
///         FIELDS(sender, text);
///     };
template <class Derived>
class FlexRecord : public IGeneratedStruct {
public:
    void Write(IMessageOut& output) const override {
        ForEachSetField([&]<class Field>(std::string_view, const Field& field) {
            Field::TagLength == 1 ? FlexFormat::WriteRawTag(output, Field::Tag)
                                  : FlexFormat::WriteTag(output, Field::Tag);
            Field::Kind::Write(output, *field);
        });
    }

    void Read(IMessageIn& input) override {
        while (const uint32_t tag = FlexFormat::ReadTag(input)) {
            bool known = false;
            Engine::ForEachField(static_cast<Derived&>(*this), [&]<class Field>(std::string_view, Field& field) {
                if (tag != Field::Tag) return;
                field.emplace(Field::Kind::Read(input));
                known = true;
            });
            if (!known) FlexFormat::SkipField(input, tag);
        }
    }

    int GetByteLength() const override {
        int length = 0;
        ForEachSetField([&]<class Field>(std::string_view, const Field& field) {
            length += Field::TagLength + Field::Kind::GetByteLength(*field);
        });
        return length;
    }

    std::string ToStringCore(bool fieldsOnly) const override {
        std::string text = Stringify::Begin();
        if (!fieldsOnly) Stringify::Append(text, "$type", Derived::TypeName);
        ForEachSetField([&](std::string_view name, const auto& field) { Stringify::Append(text, name, *field); });
        return Stringify::End(text);
    }

private:
    void ForEachSetField(auto visit) const {
        Engine::ForEachField(static_cast<const Derived&>(*this), [&](std::string_view name, const auto& field) {
            if (field.has_value()) visit(name, field);
        });
    }
};

}  // namespace Zentrel
