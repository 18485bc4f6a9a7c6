#pragma once

#include <functional>

#include "BaseFrame/Views/ViewController.h"
#include "screens/gear/GearMessages.h"
#include "state/ItemViewModel.h"

namespace Engine {
class Toggle;
}

// The two panels that a gear grid opens over itself.
namespace Lurewick {

/// The star filter. Parameters: "action" (a Callback) and "current_type".
class EquipmentToggleViewController : public SubViewController {
    COMPONENT(EquipmentToggleViewController);

public:
    using Callback = std::function<void(StarType)>;

private:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void Choose(StarType type);

    std::vector<Ref<Toggle>> dropdownToggles;
    Ref<Button> bgBtn;
    StarType _currentType{};
    Callback _starTypeEvent;
};

/// Asks which gear to select at once, and remembers the answer. Parameter: "callback_cell" (a Callback).
class EquipmentAutoSelectController : public SubViewController {
    COMPONENT(EquipmentAutoSelectController);

public:
    /// The grades ascend, and the categories go from the least valuable up.
    using Callback = std::function<void(AutoLevelType, std::vector<int>, std::vector<MasterData::ItemCategory>)>;

private:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void CheckChoiceBtnActive();
    void ChoiceBtn_Click();

    std::vector<Ref<Toggle>> gradeToggles, levelToggles, categoryToggles;
    Ref<Button> choiceBtn, bgBtn;
    Callback _onCallbackCellCreate;
};

}  // namespace Lurewick
