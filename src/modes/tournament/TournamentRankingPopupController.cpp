/*
 * Shows tournament rankings in a popup with a tab per season. When the popup is pushed it deals
 * the seasons out to its tabs, and a tab that turns on passes a zero-based index to the tab sheet.
 * The sheet sets the headings, asks the view model for that season's rows and fills the list.
 * RequestEndAction runs the other way: the sheet calls it around the request so that the popup can
 * lock and unlock its controls. It is called without a test, so it has to be assigned before the
 * first season is shown.
 */
#include "BaseFrame/Utility/TextExtension.h"
#include "engine/core/Lists.h"
#include "engine/ui/Toggle.h"
#include "kit/ViewKit.h"
#include "modes/tournament/TournamentWidgets.h"
#include "state/avatar/AvatarThumbnailGenerator.h"

namespace Lurewick {

using LocalizeHelper::FromUI;
using MasterData::TournamentState;
using Packet::Common::TournamentRankData;

/// The tab of one season.
class TournamentRankingTabToggle : public Component {
    COMPONENT(TournamentRankingTabToggle);

public:
    Ref<Toggle> toggle;
    /// The caption of the chosen look and that of the plain one.
    std::vector<Ref<Text>> tabToggleNameLabel;
};
DESCRIBE(TournamentRankingTabToggle, Component) { BIND(toggle, tabToggleNameLabel); }

/// The ranking of one season: the running round's, or an earlier season's final.
class TournamentRankingPopupTabSheetController : public TabSheetController {
    COMPONENT(TournamentRankingPopupTabSheetController);

public:
    using TabSheetController::OnChangedTab;
    // Tab indices start at 0 and seasons at 1, so index 0 is season 1.
    void OnChangedTab(int index) override { ShowSeasonAsync(index + 1); }

    /// False while a ranking is being fetched, and true after that.
    std::function<void(bool)> RequestEndAction;

private:
    void OnPop() override;
    Task<> ShowSeasonAsync(int season);
    void ShowHeadings(bool isCurrent);
    void SetRankDatas(const std::vector<TournamentRankData>& rows);

    Ref<Text> tournamentTitleLabel, tournamentMyRoundRankLabel;
    Ref<RecyclingList> loopScrollRect;
    Ref<GameObject> emptyListObj, myRankAreaObj;
    Ref<TournamentRankingCellController> myRankCell;
    Inject<TournamentViewModel> _tournamentVm;
    // The season on show, counted from 1. At 0 nothing is shown yet, so the first request after a
    // push never counts as a repeat.
    int _seasonIndex = 0;
};

DESCRIBE(TournamentRankingPopupTabSheetController, TabSheetController) {
    BIND(tournamentTitleLabel, tournamentMyRoundRankLabel, loopScrollRect, emptyListObj, myRankAreaObj, myRankCell);
}

void TournamentRankingPopupTabSheetController::OnPop() {
    TabSheetController::OnPop();
    // Without this, reopening the popup on the same season would look like a repeat, and the
    // cleared list would not be fetched again.
    _seasonIndex = 0;
    loopScrollRect->ClearCells();
}

Task<> TournamentRankingPopupTabSheetController::ShowSeasonAsync(int season) {
    // Stores the new season and compares the old one in a single step, so choosing the season
    // already on show ends here. The store must come before ShowHeadings, which reads
    // _seasonIndex.
    if (std::exchange(_seasonIndex, season) == season) co_return;
    if (Pushed) AudioHelper::Play(Fx::fx_btn_tap);
    const bool isCurrent = season == _tournamentVm->TournamentSeason;
    ShowHeadings(isCurrent);

    // A negative index stands for the final. An earlier season gets -1 directly, and the current
    // season falls back to the final too if RunningRoundIndex returns a negative number.
    const int running = isCurrent ? RunningRoundIndex(_tournamentVm->TournamentState) : -1;
    RequestEndAction(false);
    co_await _tournamentVm
        ->RequestTournamentRankData(season, running < 0 ? TournamentState::Final : TournamentRounds[running])
        .OnSuccess(this, [this](const auto& response) { SetRankDatas(response.rank_data); });
    RequestEndAction(true);
}

void TournamentRankingPopupTabSheetController::ShowHeadings(bool isCurrent) {
    const std::string round =
        TournamentViewModel::GetRoundString(_tournamentVm->GetNowTournamentStageRow()->TournamentType);
    tournamentTitleLabel->SetText(Format(FromUI("SUI000646"), _seasonIndex) + " " +
                                  Format(FromUI("SUI000662"), AddTag(round, "color", "#8EC841")));
    // The player's own row belongs to the running season, so its area is hidden for an earlier
    // one, though the cell is still filled below.
    myRankAreaObj->SetActive(isCurrent);
    // An earlier season's standing is that of its final.
    tournamentMyRoundRankLabel->SetText(
        Format(FromUI("SUI000663"), isCurrent ? TournamentViewModel::GetRoundString(_tournamentVm->UserTournamentState)
                                              : TournamentViewModel::GetRoundString(TournamentState::Final)));
    myRankCell->SetUser(_tournamentVm->MyTournamentPlayUserModel);
    myRankCell->SetMyRank();
}

void TournamentRankingPopupTabSheetController::SetRankDatas(const std::vector<TournamentRankData>& rows) {
    // The rows are sorted here, so the list does not depend on the order in which the response
    // holds them.
    const auto models = Lists::Map(Lists::SortedBy(rows, &TournamentRankData::rank),
                                   [](const auto& row) { return std::make_shared<TournamentRankUserModel>(row); });
    for (const auto& model : models) AvatarThumbnailGenerator::TryGenerate(model->UserSn, model->AvatarModel);
    emptyListObj->SetActive(models.empty());
    loopScrollRect->Show(models);
}

/// A tab for each season so far. Nothing answers while a ranking is being fetched.
class TournamentRankingPopupController : public PopupController {
    COMPONENT(TournamentRankingPopupController);

    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnClickClose() override;
    void SetUnlocked(bool isUnlocked);

    Ref<TournamentRankingPopupTabSheetController> rankingtabSheet;
    std::vector<Ref<TournamentRankingTabToggle>> tabToggles;
    /// Of the first tab. Once the tabs run out, the oldest seasons give up theirs.
    int _firstSeason = 1;
};

DESCRIBE(TournamentRankingPopupController, PopupController) { BIND(rankingtabSheet, tabToggles); }

void TournamentRankingPopupController::OnCreate() {
    PopupController::OnCreate();
    rankingtabSheet->RequestEndAction = [this](bool isUnlocked) { SetUnlocked(isUnlocked); };
    for (int i = 0; i < std::ssize(tabToggles); ++i) {
        tabToggles[i]->toggle->OnValueChanged.Subscribe(this, [this, i](bool isOn) {
            // Turning one tab on turns another off, and the off event is ignored. _firstSeason is
            // read at the time of the tap because each push may change it: with _firstSeason 3,
            // tab 1 passes index 3, which is season 4.
            if (isOn) rankingtabSheet->OnChangedTab(_firstSeason + i - 1);
        });
    }
}

void TournamentRankingPopupController::OnPush(Parameters parameters) {
    const int current = Resolve<TournamentViewModel>().TournamentSeason;
    // With 5 tabs and season 7 the first tab is season 3; with season 2 the sum gives -2, which is
    // raised to 1. The cast keeps the subtraction signed.
    _firstSeason = std::max(current - static_cast<int>(tabToggles.size()) + 1, 1);
    for (int season = _firstSeason; const auto& tab : tabToggles) {
        tab->SetActive(season <= current);
        // Set without notifying, so that preparing the tabs starts no request. The call at the end
        // of this method makes the only one.
        tab->toggle->SetIsOnWithoutNotify(season == current);
        // The increment sits in this line, so whatever needs this tab's own season has to stand
        // above it.
        const std::string name = Format(LocalizeHelper::FromName("SNA_TOURNAMENT_001"), season++);
        for (const auto& label : tab->tabToggleNameLabel) label->SetText(name);
    }
    PopupController::OnPush(parameters);
    rankingtabSheet->OnChangedTab(current - 1);
}

void TournamentRankingPopupController::SetUnlocked(bool isUnlocked) {
    // The back key's state also serves as the lock flag that OnClickClose reads.
    SetActiveBackKey(isUnlocked);
    _closeButton->SetInteractable(isUnlocked);
    for (const auto& tab : tabToggles) tab->toggle->SetInteractable(isUnlocked);
}

void TournamentRankingPopupController::OnClickClose() {
    if (!IsActiveBackKey()) return;
    AudioHelper::Play(Fx::fx_btn_cancel);
    PopupController::OnClickClose();
}

}  // namespace Lurewick
