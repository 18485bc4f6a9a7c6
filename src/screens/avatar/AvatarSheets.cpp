/*
 * Runs the avatar editing page: sheets of parts, a colour palette, a preview, and the save that
 * buys and wears. The pieces mostly talk by message. A tapped cell announces its part, the editing
 * sheet changes the preview and redraws the figure, then asks the tab view to refresh the open
 * sheet so that its cells read the preview again. Sheets in turn announce the slot they show,
 * which tells the editing sheet which colours to accept and which tab to refresh. The preview
 * lives in the shared view model and starts from the saved avatar on each push.
 */
#include "BaseFrame/UI/Images.h"
#include "BaseFrame/Utility/TextExtension.h"
#include "MasterData/AccountTables.h"
#include "engine/core/Lists.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Toggle.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "kit/widgets/TabViews.h"
#include "screens/avatar/UserAvatarSheetController.h"
#include "screens/hud/StatusBarController.h"
#include "state/PlayerViewModel.h"
#include "state/avatar/AvatarImageController.h"
#include "state/avatar/AvatarViewModel.h"
#include "state/event/EventViewModel.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {
namespace {

namespace Flow = FlowNavigationHelper;
using namespace MasterData;
using LocalizeHelper::FromSystemMessage;
using LocalizeHelper::FromUI;

/// A colour unit's slot, a part's cell and the editing sheet talk through these.
struct AvatarPreviewMsg {
    AvatarPartsType PartsType{};
    AvatarPartsModelPtr PartsModel;
};
struct AvatarColorMsg {
    AvatarPartsType PartsType{};
    std::string ColorCode;
};
struct AvatarCurrentTypeMsg {
    AvatarPartsType CurrentPartsType{};
    AvatarPartsCategory CurrentCategory{};
};
struct AvatarSubPartsTabMsg {
    int TabIndex = 0;
};
struct AvatarSubPartRefreshMsg {
    int TabIndex = 0;
};

/// Costumes from this row on are cut for women.
constexpr int FirstWomensCostume = 20010000;

bool IsWomensCostume(const AvatarPartsModel& part) { return part.Index >= FirstWomensCostume; }

// Categories count from 1 and tabs from 0: category 3 gives tab 2, and both 0 and 1 give tab 0.
int TabOf(AvatarPartsCategory category) { return std::max(ToInt(category) - 1, 0); }

const Currency* CurrencyRow(CurrencyType type) {
    return Currency::Manager.Single([&](const Currency* row) { return row->Type == type; });
}

/// A slot or costume toggle that is chosen is drawn black; one that has been switched off, a faint white.
constexpr Color ChosenToggleTint = Color::Black();
constexpr Color SwitchedOffToggleTint = Color::Hex(0xF5F5F5, 128.0f / 255);

void Tint(Toggle* toggle, Color color) {
    if (Graphic* graphic = toggle->TargetGraphic()) graphic->SetColor(color);
}

/// Winter parts are sold only while their event runs.
bool IsSoldOut(const AvatarPartsModel& part) {
    // An owned part never counts as sold out, whether or not the event still runs.
    return !Resolve<AvatarViewModel>().IsPurchased(part.Index) &&
           part.Data->CurrencyType == CurrencyType::ChristmasPoint &&
           !Resolve<EventViewModel>().IsAvailEvent(HomeEventType::ChristmasLimitAvatar2019);
}

}  // namespace

/// One offered part: its icon, price, badge and whether the preview wears it.
class AvatarCellController : public ListCell {
    COMPONENT(AvatarCellController);

    void OnCreate() override { OnClick(selectBtn, this, Fx::fx_btn_common, &Self::SelectBtn_Click); }

    void SetupCell(int index, const std::any& content) override {
        ListCell::SetupCell(index, content);
        // A recycled cell may still carry the last part's label, so it is cleared before the early
        // return for empty content.
        soldOutImage->SetActive(false);
        // The pointer form of any_cast yields null for content of another type instead of
        // throwing, and the cell then stays without a part and ignores taps.
        const auto* part = std::any_cast<AvatarPartsModelPtr>(&content);
        _avatarPartsModel = part ? *part : nullptr;
        if (!_avatarPartsModel) return;
        const AvatarPartsModel& model = *_avatarPartsModel;
        const Avatar& row = *model.Data;
        avatarAtlasImage->SetSpriteName(row.IconName);
        _isSoldOuted = IsSoldOut(model);
        // The mark follows the preview, not the saved avatar. Parts are matched by index because
        // the two pointers need not lead to the same object.
        const AvatarPartsModelPtr worn = _avatarVm->GetPreviewPart(model.PartsType);
        selectObj->SetActive(worn && worn->Index == model.Index);
        const bool isFree = !model.IsPaid();
        soldOutImage->SetActive(!isFree && _isSoldOuted);
        // A price is shown for a paid part that is still on sale and not owned, and just then is a
        // currency row looked up.
        priceObj->SetActive(!isFree && !_isSoldOuted && !_avatarVm->IsPurchased(model.Index));
        if (priceObj->IsActiveSelf()) {
            purchaseAtlasImage->SetSpriteName(CurrencyRow(row.CurrencyType)->IconName);
            purchasePriceText->SetText(CurrencyTool::ToString(row.Cost));
        }
        specialMark->SetActive(row.EmphasisIconType != AvatarEmphasisIconType::None);
        if (specialMark->IsActiveSelf()) specialMark->SetSpriteName("icon_" + EnumName(row.EmphasisIconType));
    }

    void SelectBtn_Click() {
        if (!_avatarPartsModel || _isSoldOuted || selectObj->IsActiveSelf()) return;
        // Marks this cell at once; the one marked before loses its mark when the editing sheet
        // answers the message with a refresh.
        selectObj->SetActive(true);
        Broker::Publish(AvatarPreviewMsg{_avatarPartsModel->PartsType, _avatarPartsModel});
    }

    Ref<AtlasImage> avatarAtlasImage, purchaseAtlasImage, specialMark;
    Ref<GameObject> priceObj, selectObj, soldOutImage;
    Ref<Text> purchasePriceText;
    Ref<Button> selectBtn;
    Inject<AvatarViewModel> _avatarVm;
    AvatarPartsModelPtr _avatarPartsModel;
    bool _isSoldOuted = false;
};

DESCRIBE(AvatarCellController, ListCell) {
    BIND(avatarAtlasImage, purchaseAtlasImage, specialMark, priceObj, selectObj, soldOutImage, purchasePriceText);
    BIND(selectBtn);
}

/// One swatch of the palette; switched on, it colours the slot.
class AvatarColorToggleController : public Component {
    COMPONENT(AvatarColorToggleController);

public:
    void OnCreate() override {
        // Switching on publishes, while the swatch that goes off in the same group stays silent,
        // so one change of colour sends one message.
        toggle->OnValueChanged.Subscribe(this, [this](bool on) {
            if (on) Broker::Publish(AvatarColorMsg{_partsType, _colorCode});
        });
    }

    // Has to run before SetToggle, since the toggle's handler sends the colour and slot stored
    // here.
    void SetInfo(const std::string& colorCode, AvatarPartsType partsType) {
        image->SetColor(BaseFrame::HexadecimalToColor(colorCode));
        _colorCode = colorCode;
        _partsType = partsType;
    }
    void SetToggle(bool active) { toggle->SetIsOn(active); }
    const std::string& ColorCode() const { return _colorCode; }

private:
    Ref<Toggle> toggle;
    Ref<Image> image;
    std::string _colorCode;
    AvatarPartsType _partsType{};
};

DESCRIBE(AvatarColorToggleController, Component) { BIND(toggle, image); }

/// The parts of one slot at a time, with the palette of the slots that take colours.
class AvatarSubPartsTabSheetController : public TabSheetController {
    COMPONENT(AvatarSubPartsTabSheetController);

public:
    static constexpr int PALETTE_MAX = 15;

protected:
    void OnPush(Parameters parameters) override {
        TabSheetController::OnPush(parameters);
        // The cell publishes this message only when it holds a part, which is why the pointer can
        // be dereferenced here.
        Broker::Receive<AvatarPreviewMsg>().Subscribe(
            UntilPopped(), [this](const AvatarPreviewMsg& message) { SetAvatarPreviewState(*message.PartsModel); });
    }

    /// Shows a slot's list.
    void ShowSlot(AvatarPartsType type) {
        if (Pushed) AudioHelper::Play(Fx::fx_btn_tap);
        // The category is read from the first part below, so a slot must offer at least one.
        const auto parts = _avatarVm->GetAvatarByType(type);
        // Announced before the palette is filled: restoring the worn swatch publishes its colour,
        // and the editing sheet drops colours for a slot other than the announced one.
        Broker::Publish(AvatarCurrentTypeMsg{type, parts.front()->Data->AvatarPartsCategory});
        scrollRect->Show(parts);
        SetAvatarColorList(type);
        const AvatarPartsModelPtr worn = _avatarVm->GetPreviewPart(type);
        // Sets the palette's visibility from the worn part; when nothing in the list is worn, it
        // stays as it was.
        for (const auto& part : parts) {
            if (worn && part->Index == worn->Index) SetAvatarPreviewState(*part);
        }
    }

    // Used after the preview or the purchases change: it sets the items and redraws the cells but,
    // unlike ShowSlot, neither announces the slot nor refills the palette.
    void RefreshSlot(AvatarPartsType type) {
        scrollRect->SetItems(_avatarVm->GetAvatarByType(type));
        scrollRect->RefreshCells();
    }

    void SetAvatarColorList(AvatarPartsType type) {
        // Sheets bound without a palette stop here, before the toggle group, which is optional
        // too, is touched.
        if (colorUnits.empty()) return;
        const auto colours = AvatarViewModel::GetAvatarAllTypeForColorList(type);
        // A slot with more colours than units offers only as many as there are units.
        const int shown =
            std::min({static_cast<int>(colours.size()), PALETTE_MAX, static_cast<int>(colorUnits.size())});
        // The group has to accept having no swatch on while the old choice is cleared; the strict
        // setting is put back on both ways out.
        toggleGroup->SetAllowSwitchOff(true);
        // With 20 colours and 18 units, shown is 15 and the units at 15 to 17 are hidden.
        for (int i = shown; i < std::ssize(colorUnits); ++i) colorUnits[i]->SetActive(false);
        if (shown == 0) return toggleGroup->SetAllowSwitchOff(false);
        const AvatarPartsModelPtr worn = _avatarVm->GetPreviewPart(type);
        AvatarColorToggleController* chosen = nullptr;
        toggleGroup->SetAllTogglesOff(false);
        for (int i = 0; i < shown; ++i) {
            colorUnits[i]->SetInfo(colours[i]->ColorCode, type);
            // A worn part without a colour, or with a code that is not among the offered ones,
            // leaves the palette with no swatch chosen.
            if (worn && worn->ColorData && worn->ColorData->ColorCode == colours[i]->ColorCode) chosen = colorUnits[i];
            colorUnits[i]->SetActive(true);
        }
        if (chosen) chosen->SetToggle(true);
        toggleGroup->SetAllowSwitchOff(false);
    }

    void SetAvatarPreviewState(const AvatarPartsModel& model) {
        // Hidden sheets also receive the preview message; without the hierarchy check, a pick in
        // one sheet would switch the palettes of the others.
        if (colorContent && IsActiveInHierarchy()) colorContent->SetActive(model.Data->UseColorPalette);
    }

    Ref<RecyclingList> scrollRect;
    Ref<GameObject> colorContent;
    Ref<ToggleGroup> toggleGroup;
    std::vector<Ref<AvatarColorToggleController>> colorUnits;
    Inject<AvatarViewModel> _avatarVm;
};

DESCRIBE(AvatarSubPartsTabSheetController, TabSheetController) {
    BIND(scrollRect);
    BIND_OPTIONAL(colorContent, toggleGroup, colorUnits);
}

/// The face and accessories sheets: a toggle for each slot.
class AvatarSlotsTabSheetController : public AvatarSubPartsTabSheetController {
    COMPONENT(AvatarSlotsTabSheetController);

    void OnCreate() override {
        AvatarSubPartsTabSheetController::OnCreate();
        // Pairs toggles and slots by position and stops at the shorter list, so a surplus toggle
        // gets no handler.
        for (std::size_t i = 0; i < slotToggles.size() && i < slots.size(); ++i) {
            const AvatarPartsType type = slots[i];
            Toggle* toggle = slotToggles[i];
            // The slot and the toggle are captured by value because the handler outlives this pass
            // of the loop.
            toggle->OnValueChanged.Subscribe(this, [this, type, toggle](bool on) {
                if (!Pushed) return;
                if (!on) return Tint(toggle, SwitchedOffToggleTint);
                Tint(toggle, ChosenToggleTint);
                _currentPartsType = type;
                ShowSlot(type);
                AudioHelper::Play(Fx::fx_btn_tap);
            });
        }
    }

    void OnPush(Parameters parameters) override {
        AvatarSubPartsTabSheetController::OnPush(parameters);
        // Each push starts again from the first slot, so the list of slots must not be empty.
        _currentPartsType = slots.at(0);
    }

    void OnChangedTab(int index) override {
        TabSheetController::OnChangedTab(index);
        const auto found = std::ranges::find(slots, _currentPartsType);
        if (found == slots.end()) throw std::out_of_range("partsType");
        // The position in slots is also the position of the toggle: the second slot gives offset 1
        // and so the toggle at 1.
        Toggle* toggle = slotToggles.at(found - slots.begin());
        Tint(toggle, ChosenToggleTint);
        // Set without notifying, because the toggle's handler would show the slot a second time;
        // the tint and the list are therefore set by hand here.
        toggle->SetIsOnWithoutNotify(true);
        ShowSlot(_currentPartsType);
        if (Pushed) AudioHelper::Play(Fx::fx_btn_tap);
    }

    void OnRefreshTab(int index) override { RefreshSlot(_currentPartsType); }

    /// The slots, one for each toggle in order.
    std::vector<AvatarPartsType> slots;
    std::vector<Ref<Toggle>> slotToggles;
    AvatarPartsType _currentPartsType{};
};

DESCRIBE(AvatarSlotsTabSheetController, AvatarSubPartsTabSheetController) { BIND(slotToggles, slots); }

NAMED_ENUM(AvatarCostumeType, Man, Women);

/// The costumes, the men's or the women's first.
class AvatarCostumeTabSheetController : public AvatarSubPartsTabSheetController {
    COMPONENT(AvatarCostumeTabSheetController);

    void OnCreate() override {
        AvatarSubPartsTabSheetController::OnCreate();
        const auto bind = [this](Toggle* toggle, AvatarCostumeType type) {
            toggle->OnValueChanged.Subscribe(this, [this, type, toggle](bool on) {
                if (!Pushed) return;
                if (!on) return Tint(toggle, SwitchedOffToggleTint);
                Tint(toggle, ChosenToggleTint);
                AudioHelper::Play(Fx::fx_btn_tap);
                _currentCostumeType = type;
                scrollRect->Show(Costumes());
                // The tap sounds once more as the list turns over to the chosen costumes.
                AudioHelper::Play(Fx::fx_btn_tap);
            });
        };
        bind(costumeManToggle, AvatarCostumeType::Man);
        bind(costumeWomenToggle, AvatarCostumeType::Women);
    }

    // No costume is left out; the toggle just decides which cut leads. With the women's chosen,
    // index 20010005 comes before 20000001, and with the men's it comes after.
    std::vector<AvatarPartsModelPtr> Costumes() const {
        const auto all = _avatarVm->GetAvatarByType(AvatarPartsType::Costume);
        const bool womenFirst = _currentCostumeType == AvatarCostumeType::Women;
        std::vector<AvatarPartsModelPtr> ordered =
            Lists::Where(all, [&](const AvatarPartsModelPtr& part) { return IsWomensCostume(*part) == womenFirst; });
        Lists::Append(ordered, Lists::Where(all, [&](const AvatarPartsModelPtr& part) {
                          return IsWomensCostume(*part) != womenFirst;
                      }));
        return ordered;
    }

    void OnChangedTab(int index) override {
        TabSheetController::OnChangedTab(index);
        const AvatarPartsModelPtr worn = _avatarVm->GetPreviewPart(AvatarPartsType::Costume);
        // The worn costume decides which cut opens; with none worn, the men's does.
        _currentCostumeType = worn && IsWomensCostume(*worn) ? AvatarCostumeType::Women : AvatarCostumeType::Man;
        Tint(_currentCostumeType == AvatarCostumeType::Women ? costumeWomenToggle : costumeManToggle, ChosenToggleTint);
        if (Pushed) AudioHelper::Play(Fx::fx_btn_tap);
        const auto all = _avatarVm->GetAvatarByType(AvatarPartsType::Costume);
        // This sheet does not go through ShowSlot, so it announces its slot itself; otherwise the
        // editing sheet would go on refreshing the tab shown before.
        Broker::Publish(AvatarCurrentTypeMsg{AvatarPartsType::Costume, all.front()->Data->AvatarPartsCategory});
        Toggle* chosen = _currentCostumeType == AvatarCostumeType::Women ? costumeWomenToggle : costumeManToggle;
        chosen->SetIsOnWithoutNotify(true);
        scrollRect->Show(Costumes());
    }

    void OnRefreshTab(int index) override {
        scrollRect->SetItems(Costumes());
        scrollRect->RefreshCells();
    }

    Ref<Toggle> costumeManToggle, costumeWomenToggle;
    AvatarCostumeType _currentCostumeType = AvatarCostumeType::Man;
};

DESCRIBE(AvatarCostumeTabSheetController, AvatarSubPartsTabSheetController) {
    BIND(costumeManToggle, costumeWomenToggle);
}

/// The three part sheets, which the editing sheet selects and refreshes by message.
class AvatarTabViewController : public LegacyTabViewController {
    COMPONENT(AvatarTabViewController);

    void OnPush(Parameters parameters) override {
        LegacyTabViewController::OnPush(parameters);
        Broker::Receive<AvatarSubPartsTabMsg>().Subscribe(
            UntilPopped(), [this](const AvatarSubPartsTabMsg& message) { SubPartsTab(message.TabIndex); });
        Broker::Receive<AvatarSubPartRefreshMsg>().Subscribe(
            UntilPopped(), [this](const AvatarSubPartRefreshMsg& message) {
                // Goes straight to the sheet and does not select its tab; an index without a tab
                // throws.
                TabViews.at(message.TabIndex).View->OnRefreshTab(message.TabIndex);
            });
    }

    void SubPartsTab(int tabIndex) {
        const TabViewPair& pair = TabViews.at(tabIndex);
        // Setting a tab that is already on changes nothing and so would not show its sheet anew,
        // hence the direct call, as when the page is shown again with its first tab still on.
        if (pair.Tab->IsOn()) return pair.View->OnChangedTab(tabIndex);
        pair.Tab->SetIsOn(true);
    }
};

DESCRIBE(AvatarTabViewController, LegacyTabViewController) {}

/// The worn costume's name and description.
class AvatarCostumeInfoController : public SubViewController {
    COMPONENT(AvatarCostumeInfoController);

    void OnCreate() override {
        SubViewController::OnCreate();
        OnClick(closeBtn, this, Fx::fx_btn_cancel, [this] { PopAndHide(); });
    }

    void OnPush(Parameters parameters) override {
        SubViewController::OnPush(parameters);
        avatarAtlas->SetSpriteName(parameters.GetValueOrDefault("atlasName", ""));
        costumeNameText->SetText(parameters.GetValueOrDefault("costumeName", ""));
        costumeInfoText->SetText(parameters.GetValueOrDefault("costumeInfo", ""));
        const std::string mark = parameters.GetValueOrDefault("specialMark", "");
        specialMark->SetSpriteName("icon_" + mark);
        // A costume with no emphasis icon arrives with an empty mark, and the badge is hidden.
        specialMark->SetActive(!mark.empty());
    }

    Ref<AtlasImage> avatarAtlas, specialMark;
    Ref<Text> costumeNameText, costumeInfoText;
    Ref<Button> closeBtn;
};

DESCRIBE(AvatarCostumeInfoController, SubViewController) {
    BIND(avatarAtlas, specialMark, costumeNameText, costumeInfoText, closeBtn);
}

/// The editing sheet itself: the preview, its reset and its save, which buys what is not owned yet.
class AvatarEditSheetController : public UserAvatarSheetController {
    COMPONENT(AvatarEditSheetController);

    void OnCreate() override {
        UserAvatarSheetController::OnCreate();
        OnClick(previewResetBtn, this, Fx::fx_btn_common, &Self::PreviewReset_OnClickBtn);
        OnClick(previewSaveBtn, this, Fx::fx_btn_common, &Self::PreviewSave_OnClickBtn);
        // The description opens silently; only its closing sounds.
        avatarInfoBtn->OnClick.Subscribe(this, [this] { AvatarCostumeInfo_OnClickBtn(); });
    }

    void OnPush(Parameters parameters) override {
        UserAvatarSheetController::OnPush(parameters);
        // One owner for the three subscriptions ends them together when the sheet is popped, so a
        // second push does not handle a message twice.
        const Owner popped = UntilPopped();
        Broker::Receive<AvatarPreviewMsg>().Subscribe(popped,
                                                      [this](const auto& message) { SetAvatarPreviewState(message); });
        Broker::Receive<AvatarColorMsg>().Subscribe(popped,
                                                    [this](const auto& message) { SetAvatarColorForParts(message); });
        Broker::Receive<AvatarCurrentTypeMsg>().Subscribe(popped, [this](const AvatarCurrentTypeMsg& message) {
            _currentPartsType = message.CurrentPartsType;
            _currentPartsCategory = message.CurrentCategory;
        });
        _avatarVm->SetPreviewPartsFromMyAvatarParts();
    }

    void OnShow() override {
        UserAvatarSheetController::OnShow();
        avatarController->Setup(_avatarVm->MyAvatar);
        avatarInfoBtn->SetActive(true);
        _currentPartsType = AvatarPartsType::Face;
        _currentPartsCategory = AvatarPartsCategory::Face;
        Broker::Publish(AvatarSubPartsTabMsg{0});
    }

    void OnHid() override {
        UserAvatarSheetController::OnHid();
        // Leaving without saving drops the preview: it goes back to the saved parts, and the
        // figure is drawn from them.
        _avatarVm->SetPreviewPartsFromMyAvatarParts();
        avatarController->Setup(_avatarVm->MyAvatar);
        avatarInfoBtn->SetActive(false);
        Resolve<StatusBarController>().ConvertEnergyGroup(CurrencyType::Energy);
    }

    void OnChangedTab(int index) override {
        UserAvatarSheetController::OnChangedTab(index);
        if (Pushed) AudioHelper::Play(Fx::fx_btn_tap);
    }

    // Derived from the announced category, so it names the sheet that last announced a slot.
    int CurrentTab() const { return TabOf(_currentPartsCategory); }

    void SetAvatarPreviewState(const AvatarPreviewMsg& message) {
        // The view model can answer with null, and then neither the figure nor the cells are
        // touched. From here on its returned part is used, not the one in the message.
        const AvatarPartsModelPtr part = _avatarVm->ChangePreviewPart(message.PartsType, message.PartsModel);
        if (!part) return;
        avatarController->SetAvatarParts(*part);
        // The texture index is the part type's value less 1, so a type with value 4 colours index
        // 3. The colour is applied after the part it belongs to has been put on.
        if (part->ColorData) avatarController->SetAvatarTextureColor(ToInt(message.PartsType) - 1, *part);
        Broker::Publish(AvatarSubPartRefreshMsg{CurrentTab()});
    }

    void SetAvatarColorForParts(const AvatarColorMsg& message) {
        // Colours for a slot that is no longer the open one are dropped, as are all colours while
        // the rival flag is set.
        if (_isRival || message.PartsType != _currentPartsType) return;
        const AvatarPartsModelPtr part = _avatarVm->GetPreviewPart(_currentPartsType);
        if (!part) return;
        // Written into the preview's own part, so the next filling of the palette finds this
        // swatch chosen. Slot and code are matched together, which lets one code serve several
        // slots. No refresh follows, because the cells do not draw colours.
        part->ColorData = AvatarColorList::Manager.Single([&](const AvatarColorList* row) {
            return row->AvatarPartsType == message.PartsType && row->ColorCode == message.ColorCode;
        });
        avatarController->SetAvatarTextureColor(ToInt(_currentPartsType) - 1, *part);
    }

    void PreviewReset_OnClickBtn() {
        // Unlike in OnHid, the page stays open, so the cells must be refreshed as well to mark the
        // saved parts.
        _avatarVm->SetPreviewPartsFromMyAvatarParts();
        avatarController->Setup(_avatarVm->MyAvatar);
        Broker::Publish(AvatarSubPartRefreshMsg{CurrentTab()});
    }

    void AvatarCostumeInfo_OnClickBtn() {
        const AvatarPartsModelPtr costume = _avatarVm->GetPreviewPart(AvatarPartsType::Costume);
        if (!costume) return;
        const Avatar& row = *costume->Data;
        avatarCostumeInfoController->PushAndShow(
            {{"atlasName", row.IconName},
             {"costumeName", LocalizeHelper::FromName(row.NameTerm)},
             {"costumeInfo", LocalizeHelper::FromDescription(row.DescriptionTerm)},
             {"specialMark",
              row.EmphasisIconType == AvatarEmphasisIconType::None ? std::string() : EnumName(row.EmphasisIconType)}});
    }

    /// Buys what the preview wears and the player does not own, and saves.
    Task<> PreviewSave_OnClickBtn() {
        const AvatarViewModel::PurchaseOffer offer = _avatarVm->GetPurchaseOfferInPreview();
        // When the preview holds nothing that must be bought, the save goes straight to wearing,
        // with no question asked.
        if (offer.Parts.empty()) co_return co_await RequestChangeAvatar();
        // The first part is named even when several are bought.
        const Avatar& named = *offer.Parts.front()->Data;
        const PopupEndCode answer = co_await Flow::WaitForHidePushPopup(
            Popup::ConsumeCurrency,
            {{"title", FromUI("SUI000437")},
             {"explain", Format(FromSystemMessage("SSQ000024"), LocalizeHelper::FromName(named.NameTerm))},
             {"button_label", FromUI("SUI000297")},
             {"currency_type", offer.Currency},
             {"price_amount", offer.Price},
             {"ok", true}});
        // The balance is compared after the popup has closed. A cancelled or unaffordable offer
        // ends here with nothing bought or worn, and the preview stays as it is.
        if (answer != PopupEndCode::Ok || _playerVm->GetCurrencyAmount(offer.Currency) < offer.Price) co_return;
        co_await RequestBuyAvatar(offer.Currency, offer.Price,
                                  Lists::Map(offer.Parts, [](const AvatarPartsModelPtr& part) { return part->Index; }));
    }

    // The list is taken by value because it is read again after the request has been awaited.
    Task<> RequestBuyAvatar(CurrencyType currencyType, int amount, std::vector<int> avatarList) {
        if ((co_await _avatarVm->RequestBuyAvatar(avatarList)).error_code != 0) co_return;
        // Points are taken only once the server has sold the parts; the pearls come with its answer.
        if (currencyType == CurrencyType::ChristmasPoint) _playerVm->DecreaseCurrency(currencyType, amount);
        Broker::Publish(AvatarSubPartRefreshMsg{CurrentTab()});
        // Progress counts parts, not purchases: buying 3 at once adds 3.
        _missionVm->AddMissionProgress(MissionType::GetCostume, static_cast<int>(avatarList.size()), 0, 0);
        _missionVm->RequestAllMissionUpdate();
        // Has to follow the purchase, because RequestChangeAvatar leaves out priced parts that are
        // not owned.
        co_await RequestChangeAvatar();
    }

    Task<> RequestChangeAvatar() {
        const auto changed = Lists::Where(_avatarVm->GetChangedPartsInPreview(), [this](const auto& record) {
            const Avatar* row = Avatar::Manager.GetItemByIndex(record.avatar_parts_index);
            // Priced parts that are not owned are held back, so one that was merely tried on is
            // not sent. The request goes out even if this leaves the list empty.
            return row->CurrencyType == CurrencyType::None || _avatarVm->IsPurchased(row->Index);
        });
        if ((co_await _avatarVm->RequestChangeAvatar(changed)).error_code != 0) co_return;
        SendSystemMessageByAvatar("SSC000055");
    }

    static void SendSystemMessageByAvatar(const std::string& message) {
        Resolve<HeadlineController>().AddHeadline(FromSystemMessage(message));
    }

    Ref<AvatarImageController> avatarController;
    Ref<AvatarCostumeInfoController> avatarCostumeInfoController;
    Ref<Button> previewResetBtn, previewSaveBtn, avatarInfoBtn;
    Inject<PlayerViewModel> _playerVm;
    Inject<MissionViewModel> _missionVm;
    Inject<AvatarViewModel> _avatarVm;
    AvatarPartsType _currentPartsType = AvatarPartsType::Face;
    AvatarPartsCategory _currentPartsCategory = AvatarPartsCategory::Face;
};

DESCRIBE(AvatarEditSheetController, UserAvatarSheetController) {
    BIND(avatarController, avatarCostumeInfoController, previewResetBtn, previewSaveBtn, avatarInfoBtn);
}

DESCRIBE(UserAvatarSheetController, TabSheetController) {}

// Reaches the tab view only while that is pushed, since it listens from its OnPush until it is
// popped.
void UserAvatarSheetController::OnForeGroundByBeforeShopPage() { Broker::Publish(AvatarSubPartsTabMsg{2}); }

}  // namespace Lurewick
