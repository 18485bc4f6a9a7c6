/*
 * Defines the message bodies for the fish book and for catch records. The book and the player's
 * own catches are loaded whole, with requests that add no field, while a book reward and the
 * records of one fish are asked for by index.
 */
#pragma once

#include "net/packet/records/Common.h"

namespace Lurewick::Packet {

struct FishBookPacket {
    static constexpr int Id = static_cast<int>(PacketList::FishBook);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        List<Common::FishBookData> book_datas;
        FIELDS_AFTER(ResponseBodyBase, book_datas);
    };
};

struct FishBookRewardPacket {
    static constexpr int Id = static_cast<int>(PacketList::FishBookReward);
    struct Req : RequestBodyBase {
        int book_index = 0;
        FIELDS_AFTER(RequestBodyBase, book_index);
    };
    struct Res : ResponseBodyBase {
        List<Common::RewardCurrencyData> reward_currency;
        List<Common::RewardGearData> reward_gear;
        // A third place for rewards beside currency and gear, so code that totals them must read
        // all three lists.
        List<Common::PostData> reward_post;
        FIELDS_AFTER(ResponseBodyBase, reward_currency, reward_gear, reward_post);
    };
};

struct FishRecordDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::FishRecordData);
    struct Req : RequestBodyBase {
        int fish_index = 0;
        FIELDS_AFTER(RequestBodyBase, fish_index);
    };
    struct Res : ResponseBodyBase {
        // Both optionals have the same type and can be empty independently: a friend record may be
        // missing where the other is present.
        std::optional<Common::FishRecordData> friend_fishing_data;
        std::optional<Common::FishRecordData> record_fishing_data;
        FIELDS_AFTER(ResponseBodyBase, friend_fishing_data, record_fishing_data);
    };
};

struct FishDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::FishData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        List<Common::FishMyData> my_fishing_datas;
        FIELDS_AFTER(ResponseBodyBase, my_fishing_datas);
    };
};

}  // namespace Lurewick::Packet
