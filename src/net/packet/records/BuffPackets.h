/*
 * Fetches the active buffs, fetches the stacks of buff items, and uses a buff item. The first two
 * calls take no arguments; the third names a stack by its buff_inven_index and gets back an end
 * date.
 */
#pragma once

#include "net/packet/records/Common.h"

namespace Lurewick::Packet {

struct GetBuffDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::GetBuffData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        List<Common::BuffData> buff_datas;
        FIELDS_AFTER(ResponseBodyBase, buff_datas);
    };
};

struct GetBuffInvenDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::GetBuffInvenData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        List<Common::BuffInvenData> buff_inven_datas;
        FIELDS_AFTER(ResponseBodyBase, buff_inven_datas);
    };
};

struct BuffUsePacket {
    static constexpr int Id = static_cast<int>(PacketList::BuffUse);
    struct Req : RequestBodyBase {
        int buff_inven_index = 0;
        FIELDS_AFTER(RequestBodyBase, buff_inven_index);
    };
    struct Res : ResponseBodyBase {
        // Neither the buff nor the remaining count comes with it, so the caller needs the index it
        // sent.
        Engine::DateTime expire_date;
        FIELDS_AFTER(ResponseBodyBase, expire_date);
    };
};

}  // namespace Lurewick::Packet
