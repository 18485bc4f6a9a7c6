/*
 * Defines the message bodies for reading, writing and deleting guest book entries. Every request
 * names the book by its owner_sn, and writing returns the same fields as reading, so one routine
 * can refresh the view after both.
 */
#pragma once

#include "net/packet/records/Common.h"

namespace Lurewick::Packet {

struct GuestBookDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::GuestBookData);
    struct Req : RequestBodyBase {
        int64_t owner_sn = 0;
        // Entry to which is_next and is_last relate. All three start at zero or false, so a new
        // request points to no particular entry.
        int64_t guest_book_sn = 0;
        bool is_next = false;
        bool is_last = false;
        FIELDS_AFTER(RequestBodyBase, owner_sn, guest_book_sn, is_next, is_last);
    };
    struct Res : ResponseBodyBase {
        int total_count = 0;
        List<Common::GuestBookData> guest_book_datas;
        int maximum_write_count = 0;
        int remain_write_count = 0;
        FIELDS_AFTER(ResponseBodyBase, total_count, guest_book_datas, maximum_write_count, remain_write_count);
    };
};

struct GuestBookWritePacket {
    static constexpr int Id = static_cast<int>(PacketList::GuestBookWrite);
    struct Req : RequestBodyBase {
        int64_t owner_sn = 0;
        std::string guest_message;
        FIELDS_AFTER(RequestBodyBase, owner_sn, guest_message);
    };
    struct Res : ResponseBodyBase {
        // Deletion returns no such count, so a caller has to adjust its own total or load the book
        // again.
        int total_count = 0;
        List<Common::GuestBookData> guest_book_datas;
        int maximum_write_count = 0;
        int remain_write_count = 0;
        FIELDS_AFTER(ResponseBodyBase, total_count, guest_book_datas, maximum_write_count, remain_write_count);
    };
};

struct GuestBookDeletePacket {
    static constexpr int Id = static_cast<int>(PacketList::GuestBookDelete);
    struct Req : RequestBodyBase {
        int64_t owner_sn = 0;
        int64_t guest_book_sn = 0;
        FIELDS_AFTER(RequestBodyBase, owner_sn, guest_book_sn);
    };
    struct Res : ResponseBodyBase {};
};

}  // namespace Lurewick::Packet
