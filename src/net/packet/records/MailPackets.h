/*
 * Defines the message bodies for the mailbox: loading the posts and claiming their rewards, either
 * one post by its post_sn or several at once.
 */
#pragma once

#include "net/packet/records/Common.h"

namespace Lurewick::Packet {

struct PostDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::PostData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        List<Common::PostData> post_datas;
        FIELDS_AFTER(ResponseBodyBase, post_datas);
    };
};

struct PostRewardPacket {
    static constexpr int Id = static_cast<int>(PacketList::PostReward);
    struct Req : RequestBodyBase {
        int64_t post_sn = 0;
        FIELDS_AFTER(RequestBodyBase, post_sn);
    };
    struct Res : ResponseBodyBase {
        List<Common::RewardCurrencyData> reward_currency;
        List<Common::RewardGearData> reward_gear;
        List<Common::FoodMaterialData> reward_food_material;
        // Optionals and lists show by being empty that nothing was given, whereas the plain ints
        // below do so only by staying 0.
        std::optional<Common::BuffInvenData> reward_buff;
        int reward_training_point = 0;
        std::optional<Common::SupporterExp> supporter_get_exp;
        int recipe_get_index = 0;
        int recipe_get_exp = 0;
        FIELDS_AFTER(ResponseBodyBase, reward_currency, reward_gear, reward_food_material, reward_buff,
                     reward_training_point, supporter_get_exp, recipe_get_index, recipe_get_exp);
    };
};

struct PostRewardAllPacket {
    static constexpr int Id = static_cast<int>(PacketList::PostRewardAll);
    struct Req : RequestBodyBase {
        List<int64_t> posts;
        FIELDS_AFTER(RequestBodyBase, posts);
    };
    struct Res : ResponseBodyBase {
        List<Common::RewardCurrencyData> reward_currency;
        // Lists posts separately from those requested, so compare the two and do not assume that
        // each requested post was claimed: of three sent, two may come back.
        List<int64_t> reward_posts;
        FIELDS_AFTER(ResponseBodyBase, reward_currency, reward_posts);
    };
};

}  // namespace Lurewick::Packet
