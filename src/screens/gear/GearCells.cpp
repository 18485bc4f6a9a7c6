/*
 * Draws gear icons and turns taps on them into popups or broker messages. The base cell passes
 * each kind of input, be it an owned item, a master gear or packet data, through ShowItem. The
 * list cell adds the marks of owned gear and chooses its tap action by
 * ItemViewModel::EquipVcState. Selection is kept in the item and counted in ItemViewModel, and the
 * sale and upgrade popups learn of each change by message.
 */
#include "screens/gear/GearCells.h"

#include "BaseFrame/UI/Images.h"
#include "MasterData/Constants.h"
#include "kit/ViewKit.h"
#include "screens/gear/GearMessages.h"
#include "state/ItemViewModel.h"

namespace Lurewick {

using MasterData::Gear;
using MasterData::ItemCategory;

namespace {

constexpr Color LevelColor = Color::Hex(0xFFE14D), LevelUpColor = Color::Hex(0x5EF07A);

// Wraps gear in an item, so that the SetCell overloads can use the same ShowItem as the list
// cells.
ItemModelPtr DisplayModel(int gearIndex, int level, int exp) {
    return std::make_shared<ItemModel>(0, gearIndex, level, exp, false, false, false);
}

void WarningLimitPop(const char* explain) {
    FlowNavigationHelper::PushPopup(Popup::Message, {{"title", LocalizeHelper::FromUI("SUI000132")},
                                                     {"explain", LocalizeHelper::FromSystemMessage(explain)}});
}

}  // namespace

std::string GearTool::GetStarIconImage(ItemCategory itemCategory) {
    switch (itemCategory) {
        case ItemCategory::General: return "star_gold";
        case ItemCategory::Premium: return "star_platinum";
        case ItemCategory::UpgradeMaterial: return "star_reinforce";
        // Basic gear ends up here, along with any category not named above.
        default: return "star_silver";
    }
}

void GearTool::SetStarImages(const std::vector<Ref<AtlasImage>>& images, ItemCategory itemCategory, int grade) {
    // Images from the grade upwards are hidden and keep their old sprite. With six images and
    // grade 3, the first three show; a grade above the number of images shows them all.
    for (int i = 0; i < std::ssize(images); ++i) {
        images[i]->SetActive(i < grade);
        if (i < grade) images[i]->SetSpriteName(GetStarIconImage(itemCategory));
    }
}

void GearTool::SetBaseGearImage(Image* image, int grade) {
    constexpr std::array FrameColors{0xFFFFFF, 0xA3E64C, 0x63B4FF, 0xF78EFF, 0xFF9B9B, 0xFFCC00};
    // Grades count from 1: grade 1 takes the first colour and grade 6 the last. For a grade
    // outside the table, a reused icon keeps the colour of the gear it showed before.
    if (grade >= 1 && grade <= std::ssize(FrameColors)) image->SetColor(Color::Hex(FrameColors[grade - 1]));
}

DESCRIBE(EquipmentCellBaseController, ListCell) {
    BIND(level, levelObj, maxLevelObj, StarAtlasImages, cashItemObj, baseImage, gearImage, gradeImage, cellButton);
}

void EquipmentCellBaseController::OnCreate() {
    OnClick(cellButton, this, Fx::fx_btn_common, &Self::ClickEquipmentCell);
}

void EquipmentCellBaseController::SetupCell(int index, const std::any& content) {
    // The cast throws std::bad_any_cast unless the content is exactly an ItemModelPtr.
    ShowItem(std::any_cast<ItemModelPtr>(content));
}

// Counterpart of the two sprite loads in ShowItem; an image loaded there has to be released here
// as well.
void EquipmentCellBaseController::ReturnCell() {
    ResourcesLoadHelper::ReleaseSprite(gearImage);
    ResourcesLoadHelper::ReleaseSprite(gradeImage);
}

void EquipmentCellBaseController::SetCell(const Gear* gear) { ShowItem(DisplayModel(gear->Index, gear->Lv, 0)); }

void EquipmentCellBaseController::SetCell(const Packet::Common::GearData& gearData) {
    SetCell(gearData.gear_index, gearData.gear_exp);
}

void EquipmentCellBaseController::SetCell(int gearIndex, int gearExp) {
    // The level is not part of the data but follows from experience and grade, so the gear has to
    // be looked up first.
    const int grade = Gear::Manager.GetItemByIndex(gearIndex)->Grade;
    ShowItem(DisplayModel(gearIndex, ItemViewModel::SetItemLevel(gearExp, grade), gearExp));
}

// Leaves the colour of the level text alone. Whoever changes it through SetLevelTextColor must
// also set it back.
void EquipmentCellBaseController::ShowItem(ItemModelPtr item) {
    _itemModel = std::move(item);
    const Gear* gear = _itemModel->Data;
    cashItemObj->SetActive(gear->Category == ItemCategory::Premium);
    ResourcesLoadHelper::LoadGearIconAsync(gear->IconName, gearImage);
    ResourcesLoadHelper::LoadSpriteAsync(ResourcesRole::ItemGrade, Format("cell_grade_{0}", gear->Grade), gradeImage);
    SetLevelText(_itemModel->Level);
    SetGradeObj(gear->Grade, gear->Category);
    GearTool::SetBaseGearImage(baseImage, gear->Grade);
}

void EquipmentCellBaseController::SetLevelText(int value) {
    // At the top level a mark replaces the number; the text is emptied as well.
    const bool isMax = value >= MasterData::Constants::ITEM_LV_MAX;
    maxLevelObj->SetActive(isMax);
    levelObj->SetActive(!isMax);
    level->SetText(isMax ? "" : std::to_string(value));
}

void EquipmentCellBaseController::SetLevelTextColor(bool isLevelUp) {
    level->SetColor(isLevelUp ? LevelUpColor : LevelColor);
}

void EquipmentCellBaseController::SetGradeObj(int grade, ItemCategory category) {
    // Changes the stars only. The upgrade popup uses this to preview the grade reached, while
    // frame and grade sprite stay those of the gear.
    GearTool::SetStarImages(StarAtlasImages, category, grade);
}

void EquipmentCellBaseController::ClickEquipmentCell() {
    if (_itemModel) FlowNavigationHelper::PushPopup(Popup::EquipmentInfo, {{"equip_model", _itemModel}});
}

DESCRIBE(EquipmentCellController, EquipmentCellBaseController) {
    BIND(itemSelectObj, useObj, notiIcon, upgradeIcon, lockObj);
}

void EquipmentCellController::SetupCell(int index, const std::any& content) {
    // Must come first, since it sets _itemModel, which all the marks below read.
    EquipmentCellBaseController::SetupCell(index, content);
    const ItemModelPtr equipped = _itemVm->SelectedEquipment.Value();
    notiIcon->SetActive(_itemModel->IsNew);
    itemSelectObj->SetActive(_itemModel->Selected);
    // Nothing may be equipped, hence the null check before the serial numbers are compared.
    useObj->SetActive(equipped && equipped->SerialNumber == _itemModel->SerialNumber);
    lockObj->SetActive(_itemModel->IsLocked);
    upgradeIcon->SetActive(ItemViewModel::IsEquipmentEvolutionPossible(_itemModel));

    // A locked gear can be neither sold nor fed to another: there it answers no tap, not even with a sound.
    if (_itemModel->IsLocked && _itemVm->EquipVcState != EquipVcState::Normal) {
        // A recycled cell may still carry the action of the item it showed before. The lock is
        // checked here and not at the tap, so the cell must be set up again when the lock or the
        // state changes.
        cellButton->OnClick.Unsubscribe(this, "action");
        return;
    }
    OnClick(cellButton, this, Fx::fx_btn_common, [this] {
        if (_itemVm->EquipVcState == EquipVcState::Normal) return OnClickEquipSelectedInfoBtn();
        // The state is read at the moment of the tap. Any state other than Normal and Sell counts
        // as upgrading.
        _itemVm->EquipVcState == EquipVcState::Sell ? OnClickEquipSellBtn() : OnClickEquipUpgradeBtn();
    });
}

void EquipmentCellController::OnClickEquipSelectedInfoBtn() {
    if (_itemModel->IsUsed) return Broker::Publish(UsedEquipmentInfoMsg{});
    Broker::Publish(UnUsedEquipmentInfoMsg{_itemModel->SerialNumber});
}

void EquipmentCellController::OnClickEquipSellBtn() {
    if (RefusesOneMore()) return;
    // Toggled before the message is built, so that the message carries the new selection state.
    ToggleSelection();
    Broker::Publish(EquipmentSellMsg{_itemModel->SerialNumber, _itemModel->Selected, _itemModel->Data->SellPrice});
}

void EquipmentCellController::OnClickEquipUpgradeBtn() {
    if (_itemVm->IsProgressBarActive) return;
    // Only adding is refused when the materials already reach the top level; a selected gear
    // passes, so that the player can take it back.
    if (_itemVm->IsEquipmentUpgradeExpMaximum && !_itemModel->Selected) return WarningLimitPop("SSE000000");
    if (RefusesOneMore()) return;
    // Set before the message goes out, because the popup that receives it clears the flag again at
    // the end of its preview.
    _itemVm->IsProgressBarActive = true;
    ToggleSelection();
    Broker::Publish(UpgradeEquipmentMsg{_itemModel->SerialNumber, _itemModel->Selected});
}

/// And tells the player why.
bool EquipmentCellController::RefusesOneMore() {
    // IsCheckMaximumMaterial answers true while there is room for another. A selected gear is
    // never refused, as its tap frees a place.
    if (_itemModel->Selected || _itemVm->IsCheckMaximumMaterial()) return false;
    WarningLimitPop("SSE000021");
    return true;
}

void EquipmentCellController::ToggleSelection() {
    // Kept in the item, so that the mark comes back when the list reuses this cell and later shows
    // the item again.
    _itemModel->Selected = !_itemModel->Selected;
    itemSelectObj->SetActive(_itemModel->Selected);
    // Must change together with Selected, since the limit in RefusesOneMore depends on the count.
    // Init of the upgrade popup sets it back to 0.
    _itemVm->SelectableNumberOfMaterials += _itemModel->Selected ? 1 : -1;
}

}  // namespace Lurewick
