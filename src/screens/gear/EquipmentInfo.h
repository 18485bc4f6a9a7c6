#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"
#include "screens/gear/GearMessages.h"
#include "state/ItemModel.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Lurewick {

class EquipmentCellController;
class GearOptionList;
class ItemViewModel;

/// One gear's details. Parameters: "equip_model", and "equip_info_pop_state": Unused colours the stats against those of
/// the equipped gear.
class EquipmentInfoDetailBaseController : public SubViewController {
    COMPONENT(EquipmentInfoDetailBaseController);

protected:
    void OnPush(Parameters parameters) override;
    void OnShow() override;
    virtual void CommonUi();

    Ref<EquipmentCellController> equipmentIcon;
    Inject<ItemViewModel> _itemVm;
    EquipInfoPopState PopInfoState{};
    ItemModelPtr _itemModel;

private:
    void CompareWithEquipped();

    Ref<ViewControllerEffector> panelEffector;
    Ref<Text> equipNameText, expText, specialInfoText;
    Ref<Image> expGageImg;
    std::vector<Ref<Text>> statTexts;
    Ref<GearOptionList> optionList;
};

/// The details on the equipment page, with what can be done to the gear. It takes no room while it is hidden.
class EquipmentInfoViewController : public EquipmentInfoDetailBaseController {
    COMPONENT(EquipmentInfoViewController);

public:
    /// The player has equipped the gear.
    Signal Mounted;
    /// After it has been shown, and after it has been hidden.
    Signal ShownOrHidden;

private:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnShowed() override;
    void OnHid() override;
    void CommonUi() override;
    void ShowLock();
    void ShowEvolutionRequirement();

    void RequestEquipLocked();
    void OnClickMountingEquip();
    void OnClickUpgradeEquip();
    void OnClickEvolutionEquip();

    Ref<Button> lockBtn, unLockBtn, closeBtn, equipMountingBtn, equipGradeBtn, equipEvolutionBtn;
    Ref<Text> evoSupporterLimitLevelText;
};

}  // namespace Lurewick
