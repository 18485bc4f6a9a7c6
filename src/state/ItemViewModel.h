#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/reactive/ReactiveProperty.h"
#include "net/packet/records/GearPackets.h"
#include "online/WaitForResponse.h"
#include "state/BaseViewModel.h"
#include "state/ItemModel.h"
#include "state/RewardModel.h"

namespace Lurewick {

class BuffEffectionViewModel;
class NoticeViewModel;
class PlayerViewModel;
class SupporterViewModel;

NAMED_ENUM(EquipVcState, Normal, Sell, Upgrade);
NAMED_ENUM(AutoLevelType, None, Level1, Level2_10, LevelAll);

/// The gear inventory, its requests, and the arithmetic of gear levels, stats and set chains.
class ItemViewModel : public BaseViewModel {
public:
    using FishType = MasterData::FishType;
    using RewardGears = std::vector<Packet::Common::RewardGearData>;

    void Initialize() override;

    /// The equipped gear; null until the gear data arrive.
    Engine::ReactiveProperty<ItemModelPtr> SelectedEquipment;
    Engine::Subject<RewardGears> onObtainGears;

    // State that the equipment screens share.
    Engine::ReactiveProperty<ItemModelPtr> UpgradeEquipment;
    Lurewick::EquipVcState EquipVcState{};
    Engine::ReactiveProperty<bool> IsAutoEquipOnBroadcast{true};
    int SelectableNumberOfMaterials = 0;
    bool IsEquipmentUpgradeExpMaximum = false;
    bool IsProgressBarActive = false;
    int GachaEquipmentCount = 0;
    /// True while there is room for another material.
    bool IsCheckMaximumMaterial() const;

    // Owned gear.
    const ItemModelList& HaveItems() const { return _haveItems; }
    /// The Gear row index of each owned item.
    std::vector<int> GetHaveGearIndexes() const;
    /// Null when it is not owned.
    ItemModelPtr GetItemBySerialNumber(int64_t sn) const;
    ItemModelList GetItemsByIndex(int itemIndex) const;
    bool ExistEquippedItem(int itemIndex) const;
    /// The best gear for the fish type, or else the equipped one.
    ItemModelPtr GetBestItemModel(FishType fishType) const;
    static std::vector<RewardModel> GetEquipClassificationToRandomGearBox(const RewardGears& rewardGears);

    // Lists for the grids. Grade 0 is any grade.
    ItemModelList GetItemsByType(FishType fishType, int grade = 0) const;
    ItemModelList GetItemsByUpgradeAndSellType(FishType fishType, int grade = 0) const;
    ItemModelList GetAutoSellType(int grade, AutoLevelType autoLevelType, ItemModelList items,
                                  MasterData::ItemCategory itemCategory) const;
    ItemModelList GetAutoLevelTypeItems(ItemModelList items, AutoLevelType autoLevelType) const;
    /// Negative when x comes first.
    static int CompareToEquipment(const ItemModelPtr& x, const ItemModelPtr& y);
    static int CompareToSellEquipment(const ItemModelPtr& x, const ItemModelPtr& y);

    // Inventory size. `addCnt` looks that many steps ahead.
    const Engine::ReactiveProperty<int>& InventorySlotIndex() const { return _inventorySlotIndex; }
    int GetCurrentEuqipInvenSlot() const { return static_cast<int>(_haveItems.size()); }
    int GetCurrentMaxEuqipInvenSlot(int addCnt = 0) const;
    int GetAddedInventorySlotAmount(int addCnt = 0) const;
    int GetTotalAddedInventorySlotAmount() const;
    int GetEquipmentExpantionCost(int addCnt = 0) const;
    bool IsIncreaseEquipInvenSlot(int addCnt = 0) const;
    bool IsPossibleToAcquireEquip() const;
    void SetEquipInvenSlot(int slotIndex);

    // Changes. A serial number that is not owned changes nothing.
    /// The one road by which any feature's gear rewards enter the inventory.
    void ObtainGears(const RewardGears& rewardGears, bool isFirst = false);
    void UpdateItem(const Packet::Common::GearData& gearData);
    void RemoveItem(const ItemModelPtr& item);
    void SetEquipLocked(int64_t sn, bool isLocked);
    void SetUpgradeEquipmentRefresh(int64_t sn, int totalExp);
    void SetEvolutionEquipmentRefresh(int64_t beforeSn, const Packet::Common::RewardGearData& gearData);

    Engine::Task<> RequestGearData();
    WaitForResponse<Packet::GearEquipPacket::Res> RequestMounting(ItemModelPtr item);
    WaitForResponse<Packet::GearLockPacket::Res> RequestEquipLocked(int64_t sn, bool isLocked);
    WaitForResponse<Packet::GearUpgradePacket::Res> RequestEquipUpgrade(int64_t sn, ItemModelList materials);
    /// The red dots are recounted from the inventory, so `fishType` (a notice index) is not needed.
    WaitForResponse<Packet::GearEvolvePacket::Res> RequestEquipEvolution(int64_t serialNum, int index,
                                                                         int fishType = 0);
    WaitForResponse<Packet::GearSellPacket::Res> RequestEquipSell(ItemModelList items);
    WaitForResponse<Packet::GearAddSlotPacket::Res> RequestAddGearInven(int invenIndex);
    /// Equips GetBestItemModel and gives it.
    Engine::Task<ItemModelPtr> EquipRecommendItem(FishType fishType);

    // Arithmetic.
    /// The level, 1 to 10, of a total experience.
    static int SetItemLevel(int exp, int grade);
    static bool IsEquipmentEvolutionPossible(const ItemModelPtr& item);
    static GearStats GetEquipmentBaseStats(const MasterData::Gear* gear, int level);
    /// What the player's supporters and sets add; with `isMine` also the player's buffs.
    GearStats GetEquipmentStatsAdditional(const MasterData::Gear* gear, int level, bool isMine = true) const;
    GearStats GetEquipmentStats(const MasterData::Gear* gear, int level, bool isMine = true) const;
    /// The Option rows that a gear carries beside the other gear. An entry of 0 is no option.
    static std::vector<int> GetGearOptionIndexes(int targetGearIndex, const std::vector<int>& otherGearIndexes);
    /// For how many of the four fish types a piece of the set is owned.
    int GetSetChainCount(MasterData::SetChainType setChainType) const;
    int GetSetChainCount(const ItemModelPtr& item) const;
    /// The name and value of each set option.
    static std::vector<std::pair<std::string, std::string>> GetGearAllSetChainOptionString(int targetGearIndex);

private:
    void RemoveItems(const ItemModelList& items);
    void RecountEvolvableGears();

    Engine::Inject<PlayerViewModel> _playerVm;
    Engine::Inject<NoticeViewModel> _noticeVm;
    Engine::Inject<SupporterViewModel> _supporterVm;
    Engine::Inject<BuffEffectionViewModel> _buffVm;

    ItemModelList _haveItems;
    Engine::ReactiveProperty<int> _inventorySlotIndex;
};

}  // namespace Lurewick
