/*
 * Parses JSON into a tree of JsonValue and writes JSON as text. JsonValue::Parse has the nlohmann
 * parser report events to a JsonBuilder, which hangs each value under the innermost open
 * container, and then moves the root out. The getters check the kind and fail through Reject,
 * which throws JsonError. JsonWriter appends to one string, so its calls must come in document
 * order: a key, then its value, and an end for each beginning.
 */
#include "engine/core/JsonValue.h"

#include "engine/core/Text.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

/// Builds a JsonValue from the parser's events.
class JsonBuilder {
public:
    using Kind = JsonValue::Kind;

    JsonValue root;

    // True tells the parser to go on.
    bool null() { return Add(Kind::Null), true; }
    // A bool shares the integer's field, where AsBool looks for it.
    bool boolean(bool value) { return Add(Kind::Bool)._integer = value, true; }
    bool number_integer(int64_t value) { return Add(Kind::Integer)._integer = value, true; }
    bool number_unsigned(uint64_t value) {
        // Above INT64_MAX the number is kept as a real and may lose its last digits; AsInteger
        // then refuses it.
        return value <= INT64_MAX ? number_integer(static_cast<int64_t>(value))
                                  : number_float(static_cast<double>(value), {});
    }
    bool number_float(double value, const std::string&) { return Add(Kind::Real)._real = value, true; }
    bool string(std::string& value) { return Add(Kind::String)._text = value, true; }
    bool binary(nlohmann::json::binary_t&) { return false; }
    // Waits here until the next Add takes it.
    bool key(std::string& value) { return _key = value, true; }
    bool start_object(size_t) { return Open(Kind::Object); }
    bool start_array(size_t) { return Open(Kind::Array); }
    bool end_object() {
        // Only now are all members known.
        RejectRepeatedKey(*_open.back());
        return _open.pop_back(), true;
    }
    bool end_array() { return _open.pop_back(), true; }
    bool parse_error(size_t position, const std::string&, const std::exception&) {
        throw JsonError(fmt::format("Malformed JSON at byte {}", position));
    }

private:
    /// Readers differ on which of two equal keys counts, so a text with them would say one thing here and another to
    /// the next reader. Keys are compared as they read, so an escape does not hide a repeat.
    static void RejectRepeatedKey(const JsonValue& object) {
        if (object._children.size() < 2) return;
        std::vector<std::string_view> keys;
        keys.reserve(object._children.size());
        for (const JsonValue& member : object._children) keys.push_back(member._key);
        // Sorting brings equal keys side by side, so comparing neighbours finds a repeat. The
        // views stay valid because the members do not change meanwhile.
        std::ranges::sort(keys);
        if (const auto repeated = std::ranges::adjacent_find(keys); repeated != keys.end())
            throw JsonError(fmt::format("The JSON key \"{}\" stands twice in one object", *repeated));
    }

    JsonValue& Add(Kind kind) {
        JsonValue& value = _open.empty() ? root : _open.back()->_children.emplace_back();
        value._kind = kind;
        // Emptied as it is taken, so that the items of a list do not inherit the key of the list's
        // predecessor or of the list itself.
        value._key = std::exchange(_key, {});
        return value;
    }

    bool Open(Kind kind) {
        // Checked before Add, so the tree stays shallow enough for MaxDepth to bound code that
        // descends it.
        if (_open.size() >= JsonValue::MaxDepth) throw JsonError("JSON is nested too deeply");
        _open.push_back(&Add(kind));
        return true;
    }

    std::vector<JsonValue*> _open;  // only the innermost one grows, so the outer ones do not move
    std::string _key;
};

JsonValue JsonValue::Parse(std::string_view text) {
    JsonBuilder builder;
    // The returned flag needs no look, because parse_error throws on malformed text.
    nlohmann::json::sax_parse(text, &builder);
    return std::move(builder.root);
}

void JsonValue::Reject(std::string_view expected) const {
    throw JsonError(_key.empty() ? fmt::format("Expected {} in JSON", expected)
                                 : fmt::format("Expected {} for the JSON key \"{}\"", expected, _key));
}

bool JsonValue::AsBool() const {
    if (_kind != Kind::Bool) Reject("true or false");
    return _integer != 0;
}

int64_t JsonValue::AsInteger(int64_t min, int64_t max) const {
    constexpr double largestExact = 0x1p53;
    // Accepts 3.0 and 1e3 as whole but not 2.5. From 2^53 on a double can no longer tell all
    // neighbouring integers apart, so such reals are refused.
    const bool wholeReal = _kind == Kind::Real && std::fabs(_real) < largestExact && _real == std::trunc(_real);
    if (_kind != Kind::Integer && !wholeReal) Reject("a whole number");
    const int64_t value = wholeReal ? static_cast<int64_t>(_real) : _integer;
    if (value < min || value > max) Reject(fmt::format("a number from {} to {}", min, max));
    return value;
}

double JsonValue::AsDouble() const {
    if (_kind != Kind::Integer && _kind != Kind::Real) Reject("a number");
    return _kind == Kind::Real ? _real : static_cast<double>(_integer);
}

float JsonValue::AsFloat() const {
    // Halfway between the largest float and 2^128; from here on the cast would round to infinity.
    constexpr double roundsToInfinity = 0x1.ffffffp127;
    if (std::fabs(AsDouble()) >= roundsToInfinity) Reject("a smaller number");
    return static_cast<float>(AsDouble());
}

const std::string& JsonValue::AsString() const {
    if (!IsString()) Reject("a text");
    return _text;
}

const std::vector<JsonValue>& JsonValue::Items() const {
    if (!IsArray()) Reject("a list");
    return _children;
}

const std::vector<JsonValue>& JsonValue::Members() const {
    if (!IsObject()) Reject("an object");
    return _children;
}

// Gives null for a missing key but throws if this is not an object. The pointer leads into this
// value's own members.
const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const JsonValue& member : Members())
        if (member._key == key) return &member;
    return nullptr;
}

const JsonValue& JsonValue::At(std::string_view key) const {
    const JsonValue* member = Find(key);
    if (!member) Reject(fmt::format("an object with \"{}\"", key));
    return *member;
}

void JsonWriter::Token(std::string_view token) {
    // A comma is due unless the text is empty or has just opened a container or written a key. A
    // brace inside a string cannot mislead this, since a finished string ends in a quote.
    if (!_text.empty() && _text.back() != '{' && _text.back() != '[' && _text.back() != ':') _text += ',';
    _text += token;
}

void JsonWriter::BeginObject() { Token("{"); }
void JsonWriter::EndObject() { _text += '}'; }
void JsonWriter::BeginArray() { Token("["); }
void JsonWriter::EndArray() { _text += ']'; }
void JsonWriter::Null() { Token("null"); }
void JsonWriter::Bool(bool value) { Token(value ? "true" : "false"); }
void JsonWriter::Integer(int64_t value) { Token(std::to_string(value)); }
// JSON has no infinity or NaN. Float has its own method so that 0.1f is written as 0.1 and not
// with the digits of its double.
void JsonWriter::Float(float value) { Token(std::isfinite(value) ? fmt::to_string(value) : "null"); }
void JsonWriter::Double(double value) { Token(std::isfinite(value) ? fmt::to_string(value) : "null"); }

void JsonWriter::Key(std::string_view key) {
    // String supplies the comma and the escapes; the colon then keeps the value from getting a
    // comma.
    String(key);
    _text += ':';
}

void JsonWriter::String(std::string_view value) {
    // The two lists run in parallel: the tab at index 3 finds the 't' at index 3.
    constexpr std::u16string_view shortEscaped = u"\"\\\b\t\n\f\r";
    constexpr std::string_view shortEscapes = "\"\\btnfr";
    Token("\"");
    for (const char16_t unit : ToUtf16(value)) {
        if (const size_t escape = shortEscaped.find(unit); escape != std::u16string_view::npos)
            _text += {'\\', shortEscapes[escape]};
        else if (unit >= ' ' && unit <= '~' && unit != '<')
            _text += static_cast<char>(unit);
        else
            _text += fmt::format("\\u{:04X}", static_cast<unsigned>(unit));
    }
    _text += '"';
}

}  // namespace Engine
