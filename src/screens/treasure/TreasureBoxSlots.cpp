/*
 * Draws treasure boxes: slots that follow a box from locked to ready, cells for lists of boxes,
 * and the time texts. When the slots come into view, their controller hands each cell a position;
 * the cell fetches that position's model and subscribes to its status. From then on a status
 * change redraws the cell, and an unlocking box adds a timer that renews its price and time left.
 * Both subscriptions are dropped when the slots are hidden, so InitializeSlot has to run again
 * before a cell follows its model.
 */
#include "BaseFrame/UI/Images.h"
#include "MasterData/RewardTables.h"
#include "engine/ui/RecyclingList.h"
#include "kit/ColorHelper.h"
#include "kit/ViewKit.h"
#include "screens/treasure/TrailEffectMover.h"
#include "screens/treasure/TreasureBoxTexts.h"
#include "state/ItemViewModel.h"
#include "state/broadcast/InventoryRoom.h"
#include "state/treasure/TreasureBoxViewModel.h"

namespace Lurewick {

using LocalizeHelper::FromUI;

// Whole minutes, then the seconds left over, both padded to two digits: 3725 gives 62 and 5, so
// "62:05".
std::string TreasureBoxTexts::ToUnlockTimeString(int seconds) {
    return Format("{0:00}:{1:00}", seconds / 60, seconds % 60);
}

std::string TreasureBoxTexts::ToRemainTimeString(std::optional<TimeSpan> remainTime) {
    // A missing time counts as zero and so yields the empty string.
    const double seconds = remainTime ? remainTime->TotalSeconds() : 0;
    if (seconds <= 0) return {};
    // Hours are tested before minutes, because 5400 seconds pass both tests and have to read as 1
    // hour and 30 minutes.
    if (seconds >= 3600) return Format(FromUI("BOX_HOURS_MINUTES"), remainTime->Hours(), remainTime->Minutes());
    if (seconds > 60) return Format(FromUI("BOX_MINUTES"), remainTime->Minutes());
    // Anything above zero and up to 60 seconds ends here, so 20 seconds read as one minute and not
    // as zero.
    return Format(FromUI("SUI000252"), 1);
}

/// One box slot, which follows its box from locked to ready.
class TreasureBoxCellController : public ListCell {
    COMPONENT(TreasureBoxCellController);

public:
    void InitializeSlot(TreasureSlotPosition slotPosition) {
        // A visible cell is set up again when the language changes. Dropping the old subscriptions
        // first keeps one status change from being handled twice.
        DeInitializeSlot();
        _model = _treasureBoxVm->GetBoxModel(slotPosition);
        _statusDisposable = _model->TreasureStatus.Subscribe(this, [this](TreasureStatus status) { Refresh(status); });
    }

    void DeInitializeSlot() {
        _statusDisposable.Dispose();
        _timeDisposable.Dispose();
    }

private:
    void OnCreate() override { OnClick(actionButton, this, Fx::fx_btn_sub, &Self::BoxSelect_Click); }

    void Refresh(TreasureStatus status) {
        using enum TreasureStatus;
        // The timer belongs to the unlocking state alone. It stops on each status change, and
        // ShowUnlocking starts a new one if the new status needs it.
        _timeDisposable.Dispose();
        // Index 0 stands for a slot without a box. The early return below keeps it from reaching
        // the table lookup.
        const bool isEmpty = _model->TreasureIndex == 0 || status == None;
        emptyObj->SetActive(isEmpty);
        normalObj->SetActive(!isEmpty);
        // The sprite number is the status value in two digits, and 00 for an empty slot.
        backgroundImage->SetSpriteName(Format("TreasureBoxBase_{0:00}", isEmpty ? 0 : ToInt(status)));
        if (isEmpty) return;

        const auto* box = MasterData::TreasureBox::Manager.GetItemByIndex(_model->TreasureIndex);
        ResourcesLoadHelper::LoadShopIconAsync(box->IconName, boxImage);
        statusText->SetActive(status != EndTime);
        completeStatusText->SetActive(status == EndTime);
        leftTimeText->GetTransform()->Parent()->SetActive(status != EndTime);
        // The price and its caption share the group that the caption stands in.
        nowOpenTextObject->GetTransform()->Parent()->SetActive(status == Unlocked);
        nowOpenTextObject->SetActive(status == Unlocked);
        boxDetailText->GetTransform()->Parent()->SetActive(status != Unlocked);
        proceedingMaskObject->SetActive(status == Unlocked);
        watingMaskObject->SetActive(status == Get);
        // Get is drawn as a box that still waits to be opened, Unlocked as one whose time is
        // running. What is left, EndTime included, counts as ready.
        status == Get ? ShowLocked(*box) : status == Unlocked ? ShowUnlocking() : ShowReady();
    }

    void ShowLocked(const MasterData::TreasureBox& box) {
        ShowStatus("SUI000002", ColorHelper::TreasureBoxOpenReadyColor, "FlatIcon_Time");
        leftTimeText->SetText(TreasureBoxTexts::ToUnlockTimeString(box.UnlockTime));
        boxDetailText->SetText(LocalizeHelper::FromName(box.NameTerm));
    }

    void ShowUnlocking() {
        ShowStatus("SUI000003", ColorHelper::TreasureBoxOpeningColor, "FlatIcon_Hourglass");
        PlayDotAnimation(statusText, 3, 0.5f);
        effectMover->Play();
        effectMover->ActiveRenderer(true);
        // Fills both texts right away, so that they need not wait for the timer's first tick.
        ShowCountdown();
        _timeDisposable = Timer::Every(1, this, [this] { ShowCountdown(); });
    }

    void ShowReady() { boxDetailText->SetText(FromUI("SUI000006")); }

    void ShowStatus(const char* term, Color color, const char* icon) {
        statusText->SetText(FromUI(term));
        statusText->SetColor(color);
        statusImage->SetSpriteName(icon);
    }

    void ShowCountdown() {
        nowOpenCostText->SetText(Format("{0:N0}", _model->GetOpenPrice()));
        // The cast drops fractions, so 59.9 seconds read as "00:59".
        leftTimeText->SetText(TreasureBoxTexts::ToUnlockTimeString(static_cast<int>(_model->RemainTime.Value())));
    }

    void BoxSelect_Click() {
        // Room for gear is checked before the slot itself, so without room a click on an empty
        // slot leads to the same offer.
        if (!_itemVm->IsPossibleToAcquireEquip()) return OfferInventoryRoom();
        // There is no model until InitializeSlot has run, and index 0 is an empty slot; neither
        // has details to open.
        if (_model && _model->TreasureIndex != 0)
            FlowNavigationHelper::PushPopup(Popup::TreasureBoxDetail, {{"slot", _model->SlotPosition}});
    }

    Ref<GameObject> emptyObj, normalObj, watingMaskObject, proceedingMaskObject, nowOpenTextObject;
    Ref<AtlasImage> backgroundImage, statusImage;
    Ref<Image> boxImage;
    Ref<Text> statusText, completeStatusText, leftTimeText, nowOpenCostText, boxDetailText;
    Ref<Button> actionButton;
    Ref<TrailEffectMover> effectMover;
    Inject<TreasureBoxViewModel> _treasureBoxVm;
    Inject<ItemViewModel> _itemVm;
    TreasureModelPtr _model;
    Subscription _statusDisposable, _timeDisposable;
};

DESCRIBE(TreasureBoxCellController, ListCell) {
    BIND(emptyObj, normalObj, backgroundImage, boxImage, statusText, completeStatusText, statusImage, leftTimeText,
         nowOpenCostText, boxDetailText, actionButton, effectMover, watingMaskObject, proceedingMaskObject,
         nowOpenTextObject);
}

/// `<treasureBoxSlots>`: the four slots, live while they are shown.
class TreasureBoxSubController : public SubViewController {
    COMPONENT(TreasureBoxSubController);

    void OnShow() override {
        SubViewController::OnShow();
        InitializeSlots();
    }

    void OnHid() override {
        SubViewController::OnHid();
        for (const auto& cell : treasureBoxCellControllers) cell->DeInitializeSlot();
    }

    void OnLanguageChanged() override {
        // The texts are written when a cell refreshes, so the visible slots are set up again to
        // get them in the new language. Hidden ones are set up by OnShow anyway.
        if (Activated) InitializeSlots();
    }

    void InitializeSlots() {
        // The order of the bound cells decides what they show: the first takes Slot0, the next the
        // position after it.
        for (int slot = ToInt(TreasureSlotPosition::Slot0); const auto& cell : treasureBoxCellControllers)
            cell->InitializeSlot(static_cast<TreasureSlotPosition>(slot++));
    }

    std::vector<Ref<TreasureBoxCellController>> treasureBoxCellControllers;
};

DESCRIBE(TreasureBoxSubController, SubViewController) { BIND(treasureBoxCellControllers); }

struct BoxCellClickMsg {
    TreasureModelPtr treasureModel;
    float posX = 0;
};

/// A box in a list. It leaves what a click means to whoever listens for BoxCellClickMsg.
class BoxCellControllerBase : public ListCell {
    COMPONENT(BoxCellControllerBase);

public:
    virtual void SetBoxDetailCell(TreasureModelPtr model) { _treasureModel = std::move(model); }

protected:
    void OnCreate() override {
        // The model is read at the click and not at the subscription, so a cell that was given
        // another box since OnCreate reports the current one.
        button->OnClick.Subscribe(
            this, [this] { Broker::Publish(BoxCellClickMsg{_treasureModel, GetTransform()->Position().x}); });
    }

    Ref<Button> button;
    Ref<Text> remainTimeText;
    Ref<GameObject> openObj;
    TreasureModelPtr _treasureModel;
};

DESCRIBE(BoxCellControllerBase, ListCell) { BIND(button, remainTimeText, openObj); }

class NormalBoxCellController : public BoxCellControllerBase {
    COMPONENT(NormalBoxCellController);

    Ref<Image> boxGradeImage, boxImage;
    Ref<Text> fullTimeText;
};

DESCRIBE(NormalBoxCellController, BoxCellControllerBase) { BIND(boxGradeImage, boxImage, fullTimeText); }

}  // namespace Lurewick
