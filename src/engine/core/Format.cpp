/*
 * Fills patterns such as "{0,8:N2}" with values. FormatList walks the pattern and hands each
 * braced item to FormatItem, which picks the argument, lets FormatArg::ToString write it and pads
 * the outcome. Numbers become a Decimal, a string of digits with a place for the point, and from
 * there rounding and layout work on characters. After an item, AppendParticle settles a Korean
 * particle that follows it. An item that cannot be filled ends in a FormatError.
 */
#include "engine/core/Format.h"

#include "engine/core/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Engine {
namespace {

// A real number is cut to this many significant digits before its pattern applies, so a float of
// one third under F10 reads 0.3333333000.
constexpr int FloatDigits = 7;
constexpr int DoubleDigits = 15;
// The largest uint64_t has 20 digits, so an integer without a pattern is neither rounded nor put
// in E form.
constexpr int IntegerDigits = 20;
constexpr int DefaultDecimals = 2;
constexpr int MaxWidth = 1000;

/// A number as decimal digits, so that it rounds the way it reads: 2.675f gives 2.68 though its bits lie just below.
struct Decimal {
    // The value is 0.digits times ten to the power of point: 12.5 is "125" with point 2, 1200 is
    // "12" with point 4, and 0.05 is "5" with point -1.
    bool negative = false;
    std::string digits;  // without leading or trailing zeros; empty for zero
    int point = 0;       // how many digits stand before the decimal point

    static Decimal FromInteger(uint64_t magnitude, bool negative) {
        const std::string text = std::to_string(magnitude);
        return Decimal{negative, text, static_cast<int>(text.size())}.Normalized();
    }

    static Decimal FromReal(double value, int significant) {
        // `significant` must be at least 2, or there is no decimal point at index 1 to skip.
        // 2.675f at 7 digits gives "2.675000e+00", hence digits "2675" and point 1.
        const std::string text = fmt::format("{:.{}e}", std::fabs(value), significant - 1);
        const size_t exponentAt = text.find('e');
        return Decimal{value < 0, text[0] + text.substr(2, exponentAt - 2), ParseInt(text.substr(exponentAt + 1)) + 1}
            .Normalized();
    }

    Decimal Normalized() const {
        const std::string kept = TrimEnd(digits, "0");
        // Zero loses its sign here, so -0.004 under F2 reads 0.00 without a minus.
        return kept.empty() ? Decimal{} : Decimal{negative, kept, point};
    }

    Decimal TimesHundred() const { return Decimal{negative, digits, point + 2}.Normalized(); }

    Decimal Rounded(int decimals) const {
        // Counts the digits that survive. Below 0 the value is less than a tenth of the last place
        // and becomes zero; at 0 the first digit alone decides, so 0.06 to one decimal gives 0.1.
        const int keep = point + decimals;
        if (keep >= static_cast<int>(digits.size())) return *this;
        if (keep < 0) return {};
        Decimal result{negative, digits.substr(0, keep), point};
        if (digits[keep] < '5') return result.Normalized();
        // A carry turns trailing nines into zeros, which are not stored, so they are cut and the
        // digit before them goes up: 1.96 to one decimal becomes "2". If only nines were kept, the
        // number gains a place: 9.96 becomes "1" with point 2, which is 10.
        result.digits = TrimEnd(result.digits, "9");
        if (result.digits.empty()) return {negative, "1", point + 1};
        ++result.digits.back();
        return result;
    }

    std::string Whole(size_t minDigits) const {
        // Puts back the zeros that Normalized cut: "12" with point 4 gives "1200".
        const auto count = static_cast<size_t>(std::max(point, 0));
        return PadLeft(PadRight(digits.substr(0, count), count, '0'), minDigits, '0');
    }

    std::string Fraction(size_t minDigits) const {
        // A negative point stands for zeros right after the decimal point: "5" with point -1 gives
        // "05".
        const std::string fraction =
            point < 0 ? std::string(-point, '0') + digits : digits.substr(std::min<size_t>(point, digits.size()));
        return PadRight(fraction, minDigits, '0');
    }

    std::string Sign() const { return negative ? "-" : ""; }
};

std::string Grouped(std::string whole) {
    // Goes from right to left, so an inserted comma does not shift the places still to come:
    // 1234567 gets one at 4, then at 1.
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(at, ",");
    return whole;
}

std::string WithPoint(const std::string& whole, const std::string& fraction) {
    return fraction.empty() ? whole : whole + "." + fraction;
}

std::string Fixed(Decimal number, int decimals, bool grouped) {
    // Rounding comes first because a carry can lengthen the whole part and a result of zero drops
    // the sign.
    number = number.Rounded(decimals);
    return number.Sign() + WithPoint(grouped ? Grouped(number.Whole(1)) : number.Whole(1), number.Fraction(decimals));
}

std::string General(Decimal number, int significant) {
    number = number.Rounded(significant - number.point);
    // Taken after rounding, since a carry can raise it. From -4 up to significant - 1 the number
    // is written plainly: 0.0001 stays as it is, while 0.00001 becomes 1E-05.
    const int exponent = number.point - 1;
    if (exponent > -5 && exponent < significant) return number.Sign() + WithPoint(number.Whole(1), number.Fraction(0));
    return number.Sign() + WithPoint(number.digits.substr(0, 1), number.digits.substr(1)) +
           fmt::format("E{:+03}", exponent);
}

/// A picture is one run of '0', '#', ',' and '.' with literal text around it.
std::string Pictured(Decimal number, std::string_view picture) {
    // A comma cannot open the run, so one that stands before the first placeholder is literal
    // text.
    const size_t first = picture.find_first_of("0#.");
    if (first == std::string_view::npos) return std::string(picture);
    const size_t end = std::min(picture.find_first_not_of("0#,.", first), picture.size());
    const std::string_view run = picture.substr(first, end - first);
    const std::string_view wholePart = run.substr(0, run.find('.'));
    const std::string_view fractionPart = run.substr(std::min(wholePart.size() + 1, run.size()));

    // The sign itself is printed as part of the literal text; here it only scales, so 0.256 under
    // "0%" gives 26%.
    if (Contains(picture, "%")) number = number.TimesHundred();
    number = number.Rounded(static_cast<int>(fractionPart.size()));

    const std::string places = ReplaceAll(wholePart, ",", "");
    // Counts the places from the first '0' on: "#,##0" asks for one digit, "#,###" for none, so
    // zero under the latter prints nothing.
    std::string whole = number.Whole(places.size() - std::min(places.find('0'), places.size()));
    if (places.size() != wholePart.size()) whole = Grouped(whole);
    // The minus goes before the literal text, so -5 under "x0" reads "-x5". Without a '0' in the
    // fraction, rfind gives npos, and adding 1 wraps to a minimum of 0 digits.
    return number.Sign() + std::string(picture.substr(0, first)) +
           WithPoint(whole, number.Fraction(fractionPart.rfind('0') + 1)) + std::string(picture.substr(end));
}

/// A letter and an optional count, such as N0. The letter is 0 for a picture.
struct StandardPattern {
    char letter = 0;
    std::optional<int> count;

    // At most two digits may follow the letter; anything longer or mixed is left to Pictured.
    explicit StandardPattern(std::string_view pattern) {
        if (pattern.empty()) {
            letter = 'G';
        } else if (std::isalpha(static_cast<unsigned char>(pattern[0])) && pattern.size() <= 3 &&
                   pattern.find_first_not_of("0123456789", 1) == std::string_view::npos) {
            letter = ToUpper(pattern)[0];
            count = TryParseInt(pattern.substr(1));
        }
    }
};

std::string FormatNumber(const Decimal& number, std::string_view pattern, int significant) {
    const StandardPattern standard(pattern);
    const int decimals = standard.count.value_or(DefaultDecimals);
    switch (standard.letter) {
        case 0: return Pictured(number, pattern);
        // An absent count compares as less than 0, so G and G0 both use the digits of the type.
        case 'G': return General(number, standard.count > 0 ? *standard.count : significant);
        case 'F': return Fixed(number, decimals, false);
        case 'N': return Fixed(number, decimals, true);
        case 'P': return Fixed(number.TimesHundred(), decimals, true) + "%";
        // D and X get here for real numbers, as only FormatInteger handles them.
        default: throw FormatError("The pattern \"" + std::string(pattern) + "\" does not fit this number");
    }
}

std::string FormatReal(double value, std::string_view pattern, int significant) {
    // These have no digits for FromReal to take apart, so they return before the pattern is even
    // looked at.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return FormatNumber(Decimal::FromReal(value, significant), pattern, significant);
}

std::string FormatInteger(uint64_t magnitude, bool negative, size_t bytes, std::string_view pattern) {
    const Decimal number = Decimal::FromInteger(magnitude, negative);
    const StandardPattern standard(pattern);
    // D0 still writes one digit, so zero does not vanish.
    if (standard.letter == 'D') return number.Sign() + number.Whole(std::max(standard.count.value_or(1), 1));
    if (standard.letter != 'X') return FormatNumber(number, pattern, IntegerDigits);

    // Gives the two's complement in the width of the original type: -1 held in one byte becomes
    // ff, not sixteen f's. `bytes` must be from 1 to 8, or the shift is out of range.
    const uint64_t bits = (negative ? 0 - magnitude : magnitude) & (~uint64_t{0} >> (64 - 8 * bytes));
    const std::string hex = PadLeft(fmt::format("{:x}", bits), standard.count.value_or(0), '0');
    return pattern[0] == 'X' ? ToUpper(hex) : hex;
}

/// `item` is what stands between the braces.
std::optional<std::string> FormatItem(std::string_view item, std::span<const FormatArg> args) {
    // Cut at the first colon before looking for a comma, so that "0:#,##0" has no width and a
    // pattern may hold further colons.
    const std::string_view head = item.substr(0, item.find(':'));
    const size_t comma = head.find(',');
    const auto index = TryParseInt(head.substr(0, comma));
    const auto width = comma == std::string_view::npos ? 0 : TryParseInt(head.substr(comma + 1));
    // A negative index turns into a huge size_t and fails the same test as one past the end.
    if (!index || static_cast<size_t>(*index) >= args.size() || !width || *width < -MaxWidth || *width > MaxWidth)
        return std::nullopt;
    const std::string text = args[*index].ToString(item.substr(std::min(head.size() + 1, item.size())));
    return *width < 0 ? PadRight(text, -*width) : PadLeft(text, *width);
}

/// A Korean particle that takes one form after a final consonant and another after a vowel. Texts write both, as
/// in "{0}을(를)", because the word is only known at run time.
struct Particle {
    std::string_view written, afterConsonant, afterVowel;
};
constexpr Particle KoreanParticles[] = {
    {"을(를)", "을", "를"}, {"이(가)", "이", "가"},   {"은(는)", "은", "는"},
    {"와(과)", "과", "와"}, {"(으)로", "으로", "로"},
};
constexpr char32_t FirstHangulSyllable = 0xAC00, LastHangulSyllable = 0xD7A3;
constexpr int FinalConsonants = 28;  // the count of final forms, "none" among them
constexpr int FinalRieul = 8;        // after ㄹ, 로 stands as after a vowel

/// The final consonant of the last character of `word`, 0 for none; nothing unless it ends in a Hangul syllable.
std::optional<int> FinalConsonant(std::string_view word) {
    char32_t last = 0;
    // NextCodePoint moves `at` on. An empty word leaves `last` at 0, outside the Hangul range.
    for (size_t at = 0; at < word.size();) last = NextCodePoint(word, at);
    if (last < FirstHangulSyllable || last > LastHangulSyllable) return std::nullopt;
    // Syllables are ordered in runs of 28 that differ only in the final consonant. 물 is 0xBB3C,
    // 3900 past the first, and 3900 % 28 is 8, the ㄹ that makes it 물로 but 물을.
    return static_cast<int>(last - FirstHangulSyllable) % FinalConsonants;
}

/// Picks the form of a particle that stands at `at` in `pattern` to agree with `word`, which has just been filled in,
/// and moves `at` past it. Words of other scripts keep both forms, which is how Korean writes it when in doubt.
void AppendParticle(std::string& result, std::string_view pattern, size_t& at, std::string_view word) {
    const auto final = FinalConsonant(word);
    if (!final) return;
    for (const Particle& particle : KoreanParticles) {
        if (!pattern.substr(at).starts_with(particle.written)) continue;
        const bool consonant = *final != 0 && (particle.written != "(으)로" || *final != FinalRieul);
        result += consonant ? particle.afterConsonant : particle.afterVowel;
        at += particle.written.size();
        return;
    }
}

}  // namespace

std::string FormatArg::ToString(std::string_view pattern) const {
    // With a pattern, a named enumeration falls through to the number it also holds.
    if (!_name.empty() && pattern.empty()) return _name;
    if (const auto* value = std::get_if<Integer>(&_value))
        return FormatInteger(value->magnitude, value->negative, value->bytes, pattern);
    if (const auto* value = std::get_if<float>(&_value)) return FormatReal(*value, pattern, FloatDigits);
    if (const auto* value = std::get_if<double>(&_value)) return FormatReal(*value, pattern, DoubleDigits);
    if (const auto* value = std::get_if<DateTime>(&_value)) return value->ToString(pattern);
    if (const auto* value = std::get_if<TimeSpan>(&_value)) return value->ToString(pattern);
    // The other alternatives are ruled out by now. A text ignores its pattern, and so does a bool,
    // which is stored as text.
    return std::get<std::string>(_value);
}

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) {
    std::string result;
    for (size_t at = 0; at < pattern.size(); ++at) {
        const char c = pattern[at];
        const bool doubledBrace = (c == '{' || c == '}') && at + 1 < pattern.size() && pattern[at + 1] == c;
        // A single '}' outside an item is copied like any other character.
        if (c != '{' || doubledBrace) {
            result += c;
            at += doubledBrace;
            continue;
        }
        // The first '}' ends the item, so an item's pattern cannot contain one.
        const size_t close = pattern.find('}', at);
        const auto text =
            close == std::string_view::npos ? std::nullopt : FormatItem(pattern.substr(at + 1, close - at - 1), args);
        if (!text) throw FormatError(fmt::format("Cannot fill \"{}\" with {} argument(s)", pattern, args.size()));
        result += *text;
        at = close + 1;
        AppendParticle(result, pattern, at, *text);
        // Makes up for the loop's own step, so the character after the item or particle is not
        // skipped.
        --at;
    }
    return result;
}

}  // namespace Engine
