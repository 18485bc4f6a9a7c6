/*
 * Keeps the entries in a linked list, which gives the order, and a hash index from each key to its
 * list node, which gives the lookup. Insertions all end in try_emplace, and removals change both
 * containers, so the two hold the same keys. Reads by key rest on find, apart from contains, which
 * asks the index directly.
 */
#pragma once

#include <functional>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

/// A hash map that iterates in insertion order. References and iterators stay valid until their entry is erased.
template <class Key, class Value, class Hash = std::hash<Key>>
class OrderedMap {
    using Entries = std::list<std::pair<const Key, Value>>;

public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<const Key, Value>;
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        // For a key given twice the first value stays: {{1, 10}, {1, 20}} holds 10.
        for (const auto& entry : entries) insert(entry);
    }
    // Inserts one by one, because a copied index would hold iterators into the other map's list.
    OrderedMap(const OrderedMap& other) {
        for (const auto& entry : other) insert(entry);
    }
    // A moved list keeps its nodes, so the iterators in the moved index still point to the right
    // entries.
    OrderedMap(OrderedMap&&) noexcept = default;
    // The copy is complete before it is moved in, so a throw while copying leaves this map as it
    // was.
    OrderedMap& operator=(const OrderedMap& other) { return *this = OrderedMap(other); }
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    bool contains(const Key& key) const { return _index.contains(key); }

    iterator find(const Key& key) {
        const auto found = _index.find(key);
        return found == _index.end() ? end() : found->second;
    }
    const_iterator find(const Key& key) const { return const_cast<OrderedMap*>(this)->find(key); }

    /// Null for a missing key.
    Value* TryGet(const Key& key) {
        const auto found = find(key);
        return found == end() ? nullptr : &found->second;
    }
    const Value* TryGet(const Key& key) const { return const_cast<OrderedMap*>(this)->TryGet(key); }
    // Gives a copy, so changing the result does not reach the map.
    Value GetOr(const Key& key, Value fallback = {}) const {
        const Value* value = TryGet(key);
        return value ? *value : fallback;
    }

    Value& at(const Key& key) {
        if (Value* value = TryGet(key)) return *value;
        throw std::out_of_range("The map has no such key");
    }
    const Value& at(const Key& key) const { return const_cast<OrderedMap*>(this)->at(key); }
    // A missing key is added with a value-initialized Value, so even reading map[5] from an empty
    // map of ints leaves one entry, 5 with 0. Use TryGet or GetOr to look without adding.
    Value& operator[](const Key& key) { return try_emplace(key).first->second; }

    // For a key already there the arguments go unused, and the old value and place stay. The bool
    // tells whether an entry was added.
    template <class... Args>
    std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
        if (const auto found = find(key); found != end()) return {found, false};
        // Piecewise construction builds the value inside its node straight from args, so this step
        // needs no copy or move of a Value.
        const auto added = _entries.emplace(end(), std::piecewise_construct, std::forward_as_tuple(key),
                                            std::forward_as_tuple(std::forward<Args>(args)...));
        _index.emplace(key, added);
        return {added, true};
    }
    std::pair<iterator, bool> emplace(const Key& key, Value value) { return try_emplace(key, std::move(value)); }
    std::pair<iterator, bool> insert(const value_type& entry) { return try_emplace(entry.first, entry.second); }

    /// A key that is already there keeps its place.
    std::pair<iterator, bool> insert_or_assign(const Key& key, Value value) {
        const auto found = find(key);
        if (found == end()) return try_emplace(key, std::move(value));
        found->second = std::move(value);
        return {found, false};
    }

    // Returns the entry after the erased one, so a loop can go on from there. The position must be
    // an entry, not end().
    iterator erase(const_iterator position) {
        // The index goes first, as the key that it is searched by lives in the list node.
        _index.erase(position->first);
        return _entries.erase(position);
    }
    size_t erase(const Key& key) {
        const auto found = find(key);
        if (found == end()) return 0;
        erase(found);
        return 1;
    }
    void clear() {
        _index.clear();
        _entries.clear();
    }

    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        for (const auto& entry : _entries) keys.push_back(entry.first);
        return keys;
    }
    std::vector<Value> Values() const {
        std::vector<Value> values;
        for (const auto& entry : _entries) values.push_back(entry.second);
        return values;
    }

    // Order counts: maps with the same entries inserted in another order are not equal.
    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    Entries _entries;
    // Each iterator points into this map's own _entries.
    std::unordered_map<Key, iterator, Hash> _index;
};

}  // namespace Engine
