#pragma once

#include <string_view>

#include "MasterData/Constants.h"
#include "online/WaitForResponse.h"
#include "state/BaseViewModel.h"
#include "state/friends/FriendModel.h"

namespace Lurewick {

class ItemViewModel;
class PlayerViewModel;

/// Friends, recommended players, requests in both directions, and the friend mission.
/// An entry that leaves a list is only marked, and hidden from every query, until CleanUpList.
class FriendViewModel : public BaseViewModel {
public:
    static constexpr int MaxFriends = MasterData::Constants::FRIEND_MAX_AMOUNTS;
    static constexpr int MaxSentRequests = 30;
    static constexpr int MaxDeletionsPerDay = 5;

    void Initialize() override;

    int DeleteCount = 0;  ///< Friends deleted today.

    /// Null before the first friend data.
    std::shared_ptr<FriendMissionModel> GetFriendMissionModel() const { return _friendMissionModel; }

    // A list that is not loaded is empty. A player shows only in the closest list.
    FriendModelList GetFriendList(FriendSortType sortType) const;
    FriendModelList GetRecommendFriendList(FriendSortType sortType) const;
    /// Exactly one element, which is null before the first hit.
    FriendModelList GetSearchFriendList() const { return {_searchFriendModel}; }
    FriendModelList GetFriendRequestList(FriendSortType sortType) const;
    FriendModelList GetFriendResponseList(FriendSortType sortType) const;
    static FriendModelList FriendSortBySortType(FriendModelList list, FriendSortType friendSortType);

    bool GetExistFriendResponseList() const;
    /// "12/30".
    std::string GetFriendsRatioString() const;
    bool IsPossibleFriendPointAllSend() const { return GetFriendPointSendCount() > 0; }
    int GetFriendPointSendCount() const;
    bool IsExistRequestFriendList(int64_t friendSn) const;
    bool IsExistResponseFriendList(int64_t friendSn) const;
    bool IsNullOrEmptyToRecommendList() const;
    bool IsFriend(int64_t userSn) const { return GetFriendModel(userSn) != nullptr; }
    bool IsFriend(std::string_view userName) const;
    FriendModelPtr GetFriendModel(int64_t userSn) const;
    bool IsImPossibleAddToFriendRequest() const;
    bool IsImPossibleAddToFriendList() const;

    /// This very entry.
    void DeleteRecommendFriend(const FriendModelPtr& model);
    /// The entry of the same player.
    void RemoveRecommendFriend(const FriendModelPtr& model);
    void CleanUpList();

    WaitForResponse<Packet::FriendDataPacket::Res> RequestFriendData();
    WaitForResponse<Packet::FriendRequestPacket::Res> RequestFriendRequest(FriendModelPtr model);
    WaitForResponse<Packet::FriendResponsePacket::Res> RequestFriendResponse(FriendModelPtr model, bool isAccept);
    /// Also withdraws a sent request.
    WaitForResponse<Packet::FriendDeletePacket::Res> RequestFriendDelete(FriendModelPtr model);
    WaitForResponse<Packet::FriendGiftSendPacket::Res> RequestFriendGiftSend(int64_t userSn);
    WaitForResponse<Packet::FriendPointSendAllPacket::Res> RequestFriendPointSendAll();
    WaitForResponse<Packet::FriendSearchPacket::Res> RequestFriendSearch(std::string userName);
    WaitForResponse<Packet::FriendRandomSearchPacket::Res> RequestFriendRandomSearch();
    WaitForResponse<Packet::FriendMissionRewardPacket::Res> RequestFriendMissionReward();

private:
    Engine::Inject<PlayerViewModel> _playerVm;
    Engine::Inject<ItemViewModel> _itemVm;

    std::shared_ptr<FriendMissionModel> _friendMissionModel;
    FriendModelList _friendsList;
    FriendModelList _recommendFriendList;
    FriendModelPtr _searchFriendModel;
    FriendModelList _requestFriendList;
    FriendModelList _responseFriendList;
};

}  // namespace Lurewick
