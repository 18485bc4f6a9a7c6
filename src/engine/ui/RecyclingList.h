#pragma once

#include "engine/ui/ScrollView.h"

#include <any>
#include <map>

namespace Engine {

class RecyclingList;

/// Base of a recycling list's cells. A cell is used again for other items, so SetupCell sets everything that it shows.
class ListCell : public UiComponent {
    COMPONENT(ListCell);

public:
    /// `content` is the list's item, of exactly the type that was given to SetItems; empty when there is none.
    virtual void SetupCell(int index, const std::any& content) {}
    /// The list has taken the cell back.
    virtual void ReturnCell() {}
    /// The item that it shows in a list, or -1.
    int CellIndex() const { return _cellIndex; }

private:
    friend class RecyclingList;
    int _cellIndex = -1;
};

/// Feeds a list in place of SetItems, with a length of its own for each cell.
class IListSource {
public:
    virtual ~IListSource() = default;
    virtual int GetNumberOfCells(RecyclingList& list) = 0;
    /// 0 means the template's.
    virtual float GetCellViewSize(RecyclingList& list, int dataIndex) = 0;
    /// Takes a cell with list.GetCellView() and fills it.
    virtual ListCell* GetCellView(RecyclingList& list, int dataIndex, int cellIndex) = 0;
};

/// `<list direction="Vertical" lanes="1" gap="8" padding="8">`: a scroll view that keeps only the cells in sight.
/// Its first child is the template of a cell and is never shown. The cell has a size along the direction (or "auto");
/// across it, a cell without a size fills its lane. lanes="0" makes a grid of as many lanes as fit. `align` says where
/// cells gather when there is room to spare (top or left, and centred across, by default). A further child named
/// "content" scrolls along, over the cells.
///
/// While the bar shows, cells keep clear of its gutter: cells that fill their lanes narrow, others move off it into
/// room to spare, and only then do the gaps between lanes close up. A grid keeps the lanes that its width gave it.
///
/// keepShape="true" takes a cell of both sizes as a shape: it fills its lane and keeps its proportions, growing or
/// shrinking in both sizes to do so, so that a taller screen shows bigger cards rather than stretched ones. The cell's
/// content is laid out in the larger box, not scaled: its words keep the page's size and its pictures take the room.
class RecyclingList : public ScrollView {
    COMPONENT(RecyclingList);

public:
    using CellFactory = std::function<GameObject*(Transform* parent)>;

    /// Replaces the items and their count. Cells change with RefillCells or RefreshCells.
    void SetItems(std::vector<std::any> items);
    template <class Range>
    void SetItems(const Range& items) {
        std::vector<std::any> all;
        for (const auto& item : items) all.emplace_back(std::in_place_type<std::ranges::range_value_t<Range>>, item);
        SetItems(std::move(all));
    }
    /// SetItems and RefillCells in one.
    template <class Range>
    void Show(const Range& items, int firstIndex = 0) {
        SetItems(items);
        RefillCells(firstIndex);
    }
    const std::vector<std::any>& Items() const { return _items; }
    int TotalCount() const { return _totalCount; }
    void SetTotalCount(int count) { _totalCount = std::max(count, 0); }
    /// The source must be a component; the list forgets it when it is destroyed.
    void SetSource(IListSource* source);

    /// Takes all cells back and shows nothing until the next refill or refresh.
    void ClearCells();
    /// Sets up the cells anew, scrolled to an item. On an inactive list this happens when it becomes active.
    void RefillCells(int firstIndex = 0);
    /// Sets up the cells again where they are.
    void RefreshCells();
    void ScrollToCell(int index, float seconds = 0);

    /// The cells in use, in the order of their items.
    template <class T = ListCell>
    std::vector<T*> Cells() const {
        std::vector<T*> cells;
        for (const auto& [index, cell] : _cells) {
            if (T* found = cell ? cell->template GetComponent<T>() : nullptr) cells.push_back(found);
        }
        return cells;
    }
    /// Null when the item is out of sight.
    ListCell* CellAt(int index) const;
    /// For a source: a free cell, or a new one.
    ListCell* GetCellView();
    RectTransform* CellTemplate();
    /// Makes cells in place of cloning the template, which still gives their size.
    void SetCellFactory(CellFactory factory) { _factory = std::move(factory); }
    float Spacing() const { return _gap[Axis()]; }
    const Edges& Padding() const { return _padding; }

protected:
    void OnLateUpdate() override;
    RectTransform* FindContent() override;
    void OnOffsetChanged() override { UpdateCells(); }
    void OnGutterChanged() override;

private:
    IListSource* Source() const { return dynamic_cast<IListSource*>(_source.Get()); }
    void Rebuild();
    void Measure();
    /// Where the lanes lie across the direction, clear of the gutter.
    void PlaceLanes();
    void SumLines();
    void UpdateCells();
    bool FillVisibleLines();
    void Fill(int index);
    void Place(ListCell& cell, int index);
    void Recycle(int index);
    Rect SlotOf(int index) const;
    /// Where cells gather when there is room to spare, measured right and down from the top left.
    Vector2 Gathering() const;

    int _lanes = 1;
    bool _keepShape = false;
    Vector2 _gap{0};
    Edges _padding;
    std::optional<Alignment> _align;
    std::vector<std::any> _items;
    int _totalCount = 0;
    Ref<Component> _source;
    CellFactory _factory;
    Ref<RectTransform> _template;
    std::map<int, Ref<ListCell>> _cells;
    std::vector<Ref<ListCell>> _free;

    int _shownCount = 0;
    int _laneCount = 1;
    float _laneWidth = 0;
    /// The cell template's width across the direction; 0 when cells fill their lanes.
    float _givenWidth = 0;
    /// How much a cell that keeps its shape grows to fill its lane; 1 for other cells.
    float _cellScale = 1;
    /// Across the direction, from the top left: where the first lane starts, and from one lane to the next.
    float _laneStart = 0, _laneStep = 0;
    /// A line is a row of a vertical list, or a column of a horizontal one.
    std::vector<float> _lineLengths;
    std::vector<float> _lineStarts;
    Vector2 _measuredSize{};
    bool _rebuildDue = false;
    std::optional<int> _startIndex;
    bool _updating = false;
    bool _remeasuring = false;

    void CopyFrom(const Component& source) override;
};

}  // namespace Engine
