/*
 * Sells extra gear slots in steps, with plus and minus buttons that recompute price, gain and
 * capacity through ChooseSteps. Confirm checks the pearl balance, sends the new slot index, and
 * closes the popup whether or not the server agreed. Only a success adds mission progress and
 * shows a headline.
 */
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {

/// Buys one or more steps of room for gear.
class EquipmentExpansionPopupController : public PopupController {
    COMPONENT(EquipmentExpansionPopupController);

    void OnCreate() override {
        PopupController::OnCreate();
        OnClick(confirmButton, this, Fx::fx_btn_common, &Self::Confirm);
        OnClick(increaseInvenBtn, this, Fx::None, [this] { ChooseSteps(_addCnt + 1); });
        OnClick(decreaseInvenBtn, this, Fx::None, [this] { ChooseSteps(_addCnt - 1); });
    }

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        ChooseSteps(1);
    }

    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_cancel);
        PopupController::OnClickClose();
    }

    // Expects at least 1. The minus button is off at 1, so the buttons cannot take it lower.
    void ChooseSteps(int steps) {
        _addCnt = steps;
        _cost = 0;
        // Each step has its own price and the total is their sum: if steps 0, 1 and 2 cost 10, 20
        // and 30, three steps cost 60.
        for (int step = 0; step < steps; ++step) _cost += _itemVm->GetEquipmentExpantionCost(step);
        const int owned = _itemVm->GetCurrentEuqipInvenSlot(), capacity = _itemVm->GetCurrentMaxEuqipInvenSlot(steps);
        // The gain is the enlarged capacity less the present one, for example 120 - 100 = 20.
        _increaseInvenCnt = capacity - _itemVm->GetCurrentMaxEuqipInvenSlot();

        increaseInvenBtn->SetInteractable(_itemVm->IsIncreaseEquipInvenSlot(steps));
        decreaseInvenBtn->SetInteractable(steps > 1);
        contentText->SetText(Format(LocalizeHelper::FromSystemMessage("SSQ000002"), _increaseInvenCnt));
        expansionCntText->SetText(std::to_string(_increaseInvenCnt));
        costText->SetText(CurrencyTool::ToString(_cost));
        // The colour compares with the capacity after the purchase, so red means that even the
        // chosen steps leave no free slot.
        currentEquipText->SetText(
            Format("{0} / <color={1}>{2}</color>", owned, owned < capacity ? "#FEB800" : "#E01944", capacity));
    }

    Task<> Confirm() {
        if (Resolve<PlayerViewModel>().Pearl().Value() < _cost)
            co_return co_await FlowNavigationHelper::WaitForHidePushLackCurrencyPopupAsync();

        const CancellationToken pushed = Token();
        // The server is sent the index to reach, not the number of steps: at index 3 with 2 steps
        // chosen, it gets 5.
        const auto request = _itemVm->RequestAddGearInven(_itemVm->InventorySlotIndex().Value() + _addCnt);
        co_await request;
        // A refusal puts its alert on top first.
        co_await WaitUntil([] { return FlowNavigationHelper::IsTopMostView(Popup::EquipmentExpansion); }, pushed);
        // Copied before the pop, since a new push would run ChooseSteps and overwrite the field.
        const int gained = _increaseInvenCnt;
        co_await FlowNavigationHelper::Pop();
        if (!request.IsSuccess()) co_return;
        auto& missionVm = Resolve<MissionViewModel>();
        missionVm.AddMissionProgress(MasterData::MissionType::GetInventorySlots, gained);
        missionVm.RequestAllMissionUpdate();
        Resolve<HeadlineController>().AddHeadline(Format(LocalizeHelper::FromSystemMessage("SSC000071"), gained));
    }

    Ref<Button> confirmButton, decreaseInvenBtn, increaseInvenBtn;
    Ref<Text> costText, contentText, expansionCntText, currentEquipText;
    Inject<ItemViewModel> _itemVm;
    int _addCnt = 1, _increaseInvenCnt = 0, _cost = 0;
};

DESCRIBE(EquipmentExpansionPopupController, PopupController) {
    BIND(confirmButton, costText, contentText, expansionCntText, currentEquipText, decreaseInvenBtn, increaseInvenBtn);
}

}  // namespace Lurewick
