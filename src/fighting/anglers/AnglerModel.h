#pragma once

#include <deque>
#include <memory>

#include "BaseFrame/Namespace.h"
#include "MasterData/Enums.h"
#include "engine/reactive/ReactiveProperty.h"
#include "state/fight/BiteFishInfo.h"

namespace Lurewick::MasterData {
struct AiStatus;
struct CooperateMode;
struct Skill;
struct Supporter;
}  // namespace Lurewick::MasterData

namespace Lurewick {
class AvatarModel;
struct TournamentPlayUserModel;
struct UserCooperationModel;
struct UserMatchModel;
}  // namespace Lurewick

namespace Lurewick::Fighting {

NAMED_ENUM(AnglerState, Entry, Ready, Casting, Fighting, Success, Failure);

/// One angler's record for a round: who it is, the fish that it is fighting, and the totals that rank it.
class AnglerModel {
public:
    /// The player of a broadcast round.
    AnglerModel(std::int64_t serialNumber, std::string name);
    /// A computer rival.
    explicit AnglerModel(const MasterData::Supporter* row);
    AnglerModel(const MasterData::Supporter* row, std::shared_ptr<Lurewick::UserCooperationModel> user, int position);
    AnglerModel(const MasterData::Supporter* row, std::shared_ptr<Lurewick::TournamentPlayUserModel> user,
                int position);
    AnglerModel(const MasterData::Supporter* row, std::shared_ptr<Lurewick::UserMatchModel> user);

    void Reset();
    void SetTime(const MasterData::AiStatus& status);
    void SetBitFish(const BiteFishInfo& fishInfo, bool success);
    /// Takes the first catch of the batch, which must have one, and leaves it there.
    void SetBiteFishInfoForCooperationAi(const MasterData::CooperateMode& mode);
    /// Entries without a fish are left out.
    void SetBiteFishesForCooperationAi(const std::vector<Packet::Common::FriendFishSizeData>& batch);
    bool IsNullFriendFishSizeData() const { return FriendFishSizeDataList.empty(); }
    /// Adds the present catch to the totals, if it is the goal fish.
    void RecordCatch();

    void AddSkillGauge(float value);
    /// Fractions of a point are dropped.
    void SpendSkillPoints(float points);
    bool CanAffordSkill() const;
    void AddPlayTime(float seconds) { PlayTime += seconds; }
    /// Of the user record; null in a broadcast round.
    const AvatarModel* Avatar() const;

    int SupporterIndex = 0;
    /// The attack, or in cooperation and tournaments the team skill. Null for the player of a broadcast round.
    const MasterData::Skill* Skill = nullptr;
    std::string Name, CountryCode, IconName;
    MasterData::SupporterType SupporterType{};
    int SupporterLevel = 0;
    /// What a companion's gauge gains in a second.
    float chargeSkillGuageValue = 0;
    int Rank = 0;
    ReactiveProperty<AnglerState> CurrentState;
    /// A player's own, or the SupporterType of a computer rival.
    std::int64_t SerialNumber = 0;

    // The present catch. Times are in seconds.
    MasterData::FishType FishType{};
    float FishLength = 0, FishWeight = 0;
    float ReadyDelayTime = 0, CastingTime = 0, SuccessFailTime = 0;
    bool IsSuccess = false;
    /// The length of the fight, which skills change while it runs.
    float PlayTime = 0;
    bool IsGoalFish = false;
    /// From 0 to 200; the player's own counts tenths.
    ReactiveProperty<float> SkillGauge;
    ReactiveProperty<bool> isGoalFishForMatchRival;

    int GoalFishCount = 0;
    float GoalFishMaxWeight = 0, GoalFishTotalWeight = 0, GoalFishMaxLength = 0, GoalFishTotalLength = 0;
    int SuccessCount = 0;
    bool IsFailureFromSkill = false;
    std::vector<Packet::Common::FishSizeData> fishes;

    // The user record of the round's mode.
    std::shared_ptr<Lurewick::UserMatchModel> UserMatchModel;
    std::shared_ptr<Lurewick::UserCooperationModel> UserCooperationModel;
    std::shared_ptr<Lurewick::TournamentPlayUserModel> TournamentPlayUserModel;
    /// The catches that the server has rolled for a companion.
    std::deque<Packet::Common::FriendFishSizeData> FriendFishSizeDataList;

private:
    AnglerModel(const MasterData::Supporter* row, int skillIndex, std::int64_t serialNumber, std::string name);
};

using AnglerModelPtr = std::shared_ptr<AnglerModel>;

}  // namespace Lurewick::Fighting
