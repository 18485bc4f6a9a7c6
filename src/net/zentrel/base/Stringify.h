#pragma once

#include <concepts>
#include <ranges>
#include <string>
#include <string_view>

#include "net/zentrel/base/Values.h"

/// Renders records as one JSON-like line, for logs:
///
///     std::string text = Stringify::Begin();
///     Stringify::Append(text, "depth", 12);
///     return Stringify::End(text);
namespace Zentrel::Stringify {

enum class Closing { BeginClosed = 1, EndClosed = 2, Closed = 3 };

/// The closing mode is remembered for the calling thread until End.
std::string Begin(Closing closing = Closing::Closed);
std::string End(std::string& output);

void AppendText(std::string& output, std::string_view text);
std::string FloatText(double value, int significantDigits);
std::string TimeText(TimeSpan value);
std::string TimeText(DateTime value);

template <class T>
void AppendValue(std::string& output, const T& value, bool hex = false);

template <class Range, class AppendElement>
void AppendJoined(std::string& output, std::string_view brackets, const Range& range, AppendElement appendElement) {
    output += brackets.front();
    std::string_view separator;
    for (const auto& element : range) {
        output += separator;
        appendElement(element);
        separator = ",";
    }
    output += brackets.back();
}

template <std::ranges::range Range>
void AppendCollection(std::string& output, const Range& range) {
    if constexpr (!requires { typename Range::mapped_type; }) {
        AppendJoined(output, "[]", range, [&](const auto& element) { AppendValue(output, element); });
    } else if constexpr (std::convertible_to<typename Range::key_type, std::string_view>) {
        AppendJoined(output, "{}", range, [&](const auto& entry) {
            output.append("\"").append(entry.first).append("\":");
            AppendValue(output, entry.second);
        });
    } else {
        output += "{}";
    }
}

/// An enumeration shows its name when a NamesOfEnum is found for it, and otherwise its number.
template <class T>
void AppendValue(std::string& output, const T& value, bool /*hex*/) {
    const auto quote = [&](std::string_view text) { output.append("\"").append(text).append("\""); };
    if constexpr (std::is_null_pointer_v<T> || std::same_as<T, std::nullopt_t>) {
        output += "null";
    } else if constexpr (std::convertible_to<T, std::string_view>) {
        AppendText(output, value);
    } else if constexpr (std::same_as<T, char>) {
        AppendText(output, {&value, 1});
    } else if constexpr (std::same_as<T, bool>) {
        output += value ? "true" : "false";
    } else if constexpr (std::integral<T>) {
        output += std::to_string(value);
    } else if constexpr (std::floating_point<T>) {
        output += FloatText(value, std::same_as<T, float> ? 7 : 15);
    } else if constexpr (std::is_enum_v<T>) {
        std::string name = std::to_string(static_cast<std::underlying_type_t<T>>(value));
        if constexpr (requires { NamesOfEnum(value); }) name = NamesOfEnum(value).Name(static_cast<int>(value));
        name[0] >= '0' && name[0] <= '9' ? void(output += name) : quote(name);
    } else if constexpr (std::convertible_to<const T&, ByteSpan>) {
        quote(ToBase64(value));
    } else if constexpr (std::ranges::range<T>) {
        AppendCollection(output, value);
    } else if constexpr (requires { *value; }) {
        value ? AppendValue(output, *value) : void(output += "null");
    } else if constexpr (requires { TimeText(value); }) {
        quote(TimeText(value));
    } else {
        quote(value.ToString());
    }
}

template <class T>
void Append(std::string& output, std::string_view key, const T& value, bool hex = false) {
    if (output.size() > 1) output += ',';
    output.append("\"").append(key).append("\":");
    AppendValue(output, value, hex);
}

}  // namespace Zentrel::Stringify
