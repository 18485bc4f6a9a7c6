/*
 * Runs two panels over a gear grid, a star filter and an auto-select form, which hand the player's
 * choice back through a callback given on push. Both read their toggles by position, so the order
 * of the bound toggles must match the enum or the value arrays. The filter answers as soon as
 * another toggle is chosen, the form only on its button.
 */
#include "screens/gear/GearFilters.h"

#include "engine/ui/Toggle.h"
#include "kit/ViewKit.h"

namespace Lurewick {
namespace {

using MasterData::ItemCategory;
using Toggles = std::vector<Ref<Toggle>>;

// What the auto-select panel's toggles stand for.
constexpr std::array Grades{1, 2, 3, 4, 5, 6};
// In the order of levelToggles, as Chosen pairs them by index.
constexpr std::array LevelTypes{AutoLevelType::Level1, AutoLevelType::Level2_10, AutoLevelType::LevelAll};
constexpr std::array Categories{ItemCategory::UpgradeMaterial, ItemCategory::Basic, ItemCategory::General};

// Collects the values whose toggles are on, in the order of the array. With the second and fourth
// grade toggles on, the result is {2, 4}. Fewer toggles than values make at() throw.
template <class Value, std::size_t Count>
std::vector<Value> Chosen(const Toggles& toggles, const std::array<Value, Count>& values) {
    std::vector<Value> chosen;
    for (std::size_t i = 0; i < Count; ++i) {
        if (toggles.at(i)->IsOn()) chosen.push_back(values[i]);
    }
    return chosen;
}

}  // namespace

DESCRIBE(EquipmentToggleViewController, SubViewController) { BIND(dropdownToggles, bgBtn); }

void EquipmentToggleViewController::OnCreate() {
    SubViewController::OnCreate();
    bgBtn->OnClick.Subscribe(this, [this] { PopAndHide(); });
    for (int i = 0; i < std::ssize(dropdownToggles); ++i) {
        dropdownToggles[i]->OnValueChanged.Subscribe(this, [=, this](bool isOn) {
            // The index becomes the filter: toggle 0 is All and toggle 3 is Three. Toggles going
            // off are ignored, so a switch counts once.
            if (isOn) Choose(static_cast<StarType>(i));
        });
    }
}

void EquipmentToggleViewController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    _starTypeEvent = parameters.GetValue<Callback>("action");
    _currentType = parameters.GetValueOrDefault("current_type", StarType::All);
    // _currentType is set beforehand, so that the change event this may raise is dropped by Choose
    // instead of closing the panel.
    dropdownToggles.at(ToInt(_currentType))->SetIsOn(true);
}

void EquipmentToggleViewController::Choose(StarType type) {
    if (type == _currentType || !_starTypeEvent) return;
    _currentType = type;
    // The callback is emptied before it runs, so each push gives one answer at most, even if it
    // changes a toggle itself.
    std::exchange(_starTypeEvent, nullptr)(type);
    PopAndHide();
}

DESCRIBE(EquipmentAutoSelectController, SubViewController) {
    BIND(gradeToggles, levelToggles, categoryToggles, choiceBtn, bgBtn);
}

void EquipmentAutoSelectController::OnCreate() {
    SubViewController::OnCreate();
    OnClick(choiceBtn, this, Fx::fx_btn_common, &Self::ChoiceBtn_Click);
    OnClick(bgBtn, this, Fx::fx_btn_cancel, &Self::PopAndHide);
    // The level toggles are left out, because CheckChoiceBtnActive does not look at them.
    for (const Toggles* toggles : {&gradeToggles, &categoryToggles}) {
        for (const Toggle* toggle : *toggles)
            toggle->OnValueChanged.Subscribe(this, [this] { CheckChoiceBtnActive(); });
    }
}

void EquipmentAutoSelectController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    _onCallbackCellCreate = parameters.GetValue<Callback>("callback_cell");
    // Defaults fill only a group with nothing on, so the toggles of an earlier visit stay as the
    // player left them.
    if (Chosen(gradeToggles, Grades).empty()) gradeToggles.front()->SetIsOn(true);
    if (Chosen(levelToggles, LevelTypes).empty()) levelToggles.front()->SetIsOn(true);
    if (Chosen(categoryToggles, Categories).empty()) {
        for (Toggle* toggle : categoryToggles) toggle->SetIsOn(true);
    }
}

void EquipmentAutoSelectController::CheckChoiceBtnActive() {
    SetButton(choiceBtn, !Chosen(gradeToggles, Grades).empty() && !Chosen(categoryToggles, Categories).empty(),
              ColorHelper::ConfirmColor);
}

void EquipmentAutoSelectController::ChoiceBtn_Click() {
    // The level is a single choice: the first toggle that is on counts, and at(0) throws if none
    // is.
    _onCallbackCellCreate(Chosen(levelToggles, LevelTypes).at(0), Chosen(gradeToggles, Grades),
                          Chosen(categoryToggles, Categories));
    PopAndHide();
}

}  // namespace Lurewick
