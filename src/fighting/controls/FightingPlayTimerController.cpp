/*
 * Runs the round's clock from push to the Result state. A one-second timer calls Tick, which
 * lowers RemainTime, while in a match the value comes from outside through SetRemainTime.
 * WatchTime observes RemainTime and turns its last seconds into a warning, a countdown and finally
 * SetTimeOver. Setting TimeOver locks the fight, shows the notification and, except in a match,
 * leads to Result two seconds later. With a fish still being fought, isLastFighting holds that
 * ending back.
 */
#include "fighting/controls/FightingPlayTimerController.h"

#include "BaseFrame/UI/Images.h"
#include "fighting/anglers/AnglerFishingController.h"
#include "fighting/controls/ControlKit.h"
#include "fighting/controls/FightingStateMentionController.h"
#include "fighting/states/FightingFsm.h"
#include "kit/VibratorHelper.h"
#include "state/match/MatchViewModel.h"

namespace Lurewick::Fighting {
namespace {

constexpr int WarningTime = 10;
constexpr int CountedSeconds = 3;
constexpr float WarningShownSeconds = 2;
constexpr float ResultDelay = 2;

/// False when it is not the top view.
bool CloseFailurePopup() {
    if (!FlowNavigationHelper::IsTopMostView(Popup::FishingFailure)) return false;
    FlowNavigationHelper::Pop();
    return true;
}

}  // namespace

DESCRIBE(FightingPlayTimerController, SubViewController) {
    BIND(minutes10Image, minutes1Image, seconds10Image, seconds1Image, digitalNumObj, injuryTimeObj, startTime);
    BIND(remainLastInfo, textRemainLast, warningTimeBg, warningLight, finishObj);
}

void FightingPlayTimerController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    DrawTime(0);
    RemainTime = startTime;
    // TimeOver and RemainTime are reset before WatchTime subscribes, so the last round's end is
    // not announced again.
    TimeOver.Set(false);
    _durationTime = 0;
    _isLocked = false;
    HideLastSeconds();
    finishObj->SetActive(false);
    warningTimeBg->SetActive(false);
    _playTimeOverNotification->SetActive(false);
    WatchTime();
}

void FightingPlayTimerController::WatchTime() {
    const Owner pushed = UntilPopped();
    const auto timeOver = TimeOver.Where([](bool isOver) { return isOver; });
    // Held in a member of its own so that MatchResultHandler can cancel the announcement and leave
    // the other subscriptions alone.
    _timeOverDisposable = timeOver.Subscribe(pushed, [this] { AnnounceTimeOver(); });
    timeOver.Delay(ResultDelay).Subscribe(pushed, [this] {
        // A match reaches Result through MatchResultHandler, once the ranking is there.
        if (_fightingVm->Mode == FightingMode::Match) return;
        _playTimeOverNotification->SetActive(false);
        _fightingFsm->ChangeState(FightingState::Result);
    });

    const auto remaining = Watch([this] { return RemainTime; });
    // First() allows one warning for each push, even if added time lets the clock pass 10 again.
    remaining.Where([](int seconds) { return seconds == WarningTime; }).First().Subscribe(pushed, [this] {
        WarnOfEnd();
    });
    remaining.Subscribe(pushed, [this](int seconds) {
        if (seconds <= CountedSeconds) CountLastSecond(seconds);
    });
    _fightingFsm->CurrentState.Subscribe(pushed, [this](FightingState state) {
        if (state == FightingState::Landing) HideLastSeconds();
        if (state == FightingState::Result) PopAndHide();
    });
}

void FightingPlayTimerController::OnPop() {
    if (Pushed) _fightingVm->Analytics.PlayTime = _durationTime;
    SubViewController::OnPop();
}

void FightingPlayTimerController::StartTimer() {
    if (!IsActiveSelf()) return;
    Show();
    injuryTimeObj->SetActive(false);
    digitalNumObj->SetActive(true);
    Resume();
    // A second timer would take two seconds off the clock every second, so a running one is only
    // resumed.
    if (_timerDisposable.IsActive()) return;
    _timerDisposable = Timer::Every(1, 1, UntilPopped(), [this, secondsRun = 1]() mutable { Tick(secondsRun++); });
    // The timer's own first call comes a second later. This one draws the clock at once and takes
    // the first second: 180 becomes 179, shown as 02:59.
    Tick(0);
}

void FightingPlayTimerController::Tick(int secondsRun) {
    const FightingMode mode = _fightingVm->Mode;
    if (mode == FightingMode::Match) return;
    if (!_isLocked) {
        _durationTime = secondsRun;
        if (RemainTime > 0 && --RemainTime == 0) {
            const bool isFighting = _fightingFsm->CurrentState.Value() == FightingState::Play;
            // Must come before SetTimeOver, which sees isLastFighting and then only hides the
            // countdown. A tournament gets no injury time, so there the same call ends the round.
            if (isFighting && mode != FightingMode::Tournament) BeginInjuryTime();
            SetTimeOver();
        }
    }
    DrawTime(RemainTime);
}

void FightingPlayTimerController::BeginInjuryTime() {
    _fightingVm->isLastFighting = true;
    injuryTimeObj->SetActive(true);
    digitalNumObj->SetActive(false);
    Resolve<FightingStateMentionController>().SetMention(eFightingStateMentionType::InjuryTime);
}

void FightingPlayTimerController::Pause() {
    if (SharesTheClock(_fightingVm->Mode)) return;
    _isLocked = true;
    digitalNumObj->Play("Held");
}

void FightingPlayTimerController::Resume() {
    _isLocked = false;
    digitalNumObj->Play("Running");
}

void FightingPlayTimerController::SetTimeOver() {
    // The popup is tried first on purpose of order: if it was open and got closed, the round ends
    // even in injury time.
    if (!CloseFailurePopup() && _fightingVm->isLastFighting) return HideLastSeconds();
    // Both Tick and CountLastSecond can arrive here for the same zero, so the second call must do
    // nothing.
    if (TimeOver.Value()) return;

    TimeOver.Set(true);
    // Silences the buses before the horn is played; the other way round the horn would be cut off
    // as well.
    AudioHelper::StopBusAll();
    _fightingVm->Tension.Locked = true;
    _fightingVm->Fish.DistanceLocked = true;
    Replay(finishObj);
    AudioHelper::Play(Fx::fx_ui_counthorn);
}

void FightingPlayTimerController::AnnounceTimeOver() {
    VibratorHelper::Cancel();
    _playTimeOverNotification->SetActive(true);
    if (auto* anglers = TryResolve<AnglerFishingController>()) anglers->GameOver();
}

void FightingPlayTimerController::MatchResultHandler(const RankInfo& rankInfo) {
    Resolve<MatchViewModel>().SetResultRankInfo(rankInfo);
    // From here on a time over no longer brings up the notification that is hidden below.
    _timeOverDisposable.Dispose();
    CloseFailurePopup();
    _playTimeOverNotification->SetActive(false);
    _fightingFsm->ChangeState(FightingState::Result);
}

// One second above the warning, so the next tick still runs through the whole ending: warning,
// countdown, time over.
void FightingPlayTimerController::SetCheatTimeOver() { RemainTime = WarningTime + 1; }

void FightingPlayTimerController::SetRemainTime(int remainTime) {
    RemainTime = remainTime;
    // Drawn here because Tick returns early in a match and would not refresh the digits.
    DrawTime(remainTime);
}

void FightingPlayTimerController::DrawTime(int seconds) {
    const auto draw = [](const Ref<AtlasImage>& image, int digit) {
        image->SetSpriteName(Format("DigiNum_{0}", digit));
    };
    // Negative time is drawn as zero. For 179 the digits are 0, 2, 5 and 9; from 6000 seconds on
    // the tens of minutes start again at 0.
    seconds = std::max(seconds, 0);
    draw(minutes10Image, seconds / 600 % 10);
    draw(minutes1Image, seconds / 60 % 10);
    draw(seconds10Image, seconds % 60 / 10);
    draw(seconds1Image, seconds % 10);
}

void FightingPlayTimerController::WarnOfEnd() {
    warningTimeBg->SetActive(true);
    ShowLastSeconds(WarningTime);
    // The text is gone again at about 8 seconds, well before the countdown at 3. The warning
    // background stays until the next push.
    Timer::After(WarningShownSeconds, UntilPopped(), [this] { HideLastSeconds(); });
}

void FightingPlayTimerController::CountLastSecond(int seconds) {
    if (_fightingVm->isLastFighting) return;
    // A fish on the line will have its injury time: there is no hurry.
    const bool isFighting = _fightingFsm->CurrentState.Value() == FightingState::Play;
    // This also covers zero, where Tick has already decided on injury time. Modes that share the
    // clock go on and count down even during a fight.
    if (isFighting && !SharesTheClock(_fightingVm->Mode)) return HideLastSeconds();

    if (seconds > 0) {
        ShowLastSeconds(seconds);
        AudioHelper::Play(Fx::fx_ui_countdown);
    } else {
        HideLastSeconds();
        // In a match this is the way to time over, since Tick does not count there.
        SetTimeOver();
    }
}

void FightingPlayTimerController::ShowLastSeconds(int seconds) {
    textRemainLast->SetText(Format(LocalizeHelper::FromUI("SUI000077"), seconds));
    Replay(remainLastInfo);
    warningLight->SetActive(true);
}

void FightingPlayTimerController::HideLastSeconds() {
    remainLastInfo->SetActive(false);
    warningLight->SetActive(false);
}

}  // namespace Lurewick::Fighting
