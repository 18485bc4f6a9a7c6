/*
 * Keeps the announced home events by type and answers questions about them. RequestEventList
 * replaces the whole state; the attendance and coupon requests then add to it, so they have to
 * follow it and be repeated after each new list. Attendance models are built from the stored
 * server infos, while coupon data fill a model that already exists. Events with a daily notice
 * also register a timer under a key made from their type, which Initialize uses to remove it.
 */
#include "state/event/EventViewModel.h"

#include "BaseFrame/Utility/TextExtension.h"
#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "engine/core/Math.h"
#include "kit/LocalizeHelper.h"
#include "kit/TimeCheckHelper.h"
#include "online/NetworkService.h"
#include "online/Packet.h"
#include "online/TimeTool.h"
#include "state/notice/NoticeViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

namespace {

// Two matches are as much an error as none, so a PlaceNumber or Group shared by two listed events
// makes the lookup throw.
EventModelPtr OnlyEvent(const std::vector<EventModelPtr>& events, auto matches) {
    const auto found = Lists::Where(events, matches);
    if (found.size() != 1) throw std::logic_error(Format("Expected one home event to match, but {0} do", found.size()));
    return found.front();
}

std::string SchedulerKey(HomeEventType type) { return Format("{0}{1}", "EventViewModel", type); }

}  // namespace

void EventViewModel::Initialize() {
    // EventTypes is the record of which timers may be running, so they are unregistered from it as
    // it is emptied. Types that had no timer are passed too.
    for (const HomeEventType type : std::exchange(EventTypes, {})) TimeCheckHelper::Unregister(SchedulerKey(type));
    _homeEventModels.clear();
    _responseEventInfos.clear();
}

std::vector<EventModelPtr> EventViewModel::GetEventsWithTab() const {
    const auto hasTab = [](const EventModelPtr& event) {
        // A blank prefab name and the word "empty" both mean that the event has no tab.
        return !event->EventListData->PrefabName.empty() && event->EventListData->PrefabName != "empty";
    };
    return Lists::SortedBy(Lists::Where(_homeEventModels.Values(), hasTab),
                           [](const EventModelPtr& event) { return -event->EventListData->PlaceNumber; });
}

std::array<HomeEventType, 5> EventViewModel::GetAttendanceTypes() {
    return {HomeEventType::AttendTime, HomeEventType::SuppoterAttend, HomeEventType::FoodAttend,
            HomeEventType::CombackUserAttendTime, HomeEventType::NewUserAttendTime};
}

EventModelPtr EventViewModel::GetHomeEventModel(int index) const {
    return OnlyEvent(_homeEventModels.Values(),
                     [&](const auto& event) { return event->EventListData->PlaceNumber == index + 1; });
}

EventModelPtr EventViewModel::GetHomeEventModelByGroup(int groupId) const {
    return OnlyEvent(_homeEventModels.Values(),
                     [&](const auto& event) { return event->EventListData->Group == groupId; });
}

int EventViewModel::GetDefaultEventModel() const {
    const auto places =
        Lists::Map(_homeEventModels.Values(), [](const auto& event) { return event->EventListData->PlaceNumber; });
    // Places 4 and 2 give tab 1, which GetHomeEventModel turns back into place 2. Without events
    // the result is 0, for which that lookup throws.
    return places.empty() ? 0 : std::ranges::min(places) - 1;
}

TimeSpan EventViewModel::GetRemainTime(HomeEventType type) const {
    return GetHomeEventModel(type)->EndTime - NetworkService::Now();
}

std::string EventViewModel::GetRemainTimeString(HomeEventType type) const {
    const TimeSpan left = GetRemainTime(type);
    // Units below the shown ones are dropped: 1 day, 2 hours and 50 minutes gives 1 and 2. The
    // coloured minutes are reached only when less than an hour is left.
    if (left.Days() >= 1) return Format(LocalizeHelper::FromUI("EVENT_TIME_LEFT_DAYS"), left.Days(), left.Hours());
    if (left.Hours() >= 1) return Format(LocalizeHelper::FromUI("EVENT_TIME_LEFT_HOURS"), left.Hours());
    return BaseFrame::AddTag(Format(LocalizeHelper::FromUI("EVENT_TIME_LEFT_MINUTES"), left.Minutes()), "color",
                             "ff3300");
}

bool EventViewModel::IsAvailEvent(HomeEventType type) const {
    // contains comes first because GetHomeEventModel throws for a type that is not listed.
    return _homeEventModels.contains(type) && GetHomeEventModel(type)->IsAvailable();
}

bool EventViewModel::IsActiveShopEvent() const {
    return IsAvailEvent(HomeEventType::WhitePearlDoubleBonus) || IsAvailEvent(HomeEventType::WhitePearlTripleBonus) ||
           IsAvailEvent(HomeEventType::GoldDoubleBonus) || IsAvailEvent(HomeEventType::EnergyDoubleBonus);
}

std::string EventViewModel::GetHomeEventValue(HomeEventType type) const {
    const EventModelPtr event = _homeEventModels.GetOr(type);
    // The server's value wins over the fixed factors below. It is given even when the event is not
    // running, since availability is not checked here.
    if (event && !event->HomeEventValue.empty()) return event->HomeEventValue;
    if (type == HomeEventType::GoldDoubleBonus || type == HomeEventType::WhitePearlDoubleBonus) return "2";
    return type == HomeEventType::WhitePearlTripleBonus ? "3" : "";
}

int EventViewModel::GetBonusIndex(std::string_view value) {
    constexpr std::array<std::string_view, 4> Factors{"1.5", "2", "2.5", "3"};
    // The text must match exactly: "2.5" gives 2, while "2.0" gives -1.
    const auto found = std::ranges::find(Factors, value);
    return found == Factors.end() ? -1 : static_cast<int>(found - Factors.begin());
}

// Requests

WaitForResponse<EventListPacket::Res> EventViewModel::RequestEventList() {
    return Send<EventListPacket>().OnSuccess(this, [this](const auto& response) {
        // Every event is bound to its row before any is taken over, so that a kind without one leaves the old list.
        std::vector<EventModelPtr> events;
        for (const auto& info : response.event_info) events.push_back(MakeEvent(info));
        // Has to run before EventTypes is overwritten, because it unregisters the timers of the
        // old types, and before the models are added, because it clears them.
        Initialize();
        _responseEventInfos = response.event_info;
        EventTypes = Lists::Map(_responseEventInfos, &Common::EventInfo::event_type);
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i]) AddEvent(_responseEventInfos[i], std::move(events[i]));
        }
    });
}

EventModelPtr EventViewModel::MakeEvent(const Common::EventInfo& info) {
    const HomeEventType type = info.event_type;
    // Decided before a model is built, so an attendance kind needs no table row at this point.
    if (Lists::Contains(GetAttendanceTypes(), type)) return nullptr;
    if (type == HomeEventType::ChristmasLimitAvatar2019) return std::make_shared<ChristmasEventModel>(info);
    // RequestEventCouponInfo casts to this type, so a plain EventModel here would make it drop its
    // answer.
    if (type == HomeEventType::Coupon) return std::make_shared<EventSlicedRawFishModel>(info);
    return std::make_shared<EventModel>(info);
}

void EventViewModel::AddEvent(const Common::EventInfo& info, EventModelPtr event) {
    const HomeEventType type = info.event_type;
    _homeEventModels[type] = std::move(event);
    // The event must already be in the map, since IsAvailEvent looks it up there. One outside its
    // time window stays listed but sets no notice and gets no timer.
    if (!IsAvailEvent(type)) return;
    if (type == HomeEventType::EpisodeReward) {
        _noticeVm->SetEpisodeRewardEventNotice(true);
        HomeEventScheduler(info, [this] { _noticeVm->ActiveEpisodeRewardEventNotice(); });
    } else if (type == HomeEventType::CookingExpBonus) {
        _noticeVm->SetCookingExpEventNotice(true);
        HomeEventScheduler(info, [this] { _noticeVm->ActiveCookingExpEventNotice(); });
    }
}

/// Brings the event's red dot back at the start of each game day that the event lasts into.
void EventViewModel::HomeEventScheduler(const Common::EventInfo& eventInfo, std::function<void()> noticeAction) {
    const DateTime end = eventInfo.end_dt;
    DateTime nextDay = TimeTool::NearestStandardDateTime();
    if (end < nextDay) return;
    const std::string key = SchedulerKey(eventInfo.event_type);
    // The lambda is mutable because it keeps its own nextDay between calls. If the next boundary
    // is day 3 and the event ends during day 5, it acts after boundaries 3, 4 and 5; then nextDay
    // is 6, past the end, and the timer is removed.
    const auto tick = [=](double) mutable {
        if (NetworkService::Now() <= nextDay) return;
        nextDay = nextDay.AddDays(1);
        noticeAction();
        if (end < nextDay) TimeCheckHelper::Unregister(key);
    };
    TimeCheckHelper::RegisterRemainingTimeEvent(key, std::trunc((end - NetworkService::Now()).TotalSeconds()), this,
                                                tick, noticeAction);
}

WaitForResponse<EventAttendancePacket::Res> EventViewModel::RequestEventAttendanceInfo() {
    return Send<EventAttendancePacket>().OnSuccess(this, [this](const auto& response) {
        std::vector<std::shared_ptr<EventAttendanceModel>> events;
        for (const auto& attendance : response.event_attendance_datas) {
            const auto info =
                std::ranges::find(_responseEventInfos, attendance.event_type, &Common::EventInfo::event_type);
            if (info == _responseEventInfos.end()) continue;
            const auto event = std::make_shared<EventAttendanceModel>(*info);
            event->AttendanceCount = attendance.attendance_count;
            event->IsRewardReceived = attendance.is_reward;
            events.push_back(event);
        }
        // Stored only after all models are built, so a missing table row throws before any listed
        // event is replaced.
        for (const auto& event : events) _homeEventModels[event->EventType] = event;
    });
}

WaitForResponse<EventCouponPacket::Res> EventViewModel::RequestEventCouponInfo() {
    return Send<EventCouponPacket>().OnSuccess(this, [this](const auto& response) {
        const auto event =
            std::dynamic_pointer_cast<EventSlicedRawFishModel>(_homeEventModels.GetOr(HomeEventType::Coupon));
        // Null when no coupon event is listed; the answer is then ignored.
        if (!event) return;
        event->CouponNum = response.coupon;
        event->RemainingCoupons = response.remain_coupon_count;
    });
}

WaitForResponse<EventRewardPacket::Res> EventViewModel::RequestEventReward(int64_t eventIdx) {
    return Send<EventRewardPacket>({.event_sn = eventIdx});
}

}  // namespace Lurewick
