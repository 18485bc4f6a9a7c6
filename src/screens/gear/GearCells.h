#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/inject/Inject.h"
#include "engine/ui/RecyclingList.h"
#include "state/ItemModel.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace BaseFrame {
class AtlasImage;
}

namespace Lurewick::Packet::Common {
struct GearData;
}

namespace Lurewick {

class ItemViewModel;

/// The stars and frame colours that all gear icons share.
namespace GearTool {

std::string GetStarIconImage(MasterData::ItemCategory itemCategory);
void SetStarImages(const std::vector<Ref<AtlasImage>>& images, MasterData::ItemCategory itemCategory, int grade);
/// An unknown grade leaves the colour as it is.
void SetBaseGearImage(Image* image, int grade);

}  // namespace GearTool

/// `<gearCell>`: a gear's icon, stars and level. A tap compares it with the equipped gear. In a list it takes an
/// ItemModelPtr.
class EquipmentCellBaseController : public ListCell {
    COMPONENT(EquipmentCellBaseController);

public:
    void SetupCell(int index, const std::any& content) override;
    void ReturnCell() override;

    // For gear that the player need not own.
    void SetCell(const MasterData::Gear* gear);
    void SetCell(const Packet::Common::GearData& gearData);
    void SetCell(int gearIndex, int gearExp);

    void SetLevelText(int value);
    void SetLevelTextColor(bool isLevelUp);
    void SetGradeObj(int grade, MasterData::ItemCategory category);

protected:
    void OnCreate() override;

    Ref<Button> cellButton;
    ItemModelPtr _itemModel;

private:
    void ShowItem(ItemModelPtr item);
    void ClickEquipmentCell();

    Ref<Text> level;
    Ref<GameObject> levelObj, maxLevelObj, cashItemObj;
    std::vector<Ref<AtlasImage>> StarAtlasImages;
    Ref<Image> baseImage, gearImage, gradeImage;
};

/// `<ownedGearCell>`: owned gear with its marks. What a tap does follows ItemViewModel::EquipVcState.
class EquipmentCellController : public EquipmentCellBaseController {
    COMPONENT(EquipmentCellController);

public:
    void SetupCell(int index, const std::any& content) override;

private:
    void OnCreate() override {}
    void OnClickEquipSelectedInfoBtn();
    void OnClickEquipSellBtn();
    void OnClickEquipUpgradeBtn();
    bool RefusesOneMore();
    void ToggleSelection();

    Ref<GameObject> itemSelectObj, useObj, notiIcon, upgradeIcon, lockObj;
    Inject<ItemViewModel> _itemVm;
};

}  // namespace Lurewick
