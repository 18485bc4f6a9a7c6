#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "MasterData/EventTables.h"
#include "MasterData/FishTables.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "net/packet/records/FishCollectionPackets.h"
#include "state/Model.h"
#include "state/avatar/AvatarModel.h"

namespace Lurewick {

/// The best catch of one species; its length is 0 until there is one.
struct FishMyRecordModel : Model {
    explicit FishMyRecordModel(const MasterData::Fish* row);

    void SetRecord(float length, float weight, Engine::DateTime lastUpdateDate);
    void SetPacketData(const Packet::Common::FishMyData& data);

    int Index;
    float Length = 0;
    float Weight = 0;
    Engine::DateTime AchieveDate;
    bool IsNew = false;
};

/// Another angler's best catch.
struct FishRecordModel : FishMyRecordModel {
    explicit FishRecordModel(const Packet::Common::FishRecordData& data);

    std::string NickName;
    Lurewick::AvatarModel AvatarModel;
    std::string CountryCode;
};

/// The friends' and the world's record of one species.
struct FishCollectionRecordGroup {
    explicit FishCollectionRecordGroup(const Packet::FishRecordDataPacket::Res& response);

    std::optional<FishRecordModel> FriendRecordModel;
    std::optional<FishRecordModel> WorldRecordModel;
};

/// One fish of one entry. All entries that list a species share its record.
struct FishCollectionMyRecordGroup {
    void SetMyRecord(std::shared_ptr<FishMyRecordModel> model) { MyRecord = std::move(model); }
    bool HasFish() const { return MyRecord && MyRecord->Length > 0; }

    const MasterData::Fish* FishRow = nullptr;
    std::shared_ptr<FishMyRecordModel> MyRecord;
};

using FishCollectionMyRecordGroupPtr = std::shared_ptr<FishCollectionMyRecordGroup>;

/// One entry of the collection: the fish of one episode.
struct FishCollectionModel : Model {
    explicit FishCollectionModel(const MasterData::FishCollection* row);

    std::string GetEpisodeName() const;
    std::string GetFishCollectionEpisodeName() const;
    float GetProgressPercent() const;
    static std::string GetProgressPercentText(float percent);
    /// Complete, and its reward not taken.
    bool IsRewardable() const { return GetProgressPercent() >= 100 && !HasReward; }
    std::pair<Engine::Vector3, Engine::Vector3> GetFishPosAndScale(int fishIndex) const;

    int EpisodeId;
    int RewardPackageIndex;
    MasterData::Shortcut ShortcutEnum;
    int ShortcutValue;
    const MasterData::FishCollection* Row;
    Engine::OrderedMap<int, FishCollectionMyRecordGroupPtr> FishRecordGroupDict;
    bool HasReward = false;  ///< The reward has been taken.
};

using FishCollectionModelPtr = std::shared_ptr<FishCollectionModel>;

/// The entries of one season, by episode.
struct FishCollectionModelGroup : Model {
    std::string GetSeasonName() const;
    std::vector<std::string> GetEpisodeNames() const;

    int SeasonId = 0;
    std::vector<FishCollectionModelPtr> ModelList;
};

using FishCollectionModelGroupPtr = std::shared_ptr<FishCollectionModelGroup>;

}  // namespace Lurewick
