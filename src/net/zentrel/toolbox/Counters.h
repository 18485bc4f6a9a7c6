#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

namespace Zentrel {

/// Diagnostic values by group and id. The last write decides a counter's kind; it can be read as any kind, and texts
/// are read and written in the number format of the process's locale. Safe from any thread.
class CounterRegistry {
public:
    enum class CounterType { None, Integer, Double, String };
    using Value = std::variant<int64_t, double, std::string>;

    struct Counter {
        CounterType Type = CounterType::None;
        std::string Description;
        int64_t IntegerValue = 0;
        double DoubleValue = 0;
        std::string StringValue;
    };

    /// The very counter in its registry, so that it shows later writes; each look takes the registry's lock.
    class Handle {
    public:
        /// What the counter holds now.
        Counter operator*() const;

    private:
        friend CounterRegistry;
        Handle(const CounterRegistry& registry, const Counter& counter) : _registry(&registry), _counter(&counter) {}

        const CounterRegistry* _registry;
        const Counter* _counter;
    };

    void Update(const std::string& groupName, const std::string& id, Value value);
    void Update(const std::string& groupName, const std::string& id, std::string description, Value value);
    /// Lowers the integer without changing the counter's kind, and answers with what is left.
    int32_t DecreaseBy(const std::string& groupName, const std::string& id, int32_t value);

    /// 0, or the empty text, for a counter that is missing, has no kind or does not convert.
    int64_t ReadAsInteger(const std::string& groupName, const std::string& id) const;
    double ReadAsDouble(const std::string& groupName, const std::string& id) const;
    std::string ReadAsString(const std::string& groupName, const std::string& id) const;

    std::optional<Handle> TryGetCounter(const std::string& groupName, const std::string& id) const;
    Handle GetOrAddCounter(const std::string& groupName, const std::string& id);

    // Accepted for the sake of callers, and without effect.
    template <class Number>
    Number IncreaseBy(const std::string&, const std::string&, Number) {
        return 0;
    }
    int64_t DecreaseBy(const std::string&, const std::string&, int64_t) { return 0; }
    double DecreaseBy(const std::string&, const std::string&, double) { return 0; }
    void Watch(const std::string&, const std::string&, int64_t) {}

private:
    /// A map's entries stay where they are, and none is ever removed, so a handle stays good.
    using Group = std::map<std::string, Counter>;
    /// Null when there is none; the lock is held.
    const Counter* Find(const std::string& groupName, const std::string& id) const;
    /// A copy, or a counter of no kind.
    Counter Read(const std::string& groupName, const std::string& id) const;

    mutable std::mutex lock;
    std::map<std::string, Group> groups;
};

/// The process's two registries, which share nothing.
CounterRegistry& Counters();
CounterRegistry& CountersImpl();

}  // namespace Zentrel
