#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/scene/GameObject.h"

namespace Engine {
class Button;
class CanvasGroup;
class Toggle;
}  // namespace Engine

namespace Lurewick::Tutorial {

/// Makes the player press one control: time stops, the screen dims, and a copy of the control is drawn on top that
/// hands its press on to the real one.
class FocusTouchMeController : public Component {
    COMPONENT(FocusTouchMeController);

public:
    /// The global tree variable that holds it.
    static constexpr const char* TreeVariable = "FocusTouchMeController";

    void Show(GameObject* target);
    /// Also takes the copy away and lets time go on, if it is still waiting for its press.
    void Hide();

    bool IsCompleted = false;

private:
    void OnCreate() override;
    void Button_Click();

    Ref<CanvasGroup> canvasGroup;
    Ref<GameObject> touchMeObject;

    Ref<GameObject> _cloneObject;
    Ref<Button> _targetButton;
    Ref<Toggle> _targetToggle;
};

}  // namespace Lurewick::Tutorial
