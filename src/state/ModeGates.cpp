/*
 * Asks each mode's view model whether the player may enter now, and turns a refusal into something
 * the player can read before giving false. Match and cooperation refuse in a message popup through
 * ProcessNoAdmittance, the tournament in a headline. Nothing is kept here, so the answer holds
 * only for the moment of the call.
 */
#include "state/ModeGates.h"

#include "MasterData/EpisodeTables.h"
#include "engine/core/Format.h"
#include "kit/FlowNavigationHelper.h"
#include "kit/LocalizeHelper.h"
#include "kit/hud/HeadlineController.h"
#include "state/cooperation/CooperationViewModel.h"
#include "state/match/MatchViewModel.h"
#include "state/tournament/TournamentViewModel.h"

namespace Lurewick::ModeGates {
namespace {

using namespace LocalizeHelper;

std::string FirstEpisodeName() {
    return FromName(
        MasterData::EpisodeRound::Manager
            .First([](const MasterData::EpisodeRound* row) { return row->Episode == OpenMatchPageEpisodeNumber; })
            ->NameTerm);
}

}  // namespace

void ProcessNoAdmittance(const std::string& explain) {
    FlowNavigationHelper::PushPopup(Popup::Message, {{"title", FromUI("SUI000134")}, {"explain", explain}});
}

bool AdmitToMatch() {
    // Only Avail returns from inside the switch. The other cases show their reason and break to
    // the shared false, so a state without a case would refuse silently.
    switch (Resolve<MatchViewModel>().CheckEnterableState()) {
        case EnterMatchPageState::Avail: return true;
        case EnterMatchPageState::ZeroStageIndex: ProcessNoAdmittance(FromUI("SUI000235")); break;
        case EnterMatchPageState::OnCalculate: ProcessNoAdmittance(FromSystemMessage("SSE000020")); break;
        case EnterMatchPageState::NotEnoughClearance:
            ProcessNoAdmittance(Format(FromSystemMessage("SSC000051"), FirstEpisodeName()));
            break;
    }
    return false;
}

bool AdmitToCooperation() {
    if (Resolve<CooperationViewModel>().CheckEnterableState()) return true;
    // Here the badge count only fills the text; the decision itself is CheckEnterableState's.
    ProcessNoAdmittance(Format(FromSystemMessage("SSE000043"), OpenCooperationPageBadgeCount));
    return false;
}

bool AdmitToTournament() {
    // Unlike the others, this view model answers true for "may not enter".
    if (!Resolve<TournamentViewModel>().CheckEnterableState()) return true;
    Resolve<HeadlineController>().AddHeadline(TournamentViewModel::GetCantEnterableString());
    return false;
}

}  // namespace Lurewick::ModeGates
