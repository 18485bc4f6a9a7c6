#pragma once

// What the .cpp file of nearly every fight control needs. Not for headers.

#include "MasterData/FishTables.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "kit/ViewKit.h"
#include "state/fight/FightingViewModel.h"

namespace Lurewick::Fighting {

/// Plays the object's own clips and particles from their start.
template <class Element>
void Replay(const Ref<Element>& element) {
    element->SetActive(false);
    element->SetActive(true);
}

/// Keeps the object active while the flag is set.
inline void ShowWhile(const Observable<bool>& flag, const Owner& owner, Ref<GameObject> object) {
    flag.Subscribe(owner, [object](bool on) { object->SetActive(on); });
}

/// A gauge leans into the pull: its clips are ReelPress and ReelRelease.
inline void LeanWithReel(const Owner& owner, Ref<Animator> animator) {
    Resolve<FightingViewModel>().IsReelPress.Subscribe(
        owner, [animator](bool isPress) { animator->SetTrigger(isPress ? "ReelPress" : "ReelRelease"); });
}

/// A gauge slides in by its StartShake clip on the screen's clock, not the fight's: a fight that stops as the gauge
/// shows, under a coach's box, still has its gauge in place rather than its pointer at the screen's edge. The clips
/// that follow run on the fight's clock again.
inline void ComeIn(Animator& animator) {
    animator.UnscaledTime = true;
    animator.Play("StartShake");
}

}  // namespace Lurewick::Fighting
