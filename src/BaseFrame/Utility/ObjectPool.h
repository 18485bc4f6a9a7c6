/*
 * Keeps released objects on a stack and hands out the latest one first, building a new one only
 * when the stack is empty. Optional actions run as an object leaves or returns.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace BaseFrame {

/// A stack of reusable objects. Whoever takes one owns it, so it cannot be given back twice.
template <class T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    explicit ObjectPool(Action actionOnGet = {}, Action actionOnRelease = {})
        : _onGet(std::move(actionOnGet)), _onRelease(std::move(actionOnRelease)) {}

    std::unique_ptr<T> Get() {
        if (_stack.empty()) {
            // A new object passes through the stack, so new and reused ones take the same way out.
            _stack.push_back(std::make_unique<T>());
            ++_countAll;
        }
        auto element = std::move(_stack.back());
        _stack.pop_back();
        if (_onGet) _onGet(*element);
        return element;
    }

    void Release(std::unique_ptr<T> element) {
        if (!element) return;
        if (_onRelease) _onRelease(*element);
        _stack.push_back(std::move(element));
    }

    int CountAll() const { return _countAll; }
    int CountInActive() const { return static_cast<int>(_stack.size()); }
    // With 3 built and 1 on the stack, 2 are active. An object its holder destroys instead of
    // releasing stays in this number.
    int CountActive() const { return CountAll() - CountInActive(); }

private:
    std::vector<std::unique_ptr<T>> _stack;
    Action _onGet, _onRelease;
    int _countAll = 0;
};

}  // namespace BaseFrame
