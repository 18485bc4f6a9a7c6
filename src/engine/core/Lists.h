#pragma once

#include <algorithm>
#include <functional>
#include <ranges>
#include <type_traits>
#include <vector>

/// Everyday questions to a list, each giving a new list or a plain answer. A function may be a pointer to a member.
namespace Engine::Lists {

template <class List>
auto Where(const List& list, auto&& matches) {
    std::vector<std::ranges::range_value_t<List>> found;
    for (const auto& item : list) {
        if (std::invoke(matches, item)) found.push_back(item);
    }
    return found;
}

template <class List, class Function>
auto Map(const List& list, Function&& function) {
    std::vector<std::decay_t<std::invoke_result_t<Function&, const std::ranges::range_value_t<List>&>>> results;
    for (const auto& item : list) results.push_back(std::invoke(function, item));
    return results;
}

/// The first match; null, or a default value, when there is none.
template <class List>
std::ranges::range_value_t<List> Find(const List& list, auto&& matches) {
    for (const auto& item : list) {
        if (std::invoke(matches, item)) return item;
    }
    return {};
}

int Count(const auto& list, auto&& matches) {
    int count = 0;
    for (const auto& item : list) count += std::invoke(matches, item) ? 1 : 0;
    return count;
}

bool Any(const auto& list, auto&& matches) { return Count(list, matches) > 0; }
bool All(const auto& list, auto&& matches) { return Count(list, matches) == std::ranges::distance(list); }
bool Contains(const auto& list, const auto& value) { return std::find(list.begin(), list.end(), value) != list.end(); }

/// Ascending and stable. For several keys return a tuple; negate a number to put the largest first.
template <class T>
std::vector<T> SortedBy(std::vector<T> list, auto&& key) {
    std::stable_sort(list.begin(), list.end(),
                     [&](const T& a, const T& b) { return std::invoke(key, a) < std::invoke(key, b); });
    return list;
}

template <class T>
void Append(std::vector<T>& list, const auto& more) {
    list.insert(list.end(), more.begin(), more.end());
}

/// False when the list already held the value.
template <class T>
bool AddOnce(std::vector<T>& list, const std::type_identity_t<T>& value) {
    if (Contains(list, value)) return false;
    list.push_back(value);
    return true;
}

}  // namespace Engine::Lists
