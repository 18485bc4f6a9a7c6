/*
 * Defines the message bodies for events: listing them, sending event information, claiming
 * rewards, and reading coupons, attendance and item counts. The general packets work with
 * EventInfo records or an event_sn, while the packets for particular events need no such field, as
 * their id already tells which event is meant. Most requests therefore add nothing to the common
 * base.
 */
#pragma once

#include "net/packet/records/Common.h"

namespace Lurewick::Packet {

struct EventListPacket {
    static constexpr int Id = static_cast<int>(PacketList::EventList);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        List<Common::EventInfo> event_info;
        FIELDS_AFTER(ResponseBodyBase, event_info);
    };
};

struct EventInfoPacket {
    static constexpr int Id = static_cast<int>(PacketList::EventInfo);
    struct Req : RequestBodyBase {
        // The same record type that EventListPacket returns, but here it travels in the request,
        // and the response adds nothing.
        List<Common::EventInfo> event_info;
        FIELDS_AFTER(RequestBodyBase, event_info);
    };
    struct Res : ResponseBodyBase {};
};

struct EventRewardPacket {
    static constexpr int Id = static_cast<int>(PacketList::EventReward);
    struct Req : RequestBodyBase {
        int64_t event_sn = 0;
        FIELDS_AFTER(RequestBodyBase, event_sn);
    };
    // No reward fields here, unlike the reward responses for episodes or mail, so a caller cannot
    // read from this body what was given.
    struct Res : ResponseBodyBase {};
};

struct EventAttendancePacket {
    static constexpr int Id = static_cast<int>(PacketList::EventAttendance);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        List<Common::EventAttendanceData> event_attendance_datas;
        FIELDS_AFTER(ResponseBodyBase, event_attendance_datas);
    };
};

struct EventCouponPacket {
    static constexpr int Id = static_cast<int>(PacketList::EventCoupon);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        // Empty in a new response, so check for text before showing it.
        std::string coupon;
        int remain_coupon_count = 0;
        FIELDS_AFTER(ResponseBodyBase, coupon, remain_coupon_count);
    };
};

struct EventSupporterAttendancePacket {
    static constexpr int Id = static_cast<int>(PacketList::EventSupporterAttendance);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        int attendance_count = 0;
        bool is_reward = false;
        FIELDS_AFTER(ResponseBodyBase, attendance_count, is_reward);
    };
};

// Has the same fields as the supporter attendance above but remains a separate type with its own
// id, so a change to one does not reach the other.
struct EventFoodAttendancePacket {
    static constexpr int Id = static_cast<int>(PacketList::EventFoodAttendance);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        int attendance_count = 0;
        bool is_reward = false;
        FIELDS_AFTER(ResponseBodyBase, attendance_count, is_reward);
    };
};

struct EventChristmasPacket {
    static constexpr int Id = static_cast<int>(PacketList::EventChristmas);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        int item_count = 0;
        FIELDS_AFTER(ResponseBodyBase, item_count);
    };
};

}  // namespace Lurewick::Packet
