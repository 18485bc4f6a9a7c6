#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "engine/core/OrderedMap.h"
#include "net/packet/records/EventPackets.h"
#include "online/WaitForResponse.h"
#include "state/BaseViewModel.h"
#include "state/event/EventModels.h"

namespace Lurewick {

class NoticeViewModel;

/// The home events announced at login. One that ends stays listed but is no longer available.
class EventViewModel : public BaseViewModel {
public:
    using HomeEventType = MasterData::HomeEventType;

    void Initialize() override;

    /// Every announced type; attendance events get their models only from RequestEventAttendanceInfo.
    std::vector<HomeEventType> EventTypes;
    const Engine::OrderedMap<HomeEventType, EventModelPtr>& HomeEventModels() const { return _homeEventModels; }
    /// Those that the event popup shows, in the order of its tabs.
    std::vector<EventModelPtr> GetEventsWithTab() const;
    static std::array<HomeEventType, 5> GetAttendanceTypes();

    // These throw when there is no such event.
    EventModelPtr GetHomeEventModel(HomeEventType type) const { return _homeEventModels.at(type); }
    /// By its tab: PlaceNumber minus 1.
    EventModelPtr GetHomeEventModel(int index) const;
    EventModelPtr GetHomeEventModelByGroup(int groupId) const;
    Engine::TimeSpan GetRemainTime(HomeEventType type) const;
    std::string GetRemainTimeString(HomeEventType type) const;
    /// The first tab.
    int GetDefaultEventModel() const;

    bool IsAvailEvent(HomeEventType type) const;
    bool IsActiveShopEvent() const;
    /// The bonus factors as text; the shop bonuses have one even without their event.
    std::string GetHomeEventValue(HomeEventType type) const;
    /// The badge of the factors "1.5", "2", "2.5" and "3", or -1.
    static int GetBonusIndex(std::string_view value);

    WaitForResponse<Packet::EventListPacket::Res> RequestEventList();
    WaitForResponse<Packet::EventAttendancePacket::Res> RequestEventAttendanceInfo();
    WaitForResponse<Packet::EventCouponPacket::Res> RequestEventCouponInfo();
    WaitForResponse<Packet::EventRewardPacket::Res> RequestEventReward(int64_t eventIdx);

private:
    /// Null for an attendance kind, which the attendance data bring. Throws for a kind without its one row.
    static EventModelPtr MakeEvent(const Packet::Common::EventInfo& info);
    void AddEvent(const Packet::Common::EventInfo& info, EventModelPtr event);
    void HomeEventScheduler(const Packet::Common::EventInfo& eventInfo, std::function<void()> noticeAction);

    Engine::Inject<NoticeViewModel> _noticeVm;

    Engine::OrderedMap<HomeEventType, EventModelPtr> _homeEventModels;
    std::vector<Packet::Common::EventInfo> _responseEventInfos;
};

}  // namespace Lurewick
