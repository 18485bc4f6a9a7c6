/*
 * Covers the shop: reading its limits and special offers, buying an ordinary or a special item,
 * and reporting an in-app purchase. Purchase responses sort the goods by kind into separate lists,
 * so a reader has to go through each list, and an empty one means nothing of that kind.
 */
#pragma once

#include "net/packet/records/Common.h"

namespace Lurewick::Packet {

struct ShopBuyItemPacket {
    static constexpr int Id = static_cast<int>(PacketList::ShopBuyItem);
    struct Req : RequestBodyBase {
        int shop_index = 0;
        bool is_free = false;
        FIELDS_AFTER(RequestBodyBase, shop_index, is_free);
    };
    struct Res : ResponseBodyBase {
        List<Common::RewardCurrencyData> buy_currency;
        List<Common::RewardGearData> buy_gear;
        List<Common::PostData> buy_post;
        List<Common::SupporterData> buy_supporter;
        int use_price = 0;
        // Unset means that no limit record came with the purchase, which is not the same as a
        // record whose numbers are 0.
        std::optional<Common::ShopLimitData> shop_limit_data;
        FIELDS_AFTER(ResponseBodyBase, buy_currency, buy_gear, buy_post, buy_supporter, use_price, shop_limit_data);
    };
};

struct InAppPurchasePacket {
    static constexpr int Id = static_cast<int>(PacketList::InAppPurchase);
    struct Req : RequestBodyBase {
        int shop_index = 0;
        // InAppPurchaseCheckPacket::Res returns a string of the same name for a shop_index. Keep
        // the two types alike, so that the number can be passed on unchanged.
        std::string order_num;
        std::string acpt_no;     ///< the receipt's transaction id
        std::string act_encryt;  ///< the receipt's payload
        bool is_real = false;
        FIELDS_AFTER(RequestBodyBase, shop_index, order_num, acpt_no, act_encryt, is_real);
    };
    struct Res : ResponseBodyBase {
        List<Common::RewardCurrencyData> buy_currency;
        List<Common::RewardGearData> buy_gear;
        List<Common::PostData> buy_post;
        List<Common::SupporterData> buy_supporter;
        std::optional<Common::ShopLimitData> shop_limit_data;
        FIELDS_AFTER(ResponseBodyBase, buy_currency, buy_gear, buy_post, buy_supporter, shop_limit_data);
    };
};

struct ShopDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::ShopData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        List<Common::ShopLimitData> shop_limit_datas;
        // The current and the next offer share one type, so the next can take the place of the
        // current without conversion. Either may be unset by itself.
        std::optional<Common::ShopSpecialData> special_data;
        std::optional<Common::ShopSpecialData> next_special_data;
        FIELDS_AFTER(ResponseBodyBase, shop_limit_datas, special_data, next_special_data);
    };
};

struct ShopBuySpecialPacket {
    static constexpr int Id = static_cast<int>(PacketList::ShopBuySpecial);
    struct Req : RequestBodyBase {
        int shop_index = 0;
        // Sent beside shop_index, not instead of it. SERVER_ERROR has a code for a special product
        // that does not exist.
        int special_index = 0;
        FIELDS_AFTER(RequestBodyBase, shop_index, special_index);
    };
    struct Res : ResponseBodyBase {
        // Unlike ShopBuyItemPacket::Res, this has neither a supporter list nor a limit record.
        List<Common::RewardCurrencyData> buy_currency;
        List<Common::RewardGearData> buy_gear;
        List<Common::PostData> buy_post;
        int use_price = 0;
        FIELDS_AFTER(ResponseBodyBase, buy_currency, buy_gear, buy_post, use_price);
    };
};

struct InAppPurchaseCheckPacket {
    static constexpr int Id = static_cast<int>(PacketList::InAppPurchaseCheck);
    struct Req : RequestBodyBase {
        int shop_index = 0;
        FIELDS_AFTER(RequestBodyBase, shop_index);
    };
    struct Res : ResponseBodyBase {
        std::string order_num;
        FIELDS_AFTER(ResponseBodyBase, order_num);
    };
};

}  // namespace Lurewick::Packet
