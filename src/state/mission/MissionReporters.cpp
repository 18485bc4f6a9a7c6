/*
 * Turns game outcomes into AddMissionProgress calls, which carry a mission type, an amount and,
 * for narrower missions, a value such as an episode or a length and an index. One outcome can feed
 * several types, so most tests stand side by side instead of excluding each other. Broadcast and
 * match results are read from the episode and fighting view models, not from parameters, so those
 * must already hold the outcome when the reporters run.
 */
#include "state/mission/MissionViewModel.h"

#include "MasterData/FishTables.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/fight/FightingViewModel.h"
#include "state/supporter/SupporterModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;

// How MissionViewModel turns what happens in the game into mission events.

namespace {

constexpr float PetitFishLength = 0.2f;

/// Four types follow one another from Small to Special.
std::optional<MissionType> BySize(MissionType smallType, FishType size) {
    // The offset from Small is added to the first mission type, so a size two steps above Small
    // gives smallType + 2. This works only while both enums keep their four entries adjacent and
    // in the same order; a size outside the range gives no type.
    if (size < FishType::Small || size > FishType::Special) return std::nullopt;
    return static_cast<MissionType>(ToInt(smallType) + ToInt(size) - ToInt(FishType::Small));
}

}  // namespace

void MissionViewModel::AddMissionProgressByGetCurrency(CurrencyType type, int amount) {
    if (type == CurrencyType::Gold) AddMissionProgress(MissionType::GetGold, amount);
    if (type == CurrencyType::WhitePearl) AddMissionProgress(MissionType::GetWhitePearl, amount);
    if (type == CurrencyType::BlackPearl) AddMissionProgress(MissionType::GetBlackPearl, amount);
    if (type == CurrencyType::Energy) AddMissionProgress(MissionType::GetCider, amount);
}

void MissionViewModel::AddMissionProgressByUseCurrency(CurrencyType type, int amount) {
    if (type == CurrencyType::Gold) AddMissionProgress(MissionType::UseGold, amount);
    if (type == CurrencyType::WhitePearl) AddMissionProgress(MissionType::UseWhitePearl, amount);
    if (type == CurrencyType::BlackPearl) AddMissionProgress(MissionType::UseBlackPearl, amount);
    if (type == CurrencyType::Energy) AddMissionProgress(MissionType::UseCider, amount);
}

// Bought black pearls match no branch, so they report nothing here.
void MissionViewModel::AddMissionProgressByBuyCurrency(CurrencyType type, int amount) {
    if (type == CurrencyType::Gold) AddMissionProgress(MissionType::BuyGold, amount);
    if (type == CurrencyType::WhitePearl) AddMissionProgress(MissionType::BuyWhitePearl, amount);
    if (type == CurrencyType::Energy) AddMissionProgress(MissionType::BuyCider, amount);
}

// The general type gets an amount of 1 with the level as its value, while the specific type gets
// the level as the amount and the supporter's index as the key. Level 7 therefore sends (1, 7) and
// (7, 0, index).
void MissionViewModel::AddMissionProgressBySupporter(const SupporterModelPtr& model) {
    AddMissionProgress(MissionType::ReachLevelSupporter, 1, static_cast<float>(model->Level));
    AddMissionProgress(MissionType::ReachLevelSpecificSupporter, model->Level, 0, model->Index);
    if (!model->IsMaxLevel()) return;
    AddMissionProgress(MissionType::ReachMaxLevelSupporter, 1);
    AddMissionProgress(MissionType::ReachMaxLevelSpecificSupporter, model->Level, 0, model->Index);
}

// A round must be selected, since its data is read without a check.
void MissionViewModel::AddMissionProgressByBroadcastResult() {
    const EpisodeAnalytics& result = _episodeVm->Analytics;
    const EpisodeRound* round = _episodeVm->SelectedRoundModel->Data;
    const auto episode = static_cast<float>(round->Episode);

    if (result.FirstTime.HasBadge) AddMissionProgress(MissionType::GetGoldBadge, 1);
    if (result.FirstTime.StarCount > 0) {
        // The amount is the number of stars, so a first-time result of 2 stars adds 2 for this
        // round.
        AddMissionProgress(MissionType::GetStarSpecificRound, result.FirstTime.StarCount, 0, round->Index);
    }
    if (result.IsClear()) {
        AddMissionProgress(MissionType::BroadcastClear, 1);
        AddMissionProgress(MissionType::SpecificRoundClear, 1, 0, round->Index);
        AddMissionProgress(MissionType::SpecificEpisodeClear, 1, episode);
    }
    if (result.IsPerfectClear()) {
        AddMissionProgress(MissionType::BroadcastPerfectClear, 1);
        AddMissionProgress(MissionType::SpecificEpisodePerfectClear, 1, episode);
    }
    if (_fightingVm->Analytics.Ranking == 1) {
        AddMissionProgress(MissionType::Broadcast1stPlace, 1);
        AddMissionProgress(MissionType::SpecificRound1stPlace, 1, 0, round->Index);
    }
}

void MissionViewModel::AddMissionProgressByCatchFish(const Fighting::BiteFishInfo& biteFishInfo) {
    const auto& fishes = biteFishInfo.fishes;
    // The empty test has to come first because front() needs an element. Only the first fish
    // decides whether the catch is trash, and a trash catch reports nothing at all.
    if (fishes.empty() || Fish::Manager.GetItemByIndex(fishes.front().fish_index)->TrashFishGroupId >= 1) return;
    const Fish* fish = biteFishInfo.Fish;
    const int count = static_cast<int>(fishes.size());
    const auto& round = _episodeVm->SelectedRoundModel;
    // Without a selected round the episode is 0, and the reports still go out.
    const auto episode = static_cast<float>(round ? round->Data->Episode : 0);
    const auto report = [&](MissionType anywhere, MissionType inEpisode, int amount) {
        AddMissionProgress(anywhere, amount);
        AddMissionProgress(inEpisode, amount, episode);
    };

    AddMissionProgress(MissionType::CatchFish, count);
    if (const auto sized = BySize(MissionType::CatchSmallFish, fish->Type)) {
        // The second lookup can be dereferenced unchecked: BySize fails on the size alone, and the
        // first call has just accepted it.
        report(*sized, *BySize(MissionType::SpecificEpisodeCatchSmallFish, fish->Type), count);
    }
    if (count == 2) report(MissionType::OneCatchTwoFishCounts, MissionType::SpecificEpisodeOneCatchTwoFishCounts, 1);
    if (count == 3)
        report(MissionType::OneCatchThreeFishCounts, MissionType::SpecificEpisodeOneCatchThreeFishCounts, 1);
    // This adds to the exact-count reports above: two fish send both, while four fish send only
    // this one.
    if (count >= 2) AddMissionProgress(MissionType::SpecificEpisodeCatchMultipleFish, 1, episode);
    // One length stands for the whole catch, so three fish at 0.15 add 3 to both types. A length
    // of exactly PetitFishLength does not count.
    if (biteFishInfo.Length < PetitFishLength)
        report(MissionType::CatchPetitFish, MissionType::SpecificEpisodeCatchPetitFish, count);
    AddMissionProgress(MissionType::SpecificEpisodeCatchFishCounts, count, 0, fish->Index);
    // The amount is 1 however many fish were caught, with the length passed as the value.
    AddMissionProgress(MissionType::SpecificEpisodeCatchSpecificFishOverLength, 1, biteFishInfo.Length, fish->Index);
}

void MissionViewModel::AddMissionProgressByGearEvolution(const ItemModelPtr& item) {
    AddMissionProgress(MissionType::EvolutionItem, 1);
    if (const auto sized = BySize(MissionType::EvolutionSmallType, item->Data->Type)) AddMissionProgress(*sized, 1);
}

void MissionViewModel::AddMissionProgressByGearUpgrade(const ItemModelPtr& item, int amount) {
    AddMissionProgress(MissionType::UpgradeItem, amount);
    // Gear of a type outside the four sizes counts only towards the general upgrade mission.
    if (const auto sized = BySize(MissionType::UpgradeSmallType, item->Data->Type)) AddMissionProgress(*sized, amount);
}

void MissionViewModel::AddMissionProgressByMatchResult() {
    if (_fightingVm->Analytics.Ranking == 1) AddMissionProgress(MissionType::Battle1stPlace, 1);
}

void MissionViewModel::AddMissionProgressByLevelUp(int amount) { AddMissionProgress(MissionType::LevelUp, amount); }

}  // namespace Lurewick
