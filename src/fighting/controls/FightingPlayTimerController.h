#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"
#include "engine/reactive/ReactiveProperty.h"

namespace Engine {
class Animator;
class Text;
}  // namespace Engine

namespace BaseFrame {
class AtlasImage;
}

namespace Lurewick {
class FightingViewModel;
struct RankInfo;
}  // namespace Lurewick

namespace Lurewick::Fighting {

class FightingFsm;

/// The round's clock. A fish that is being fought when it runs out may still be landed, except in a tournament.
/// In a match it only shows the battle server's time.
class FightingPlayTimerController : public SubViewController {
    COMPONENT(FightingPlayTimerController);

public:
    /// Starts the clock, or lets it run on.
    void StartTimer();
    /// A match and a tournament share their time with others, and do not pause.
    void Pause();
    void Resume();
    bool IsPause() const { return _isLocked; }
    /// During injury time this ends nothing.
    void SetTimeOver();

    void SetRemainTimeSyncHandlerForMatch(int remainTime) { SetRemainTime(remainTime); }
    void SetRemainTimeForTournament(int remainTime) { SetRemainTime(remainTime); }
    void AddRemainTime(int addTime) { RemainTime += addTime; }
    void SetCheatTimeOver();
    void MatchResultHandler(const RankInfo& rankInfo);

    ReactiveProperty<bool> TimeOver;
    /// In seconds.
    int RemainTime = 0;
    int startTime = 180;

protected:
    void OnPush(Parameters parameters) override;
    void OnPop() override;

private:
    void WatchTime();
    void Tick(int secondsRun);
    void BeginInjuryTime();
    void SetRemainTime(int remainTime);
    void DrawTime(int seconds);
    void WarnOfEnd();
    void CountLastSecond(int seconds);
    void ShowLastSeconds(int seconds);
    void HideLastSeconds();
    void AnnounceTimeOver();

    Ref<AtlasImage> minutes10Image, minutes1Image, seconds10Image, seconds1Image;
    /// Running blinks the colon, Held all the digits.
    Ref<Animator> digitalNumObj;
    Ref<GameObject> injuryTimeObj, remainLastInfo, warningTimeBg, warningLight, finishObj;
    Ref<Text> textRemainLast;

    Inject<GameObject> _playTimeOverNotification{"PlayTimeOverNotification"};
    Inject<FightingFsm> _fightingFsm;
    Inject<FightingViewModel> _fightingVm;
    Subscription _timerDisposable, _timeOverDisposable;
    int _durationTime = 0;
    bool _isLocked = false;
};

}  // namespace Lurewick::Fighting
