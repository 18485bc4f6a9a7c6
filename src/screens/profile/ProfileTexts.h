#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>

namespace Lurewick {

/// How much of the way is done, in whole percent cut off; 0 when there is no way to go.
int FlooredPercent(int64_t done, int64_t whole);
/// The season's wins and their share of the matches played, to the nearest percent and a half to the even one:
/// "5W (62%)".
std::string GetSeasonWinsString(int wins, int plays);
/// The exp within the level against what the next level needs: "120/400 (30%)"; "MAX" at the highest level.
std::string GetExpString(int64_t exp, int64_t nextExp, bool isMaxLevel);
/// The season's place, its number large, and the word for a place after it: "<size=35>12</size>위"; "-위" unranked.
std::string GetSeasonRankingString(int rank);
/// The options' names, trimmed, and their values, each a column of lines that pair up; no break after the last.
std::pair<std::string, std::string> GetOptionColumns(std::span<const std::pair<std::string, std::string>> options);

}  // namespace Lurewick
