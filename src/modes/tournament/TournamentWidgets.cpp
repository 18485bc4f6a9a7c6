/*
 * Provides what the tournament's screens share: the mapping from a state to a round's icon and
 * index, the notice that a round is over, and the line of a ranking. A line is filled by SetUser,
 * which a list reaches through SetupCell. SetMyRank and SetMyState then overwrite parts of that
 * line, so they have to follow SetUser.
 */
#include "modes/tournament/TournamentWidgets.h"

#include "BaseFrame/Utility/TextExtension.h"
#include "kit/ViewKit.h"
#include "modes/ContestDetails.h"
#include "state/PlayerViewModel.h"

namespace Lurewick {

using LocalizeHelper::FromUI;
using MasterData::TournamentState;

// Numbers count from 1 with three digits: SemiFinal is entry 1 and gives lwk_icon_rankticket002. A
// calculation state is not in TournamentRounds and gives the empty string.
std::string TournamentRoundIcon(TournamentState round) {
    const auto found = std::ranges::find(TournamentRounds, round);
    if (found == TournamentRounds.end()) return {};
    return Format("lwk_icon_rankticket{0:000}", static_cast<int>(found - TournamentRounds.begin()) + 1);
}

int RunningRoundIndex(TournamentState state) {
    if (state == TournamentState::None || state == TournamentState::FinalResult) return -1;
    // GetTournamentState leads a calculation back to its round. The result must be in
    // TournamentRounds, as a failed search would yield 3, the end position.
    return std::ranges::find(TournamentRounds, TournamentViewModel::GetTournamentState(state)) -
           TournamentRounds.begin();
}

Task<> AnnounceRoundOverAsync() {
    co_await FlowNavigationHelper::WaitForHidePushPopup(
        Popup::Message,
        {{"title", FromUI("SUI000134")}, {"explain", LocalizeHelper::FromSystemMessage("SSC000074")}, {"ok", true}});
}

Task<> LeaveFinishedRoundAsync() {
    // Set before the notice opens, so the view model has already left the round while the player
    // reads.
    Resolve<TournamentViewModel>().SetForceCalcState();
    co_await AnnounceRoundOverAsync();
    FlowNavigationHelper::GoBackHome(TransitionType::LoadingPage);
}

DESCRIBE(TournamentRankingCellController, ListCell) {
    BIND(rankLabel, rankObjs, clubNameLabel, nameLabel, mainConditionLabel, subConditionLabel);
    // Not every layout has these, hence the null check in OnCreate and the use of SetActiveSafe.
    BIND_OPTIONAL(detailButton, safeObj, dangerObj);
}

void TournamentRankingCellController::OnCreate() {
    if (detailButton) OnClick(detailButton, this, Fx::fx_btn_common, &Self::OnClickDetailButton);
}

void TournamentRankingCellController::SetupCell(int index, const std::any& content) {
    // The pointer form of any_cast yields null for content of another type instead of throwing.
    const auto* model = std::any_cast<TournamentRankUserModelPtr>(&content);
    SetUser(model ? *model : nullptr);
}

void TournamentRankingCellController::SetUser(TournamentRankUserModelPtr model) {
    _tournamentRankUserModel = model;
    // A null model is remembered, but the texts of the previous one stay.
    if (!model) return;
    clubNameLabel->SetText(model->ClubName.empty() ? FromUI("SUI000320") : model->ClubName);
    nameLabel->SetText(model->NickName);
    nameLabel->SetColor(HexadecimalToColor(IsMine() ? "FFE100" : "FFFFFF"));
    const auto [main, sub] = _tournamentVm->GetRecordString(*model);
    mainConditionLabel->SetText(main);
    subConditionLabel->SetText(sub);
    // A reused cell may still carry a mark; SetMyState sets the right one afterwards.
    SetActiveSafe(safeObj, false);
    SetActiveSafe(dangerObj, false);

    const bool isRanked = model->Rank >= 1;
    // A rank below 1 means unranked: no badge, a dash for the number and no detail button.
    ShowRank(std::max(model->Rank, 0), isRanked ? std::to_string(model->Rank) : "-");
    SetActiveSafe(detailButton, isRanked && !IsMine());
}

bool TournamentRankingCellController::IsMine() const {
    return _tournamentRankUserModel && _tournamentRankUserModel->UserSn == Resolve<PlayerViewModel>().UserSerialNumber;
}

void TournamentRankingCellController::ShowRank(int badgeRank, const std::string& text) {
    const int badges = static_cast<int>(rankObjs.size());
    // Ranks past the last badge share it: with four badges, rank 7 is cut to 4 and lights index 3.
    // Rank 0 matches no index.
    for (int i = 0; i < badges; ++i) rankObjs[i]->SetActive(i + 1 == std::min(badgeRank, badges));
    rankLabel->SetText(text);
}

void TournamentRankingCellController::SetMyRank() {
    if (!IsMine() || _tournamentRankUserModel->Rank < 1) return;
    ShowRank(0, Format("{0}\n{1}%", FromUI("SUI000653"), _tournamentRankUserModel->TournamentRankingPercent));
}

// Needs a model from SetUser. A lower percentile is better and the limit itself still counts: with
// a limit of 30, 30 is safe and 31 is in danger.
void TournamentRankingCellController::SetMyState() {
    if (_tournamentRankUserModel->Rank < 1) return;
    const bool isSafe =
        _tournamentRankUserModel->TournamentRankingPercent <= _tournamentVm->GetNowTournamentStageRow()->RankingPercent;
    SetActiveSafe(safeObj, isSafe);
    SetActiveSafe(dangerObj, !isSafe);
    SetMyRank();
}

void TournamentRankingCellController::OnClickDetailButton() { OpenRankedPlayer(_tournamentRankUserModel->UserSn); }

}  // namespace Lurewick
