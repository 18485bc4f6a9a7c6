/*
 * Defines the message bodies for cooking and feeding: loading the food state, unlocking and
 * upgrading recipes, cooking, buying materials and collecting gifts. Each packet struct holds no
 * data itself; it groups the number from PacketList with a request body Req and a response body
 * Res. Because these three names repeat in each packet, code that is given a packet type can reach
 * its id and both bodies in the same way. The bodies extend the common bases, and FIELDS_AFTER
 * names the base first and then the members declared here.
 */
#pragma once

#include "net/packet/records/Common.h"

namespace Lurewick::Packet {

struct FoodDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::FoodData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        // Empty in a new response, so test it before reading. The two lists need no such test, as
        // having no entries is an ordinary state for them.
        std::optional<Common::FoodData> food_data;
        List<Common::FoodRecipeData> recipe_datas;
        List<Common::FoodGiftData> supporter_gift;
        FIELDS_AFTER(ResponseBodyBase, food_data, recipe_datas, supporter_gift);
    };
};

struct FoodMaterialDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::FoodMaterialData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        List<Common::FoodMaterialData> food_material_datas;
        FIELDS_AFTER(ResponseBodyBase, food_material_datas);
    };
};

struct FoodRecipeUnlockPacket {
    static constexpr int Id = static_cast<int>(PacketList::FoodRecipeUnlock);
    struct Req : RequestBodyBase {
        // Unlocking names a recipe by recipe_index, while upgrading and cooking below take a
        // recipe_element_index. Both are plain ints, so passing one for the other would compile.
        int recipe_index = 0;
        FIELDS_AFTER(RequestBodyBase, recipe_index);
    };
    struct Res : ResponseBodyBase {};
};

struct FoodRecipeUpgradePacket {
    static constexpr int Id = static_cast<int>(PacketList::FoodRecipeUpgrade);
    struct Req : RequestBodyBase {
        int recipe_element_index = 0;
        FIELDS_AFTER(RequestBodyBase, recipe_element_index);
    };
    struct Res : ResponseBodyBase {
        // Kept apart from the index in the request, so a caller must take this one over and not go
        // on using the index it sent.
        int new_recipe_element_index = 0;
        int remain_pearl = 0;
        FIELDS_AFTER(ResponseBodyBase, new_recipe_element_index, remain_pearl);
    };
};

struct FoodCookingPacket {
    static constexpr int Id = static_cast<int>(PacketList::FoodCooking);
    struct Req : RequestBodyBase {
        int recipe_element_index = 0;
        FIELDS_AFTER(RequestBodyBase, recipe_element_index);
    };
    struct Res : ResponseBodyBase {
        int get_recipe_exp = 0;
        int pass_point = 0;
        FIELDS_AFTER(ResponseBodyBase, get_recipe_exp, pass_point);
    };
};

struct FoodEatPacket {
    static constexpr int Id = static_cast<int>(PacketList::FoodEat);
    struct Req : RequestBodyBase {
        // One request can feed several supporters, which is why the experience comes back as a
        // list too.
        List<int> supporter_list;
        FIELDS_AFTER(RequestBodyBase, supporter_list);
    };
    struct Res : ResponseBodyBase {
        List<Common::SupporterExp> supporter_get_exp;
        Engine::DateTime next_food_date;
        List<Common::FoodGiftData> supporter_gift;
        // A single int, so one response can name at most one such supporter, however many were in
        // supporter_list.
        int reject_index = 0;  ///< the supporter that refuses food
        FIELDS_AFTER(ResponseBodyBase, supporter_get_exp, next_food_date, supporter_gift, reject_index);
    };
};

struct FoodShopBuyPacket {
    static constexpr int Id = static_cast<int>(PacketList::FoodShopBuy);
    struct Req : RequestBodyBase {
        int shop_index = 0;
        FIELDS_AFTER(RequestBodyBase, shop_index);
    };
    struct Res : ResponseBodyBase {
        List<Common::FoodMaterialData> buy_food_material;
        int remain_gold = 0;
        FIELDS_AFTER(ResponseBodyBase, buy_food_material, remain_gold);
    };
};

struct FoodGiftRewardPacket {
    static constexpr int Id = static_cast<int>(PacketList::FoodGiftReward);
    struct Req : RequestBodyBase {
        int supporter_index = 0;
        FIELDS_AFTER(RequestBodyBase, supporter_index);
    };
    struct Res : ResponseBodyBase {
        int reward_currency_index = 0;
        int reward_count = 0;
        FIELDS_AFTER(ResponseBodyBase, reward_currency_index, reward_count);
    };
};

struct FoodBreakTimeEndPacket {
    static constexpr int Id = static_cast<int>(PacketList::FoodBreakTimeEnd);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        int remain_pearl = 0;
        FIELDS_AFTER(ResponseBodyBase, remain_pearl);
    };
};

}  // namespace Lurewick::Packet
