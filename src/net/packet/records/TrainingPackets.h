/*
 * Starts, completes and resets training. Completing and resetting both return the pearls that
 * remain, and a reset also returns the stat points.
 */
#pragma once

#include "net/packet/records/Common.h"

namespace Lurewick::Packet {

struct TrainingstartPacket {
    static constexpr int Id = static_cast<int>(PacketList::Trainingstart);
    struct Req : RequestBodyBase {
        MasterData::TrainingType training_type{};
        bool is_ad = false;
        FIELDS_AFTER(RequestBodyBase, training_type, is_ad);
    };
    struct Res : ResponseBodyBase {
        // A moment, not a duration: the time left is this date minus the current time, so it stays
        // correct however late the response is read.
        Engine::DateTime end_date;
        FIELDS_AFTER(ResponseBodyBase, end_date);
    };
};

struct TrainingCompletePacket {
    static constexpr int Id = static_cast<int>(PacketList::TrainingComplete);
    struct Req : RequestBodyBase {
        bool is_now = false;
        FIELDS_AFTER(RequestBodyBase, is_now);
    };
    struct Res : ResponseBodyBase {
        int remain_pearl = 0;
        FIELDS_AFTER(ResponseBodyBase, remain_pearl);
    };
};

struct TrainingResetPacket {
    static constexpr int Id = static_cast<int>(PacketList::TrainingReset);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        int remain_pearl = 0;
        int remain_stat_point = 0;
        FIELDS_AFTER(ResponseBodyBase, remain_pearl, remain_stat_point);
    };
};

}  // namespace Lurewick::Packet
