/*
 * Runs the fight itself, from the hooked fish to the landing or the failure. OnEnter builds a new
 * reel, subscribes to the outcome, the reel and the effects, and only then unlocks the input and
 * starts the tension. Reel presses go through the reel to the view model, whose values come back
 * through the subscriptions as sound, camera and pictures. DoLanding and Failure_Subscribe both
 * call StopFighting before they change the state, and OnExit clears what remains however the state
 * is left.
 */
#include "fighting/states/PlayStateController.h"

#include "BaseFrame/Utility/SceneComponents.h"
#include "BaseFrame/Utility/TemplatePoolSystem.h"
#include "fighting/controls/Damage.h"
#include "fighting/controls/FishIndicatorController.h"
#include "fighting/controls/MagnifyingGlass.h"
#include "fighting/controls/TensionGaugeBarController.h"
#include "fighting/states/FightingPageController.h"
#include "fighting/states/StateKit.h"

namespace Lurewick::Fighting::FSM {
namespace {

constexpr float BonusHitDelay = 0.3f;
constexpr float BonusZoomSeconds = 0.1f;
constexpr float DrawSoundDelay = 2;
constexpr float ReleasingAttackFlight = 0.5f;
constexpr float ShakeSeconds = 0.1f;
/// The narrator remarks on a fish that still has this share of its HP after this long.
constexpr float LongFightSeconds = 40;
constexpr float LongFightHp = 0.2f;

}  // namespace

DESCRIBE(PlayStateController, FightingStateController) {
    BIND(tensionGaugeBarController, indicatorController, magnifyingGlass, damageCanvas, bgm);
    BIND(tensionWarningObject, strikeEffectObject, skillAttackSpeedFx, skillReleaseingAttackFx);
}

void PlayStateController::OnEnter() {
    magnifyingGlass->Prepare(FightingStage::Of(ViewModel->Mode).Sky);
    _inputController->SetFightingState();
    _environment->SetShowSeagull(false);
    // The filters in WatchOutcome read these flags at each new value, so a change during the fight
    // takes effect at once.
    EnableSuccess = EnableFailure = true;
    indicatorController->PushAndShow();
    // A new reel for each entry, so nothing carries over from the last fish. WatchReel uses it and
    // must come later.
    _reel.emplace(*ViewModel);

    WatchOutcome();
    WatchReel();
    WatchEffects();
    ViewModel->Tension.Reinit();
    ViewModel->Strike.Reinit();
    tensionGaugeBarController->InitStrikePoints();

    if (bgm != Bgm::None) AudioHelper::Play(bgm);
    AudioHelper::Stop(Fx::fx_env_sea);
    AudioHelper::Stop(Fx::fx_env_seagull);
    // The input opens only after the watchers are in place, so no press is missed.
    _inputController->SetLock(false);
    ViewModel->Tension.Start();
    StartRoutine(CoOpening());
}

void PlayStateController::WatchOutcome() {
    FishSystem& fish = ViewModel->Fish;
    // The filters below copy this lambda, since it is a local that is gone when they run.
    const auto canFail = [this] { return EnableFailure && !IsTimeOver(); };
    // First comes after Where, so a distance that is refused while EnableSuccess is off does not
    // use up the subscription. The time is not tested here but in DoLanding.
    fish.Distance.Where([this](float distance) { return distance <= 0 && EnableSuccess; })
        .First()
        .Subscribe(Token(), [this] { DoLanding(); });
    ViewModel->Failure.Where([=](FightingFailureType type) { return type != FightingFailureType::Null && canFail(); })
        .First()
        .Subscribe(Token(), [this] { Failure_Subscribe(); });
    // A fish at the full distance has escaped. This only sets the failure, and the subscription
    // above then ends the fight, so both kinds of failure take one path.
    fish.NormalizedDistance.Where([=](float share) { return share >= 1 && canFail(); })
        .First()
        .Subscribe(Token(), [this] { ViewModel->Failure.Set(FightingFailureType::LineBreakToEscape); });
    // HP is reduced to a yes or no, so a fall from 5 to 0 reports once and further blows at 0 add
    // nothing. An exhausted fish is not landed by this: the distance decides that.
    fish.Hp.Map([](int hp) { return hp < 1; }).Distinct().Subscribe(Token(), [this](bool isExhausted) {
        if (isExhausted) ViewModel->Tension.SetExhaustedEvent();
    });
}

void PlayStateController::WatchReel() {
    _inputController->AddReelListener(
        Token(), [this] { Reel_Down(); }, {}, [this] { Reel_Up(); }, [this] { _reel->Release(); });
    _inputController->reelEventTrigger->State.Subscribe(Token(), [this](ReelEventType event) {
        if (event == ReelEventType::Press && !IsTimeOver()) _reel->Press();
    });
    _reel->FishHit.Subscribe(Token(), [this] { ViewModel->FishController->TakeDamage(); });
    _reel->ReleasingAttackLaunched.Subscribe(Token(), [this](int damage) { LaunchReleasingAttack(damage); });
}

void PlayStateController::WatchEffects() {
    // Each subscription here belongs to the token and ends with the state.
    const Owner state = Token();
    ViewModel->Tension.Normalized.Subscribe(state, [this](float tension) { _rodController->SetTension(tension); });
    ViewModel->Tension.Warning.Subscribe(state, [this](bool warning) {
        warning ? AudioHelper::Play(Fx::fx_ui_warning02) : AudioHelper::Stop(Fx::fx_ui_warning02);
        tensionWarningObject->SetActive(warning);
    });
    ViewModel->Strike.IsStrikeDamage.Subscribe(state, [this](bool strikeDamage) { ActiveStrike(strikeDamage); });
    ViewModel->Strike.ViewBiteFishInfo.Subscribe(state, [this](bool view) {
        if (!view) return magnifyingGlass->Reset();
        StartRoutine(ViewModel->FishController->CoJump());
        magnifyingGlass->Look(ViewModel->FishController->GetTransform(), ViewModel->BittenFish().Fish);
    });
    ViewModel->FishEvent.JumpRequested.Subscribe(state, [this] { ViewModel->FishController->Jump(); });
    ViewModel->ActiveSkillData.SkillFastAttackSpeed.Subscribe(state,
                                                              [this](bool on) { skillAttackSpeedFx->SetActive(on); });
    Broker::Receive<DamageMessage>().Subscribe(state, [this](const auto& message) { OnReceiveDamage(message); });

    // The handle is kept so that the end of the fight can drop the remark. At 0.25 of its HP the
    // fish is remarked on, at 0.1 it is not.
    _fightingLongTimeDisposable = Timer::After(LongFightSeconds, state, [this] {
        if (ViewModel->Fish.GetNormalizedHp() < LongFightHp) return;
        if (!AudioHelper::CheckPlayingOtherFxNarrator(Fx::fx_narrator_fight)) AudioHelper::Play(Fx::fx_narrator_fight);
    });
}

Routine PlayStateController::CoOpening() {
    const Ref<FightingFishController> fish = ViewModel->FishController;
    if (ViewModel->HasHookingBonus) {
        strikeEffectObject->SetActive(true);
        // Runs beside the jump that is awaited next, so the blow falls 0.3 seconds into it and the
        // camera returns 0.1 seconds later.
        Timer::After(BonusHitDelay, Token(), [this] { DealBonusHit(); });
        co_await fish->CoJump();
        strikeEffectObject->SetActive(false);
    }
    co_await fish->CoWarmUp(ViewModel->Fish.FightingStartPosition);
    // The input is already open during the jump and the warm-up. The distance flag, the timed
    // event and the fish's own fighting wait until both are over.
    _reel->SkipDistance = false;
    ViewModel->StartTimeEvent();
    fish->Fighting();
}

void PlayStateController::DealBonusHit() {
    _environment->CameraRig->PlayFightingCam(VCam::FightingFov);
    _reel->TakeToDamage(true, true, true);
    Timer::After(BonusZoomSeconds, Token(), [this] { _environment->CameraRig->PlayFightingCam(VCam::Fighting); });
}

// Uses nothing of a fight in progress, because the hooking state calls it as well for its strike.
void PlayStateController::ReelDownEffect() {
    AudioHelper::Stop(Fx::fx_rod_unwind);
    AudioHelper::Play(Fx::fx_rod_spool);
    AudioHelper::Play(Fx::fx_btn_reel_on);
    VibratorHelper::ReelPress(MasterData::FishType::None);
}

void PlayStateController::ReelUpEffect() {
    AudioHelper::Stop(Fx::fx_rod_spool);
    AudioHelper::Play(Fx::fx_rod_unwind);
    VibratorHelper::Cancel();
}

void PlayStateController::Reel_Down() {
    ReelDownEffect();
    _rodController->PlayPull();
    _reel->Down();
    _inputController->SetReelAnimation(ReelAnimation::Reel_Press);
    _fightingRodDragController->CheckRodDirectDamage(true);
    // A new press starts the two seconds afresh. The sound thus comes only when the reel is held
    // that long, as Reel_Up drops the timer.
    _drawSound.Dispose();
    _drawSound = Timer::After(DrawSoundDelay, Token(), [] { AudioHelper::Play(Fx::fx_rod_draw); });
}

void PlayStateController::Reel_Up() {
    StopDrawSound();
    ReelUpEffect();
    _rodController->PlayOff();
    _reel->Up();
    _inputController->SetReelAnimation(ReelAnimation::Reel_Release);
    _fightingRodDragController->CheckRodDirectDamage(false);
}

void PlayStateController::StopDrawSound() {
    // The sound may be still to come or already playing, so the timer and the sound are both
    // ended.
    _drawSound.Dispose();
    AudioHelper::Stop(Fx::fx_rod_draw);
}

/// Attacks may follow each other faster than they fly, so each blow has its own timer and the newest has the picture.
void PlayStateController::LaunchReleasingAttack(int damage) {
    Transform* bolt = skillReleaseingAttackFx->GetTransform();
    const Vector3 rodTip = _environment->TargetCamera->WorldToScreenPoint(_rodController->GetLineBone()->Position());
    // The older flight must end before the bolt is moved, or both tweens would pull at it.
    skillReleasingAttackTweener.Kill();
    bolt->SetPosition({rodTip.x, rodTip.y, 0});
    bolt->SetActive(true);
    skillReleasingAttackTweener =
        TweenPosition(bolt, FishIndicatorController::FishScreenPoint(), ReleasingAttackFlight).OnComplete([this] {
            skillReleaseingAttackFx->SetActive(false);
        });
    // Timed apart from the picture, so a killed flight does not lose its blow. Of two attacks at 0
    // and 0.2 seconds, the bolt shows only the second to its end, but damage falls at 0.5 and at
    // 0.7. The token drops a blow that is still in the air when the state is left.
    Timer::After(ReleasingAttackFlight, Token(),
                 [this, damage] { ViewModel->Fish.DealDamage(damage, DamageType::Normal); });
}

// Called for the start and the end of a strike. The old shake is disposed of before the early
// return, so the end stops it and a new start does not add a second one.
void PlayStateController::ActiveStrike(bool strikeDamage) {
    FightingCameraRigController& rig = *_environment->CameraRig;
    _inputController->SetReelPressEffect(true);
    strikeEffectObject->SetActive(strikeDamage);
    rig.SetActiveCameraRainEffect(strikeDamage);
    rig.PlayFightingCam(strikeDamage ? VCam::FightingFov : VCam::Fighting);
    _cameraFovShakeDisposable.Dispose();
    if (!strikeDamage) return;

    const auto shake = [this] {
        // Not reset between strikes, so the steps go on alternating: a strike that stopped after
        // -1 is followed by one that starts with +1.
        isShakeFightingFovCamera = !isShakeFightingFovCamera;
        _environment->CameraRig->AddFightingFovCameraFov(isShakeFightingFovCamera ? -1 : 1);
    };
    _cameraFovShakeDisposable = Timer::Every(ShakeSeconds, ShakeSeconds, Token(), shake);
    // Gives the first step at once, where the timer would wait 0.1 seconds for it.
    shake();
    ViewModel->ActiveSkillData.StopActiveMcSkillFromStrikeDamage();
}

void PlayStateController::OnReceiveDamage(const DamageMessage& message) {
    auto* number = Resolve<TemplatePoolSystem>().Spawn<Damage>(ParticlePool, Damage::GetTemplateName(message.Type),
                                                               damageCanvas->GetTransform());
    // Without a number from the pool only the picture is missing, as the damage is not dealt here.
    if (!number) return;
    damageCanvas->Attach(number->GetTransform(), ViewModel->FishController->GetTransform()->Position(),
                         _environment->TargetCamera);
    number->PlayAndDespawn(message.Value, message.Type, message.AddValue);
    damageCanvas->KeepApart(number->GetTransform());
}

void PlayStateController::DoLanding() {
    indicatorController->Hide();
    _cameraFovShakeDisposable.Dispose();
    _fightingLongTimeDisposable.Dispose();
    // When the time is over the state stays, with the indicator, the shake and the long-fight
    // remark already ended.
    if (IsTimeOver()) return;
    StopFighting();
    ChangeState(FightingState::Landing);
}

// Needs no test of the time, as the filter in WatchOutcome has made it.
void PlayStateController::Failure_Subscribe() {
    StopFighting();
    VibratorHelper::FailureFighting();
    _environment->SetShowSeagull(true);
    ChangeState(FightingState::Failure);
}

// OnExit repeats some of these calls, so each must bear being made twice.
void PlayStateController::StopFighting() {
    StopDrawSound();
    _fightingLongTimeDisposable.Dispose();
    _inputController->SetLock(true);
    tensionGaugeBarController->Hide();
    indicatorController->Hide();
    magnifyingGlass->Release();
    _environment->CameraRig->SetActiveCameraRainEffect(false);
}

void PlayStateController::OnExit() {
    FightingStateController::OnExit();
    ViewModel->Tension.Stop();
    ViewModel->Fish.Stop();
    // The reel may still be held when the state is left, and no Reel_Up need follow to clear the
    // press.
    ViewModel->SetReelPress(false);
    ViewModel->FishEvent.IsReelPress = false;
    skillReleasingAttackTweener.Kill();
    // A killed flight may not reach its OnComplete, so the bolt is hidden here.
    skillReleaseingAttackFx->SetActive(false);
    for (const Fx sound : {Fx::fx_rod_unwind, Fx::fx_rod_spool, Fx::fx_rod_draw}) AudioHelper::Stop(sound);
    VibratorHelper::Cancel();

    magnifyingGlass->Release();
    indicatorController->PopAndHide();
    _inputController->Hide();
    _skillButtonGroupController->Hide();
    _fightingRodDragController->SetActive(false);
}

}  // namespace Lurewick::Fighting::FSM
