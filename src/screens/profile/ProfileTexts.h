#pragma once

#include <cstdint>
#include <string>

namespace Lurewick {

/// How much of the way is done, in whole percent cut off; 0 when there is no way to go.
int FlooredPercent(int64_t done, int64_t whole);
/// The season's wins and their share of the matches played, to the nearest percent and a half to the even one:
/// "5W (62%)".
std::string GetSeasonWinsString(int wins, int plays);
/// The exp within the level against what the next level needs: "120/400 (30%)"; "MAX" at the highest level.
std::string GetExpString(int64_t exp, int64_t nextExp, bool isMaxLevel);

}  // namespace Lurewick
