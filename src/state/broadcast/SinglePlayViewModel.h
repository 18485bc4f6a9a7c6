#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "state/BaseViewModel.h"
#include "state/RewardModel.h"

namespace Lurewick::MasterData {
struct Fish;
}

namespace Lurewick {

class FightingViewModel;
class FishCollectionViewModel;
class FishRecordViewModel;
class ItemViewModel;
class NoticeViewModel;
class PlayerViewModel;
class SupporterViewModel;
enum class CastingDecisionResult : int;

/// One playable round of a single-play mode.
struct EpisodeRoundModel : Model {
    virtual ~EpisodeRoundModel() = default;
    virtual std::string GetRoundName() const = 0;

    bool IsUnlock = false;
};

using EpisodeRoundModelPtr = std::shared_ptr<EpisodeRoundModel>;

/// What the current round of a single-play mode has paid, as the result screens show it.
struct FightingRewards {
    struct RewardBox {
        bool IsNew = true;
    };

    /// Empties the lists, the roulette and the offered mission.
    void ClearRewards();
    /// Lists currencies or gear in RewardItems.
    void AddItems(const auto& rewards) {
        for (const auto& reward : rewards) RewardItems.emplace_back(reward);
    }
    /// Lists friendship gift boxes, if there are any.
    void AddGiftBoxes(int count);
    /// Index 0 is no roulette, whatever the prizes.
    void SetRoulette(int index, std::optional<Packet::Common::RewardGearData> gear,
                     std::optional<Packet::Common::RewardCurrencyData> currency);

    int AccumulatedGold = 0;
    int AccumulatedExp = 0;
    // The records that the last landing returned.
    std::optional<Packet::Common::FishMyData> MyFishingRecord;
    std::optional<Packet::Common::FishRecordData> AreaBestFishRecord;
    std::optional<Packet::Common::FishRecordData> FriendFishRecord;
    std::vector<RewardBox> RewardBoxes;  ///< Newest first.
    std::vector<RewardModel> RewardItems;
    std::vector<Packet::Common::RewardCurrencyData> RewardCurrencies;
    std::vector<Packet::Common::SupporterExp> SupporterExps;
    int RouletteRewardIndex = 0;  ///< 0 for no roulette.
    std::optional<Packet::Common::RewardGearData> RouletteRewardGearData;
    std::optional<Packet::Common::RewardCurrencyData> RouletteCurrencyData;
    std::optional<Packet::Common::AccidentalMissionData> AccidentalMissionData;
};

/// What the shared fight states and result screens need of the broadcast and the cooperation mode.
class SinglePlayViewModel : public BaseViewModel {
public:
    NESTED_ENUM(SinglePlayableState, Avail, OnContinuityFishing, FullGear, NotEnoughEnergy);

    virtual std::string GetSelectedEpisodeName() const = 0;
    /// Sets the localisation parameter GOAL_FISH.
    virtual void SetTargetFishNameTerm(const EpisodeRoundModelPtr& round) = 0;
    virtual void SetRound(int roundIndex) = 0;
    virtual void SetRound(const EpisodeRoundModelPtr& roundModel) = 0;
    /// Unlocks what the player has earned.
    virtual void SetNextRound() = 0;
    /// Null stands for the selected round.
    virtual std::vector<std::string> RoundMissionString(const EpisodeRoundModelPtr& round = nullptr) const = 0;
    virtual const MasterData::Fish* GetSelectedEpisodeRoundGoalFishData() const = 0;
    virtual void ResetRoundState() = 0;
    virtual SinglePlayableState CheckSinglePlayEnterState(int reqEnergy) const;

protected:
    /// Adds the fish on the hook to the fight's counters and to the player's records.
    void CountLandedFish();
    static void SetGoalFishParam(int fishIndex);
    /// Adds the prize of the roulette, if there was one, to what the player owns.
    void GrantRouletteReward(const FightingRewards& rewards);

    Engine::Inject<NoticeViewModel> NoticeVm;
    Engine::Inject<FightingViewModel> FightingVm;
    Engine::Inject<FishCollectionViewModel> FishCollectionVm;
    Engine::Inject<ItemViewModel> _itemVm;
    Engine::Inject<PlayerViewModel> _playerVm;
    Engine::Inject<SupporterViewModel> _supporterVm;
    Engine::Inject<FishRecordViewModel> _recordVm;
};

}  // namespace Lurewick
