#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"
#include "engine/reactive/ReactiveProperty.h"

namespace Engine {
class Animator;
class Graphic;
class Text;
}  // namespace Engine

namespace BaseFrame::EventTriggers {

NAMED_ENUM(ReelEventType, None, Down, Press, Up, Release);

/// Polls the touches on the graphic of its element, and raises exactly one event a frame unless it is locked.
class ReelEventTrigger : public Component {
    COMPONENT(ReelEventTrigger);

public:
    void Initialize() { IsLock = false; }
    bool IsPressed() const { return _isPressed; }
    Task<> DownClickAsync() { return onDown.FirstAsync(this); }
    Task<> UpClickAsync() { return onUp.FirstAsync(this); }

    /// Down and Up are the edges; Press comes in each frame between them and Release in every other.
    Signal onDown, onPress, onUp, onRelease;
    /// Notifies after every event.
    ReactiveProperty<ReelEventType> State;
    bool IsLock = false;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Raise(const Signal& event, ReelEventType type);

    Ref<Graphic> _targetGraphic;
    bool _isDowned = false;
    bool _isPressed = false;
};

}  // namespace BaseFrame::EventTriggers

namespace Lurewick {
class FightingViewModel;
}

namespace Lurewick::Fighting {

using EventTriggers::ReelEventTrigger;
using EventTriggers::ReelEventType;

NAMED_ENUM(ReelAnimation, Reel_None, Reel_Release, Reel_Press, Reel_Strike, Reel_TieUp);

/// The reel button, with which the whole fight is played. The states decide what a touch means.
class FightingInputController : public SubViewController {
    COMPONENT(FightingInputController);

public:
    using Listener = std::function<void()>;

    /// Unlocks it and brings it to rest.
    void Initialize();
    void SetLock(bool isLock) { reelEventTrigger->IsLock = isLock; }
    bool IsPressedReel() const { return reelEventTrigger->IsPressed(); }
    /// Any of them may be empty. They are removed when the owner ends.
    void AddReelListener(const Owner& owner, Listener down, Listener press, Listener up, Listener release);

    void SetReelPressEffect(bool active);
    void SetReelAnimation(ReelAnimation play);
    void SetCastingState();
    void SetHookingState();
    void SetFightingState();

    Ref<ReelEventTrigger> reelEventTrigger;

protected:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnHid() override;

private:
    void ShowCaption(std::string_view term);

    Ref<GameObject> reelPressEffect, reelPressStrikeEffect;
    Ref<Animator> reelSpinningAnimation, reelCenterAnimation;
    Ref<Text> caption;
    Inject<FightingViewModel> _fightingVm;
};

}  // namespace Lurewick::Fighting
