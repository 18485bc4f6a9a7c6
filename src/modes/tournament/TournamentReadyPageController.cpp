/*
 * Runs the page from which a tournament play is started. Its sub-views read the shared
 * TournamentViewModel, and RefreshPage has them redraw when the page returns to the foreground or
 * the equipment changes. A time check runs from push or foreground until background or pop,
 * updating the remaining time and closing the start when too little is left. A click on start goes
 * through the free-play check and, for a paid play without a ticket, the purchase offer, then asks
 * the server for the start and opens the fight.
 */
#include "BaseFrame/UI/Images.h"
#include "BaseFrame/Utility/TextExtension.h"
#include "MasterData/Constants.h"
#include "MasterData/FishTables.h"
#include "kit/FishUnitTool.h"
#include "kit/TimeCheckHelper.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "modes/ContestDetails.h"
#include "modes/ReadyFitnessDetail.h"
#include "modes/broadcast/FishingReadyDetails.h"
#include "modes/tournament/TournamentWidgets.h"
#include "online/TimeTool.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/StatusViewModel.h"
#include "state/avatar/AvatarImageController.h"
#include "state/avatar/AvatarViewModel.h"
#include "state/fight/FightingTypes.h"
#include "state/mission/MissionViewModel.h"
#include "state/notice/NoticeViewModel.h"

namespace Lurewick {

using namespace LocalizeHelper;
using MasterData::CurrencyType;

/// The player's standing and best play in the running round.
class TournamentRankDetail : public SubViewController {
    COMPONENT(TournamentRankDetail);

public:
    void UpdateRankInfo();
    void SetRemainTimeLabel(const std::string& text) { remainTimeLabel->SetText(text); }

private:
    /// A number and its unit.
    using Record = std::pair<std::string, std::string>;

    std::array<Record, 2> Records() const;

    Ref<AtlasImage> tournamentImage;
    Ref<Text> tournamentName, remainTimeLabel, rankLabel;
    std::vector<Ref<Text>> recordLabel, recordUnitLabel;
    Inject<TournamentViewModel> _tournamentVm;
};

DESCRIBE(TournamentRankDetail, SubViewController) {
    BIND(tournamentImage, tournamentName, remainTimeLabel, rankLabel, recordLabel, recordUnitLabel);
}

// Redraws the standing but not the remaining time, which the page sets through SetRemainTimeLabel
// as the time check runs. The view model must already hold a current stage row and the player's
// model, as both are dereferenced.
void TournamentRankDetail::UpdateRankInfo() {
    const MasterData::TournamentState round = _tournamentVm->GetNowTournamentStageRow()->TournamentType;
    tournamentImage->SetSpriteName(TournamentRoundIcon(round));
    tournamentName->SetText(TournamentViewModel::GetRoundString(round));

    const TournamentPlayUserModel& me = *_tournamentVm->MyTournamentPlayUserModel;
    // The cast cuts off the fraction, so 12.9 is shown as 12.
    const std::string percent = std::to_string(static_cast<int>(me.TournamentRankingPercent));
    // Rank 0 means that there is no rank yet, and a dash replaces the percentage. The size tag
    // lies inside the colour tag, and the percent sign stays outside both.
    rankLabel->SetText(me.Rank == 0 ? "-"
                                    : FromUI("SUI000653") + " " +
                                          AddTag(AddTag(percent, "size", "35"), "color", "#437ee2") + "%");
    // The index moves on only in the second statement, so a number and its unit land at the same
    // position. Both label lists need at least two entries, or at() throws.
    for (std::size_t i = 0; const auto& [number, unit] : Records()) {
        recordLabel.at(i)->SetText(number);
        recordUnitLabel.at(i++)->SetText(unit);
    }
}

// Picks two figures to suit the goal of the round, with the goal's own measure first. A count
// goal, for example, gives the number of fish and then their total weight. A goal type without a
// case gives two pairs of empty strings, which blank the labels.
std::array<TournamentRankDetail::Record, 2> TournamentRankDetail::Records() const {
    using enum MasterData::GoldBadgeRequire;
    const auto length = [](float metres) {
        return Record(FishUnitTool::ToFishLengthString(metres, false), FishUnitTool::ToFishLengthUnit());
    };
    const auto weight = [](float kg) {
        return Record(FishUnitTool::ToWeightString(kg, false), FishUnitTool::ToWeightUnit());
    };
    const TournamentPlayUserModel& me = *_tournamentVm->MyTournamentPlayUserModel;
    switch (_tournamentVm->GetNowTournamentStageRow()->GoalConditionType) {
        case GoalFishLength: return {length(me.FishLength), weight(me.FishWeight)};
        case GoalFishCounts:
            return {Record(std::to_string(me.FishCount), FromUI("SUI000629")), weight(me.FishTotalWeight)};
        case GoalFishSumweight: return {weight(me.FishTotalWeight), length(me.FishTotalLength)};
        case GoalFishSumlength: return {length(me.FishTotalLength), weight(me.FishTotalWeight)};
        default: return {};
    }
}

/// The round's goal, and how the player measures up to it.
class TournamentReadyInfoDetail : public SubViewController {
    COMPONENT(TournamentReadyInfoDetail);

public:
    // Fills in the goal texts and also returns the alert state from the fitness detail, which
    // RefreshPage hands on to the ticket detail.
    ReadyPageAlertState ChangeInfo() {
        const MasterData::TournamentStage* stage = _tournamentVm->GetNowTournamentStageRow();
        goalGuideText->SetText(_tournamentVm->GetRoundNameString(stage->TournamentType) + " " + FromUI("SUI000156"));
        goalText->SetText(_tournamentVm->GetConditionString());
        // GoalFishId has to name a row of the fish table, since the result is dereferenced at
        // once.
        targetFishText->SetText(FromName(MasterData::Fish::Manager.GetItemByIndex(stage->GoalFishId)->NameTerm));
        return fitnessDetail->Show(stage->GoalFishId, stage->RequireFishingPower);
    }

private:
    Ref<Text> goalGuideText, goalText, targetFishText;
    Ref<ReadyFitnessDetail> fitnessDetail;
    Inject<TournamentViewModel> _tournamentVm;
};
DESCRIBE(TournamentReadyInfoDetail, SubViewController) { BIND(goalGuideText, goalText, targetFishText, fitnessDetail); }

// Adds nothing to ContestEquipmentDetail except a component type of its own for the page to bind.
class TournamentReadyEquipmentDetail : public ContestEquipmentDetail {
    COMPONENT(TournamentReadyEquipmentDetail);
};
DESCRIBE(TournamentReadyEquipmentDetail, ContestEquipmentDetail) {}

/// The place of one rival, which may be empty.
class TournamentRivalCell : public Component {
    COMPONENT(TournamentRivalCell);

public:
    // A null model shows the empty look and hides the data.
    void SetData(TournamentPlayUserModelPtr model, Color background) {
        DataObj->SetActive(model != nullptr);
        EmptyObj->SetActive(!model);
        // The Box is optional, and a cell without one simply gets no background colour.
        if (auto* box = DataObj->GetComponent<Box>()) box->SetFillColor(background);
        // The move stays last because the lines above still test the model.
        DataObj->SetUser(std::move(model));
    }

private:
    Ref<TournamentRankingCellController> DataObj;
    Ref<GameObject> EmptyObj;
};
DESCRIBE(TournamentRivalCell, Component) { BIND(DataObj, EmptyObj); }

/// The entrants who will be shown beside the player.
class TournamentRivalInfo : public SubViewController {
    COMPONENT(TournamentRivalInfo);

public:
    /// The rows alternate their colour.
    void UpdateRivalInfo() {
        // Cells beyond the number of rivals receive null and show as empty, and rivals beyond the
        // number of cells are left out. With 3 rivals and 5 cells, the last two cells are empty.
        const auto& rivals = Resolve<TournamentViewModel>().OtherUserModelList;
        for (std::size_t i = 0; i < rivalCell.size(); ++i)
            rivalCell[i]->SetData(i < rivals.size() ? rivals[i] : nullptr, i % 2 == 0 ? evenRowColor : oddRowColor);
    }

private:
    std::vector<Ref<TournamentRivalCell>> rivalCell;
    Color evenRowColor, oddRowColor;
};
DESCRIBE(TournamentRivalInfo, SubViewController) { BIND(rivalCell, evenRowColor, oddRowColor); }

/// The last screen before a play in the running round, which costs a ticket.
class TournamentReadyPageController : public PageController {
    COMPONENT(TournamentReadyPageController);

public:
    std::string GetNavigationName() override { return FromUI("SUI000655"); }

private:
    /// A play must be over before the round is.
    static constexpr double LimitStartRemainTime = 300;
    static constexpr int FreePlaysPerDay = MasterData::Constants::TOURNAMENT_ENERGY_FREE_COUNT;

    void OnCreate() override;
    Task<> OnPrepareAsync(Parameters parameters) override;
    void OnPush(Parameters parameters) override;
    void OnShow() override;
    void OnForeground(const std::string& viewName) override;
    void OnBackground(const std::string& viewName) override;
    void OnPop() override;

    void RefreshPage();
    void CheckTournamentTime();
    // Takes the same key and owner that CheckTournamentTime registers with, so the two have to
    // change together.
    void StopTournamentTime() { TimeCheckHelper::RemoveTimeCheckEvent(TournamentViewModel::TimeCheckKey, this); }
    void Next(double remainSeconds);
    Task<> ClickStartTournamentButton();
    Task<> BuyTicketsAsync();
    void ToDirectFightingPage();

    Ref<Text> rivalRankGuideLabel;
    Ref<TournamentRankDetail> rankDetail;
    Ref<TournamentReadyInfoDetail> infoDetail;
    Ref<TournamentRivalInfo> rivalInfo;
    Ref<FishingReadyGoalFishDetail> goalFishDetail;
    Ref<FreeTicketInfoDetail> freeTicketTicketInfoDetail;
    Ref<SupporterListDetail> supporterDetail;
    Ref<TournamentReadyEquipmentDetail> tournamentReadyEquipmentDetail;
    Ref<Button> doNotStartButton;
    Ref<AvatarImageController> avatarImageController;
    Inject<TournamentViewModel> _tournamentVm;
    Inject<StatusViewModel> _statusVm;
};

DESCRIBE(TournamentReadyPageController, PageController) {
    BIND(rivalRankGuideLabel, rankDetail, infoDetail, rivalInfo, goalFishDetail, freeTicketTicketInfoDetail,
         supporterDetail, tournamentReadyEquipmentDetail, doNotStartButton, avatarImageController);
}

void TournamentReadyPageController::OnCreate() {
    PageController::OnCreate();
    freeTicketTicketInfoDetail->SetFreeTicketData(
        CurrencyType::TournamentEnergy, CurrencyType::TournamentEnergyFree, [this] { ClickStartTournamentButton(); },
        FreePlaysPerDay);
    // Stands in for the start button once Next has closed it, and answers a click with a headline
    // instead of a play.
    OnClick(doNotStartButton, this, Fx::fx_btn_main,
            [] { Resolve<HeadlineController>().AddHeadline(FromSystemMessage("SSE000070")); });
}

// The task of the goal fish detail becomes the page's own preparation. OnPop undoes it with
// DeInitialize.
Task<> TournamentReadyPageController::OnPrepareAsync(Parameters parameters) {
    return goalFishDetail->PrepareAsync(_tournamentVm->TargetFishIndex());
}

void TournamentReadyPageController::OnPush(Parameters parameters) {
    PageController::OnPush(parameters);
    // Opens the start again, since Next only ever closes it and an earlier visit may have left it
    // closed. This has to come before CheckTournamentTime, which may close it again straight away.
    freeTicketTicketInfoDetail->SetEnableStartButton(true);
    doNotStartButton->SetActive(false);
    freeTicketTicketInfoDetail->SubscribeCurrencyValue(Resolve<PlayerViewModel>().TournamentEnergy());
    Resolve<ItemViewModel>().SelectedEquipment.Subscribe(UntilPopped(), [this] { RefreshPage(); });
    tournamentReadyEquipmentDetail->ShowEquipment(MasterData::WorldType::Tournament);
    avatarImageController->Setup(Resolve<AvatarViewModel>().MyAvatar);
    Resolve<NoticeViewModel>().SetNewTargetFishState(false);
    rivalRankGuideLabel->SetText(
        Format(FromUI("SUI000657"),
               TournamentViewModel::GetRoundString(_tournamentVm->GetNowTournamentStageRow()->TournamentType)));
    AudioHelper::PlaySelectedMcBgm();
    CheckTournamentTime();
}

void TournamentReadyPageController::OnShow() {
    PageController::OnShow();
    freeTicketTicketInfoDetail->SetPlayForFreeCount(_tournamentVm->PlayForFreeCount);
}

void TournamentReadyPageController::OnForeground(const std::string& viewName) {
    PageController::OnForeground(viewName);
    // Registers the time check that OnBackground removed and brings the remaining time up to date
    // at once.
    CheckTournamentTime();
    tournamentReadyEquipmentDetail->UpdateForeground();
    RefreshPage();
    AudioHelper::PlaySelectedMcBgm();
}

void TournamentReadyPageController::OnBackground(const std::string& viewName) {
    PageController::OnBackground(viewName);
    // Keeps the time check from acting on this page, or leaving it at the end of the round, while
    // another view covers it.
    StopTournamentTime();
}

void TournamentReadyPageController::OnPop() {
    PageController::OnPop();
    goalFishDetail->DeInitialize();
    Resolve<MissionViewModel>().RequestProgressMission();
    // Both callbacks capture this page, so they must not stay registered after it is popped.
    StopTournamentTime();
}

void TournamentReadyPageController::RefreshPage() {
    _statusVm->SetMyUserStatus();
    // ChangeInfo runs first, as the argument, so the goal texts are redrawn before the ticket
    // detail receives the alert state.
    freeTicketTicketInfoDetail->CheckAlertState(infoDetail->ChangeInfo());
    rivalInfo->UpdateRivalInfo();
    rankDetail->UpdateRankInfo();
    supporterDetail->SetEquippedSupporters();
}

void TournamentReadyPageController::CheckTournamentTime() {
    // Without a tournament state there is nothing to count down, so no callback is added and the
    // label is left as it is.
    if (_tournamentVm->TournamentState == MasterData::TournamentState::None) return;
    // The first callback passes the remaining seconds to Next, and the second handles the end of
    // the round.
    TimeCheckHelper::AddTimeCheckEvent(
        TournamentViewModel::TimeCheckKey, this, [this](double seconds) { Next(seconds); },
        [this] {
            // Closed before leaving begins, because leaving is asynchronous and the button could
            // otherwise still be pressed meanwhile.
            freeTicketTicketInfoDetail->SetEnableStartButton(false);
            LeaveFinishedRoundAsync();
        });
    // Sets the label and the buttons now instead of waiting for the first callback.
    Next(_tournamentVm->RemainSeconds());
}

void TournamentReadyPageController::Next(double remainSeconds) {
    // The label stops at zero even if the remaining time has gone negative.
    rankDetail->SetRemainTimeLabel(TimeTool::ToDDdHHmmss(TimeSpan::FromSeconds(std::max(remainSeconds, 0.0))));
    // At exactly 300 seconds a play may still start, and at 299 the start closes. Nothing here
    // opens it again, so a later call with more time left would not bring the button back.
    if (remainSeconds >= LimitStartRemainTime) return;
    freeTicketTicketInfoDetail->SetEnableStartButton(false);
    doNotStartButton->SetActive(true);
}

Task<> TournamentReadyPageController::ClickStartTournamentButton() {
    AudioHelper::Play(Fx::fx_btn_main);
    const bool isFree = freeTicketTicketInfoDetail->IsFreeSelected();
    const bool hasTicket = freeTicketTicketInfoDetail->IsEnoughCurrency();
    // A free play is refused when the daily count is used up or the ticket is lacking. If both
    // hold, the message about the used-up count wins. A paid play passes this test even without a
    // ticket, and is then offered a purchase.
    if (const bool isUsedUp = _tournamentVm->PlayForFreeCount >= FreePlaysPerDay; isFree && (isUsedUp || !hasTicket)) {
        FlowNavigationHelper::PushPopup(Popup::Message,
                                        {{"explain", FromSystemMessage(isUsedUp ? "SSE000075" : "SSE000074")}});
        co_return;
    }
    // The start is asked for whatever came of the offer: the server says so if there is still no ticket.
    if (!hasTicket) co_await BuyTicketsAsync();
    // The request takes whether the play is paid for, hence the negation. The handler is tied to
    // the page's stay on the stack, so a late answer does not open a fight after the page is
    // popped.
    _tournamentVm->RequestTournamentStart(!isFree).OnSuccess(UntilPopped(), [this] { ToDirectFightingPage(); });
}

// Returns in the same way whether or not anything was bought, and the caller does not look at the
// ticket count again.
Task<> TournamentReadyPageController::BuyTicketsAsync() {
    // The type and the amount of one price carry the same number, 02 for the free currency and 01
    // for the paid one, and must be kept in pairs.
    const TicketBuyModel offer{
        .CurrencyType = CurrencyType::TournamentEnergy,
        .SpriteName = "lwk_icon_shop_tournament_ticket01",
        .FreeCurrencyType = MasterData::Constants::TOURNAMENT_ENERGY_PRICE_TYPE_02,
        .PayCurrencyType = MasterData::Constants::TOURNAMENT_ENERGY_PRICE_TYPE_01,
        .FreeBuyPrice = MasterData::Constants::TOURNAMENT_ENERGY_PRICE_AMOUNT_02,
        .PayBuyPrice = MasterData::Constants::TOURNAMENT_ENERGY_PRICE_AMOUNT_01,
        .TicketLimitBuyCountForFp = MasterData::Constants::TOURNAMENT_ENERGY_FP_BUY_COUNT,
        .TicketBuyCountForFp = _tournamentVm->TicketBuyCountForFp,
        .EnergyBuyPacket = [](bool isPay) {
            // The view model is resolved when the purchase is made. The lambda captures nothing,
            // so the offer holds no reference to this page.
            return TicketBuyModel::Accepted(Resolve<TournamentViewModel>().RequestBuyTicket(isPay));
        }};
    // Waits until the popup is hidden, and rechecks the ticket label only if it ended with Ok.
    if (co_await FlowNavigationHelper::WaitForHidePushPopup(Popup::TicketBuy, {{"model", offer}}) == PopupEndCode::Ok)
        freeTicketTicketInfoDetail->CheckTicketAmountLabel();
}

void TournamentReadyPageController::ToDirectFightingPage() {
    // The flag and the supporter are set before the push, so they are in place when the fight page
    // opens.
    _tournamentVm->IsShowEntryMention = true;
    _tournamentVm->SetMySupporter();
    FlowNavigationHelper::PushPage(Page::FightingTournament, {{"mode", FightingMode::Tournament}}, false,
                                   TransitionType::LoadingPage);
    // Ends the music that OnPush and OnForeground start.
    AudioHelper::StopSelectedMcBgm();
}

}  // namespace Lurewick
