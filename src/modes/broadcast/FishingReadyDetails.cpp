/*
 * Fills the panels of the ready page from the selected round, the equipped supporters and the
 * player's status. The info, supporter and continuity panels redraw in OnPush, and the page calls
 * CheckState and SetEquippedSupporters again when gear or supporters may have changed. In the
 * continuity panel ContinuityCount holds the choice: buttons and slider go through SetCount, which
 * clamps, and the subscription made in OnPush redraws. A round must be selected before the info
 * panel is pushed, since it reads SelectedRoundModel without a check.
 */
#include "modes/broadcast/FishingReadyDetails.h"

#include "BaseFrame/Utility/TextExtension.h"
#include "MasterData/FishTables.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/host/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"
#include "kit/ColorHelper.h"
#include "kit/ViewKit.h"
#include "online/TimeTool.h"
#include "screens/collection/ShowFishDisplayController.h"
#include "screens/supporter/SupporterCells.h"
#include "state/StatusViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {

DESCRIBE(FishingReadyGoalFishDetail, SubViewController) { BIND(fishDisplay, tweenAnimation); }

Task<> FishingReadyGoalFishDetail::PrepareAsync(int fishIndex) {
    return fishDisplay->DisplayFish(MasterData::Fish::Manager.GetItemByIndex(fishIndex)->ModelName, true, true);
}

void FishingReadyGoalFishDetail::DeInitialize() { fishDisplay->DeInitialize(); }

void FishingReadyGoalFishDetail::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    tweenAnimation->DORestartAll();
}

DESCRIBE(SupporterListDetail, SubViewController) { BIND(supporterSlotCells, changeSupporterButton); }

void SupporterListDetail::OnCreate() {
    SubViewController::OnCreate();
    // The pointer names a virtual method, so a click in a derived panel runs that panel's
    // override.
    OnClick(changeSupporterButton, this, Fx::fx_btn_common, &Self::ClickChangeSupporter);
}

void SupporterListDetail::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    SetEquippedSupporters();
}

void SupporterListDetail::SetEquippedSupporters() {
    const SupporterModelList models = SupporterVm->GetAllEquippedSupporterConfirmModels();
    // The shorter of the two lists sets the end: with two models and three cells, only cells 0 and
    // 1 are written.
    for (std::size_t i = 0; i < std::min(models.size(), supporterSlotCells.size()); ++i)
        supporterSlotCells[i]->SetForceInputSupporterData(models[i]);
}

void SupporterListDetail::ClickChangeSupporter() { FlowNavigationHelper::PushPage(Page::Supporter); }

DESCRIBE(FishingReadySupporterDetail, SupporterListDetail) {}

void FishingReadySupporterDetail::OnCreate() {
    SupporterListDetail::OnCreate();
    for (const auto& cell : supporterSlotCells)
        cell->SetImageNames(McBackgroundImageName, ProBackgroundImageName, LockBackgroundImageName);
}

void FishingReadySupporterDetail::ClickChangeSupporter() {
    FlowNavigationHelper::PushPage(Page::Supporter, {{"recommend", true}});
}

DESCRIBE(FishingReadyInfoDetail, SubViewController) {
    BIND(episodeText, roundText, targetFishText, goalText, fitnessDetail);
}

void FishingReadyInfoDetail::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    episodeText->SetText(_episodeVm->GetSelectedEpisodeName());
    roundText->SetText(Format(LocalizeHelper::FromUI("SUI000034"), _episodeVm->SelectedRoundModel->Data->Round));
    targetFishText->SetText(LocalizeHelper::FromName(_episodeVm->GetSelectedEpisodeRoundGoalFishData()->NameTerm));
    goalText->SetText(_episodeVm->GetRoundBadgeConditionString());
    CheckState();
}

void FishingReadyInfoDetail::CheckState() {
    const MasterData::EpisodeRound* round = _episodeVm->SelectedRoundModel->Data;
    // The page reads AlertState after this call, so the result is stored as well as shown.
    AlertState = fitnessDetail->Show(round->GoalFishIndex, round->RoundDifficulty);
}

DESCRIBE(FishingReadyContinuityDetail, SubViewController) {
    BIND(countSettingSlider, minusButton, plusButton, continuityCountLabel, remainTimeLabel, tweenTarget);
}

void FishingReadyContinuityDetail::OnCreate() {
    SubViewController::OnCreate();
    OnClick(minusButton, this, Fx::None, [this] { SetCount(ContinuityCount.Value() - 1); });
    OnClick(plusButton, this, Fx::None, [this] { SetCount(ContinuityCount.Value() + 1); });
}

int FishingReadyContinuityDetail::MaxCount() const {
    // Health points raise the total: with a base of 20 and 2 a point, 5 points would give 30.
    const int health = _statusVm->UserStatusModel.GetTotalStatusValue(MasterData::OptionType::HealthIncrease);
    return EpisodeViewModel::BaseContinuityFishingCount + health * EpisodeViewModel::AdditionalCountByHealthPoint;
}

int FishingReadyContinuityDetail::RemainCount() const {
    // Never below 0, which keeps MinCount at 0 or 1 and never above this value, as std::clamp in
    // SetCount requires.
    return std::max(0, MaxCount() - _episodeVm->ContinuityFishingModel.RemainFishingCount);
}

void FishingReadyContinuityDetail::SetCount(int count) {
    // With 8 left, 0 becomes 1 and 9 becomes 8; with none left, every input becomes 0.
    ContinuityCount.Set(std::clamp(count, MinCount(), RemainCount()));
}

void FishingReadyContinuityDetail::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    countSettingSlider->SetMinValue(static_cast<float>(MinCount()));
    countSettingSlider->SetMaxValue(static_cast<float>(RemainCount()));
    // A count kept from an earlier push is brought into the present range before the display
    // starts to follow it.
    SetCount(ContinuityCount.Value());
    ContinuityCount.Subscribe(UntilPopped(), [this](int count) { UpdateDisplay(count); });
    // The cast drops the fraction, so 3.9 gives 3.
    countSettingSlider->OnValueChanged.Subscribe(UntilPopped(),
                                                 [this](float value) { SetCount(static_cast<int>(value)); });
}

void FishingReadyContinuityDetail::UpdateDisplay(int count) {
    const auto small = [](const std::string& text, const char* color) {
        return AddTag(AddTag(text, "color", color), "size", "28");
    };
    // With nothing left the minimum, the count and the maximum are all 0, so both buttons go dead.
    minusButton->SetInteractable(MinCount() < count);
    plusButton->SetInteractable(count < RemainCount());
    // Without notify, or the slider would call back into SetCount from within its own update.
    countSettingSlider->SetValueWithoutNotify(static_cast<float>(count));
    const std::string limit = Format("/{0}{1}", RemainCount(), LocalizeHelper::FromUI("SUI000379"));
    // With 3 chosen of 12 left this shows a large 3 and a small /12 with its localized suffix.
    continuityCountLabel->SetText(RemainCount() < 1 ? small("0/0", ColorHelper::NotEnoughCode)
                                                    : Format("{0}{1}", count, small(limit, "#FFFF7D")));
    const double seconds = static_cast<double>(count) * EpisodeViewModel::ContinuityProgressDefaultSeconds;
    remainTimeLabel->SetText(TimeTool::ToHHmmss(TimeSpan::FromSeconds(seconds)));
}

void FishingReadyContinuityDetail::OnShow() {
    constexpr float SlideSeconds = 0.5f;
    SubViewController::OnShow();
    // A slide still running would fight the new one over the position. The panel then starts one
    // screen width to the left and moves to 0.
    KillTweens(tweenTarget);
    SetAnchoredPositionX(tweenTarget, -Screen::Size().x);
    TweenAnchoredPosition(tweenTarget, Axis::X, 0, SlideSeconds);
}

}  // namespace Lurewick
