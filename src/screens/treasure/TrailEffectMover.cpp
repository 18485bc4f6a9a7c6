/*
 * Moves a group of trails point by point along their paths, then pauses, returns them to the start
 * and repeats until stopped. OnUpdate is a small state machine: Move runs the segments, Rest
 * counts the pause and jumps back, and one further frame turns emission on again. All trails share
 * one clock and one segment index, so they pass their points together.
 */
#include "screens/treasure/TrailEffectMover.h"

#include "engine/render/Effects.h"
#include "kit/ViewKit.h"

namespace Lurewick {

DESCRIBE(RoundTrailData, Component) { BIND(targetTrailRenderer, toPositions); }

DESCRIBE(TrailEffectMover, Component) { BIND(roundTrailDatas, isAutoPlay, playDuration, loopDuration); }

void TrailEffectMover::OnEnable() {
    if (isAutoPlay) Play();
}

void TrailEffectMover::Play() {
    _nowPlayDuration = _nowLoopDuration = 0;
    isStarted = true;
    isWaitLoop = false;
    // The index names the point being approached, and Place also reads the one before it. It
    // therefore starts at 1, and a path needs at least two points.
    positionArrayIdx = 1;
    SetEmitting(true);
}

void TrailEffectMover::Stop() {
    _nowPlayDuration = _nowLoopDuration = 0;
    isStarted = isWaitLoop = false;
    positionArrayIdx = 1;
    // Place reads the index, so it must be reset first for the trails to land on their first
    // point.
    Place(0);
}

void TrailEffectMover::ActiveRenderer(bool active) {
    for (const auto& trail : roundTrailDatas) trail->targetTrailRenderer->SetEnabled(active);
}

void TrailEffectMover::OnUpdate() {
    if (!isStarted) return;
    // Rest comes before the check of isWaitLoopEnd because it sets that flag itself: the jump
    // happens in one frame, emission returns in the next, and movement begins in the one after.
    if (isWaitLoop) return Rest();
    // A frame after the jump back, so that the jump leaves no streak.
    if (std::exchange(isWaitLoopEnd, false)) return SetEmitting(true);
    Move();
}

void TrailEffectMover::Rest() {
    _nowLoopDuration += Time::Delta();
    if (_nowLoopDuration < loopDuration) return;
    _nowLoopDuration = 0;
    isWaitLoop = false;
    isWaitLoopEnd = true;
    positionArrayIdx = 1;
    Place(0);
}

void TrailEffectMover::Move() {
    // With a duration of 1 and frames of 0.3 seconds the shares are 0, 0.3, 0.6 and 0.9. At 1.2
    // the segment is over, and the next one begins from its own first point a frame later.
    if (_nowPlayDuration <= playDuration) {
        Place(_nowPlayDuration / playDuration);
        _nowPlayDuration += Time::Delta();
        return;
    }
    _nowPlayDuration = 0;
    // The first trail's path sets the length for the whole group. Four points give segments 1, 2
    // and 3; at 4 the round ends.
    if (++positionArrayIdx < roundTrailDatas.at(0)->toPositions.size()) return;
    isWaitLoop = true;
    // Emission has to be off before Rest moves the trails back to the start.
    SetEmitting(false);
}

void TrailEffectMover::Place(float share) {
    for (const auto& trail : roundTrailDatas) {
        if (!trail || !trail->targetTrailRenderer) continue;
        const Vector3 from = trail->toPositions.at(positionArrayIdx - 1)->LocalPosition();
        const Vector3 to = trail->toPositions.at(positionArrayIdx)->LocalPosition();
        trail->targetTrailRenderer->GetTransform()->SetLocalPosition(from + (to - from) * share);
    }
}

void TrailEffectMover::SetEmitting(bool emitting) {
    for (const auto& trail : roundTrailDatas) trail->targetTrailRenderer->Emitting = emitting;
}

}  // namespace Lurewick
