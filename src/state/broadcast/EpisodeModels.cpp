/*
 * Holds what the player owns of each campaign round, and works out the totals and claimable
 * rewards of an episode from its rounds on demand, so no counters have to be kept in step.
 * Episodes share their round objects with the code that built them, so a star or badge set on a
 * round shows at once in the episode's answers. The claims are stored on the episode itself.
 */
#include "state/broadcast/EpisodeModels.h"

#include "engine/core/Lists.h"
#include "kit/LocalizeHelper.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

namespace {

using StarClaim = Common::EpisodeStarRewardData;

}  // namespace

void BroadcastRoundModel::SetFromServer(const Common::EpisodeData& data) {
    HasStars = {data.get_star_1, data.get_star_2, data.get_star_3};
    HasBadge = data.get_badge;
    // Must follow the stars, which IsCleared reads. A round reported without a star stays locked
    // here.
    IsUnlock = IsCleared();
}

std::string BroadcastRoundModel::GetRoundName() const { return LocalizeHelper::FromName(Data->NameTerm); }

BroadcastEpisodeModel::BroadcastEpisodeModel(std::vector<BroadcastRoundModelPtr> rounds, int goldBadgeRewardIndex,
                                             const std::vector<int>& starRewardIndexes)
    : Rounds(std::move(rounds)),
      GoldBadgeRewardData{goldBadgeRewardIndex},
      StarRewardData(Lists::Map(starRewardIndexes, [](int index) { return StarClaim{index}; })) {
    // The parameter has been moved from by now, so the member is read. at(0) throws for an episode
    // without rounds.
    NameTerm = Rounds.at(0)->Data->NameTerm;
}

int BroadcastEpisodeModel::GoldenBadgeCount() const { return Lists::Count(Rounds, &BroadcastRoundModel::HasBadge); }

int BroadcastEpisodeModel::StarCount() const {
    int stars = 0;
    for (const BroadcastRoundModelPtr& round : Rounds) stars += round->StarCount();
    return stars;
}

bool BroadcastEpisodeModel::AllReceiveReward() const {
    return GoldBadgeRewardData.is_get && Lists::All(StarRewardData, &StarClaim::is_get);
}

bool BroadcastEpisodeModel::ReceivableGoldBadge() const {
    return !GoldBadgeRewardData.is_get && Lists::All(Rounds, &BroadcastRoundModel::HasBadge);
}

bool BroadcastEpisodeModel::ReceivableStarBadge() const {
    return Lists::Any(StarRewardData, [&](const StarClaim& claim) {
        // With 12 stars in the episode, an unclaimed reward that needs 10 makes this true.
        return !claim.is_get && StarReward::Manager.GetItemByIndex(claim.star_index)->RequiredStarCounts <= StarCount();
    });
}

void BroadcastEpisodeModel::SetStarRewardData(const StarClaim& data) {
    const auto claim = std::ranges::find(StarRewardData, data.star_index, &StarClaim::star_index);
    if (claim == StarRewardData.end())
        throw std::out_of_range("The episode has no star reward " + std::to_string(data.star_index));
    *claim = data;
}

void BroadcastEpisodeModel::GetStarBadgeReward(int rewardIndex) { SetStarRewardData({rewardIndex, true}); }

// NameTerm is declared first and is therefore read before the vector is moved away. Swapping the
// two members would break this.
SeasonModel::SeasonModel(std::vector<BroadcastEpisodeModelPtr> episodes)
    : NameTerm(episodes.at(0)->Rounds.at(0)->Data->SeasonNameTerm), BroadcastEpisodeModels(std::move(episodes)) {
    for (int position = 0; const BroadcastEpisodeModelPtr& episode : BroadcastEpisodeModels)
        episode->ArrayNumber = position++;
}

void EpisodeFightingRewards::Clear() {
    ClearRewards();
    AccumulatedGold = AccumulatedExp = Gold = Exp = 0;
}

}  // namespace Lurewick
