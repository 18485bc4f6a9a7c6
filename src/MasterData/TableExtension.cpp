#include <fmt/format.h>

#include "MasterData/Catalogue.h"
#include "MasterData/Constants.h"
#include "engine/core/Random.h"

namespace Lurewick::MasterData::inline Extension::TableExtension {
namespace {

template <class Row>
std::vector<const Row*> RowsOfGroup(const BaseManager<Row>& manager, int groupId) {
    return manager.FindAll([&](auto* row) { return row->GroupId == groupId; });
}

template <class Row>
const Row* NextInGroup(const BaseManager<Row>& manager, int nextIndex, int groupId) {
    const Row* next = nextIndex == Constants::INVALID_INDEX ? nullptr : manager.TryGet(nextIndex);
    return next && next->GroupId == groupId ? next : nullptr;
}

const Shop& Product(const Shop* row) {
    if (!row) throw std::invalid_argument("No Shop row was given");
    return *row;
}

}  // namespace

const Account* GetItemByLevel(const AccountManager& manager, int level) {
    return manager.First([&](auto* row) { return row->Level == level; });
}

const Account* GetItemByExp(const AccountManager& manager, std::int64_t exp) {
    const Account* reached = nullptr;
    for (const Account* row : manager) {
        if (row->AccrueExp <= exp && (!reached || row->AccrueExp >= reached->AccrueExp)) reached = row;
    }
    return reached;
}

std::int64_t GetAccrueExp(const AccountManager& manager, std::int64_t exp) {
    const Account* reached = GetItemByExp(manager, exp);
    if (!reached) throw std::logic_error(fmt::format("No Account level begins at or below {} experience", exp));
    return exp - reached->AccrueExp;
}

const Currency* GetItemByType(const CurrencyManager& manager, CurrencyType type) {
    return manager.Find([&](auto* row) { return row->Type == type; });
}

const Training* GetItemByTypeLevel(const TrainingManager& manager, TrainingType type, int level) {
    return manager.Find([&](auto* row) { return row->Type == type && row->Lv == level; });
}

const Gear* GetItemByLevel(const GearManager& manager, int itemIndex, int level) {
    return manager.Single([&](auto* row) { return row->Index == itemIndex && row->Lv == level; });
}

std::vector<const EventGroup*> GetFishEventGroup(const EventGroupManager& manager, EventGroupType eventGroupType) {
    return manager.FindAll([&](auto* row) { return row->Group == eventGroupType; });
}

std::optional<float> GetValueByFishType(const EventGroup* event, FishType fishType) {
    if (fishType < FishType::Small || Engine::ToInt(fishType) > std::ssize(event->Value)) return std::nullopt;
    return event->Value[Engine::ToInt(fishType) - 1];
}

const Skill* GetSkill(const SkillManager& manager, SkillType skillType) {
    return manager.Find([&](auto* row) { return row->SkillType == skillType; });
}

const FishScale* GetItemByLength(const FishScaleManager& manager, float fishLength) {
    return manager.Find([&](auto* row) { return row->StandardLength > fishLength; });
}

const BattleFishStatus* GetItemByLimitSkillValue(const BattleFishStatusManager& manager, FishType fishType,
                                                 float limitSkillValue) {
    constexpr int FallbackIndex = 1;
    const BattleFishStatus* status = manager.Find([&](auto* row) {
        return row->FishType == fishType && static_cast<float>(row->LimitSkillValue) >= limitSkillValue;
    });
    return status ? status : manager.GetItemByIndex(FallbackIndex);
}

const AiStatus* GetItemBySupporter(const AiStatusManager& manager, SupporterType type) {
    return manager.Find([&](auto* row) { return row->SupporterType == type; });
}

const AiStatus* GetItemBySupporterGroup(const AiStatusManager& manager, SupporterType type, int groupId) {
    return manager.Find([&](auto* row) { return row->SupporterType == type && row->GroupId == groupId; });
}

std::vector<const AiActivation*> GetItemsBySupporterCondition(const AiActivationManager& manager, SupporterType type,
                                                              ActiveCondition condition) {
    return manager.FindAll([&](auto* row) { return row->SupporterType == type && row->ActiveCondition == condition; });
}

const TournamentStage* GetItemByTournamentState(const TournamentStageManager& manager, TournamentState state) {
    return manager.Find([&](auto* row) { return row->TournamentType == state; });
}

const TournamentRank* GetItemByTournamentState(const TournamentRankManager& manager, TournamentState state) {
    return manager.Find([&](auto* row) { return row->TournamentType == state; });
}

std::vector<const EpisodeDropItemList*> GetItemsByGroupId(const EpisodeDropItemListManager& manager, int groupId) {
    return RowsOfGroup(manager, groupId);
}

const GoldBadgeReward* GetItemByEpisodeIndex(const GoldBadgeRewardManager& manager, int episode) {
    const auto ofEpisode = [&](auto* row) { return row->Episode == episode; };
    return manager.Find(ofEpisode) ? manager.Single(ofEpisode) : nullptr;
}

std::vector<const StarReward*> GetItemByEpisodeIndex(const StarRewardManager& manager, int episode) {
    return manager.FindAll([&](auto* row) { return row->Episode == episode; });
}

std::vector<const EpisodeRound*> GetItemByEpisodeNumber(const EpisodeRoundManager& manager, int episodeNumber) {
    return manager.FindAll([&](auto* row) { return row->Episode == episodeNumber; });
}

std::vector<const Reward*> GetItemsByGroupId(const RewardManager& manager, int groupId) {
    return RowsOfGroup(manager, groupId);
}

const Reward* GetItemByGroupId(const RewardManager& manager, int groupId) {
    const auto rows = RowsOfGroup(manager, groupId);
    if (rows.empty()) throw std::out_of_range(fmt::format("Table Reward has no group {}", groupId));
    return rows.front();
}

std::pair<const TreasureBox*, int> GetItemAndRoofCount(const TreasureBoxManager& manager, int index) {
    const TreasureBox* box = manager.GetItemByIndex(index);
    return {box, Engine::Random::Range(box->Min, box->Max)};
}

std::pair<std::vector<int>, std::vector<int>> GetRewardItemsAndAmountsFromRewardIndex(const RewardManager& manager,
                                                                                      int index, int count) {
    if (count < 0) throw std::out_of_range(fmt::format("Cannot make room for {} rewards", count));
    return {std::vector<int>(count), std::vector<int>(count)};
}

const Supporter* GetItemByTypeLevel(const SupporterManager& manager, SupporterType type, int level) {
    return manager.Find([&](auto* row) { return row->Type == type && row->Lv == level; });
}

std::vector<const Supporter*> GetItemsByCategoryLevel(const SupporterManager& manager, SupporterCategory category,
                                                      int level) {
    return manager.FindAll([&](auto* row) { return row->Category == category && row->Lv == level; });
}

const ScriptSupporter* GetItemByType(const ScriptSupporterManager& manager, SupporterType supporterType,
                                     ScriptType scriptType) {
    return manager.Find([&](auto* row) { return row->Type == supporterType && row->ScriptType == scriptType; });
}

std::vector<const FoodMaterialElement*> GetItemsByGroupId(const FoodMaterialElementManager& manager, int groupId) {
    return RowsOfGroup(manager, groupId);
}

std::vector<const Management*> GetItemByManagementGroup(const ManagementManager& manager,
                                                        ManagementGroup managementGroup) {
    return manager.FindAll([&](auto* row) { return row->IsUse && row->ManegementGroup == managementGroup; });
}

const Friend* GetFriendStep(const FriendManager& manager, int intimacy) {
    const auto reached = manager.FindAll([&](auto* row) { return row->TotalExp <= intimacy; });
    return reached.empty() ? nullptr : reached.back();
}

const TutorialMission* GetNextMission(const TutorialMissionManager& manager, const TutorialMission* mission) {
    return NextInGroup(manager, mission->NextMissionId, mission->GroupId);
}

const Achievements* GetNextMission(const AchievementsManager& manager, const Achievements* tier) {
    return NextInGroup(manager, tier->NextAchievementsId, tier->GroupId);
}

const AttendanceCount* GetLastReward(const EventList* eventList) {
    constexpr int FinalRewardDay = -1;
    return AttendanceCount::Manager.Find(
        [&](auto* row) { return row->Group == eventList->Group && row->AttendDays == FinalRewardDay; });
}

std::vector<const Package*> GetPackageItemsByGroupId(const PackageManager& manager, int groupId) {
    return RowsOfGroup(manager, groupId);
}

bool IsUsable(const Shop* row) { return Product(row).GoogleInAppActivateCheck; }

const std::string& GetInAppId(const Shop* row) { return Product(row).GoogleInAppId; }

const Shop* GetItemByPurchaseLimitConditionType(const ShopManager& manager, PurchaseLimitConditionType type) {
    return manager.Find([&](auto* row) { return row->PurchaseLimitConditionType == type; });
}

std::vector<const Shop*> GetItemsByPurchaseLimitConditionType(const ShopManager& manager,
                                                              PurchaseLimitConditionType type) {
    return manager.FindAll([&](auto* row) { return row->PurchaseLimitConditionType == type; });
}

}  // namespace Lurewick::MasterData::inline Extension::TableExtension
