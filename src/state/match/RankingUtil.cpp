/*
 * Maps rank points to a tier, and a leaderboard place to the text shown for it.
 */
#include "state/match/RankingUtil.h"

#include "BaseFrame/Utility/TextExtension.h"
#include "MasterData/MatchTables.h"
#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "kit/LocalizeHelper.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;

RankType RankingUtil::GetRankByRankPoint(int rp) {
    const auto holds = [&](const Rank* row) { return row->Min <= rp && rp <= row->Max; };
    if (Rank::Manager.Find(holds)) return Rank::Manager.Single(holds)->RankType;
    // Points that no row covers go to the first tier when negative and to the last otherwise, so
    // the table must run from lowest to highest.
    const auto& tiers = Rank::Manager.Values();
    return tiers.at(rp < 0 ? 0 : tiers.size() - 1)->RankType;
}

int RankingUtil::RankBoundaryIndex(int rank) {
    constexpr std::array LastRankOfBand{1, 10, 50, 100};
    if (rank < 0) throw std::out_of_range(Format("The rank {0} is in no band", rank));
    // Counts the bands that the rank lies beyond: 1 gives 0, 7 gives 1, 100 gives 3 and 101 gives
    // 4. Rank 0 counts as beyond them all and gives 4 too.
    return Lists::Count(LastRankOfBand, [&](int last) { return rank == 0 || rank > last; });
}

std::string RankingUtil::GetRankBoundaryString(int rank) {
    return rank == 0 ? DefaultRankString : LocalizeHelper::FromUI(RankBoundaryString[RankBoundaryIndex(rank)]);
}

std::string RankingUtil::PlaceString(int rank, std::string_view numberSize, std::string_view numberColor) {
    // Unlike RankBoundaryIndex, this accepts a negative rank and shows it as unranked.
    std::string number = rank <= 0 ? DefaultRankString : std::to_string(rank);
    if (!numberSize.empty()) number = AddTag(number, "size", numberSize);
    if (!numberColor.empty()) number = AddTag(number, "color", numberColor);
    return Format(LocalizeHelper::FromUI("SUI000010"), number);
}

}  // namespace Lurewick
