/*
 * Owns the player's gear in _haveItems and computes from it what the screens need: sorted lists,
 * inventory size, levels and fighting values. Changes follow server answers: a request's success
 * handler updates the items and the currency or slot step, and changes to ownership or level end
 * in RecountEvolvableGears, which brings the notice counts in line. Items are shared pointers
 * changed in place, so SelectedEquipment and lists already handed out see upgrades and evolutions.
 * Levels come from total experience through the Upgrade table; fighting values add upgrade rows
 * and options to the gear's own.
 */
#include "state/ItemViewModel.h"

#include <tuple>

#include "MasterData/AccountTables.h"
#include "MasterData/Constants.h"
#include "engine/core/Lists.h"
#include "engine/core/Math.h"
#include "kit/GameTexts.h"
#include "online/Packet.h"
#include "state/BuffEffectionViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

namespace {

constexpr int MaxLevel = Constants::ITEM_LV_MAX;
constexpr int MaxGrade = 6;
constexpr int MaxMaterials = Constants::UPGRADE_MATERIAL_LIMIT_COUNTS;
constexpr std::array FishTypes{FishType::Small, FishType::Medium, FishType::Large, FishType::Special};

int NoticeIndex(FishType type) { return ToInt(type) - 1; }

/// A category that the order leaves out comes last.
int PlaceIn(std::array<ItemCategory, 4> order, const ItemModel& item) {
    return static_cast<int>(std::ranges::find(order, item.Data->Category) - order.begin());
}

auto EquipmentOrder(const ItemModelPtr& item) {
    using enum ItemCategory;
    // false sorts before true, so the negated flags bring equipped, new and locked gear forward,
    // and the minus signs put high grades and levels first. An equipped gear of grade 1 thus
    // precedes an unequipped one of grade 6.
    return std::tuple(!item->IsUsed, !item->IsNew, !item->IsLocked,
                      PlaceIn({Premium, General, Basic, UpgradeMaterial}, *item), -item->Data->Grade, -item->Level);
}

auto SellOrder(const ItemModelPtr& item) {
    using enum ItemCategory;
    // Here materials, low grades and low levels lead, and the equipped, new and locked flags play
    // no part.
    return std::tuple(PlaceIn({UpgradeMaterial, Basic, General, Premium}, *item), item->Data->Grade, item->Level);
}

int Compare(const auto& x, const auto& y) { return x < y ? -1 : y < x ? 1 : 0; }

/// Reaching a row's limit is the next level. Without a row the ladder has been climbed.
int LevelOnLadder(const Upgrade* row, int exp) {
    if (!row) return MaxLevel;
    // With a row of Lv 4 and a limit of 300, 299 experience is level 4 and 300 is level 5. Callers
    // pass the first row whose limit is at least exp, so the table has to list a ladder in rising
    // order of limits.
    return std::min(row->Lv + (exp == row->LimitTotalExp ? 1 : 0), MaxLevel);
}

const InventorySlot* SlotStep(int index) { return InventorySlot::Manager.GetItemByIndex(index); }

std::vector<Common::GearIndexData> ToIndexData(const ItemModelList& items) {
    return Lists::Map(
        items, [](const ItemModelPtr& item) { return Common::GearIndexData{item->SerialNumber, item->ItemIndex}; });
}

}  // namespace

ItemModel::ItemModel(int64_t serialNumber, int itemIndex, int level, int exp, bool isLocked, bool isUsed, bool isNew)
    : Data(Gear::Manager.GetItemByIndex(itemIndex)),
      SerialNumber(serialNumber),
      ItemIndex(itemIndex),
      Exp(exp),
      Level(level),
      IsNew(isNew),
      IsUsed(isUsed),
      IsLocked(isLocked) {}

// The slot step is filled in only while it is 0, so a step that already came from the server
// survives another visit of the title.
void ItemViewModel::Initialize() {
    _haveItems.clear();
    IsAutoEquipOnBroadcast.Set(true);
    SelectableNumberOfMaterials = 0;
    IsEquipmentUpgradeExpMaximum = false;
    IsProgressBarActive = false;
    // The tutorial runs before the gear data arrive.
    if (_inventorySlotIndex.Value() == 0) SetEquipInvenSlot(InventorySlot::Manager.Values().at(0)->Index);
}

// Owned gear

bool ItemViewModel::IsCheckMaximumMaterial() const { return SelectableNumberOfMaterials < MaxMaterials; }

std::vector<int> ItemViewModel::GetHaveGearIndexes() const { return Lists::Map(_haveItems, &ItemModel::ItemIndex); }

ItemModelPtr ItemViewModel::GetItemBySerialNumber(int64_t sn) const {
    return Lists::Find(_haveItems, [&](const auto& item) { return item->SerialNumber == sn; });
}

ItemModelList ItemViewModel::GetItemsByIndex(int itemIndex) const {
    return Lists::Where(_haveItems, [&](const auto& item) { return item->ItemIndex == itemIndex; });
}

bool ItemViewModel::ExistEquippedItem(int itemIndex) const {
    // Compares the kind of gear, not the serial number: another copy of the same kind also counts
    // as equipped.
    return SelectedEquipment.Value() && SelectedEquipment.Value()->ItemIndex == itemIndex;
}

// Tuples compare from left to right: grade, then Premium, then level, then attack with all
// bonuses. A grade 5 General gear thus beats a grade 4 Premium one at any level. If no gear fits
// the fish type, the result is the selected gear, which may be of another type or null.
ItemModelPtr ItemViewModel::GetBestItemModel(FishType fishType) const {
    ItemModelPtr best;
    std::tuple<int, bool, int, int> bestMerit;
    for (const ItemModelPtr& item : _haveItems) {
        if (item->Data->Type != fishType || item->Data->Category == ItemCategory::UpgradeMaterial) continue;
        const std::tuple merit(item->Data->Grade, item->Data->Category == ItemCategory::Premium, item->Level,
                               GetEquipmentStats(item->Data, item->Level, true).AttackDamage);
        if (best && merit <= bestMerit) continue;
        best = item;
        bestMerit = merit;
    }
    return best ? best : SelectedEquipment.Value();
}

std::vector<RewardModel> ItemViewModel::GetEquipClassificationToRandomGearBox(const RewardGears& rewardGears) {
    return Lists::Map(rewardGears, [](const auto& gear) { return RewardModel(gear.gear_index, 1, RewardType::Gear); });
}

// Lists for the grids

int ItemViewModel::CompareToEquipment(const ItemModelPtr& x, const ItemModelPtr& y) {
    return Compare(EquipmentOrder(x), EquipmentOrder(y));
}

int ItemViewModel::CompareToSellEquipment(const ItemModelPtr& x, const ItemModelPtr& y) {
    return Compare(SellOrder(x), SellOrder(y));
}

ItemModelList ItemViewModel::GetItemsByType(FishType fishType, int grade) const {
    const auto matches = [&](const auto& item) {
        // Grade 0 stands for all grades.
        return item->Data->Type == fishType && (grade == 0 || item->Data->Grade == grade);
    };
    return Lists::SortedBy(Lists::Where(_haveItems, matches), EquipmentOrder);
}

ItemModelList ItemViewModel::GetItemsByUpgradeAndSellType(FishType fishType, int grade) const {
    const ItemModelPtr upgraded = EquipVcState == EquipVcState::Upgrade ? UpgradeEquipment.Value() : nullptr;
    const ItemModelList items = Lists::Where(GetItemsByType(fishType, grade), [&](const auto& item) {
        // Locked gear is withheld in each state, equipped gear only outside Normal. The gear being
        // upgraded is left out as well, so it cannot be chosen as its own material.
        if (item->IsLocked || (item->IsUsed && EquipVcState != EquipVcState::Normal)) return false;
        return !upgraded || item->SerialNumber != upgraded->SerialNumber;
    });
    return EquipVcState == EquipVcState::Sell ? Lists::SortedBy(items, SellOrder) : items;
}

ItemModelList ItemViewModel::GetAutoSellType(int grade, AutoLevelType autoLevelType, ItemModelList items,
                                             ItemCategory itemCategory) const {
    std::erase_if(items, [&](const auto& item) {
        return item->Data->Grade != grade ||
               (itemCategory != ItemCategory::None && item->Data->Category != itemCategory);
    });
    return GetAutoLevelTypeItems(std::move(items), autoLevelType);
}

ItemModelList ItemViewModel::GetAutoLevelTypeItems(ItemModelList items, AutoLevelType autoLevelType) const {
    // The values are compared by rank, so their order in AutoLevelType matters: those after
    // LevelAll get the list back unfiltered, unsorted and without the limit.
    if (autoLevelType > AutoLevelType::LevelAll) return items;
    if (autoLevelType == AutoLevelType::Level1) std::erase_if(items, [](const auto& item) { return item->Level != 1; });
    if (autoLevelType == AutoLevelType::Level2_10) {
        constexpr int Lowest = 2, Highest = 10;
        std::erase_if(items, [](const auto& item) { return item->Level < Lowest || item->Level > Highest; });
    }

    const bool upgrading = EquipVcState == EquipVcState::Upgrade;
    // This first sort decides which gears survive the cut to MaxMaterials: the largest material
    // experience in an upgrade, otherwise the lowest sale price. The second sort only puts those
    // kept into the grid's order.
    items = Lists::SortedBy(
        items, [&](const auto& item) { return upgrading ? -item->Data->UpgradeMaterialExp : item->Data->SellPrice; });
    if (std::ssize(items) > MaxMaterials) items.resize(MaxMaterials);
    return upgrading ? Lists::SortedBy(items, EquipmentOrder) : Lists::SortedBy(items, SellOrder);
}

// Inventory size

int ItemViewModel::GetCurrentMaxEuqipInvenSlot(int addCnt) const {
    // SlotCounts is the full size at a step, not the growth. addCnt looks that many steps ahead
    // and has to land on an existing row.
    return SlotStep(_inventorySlotIndex.Value() + addCnt)->SlotCounts;
}

int ItemViewModel::GetAddedInventorySlotAmount(int addCnt) const {
    const InventorySlot* step = SlotStep(_inventorySlotIndex.Value() + addCnt);
    // With sizes 100, 110 and 120, the first step gives 10. The last step has no next row and
    // gives its own growth, 120 - 110, which relies on the previous row having the index one
    // lower.
    if (const InventorySlot* next = InventorySlot::Manager.TryGet(step->NextIndex))
        return next->SlotCounts - step->SlotCounts;
    return step->SlotCounts - SlotStep(step->Index - 1)->SlotCounts;
}

int ItemViewModel::GetTotalAddedInventorySlotAmount() const {
    return GetCurrentMaxEuqipInvenSlot() - InventorySlot::Manager.Values().at(0)->SlotCounts;
}

int ItemViewModel::GetEquipmentExpantionCost(int addCnt) const {
    return SlotStep(_inventorySlotIndex.Value() + addCnt)->SlotIncreaseCost;
}

bool ItemViewModel::IsIncreaseEquipInvenSlot(int addCnt) const {
    // A NextIndex of 0 marks the last step.
    return SlotStep(_inventorySlotIndex.Value() + addCnt)->NextIndex != 0;
}

bool ItemViewModel::IsPossibleToAcquireEquip() const {
    return GetCurrentEuqipInvenSlot() < GetCurrentMaxEuqipInvenSlot();
}

void ItemViewModel::SetEquipInvenSlot(int slotIndex) { _inventorySlotIndex.Set(slotIndex); }

// Changes

void ItemViewModel::ObtainGears(const RewardGears& rewardGears, bool) {
    if (rewardGears.empty()) return;
    for (const auto& reward : rewardGears) {
        // Gear is obtained without experience, so its level is looked up for 0 in the ladder of
        // its grade. A serial number already owned is reset to that level instead of being added
        // twice.
        const int level = SetItemLevel(0, reward.gear_grade);
        ItemModelPtr item = GetItemBySerialNumber(reward.gear_sn);
        if (item) {
            item->Level = level;
            item->Exp = 0;
        } else {
            item = std::make_shared<ItemModel>(reward.gear_sn, reward.gear_index, level, 0, false, false, true);
            _haveItems.push_back(item);
        }
        _noticeVm->SetEquipmentNewGearState(NoticeIndex(item->Data->Type), true);
    }
    RecountEvolvableGears();
    onObtainGears.Emit(rewardGears);
}

void ItemViewModel::UpdateItem(const Common::GearData& gearData) {
    const int level = SetItemLevel(gearData.gear_exp, gearData.gear_grade);
    // Owned gear takes over only level and experience; the lock and equip flags are read just when
    // the item is created. Unlike ObtainGears, this marks nothing as new.
    if (const ItemModelPtr item = GetItemBySerialNumber(gearData.gear_sn)) {
        item->Level = level;
        item->Exp = gearData.gear_exp;
    } else {
        _haveItems.push_back(std::make_shared<ItemModel>(gearData.gear_sn, gearData.gear_index, level,
                                                         gearData.gear_exp, gearData.is_lock, gearData.is_equip,
                                                         false));
    }
    RecountEvolvableGears();
}

void ItemViewModel::RemoveItem(const ItemModelPtr& item) { RemoveItems({item}); }

void ItemViewModel::RemoveItems(const ItemModelList& items) {
    const auto serialNumbers = Lists::Map(items, &ItemModel::SerialNumber);
    std::erase_if(_haveItems, [&](const auto& item) { return Lists::Contains(serialNumbers, item->SerialNumber); });
    RecountEvolvableGears();
}

void ItemViewModel::SetEquipLocked(int64_t sn, bool isLocked) {
    if (const ItemModelPtr item = GetItemBySerialNumber(sn)) item->IsLocked = isLocked;
}

void ItemViewModel::SetUpgradeEquipmentRefresh(int64_t sn, int totalExp) {
    const ItemModelPtr item = GetItemBySerialNumber(sn);
    if (!item) return;
    const auto ladder =
        Upgrade::Manager.FindAll([&](const Upgrade* row) { return row->GroupIndex == item->Data->UpgradeGroupIndex; });
    // With limits 100, 300 and 600 for Lv 1 to 3, a total of 250 gives level 2 and 300 gives level
    // 3. A total of 700 is cut to 600, finds no row and gives MaxLevel; a group without rows ends
    // with 0 experience and MaxLevel.
    int topExp = 0;
    for (const Upgrade* row : ladder) topExp = std::max(topExp, row->LimitTotalExp);
    item->Exp = std::min(totalExp, topExp);
    item->Level = LevelOnLadder(Lists::Find(ladder, [&](const Upgrade* row) { return row->LimitTotalExp >= totalExp; }),
                                totalExp);
    RecountEvolvableGears();
}

void ItemViewModel::SetEvolutionEquipmentRefresh(int64_t beforeSn, const Common::RewardGearData& gearData) {
    const ItemModelPtr item = GetItemBySerialNumber(beforeSn);
    if (!item) return;
    // The same object becomes the new gear, so its lock and equip flags carry over and
    // SelectedEquipment still points at it. The lookup by the old serial number has to come first,
    // as that number is replaced here.
    item->Data = Gear::Manager.GetItemByIndex(gearData.gear_index);
    item->ItemIndex = gearData.gear_index;
    item->SerialNumber = gearData.gear_sn;
    item->Exp = 0;
    item->Level = 1;
    item->IsNew = true;
    RecountEvolvableGears();
}

/// Counting what is owned, instead of following each change, cannot leave a red dot stuck.
void ItemViewModel::RecountEvolvableGears() {
    for (const FishType type : FishTypes) {
        const int count = Lists::Count(_haveItems, [&](const auto& item) {
            return item->Data->Type == type && IsEquipmentEvolutionPossible(item);
        });
        const int shown = _noticeVm->EquipmentNoticeModel().UpgradableGears.at(NoticeIndex(type));
        // The notice is given a difference, not a total: 3 shown and 1 counted passes -2. With no
        // difference the call is skipped.
        if (count != shown) _noticeVm->SetEquipmentUpgradableState(NoticeIndex(type), count - shown);
    }
}

// Requests

Task<> ItemViewModel::RequestGearData() {
    return Send<GetGearDataPacket>().OnSuccess(this, [this](const auto& response) {
        for (const auto& gear : response.gear_datas) UpdateItem(gear);
        const auto equipped = std::ranges::find_if(response.gear_datas, &Common::GearData::is_equip);
        // Needs the loop above, as the lookup searches _haveItems. If no gear is marked as
        // equipped, the selection stays.
        if (equipped != response.gear_datas.end()) SelectedEquipment.Set(GetItemBySerialNumber(equipped->gear_sn));
        SetEquipInvenSlot(response.inven_slot_index);
    });
}

WaitForResponse<GearEquipPacket::Res> ItemViewModel::RequestMounting(ItemModelPtr item) {
    return Send<GearEquipPacket>({.gear_sn = item->SerialNumber}).OnSuccess(this, [this, item] {
        // The old flag is cleared first: if the item is already the selected one, the reverse
        // order would leave it marked as unequipped.
        if (const ItemModelPtr previous = SelectedEquipment.Value()) previous->IsUsed = false;
        item->IsUsed = true;
        SelectedEquipment.Set(item);
    });
}

WaitForResponse<GearLockPacket::Res> ItemViewModel::RequestEquipLocked(int64_t sn, bool isLocked) {
    return Send<GearLockPacket>({.gear_sn = sn, .is_lock = isLocked}).OnSuccess(this, [=, this] {
        SetEquipLocked(sn, isLocked);
    });
}

WaitForResponse<GearUpgradePacket::Res> ItemViewModel::RequestEquipUpgrade(int64_t sn, ItemModelList materials) {
    return Send<GearUpgradePacket>({.gear_sn = sn, .materials = ToIndexData(materials)}, HardIndicator)
        .OnSuccess(this, [=, this](const auto& response) {
            RemoveItems(materials);
            SetUpgradeEquipmentRefresh(sn, response.remain_gear_exp);
            _playerVm->UpdateCurrency(CurrencyType::Gold, response.remain_gold);
        });
}

WaitForResponse<GearEvolvePacket::Res> ItemViewModel::RequestEquipEvolution(int64_t serialNum, int index, int) {
    return Send<GearEvolvePacket>({.gear_data = Common::GearIndexData{serialNum, index}}, HardIndicator)
        .OnSuccess(this, [=, this](const auto& response) {
            // The pearls are updated even when the evolution fails, while get_gear is read only
            // after a success.
            _playerVm->UpdateCurrency(CurrencyType::WhitePearl, response.remain_pearl);
            if (response.is_success) SetEvolutionEquipmentRefresh(serialNum, response.get_gear.value());
        });
}

WaitForResponse<GearSellPacket::Res> ItemViewModel::RequestEquipSell(ItemModelList items) {
    return Send<GearSellPacket>({.sell_items = ToIndexData(items)}, HardIndicator)
        .OnSuccess(this, [=, this](const auto& response) {
            RemoveItems(items);
            _playerVm->UpdateCurrency(CurrencyType::Gold, response.remain_gold);
        });
}

WaitForResponse<GearAddSlotPacket::Res> ItemViewModel::RequestAddGearInven(int invenIndex) {
    return Send<GearAddSlotPacket>({.inven_slot_index = invenIndex}).OnSuccess(this, [this](const auto& response) {
        _playerVm->UpdateCurrency(CurrencyType::WhitePearl, response.remain_pearl);
        SetEquipInvenSlot(response.inven_slot_index);
    });
}

Task<ItemModelPtr> ItemViewModel::EquipRecommendItem(FishType fishType) {
    const ItemModelPtr best = GetBestItemModel(fishType);
    if (best && best != SelectedEquipment.Value()) co_await RequestMounting(best);
    co_return best;
}

// Arithmetic

int ItemViewModel::SetItemLevel(int exp, int grade) {
    // Only works out a level; no item is changed. The ladder is found by grade here, while
    // SetUpgradeEquipmentRefresh goes by the gear's upgrade group.
    return LevelOnLadder(
        Upgrade::Manager.Find([&](const Upgrade* row) { return row->Grade == grade && row->LimitTotalExp >= exp; }),
        exp);
}

bool ItemViewModel::IsEquipmentEvolutionPossible(const ItemModelPtr& item) {
    return item->Data->Category != ItemCategory::UpgradeMaterial && item->Level >= MaxLevel &&
           item->Data->Grade != MaxGrade;
}

GearStats ItemViewModel::GetEquipmentBaseStats(const Gear* gear, int level) {
    const auto statsOf = [](const auto* row) {
        return GearStats{row->Attack, row->RollingReelSpeed, row->LineLength, row->StrikeDamageRate};
    };
    GearStats gained;
    for (const Upgrade* row : Upgrade::Manager) {
        // A row's values are earned by passing its level: level 3 adds the rows of Lv 1 and 2, and
        // level 1 adds none.
        if (row->GroupIndex == gear->UpgradeGroupIndex && row->Lv < level) gained = gained + statsOf(row);
    }
    return gained + statsOf(gear);
}

GearStats ItemViewModel::GetEquipmentStatsAdditional(const Gear* gear, int level, bool isMine) const {
    std::vector<int> options;
    for (const SupporterModelPtr& supporter : _supporterVm->GetAllEquippedSupporterModelsQuery()) {
        Lists::Append(options, SupporterViewModel::GetSupporterIndexes(supporter));
    }
    Lists::Append(options, GetGearOptionIndexes(gear->Index, GetHaveGearIndexes()));
    if (isMine) Lists::Append(options, _buffVm->GetAllOptionIndexes());
    // Index 0 stands for an unused option place. Repeated indexes are kept, so equal options add
    // up.
    std::erase(options, 0);

    std::map<OptionType, float> sums;
    for (const int index : options) {
        const Option* option = Option::Manager.GetItemByIndex(index);
        sums[option->Type] += option->Value;
    }
    // The reel bonus, too, counts only in whole numbers.
    const GearStats base = GetEquipmentBaseStats(gear, level);
    // Attack and reel options are shares of the base, while line length and strike options are
    // plain amounts. With a base attack of 150 and options of 0.1 and 0.05, the bonus is 22.5, cut
    // to 22. An option type that no source gave reads as 0, because operator[] creates the entry.
    return {.AttackDamage = TruncateToInt(sums[OptionType::AttackUp] * static_cast<float>(base.AttackDamage)),
            .ReelSpeed = std::trunc(base.ReelSpeed * sums[OptionType::AttackSpeedUp]),
            .LineLength = sums[OptionType::LineLengthIncrease],
            .StrikeDamageRate = sums[OptionType::StrikeDamageUp]};
}

GearStats ItemViewModel::GetEquipmentStats(const Gear* gear, int level, bool isMine) const {
    return GetEquipmentBaseStats(gear, level) + GetEquipmentStatsAdditional(gear, level, isMine);
}

std::vector<int> ItemViewModel::GetGearOptionIndexes(int targetGearIndex, const std::vector<int>& otherGearIndexes) {
    const Gear* mine = Gear::Manager.GetItemByIndex(targetGearIndex);
    const int partners = Lists::Count(otherGearIndexes, [&](int index) {
        const Gear* other = Gear::Manager.TryGet(index);
        return other && other->Type != mine->Type && other->SetChainId == mine->SetChainId;
    });
    std::vector<int> options = mine->OptionIndex;
    // The set options are unlocked in order: with two matching gears of other fish types, a list
    // of three keeps its first two. The two type options are added afterwards, so they count
    // without a set.
    if (std::ssize(options) > partners) options.resize(partners);
    options.push_back(mine->GearTypeOptionIndex1);
    options.push_back(mine->GearTypeOptionIndex2);
    return options;
}

int ItemViewModel::GetSetChainCount(SetChainType setChainType) const {
    // Counts fish types, not gears: two Small gears and one Large of the chain give 2, and 4 is
    // the highest result.
    return Lists::Count(FishTypes, [&](FishType type) {
        return Lists::Any(_haveItems, [&](const auto& item) {
            return item->Data->SetChainId == setChainType && item->Data->Type == type;
        });
    });
}

int ItemViewModel::GetSetChainCount(const ItemModelPtr& item) const {
    // Without this check, gears that belong to no chain would be counted as a chain of their own.
    return item->Data->SetChainId == SetChainType::None ? 0 : GetSetChainCount(item->Data->SetChainId);
}

std::vector<std::pair<std::string, std::string>> ItemViewModel::GetGearAllSetChainOptionString(int targetGearIndex) {
    // Unlike GetGearOptionIndexes, this gives the chain's whole list of options, however many are
    // unlocked.
    std::vector<int> options = Gear::Manager.GetItemByIndex(targetGearIndex)->OptionIndex;
    std::erase(options, 0);
    return StatusUtil::GetOptionStatusTuple(options);
}

}  // namespace Lurewick
