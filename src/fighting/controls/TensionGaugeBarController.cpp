/*
 * Draws the line tension and the strike gauge, and plays the effects of the skills that touch
 * them. OnPush subscribes to the tension, strike and skill values of the view model, and nearly
 * all later changes arrive through those subscriptions. Strike points and the hooking bonus are
 * paid out as balls, launched through the skill gauge that has registered itself in the view
 * model. OnHid undoes all this: it collects the balls in flight, ends the strike display and Power
 * Time, and resets the strike.
 */
#include "fighting/controls/TensionGaugeBarController.h"

#include "MasterData/GearTables.h"
#include "engine/host/Screen.h"
#include "fighting/controls/ControlKit.h"
#include "fighting/controls/FightingInputController.h"
#include "fighting/controls/FightingPlayTimerController.h"
#include "fighting/controls/SkillGaugeBarController.h"
#include "kit/VibratorHelper.h"

namespace Lurewick::Fighting {
namespace {

using MasterData::SkillType;

constexpr int HookingBonusPoints = 2;
constexpr float StrikeDotDegrees = 70;
// Matches no marker, so SetActiveStrikeTargetPoint switches them all off.
constexpr int NoTarget = -1;
// Indices into skillEffectPowerTime, whose bound objects must be in this order.
enum PowerTimeLook { Ground, Waiting, Striking };

}  // namespace

DESCRIBE(TensionGaugeBarController, SubViewController) {
    BIND(fillImage, pinImage, strikePinImage, strikePoints, strikeTargetPoints, strikePointMoveEffectParent);
    BIND(strikeDot, strikeDotEffect, strikeDotArrow, barAnimation, objectAnimation, skillShieldEffectAni);
    BIND(skillEffectShadowSamurai, skillEffectProSelfEsteem, skillEffectPowerOn, skillEffectPowerTime);
    BIND(skillEffectLuxuryPersonality, skillEffectLuxuryPersonalityRod, skillEffectLuxuryPersonalityKink,
         skillEffectIronWallDefenseAnimator);
}

void TensionGaugeBarController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    // Comes before the subscriptions, so that it cannot hide an effect that one of them has just
    // switched on.
    HideSkillEffects();
    const Owner pushed = UntilPopped();
    StrikeSystem& strike = _fightingVm->Strike;
    _fightingVm->Tension.Normalized.Subscribe(pushed, [this](float value) { Tension_FillGauge(value); });
    strike.GaugeNormalized.Subscribe(pushed, [this](float value) { StrikeGauge(value); });
    strike.Active.Subscribe(pushed, [this](bool active) { SetActiveStrike(active); });
    strike.IsStrikeDamage.Subscribe(pushed, [this](bool strikeDamage) { SetStrikeReelAnimation(strikeDamage); });
    strike.StrikePointLineIndex.Subscribe(pushed, [this](int index) { SetActiveStrikePointLine(index); });
    WatchSkills();
    LeanWithReel(pushed, objectAnimation);
}

void TensionGaugeBarController::WatchSkills() {
    const Owner pushed = UntilPopped();
    ActiveSkillSystem& skills = _fightingVm->ActiveSkillData;
    ShowWhile(skills.SkillProSelfEsteem, pushed, skillEffectProSelfEsteem);
    ShowWhile(skills.SkillPowerOn, pushed, skillEffectPowerOn);
    ShowWhile(skills.SkillLuxuryPersonality, pushed, skillEffectLuxuryPersonality);
    ShowWhile(skills.SkillLuxuryPersonality, pushed, skillEffectLuxuryPersonalityRod);
    ShowWhile(skills.SkillLuxuryPersonality, pushed, skillEffectLuxuryPersonalityKink->GetGameObject());

    skills.SkillShadowSamurai.Subscribe(pushed, [this](bool active) {
        if (active) skillEffectShadowSamurai->SetActive(true);
        // The end clip plays only if the effect is showing; a false value while it is hidden does
        // nothing.
        if (skillEffectShadowSamurai->IsActiveSelf()) skillEffectShadowSamurai->Play(active ? "Start" : "End");
    });
    skills.SkillIronwallDefense.Subscribe(pushed, [this](bool active) {
        // The end is not handled here: SetActiveSkillDefence plays the success clip, which
        // switching the object off at this point would cut short.
        if (!active) return;
        skillEffectIronWallDefenseAnimator->SetActive(true);
        skillEffectIronWallDefenseAnimator->Play("SE_203100501_start");
    });
    skills.SkillPowerTime.Subscribe(pushed, [this](bool active) {
        // Switching off is left to EndPowerTime, because the look also depends on the strike.
        if (!active) return;
        skillEffectPowerTime.at(Ground)->SetActive(true);
        skillEffectPowerTime.at(Waiting)->SetActive(true);
    });
    skills.IsActiveSkillDefence.Subscribe(pushed, [this](bool active) { SetActiveSkillDefence(active); });
}

void TensionGaugeBarController::OnShow() {
    SubViewController::OnShow();
    ComeIn(*barAnimation);
    if (!_fightingVm->HasHookingBonus) return;
    // The bonus position is a share of the screen: 0.5 by 0.5 on a 1920 by 1080 screen launches
    // from 960 by 540.
    LaunchBalls(_fightingVm->HookingBonusPinPosion * Vector3(Screen::Size(), 0), HookingBonusPoints);
}

void TensionGaugeBarController::OnHid() {
    SubViewController::OnHid();
    AudioHelper::Stop(Fx::fx_ui_warning02);
    // Collected while the gauge is closing, so that points on their way are not lost.
    RecallBalls();
    SetActiveStrike(false);
    HideSkillEffects();
    // SetActiveStrike(false) leaves a reserved Power Time running; here it has to end in any case.
    EndPowerTime();
    _fightingVm->Strike.Reinit();
    InitStrikePoints();
}

void TensionGaugeBarController::HideSkillEffects() {
    for (const auto& effect : {skillEffectProSelfEsteem, skillEffectPowerOn, skillEffectLuxuryPersonality,
                               skillEffectLuxuryPersonalityRod}) {
        effect->SetActive(false);
    }
    // A loop of its own, because these are animators and a braced list takes a single type.
    for (const auto& effect : {skillEffectShadowSamurai, skillEffectIronWallDefenseAnimator, skillShieldEffectAni}) {
        effect->SetActive(false);
    }
    SetActiveSafe(skillEffectPowerTime, false);
}

void TensionGaugeBarController::InitStrikePoints() {
    // SetActiveStrikePointLine only ever lights these points, so they stay lit until they are
    // cleared here.
    SetActiveSafe(strikePoints, false);
    SetActiveStrikeTargetPoint(NoTarget);
}

void TensionGaugeBarController::Tension_FillGauge(float value) {
    // The kink fades as tension rises: at 0.8 its fill is 0.2. It stands before the time check and
    // so keeps following the tension after time is over.
    skillEffectLuxuryPersonalityKink->SetFillAmount(1 - value);
    // Once time is over the bar and its pin freeze at their last value. Without a clock they
    // always follow.
    if (_playTimerController.Get() && _playTimerController->TimeOver.Value()) return;
    fillImage->SetFillAmount(value);
    // The pin rides on the top of the fill: a height of 400 at 0.75 puts it at 300.
    SetAnchoredPositionY(pinImage, fillImage->GetRectTransform()->Height() * value);
}

void TensionGaugeBarController::StrikeGauge(float value) {
    // Half the pin's own height is taken off: a bar of 400 at 0.5 with a pin of 20 gives 190.
    SetAnchoredPositionY(strikePinImage,
                         fillImage->GetRectTransform()->Height() * value - strikePinImage->Height() / 2);
    // The dot swings evenly about the middle: 0 gives -35 degrees, 0.5 gives 0 and 1 gives 35.
    strikeDot->SetLocalEulerAngles({0, 0, (value - 0.5f) * StrikeDotDegrees});
}

void TensionGaugeBarController::SetActiveStrike(bool active) {
    const ActiveSkillSystem& skills = _fightingVm->ActiveSkillData;
    strikePinImage->SetActive(active);
    strikeDotEffect->SetActive(active);
    strikeDotArrow->SetActive(active);
    SetActiveStrikeTargetPoint(active ? _fightingVm->Strike.StrikePointLineIndex.Value() : NoTarget);
    if (active && skills.SkillPowerTime.Value()) {
        skillEffectPowerTime.at(Waiting)->SetActive(false);
        skillEffectPowerTime.at(Striking)->SetActive(true);
    } else if (!active && !skills.PowerTimeReserved) {
        EndPowerTime();
    }
}

// Stops the skill itself as well as its look, so the two cannot drift apart.
void TensionGaugeBarController::EndPowerTime() {
    SetActiveSafe(skillEffectPowerTime, false);
    _fightingVm->ActiveSkillData.StopActiveSkill(SkillType::PowerTime);
}

void TensionGaugeBarController::SetActiveStrikeTargetPoint(int index) {
    for (int marker = 0; marker < std::ssize(strikeTargetPoints); ++marker) {
        strikeTargetPoints[marker]->SetActive(marker == index);
    }
}

void TensionGaugeBarController::SetActiveStrikePointLine(int index) {
    if (index > 0) {
        const Ref<GameObject> reached = strikePoints.at(index - 1);
        reached->SetActive(true);
        AudioHelper::Play(Fx::fx_ui_striking_point);
        LaunchBalls(reached->GetTransform()->Position(), StrikeSystem::GetSkillPointForStrikePointLine(index));
    }
    // Outside a strike no target is shown; SetActiveStrike reads the current index when the next
    // one begins.
    if (_fightingVm->Strike.Active.Value()) SetActiveStrikeTargetPoint(index);
}

void TensionGaugeBarController::LaunchBalls(Vector3 from, int points) {
    // A test scene may show this gauge without the other.
    if (!_fightingVm->skillGaugeBarController) return;
    // Balls spawn under this parent and start at its origin, so it has to be moved before the
    // launch.
    strikePointMoveEffectParent->SetPosition(from);
    // The routine runs on this component, which lets RecallBalls stop it.
    StartRoutine(_fightingVm->skillGaugeBarController->CoLaunchBalls(strikePointMoveEffectParent, points));
}

void TensionGaugeBarController::RecallBalls() {
    // Launches stop first, so that no new ball appears while those in flight are completed. Each
    // of these gives its point and returns to the pool.
    StopAllRoutines();
    for (auto* ball : strikePointMoveEffectParent->GetComponentsInChildren<FightingStrikePointMoveEffect>()) {
        ball->OnCompleteMove();
    }
}

void TensionGaugeBarController::SetStrikeReelAnimation(bool strikeDamage) {
    FightingInputController* input = _inputController.Get();
    // Vibration and the reel's animation need a visible gauge and a pressed reel; the bar's own
    // look below changes regardless.
    if (Activated && input && input->IsPressedReel()) {
        strikeDamage ? VibratorHelper::Strike() : VibratorHelper::ReelPress(_fightingVm->Rod->Type);
        input->SetReelAnimation(strikeDamage ? ReelAnimation::Reel_Strike : ReelAnimation::Reel_Press);
    }
    barAnimation->UnscaledTime = false;
    barAnimation->Play(strikeDamage ? "StrikeShake" : "Rest");
    // The arrow gives way while strike damage is dealt and returns afterwards if the strike is
    // still on.
    strikeDotArrow->SetActive(_fightingVm->Strike.Active.Value() && !strikeDamage);
    skillShieldEffectAni->SetActive(strikeDamage);
}

void TensionGaugeBarController::SetActiveSkillDefence(bool active) {
    if (!active) return;
    ActiveSkillSystem& skills = _fightingVm->ActiveSkillData;
    // The flag serves as a one-time signal and is cleared for the next defence. The nested call
    // this may cause arrives with false and returns at once.
    skills.IsActiveSkillDefence.Set(false);
    // Ironwall Defense comes before the ordinary shield, and a single successful defence uses it
    // up.
    if (skills.SkillIronwallDefense.Value()) {
        skillEffectIronWallDefenseAnimator->Play("SE_203100501_Success");
        skills.StopActiveSkill(SkillType::IronwallDefense);
    } else if (skillShieldEffectAni->IsActiveSelf()) {
        skillShieldEffectAni->Play("Skillshield_New_hit");
    }
}

}  // namespace Lurewick::Fighting
