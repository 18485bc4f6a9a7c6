#pragma once

#include "engine/ui/Button.h"

namespace Engine {

/// `<dropdown options="a, b" value visibleItems>`: the first text below it shows the chosen option, and a tap opens the
/// list, whose rows are named "option". Its look: listColor, listBorder, chosenColor, itemHeight.
class Dropdown : public Selectable {
    COMPONENT(Dropdown);

public:
    /// The chosen index; at once, and only on a change.
    Subject<int> OnValueChanged;
    /// A row was tapped, be it the one that was chosen already.
    Subject<int> OnPicked;

    const std::vector<std::string>& Options() const { return _options; }
    void SetOptions(std::vector<std::string> options);
    int Value() const { return _value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void SetVisibleItems(int count) { _visibleItems = count; }

    bool IsOpen() const { return _list; }
    void Open();
    void Close();

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnCreate() override { SetValueWithoutNotify(_value); }
    void OnDisable() override;

private:
    void AddRow(RectTransform& column, int index);

    std::vector<std::string> _options;
    int _value = 0;
    int _visibleItems = 5;
    float _itemHeight = 48;
    Color _listColor = Color::Hex(0x0B2238);
    Stroke _listBorder{2, Color::Hex(0x3F7CA8)};
    Color _chosenColor = Color::Hex(0xFFC53D);
    Ref<GameObject> _list;
};

}  // namespace Engine
