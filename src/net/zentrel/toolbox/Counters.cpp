#include "net/zentrel/toolbox/Counters.h"

#include <utility>

#include "net/zentrel/base/Stringify.h"
#include "net/zentrel/base/Utility.h"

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

template <class Number>
Number ParseOrZero(std::string_view text) {
    text = Trimmed(text);
    return NumberHelpers::TryParse<Number>(text.substr(text.starts_with('+'))).value_or(0);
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

int64_t CounterRegistry::ReadAsInteger(const std::string& groupName, const std::string& id) const {
    const Counter counter = TryGetCounter(groupName, id).value_or(Counter());
    if (counter.Type == Integer) return counter.IntegerValue;
    if (counter.Type == Double) return NumberHelpers::Truncate(counter.DoubleValue);
    return ParseOrZero<int64_t>(counter.StringValue);
}

double CounterRegistry::ReadAsDouble(const std::string& groupName, const std::string& id) const {
    const Counter counter = TryGetCounter(groupName, id).value_or(Counter());
    if (counter.Type == Integer) return static_cast<double>(counter.IntegerValue);
    if (counter.Type == Double) return counter.DoubleValue;
    return ParseOrZero<double>(counter.StringValue);
}

std::string CounterRegistry::ReadAsString(const std::string& groupName, const std::string& id) const {
    const Counter counter = TryGetCounter(groupName, id).value_or(Counter());
    if (counter.Type == Integer) return std::to_string(counter.IntegerValue);
    if (counter.Type == Double) return Stringify::FloatText(counter.DoubleValue, std::numeric_limits<double>::digits10);
    return counter.StringValue;
}

std::optional<CounterRegistry::Counter> CounterRegistry::TryGetCounter(const std::string& groupName,
                                                                       const std::string& id) const {
    const std::scoped_lock guard(lock);
    const auto group = groups.find(groupName);
    if (group == groups.end() || !group->second.contains(id)) return std::nullopt;
    return group->second.at(id);
}

CounterRegistry::Counter CounterRegistry::GetOrAddCounter(const std::string& groupName, const std::string& id) {
    const std::scoped_lock guard(lock);
    return groups[groupName][id];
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
