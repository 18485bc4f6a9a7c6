/*
 * Fills the cells that show rewards: a plain item cell, a list cell wrapped round it, a reward
 * cell that adds a name and draws gear as equipment, and a stage cell that finds its sprite by
 * item code. SetIconData does the drawing that the first three share, from the icon look-up to the
 * tooltip. SetupCell leaves a cell as it is when the content has another type. Cells are used
 * again for other rewards, so a method that draws one must also undo what the last one left.
 */
#include "screens/reward/RewardCells.h"

#include "BaseFrame/UI/Images.h"
#include "engine/ui/Layout.h"
#include "kit/ItemSpriteHelper.h"
#include "kit/ViewKit.h"
#include "screens/gear/GearCells.h"
#include "screens/hud/Tooltips.h"

namespace Lurewick {
namespace {

using MasterData::RewardType;
using MasterData::TableName;

// Taken off the image's size delta, so a larger number means a smaller icon.
constexpr float IconInset = 20, GearInset = 2, SupporterInset = 4;
// The index handed to a tooltip that has no item to describe.
constexpr int NoRow = -1;

// Reward types without a case of their own are looked up as consumables, so a new type with its
// own table needs a case here.
TableName TableOf(RewardType type) {
    switch (type) {
        case RewardType::Currency: return TableName::Currency;
        case RewardType::Gear: return TableName::Gear;
        case RewardType::Supporter: return TableName::Supporter;
        case RewardType::FoodMaterial: return TableName::FoodMaterial;
        default: return TableName::Consumable;
    }
}

}  // namespace

DESCRIBE(ItemCellController, ListCell) {
    BIND(itemImage, itemAmountText, tooltip);
    BIND_OPTIONAL(itemPressureTypeTooltip);
}

// With tooltip off, the index becomes NoRow rather than the call being skipped, so a used cell
// does not keep its last item.
void ItemCellController::PointTooltip(TableName table, int index) const {
    if (itemPressureTypeTooltip) itemPressureTypeTooltip->SetTooltip(table, tooltip ? index : NoRow);
}

void ItemCellController::SetupCell(int index, const std::any& content) {
    // The pointer form of any_cast gives null for another type instead of throwing. In a list,
    // gear does show its amount.
    if (const auto* reward = std::any_cast<RewardModel>(&content)) SetIconData(*reward, true);
}

void ItemCellController::ReturnCell() { ResourcesLoadHelper::ReleaseSprite(itemImage); }

void ItemCellController::SetIcon(int index, int amount, RewardType rewardType) {
    SetIconData(RewardModel(index, amount, rewardType), false);
    // Must follow SetIconData, which clears the amount of a supporter.
    if (rewardType == RewardType::Supporter) itemAmountText->SetText(std::to_string(amount));
}

void ItemCellController::SetIconData(const RewardModel& rewardModel, bool showGearAmount) {
    const RewardType type = rewardModel.RewardType;
    const auto icon = ItemSpriteHelper::GetRewardIconSprite(type, rewardModel.ItemIndex);
    if (!icon) return SetEmpty();

    // Undoes the transparency that SetEmpty leaves behind.
    itemImage->SetAlpha(1);
    ResourcesLoadHelper::LoadSpriteAsync(icon->SpritePath, itemImage);
    SetInset(type == RewardType::Gear ? GearInset : type == RewardType::Supporter ? SupporterInset : IconInset);
    // Gear follows the caller's wish, a supporter shows no amount, and the other types show
    // theirs.
    const bool counted = type == RewardType::Gear ? showGearAmount : type != RewardType::Supporter;
    itemAmountText->SetText(counted ? std::to_string(rewardModel.Amount) : "");
    PointTooltip(TableOf(type), rewardModel.ItemIndex);
}

void ItemCellController::SetSupporterExpIcon(int amount) {
    itemImage->SetAlpha(1);
    ResourcesLoadHelper::LoadCurrencyIconAsync("Heart_icon", itemImage);
    SetInset(IconInset);
    itemAmountText->SetText(std::to_string(amount));
    // The heart stands for an amount and not for a table row, so the tooltip gets no item.
    PointTooltip(TableName::Gear, NoRow);
}

void ItemCellController::SetEmpty() {
    // Made transparent rather than switched off, so the image object stays active.
    itemImage->SetAlpha(0);
    itemAmountText->SetText("");
    SetEmptySlot();
}

void ItemCellController::SetEmptySlot() { PointTooltip(TableName::Account, NoRow); }

// Sets width and height alike: an inset of 20 gives a size delta of (-20, -20).
void ItemCellController::SetInset(float inset) { itemImage->GetRectTransform()->SetSizeDelta(Vector2(-inset)); }

DESCRIBE(ItemIconCellController, ListCell) { BIND(itemCellController); }

void ItemIconCellController::SetupCell(int index, const std::any& content) {
    if (const auto* reward = std::any_cast<RewardModel>(&content)) itemCellController->SetIcon(*reward);
}

DESCRIBE(RewardItemCellController, ItemCellController) { BIND(itemNameLabel, equipmentIcon); }

void RewardItemCellController::ReturnCell() {
    ItemCellController::ReturnCell();
    // The gear cell is returned along with this one, even if the last reward was not gear.
    equipmentIcon->ReturnCell();
}

void RewardItemCellController::SetupCell(int index, const std::any& content) {
    const auto* reward = std::any_cast<RewardModel>(&content);
    if (!reward) return;
    const bool isGear = reward->RewardType == RewardType::Gear;
    // A gear that this version does not know shows an empty cell rather than ending the popup.
    const auto* gear = isGear ? MasterData::Gear::Manager.TryGet(reward->ItemIndex) : nullptr;
    // The pointer is null for other reward types as well as for unknown gear, so both hide the
    // gear cell.
    equipmentIcon->SetActive(gear != nullptr);
    SetActiveSafe(itemPressureTypeTooltip, !isGear);
    if (isGear) {
        itemNameLabel->SetText(gear ? LocalizeHelper::FromName(gear->NameTerm) : "");
        if (gear) equipmentIcon->SetCell(gear);
        // The equipment cell draws the gear, so the plain icon and amount underneath are emptied.
        return SetEmpty();
    }
    // More than one of a supporter means that much of their friendship.
    if (reward->RewardType == RewardType::Supporter && reward->Amount >= 2) {
        // An amount of 1 goes on to the supporter's own icon and name; an amount of 2 shows the
        // heart with a 2.
        itemNameLabel->SetText(LocalizeHelper::FromName("SNA_SUPPORT_EXP"));
        return SetSupporterExpIcon(reward->Amount);
    }
    const auto icon = ItemSpriteHelper::GetRewardIconSprite(reward->RewardType, reward->ItemIndex);
    itemNameLabel->SetText(icon ? icon->ItemName : "");
    // The false concerns only gear, which has already returned above.
    SetIconData(*reward, false);
}

DESCRIBE(StageRewardItemCellController, ListCell) { BIND(layoutElement, itemSlotImage, itemImage, itemAmountText); }

void StageRewardItemCellController::SetupCell(int index, const std::any& content) {
    constexpr std::size_t LongestPlainCode = 3;
    const auto* item = std::any_cast<StageRewardItemCell>(&content);
    if (!item) return;
    // Width and height are tested apart, so an item can set one and keep the other.
    if (item->Cellsize.x > 0) layoutElement->SetPreferredWidth(item->Cellsize.x);
    if (item->Cellsize.y > 0) layoutElement->SetPreferredHeight(item->Cellsize.y);
    // A code of three characters or fewer sets this slot sprite; from four characters on, the slot
    // is left alone.
    if (item->ItemIndexCode.size() <= LongestPlainCode) itemSlotImage->SetSpriteName("ItemSlot_00");
    itemImage->SetSpriteName("ICON_" + item->ItemIndexCode);
    itemAmountText->SetText(std::to_string(item->Amount));
}

}  // namespace Lurewick
