/*
 * Manages supporters: creating them, placing them in slots, upgrading them, adding a slot and
 * reading the whole set. Calls whose response includes a pearl balance return what remains, not
 * what was spent, so a client can overwrite its own figure instead of subtracting.
 */
#pragma once

#include "net/packet/records/Common.h"

namespace Lurewick::Packet {

struct SupporterCreatePacket {
    static constexpr int Id = static_cast<int>(PacketList::SupporterCreate);
    struct Req : RequestBodyBase {
        // A list, so one request can name several supporters; use_pearl then applies to the
        // request as a whole, not to single entries.
        List<int> supporter_index;
        bool use_pearl = false;
        FIELDS_AFTER(RequestBodyBase, supporter_index, use_pearl);
    };
    struct Res : ResponseBodyBase {
        int remain_pearl = 0;
        FIELDS_AFTER(ResponseBodyBase, remain_pearl);
    };
};

struct SupporterINPacket {
    static constexpr int Id = static_cast<int>(PacketList::SupporterIN);
    struct Req : RequestBodyBase {
        int supporter_index = 0;
        int16_t slot_index = 0;
        FIELDS_AFTER(RequestBodyBase, supporter_index, slot_index);
    };
    struct Res : ResponseBodyBase {};
};

// Has the same members as SupporterINPacket, so only Id tells the two requests apart.
struct SupporterChangePacket {
    static constexpr int Id = static_cast<int>(PacketList::SupporterChange);
    struct Req : RequestBodyBase {
        int supporter_index = 0;
        int16_t slot_index = 0;
        FIELDS_AFTER(RequestBodyBase, supporter_index, slot_index);
    };
    struct Res : ResponseBodyBase {};
};

struct SupporterUpgradePacket {
    static constexpr int Id = static_cast<int>(PacketList::SupporterUpgrade);
    struct Req : RequestBodyBase {
        int supporter_index = 0;
        FIELDS_AFTER(RequestBodyBase, supporter_index);
    };
    struct Res : ResponseBodyBase {
        // An upgrade answers with an index of its own, so code that holds the requested
        // supporter_index has to take this one over.
        int new_supporter_index = 0;
        int remain_pearl = 0;
        int remain_blackpearl = 0;
        FIELDS_AFTER(ResponseBodyBase, new_supporter_index, remain_pearl, remain_blackpearl);
    };
};

struct SupporterDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::SupporterData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        List<Common::SupporterData> supporter_datas;
        int16_t supporter_slot_count = 0;
        FIELDS_AFTER(ResponseBodyBase, supporter_datas, supporter_slot_count);
    };
};

struct SupporterAddSlotPacket {
    static constexpr int Id = static_cast<int>(PacketList::SupporterAddSlot);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        // The new number of slots is not included; supporter_slot_count travels in
        // SupporterDataPacket::Res.
        int remain_pearl = 0;
        FIELDS_AFTER(ResponseBodyBase, remain_pearl);
    };
};

}  // namespace Lurewick::Packet
