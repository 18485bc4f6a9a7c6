/*
 * Shared bookkeeping for single-play rounds: the entry check, the counting of a landed catch, and
 * the rewards of the round. FightingRewards holds results for display, while the player's own
 * currencies and gear change in GrantRouletteReward. That method reads the prizes SetRoulette
 * stored, so it has to run before ClearRewards wipes them.
 */
#include "state/broadcast/SinglePlayViewModel.h"

#include "kit/LocalizeHelper.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/collection/FishRecordViewModel.h"
#include "state/fight/FightingViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

// The gold and exp totals and the three fish records survive this call.
void FightingRewards::ClearRewards() {
    RewardBoxes.clear();
    RewardItems.clear();
    RewardCurrencies.clear();
    SupporterExps.clear();
    SetRoulette(0, {}, {});
    AccidentalMissionData.reset();
}

void FightingRewards::AddGiftBoxes(int count) {
    if (count != 0) RewardItems.emplace_back(Common::RewardCurrencyData{count, CurrencyType::FriendshipGiftBox});
}

void FightingRewards::SetRoulette(int index, std::optional<Common::RewardGearData> gear,
                                  std::optional<Common::RewardCurrencyData> currency) {
    RouletteRewardIndex = index;
    // Index 0 drops a prize even if one was passed, so GrantRouletteReward, which tests only these
    // optionals, pays nothing.
    RouletteRewardGearData = index != 0 ? gear : std::nullopt;
    RouletteCurrencyData = index != 0 ? currency : std::nullopt;
}

SinglePlayViewModel::SinglePlayableState SinglePlayViewModel::CheckSinglePlayEnterState(int reqEnergy) const {
    // Full gear is reported first, even when energy is short too.
    if (!_itemVm->IsPossibleToAcquireEquip()) return SinglePlayableState::FullGear;
    if (!_playerVm->HasEnoughCurrency(CurrencyType::Energy, reqEnergy)) return SinglePlayableState::NotEnoughEnergy;
    return SinglePlayableState::Avail;
}

void SinglePlayViewModel::CountLandedFish() {
    const Fighting::BiteFishInfo& landed = FightingVm->BittenFish();
    Fighting::FightingAnalytics& counters = FightingVm->Analytics;
    counters.TryFishCount(landed.fishes);
    // Counts landings, not fish: three goal fish on one hook add 1 here and 3 to
    // NumberOfGoalFishCatch.
    ++counters.SuccessNumberOfFishing;
    counters.IsSuccess = true;
    if (landed.IsGoalFish) {
        counters.IsCatchGoalFish = true;
        counters.NumberOfGoalFishCatch += static_cast<int>(landed.fishes.size());
        for (const auto& fish : landed.fishes) counters.TotalGoalFishWeight += fish.fish_weight;
    }
    // Only the longest fish goes to the records; the maximum of an empty range is undefined, hence
    // the check.
    if (!landed.fishes.empty())
        _recordVm->SetFishMyRecordData(std::ranges::max(landed.fishes, {}, &Common::FishSizeData::fish_length));
}

void SinglePlayViewModel::SetGoalFishParam(int fishIndex) {
    LocalizeParameterHelper::SetParam(LocalizeParameterHelper::ParamKeyGoalFish,
                                      LocalizeHelper::FromName(Fish::Manager.GetItemByIndex(fishIndex)->NameTerm));
}

void SinglePlayViewModel::GrantRouletteReward(const FightingRewards& rewards) {
    if (rewards.RouletteCurrencyData) _playerVm->IncreaseCurrencies({*rewards.RouletteCurrencyData});
    if (rewards.RouletteRewardGearData) _itemVm->ObtainGears({*rewards.RouletteRewardGearData});
}

}  // namespace Lurewick
