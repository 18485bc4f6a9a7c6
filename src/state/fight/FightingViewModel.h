#pragma once

#include <array>

#include "state/BaseViewModel.h"
#include "state/fight/ActiveSkillSystem.h"
#include "state/fight/BiteFishInfo.h"
#include "state/fight/FishEventSystem.h"
#include "state/fight/FishSystem.h"
#include "state/fight/SkillSystem.h"
#include "state/fight/StrikeSystem.h"
#include "state/fight/TensionSystem.h"

namespace Lurewick::MasterData {
struct Account;
struct CooperateMode;
struct EpisodeRound;
struct Gear;
}  // namespace Lurewick::MasterData

namespace Lurewick::Fighting {

class FightingFishController;
class FightingRodDragController;
class FishIndicatorController;
class SkillGaugeBarController;

/// The counters of the present round. The modes' view models fill them as catches are confirmed.
struct FightingAnalytics {
    static constexpr int LastPlace = 4;

    int PlayTime = 0;
    int Ranking = LastPlace;
    int NumberOfFishCatch = 0;
    float TotalGoalFishWeight = 0;
    int NumberOfGoalFishCatch = 0;
    bool IsCatchGoalFish = false;
    /// Fish hooked, and fish landed.
    int NumberOfFishing = 0;
    int SuccessNumberOfFishing = 0;
    /// The last attempt landed a fish.
    bool IsSuccess = false;

    void Clear() { *this = {}; }
    /// Counts the fish of a catch, unless it is trash.
    void TryFishCount(const std::vector<Packet::Common::FishSizeData>& fishes);
};

}  // namespace Lurewick::Fighting

namespace Lurewick {

class BuffEffectionViewModel;
class ItemViewModel;
class StatusViewModel;
class SupporterModel;

/// The fight simulation, and what the fight's states, controls and scene hand to one another during a round.
/// It does nothing by itself: the states drive it.
class FightingViewModel : public BaseViewModel {
public:
    using FishSizes = std::vector<Packet::Common::FishSizeData>;
    using OptionType = MasterData::OptionType;

    static constexpr int MAX_ROD_ATTACK_COUNT = 18;
    static constexpr int MAX_USE_SKILL_POINT_COUNT = 9;
    static constexpr int MAX_USE_MC_SKILL_COUNT = 9;
    static constexpr std::size_t OptionTypeCount = 46;

    /// For each round.
    void Initialize() override;
    /// For each cast.
    void Reset();
    void SetEquipment(const MasterData::Account* accountData, const MasterData::Gear* gearData, int gearLevel);
    void SetOptionStatValue();
    void SetReelPress(bool press) { IsReelPress.Set(press); }
    /// Starts the three scores that grow with time, once the fish has warmed up.
    void StartTimeEvent();

    // The first fish of the list is on the hook. An empty list or an unknown species throws and changes nothing.
    Fighting::BiteFishPtr BiteFish(const MasterData::EpisodeRound* episodeRound, const FishSizes& fishSizes);
    Fighting::BiteFishPtr BiteFishByCooperate(const MasterData::CooperateMode* cooperateMode,
                                              const FishSizes& fishSizes);
    Fighting::BiteFishPtr BiteFishByTournament(const FishSizes& fishSizes, int targetFishIndex);
    Fighting::BiteFishPtr BiteFishByMatch(const FishSizes& fishSizes, int targetFishIndex, float minSkillValue);
    Fighting::BiteFishPtr BiteFishOnlyTest(int fishIndex);
    /// Throws between casts.
    const Fighting::BiteFishInfo& BittenFish() const;
    float GetBiteDelaySeconds() const;

    /// The summed options of rod and supporters.
    float Option(OptionType type) const { return OptionValue.at(ToInt(type)); }
    /// That, with the supporters' stats and the trained level.
    float GetTotalAbility(OptionType optionType) const;
    float ConsumableAttackUp() const;

    // Counted for the present fish, each up to its maximum.
    int RodAttackCount() const { return _rodAttackCount; }
    int UseSkillPointCount() const { return _useSkillPointCount; }
    int UseMcSkillCount() const { return _useMcSkillCount; }
    void AddRodAttackCount(int add);
    void AddUseSkillPointCount(int add);
    void AddUseMcSkillCount(int add);

    Fighting::TensionSystem Tension{*this};
    Fighting::FishSystem Fish{*this};
    Fighting::FishEventSystem FishEvent{*this};
    Fighting::SkillSystem Skill{*this};
    Fighting::ActiveSkillSystem ActiveSkillData{*this};
    Fighting::StrikeSystem Strike{*this};
    Fighting::FightingAnalytics Analytics;

    FightingMode Mode = FightingMode::Broadcast;
    /// Null between casts.
    Fighting::BiteFishPtr BiteFishInfo;
    ReactiveProperty<FightingFailureType> Failure;
    ReactiveProperty<bool> IsReelPress;
    CastingDecisionResult CastingResult = CastingDecisionResult::None;

    // The angler's equipment.
    const MasterData::Account* PlayerAccount = nullptr;
    const MasterData::Gear* Rod = nullptr;
    int RodValueAttack = 0;
    float RodValueRollingReelSpeed = 0;
    float RodValueStrikeDamageRate = 0;
    float RodValueLineLength = 0;
    float LineLength = 0;
    float TestAttackSpeed = 0;
    float PlayerStrength = 1;
    std::array<float, OptionTypeCount> OptionValue{};
    std::array<float, OptionTypeCount> SupporterStatValue{};

    // Handed between the states.
    bool HasHookingBonus = false;
    Vector3 HookingBonusPinPosion{0};
    int NumberOfSuccessCount = 0;
    /// Injury time: the clock ran out during a catch, which may still be finished.
    bool isLastFighting = false;
    FromReadyState fromReadyState = FromReadyState::Entry;
    bool IsLandingSkipState = false;
    bool IsSuccessRequestCompleted = false;
    bool IsReservedShowDrone = false;

    // Each of these stores itself here.
    Ref<Fighting::FightingFishController> FishController;
    Ref<Fighting::FightingFishController> ReadyFishController;
    Ref<Fighting::FightingRodDragController> fightingRodDragController;
    Ref<Fighting::FishIndicatorController> fishIndicatorController;
    Ref<Fighting::SkillGaugeBarController> skillGaugeBarController;

private:
    void AddOptionValue(int optionIndex);
    void AddRodOptions();
    void AddSupporterOptions(const SupporterModel& supporter);
    Fighting::BiteFishPtr Hook(Fighting::BiteFishPtr fish, const FishSizes& fishSizes);

    Inject<ItemViewModel> _itemVm;
    Inject<SupporterViewModel> _supporterVm;
    Inject<StatusViewModel> _statusVm;
    Inject<BuffEffectionViewModel> _buffVm;

    int _rodAttackCount = 0;
    int _useSkillPointCount = 0;
    int _useMcSkillCount = 0;
};

}  // namespace Lurewick
