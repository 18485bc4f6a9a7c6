#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "engine/core/Fields.h"
#include "engine/core/JsonValue.h"

#include <concepts>
#include <limits>
#include <memory>
#include <optional>

// JSON for anything made of: bool, integers, float, double, std::string, DateTime, TimeSpan, enumerations (written by
// name, read by name or number), records with FIELDS, std::optional and std::shared_ptr (null when empty), lists, sets,
// and maps whose keys are texts, integers or named enumerations.
//
// A list type with an IsNull() member is written as null while that holds, and is read by assigning it a std::vector.
// A type with a form of its own has the members `void WriteJson(JsonWriter&) const` and `void ReadJson(const
// JsonValue&)`.
//
// Reading ignores unknown keys and refuses a text in which one object has a key twice. A missing key leaves its field
// alone, and so does null, except that it empties an optional or a pointer.
namespace Engine {

template <class T>
void WriteJson(JsonWriter& writer, const T& value);
template <class T>
void ReadJson(const JsonValue& json, T& value);

template <class T>
std::string ToJson(const T& value) {
    JsonWriter writer;
    WriteJson(writer, value);
    return writer.Text();
}

/// Reads over what `value` holds. Throws JsonError, also for a text that is just "null".
template <class T>
void FromJson(std::string_view text, T& value) {
    const JsonValue json = JsonValue::Parse(text);
    if (json.IsNull()) json.Reject("a value");
    ReadJson(json, value);
}

/// Throws JsonError.
template <class T>
T FromJson(std::string_view text) {
    T value{};
    FromJson(text, value);
    return value;
}

template <class T>
std::optional<T> TryFromJson(std::string_view text) {
    try {
        return FromJson<T>(text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

namespace JsonDetail {

template <class T>
concept Optional = std::same_as<T, std::optional<typename T::value_type>>;
template <class T>
concept Shared = std::same_as<T, std::shared_ptr<typename T::element_type>>;
template <class T>
concept Map = requires { typename T::mapped_type; };

int ReadEnum(const JsonValue& json, const EnumNames& names);
DateTime ReadDateTime(const JsonValue& json);
TimeSpan ReadTimeSpan(const JsonValue& json);
int64_t ReadIntegerKey(const JsonValue& member);
int ReadEnumKey(const JsonValue& member, const EnumNames& names);

template <class Key>
std::string KeyText(const Key& key) {
    if constexpr (NamedEnum<Key>)
        return EnumName(key);
    else if constexpr (std::integral<Key>)
        return std::to_string(key);
    else
        return key;
}

template <class Key>
Key ReadKey(const JsonValue& member) {
    if constexpr (NamedEnum<Key>)
        return static_cast<Key>(ReadEnumKey(member, NamesOfEnum(Key{})));
    else if constexpr (std::integral<Key>)
        return static_cast<Key>(ReadIntegerKey(member));
    else
        return member.Key();
}

// The visitors are shared by all records, so a record adds little code beyond one call a field.
struct FieldWriter {
    JsonWriter& writer;
    template <class T>
    void operator()(std::string_view name, const T& field) const {
        writer.Key(name);
        WriteJson(writer, field);
    }
};

struct FieldReader {
    const JsonValue& object;
    template <class T>
    void operator()(std::string_view name, T& field) const {
        if (const JsonValue* member = object.Find(name)) ReadJson(*member, field);
    }
};

template <class T>
void WriteList(JsonWriter& writer, const T& list) {
    if constexpr (requires { list.IsNull(); })
        if (list.IsNull()) return writer.Null();
    writer.BeginArray();
    for (const typename T::value_type& item : list) WriteJson(writer, item);
    writer.EndArray();
}

template <class T>
void ReadList(const JsonValue& json, T& list) {
    using Item = typename T::value_type;
    std::vector<Item> items;
    for (const JsonValue& element : json.Items()) {
        Item item{};
        if constexpr (Shared<Item>)
            if (element.IsNull()) element.Reject("a list without null");
        ReadJson(element, item);
        items.push_back(std::move(item));
    }
    if constexpr (std::is_assignable_v<T&, std::vector<Item>>)
        list = std::move(items);
    else
        list = T(items.begin(), items.end());
}

}  // namespace JsonDetail

template <class T>
void WriteJson(JsonWriter& writer, const T& value) {
    using namespace JsonDetail;
    if constexpr (std::same_as<T, bool>) {
        writer.Bool(value);
    } else if constexpr (std::integral<T>) {
        writer.Integer(static_cast<int64_t>(value));
    } else if constexpr (std::same_as<T, float>) {
        writer.Float(value);
    } else if constexpr (std::same_as<T, double>) {
        writer.Double(value);
    } else if constexpr (NamedEnum<T>) {
        writer.String(EnumName(value));
    } else if constexpr (std::is_enum_v<T>) {
        writer.Integer(static_cast<int64_t>(value));
    } else if constexpr (requires { value.WriteJson(writer); }) {
        value.WriteJson(writer);
    } else if constexpr (HasFields<T>) {
        writer.BeginObject();
        ForEachField(value, FieldWriter{writer});
        writer.EndObject();
    } else if constexpr (std::same_as<T, DateTime>) {
        writer.String(value.ToIsoString());
    } else if constexpr (std::same_as<T, TimeSpan>) {
        writer.String(value.ToString());
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        writer.String(value);
    } else if constexpr (Optional<T> || Shared<T>) {
        if (value)
            WriteJson(writer, *value);
        else
            writer.Null();
    } else if constexpr (Map<T>) {
        writer.BeginObject();
        for (const auto& [key, item] : value) FieldWriter{writer}(KeyText(key), item);
        writer.EndObject();
    } else {
        WriteList(writer, value);
    }
}

template <class T>
void ReadJson(const JsonValue& json, T& value) {
    using namespace JsonDetail;
    if (json.IsNull()) {
        if constexpr (Optional<T> || Shared<T>) value.reset();
    } else if constexpr (std::same_as<T, bool>) {
        value = json.AsBool();
    } else if constexpr (std::integral<T> && sizeof(T) == sizeof(int64_t)) {
        value = static_cast<T>(json.AsInteger());
    } else if constexpr (std::integral<T>) {
        value = static_cast<T>(json.AsInteger(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::same_as<T, float>) {
        value = json.AsFloat();
    } else if constexpr (std::same_as<T, double>) {
        value = json.AsDouble();
    } else if constexpr (NamedEnum<T>) {
        value = static_cast<T>(ReadEnum(json, NamesOfEnum(value)));
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(json.AsInteger(INT32_MIN, INT32_MAX));
    } else if constexpr (requires { value.ReadJson(json); }) {
        value.ReadJson(json);
    } else if constexpr (HasFields<T>) {
        if (!json.IsObject()) json.Reject("an object");
        ForEachField(value, FieldReader{json});
    } else if constexpr (std::same_as<T, DateTime>) {
        value = ReadDateTime(json);
    } else if constexpr (std::same_as<T, TimeSpan>) {
        value = ReadTimeSpan(json);
    } else if constexpr (std::same_as<T, std::string>) {
        value = json.AsString();
    } else if constexpr (Optional<T>) {
        ReadJson(json, *(value = typename T::value_type{}));
    } else if constexpr (Shared<T>) {
        ReadJson(json, *(value = std::make_shared<typename T::element_type>()));
    } else if constexpr (Map<T>) {
        value.clear();
        for (const JsonValue& member : json.Members()) ReadJson(member, value[ReadKey<typename T::key_type>(member)]);
    } else {
        ReadList(json, value);
    }
}

}  // namespace Engine
