#pragma once

// What the .cpp file of nearly every controller needs. Not for headers.

#include "BaseFrame/Utility/EngineExtension.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/inject/Inject.h"
#include "engine/reactive/Broker.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/AudioHelper.h"
#include "kit/ColorHelper.h"
#include "kit/FlowNavigationHelper.h"
#include "kit/GameTexts.h"
#include "kit/LocalizeHelper.h"
#include "kit/ResourcesLoadHelper.h"

namespace Lurewick {

/// Plays the sound and runs the action at each click: `OnClick(okButton, this, Fx::fx_btn_common, [this] { ... });`
/// Wiring the same button for the same owner again replaces the action, so a reused cell or page may do so freely.
template <class Action>
void OnClick(Button* button, const Owner& owner, Fx sound, Action action) {
    Ref(button)->OnClick.Subscribe(owner, "action", [sound, action = std::move(action)]() mutable {
        AudioHelper::Play(sound);
        action();
    });
}

/// The same for a method: `OnClick(okButton, this, Fx::fx_btn_common, &Self::Confirm);`
template <class Controller, class Result, class Class>
void OnClick(Button* button, Controller* owner, Fx sound, Result (Class::*method)()) {
    OnClick(button, Owner(owner), sound, [=] { (owner->*method)(); });
}

/// A button that can be pressed wears its own colour; one that cannot, the palette's grey.
inline void SetButton(Button* button, bool interactable, Engine::Color on) {
    button->SetInteractable(interactable);
    button->TargetGraphic()->SetColor(interactable ? on : ColorHelper::DisabledColor);
}

}  // namespace Lurewick
