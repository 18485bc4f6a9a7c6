/*
 * Defines the message bodies for a fishing stage played together with friends, from loading stages
 * and tickets through the start and the catches to the rewards or an early leave. Only the begin
 * request names a stage; the later requests carry no stage index, so they depend on the begin that
 * came before them. The player's own catches and those of a friend use separate packets, with
 * separate result records. As elsewhere, each packet struct only groups an id with its Req and
 * Res.
 */
#pragma once

#include "net/packet/records/Common.h"

namespace Lurewick::Packet {

struct CooperateDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::CooperateData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        List<int> stage_datas;
        int ticket_count = 0;
        List<Common::CooperateFriendInfoData> friend_user_info_datas;
        FIELDS_AFTER(ResponseBodyBase, stage_datas, ticket_count, friend_user_info_datas);
    };
};

struct CooperateBeginPacket {
    static constexpr int Id = static_cast<int>(PacketList::CooperateBegin);
    struct Req : RequestBodyBase {
        int stage_index = 0;
        // The sn values are int64_t while indexes are int. Keep the wide type when passing them
        // on: 4294967297 stored in a 32-bit int would become 1.
        List<int64_t> friend_sn;
        bool is_pearl = false;
        FIELDS_AFTER(RequestBodyBase, stage_index, friend_sn, is_pearl);
    };
    struct Res : ResponseBodyBase {
        List<Common::CooperateFriendInfoData> friend_user_info_datas;
        int ticket_count = 0;
        int remain_pearl = 0;
        // Belongs with energy_make_date: the amount alone does not tell how far the running
        // recharge period has got.
        int remain_energy = 0;
        Engine::DateTime energy_make_date;  ///< start of the running recharge period
        FIELDS_AFTER(ResponseBodyBase, friend_user_info_datas, ticket_count, remain_pearl, remain_energy,
                     energy_make_date);
    };
};

struct CooperateGetFishPacket {
    static constexpr int Id = static_cast<int>(PacketList::CooperateGetFish);
    struct Req : RequestBodyBase {
        float casting_value = 0;  ///< the bite rate of the cast
        FIELDS_AFTER(RequestBodyBase, casting_value);
    };
    struct Res : ResponseBodyBase {
        List<Common::FishSizeData> fish_size;
        FIELDS_AFTER(ResponseBodyBase, fish_size);
    };
};

struct CooperateFriendGetFishPacket {
    static constexpr int Id = static_cast<int>(PacketList::CooperateFriendGetFish);
    struct Req : RequestBodyBase {
        float casting_value = 0;  ///< the bite rate of the cast
        // Tells whose cast is meant; the request for the player's own catch has no such field.
        int64_t friend_sn = 0;
        FIELDS_AFTER(RequestBodyBase, casting_value, friend_sn);
    };
    struct Res : ResponseBodyBase {
        List<Common::FriendFishSizeData> friend_fish_datas;
        FIELDS_AFTER(ResponseBodyBase, friend_fish_datas);
    };
};

struct CooperateSuccessPacket {
    static constexpr int Id = static_cast<int>(PacketList::CooperateSuccess);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        // The three optionals are independent, so test each by itself. The last two share a type,
        // and mixing them up would compile.
        std::optional<Common::FishMyData> my_fishing_rank_data;
        std::optional<Common::FishRecordData> fishing_rank_data;
        std::optional<Common::FishRecordData> friend_fishing_rank_data;
        FIELDS_AFTER(ResponseBodyBase, my_fishing_rank_data, fishing_rank_data, friend_fishing_rank_data);
    };
};

struct CooperateCompletePacket {
    static constexpr int Id = static_cast<int>(PacketList::CooperateComplete);
    struct Req : RequestBodyBase {
        int64_t mvp_user_sn = 0;
        float goal_value = 0;
        int round_rank = 0;
        FIELDS_AFTER(RequestBodyBase, mvp_user_sn, goal_value, round_rank);
    };
    struct Res : ResponseBodyBase {
        List<Common::RewardCurrencyData> reward_currency;
        List<Common::RewardGearData> reward_gear;
        // Same element types as the two lists above, so only the field names keep the random
        // rewards apart from the others.
        List<Common::RewardCurrencyData> random_reward_currency;
        List<Common::RewardGearData> random_reward_gear;
        int reward_friendship_gift_count = 0;
        // Starts at 0, so the index alone cannot show whether a reward was given; the two
        // optionals below can.
        int mvp_reward_index = 0;
        std::optional<Common::RewardCurrencyData> mvp_reward_currency;
        std::optional<Common::RewardGearData> mvp_reward_gear;
        List<Common::SupporterExp> supporter_get_exp;
        List<Common::FriendExp> friend_get_exp;
        int pass_point = 0;
        FIELDS_AFTER(ResponseBodyBase, reward_currency, reward_gear, random_reward_currency, random_reward_gear,
                     reward_friendship_gift_count, mvp_reward_index, mvp_reward_currency, mvp_reward_gear,
                     supporter_get_exp, friend_get_exp, pass_point);
    };
};

// Neither body adds a field to its base, so the packet id says everything that is particular to
// this message.
struct CooperateLeavePacket {
    static constexpr int Id = static_cast<int>(PacketList::CooperateLeave);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {};
};

}  // namespace Lurewick::Packet
