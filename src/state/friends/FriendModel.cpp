/*
 * Turns server records and master table rows into the player shown in friend lists and profiles,
 * and into the friend mission. Each constructor that takes raw data fills the plain fields first
 * and then derives the intimacy level, its bar and its rewards from a table row chosen by total
 * intimacy, or from the first row for a search hit. Later local changes move only the bar or the
 * dates, and the derived fields wait for new data.
 */
#include "state/friends/FriendModel.h"

#include "MasterData/AccountTables.h"
#include "MasterData/Constants.h"
#include "MasterData/HomeTables.h"
#include "MasterData/MissionTables.h"
#include "engine/core/Format.h"
#include "kit/LocalizeHelper.h"
#include "online/NetworkService.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

namespace {

/// The fields that a friend's record and a search hit share.
void TakePlayer(FriendModel& model, const auto& data) {
    // The level is not sent; it is looked up from the total experience, and 0 stands for no
    // matching row.
    const Account* level = TableExtension::GetItemByExp(Account::Manager, data.user_exp);
    model.FriendSn = data.friend_sn;
    model.UserExp = data.user_exp;
    model.UserLevel = level ? level->Level : 0;
    model.UserName = data.user_nickname;
    model.GuildName = data.guild_name;
    model.CountryCode = data.country.empty() ? "kr" : data.country;
    model.LastLoginDate = data.last_login_date;
}

// The bar counts from the start of the level: with Intimacy 130 and a row whose TotalExp is 100,
// it shows 30 of NextExp. A null row leaves the fields as they were.
void TakeIntimacyLevel(FriendModel& model, const Friend* row) {
    if (!row) return;
    model.NowIntimacyExp = model.Intimacy - row->TotalExp;
    model.TargetIntimacyExp = row->NextExp;
    model.FriendshipPoint = row->IncreaseFriendshipPoints;
    model.FriendshipRewardIndex = row->FriendshipBoxId;
    model.IntimacyLevel = row->Level;
}

}  // namespace

FriendModel::FriendModel(const Common::FriendRelationData& data, Lurewick::FriendListType type)
    : NextPointDate(data.next_point_date),
      NextGiftDate(data.next_gift_date),
      Intimacy(data.intimacy),
      FriendListType(type),
      Avatar(data.avatar_parts_datas, data.avatar_script_datas) {
    TakePlayer(*this, data);
    TakeIntimacyLevel(*this, GetFriendRow());
}

FriendModel::FriendModel(const Common::FriendSearchData& data, Lurewick::FriendListType type)
    : FriendListType(type), Avatar(data.avatar_parts_datas, {}) {
    TakePlayer(*this, data);
    TakeIntimacyLevel(*this, Friend::Manager.Values().at(0));
    // Intimacy is still 0 here, so the subtraction gave minus the first row's TotalExp; the bar
    // has to start empty.
    NowIntimacyExp = 0;
}

FriendModel::FriendModel(const FriendModel& model, Lurewick::FriendListType type) : FriendModel(model) {
    // The source may already be marked, as when a request is accepted, and the copy must show in
    // its new list.
    IsRemovedSoon = false;
    FriendListType = type;
}

FriendModel::FriendModel(int64_t userSn, std::string userName, std::string clubName, int level, int64_t totalExp,
                         int intimacyExp, AvatarModel avatar)
    : FriendSn(userSn),
      UserExp(totalExp),
      GuildName(std::move(clubName)),
      Intimacy(intimacyExp),
      UserName(std::move(userName)),
      UserLevel(level),
      Avatar(std::move(avatar)) {
    // The comparison in IsPossibleToReceiveGiftBox is strict, so it holds only once the clock has
    // passed this moment.
    LastLoginDate = NextPointDate = NextGiftDate = NetworkService::Now();
    TakeIntimacyLevel(*this, GetFriendRow());
    // They are no friends yet.
    NowIntimacyExp = 0;
    IntimacyLevel = 0;
}

// Replaces the whole object, so dates, intimacy and the removal mark that a search hit lacks
// return to their defaults, while pointers to this model stay valid.
void FriendModel::SetFriendSearchData(const Common::FriendSearchData& data, Lurewick::FriendListType type) {
    *this = FriendModel(data, type);
}

std::string FriendModel::GetUserLevelString() const { return Format("Lv {0}", UserLevel); }

std::string FriendModel::GetUserLevelAndIdString() const { return Format("Lv {0} {1}", UserLevel, UserName); }

std::string FriendModel::GetClubNameString() const {
    return GuildName.empty() ? LocalizeHelper::FromUI("SUI000320") : GuildName;
}

double FriendModel::GetLastAccessTime() const { return (NetworkService::Now() - LastLoginDate).TotalSeconds(); }

bool FriendModel::IsPossibleToReceiveGiftBox() const { return NetworkService::Now() > NextGiftDate; }

const Friend* FriendModel::GetFriendRow() const { return TableExtension::GetFriendStep(Friend::Manager, Intimacy); }

void FriendModel::AddIntimacyExpToFriendGiftSend() { NowIntimacyExp += Constants::SEND_FRIENDSHIP_BOX_EXP; }

void FriendModel::AddIntimacyExpToFriendPointSend() {
    // At the highest level there is nothing left to fill, so the bar stays where it is.
    if (IntimacyLevel < Constants::FRIENDSHIP_MAX_LEVEL) NowIntimacyExp += Constants::SEND_FRIENDSHIP_POINTS_EXP;
}

// Progress and the claimed flag come from the server, the target and texts from the table row.
// With a target of 5, a count of 5 makes the reward claimable until IsReward is set.
void FriendMissionModel::SetFriendMissionModel(const FriendDataPacket::Res& response) {
    Row = FriendMission::Manager.GetItemByIndex(response.friend_mission_index);
    Index = Row->Index;
    ProgressValue = response.friend_mission_count;
    IsReward = response.is_friend_mission_reward;
    ExpireDateTime = response.mission_expire_date;
    TargetValue = Row->ConditionValue1;
    PackageIndex = Row->PackageIndex;
    DescriptionTerm = Row->DescriptionTerm;
    AlarmIconName = Row->AlarmIconName;
}

}  // namespace Lurewick
