#pragma once

#include "online/WaitForResponse.h"
#include "state/BaseViewModel.h"
#include "state/collection/FishCollectionModels.h"

namespace Lurewick {

class ItemViewModel;
class NoticeViewModel;
class PlayerViewModel;

/// The broadcast and the overseas collection, and a short-lived cache of other anglers' records.
/// A lookup that finds nothing gives null or false.
class FishCollectionViewModel : public BaseViewModel {
public:
    void Initialize() override;

    FishCollectionModelGroupPtr GetBroadcastModelGroup(int seasonId) const {
        return _broadcastModelGroup.GetOr(seasonId);
    }
    bool ContainKeyToModelGroup(int seasonId) const { return _broadcastModelGroup.contains(seasonId); }
    int GetBroadcastModelGroupCount() const { return static_cast<int>(_broadcastModelGroup.size()); }
    FishCollectionModelGroupPtr GetOverseasModelGroup() const;
    /// The broadcast group with that entry, or else the overseas group.
    FishCollectionModelGroupPtr GetFishCollectionModelGroupByIndex(int collectionIndex) const;
    /// These two search the broadcast collection only.
    FishCollectionModelPtr GetFishCollectionModelByFishIndex(int fishIndex) const;
    /// The first of the indexes, and every entry that lists any of them.
    std::pair<int, std::vector<FishCollectionModelPtr>> GetFishCollectionModelsByFishIndex(
        const std::vector<int>& fishIndexes) const;
    std::vector<FishCollectionMyRecordGroupPtr> GetAllFishCollectionMyRecordGroup() const;

    // Rewards.
    bool CheckBroadcastModeFishCollectionReward(int seasonId, int episodeId) const;
    bool CheckCooperationModeFishCollectionReward(int episodeId) const;
    /// Raises the red dot of every entry that can be claimed.
    void CheckIsRewardState();
    void SetFishCollectionPacket(const std::vector<Packet::Common::FishBookData>& books);
    WaitForResponse<Packet::FishBookPacket::Res> RequestFishCollectionData();
    /// The caller then marks the entry and calls FishCollectionRewardResult.
    WaitForResponse<Packet::FishBookRewardPacket::Res> RequestFishCollectionRewardData(bool isBroadcast, int episode,
                                                                                       int index);
    void FishCollectionRewardResult(const Packet::FishBookRewardPacket::Res& response);

    // Other anglers' records.
    std::shared_ptr<FishCollectionRecordGroup> GetFishCollectionRecordGroup(int fishIndex) const;
    bool IsContainFishCollectionRecordGroup(int fishIndex) const { return _fishRecordGroup.contains(fishIndex); }
    void SetFishCollectionRecordGroup(int fishIndex, const Packet::FishRecordDataPacket::Res& response);
    WaitForResponse<Packet::FishRecordDataPacket::Res> RequestFishRecordData(int fishIndex);

private:
    using Groups = Engine::OrderedMap<int, FishCollectionModelGroupPtr>;

    std::vector<FishCollectionModelPtr> AllEntries() const;

    Engine::Inject<PlayerViewModel> _playerVm;
    Engine::Inject<ItemViewModel> _itemVm;
    Engine::Inject<NoticeViewModel> _noticeVm;

    Groups _broadcastModelGroup;
    Groups _cooperationModelGroup;
    Engine::OrderedMap<int, std::shared_ptr<FishCollectionRecordGroup>> _fishRecordGroup;
};

}  // namespace Lurewick
