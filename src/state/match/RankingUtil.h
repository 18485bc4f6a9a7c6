#pragma once

#include <array>
#include <string>
#include <string_view>

#include "MasterData/Enums.h"

namespace Lurewick {

/// Tiers by rank points, and the five bands of the ranking: 1, 2-10, 11-50, 51-100 and the rest.
class RankingUtil {
public:
    static constexpr std::array<const char*, 5> RankBoundaryString{"SUI000258", "SUI000259", "SUI000260", "SUI000261",
                                                                   "SUI000262"};
    static constexpr const char* DefaultRankString = "-";

    /// Points outside the table give its first or last tier.
    static MasterData::RankType GetRankByRankPoint(int rp);
    /// Rank 0, unranked, is in the last band. Throws for a negative rank.
    static int RankBoundaryIndex(int rank);
    static std::string GetRankBoundaryString(int rank);
    /// A place in the words of the language ("No. 28", "28위", "28位", "第28名"), with "-" in the number's seat for the
    /// unranked; the number in the given markup size and colour, if any.
    static std::string PlaceString(int rank, std::string_view numberSize = {}, std::string_view numberColor = {});
};

}  // namespace Lurewick
