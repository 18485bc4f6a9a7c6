#pragma once

#include "engine/core/Rect.h"
#include "engine/scene/GameObject.h"

#include <array>
#include <optional>

namespace Engine {

struct UiParts;

/// What decides an element's length on one axis: where it lies (Unset), a number, its content, or the room there is.
enum class SizeRule { Unset, Fixed, Fit, Fill };

/// The transform of a UI element: a box that hangs on its parent's box by anchors; y is up. Without a parent box it
/// hangs on the screen. A new one fills its parent.
///
/// Attributes:
///     anchor   center, left, right, top, bottom, top-left ... bottom-right, fill; or "x y" or "minX minY maxX maxY"
///     size     "w h" or one number; also width, height. Each may be "auto" (fit the content) or "fill".
///              An axis without a size fits its content if the anchor names that axis, and otherwise stretches.
///     margin   as in CSS: from the parent's sides, or round the element in a row or column
///     pos      an offset from the anchor, y up;  pivot (the anchor's point by default);  scale;  angle (anticlockwise)
///     grow     its share of a row's or column's spare room;  float="true" takes it out of the row, column or grid
///     minWidth, minHeight, maxWidth, maxHeight   bounds of a fitted size
///     wholeScreen  "true" hangs it on the whole screen wherever it lies: with a canvas of its own order, a sub view
///     deep
///              in a page dims the screen as a popup does
///     aspect   "w h": outside a row or column, the box keeps this shape. The axis that stretches gives the other its
///              length, or with both stretching the box fits inside; maxWidth and maxHeight bound it as a whole.
class RectTransform : public Transform {
    COMPONENT(RectTransform);

public:
    RectTransform();
    ~RectTransform() override;

    /// Null when the object is no UI element.
    static RectTransform* Of(const GameObject* object) {
        return object ? dynamic_cast<RectTransform*>(object->GetTransform()) : nullptr;
    }
    static RectTransform* Of(const Component* component) {
        return component ? Of(component->GetGameObject()) : nullptr;
    }
    RectTransform* ParentRect() const { return _parentRect; }

    Vector2 AnchorMin() const { return _place.AnchorMin; }
    Vector2 AnchorMax() const { return _place.AnchorMax; }
    Vector2 Pivot() const { return _place.Pivot; }
    /// From the anchors' point to the pivot.
    Vector2 AnchoredPosition() const { return _place.Position; }
    /// The size, less the distance between the anchors.
    Vector2 SizeDelta() const { return _place.SizeDelta; }
    /// From the lower anchor to the bottom left corner, and from the upper anchor to the top right one.
    Vector2 OffsetMin() const { return _place.Position - _place.SizeDelta * _place.Pivot; }
    Vector2 OffsetMax() const { return OffsetMin() + _place.SizeDelta; }
    void SetAnchors(Vector2 min, Vector2 max);
    void SetAnchorMin(Vector2 value) { SetAnchors(value, AnchorMax()); }
    void SetAnchorMax(Vector2 value) { SetAnchors(AnchorMin(), value); }
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetOffsets(Vector2 min, Vector2 max);
    void SetOffsetMin(Vector2 value) { SetOffsets(value, OffsetMax()); }
    void SetOffsetMax(Vector2 value) { SetOffsets(OffsetMin(), value); }
    void SetLocalPosition(Vector3 value) override;

    /// Fitted sizes and places in a layout are worked out at the end of the frame, or by Ui::UpdateLayout().
    Vector2 Size() const { return _size; }
    float Width() const { return _size.x; }
    float Height() const { return _size.y; }
    /// These fix the size, whatever the anchors are; it no longer follows the content or a row or column.
    void SetSize(Vector2 value);
    void SetWidth(float value) { SetLength(0, value); }
    void SetHeight(float value) { SetLength(1, value); }
    /// The box in its own space, where the pivot is the origin.
    Rect LocalRect() const { return Rect::FromCorners(-_size * _place.Pivot, _size * (1.0f - _place.Pivot)); }
    /// The upright box round it on the screen.
    Rect ScreenRect() const;
    Vector2 ScreenToLocal(Vector2 screenPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    /// Axis 0 is the width and 1 the height.
    SizeRule Rule(int axis) const { return _authored.Rules[axis]; }
    void SetRule(int axis, SizeRule rule);
    const Edges& Margin() const { return _authored.Margin; }
    float Grow() const { return _authored.Grow; }
    /// The bounds of a fitted size, and of the room that it grows into in a row or column.
    float MinLength(int axis) const { return _authored.MinSize[axis]; }
    float MaxLength(int axis) const { return _authored.MaxSize[axis]; }
    bool IsFloating() const { return _authored.Floating || _authored.WholeScreen; }
    void SetFloating(bool floating);
    /// The length that it would like on the axis when it is `width` wide; nothing when it has no size and no content.
    std::optional<float> Preferred(int axis, float width) const;
    /// For layouts: puts it into a box that is measured from the parent's top left, so that y is negative.
    void PlaceInSlot(const Rect& slot);
    /// Call when something changes that a fitted size or a layout depends on.
    void MarkLayoutDirty();

    /// The engine's own index of the object's UI components.
    const UiParts& Parts() const;

protected:
    void OnParentChanged() override;
    void OnChildrenChanged() override { MarkLayoutDirty(); }
    void OnActiveChanged() override;
    void CopyFrom(const Component& source) override;

private:
    friend class Ui;
    struct Place {
        Vector2 AnchorMin{0}, AnchorMax{1}, Pivot{0.5f}, Position{0}, SizeDelta{0};
    };
    /// What the template said; the attributes may come in any order.
    struct Authored {
        Vector2 AnchorMin{0.5f}, AnchorMax{0.5f};
        std::array<bool, 2> Pinned{};
        std::array<SizeRule, 2> Rules{};
        Vector2 Size{0}, Offset{0}, MinSize{0}, MaxSize{1e6f}, Aspect{0};
        std::optional<Vector2> Pivot;
        Edges Margin;
        float Grow = 0;
        bool Floating = false;
        bool WholeScreen = false;
    };

    void ReadAnchor(std::string_view text);
    void ReadLength(int axis, std::string_view text);
    void ApplyAuthored();
    void SetLength(int axis, float value);
    void Resize(int axis, float value);
    bool Fits(int axis) const;
    std::optional<float> ContentLength(int axis, float width) const;
    Rect ParentBox() const;
    bool CoversWholeScreen() const { return _authored.WholeScreen && _parentRect; }
    void Refresh();
    Vector2 KeptShape(Vector2 size) const;
    void RunLayout();

    Place _place;
    Authored _authored;
    Vector2 _size{0};
    Rect _refreshedBox;
    RectTransform* _parentRect = nullptr;
    std::optional<Rect> _slot;
    bool _layoutDirty = false;
    std::unique_ptr<UiParts> _parts;
};

/// Base of components that sit on a UI element.
class UiComponent : public Component {
    COMPONENT(UiComponent);

public:
    /// Throws std::logic_error when the object is no UI element.
    RectTransform* GetRectTransform() const;

protected:
    void MarkLayoutDirty() const;
};

/// Makes a UI element that fills its parent and has one component, for the few things that code builds.
template <class T>
T* AddElement(Transform* parent, std::string name) {
    return GameObject::Create<RectTransform>(std::move(name), parent)->template AddComponent<T>();
}

/// A point of a box in fractions, written as an anchor's name: "left" is (0, 0.5) and "top-right" is (1, 1).
struct Alignment {
    Vector2 Point{0.5f};
};
void ParseValue(std::string_view text, Alignment& value);
void ParseValue(std::string_view text, Edges& value);

}  // namespace Engine
