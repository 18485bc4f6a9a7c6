/*
 * The badge shows how much of a gear's set is owned, and its tooltip lists the set's options.
 * SetChainState keeps the item, and a click on the badge hands it to the tooltip as std::any. Both
 * turn away gear outside the General category and take their count from ItemViewModel.
 */
#include "screens/gear/SetChainInfoController.h"

#include "kit/ColorHelper.h"
#include "kit/ViewKit.h"
#include "state/ItemViewModel.h"

namespace Lurewick {
namespace {

constexpr const char* ActiveImageColorCode = "FFEB00";
constexpr const char* ActiveValueColorCode = "FF7800";
constexpr const char* ActiveTextColorCode = "FFFFFF";
constexpr const char* DeactiveImageColorCode = "939AA5";

bool BelongsToSet(const ItemModelPtr& item) { return item->Data->Category == MasterData::ItemCategory::General; }

}  // namespace

DESCRIBE(SetChainInformationTooltipDetailController, TooltipDetailControllerBase) {
    BIND(setChainInfoNameLabels, setChainInfoValueLabels, setChainInfoActiveImgs, setChainSetTexts);
}

void SetChainInformationTooltipDetailController::SetTooltipData(const std::any& data) {
    TooltipDetailControllerBase::SetTooltipData(data);
    const auto* item = std::any_cast<ItemModelPtr>(&data);
    // The pointer form of any_cast gives null for data of another type, where the reference form
    // would throw.
    if (!item || !BelongsToSet(*item)) return;

    auto options = ItemViewModel::GetGearAllSetChainOptionString((*item)->ItemIndex);
    // One entry for each name label: missing options become empty strings that wipe old text, and
    // surplus ones are dropped.
    options.resize(setChainInfoNameLabels.size());
    const int setCount = _itemVm->GetSetChainCount(*item);
    for (int row = 0; row < std::ssize(options); ++row) {
        const auto paint = [&](Graphic* graphic, const char* activeCode) {
            // With a count of 2 only row 0 is lit; row 1 waits for a third piece.
            ChangeColorToHex(graphic, IsSetOptionActive(row, setCount) ? activeCode : DeactiveImageColorCode);
        };
        setChainInfoNameLabels[row]->SetText(options[row].first);
        setChainInfoValueLabels.at(row)->SetText(options[row].second);
        paint(setChainInfoNameLabels[row], ActiveTextColorCode);
        paint(setChainInfoValueLabels[row], ActiveValueColorCode);
        paint(setChainInfoActiveImgs.at(row), ActiveImageColorCode);
        paint(setChainSetTexts.at(row), ActiveImageColorCode);
    }
}

DESCRIBE(SetChainInfoController, Component) {
    BIND(chainButton, chainObj, noneChainObj, chainStateLabel, setChainInfoTooltipDetail);
}

void SetChainInfoController::OnCreate() { OnClick(chainButton, this, Fx::fx_btn_check, &Self::ClickChainInfo); }

void SetChainInfoController::SetChainState(const ItemModelPtr& itemModel) {
    SetActive(BelongsToSet(itemModel));
    if (!BelongsToSet(itemModel)) return;
    _itemModel = itemModel;
    const int count = _itemVm->GetSetChainCount(itemModel);
    // Row 0 opens at two pieces, so a single piece counts as no chain and the label below shows 0,
    // not 1.
    const bool active = IsSetOptionActive(0, count);
    chainObj->SetActive(active);
    noneChainObj->SetActive(!active);
    chainStateLabel->SetText(AddTag(
        Format("{0} {1}", active ? count : 0, LocalizeHelper::FromUI("SUI000484")), "color",
        active ? ColorHelper::ChainEquipmentColorCode : std::string("#") + ColorHelper::NoneChainEquipmentColorCode));
}

void SetChainInfoController::ClickChainInfo() {
    // The tooltip's any_cast matches the exact type, so this must stay an ItemModelPtr and not
    // become a raw pointer or a reference to the model.
    if (_itemModel) setChainInfoTooltipDetail->SetTooltipData(_itemModel);
}

}  // namespace Lurewick
