/*
 * Turns a sideways drag into a rod swing and deals extra damage while the rod points against the
 * fish's run and the reel is held. Drags set the rod's side and SideRunStarted events set the
 * fish's; CheckFishDamage compares the two and stores the answer in isRodDamageDirect. A change of
 * that value calls CheckRodDirectDamage, which starts or stops the repeated blows. Separate timers
 * add the line sparks and the button flash, and both ask IsDamaging at the moment they fire.
 */
#include "fighting/controls/FightingRodDragController.h"

#include "BaseFrame/Utility/TemplatePoolSystem.h"
#include "engine/ui/Pointer.h"
#include "fighting/controls/ControlKit.h"
#include "fighting/controls/Damage.h"
#include "fighting/controls/FishIndicatorController.h"
#include "fighting/scene/CatenaryRopeSystem.h"
#include "fighting/scene/FightingFishController.h"
#include "fighting/scene/FishingEnvironment.h"
#include "fighting/scene/SceneCameras.h"
#include "state/StatusViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick::Fighting {
namespace {

constexpr Vector3 NoRun{0};
constexpr float DamageSeconds = 0.3f;
constexpr float DamagePercent = 3;
constexpr float LineEffectSeconds = 0.4f;
/// The flash comes this long before the swing's end.
constexpr float FlashLead = 0.2f;
/// A spark keeps this many of the line's points away from either end.
constexpr int LineMargin = 6;

}  // namespace

DESCRIBE(FightingRodDragLineMoveEffect, Component) { BIND(moveSpeed); }

void FightingRodDragLineMoveEffect::SetMove(CatenaryRopeSystem* ropeSystem, Transform* lineBone) {
    GetTransform()->SetPosition(lineBone->Position());
    StartRoutine(CoMove(ropeSystem));
}

Routine FightingRodDragLineMoveEffect::CoMove(Ref<CatenaryRopeSystem> ropeSystem) {
    // With 40 points the spark visits 6 to 33. The Ref is tested on every pass because the rope
    // may be destroyed while the routine waits; the spark then goes back to the pool.
    for (int point = LineMargin; ropeSystem && point < ropeSystem->GetParticlePositionCount() - LineMargin;) {
        const Vector3 here = GetTransform()->Position();
        // Read anew each step, so the spark follows the line as it moves.
        const Vector3 goal = ropeSystem->GetParticlePositions()[point];
        const float step = moveSpeed * Time::FixedDelta;
        const float remaining = glm::distance(here, goal);
        // Stops at the goal instead of overshooting, which also keeps the division away from a
        // remaining distance of zero.
        GetTransform()->SetPosition(remaining <= step ? goal : Lerp(here, goal, step / remaining));
        if (remaining <= step) ++point;
        co_await NextFrame({}, FramePhase::Fixed);
    }
    Resolve<TemplatePoolSystem>().Despawn(ParticlePool, GetTransform());
}

DESCRIBE(FightingRodDragController, SubViewController) {
    BIND(dragEventTrigger, buttonInfoBgRect, moveObj, NotiAniLeft, NotiAniRight, effectDragButton);
}

void FightingRodDragController::OnCreate() {
    SubViewController::OnCreate();
    // Owned by the component and not by the push, so these are subscribed once, in OnCreate.
    dragEventTrigger->On(EventTriggerType::Drag).Subscribe(this, [this](const PointerEvent& event) { OnDrag(event); });
    dragEventTrigger->On(EventTriggerType::PointerUp).Subscribe(this, [this] { OnButtonUp(); });
}

void FightingRodDragController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    _fightingVm->fightingRodDragController = this;
    SetFishMoveNoti(NoRun);
    isDragInput = false;
    effectDragButton->SetActive(false);

    const Owner pushed = UntilPopped();
    Broker::Receive<FightingFishController::SideRunStarted>().Subscribe(
        pushed, [this](const auto& run) { SetFishMoveNoti(run.Direction); });
    _fightingVm->Fish.Hp.Subscribe(pushed, [this](int hp) {
        if (hp < 1) SetActive(false);
    });
    // Reacts to the rod's side; a change of the reel alone has to be passed in by a call to
    // CheckRodDirectDamage.
    _rodController->isRodDamageDirect.Subscribe(pushed,
                                                [this] { CheckRodDirectDamage(_fightingVm->FishEvent.IsReelPress); });
    Timer::Every(0, LineEffectSeconds, pushed, [this] {
        if (IsDamaging()) SetActiveRodDragMoveLineEffect();
    });
}

void FightingRodDragController::SetActive(bool active) {
    active ? Show() : Hide();
    // Showing and hiding both start from rest: no blows pending, knob centred, no run remembered.
    // A run already under way is forgotten until the next SideRunStarted.
    _rodDirectDamageDisposable.Dispose();
    tweenAni.Kill();
    SetLocalPositionX(moveObj, 0);
    SetFishMoveNoti(NoRun);
}

bool FightingRodDragController::IsUnlocked() const {
    return Resolve<SupporterViewModel>().HasSupporter(MasterData::SupporterType::Mc1);
}

void FightingRodDragController::SetActiveIfUnlocked() { SetActive(IsUnlocked()); }

bool FightingRodDragController::IsDamaging() const {
    return _rodController->isRodDamageDirect.Value() && _fightingVm->FishEvent.IsReelPress;
}

void FightingRodDragController::SetFishMoveNoti(Vector3 direct) {
    fishMoveDirect = direct;
    // The run's hint comes after whatever blows the run sets off, which hide the hint of the run before.
    CheckFishDamage();
    ShowHints(direct);
    // Forgetting the run lets the next one be commented on even if it goes the same way.
    if (direct.x == 0) fishMoveDirectForComment = NoRun;
}

void FightingRodDragController::ShowHints(Vector3 run) {
    // The hints point against the run: a fish running right lights the left one.
    NotiAniLeft->SetActive(run.x > 0);
    NotiAniRight->SetActive(run.x < 0);
    if (_fightingVm->fishIndicatorController && IsUnlocked()) {
        _fightingVm->fishIndicatorController->SetFishMoveNoti(run);
    }
}

void FightingRodDragController::OnDrag(const PointerEvent& eventData) {
    // A purely vertical move is ignored, so it does not use up the gesture's one swing.
    if (isDragInput || eventData.Delta.x == 0) return;
    eventData.Delta.x > 0 ? OnButtonRightDown() : OnButtonLeftDown();
}

void FightingRodDragController::Swing(eRodDirect direct) {
    SlideKnob(direct);
    // The rod turns before CheckFishDamage, which reads rodDirect, and the sound below is chosen
    // by that check's result.
    _rodController->SetRodDirect(direct, _rodController->directMoveTime);
    isDragInput = true;
    CheckFishDamage();
    AudioHelper::Play(_rodController->isRodDamageDirect.Value() ? Fx::fx_ui_event_control : Fx::fx_ui_event_side);
    Resolve<FishingEnvironment>().CameraRig->SetDragRodInFighting(direct == eRodDirect::Left);
}

void FightingRodDragController::SlideKnob(eRodDirect direct) {
    const float moveTime = _rodController->directMoveTime;
    // The knob travels half the bar's width to either side: for a width of 200 it goes to 100 or
    // -100, then back to the middle.
    const float end = buttonInfoBgRect->Width() * (direct == eRodDirect::Right ? 0.5f : -0.5f);
    tweenAni.Kill();
    tweenAni = Sequence(moveObj)
                   .Append(TweenLocalPosition(moveObj, Axis::X, end, moveTime))
                   .Append(TweenLocalPosition(moveObj, Axis::X, 0, _rodController->directReturnMoveTime));
    _dragButtonFlash.Dispose();
    // With a moveTime of 0.5 the flash is due after 0.3 seconds. Whether it shows is decided then,
    // as the run or the reel may have changed since the swing.
    _dragButtonFlash = Timer::After(moveTime - FlashLead, UntilPopped(), [this] {
        if (IsDamaging()) Replay(effectDragButton);
    });
}

void FightingRodDragController::CheckFishDamage() {
    const eRodDirect rod = _rodController->rodDirect;
    // True only for opposite sides. With no run x is 0, so neither half can hold.
    _rodController->isRodDamageDirect.Set((fishMoveDirect.x < 0 && rod == eRodDirect::Right) ||
                                          (fishMoveDirect.x > 0 && rod == eRodDirect::Left));
}

void FightingRodDragController::CheckRodDirectDamage(bool isReelPress) {
    // Earlier blows are dropped in every case, so repeated calls cannot stack timers and releasing
    // the reel ends them.
    _rodDirectDamageDisposable.Dispose();
    if (!isReelPress || !_rodController->isRodDamageDirect.Value()) return;

    ShowHints(NoRun);
    // The exchange marks the run as commented on, so blows that stop and start again within one
    // run bring the comment only once.
    if (std::exchange(fishMoveDirectForComment, fishMoveDirect) != fishMoveDirect &&
        _fightingVm->fishIndicatorController) {
        _fightingVm->fishIndicatorController->SetActiveRodDragDamageComment();
    }
    // Stored before the first blow: if that blow finishes the fish, the Hp subscription calls
    // SetActive(false), which must find this timer to dispose of it.
    _rodDirectDamageDisposable =
        Timer::Every(DamageSeconds, DamageSeconds, UntilPopped(), [this] { SetRodDirectDamage(); });
    SetRodDirectDamage();
}

void FightingRodDragController::SetRodDirectDamage() {
    if (_fightingVm->Fish.IsExhausted()) return;
    const float skillValue = Resolve<StatusViewModel>().UserStatusModel.SkillValue;
    // Three percent of the skill value, cut to a whole number and at least 1: 1250 gives 37, and
    // 20 gives 0.6, which becomes 1.
    _fightingVm->Fish.DealDamage(std::max(1, TruncateToInt(skillValue * DamagePercent / 100)), DamageType::Additive);
}

void FightingRodDragController::SetActiveRodDragMoveLineEffect() {
    auto* spark = Resolve<TemplatePoolSystem>().Spawn<FightingRodDragLineMoveEffect>(
        ParticlePool, "particle_rod_drag_line_move", Resolve<FishingEnvironment>().GetTransform());
    // The pool may hand back nothing; that spark is then left out.
    if (spark) spark->SetMove(&Resolve<CatenaryRopeSystem>(), _rodController->GetLineBone());
}

}  // namespace Lurewick::Fighting
