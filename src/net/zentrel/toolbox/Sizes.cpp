/*
 * Turns sizes and durations into text, and text back into sizes. Printing takes the unit named in
 * the format, or else the largest that fits, and hands the quotient to FormatNumber, which has
 * FormatDigits fill the digit placeholders. Parsing splits the text where the number ends, reads
 * both parts and multiplies them. Both directions search the same Units table. Counts of bits and
 * milliseconds made from fractions go through RoundedUp.
 */
#include "net/zentrel/toolbox/Sizes.h"

#include <fmt/format.h>
#include <strings.h>

#include <charconv>
#include <cmath>
#include <cstring>

#include "net/zentrel/base/Utility.h"

namespace Zentrel {
namespace {

// The symbol must view a string literal, because strcasestr and strcasecmp read its data up to the
// terminating zero.
struct Unit {
    std::string_view symbol;
    double bytes;
};

/// Binary, then decimal, each from the largest down.
constexpr Unit Units[] = {
    {ByteSize::PebiByteSymbol, ByteSize::BytesInPebiByte}, {ByteSize::TebiByteSymbol, ByteSize::BytesInTebiByte},
    {ByteSize::GibiByteSymbol, ByteSize::BytesInGibiByte}, {ByteSize::MebiByteSymbol, ByteSize::BytesInMebiByte},
    {ByteSize::KibiByteSymbol, ByteSize::BytesInKibiByte}, {ByteSize::PetaByteSymbol, ByteSize::BytesInPetaByte},
    {ByteSize::TeraByteSymbol, ByteSize::BytesInTeraByte}, {ByteSize::GigaByteSymbol, ByteSize::BytesInGigaByte},
    {ByteSize::MegaByteSymbol, ByteSize::BytesInMegaByte}, {ByteSize::KiloByteSymbol, ByteSize::BytesInKiloByte}};
// LargestWholeNumber cuts the table in half by this count, so both kinds need equally many units.
constexpr size_t UnitsOfAKind = std::size(Units) / 2;

constexpr size_t npos = std::string_view::npos;

// The ceiling goes towards positive infinity: 2.4 becomes 3, but -2.4 becomes -2.
int64_t RoundedUp(double value) { return NumberHelpers::Truncate(std::ceil(value)); }

/// The digits of a magnitude by a pattern such as "#,##0.0#". Halves are rounded away from zero.
std::string FormatDigits(double magnitude, std::string_view pattern, NumberFormat provider) {
    // For "#,##0.0#" the parts are "#,##0" and "0#". Without a point, the min below leaves the
    // fraction empty instead of starting past the end.
    const std::string_view wholePattern = pattern.substr(0, pattern.find('.'));
    const std::string_view fractionPattern = pattern.substr(std::min(wholePattern.size() + 1, pattern.size()));
    // Scaling first lets one rounding settle all digits: 1234.5 by "#,##0.0#" becomes 123450,
    // padded to the pattern's 8 places as "00123450". The padding leaves enough digits to split:
    // 0.05 by "0.##" gives "0005", not a lone "5".
    const double scale = std::pow(10.0, fractionPattern.size());
    const std::string digits = fmt::format("{:0{}.0f}", std::round(magnitude * scale), pattern.size());

    std::string whole = digits.substr(0, digits.size() - fractionPattern.size());
    std::string fraction = digits.substr(whole.size());
    // Every place from the first 0 onwards must be shown, even a later #. Commas are not places.
    const size_t fewestWhole =
        std::ranges::count_if(wholePattern.substr(std::min(wholePattern.find('0'), wholePattern.size())),
                              [](char letter) { return letter != ','; });
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - fewestWhole));
    // Keeps up to the last nonzero digit or the pattern's last 0, whichever is further right: "50"
    // by "0#" becomes "5". With neither, npos + 1 wraps to 0 and the fraction vanishes.
    fraction.erase(std::max(fraction.find_last_not_of('0') + 1, fractionPattern.rfind('0') + 1));
    if (wholePattern.find(',') != npos) {
        // Going from the right keeps the remaining positions valid as the text grows: 1234567 is
        // split at 4, then at 1.
        for (auto at = std::ssize(whole) - 3; at > 0; at -= 3) whole.insert(at, 1, provider.GroupSeparator);
    }
    return fraction.empty() ? whole : whole + provider.DecimalSeparator + fraction;
}

/// Puts the number in place of the format's run of digit placeholders and copies the rest.
std::string FormatNumber(double value, std::string format, NumberFormat provider) {
    // The format must hold a placeholder, which ToString ensures; without one, substr would throw.
    const size_t start = format.find_first_of("0#.");
    const size_t length = std::min(format.find_first_not_of("0#.,", start), format.size()) - start;
    format.replace(start, length, FormatDigits(std::abs(value), format.substr(start, length), provider));
    return value < 0 ? "-" + format : format;
}

// Drops group separators and writes the decimal one as a point, so "1,234.5" is read as "1234.5".
// A group separator must follow a digit and precede the decimal separator, but the spacing of
// groups is not checked.
std::optional<double> ParseNumber(std::string_view text, int styles, NumberFormat provider) {
    std::string plain;
    for (const char letter : text) {
        if (letter == provider.DecimalSeparator) {
            if (!(styles & NumberStyles::AllowDecimalPoint)) return std::nullopt;
            plain += '.';
        } else if (letter != provider.GroupSeparator) {
            plain += letter;
        } else if (!(styles & NumberStyles::AllowThousands) || plain.empty() || plain.find('.') != npos) {
            return std::nullopt;
        }
    }
    return NumberHelpers::TryParse<double>(plain);
}

}  // namespace

// Defined here because the class is still incomplete inside its own body.
const ByteSize ByteSize::MinValue = FromBits(INT64_MIN);
const ByteSize ByteSize::MaxValue = FromBits(INT64_MAX);

// Bytes keeps its fraction while Bits cannot: 0.3 bytes are 2.4 bits, stored as 3.
ByteSize::ByteSize(double bytes) : Bits(RoundedUp(bytes * BitsInByte)), Bytes(bytes) {}

// The units descend, so the first that fits is the largest: 1536 bytes are 1.5 KiB or 1.536 KB.
// Below one byte the amount is given in bits.
ByteSize::Amount ByteSize::LargestWholeNumber(bool binary) const {
    for (const Unit& unit : std::span(Units).subspan(binary ? 0 : UnitsOfAKind, UnitsOfAKind)) {
        if (std::abs(Bytes) >= unit.bytes) return {Bytes / unit.bytes, unit.symbol};
    }
    return std::abs(Bytes) >= 1 ? Amount{Bytes, ByteSymbol} : Amount{static_cast<double>(Bits), BitSymbol};
}

std::string ByteSize::ToString(std::string format, NumberFormat provider, bool useBinaryByte) const {
    if (format.find_first_of("#0") == npos) format.insert(0, "0.## ");
    // Must come before the test for "B", which "MB" would also pass. Case is ignored here, but B
    // and b differ by nothing else and are matched exactly.
    for (const Unit& unit : Units) {
        if (strcasestr(format.c_str(), unit.symbol.data())) return FormatNumber(Bytes / unit.bytes, format, provider);
    }
    if (format.find(ByteSymbol) != npos) return FormatNumber(Bytes, format, provider);
    if (format.find(BitSymbol) != npos) return FormatNumber(static_cast<double>(Bits), format, provider);
    const auto [value, symbol] = LargestWholeNumber(useBinaryByte);
    return fmt::format("{} {}", FormatNumber(value, format, provider), symbol);
}

ByteSize ByteSize::Parse(std::string_view text, int numberStyles, NumberFormat provider) {
    if (Trimmed(text).empty()) throw ArgumentNullException("s", "String is null or whitespace");
    // The pointer difference counts the leading blanks, which requires Trimmed to return a view
    // into the same text.
    text.remove_prefix(Trimmed(text).data() - text.data());
    const size_t unitStart =
        text.find_first_not_of(std::string("0123456789") + provider.DecimalSeparator + provider.GroupSeparator);
    if (unitStart == npos) throw FormatException(fmt::format("No byte indicator found in value '{}'.", text));
    const auto number = ParseNumber(text.substr(0, unitStart), numberStyles, provider);
    if (!number) throw FormatException(fmt::format("No number found in value '{}'.", text));

    const std::string symbol(Trimmed(text.substr(unitStart)));
    // Bits and bytes are told apart by case before the units, which ignore it: "1.5 mb" gives
    // 1,500,000 bytes.
    if (symbol == BitSymbol) {
        if (*number != std::floor(*number))
            throw FormatException(fmt::format("Can't have partial bits for value '{}'.", text));
        return FromBits(RoundedUp(*number));
    }
    if (symbol == ByteSymbol) return FromBytes(*number);
    for (const Unit& unit : Units) {
        if (strcasecmp(symbol.c_str(), unit.symbol.data()) == 0) return FromBytes(*number * unit.bytes);
    }
    throw FormatException(fmt::format("Bytes of magnitude '{}' is not supported.", symbol));
}

// A failure overwrites the result with zero, so a caller's fallback value must be set afterwards.
bool ByteSize::TryParse(std::string_view text, int numberStyles, NumberFormat provider, ByteSize& result) {
    try {
        result = Parse(text, numberStyles, provider);
        return true;
    } catch (const Exception&) {
        result = {};
        return false;
    }
}

// Rounding happens after the conversion to milliseconds: 0.0015 seconds are 1.5 ms and become 2.
TimeSize TimeSize::FromSeconds(double seconds) { return {RoundedUp(seconds * MillisecondsPerSecond)}; }
TimeSize TimeSize::FromMinutes(double minutes) { return {RoundedUp(minutes * MillisecondsPerMinute)}; }
TimeSize TimeSize::FromHours(double hours) { return {RoundedUp(hours * MillisecondsPerHour)}; }
TimeSize TimeSize::FromDays(double days) { return {RoundedUp(days * MillisecondsPerDay)}; }

std::string TimeSize::ToHumanReableTimeElapsedString(int64_t milliseconds, bool suffix) {
    struct Field {
        int64_t value;
        int digits;
        const char* unit;
    };
    const Field leading[] = {{milliseconds / MillisecondsPerDay, 1, "d"},
                             {milliseconds / MillisecondsPerHour % 24, 2, "h"},
                             {milliseconds / MillisecondsPerMinute % 60, 2, "m"},
                             {milliseconds / MillisecondsPerSecond % 60, 2, "s"}};
    std::string text;
    // Leading zero fields are skipped, but once one is written the rest follow: 3,600,005 ms gives
    // "01h:00m:00s:005ms". The milliseconds are written even when zero.
    for (const auto& [value, digits, unit] : leading) {
        if (value > 0 || !text.empty()) text += fmt::format("{:0{}}{}:", value, digits, suffix ? unit : "");
    }
    const int64_t rest = milliseconds % MillisecondsPerSecond;
    return fmt::format("{}{}{:03}{}", text, rest < 0 ? "-" : "", std::abs(rest), suffix ? "ms" : "");
}

}  // namespace Zentrel
