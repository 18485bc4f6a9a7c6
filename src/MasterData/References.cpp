#include "MasterData/References.h"

#include <fmt/format.h>

#include <map>
#include <unordered_set>

#include "MasterData/TsvTableData.h"
#include "engine/core/Text.h"

namespace Lurewick::MasterData {
namespace {

/// Columns are written "Table.Column", several of one table as "Table.First,Second".
using Columns = std::vector<std::string_view>;

/// The cells of the columns name rows by the target column, "Table.Column", which is most often a table's Index.
struct Reference {
    std::string_view target;
    Columns required;
    /// Here 0 stands for no row.
    Columns optional = {};
};

const std::vector<Reference> References = {
    {"AiStatus.GroupId", {"EpisodeRound.AiGroupId"}},
    {"Achievements.Index", {}, {"Achievements.NextAchievementsId"}},
    {"AttendanceCount.Group", {}, {"EventList.Group"}},
    {"Avatar.Index", {"AvatarCostumeDetail.Index"}},
    {"BattleStage.Index", {"BattleStage.NextStageIndex"}},
    {"Box.GroupId", {"BoxManage.GroupId"}, {"Shop.BoxIndex"}},
    {"Consumable.Index", {"Friend.FriendshipBoxId"}},
    {"CooperateMode.Index", {}, {"CooperateMode.NextId"}},
    {"Currency.Index", {"Rank.OneTimeRankRewardIndex"}},
    {"DialogueEvent.GroupId",
     {"EpisodeRound.DialogueEvent", "AccidentalMission.AcceptDialogueEvent,CompletedDialogueEvent",
      "StoryMission.BeforeAcceptDialogueEvent,AcceptDialogueEvent,CompletedDialogueEvent,UnableDialogueEvent",
      "TutorialMission.ReadyDialogueEventId,AcceptDialogueEventId,RewardDialogueEventId,CompleteDialogueEventId"},
     {"EpisodeRound.Round5SuccessDialogueId,Round5FailDialogueId", "Guide.DialogueIndex",
      "ScriptSupporter.DialogueId"}},
    {"EpisodeDropItemList.GroupId", {"EpisodeRound.DropItemListIndex", "CooperateMode.DropItemListIndex"}},
    {"EpisodeRound.Episode", {"StarReward.Episode", "GoldBadgeReward.Episode"}},
    {"EpisodeRound.Index", {"RepeatFishing.Index", "TournamentStage.EpisodeIndex"}},
    {"EventGroup.Group", {"EventScore.Group"}},
    {"Fish.Index",
     {"EpisodeRound.GoalFishIndex,FishIndexList", "CooperateMode.GoalFishIndex,FishIndexList",
      "TournamentStage.GoalFishId", "FishCollection.FishList"}},
    {"FishCollection.FishList",
     {"EpisodeRound.GoalFishIndex", "CooperateMode.GoalFishIndex"},
     {"FoodMaterial.FishIndex"}},
    {"FoodMaterial.Index", {"FoodMaterialElement.MaterialId"}, {"Fish.FishGroupId"}},
    {"FoodMaterialElement.GroupId", {"FoodRecipeElement.MaterialGroupId"}},
    {"FoodRecipe.Index", {"FoodRecipeElement.GroupId"}, {"Supporter.HoldingFoodGroupId,FavorFoodGroupId"}},
    {"FoodRecipeElement.GroupId", {"FoodRecipe.Index"}},
    {"FriendMission.Index", {}, {"FriendMission.NextMissionId"}},
    {"GachaControl.Index", {}, {"Shop.GachaControlIndex"}},
    {"Gametip.Index", {"Gametip.NextGametipId"}},
    {"Gear.Index", {"Gacha0.ItemId", "Gacha1.ItemId"}, {"Gear.NextGradeUpItemIndex", "RepeatFishing.GearId"}},
    {"InventorySlot.Index", {}, {"InventorySlot.NextIndex"}},
    {"Option.Index",
     {"BuffList.Index,OptionId", "Supporter.StatIndex"},
     {"Gear.GearTypeOptionIndex1,GearTypeOptionIndex2,OptionIndex", "Supporter.OptionIndex"}},
    {"Package.GroupId",
     {"AccidentalMission.PackageIndex", "Achievements.PackageIndex", "CooperateMode.RewardId",
      "DailyMission.PackageIndex", "FishCollection.RewardPackageIndex", "FoodShop.ProductPackageId",
      "FriendMission.PackageIndex", "Rank.RepeatRewardPackageIndex,DailyRewardPackageIndex",
      "StoryMission.PackageIndex", "TournamentRankReward.RewardId", "TutorialMission.PackageIndex"},
     {"Shop.PackageIndex", "Supporter.FoodGiftPackageId"}},
    {"PassMission.GroupId", {"SeasonPass.MissionGroupId"}},
    {"Reward.GroupId",
     {"EpisodeRound.RepeatRewardIndex,RewardProbabilityAmounts", "CooperateMode.RewardRandomId,RewardMvp",
      "TreasureBox.Reward"}},
    {"SeasonPassProgressManage.GroupId", {"SeasonPass.ProgressManageGroupId"}},
    // The pass page shows both tracks side by side, step by step, and reads the last step of each.
    {"SeasonPassReward.GroupId", {"SeasonPass.FreeRewardGroupId,PayedRewardGroupId"}},
    {"Shop.Index", {"RecommendPopup.ShortcutValue", "SpecialProduct.ShopId"}},
    {"Skill.Index", {}, {"Supporter.SkillIndex,CorpSkillIndex", "Skill.UltimateSkillId"}},
    {"SpecialProduct.GroupId", {"SpecialProductList.GroupId"}},
    {"StoryMission.Index", {}, {"StoryMission.NextMission"}},
    {"Supporter.Index",
     {"EpisodeRound.CaptainIndex", "CooperateMode.CaptainIndex", "Gear.GradeUpLimitCondition"},
     {"Supporter.NextSupporterIndex"}},
    {"TournamentRankReward.GroupId", {"TournamentStage.RewardGroupId"}},
    {"TreasureBox.Index", {"Rank.BattleRewardTreasureBoxIndex"}},
    {"Trophy.Index", {}, {"TournamentRankReward.TrophyId"}},
    {"TutorialMission.Index", {}, {"TutorialMission.NextMissionId"}},
    {"Upgrade.GroupIndex", {"Gear.UpgradeGroupIndex"}},
};

/// What a cell names, by the value of the row's cell that gives its kind.
struct Target {
    std::string_view column;
    /// The one element of a list cell that names the row; by default every element does.
    int element = -1;
};
using Targets = std::map<std::string, Target, std::less<>>;

const Targets RewardTargets = {{"Currency", {"Currency.Index"}},        {"Gear", {"Gear.Index"}},
                               {"Supporter", {"Supporter.Index"}},      {"FoodMaterial", {"FoodMaterial.Index"}},
                               {"FoodRecipe", {"FoodRecipe.Index"}},    {"Consumable", {"Consumable.Index"}},
                               {"Box", {"Consumable.Index"}},           {"Package", {"Consumable.Index"}},
                               {"PackageAndBox", {"Consumable.Index"}}, {"PeriodPayments", {"Consumable.Index"}}};
const Targets MissionTargets = {{"SpecificRoundClear", {"EpisodeRound.Index"}},
                                {"SpecificRound1stPlace", {"EpisodeRound.Index"}},
                                {"GetStarSpecificRound", {"EpisodeRound.Index"}},
                                {"SpecificEpisodeCatchFishCounts", {"Fish.Index"}},
                                {"SpecificEpisodeCatchSpecificFishOverLength", {"Fish.Index"}},
                                {"ReachLevelSpecificSupporter", {"Supporter.Index"}},
                                {"ReachMaxLevelSpecificSupporter", {"Supporter.Index"}}};
const Targets ShortcutTargets = {{"ReadyFishing", {"EpisodeRound.Index"}},
                                 {"FishCollection", {"FishCollection.Index"}}};
// A supporter's ticket names the supporter by its type, a chef's note its recipe; both refund in a currency of their
// own once there is nothing left to gain.
const Targets ConsumableValueTargets = {
    {"BuffItem", {"BuffList.Index", 0}}, {"Manito", {"Supporter.Type", 1}}, {"Essence", {"FoodRecipe.Index", 1}}};
const Targets RefundTargets = {{"Manito", {"Currency.Type"}}, {"Essence", {"Currency.Type"}}};
// A pro's fight data is built with its ultimate skill.
const Targets UltimateTargets = {{"Pro", {"Skill.Index"}}};

struct ReferenceByKind {
    std::string_view kindColumn;
    const Targets& targets;
    Columns columns;
};

const std::vector<ReferenceByKind> ReferencesByKind = {
    {"Type",
     RewardTargets,
     {"Box.ItemIndex", "EpisodeDropItemList.ItemIndex", "Package.ItemIndex", "Reward.ItemIndex",
      "SpecialProductList.ItemIndex"}},
    {"RewardType",
     RewardTargets,
     {"Attendance.RewardId", "AttendanceCount.RewardId", "GoldBadgeReward.RewardId", "SeasonPassReward.RewardIndex",
      "StarReward.RewardId"}},
    {"MissionType",
     MissionTargets,
     {"AccidentalMission.ReferenceTableIndex", "Achievements.ReferenceTableIndex", "DailyMission.ReferenceTableIndex",
      "StoryMission.ReferenceTableIndex", "TutorialMission.ReferenceTableIndex"}},
    {"Shortcut",
     ShortcutTargets,
     {"AccidentalMission.ShortcutValue", "Achievements.ShortcutValue", "DailyMission.ShortcutValue",
      "FishCollection.ShortcutValue", "StoryMission.ShortcutValue", "TutorialMission.ShortcutValue"}},
    {"Type", ConsumableValueTargets, {"Consumable.Value"}},
    {"Type", RefundTargets, {"Consumable.RefundType"}},
    {"SupporterCategory", UltimateTargets, {"Skill.UltimateSkillId"}},
};

struct Column {
    TableName table;
    std::string_view name;
};

/// "Table.First,Second" as its columns.
std::vector<Column> ColumnsOf(std::string_view entry) {
    const auto dot = entry.find('.');
    const auto table = Engine::ParseEnum<TableName>(entry.substr(0, dot));
    std::vector<Column> columns;
    for (std::string_view name : Engine::SplitViews(entry.substr(dot + 1), ",")) columns.push_back({table, name});
    return columns;
}

class Check {
public:
    /// Each cell of the columns names a row of the target, unless it is 0 where `mayBeNone`.
    void Cells(std::string_view target, std::string_view columns, bool mayBeNone) {
        for (const Column& column : ColumnsOf(columns)) {
            const TableManager& table = TsvTableData::Manager(column.table);
            const auto numbers = table.Numbers(column.name);
            for (std::size_t row = 0; row < numbers.size(); ++row) {
                for (const int value : numbers[row]) {
                    if (!(mayBeNone && value == 0)) Expect(target, column, table.LineOf(row), value);
                }
            }
        }
    }

    void CellsByKind(const ReferenceByKind& reference) {
        for (const std::string_view entry : reference.columns) {
            for (const Column& column : ColumnsOf(entry)) {
                const TableManager& table = TsvTableData::Manager(column.table);
                const auto kinds = table.Words(reference.kindColumn);
                const auto numbers = table.Numbers(column.name);
                for (std::size_t row = 0; row < numbers.size(); ++row) {
                    const auto target = reference.targets.find(kinds[row]);
                    if (target == reference.targets.end()) continue;
                    const auto& [name, element] = target->second;
                    const std::size_t line = table.LineOf(row);
                    if (element < 0) {
                        for (const int value : numbers[row]) Expect(name, column, line, value);
                    } else if (std::cmp_less(element, numbers[row].size())) {
                        Expect(name, column, line, numbers[row][element]);
                    } else {
                        throw TableError(column.table, line, std::string(column.name),
                                         fmt::format("a {} needs {} elements", kinds[row], element + 1));
                    }
                }
            }
        }
    }

    /// Some row of the target holds the value, for lookups that the game makes by a value of its own.
    void Row(std::string_view target, int value, const std::string& written) {
        if (!Keys(target).contains(value)) {
            const Column column = ColumnsOf(target).front();
            throw TableError::MissingRow(column.table, std::string(column.name), written);
        }
    }

    template <Engine::NamedEnum E>
    void EveryValue(std::string_view target) {
        for (const auto& [name, value] : NamesOfEnum(E{}).Entries()) {
            if (value != 0) Row(target, value, std::string(name));
        }
    }

private:
    void Expect(std::string_view target, const Column& column, std::size_t line, int value) {
        if (!Keys(target).contains(value))
            throw TableError(column.table, line, std::string(column.name), fmt::format("no {} is {}", target, value));
    }

    const std::unordered_set<int>& Keys(std::string_view target) {
        const auto known = keys.find(target);
        if (known != keys.end()) return known->second;
        std::unordered_set<int>& found = keys[std::string(target)];
        const Column column = ColumnsOf(target).front();
        for (const auto& values : TsvTableData::Manager(column.table).Numbers(column.name))
            found.insert(values.begin(), values.end());
        return found;
    }

    std::map<std::string, std::unordered_set<int>, std::less<>> keys;
};

}  // namespace

void CheckReferences() {
    Check check;
    for (const auto& [target, required, optional] : References) {
        for (const std::string_view columns : required) check.Cells(target, columns, false);
        for (const std::string_view columns : optional) check.Cells(target, columns, true);
    }
    for (const ReferenceByKind& reference : ReferencesByKind) check.CellsByKind(reference);

    // Rows that the game looks up by a value of its own: a currency by its type wherever one is shown or paid, and
    // the first friendship step, which a friend's cell falls back on.
    check.EveryValue<CurrencyType>("Currency.Type");
    check.Row("Friend.Level", 1, "1");
}

}  // namespace Lurewick::MasterData
