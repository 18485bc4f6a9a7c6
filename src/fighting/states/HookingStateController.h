#pragma once

#include <any>

#include "fighting/states/FightingStateController.h"
#include "net/packet/records/Common.h"

namespace Engine {
class Animator;
class Slider;
}  // namespace Engine

namespace Lurewick::Fighting {

NAMED_ENUM(InGameStep, BeforeHookingCountdown, HookingFailure);

/// Published on the broker, for the tutorial.
struct InGameStepMessage {
    InGameStep Step{};
    std::any CustomValue;
};

}  // namespace Lurewick::Fighting

namespace Lurewick::Fighting::FSM {

NAMED_ENUM(PinAnimation, Ready, Success);

/// The wait for a bite, and four seconds in which to set the hook. A tap as the bar passes the pin earns a bonus.
class HookingStateController : public FightingStateController {
    COMPONENT(HookingStateController);

public:
    using FishSizes = std::vector<Packet::Common::FishSizeData>;

    FightingState StateName() const override { return FightingState::Hooking; }

    /// The reel no longer sets the hook.
    void DisableInput() { _hookListener.Dispose(); }

protected:
    void OnEnter() override;
    void OnExit() override;

    /// Asks once for the fish of this cast, the hooked one first. An empty or unusable answer is asked for again a few
    /// times, and then the cast fails.
    virtual Task<FishSizes> MakeFish(CastingDecisionResult castingDecision) { return {}; }
    /// Makes the view model bite, and then awaits SpawnBittenFishAsync.
    virtual Task<> SetupFish(FishSizes fishSizes) { return {}; }
    /// After the hook is set.
    virtual void NextState() { ChangeState(FightingState::Play); }

    /// Puts the bitten fish's models at the lure, hidden. Ends as cancelled, leaving none, when the state is left.
    Task<> SpawnBittenFishAsync(FishSizes fishSizes);

private:
    void PlacePin();
    void SetupEquipment();
    Task<> RunHookingAsync(CancellationToken token);
    Task<FishSizes> RequestFishAsync(CancellationToken token);
    void ShowFish();
    void ShowHitBanner();
    Routine RunCountDown(int maxNumber);
    Task<> Hook_Click();
    void FailCast(const std::string& contentTerm);

    Ref<GameObject> touchGuideObject;
    Ref<RectTransform> hitRect;
    std::vector<Ref<GameObject>> hitImages;
    Ref<Slider> countDownSlider;
    Ref<RectTransform> pinRect;
    Ref<Animator> _pinAnimator;

    /// On the countdown's scale.
    float _pinPosition = 0;
    /// As a share of the bar's width.
    float _pinSize = 0;
    Subscription _hookListener;
};

}  // namespace Lurewick::Fighting::FSM
