/*
 * Two scenes that try out fighting controls on their own, and a small background switcher. The
 * casting bar scene runs the bar as a routine and prints its rating. The tension gauge scene
 * drives the fight's view model from the reel's down, press and release events: each fight begins
 * in Restart_Click, which renews the owner that the health and distance subscriptions and the play
 * clock hang on, and ends in Land, which cancels it. The reel's lock marks the time between
 * fights.
 */
#include "MasterData/FishTables.h"
#include "dev/TestScene.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/input/Input.h"
#include "engine/ui/UiTweens.h"
#include "fighting/controls/CastingBarController.h"
#include "fighting/controls/FightingInputController.h"
#include "fighting/controls/TensionGaugeBarController.h"

namespace Lurewick {

using namespace Fighting;

/// Runs the casting bar and shows how it rated the cast.
class TestCastingBarTestInstaller : public TestScene {
    COMPONENT(TestCastingBarTestInstaller);

    void OnCreate() override {
        Container::ForScene().BindObject(castingBar.Get());
        Wire(startButton, [this] { OnClickStart(); });
        Wire(fireButton, [this] { castingBar->Fire(); });
    }

    Task<> StartAsync() override { return castingBar->Show().GetTask(); }

    void OnClickStart() {
        // Ends a run that is still going, so two routines never drive the same bar.
        _direction.Stop();
        _direction = CoDirection().Start(this);
    }

    // The rating is read only after RunAsync has finished. Init comes first, so each run starts
    // afresh.
    Routine CoDirection() {
        castingBar->Init();
        co_await castingBar->Show();
        co_await castingBar->RunAsync();
        resultText->SetText(EnumName(castingBar->DecisionResult));
    }

    Ref<CastingBarController> castingBar;
    Ref<Text> resultText;
    Ref<Button> startButton, fireButton;
    RoutineHandle _direction;
};
DESCRIBE(TestCastingBarTestInstaller, TestScene) { BIND(castingBar, resultText, startButton, fireButton); }

/// Fights one fish after another with only the reel and the gauge, and writes out the numbers.
class TestTensionGaugeInstaller : public TestScene {
    COMPONENT(TestTensionGaugeInstaller);

    void OnCreate() override {
        // MakeFish resolves these settings, so they must be bound before the first Restart_Click.
        FightingTestSettings::InstallBindings();
        Container::ForScene().BindObject(tensionGauge.Get());
        reelEventTrigger = reel->reelEventTrigger;
        Wire(restartButton, [this] { Restart_Click(); });
        Wire(powerFillButton, [this] { PowerFill_Click(); });
        reelEventTrigger->onDown.Subscribe(this, [this] { Reel_Down(); });
        reelEventTrigger->onPress.Subscribe(this, [this] { Reel_Press(); });
        reelEventTrigger->onRelease.Subscribe(this, [this] { Reel_Release(); });
    }

    Task<> StartAsync() override {
        // Locked until the tables are loaded and Restart_Click has set up a fish; Restart_Click
        // unlocks it.
        reelEventTrigger->IsLock = true;
        LoadMasterData();
        co_await Delay(1, this);
        Restart_Click();
        reel->PushAndShow();
        tensionGauge->PushAndShow();
    }

    void OnUpdate() override {
        // Goes through the button's own signal, so the key and a click take the same path, lock
        // check included.
        if (Input::GetKeyDown(Key::Digit3)) powerFillButton->OnClick.Emit();
    }

    // Starts a new fight. The view model is initialized before MakeFish equips it and hooks the
    // fish, and the cleared flag lets the next press start a new clock.
    void Restart_Click() {
        const Owner fight = _fight.Renew(this);
        _isPlayStarted = false;
        _fightingVm->Initialize();
        const BiteFishPtr fish = MakeFish();
        _fightingVm->Tension.Start();

        damageText->SetText("0");
        fishText->SetText(Format("{0}({1})\n ", LocalizeHelper::FromName(fish->Fish->NameTerm), fish->Fish->Index) +
                          Format("길이 {0:#.00}", fish->Length));
        ShowPlayTime(0);
        reelEventTrigger->IsLock = false;
        FishSystem& system = _fightingVm->Fish;
        system.Hp.Subscribe(fight,
                            [this](int hp) { hpText->SetText(Format("체력 : {0}/{1}", hp, _fightingVm->Fish.HpMax)); });
        system.Distance.Subscribe(fight, [this](float distance) {
            distanceText->SetText(Format("거리 {0:0.0}m", distance));
            if (distance <= 0) Land();
        });
    }

    /// Worth as much to the strike gauge as that much damage.
    void PowerFill_Click() {
        // Does nothing while the reel is locked, before the first fight or after a landing.
        if (!reelEventTrigger->IsLock) _fightingVm->Fish.TakeToDamage2(int(powerFillAmount));
    }

    void Reel_Down() {
        // Each press has to build up a full attack interval of its own, so quick taps shorter than
        // that deal no damage.
        _reelPressingDurationTime = 0;
        // The exchange returns the old flag, so only the first press of a fight gets past this
        // line and starts the clock.
        if (std::exchange(_isPlayStarted, true)) return;
        Timer::Every(0, 1, _fight.Token(), [this, seconds = 0]() mutable {
            // The count goes on after health reaches 0 but is no longer shown, so the display
            // stays at the last time before that.
            if (_fightingVm->Fish.Hp.Value() > 0) ShowPlayTime(seconds);
            ++seconds;
        });
    }

    // Tension and distance change on every call, but damage waits until enough time has been held.
    // With an interval of 0.5 and steps of 0.2, the third call reaches 0.6 and strikes; the count
    // then restarts from 0, not from 0.1.
    void Reel_Press() {
        _reelPressingDurationTime += Time::Delta();
        _fightingVm->Tension.TensionUp();
        _fightingVm->Fish.CalculateDistance(true);
        if (_reelPressingDurationTime < _fightingVm->TestAttackSpeed) return;

        _reelPressingDurationTime = 0;
        const StrikeSystem& strike = _fightingVm->Strike;
        const int damage =
            _fightingVm->Fish.TakeToDamage(strike.Active.Value(), strike.IsStrikeDamage.Value(), false, false).Damage;
        // A strike without damage leaves the last number standing and doesn't replay its tween.
        if (damage < 1) return;
        damageText->SetText(std::to_string(damage));
        damageTween->Restart();
    }

    void Reel_Release() {
        _fightingVm->Tension.TensionDown();
        _fightingVm->Fish.CalculateDistance(false);
    }

    // Reached from the distance subscription, which the cancel ends along with the clock. The lock
    // then holds until the next restart.
    void Land() {
        _fight.Cancel();
        reelEventTrigger->IsLock = true;
    }

    void ShowPlayTime(int seconds) {
        // Minutes and seconds are padded to two digits: 125 gives 02:05.
        playTimeText->SetText(Format("플레이 시간  {0:00}:{1:00}", seconds / 60, seconds % 60));
    }

    Ref<FightingInputController> reel;
    Ref<ReelEventTrigger> reelEventTrigger;
    Ref<TensionGaugeBarController> tensionGauge;
    Ref<Button> restartButton, powerFillButton;
    Ref<Text> damageText, hpText, playTimeText, distanceText, fishText;
    Ref<TweenAnimation> damageTween;
    float powerFillAmount = 200;

    CancellationSource _fight;
    float _reelPressingDurationTime = 0;
    bool _isPlayStarted = false;
};
DESCRIBE(TestTensionGaugeInstaller, TestScene) {
    BIND(reel, tensionGauge, restartButton, powerFillButton, powerFillAmount);
    BIND(damageText, hpText, playTimeText, distanceText, fishText, damageTween);
}

/// Flips through a series of backgrounds.
class SeriesTest : public Component {
    COMPONENT(SeriesTest);

    void Series_Click(int index) {
        constexpr float ScrollSeconds = 0.3f;
        // The index must lie within the bound textures, since at() throws otherwise.
        backgroundImage->SetSprite(textures.at(index));
        TweenAnchoredPosition(scrollContent, Axis::Y, 0, ScrollSeconds);
    }

    std::vector<SpritePtr> textures;
    Ref<Image> backgroundImage;
    Ref<RectTransform> scrollContent;
};
DESCRIBE(SeriesTest, Component) {
    BIND(textures, backgroundImage, scrollContent);
    HANDLERS(Series_Click);
}

}  // namespace Lurewick
