/*
 * Reads the battle boxes, unlocks and opens them, and fetches the package box reward. Unlocking
 * names a slot, while opening names both the slot and the box.
 */
#pragma once

#include "net/packet/records/Common.h"

namespace Lurewick::Packet {

struct BattleBoxDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::BattleBoxData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        List<Common::BattleBoxData> box_data;
        int repeat_count = 0;
        FIELDS_AFTER(ResponseBodyBase, box_data, repeat_count);
    };
};

struct BattleBoxUnlockPacket {
    static constexpr int Id = static_cast<int>(PacketList::BattleBoxUnlock);
    struct Req : RequestBodyBase {
        int slot_num = 0;
        bool is_ad = false;
        FIELDS_AFTER(RequestBodyBase, slot_num, is_ad);
    };
    struct Res : ResponseBodyBase {
        // A number of seconds, not a date as in TrainingstartPacket::Res, so it has to be counted
        // from when the response arrived: 3600 looked at ten minutes later stands for 3000.
        int remain_second = 0;
        FIELDS_AFTER(ResponseBodyBase, remain_second);
    };
};

struct BattleBoxOpenPacket {
    static constexpr int Id = static_cast<int>(PacketList::BattleBoxOpen);
    struct Req : RequestBodyBase {
        bool is_now = false;
        int box_index = 0;
        int slot_num = 0;
        FIELDS_AFTER(RequestBodyBase, is_now, box_index, slot_num);
    };
    struct Res : ResponseBodyBase {
        List<Common::RewardCurrencyData> reward_currency;
        List<Common::RewardGearData> reward_gear;
        int remain_pearl = 0;
        int pass_point = 0;
        FIELDS_AFTER(ResponseBodyBase, reward_currency, reward_gear, remain_pearl, pass_point);
    };
};

struct BattlePackageBoxRewardPacket {
    static constexpr int Id = static_cast<int>(PacketList::BattlePackageBoxReward);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        // One index and one count, so this reward is a single kind of currency, where
        // BattleBoxOpenPacket::Res can list several.
        int reward_currency_index = 0;
        int reward_count = 0;
        FIELDS_AFTER(ResponseBodyBase, reward_currency_index, reward_count);
    };
};

}  // namespace Lurewick::Packet
