/*
 * Defines the message bodies for friendships: loading the relations, requesting, answering and
 * deleting them, sending gifts and points, searching for users and claiming the friend mission
 * reward. Users are addressed by a 64-bit friend_sn, except in the search, which takes a nickname.
 * The request, answer and delete responses add no fields, so they do not carry updated lists;
 * those come only with FriendDataPacket.
 */
#pragma once

#include "net/packet/records/Common.h"

namespace Lurewick::Packet {

struct FriendDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::FriendData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        int friend_mission_index = 0;
        int friend_mission_count = 0;
        // Kept beside the mission count, so a finished mission and a mission whose reward is
        // marked can be told apart.
        bool is_friend_mission_reward = false;
        Engine::DateTime mission_expire_date;
        // Read together with last_delete_date, as the number alone does not say when the last
        // deletion took place.
        int delete_count = 0;
        Engine::DateTime last_delete_date;
        List<Common::FriendRelationData> friends;
        // These three lists share one element type, so the compiler cannot catch a mix-up; only
        // the field name tells a relation's state.
        List<Common::FriendRelationData> request_friends;
        List<Common::FriendRelationData> response_friends;
        FIELDS_AFTER(ResponseBodyBase, friend_mission_index, friend_mission_count, is_friend_mission_reward,
                     mission_expire_date, delete_count, last_delete_date, friends, request_friends, response_friends);
    };
};

struct FriendRequestPacket {
    static constexpr int Id = static_cast<int>(PacketList::FriendRequest);
    struct Req : RequestBodyBase {
        int64_t friend_sn = 0;
        FIELDS_AFTER(RequestBodyBase, friend_sn);
    };
    struct Res : ResponseBodyBase {};
};

struct FriendResponsePacket {
    static constexpr int Id = static_cast<int>(PacketList::FriendResponse);
    struct Req : RequestBodyBase {
        int64_t friend_sn = 0;
        // Starts as false, so a response sent without setting it is a refusal.
        bool is_accept = false;
        FIELDS_AFTER(RequestBodyBase, friend_sn, is_accept);
    };
    struct Res : ResponseBodyBase {};
};

struct FriendDeletePacket {
    static constexpr int Id = static_cast<int>(PacketList::FriendDelete);
    struct Req : RequestBodyBase {
        int64_t friend_sn = 0;
        FIELDS_AFTER(RequestBodyBase, friend_sn);
    };
    struct Res : ResponseBodyBase {};
};

struct FriendGiftSendPacket {
    static constexpr int Id = static_cast<int>(PacketList::FriendGiftSend);
    struct Req : RequestBodyBase {
        int64_t friend_sn = 0;
        // Also false by default, so a caller that means a gift must set it.
        bool is_gift = false;
        FIELDS_AFTER(RequestBodyBase, friend_sn, is_gift);
    };
    struct Res : ResponseBodyBase {
        Engine::DateTime next_gift_date;
        FIELDS_AFTER(ResponseBodyBase, next_gift_date);
    };
};

struct FriendPointSendAllPacket {
    static constexpr int Id = static_cast<int>(PacketList::FriendPointSendAll);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        // Names the friends concerned, so a caller can update exactly those entries and need not
        // assume that the whole list was served.
        List<int64_t> send_list;
        Engine::DateTime next_point_date;
        FIELDS_AFTER(ResponseBodyBase, send_list, next_point_date);
    };
};

struct FriendSearchPacket {
    static constexpr int Id = static_cast<int>(PacketList::FriendSearch);
    struct Req : RequestBodyBase {
        std::string user_nickname;
        FIELDS_AFTER(RequestBodyBase, user_nickname);
    };
    struct Res : ResponseBodyBase {
        // A nickname search yields one user or none, hence an optional; the random search below
        // returns a list.
        std::optional<Common::FriendSearchData> search_data;
        FIELDS_AFTER(ResponseBodyBase, search_data);
    };
};

struct FriendRandomSearchPacket {
    static constexpr int Id = static_cast<int>(PacketList::FriendRandomSearch);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        List<Common::FriendSearchData> search_datas;
        FIELDS_AFTER(ResponseBodyBase, search_datas);
    };
};

struct FriendMissionRewardPacket {
    static constexpr int Id = static_cast<int>(PacketList::FriendMissionReward);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        List<Common::RewardCurrencyData> reward_currency;
        List<Common::RewardGearData> reward_gear;
        List<Common::PostData> reward_post;
        FIELDS_AFTER(ResponseBodyBase, reward_currency, reward_gear, reward_post);
    };
};

}  // namespace Lurewick::Packet
