#include "engine/ui/RecyclingList.h"

#include "engine/scene/ComponentType.h"
#include "engine/ui/Ui.h"

namespace Engine {
namespace {

constexpr std::string_view ContentName = "content";
/// The length taken for a cell that has none, or that has not been measured yet.
constexpr float FallbackLength = 64;

}  // namespace

DESCRIBE(ListCell, UiComponent) {}

DESCRIBE(RecyclingList, ScrollView) {
    type.Tag("list");
    type.Attribute<Alignment>("align", [](Self& self, Alignment alignment) { self._align = alignment; });
    BIND(_lanes, _keepShape, _gap, _padding);
}

void RecyclingList::CopyFrom(const Component& source) {
    const auto& other = static_cast<const RecyclingList&>(source);
    _align = other._align;
    _keepShape = other._keepShape;
    _factory = other._factory;
}

RectTransform* RecyclingList::CellTemplate() {
    for (int i = 0; !_template && i < GetTransform()->ChildCount(); ++i) {
        Transform* child = GetTransform()->Child(i);
        if (child->GetGameObject()->Name() != ContentName && (_template = RectTransform::Of(child)))
            child->SetActive(false);
    }
    return _template;
}

RectTransform* RecyclingList::FindContent() {
    CellTemplate();
    RectTransform* content = RectTransform::Of(GetTransform()->Find(ContentName));
    if (!content)
        content = RectTransform::Of(GameObject::Create<RectTransform>(std::string(ContentName), GetTransform()));
    content->SetRule(Axis(), SizeRule::Fixed);
    return content;
}

void RecyclingList::SetItems(std::vector<std::any> items) {
    _items = std::move(items);
    _totalCount = static_cast<int>(_items.size());
}

void RecyclingList::SetSource(IListSource* source) {
    _source = dynamic_cast<Component*>(source);
    RefillCells();
}

void RecyclingList::ClearCells() {
    while (!_cells.empty()) Recycle(_cells.begin()->first);
    _shownCount = 0;
    _rebuildDue = false;
    _startIndex.reset();
    _lineLengths.clear();
    SumLines();
}

void RecyclingList::RefillCells(int firstIndex) {
    _startIndex = firstIndex;
    RefreshCells();
}

void RecyclingList::RefreshCells() {
    _rebuildDue = true;
    // A cell that asks for this while it is being set up is served at the end of the frame.
    if (IsActiveAndEnabled() && !_updating) Rebuild();
}

void RecyclingList::Rebuild() {
    _rebuildDue = false;
    const std::optional<int> startIndex = std::exchange(_startIndex, std::nullopt);
    {
        _updating = true;
        const Finally done([this] { _updating = false; });
        _shownCount = Source() ? Source()->GetNumberOfCells(*this) : _totalCount;
        while (!_cells.empty() && (startIndex || Source() || _cells.rbegin()->first >= _shownCount))
            Recycle(_cells.rbegin()->first);
        Content();
        Ui::UpdateLayout();
        Measure();
        if (startIndex)
            ScrollToCell(*startIndex);
        else if (Offset() > MaxOffset())
            ScrollTo(MaxOffset());
        for (const auto& [index, cell] : std::map(_cells)) Fill(index);
    }
    UpdateCells();
}

void RecyclingList::Measure() {
    const int across = 1 - Axis();
    const RectTransform* sample = CellTemplate();
    if (!sample && _shownCount > 0)
        throw std::logic_error("The list " + GetGameObject()->Path() + " has no cell template");
    const auto given = [&](int axis) {
        return sample && sample->Rule(axis) == SizeRule::Fixed ? *sample->Preferred(axis, 0) : 0;
    };
    _measuredSize = GetRectTransform()->Size();
    const float room = _measuredSize[across] - _padding.Total()[across] + _gap[across];
    // The lanes are counted on the whole width, so that a grid keeps them when the gutter comes.
    _givenWidth = std::max(0.0f, given(across));
    _laneCount = std::max(1, _lanes > 0 || _givenWidth <= 0 ? _lanes : FloorToInt(room / (_givenWidth + _gap[across])));
    _cellScale = 1;
    if (_keepShape && _givenWidth > 0 && given(Axis()) > 0) {
        // Cells shrink for the bar only as far as the padding at their far side does not already clear it.
        const float clear = std::max(0.0f, Gutter() - (across == 0 ? _padding.Right : _padding.Bottom));
        const float lane = (room - clear) / static_cast<float>(_laneCount) - _gap[across];
        _cellScale = std::max(lane, 1.0f) / _givenWidth;
        _givenWidth = std::max(lane, 1.0f);
    }
    _laneWidth = _givenWidth;
    _lineLengths.assign((_shownCount + _laneCount - 1) / _laneCount,
                        given(Axis()) > 0 ? given(Axis()) * _cellScale : FallbackLength);
    for (int index = 0; Source() && index < _shownCount; index += _laneCount) {
        if (const float length = Source()->GetCellViewSize(*this, index); length > 0)
            _lineLengths[index / _laneCount] = length;
    }
    PlaceLanes();
    SumLines();
}

void RecyclingList::OnGutterChanged() {
    // Cells that keep their shape get smaller to clear the bar, which shortens the lines too. Should that take the bar
    // away again, the cells stay as they are.
    if (_keepShape && !_remeasuring) {
        _remeasuring = true;
        const Finally done([this] { _remeasuring = false; });
        Measure();
        UpdateCells();
    } else {
        PlaceLanes();
    }
}

void RecyclingList::PlaceLanes() {
    const int across = 1 - Axis();
    const float lead = across == 0 ? _padding.Left : _padding.Top;
    const float trail = _measuredSize[across] - (across == 0 ? _padding.Right : _padding.Bottom);
    const float end = std::min(trail, _measuredSize[across] - Gutter());
    float gap = _gap[across];
    if (_givenWidth <= 0) _laneWidth = std::max(0.0f, (end - lead + gap) / static_cast<float>(_laneCount) - gap);
    // A centred grid also centres a first line that it cannot fill.
    const int usedLanes = Gathering() == Vector2(0.5f) ? std::clamp(_shownCount, 1, _laneCount) : _laneCount;
    const float extent = (_laneWidth + gap) * static_cast<float>(usedLanes) - gap;
    _laneStart = lead + std::max(trail - lead - extent, 0.0f) * Gathering()[across];
    // Cells that would reach into the gutter move back off it as far as there is room, and then the gaps close up;
    // a list too narrow for its cells anyway is left as it is.
    const float overlap = std::min(_laneStart + extent - end, trail - end);
    if (overlap > 0) {
        const float back = std::min(overlap, _laneStart - lead);
        _laneStart -= back;
        if (usedLanes > 1) gap -= std::min(gap, (overlap - back) / static_cast<float>(usedLanes - 1));
    }
    _laneStep = _laneWidth + gap;
}

void RecyclingList::SumLines() {
    float length = Axis() == 0 ? _padding.Left : _padding.Top;
    _lineStarts.clear();
    for (const float line : _lineLengths) {
        _lineStarts.push_back(length);
        length += line + Spacing();
    }
    length += (Axis() == 0 ? _padding.Right : _padding.Bottom) - (_lineLengths.empty() ? 0 : Spacing());
    Axis() == 0 ? Content()->SetWidth(length) : Content()->SetHeight(length);
    RefreshGutter();
}

void RecyclingList::ScrollToCell(int index, float seconds) {
    if (_rebuildDue)
        _startIndex = index;
    else if (_lineStarts.empty())
        ScrollTo(0);
    else
        ScrollTo(_lineStarts[Clamp(index, 0, _shownCount - 1) / _laneCount] - _lineStarts.front(), seconds);
}

void RecyclingList::OnLateUpdate() {
    if (_rebuildDue) {
        Rebuild();
    } else if (_shownCount > 0 && _measuredSize != GetRectTransform()->Size()) {
        Measure();
        UpdateCells();
    }
    ScrollView::OnLateUpdate();
}

void RecyclingList::UpdateCells() {
    if (_updating || !IsActiveAndEnabled()) return;
    _updating = true;
    const Finally done([this] { _updating = false; });
    while (FillVisibleLines()) SumLines();
    // Cells go in order after whatever the content holds in front of them (a backdrop, a gauge under the cells).
    const auto& children = Content()->GetTransform()->Children();
    const auto isCell = [](const Transform* child) {
        return child->GetGameObject()->GetComponent<ListCell>() != nullptr;
    };
    int sibling = static_cast<int>(std::ranges::find_if(children, isCell) - children.begin());
    for (const auto& [index, cell] : _cells) {
        if (!cell) continue;
        Place(*cell, index);
        if (cell->GetTransform()->SiblingIndex() != sibling++) cell->GetTransform()->SetSiblingIndex(sibling - 1);
    }
}

/// True when a cell that fits its content has changed the length of its line, so that others may have come into sight.
bool RecyclingList::FillVisibleLines() {
    const auto lineAt = [this](float position) {
        return static_cast<int>(std::ranges::upper_bound(_lineStarts, position) - _lineStarts.begin());
    };
    const int first = std::max(0, lineAt(Offset()) - 1) * _laneCount;
    const int end = std::min(_shownCount, lineAt(Offset() + ViewLength()) * _laneCount);
    while (!_cells.empty() && _cells.begin()->first < first) Recycle(_cells.begin()->first);
    while (!_cells.empty() && _cells.rbegin()->first >= end) Recycle(_cells.rbegin()->first);
    for (int index = first; index < std::min(end, _shownCount); ++index) {
        if (!CellAt(index)) Fill(index);
        const ListCell* cell = CellAt(index);
        if (!cell || Source() || _laneCount > 1 || cell->GetRectTransform()->Rule(Axis()) == SizeRule::Fixed) continue;
        const float length =
            std::max(1.0f, cell->GetRectTransform()->Preferred(Axis(), _laneWidth).value_or(FallbackLength));
        if (std::exchange(_lineLengths[index], length) != length) return true;
    }
    return false;
}

void RecyclingList::Fill(int index) {
    ListCell* cell = CellAt(index);
    if (!cell) cell = Source() ? Source()->GetCellView(*this, index, index) : GetCellView();
    if (!cell || index >= _shownCount) return;
    _cells[index] = cell;
    cell->_cellIndex = index;
    Place(*cell, index);
    // The item is copied: the cell may give the list new items.
    if (!Source())
        RunGuarded("setting up a list cell",
                   [&] { cell->SetupCell(index, index < std::ssize(_items) ? std::any(_items[index]) : std::any()); });
}

void RecyclingList::Place(ListCell& cell, int index) {
    // A cell that keeps its shape takes the whole slot and lays out its content in it, so that its words keep their
    // size while its pictures and panels grow.
    cell.GetRectTransform()->PlaceInSlot(SlotOf(index));
}

void RecyclingList::Recycle(int index) {
    const Ref<ListCell> cell = _cells.extract(index).mapped();
    if (!cell) return;
    RunGuarded("returning a list cell", [&] { cell->ReturnCell(); });
    cell->_cellIndex = -1;
    cell->SetActive(false);
    _free.push_back(cell);
}

ListCell* RecyclingList::GetCellView() {
    std::erase_if(_free, [](const Ref<ListCell>& cell) { return !cell; });
    if (_free.empty())
        _free.emplace_back((_factory ? _factory(Content()) : Clone(CellTemplate()->GetGameObject(), Content()))
                               ->GetOrAddComponent<ListCell>());
    ListCell* cell = _free.back();
    _free.pop_back();
    cell->SetActive(true);
    return cell;
}

ListCell* RecyclingList::CellAt(int index) const {
    const auto found = _cells.find(index);
    return found == _cells.end() ? nullptr : found->second.Get();
}

Vector2 RecyclingList::Gathering() const {
    Vector2 alignment(0.5f);
    alignment[Axis()] = 0;
    return _align ? Vector2(_align->Point.x, 1 - _align->Point.y) : alignment;
}

Rect RecyclingList::SlotOf(int index) const {
    const int along = Axis();
    const int across = 1 - along;
    const float leading = along == 0 ? _padding.Left : _padding.Top;
    const float used = _lineStarts.back() + _lineLengths.back() - leading;
    Vector2 size, corner;
    size[along] = _lineLengths[index / _laneCount];
    size[across] = _laneWidth;
    corner[along] = _lineStarts[index / _laneCount] +
                    std::max(_measuredSize[along] - _padding.Total()[along] - used, 0.0f) * Gathering()[along];
    corner[across] = _laneStart + _laneStep * static_cast<float>(index % _laneCount);
    return {corner.x, -corner.y - size.y, size.x, size.y};
}

}  // namespace Engine
