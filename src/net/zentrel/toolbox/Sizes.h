/*
 * Declares two small value types, one for amounts of data and one for durations, with the
 * formatting options that sizes use. A size carries its amount twice: comparison and hashing use
 * the bits, while arithmetic and unit conversion use the bytes and build a new size from the
 * result. A duration has a single count of milliseconds, and its arithmetic comes down to Add and
 * Subtract. Apart from increment and decrement, the operations return new values and leave the
 * operands alone.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Zentrel {

/// How a culture writes numbers.
struct NumberFormat {
    // Parsing tests this character first, so it wins if both separators are the same.
    char DecimalSeparator = '.';
    char GroupSeparator = ',';
};

/// What a number may contain. The other bits allow signs, exponents and white space, which never reach the number in a
/// size.
struct NumberStyles {
    // The default of 231 includes both named bits: 128 + 64 + 32 + 4 + 2 + 1.
    static constexpr int AllowDecimalPoint = 32, AllowThousands = 64, Default = 231;
};

/// An amount of data, which reads and prints texts such as "1.5 MB". Sizes are compared by their bits.
class ByteSize {
public:
    static constexpr int64_t BitsInByte = 8;
    static constexpr std::string_view BitSymbol = "b", ByteSymbol = "B";
    static const ByteSize MinValue, MaxValue;

    ByteSize() = default;
    /// Whole bytes only: three bits are no bytes.
    explicit ByteSize(int64_t bits) : Bits(bits), Bytes(static_cast<double>(bits / BitsInByte)) {}
    /// The bits are rounded up.
    explicit ByteSize(double bytes);
    // The argument's type selects the constructor, and a plain int would be ambiguous between the
    // two. These names state the unit and settle the type.
    static ByteSize FromBits(int64_t value) { return ByteSize(value); }
    static ByteSize FromBytes(double value) { return ByteSize(value); }

    ByteSize AddBits(int64_t value) const { return Add(FromBits(value)); }
    ByteSize AddBytes(double value) const { return ByteSize(Bytes + value); }

// For Kilo: BytesInKiloByte, KiloByteSymbol, FromKiloBytes, KiloBytes and AddKiloBytes.
#define BYTE_SIZE_UNIT(Unit, symbol, byteCount)                                                        \
    static constexpr int64_t BytesIn##Unit##Byte = byteCount;                                          \
    static constexpr std::string_view Unit##ByteSymbol = symbol;                                       \
    static ByteSize From##Unit##Bytes(double value) { return FromBytes(value * BytesIn##Unit##Byte); } \
    double Unit##Bytes() const { return Bytes / BytesIn##Unit##Byte; }                                 \
    ByteSize Add##Unit##Bytes(double value) const { return AddBytes(value * BytesIn##Unit##Byte); }
    // The LL is needed because the larger shifts, such as 40, do not fit a 32-bit int. Dividing
    // the double Bytes by these integers keeps the fraction, so 1536 bytes are 1.5 here.
    BYTE_SIZE_UNIT(Kibi, "KiB", 1LL << 10)
    BYTE_SIZE_UNIT(Mebi, "MiB", 1LL << 20)
    BYTE_SIZE_UNIT(Gibi, "GiB", 1LL << 30)
    BYTE_SIZE_UNIT(Tebi, "TiB", 1LL << 40)
    BYTE_SIZE_UNIT(Pebi, "PiB", 1LL << 50)
    BYTE_SIZE_UNIT(Kilo, "KB", 1'000)
    BYTE_SIZE_UNIT(Mega, "MB", 1'000'000)
    BYTE_SIZE_UNIT(Giga, "GB", 1'000'000'000)
    BYTE_SIZE_UNIT(Tera, "TB", 1'000'000'000'000)
    BYTE_SIZE_UNIT(Peta, "PB", 1'000'000'000'000'000)
#undef BYTE_SIZE_UNIT

    std::string_view LargestWholeNumberBinarySymbol() const { return LargestWholeNumber(true).symbol; }
    // Use a value only with the symbol of the same kind: 3,221,225,472 bytes are 3 with "GiB" but
    // about 3.22 with "GB".
    double LargestWholeNumberBinaryValue() const { return LargestWholeNumber(true).value; }
    std::string_view LargestWholeNumberDecimalSymbol() const { return LargestWholeNumber(false).symbol; }
    double LargestWholeNumberDecimalValue() const { return LargestWholeNumber(false).value; }

    // Adds the bytes and derives the bits again, rather than adding the bits: 0.3 and 0.3 bytes
    // hold 3 bits each, but their sum of 0.6 bytes is 4.8 bits, held as 5.
    ByteSize Add(ByteSize other) const { return AddBytes(other.Bytes); }
    ByteSize Subtract(ByteSize other) const { return AddBytes(-other.Bytes); }
    ByteSize operator+(ByteSize other) const { return Add(other); }
    ByteSize operator-(ByteSize other) const { return Subtract(other); }
    // The bits are rounded up anew, not mirrored: 0.3 bytes have 3 bits, and -0.3 bytes have -2.
    ByteSize operator-() const { return ByteSize(-Bytes); }
    // One step is a byte, which is 8 bits.
    ByteSize& operator++() { return *this = AddBytes(1); }
    ByteSize& operator--() { return *this = AddBytes(-1); }

    // Different fractions can be equal: 0.3 and 0.35 bytes both round up to 3 bits. This operator
    // is written out because a <=> that is not defaulted does not supply it.
    bool operator==(const ByteSize& other) const { return Bits == other.Bits; }
    auto operator<=>(const ByteSize& other) const { return Bits <=> other.Bits; }
    bool Equals(ByteSize other) const { return *this == other; }
    // Gives 1, 0 or -1 without subtracting, which could overflow for distant values.
    int CompareTo(ByteSize other) const { return (Bits > other.Bits) - (Bits < other.Bits); }
    // Folds the upper half into the lower, so 2^32 bits hash to 1 and not 0. It uses only Bits, as
    // equality does, so equal sizes have equal hashes.
    int GetHashCode() const { return static_cast<int>(Bits ^ (Bits >> 32)); }

    /// In the format, 0 and # stand for digits and a unit's symbol picks that unit; without one the largest that fits
    /// is added.
    std::string ToString(std::string format = "0.##", NumberFormat provider = {}, bool useBinaryByte = false) const;
    // The binary flag takes effect because this format names no unit: 1,048,576 bytes print as "1
    // MiB".
    std::string ToBinaryString() const { return ToString("0.##", {}, true); }

    /// Throws FormatException, or ArgumentNullException for a blank text.
    static ByteSize Parse(std::string_view text, NumberFormat provider = {}) {
        return Parse(text, NumberStyles::Default, provider);
    }
    static ByteSize Parse(std::string_view text, int numberStyles, NumberFormat provider);
    static bool TryParse(std::string_view text, ByteSize& result) {
        return TryParse(text, NumberStyles::Default, {}, result);
    }
    static bool TryParse(std::string_view text, int numberStyles, NumberFormat provider, ByteSize& result);

    // The constructors set both fields together. Code that assigns one directly must keep the
    // other in step, or comparison and arithmetic will disagree.
    int64_t Bits = 0;
    double Bytes = 0;

private:
    // The symbol views a string literal, so it stays valid after the size is gone.
    struct Amount {
        double value;
        std::string_view symbol;
    };
    Amount LargestWholeNumber(bool binary) const;
};

/// A duration in whole milliseconds, which prints as "01m:01s:005ms". Fractions are rounded up.
struct TimeSize {
    static constexpr int64_t MillisecondsPerSecond = 1'000, MillisecondsPerMinute = 60'000,
                             MillisecondsPerHour = 3'600'000, MillisecondsPerDay = 86'400'000;

    static TimeSize FromMilliseconds(int64_t milliseconds) { return {milliseconds}; }
    static TimeSize FromSeconds(double seconds);
    static TimeSize FromMinutes(double minutes);
    static TimeSize FromHours(double hours);
    static TimeSize FromDays(double days);

    // Signed overflow would be undefined, so the sum is made unsigned and wraps: one millisecond
    // past the largest value gives the smallest.
    TimeSize Add(TimeSize other) const { return {int64_t(uint64_t(Milliseconds) + uint64_t(other.Milliseconds))}; }
    TimeSize Subtract(TimeSize other) const { return {int64_t(uint64_t(Milliseconds) - uint64_t(other.Milliseconds))}; }
    TimeSize AddMilliseconds(int64_t value) const { return Add({value}); }
    // The argument is rounded up before it is added, so adding 0.0015 seconds twice adds 4 ms, not
    // 3.
    TimeSize AddSeconds(double value) const { return Add(FromSeconds(value)); }
    TimeSize AddMinutes(double value) const { return Add(FromMinutes(value)); }
    TimeSize AddHours(double value) const { return Add(FromHours(value)); }
    TimeSize AddDays(double value) const { return Add(FromDays(value)); }
    TimeSize operator+(TimeSize other) const { return Add(other); }
    TimeSize operator-(TimeSize other) const { return Subtract(other); }
    // Subtracting from zero shares the wrapping above: the smallest value, which has no positive
    // counterpart, stays as it is.
    TimeSize operator-() const { return TimeSize{}.Subtract(*this); }
    TimeSize& operator++() { return *this = AddMilliseconds(1); }
    TimeSize& operator--() { return *this = AddMilliseconds(-1); }

    // Being defaulted, this also supplies the == that Equals uses.
    auto operator<=>(const TimeSize&) const = default;
    bool Equals(TimeSize other) const { return *this == other; }
    int CompareTo(TimeSize other) const { return (*this > other) - (*this < other); }
    // Folds both halves together, so durations that differ only in the upper 32 bits can still
    // hash apart.
    int GetHashCode() const { return static_cast<int>(Milliseconds ^ (Milliseconds >> 32)); }

    std::string ToString() const { return ToHumanReableTimeElapsedString(Milliseconds, true); }
    static std::string ToHumanReableTimeElapsedString(int64_t milliseconds, bool suffix);

    int64_t Milliseconds = 0;
};

}  // namespace Zentrel
