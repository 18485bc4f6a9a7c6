/*
 * Turns the attributes of a UI element into anchors, pivot, offset and size, and keeps the
 * resulting box current as its parent, content or layout changes. Attribute readers write
 * _authored, and ApplyAuthored derives _place from it; setters, slots and fitting may then change
 * _place directly. Refresh combines _place with the parent's box into a local position and _size,
 * and hands a changed box down to the child boxes. Fitted sizes wait: MarkLayoutDirty climbs to
 * the top-most box, and RunLayout later works down from there, so a size read before that pass can
 * be old.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Text.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/UiTree.h"

namespace Engine {
namespace {

std::vector<std::string> Words(std::string_view text) { return Split(text, ' ', SplitOptions::RemoveEmpty); }

float Before(const Edges& edges, int axis) { return axis == 0 ? edges.Left : edges.Bottom; }
float After(const Edges& edges, int axis) { return axis == 0 ? edges.Right : edges.Top; }

// A single role goes to the first component that implements it, and later ones are ignored; the
// overload for vectors collects each match in component order.
template <class Interface>
void Cast(Component* component, UiRole<Interface>& role) {
    if (auto* as = role.Owner ? nullptr : dynamic_cast<Interface*>(component)) role = {component, as};
}

template <class Interface>
void Cast(Component* component, std::vector<UiRole<Interface>>& roles) {
    if (auto* as = dynamic_cast<Interface*>(component)) roles.push_back({component, as});
}

// Visits direct children only. A plain Transform among them is skipped together with whatever
// hangs below it.
template <class Visit>
void ForEachChildRect(const Transform& parent, Visit visit) {
    for (Transform* child : parent.Children()) {
        if (auto* rect = dynamic_cast<RectTransform*>(child)) visit(*rect);
    }
}

}  // namespace

void ParseValue(std::string_view text, Alignment& value) {
    // Fractions of the box with y up, so "top" is y = 1. An axis that the name leaves out sits at
    // the middle.
    static const std::map<std::string_view, Vector2> names = {
        {"center", {0.5f, 0.5f}}, {"left", {0, 0.5f}},     {"right", {1, 0.5f}},
        {"top", {0.5f, 1}},       {"bottom", {0.5f, 0}},   {"top-left", {0, 1}},
        {"top-right", {1, 1}},    {"bottom-left", {0, 0}}, {"bottom-right", {1, 0}}};
    if (names.contains(text))
        value.Point = names.at(text);
    else if (Words(text).size() == 2)
        ParseValue(text, value.Point);
    else
        throw std::invalid_argument(
            fmt::format("\"{}\" is not center, left, right, top, bottom, top-left (and so on) or two numbers", text));
}

void ParseValue(std::string_view text, Edges& value) { value = ParseEdges(text); }

DESCRIBE(RectTransform, Transform) {
    const auto placing = [&]<class Value>(const char* name, Value Authored::* field) {
        type.Attribute<Value>(name, [field](Self& self, Value value) {
            self._authored.*field = value;
            self.ApplyAuthored();
        });
    };
    const auto bound = [&](const char* name, Vector2 Authored::* field, int axis) {
        type.Attribute<float>(name, [field, axis](Self& self, float value) {
            (self._authored.*field)[axis] = value;
            // They bound the shape that an aspect keeps.
            if (self._authored.Aspect.x > 0) self.Refresh();
        });
    };
    type.Attribute("anchor", &Self::ReadAnchor);
    type.Attribute<std::string_view>("size", [](Self& self, std::string_view text) {
        const auto words = Words(text);
        if (words.empty() || words.size() > 2)
            throw std::invalid_argument("a size is a width and a height, or one length for both");
        // With one word, front and back are the same, so "40" gives 40 by 40.
        self.ReadLength(0, words.front());
        self.ReadLength(1, words.back());
    });
    type.Attribute<std::string_view>("width", [](Self& self, std::string_view text) { self.ReadLength(0, text); });
    type.Attribute<std::string_view>("height", [](Self& self, std::string_view text) { self.ReadLength(1, text); });
    type.Attribute<Alignment>("pivot", [](Self& self, Alignment pivot) {
        self._authored.Pivot = pivot.Point;
        self.ApplyAuthored();
    });
    placing("pos", &Authored::Offset);
    placing("margin", &Authored::Margin);
    placing("grow", &Authored::Grow);
    placing("float", &Authored::Floating);
    placing("wholeScreen", &Authored::WholeScreen);
    bound("minWidth", &Authored::MinSize, 0);
    bound("minHeight", &Authored::MinSize, 1);
    bound("maxWidth", &Authored::MaxSize, 0);
    bound("maxHeight", &Authored::MaxSize, 1);
    type.Attribute<std::string_view>("aspect", [](Self& self, std::string_view text) {
        ParseValue(text, self._authored.Aspect);
        if (self._authored.Aspect.x <= 0 || self._authored.Aspect.y <= 0)
            throw std::invalid_argument("an aspect is a width and a height, both above 0");
        self.Refresh();
    });
    type.Attribute<std::string_view>("scale", [](Self& self, std::string_view text) {
        Vector3 scale;
        const auto words = Words(text);
        // Missing parts are filled in before parsing: "2" becomes "2 2 1" and "2 3" becomes "2 3
        // 1", so depth stays unscaled.
        ParseValue(words.size() == 1   ? fmt::format("{0} {0} 1", text)
                   : words.size() == 2 ? fmt::format("{} 1", text)
                                       : std::string(text),
                   scale);
        self.SetLocalScale(scale);
    });
    type.Attribute<float>("angle", [](Self& self, float degrees) { self.SetLocalEulerAngles({0, 0, degrees}); });
}

RectTransform::RectTransform() : _parts(std::make_unique<UiParts>()) { Refresh(); }

// Defined here because the header only declares UiParts, and unique_ptr needs the complete type to
// delete it.
RectTransform::~RectTransform() = default;

void RectTransform::ReadAnchor(std::string_view text) {
    if (Words(text).size() == 4) {
        Vector4 corners;
        ParseValue(text, corners);
        _authored.AnchorMin = {corners.x, corners.y};
        _authored.AnchorMax = {corners.z, corners.w};
        // An axis counts as pinned when both of its anchors coincide: "0 1 1 1" stretches across
        // the width and pins the height to the top.
        _authored.Pinned = {corners.x == corners.z, corners.y == corners.w};
    } else {
        Alignment point;
        if (text != "fill") ParseValue(text, point);
        _authored.AnchorMin = _authored.AnchorMax = point.Point;
        // A side's name pins only its own axis: "top" pins the height and leaves the width to
        // stretch, while "center" and the corners pin both. "fill" pins neither and keeps the
        // default middle point.
        _authored.Pinned = {text != "fill" && text != "top" && text != "bottom",
                            text != "fill" && text != "left" && text != "right"};
    }
    ApplyAuthored();
}

void RectTransform::ReadLength(int axis, std::string_view text) {
    _authored.Rules[axis] = text == "auto" ? SizeRule::Fit : text == "fill" ? SizeRule::Fill : SizeRule::Fixed;
    if (_authored.Rules[axis] == SizeRule::Fixed) ParseValue(text, _authored.Size[axis]);
    ApplyAuthored();
}

// Recomputes _place wholly from _authored, which is why attributes may arrive in any order. It
// also overwrites what setters or a slot had put into _place.
void RectTransform::ApplyAuthored() {
    for (int axis = 0; axis < 2; ++axis) {
        const float low = _authored.AnchorMin[axis];
        const float high = _authored.AnchorMax[axis];
        const float before = Before(_authored.Margin, axis);
        const float after = After(_authored.Margin, axis);
        const bool stretches =
            Rule(axis) == SizeRule::Fill || (Rule(axis) == SizeRule::Unset && !_authored.Pinned[axis]);
        const float point = (low + high) / 2;
        // An authored pivot wins. Otherwise an element pinned to an edge pivots on that edge, so
        // it grows away from it, and one that stretches or sits elsewhere pivots on its middle.
        const float pivot = _authored.Pivot                           ? (*_authored.Pivot)[axis]
                            : stretches || (point != 0 && point != 1) ? 0.5f
                                                                      : point;
        // A stretching axis keeps authored anchors that lie apart, but a single point widens to
        // the parent's full 0 to 1.
        _place.AnchorMin[axis] = !stretches ? point : low < high ? low : 0;
        _place.AnchorMax[axis] = !stretches ? point : low < high ? high : 1;
        _place.Pivot[axis] = pivot;
        // With margins of 10 before and 20 after, a stretching axis with a middle pivot gets a
        // size delta of -30 and a position of -5: in a parent 200 wide, the box runs from 10 to
        // 180.
        _place.SizeDelta[axis] = stretches ? -before - after : _authored.Size[axis];
        _place.Position[axis] = _authored.Offset[axis] + Lerp(before, -after, stretches ? pivot : point);
    }
    // Without this, a layout that hands out the same slot again would return early in PlaceInSlot
    // and leave the element at its authored place.
    _slot.reset();
    Refresh();
    MarkLayoutDirty();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _place.AnchorMin = min;
    _place.AnchorMax = max;
    Refresh();
}

void RectTransform::SetPivot(Vector2 value) {
    _place.Pivot = value;
    // The position inside a slot depends on the pivot, so the slot must be applied afresh.
    _slot.reset();
    Refresh();
}

// The slot is kept on purpose: an unchanged slot then does not undo the move at the next layout.
void RectTransform::SetAnchoredPosition(Vector2 value) {
    _place.Position = value;
    Refresh();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (std::exchange(_place.SizeDelta, value) != value) _slot.reset();
    Refresh();
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    // The anchored position is where the pivot lies between the two offsets. It is set first,
    // because SetSizeDelta refreshes with both values.
    _place.Position = min + (max - min) * _place.Pivot;
    SetSizeDelta(max - min);
}

void RectTransform::SetLocalPosition(Vector3 value) {
    // The anchored position takes the same shift, or the next Refresh would put the element back.
    // This must come before the base call, while LocalPosition() still returns the old value.
    _place.Position += Vector2(value - LocalPosition());
    Transform::SetLocalPosition(value);
}

void RectTransform::SetSize(Vector2 value) {
    SetWidth(value.x);
    SetHeight(value.y);
}

void RectTransform::SetLength(int axis, float value) {
    // Kept in _authored too, since Preferred reads it for a fixed axis whose anchors lie apart.
    _authored.Size[axis] = value;
    SetRule(axis, SizeRule::Fixed);
    Resize(axis, value);
}

void RectTransform::Resize(int axis, float value) {
    // The distance between the anchors already supplies part of the length: for 150 in a parent
    // 200 wide, anchors 0 to 1 need a delta of -50, and coinciding anchors need 150.
    _place.SizeDelta[axis] = value - ParentBox().Size()[axis] * (_place.AnchorMax[axis] - _place.AnchorMin[axis]);
    Refresh();
}

void RectTransform::SetRule(int axis, SizeRule rule) {
    if (std::exchange(_authored.Rules[axis], rule) != rule) MarkLayoutDirty();
}

void RectTransform::SetFloating(bool floating) {
    _authored.Floating = floating;
    MarkLayoutDirty();
}

Rect RectTransform::ScreenRect() const { return Affine2D::From(LocalToWorld()).Bounds(LocalRect()); }

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    // A transform without an inverse, such as one scaled to zero, gives the origin here, which is
    // the pivot; ContainsScreenPoint reports false instead.
    const auto inverse = Affine2D::From(LocalToWorld()).Inverse();
    return inverse ? inverse->Apply(screenPoint) : Vector2(0);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const auto inverse = Affine2D::From(LocalToWorld()).Inverse();
    return inverse && LocalRect().Contains(inverse->Apply(screenPoint));
}

// The result is in the space that local positions use: the parent's pivot is the origin when there
// is a parent box.
Rect RectTransform::ParentBox() const {
    if (CoversWholeScreen()) {
        const Rect screen = Screen::Bounds();
        return Rect::FromCorners(_parentRect->ScreenToLocal(screen.Min()), _parentRect->ScreenToLocal(screen.Max()));
    }
    if (_parentRect) return _parentRect->LocalRect();
    // A plain object inside a canvas is only a point to hang on.
    for (const Transform* above = Parent(); above; above = above->Parent()) {
        if (dynamic_cast<const RectTransform*>(above)) return {};
    }
    return Screen::Bounds();
}

void RectTransform::Refresh() {
    const Rect parent = ParentBox();
    const Vector2 span = parent.Size() * (_place.AnchorMax - _place.AnchorMin);
    const Vector3 position(parent.Min() + parent.Size() * _place.AnchorMin + span * _place.Pivot + _place.Position,
                           LocalPosition().z);
    // Calls the base version, because the override would add the difference to _place.Position a
    // second time.
    if (position != LocalPosition()) Transform::SetLocalPosition(position);
    _size = KeptShape(span + _place.SizeDelta);
    // Children depend on this box's size and pivot, not on where it lies, so a mere move ends here
    // and the recursion stops at the first unchanged box.
    if (std::exchange(_refreshedBox, LocalRect()) == LocalRect()) return;
    MarkLayoutDirty();
    ForEachChildRect(*this, [](RectTransform& child) { child.Refresh(); });
}

Vector2 RectTransform::KeptShape(Vector2 size) const {
    const Vector2 aspect = _authored.Aspect;
    // Empty sizes are returned as they are, which also keeps the divisions below away from zero.
    if (aspect.x <= 0 || aspect.y <= 0 || size.x <= 0 || size.y <= 0) return size;
    const float ratio = aspect.x / aspect.y;
    // Anchors that lie apart mark the axis that leads. With aspect 2:1 and a size of 100 by 30,
    // width alone stretching gives 100 by 50, and both stretching give 60 by 30. If neither
    // stretches, only the greatest lengths apply.
    const bool wide = _place.AnchorMin.x != _place.AnchorMax.x, tall = _place.AnchorMin.y != _place.AnchorMax.y;
    Vector2 kept = size;
    if (tall && !wide)
        kept.x = size.y * ratio;
    else if (wide && !tall)
        kept.y = size.x / ratio;
    else if (wide && tall)
        kept = size.x > size.y * ratio ? Vector2(size.y * ratio, size.y) : Vector2(size.x, size.x / ratio);
    // The greatest lengths bound both sides at once, so that the shape holds.
    return kept * std::min({1.0f, _authored.MaxSize.x / kept.x, _authored.MaxSize.y / kept.y});
}

void RectTransform::OnParentChanged() {
    _parentRect = dynamic_cast<RectTransform*>(Parent());
    _slot.reset();
    Refresh();
    // A mark that is already set would stop MarkLayoutDirty at once, and the new parents would
    // never learn of the pending work.
    _layoutDirty = false;
    MarkLayoutDirty();
}

void RectTransform::OnActiveChanged() {
    if (!IsActiveInHierarchy()) return;
    _slot.reset();
    // A mark made while inactive was set but did not climb, so it is cleared to let this one reach
    // the top.
    _layoutDirty = false;
    MarkLayoutDirty();
    // A list's template must be put away before it would come to life.
    if (Parts().Clipper.Owner) {
        if (auto* list = GetComponent<RecyclingList>()) list->CellTemplate();
    }
}

void RectTransform::CopyFrom(const Component& source) {
    Transform::CopyFrom(source);
    const auto& other = static_cast<const RectTransform&>(source);
    // Both are copied, so changes made by setters survive in the copy; Refresh then fits them to
    // this element's own parent.
    _place = other._place;
    _authored = other._authored;
    Refresh();
}

const UiParts& RectTransform::Parts() const {
    const auto& components = GetGameObject()->Components();
    // The index is rebuilt when the count or the last component differs. The object must have at
    // least one component.
    if (_parts->Count == components.size() && _parts->Last == components.back().get()) return *_parts;
    UiParts& parts = *_parts = {.Count = components.size(), .Last = components.back()};
    for (const auto& component : std::span(components).subspan(1)) {
        const auto cast = [&](auto&... roles) { (Cast(component.get(), roles), ...); };
        cast(parts.OwnCanvas, parts.Group, parts.Control, parts.Layout, parts.Element, parts.Shine, parts.Clipper,
             parts.Overlay, parts.Graphics, parts.Contents, parts.Handlers);
    }
    return parts;
}

// Marks run up to the top-most box, so the layout pass can find all work by following them down.
void RectTransform::MarkLayoutDirty() {
    // A set mark means that the way up is already marked, so the climb stops early and a root is
    // not queued twice.
    if (std::exchange(_layoutDirty, true) || !IsActiveInHierarchy()) return;
    if (_parentRect)
        _parentRect->MarkLayoutDirty();
    else
        UiTree::Get().LayoutRoots.emplace_back(this);
}

bool RectTransform::Fits(int axis) const {
    return Rule(axis) == SizeRule::Fit || (Rule(axis) == SizeRule::Unset && _authored.Pinned[axis]);
}

std::optional<float> RectTransform::Preferred(int axis, float width) const {
    // A negative preferred size means that the element component has no say on this axis.
    if (const auto& element = Parts().Element; element && element->PreferredSize()[axis] >= 0)
        return element->PreferredSize()[axis];
    if (Rule(axis) == SizeRule::Fixed)
        return _place.AnchorMin[axis] == _place.AnchorMax[axis] ? _place.SizeDelta[axis] : _authored.Size[axis];
    const auto length = ContentLength(axis, width);
    // A least length alone is enough: with no content and a minimum of 40, the answer is 40.
    if (!length && _authored.MinSize[axis] <= 0) return std::nullopt;
    return Clamp(length.value_or(0), _authored.MinSize[axis], _authored.MaxSize[axis]);
}

std::optional<float> RectTransform::ContentLength(int axis, float width) const {
    const UiParts& parts = Parts();
    // A layout's answer is final, even when it is nothing.
    if (parts.Layout) return parts.Layout->Measure(axis, width);
    for (const auto& content : parts.Contents) {
        if (const auto length = content ? content->Measure(axis, width) : std::nullopt) return length;
    }
    if (parts.Overlay.Owner) return std::nullopt;
    // With no content of its own it wraps the children that stretch over it. A scroll view or an input field does not.
    std::optional<float> longest;
    ForEachChildRect(*this, [&](const RectTransform& child) {
        if (!child.IsActiveSelf() || child.IsFloating() || child.AnchorMax()[axis] - child.AnchorMin()[axis] != 1)
            return;
        // The child's size delta is taken off again on the way back: a child that wants 100 with
        // margins of 10 on both sides has a delta of -20 and asks for 120 here.
        const float childWidth = width * (child.AnchorMax().x - child.AnchorMin().x) + child.SizeDelta().x;
        if (const auto length = child.Preferred(axis, childWidth))
            longest = std::max(longest.value_or(0), *length - child.SizeDelta()[axis]);
    });
    return longest;
}

void RectTransform::PlaceInSlot(const Rect& slot) {
    // An unchanged slot leaves the element alone, and with it any tween that is moving it.
    if (std::exchange(_slot, slot) == slot) return;
    // Slots are measured from the parent's top left, so both anchors go there: a slot at (0, -50)
    // sized 100 by 50 with a middle pivot gives position (50, -25).
    _place.AnchorMin = _place.AnchorMax = {0, 1};
    _place.SizeDelta = slot.Size();
    _place.Position = slot.Min() + slot.Size() * _place.Pivot;
    Refresh();
}

void RectTransform::RunLayout() {
    // Where the screen lies from here is known only once everything above is in place.
    if (CoversWholeScreen()) Refresh();
    // Width comes first, because the height of wrapped content is measured against the updated
    // _size.x. An element in a slot has had its size from the parent's layout and is not fitted.
    for (int axis = 0; axis < 2 && !_slot; ++axis) {
        if (const auto length = Fits(axis) ? Preferred(axis, _size.x) : std::nullopt) Resize(axis, *length);
    }
    // Arranging comes before the children run, since it hands them the slots they lay out in.
    if (const auto& layout = Parts().Layout) layout->Arrange();
    ForEachChildRect(*this, [](RectTransform& child) {
        if (child._layoutDirty && child.IsActiveSelf()) child.RunLayout();
    });
    // Cleared last: while the mark is set, resizing here or in a child cannot send marks further
    // up and queue the root again.
    _layoutDirty = false;
}

DESCRIBE(UiComponent, Component) {}

RectTransform* UiComponent::GetRectTransform() const {
    RectTransform* rect = RectTransform::Of(GetGameObject());
    if (!rect)
        throw std::logic_error(
            fmt::format("{} on {} needs a UI element", DescribedType().Name(), GetGameObject()->Path()));
    return rect;
}

// Unlike GetRectTransform, this quietly does nothing on an object that is no UI element.
void UiComponent::MarkLayoutDirty() const {
    if (RectTransform* rect = RectTransform::Of(GetGameObject())) rect->MarkLayoutDirty();
}

}  // namespace Engine
