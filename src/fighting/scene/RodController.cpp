/*
 * Spawns the rod, reel and lure models, runs the line through them and plays the rod's side of a
 * fight. LoadAsync has to finish before Initialize, which uses the lure and the rod animator that
 * loading fills in. A cast is one routine that keeps the two animators, the states of the line and
 * the lure in step. Turns are tweens on this object's own transform, while the template models are
 * separate objects that Unload hands back to the template system.
 */
#include "fighting/scene/RodController.h"

#include <fmt/format.h>

#include "MasterData/GearTables.h"
#include "engine/animation/Animator.h"
#include "engine/render/Effects.h"
#include "engine/scene/ComponentType.h"
#include "fighting/scene/CatenaryRopeSystem.h"
#include "fighting/scene/FightingFishController.h"
#include "kit/TemplateSystem.h"
#include "kit/VibratorHelper.h"
#include "state/ItemViewModel.h"
#include "state/fight/FightingViewModel.h"

namespace Lurewick::Fighting {
namespace {

constexpr int RodHoles = 5;
constexpr float BackswingSeconds = 0.26666f, ForwardSwingSeconds = 0.13333f;
constexpr float TurnSeconds = 0.5f;
constexpr Vector3 LeftTurn{0, 0, 60}, RightTurn{0, 0, -30};
constexpr Vector3 LureAngles{-73.519f, -81.007f, -15.237f};
constexpr float LureScale = 2;

// A rod type other than Small or Medium gets the longest time, 3 seconds.
float ReturnSeconds(MasterData::FishType rodType) {
    return rodType == MasterData::FishType::Small ? 1.5f : rodType == MasterData::FishType::Medium ? 2.2f : 3.f;
}

// Throws with the model's path, so that a model lacking a part fails while it loads and not in the
// middle of a cast.
Transform* Part(const Transform* model, const std::string& name) {
    Transform* part = model->FindDescendant(name);
    if (!part) throw std::runtime_error(model->GetGameObject()->Path() + " has no " + name);
    return part;
}

/// Only the latest trigger of an animator stays pending.
void Retrigger(Animator* animator, std::string& pending, std::string trigger) {
    if (!animator) return;
    // A trigger that the animator has not used yet would otherwise stay set and could fire after
    // the newer one.
    animator->ResetTrigger(pending);
    pending = std::move(trigger);
    animator->SetTrigger(pending);
}

}  // namespace

DESCRIBE(FightingLureController, Component) {}

// The trail is optional: for a lure without a LureTrail the pointer stays null, and Ready and
// Throw skip it.
void FightingLureController::Init() {
    const Transform* trail = GetTransform()->FindDescendant("LureTrail");
    trailParticle = trail ? trail->GetComponent<ParticleSystem>() : nullptr;
}

void FightingLureController::Ready(Transform* parent) {
    SetActive(true);
    if (trailParticle) trailParticle->Stop();
    HangFrom(parent);
}

void FightingLureController::Throw() {
    if (trailParticle) trailParticle->Play();
}

// A hooked fish keeps the thrown lure's trail streaming from its mouth until the lure is made ready again.
void FightingLureController::BindFish(const FightingFishController* fish) { HangFrom(fish->MouthTransform()); }

// The local values are set after SetParent because they are relative to the new parent. Ready and
// BindFish both come through here, so the lure has the same pose and scale on the rod's parent as
// at a fish's mouth.
void FightingLureController::HangFrom(Transform* parent) {
    Transform* lure = GetTransform();
    lure->SetParent(parent);
    lure->SetLocalPosition(Vector3(0));
    lure->SetLocalEulerAngles(LureAngles);
    lure->SetLocalScale(Vector3(LureScale));
}

DESCRIBE(RodController, Component) { BIND(initRotation); }

// For the name "x" this spawns "Rod/xa", "Reel/xb" and "Lure/xc". The rod comes first because the
// reel hangs from one of its bones. The lure goes under this object's parent, so it does not turn
// with the rod. ThreadLine comes last, as it needs all three.
Task<> RodController::LoadAsync(std::string templateName) {
    constexpr auto Gear = TemplateCategory::Gear;
    auto& templates = Resolve<TemplateSystem>();
    _rodTransform = co_await templates.SpawnAsync(Gear, "Rod/" + templateName + "a", GetTransform());
    _rodAnimator = _rodTransform->GetComponentInChildren<Animator>(true);
    _lineBone = Part(_rodTransform, "rod_line_dy");
    _reelBone = Part(_rodTransform, "rod_reel_dy");

    _reelTransform = co_await templates.SpawnAsync(Gear, "Reel/" + templateName + "b", _reelBone);
    _reelTransform->SetLocalEulerAngles({0, -90, 0});
    _reelAnimator = _reelTransform->GetComponentInChildren<Animator>(true);

    LureSystem = co_await templates.SpawnAsync<FightingLureController>(Gear, "Lure/" + templateName + "c",
                                                                       GetTransform()->Parent(), false);
    LureSystem->Init();
    ThreadLine();
}

// The line runs from the hole in the reel through rod_hole_line01 to rod_hole_line05, six joints
// in all, and ends at the lure. A model that lacks one of these parts makes the load throw.
void RodController::ThreadLine() {
    std::vector<Ref<Transform>> joints{Part(_reelTransform, "reel_type01_hole")};
    for (int hole = 1; hole <= RodHoles; hole++)
        joints.push_back(Part(_rodTransform, fmt::format("rod_hole_line{:02}", hole)));
    // The line is off while its joints are replaced; Show(true) turns it on again.
    _line->SetActive(false);
    _line->SetBoneTransform(std::move(joints), LureSystem->GetTransform());

    // The rod's mask colour goes to both the RodLine mesh on the model and the rope, so that the
    // two look like one line.
    const Color color =
        _rodTransform->GetComponentInChildren<SkinnedMeshRenderer>(true)->GetMaterial().GetColor("_MaskColorRGBA");
    Part(_rodTransform, "RodLine")->GetComponent<MeshRenderer>()->GetMaterial().SetColor("_Color", color);
    _line->GetLineRenderer()->StartColor = _line->GetLineRenderer()->EndColor = color;
}

// The cast stops first, since its routine uses the lure and the rod's bones. The reel goes before
// the rod, on whose bone it hangs. Parts that are null are skipped, so this also works when
// nothing is loaded.
void RodController::Unload() {
    _cast.Stop();
    const Ref<Transform> lure = LureSystem ? LureSystem->GetTransform() : nullptr;
    for (const Ref<Transform>& part : {lure, _reelTransform, _rodTransform}) {
        if (part) Resolve<TemplateSystem>().Despawn(TemplateCategory::Gear, part);
    }
    _rodTransform = _reelTransform = nullptr;
    LureSystem = nullptr;
    _line->SetActive(false);
}

void RodController::Initialize() {
    SetRodDirect(eRodDirect::None, 0);
    GetTransform()->SetLocalRotation(NoRotation);
    _line->StartFsm(EnumName(RopeState::Ready));
    // PlayFishingReady may have left the animator disabled, so it is enabled before a state is
    // played.
    _rodAnimator->SetEnabled(true);
    PlayAnimation(RodAnimationState::Ready);
    ReturnLure();

    const auto* itemVm = TryResolve<ItemViewModel>();
    // Without an item view model or a selected item, both times keep their earlier values, which
    // are 0 at first.
    if (const auto equipment = itemVm ? itemVm->SelectedEquipment.Value() : nullptr) {
        directMoveTime = TurnSeconds;
        directReturnMoveTime = ReturnSeconds(equipment->Data->Type);
    }
}

// The cast is stopped before the lure is hung up; a routine still running would go on to throw it
// again.
void RodController::ReturnLure() {
    _cast.Stop();
    LureSystem->Ready(GetTransform()->Parent());
    SetReelTrigger(ReelTrigger::Idle);
}

void RodController::DeInitialize() { _line->StopFsm(); }

// The lure is a sibling of the rod and the line a separate object, so hiding the rod alone would
// leave both in view.
void RodController::Show(bool show) {
    SetActive(show);
    if (LureSystem) LureSystem->SetActive(show);
    _line->SetActive(show);
}

void RodController::SetRodTrigger(RodTrigger trigger) { Retrigger(_rodAnimator, _oldestRodTrigger, EnumName(trigger)); }
void RodController::SetReelTrigger(ReelTrigger trigger) {
    Retrigger(_reelAnimator, _oldestReelTrigger, EnumName(trigger));
}
void RodController::PlayAnimation(RodAnimationState state) { _rodAnimator->Play(EnumName(state)); }
void RodController::SetTension(float tension) { _line->SetTension(tension > 0.3f ? 1 : tension * 10); }

// A turn to a side starts its own way back: when it ends, it calls this method again with None and
// directReturnMoveTime, and the end of that second tween clears isRodDamageDirect. With a Small
// rod and directMoveTime as the duration, that is 0.5 seconds out and 1.5 back, so the flag clears
// after about 2 seconds.
void RodController::SetRodDirect(eRodDirect direct, float duration) {
    rodDirect = direct;
    _shake.Kill(true);
    // An earlier turn left running would drive the same rotation, and its completion would swing
    // the rod back too early.
    tweenAni.Kill();
    if (direct == eRodDirect::None) {
        tweenAni = TweenLocalRotation(GetTransform(), initRotation, duration).OnComplete([this] {
            isRodDamageDirect.Set(false);
        });
        return;
    }
    tweenAni = TweenLocalRotation(GetTransform(), direct == eRodDirect::Left ? LeftTurn : RightTurn, duration)
                   .SetEase(Ease::OutCubic)
                   .OnComplete([this] { SetRodDirect(eRodDirect::None, directReturnMoveTime); });
}

void RodController::SetRodRotateShake(bool shake) {
    // The model shakes inside the turning rod, so that the two motions add up.
    if (!shake || !_rodTransform) return;
    _shake.Kill(true);
    _shake = ShakeRotation(_rodTransform, {0, 0, 1}, 0.1f, 10);
}

// This also breaks off a cast under way, because ReturnLure stops the routine.
void RodController::PlayReady() {
    SetRodTrigger(RodTrigger::Ready);
    _line->ChangeState(RopeState::Ready);
    ReturnLure();
}

void RodController::PlayCasting() {
    _cast.Stop();
    _cast = StartRoutine(CoCasting());
}

// The waits follow the throwing animation: the trail starts about 0.27 seconds after the first
// frame, and the line flies about 0.13 seconds later, 0.4 in all. The routine then lasts until the
// line reports its landing.
Routine RodController::CoCasting() {
    SetReelTrigger(ReelTrigger::Reverse);
    SetRodTrigger(RodTrigger::CastingThrow);
    co_await NextFrame();

    VibratorHelper::Casting();
    _line->SetGoalPosition(Resolve<FightingViewModel>().Fish.LureArrivePosition);
    _line->ChangeState(RopeState::Hanged);
    co_await Delay(BackswingSeconds);

    // The animation moves the tip, so its position is read twice, here after the backswing and
    // again after the forward swing. Reading both at once would give the line the same point
    // twice.
    _line->SetThrowReadyPosition(_lineBone->Position());
    LureSystem->Throw();
    co_await Delay(ForwardSwingSeconds);

    _line->SetThrowFirePosition(_lineBone->Position());
    _line->ChangeState(RopeState::Throwing);
    // The wait is created before ThrowSignal is set, so that it is already in place when the
    // signal's listeners run.
    const Task<> landed = ToWaitUntil(_line->RopeLandingSignal, true, this);
    ThrowSignal.Set(true);
    co_await landed;

    SetReelTrigger(ReelTrigger::Idle);
    SetRodTrigger(RodTrigger::CastingComplete);
}

void RodController::PlayHit() {
    SetReelTrigger(ReelTrigger::Forward);
    SetRodTrigger(RodTrigger::Hit);
}

void RodController::PlayPull() {
    SetReelTrigger(ReelTrigger::Forward);
    SetRodTrigger(RodTrigger::Pull);
}

void RodController::PlayOff() {
    SetReelTrigger(ReelTrigger::Reverse);
    SetRodTrigger(RodTrigger::Off);
}

// Only the rod's animator is disabled; the reel has its own and still takes the Idle trigger.
void RodController::PlayFishingReady() {
    SetReelTrigger(ReelTrigger::Idle);
    _rodAnimator->SetEnabled(false);
}

// The check allows a call when no rod has been loaded.
void RodController::DeInitializeFishingReady() {
    if (_rodAnimator) _rodAnimator->SetEnabled(true);
}

}  // namespace Lurewick::Fighting
