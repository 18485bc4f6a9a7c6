#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"
#include "state/ItemModel.h"

namespace Engine {
class Text;
class Toggle;
}  // namespace Engine

namespace BaseFrame {
class AtlasImage;
}

namespace Lurewick {

class ItemViewModel;
class SetChainInfoController;
class ShowEquipmentDisplayController;

/// The gear panel of a ready page: the auto-equip switch, and the way to the equipment page.
class EquipmentDetail : public SubViewController {
    COMPONENT(EquipmentDetail);

public:
    /// Takes the type of the target fish from that mode's view model.
    void SetFishType(MasterData::WorldType worldType);
    /// Whether auto-equip is wanted.
    bool SetRecommendEquipment() const;
    /// For when the page comes back.
    virtual void UpdateForeground();
    virtual Task<> UpdateEquipment(ItemModelPtr itemModel);

protected:
    void OnCreate() override;

    Inject<ItemViewModel> ItemVm;
    MasterData::FishType TargetFishType{};

private:
    Task<> RecommendToggleValueChanged(bool value);
    void OnClickChangeEquipment();

    Ref<Toggle> recommendToggle;
    Ref<Button> equipmentChangeButton;
    Ref<SetChainInfoController> setChainInfo;
    ItemModelPtr _itemModel;
};

/// `<readyGearPanel>`: adds the gear's name, stars, level and model.
class ReadyPageEquipmentDetail : public EquipmentDetail {
    COMPONENT(ReadyPageEquipmentDetail);

public:
    /// With auto-equip on, these first equip the best gear for the target fish.
    Task<> ShowEquipment(MasterData::WorldType worldType);
    Task<> ShowEquipment();
    void UpdateForeground() override;
    Task<> UpdateEquipment(ItemModelPtr itemModel) override;
    void DeInitialize();

private:
    Ref<Text> equipmentNameText, levelLabel;
    std::vector<Ref<AtlasImage>> gradeImages;
    Ref<ShowEquipmentDisplayController> equipmentDisplay;
};

}  // namespace Lurewick
