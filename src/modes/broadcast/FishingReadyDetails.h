#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"
#include "engine/reactive/ReactiveProperty.h"
#include "modes/ReadyFitnessDetail.h"

namespace Engine {
class Slider;
class Text;
class TweenAnimation;
}  // namespace Engine

// The panels of the fishing-ready page. The other modes' ready pages use the goal fish and the supporters too.
namespace Lurewick {

class EpisodeViewModel;
class ShowFishDisplayController;
class StatusViewModel;
class SupporterCellBaseController;
class SupporterViewModel;

/// `<goalFish>`: the round's goal fish, to turn and to tap.
class FishingReadyGoalFishDetail : public SubViewController {
    COMPONENT(FishingReadyGoalFishDetail);

public:
    Task<> PrepareAsync(int fishIndex);
    void DeInitialize();

protected:
    void OnPush(Parameters parameters) override;

private:
    Ref<ShowFishDisplayController> fishDisplay;
    Ref<TweenAnimation> tweenAnimation;
};

/// `<supporterList>`: the supporters in their three slots, and the way to change them.
class SupporterListDetail : public SubViewController {
    COMPONENT(SupporterListDetail);

public:
    virtual void SetEquippedSupporters();

protected:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    virtual void ClickChangeSupporter();

    std::vector<Ref<SupporterCellBaseController>> supporterSlotCells;
    Ref<Button> changeSupporterButton;
    Inject<SupporterViewModel> SupporterVm;
};

/// Opens the roster with those who suit the goal fish first.
class FishingReadySupporterDetail : public SupporterListDetail {
    COMPONENT(FishingReadySupporterDetail);

protected:
    void OnCreate() override;
    void ClickChangeSupporter() override;

private:
    static constexpr const char* McBackgroundImageName = "Support_image_green";
    static constexpr const char* ProBackgroundImageName = "Support_image_blue";
    static constexpr const char* LockBackgroundImageName = "Support_image_gray";
};

/// The selected round, and how the player's skill and rod measure up to it.
class FishingReadyInfoDetail : public SubViewController {
    COMPONENT(FishingReadyInfoDetail);

public:
    void CheckState();

    ReadyPageAlertState AlertState{};

protected:
    void OnPush(Parameters parameters) override;

private:
    Ref<Text> episodeText, roundText, targetFishText, goalText;
    Ref<ReadyFitnessDetail> fitnessDetail;
    Inject<EpisodeViewModel> _episodeVm;
};

/// Sets how many fish a continuity run is to take.
class FishingReadyContinuityDetail : public SubViewController {
    COMPONENT(FishingReadyContinuityDetail);

public:
    ReactiveProperty<int> ContinuityCount;

protected:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnShow() override;

private:
    /// For a whole day, and what is left of that.
    int MaxCount() const;
    int RemainCount() const;
    int MinCount() const { return std::min(1, RemainCount()); }
    void SetCount(int count);
    void UpdateDisplay(int count);

    Ref<Slider> countSettingSlider;
    Ref<Button> minusButton, plusButton;
    Ref<Text> continuityCountLabel, remainTimeLabel;
    Ref<RectTransform> tweenTarget;
    Inject<EpisodeViewModel> _episodeVm;
    Inject<StatusViewModel> _statusVm;
};

}  // namespace Lurewick
