/*
 * Fills a gear panel and turns its buttons into requests or messages. A push stores the gear and
 * its state, then runs the virtual CommonUi, so the equipment page's panel adds its lock, mounting
 * and evolution parts before the stats are coloured. Locking and mounting go through the item view
 * model, and the panel changes once they succeed. Upgrade and evolution only close the panel and
 * publish a message that the page answers by opening a popup. The comparison popup uses two of the
 * plain panels, without those buttons.
 */
#include "screens/gear/EquipmentInfo.h"

#include "BaseFrame/Views/ViewControllerEffector.h"
#include "MasterData/Constants.h"
#include "kit/ViewKit.h"
#include "screens/gear/GearCells.h"
#include "screens/gear/GearLevels.h"
#include "screens/gear/GearWidgets.h"
#include "state/ItemViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {
namespace {

constexpr Color WorseColor = Color::Hex(0xFF3939), BetterColor = Color::Hex(0x4DC000);
// Ordered by gear type, which counts from 1: type 3 takes the third term. Type 0 or a type above 4
// makes at() throw.
constexpr std::array FishTypeTerms{"SUI000121", "SUI000122", "SUI000123", "SUI000124"};

bool IsMaterial(const ItemModelPtr& item) { return item->Data->Category == MasterData::ItemCategory::UpgradeMaterial; }
// Only the master data and the level go in, so nothing else stored in the item affects the
// comparison.
GearStats StatsOf(const ItemModelPtr& item) { return ItemViewModel::GetEquipmentBaseStats(item->Data, item->Level); }

// The colour is meant for the second value: 120 equipped against 100 shown gives red, 100 against
// 120 gives green. Equal values give white, which also clears the colour of an earlier comparison.
Color CompareToStatus(float usedStat, float unUsedStat) {
    return usedStat > unUsedStat ? WorseColor : usedStat < unUsedStat ? BetterColor : Color::White();
}

}  // namespace

DESCRIBE(EquipmentInfoDetailBaseController, SubViewController) {
    BIND(panelEffector, equipmentIcon, equipNameText, expGageImg, expText, specialInfoText, statTexts, optionList);
}

// The state and the gear have to be stored before CommonUi, because the overriding version reads
// both.
void EquipmentInfoDetailBaseController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    PopInfoState = parameters.GetValueOrDefault("equip_info_pop_state", EquipInfoPopState::Used);
    _itemModel = parameters.GetValue<ItemModelPtr>("equip_model");
    CommonUi();
    if (PopInfoState == EquipInfoPopState::Unused) CompareWithEquipped();
}

void EquipmentInfoDetailBaseController::OnShow() {
    SubViewController::OnShow();
    panelEffector->ShowAsync(UntilHid());
}

void EquipmentInfoDetailBaseController::CommonUi() {
    const MasterData::Gear* gear = _itemModel->Data;
    equipNameText->SetText(LocalizeHelper::FromName(gear->NameTerm));
    equipmentIcon->SetupCell(0, _itemModel);
    ShowStats(statTexts, StatsOf(_itemModel), "");
    optionList->SetSpecialStatus(_itemModel);
    specialInfoText->SetText(LocalizeHelper::FromUI(FishTypeTerms.at(ToInt(gear->Type) - 1)));

    // Upgrade material gains no levels of its own here, so it shows a default Progress and its Exp
    // is not looked up.
    const auto progress =
        IsMaterial(_itemModel) ? GearLevels::Progress{} : GearLevels::ProgressAt(gear, _itemModel->Exp);
    expGageImg->SetFillAmount(progress.Share());
    // Multiplying first matters with whole numbers: 30 of 80 gives 3000 / 80 = 37, while dividing
    // first would give 0.
    expText->SetText(Format("{0}%", progress.Exp * 100 / progress.Span));
}

// Needs an equipped gear, whose data is read without a check. Both lists of values come from
// StatValues, so index i is the same stat in each and in statTexts, which must hold at least as
// many entries.
void EquipmentInfoDetailBaseController::CompareWithEquipped() {
    const auto used = StatValues(StatsOf(_itemVm->SelectedEquipment.Value())), shown = StatValues(StatsOf(_itemModel));
    for (std::size_t i = 0; i < shown.size(); ++i) statTexts.at(i)->SetColor(CompareToStatus(used[i], shown[i]));
}

DESCRIBE(EquipmentInfoViewController, EquipmentInfoDetailBaseController) {
    BIND(lockBtn, unLockBtn, closeBtn, equipMountingBtn, equipGradeBtn, equipEvolutionBtn, evoSupporterLimitLevelText);
}

void EquipmentInfoViewController::OnCreate() {
    EquipmentInfoDetailBaseController::OnCreate();
    // Both buttons share one handler, since it asks for the opposite of the present lock state.
    OnClick(lockBtn, this, Fx::fx_btn_check, &Self::RequestEquipLocked);
    OnClick(unLockBtn, this, Fx::fx_btn_check, &Self::RequestEquipLocked);
    OnClick(equipMountingBtn, this, Fx::fx_btn_sub, &Self::OnClickMountingEquip);
    OnClick(equipGradeBtn, this, Fx::fx_btn_sub, &Self::OnClickUpgradeEquip);
    OnClick(equipEvolutionBtn, this, Fx::fx_btn_sub, &Self::OnClickEvolutionEquip);
    OnClick(closeBtn, this, Fx::fx_btn_cancel, &Self::PopAndHide);
}

void EquipmentInfoViewController::OnPush(Parameters parameters) {
    // OnHid switches the whole object off, so it has to come back on before it is filled.
    SetActive(true);
    // A gear that is only on display has no serial number, and nothing here could be done to it: the panel keeps what
    // it showed.
    const auto item = parameters.GetValueOrDefault<ItemModelPtr>("equip_model");
    // Going straight to SubViewController skips the step that stores the parameters, so _itemModel
    // and PopInfoState keep the values of the push before.
    if (item && item->SerialNumber == 0) return SubViewController::OnPush(parameters);
    EquipmentInfoDetailBaseController::OnPush(parameters);
}

void EquipmentInfoViewController::OnShowed() {
    EquipmentInfoDetailBaseController::OnShowed();
    // The page reads Activated of both panels on this signal to decide what to hide.
    ShownOrHidden.Emit();
}

void EquipmentInfoViewController::OnHid() {
    EquipmentInfoDetailBaseController::OnHid();
    // Switched off before the signal goes out, so the page arranges itself when the panel no
    // longer takes room.
    SetActive(false);
    ShownOrHidden.Emit();
}

// The mounting button appears only for gear that is not equipped, and is disabled for material.
// The upgrade button goes away at ITEM_LV_MAX and for material.
void EquipmentInfoViewController::CommonUi() {
    EquipmentInfoDetailBaseController::CommonUi();
    ShowLock();
    equipMountingBtn->SetActive(PopInfoState == EquipInfoPopState::Unused);
    SetButton(equipMountingBtn, !IsMaterial(_itemModel), ColorHelper::ConfirmColor);
    equipGradeBtn->SetActive(_itemModel->Level < MasterData::Constants::ITEM_LV_MAX && !IsMaterial(_itemModel));

    const bool evolvable = ItemViewModel::IsEquipmentEvolutionPossible(_itemModel);
    equipEvolutionBtn->SetActive(evolvable);
    evoSupporterLimitLevelText->SetActive(evolvable);
    // The requirement is read only for gear that can evolve, because the method uses the supporter
    // it finds without a null check.
    if (evolvable) ShowEvolutionRequirement();
}

void EquipmentInfoViewController::ShowLock() {
    lockBtn->SetActive(!_itemModel->IsLocked);
    unLockBtn->SetActive(_itemModel->IsLocked);
}

// The supporter must be both unlocked and high enough. If level 10 is needed, an unlocked one at
// 10 will do, but not one at 9, nor a locked one at 12. The button stays visible but disabled, and
// the text names the supporter and the level either way.
void EquipmentInfoViewController::ShowEvolutionRequirement() {
    const auto* needed = MasterData::Supporter::Manager.GetItemByIndex(_itemModel->Data->GradeUpLimitCondition);
    const SupporterModelPtr supporter = Resolve<SupporterViewModel>().GetModelBySupporterIndex(needed->Index);
    const bool met = supporter->SlotState != SupporterSlotState::Locked && supporter->Level >= needed->Lv;
    SetButton(equipEvolutionBtn, met, ColorHelper::RewardColor);
    evoSupporterLimitLevelText->SetText(Format(LocalizeHelper::FromUI(met ? "SUI000330" : "SUI000331"),
                                               LocalizeHelper::FromName(needed->NameTerm), needed->Lv));
}

// ShowLock and the icon read the item again after success, so they depend on its IsLocked being up
// to date by then. The message makes the page refresh the grid, which shows the same item.
void EquipmentInfoViewController::RequestEquipLocked() {
    _itemVm->RequestEquipLocked(_itemModel->SerialNumber, !_itemModel->IsLocked).OnSuccess(this, [this] {
        AudioHelper::Play(Fx::fx_btn_check);
        ShowLock();
        equipmentIcon->SetupCell(0, _itemModel);
        Broker::Publish(EquipmentLockMsg{});
    });
}

void EquipmentInfoViewController::OnClickMountingEquip() {
    if (_itemModel->IsUsed) return;
    _itemVm->RequestMounting(_itemModel).OnSuccess(this, [this] {
        _itemVm->IsAutoEquipOnBroadcast.Set(false);
        // Sent while this panel is still open; the page then refreshes its grid, the gear name and
        // the equipped gear's panel if that is open.
        Mounted.Emit();
        PopAndHide();
    });
}

void EquipmentInfoViewController::OnClickUpgradeEquip() {
    // Has to be set before the message goes out: the page takes the gear to upgrade from here, not
    // from the message's serial number.
    _itemVm->UpgradeEquipment.Set(_itemModel);
    PopAndHide();
    Broker::Publish(EquipmentUpgradeMsg{_itemModel->SerialNumber, PopInfoState, _itemModel->Data->Type});
}

void EquipmentInfoViewController::OnClickEvolutionEquip() {
    PopAndHide();
    Broker::Publish(EquipmentEvolutionMsg{_itemModel->SerialNumber, PopInfoState});
}

/// Sets a gear ("equip_model") beside the equipped one.
class EquipmentInfoPopupController : public PopupController {
    COMPONENT(EquipmentInfoPopupController);

    // The equipped gear is pushed without a state, which defaults to Used and leaves its stats
    // uncoloured. Only the other gear is marked Unused and compared.
    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        mineEquipmentInfo->PushAndShow({{"equip_model", Resolve<ItemViewModel>().SelectedEquipment.Value()}});
        targetEquipmentInfo->PushAndShow({{"equip_model", parameters.GetValue<ItemModelPtr>("equip_model")},
                                          {"equip_info_pop_state", EquipInfoPopState::Unused}});
    }

    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_cancel);
        PopupController::OnClickClose();
    }

    Ref<EquipmentInfoDetailBaseController> mineEquipmentInfo, targetEquipmentInfo;
};

DESCRIBE(EquipmentInfoPopupController, PopupController) { BIND(mineEquipmentInfo, targetEquipmentInfo); }

}  // namespace Lurewick
