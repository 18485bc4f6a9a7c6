/*
 * Drives the gear panel of a ready page, where the player can switch on automatic equipping for
 * the target fish or go to the equipment page. SetFishType must run first, because both the
 * recommendation and the equipment page are given the fish type it stores. Turning the switch on,
 * or showing the ready page with it on, asks the item view model to equip a recommended item and
 * then redraws through the virtual UpdateEquipment. Waits are guarded by a token, so a panel that
 * has been left is not redrawn.
 */
#include "screens/gear/EquipmentDetail.h"

#include "BaseFrame/UI/Images.h"
#include "MasterData/FishTables.h"
#include "engine/ui/Toggle.h"
#include "kit/ViewKit.h"
#include "screens/gear/GearCells.h"
#include "screens/gear/SetChainInfoController.h"
#include "screens/gear/ShowEquipmentDisplayController.h"
#include "state/ItemViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/cooperation/CooperationViewModel.h"
#include "state/match/MatchViewModel.h"
#include "state/tournament/TournamentViewModel.h"

namespace Lurewick {
namespace {

using MasterData::WorldType;

// An empty result means the mode names no target fish, which SetFishType turns into
// FishType::None. Episode and Cooperate need a selected round before this is called.
std::optional<int> TargetFishIndex(WorldType worldType) {
    switch (worldType) {
        case WorldType::Episode: return Resolve<EpisodeViewModel>().SelectedRoundModel->Data->GoalFishIndex;
        case WorldType::Cooperate: return Resolve<CooperationViewModel>().SelectedRoundModel->Data->GoalFishIndex;
        case WorldType::Duel: return Resolve<MatchViewModel>().TargetFishIndex;
        case WorldType::Tournament: return Resolve<TournamentViewModel>().TargetFishIndex();
        default: return std::nullopt;
    }
}

}  // namespace

DESCRIBE(EquipmentDetail, SubViewController) { BIND(recommendToggle, equipmentChangeButton, setChainInfo); }

void EquipmentDetail::OnCreate() {
    SubViewController::OnCreate();
    // A template can also be loaded without the game around it.
    if (const auto* itemVm = TryResolve<ItemViewModel>())
        recommendToggle->SetIsOn(itemVm->IsAutoEquipOnBroadcast.Value());
    OnClick(equipmentChangeButton, this, Fx::fx_btn_common, &Self::OnClickChangeEquipment);
    // Subscribed after the switch has taken its stored value, so that setting this value does not
    // run the handler and equip gear.
    recommendToggle->OnValueChanged.Subscribe(this, [this](bool value) { RecommendToggleValueChanged(value); });
}

void EquipmentDetail::SetFishType(WorldType worldType) {
    const auto fish = TargetFishIndex(worldType);
    TargetFishType = fish ? MasterData::Fish::Manager.GetItemByIndex(*fish)->Type : MasterData::FishType::None;
}

bool EquipmentDetail::SetRecommendEquipment() const { return recommendToggle->IsOn(); }

void EquipmentDetail::UpdateForeground() {
    _itemModel = ItemVm->SelectedEquipment.Value();
    recommendToggle->SetIsOn(ItemVm->IsAutoEquipOnBroadcast.Value());
}

// Nothing is awaited here, so the task returned is already finished. The stored item is what
// RecommendToggleValueChanged compares against.
Task<> EquipmentDetail::UpdateEquipment(ItemModelPtr itemModel) {
    _itemModel = itemModel;
    setChainInfo->SetChainState(itemModel);
    return {};
}

Task<> EquipmentDetail::RecommendToggleValueChanged(bool value) {
    // The choice is stored before the early return, so that switching off is remembered too.
    ItemVm->IsAutoEquipOnBroadcast.Set(value);
    if (Pushed) AudioHelper::Play(Fx::fx_btn_check);
    if (!value) co_return;
    // Taken before the wait, so that it stands for the present push and not for a later one.
    const CancellationToken pushed = Token();
    const ItemModelPtr item = co_await ItemVm->EquipRecommendItem(TargetFishType);
    // Gear that is already shown is not drawn again. The call is virtual, so on the ready page it
    // also renews name, stars, level and model.
    if (item != _itemModel && !pushed.IsCancellationRequested()) UpdateEquipment(item);
}

void EquipmentDetail::OnClickChangeEquipment() {
    FlowNavigationHelper::PushPage(Page::Equipment, {{"recommend_type", TargetFishType}});
}

DESCRIBE(ReadyPageEquipmentDetail, EquipmentDetail) {
    BIND(equipmentNameText, gradeImages, levelLabel, equipmentDisplay);
}

Task<> ReadyPageEquipmentDetail::ShowEquipment(WorldType worldType) {
    SetFishType(worldType);
    return ShowEquipment();
}

Task<> ReadyPageEquipmentDetail::ShowEquipment() {
    const CancellationToken pushed = Token();
    // Equipping may change the selected gear, so SelectedEquipment is read only after this wait.
    // With the switch off, the present gear is shown without waiting.
    if (SetRecommendEquipment()) co_await ItemVm->EquipRecommendItem(TargetFishType);
    if (!pushed.IsCancellationRequested()) UpdateEquipment(ItemVm->SelectedEquipment.Value());
}

void ReadyPageEquipmentDetail::UpdateForeground() {
    EquipmentDetail::UpdateForeground();
    // Keeps the fish type of the last SetFishType, as a return to the page brings no new mode.
    ShowEquipment();
}

Task<> ReadyPageEquipmentDetail::UpdateEquipment(ItemModelPtr itemModel) {
    // The base part has to run as well: it stores the item and updates the set chain.
    EquipmentDetail::UpdateEquipment(itemModel);
    GearTool::SetStarImages(gradeImages, itemModel->Data->Category, itemModel->Data->Grade);
    equipmentNameText->SetText(LocalizeHelper::FromName(itemModel->Data->NameTerm));
    levelLabel->SetText(std::to_string(itemModel->Level));
    return equipmentDisplay->DisplayEquipment(ShowEquipmentDisplayController::CallPageType::FishingReady,
                                              ItemVm->SelectedEquipment.Value()->Data);
}

void ReadyPageEquipmentDetail::DeInitialize() { equipmentDisplay->DeInitialize(); }

}  // namespace Lurewick
