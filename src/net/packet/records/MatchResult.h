#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Fields.h"

namespace Quillon {

/// One player's row of a match's final ranking, as the battle server announces it and the game server repeats it.
struct FinghtingResultData {
    int64_t user_sn = 0;
    std::string user_nickname;
    std::string country;
    int rank = 0;
    int fish_index = 0;
    float fish_length = 0;
    float fish_weight = 0;
    int catch_count = 0;
    FIELDS(user_sn, user_nickname, country, rank, fish_index, fish_length, fish_weight, catch_count);
};

}  // namespace Quillon
