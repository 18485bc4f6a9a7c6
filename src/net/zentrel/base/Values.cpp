#include "net/zentrel/base/Values.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <ctime>

#include "net/zentrel/base/PreValidations.h"
#include "net/zentrel/base/Utility.h"
#include "net/zentrel/runtime/Clocks.h"
#include "net/zentrel/toolbox/CryptoHelpers.h"

namespace Zentrel {
namespace {

namespace chrono = std::chrono;

/// Which byte of a Guid each pair of digits shows.
constexpr std::array<int, 16> GuidTextOrder{3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr bool StartsGuidGroup(size_t pair) { return pair == 4 || pair == 6 || pair == 8 || pair == 10; }

struct Utf8Sequence {
    size_t length;
    bool valid;
};

/// The sequence at the front. A broken one ends before the first byte that cannot continue it.
Utf8Sequence MeasureSequence(ByteSpan bytes) {
    const uint8_t lead = bytes[0];
    if (lead < 0x80) return {1, true};
    if (lead < 0xC2 || lead > 0xF4) return {1, false};
    const size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The second byte's range is what rules out overlong forms, surrogates and values past U+10FFFF.
    uint8_t low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    uint8_t high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    for (size_t index = 1; index < length; ++index, low = 0x80, high = 0xBF) {
        if (index == bytes.size() || bytes[index] < low || bytes[index] > high) return {index, false};
    }
    return {length, true};
}

}  // namespace

std::string DecodeUtf8(ByteSpan bytes) {
    const std::string_view source(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string text;
    size_t copied = 0;
    for (size_t at = 0; at < bytes.size();) {
        const auto [length, valid] = MeasureSequence(bytes.subspan(at));
        if (!valid) {
            text.append(source.substr(copied, at - copied)).append("\uFFFD");
            copied = at + length;
        }
        at += length;
    }
    text.append(source.substr(copied));
    return text;
}

std::string ToBase64(ByteSpan bytes) {
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<uint8_t*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    return text;
}

Bytes FromBase64(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](unsigned char digit) { return std::isspace(digit); });
    const size_t padding = digits.size() - std::min(digits.find('='), digits.size());
    Bytes bytes(digits.size() / 4 * 3);
    if (digits.size() % 4 != 0 || padding > 2 || (padding > 0 && digits.back() != '=') ||
        EVP_DecodeBlock(bytes.data(), AsBytes(digits).data(), static_cast<int>(digits.size())) != std::ssize(bytes)) {
        throw FormatException("The text is not Base64.");
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

DateTime::DateTime(int64_t ticks) : ticks(ticks) {
    if (ticks < 0 || ticks > MaxTicks) throw ArgumentOutOfRangeException("ticks");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    const auto within = [](int value, int first, int last) { return value >= first && value <= last; };
    const chrono::year_month_day date = chrono::year(year) / month / day;
    if (!within(year, 1, 9999) || !within(month, 1, 12) || !within(day, 1, 31) || !date.ok() || !within(hour, 0, 23) ||
        !within(minute, 0, 59) || !within(second, 0, 59)) {
        throw ArgumentOutOfRangeException("date");
    }
    const auto moment =
        chrono::sys_days(date) + chrono::hours(hour) + chrono::minutes(minute) + chrono::seconds(second);
    ticks = UnixEpochTicks + TimeSpan(moment.time_since_epoch()).count();
}

DateTime DateTime::UtcNow() { return DateTime(SystemClock::Ticks()); }

DateTime::Fields DateTime::Split() const {
    const chrono::sys_time<TimeSpan> moment(TimeSpan(ticks - UnixEpochTicks));
    const auto midnight = chrono::floor<chrono::days>(moment);
    const chrono::year_month_day date(midnight);
    const chrono::hh_mm_ss time(chrono::floor<chrono::microseconds>(moment - midnight));
    return {.Year = int(date.year()),
            .Month = int(unsigned(date.month())),
            .Day = int(unsigned(date.day())),
            .Hour = int(time.hours().count()),
            .Minute = int(time.minutes().count()),
            .Second = int(time.seconds().count()),
            .Microsecond = int(time.subseconds().count())};
}

DateTime DateTime::ToLocalTime() const {
    const std::time_t seconds = (ticks - UnixEpochTicks) / SystemClock::TicksPerSecond;
    std::tm local{};
    localtime_r(&seconds, &local);
    return DateTime(std::clamp<int64_t>(ticks + local.tm_gmtoff * SystemClock::TicksPerSecond, 0, MaxTicks));
}

Guid Guid::NewGuid() {
    Guid guid;
    CryptoHelpers::GetRandomByteArray(guid.Data);
    guid.Data[7] = (guid.Data[7] & 0x0F) | 0x40;  // version 4: random
    guid.Data[8] = (guid.Data[8] & 0x3F) | 0x80;  // the standard variant
    return guid;
}

Guid Guid::Parse(std::string_view text) {
    constexpr size_t TextLength = 36;
    Guid guid;
    bool valid = text.size() == TextLength;
    for (size_t pair = 0, at = 0; valid && pair < GuidTextOrder.size(); ++pair, at += 2) {
        if (StartsGuidGroup(pair)) valid = text[at++] == '-';
        valid = valid && Utility::IsHexCharacter(text[at]) && Utility::IsHexCharacter(text[at + 1]);
        guid.Data[GuidTextOrder[pair]] = Utility::Unhexify(valid ? text.substr(at, 2) : "00")[0];
    }
    if (!valid) throw FormatException(fmt::format("'{}' is not a GUID.", text));
    return guid;
}

std::string Guid::ToString() const {
    std::string text;
    for (size_t pair = 0; pair < GuidTextOrder.size(); ++pair) {
        text += fmt::format("{}{:02x}", StartsGuidGroup(pair) ? "-" : "", Data[GuidTextOrder[pair]]);
    }
    return text;
}

IPAddress::IPAddress(ByteSpan addressBytes) : length(addressBytes.size()) {
    PreValidations::CheckArgument(length == sizeof(in_addr) || length == sizeof(in6_addr),
                                  "An IP address has 4 or 16 bytes.");
    std::ranges::copy(addressBytes, bytes.begin());
}

std::optional<IPAddress> IPAddress::TryParse(const std::string& text) {
    std::array<uint8_t, sizeof(in6_addr)> parsed{};
    if (inet_pton(AF_INET, text.c_str(), parsed.data()) == 1) return IPAddress(ByteSpan(parsed).first(sizeof(in_addr)));
    if (inet_pton(AF_INET6, text.c_str(), parsed.data()) == 1) return IPAddress(parsed);
    return std::nullopt;
}

IPAddress IPAddress::Parse(const std::string& text) {
    if (const auto address = TryParse(text)) return *address;
    throw FormatException(fmt::format("'{}' is not an IP address.", text));
}

std::string IPAddress::ToString() const {
    char text[INET6_ADDRSTRLEN];
    return inet_ntop(IsV6() ? AF_INET6 : AF_INET, bytes.data(), text, sizeof(text));
}

std::string IPEndPoint::ToString() const {
    return fmt::format(fmt::runtime(Address.IsV6() ? "[{}]:{}" : "{}:{}"), Address.ToString(), Port);
}

}  // namespace Zentrel
