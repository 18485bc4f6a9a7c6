/*
 * Turns rows of the fish tables and packets from the server into the models of the collection. A
 * collection entry builds one slot for each fish it lists, but the slot holds no catch until
 * FishRecordViewModel links a shared record to it. Progress, and with it the reward, is worked out
 * from those records at each call, so a longer catch shows up in every entry without a refresh.
 */
#include "state/collection/FishCollectionModels.h"

#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "kit/LocalizeHelper.h"
#include "online/NetworkService.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

// Until a record is set, the date is the moment of construction; Length, not the date, tells
// whether there is a catch.
FishMyRecordModel::FishMyRecordModel(const Fish* row) : Index(row->Index), AchieveDate(NetworkService::Now()) {}

void FishMyRecordModel::SetRecord(float length, float weight, DateTime lastUpdateDate) {
    Length = length;
    Weight = weight;
    AchieveDate = lastUpdateDate;
}

// Overwrites without comparing lengths, since the server's record replaces the local one.
void FishMyRecordModel::SetPacketData(const Common::FishMyData& data) {
    SetRecord(data.fish_length, data.fish_weight, data.last_update_date);
    IsNew = data.is_new;
}

FishRecordModel::FishRecordModel(const Common::FishRecordData& data)
    : FishMyRecordModel(Fish::Manager.GetItemByIndex(data.fish_index)),
      NickName(data.nickname),
      AvatarModel(data.avatar_parts_datas, {}),
      CountryCode(data.country) {
    SetRecord(data.fish_length, data.fish_weight, data.last_update_date);
}

FishCollectionRecordGroup::FishCollectionRecordGroup(const FishRecordDataPacket::Res& response)
    : FriendRecordModel(response.friend_fishing_data), WorldRecordModel(response.record_fishing_data) {}

FishCollectionModel::FishCollectionModel(const FishCollection* row)
    : EpisodeId(row->EpisodeId),
      RewardPackageIndex(row->RewardPackageIndex),
      ShortcutEnum(row->Shortcut),
      ShortcutValue(row->ShortcutValue),
      Row(row) {
    for (const int fishIndex : row->FishList) {
        // A 0 fills an unused place in the list. With {12, 0, 15, 12} the entry holds two fish, as
        // the repeated 12 lands on the same key.
        if (fishIndex == 0) continue;
        FishRecordGroupDict[fishIndex] =
            std::make_shared<FishCollectionMyRecordGroup>(Fish::Manager.GetItemByIndex(fishIndex));
    }
}

std::string FishCollectionModel::GetEpisodeName() const { return LocalizeHelper::FromName(Row->EpisodeNameTerm); }

std::string FishCollectionModel::GetFishCollectionEpisodeName() const {
    return Format(LocalizeHelper::FromUI("SUI000341"), GetEpisodeName());
}

float FishCollectionModel::GetProgressPercent() const {
    // Avoids dividing by zero: an entry without fish stays at 0 and so can never be rewardable.
    if (FishRecordGroupDict.empty()) return 0;
    const int caught = Lists::Count(FishRecordGroupDict.Values(), &FishCollectionMyRecordGroup::HasFish);
    return static_cast<float>(caught) / static_cast<float>(FishRecordGroupDict.size()) * 100;
}

// Rounds down, so 2 of 3 fish, 66.67, reads 66%, and 100% appears only when the last fish is
// caught.
std::string FishCollectionModel::GetProgressPercentText(float percent) { return Format("{0}%", FloorToInt(percent)); }

std::pair<Vector3, Vector3> FishCollectionModel::GetFishPosAndScale(int fishIndex) const {
    // A fish this entry does not list gets the origin and a scale of one.
    if (!FishRecordGroupDict.contains(fishIndex)) return {Vector3(0), Vector3(1)};
    const Fish* fish = FishRecordGroupDict.at(fishIndex)->FishRow;
    return {{fish->PositionX, fish->PositionY, 0}, {fish->Scale, fish->Scale, 1}};
}

std::string FishCollectionModelGroup::GetSeasonName() const {
    // BuildGroups creates a group only together with its first entry, so there is an element 0 to
    // read the season from.
    return LocalizeHelper::FromName(ModelList.at(0)->Row->SeasonNameTerm);
}

std::vector<std::string> FishCollectionModelGroup::GetEpisodeNames() const {
    return Lists::Map(ModelList, &FishCollectionModel::GetEpisodeName);
}

}  // namespace Lurewick
