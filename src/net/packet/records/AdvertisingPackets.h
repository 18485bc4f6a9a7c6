/*
 * Carries the list of rewarded advertisements and the report that one of them was watched; the
 * ad_index sent in the second call names a row of the first.
 */
#pragma once

#include "net/packet/records/Common.h"

namespace Lurewick::Packet {

struct AdvertisingDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::AdvertisingData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        List<Common::AdvertisingData> advertising_datas;
        FIELDS_AFTER(ResponseBodyBase, advertising_datas);
    };
};

struct AdvertisingViewPacket {
    static constexpr int Id = static_cast<int>(PacketList::AdvertisingView);
    struct Req : RequestBodyBase {
        int ad_index = 0;
        FIELDS_AFTER(RequestBodyBase, ad_index);
    };
    // Repeats no ad_index, so the caller must match these dates to its own request.
    struct Res : ResponseBodyBase {
        Engine::DateTime next_date;  ///< when it may be watched again
        Engine::DateTime set_date;
        FIELDS_AFTER(ResponseBodyBase, next_date, set_date);
    };
};

}  // namespace Lurewick::Packet
