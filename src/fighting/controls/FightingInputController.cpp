/*
 * Turns touches on the reel button into events, and shows the button's effects, animations and
 * captions. The trigger polls the touches each frame, emits the matching signal and then updates
 * State. The controller starts out locked, so no event comes until Initialize unlocks it, and
 * other code listens through AddReelListener.
 */
#include "fighting/controls/FightingInputController.h"

#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "fighting/controls/ControlKit.h"

namespace BaseFrame::EventTriggers {

DESCRIBE(ReelEventTrigger, Component) {}

void ReelEventTrigger::OnCreate() { _targetGraphic = GetComponent<Graphic>(); }

// A touch held for four frames gives Down, Press, Press, Up, and then Release in each idle frame.
// A finger that slides off gives Release, and sliding back resumes Press without a new Down.
void ReelEventTrigger::OnUpdate() {
    constexpr int MostTouches = 2;
    if (IsLock || !_targetGraphic->IsRaycastTarget()) return;

    // Cleared before the touches are read, so IsPressed is still false in the frame of Down and
    // turns true with the first Press.
    _isPressed = false;
    for (int index = 0; index < std::min(Input::TouchCount(), MostTouches); ++index) {
        const Touch touch = Input::GetTouch(index);
        // Only the topmost element counts, so a touch on something that covers the reel is
        // ignored.
        if (Ui::TopAt(touch.Position) != GetGameObject()) continue;
        if (touch.Phase == TouchPhase::Began) {
            _isDowned = true;
            return Raise(onDown, ReelEventType::Down);
        }
        if (touch.Phase == TouchPhase::Ended) {
            // A finger that went down elsewhere and lifts here raises no Up, since no Down came
            // before it.
            if (std::exchange(_isDowned, false)) Raise(onUp, ReelEventType::Up);
            return;
        }
        _isPressed = _isDowned && touch.Phase != TouchPhase::Canceled;
    }
    _isPressed ? Raise(onPress, ReelEventType::Press) : Raise(onRelease, ReelEventType::Release);
}

void ReelEventTrigger::Raise(const Signal& event, ReelEventType type) {
    // Listeners of the signal run before State changes, so they still read the previous event
    // there.
    event.Emit();
    State.SetAndNotify(type);
}

}  // namespace BaseFrame::EventTriggers

namespace Lurewick::Fighting {

DESCRIBE(FightingInputController, SubViewController) {
    BIND(reelEventTrigger, reelPressEffect, reelPressStrikeEffect, reelSpinningAnimation, reelCenterAnimation, caption);
}

void FightingInputController::OnCreate() {
    SubViewController::OnCreate();
    SetLock(true);
}

void FightingInputController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    SetReelPressEffect(false);
    // The effect goes out with the first Release, one frame after Up. Release also comes when the
    // finger slides off, where Up does not.
    AddReelListener(UntilPopped(), [this] { SetReelPressEffect(true); }, {}, {}, [this] { SetReelPressEffect(false); });
}

void FightingInputController::OnHid() {
    SubViewController::OnHid();
    SetReelPressEffect(false);
}

void FightingInputController::Initialize() {
    reelEventTrigger->Initialize();
    reelSpinningAnimation->Play("Rest");
    reelCenterAnimation->Play(EnumName(ReelAnimation::Reel_Release));
}

void FightingInputController::AddReelListener(const Owner& owner, Listener down, Listener press, Listener up,
                                              Listener release) {
    // An empty function must not be subscribed, because calling an empty std::function throws.
    if (down) reelEventTrigger->onDown.Subscribe(owner, down);
    if (press) reelEventTrigger->onPress.Subscribe(owner, press);
    if (up) reelEventTrigger->onUp.Subscribe(owner, up);
    if (release) reelEventTrigger->onRelease.Subscribe(owner, release);
}

void FightingInputController::SetReelPressEffect(bool active) {
    reelPressEffect->SetActive(active);
    // The strike is read just at this call, so one that begins during a press lights up with the
    // next Down.
    reelPressStrikeEffect->SetActive(active && _fightingVm->Strike.IsStrikeDamage.Value());
}

void FightingInputController::SetReelAnimation(ReelAnimation play) {
    using enum ReelAnimation;
    // Reel_None leaves the choice of the spinning clip to the hand. The centre knows just two
    // clips: for Reel_Strike the spool plays Reel_Strike and the centre Reel_Press.
    const ReelAnimation byHand = _fightingVm->IsReelPress.Value() ? Reel_Press : Reel_Release;
    reelSpinningAnimation->Play(EnumName(play == Reel_None ? byHand : play));
    reelCenterAnimation->Play(EnumName(play == Reel_None || play == Reel_Release ? Reel_Release : Reel_Press));
}

void FightingInputController::ShowCaption(std::string_view term) {
    caption->SetText(LocalizeHelper::FromUI(term));
    caption->SetActive(true);
}

void FightingInputController::SetCastingState() { ShowCaption("SUI000056"); }

void FightingInputController::SetHookingState() {
    ShowCaption("SUI000063");
    SetReelAnimation(ReelAnimation::Reel_Release);
}

void FightingInputController::SetFightingState() { caption->SetActive(false); }

}  // namespace Lurewick::Fighting
