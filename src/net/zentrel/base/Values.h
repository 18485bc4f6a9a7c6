#pragma once

#include <array>
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The plain values that messages carry.
namespace Zentrel {

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;
using MutableByteSpan = std::span<uint8_t>;

inline ByteSpan AsBytes(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }
/// Each malformed sequence becomes U+FFFD.
std::string DecodeUtf8(ByteSpan bytes);
std::string ToBase64(ByteSpan bytes);
/// Skips white space. Throws FormatException.
Bytes FromBase64(std::string_view text);

/// A duration in ticks of 100 ns. Coarser std::chrono durations convert to it.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

/// A calendar reading without a zone, in ticks since the start of year 1.
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    struct Fields {
        int Year = 1, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0, Microsecond = 0;
    };

    DateTime() = default;
    /// Both throw ArgumentOutOfRangeException for a moment that the calendar does not have.
    explicit DateTime(int64_t ticks);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static DateTime UtcNow();
    static DateTime Now() { return UtcNow().ToLocalTime(); }

    int64_t Ticks() const { return ticks; }
    Fields Split() const;
    DateTime ToLocalTime() const;
    auto operator<=>(const DateTime&) const = default;

private:
    int64_t ticks = 0;
};

/// A globally unique identifier. `Data` is in wire order: the first three groups have their low byte first.
struct Guid {
    static Guid NewGuid();
    /// Reads the 8-4-4-4-12 form. Throws FormatException.
    static Guid Parse(std::string_view text);
    std::string ToString() const;
    auto operator<=>(const Guid&) const = default;

    std::array<uint8_t, 16> Data{};
};

class IPAddress {
public:
    /// 0.0.0.0
    IPAddress() = default;
    /// Four or sixteen bytes in network order; any other count throws ArgumentException.
    explicit IPAddress(ByteSpan addressBytes);
    static std::optional<IPAddress> TryParse(const std::string& text);
    /// Throws FormatException.
    static IPAddress Parse(const std::string& text);

    bool IsV6() const { return length == bytes.size(); }
    ByteSpan GetAddressBytes() const { return {bytes.data(), length}; }
    std::string ToString() const;
    auto operator<=>(const IPAddress&) const = default;

private:
    size_t length = 4;
    std::array<uint8_t, 16> bytes{};
};

struct IPEndPoint {
    std::string ToString() const;
    auto operator<=>(const IPEndPoint&) const = default;

    IPAddress Address;
    uint16_t Port = 0;
};

struct SemVersion {
    bool operator==(const SemVersion&) const = default;

    int Major = 0;
    int Minor = 0;
    int Patch = 0;
    std::string Prerelease;
    std::string Build;
};

/// Identifies a remote call.
enum class RpcID : uint32_t {};

enum class ThreadingModel { MultiThreaded, SingleThreaded };

}  // namespace Zentrel
