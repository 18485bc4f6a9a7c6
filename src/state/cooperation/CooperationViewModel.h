#pragma once

#include <map>

#include "kit/Bundles.h"
#include "net/packet/records/CooperationPackets.h"
#include "online/WaitForResponse.h"
#include "state/cooperation/CooperationModels.h"

namespace Lurewick {

class AvatarViewModel;
class BundleSystem;
class EpisodeViewModel;
class StatusViewModel;

NAMED_ENUM(CooperationUserSlot, Other1, Other2, Other3);

/// Rounds fished together with up to three friends' characters, whose goal fish add up.
class CooperationViewModel : public SinglePlayViewModel, public Bundle::IBundleInterface<Bundle::CooperationBundle> {
public:
    static constexpr const char* EnoughSkillValueColorCode = "A1EB3C";
    static constexpr const char* NotEnoughSkillValueColorCode = "FF5842";

    void Initialize() override;
    void SetBundleData(Bundle::CooperationBundle bundle) override;
    Bundle::CooperationBundle GetBundle() override;

    CooperateFightingRewards RewardBox;
    CooperateAnalytics Analytics;
    std::map<int, CooperateRoundModelPtr> RoundModels;
    CooperateRoundModelPtr SelectedRoundModel;
    /// Every friend who may come along, the strongest first.
    std::vector<UserCooperationModelPtr> CooperateAllFriendDatas;
    const UserCooperationModelPtr MyUserCooperationModel = std::make_shared<UserCooperationModel>();
    /// By CooperationUserSlot; an empty slot holds an empty model.
    std::vector<UserCooperationModelPtr> OtherUserCooperationModelList;
    /// The anglers of the round being played, the player first.
    std::vector<UserCooperationModelPtr> AllUserCooperationModelList;
    int RemainCount = 0;                             ///< Plays left today.
    std::optional<std::vector<int>> StageIndexList;  ///< The rounds on offer; saved.
    bool IsShopRecommendPop = false;

    // Rounds.
    CooperateRoundModelPtr GetRound(int index) const { return RoundModels.at(index); }
    /// The last unlocked round, or else the first; null when none is on offer.
    CooperateRoundModelPtr PlayableLastRoundModel() const;
    void SetRound(int roundIndex) override;
    void SetRound(const EpisodeRoundModelPtr& roundModel) override;
    void SetTargetFishNameTerm(const EpisodeRoundModelPtr& round) override;
    void SetNextRound() override;
    std::string GetSelectedEpisodeName() const override;
    const MasterData::Fish* GetSelectedEpisodeRoundGoalFishData() const override;
    void ResetRoundState() override;
    bool EnoughRemainCount() const { return RemainCount != 0; }
    bool EnoughSkillValue(int skillValue) const;
    std::string CompareSkillValueColorCode(int skillValue) const;
    /// True when the player may enter the mode.
    bool CheckEnterableState() const;

    // Goals.
    /// What one landed goal fish adds in the selected round.
    float GetGoalContribution(const Packet::Common::FishSizeData& fish) const;
    /// Adds to an angler's contribution, and works out the goals and the most valuable angler.
    void CheckRoundMissionState(int64_t userSn, float value);
    /// The most valuable angler's mission, then the three goals.
    std::vector<std::string> RoundMissionString(const EpisodeRoundModelPtr& round = nullptr) const override;
    std::string GetRoundBadgeConditionString(const CooperateRoundModelPtr& round = nullptr) const;
    std::string GetNextRoundMissionString(float missionValue) const;
    std::string NowMissionString() const;

    // Companions.
    /// Seats the three strongest friends.
    void SetTopMostUserData();
    void ChangeOtherUser(CooperationUserSlot slot, UserCooperationModelPtr model);
    void RemoveOtherUser(CooperationUserSlot slot);
    bool IsEmptySpace() const;
    /// -1 when there is none.
    CooperationUserSlot EmptySlot() const;
    /// Empties the slots of those who are no longer offered.
    void CheckOtehrUsers();
    /// Also blanks those friends in the friend list, until the next data request.
    void ResetOtherUserData();
    void SetUserCooperationData();

    WaitForResponse<Packet::CooperateDataPacket::Res> RequestCooperationData(bool isFirst);
    /// The caller applies remain_pearl.
    WaitForResponse<Packet::CooperateBeginPacket::Res> RequestStageBegin(bool isUsePearl);
    WaitForResponse<Packet::CooperateGetFishPacket::Res> RequestCooperationMakeFish(
        CastingDecisionResult castingDecision);
    WaitForResponse<Packet::CooperateFriendGetFishPacket::Res> RequestCooperationMakeFishForAi(
        CastingDecisionResult castingDecision, int64_t sn);
    WaitForResponse<Packet::CooperateSuccessPacket::Res> RequestRoundSuccess();
    WaitForResponse<Packet::CooperateCompletePacket::Res> RequestComplete(int rank);

private:
    void ApplyCooperationData(const Packet::CooperateDataPacket::Res& response, bool isFirst);
    void SetFriends(const std::vector<Packet::Common::CooperateFriendInfoData>& friends);
    void ApplyRoundBegin(const Packet::CooperateBeginPacket::Res& response);
    void ListRewards(const Packet::CooperateCompletePacket::Res& response);
    void GrantRewards(const Packet::CooperateCompletePacket::Res& response);
    const MasterData::CooperateMode* RowOf(const EpisodeRoundModelPtr& round) const;

    Engine::Inject<BundleSystem> _bundleSystem;
    Engine::Inject<EpisodeViewModel> _episodeVm;
    Engine::Inject<AvatarViewModel> _avatarVm;
    Engine::Inject<StatusViewModel> _statusVm;
};

}  // namespace Lurewick
