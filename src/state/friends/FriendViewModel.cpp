/*
 * Keeps the player's social lists in step with the server and answers queries on them. Requests
 * change the state only in their success handlers, so a refused one leaves the lists alone.
 * Entries are shared pointers, and a removal marks the entry instead of erasing it; queries filter
 * the marked ones out and then drop players who already stand in a closer list. A full friend data
 * reply replaces the friend and request lists, while recommended players come from their own
 * request.
 */
#include "state/friends/FriendViewModel.h"

#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "engine/core/Text.h"
#include "online/NetworkService.h"
#include "online/Packet.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

namespace {

// The new list shares its entries with the stored one, so a change made through a query result
// reaches the stored player.
FriendModelList Live(const FriendModelList& list) {
    return Lists::Where(list, std::not_fn(&FriendModel::IsRemovedSoon));
}

// Compares players, not pointers, because the same player has a separate model in each list. Gives
// null when there is no match.
FriendModelPtr FindPlayer(const FriendModelList& list, int64_t userSn) {
    return Lists::Find(list, [&](const auto& model) { return model->FriendSn == userSn; });
}

// The list is taken by value, so erasing here leaves the caller's stored list whole.
FriendModelList Without(FriendModelList list, const FriendModelList& others) {
    std::erase_if(list, [&](const auto& model) { return FindPlayer(others, model->FriendSn) != nullptr; });
    return list;
}

// The record type picks the FriendModel constructor: relation data for friends and requests,
// search data for recommended players.
FriendModelList ToModels(const auto& records, FriendListType type) {
    return Lists::Map(records, [&](const auto& record) { return std::make_shared<FriendModel>(record, type); });
}

}  // namespace

void FriendViewModel::Initialize() {
    DeleteCount = 0;
    _searchFriendModel = nullptr;
    for (FriendModelList* list : {&_friendsList, &_recommendFriendList, &_requestFriendList, &_responseFriendList})
        list->clear();
}

// Queries

FriendModelList FriendViewModel::FriendSortBySortType(FriendModelList list, FriendSortType friendSortType) {
    // The keys are negated to put the highest first: levels 12 and 30 become -12 and -30, so 30
    // leads. For access time this means the latest login first.
    switch (friendSortType) {
        case FriendSortType::Level: return Lists::SortedBy(list, [](const auto& model) { return -model->UserLevel; });
        case FriendSortType::Intimacy: return Lists::SortedBy(list, [](const auto& model) { return -model->Intimacy; });
        case FriendSortType::AccessTime:
            return Lists::SortedBy(list, [](const auto& model) { return -model->LastLoginDate.Ticks(); });
    }
    // Reached only by a value outside the enum, since each named sort type returns above.
    throw std::out_of_range(Format("없는 Sort Type (friendSortType = {0})", friendSortType));
}

FriendModelList FriendViewModel::GetFriendList(FriendSortType sortType) const {
    return FriendSortBySortType(Live(_friendsList), sortType);
}

FriendModelList FriendViewModel::GetFriendResponseList(FriendSortType sortType) const {
    return FriendSortBySortType(Without(Live(_responseFriendList), Live(_friendsList)), sortType);
}

FriendModelList FriendViewModel::GetFriendRequestList(FriendSortType sortType) const {
    // When two players have asked each other, the entry shows among the received requests, where
    // it can be answered, and not here.
    return FriendSortBySortType(
        Without(Without(Live(_requestFriendList), Live(_responseFriendList)), Live(_friendsList)), sortType);
}

FriendModelList FriendViewModel::GetRecommendFriendList(FriendSortType sortType) const {
    FriendModelList strangers = Live(_recommendFriendList);
    for (const FriendModelList* known : {&_requestFriendList, &_responseFriendList, &_friendsList}) {
        // Only live entries hide a stranger, so a player whose entry elsewhere is marked can show
        // up here again.
        strangers = Without(strangers, Live(*known));
    }
    return FriendSortBySortType(strangers, sortType);
}

bool FriendViewModel::GetExistFriendResponseList() const { return !Live(_responseFriendList).empty(); }

std::string FriendViewModel::GetFriendsRatioString() const {
    return Format("{0}/{1}", Live(_friendsList).size(), MaxFriends);
}

int FriendViewModel::GetFriendPointSendCount() const {
    const DateTime now = NetworkService::Now();
    // Points can be sent to a friend once the next date has passed; a successful send moves that
    // date on.
    return Lists::Count(Live(_friendsList), [&](const auto& model) { return model->NextPointDate < now; });
}

bool FriendViewModel::IsExistRequestFriendList(int64_t friendSn) const {
    return FindPlayer(Live(_requestFriendList), friendSn) != nullptr;
}

bool FriendViewModel::IsExistResponseFriendList(int64_t friendSn) const {
    return FindPlayer(Live(_responseFriendList), friendSn) != nullptr;
}

bool FriendViewModel::IsNullOrEmptyToRecommendList() const { return Live(_recommendFriendList).empty(); }

bool FriendViewModel::IsFriend(std::string_view userName) const {
    return Lists::Any(Live(_friendsList),
                      [&](const auto& model) { return EqualsIgnoreCase(model->UserName, userName); });
}

// Returns the stored entry itself, which the gift and point handlers rely on to update the list.
// It is null for a friend already marked as removed.
FriendModelPtr FriendViewModel::GetFriendModel(int64_t userSn) const { return FindPlayer(Live(_friendsList), userSn); }

bool FriendViewModel::IsImPossibleAddToFriendRequest() const {
    // Marked entries do not count, so a withdrawn request frees its place at once, before
    // CleanUpList.
    return std::ssize(Live(_requestFriendList)) >= MaxSentRequests;
}

bool FriendViewModel::IsImPossibleAddToFriendList() const { return std::ssize(Live(_friendsList)) >= MaxFriends; }

// Local changes

void FriendViewModel::DeleteRecommendFriend(const FriendModelPtr& model) {
    if (Lists::Contains(_recommendFriendList, model)) model->SetRemoveSoon();
}

void FriendViewModel::RemoveRecommendFriend(const FriendModelPtr& model) {
    // The model may come from another list, so its entry here is found by number; marking the
    // model itself would not touch this list.
    if (const FriendModelPtr entry = FindPlayer(_recommendFriendList, model->FriendSn)) entry->SetRemoveSoon();
}

void FriendViewModel::CleanUpList() {
    // The recommended list is not swept; its marked entries stay hidden until the next random
    // search replaces it.
    for (FriendModelList* list : {&_friendsList, &_requestFriendList, &_responseFriendList}) *list = Live(*list);
}

// Requests

WaitForResponse<FriendDataPacket::Res> FriendViewModel::RequestFriendData() {
    return Send<FriendDataPacket>().OnSuccess(this, [this](const auto& response) {
        // The mission object is made once and then refilled, so a page that holds the pointer sees
        // the new values.
        if (!_friendMissionModel) _friendMissionModel = std::make_shared<FriendMissionModel>(response);
        _friendMissionModel->SetFriendMissionModel(response);
        DeleteCount = response.delete_count;
        // These are new models. An entry obtained before this reply is no longer in the lists, and
        // marking it would hide nothing.
        _friendsList = ToModels(response.friends, FriendListType::Friends);
        _requestFriendList = ToModels(response.request_friends, FriendListType::RequestFriend);
        _responseFriendList = ToModels(response.response_friends, FriendListType::ResponseFriend);
    });
}

WaitForResponse<FriendRequestPacket::Res> FriendViewModel::RequestFriendRequest(FriendModelPtr model) {
    return Send<FriendRequestPacket>({.friend_sn = model->FriendSn}).OnSuccess(this, [=, this] {
        // A copy goes into the sent list, so the source keeps its own type. If it was a
        // recommended player, the query now hides it as already asked.
        _requestFriendList.push_back(std::make_shared<FriendModel>(*model, FriendListType::RequestFriend));
    });
}

WaitForResponse<FriendResponsePacket::Res> FriendViewModel::RequestFriendResponse(FriendModelPtr model, bool isAccept) {
    return Send<FriendResponsePacket>({.friend_sn = model->FriendSn, .is_accept = isAccept}).OnSuccess(this, [=, this] {
        // The request is answered either way, so it leaves the received list on refusal as well.
        model->SetRemoveSoon();
        if (!isAccept) return;
        // The copy constructor clears the mark just set on the source; otherwise the new friend
        // would be hidden.
        _friendsList.push_back(std::make_shared<FriendModel>(*model, FriendListType::Friends));
        // The friend list already hides this player from the recommended, but only while the
        // friendship lasts. The mark keeps the old offer hidden after a later deletion too.
        RemoveRecommendFriend(model);
    });
}

WaitForResponse<FriendDeletePacket::Res> FriendViewModel::RequestFriendDelete(FriendModelPtr model) {
    return Send<FriendDeletePacket>({.friend_sn = model->FriendSn}).OnSuccess(this, [=, this] {
        // Withdrawing a sent request also comes through here and must not count as a deleted
        // friend. The model must be the list's own entry, since the mark below is set on that
        // object.
        if (model->FriendListType == FriendListType::Friends) ++DeleteCount;
        model->SetRemoveSoon();
    });
}

WaitForResponse<FriendGiftSendPacket::Res> FriendViewModel::RequestFriendGiftSend(int64_t userSn) {
    return Send<FriendGiftSendPacket>({.friend_sn = userSn, .is_gift = true})
        .OnSuccess(this, [=, this](const auto& response) {
            // Looked up again when the answer arrives, because the list may have been reloaded
            // meanwhile. The gift box is spent even if the friend is gone.
            if (const FriendModelPtr model = GetFriendModel(userSn)) {
                model->SetNextGiftDate(response.next_gift_date);
                model->AddIntimacyExpToFriendGiftSend();
            }
            _playerVm->DecreaseCurrency(CurrencyType::FriendshipGiftBox, 1);
        });
}

WaitForResponse<FriendPointSendAllPacket::Res> FriendViewModel::RequestFriendPointSendAll() {
    return Send<FriendPointSendAllPacket>().OnSuccess(this, [this](const auto& response) {
        for (const int64_t userSn : response.send_list) {
            const FriendModelPtr model = GetFriendModel(userSn);
            // The server names the receivers; one who is no longer in the local list is skipped
            // and the rest are still updated.
            if (!model) continue;
            model->AddIntimacyExpToFriendPointSend();
            model->SetNextPointDate(response.next_point_date);
        }
    });
}

WaitForResponse<FriendSearchPacket::Res> FriendViewModel::RequestFriendSearch(std::string userName) {
    return Send<FriendSearchPacket>({.user_nickname = userName}).OnSuccess(this, [this](const auto& response) {
        // An answer that names nobody found nobody.
        if (!response.search_data) {
            _searchFriendModel = nullptr;
            return;
        }
        // An existing hit is overwritten in place, so holders of the pointer see the new player;
        // after an empty answer a new object is made.
        if (!_searchFriendModel) _searchFriendModel = std::make_shared<FriendModel>();
        _searchFriendModel->SetFriendSearchData(*response.search_data, FriendListType::SearchFriend);
    });
}

WaitForResponse<FriendRandomSearchPacket::Res> FriendViewModel::RequestFriendRandomSearch() {
    return Send<FriendRandomSearchPacket>().OnSuccess(this, [this](const auto& response) {
        _recommendFriendList = ToModels(response.search_datas, FriendListType::AddFriend);
        // Nobody already asked is offered, not even one whose request was withdrawn while the page was open.
        for (const FriendModelPtr& offered : _recommendFriendList) {
            // Searches the raw list, marked entries included, unlike the queries. After
            // CleanUpList has swept a withdrawn request, that player can be offered again.
            if (FindPlayer(_requestFriendList, offered->FriendSn)) offered->SetRemoveSoon();
        }
    });
}

WaitForResponse<FriendMissionRewardPacket::Res> FriendViewModel::RequestFriendMissionReward() {
    return Send<FriendMissionRewardPacket>().OnSuccess(this, [this](const auto& response) {
        // The rewards below are booked even when no mission has been loaded.
        if (_friendMissionModel) _friendMissionModel->SetIsReward();
        _playerVm->IncreaseCurrencies(response.reward_currency);
        _itemVm->ObtainGears(response.reward_gear);
    });
}

}  // namespace Lurewick
