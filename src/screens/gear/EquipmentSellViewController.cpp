/*
 * Lets the player pick gear in a grid and sells it, keeping the choice as serial numbers. Each
 * message from a cell updates that list, and the total, count, warning and button are worked out
 * again from the items the grid finds for it. Sorting the grid or finishing a request empties the
 * choice. As the popup closes, it restores the shared state and the page's grid before running the
 * caller's callback.
 */
#include "engine/core/Lists.h"
#include "kit/ViewKit.h"
#include "screens/gear/EquipmentCellCreateController.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {

/// Sells gear for gold. Parameters: "current_category" (the fish type) and "refresh_callback", which runs as it closes.
class EquipmentSellViewController : public PopupController {
    COMPONENT(EquipmentSellViewController);

    void OnCreate() override {
        PopupController::OnCreate();
        OnClick(sellBtn, this, Fx::fx_btn_sub, &Self::RequestEquipSell);
    }

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        _refreshCell = parameters.GetValueOrDefault<std::function<void()>>("refresh_callback");
        // Comes before Init, which already asks the grid for the chosen items.
        cellCreateController->Setup(parameters.GetValueOrDefault("current_category", MasterData::FishType::None), true);
        Broker::Receive<EquipmentSellMsg>().Subscribe(UntilPopped(), [this](const EquipmentSellMsg& message) {
            // Erasing first keeps each number in the list once, even if a cell reports itself
            // active twice. From 7 and 9, an inactive 7 leaves 9, while an active 7 gives 9 and 7.
            std::erase(_sellEquipLst, message.serialNumber);
            if (message.isActive) _sellEquipLst.push_back(message.serialNumber);
            ShowSelection();
        });
        Broker::Receive<SellEquipSorting>().Subscribe(UntilPopped(), [this] { Init(); });
        Init();
    }

    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_cancel);
        PopupController::OnClickClose();
    }

    void OnPop() override {
        // Set before the callback runs, because in the Normal state the page refreshes its cells
        // again when it returns to the foreground.
        _itemVm->EquipVcState = EquipVcState::Normal;
        Broker::Publish(EquipVcCanvasMsg{1});
        if (_refreshCell) _refreshCell();
        PopupController::OnPop();
    }

    void Init() {
        _itemVm->SelectableNumberOfMaterials = 0;
        _sellEquipLst.clear();
        ShowSelection();
    }

    // Prices of 100 and 250 with grades 1 and 2 show 350 and "(2)", with the warning on because
    // one grade is above 1. An empty choice adds up to 0, which disables the button.
    void ShowSelection() {
        const ItemModelList items = cellCreateController->FindListed(_sellEquipLst);
        int gold = 0;
        for (const ItemModelPtr& item : items) gold += item->Data->SellPrice;
        goldText->SetText(CurrencyTool::ToString(gold));
        sellEquipCnt->SetText(Format("({0})", items.size()));
        warningEquipUpgradeObj->SetActive(Lists::Any(items, [](const auto& item) { return item->Data->Grade > 1; }));
        SetButton(sellBtn, gold > 0, ColorHelper::RewardColor);
    }

    Task<> RequestEquipSell() {
        const ItemModelList items = cellCreateController->FindListed(_sellEquipLst);
        if (items.empty()) {
            co_return FlowNavigationHelper::PushPopup(Popup::Message,
                                                      {{"title", LocalizeHelper::FromUI("SUI000134")},
                                                       {"explain", LocalizeHelper::FromSystemMessage("SSQ000006")}});
        }
        // Taken before the wait, to tell afterwards whether the popup has been closed.
        const CancellationToken pushed = Token();
        // Keeps a second tap from sending the same sale while the first is still running.
        sellBtn->SetInteractable(false);
        const auto request = _itemVm->RequestEquipSell(items);
        co_await request;
        if (request.IsSuccess()) {
            // Counted even if the popup has been closed meanwhile, since the gear is sold all the
            // same; only the popup's own views are left alone then.
            _missionVm->AddMissionProgress(MasterData::MissionType::SellItem, static_cast<int>(items.size()));
            _missionVm->RequestCompletedMission();
        }
        if (pushed.IsCancellationRequested()) co_return;
        // Runs after a failure too, so the player has to choose again. The button stays disabled
        // until something with a price is picked.
        Init();
        cellCreateController->RefreshCell();
    }

    Ref<Text> goldText, sellEquipCnt;
    Ref<Button> sellBtn;
    Ref<EquipmentCellCreateController> cellCreateController;
    Ref<GameObject> warningEquipUpgradeObj;
    Inject<ItemViewModel> _itemVm;
    Inject<MissionViewModel> _missionVm;
    std::function<void()> _refreshCell;
    std::vector<int64_t> _sellEquipLst;
};

DESCRIBE(EquipmentSellViewController, PopupController) {
    BIND(goldText, sellBtn, cellCreateController, warningEquipUpgradeObj, sellEquipCnt);
}

}  // namespace Lurewick
