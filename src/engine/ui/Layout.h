#pragma once

#include "engine/ui/Graphic.h"

namespace Engine {

/// Places the active children of its element, except the floating ones. Attributes: gap, padding (as in CSS), and
/// align (an anchor's name: where the children gather when there is room to spare; center by default).
class LayoutGroup : public UiComponent, public ILayoutContent {
    COMPONENT(LayoutGroup);

public:
    const Edges& Padding() const { return _padding; }
    void SetPadding(Edges padding);
    float Spacing() const { return _gap.x; }
    void SetSpacing(float gap);
    void SetAlignment(Vector2 point);

    virtual void Arrange() = 0;

protected:
    void OnEnable() override { MarkLayoutDirty(); }
    std::vector<RectTransform*> Items() const;

    Vector2 _gap{0};
    Edges _padding;
    Alignment _align;
};

/// Children in a line. Along it each takes its size, or else its content's (squeezed when room is short); those with
/// `grow`, a "fill" size, or neither size nor content share the spare room. Across it, a child without a size
/// stretches.
class LinearLayout : public LayoutGroup {
    COMPONENT(LinearLayout);

public:
    void Arrange() override;
    std::optional<float> Measure(int axis, float width) const override;

protected:
    explicit LinearLayout(int axis) : _axis(axis) {}

private:
    struct Item {
        RectTransform* Element;
        Vector2 Size;
    };
    /// Sizes the children for a box; a negative length is as long as they like.
    std::vector<Item> SizeItems(Vector2 box) const;
    void SizeAlong(std::vector<Item>& items, float room) const;
    void SizeAcross(std::vector<Item>& items, float room) const;
    float Extent(const std::vector<Item>& items, int axis) const;

    int _axis;
    bool _reverse = false;
};

/// `<row>`: from left to right.
class RowLayout : public LinearLayout {
    COMPONENT(RowLayout);

public:
    RowLayout() : LinearLayout(0) {}
};

/// `<column>`: from top to bottom.
class ColumnLayout : public LinearLayout {
    COMPONENT(ColumnLayout);

public:
    ColumnLayout() : LinearLayout(1) {}
};

/// `<grid cell="96 96" columns="4" gap="12">`: equal cells in rows. Without `columns` as many as fit; without `cell`
/// the first child's size, and where that has none the room is shared.
class GridLayout : public LayoutGroup {
    COMPONENT(GridLayout);

public:
    Vector2 CellSize() const { return _cell; }
    void SetCellSize(Vector2 size);
    void SetColumns(int columns);

    void Arrange() override;
    std::optional<float> Measure(int axis, float width) const override;

private:
    struct Shape {
        Vector2 Cell;
        int Columns, Rows;
        Vector2 Extent;
    };
    Shape ShapeIn(Vector2 box, const std::vector<RectTransform*>& items) const;

    Vector2 _cell{0};
    int _columns = 0;
};

/// Gives its element a preferred size that comes before its own and its content's. A negative length is not given.
class LayoutElement : public UiComponent {
    COMPONENT(LayoutElement);

public:
    float PreferredWidth() const { return _preferred.x; }
    float PreferredHeight() const { return _preferred.y; }
    Vector2 PreferredSize() const { return _preferred; }
    void SetPreferredWidth(float width) { SetPreferredSize({width, _preferred.y}); }
    void SetPreferredHeight(float height) { SetPreferredSize({_preferred.x, height}); }
    void SetPreferredSize(Vector2 size);

private:
    Vector2 _preferred{-1};
};

}  // namespace Engine
