#pragma once

#include <initializer_list>
#include <memory>
#include <ranges>
#include <vector>

#include "BaseFrame/Utility/ObjectPool.h"

namespace BaseFrame {

template <class T>
class SmartListPool;

/// Lists for code that runs every frame or every request, so that it does not allocate a new one each time. Every
/// list comes out empty and goes back emptied, with its capacity kept. The main thread's alone.
template <class T>
class ListPool {
public:
    using List = std::vector<T>;

    static std::unique_ptr<List> Get() { return Pool().Get(); }
    /// Goes back by itself at the end of the scope that holds it.
    static SmartListPool<T> GetSmart();
    static void Release(std::unique_ptr<List> list) { Pool().Release(std::move(list)); }
    /// What the pool does to a list that comes back; the pool itself is not touched.
    static void Clear(List& list) { list.clear(); }

    static ObjectPool<List>& Pool() {
        // Never destroyed, so that a list given back while the program ends still has somewhere to go.
        static auto* pool = new ObjectPool<List>({}, [](List& list) { Clear(list); });
        return *pool;
    }
};

/// A list borrowed from `ListPool<T>` for one scope. It can be moved but not copied, so it goes back once.
template <class T>
class SmartListPool {
public:
    using List = std::vector<T>;

    explicit SmartListPool(std::unique_ptr<List> list) : _list(std::move(list)) {}
    SmartListPool(SmartListPool&&) noexcept = default;
    SmartListPool& operator=(SmartListPool&& other) noexcept {
        if (this != &other) {
            Dispose();
            _list = std::move(other._list);
        }
        return *this;
    }
    ~SmartListPool() { Dispose(); }

    int Count() const { return static_cast<int>(_list->size()); }
    void Add(T item) { _list->push_back(std::move(item)); }
    void AddRange(std::initializer_list<T> items) { _list->insert(_list->end(), items); }
    template <std::ranges::input_range Range>
    void AddRange(const Range& items) {
        _list->insert(_list->end(), std::ranges::begin(items), std::ranges::end(items));
    }

    /// The borrowed list itself.
    List& GetList() { return *_list; }
    const List& GetList() const { return *_list; }
    operator List&() { return *_list; }
    operator const List&() const { return *_list; }
    /// A copy of the elements, which stays the caller's.
    List ToArray() const { return *_list; }

    /// Gives the list back; later calls do nothing.
    void Dispose() {
        if (_list) ListPool<T>::Release(std::move(_list));
    }

private:
    std::unique_ptr<List> _list;
};

template <class T>
SmartListPool<T> ListPool<T>::GetSmart() {
    return SmartListPool<T>(Get());
}

}  // namespace BaseFrame
