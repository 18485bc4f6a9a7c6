/*
 * Shows the companions in their slots and the friends who can fill them. Both kinds of cell share
 * the base SetupCell, which turns a missing or empty model into a null CooperationModel that later
 * steps test. A tap on a friend or on a slot's delete button changes CooperationViewModel and then
 * publishes ChangeListMsg; the slot panel receives it and reads the slots again. The friend list
 * has no subscription of its own and is refreshed through ShowDetail or UpdateDetail.
 */
#include "modes/cooperation/CooperationAccompany.h"

#include "BaseFrame/UI/Images.h"
#include "MasterData/Constants.h"
#include "MasterData/FishTables.h"
#include "MasterData/HomeTables.h"
#include "engine/core/Lists.h"
#include "kit/ViewKit.h"
#include "screens/supporter/SupporterCells.h"
#include "state/avatar/AvatarImageController.h"

namespace Lurewick {

using ChangeListMsg = CooperationAccompanyListCellController::ChangeListMsg;

DESCRIBE(CooperationAccompanyCellController, ListCell) {
    BIND(avatarImage, supporterCell, userLevelLabel, skillLevelLabel, userNameLabel, nationalFlagImage);
    // Optional because a cell's layout may lack these parts, which is why OnCreate tests
    // deleteButton and SetupCell uses SetActiveSafe.
    BIND_OPTIONAL(deleteButton, normalObj, emptyObj);
}

void CooperationAccompanyCellController::OnCreate() {
    if (deleteButton) OnClick(deleteButton, this, Fx::fx_btn_sub, &Self::ClickDeleteButton);
}

void CooperationAccompanyCellController::SetupCell(int index, const std::any& content) {
    // The pointer form of any_cast gives null for another type instead of throwing, so wrong
    // content, a null pointer and an empty model all end as the empty slot.
    const auto* model = std::any_cast<UserCooperationModelPtr>(&content);
    CooperationModel = model && *model && !(*model)->IsEmpty() ? *model : nullptr;
    SetActiveSafe(normalObj, CooperationModel != nullptr);
    SetActiveSafe(emptyObj, !CooperationModel);
    if (!CooperationModel) return;

    const UserCooperationModel& user = *CooperationModel;
    skillLevelLabel->SetText(StatusUtil::ToSkillValueString(user.StatusModel.SkillValue));
    avatarImage->Setup(user.Avatar);
    supporterCell->SetCellData(user.SupporterModel);
    userLevelLabel->SetText(Format("Lv {0}", user.Level));
    userNameLabel->SetText(user.Nickname);
    nationalFlagImage->SetSpriteName(user.CountryCode);
}

void CooperationAccompanyCellController::ClickDeleteButton() {
    // The slot changes before the message goes out, since receivers read the slots afresh.
    _cooperationVm->RemoveOtherUser(_slot);
    Broker::Publish(ChangeListMsg{});
}

DESCRIBE(CooperationAccompanyListCellController, CooperationAccompanyCellController) {
    BIND(imageButton, intimacyLevelLabel, clubNameLabel, intimacyImage, skillImage);
}

void CooperationAccompanyListCellController::OnCreate() {
    CooperationAccompanyCellController::OnCreate();
    imageButton->OnClick.Subscribe(this, [this] { ClickImageButton(); });
}

void CooperationAccompanyListCellController::SetupCell(int index, const std::any& content) {
    CooperationAccompanyCellController::SetupCell(index, content);
    if (!CooperationModel) return;
    const UserCooperationModel& user = *CooperationModel;
    ShowIntimacy(user.Intimacy);
    clubNameLabel->SetText(user.ClubName.empty() ? LocalizeHelper::FromUI("SUI000320") : user.ClubName);
    // A supporter without a cooperation skill has 0 there, and shows no icon.
    if (const auto* skill = MasterData::Skill::Manager.TryGet(user.SupporterModel->CorpSkillIndex))
        ResourcesLoadHelper::LoadSkillIconAsync(skill->IconName, skillImage);
    else
        skillImage->SetSprite(nullptr);
}

void CooperationAccompanyListCellController::ShowIntimacy(int intimacy) {
    using MasterData::Friend;
    const Friend* step = MasterData::TableExtension::GetFriendStep(Friend::Manager, intimacy);
    if (!step) step = Friend::Manager.Values().back();  // the load makes sure that there is one
    const bool isMax = step->Level >= MasterData::Constants::FRIENDSHIP_MAX_LEVEL;
    intimacyImage->SetSpriteName(isMax ? "Heart_icon_Max" : "Heart_icon");
    // Progress within the step: with TotalExp 100, NextExp 50 and an intimacy of 120 the heart
    // fills to 20/50, or 0.4. The max keeps a NextExp of 0 from dividing by zero.
    intimacyImage->SetFillAmount(isMax ? 1
                                       : static_cast<float>(intimacy - step->TotalExp) / std::max(step->NextExp, 1));
    intimacyLevelLabel->SetText(isMax ? "" : std::to_string(step->Level));
}

void CooperationAccompanyListCellController::ClickImageButton() {
    // EmptySlot is asked only after a free space is known, so with all slots taken the message
    // opens and no companion is replaced.
    if (!_cooperationVm->IsEmptySpace()) {
        return FlowNavigationHelper::PushPopup(Popup::Message,
                                               {{"explain", LocalizeHelper::FromSystemMessage("SSE000027")}});
    }
    _cooperationVm->ChangeOtherUser(_cooperationVm->EmptySlot(), CooperationModel);
    Broker::Publish(ChangeListMsg{});
}

DESCRIBE(CooperationAccompanyDetailController, SubViewController) { BIND(accompanyCells); }

void CooperationAccompanyDetailController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    Broker::Receive<ChangeListMsg>().Subscribe(UntilPopped(), [this] { UpdateFriendList(); });
    UpdateFriendList();
}

void CooperationAccompanyDetailController::UpdateFriendList() {
    for (const CooperationUserSlot slot : EnumValues<CooperationUserSlot>()) {
        // The enum's integer value indexes both the cells and the model list, so each must hold an
        // entry for every slot; at() throws when one is short.
        const auto& cell = accompanyCells.at(ToInt(slot));
        // The delete button removes by this slot, not by the index passed to SetupCell.
        cell->SetSlotData(slot);
        cell->SetupCell(0, Resolve<CooperationViewModel>().OtherUserCooperationModelList.at(ToInt(slot)));
    }
}

DESCRIBE(CooperationAccompanyListDetailController, SubViewController) {
    BIND(loopScrollRect, emptySpaceObj, friendCountLabel);
}

void CooperationAccompanyListDetailController::ShowDetail() {
    Show();
    UpdateDetail();
    // Refilling comes after UpdateDetail because it needs the new items. It also lays the list out
    // afresh, which UpdateDetail by itself does not.
    loopScrollRect->RefillCells();
}

void CooperationAccompanyListDetailController::UpdateDetail() {
    // Friends already in a slot are left out, and the count and the empty notice follow what
    // remains.
    const auto waiting = Lists::Where(Resolve<CooperationViewModel>().CooperateAllFriendDatas,
                                      [](const auto& user) { return !user->IsEquipped; });
    emptySpaceObj->SetActive(waiting.empty());
    friendCountLabel->SetText(std::to_string(waiting.size()));
    loopScrollRect->SetItems(waiting);
    loopScrollRect->RefreshCells();
}

}  // namespace Lurewick
