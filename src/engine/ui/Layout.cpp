/*
 * Works out the sizes and places of the children of rows, columns and grids. Measure says how long
 * a group would like to be with at least one side unlimited; Arrange divides the box it really has
 * and hands each child a slot. Both go through the same sizing step, SizeItems for lines and
 * ShapeIn for grids, so a change there affects the wish and the result alike. Positions are
 * counted right and down from the top left until Slot turns them over.
 */
#include "engine/ui/Layout.h"

#include "engine/scene/ComponentType.h"

namespace Engine {
namespace {

constexpr float AsLongAsWanted = -1;

/// Converts to a slot from a corner that is measured right and down from the top left.
Rect Slot(Vector2 topLeft, Vector2 size) { return {topLeft.x, -topLeft.y - size.y, size.x, size.y}; }

// The anchor's point counts upwards, so y is turned over: the top left, (0, 1), becomes (0, 0) and
// puts no spare room before the children.
Vector2 FromTopLeft(const Alignment& alignment) { return {alignment.Point.x, 1 - alignment.Point.y}; }

Vector2 Leading(const Edges& edges) { return {edges.Left, edges.Top}; }

// A rigid child neither grows nor is squeezed, even when the line is too short for it.
bool IsRigid(const RectTransform& element, int axis) {
    const auto* given = element.GetComponent<LayoutElement>();
    return element.Rule(axis) == SizeRule::Fixed || (given && given->IsEnabled() && given->PreferredSize()[axis] >= 0);
}

}  // namespace

DESCRIBE(LayoutGroup, UiComponent) { BIND(_gap, _padding, _align); }

void LayoutGroup::SetPadding(Edges padding) {
    _padding = padding;
    MarkLayoutDirty();
}

void LayoutGroup::SetSpacing(float gap) {
    _gap = Vector2(gap);
    MarkLayoutDirty();
}

void LayoutGroup::SetAlignment(Vector2 point) {
    _align.Point = point;
    MarkLayoutDirty();
}

std::vector<RectTransform*> LayoutGroup::Items() const {
    std::vector<RectTransform*> items;
    for (Transform* child : GetTransform()->Children()) {
        if (auto* rect = dynamic_cast<RectTransform*>(child); rect && rect->IsActiveSelf() && !rect->IsFloating())
            items.push_back(rect);
    }
    return items;
}

DESCRIBE(LinearLayout, LayoutGroup) { BIND(_reverse); }
DESCRIBE(RowLayout, LinearLayout) { type.Tag("row"); }
DESCRIBE(ColumnLayout, LinearLayout) { type.Tag("column"); }

std::vector<LinearLayout::Item> LinearLayout::SizeItems(Vector2 box) const {
    std::vector<Item> items;
    for (RectTransform* element : Items()) items.push_back({element, {}});
    if (_reverse) std::ranges::reverse(items);
    // Widths come first: the height of a text depends on its width.
    for (int axis = 0; axis < 2; ++axis) {
        // Padding wider than the box must give 0: a box of 10 with 16 of padding would else give
        // -6, which reads as no limit.
        const float room = box[axis] < 0 ? AsLongAsWanted : std::max(0.0f, box[axis] - _padding.Total()[axis]);
        axis == _axis ? SizeAlong(items, room) : SizeAcross(items, room);
    }
    return items;
}

void LinearLayout::SizeAlong(std::vector<Item>& items, float room) const {
    std::vector<float> shares(items.size());
    float allShares = 0;
    float squeezable = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto& [element, size] = items[i];
        const auto preferred = element->Preferred(_axis, size.x);
        const bool fills =
            element->Rule(_axis) == SizeRule::Fill || (!preferred && element->Rule(_axis) == SizeRule::Unset);
        // Without a limit there is nothing to share, so each child is measured at its preferred
        // length. Otherwise its grow value is the weight, and a filling child without one counts
        // as 1.
        shares[i] = room < 0 || IsRigid(*element, _axis) ? 0 : element->Grow() > 0 ? element->Grow() : fills ? 1 : 0;
        size[_axis] = shares[i] > 0 ? element->MinLength(_axis) : preferred.value_or(0);
        allShares += shares[i];
        squeezable += IsRigid(*element, _axis) || shares[i] > 0 ? 0 : size[_axis];
    }
    float spare = room < 0 ? 0 : room - Extent(items, _axis);
    if (spare > 0) {
        // Those that grow share the spare room from their least length up to their greatest; what one cannot take
        // goes to the others.
        for (bool capped = true; capped && allShares > 0;) {
            capped = false;
            for (std::size_t i = 0; i < items.size(); ++i) {
                float& length = items[i].Size[_axis];
                const float most = items[i].Element->MaxLength(_axis);
                // Capping one child raises what each remaining share is worth, so passes repeat
                // until one caps none. With 300 for two equal children that start at 0, one
                // limited to 50 and one to 1000, they get 50 and 250.
                if (shares[i] <= 0 || length + spare * shares[i] / allShares <= most) continue;
                spare -= most - length;
                allShares -= shares[i];
                length = most;
                shares[i] = 0;
                capped = true;
            }
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (shares[i] > 0) items[i].Size[_axis] += spare * shares[i] / allShares;
        }
    } else if (spare < 0 && squeezable > 0) {
        // Squeezing is in proportion: 90 and 60 in a room of 120 are 30 too long out of 150, so
        // both are scaled by 0.8, to 72 and 48. The factor stops at 0 when what cannot shrink
        // overflows by itself.
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!IsRigid(*items[i].Element, _axis) && shares[i] <= 0)
                items[i].Size[_axis] *= std::max(0.0f, 1 + spare / squeezable);
        }
    }
}

void LinearLayout::SizeAcross(std::vector<Item>& items, float room) const {
    const int axis = 1 - _axis;
    for (auto& [element, size] : items) {
        const float available = std::max(0.0f, room - element->Margin().Total()[axis]);
        if (room < 0 || IsRigid(*element, axis))
            size[axis] = element->Preferred(axis, size.x).value_or(0);
        else
            size[axis] = element->Rule(axis) == SizeRule::Fit
                             ? std::min(available, element->Preferred(axis, size.x).value_or(0))
                             : available;
    }
}

// Each child adds a gap, which is one too many, so the sum starts a gap below zero: three of 20
// with a gap of 5 give -5 + 3 * 25 = 70. Across the line the longest child decides.
float LinearLayout::Extent(const std::vector<Item>& items, int axis) const {
    float extent = axis == _axis && !items.empty() ? -_gap[axis] : 0;
    for (const auto& [element, size] : items) {
        const float length = size[axis] + element->Margin().Total()[axis];
        extent = axis == _axis ? extent + length + _gap[axis] : std::max(extent, length);
    }
    return extent;
}

std::optional<float> LinearLayout::Measure(int axis, float width) const {
    const float extent = Extent(SizeItems({axis == 0 ? AsLongAsWanted : width, AsLongAsWanted}), axis);
    // Children that all stretch ask for nothing, and so neither does the line.
    if (extent <= 0 && !Items().empty()) return std::nullopt;
    return extent + _padding.Total()[axis];
}

void LinearLayout::Arrange() {
    const Vector2 box = glm::max(GetRectTransform()->Size(), Vector2(0));
    const Vector2 room = box - _padding.Total();
    const Vector2 alignment = FromTopLeft(_align);
    const std::vector<Item> items = SizeItems(box);
    // Room left over is split by the alignment: 100 with 60 used starts at 20 when centered. If
    // rigid children overflow, a centered line starts below zero and sticks out on both sides.
    float along = (room[_axis] - Extent(items, _axis)) * alignment[_axis];
    for (const auto& [element, size] : items) {
        const Vector2 outer = size + element->Margin().Total();
        Vector2 corner = (room - outer) * alignment;
        corner[_axis] = along;
        element->PlaceInSlot(Slot(Leading(_padding) + corner + Leading(element->Margin()), size));
        along += outer[_axis] + _gap[_axis];
    }
}

DESCRIBE(GridLayout, LayoutGroup) {
    type.Tag("grid");
    BIND(_cell, _columns);
}

void GridLayout::SetCellSize(Vector2 size) {
    _cell = size;
    MarkLayoutDirty();
}

void GridLayout::SetColumns(int columns) {
    _columns = columns;
    MarkLayoutDirty();
}

// The items must not be empty: the first one stands for all, and their count can become a divisor.
// The order matters: columns need the cell's width, a shared width needs the columns, and the
// height may depend on the final width.
GridLayout::Shape GridLayout::ShapeIn(Vector2 box, const std::vector<RectTransform*>& items) const {
    const Vector2 room = box - _padding.Total();
    const int count = static_cast<int>(items.size());
    const auto given = [&](int axis, float width) {
        if (_cell[axis] > 0) return _cell[axis];
        return box[axis] < 0 || items.front()->Rule(axis) == SizeRule::Fixed
                   ? items.front()->Preferred(axis, width).value_or(0)
                   : 0;
    };
    // Cells and the gaps between them fill the room: 310 with a gap of 10 and 4 cells gives 320 /
    // 4 - 10 = 70.
    const auto shared = [&](int axis, int cells) {
        return std::max(0.0f, (room[axis] + _gap[axis]) / static_cast<float>(cells) - _gap[axis]);
    };
    Shape shape{.Cell = {given(0, 0), 0}, .Columns = _columns > 0 ? _columns : count};
    // The last column needs no gap, so one is added to the room, and the half unit keeps a
    // rounding error from losing a column: 310 with cells of 70 and gaps of 10 gives 320.5 / 80,
    // so 4.
    if (_columns <= 0 && box.x >= 0 && shape.Cell.x > 0)
        shape.Columns = Clamp(FloorToInt((room.x + _gap.x + 0.5f) / (shape.Cell.x + _gap.x)), 1, count);
    // Rounds up, so a row that is not full counts: 7 items in 3 columns make 3 rows.
    shape.Rows = (count + shape.Columns - 1) / shape.Columns;
    if (shape.Cell.x <= 0) shape.Cell.x = shared(0, shape.Columns);
    shape.Cell.y = given(1, shape.Cell.x);
    if (shape.Cell.y <= 0) shape.Cell.y = shared(1, shape.Rows);
    shape.Extent = (shape.Cell + _gap) * Vector2(shape.Columns, shape.Rows) - _gap;
    return shape;
}

std::optional<float> GridLayout::Measure(int axis, float width) const {
    const std::vector<RectTransform*> items = Items();
    if (items.empty()) return _padding.Total()[axis];
    const Shape shape = ShapeIn({axis == 0 ? AsLongAsWanted : width, AsLongAsWanted}, items);
    // A cell of zero length means that neither the cell size nor the first child gave one, so the
    // grid has no wish.
    return shape.Cell[axis] > 0 ? std::optional(shape.Extent[axis] + _padding.Total()[axis]) : std::nullopt;
}

void GridLayout::Arrange() {
    const std::vector<RectTransform*> items = Items();
    if (items.empty()) return;
    const Vector2 box = glm::max(GetRectTransform()->Size(), Vector2(0));
    const Shape shape = ShapeIn(box, items);
    const Vector2 origin = Leading(_padding) + (box - _padding.Total() - shape.Extent) * FromTopLeft(_align);
    // With 4 columns, item 5 lies in column 1 of row 1, all counted from 0.
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        items[i]->PlaceInSlot(
            Slot(origin + (shape.Cell + _gap) * Vector2(i % shape.Columns, i / shape.Columns), shape.Cell));
}

DESCRIBE(LayoutElement, UiComponent) {
    BIND(_preferred);
    type.Attribute("preferredWidth", &Self::SetPreferredWidth);
    type.Attribute("preferredHeight", &Self::SetPreferredHeight);
}

void LayoutElement::SetPreferredSize(Vector2 size) {
    _preferred = size;
    MarkLayoutDirty();
}

}  // namespace Engine
