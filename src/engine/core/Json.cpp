/*
 * Turns JSON texts and keys into enumerations, dates, spans and integers for the templates of
 * Json.h. Where a parse gives nothing, Required has the JSON value refuse it, so the error can
 * name the key.
 */
#include "engine/core/Json.h"

#include "engine/core/Text.h"

namespace Engine::JsonDetail {
namespace {

template <class T>
T Required(const std::optional<T>& value, const JsonValue& json, std::string_view expected) {
    // Reject throws, so the optional is read only when filled.
    if (!value) json.Reject(expected);
    return *value;
}

}  // namespace

int ReadEnum(const JsonValue& json, const EnumNames& names) {
    // Any int passes, with or without a name.
    if (!json.IsString()) return static_cast<int>(json.AsInteger(INT32_MIN, INT32_MAX));
    return Required(names.TryParse(json.AsString()), json, names.TypeName());
}

DateTime ReadDateTime(const JsonValue& json) { return Required(DateTime::TryParse(json.AsString()), json, "a date"); }

TimeSpan ReadTimeSpan(const JsonValue& json) {
    return Required(TimeSpan::TryParse(json.AsString()), json, "a time span");
}

int64_t ReadIntegerKey(const JsonValue& member) { return Required(TryParseLong(member.Key()), member, "a number"); }

int ReadEnumKey(const JsonValue& member, const EnumNames& names) {
    return Required(names.TryParse(member.Key()), member, names.TypeName());
}

}  // namespace Engine::JsonDetail
