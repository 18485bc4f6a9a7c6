#pragma once

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

/// The process's one random source. A seed makes every later draw repeatable. Safe from any thread; not for secrets.
namespace Engine::Random {

void Seed(uint64_t seed);
uint64_t NextBits();

/// From [min, max); `min` when the two are equal. With max below min the draw is from (max, min].
int Range(int min, int max);
/// From [min, max], both ends included.
float Range(float min, float max);
/// From [0, 1], both ends included.
float Value();
/// From [0, 1).
double NextDouble();

template <class List>
void Shuffle(List& list) {
    for (int i = static_cast<int>(std::size(list)) - 1; i > 0; --i) std::swap(list[i], list[Range(0, i + 1)]);
}

/// Throws std::out_of_range for an empty list.
template <class List>
auto Pick(const List& list) {
    if (std::empty(list)) throw std::out_of_range("Cannot pick from an empty list");
    return *std::next(std::begin(list), Range(0, static_cast<int>(std::size(list))));
}

}  // namespace Engine::Random
