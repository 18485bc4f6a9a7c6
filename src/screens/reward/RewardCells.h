#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/ui/RecyclingList.h"
#include "state/RewardModel.h"

namespace Engine {
class Image;
class LayoutElement;
class Text;
}  // namespace Engine

namespace BaseFrame {
class AtlasImage;
}

// The cells that show a reward. As list cells they take a RewardModel. Their template parts are in views/reward.
namespace Lurewick {

class EquipmentCellBaseController;
class PressureTypeTooltip;

/// `<itemCell>`: icon, amount and long-press tooltip.
class ItemCellController : public ListCell {
    COMPONENT(ItemCellController);

public:
    void SetupCell(int index, const std::any& content) override;
    void ReturnCell() override;

    /// Gear shows no amount.
    virtual void SetIcon(const RewardModel& rewardModel) { SetIconData(rewardModel, false); }
    /// Unlike the other forms, a supporter shows its amount.
    void SetIcon(int index, int amount, MasterData::RewardType rewardType);
    void SetIconData(const RewardModel& rewardModel, bool showGearAmount);
    void SetSupporterExpIcon(int amount);
    void SetEmpty();
    void SetEmptySlot();

protected:
    void SetInset(float inset);

    void PointTooltip(MasterData::TableName table, int index) const;

    Ref<Image> itemImage;
    Ref<PressureTypeTooltip> itemPressureTypeTooltip;
    Ref<Text> itemAmountText;
    /// A cell that only shows what it pays (`tooltip="false"`) opens no item tooltip when held.
    bool tooltip = true;
};

/// `<itemIconCell>`: an item cell in a list in which gear shows no amount.
class ItemIconCellController : public ListCell {
    COMPONENT(ItemIconCellController);

public:
    void SetupCell(int index, const std::any& content) override;

private:
    Ref<ItemCellController> itemCellController;
};

/// `<rewardCell>`: adds the item's name, and shows gear as a gear cell.
class RewardItemCellController : public ItemCellController {
    COMPONENT(RewardItemCellController);

public:
    void SetupCell(int index, const std::any& content) override;
    void ReturnCell() override;

private:
    Ref<Text> itemNameLabel;
    Ref<EquipmentCellBaseController> equipmentIcon;
};

struct StageRewardItemCell {
    /// A length of 0 keeps the cell's own.
    Vector2 Cellsize{0};
    std::string ItemIndexCode;
    int Amount = 0;
};

/// Shows an item by its code, out of the interface's drawings.
class StageRewardItemCellController : public ListCell {
    COMPONENT(StageRewardItemCellController);

public:
    void SetupCell(int index, const std::any& content) override;

private:
    Ref<LayoutElement> layoutElement;
    Ref<AtlasImage> itemSlotImage, itemImage;
    Ref<Text> itemAmountText;
};

}  // namespace Lurewick
