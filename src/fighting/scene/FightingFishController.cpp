/*
 * Moves a fish model through its warm-up, fight, jumps and landing, paced largely by the animator.
 * The handlers set up in OnEnable record which state was entered and left last; entering a
 * swimming state during a fight starts the routine that moves the fish each frame, and leaving a
 * state stops it. The reported distance sets how far out the fish is, while timed runs carry it
 * sideways. The jump and landing routines wait on the recorded state names, so Initialize has to
 * clear them before a new fight.
 */
#include "fighting/scene/FightingFishController.h"

#include "MasterData/Constants.h"
#include "MasterData/FishTables.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/reactive/Broker.h"
#include "engine/scene/ComponentType.h"
#include "fighting/scene/BoatController.h"
#include "fighting/scene/FishingArea.h"
#include "fighting/scene/FishingEnvironment.h"
#include "kit/AudioHelper.h"
#include "kit/VibratorHelper.h"
#include "state/fight/FightingViewModel.h"

namespace Lurewick::Fighting {
namespace {

// The two jump names serve both as triggers and as states to compare with, so the animator must
// use the same name for both.
constexpr auto SwimState = "Swim", JumpState = "Jump", LandingJumpState = "LandingJump";
constexpr Vector3 Left = -VectorRight, Right = VectorRight, Straight{0};
constexpr float WarmUpSeconds = MasterData::Defines::FIGHTING_WARM_UP_DURATION_TIME, JumpSeconds = 1;

bool IsSwimming(const std::string& state) { return state == SwimState || state == JumpState; }

}  // namespace

DESCRIBE(FightingFishController, Component) {}

FightingFishController::Settings FightingFishController::CurrentSettings() {
    // Looked up anew at each call, so a change of the bound settings reaches a fish that is
    // already moving.
    const auto* bound = TryResolve<Settings>();
    return bound ? *bound : Settings();
}

Animator* FightingFishController::GetAnimator() const { return GetComponent<Animator>(); }

void FightingFishController::OnCreate() {
    auto* fightingVm = _fightingVm.Get();
    // Without a view model there is no fight to follow, and the distance keeps its value.
    if (!fightingVm) return;
    fightingVm->Fish.Distance.Subscribe(
        this, [this](float reported) { distance = _fightingVm->Fish.DistanceRatio() * reported; });
}

void FightingFishController::OnEnable() {
    GetAnimator()->StateEntered.Subscribe(WhileEnabled(), [this](const std::string& state) { OnStateEntered(state); });
    GetAnimator()->StateExited.Subscribe(WhileEnabled(), [this](const std::string& state) {
        _exitedState = state;
        // Swim and Jump each start a routine of their own on entry. This relies on the exit being
        // raised before the next entry; the other way round, it would stop the new routine.
        _swimRoutine.Stop();
    });
}

void FightingFishController::OnStateEntered(const std::string& state) {
    _enteredState = state;
    if (_isAutoSwimMove && IsSwimming(state)) _swimRoutine = StartRoutine(CoSwim());
}

void FightingFishController::Initialize(float length) {
    _isAutoSwimMove = isAreaCollide = false;
    _enteredState.clear();
    // A landing jump left over from an earlier catch would end CoLandingStep3 at once.
    _exitedState.clear();
    _collideSideDirection = Straight;
    // A length without a row in the table leaves the scale unchanged.
    if (const auto* row = MasterData::TableExtension::GetItemByLength(MasterData::FishScale::Manager, length)) {
        GetTransform()->SetLocalScale(Vector3(row->FightingScale));
    }
}

void FightingFishController::Idle() {
    // The flag keeps a new swim from starting; a running one ends when the animator leaves its
    // state.
    _isAutoSwimMove = false;
    PlayState(AnimationState::Idle);
}

void FightingFishController::Fighting() {
    // Set before the state is played, because OnStateEntered reads it to decide whether to start
    // the swim.
    _isAutoSwimMove = true;
    GetTransform()->SetPosition(_fightingVm->Fish.FightingStartPosition);
    // From its start even if it is playing already: entering the state is what sets the fish moving.
    GetAnimator()->Play(SwimState, _enteredState == SwimState ? std::optional(0.f) : std::nullopt);
}

void FightingFishController::PlayState(AnimationState state) { GetAnimator()->Play(EnumName(state)); }
void FightingFishController::SetTrigger(const std::string& name) { GetAnimator()->SetTrigger(name); }
void FightingFishController::PlayClickAnimation() { GetAnimator()->Play("Surprise"); }

Routine FightingFishController::CoSwim() {
    for (;;) {
        // A held fish skips its steps while the routine lives on, so it swims again as soon as the
        // hold is lifted.
        if (!LockedMove && !_fightingVm->ActiveSkillData.SkillVorTex.Value()) SwimStep();
        co_await NextFrame();
    }
}

void FightingFishController::SwimStep() {
    const auto& area = Resolve<FishingArea>();
    Vector3 target = GetTransform()->Position();
    target.z = area.NearWorldPosition().z + distance;
    const auto [position, hitSide] = area.Clamp(target + SideStep());
    // The first touch of a side cuts the run short and notes its direction, so that the next run
    // turns back. Until isAreaCollide is cleared, further touches just clamp the position.
    if (hitSide && !isAreaCollide) {
        isAreaCollide = true;
        _sideMoveTime.ForceEnd();
        _collideSideDirection = _sideDirection;
    }
    GetTransform()->SetPosition(position);
}

Vector3 FightingFishController::SideStep() {
    // The next run is chosen before the step is worked out, so its direction counts from this
    // frame on.
    if (_sideMoveTime.Update(Time::Delta())) StartNextRun();
    return _sideDirection * (CurrentSettings().SideMoveScale * Time::Delta());
}

void FightingFishController::StartNextRun() {
    Vector3 direction = Straight;
    // After a hit the fish turns back once, after a straight run it picks a side at random, and
    // after a side run it goes straight. A fish that hits the left side thus runs right, then
    // straight, then to either side.
    if (_collideSideDirection != Straight) {
        direction = -std::exchange(_collideSideDirection, Straight);
    } else if (_sideDirection == Straight) {
        direction = Random::Range(0, 1000) % 2 == 0 ? Left : Right;
        isAreaCollide = false;
    }
    const bool isTournament = _fightingVm->Mode == FightingMode::Tournament;
    // A side run lasts 3 to 5 seconds; a straight one 1 to 2 in a tournament and 4 to 6 otherwise.
    const Vector2 seconds = direction != Straight ? Vector2(3, 5) : isTournament ? Vector2(1, 2) : Vector2(4, 6);
    _sideMoveTime.Setup(Random::Range(seconds.x, seconds.y), false);
    // In a jump the fish does not run sideways, but the run keeps the time drawn for the chosen
    // direction. What is published is the direction really taken.
    _sideDirection = _enteredState == SwimState ? direction : Straight;
    Broker::Publish(SideRunStarted{_sideDirection});
}

Routine FightingFishController::CoMove(Vector3 goal, float duration) {
    const Vector3 start = GetTransform()->Position();
    // A duration of 0 makes no move and never reaches the division.
    for (float elapsed = 0; elapsed < duration; elapsed += Time::Delta()) {
        GetTransform()->SetPosition(Lerp(start, goal, elapsed / duration));
        co_await NextFrame(this);
    }
}

Routine FightingFishController::CoWarmUp(Vector3 goal) {
    PlayState(AnimationState::WarmUp);
    co_await CoMove(goal, WarmUpSeconds);
}

Routine FightingFishController::CoJump() {
    if (!_fightingVm->BittenFish().Fish->FishJumpCheck) co_return;
    Jump();
    // The trigger need not take effect at once. Without this first wait, the second would end
    // immediately, while the fish is still swimming.
    co_await WaitUntil([this] { return _enteredState == JumpState; }, this);
    co_await WaitUntil([this] { return _enteredState != JumpState; }, this);
}

void FightingFishController::LeaveWater() {
    SetTrigger(JumpState);
    _environment->SpawnWaterJump(GetTransform());
}

void FightingFishController::Jump() {
    LeaveWater();
    // The spray follows the trigger by a fixed time, whatever state the animator is in by then.
    Timer::After(JumpSeconds, this, [this] { ActiveFishMoveWater(); });
}

void FightingFishController::JumpReadyFish() {
    AudioHelper::Play(Fx::fx_water_splash);
    LeaveWater();
}

void FightingFishController::ActiveFishMoveWater() {
    if (_environment->WaterSpray && !_fightingVm->Fish.IsExhausted()) _environment->SpawnWaterSpray(GetTransform());
}

void FightingFishController::TakeDamage() {
    // A hit in mid-jump shows no flinch.
    if (_enteredState == JumpState) return;
    // A flinch that began during another would end at that one's swollen size.
    _flinch.Kill(true);
    _flinch = PunchScale(GetTransform(), Vector3(1.5f), 0.2f, 2, 1).SetEase(Ease::InElastic);
}

Routine FightingFishController::CoLandingStep1(Vector3 goal) {
    // A jump trigger still pending could otherwise pull the fish out of the drag.
    GetAnimator()->ResetTrigger(JumpState);
    PlayState(AnimationState::LandingDrag);
    VibratorHelper::LandingDrag();
    // The time follows from the distance, so the drag keeps one speed: 8 units at 16 a second take
    // half a second.
    co_await CoMove(goal, glm::distance(GetTransform()->Position(), goal) / CurrentSettings().LandingSpeed);
}

Routine FightingFishController::CoLandingStep2() {
    AudioHelper::Play(Fx::fx_water_landing);
    VibratorHelper::LandingFishJump();
    SetTrigger(LandingJumpState);
    co_await Delay(0.1f, this);
}

Routine FightingFishController::CoLandingStep3() {
    // Just the last state left is remembered, so this wait has to begin before the state after the
    // leap is left as well.
    co_await WaitUntil([this] { return _exitedState == LandingJumpState; }, this);
}

void FightingFishController::LayOnRuler(Vector3 place) {
    // A flinch still running would go on changing the scale that is set below.
    _flinch.Kill(true);
    Transform* fish = GetTransform();
    // The parent comes first, because the place, rotation and scale that follow are relative to
    // the anchor.
    fish->SetParent(_environment->Boat->rulerAnchor);
    fish->SetLocalPosition(place);
    fish->SetLocalRotation(NoRotation);
    const auto& bitten = _fightingVm->BiteFishInfo;
    if (bitten) {
        // A fish of 0.5 m gets a scale of 2. An extra fish takes the bitten fish's length as well.
        fish->SetLocalScale(Vector3(bitten->Length * BoatController::FishScalePerMetre));
        _environment->Boat->MarkFromNoseOf(bitten->Length);
    }
    PlayState(AnimationState::SuccessReady);
}

void FightingFishController::SuccessReady() { LayOnRuler(Vector3(0)); }

void FightingFishController::SuccessReadySubFish() {
    const Vector3 place{Random::Range(-0.3f, 0.3f), 0.2f, Random::Range(0.f, 0.7f)};
    LayOnRuler(place);
    // Off the ruler to the side that it lies on, rolling over.
    const float side = place.x < 0 ? -1 : 1;
    // The slide runs from 0.5 to 2 seconds and the roll from 0.4 to 1.6, so the fish starts to
    // turn just before it moves. A place at -0.2 slides to -2.5 and rolls by +179 degrees.
    TweenLocalPosition(GetTransform(), Axis::X, side * 2.5f, 1.5f).SetDelay(0.5f);
    TweenLocalRotation(GetTransform(), {0, 0, -side * 179}, 1.2f).SetDelay(0.4f);
}

}  // namespace Lurewick::Fighting
