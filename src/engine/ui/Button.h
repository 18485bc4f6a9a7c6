#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

namespace Engine {

NAMED_ENUM(SelectionState, Normal, Pressed, Disabled);
NAMED_ENUM(SelectionTransition, None, ColorTint);

/// Base of the controls. Its whole box takes touches, and its state tints everything in and below its element.
/// Attributes: interactable, transition (None or ColorTint), pressedColor, disabledColor, disabledDim (keeps its own
/// colours and shades them by DimmedShade in place of disabledColor), touchPadding (how far beyond its box it takes
/// touches).
class Selectable : public UiComponent, public IPointerHandler {
    COMPONENT(Selectable);

public:
    static constexpr float FadeSeconds = 0.08f;
    /// A dimmed control still shows what it would do, dark enough to read as not now. It is shaded rather than faded:
    /// a gold or coral control faded over the navy grounds turns a murky olive or grey, while shaded it stays itself.
    static constexpr float DimmedShade = 0.5f;

    /// Its own switch, and that of every canvas group above it.
    bool IsInteractable() const;
    void SetInteractable(bool interactable);
    /// Its own switch alone.
    bool IsInteractableSelf() const { return _interactable; }
    bool IsPressed() const { return _pointerDown && _pointerInside; }
    SelectionTransition Transition() const { return _transition; }
    Color ColorOf(SelectionState state) const;
    /// The one that was set, else the first graphic in or below its element.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    bool IsTouchArea() const override { return true; }

    // How its subtree is drawn and hit.
    Color SubtreeTint() const { return _tint.Now(); }
    float TouchPadding() const { return _touchPadding; }

protected:
    void OnEnable() override { RefreshState(true); }
    void OnDisable() override;
    /// Called when the state changes. The default fades the subtree's tint.
    virtual void ShowState(SelectionState state, bool instant);
    void SetTransition(SelectionTransition transition) { _transition = transition; }

private:
    void RefreshState(bool instant = false);

    bool _interactable = true;
    SelectionTransition _transition = SelectionTransition::ColorTint;
    Color _pressedColor{0.8f, 0.8f, 0.8f, 1};
    Color _disabledColor{0.74f, 0.77f, 0.82f, 1};
    bool _disabledDim = false;
    float _touchPadding = 0;
    Ref<Graphic> _targetGraphic;
    ColorFade _tint;
    bool _pointerDown = false;
    bool _pointerInside = false;
};

/// `button->OnClick.Subscribe(this, [this] { ... });`
class Button : public Selectable {
    COMPONENT(Button);

public:
    Signal OnClick;

    void OnPointerClick(const PointerEvent& event) override { Press(); }
    /// The confirm key's road to a click.
    virtual void OnSubmit() { Press(); }

protected:
    /// Raises OnClick if the button is enabled and interactable.
    void Press();
};

}  // namespace Engine
