/*
 * Lets the player check gear, supporters and companions, then enters a cooperation round. The page
 * loads the equipment while it is prepared, binds its live labels when pushed and refreshes itself
 * on return from another page. One toggle decides which group of panels is visible, while the
 * selected round's row, read from the cooperation view model, supplies the energy cost and the
 * goal fish for the fitness check. The start button passes a chain of checks, may ask for pearls,
 * and opens the fighting page only after the begin request has succeeded.
 */
#include "MasterData/Constants.h"
#include "engine/ui/Toggle.h"
#include "kit/ViewKit.h"
#include "modes/ReadyFitnessDetail.h"
#include "modes/broadcast/FishingReadyDetails.h"
#include "modes/cooperation/CooperationAccompany.h"
#include "screens/gear/EquipmentDetail.h"
#include "screens/home/Recommendations.h"
#include "screens/hud/NavigationController.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/StatusViewModel.h"
#include "state/broadcast/InventoryRoom.h"
#include "state/fight/FightingTypes.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {

using namespace LocalizeHelper;
using MasterData::CurrencyType;

/// The last screen before a cooperation round: gear, supporters and the friends who come along.
class CooperationReadyPageController : public PageController {
    COMPONENT(CooperationReadyPageController);

public:
    std::string GetNavigationName() override { return FromUI("SUI000503"); }

private:
    void OnCreate() override;
    Task<> OnPrepareAsync(Parameters parameters) override;
    void OnPush(Parameters parameters) override;
    void OnShow() override;
    Task<> OnForegroundingAsync(std::string viewName) override;
    void OnForeground(const std::string& viewName) override;
    void OnHid() override;
    void OnPop() override;

    // A round must be selected before the page is pushed: the pointers are followed without a
    // test, here and in RequiredEnergy(). The row is looked up on each call, so nothing has to be
    // refreshed when the selection changes.
    const MasterData::CooperateMode* Row() const { return _cooperationVm->SelectedRoundModel->Data; }
    int RequiredEnergy() const { return Row()->RequriredEnergyAmount; }
    void Arrive();
    void SetToggleState(bool isOn);
    void ShowPanels(bool isOn);
    void UpdateRoundState();
    Task<> OnClickStartFishing();
    Task<> BeginRoundAsync(bool isUsePearl);

    Ref<ReadyFitnessDetail> fitnessDetail;
    Ref<GameObject> alertRoundStateObj;
    Ref<Text> stageNameLabel, alertRoundStateLabel, energyAmountLabel, remainCountLabel;
    Ref<Toggle> accompanyListToggle;
    Ref<Button> startButton;
    Ref<ReadyPageEquipmentDetail> pageEquipmentDetail;
    Ref<FishingReadySupporterDetail> supporterDetail;
    Ref<CooperationAccompanyListDetailController> accompanyListDetail;
    Ref<CooperationAccompanyDetailController> accompanyDetail;
    Inject<CooperationViewModel> _cooperationVm;
    Inject<PlayerViewModel> _playerVm;
    Inject<MissionViewModel> _missionVm;
};

DESCRIBE(CooperationReadyPageController, PageController) {
    BIND(fitnessDetail, alertRoundStateObj, stageNameLabel, alertRoundStateLabel, energyAmountLabel, remainCountLabel,
         accompanyListToggle, startButton, pageEquipmentDetail, supporterDetail, accompanyListDetail, accompanyDetail);
}

void CooperationReadyPageController::OnCreate() {
    PageController::OnCreate();
    OnClick(startButton, this, Fx::fx_btn_main, &Self::OnClickStartFishing);
    accompanyListToggle->OnValueChanged.Subscribe(this, [this](bool isOn) { SetToggleState(isOn); });
}

// The task is handed back rather than awaited here, so whoever awaits the preparation also waits
// for the equipment.
Task<> CooperationReadyPageController::OnPrepareAsync(Parameters) {
    return pageEquipmentDetail->ShowEquipment(MasterData::WorldType::Cooperate);
}

void CooperationReadyPageController::OnPush(Parameters parameters) {
    stageNameLabel->SetText(FromName(Row()->NameTerm));
    Broker::Receive<CooperationAccompanyListCellController::ChangeListMsg>().Subscribe(
        UntilPopped(), [this] { accompanyListDetail->UpdateDetail(); });
    // The cost is read again at each change of energy, and the label's colour is worked out from
    // cost and holding together. The subscription ends with the pop, as do the two beside it.
    _playerVm->Energy().Subscribe(UntilPopped(), [this](int energy) {
        energyAmountLabel->SetText(CurrencyTool::ToColorString(RequiredEnergy(), energy));
    });
    // Other equipment can change the fitness result, so the alert is worked out again.
    Resolve<ItemViewModel>().SelectedEquipment.Subscribe(UntilPopped(), [this] { UpdateRoundState(); });
    Arrive();
    Resolve<NavigationController>().PushFirstGuidePopupAsync();
    PageController::OnPush(parameters);
}

void CooperationReadyPageController::OnShow() {
    using MasterData::OccurCondition;
    PageController::OnShow();
    // Goes straight to ShowPanels(), because SetToggleState() could also play the check sound.
    ShowPanels(accompanyListToggle->IsOn());
    UpdateRoundState();
    // The exchange clears the flag before IsDue() is asked, so one request leads to one attempt.
    // If the flag is true but no offer is due, the flag still ends up false and the next OnShow()
    // offers nothing until it is set again.
    if (std::exchange(_cooperationVm->IsShopRecommendPop, false) && Recommendations::IsDue(OccurCondition::Cooperate))
        Recommendations::Offer(OccurCondition::Cooperate);
}

// Asks for the cooperation data as the page comes back; OnForeground() reads the same view model
// through Arrive().
Task<> CooperationReadyPageController::OnForegroundingAsync(std::string viewName) {
    return _cooperationVm->RequestCooperationData(false);
}

void CooperationReadyPageController::OnForeground(const std::string& viewName) {
    PageController::OnForeground(viewName);
    Arrive();
    accompanyDetail->UpdateFriendList();
    // The toggle keeps its value while another page is up, so no change event comes; its current
    // value is passed on by hand to set the panels.
    SetToggleState(accompanyListToggle->IsOn());
    UpdateRoundState();
    pageEquipmentDetail->UpdateForeground();
}

void CooperationReadyPageController::OnHid() {
    PageController::OnHid();
    pageEquipmentDetail->DeInitialize();
}

void CooperationReadyPageController::OnPop() {
    PageController::OnPop();
    _missionVm->RequestProgressMission();
}

// Shared by the push and the return from another page, and holds what may have changed in between.
// The 5 is fixed in the format and not taken from the round's data: a RemainCount of 3 reads
// "(3/5)".
void CooperationReadyPageController::Arrive() {
    _cooperationVm->SetTopMostUserData();
    remainCountLabel->SetText(Format("({0}/5)", _cooperationVm->RemainCount));
    supporterDetail->SetEquippedSupporters();
    AudioHelper::PlaySelectedMcBgm();
}

/// Sounds whenever the page is up, so also as it comes back from another page.
void CooperationReadyPageController::SetToggleState(bool isOn) {
    if (Pushed) AudioHelper::Play(Fx::fx_btn_check);
    ShowPanels(isOn);
}

/// The friends who come along, or else the gear and the supporters.
void CooperationReadyPageController::ShowPanels(bool isOn) {
    isOn ? accompanyListDetail->ShowDetail() : accompanyListDetail->Hide();
    isOn ? pageEquipmentDetail->Hide() : pageEquipmentDetail->Show();
    isOn ? supporterDetail->Hide() : supporterDetail->Show();
}

// Sets the user's status, then lets fitnessDetail both draw the comparison and return the alert.
// On None the alert object is hidden, though its label still gets a text. Runs on show, on return
// and on a change of equipment, so it must stay repeatable.
void CooperationReadyPageController::UpdateRoundState() {
    Resolve<StatusViewModel>().SetMyUserStatus();
    const ReadyPageAlertState alert = fitnessDetail->Show(Row()->GoalFishIndex, Row()->Difficulty);
    alertRoundStateObj->SetActive(alert != ReadyPageAlertState::None);
    alertRoundStateLabel->SetText(ReadyFitnessDetail::WarningText(alert));
}

// The order of the branches decides which obstacle the player hears of first: full gear, then a
// used-up count, then missing energy. With full gear and no rounds left, only the inventory offer
// appears and no pearls are asked for.
Task<> CooperationReadyPageController::OnClickStartFishing() {
    using State = CooperationViewModel::SinglePlayableState;
    const State state = _cooperationVm->CheckSinglePlayEnterState(RequiredEnergy());
    if (state == State::FullGear) {
        OfferInventoryRoom();
    } else if (!_cooperationVm->EnoughRemainCount()) {
        const PopupEndCode answer = co_await FlowNavigationHelper::WaitForHidePushPopup(
            Popup::ConsumeCurrency, {{"title", FromUI("SUI000134")},
                                     {"explain", FromSystemMessage("SSQ000039")},
                                     {"button_label", FromUI("SUI000674")},
                                     {"currency_type", CurrencyType::WhitePearl},
                                     {"price_amount", MasterData::Constants::COOPERATE_ADDITIONAL_COST}});
        // An answer other than Ok ends the handler with nothing requested, and the player stays on
        // this page.
        if (answer == PopupEndCode::Ok) co_await BeginRoundAsync(true);
    } else if (state == State::NotEnoughEnergy) {
        // This popup is not awaited, as nothing here depends on its answer.
        FlowNavigationHelper::WaitForHidePushLackCurrencyPopupAsync(FromUI("SUI000134"),
                                                                    FromSystemMessage("SSQ000000"));
    } else {
        co_await BeginRoundAsync(false);
    }
}

// The request is kept in a variable because it is needed twice: awaited for the response, then
// asked whether it failed.
Task<> CooperationReadyPageController::BeginRoundAsync(bool isUsePearl) {
    const auto request = _cooperationVm->RequestStageBegin(isUsePearl);
    const auto response = co_await request;
    // Leaving here on failure keeps pearls, missions, page and music as they were. The steps below
    // must therefore stay behind this test.
    if (request.IsError()) co_return;
    // The balance is set to the remainder the response reports, not reduced by the price, so the
    // same line serves rounds begun with and without pearls.
    _playerVm->UpdateCurrency(CurrencyType::WhitePearl, response.remain_pearl);
    _missionVm->AddMissionProgress(MasterData::MissionType::PlayCooperate, 1);
    _missionVm->RequestAllMissionUpdate();
    FlowNavigationHelper::PushPage(Page::FightingCooperation, {{"mode", FightingMode::Cooperation}}, false,
                                   TransitionType::LoadingPage);
    // Pairs with the start of the music in Arrive(), which plays it again when the page returns to
    // the foreground.
    AudioHelper::StopSelectedMcBgm();
}

}  // namespace Lurewick
