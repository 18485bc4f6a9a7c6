/*
 * Reads the attendance state and, through a second call, checks attendance and brings back the
 * rewards as mail records.
 */
#pragma once

#include "net/packet/records/Common.h"

namespace Lurewick::Packet {

struct AttendanceDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::AttendanceData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        int attendance_count = 0;
        Engine::DateTime last_attendance_date;
        FIELDS_AFTER(ResponseBodyBase, attendance_count, last_attendance_date);
    };
};

struct AttendanceCheckPacket {
    static constexpr int Id = static_cast<int>(PacketList::AttendanceCheck);
    // Sends no day or count, so the response alone shows what was granted.
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        List<Common::PostData> reward_posts;
        FIELDS_AFTER(ResponseBodyBase, reward_posts);
    };
};

}  // namespace Lurewick::Packet
