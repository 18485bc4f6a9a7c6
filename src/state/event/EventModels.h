#pragma once

#include <memory>
#include <string>

#include "MasterData/EventTables.h"
#include "net/packet/records/Common.h"

namespace Lurewick {

/// One home event that the server has announced.
struct EventModel {
    explicit EventModel(const Packet::Common::EventInfo& info);
    virtual ~EventModel() = default;

    bool IsAvailable() const;

    int64_t EventIndex;  ///< The server's serial number, for claiming.
    MasterData::HomeEventType EventType;
    const MasterData::EventList* EventListData;
    Engine::DateTime StartTime;
    Engine::DateTime EndTime;
    std::string HomeEventValue;
};

using EventModelPtr = std::shared_ptr<EventModel>;

struct EventAttendanceModel : EventModel {
    using EventModel::EventModel;

    bool IsRewardReceived = false;
    int AttendanceCount = 0;
    Engine::DateTime LastDate;
};

/// The coupon event.
struct EventSlicedRawFishModel : EventModel {
    using EventModel::EventModel;

    std::string CouponNum;
    int RemainingCoupons = 0;
};

/// Its currency can be earned until one date and spent until the event's end.
struct ChristmasEventModel : EventModel {
    explicit ChristmasEventModel(const Packet::Common::EventInfo& info);

    bool IsObtainable() const;
    Engine::TimeSpan ObtainCurrencyTime() const;

    Engine::DateTime ObtainEventCurrencyDateTime;
};

}  // namespace Lurewick
