/*
 * Turns a shortcut key and its number into navigation. PushShortcut maps the key to a page and
 * passes the number under the parameter name used for that page, or leaves it out. The helpers
 * supply the return value: Open reports true, while OpenTab and OpenBroadcast report false when
 * they settle for something else. Gated modes ask ModeGates first, and a refusal returns false
 * before the page is opened.
 */
#include "screens/home/ShortcutService.h"

#include "kit/FlowNavigationHelper.h"
#include "state/ModeGates.h"
#include "state/broadcast/EpisodeViewModel.h"

namespace Lurewick {
namespace {

namespace Flow = FlowNavigationHelper;

bool Open(Page page, Parameters parameters = {}, TransitionType transition = TransitionType::None) {
    Flow::ChangePage(page, parameters, transition);
    return true;
}

bool OpenTab(Page page, std::int64_t tab, TransitionType transition) {
    // From another page, tab 3 becomes a page change with tab_index 3 and the result true. With
    // the page already on top it becomes ChangeTabByShortcut(3) and the result false, and the
    // transition goes unused.
    if (!Flow::IsTopMostView(page)) return Open(page, {{"tab_index", tab}}, transition);
    if (auto* tabs = Flow::GetViewController<IShortcutTabs>(page)) tabs->ChangeTabByShortcut(static_cast<int>(tab));
    return false;
}

/// While a continuity run is in progress no round can be played.
bool OpenBroadcast(Page page, std::int64_t round, TransitionType transition) {
    // A true CheckEnterableState stands for a run in progress. The player is then led to that run,
    // and the round and the transition are dropped.
    if (!Resolve<EpisodeViewModel>().CheckEnterableState()) return Open(page, {{"short_cut", round}}, transition);
    Open(Page::ContinuityFishing);
    return false;
}

}  // namespace

bool ShortcutService::PushShortcut(MasterData::Shortcut key, std::int64_t value, TransitionType transitionType) {
    using enum MasterData::Shortcut;
    switch (key) {
        case AccidentalMission:
        // Both keys lead to the same page; the value alone picks the tab.
        case DailyMission: return OpenTab(Page::Mission, value, transitionType);
        case Shop: return OpenTab(Page::Shop, value, transitionType);
        case Battle: return ModeGates::AdmitToMatch() && Open(Page::MatchReady);
        case FishCollection: return Open(Page::FishCollection, {{"short_cut", value}}, transitionType);
        case Friend: return Open(Page::Friend);
        case Inventory: return Open(Page::Equipment, {{"recommend_type", value}}, transitionType);
        // Takes the loading page transition whatever the caller passed.
        case Home: Flow::GoBackHome(TransitionType::LoadingPage); return true;
        case ReadyFishing: return OpenBroadcast(Page::FishingReady, value, transitionType);
        case Broadcast: return OpenBroadcast(Page::Broadcast, value, transitionType);
        case Cooperate:
            if (!ModeGates::AdmitToCooperation()) return false;
            Flow::PushPage(Page::Cooperation);
            return true;
        case Tournament:
            return ModeGates::AdmitToTournament() && Open(Page::Tournament, {{"short_cut", value}}, transitionType);
        case Supporter: return Open(Page::Supporter, {}, transitionType);
        case Training: return Open(Page::Training, {}, transitionType);
        case MyInfo: return Open(Page::UserInformation, {{"sn", value}}, transitionType);
        case Cook: return Open(Page::Cooking, {}, transitionType);
        default: return false;
    }
}

}  // namespace Lurewick
