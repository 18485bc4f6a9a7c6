#pragma once

#include <optional>

#include "BaseFrame/Views/ViewController.h"
#include "MasterData/Enums.h"
#include "engine/inject/Inject.h"
#include "state/avatar/AvatarModel.h"
#include "state/fight/FightingTypes.h"

namespace Engine {
class Animator;
class ParticleSystem;
class Text;
class TweenAnimation;
}  // namespace Engine
namespace BaseFrame {
class AtlasImage;
}
namespace Lurewick::Fighting {
class FightingFsm;
class ScrollingUVs;
}  // namespace Lurewick::Fighting

namespace Lurewick {

class AvatarImageController;
class CooperationViewModel;
class PlayerViewModel;

/// One angler on the podium. Lengths, weights and the count are those of the goal fish.
struct AnglerAwardModel {
    int64_t UserSn = 0;
    std::string NickName;
    int Rank = 0;
    int FishIndex = 0;
    float FishMaxLength = 0;
    float FishTotalLength = 0;
    float FishMaxWeight = 0;
    float FishTotalWeight = 0;
    int CatchCount = 0;
    int SupporterIndex = 0;  ///< 0 for a person.
    std::string CountryCode;
    AvatarModel Avatar;
};

/// A computer-played rival's figure. It stands still until its place is revealed.
class PodiumNpcController : public Component {
    COMPONENT(PodiumNpcController);

public:
    void SetData(std::string animationState);
    void PlayAnimationState();

private:
    Animator& GetAnimator();

    /// The first on or below its object, unless it is set.
    Ref<Animator> animator;
    std::string _animationStateString;
};

/// One place on the podium.
class PodiumCellController : public Component {
    COMPONENT(PodiumCellController);

public:
    NESTED_ENUM(PodiumRank, Rank1 = 1, Rank2, Rank3, Rank4);

    virtual void SetPodiumData(const AnglerAwardModel& awardModel, int lastRank, FightingMode fightingMode);
    virtual void PlayDirection();
    void Clear();
    void ActiveInfoButtonAtMatch();
    /// On screen, where the player's avatar has its head.
    Vector3 FacePosition() const;

    PodiumRank RankEnum = PodiumRank::Rank4;

protected:
    void OnCreate() override;
    void OnEnable() override;

    Inject<PlayerViewModel> PlayerVm;
    Inject<CooperationViewModel> CooperationVm;

private:
    using Record = std::pair<std::string, std::string>;

    Record GetAnglerRecord(const AnglerAwardModel& model, FightingMode mode) const;
    static Record AnglerRecordString(const AnglerAwardModel& model, MasterData::GoldBadgeRequire require);
    void LoadNpc(int supporterIndex, bool succeeded);
    void PlayNpcAnimation();
    Task<> UserInfoButton_Click();
    void ActiveNavigationController(bool active);

    Ref<Animator> podiumAnimator;
    Ref<RectTransform> npcRect;
    Ref<Text> userNameText, rankText, recordLabel, subRecordLabel;
    Ref<AtlasImage> nationalFlagImage;
    Ref<AvatarImageController> avatarController;
    Ref<GameObject> infoObj;
    Ref<Button> infoButton;
    Ref<PodiumNpcController> NpcController;
    CancellationSource _npcLoad{this};
    int64_t _userSn = 0;
    bool _isGotoUserInfoPage = false;
};

/// The podium at the end of a round. Parameters: "player", "rivals" (a vector of AnglerAwardModel), "fighting_mode".
class AwardsCeremonyController : public SubViewController {
    COMPONENT(AwardsCeremonyController);

public:
    void DirectionAnnouncement();
    void DirectionPodium();
    /// Lets the audience in.
    void DirectionPodiumPeople();
    void PlayCameraAnimation(bool isLastRound);
    Vector3 GetPlayerPosition() const { return userPodiumCellController->FacePosition(); }
    void StopFailureTween();
    void StopConfetti();
    void ActiveInfoButtonsAtMatch();

protected:
    void OnShow() override;
    void OnPush(Parameters parameters) override;
    void OnPop() override;
    /// Without a `lastRank`, the last place is the number of anglers.
    void SeatAnglers(const Parameters& parameters, std::optional<int> lastRank = {});

    bool _hasSuccessAngler = false;

private:
    static constexpr const char* ceremonyAnimationString14 = "Podium_stage14";
    static constexpr const char* ceremonyAnimationString5 = "Podium_stage5";

    Ref<Fighting::ScrollingUVs> background;
    Ref<TweenAnimation> resultAnnouncementTween, allFailTween;
    std::vector<Ref<PodiumCellController>> rivalPodiumCellControllers;
    Ref<PodiumCellController> userPodiumCellController;
    Ref<ParticleSystem> confetti;
    Ref<Animator> ceremonyAnimator, podiumAnimator;
};

/// The team succeeds or fails together.
class CooperationAwardsCeremonyController : public AwardsCeremonyController {
    COMPONENT(CooperationAwardsCeremonyController);

protected:
    void OnPush(Parameters parameters) override;

private:
    Inject<CooperationViewModel> _cooperationVm;
};

/// Marks the most valuable angler in place of a rank, and shows the friendship gained.
class CooperationPodiumCellController : public PodiumCellController {
    COMPONENT(CooperationPodiumCellController);

public:
    void SetPodiumData(const AnglerAwardModel& awardModel, int lastRank, FightingMode fightingMode) override;
    void PlayDirection() override;

private:
    static constexpr Color MvpEffectColor{1, 0, 0, 1}, NonMvpEffectColor{0, 0, 0, 1};

    Ref<GameObject> mvpObj, friendlyPointObj;
    Ref<Text> friendlyPointLabel;
    std::vector<Ref<Text>> labelEffectShadows;
    std::optional<AnglerAwardModel> _awardModel;
};

class MatchAwardsCeremonyController : public SubViewController {
    COMPONENT(MatchAwardsCeremonyController);
};

/// Offers the shop, another cast or the way out. Parameter: "fsm".
class FightingFailPopupController : public PopupController {
    COMPONENT(FightingFailPopupController);

protected:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;

private:
    Ref<Button> _shopButton, _retryButton, _exitButton;
    Ref<Fighting::FightingFsm> _fsm;
};

}  // namespace Lurewick
