#pragma once

#include "engine/core/Random.h"

namespace Lurewick::Server::Chance {

/// The tables give chances in parts of this.
inline constexpr int Certain = 10'000;

inline bool Hits(float rate) { return static_cast<float>(Engine::Random::Range(0, Certain)) < rate; }

/// Both ends included.
inline int Between(int min, int max) { return max > min ? Engine::Random::Range(min, max + 1) : min; }

/// The position of one element, drawn by weight. Without any weight they are equally likely. The list is not empty.
int Weighted(const auto& list, auto weightOf) {
    const int count = static_cast<int>(list.size());
    int total = 0;
    for (const auto& element : list) total += std::max(0, weightOf(element));
    if (total == 0) return Engine::Random::Range(0, count);

    int position = 0;
    for (int drawn = Engine::Random::Range(0, total); (drawn -= std::max(0, weightOf(list[position]))) >= 0;)
        ++position;
    return position;
}

}  // namespace Lurewick::Server::Chance
