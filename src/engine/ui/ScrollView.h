#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer.h"

#include <utility>

namespace Engine {

NAMED_ENUM(ScrollDirection, Horizontal, Vertical);

/// `<scroll direction="Vertical">`: shows its first child through its own box. That child fits its content along the
/// direction (unless it has a size) and stretches across it. Dragged with inertia and a springy end, or moved with the
/// wheel. Attributes: indicator (the thin bar), scrollable.
///
/// While the bar shows, a gutter at the far side across the direction (the right of a vertical view, the bottom of a
/// horizontal one) is kept free for it: content that stretches across ends before it, whatever its own margin.
class ScrollView : public UiComponent, public IPointerHandler, public IDragHandler, public IClipper, public IOverlay {
    COMPONENT(ScrollView);

public:
    /// What an edge of the view cuts: how much of a row shows inside, and the gap between it and the next row in view.
    struct Cut {
        float Shown = 0, Gap = 0;
    };

    /// The new Offset().
    Subject<float> OnScrolled;

    /// Null while it has no child.
    RectTransform* Content();
    ScrollDirection Direction() const { return _direction; }
    void SetDirection(ScrollDirection direction) { _direction = direction; }
    /// Whether the player can move it.
    void SetScrollable(bool scrollable) { _scrollable = scrollable; }

    /// How far the content has moved from its start (the top or the left).
    float Offset() const { return _offset; }
    float MaxOffset();
    /// Stops any movement. Over `seconds` it glides there.
    void ScrollTo(float offset, float seconds = 0);
    /// 0 at the start and 1 at the end, in both directions of scrolling.
    float Progress();
    void SetProgress(float fraction);
    /// Scrolls just far enough to show a descendant.
    void Reveal(const RectTransform& element, float seconds = 0);
    void StopMovement();
    bool IsMoving() const { return _dragger || _velocity != 0 || _glide; }
    /// False when it cannot move, so that the wheel may turn an outer view.
    bool TurnWheel(Vector2 notches);
    /// Whether the bar is drawn: the view has one and its content can move.
    bool ShowsIndicator();
    /// Whether more lies beyond an edge, where the player can move the content to: the edge then fades.
    bool HidesMore() { return ClipFade() != Edges{}; }
    /// The room kept free for the bar at the far side across the direction; 0 while it is not drawn.
    float Gutter() const { return _gutter; }

    void OnPointerDown(const PointerEvent& event) override { StopMovement(); }
    bool IsTouchArea() const override { return true; }
    /// Taps on a list that lies still are for whatever holds it.
    bool AcceptsPointer() const override { return _velocity != 0; }
    bool AcceptsDrag(const PointerEvent& event) const override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void BuildOverlay(Mesh2D& mesh) override;
    /// Content that goes on beyond an edge fades in from it.
    Edges ClipFade() override;

protected:
    void OnCreate() override { Content(); }
    void OnLateUpdate() override;
    void OnDisable() override;
    virtual RectTransform* FindContent();
    virtual void OnOffsetChanged() {}
    /// Takes the gutter up or gives it back whenever the bar comes or goes.
    void RefreshGutter();
    /// Keeps the content clear of Gutter(); a list lays its cells out round it instead.
    virtual void OnGutterChanged();
    int Axis() const { return ToInt(_direction); }
    float ViewLength() const { return GetRectTransform()->Size()[Axis()]; }

private:
    struct Glide {
        float From, To, Seconds, Elapsed;
    };
    void MoveTo(float offset);
    /// What the start and the end edge cut; nothing shown where no row is cut.
    std::pair<Cut, Cut> CutAtEdges();
    float Along(Vector2 screenPoint) const;
    void Coast(float seconds);

    ScrollDirection _direction = ScrollDirection::Vertical;
    bool _indicator = true;
    bool _scrollable = true;
    Ref<RectTransform> _content;
    float _offset = 0;
    float _velocity = 0;
    float _lastOffset = 0;
    float _gutter = 0;
    /// The finger that drags, and the offset that goes with its place.
    std::optional<int> _dragger;
    float _grip = 0;
    std::optional<Glide> _glide;
};

/// `<with:GrowsForLists/>`: on a screen taller than the reference (4:3), a box of fixed height, such as a popup, grows
/// into the extra height as far as a vertical list inside it has more to show and its view grows with the box, keeping
/// `margin` free above and below. It does not shrink back while that list is shown, so that a list that is scrolled
/// keeps its place.
class GrowsForLists : public UiComponent {
    COMPONENT(GrowsForLists);

public:
    float margin = 40;

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    /// The last growth, checked once the layout has run.
    struct Step {
        float Length;
        /// The height of the view of the list that it grew for, before.
        float View;
    };
    /// The vertical list inside that has the most left to show, if any.
    ScrollView* Hiding() const;
    bool Shows(const ScrollView& list) const;
    void Reset();

    std::optional<float> _base;
    float _grown = 0;
    std::optional<Step> _step;
    bool _settled = false;
    Ref<ScrollView> _for;
};

}  // namespace Engine
