#pragma once

#include "engine/tween/Tween.h"
#include "fighting/states/FightingStateController.h"
#include "kit/Sounds.h"
#include "state/fight/ReelWork.h"

namespace BaseFrame {
class DamageCanvas;
}

namespace Lurewick::Fighting {
class FishIndicatorController;
class MagnifyingGlass;
class TensionGaugeBarController;
}  // namespace Lurewick::Fighting

namespace Lurewick::Fighting::FSM {

/// The fight proper: drives the simulation from the reel, and turns what comes of it into pictures, sounds and the
/// next state.
class PlayStateController : public FightingStateController {
    COMPONENT(PlayStateController);

public:
    FightingState StateName() const override { return FightingState::Play; }

    // The sound and the feel of taking hold of the reel, and of letting go.
    static void ReelDownEffect();
    static void ReelUpEffect();

    /// Whether the fish can be landed, and lost. Both are set on entry.
    bool EnableSuccess = true;
    bool EnableFailure = true;

protected:
    void OnEnter() override;
    void OnExit() override;

private:
    void WatchOutcome();
    void WatchReel();
    void WatchEffects();
    Routine CoOpening();
    void DealBonusHit();

    void Reel_Down();
    void Reel_Up();
    void StopDrawSound();
    void LaunchReleasingAttack(int damage);
    void ActiveStrike(bool strikeDamage);
    void OnReceiveDamage(const DamageMessage& message);

    void DoLanding();
    void Failure_Subscribe();
    void StopFighting();

    Ref<TensionGaugeBarController> tensionGaugeBarController;
    Ref<FishIndicatorController> indicatorController;
    Ref<MagnifyingGlass> magnifyingGlass;
    Ref<GameObject> tensionWarningObject, strikeEffectObject, skillAttackSpeedFx, skillReleaseingAttackFx;
    Ref<DamageCanvas> damageCanvas;
    Bgm bgm = Bgm::None;

    std::optional<ReelWork> _reel;
    Tween skillReleasingAttackTweener;
    bool isShakeFightingFovCamera = false;
    Subscription _drawSound, _cameraFovShakeDisposable, _fightingLongTimeDisposable;
};

}  // namespace Lurewick::Fighting::FSM
