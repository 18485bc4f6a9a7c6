/*
 * Sweeps a pin up and down a bar and rates the place where it stops against a casting area set at
 * random. Init must come first, since it measures the bar and places both. RunAsync waits for the
 * sweep, which ends once Fire sets a flag that is read each frame, and then turns the pin's
 * distance from the area into DecisionResult.
 */
#include "fighting/controls/CastingBarController.h"

#include "engine/render/Effects.h"
#include "engine/ui/Canvas.h"
#include "fighting/controls/ControlKit.h"
#include "kit/VibratorHelper.h"

namespace Lurewick::Fighting {
namespace {

constexpr float FadeSeconds = 0.1f;
constexpr float StartDelay = 0.5f;
constexpr int LowestArea = 80, HighestArea = 419;
/// Units a frame, between which the pin speeds up and slows down.
constexpr float LeastSpeed = 5, MostSpeed = 10;
constexpr float Acceleration = 4;

}  // namespace

DESCRIBE(CastingBarController, Component) {
    BIND(canvasGroup, boundsRect, pinRect, pinTrail, boardAnimation, castingHitEffect);
    BIND(castingAreaRect, castingAreaGoodRect, castingAreaPerfectRect);
}

void CastingBarController::Init() {
    _realLength = boundsRect->Height();
    _pinPosition = 0;
    _pinMoveDirection = 1;
    // The centre of the area, from 80 to 419. The + 1 is there because an integer range leaves out
    // its upper end.
    _castingAreaYPosition = Random::Range(LowestArea, HighestArea + 1);
    PlaceOnBar(*castingAreaRect, _castingAreaYPosition);
    PlaceOnBar(*pinRect, _pinPosition);
    SetActiveCastingHitEffect(false);
}

void CastingBarController::PlaceOnBar(RectTransform& element, float position) const {
    SetAnchoredPositionY(&element, boundsRect->AnchoredPosition().y + position);
}

RoutineHandle CastingBarController::Show() {
    pinTrail->Emitting = false;
    pinRect->SetActive(true);
    boardAnimation->Play("Open");
    return StartRoutine(CoFade(1));
}

RoutineHandle CastingBarController::Hide() { return StartRoutine(CoHide()); }

Routine CastingBarController::CoHide() {
    co_await CoFade(0);
    StopPin();
}

Routine CastingBarController::CoFade(float alpha) {
    while (canvasGroup->Alpha() != alpha) {
        co_await NextFrame();
        // MoveTowards stops exactly at its target, so the loop's test for equality can end it. A
        // full fade takes 0.1 s: a frame of 0.02 s moves alpha by 0.2, which makes five frames.
        canvasGroup->SetAlpha(MoveTowards(canvasGroup->Alpha(), alpha, Time::Delta() / FadeSeconds));
    }
}

Routine CastingBarController::RunAsync(std::function<void()> activeAction) {
    co_await Delay(StartDelay);
    if (activeAction) activeAction();
    pinTrail->Emitting = true;
    _pinRoutine = StartRoutine(CoSweepPin());
    co_await _pinRoutine;
    DecisionResult = ComputeCastingResult();
}

Routine CastingBarController::CoSweepPin() {
    // Taken once, so the first frame's length sets the step for the whole sweep. At 60 frames a
    // second it is about 0.067, and the speed needs some 75 frames from 5 to 10.
    float speedChange = Time::Delta() * Acceleration;
    float speed = Random::Range(LeastSpeed, MostSpeed);
    // Drops a Fire that came during the start delay, which would otherwise end the sweep before
    // the pin moves.
    _isFire = false;
    while (!_isFire) {
        speed += speedChange;
        if (speed < LeastSpeed || speed > MostSpeed) speedChange = -speedChange;
        // The clamp lands the pin exactly on an end, which the test for turning relies on. On a
        // bar of 500, 496 + 7 becomes 500, and the next step leads down.
        _pinPosition = Clamp(_pinPosition + speed * _pinMoveDirection, 0, _realLength);
        PlaceOnBar(*pinRect, _pinPosition);
        if (_pinPosition == 0 || _pinPosition == _realLength) _pinMoveDirection = -_pinMoveDirection;
        co_await NextFrame();
    }
}

CastingDecisionResult CastingBarController::ComputeCastingResult() {
    SetActiveCastingHitEffect(true);
    const float miss = std::abs(_pinPosition - _castingAreaYPosition);
    // The narrower area has to be tested first. With heights of 20 and 60, a miss of 10 is
    // Perfect, 30 is Nice and 31 is Normal.
    if (miss <= castingAreaPerfectRect->Height() / 2) {
        VibratorHelper::CastingResultPerfect();
        return CastingDecisionResult::Perfect;
    }
    if (miss <= castingAreaGoodRect->Height() / 2) {
        VibratorHelper::CastingResultNice();
        return CastingDecisionResult::Nice;
    }
    return CastingDecisionResult::Normal;
}

void CastingBarController::Deinit() {
    StopPin();
    canvasGroup->SetAlpha(0);
}

void CastingBarController::StopPin() {
    _pinRoutine.Stop();
    pinTrail->Emitting = false;
}

}  // namespace Lurewick::Fighting
