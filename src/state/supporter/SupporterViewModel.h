#pragma once

#include <map>

#include "engine/core/OrderedMap.h"
#include "net/packet/records/SupporterPackets.h"
#include "online/WaitForResponse.h"
#include "state/BaseViewModel.h"
#include "state/supporter/SupporterModel.h"

namespace Lurewick {

class CookingViewModel;
class EpisodeViewModel;
class MissionViewModel;
class NoticeViewModel;
class PlayerViewModel;

/// 1 to 3 are the server's slot numbers. The last two are only answers: no slot, and both pro slots closed.
NAMED_ENUM(EquipSupporterSlot, MCSlot = 1, ProSlot01, ProSlot02, MAX = 999, AllProSlotLocked = 1000);

/// The player's supporters, the main character's slot and the two pro slots. The models are changed in place.
class SupporterViewModel : public BaseViewModel {
public:
    using SlotCells = std::vector<SupporterSlotCell>;
    using InviteCells = std::vector<SupporterInviteCellPtr>;

    static constexpr int MaxSupporterLevel = SupporterModel::MaxLevel;

    void Initialize() override;

    void SetSupporter(const Packet::Common::SupporterData& supporter);
    /// Any level's row index names the supporter.
    void SetReceiveSupporterExp(const Packet::Common::SupporterExp& supporterExp);
    /// The experience of a round's result.
    void SetEquippedSupporterExpListFromServer(const std::vector<Packet::Common::SupporterExp>& list);

    // Slots. A pro slot may hold the Empty or the Locked placeholder.
    SupporterModelPtr GetEquipMc() const { return GetEquipSlot(EquipSupporterSlot::MCSlot); }
    /// Always two.
    SupporterModelList GetEquipPro() const;
    SupporterModelPtr GetEquipSlot(EquipSupporterSlot slot) const { return _equippedSupporters.at(slot); }
    /// MAX when it is in no slot.
    EquipSupporterSlot GetEquippedSlot(const SupporterModelPtr& model) const;
    /// Always three.
    SupporterModelList GetAllEquippedSupporterModelsQuery() const;
    /// Snapshots of those three.
    SupporterModelList GetAllEquippedSupporterConfirmModels() const;
    /// Where the supporter would go; MAX when both pro slots are taken.
    EquipSupporterSlot GetEquipmentAvailableSlot(const SupporterModelPtr& model) const;
    void SetEquipSlot(EquipSupporterSlot slot, SupporterModelPtr model);
    void UnEquipSlot(EquipSupporterSlot slot);
    /// The price in white pearls of the next pro slot.
    int GetUnlockProSlotAmount() const;

    // The roster.
    /// Equipped or Normal; not New.
    SupporterModelList GetAllGainedSupporterModelsQuery() const;
    /// Main characters and pros, owned or not.
    SupporterModelList GetUsableSupportersQuery() const;
    bool HasSupporter(MasterData::SupporterType type) const;
    /// These two give null for an unknown supporter.
    SupporterModelPtr GetModelBySupporterType(MasterData::SupporterType type) const;
    SupporterModelPtr GetModelBySupporterIndex(int index) const;
    /// Without the main character that everybody starts with.
    int GetUnlockSupporterAmount() const;
    int GetReachLevelSupporterAmount(int level) const;
    void ChangeSlotStateOfNewSupporters();

    // Newly gained supporters that wait for their presentation.
    const std::vector<int>& GetReadyToUnlockSupporterList() const { return _readyToUnlockSupporterList; }
    void AddReadyToUnlockSupporterIndex(int index);
    void ClearReadyToUnlockSupporterList() { _readyToUnlockSupporterList.clear(); }

    // One supporter.
    static bool IsEquippedModel(const SupporterModelPtr& model);
    static bool CheckUpgradableState(const SupporterModelPtr& model) { return model->CanUpgrade(); }
    /// The Option rows of the abilities that are open at its level. None for a placeholder.
    static std::vector<int> GetSupporterIndexes(const SupporterModelPtr& model);
    /// The Option rows of its stat points.
    static std::vector<int> GetStatusIndex(const SupporterModelPtr& model, int level);
    static std::vector<int> GetStatusIndexes(int supporterIndex);
    static std::vector<std::string> GetModelStatusStrings(const SupporterModelPtr& model);
    /// The stat of each of GetModelStatusStrings.
    static std::vector<MasterData::OptionType> GetModelStatusTypes(const SupporterModelPtr& model);
    static std::vector<std::string> GetModelOptionString(const SupporterModelPtr& model);
    static int GetUpgradeCost(const SupporterModelPtr& model);
    static MasterData::CurrencyType GetUpgradeCostType(const SupporterModelPtr& model);
    static int GetTargetExp(int level);
    static int GetLimitMcSupporterExp();
    static std::string GetIntimacyCommentary(int level);

    // Lists for the screens. With `recommend`, those that suit the selected round's goal fish come forward.
    SlotCells GetSupporterSlotCells(bool showRecommend) const;
    SlotCells GetSupportersByFriendlySort(SlotCells list, bool recommend) const;
    SlotCells GetSupportersByTypeSort(SlotCells list, bool recommend) const;
    /// The owned ones that are in no slot.
    SlotCells GetMcSupporters(bool recommend) const;
    SlotCells GetProSupporters(bool recommend) const;
    InviteCells GetSupporterInviteCells() const;
    static InviteCells GetSupporterInviteCellsByFriendlySort(InviteCells list);
    static InviteCells GetSupporterInviteCellsByTypeSort(InviteCells list);
    /// "5/13".
    std::string GetSupporterListString() const;

    WaitForResponse<Packet::SupporterDataPacket::Res> RequestSupporterData();
    /// The caller applies the result of these three.
    WaitForResponse<Packet::SupporterINPacket::Res> RequestSupporterIN(int slot, int index);
    WaitForResponse<Packet::SupporterChangePacket::Res> RequestSupporterChange(int slot, int index);
    WaitForResponse<Packet::SupporterUpgradePacket::Res> RequestSupporterUpgrade(int index);
    WaitForResponse<Packet::SupporterAddSlotPacket::Res> RequestSupporterAddSlot();

private:
    void OpenProSlots(int count);
    void NoticeIfUpgradable(const SupporterModel& model);
    std::optional<MasterData::FishType> RecommendedFishType(bool recommend) const;
    SlotCells GetCandidates(MasterData::SupporterCategory category, bool recommend) const;

    Engine::Inject<EpisodeViewModel> _episodeVm;
    Engine::Inject<PlayerViewModel> _playerVm;
    Engine::Inject<NoticeViewModel> _noticeVm;
    Engine::Inject<CookingViewModel> _cookingVm;
    Engine::Inject<MissionViewModel> _missionVm;

    std::vector<int> _readyToUnlockSupporterList;
    Engine::OrderedMap<MasterData::SupporterType, SupporterModelPtr> _supporterModels;
    std::map<EquipSupporterSlot, SupporterModelPtr> _equippedSupporters;
    SupporterModelPtr _emptyModel = std::make_shared<SupporterModel>(SupporterSlotState::Empty);
    SupporterModelPtr _lockedModel = std::make_shared<SupporterModel>(SupporterSlotState::Locked);
    int _proSlotUnlockCount = 0;
};

}  // namespace Lurewick
