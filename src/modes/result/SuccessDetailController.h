#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"
#include "state/fight/BiteFishInfo.h"

namespace Engine {
class Animator;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Lurewick {

class CampaignRecordController;
class CooperationViewModel;
class FightingViewModel;
struct FightingRewards;
namespace Fighting {
class BirdFlock;
class FightingFsm;
}  // namespace Fighting

/// The further fish of a catch, as many as it has rows for.
class SuccessMultiFishInfo : public Component {
    COMPONENT(SuccessMultiFishInfo);

public:
    /// It stays invisible until one of the entrances.
    void SetActive(bool active);
    /// The first fish is the overlay's own.
    void SetFishList(const std::vector<Packet::Common::FishSizeData>& fishList);
    void StartAniForBroadcast() { SlideIn(SlideDistance, 0); }
    void StartAniForMatch() { SlideIn(0, -SlideDistance); }
    void SkipAniForBroadcastSkip();

private:
    static constexpr float SlideDistance = 50;

    void SlideIn(float fromX, float toX);

    Ref<CanvasGroup> canvasGroup;
    Ref<Text> textTitle;
    std::vector<Ref<GameObject>> listObj;
    std::vector<Ref<Text>> textLength, textWeight;
};

/// Presents a landed fish over the scene, and leads on to the next cast.
class SuccessDetailController : public SubViewController {
    COMPONENT(SuccessDetailController);

public:
    bool IsTargetFish = false;
    bool IsLovelySuccess = false;

protected:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnShow() override;
    void OnPop() override;
    virtual void SetBitFishInfo();
    virtual void ResetUiElements();
    virtual Routine CoPlayDirection() { co_return; }

    /// The presentation of the modes that show nothing but the fish.
    Routine CoPlayPlainDirection();
    // Steps. With `_isInstant`, nothing is waited for and things appear in their places.
    Routine Pause(float seconds);
    void Reveal(TweenAnimation* tween);
    void Reveal(Text* text, TweenAnimation* tween);
    Routine CoStamp(Ref<TweenAnimation> stamp);
    Routine CoLovelyMark();
    void ShowContinueButton();

    static constexpr float AdmireSeconds = 2, ShortPause = 0.1f, LongPause = 0.2f;

    Ref<TweenAnimation> statusGroupTween, targetFishStampTween, fishNameTween, lengthTween, weightTween,
        continueButtonTween;
    Ref<Text> fishNameText, lengthText, weightText;
    Ref<Button> continueButton;
    Ref<SuccessMultiFishInfo> successMultiFishInfo;
    Inject<FightingViewModel> FightingVm;
    Inject<Fighting::FightingFsm> Fsm;
    Fighting::BiteFishPtr _bitFishInfo;
    bool _isInstant = false;

private:
    void ContinueButton_Click();
    void FishTouch_Click();
    void ScareBirds();

    Ref<Button> fishTouchEventButton;
    Ref<GameObject> lovelySuccessObject;
    /// The gulls on the boat, found again on each push; none where the scene has no flock.
    Ref<Fighting::BirdFlock> _birdFlock;
};

class MatchSuccessDetailController : public SuccessDetailController {
    COMPONENT(MatchSuccessDetailController);

protected:
    void ResetUiElements() override;
    Routine CoPlayDirection() override { return CoPlayPlainDirection(); }
};

class TournamentSuccessDetailController : public SuccessDetailController {
    COMPONENT(TournamentSuccessDetailController);

protected:
    Routine CoPlayDirection() override { return CoPlayPlainDirection(); }
};

/// What the broadcast and the cooperation overlay share: the server's answer to the catch, as three record cards.
class SinglePlaySuccessDetailController : public SuccessDetailController {
    COMPONENT(SinglePlaySuccessDetailController);

protected:
    void OnHid() override;
    void ResetUiElements() override;
    Routine CoPlayDirection() override;

    virtual const FightingRewards& Rewards() const = 0;
    virtual std::string EpisodeName() const = 0;
    /// What the mode shows between the fish's weight and the stamps.
    virtual Routine CoPlayGains() = 0;
    virtual void ShowButtons() { ShowContinueButton(); }

    bool _isTargetAchieve = false;

private:
    void SetSocialRecord();
    void SetAccidentalMission();
    Routine CoPlayRecords();
    Routine CoPlayMarks();

    Ref<GameObject> statusGroupObject;
    Ref<TweenAnimation> achieveStampTween, recordBackgroundTween;
    Ref<CampaignRecordController> friendBestRecord, areaBestRecord, fishBestRecord;
    Ref<TweenAnimation> friendBestRecordTween, areaBestRecordTween, fishBestRecordTween;
    Ref<Animator> newRecordAnim;
};

class CooperationSuccessDetailController : public SinglePlaySuccessDetailController {
    COMPONENT(CooperationSuccessDetailController);

protected:
    void SetBitFishInfo() override;
    void ResetUiElements() override;
    const FightingRewards& Rewards() const override;
    std::string EpisodeName() const override;
    Routine CoPlayGains() override;

private:
    Ref<TweenAnimation> nowStateTween;
    Ref<Text> nowStateLabel;
    Inject<CooperationViewModel> _cooperationVm;
};

/// Takes an accidental mission that the server has offered, if there is room for it, and tells the player.
void AnnounceAccidentalMission(const std::optional<Packet::Common::AccidentalMissionData>& offer);

}  // namespace Lurewick
