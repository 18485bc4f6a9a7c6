/*
 * Shows the player's standing in the running season or, while results are being calculated, the
 * time until that should be done. UpdateRankInfo reads the state, stores it in _isCalculateRank
 * and fills the labels; OnNext renews only the countdown until the state changes, then runs the
 * full update. ShowCountdown goes by the stored flag, so the flag has to be set before it is
 * called.
 */
#include "screens/ranking/MatchRankDetail.h"

#include "BaseFrame/UI/Images.h"
#include "BaseFrame/Utility/TextExtension.h"
#include "MasterData/MatchTables.h"
#include "kit/ColorHelper.h"
#include "kit/ViewKit.h"
#include "online/NetworkService.h"
#include "online/TimeTool.h"
#include "state/ModeGates.h"
#include "state/match/MatchViewModel.h"
#include "state/match/RankingUtil.h"

namespace Lurewick {

DESCRIBE(MatchRankDetail, SubViewController) {
    BIND(onNormalObj, onCalculateObj, tierImage, tierLabel, rankPointLabel, rankLabel, winRateLabel, remainTimeLabel,
         onCalculateRemainTimeLabel, rankButton);
}

void MatchRankDetail::OnCreate() {
    SubViewController::OnCreate();
    OnClick(rankButton, this, Fx::fx_btn_sub, &Self::RankButton_Click);
}

void MatchRankDetail::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    UpdateRankInfo();
}

void MatchRankDetail::UpdateRankInfo() {
    _isCalculateRank = _matchVm->IsCalculateMatchResult();
    onCalculateObj->SetActive(_isCalculateRank);
    onNormalObj->SetActive(!_isCalculateRank);
    ShowCountdown();
    // During the calculation MyUserMatchModel is not read, and the labels below keep their last
    // contents.
    if (_isCalculateRank) return;

    const UserMatchModel& me = *_matchVm->MyUserMatchModel;
    const auto* tier =
        MasterData::Rank::Manager.Find([&](const MasterData::Rank* row) { return row->RankType == me.RankType; });
    // A rank type without a table row gives an empty sprite name instead of a null dereference.
    tierImage->SetSpriteName(tier ? tier->IconName : "");
    tierLabel->SetText(me.RankName);
    rankLabel->SetText(RankingUtil::PlaceString(me.Rank, "35", ColorHelper::RankColorCode));
    winRateLabel->SetText(Format("{0}{1} ({2:P0})", me.WinCount, LocalizeHelper::FromUI("SUI000015"), me.WinRate));
    rankPointLabel->SetText(std::to_string(me.RankPoint));
}

void MatchRankDetail::OnNext() {
    // Compares the stored state with the current one, so both the start and the end of the
    // calculation rebuild the view.
    if (_isCalculateRank != _matchVm->IsCalculateMatchResult()) return UpdateRankInfo();
    ShowCountdown();
}

void MatchRankDetail::ShowCountdown() {
    if (_isCalculateRank) {
        const TimeSpan left =
            _matchVm->EndSeasonDate.AddHours(MatchViewModel::MatchCalculateHour) - NetworkService::Now();
        // Held at zero, so the label does not run into negative times if the calculation outlasts
        // its planned hours.
        onCalculateRemainTimeLabel->SetText(TimeTool::ToHHmmss(std::max(left, TimeSpan::Zero())));
    } else {
        remainTimeLabel->SetText(TimeTool::ToDDdHHmmss(_matchVm->RemainTime()));
    }
}

void MatchRankDetail::RankButton_Click() {
    // Asks for the current state, since the stored flag can be older than the last OnNext.
    if (_matchVm->IsCalculateMatchResult()) {
        ModeGates::ProcessNoAdmittance(LocalizeHelper::FromSystemMessage("SSE000020"));
    } else {
        FlowNavigationHelper::PushPage(Page::MatchRanking);
    }
}

}  // namespace Lurewick
