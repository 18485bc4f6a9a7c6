#include "MasterData/References.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <tuple>

#include "MasterData/Constants.h"
#include "MasterData/EventTables.h"
#include "MasterData/FishTables.h"
#include "MasterData/SupporterTables.h"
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
// Main characters and pros fight with a skill; a main character has one of its own for cooperation and tournaments,
// which a companion's cell shows.
const Targets FightSkillTargets = {{"Mc", {"Skill.Index"}}, {"Pro", {"Skill.Index"}}};
const Targets TeamSkillTargets = {{"Mc", {"Skill.Index"}}};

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
    {"Category", FightSkillTargets, {"Supporter.SkillIndex"}},
    {"Category", TeamSkillTargets, {"Supporter.CorpSkillIndex"}},
};

struct Column {
    TableName table;
    std::string_view name;

    auto operator<=>(const Column&) const = default;
};

/// "Table.First,Second" as its columns. The lists are read once for the run, so each entry is kept.
const std::vector<Column>& ColumnsOf(std::string_view entry) {
    static std::map<std::string_view, std::vector<Column>, std::less<>> read;
    if (const auto known = read.find(entry); known != read.end()) return known->second;
    const auto dot = entry.find('.');
    const auto table = Engine::ParseEnum<TableName>(entry.substr(0, dot));
    std::vector<Column> columns;
    for (std::string_view name : Engine::SplitViews(entry.substr(dot + 1), ",")) columns.push_back({table, name});
    return read.emplace(entry, std::move(columns)).first->second;
}

Column ColumnOf(std::string_view entry) { return ColumnsOf(entry).front(); }

// Looked up by values of the game's own.
const Column CurrencyByType = ColumnOf("Currency.Type"), FriendStep = ColumnOf("Friend.Level"),
             TrainingByType = ColumnOf("Training.Type"), TrainingByLevel = ColumnOf("Training.Lv");

/// The lists above, read once for the run, with the columns that each table gives the checks.
struct Plan {
    struct Cells {
        Column target;
        std::vector<Column> columns;
        bool mayBeNone;
    };
    struct Kind {
        int value;
        std::string_view name;
        Column target;
        int element;
    };
    struct CellsByKind {
        Column kindColumn;
        Column column;
        std::vector<Kind> kinds;
    };

    std::vector<Cells> cells;
    std::vector<CellsByKind> cellsByKind;
    std::map<TableName, std::vector<std::string_view>> read;

    Plan() {
        std::map<TableName, std::set<std::string_view>> wanted;
        const auto want = [&](const Column& column) { wanted[column.table].insert(column.name); };
        for (const auto& [target, required, optional] : References) {
            want(ColumnOf(target));
            for (const auto& [entries, mayBeNone] : {std::pair(&required, false), std::pair(&optional, true)}) {
                for (const std::string_view entry : *entries) {
                    cells.push_back({ColumnOf(target), ColumnsOf(entry), mayBeNone});
                    for (const Column& column : cells.back().columns) want(column);
                }
            }
        }
        for (const auto& [kindColumn, targets, entries] : ReferencesByKind) {
            for (const std::string_view entry : entries) {
                for (const Column& column : ColumnsOf(entry)) {
                    CellsByKind& reference = cellsByKind.emplace_back(CellsByKind{{column.table, kindColumn}, column});
                    const TableManager& table = TsvTableData::Manager(column.table);
                    for (const auto& [name, target] : targets) {
                        const auto value = table.EnumValue(kindColumn, name);
                        if (!value) throw std::logic_error(fmt::format("{} is no {} of {}", name, kindColumn, entry));
                        reference.kinds.push_back({*value, name, ColumnOf(target.column), target.element});
                        want(reference.kinds.back().target);
                    }
                    want(reference.kindColumn);
                    want(column);
                }
            }
        }
        for (const Column& column : {CurrencyByType, FriendStep, TrainingByType, TrainingByLevel}) want(column);
        for (const auto& [table, names] : wanted) read[table].assign(names.begin(), names.end());
    }
};

const Plan& ThePlan() {
    static const Plan plan;
    return plan;
}

/// The columns that the checks read, as their tables gathered them.
class ColumnCache {
public:
    ColumnCache() {
        for (const auto& [table, names] : ThePlan().read) {
            TableManager& manager = TsvTableData::Manager(table);
            if (manager.Collecting() != names) manager.Collect(names);
        }
    }

    const ColumnNumbers& Of(const Column& column) const {
        return TsvTableData::Manager(column.table).Collected(column.name);
    }
};

/// The values of a target column, in a table of their own that a value is found in with a probe or two: the check
/// looks up tens of thousands of cells, and the table's own index is a map of nodes all over memory.
class KeySet {
public:
    KeySet(const ColumnCache& columns, const Column& column) {
        const std::vector<int>& values = columns.Of(column).values;
        std::size_t size = 16;
        while (size < 2 * values.size()) size *= 2;
        slots.assign(size, Empty);
        mask = size - 1;
        for (const int value : values) {
            if (value == Empty) {
                hasEmpty = true;
                continue;
            }
            std::size_t at = Slot(value);
            while (slots[at] != Empty && slots[at] != value) at = (at + 1) & mask;
            slots[at] = value;
        }
    }

    bool Contains(int value) const {
        if (value == Empty) return hasEmpty;
        for (std::size_t at = Slot(value);; at = (at + 1) & mask) {
            if (slots[at] == value) return true;
            if (slots[at] == Empty) return false;
        }
    }

private:
    static constexpr int Empty = std::numeric_limits<int>::min();

    std::size_t Slot(int value) const {
        return static_cast<std::size_t>((static_cast<std::uint32_t>(value) * 0x9E3779B1u) >> 7) & mask;
    }

    std::vector<int> slots;
    std::size_t mask = 0;
    bool hasEmpty = false;
};

class Check {
public:
    /// Each cell of the columns names a row of the target, unless it is 0 where that may stand for none.
    void Cells(const Plan::Cells& reference) {
        const KeySet& keys = Keys(reference.target);
        for (const Column& column : reference.columns) {
            const TableManager& table = TsvTableData::Manager(column.table);
            const ColumnNumbers& numbers = columns.Of(column);
            for (std::size_t row = 0; row < numbers.RowCount(); ++row) {
                for (const int value : numbers.Row(row)) {
                    if (!(reference.mayBeNone && value == 0) && !keys.Contains(value))
                        ThrowMissing(reference.target, column, table.LineOf(row), value);
                }
            }
        }
    }

    void CellsByKind(const Plan::CellsByKind& reference) {
        const Column& column = reference.column;
        const TableManager& table = TsvTableData::Manager(column.table);
        const ColumnNumbers& kindOfRow = columns.Of(reference.kindColumn);
        const ColumnNumbers& numbers = columns.Of(column);
        std::vector<const KeySet*> keysOfKind;
        for (const Plan::Kind& kind : reference.kinds) keysOfKind.push_back(&Keys(kind.target));
        for (std::size_t row = 0; row < numbers.RowCount(); ++row) {
            const auto kind = std::ranges::find(reference.kinds, kindOfRow.values[row], &Plan::Kind::value);
            if (kind == reference.kinds.end()) continue;
            const KeySet& keys = *keysOfKind[kind - reference.kinds.begin()];
            const auto values = numbers.Row(row);
            if (kind->element < 0) {
                for (const int value : values) {
                    if (!keys.Contains(value)) ThrowMissing(kind->target, column, table.LineOf(row), value);
                }
            } else if (std::cmp_less(kind->element, values.size())) {
                if (const int value = values[kind->element]; !keys.Contains(value))
                    ThrowMissing(kind->target, column, table.LineOf(row), value);
            } else {
                throw TableError(column.table, table.LineOf(row), std::string(column.name),
                                 fmt::format("a {} needs {} elements", kind->name, kind->element + 1));
            }
        }
    }

    /// Some row of the target holds the value, for lookups that the game makes by a value of its own.
    void Row(const Column& target, int value, const std::string& written) {
        if (!Keys(target).Contains(value))
            throw TableError::MissingRow(target.table, std::string(target.name), written);
    }

    template <Engine::NamedEnum E>
    void EveryValue(const Column& target) {
        for (const auto& [name, value] : NamesOfEnum(E{}).Entries()) {
            if (value != 0) Row(target, value, std::string(name));
        }
    }

    /// A row for each pair of an enumeration's value and a level from 1 up to `levels`.
    template <Engine::NamedEnum E>
    void EveryValueAndLevel(const Column& kind, const Column& level, int levels) {
        const std::vector<int>& kinds = columns.Of(kind).values;
        const std::vector<int>& levelOfRow = columns.Of(level).values;
        std::set<std::pair<int, int>> present;
        for (std::size_t row = 0; row < kinds.size(); ++row) present.emplace(kinds[row], levelOfRow[row]);
        for (const auto& [name, value] : NamesOfEnum(E{}).Entries()) {
            for (int at = 1; value != 0 && at <= levels; ++at) {
                if (!present.contains({value, at}))
                    throw TableError::MissingRow(kind.table, fmt::format("{}, {}", kind.name, level.name),
                                                 fmt::format("{}, {}", name, at));
            }
        }
    }

private:
    [[noreturn]] static void ThrowMissing(const Column& target, const Column& column, std::size_t line, int value) {
        throw TableError(column.table, line, std::string(column.name),
                         fmt::format("no {}.{} is {}", Engine::EnumName(target.table), target.name, value));
    }

    const KeySet& Keys(const Column& target) {
        const auto known = keys.find(target);
        if (known != keys.end()) return known->second;
        return keys.try_emplace(target, columns, target).first->second;
    }

    const ColumnCache columns;
    std::map<Column, KeySet> keys;
};

/// A rival whom a main character's fight skill marks loses its fish when the skill's time runs out, so that skill
/// needs a time: without one the mark would stay, and the rival's next loss would be taken for the skill's doing.
void MainCharacterSkillsLast() {
    std::set<int> fightSkills;
    for (const Supporter* supporter : Supporter::Manager) {
        if (supporter->Category == SupporterCategory::Mc) fightSkills.insert(supporter->SkillIndex);
    }
    const auto& skills = Skill::Manager.Values();
    for (std::size_t row = 0; row < skills.size(); ++row) {
        if (fightSkills.contains(skills[row]->Index) && !(skills[row]->Duration > 0))
            throw TableError(TableName::Skill, Skill::Manager.LineOf(row), "Duration",
                             "a main character's fight skill lasts more than 0 seconds");
    }
}

/// An attendance event pays its final reward once every day is attended, and its page shows that reward beside the
/// days: each group of days has one, neither none nor a second that the page would never show.
void AttendanceGroupsHaveOneFinalReward() {
    constexpr int FinalDay = -1;
    std::map<int, bool> hasFinal;
    const auto& rows = AttendanceCount::Manager.Values();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        bool& seen = hasFinal[rows[row]->Group];
        if (rows[row]->AttendDays != FinalDay) continue;
        if (seen)
            throw TableError(TableName::AttendanceCount, AttendanceCount::Manager.LineOf(row), "AttendDays",
                             fmt::format("group {} has a final reward ({}) already", rows[row]->Group, FinalDay));
        seen = true;
    }
    for (const auto& [group, seen] : hasFinal) {
        if (!seen)
            throw TableError::MissingRow(TableName::AttendanceCount, "Group, AttendDays",
                                         fmt::format("{}, {}", group, FinalDay));
    }
}

}  // namespace

void CollectWhatReferencesRead() {
    // A table that was cleared for a new load goes on gathering what it gathered.
    for (const auto& [table, names] : ThePlan().read) {
        TableManager& manager = TsvTableData::Manager(table);
        if (manager.Collecting() != names) manager.Collect(names);
    }
}

void CheckReferences() {
    Check check;
    for (const Plan::Cells& reference : ThePlan().cells) check.Cells(reference);
    for (const Plan::CellsByKind& reference : ThePlan().cellsByKind) check.CellsByKind(reference);
    // A currency by its type wherever one is shown or paid, and the first friendship step, which a friend's cell falls
    // back on.
    check.EveryValue<CurrencyType>(CurrencyByType);
    check.Row(FriendStep, 1, "1");
    // The training screens show the time of the next level of each status below the top.
    check.EveryValueAndLevel<TrainingType>(TrainingByType, TrainingByLevel, Constants::TRANINING_MAX_LEVEL - 1);
    MainCharacterSkillsLast();
    AttendanceGroupsHaveOneFinalReward();
}

}  // namespace Lurewick::MasterData
