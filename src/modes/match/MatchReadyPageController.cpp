/*
 * Runs the lobby of a match, from drawing the goal, rank, gear and tickets to opening the search
 * once the server agrees. OnPrepareAsync loads the rank and the goal fish, OnPush connects tickets
 * and gear, and CheckRoundState redraws goal and warning on show, on foreground and after a change
 * of gear. The start button runs ClickStartMatchButton, which passes the ticket check and up to
 * two questions before it asks the server. GotoMatchWaiting then resets the match view model,
 * whose state the fight and the result screen read later.
 */
#include "MasterData/Constants.h"
#include "MasterData/FishTables.h"
#include "kit/AttributionHelper.h"
#include "kit/ViewKit.h"
#include "modes/ContestDetails.h"
#include "modes/broadcast/FishingReadyDetails.h"
#include "screens/hud/NavigationController.h"
#include "screens/mission/MissionNotificationController.h"
#include "screens/ranking/MatchRankDetail.h"
#include "screens/ranking/MatchWidgets.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/StatusViewModel.h"
#include "state/avatar/AvatarImageController.h"
#include "state/avatar/AvatarViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "state/treasure/TreasureBoxViewModel.h"

namespace Lurewick {

using namespace LocalizeHelper;
using MasterData::CurrencyType;
namespace Constants = MasterData::Constants;

/// The stage's goal, and how the player measures up to it.
class MatchReadyInfoDetail : public SubViewController {
    COMPONENT(MatchReadyInfoDetail);

public:
    void ChangeInfo() {
        goalText->SetText(_matchVm->GetConditionString());
        targetFishText->SetText(
            FromName(MasterData::Fish::Manager.GetItemByIndex(_matchVm->TargetFishIndex)->NameTerm));
        fitnessDetail->Show(_matchVm->TargetFishIndex, AdvisedSkillValue);
        newTargetFishNoticeObj->SetActive(Resolve<NoticeViewModel>().MatchNoticeModelTotalState());
    }

private:
    // Goes only to the fitness display. The alert in CheckRoundState compares with
    // MatchViewModel::MatchDifficulty instead, so a change of this number does not move the alert.
    static constexpr int AdvisedSkillValue = 5000;

    Ref<GameObject> newTargetFishNoticeObj;
    Ref<Text> goalText, targetFishText;
    Ref<ReadyFitnessDetail> fitnessDetail;
    Inject<MatchViewModel> _matchVm;
};
DESCRIBE(MatchReadyInfoDetail, SubViewController) {
    BIND(newTargetFishNoticeObj, goalText, targetFishText, fitnessDetail);
}

class MatchReadyEquipmentDetail : public ContestEquipmentDetail {
    COMPONENT(MatchReadyEquipmentDetail);
};
DESCRIBE(MatchReadyEquipmentDetail, ContestEquipmentDetail) {}

/// The lobby: the last screen before the search for a match.
class MatchReadyPageController : public MatchSeasonPageController {
    COMPONENT(MatchReadyPageController);

public:
    std::string GetNavigationName() override { return FromUI("SUI000344"); }
    /// Asks the server for the stage and the own rank again, then redraws what they feed.
    Task<> RefreshPage();

private:
    void OnCreate() override;
    Task<> OnPrepareAsync(Parameters parameters) override;
    void OnPush(Parameters parameters) override;
    void OnShow() override;
    void OnForeground(const std::string& viewName) override;
    void OnPop() override;
    void NextMatchRemainTime() override;

    Task<> ShowFirstVisitAsync();
    void CheckRoundState();
    bool HasSuitableGear() const;
    Task<> ClickStartMatchButton();
    /// Tells the player when the answer is no.
    bool CheckTicket();
    /// `wayOut` names the popup's other button.
    static Task<bool> ConfirmAsync(std::string explainTerm, std::string wayOut);
    Task<> CallConsumeCurrencyPopupAsync();
    void GotoMatchWaiting(bool isPay);

    Ref<MatchRankDetail> matchRankDetail;
    Ref<MatchReadyInfoDetail> infoDetail;
    Ref<FishingReadyGoalFishDetail> goalFishDetail;
    Ref<SupporterListDetail> supporterDetail;
    Ref<MatchReadyEquipmentDetail> matchReadyEquipmentDetail;
    Ref<FreeTicketInfoDetail> freeTicketTicketInfoDetail;
    Ref<AvatarImageController> avatarImageController;
    Inject<StatusViewModel> _statusVm;
    Inject<ItemViewModel> _itemVm;
    Inject<PlayerViewModel> _playerVm;
};

DESCRIBE(MatchReadyPageController, MatchSeasonPageController) {
    BIND(matchRankDetail, infoDetail, goalFishDetail, supporterDetail, matchReadyEquipmentDetail,
         freeTicketTicketInfoDetail, avatarImageController);
}

void MatchReadyPageController::OnCreate() {
    MatchSeasonPageController::OnCreate();
    freeTicketTicketInfoDetail->SetFreeTicketData(
        CurrencyType::BattleEnergy, CurrencyType::BattleEnergyFree, [this] { ClickStartMatchButton(); },
        Constants::BATTLE_ENERGY_FREE_COUNT);
}

Task<> MatchReadyPageController::OnPrepareAsync(Parameters parameters) {
    _statusVm->SetMyUserStatus();
    co_await _matchVm->RequestMyRankDataPacket();
    // Paired with DeInitialize in OnPop, which undoes the preparation when the page closes.
    co_await goalFishDetail->PrepareAsync(_matchVm->TargetFishIndex);
}

void MatchReadyPageController::OnPush(Parameters parameters) {
    MatchSeasonPageController::OnPush(parameters);
    AttributionHelper::SendPageTrackingEvent(UserPageTracking::MatchReady);
    Resolve<NoticeViewModel>().SetNewTargetFishState(false);
    freeTicketTicketInfoDetail->SubscribeCurrencyValue(_playerVm->BattleEnergy());
    // Other gear can turn the fish type warning on or off, so the check runs again on each change.
    // The subscription belongs to UntilPopped, which keeps a later visit from adding a second
    // listener.
    _itemVm->SelectedEquipment.Subscribe(UntilPopped(), [this] { CheckRoundState(); });
    matchReadyEquipmentDetail->ShowEquipment(MasterData::WorldType::Duel);
    avatarImageController->Setup(Resolve<AvatarViewModel>().MyAvatar);
    AudioHelper::PlaySelectedMcBgm();
    ShowFirstVisitAsync();
}

Task<> MatchReadyPageController::RefreshPage() {
    // The stage comes first because the target fish belongs to it. Everything below is drawn only
    // when both answers are in; drawn earlier, it would show the old goal or rank.
    co_await _matchVm->RequestBattleStageData(false);
    co_await _matchVm->RequestMyRankDataPacket();
    infoDetail->ChangeInfo();
    goalFishDetail->Show();
    matchRankDetail->UpdateRankInfo();
}

Task<> MatchReadyPageController::ShowFirstVisitAsync() {
    co_await Resolve<NavigationController>().PushFirstGuidePopupAsync();
    co_await Resolve<MissionNotificationController>().TutorialMissionCheckAsync(Page::MatchReady);
}

void MatchReadyPageController::OnShow() {
    MatchSeasonPageController::OnShow();
    CheckRoundState();
    freeTicketTicketInfoDetail->SetPlayForFreeCount(_matchVm->PlayForFreeCount);
}

void MatchReadyPageController::OnForeground(const std::string& viewName) {
    MatchSeasonPageController::OnForeground(viewName);
    CheckRoundState();
    supporterDetail->SetEquippedSupporters();
    matchReadyEquipmentDetail->UpdateForeground();
    matchRankDetail->UpdateRankInfo();
    AudioHelper::PlaySelectedMcBgm();
}

void MatchReadyPageController::OnPop() {
    MatchSeasonPageController::OnPop();
    goalFishDetail->DeInitialize();
}

void MatchReadyPageController::NextMatchRemainTime() {
    MatchSeasonPageController::NextMatchRemainTime();
    matchRankDetail->OnNext();
}

// Needs a selected equipment and a target index that exists in the fish table, since both are
// dereferenced directly. The answer drives the alert in CheckRoundState and the second question in
// ClickStartMatchButton.
bool MatchReadyPageController::HasSuitableGear() const {
    return _itemVm->SelectedEquipment.Value()->Data->Type ==
           MasterData::Fish::Manager.GetItemByIndex(_matchVm->TargetFishIndex)->Type;
}

void MatchReadyPageController::CheckRoundState() {
    using enum ReadyPageAlertState;
    // Renewed first, because the skill value compared below is read from this status.
    _statusVm->SetMyUserStatus();
    infoDetail->ChangeInfo();
    // The warning starts far below the skill value that the page advises.
    const bool isWeak = _statusVm->UserStatusModel.SkillValue < MatchViewModel::MatchDifficulty;
    // One alert at most, and the wrong fish type wins: a player with unsuitable gear and a low
    // skill value sees DifferentFishType, and NotEnoughSkillValue appears only once the gear fits.
    freeTicketTicketInfoDetail->CheckAlertState(!HasSuitableGear() ? DifferentFishType
                                                : isWeak           ? NotEnoughSkillValue
                                                                   : None);
}

Task<> MatchReadyPageController::ClickStartMatchButton() {
    AudioHelper::Play(Fx::fx_btn_main);
    if (!CheckTicket()) co_return;
    // A lack of room for a treasure box does not forbid the match, but the player has to agree
    // first. The second operand runs only when room is lacking, so the others see no question. The
    // gear check below works the same way.
    if (!Resolve<TreasureBoxViewModel>().IsExistEmptySpace() && !co_await ConfirmAsync("SSE000010", "cancel"))
        co_return;
    if (!HasSuitableGear() && !co_await ConfirmAsync("SSE000002", "close")) co_return;

    const bool isPay = !freeTicketTicketInfoDetail->IsFreeSelected();
    // Taken before the request and checked after it. If it has been cancelled in the meantime, the
    // throw leaves the method before any popup is opened.
    const CancellationToken token = Token();
    const EnterMatchState state = co_await _matchVm->RequestBattleStart(isPay);
    token.ThrowIfCancellationRequested();
    if (state == EnterMatchState::Avail) GotoMatchWaiting(isPay);
    if (state == EnterMatchState::NotEnoughEnergy) CallConsumeCurrencyPopupAsync();
}

// The two kinds of ticket fail differently: a missing paid one leads to the purchase popup, a
// missing free one to a message. A free start needs both a ticket and fewer plays than
// BATTLE_ENERGY_FREE_COUNT. When both are lacking, the message about the used up plays wins.
bool MatchReadyPageController::CheckTicket() {
    const bool hasTicket = freeTicketTicketInfoDetail->IsEnoughCurrency();
    if (!freeTicketTicketInfoDetail->IsFreeSelected()) {
        if (!hasTicket) CallConsumeCurrencyPopupAsync();
        return hasTicket;
    }
    const bool isUsedUp = _matchVm->PlayForFreeCount >= Constants::BATTLE_ENERGY_FREE_COUNT;
    if (hasTicket && !isUsedUp) return true;
    FlowNavigationHelper::PushPopup(Popup::Message,
                                    {{"explain", FromSystemMessage(isUsedUp ? "SSE000078" : "SSE000077")}});
    return false;
}

// Waits until the popup is hidden and says yes only for PopupEndCode::Ok, so any other way of
// closing it counts as no. The wayOut string becomes a parameter key that is set to true.
Task<bool> MatchReadyPageController::ConfirmAsync(std::string explainTerm, std::string wayOut) {
    const Parameters question{
        {"title", FromUI("SUI000134")}, {"explain", FromSystemMessage(explainTerm)}, {wayOut, true}};
    co_return co_await FlowNavigationHelper::WaitForHidePushPopup(Popup::Message, question) == PopupEndCode::Ok;
}

Task<> MatchReadyPageController::CallConsumeCurrencyPopupAsync() {
    if (_playerVm->BattleEnergy().Value() > 0) co_return;
    // The constants ending in 02 fill the fields of the free currency and those ending in 01 the
    // fields of the paid one, so type and amount must stay paired. The purchase callback resolves
    // the view model itself and does not hold on to the page.
    const TicketBuyModel offer{.CurrencyType = CurrencyType::BattleEnergy,
                               .SpriteName = "lwk_icon_shop_battle_energy01",
                               .FreeCurrencyType = Constants::BATTLE_ENERGY_PRICE_TYPE_02,
                               .PayCurrencyType = Constants::BATTLE_ENERGY_PRICE_TYPE_01,
                               .FreeBuyPrice = Constants::BATTLE_ENERGY_PRICE_AMOUNT_02,
                               .PayBuyPrice = Constants::BATTLE_ENERGY_PRICE_AMOUNT_01,
                               .TicketLimitBuyCountForFp = Constants::BATTLE_ENERGY_FP_BUY_COUNT,
                               .TicketBuyCountForFp = _matchVm->TicketBuyCountForFp,
                               .EnergyBuyPacket = [](bool isPay) {
                                   return TicketBuyModel::Accepted(Resolve<MatchViewModel>().RequestBuyCola(isPay));
                               }};
    co_await FlowNavigationHelper::WaitForHidePushPopup(Popup::TicketBuy, {{"model", offer}});
    freeTicketTicketInfoDetail->CheckTicketAmountLabel();
}

// Clears the previous match before the popup opens. A background flag left at true would send
// MatchEntryStateController straight to the result, and old opponents would be listed on the next
// podium as players who have left.
void MatchReadyPageController::GotoMatchWaiting(bool isPay) {
    _matchVm->ChangePayState(isPay);
    _matchVm->RemoveOtherUserData();
    _matchVm->SetEndMatchOnBackGround(false);
    _matchVm->SetResultRankInfo({});
    FlowNavigationHelper::PushPopup(Popup::MatchWaiting);
}

}  // namespace Lurewick
