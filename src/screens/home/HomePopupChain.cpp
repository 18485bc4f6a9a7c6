/*
 * Walks five coroutine steps in a fixed order once the tutorial is complete, waiting a frame
 * before each step and checking that the home page is still on top. A step with nothing to show
 * just finishes, and the walk goes on to the next. What has already been shown or asked for is
 * kept in the resolved services and view models, where std::exchange reads and sets a flag in one
 * go.
 */
#include "screens/home/HomePopupChain.h"

#include "engine/async/Wait.h"
#include "engine/scene/Scenes.h"
#include "kit/FlowNavigationHelper.h"
#include "screens/home/Recommendations.h"
#include "screens/web/QethWebPopupController.h"
#include "state/DontShowRepeatService.h"
#include "state/PlayerViewModel.h"
#include "state/attendance/AttendanceViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/cooperation/CooperationViewModel.h"
#include "state/event/EventViewModel.h"
#include "state/tutorial/TutorialViewModel.h"

namespace Lurewick::HomePopupChain {
namespace {

using FlowNavigationHelper::WaitForHidePushPopup;
using MasterData::OccurCondition;

Task<> QethNoticePopupAsync() {
    if (Resolve<PlayerViewModel>().UserCountryCode != "kr") co_return;
    // A false flag lets the notice through and is set before the popup opens; a true one ends the
    // step here.
    if (std::exchange(Resolve<DontShowRepeatService>().IsFirstQethNotice, true)) co_return;
    co_await WaitForHidePushPopup(Popup::QethWeb, {{"qeth_web_type", QethWebType::Notice}});
}

Task<> AttendancePopupAsync() {
    const Inject<AttendanceViewModel> attendance;
    // An attendance already recorded in the held data spares the request. Otherwise the data is
    // asked for first, and the popup opens only if some is there afterwards.
    if (attendance->AttendanceInfo && attendance->AttendanceInfo->IsAttendance) co_return;
    co_await attendance->RequestAttendanceInfo();
    if (attendance->AttendanceInfo) co_await WaitForHidePushPopup(Popup::Attendance);
}

Task<> HomeEventPopupAsync() {
    if (Resolve<EventViewModel>().GetEventsWithTab().empty()) co_return;
    if (std::exchange(Resolve<DontShowRepeatService>().IsFirstHomeEventPop, true)) co_return;
    // Other1 throws instead of returning, since a return would let the loop in TryShowPopupAsync
    // go on to the recommendations.
    if (co_await WaitForHidePushPopup(Popup::HomeEvent) == PopupEndCode::Other1) throw OperationCancelled{};
}

Task<> ShowAfterPlayRecommendPopupAsync() {
    if (std::exchange(Resolve<EpisodeViewModel>().IsShopRecommendPop, false)) {
        if (!Recommendations::IsDue(OccurCondition::Broadcast)) co_return;
        co_await Recommendations::OfferContinuousProduct();
    }
    // The flag is tested first because asking IsDue can already use up the offer.
    if (std::exchange(Resolve<CooperationViewModel>().IsShopRecommendPop, false) &&
        Recommendations::IsDue(OccurCondition::Cooperate)) {
        co_await Recommendations::Offer(OccurCondition::Cooperate);
    }
}

Task<> ShopRecommendPopupAsync() {
    return Recommendations::IsDue(OccurCondition::Home) ? Recommendations::OfferAtHome() : Task<>();
}

}  // namespace

Task<> TryShowPopupAsync() {
    if (!Resolve<TutorialViewModel>().IsAllCompleted()) co_return;
    const Owner scene = Scenes::Token();
    for (const auto step : {QethNoticePopupAsync, AttendancePopupAsync, HomeEventPopupAsync,
                            ShowAfterPlayRecommendPopupAsync, ShopRecommendPopupAsync}) {
        // The navigation finishes whatever brought the page to the top.
        co_await NextFrame(scene);
        if (!FlowNavigationHelper::IsTopMostView(Page::Home)) co_return;
        co_await step();
    }
}

}  // namespace Lurewick::HomePopupChain
