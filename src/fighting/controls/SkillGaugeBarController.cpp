/*
 * Shows the skill points as a row of divisions and flies balls that add points. The view model's
 * normalized gauge is turned into a whole number of divisions, and CoFill moves the display to it.
 * CoLaunchBalls works the other way: it spawns pooled balls, and each one adds its point to the
 * view model on completion, which then comes back through the same subscription. _gaugeAmount is
 * the amount on display, which can lag behind the real one during a drain.
 */
#include "fighting/controls/SkillGaugeBarController.h"

#include "BaseFrame/Utility/TemplatePoolSystem.h"
#include "engine/render/Effects.h"
#include "engine/tween/Tween.h"
#include "fighting/controls/ControlKit.h"
#include "fighting/controls/Damage.h"

namespace Lurewick::Fighting {
namespace {

constexpr float BallFlightSeconds = 0.5f;
constexpr float BallGapSeconds = 0.2f;
constexpr float DrainSeconds = 0.1f;

}  // namespace

DESCRIBE(FightingStrikePointMoveEffect, Component) {}

void FightingStrikePointMoveEffect::SetMove(float moveTime, Vector3 targetPosition) {
    GetTransform()->SetLocalPosition(Vector3(0));
    // A pooled ball comes back with the flag still set from its last flight; unless cleared, this
    // flight would give no point.
    isCompleteMove = false;
    // Completion hangs on the tween's kill rather than on arrival, so a ball disabled in
    // mid-flight also reaches OnCompleteMove.
    TweenPosition(GetTransform(), targetPosition, moveTime)
        .SetEase(Ease::InQuad)
        .SetOwner(WhileEnabled())
        .OnKill([this] { OnCompleteMove(); });
}

void FightingStrikePointMoveEffect::OnCompleteMove() {
    // The flag is set before the despawn, which may itself end the tween and call this again; one
    // ball must not give two points.
    if (std::exchange(isCompleteMove, true)) return;
    Resolve<FightingViewModel>().Skill.AddSkillGaugePoint(1);
    Resolve<TemplatePoolSystem>().Despawn(ParticlePool, GetTransform());
}

DESCRIBE(SkillGaugeBarController, SubViewController) {
    BIND(divisionGauge, divisionDecreaseAni, barAnimation, objectAnimation, skillEffectGiantDesire);
    BIND(skillMasterNagRect, _skillMasterNagAnimator);
}

void SkillGaugeBarController::OnCreate() {
    SubViewController::OnCreate();
    skillMasterNagRect->SetActive(false);
}

void SkillGaugeBarController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    // Other controls reach CoLaunchBalls through this pointer.
    _fightingVm->skillGaugeBarController = this;
    _fill.Stop();
    // Switched off directly first, so that the reset to 0 finds no active division and plays no
    // sparks.
    SetActiveSafe(divisionGauge, false);
    SetDivisionGauge(0);

    const int divisions = static_cast<int>(divisionGauge.size());
    // Rounds down to full divisions: with ten of them, a share of 0.37 shows 3.
    _fightingVm->Skill.GaugeNormalized.Map([divisions](float share) { return FloorToInt(share * divisions); })
        .Distinct()
        .Subscribe(UntilPopped(), [this](int point) {
            // Only one fill may run at a time. The new one carries on from the amount on display,
            // wherever the old one stopped.
            _fill.Stop();
            _fill = StartRoutine(CoFill(point));
        });
    LeanWithReel(UntilPopped(), objectAnimation);
    ActiveSkillSystem& skills = _fightingVm->ActiveSkillData;
    ShowWhile(skills.SkillGiantDesire, UntilPopped(), skillEffectGiantDesire);
    skills.SkillMasterNag.Subscribe(UntilPopped(), [this](bool active) { SetMasterNag(active); });
}

void SkillGaugeBarController::OnShow() {
    SubViewController::OnShow();
    barAnimation->Play("StartShake");
}

void SkillGaugeBarController::OnHid() {
    SubViewController::OnHid();
    skillEffectGiantDesire->SetActive(false);
    skillMasterNagRect->SetActive(false);
    _fill.Stop();
    for (const auto& sparks : divisionDecreaseAni) sparks->Clear();
}

/// It fills at once, and drains a division at a time.
Routine SkillGaugeBarController::CoFill(int point) {
    // From 7 to 4 it shows 6, 5 and 4, a delay before each. From 4 to 7 the loop is skipped and
    // the line after it fills all three.
    while (_gaugeAmount > point) {
        co_await Delay(DrainSeconds);
        SetDivisionGauge(_gaugeAmount - 1);
    }
    SetDivisionGauge(point);
}

void SkillGaugeBarController::SetDivisionGauge(int point) {
    _gaugeAmount = point;
    for (int index = 0; index < std::ssize(divisionGauge); ++index) {
        const bool isFilled = index < point;
        // Must look at the old state before the next line changes it: sparks are for divisions
        // that go out now, not for those already dark.
        if (!isFilled && divisionGauge[index]->IsActiveSelf()) divisionDecreaseAni.at(index)->Play();
        divisionGauge[index]->SetActive(isFilled);
    }
    skillMasterNagRect->SetPosition(DivisionPosition(point));
}

Vector3 SkillGaugeBarController::DivisionPosition(int index) const {
    // With 3 divisions filled, index 3 is the next one to fill. A full gauge of ten clamps 10 to
    // 9, the last division. There must be at least one division.
    return divisionGauge[Clamp(index, 0, static_cast<int>(divisionGauge.size()) - 1)]->GetTransform()->Position();
}

void SkillGaugeBarController::SetMasterNag(bool active) {
    if (active) skillMasterNagRect->SetActive(true);
    // An end without a start has nothing to play, such as a false value while the effect is
    // hidden.
    if (!skillMasterNagRect->IsActiveSelf()) return;
    skillMasterNagRect->SetPosition(DivisionPosition(_gaugeAmount));
    _skillMasterNagAnimator->Play(active ? "SE_203000301_2_Start" : "SE_203000301_2_End");
}

Routine SkillGaugeBarController::CoLaunchBalls(Ref<Transform> from, int points) {
    Vector3 target = GetStrikePointMoveEffectTargetPosition();
    for (int ball = 0; ball < points; ++ball) {
        AudioHelper::Play(Fx::fx_ui_striking_ball);
        auto* effect = Resolve<TemplatePoolSystem>().Spawn<FightingStrikePointMoveEffect>(
            ParticlePool, "particle_strike_point_move_effect", from);
        // With every ball of a limited pool in flight, the point is still the player's, only without its ball.
        if (effect) {
            effect->SetMove(BallFlightSeconds, target);
        } else {
            Resolve<FightingViewModel>().Skill.AddSkillGaugePoint(1);
        }
        // Aims one division further, since the ball before is normally still in flight: with 3
        // filled, the first ball goes to index 3 and the second to index 4.
        target = NextStrikePointMoveEffectTargetPosition();
        co_await Delay(BallGapSeconds);
    }
}

}  // namespace Lurewick::Fighting
