/*
 * Keeps a chosen index within the options and builds the list anew each time it opens: a cover
 * over the screen, a panel, and a scrolling column of buttons. A tap on a row closes the list,
 * sets the value and then reports the pick, while a tap on the cover just closes it. _list is the
 * one record of being open.
 */
#include "engine/ui/Dropdown.h"

#include "engine/scene/ComponentType.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

constexpr int AboveEverything = 30000;
constexpr float ListGap = 4;
constexpr float ListRadius = 12;
constexpr float TextMargin = 16;

// Both anchors sit at the parent's lower left corner, so the offsets are simply the box's corners
// measured from there. The element must already have a parent rect.
void PlaceOnScreen(RectTransform& element, const Rect& box) {
    const RectTransform& parent = *element.ParentRect();
    const Vector2 origin = parent.LocalRect().Min();
    element.SetFloating(true);
    element.SetAnchors({0, 0}, {0, 0});
    element.SetOffsets(parent.ScreenToLocal(box.Min()) - origin, parent.ScreenToLocal(box.Max()) - origin);
}

}  // namespace

DESCRIBE(Dropdown, Selectable) {
    type.Tag("dropdown");
    BIND(_options, _value, _visibleItems, _itemHeight, _listColor, _listBorder, _chosenColor);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    // An open list would still show the old labels and hold the old indexes.
    Close();
    _options = std::move(options);
    SetValueWithoutNotify(_value);
}

void Dropdown::SetValue(int index) {
    // Compares after clamping: with three options and value 2, SetValue(9) lands on 2 again and
    // raises nothing.
    const int before = _value;
    SetValueWithoutNotify(index);
    if (_value != before) OnValueChanged.Emit(_value);
}

void Dropdown::SetValueWithoutNotify(int index) {
    // With no options the upper bound becomes 0 and not -1, and the caption is emptied without
    // reading _options.
    _value = Clamp(index, 0, std::max(0, static_cast<int>(_options.size()) - 1));
    if (Text* caption = GetComponentInChildren<Text>(true)) caption->SetText(_options.empty() ? "" : _options[_value]);
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) Open();
}

void Dropdown::Open() {
    if (IsOpen() || _options.empty()) return;
    // The list lies on a cover over the whole screen, and a tap on the cover closes it.
    auto* cover = AddElement<EventTrigger>(GetTransform(), "optionList");
    _list = cover->GetGameObject();
    _list->AddComponent<Canvas>()->SetSortingOrder(AboveEverything);
    cover->On(EventTriggerType::PointerClick).Subscribe(this, [this] { Close(); });
    PlaceOnScreen(*cover->GetRectTransform(), Screen::Bounds());

    const Rect field = GetRectTransform()->ScreenRect();
    // Eight options at the default 5 visible rows of 48 give a height of 240. With y upwards, a
    // field whose bottom is at 300 leaves 300 - 4 - 240 = 56, so the panel opens below; at 200 it
    // would reach -44, so it opens above.
    const float height = _itemHeight * static_cast<float>(Clamp(static_cast<int>(_options.size()), 1, _visibleItems));
    const float below = field.Bottom() - ListGap - height;
    auto* panel = AddElement<Box>(cover->GetTransform(), "panel");
    panel->SetFillColor(_listColor);
    panel->SetBorder(_listBorder);
    panel->SetRadius(ListRadius);
    PlaceOnScreen(*panel->GetRectTransform(),
                  {field.x, below >= 0 ? below : field.Top() + ListGap, field.width, height});

    auto* view = AddElement<ScrollView>(panel->GetTransform(), "scroll");
    RectTransform& column = *AddElement<ColumnLayout>(view->GetTransform(), "options")->GetRectTransform();
    for (int index = 0; index < static_cast<int>(_options.size()); ++index) AddRow(column, index);
    // The rows were added in option order, so the child index is the option index.
    view->Reveal(*RectTransform::Of(column.Child(_value)));
}

void Dropdown::AddRow(RectTransform& column, int index) {
    auto* row = AddElement<Button>(&column, "option");
    row->GetRectTransform()->SetHeight(_itemHeight);
    // Closes first, so that handlers of either event find the list closed and may open it again.
    row->OnClick.Subscribe(this, [this, index] {
        Close();
        SetValue(index);
        OnPicked.Emit(index);
    });
    auto* label = AddElement<Text>(row->GetTransform(), "label");
    label->GetRectTransform()->SetOffsets({TextMargin, 0}, {-TextMargin, 0});
    label->SetText(_options[index]);
    label->SetAlignment({0, 0.5f});
    label->SetEllipsis(true);
    label->SetColor(index == _value ? _chosenColor : Color::White());
}

void Dropdown::Close() {
    // Clears _list before the teardown, so that a nested Close does nothing, and hides the list at
    // once, whenever Destroy takes effect.
    if (GameObject* list = std::exchange(_list, nullptr)) {
        list->SetActive(false);
        Destroy(list);
    }
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Close();
}

}  // namespace Engine
