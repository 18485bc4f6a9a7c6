#pragma once

#include "screens/gear/GearFilters.h"

namespace Engine {
class RecyclingList;
class Text;
}  // namespace Engine

namespace Lurewick {

/// `<gearGrid>`: the owned gear of one fish type, on the equipment page and in the sale and upgrade popups.
class EquipmentCellCreateController : public Component {
    COMPONENT(EquipmentCellCreateController);

public:
    /// With `isUpgrade` it lists only gear that may be used up.
    void Setup(MasterData::FishType currentMainCate, bool isUpgrade);
    /// Applies the filter, and tells the open popup that its selection is gone.
    void OnSelectedStarGradeTypeEvent(StarType type);
    /// Lists the gear anew, with nothing selected.
    void RefreshCell();

    /// Those of the serial numbers that are listed.
    ItemModelList FindListed(const std::vector<int64_t>& serialNumbers) const;
    ItemModelList GetNewItems() const;

    MasterData::FishType CurrentMainCate{};

private:
    void OnCreate() override;
    void SetEquipInvenSlotInfo();
    void SelectedStarTypeBtn_Click();
    void EquipAutoSelectBtn_Click();
    void EquipmentSaleBtn_Click();
    Task<> EquipmentExpansion_Click();

    void SetAutoSelectCellList(AutoLevelType autoLevelType, std::vector<int> grades,
                               std::vector<MasterData::ItemCategory> itemCategories);
    void SelectForSale(const ItemModelList& items);
    void SelectAsMaterials(const ItemModelList& items);

    Ref<Text> equipInvenCntText, starTypeText, emptySlotText;
    Ref<EquipmentToggleViewController> gradeDropDownVc;
    Ref<EquipmentAutoSelectController> autoSelectVc;
    Ref<RecyclingList> equipScrollRect;
    Ref<Button> equipInvenExpansionBtn, selectStarTypeBtn, equipSaleBtn, equipAutoSelectBtn;
    Ref<GameObject> emptySlotObj;
    Inject<ItemViewModel> _itemVm;

    StarType CurrentStarType{};
    bool _isUpgrade = false;
    ItemModelList _itemModels;
};

}  // namespace Lurewick
