#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {
class CanvasGroup;
}

namespace BaseFrame {

/// Fades a view in and out with one of three motions, on unscaled time. Until its first show the view is invisible.
class ViewControllerEffector : public Component {
    COMPONENT(ViewControllerEffector);

public:
    NESTED_ENUM(Style, None, Pop, Roll, LocalMoveFrom);

    /// Each ends as cancelled when the next one interrupts it.
    Task<> ShowAsync(CancellationToken ct = {});
    Task<> HideAsync(CancellationToken ct = {});
    /// These two set the alpha only.
    void ForceShow();
    void ForceHide();
    bool IsInteractable() const;

    Signal Showed, Hid;

    /// The one on this object unless it is set; without one there is no effect.
    Ref<CanvasGroup> canvasGroup;
    /// What moves: this object unless it is set, so that a popup's panel can pop while its backdrop only fades.
    Ref<Transform> motionTarget;
    bool isEnableFade = true;
    float duration = 0.2f;
    bool raycastTarget = true;
    float popScale = 0.1f;
    /// Templates call it "motion".
    Style style = Style::Pop;
    Ease ease = Ease::OutQuad;
    Vector3 localMoveValue{0};

protected:
    void OnCreate() override;

private:
    Task<> Play(bool showing, const CancellationToken& ct);
    Tween Motion(bool showing);

    Tween _running;
    /// How far the slide has moved the view from where it rests.
    Vector3 _offset{0};
};

}  // namespace BaseFrame
