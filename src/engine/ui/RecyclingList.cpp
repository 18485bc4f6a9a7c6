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
    BIND(_lanes, _gap, _padding);
}

void RecyclingList::CopyFrom(const Component& source) {
    const auto& other = static_cast<const RecyclingList&>(source);
    _align = other._align;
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
    _laneCount =
        std::max(1, _lanes > 0 || given(across) <= 0 ? _lanes : FloorToInt(room / (given(across) + _gap[across])));
    _laneWidth = given(across) > 0 ? given(across) : room / static_cast<float>(_laneCount) - _gap[across];
    _lineLengths.assign((_shownCount + _laneCount - 1) / _laneCount,
                        given(Axis()) > 0 ? given(Axis()) : FallbackLength);
    for (int index = 0; Source() && index < _shownCount; index += _laneCount) {
        if (const float length = Source()->GetCellViewSize(*this, index); length > 0)
            _lineLengths[index / _laneCount] = length;
    }
    SumLines();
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
    int sibling = 0;
    for (const auto& [index, cell] : _cells) {
        if (!cell) continue;
        cell->GetRectTransform()->PlaceInSlot(SlotOf(index));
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
    cell->GetRectTransform()->PlaceInSlot(SlotOf(index));
    // The item is copied: the cell may give the list new items.
    if (!Source())
        RunGuarded("setting up a list cell",
                   [&] { cell->SetupCell(index, index < std::ssize(_items) ? std::any(_items[index]) : std::any()); });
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

Rect RecyclingList::SlotOf(int index) const {
    const int along = Axis();
    const int across = 1 - along;
    // Measured right and down from the top left.
    Vector2 alignment(0.5f);
    alignment[along] = 0;
    if (_align) alignment = {_align->Point.x, 1 - _align->Point.y};
    const Vector2 leading(_padding.Left, _padding.Top);
    Vector2 size, used, corner;
    size[along] = _lineLengths[index / _laneCount];
    size[across] = _laneWidth;
    used[along] = _lineStarts.back() + _lineLengths.back() - leading[along];
    // A centred grid also centres a first line that it cannot fill.
    const int usedLanes = alignment == Vector2(0.5f) ? std::min(_laneCount, _shownCount) : _laneCount;
    used[across] = (_laneWidth + _gap[across]) * static_cast<float>(usedLanes) - _gap[across];
    corner[along] = _lineStarts[index / _laneCount];
    corner[across] = leading[across] + (_laneWidth + _gap[across]) * static_cast<float>(index % _laneCount);
    corner += glm::max(_measuredSize - _padding.Total() - used, Vector2(0)) * alignment;
    return {corner.x, -corner.y - size.y, size.x, size.y};
}

}  // namespace Engine
