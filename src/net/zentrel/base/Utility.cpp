#include "net/zentrel/base/Utility.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <charconv>
#include <memory>

namespace Zentrel {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view WhiteSpace = " \t\n\v\f\r";
    text.remove_prefix(std::min(text.find_first_not_of(WhiteSpace), text.size()));
    return text.substr(0, text.find_last_not_of(WhiteSpace) + 1);
}

std::string TypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    return name ? name.get() : type.name();
}

namespace Utility {
namespace {

/// The project's version, fixed when the build is configured. It carries no "+build" stamp, which would change every
/// configuration, so the build date reads as the earliest date.
constexpr std::string_view InformationalVersion = ZENTREL_APPLICATION_VERSION;

std::optional<int> ParseDigits(std::string_view text) {
    return text.starts_with('-') ? std::nullopt : NumberHelpers::TryParse<int>(text);
}

}  // namespace

std::string Hexify(ByteSpan bytes, int lengthLimit) {
    if (bytes.empty()) return {};
    PreValidations::CheckArgument(lengthLimit <= 0 || std::ssize(bytes) <= lengthLimit,
                                  "Array is too long to convert to hex-string.");
    std::string text = "x";
    for (const uint8_t byte : bytes) text += {HexAlphabet[byte >> 4], HexAlphabet[byte & 0x0F]};
    return text;
}

Bytes Unhexify(std::string_view hexString) {
    if (hexString.size() < 2) return {};
    if (hexString[0] == 'x' || hexString[0] == 'X') hexString.remove_prefix(1);
    if (!IsHexCharacter(hexString[0])) return {};
    if (hexString.size() % 2 != 0) throw IndexOutOfRangeException("A hex-string has two digits for each byte.");
    Bytes bytes;
    for (size_t at = 0; at < hexString.size(); at += 2) {
        bytes.push_back(HexCharToInteger(hexString[at]) << 4 | HexCharToInteger(hexString[at + 1]));
    }
    return bytes;
}

int HexCharToInteger(char character) {
    int value = 0;
    std::from_chars(&character, &character + 1, value, 16);
    return value;
}

bool IsHexCharacter(char character) { return HexAlphabet.find(character) != std::string_view::npos; }

DateTime BuildDateOf(std::string_view informationalVersion) {
    constexpr std::string_view Marker = "+build";
    constexpr std::string_view Pattern = "yyyyMMddHHmmss";
    const size_t marker = informationalVersion.find(Marker);
    if (marker == 0 || marker == std::string_view::npos) return {};
    const std::string_view stamp = informationalVersion.substr(marker + Marker.size());
    if (stamp.size() != Pattern.size()) return {};
    const auto field = [&](std::string_view letters) {
        return ParseDigits(stamp.substr(Pattern.find(letters), letters.size())).value_or(-1);
    };
    try {
        return {field("yyyy"), field("MM"), field("dd"), field("HH"), field("mm"), field("ss")};
    } catch (const ArgumentOutOfRangeException&) {
        return {};
    }
}

std::vector<int> VersionOf(std::string_view fileVersion) {
    std::vector<int> numbers;
    for (size_t at = 0; at <= fileVersion.size();) {
        const size_t end = std::min(fileVersion.find('.', at), fileVersion.size());
        const auto number = ParseDigits(fileVersion.substr(at, end - at));
        if (!number) return {};
        numbers.push_back(*number);
        at = end + 1;
    }
    return numbers.size() >= 2 && numbers.size() <= 4 ? numbers : std::vector<int>{};
}

DateTime ApplicationBuildDateUTC() {
    static const DateTime date = BuildDateOf(InformationalVersion);
    return date;
}

DateTime ApplicationBuildDate() {
    static const DateTime date = ApplicationBuildDateUTC().ToLocalTime();
    return date;
}

const std::vector<int>& ApplicationVersion() {
    static const std::vector<int> version = VersionOf(InformationalVersion.substr(0, InformationalVersion.find('+')));
    return version;
}

std::string ApplicationVersionAsString() {
    return ApplicationVersion().empty() ? "?.?.?.?" : fmt::format("{}", fmt::join(ApplicationVersion(), "."));
}

}  // namespace Utility
}  // namespace Zentrel
