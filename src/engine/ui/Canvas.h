#pragma once

#include "engine/host/Screen.h"
#include "engine/render/Mesh2D.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

/// `<canvas order="5">`: what lies below it is drawn and can be touched, later siblings on top. A nested canvas with
/// an order of its own is sorted among all others and escapes the masks above it. A disabled canvas hides its subtree.
class Canvas final : public UiComponent {
    COMPONENT(Canvas);

public:
    /// Its own order if it has one, else that of the canvas above.
    int SortingOrder() const;
    /// Also turns its own sorting on.
    void SetSortingOrder(int order) { _order = order; }
    bool OverridesSorting() const { return _order.has_value(); }
    void ClearSortingOrder() { _order.reset(); }
    /// The outermost canvas above it, or itself.
    Canvas* RootCanvas();

protected:
    void OnEnable() override;
    void CopyFrom(const Component& source) override;

private:
    std::optional<int> _order;
};

/// Sets the reference size of the screen while it is enabled; the game has one scale for all its canvases.
class CanvasScaler : public UiComponent {
    COMPONENT(CanvasScaler);

public:
    Vector2 ReferenceResolution() const { return _reference; }
    ScreenMatchMode MatchMode() const { return _matchMode; }
    void SetReferenceResolution(Vector2 size);
    void SetMatchMode(ScreenMatchMode mode);

protected:
    void OnEnable() override { Apply(); }

private:
    void Apply() const;

    Vector2 _reference{1280, 720};
    ScreenMatchMode _matchMode = ScreenMatchMode::Expand;
    float _match = 0;
};

/// `<group alpha blocksRaycasts interactable>`: fades a subtree, and lets touches through it. Alpha 0 alone still
/// blocks.
class CanvasGroup : public UiComponent {
    COMPONENT(CanvasGroup);

public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = Clamp01(alpha); }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }
    bool IgnoresParentGroups() const { return _ignoreParentGroups; }

private:
    float _alpha = 1;
    bool _blocksRaycasts = true;
    bool _interactable = true;
    bool _ignoreParentGroups = false;
};

/// A component that cuts its element's descendants, for drawing and for touches, to the element's box.
class IClipper {
public:
    virtual ~IClipper() = default;
    virtual float ClipRadius() const { return 0; }
    /// How far in from each side what it cuts fades in, where more lies beyond.
    virtual Edges ClipFade() { return {}; }
};

/// A component that draws over its element's descendants, as a caret or a scroll indicator does.
class IOverlay {
public:
    virtual ~IOverlay() = default;
    virtual void BuildOverlay(Mesh2D& mesh) = 0;
};

/// `<mask radius="round" fade="0 20">`: cuts what lies below it to its box, with round corners if wanted; `fade`
/// (as a margin) lets what passes each edge fade out over that many units, for text that runs through it.
class Mask : public UiComponent, public IClipper {
    COMPONENT(Mask);

public:
    float ClipRadius() const override { return _radius.TopLeft; }
    Edges ClipFade() override { return _fade; }

private:
    Corners _radius;
    Edges _fade;
};

/// One number, four (clockwise from the top left), or "round" for a pill or a disc.
void ParseValue(std::string_view text, Corners& value);

}  // namespace Engine
