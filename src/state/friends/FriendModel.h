#pragma once

#include <memory>
#include <string>

#include "engine/reactive/ReactiveProperty.h"
#include "net/packet/records/FriendPackets.h"
#include "state/Model.h"
#include "state/avatar/AvatarModel.h"

namespace Lurewick::MasterData {
struct Friend;
struct FriendMission;
}  // namespace Lurewick::MasterData

namespace Lurewick {

/// The list that a player is in: friends, recommended, asked, asking, found by name, or none.
NAMED_ENUM(FriendListType, Friends, AddFriend, RequestFriend, ResponseFriend, SearchFriend, None);
NAMED_ENUM(FriendSortType, Level, Intimacy, AccessTime);

/// Another player, as the friend lists, the profile page and the rankings show one.
struct FriendModel : Model {
    FriendModel() = default;
    FriendModel(const Packet::Common::FriendRelationData& data, Lurewick::FriendListType type);
    FriendModel(const Packet::Common::FriendSearchData& data, Lurewick::FriendListType type);
    /// The same player in another list.
    FriendModel(const FriendModel& model, Lurewick::FriendListType type);
    /// The player whose profile is shown.
    FriendModel(int64_t userSn, std::string userName, std::string clubName, int level, int64_t totalExp,
                int intimacyExp, AvatarModel avatar);

    void SetFriendSearchData(const Packet::Common::FriendSearchData& data, Lurewick::FriendListType type);

    int64_t GetFriendSn() const { return FriendSn; }
    std::string GetUserLevelString() const;
    std::string GetUserLevelAndIdString() const;
    std::string GetClubNameString() const;
    /// Seconds since the last login.
    double GetLastAccessTime() const;
    bool IsPossibleToReceiveGiftBox() const;
    /// The row of the intimacy level, or null.
    const MasterData::Friend* GetFriendRow() const;

    void SetNextPointDate(Engine::DateTime date) { NextPointDate = date; }
    void SetNextGiftDate(Engine::DateTime date) { NextGiftDate = date; }
    void SetRemoveSoon() { IsRemovedSoon = true; }
    // These two only move the shown bar, until the next friend data.
    void AddIntimacyExpToFriendGiftSend();
    void AddIntimacyExpToFriendPointSend();

    int64_t FriendSn = 0;
    int64_t UserExp = 0;
    std::string GuildName;
    Engine::DateTime LastLoginDate;
    Engine::DateTime NextPointDate;
    Engine::DateTime NextGiftDate;
    int Intimacy = 0;  ///< Total.
    std::string UserName;
    std::string CountryCode;
    int NowIntimacyExp = 0;
    int TargetIntimacyExp = 0;
    int FriendshipPoint = 0;
    int FriendshipRewardIndex = 0;
    int IntimacyLevel = 0;
    int UserLevel = 0;
    bool IsRemovedSoon = false;  ///< It has left its list and no query gives it.
    Lurewick::FriendListType FriendListType = Lurewick::FriendListType::None;
    AvatarModel Avatar;
};

using FriendModelPtr = std::shared_ptr<FriendModel>;
using FriendModelList = std::vector<FriendModelPtr>;

/// The one friend mission that the server has set.
struct FriendMissionModel : Model {
    explicit FriendMissionModel(const Packet::FriendDataPacket::Res& response) { SetFriendMissionModel(response); }

    void SetFriendMissionModel(const Packet::FriendDataPacket::Res& response);
    void SetIsReward() { IsReward = true; }
    bool IsTryToGetReward() const { return !IsReward && ProgressValue >= TargetValue; }

    const MasterData::FriendMission* Row = nullptr;
    int Index = 0;
    bool IsReward = false;  ///< Claimed.
    int ProgressValue = 0;
    int TargetValue = 0;
    int PackageIndex = 0;
    std::string DescriptionTerm;
    std::string AlarmIconName;
    Engine::DateTime ExpireDateTime;
    Engine::ReactiveProperty<int> RemainTimeRP;  ///< Seconds; the friend page counts it down.
};

}  // namespace Lurewick
