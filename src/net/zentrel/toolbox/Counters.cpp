#include "net/zentrel/toolbox/Counters.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>
#include <utility>

#include "net/zentrel/base/Stringify.h"
#include "net/zentrel/base/Utility.h"
#include "net/zentrel/toolbox/Sizes.h"

namespace Zentrel {
namespace {

using enum CounterRegistry::CounterType;

void Store(CounterRegistry::Counter& counter, CounterRegistry::Value value) {
    if (const auto* integer = std::get_if<int64_t>(&value)) {
        counter.Type = Integer;
        counter.IntegerValue = *integer;
    } else if (const auto* number = std::get_if<double>(&value)) {
        counter.Type = Double;
        counter.DoubleValue = *number;
    } else {
        counter.Type = String;
        counter.StringValue = std::get<std::string>(std::move(value));
    }
}

constexpr std::string_view NaNSymbol = "NaN", InfinitySymbol = "Infinity";
constexpr int DoubleDigits = std::numeric_limits<double>::digits10;

/// The separators of the process's locale, or the usual ones where it names none.
NumberFormat CurrentNumberFormat() {
    const std::lconv* culture = std::localeconv();
    NumberFormat format;
    if (culture && culture->decimal_point && culture->decimal_point[0])
        format.DecimalSeparator = *culture->decimal_point;
    if (culture && culture->thousands_sep && culture->thousands_sep[0]) format.GroupSeparator = *culture->thousands_sep;
    return format;
}

/// A whole number: a sign and digits, with white space around them.
int64_t ParseInteger(std::string_view text) {
    text = Trimmed(text);
    return NumberHelpers::TryParse<int64_t>(text.substr(text.starts_with('+'))).value_or(0);
}

/// A number as the locale writes it: group separators in the whole part, its decimal separator, an exponent, or the
/// symbols of infinity and NaN.
double ParseDouble(std::string_view text) {
    const NumberFormat culture = CurrentNumberFormat();
    text = Trimmed(text);
    const bool negative = text.starts_with('-');
    const std::string_view unsigned_ = text.substr(negative || text.starts_with('+'));
    if (unsigned_ == InfinitySymbol) return negative ? -HUGE_VAL : HUGE_VAL;
    if (text == NaNSymbol) return std::numeric_limits<double>::quiet_NaN();
    std::string plain(negative ? "-" : "");
    bool inWholePart = true;
    for (const char character : unsigned_) {
        if (inWholePart && character == culture.GroupSeparator && plain.size() > std::size_t(negative)) continue;
        if (character == culture.DecimalSeparator) {
            inWholePart = false;
            plain += '.';
        } else {
            inWholePart = inWholePart && character != 'e' && character != 'E';
            plain += character;
        }
    }
    const auto number = NumberHelpers::TryParse<double>(plain);
    return number && std::isfinite(*number) ? *number : 0;
}

std::string DoubleText(double value) {
    if (std::isnan(value)) return std::string(NaNSymbol);
    if (std::isinf(value)) return (value < 0 ? "-" : "") + std::string(InfinitySymbol);
    std::string text = Stringify::FloatText(value, DoubleDigits);
    std::ranges::replace(text, '.', CurrentNumberFormat().DecimalSeparator);
    return text;
}

}  // namespace

void CounterRegistry::Update(const std::string& groupName, const std::string& id, Value value) {
    const std::scoped_lock guard(lock);
    Store(groups[groupName][id], std::move(value));
}

void CounterRegistry::Update(const std::string& groupName, const std::string& id, std::string description,
                             Value value) {
    const std::scoped_lock guard(lock);
    Counter& counter = groups[groupName][id];
    counter.Description = std::move(description);
    Store(counter, std::move(value));
}

int32_t CounterRegistry::DecreaseBy(const std::string& groupName, const std::string& id, int32_t value) {
    const std::scoped_lock guard(lock);
    int64_t& integer = groups[groupName][id].IntegerValue;
    integer = static_cast<int64_t>(static_cast<uint64_t>(integer) - static_cast<uint64_t>(value));
    return static_cast<int32_t>(integer);
}

CounterRegistry::Counter CounterRegistry::Handle::operator*() const {
    const std::scoped_lock guard(_registry->lock);
    return *_counter;
}

const CounterRegistry::Counter* CounterRegistry::Find(const std::string& groupName, const std::string& id) const {
    const auto group = groups.find(groupName);
    if (group == groups.end()) return nullptr;
    const auto counter = group->second.find(id);
    return counter == group->second.end() ? nullptr : &counter->second;
}

CounterRegistry::Counter CounterRegistry::Read(const std::string& groupName, const std::string& id) const {
    const std::scoped_lock guard(lock);
    const Counter* counter = Find(groupName, id);
    return counter ? *counter : Counter();
}

int64_t CounterRegistry::ReadAsInteger(const std::string& groupName, const std::string& id) const {
    const Counter counter = Read(groupName, id);
    if (counter.Type == Integer) return counter.IntegerValue;
    if (counter.Type == Double) return NumberHelpers::Truncate(counter.DoubleValue);
    return counter.Type == String ? ParseInteger(counter.StringValue) : 0;
}

double CounterRegistry::ReadAsDouble(const std::string& groupName, const std::string& id) const {
    const Counter counter = Read(groupName, id);
    if (counter.Type == Integer) return static_cast<double>(counter.IntegerValue);
    if (counter.Type == Double) return counter.DoubleValue;
    return counter.Type == String ? ParseDouble(counter.StringValue) : 0;
}

std::string CounterRegistry::ReadAsString(const std::string& groupName, const std::string& id) const {
    const Counter counter = Read(groupName, id);
    if (counter.Type == Integer) return std::to_string(counter.IntegerValue);
    if (counter.Type == Double) return DoubleText(counter.DoubleValue);
    return counter.Type == String ? counter.StringValue : std::string();
}

std::optional<CounterRegistry::Handle> CounterRegistry::TryGetCounter(const std::string& groupName,
                                                                      const std::string& id) const {
    const std::scoped_lock guard(lock);
    const Counter* counter = Find(groupName, id);
    return counter ? std::optional(Handle(*this, *counter)) : std::nullopt;
}

CounterRegistry::Handle CounterRegistry::GetOrAddCounter(const std::string& groupName, const std::string& id) {
    const std::scoped_lock guard(lock);
    return Handle(*this, groups[groupName][id]);
}

CounterRegistry& Counters() {
    static CounterRegistry registry;
    return registry;
}

CounterRegistry& CountersImpl() {
    static CounterRegistry registry;
    return registry;
}

}  // namespace Zentrel
