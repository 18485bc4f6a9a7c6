/*
 * Lets the player buy avatar parts, list the purchases, and change the worn parts and the speech
 * lines. Buying and wearing are separate calls: AvatarBuyPacket takes indices only, while
 * AvatarPartsChangePacket takes the parts with their colours.
 */
#pragma once

#include "net/packet/records/Common.h"

namespace Lurewick::Packet {

struct AvatarPartsChangePacket {
    static constexpr int Id = static_cast<int>(PacketList::AvatarPartsChange);
    struct Req : RequestBodyBase {
        List<Common::AvatarPartsData> avatar_parts_datas;
        // The parts in byte form, next to the records in avatar_parts_datas; GetUserInfoPacket
        // returns the same two lists.
        List<uint8_t> avatar_datas;  ///< part index and colour index of each part type, Face to Effect
        FIELDS_AFTER(RequestBodyBase, avatar_parts_datas, avatar_datas);
    };
    struct Res : ResponseBodyBase {};
};

struct AvatarBuyPacket {
    static constexpr int Id = static_cast<int>(PacketList::AvatarBuy);
    struct Req : RequestBodyBase {
        List<int> avatar_index;
        FIELDS_AFTER(RequestBodyBase, avatar_index);
    };
    struct Res : ResponseBodyBase {
        // Only the balance comes back, so the caller takes the bought indices from its own
        // request.
        int remain_pearl = 0;
        FIELDS_AFTER(ResponseBodyBase, remain_pearl);
    };
};

struct AvatarPurchaseDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::AvatarPurchaseData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        List<int> avatar_purchase_datas;
        FIELDS_AFTER(ResponseBodyBase, avatar_purchase_datas);
    };
};

struct AvatarScriptChangePacket {
    static constexpr int Id = static_cast<int>(PacketList::AvatarScriptChange);
    struct Req : RequestBodyBase {
        List<Common::AvatarScriptData> avatar_script_datas;
        FIELDS_AFTER(RequestBodyBase, avatar_script_datas);
    };
    struct Res : ResponseBodyBase {};
};

}  // namespace Lurewick::Packet
