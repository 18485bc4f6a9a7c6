#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Fields.h"
#include "net/packet/records/PacketList.h"
#include "net/packet/records/ServerError.h"

namespace Lurewick::Packet {

NAMED_ENUM(DeviceType, None = 0, Ios = 1, Android = 2, Desktop = 98, Unknow = 99);
NAMED_ENUM(MarketType, None = 0, Gamecenter = 1, Google = 2, Naver = 3, Facebook = 4, OneStore = 5, Pc = 98, Etc = 99);
NAMED_ENUM(ItemType, None, Currency, Gear, Box, Package, PackageAndBox, PeriodPayments, Consumable, Supporter,
           FoodMaterial, FoodRecipe);
NAMED_ENUM(StarBadgeType, None, Star, GoldBadge);
NAMED_ENUM(DropType, None, Gacha, Independent);
NAMED_ENUM(ShopBuyType, None, Pay, WhitePearl, Gold);
NAMED_ENUM(ShopProductType, None, Currency, Gear, Box, Package);

/// A list on the wire, where an absent list (null) and an empty one differ. Both iterate as empty.
/// It is null until it is given a list or an element.
template <class T>
class List : public std::vector<T> {
public:
    List() = default;
    List(std::vector<T> items) : std::vector<T>(std::move(items)), assigned(true) {}
    List(std::initializer_list<T> items) : std::vector<T>(items), assigned(true) {}

    bool IsNull() const { return !assigned && this->empty(); }

private:
    bool assigned = false;
};

struct RequestBodyBase {
    int retry_count = 0;  ///< 0 for the first attempt, then the number of the resend
    FIELDS(retry_count);
};

struct ResponseBodyBase {
    int error_code = 0;  ///< a SERVER_ERROR
    FIELDS(error_code);

    bool IsSuccess() const { return error_code == 0; }
    bool IsFailure() const { return error_code != 0; }
};

}  // namespace Lurewick::Packet
