/*
 * Defines the message bodies for gear: loading the inventory, equipping, locking, upgrading,
 * evolving, selling and adding slots. Equip, lock and upgrade name a single piece by its 64-bit
 * gear_sn, whereas upgrade materials, evolution and sales pass GearIndexData records. Operations
 * that cost or bring gold or pearls return the amount that remains, so the caller can take it over
 * without working it out.
 */
#pragma once

#include "net/packet/records/Common.h"

namespace Lurewick::Packet {

struct GetGearDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::GetGearData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        List<Common::GearData> gear_datas;
        int inven_slot_index = 0;
        FIELDS_AFTER(ResponseBodyBase, gear_datas, inven_slot_index);
    };
};

struct GearEquipPacket {
    static constexpr int Id = static_cast<int>(PacketList::GearEquip);
    struct Req : RequestBodyBase {
        int64_t gear_sn = 0;
        FIELDS_AFTER(RequestBodyBase, gear_sn);
    };
    struct Res : ResponseBodyBase {};
};

struct GearLockPacket {
    static constexpr int Id = static_cast<int>(PacketList::GearLock);
    struct Req : RequestBodyBase {
        int64_t gear_sn = 0;
        bool is_lock = false;
        FIELDS_AFTER(RequestBodyBase, gear_sn, is_lock);
    };
    struct Res : ResponseBodyBase {};
};

struct GearUpgradePacket {
    static constexpr int Id = static_cast<int>(PacketList::GearUpgrade);
    struct Req : RequestBodyBase {
        int64_t gear_sn = 0;
        // The materials are listed apart from the target piece, which is named by gear_sn alone.
        List<Common::GearIndexData> materials;
        FIELDS_AFTER(RequestBodyBase, gear_sn, materials);
    };
    struct Res : ResponseBodyBase {
        int remain_gear_exp = 0;
        int remain_gold = 0;
        std::optional<Common::AccidentalMissionData> get_mission;
        bool is_big_hit = false;
        FIELDS_AFTER(ResponseBodyBase, remain_gear_exp, remain_gold, get_mission, is_big_hit);
    };
};

struct GearEvolvePacket {
    static constexpr int Id = static_cast<int>(PacketList::GearEvolve);
    struct Req : RequestBodyBase {
        // Optional, so a new request names no gear at all; fill it before sending.
        std::optional<Common::GearIndexData> gear_data;
        FIELDS_AFTER(RequestBodyBase, gear_data);
    };
    struct Res : ResponseBodyBase {
        int remain_pearl = 0;
        // An evolution can fail, so read this flag first and test get_gear before using it. The
        // pearl amount is a plain field and is there in both cases.
        bool is_success = false;
        std::optional<Common::RewardGearData> get_gear;
        std::optional<Common::AccidentalMissionData> get_mission;
        int pass_point = 0;
        FIELDS_AFTER(ResponseBodyBase, remain_pearl, is_success, get_gear, get_mission, pass_point);
    };
};

struct GearSellPacket {
    static constexpr int Id = static_cast<int>(PacketList::GearSell);
    struct Req : RequestBodyBase {
        // A list, so several pieces can be sold at once, but remain_gold comes back as one amount
        // for the whole sale and not per piece.
        List<Common::GearIndexData> sell_items;
        FIELDS_AFTER(RequestBodyBase, sell_items);
    };
    struct Res : ResponseBodyBase {
        int remain_gold = 0;
        FIELDS_AFTER(ResponseBodyBase, remain_gold);
    };
};

struct GearAddSlotPacket {
    static constexpr int Id = static_cast<int>(PacketList::GearAddSlot);
    struct Req : RequestBodyBase {
        int inven_slot_index = 0;
        FIELDS_AFTER(RequestBodyBase, inven_slot_index);
    };
    struct Res : ResponseBodyBase {
        // Carries the same name as in the request but is a field of its own; take the slot index
        // from the response.
        int inven_slot_index = 0;
        int remain_pearl = 0;
        FIELDS_AFTER(ResponseBodyBase, inven_slot_index, remain_pearl);
    };
};

}  // namespace Lurewick::Packet
