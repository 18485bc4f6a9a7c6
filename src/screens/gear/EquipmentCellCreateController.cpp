/*
 * Lists the owned gear of one fish type under a star filter, and serves both the equipment page
 * and the popups that pick gear to sell or to use up. Setup and a new filter choice both end in
 * RefreshCell, which fetches the list from the item view model and clears the selection. The view
 * model's EquipVcState decides which buttons show and which messages go out. Automatic selection
 * first resets the filter, then marks gear in the list and reports it to the open popup through
 * the broker.
 */
#include "screens/gear/EquipmentCellCreateController.h"

#include "MasterData/Constants.h"
#include "engine/core/Lists.h"
#include "engine/ui/RecyclingList.h"
#include "kit/ViewKit.h"
#include "screens/gear/GearLevels.h"

namespace Lurewick {
namespace {

using MasterData::ItemCategory;

/// By StarType, and by EquipVcState.
constexpr std::array FilterTerms{"SUI000110", "SUI000111", "SUI000112", "SUI000113",
                                 "SUI000114", "SUI000115", "SUI000464"};
// RefreshCell reads this with at(), so a state with a value above 2 would throw std::out_of_range.
constexpr std::array EmptyTerms{"SUI000570", "SUI000568", "SUI000569"};

}  // namespace

DESCRIBE(EquipmentCellCreateController, Component) {
    BIND(equipInvenCntText, starTypeText, gradeDropDownVc, autoSelectVc, equipScrollRect, equipInvenExpansionBtn,
         selectStarTypeBtn, equipSaleBtn, equipAutoSelectBtn, emptySlotObj, emptySlotText);
}

void EquipmentCellCreateController::OnCreate() {
    OnClick(equipInvenExpansionBtn, this, Fx::fx_btn_common, &Self::EquipmentExpansion_Click);
    OnClick(selectStarTypeBtn, this, Fx::fx_btn_common, &Self::SelectedStarTypeBtn_Click);
    OnClick(equipAutoSelectBtn, this, Fx::fx_btn_common, &Self::EquipAutoSelectBtn_Click);
    OnClick(equipSaleBtn, this, Fx::fx_btn_common, &Self::EquipmentSaleBtn_Click);
}

// Both fields must be set before the filter is applied, since the last call runs RefreshCell,
// which reads them. Each setup starts again from StarType::All.
void EquipmentCellCreateController::Setup(MasterData::FishType currentMainCate, bool isUpgrade) {
    CurrentMainCate = currentMainCate;
    _isUpgrade = isUpgrade;
    gradeDropDownVc->PopAndHide();
    autoSelectVc->PopAndHide();
    OnSelectedStarGradeTypeEvent(StarType::All);
}

void EquipmentCellCreateController::OnSelectedStarGradeTypeEvent(StarType type) {
    CurrentStarType = type;
    starTypeText->SetText(LocalizeHelper::FromUI(FilterTerms.at(ToInt(type))));
    const EquipVcState mode = _itemVm->EquipVcState;
    // The popup drops its selection before RefreshCell clears the marks. SetAutoSelectCellList
    // relies on this order, as it reports its new selection only after this method has returned.
    if (mode == EquipVcState::Sell) Broker::Publish(SellEquipSorting{});
    if (mode == EquipVcState::Upgrade) Broker::Publish(UpgradeEquipSorting{});
    equipAutoSelectBtn->SetActive(mode != EquipVcState::Normal);
    equipSaleBtn->SetActive(mode == EquipVcState::Normal);
    RefreshCell();
}

void EquipmentCellCreateController::RefreshCell() {
    const int grade = ToInt(CurrentStarType);
    _itemModels = _isUpgrade ? _itemVm->GetItemsByUpgradeAndSellType(CurrentMainCate, grade)
                             : _itemVm->GetItemsByType(CurrentMainCate, grade);
    // The mark lives on the item model, not in the grid, so one left from an earlier listing would
    // show up again here.
    for (const ItemModelPtr& item : _itemModels) item->Selected = false;
    equipScrollRect->Show(_itemModels);
    SetEquipInvenSlotInfo();
    emptySlotObj->SetActive(_itemModels.empty());
    emptySlotText->SetText(LocalizeHelper::FromUI(EmptyTerms.at(ToInt(_itemVm->EquipVcState))));
}

void EquipmentCellCreateController::SetEquipInvenSlotInfo() {
    const int owned = _itemVm->GetCurrentEuqipInvenSlot(), slots = _itemVm->GetCurrentMaxEuqipInvenSlot();
    equipInvenExpansionBtn->SetInteractable(_itemVm->IsIncreaseEquipInvenSlot());
    // A count equal to the capacity stays white and only going over it turns the capacity red: 100
    // / 100 is white, 101 / 100 is red.
    equipInvenCntText->SetText(
        Format("{0} / <color={1}>{2}</color>", owned, slots < owned ? "#E01944" : "#FFFFFF", slots));
}

ItemModelList EquipmentCellCreateController::FindListed(const std::vector<int64_t>& serialNumbers) const {
    return Lists::Where(_itemModels,
                        [&](const auto& item) { return Lists::Contains(serialNumbers, item->SerialNumber); });
}

ItemModelList EquipmentCellCreateController::GetNewItems() const {
    return Lists::Where(_itemModels, [](const auto& item) { return item->IsNew; });
}

void EquipmentCellCreateController::SelectedStarTypeBtn_Click() {
    const EquipmentToggleViewController::Callback action = std::bind_front(&Self::OnSelectedStarGradeTypeEvent, this);
    gradeDropDownVc->PushAndShow({{"action", action}, {"current_type", CurrentStarType}});
}

void EquipmentCellCreateController::EquipAutoSelectBtn_Click() {
    const EquipmentAutoSelectController::Callback select = std::bind_front(&Self::SetAutoSelectCellList, this);
    autoSelectVc->PushAndShow({{"callback_cell", select}});
}

void EquipmentCellCreateController::EquipmentSaleBtn_Click() {
    Broker::Publish(EquipVcCanvasMsg{0});
    // Set before the push, because a grid set up in the popup reads this state to choose its
    // messages, buttons and empty text.
    _itemVm->EquipVcState = EquipVcState::Sell;
    // Holds a Ref and tests it, since the grid may be gone by the time the popup calls back.
    const std::function<void()> refresh = [grid = Ref(this)] {
        if (grid) grid->Setup(grid->CurrentMainCate, false);
    };
    FlowNavigationHelper::PushPopup(Popup::EquipmentSell,
                                    {{"current_category", CurrentMainCate}, {"refresh_callback", refresh}});
}

Task<> EquipmentCellCreateController::EquipmentExpansion_Click() {
    // Blocks a second tap while the popup opens. If no room can be added the button stays off;
    // otherwise SetEquipInvenSlotInfo decides its state anew after the popup has closed.
    equipInvenExpansionBtn->SetInteractable(false);
    if (!_itemVm->IsIncreaseEquipInvenSlot()) co_return;
    co_await FlowNavigationHelper::WaitForHidePushPopup(Popup::EquipmentExpansion);
    if (equipInvenCntText) SetEquipInvenSlotInfo();
}

void EquipmentCellCreateController::SetAutoSelectCellList(AutoLevelType autoLevelType, std::vector<int> grades,
                                                          std::vector<ItemCategory> itemCategories) {
    // Resetting the filter fills _itemModels with all stars again, so the search below also covers
    // gear that the former filter hid.
    OnSelectedStarGradeTypeEvent(StarType::All);
    const bool selling = _itemVm->EquipVcState == EquipVcState::Sell;
    // Given grades 1, 2, 3, a sale looks for them in that order and an upgrade in the order 3, 2,
    // 1. This holds within each category, as the categories form the outer loop.
    if (!selling) std::ranges::reverse(grades);

    ItemModelList items;
    for (const ItemCategory category : itemCategories) {
        for (const int grade : grades)
            Lists::Append(items, _itemVm->GetAutoSellType(grade, autoLevelType, _itemModels, category));
    }
    // The limit cuts from the end, so what was searched first wins. Taking the smaller size also
    // keeps resize from adding null items to a short list.
    items.resize(std::min<std::size_t>(items.size(), MasterData::Constants::UPGRADE_MATERIAL_LIMIT_COUNTS));
    selling ? SelectForSale(items) : SelectAsMaterials(items);
    // Counts marks, not entries, because SelectAsMaterials may stop before the end of the list.
    _itemVm->SelectableNumberOfMaterials = Lists::Count(items, [](const auto& item) { return item->Selected; });
    equipScrollRect->RefreshCells();
}

void EquipmentCellCreateController::SelectForSale(const ItemModelList& items) {
    for (const ItemModelPtr& item : items) {
        item->Selected = true;
        Broker::Publish(EquipmentSellMsg{item->SerialNumber, true, item->Data->SellPrice});
    }
}

/// No more of them than it takes to reach the top level.
void EquipmentCellCreateController::SelectAsMaterials(const ItemModelList& items) {
    const ItemModelPtr target = _itemVm->UpgradeEquipment.Value();
    // The experience still missing to the top level. The item that crosses the line is still
    // taken: with 250 missing and items worth 100 each, the budget runs 250, 150, 50, -50, so
    // three are marked.
    int budget = GearLevels::TopExp(target->Data) - target->Exp;
    AutoUpgradeMsg taken;
    for (const ItemModelPtr& item : items) {
        if (budget <= 0) break;
        item->Selected = true;
        taken.serialNArray.push_back(item->SerialNumber);
        budget -= GearLevels::MaterialExp(*item);
    }
    // One message carries the whole choice, and it goes out with an empty list when the target has
    // nothing left to gain.
    Broker::Publish(taken);
}

}  // namespace Lurewick
