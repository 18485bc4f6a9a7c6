#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Text that is not JSON, or a value that does not fit where it is read into.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A parsed JSON value. Records are read with FromJson (Json.h); this is for JSON of no fixed shape.
class JsonValue {
public:
    enum class Kind { Null, Bool, Integer, Real, String, Array, Object };

    static constexpr size_t MaxDepth = 64;

    /// Throws JsonError for malformed text, for nesting beyond MaxDepth and for an object with a key twice (compared
    /// with its escapes undone).
    static JsonValue Parse(std::string_view text);

    Kind GetKind() const { return _kind; }
    bool IsNull() const { return _kind == Kind::Null; }
    bool IsString() const { return _kind == Kind::String; }
    bool IsArray() const { return _kind == Kind::Array; }
    bool IsObject() const { return _kind == Kind::Object; }

    // Each of these throws JsonError for a value of another kind.
    bool AsBool() const;
    /// Exact; a fraction or a number outside [min, max] does not fit.
    int64_t AsInteger(int64_t min = INT64_MIN, int64_t max = INT64_MAX) const;
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsString() const;
    const std::vector<JsonValue>& Items() const;
    /// An object's values in the order of the text, each with its Key.
    const std::vector<JsonValue>& Members() const;
    /// Null for a key that the object does not have.
    const JsonValue* Find(std::string_view key) const;
    const JsonValue& At(std::string_view key) const;

    /// The key under which this value stands in its object.
    const std::string& Key() const { return _key; }

    /// Throws the JsonError that says what should have stood here.
    [[noreturn]] void Reject(std::string_view expected) const;

private:
    friend class JsonBuilder;

    Kind _kind = Kind::Null;
    int64_t _integer = 0;
    double _real = 0;
    std::string _key;
    std::string _text;
    std::vector<JsonValue> _children;
};

/// Writes JSON without white space and in pure ASCII: '<', DEL, most control characters and everything beyond ASCII
/// become \uXXXX escapes in upper case, one for each UTF-16 unit. The game server expects exactly this form.
class JsonWriter {
public:
    void BeginObject();
    void Key(std::string_view key);
    void EndObject();
    void BeginArray();
    void EndArray();

    void Null();
    void Bool(bool value);
    void Integer(int64_t value);
    /// The shortest text that reads back the same. JSON has no form for NaN and the infinities, so they become null.
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);

    const std::string& Text() const { return _text; }

private:
    void Token(std::string_view token);

    std::string _text;
};

}  // namespace Engine
