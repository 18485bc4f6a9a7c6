/*
 * Holds what the fight's systems share and prepares it for them. SetEquipment sums the options of
 * rod and supporters into arrays indexed by option type, which the ability getters read. For a
 * cast, Reset clears the last fish, then one of the BiteFish methods creates the new one and Hook
 * stores it and starts the fish system. The equipment must be set before a bite delay or a test
 * fish is asked for, since both read the rod.
 */
#include "state/fight/FightingViewModel.h"

#include "MasterData/Constants.h"
#include "MasterData/CooperationTables.h"
#include "MasterData/EpisodeTables.h"
#include "MasterData/FishTables.h"
#include "MasterData/SupporterTables.h"
#include "state/BuffEffectionViewModel.h"
#include "state/ItemViewModel.h"
#include "state/StatusViewModel.h"
#include "state/fight/BitingFishGenerator.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {

using namespace Fighting::BitingFishGenerator;
using namespace MasterData::Constants;
using Fighting::BiteFishPtr;

// The first fish decides for the whole catch: if it is no trash, a catch of three adds three. The
// check for an empty list has to come first, as the lookup reads element 0.
void Fighting::FightingAnalytics::TryFishCount(const std::vector<FishSizeData>& fishes) {
    if (fishes.empty() || MasterData::Fish::Manager.GetItemByIndex(fishes[0].fish_index)->TrashFishGroupId >= 1) return;
    NumberOfFishCatch += static_cast<int>(fishes.size());
}

// The landing count and the injury-time flag are cleared here and not in Reset, because they must
// last from cast to cast.
void FightingViewModel::Initialize() {
    Analytics.Clear();
    Reset();
    isLastFighting = false;
    NumberOfSuccessCount = 0;
    ActiveSkillData.InitMcBuffSkillData();
}

void FightingViewModel::Reset() {
    Failure.Set(FightingFailureType::Null);
    // From here until the next bite, BittenFish throws.
    BiteFishInfo = nullptr;
    ActiveSkillData.Reinit();
    HasHookingBonus = false;
    _rodAttackCount = 0;
    _useSkillPointCount = 0;
    _useMcSkillCount = 0;
    IsSuccessRequestCompleted = false;
}

void FightingViewModel::SetEquipment(const MasterData::Account* accountData, const MasterData::Gear* gearData,
                                     int gearLevel) {
    // Stored first, because the option sums below read the rod.
    Rod = gearData;
    const GearStats stats = ItemViewModel::GetEquipmentBaseStats(Rod, gearLevel);
    RodValueAttack = stats.AttackDamage;
    RodValueRollingReelSpeed = stats.ReelSpeed;
    RodValueLineLength = stats.LineLength;
    RodValueStrikeDamageRate = stats.StrikeDamageRate;
    SetOptionStatValue();
    PlayerAccount = accountData;
    // Needs the sums just made by SetOptionStatValue; computed earlier, it would use the options
    // of the previous equipment.
    LineLength = RodValueLineLength + Option(OptionType::LineLengthIncrease);
    // An option of 0.25 and a reel speed of 2 give 100 / 2.5 = 40. The rod's reel speed must not
    // be zero.
    TestAttackSpeed = 100 / ((Option(OptionType::AttackSpeedUp) + 1) * Rod->RollingReelSpeed);
}

// Clears both arrays before adding, so a repeated call does not count anything twice. The rod must
// be set.
void FightingViewModel::SetOptionStatValue() {
    OptionValue = {};
    SupporterStatValue = {};
    AddRodOptions();
    if (const auto mc = _supporterVm->GetEquipMc()) AddSupporterOptions(*mc);
    for (const auto& pro : _supporterVm->GetEquipPro()) {
        if (pro) AddSupporterOptions(*pro);
    }
}

void FightingViewModel::AddOptionValue(int optionIndex) {
    // An index below 1 stands for no option, and an index without a row is skipped as well.
    // Options of the same type add up.
    const MasterData::Option* option = optionIndex < 1 ? nullptr : MasterData::Option::Manager.TryGet(optionIndex);
    if (option) OptionValue.at(ToInt(option->Type)) += option->Value;
}

/// A premium rod has all its options; any other gains one for each further piece of its set.
void FightingViewModel::AddRodOptions() {
    int count = static_cast<int>(Rod->OptionIndex.size());
    if (Rod->Category != MasterData::ItemCategory::Premium) {
        // Three pieces of the set unlock two options, a single piece none. A count of zero gives
        // -1, and the loop below then does not run.
        count = std::min(count, _itemVm->GetSetChainCount(Rod->SetChainId) - 1);
    }
    for (int position = 0; position < count; ++position) AddOptionValue(Rod->OptionIndex[position]);
}

void FightingViewModel::AddSupporterOptions(const SupporterModel& supporter) {
    constexpr std::array UnlockLevels{SUPPORTER_OPTION_1_OPEN_LEVEL, SUPPORTER_OPTION_2_OPEN_LEVEL,
                                      SUPPORTER_OPTION_3_OPEN_LEVEL};
    if (supporter.SlotState != SupporterSlotState::Equipped) return;
    const MasterData::Supporter* row = supporter.Data.at(0);
    // Options and unlock levels pair up by position, and the shorter list sets the limit, so an
    // option beyond the third is ignored.
    for (std::size_t position = 0; position < std::min(row->OptionIndex.size(), UnlockLevels.size()); ++position) {
        if (supporter.Level >= UnlockLevels[position]) AddOptionValue(row->OptionIndex[position]);
    }
    // Stats need no level. They go into their own array, so Option does not include them while
    // GetTotalAbility does.
    for (const int statIndex : row->StatIndex) {
        const MasterData::Option* stat = MasterData::Option::Manager.TryGet(statIndex);
        if (stat) SupporterStatValue.at(ToInt(stat->Type)) += stat->Value;
    }
}

// Only the five trained abilities add a level: options of 3, stats of 2 and strength level 10 make
// 15.
float FightingViewModel::GetTotalAbility(OptionType optionType) const {
    const float fromGear = Option(optionType) + SupporterStatValue.at(ToInt(optionType));
    switch (optionType) {
        case OptionType::StrengthIncrease: return fromGear + _statusVm->Strength().Level;
        case OptionType::DexterityIncrease: return fromGear + _statusVm->Dexterity().Level;
        case OptionType::HealthIncrease: return fromGear + _statusVm->Health().Level;
        case OptionType::CharmIncrease: return fromGear + _statusVm->Charm().Level;
        case OptionType::LuckIncrease: return fromGear + _statusVm->Luck().Level;
        default: return fromGear;
    }
}

float FightingViewModel::ConsumableAttackUp() const { return _buffVm->GetConsumableBuffValue(OptionType::AttackUp); }

void FightingViewModel::AddRodAttackCount(int add) {
    // Stops at the maximum: 17 and a further 3 give 18.
    _rodAttackCount = std::min(_rodAttackCount + add, MAX_ROD_ATTACK_COUNT);
}

void FightingViewModel::AddUseSkillPointCount(int add) {
    _useSkillPointCount = std::min(_useSkillPointCount + add, MAX_USE_SKILL_POINT_COUNT);
}

void FightingViewModel::AddUseMcSkillCount(int add) {
    _useMcSkillCount = std::min(_useMcSkillCount + add, MAX_USE_MC_SKILL_COUNT);
}

BiteFishPtr FightingViewModel::BiteFish(const MasterData::EpisodeRound* episodeRound, const FishSizes& fishSizes) {
    return Hook(CreateFish(episodeRound, fishSizes.at(0), episodeRound->GoalFishIndex), fishSizes);
}

BiteFishPtr FightingViewModel::BiteFishByCooperate(const MasterData::CooperateMode* cooperateMode,
                                                   const FishSizes& fishSizes) {
    return Hook(CreateFishByCooperate(fishSizes.at(0), cooperateMode->GoalFishIndex), fishSizes);
}

BiteFishPtr FightingViewModel::BiteFishByTournament(const FishSizes& fishSizes, int targetFishIndex) {
    return Hook(CreateFishByTournament(fishSizes.at(0), targetFishIndex), fishSizes);
}

BiteFishPtr FightingViewModel::BiteFishByMatch(const FishSizes& fishSizes, int targetFishIndex, float minSkillValue) {
    return Hook(CreateFishByMatch(fishSizes.at(0), targetFishIndex, minSkillValue), fishSizes);
}

// Takes the size from the last casting result and the rod's type. It bypasses Hook, so the fish
// list stays empty and the round's hook counter does not move.
BiteFishPtr FightingViewModel::BiteFishOnlyTest(int fishIndex) {
    BiteFishInfo = CreateFish(fishIndex, CastingResult, Rod->Type);
    Fish.Start();
    return BiteFishInfo;
}

// Runs only once the fish has been created, so a throw while creating it leaves the previous state
// as it was. The fish is stored before Fish.Start, so anything reading BittenFish from then on
// gets the new one.
BiteFishPtr FightingViewModel::Hook(BiteFishPtr fish, const FishSizes& fishSizes) {
    fish->fishes = fishSizes;
    BiteFishInfo = fish;
    Fish.Start();
    ++Analytics.NumberOfFishing;
    return fish;
}

const Fighting::BiteFishInfo& FightingViewModel::BittenFish() const {
    if (!BiteFishInfo) throw std::logic_error("no fish is on the hook");
    return *BiteFishInfo;
}

// The rod's value is the fraction taken off the wait: 0.2 leaves 80 percent of the constant.
float FightingViewModel::GetBiteDelaySeconds() const { return (1 - Rod->BiteLatencyTime) * BITE_LATENCY_TIME; }

// A fish must be on the hook by now: the event score gains its first point within this call, and a
// drawn event reads the fish.
void FightingViewModel::StartTimeEvent() {
    FishEvent.StartFishEventScoreFromTime();
    Strike.StartStrikeScoreFromTime();
    Skill.StartSkillValueFromTime();
}

}  // namespace Lurewick
