/*
 * Turns form input into server cheat commands, one sheet per kind of command, beside a sheet that
 * only switches the language. Sheets with pickers fill them in OnCreate, mostly from the master
 * tables; a click handler then reads the fields, gives up if they hold no usable value, and passes
 * one comma-separated string to SendCheat. Local view models change, and the popup closes, only in
 * success handlers. Table options carry the row index on their second line, and IndexOfOption
 * reads it back from the chosen text, so the pattern used to build a list and the marker used to
 * read it must agree.
 */
#include "BaseFrame/Views/ViewController.h"
#include "MasterData/AccountTables.h"
#include "MasterData/EventTables.h"
#include "MasterData/GearTables.h"
#include "MasterData/MissionTables.h"
#include "dev/ComboBox.h"
#include "engine/assets/Localization.h"
#include "engine/core/Text.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "kit/ViewKit.h"
#include "online/Packet.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {
namespace {

using namespace MasterData;
using Packet::CheatPacket;
using Packet::ItemType;

// Read back with the marker '<'. The index must stay last, followed by exactly one closing
// character, because IndexOfOption drops one character from the end. Index 301 gives a second line
// of "<301>".
constexpr auto AngledOption = "{0}\n<{1}>";
// The same layout for the marker '('. A name may hold brackets of its own, since the search for
// the marker runs from the end.
constexpr auto BracketedOption = "{0}\n({1})";

// Makes one option per table row, in table order, from the localized name and the index. The
// default argument is instantiated only when it is used, so a row type without a NameTerm works as
// long as the caller names another column.
template <class Row>
std::vector<std::string> OptionsOf(const char* pattern, std::string Row::* nameTerm = &Row::NameTerm) {
    std::vector<std::string> options;
    for (const Row* row : Row::Manager) {
        options.push_back(Format(pattern, LocalizeHelper::FromName(row->*nameTerm), row->Index));
    }
    return options;
}

// Keeps the order of the array, so a dropdown position can be used directly as an index into the
// same array.
template <class Enum, std::size_t Count>
std::vector<std::string> NamesOf(const std::array<Enum, Count>& values) {
    std::vector<std::string> names;
    for (const Enum value : values) names.push_back(EnumName(value));
    return names;
}

// The fold stops at the first table that has the index, and would give false for an empty list of
// tables.
template <class... Row>
bool IsInAnyTable(int index) {
    return (Row::Manager.ContainsKey(index) || ...);
}

// A command is a name followed by its arguments, as in "add_item,301,5". The caller gets the
// pending response and hangs its follow-up work on OnSuccess.
WaitForResponse<CheatPacket::Res> SendCheat(std::string command) {
    return Packet::Send<CheatPacket>({.cheat_string = std::move(command)});
}

void ClosePopup() { FlowNavigationHelper::Pop(); }

}  // namespace

/// Changes the account through the server's cheat request. Each of its sheets makes one command.
class CheatPopupController : public PopupController {
    COMPONENT(CheatPopupController);
};
DESCRIBE(CheatPopupController, PopupController) {}

class CheatAccountSheetController : public TabSheetController {
    COMPONENT(CheatAccountSheetController);

    void OnCreate() override {
        TabSheetController::OnCreate();
        OnClick(changeAccountLvButton, this, Fx::None, &Self::ChangeAccountLv_Click);
    }

    /// The tab view picks its first tab before it counts as pushed, so the account tab, the first, is also filled here.
    void OnPush(Parameters parameters) override {
        TabSheetController::OnPush(parameters);
        ShowTotalExp();
    }

    // Ignores which tab was chosen, so a total that was typed but not sent is replaced by the
    // current one.
    void OnChangedTab(int index) override { ShowTotalExp(); }

    void ShowTotalExp() {
        // The field holds experience summed over all levels, not progress within one: a level row
        // with AccrueExp 500 and a player with Exp 20 show 520.
        const Account* level = TableExtension::GetItemByLevel(Account::Manager, _playerVm->Level().Value());
        accountExpInputField->SetText(std::to_string(level->AccrueExp + _playerVm->Exp().Value()));
    }

    void ChangeAccountLv_Click() {
        // Text that doesn't parse becomes 0 and is stopped by the same check as zero and negative
        // totals.
        const int total = TryParseInt(accountExpInputField->GetText()).value_or(0);
        if (total <= 0) return;
        // The total is captured by value, so editing the field while the request is pending can't
        // make the local level differ from the one sent.
        SendCheat(Format("edit_exp,{0}", total)).OnSuccess(this, [this, total](const auto&) {
            _playerVm->ForceLevelAndExp(total);
            ClosePopup();
        });
    }

    Ref<InputField> accountExpInputField;
    Ref<Button> changeAccountLvButton;
    Inject<PlayerViewModel> _playerVm;
};
DESCRIBE(CheatAccountSheetController, TabSheetController) { BIND(accountExpInputField, changeAccountLvButton); }

class CheatChangeLangSheetController : public TabSheetController {
    COMPONENT(CheatChangeLangSheetController);

    // The value is a position in this list, from 0 for "ko" to 3 for "ja"; at() throws for any
    // other. It is listed in HANDLERS below instead of being wired in OnCreate, and sends no
    // command.
    void ChangeButton_Click(int value) {
        constexpr std::array code{"ko", "en", "zh-TW", "ja"};
        Localization::SetLanguage(code.at(value));
    }
};
DESCRIBE(CheatChangeLangSheetController, TabSheetController) { HANDLERS(ChangeButton_Click); }

class CheatFishBookSheetController : public TabSheetController {
    COMPONENT(CheatFishBookSheetController);

    void OnCreate() override {
        TabSheetController::OnCreate();
        // The member pointer selects the column to show and also lets the compiler deduce the row
        // type, so no template argument is needed.
        fishCollectionIndexComboBox->SetOptions(OptionsOf(AngledOption, &FishCollection::EpisodeNameTerm));
        OnClick(requestButton, this, Fx::None, &Self::RequestButton_Click);
    }

    void RequestButton_Click() {
        const auto index = IndexOfOption(fishCollectionIndexComboBox->GetText(), '<');
        // Without an index after the marker, as when only part of a name was typed, nothing is
        // sent and the popup stays open.
        if (index) SendCheat(Format("fish_book,{0}", *index)).OnSuccess(this, [](const auto&) { ClosePopup(); });
    }

    Ref<ComboBox> fishCollectionIndexComboBox;
    Ref<Button> requestButton;
};
DESCRIBE(CheatFishBookSheetController, TabSheetController) { BIND(fishCollectionIndexComboBox, requestButton); }

class CheatGearSheetController : public TabSheetController {
    COMPONENT(CheatGearSheetController);

    void OnCreate() override {
        TabSheetController::OnCreate();
        gearIndexComboBox->SetOptions(OptionsOf<Gear>(AngledOption));
        OnClick(insertGearButton, this, Fx::None, &Self::InsertGear_Click);
    }

    void InsertGear_Click() {
        const auto index = IndexOfOption(gearIndexComboBox->GetText(), '<');
        const auto amount = TryParseLong(gearAmountInputField->GetText()).value_or(0);
        if (!index || amount <= 0) return;
        SendCheat(Format("add_item,{0},{1}", *index, amount)).OnSuccess(this, [this](const CheatPacket::Res& res) {
            // The gears come from the response, not from the typed amount, so the local inventory
            // gets what the server reports.
            _itemVm->ObtainGears(res.reward_gear);
            ClosePopup();
        });
    }

    Ref<ComboBox> gearIndexComboBox;
    Ref<InputField> gearAmountInputField;
    Ref<Button> insertGearButton;
    Inject<ItemViewModel> _itemVm;
};
DESCRIBE(CheatGearSheetController, TabSheetController) {
    BIND(gearIndexComboBox, gearAmountInputField, insertGearButton);
}

class CheatMailSheetController : public TabSheetController {
    COMPONENT(CheatMailSheetController);

    // Both the dropdown's options and the lookups by position use this order, so one array has to
    // serve them all.
    static constexpr std::array ItemTypes{ItemType::Currency, ItemType::Gear, ItemType::Consumable};

    void OnCreate() override {
        TabSheetController::OnCreate();
        // No type has been picked yet, so there is no item list to choose from. The first pick
        // enables the button.
        requestButton->SetInteractable(false);
        itemTypeDropDownList->SetOptions(NamesOf(ItemTypes));
        itemTypeDropDownList->GetComponentInChildren<Text>(true)->SetText("");
        itemTypeDropDownList->OnPicked.Subscribe(this,
                                                 [this](int index) { ItemTypeDropDownList_SelectionChanged(index); });
        OnClick(requestButton, this, Fx::None, &Self::RequestButton_Click);
    }

    // Swaps the item list for the table of the picked type. ComboBox::SetOptions also empties the
    // field, so an item chosen under the previous type isn't sent with the new one.
    void ItemTypeDropDownList_SelectionChanged(int index) {
        requestButton->SetInteractable(true);
        switch (ItemTypes.at(index)) {
            case ItemType::Currency: return itemIndexComboBox->SetOptions(OptionsOf<Currency>(BracketedOption));
            case ItemType::Gear: return itemIndexComboBox->SetOptions(OptionsOf<Gear>(BracketedOption));
            // Stands for Consumable, the one entry of ItemTypes without a case. A type added to
            // the array needs its own case, or it would list consumables.
            default: return itemIndexComboBox->SetOptions(OptionsOf<Consumable>(BracketedOption));
        }
    }

    void RequestButton_Click() {
        const auto index = IndexOfOption(itemIndexComboBox->GetText(), '(');
        const auto amount = TryParseLong(itemAmountInputField->GetText()).value_or(0);
        if (!index || amount <= 0) return;
        SendCheat(Format("send_post,{0},{1},{2}", ToInt(ItemTypes.at(itemTypeDropDownList->Value())), *index, amount))
            .OnSuccess(this, [](const auto&) { ClosePopup(); });
    }

    Ref<Dropdown> itemTypeDropDownList;
    Ref<ComboBox> itemIndexComboBox;
    Ref<InputField> itemAmountInputField;
    Ref<Button> requestButton;
};
DESCRIBE(CheatMailSheetController, TabSheetController) {
    BIND(itemTypeDropDownList, itemIndexComboBox, itemAmountInputField, requestButton);
}

class CheatMissionSheetController : public TabSheetController {
    COMPONENT(CheatMissionSheetController);

    void OnCreate() override {
        TabSheetController::OnCreate();
        OnClick(requestButton, this, Fx::None, &Self::RequestButton_Click);
    }

    void RequestButton_Click() {
        const int index = TryParseInt(itemIndexInputField->GetText()).value_or(0);
        if (index <= 0) return;
        // The index is typed by hand, so it is sent only if one of the five mission tables knows
        // it.
        if (!IsInAnyTable<DailyMission, StoryMission, AccidentalMission, Achievements, TutorialMission>(index)) return;
        SendCheat(Format("mission_update,{0}", index)).OnSuccess(this, [this](const auto&) {
            // A second request fetches the mission data again after the change, and the popup
            // closes only once that has succeeded too.
            _missionVm->RequestMissionData().OnSuccess(this, [](const auto&) { ClosePopup(); });
        });
    }

    Ref<InputField> itemIndexInputField;
    Ref<Button> requestButton;
    Inject<MissionViewModel> _missionVm;
};
DESCRIBE(CheatMissionSheetController, TabSheetController) { BIND(itemIndexInputField, requestButton); }

class CheatTrainingSheetController : public TabSheetController {
    COMPONENT(CheatTrainingSheetController);

    static constexpr std::array Types{TrainingType::Health, TrainingType::Strength, TrainingType::Dexterity,
                                      TrainingType::Charm, TrainingType::Luck};

    void OnCreate() override {
        TabSheetController::OnCreate();
        trainingTypeDropDownList->SetOptions(NamesOf(Types));
        lvLabel->SetText("1");
        // The cast drops the fraction, so 3.7 shows as 3. The request converts the slider's value
        // in the same way, which keeps the label and the command equal.
        lvSlider->OnValueChanged.Subscribe(this, [this](float level) { lvLabel->SetText(std::to_string(int(level))); });
        OnClick(requestButton, this, Fx::None, &Self::RequestButton_Click);
    }

    void RequestButton_Click() {
        const TrainingType type = Types.at(trainingTypeDropDownList->Value());
        SendCheat(Format("edit_training,{0},{1}", ToInt(type), int(lvSlider->Value())))
            .OnSuccess(this, [this](const auto&) {
                _playerVm->RequestUserData().OnSuccess(this, [](const auto&) { ClosePopup(); });
            });
    }

    Ref<Dropdown> trainingTypeDropDownList;
    Ref<Slider> lvSlider;
    Ref<Text> lvLabel;
    Ref<Button> requestButton;
    Inject<PlayerViewModel> _playerVm;
};
DESCRIBE(CheatTrainingSheetController, TabSheetController) {
    BIND(trainingTypeDropDownList, lvSlider, lvLabel, requestButton);
}

}  // namespace Lurewick
