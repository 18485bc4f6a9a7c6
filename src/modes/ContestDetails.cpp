/*
 * Opens a ranked player's profile, shows the equipped gear as a cell with its name and type, and
 * works out how much play time is left after the application was paused. The gear calls end in
 * UpdateEquipment, once any automatic equipping is done.
 */
#include "modes/ContestDetails.h"

#include "fighting/controls/FightingPlayTimerController.h"
#include "kit/ViewKit.h"
#include "online/NetworkService.h"
#include "screens/gear/GearCells.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/friends/FriendViewModel.h"

namespace Lurewick {

void OpenRankedPlayer(std::int64_t userSn) {
    FriendModelPtr model = Resolve<FriendViewModel>().GetFriendModel(userSn);
    // The lookup can come back empty; a blank model marked None then takes its place, so the page
    // is handed a model either way.
    if (!model) model = std::make_shared<FriendModel>(FriendModel(), FriendListType::None);
    const bool isRival = userSn != Resolve<PlayerViewModel>().UserSerialNumber;
    FlowNavigationHelper::PushPage(Page::UserInformation, {{"rival", isRival}, {"sn", userSn}, {"model", model}});
}

DESCRIBE(ContestEquipmentDetail, EquipmentDetail) { BIND(equipmentCell, gearNameLabel, gearTypeLabel); }

Task<> ContestEquipmentDetail::ShowEquipment(MasterData::WorldType worldType) {
    SetFishType(worldType);
    return ShowEquipment();
}

Task<> ContestEquipmentDetail::ShowEquipment() {
    // Awaited first, because the next line reads the selection that this may change.
    if (SetRecommendEquipment()) co_await ItemVm->EquipRecommendItem(TargetFishType);
    UpdateEquipment(ItemVm->SelectedEquipment.Value());
}

void ContestEquipmentDetail::UpdateForeground() {
    EquipmentDetail::UpdateForeground();
    ShowEquipment();
}

Task<> ContestEquipmentDetail::UpdateEquipment(ItemModelPtr item) {
    EquipmentDetail::UpdateEquipment(item);
    equipmentCell->SetupCell(0, item);
    gearNameLabel->SetText(LocalizeHelper::FromName(item->Data->NameTerm));
    gearTypeLabel->SetText(GameModeTool::ToFishTypeString(item->Data->Type));
    return {};
}

DESCRIBE(ContestClockGuard, SubViewController) {}

void ContestClockGuard::OnApplicationPause(bool paused) {
    // The mark is cleared on each call, even one that returns early below, so a pause is never
    // counted twice.
    const std::optional<DateTime> since = std::exchange(_pauseTime, std::nullopt);
    if (!Pushed || !_timerController->Activated) return;
    if (paused) {
        _pauseTime = NetworkService::Now();
    } else if (since) {
        // With 40 seconds remaining, 15 away leave 25, and 60 away leave 0.
        CatchUp(std::max(_timerController->RemainTime - (NetworkService::Now() - *since).TotalSeconds(), 0.0));
    }
}

}  // namespace Lurewick
