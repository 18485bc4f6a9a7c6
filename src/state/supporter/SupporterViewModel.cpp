/*
 * Keeps one model for each supporter type, seats models in the MC slot and the two pro slots, and
 * builds the sorted lists that screens show. Initialize builds a locked roster;
 * RequestSupporterData then opens slots and applies the server's levels, experience and seats to
 * those same models. Slots hold pointers to the roster's models or to the shared placeholders
 * _emptyModel and _lockedModel, so a slot's condition is tested by comparing pointers. A seat is
 * recorded both in _equippedSupporters and in the model's SlotState, which SetEquipSlot and
 * UnEquipSlot change together. Gained experience may raise an upgrade notice.
 */
#include "state/supporter/SupporterViewModel.h"

#include <tuple>

#include "MasterData/Constants.h"
#include "MasterData/FishTables.h"
#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "kit/GameTexts.h"
#include "kit/LocalizeHelper.h"
#include "online/Packet.h"
#include "state/PlayerViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/cooking/CookingViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/notice/NoticeViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

namespace {

using Slot = EquipSupporterSlot;
using State = SupporterSlotState;

constexpr SupporterType StartingMc = SupporterType::Mc2;
constexpr std::array ProSlots{Slot::ProSlot01, Slot::ProSlot02};
// Matched by position with a row's OptionIndex: the first option opens at the first level here,
// and so on.
constexpr std::array AbilityLevels{Constants::SUPPORTER_OPTION_1_OPEN_LEVEL, Constants::SUPPORTER_OPTION_2_OPEN_LEVEL,
                                   Constants::SUPPORTER_OPTION_3_OPEN_LEVEL};
/// The wording of level 1 is the UI text 189.
constexpr int FriendlyLevelTextOffset = 188;

// New counts as owned here. Meant for roster models, as the placeholder of an empty slot would
// pass too.
bool IsOwned(const SupporterModelPtr& model) { return model->SlotState != State::Locked; }

bool IsInReserve(const SupporterModelPtr& model) {
    return model->SlotState == State::Normal || model->SlotState == State::New;
}

const UpgradeSupporter* UpgradeStep(const SupporterModelPtr& model) {
    return UpgradeSupporter::Manager.Single(
        [&](const UpgradeSupporter* row) { return row->Category == model->Category && row->Lv == model->Level; });
}

// The list is taken by value, so dropping the zeros, which stand for no option, leaves the table's
// row untouched.
std::vector<std::string> OptionTexts(std::vector<int> options) {
    std::erase(options, 0);
    return Lists::Map(StatusUtil::GetOptionStatusTuple(options),
                      [](const auto& text) { return text.first + " " + text.second; });
}

std::vector<OptionType> OptionTypes(std::vector<int> options) {
    std::erase(options, 0);
    return StatusUtil::GetOptionStatusTypes(options);
}

// Sort keys; false and smaller come first.
auto ByIntimacy(const SupporterModelPtr& model) { return std::tuple(-model->Level, -model->NowExp); }

// False for an Mc, which puts that category first.
bool ByCategory(const SupporterModelPtr& model) { return model->Category != SupporterCategory::Mc; }

// Equipped come first, then those recommended for the fish, then the rest in reserve, and locked
// ones last. Without a recommended type the second key is true for every model and so changes
// nothing.
auto ByStanding(const SupporterModelPtr& model, std::optional<FishType> recommended) {
    return std::tuple(model->SlotState != State::Equipped, model->RecommendType != recommended, !IsInReserve(model));
}

// Invited cells come first, then those that can be invited, then locked ones.
auto ByInvitation(const SupporterInviteCellPtr& cell) {
    return std::tuple(cell->InviteState != State::Equipped, cell->InviteState != State::Normal);
}

}  // namespace

void SupporterViewModel::Initialize() {
    _supporterModels.clear();
    for (const Supporter* row : Supporter::Manager) {
        // The table has a row for each level, but only the first row of a type makes a model.
        // Later lookups go by type, so every level's index leads to this one object.
        if (!_supporterModels.contains(row->Type)) _supporterModels[row->Type] = std::make_shared<SupporterModel>(row);
    }
    // Both slots share one locked placeholder. The assignment replaces the whole map, so the MC
    // slot has to be filled after it.
    _equippedSupporters = {{Slot::ProSlot01, _lockedModel}, {Slot::ProSlot02, _lockedModel}};
    SetEquipSlot(Slot::MCSlot, _supporterModels.at(StartingMc));
    _proSlotUnlockCount = 0;
    _readyToUnlockSupporterList.clear();
}

// What the server says

void SupporterViewModel::SetSupporter(const Common::SupporterData& supporter) {
    // An index that the table or the roster lacks is ignored.
    const SupporterModelPtr model = GetModelBySupporterIndex(supporter.supporter_index);
    if (!model) return;
    model->ChangeLevel(supporter.supporter_level);
    model->NowExp = supporter.supporter_exp;
    model->SlotState = supporter.slot_number > 0 ? State::Equipped : State::Normal;

    const auto slot = static_cast<Slot>(supporter.slot_number);
    // A slot number that is no key of the map ends here, before the upgrade notice as well.
    if (!_equippedSupporters.contains(slot)) return;
    // The former holder must be released first: SetEquipSlot would overwrite it and leave it
    // marked Equipped without a slot. In the reverse order the newcomer would be the one removed.
    if (GetEquipSlot(slot) != model) UnEquipSlot(slot);
    SetEquipSlot(slot, model);
    NoticeIfUpgradable(*model);
}

// Adds a gain to the total, and gives notice each time the model can be upgraded, even if it
// already could before. The index may be that of any level, since the model is found by its type.
void SupporterViewModel::SetReceiveSupporterExp(const Common::SupporterExp& supporterExp) {
    SupporterModel& model = *_supporterModels.at(Supporter::Manager.GetItemByIndex(supporterExp.supporter_index)->Type);
    model.NowExp += supporterExp.supporter_exp;
    NoticeIfUpgradable(model);
}

void SupporterViewModel::SetEquippedSupporterExpListFromServer(const std::vector<Common::SupporterExp>& list) {
    for (const auto& gain : list) {
        SupporterModel& model = *_supporterModels.at(Supporter::Manager.GetItemByIndex(gain.supporter_index)->Type);
        // Read before the gain is added, so that notice is given only when this gain makes the
        // upgrade possible. If a level begins at 100 and needs 50, going from 140 to 160 gives
        // notice, and going on to 180 does not.
        const bool wasUpgradable = model.CanUpgrade();
        model.NowExp += gain.supporter_exp;
        if (!wasUpgradable) NoticeIfUpgradable(model);
    }
}

void SupporterViewModel::NoticeIfUpgradable(const SupporterModel& model) {
    // CanUpgrade is false at the top level, so no notice is given there whatever the experience.
    if (model.CanUpgrade()) _noticeVm->SetSupporterUpgradableState(model.Index);
}

// Slots

SupporterModelList SupporterViewModel::GetEquipPro() const {
    // One entry for each pro slot in slot order, so placeholders of empty and locked slots are
    // included.
    return Lists::Map(ProSlots, [this](Slot slot) { return GetEquipSlot(slot); });
}

// Compares pointers, so a Snapshot of a seated supporter is not found. MAX means that the model is
// in no slot.
Slot SupporterViewModel::GetEquippedSlot(const SupporterModelPtr& model) const {
    for (const auto& [slot, holder] : _equippedSupporters) {
        if (holder == model) return slot;
    }
    return Slot::MAX;
}

SupporterModelList SupporterViewModel::GetAllEquippedSupporterModelsQuery() const {
    return Lists::Map(_equippedSupporters, [](const auto& entry) { return entry.second; });
}

SupporterModelList SupporterViewModel::GetAllEquippedSupporterConfirmModels() const {
    // The copies keep their level and experience when the roster's models change later.
    return Lists::Map(GetAllEquippedSupporterModelsQuery(), &SupporterModel::Snapshot);
}

// An Mc has a single slot, which is returned even when it is taken. A pro gets the first empty
// slot.
Slot SupporterViewModel::GetEquipmentAvailableSlot(const SupporterModelPtr& model) const {
    if (model->Category == SupporterCategory::Mc) return Slot::MCSlot;
    for (const Slot slot : ProSlots) {
        if (GetEquipSlot(slot) == _emptyModel) return slot;
    }
    // No pro slot is empty from here on. If the second is not locked, it is taken and the answer
    // is MAX. If it is locked, a taken first slot is offered for replacement, while a locked first
    // slot gives AllProSlotLocked.
    if (GetEquipSlot(Slot::ProSlot02) != _lockedModel) return Slot::MAX;
    return GetEquipSlot(Slot::ProSlot01) == _lockedModel ? Slot::AllProSlotLocked : Slot::ProSlot01;
}

void SupporterViewModel::SetEquipSlot(Slot slot, SupporterModelPtr model) {
    // Set before the pointer is moved away in the next step. The slot's former holder keeps its
    // state, so callers release it first.
    model->SlotState = State::Equipped;
    _equippedSupporters[slot] = std::move(model);
}

void SupporterViewModel::UnEquipSlot(Slot slot) {
    const SupporterModelPtr leaving = std::exchange(_equippedSupporters.at(slot), _emptyModel);
    // Placeholders have no LevelData and are shared between slots, so their state must not change.
    // This also lets the method open a slot, by swapping _lockedModel for _emptyModel.
    if (leaving->LevelData) leaving->SlotState = State::Normal;
}

void SupporterViewModel::OpenProSlots(int count) {
    _proSlotUnlockCount = count;
    for (int i = 0; i < count && i < std::ssize(ProSlots); ++i) {
        // Only a locked slot is changed, so a repeated call never removes a seated supporter. The
        // loop also stops at the last pro slot if the count is larger.
        if (GetEquipSlot(ProSlots[i]) == _lockedModel) UnEquipSlot(ProSlots[i]);
    }
}

int SupporterViewModel::GetUnlockProSlotAmount() const {
    // The first price applies while no slot has been opened, the second for any other count.
    return _proSlotUnlockCount == 0 ? Constants::SUPPORTER_SLOT_PRICE_1 : Constants::SUPPORTER_SLOT_PRICE_2;
}

// The roster

SupporterModelList SupporterViewModel::GetAllGainedSupporterModelsQuery() const {
    return Lists::Where(_supporterModels.Values(), [](const auto& model) {
        // New is left out, although IsOwned accepts it. Such a supporter appears here once
        // ChangeSlotStateOfNewSupporters has made it Normal.
        return model->SlotState == State::Equipped || model->SlotState == State::Normal;
    });
}

SupporterModelList SupporterViewModel::GetUsableSupportersQuery() const {
    // Selects by category alone, so locked supporters are included.
    return Lists::Where(_supporterModels.Values(), [](const auto& model) {
        return model->Category == SupporterCategory::Mc || model->Category == SupporterCategory::Pro;
    });
}

bool SupporterViewModel::HasSupporter(SupporterType type) const {
    const SupporterModelPtr model = GetModelBySupporterType(type);
    return model && IsOwned(model);
}

SupporterModelPtr SupporterViewModel::GetModelBySupporterType(SupporterType type) const {
    return _supporterModels.GetOr(type);
}

SupporterModelPtr SupporterViewModel::GetModelBySupporterIndex(int index) const {
    const Supporter* row = Supporter::Manager.TryGet(index);
    return row ? GetModelBySupporterType(row->Type) : nullptr;
}

int SupporterViewModel::GetUnlockSupporterAmount() const {
    // Leaves out the supporter that Initialize seats from the start: with that one and three
    // others owned, the result is 3.
    return Lists::Count(_supporterModels.Values(), IsOwned) - 1;
}

int SupporterViewModel::GetReachLevelSupporterAmount(int level) const {
    // Locked models stand at level 1, so asking for level 1 counts the whole roster.
    return Lists::Count(_supporterModels.Values(), [&](const auto& model) { return model->Level >= level; });
}

void SupporterViewModel::ChangeSlotStateOfNewSupporters() {
    for (const auto& [type, model] : _supporterModels) {
        if (model->SlotState == State::New) model->SlotState = State::Normal;
    }
}

// Queues the index and raises the notice, but the model stays locked. The index must be in the
// table, because its row supplies the recipe group.
void SupporterViewModel::AddReadyToUnlockSupporterIndex(int index) {
    const Supporter* row = Supporter::Manager.GetItemByIndex(index);
    _readyToUnlockSupporterList.push_back(index);
    _noticeVm->SetSuppoterNewNpcState(true);
    _cookingVm->GetNewRecipe(row->HoldingFoodGroupId);
}

// One supporter

bool SupporterViewModel::IsEquippedModel(const SupporterModelPtr& model) { return model->SlotState == State::Equipped; }

// Returns the options open at the model's level, not supporter indexes. With options {11, 0, 13}
// and a level that reaches only the first two opening levels, the result is {11}: the second is no
// option and the third is still closed. A placeholder gives an empty list.
std::vector<int> SupporterViewModel::GetSupporterIndexes(const SupporterModelPtr& model) {
    std::vector<int> open;
    if (!model->LevelData) return open;
    const std::vector<int>& options = model->LevelData->OptionIndex;
    for (size_t i = 0; i < options.size() && i < AbilityLevels.size(); ++i) {
        if (options[i] != 0 && model->Level >= AbilityLevels[i]) open.push_back(options[i]);
    }
    return open;
}

// Searches by type and level instead of reading LevelData, so a level other than the model's own
// can be asked for. The table must have that level.
std::vector<int> SupporterViewModel::GetStatusIndex(const SupporterModelPtr& model, int level) {
    return Supporter::Manager.First([&](const Supporter* row) { return row->Type == model->Type && row->Lv == level; })
        ->StatIndex;
}

std::vector<int> SupporterViewModel::GetStatusIndexes(int supporterIndex) {
    return Supporter::Manager.GetItemByIndex(supporterIndex)->StatIndex;
}

// Reads LevelData directly, so a placeholder must not be passed; the next two methods need the
// same.
std::vector<std::string> SupporterViewModel::GetModelStatusStrings(const SupporterModelPtr& model) {
    return OptionTexts(model->LevelData->StatIndex);
}

std::vector<OptionType> SupporterViewModel::GetModelStatusTypes(const SupporterModelPtr& model) {
    return OptionTypes(model->LevelData->StatIndex);
}

std::vector<std::string> SupporterViewModel::GetModelOptionString(const SupporterModelPtr& model) {
    // Lists every option of the row, including those that GetSupporterIndexes holds back until a
    // higher level.
    return OptionTexts(model->LevelData->OptionIndex);
}

// The cost stands in the row of the current level, the same row that supplies TargetExp.
int SupporterViewModel::GetUpgradeCost(const SupporterModelPtr& model) { return UpgradeStep(model)->UpgradeCost; }

CurrencyType SupporterViewModel::GetUpgradeCostType(const SupporterModelPtr& model) {
    return UpgradeStep(model)->CostType;
}

int SupporterViewModel::GetTargetExp(int level) { return UpgradeSupporter::Manager.GetItemByIndex(level)->NextExp; }

int SupporterViewModel::GetLimitMcSupporterExp() {
    const auto steps =
        UpgradeSupporter::Manager.FindAll([](auto* row) { return row->Category == SupporterCategory::Mc; });
    // The maximum of an empty range is undefined, hence the check. The result is the total at
    // which the highest Mc level begins.
    return steps.empty() ? 0 : std::ranges::max(steps, {}, &UpgradeSupporter::Lv)->TotalExp;
}

std::string SupporterViewModel::GetIntimacyCommentary(int level) {
    // Level 1 gives SUI000189 and level 10 gives SUI000198.
    return LocalizeHelper::FromUI(Format("SUI000{0}", level + FriendlyLevelTextOffset));
}

// Lists for the screens

std::optional<FishType> SupporterViewModel::RecommendedFishType(bool recommend) const {
    // Returns before the episode is consulted, so a selected episode with a goal fish is needed
    // only when recommending.
    if (!recommend) return std::nullopt;
    return _episodeVm->GetSelectedEpisodeRoundGoalFishData()->Type;
}

SupporterViewModel::SlotCells SupporterViewModel::GetSupporterSlotCells(bool showRecommend) const {
    return Lists::Map(GetUsableSupportersQuery(),
                      [&](const auto& model) { return SupporterSlotCell{model, showRecommend}; });
}

SupporterViewModel::SlotCells SupporterViewModel::GetSupportersByFriendlySort(SlotCells list, bool recommend) const {
    const auto recommended = RecommendedFishType(recommend);
    return Lists::SortedBy(std::move(list), [&](const auto& cell) {
        // Standing decides first, and intimacy only between equals. Level 3 with 120 experience
        // gives (-3, -120) and so precedes any level 2.
        return std::pair(ByStanding(cell.Model, recommended), ByIntimacy(cell.Model));
    });
}

SupporterViewModel::SlotCells SupporterViewModel::GetSupportersByTypeSort(SlotCells list, bool recommend) const {
    const auto recommended = RecommendedFishType(recommend);
    return Lists::SortedBy(std::move(list), [&](const auto& cell) {
        return std::pair(ByStanding(cell.Model, recommended), ByCategory(cell.Model));
    });
}

SupporterViewModel::SlotCells SupporterViewModel::GetCandidates(SupporterCategory category, bool recommend) const {
    SlotCells cells;
    for (const auto& [type, model] : _supporterModels) {
        // Seated and locked supporters are passed over. The last value turns on ShowSelectArrow.
        if (model->Category == category && IsInReserve(model)) cells.push_back({model, recommend, true});
    }
    return GetSupportersByFriendlySort(std::move(cells), recommend);
}

SupporterViewModel::SlotCells SupporterViewModel::GetMcSupporters(bool recommend) const {
    return GetCandidates(SupporterCategory::Mc, recommend);
}

SupporterViewModel::SlotCells SupporterViewModel::GetProSupporters(bool recommend) const {
    return GetCandidates(SupporterCategory::Pro, recommend);
}

SupporterViewModel::InviteCells SupporterViewModel::GetSupporterInviteCells() const {
    const auto invited = _cookingVm->GetInvitedSupporterList();
    return Lists::Map(GetUsableSupportersQuery(), [&](const auto& model) {
        // Equipped means invited to the cooking table here; the model's own slot state plays no
        // part, except that a locked supporter stays locked.
        const State seated = Lists::Contains(invited, model->Type) ? State::Equipped : State::Normal;
        return std::make_shared<SupporterInviteCell>(model, IsOwned(model) ? seated : State::Locked);
    });
}

SupporterViewModel::InviteCells SupporterViewModel::GetSupporterInviteCellsByFriendlySort(InviteCells list) {
    return Lists::SortedBy(std::move(list),
                           [](const auto& cell) { return std::pair(ByInvitation(cell), ByIntimacy(cell->Model)); });
}

SupporterViewModel::InviteCells SupporterViewModel::GetSupporterInviteCellsByTypeSort(InviteCells list) {
    return Lists::SortedBy(std::move(list),
                           [](const auto& cell) { return std::pair(ByInvitation(cell), ByCategory(cell->Model)); });
}

std::string SupporterViewModel::GetSupporterListString() const {
    const SupporterModelList usable = GetUsableSupportersQuery();
    // Owned against all usable supporters, such as "5/12".
    return Format("{0}/{1}", Lists::Count(usable, IsOwned), usable.size());
}

// Requests

WaitForResponse<SupporterDataPacket::Res> SupporterViewModel::RequestSupporterData() {
    return Send<SupporterDataPacket>().OnSuccess(this, [this](const auto& response) {
        // Opens the slots before seating anyone, so a slot that no supporter takes is left empty
        // instead of locked.
        OpenProSlots(response.supporter_slot_count);
        for (const auto& supporter : response.supporter_datas) SetSupporter(supporter);
    });
}

WaitForResponse<SupporterINPacket::Res> SupporterViewModel::RequestSupporterIN(int slot, int index) {
    // Only sends: no slot or model changes here when the answer arrives. The same holds for the
    // change and upgrade requests below.
    return Send<SupporterINPacket>({.supporter_index = index, .slot_index = static_cast<int16_t>(slot)});
}

WaitForResponse<SupporterChangePacket::Res> SupporterViewModel::RequestSupporterChange(int slot, int index) {
    return Send<SupporterChangePacket>({.supporter_index = index, .slot_index = static_cast<int16_t>(slot)});
}

WaitForResponse<SupporterUpgradePacket::Res> SupporterViewModel::RequestSupporterUpgrade(int index) {
    return Send<SupporterUpgradePacket>({.supporter_index = index});
}

WaitForResponse<SupporterAddSlotPacket::Res> SupporterViewModel::RequestSupporterAddSlot() {
    return Send<SupporterAddSlotPacket>().OnSuccess(this, [this](const auto& response) {
        // Opens the next slot in order: from a count of 1, the first slot is left as it is and the
        // second opens.
        OpenProSlots(_proSlotUnlockCount + 1);
        // The server sends what remains, so the price is not subtracted here.
        _playerVm->UpdateCurrency(CurrencyType::WhitePearl, response.remain_pearl);
        _missionVm->RequestCompletedMission();
    });
}

}  // namespace Lurewick
