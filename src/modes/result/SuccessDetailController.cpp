/*
 * Presents a landed fish and leads on to the next cast. A push takes the catch from the fighting
 * view model and hides what is to be revealed; the show then starts the mode's own direction
 * routine, which brings in name, length, weight, marks and last the continue button. The base
 * class supplies the small steps, and the derived overlays put them in order. The overlays with
 * record cards also wait until the success request is complete before they fill and reveal
 * anything. `_isInstant` is read by the steps and drops their pauses.
 */
#include "modes/result/SuccessDetailController.h"

#include "MasterData/FishTables.h"
#include "engine/animation/Animator.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "fighting/scene/BirdFlock.h"
#include "fighting/scene/FightingFishController.h"
#include "fighting/states/FightingFsm.h"
#include "kit/FishUnitTool.h"
#include "kit/VibratorHelper.h"
#include "kit/ViewKit.h"
#include "screens/collection/CampaignRecordController.h"
#include "state/PlayerViewModel.h"
#include "state/avatar/AvatarViewModel.h"
#include "state/cooperation/CooperationViewModel.h"
#include "state/fight/FightingViewModel.h"
#include "state/friends/FriendViewModel.h"
#include "state/mission/MissionDisplay.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {
namespace {

/// A fish below this many metres is marked as cute.
constexpr float LovelyLength = 0.2f;
// OnShow starts the routine under this name and OnPop stops it by the same one, so the two must
// agree.
constexpr const char* DirectionRoutine = "CoPlayDirection";

}  // namespace

// Without an offer nothing happens. The popup is pushed only when AddAccidentalMission hands back
// a model, so an offer that was not taken stays silent.
void AnnounceAccidentalMission(const std::optional<Packet::Common::AccidentalMissionData>& offer) {
    if (!offer) return;
    if (const auto model = Resolve<MissionViewModel>().AddAccidentalMission(*offer))
        FlowNavigationHelper::PushPopup(Popup::MissionNotification, {{"model", MissionStatusModelPtr(model)}});
}

DESCRIBE(SuccessMultiFishInfo, Component) { BIND(canvasGroup, textTitle, listObj, textLength, textWeight); }

// Both switching on and switching off leave the alpha at 0. The running fade is killed first,
// since a fade left from an earlier entrance would go on raising the alpha after the reset.
void SuccessMultiFishInfo::SetActive(bool active) {
    Component::SetActive(active);
    KillTweens(canvasGroup);
    canvasGroup->SetAlpha(0);
}

// Hides all the rows first, because the loop below only ever switches rows on and a larger earlier
// catch would otherwise leave some behind. With one fish or none the whole block stays off.
void SuccessMultiFishInfo::SetFishList(const std::vector<Packet::Common::FishSizeData>& fishList) {
    SetActiveSafe(listObj, false);
    SetActive(fishList.size() > 1);
    if (fishList.size() < 2) return;
    textTitle->SetText(LocalizeHelper::FromUI(fishList.size() == 2 ? "SUI000347" : "SUI000348"));
    // Row n shows fish n + 1, as fish 0 has the main labels. Three fish fill rows 0 and 1; with
    // more fish than rows the rest are left out.
    for (std::size_t row = 0; row < listObj.size() && row + 1 < fishList.size(); ++row) {
        listObj[row]->SetActive(true);
        textLength.at(row)->SetText(FishUnitTool::ToFishLengthString(fishList[row + 1].fish_length));
        textWeight.at(row)->SetText(FishUnitTool::ToWeightString(fishList[row + 1].fish_weight));
    }
}

void SuccessMultiFishInfo::SkipAniForBroadcastSkip() { canvasGroup->SetAlpha(1); }

/// The title and the rows have their places at x = 0.
void SuccessMultiFishInfo::SlideIn(float fromX, float toX) {
    constexpr float FadeSeconds = 0.5f, SlideSeconds = 0.3f, RowDelay = 0.1f;
    TweenFade(canvasGroup, 1, FadeSeconds);
    // The calls of `slide` share this delay. The title starts at 0 s, the first row at 0.1 s and
    // the second at 0.2 s, so with two rows the last one arrives at 0.5 s, together with the end
    // of the fade.
    float delay = 0;
    const auto slide = [&](RectTransform* line) {
        KillTweens(line);
        // The line jumps to its start at once, before its delay has run, so that it does not wait
        // in the place where an earlier entrance left it.
        SetAnchoredPositionX(line, fromX);
        TweenAnchoredPosition(line, Axis::X, toX, SlideSeconds).SetDelay(delay);
        delay += RowDelay;
    };
    slide(textTitle->GetRectTransform());
    for (const auto& row : listObj) slide(RectTransform::Of(row.Get()));
}

DESCRIBE(SuccessDetailController, SubViewController) {
    BIND(statusGroupTween, targetFishStampTween, fishNameText, fishNameTween, lengthText, lengthTween, weightText,
         weightTween, continueButton, continueButtonTween, fishTouchEventButton, lovelySuccessObject,
         successMultiFishInfo);
}

void SuccessDetailController::OnCreate() {
    SubViewController::OnCreate();
    OnClick(continueButton, this, Fx::fx_btn_sub, &Self::ContinueButton_Click);
    fishTouchEventButton->OnClick.Subscribe(this, [this] { FishTouch_Click(); });
    lovelySuccessObject->SetActive(false);
}

void SuccessDetailController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    _birdFlock = Scenes::FindComponent<Fighting::BirdFlock>();
    // Must come before ResetUiElements, which writes its labels from the `_bitFishInfo` set here.
    SetBitFishInfo();
    ResetUiElements();
}

void SuccessDetailController::OnShow() {
    SubViewController::OnShow();
    AudioHelper::Play(Fx::fx_env_sea);
    AudioHelper::Play(Fx::fx_env_seagull);
    ScareBirds();
    // CoPlayDirection is virtual, so this runs the presentation of the mode at hand.
    StartRoutine(CoPlayDirection(), DirectionRoutine);
}

void SuccessDetailController::OnPop() {
    SubViewController::OnPop();
    // A direction may still be in a pause or waiting for the server's answer. Stopping it keeps it
    // from revealing things on an overlay that has been popped.
    StopRoutine(DirectionRoutine);
}

void SuccessDetailController::SetBitFishInfo() {
    const Fighting::BiteFishInfo& fish = FightingVm->BittenFish();
    // The routine reads the catch long after this method has returned, so the pointer is kept in a
    // member rather than relying on the local reference.
    _bitFishInfo = FightingVm->BiteFishInfo;
    // A fish of 0.19 m gets the mark, one of 0.21 m does not.
    IsLovelySuccess = fish.Length < LovelyLength;
    IsTargetFish = fish.IsGoalFish;
    successMultiFishInfo->SetFishList(fish.fishes);
}

// The labels get their final text here and are merely switched off, so revealing one later needs
// no data. Overrides call the base version first and then hide their own parts.
void SuccessDetailController::ResetUiElements() {
    fishNameText->SetText(LocalizeHelper::FromName(_bitFishInfo->Fish->NameTerm));
    lengthText->SetText(FishUnitTool::ToFishLengthString(_bitFishInfo->Length));
    weightText->SetText(FishUnitTool::ToWeightString(_bitFishInfo->Weight));
    for (const auto& text : {fishNameText, lengthText, weightText}) text->SetEnabled(false);
    lovelySuccessObject->SetActive(false);
    continueButton->SetActive(false);
    targetFishStampTween->SetActive(false);
}

void SuccessDetailController::ContinueButton_Click() {
    // A touch just before the click may have left this sound playing; it should not run on into
    // the next cast.
    AudioHelper::Stop(Fx::fx_fish_touch);
    Fsm->ChangeState(FightingState::Ready);
}

void SuccessDetailController::ScareBirds() {
    if (_birdFlock) _birdFlock->ScareAll();
}

void SuccessDetailController::FishTouch_Click() {
    ScareBirds();
    VibratorHelper::LandingFishTouch();
    // The fish controller can be absent; the touch then still scares the birds, vibrates and
    // splashes.
    if (FightingVm->FishController) FightingVm->FishController->SuccessStruggle();
    // Stopping first lets quick taps restart the sound instead of layering it.
    AudioHelper::Stop(Fx::fx_fish_touch);
    AudioHelper::Play(Fx::fx_fish_touch);
    Fsm->SetActiveWaterSplash(true);
}

Routine SuccessDetailController::Pause(float seconds) {
    if (!_isInstant) co_await Delay(seconds);
}

// The object is activated before its tweens are driven. In instant mode they are completed, which
// puts everything at its end position; otherwise they play from the start.
void SuccessDetailController::Reveal(TweenAnimation* tween) {
    tween->SetActive(true);
    if (_isInstant) {
        tween->DOCompleteAll();
    } else {
        tween->DORestartAll();
    }
}

// ResetUiElements disables the text itself and not just its tween, so both have to be brought
// back.
void SuccessDetailController::Reveal(Text* text, TweenAnimation* tween) {
    text->SetEnabled(true);
    Reveal(tween);
}

// Callers await this, so two stamps in a row land 0.2 s apart instead of together.
Routine SuccessDetailController::CoStamp(Ref<TweenAnimation> stamp) {
    stamp->SetActive(true);
    stamp->DORestartAll();
    AudioHelper::Play(Fx::fx_ui_mark);
    co_await Pause(LongPause);
}

// An ordinary fish ends the step at once, without costing the pause.
Routine SuccessDetailController::CoLovelyMark() {
    if (!IsLovelySuccess) co_return;
    lovelySuccessObject->SetActive(true);
    AudioHelper::Play(Fx::fx_ui_cutesize);
    co_await Pause(LongPause);
}

void SuccessDetailController::ShowContinueButton() {
    continueButton->SetActive(true);
    continueButton->SetInteractable(true);
    Reveal(continueButtonTween);
}

// Status group at 0 s, name at 2.0 s, length at 2.1 s, weight at 2.3 s. Without marks the button
// follows at 2.7 s; the stamp and the cute mark add 0.2 s each, which makes it 3.1 s with both.
Routine SuccessDetailController::CoPlayPlainDirection() {
    Reveal(statusGroupTween);
    co_await Pause(AdmireSeconds);
    Reveal(fishNameText, fishNameTween);
    co_await Pause(ShortPause);
    // The further fish slide from x = 0 to -50 while the length appears.
    if (_bitFishInfo->fishes.size() > 1) successMultiFishInfo->StartAniForMatch();
    Reveal(lengthText, lengthTween);
    co_await Pause(LongPause);
    Reveal(weightText, weightTween);
    co_await Pause(LongPause);
    if (IsTargetFish) co_await CoStamp(targetFishStampTween);
    co_await CoLovelyMark();
    co_await Pause(LongPause);
    ShowContinueButton();
}

DESCRIBE(MatchSuccessDetailController, SuccessDetailController) {}

void MatchSuccessDetailController::ResetUiElements() {
    SuccessDetailController::ResetUiElements();
    // The base version leaves the status group alone, so its tweens are put back to their start
    // here; otherwise the group of the last catch would stand finished before its entrance.
    statusGroupTween->DORewindAll();
}

DESCRIBE(TournamentSuccessDetailController, SuccessDetailController) {}

DESCRIBE(SinglePlaySuccessDetailController, SuccessDetailController) {
    BIND(statusGroupObject, achieveStampTween, recordBackgroundTween, friendBestRecord, areaBestRecord, fishBestRecord,
         friendBestRecordTween, areaBestRecordTween, fishBestRecordTween, newRecordAnim);
}

void SinglePlaySuccessDetailController::OnHid() {
    SuccessDetailController::OnHid();
    // Switches off the splash that touching the fish has switched on.
    Fsm->SetActiveWaterSplash(false);
    newRecordAnim->SetActive(false);
}

void SinglePlaySuccessDetailController::ResetUiElements() {
    SuccessDetailController::ResetUiElements();
    SetActiveSafe(std::vector{recordBackgroundTween, achieveStampTween, friendBestRecordTween, areaBestRecordTween,
                              fishBestRecordTween},
                  false);
    newRecordAnim->SetActive(false);
    statusGroupObject->SetActive(false);
}

// The success request runs while the fish is admired. After the two seconds the loop looks once a
// frame whether it is complete, also in instant mode, because the steps that follow read
// Rewards().
Routine SinglePlaySuccessDetailController::CoPlayDirection() {
    if (!_isInstant) AudioHelper::Play(Fx::fx_ui_fish_result);
    co_await Pause(AdmireSeconds);
    while (!FightingVm->IsSuccessRequestCompleted) co_await NextFrame();
    // The cards are filled before CoPlayRecords reveals them.
    SetSocialRecord();
    SetAccidentalMission();
    co_await CoPlayRecords();
    co_await CoPlayGains();
    co_await CoPlayMarks();
    co_await Pause(LongPause);
    ShowButtons();
}

// Status group at 0 s, background at 0.1 s, friend card and name at 0.2 s, area card at 0.3 s, own
// card and length at 0.4 s, weight at 0.6 s. The step ends at 0.8 s.
Routine SinglePlaySuccessDetailController::CoPlayRecords() {
    statusGroupObject->SetActive(true);
    Reveal(statusGroupTween);
    co_await Pause(ShortPause);
    if (_bitFishInfo->fishes.size() > 1)
        _isInstant ? successMultiFishInfo->SkipAniForBroadcastSkip() : successMultiFishInfo->StartAniForBroadcast();
    Reveal(recordBackgroundTween);
    co_await Pause(ShortPause);
    Reveal(friendBestRecordTween);
    Reveal(fishNameText, fishNameTween);
    co_await Pause(ShortPause);
    Reveal(areaBestRecordTween);
    co_await Pause(ShortPause);
    Reveal(fishBestRecordTween);
    Reveal(lengthText, lengthTween);
    co_await Pause(LongPause);
    Reveal(weightText, weightTween);
    co_await Pause(LongPause);
}

Routine SinglePlaySuccessDetailController::CoPlayMarks() {
    if (IsTargetFish) co_await CoStamp(targetFishStampTween);
    if (_isTargetAchieve) co_await CoStamp(achieveStampTween);
    // The own record may be missing, and then there is no new record to celebrate. No pause
    // follows the animation, so the cute mark comes in with it.
    if (const auto& mine = Rewards().MyFishingRecord; mine && mine->is_new) {
        AudioHelper::Play(Fx::fx_ui_event);
        newRecordAnim->SetActive(true);
    }
    co_await CoLovelyMark();
}

void SinglePlaySuccessDetailController::SetSocialRecord() {
    const auto& mine = Rewards().MyFishingRecord;
    const auto& area = Rewards().AreaBestFishRecord;
    const auto& friends = Rewards().FriendFishRecord;
    // Builds a card from the player's own name, country and avatar. It serves the own card, and
    // the friend card when the player leads there.
    const auto showMine = [&](CampaignRecordController* card, bool amongFriends) {
        const auto& player = Resolve<PlayerViewModel>();
        card->Setup(mine, EpisodeName(), player.NickName().Value(), player.UserCountryCode,
                    Resolve<AvatarViewModel>().MyAvatar, amongFriends);
    };
    showMine(fishBestRecord, false);
    areaBestRecord->Setup(area, EpisodeName(), false);

    // When the area's best belongs to a friend, that record fills the friend card as well.
    // Otherwise the player takes the card if no friend has a record or the friend's fish is
    // shorter: 0.5 m beats 0.4 m, while a tie leaves the friend in place. With no record on either
    // side the empty friend record is passed on.
    if (area && Resolve<FriendViewModel>().IsFriend(area->nickname)) {
        friendBestRecord->Setup(area, EpisodeName(), true);
    } else if (mine && (!friends || friends->fish_length < mine->fish_length)) {
        showMine(friendBestRecord, true);
    } else {
        friendBestRecord->Setup(friends, EpisodeName(), true);
    }
}

void SinglePlaySuccessDetailController::SetAccidentalMission() {
    AnnounceAccidentalMission(Rewards().AccidentalMissionData);
}

DESCRIBE(CooperationSuccessDetailController, SinglePlaySuccessDetailController) { BIND(nowStateTween, nowStateLabel); }

// Hands out the view model's own box and not a copy, so the references that SetSocialRecord takes
// from it do not dangle.
const FightingRewards& CooperationSuccessDetailController::Rewards() const { return _cooperationVm->RewardBox; }

std::string CooperationSuccessDetailController::EpisodeName() const { return _cooperationVm->GetSelectedEpisodeName(); }

void CooperationSuccessDetailController::SetBitFishInfo() {
    SinglePlaySuccessDetailController::SetBitFishInfo();
    // Decides whether CoPlayMarks adds the second stamp.
    _isTargetAchieve = _cooperationVm->Analytics.IsNowTargetAchieve;
}

void CooperationSuccessDetailController::ResetUiElements() {
    SinglePlaySuccessDetailController::ResetUiElements();
    nowStateTween->SetActive(false);
    nowStateLabel->SetText(_cooperationVm->NowMissionString());
}

// Awaits nothing, so the marks follow directly on the state label's entrance. The `co_return` is
// what makes this a coroutine.
Routine CooperationSuccessDetailController::CoPlayGains() {
    Reveal(nowStateTween);
    co_return;
}

}  // namespace Lurewick
