#pragma once

#include <array>
#include <utility>

#include "MasterData/CooperationTables.h"
#include "state/UserStatusModel.h"
#include "state/avatar/AvatarModel.h"
#include "state/broadcast/SinglePlayViewModel.h"
#include "state/supporter/SupporterModel.h"

namespace Lurewick::MasterData {
struct Skill;
}

namespace Lurewick {

/// One angler of a cooperation round: the player or a friend.
struct UserCooperationModel : Model {
    UserCooperationModel() = default;
    explicit UserCooperationModel(const Packet::Common::CooperateFriendInfoData& info);

    bool IsEmpty() const { return UserSn == 0; }
    /// Makes it an empty slot.
    void Clear();

    int64_t UserSn = 0;
    std::string Nickname;
    std::string CountryCode;
    std::string ClubName;
    int Level = 0;
    const MasterData::Skill* McSkill = nullptr;
    AvatarModel Avatar;
    int GearIndex = 0;
    int GearExp = 0;
    SupporterModelPtr SupporterModel;  ///< The main character.
    int Intimacy = 0;
    Packet::Common::CooperateFriendInfoData CooperateFriendInfo;
    UserStatusModel StatusModel;
    bool IsEquipped = false;  ///< It sits in a companion slot.
};

using UserCooperationModelPtr = std::shared_ptr<UserCooperationModel>;

struct CooperateRoundModel : EpisodeRoundModel {
    explicit CooperateRoundModel(const MasterData::CooperateMode* row) : Data(row) {}
    std::string GetRoundName() const override;

    const MasterData::CooperateMode* Data;
};

using CooperateRoundModelPtr = std::shared_ptr<CooperateRoundModel>;

/// How far the anglers of the current round have come towards its three goals.
struct CooperateAnalytics {
    void Reset(const std::vector<int64_t>& userSn);
    float TotalGoalValue() const;

    int64_t MvpUserSn = 0;  ///< 0 until the first goal is reached.
    bool IsMvp = false;     ///< The player is.
    Engine::OrderedMap<int64_t, float> GoalValue;
    std::array<bool, 3> IsGoal{};
    bool TargetAchieve = false;
    bool IsNowTargetAchieve = false;
    std::vector<std::pair<MasterData::StarRequire, std::string>> NoticeStarConditionList;
};

struct CooperateFightingRewards : FightingRewards {
    void Clear();

    std::vector<Packet::Common::FriendExp> FriendExps;
};

}  // namespace Lurewick
