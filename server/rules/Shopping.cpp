/*
 * Sells the shop's products: regular ones, timed special offers and those paid for with real
 * money. ForSale decides whether a regular product may be bought, Charge takes the price from the
 * wallet, and Deliver counts the purchase and hands over the goods. A real-money product takes two
 * requests: the first opens an order, and the second closes it against a receipt and delivers.
 * Special offers follow from the time since the world's founding, with counts of their own. Level
 * and period packages go on paying after the purchase, at each level-up and new day.
 */
#include "server/rules/Shopping.h"

#include <fmt/format.h>

#include "MasterData/ShopTables.h"
#include "net/packet/records/ShopPackets.h"
#include "server/frame/Store.h"
#include "server/rules/Ads.h"
#include "server/rules/HomeEvents.h"
#include "server/rules/Inventory.h"
#include "server/rules/Levels.h"
#include "server/rules/Mailbox.h"
#include "server/rules/Missions.h"
#include "server/rules/Pass.h"
#include "server/rules/Wallet.h"

namespace Lurewick::Server {
namespace {

using enum SERVER_ERROR;
using Limit = PurchaseLimitConditionType;

constexpr std::string_view TransactionName = "transaction";
// When a player has this many orders open, the oldest makes way for the next.
constexpr size_t MostOpenOrders = 50;
constexpr int HoursPerSpecialSet = 8;
/// The end of a limit that has none.
const DateTime Never(2099, 12, 31);

/// A purchase that has been allowed and waits for its receipt.
struct Order {
    // The number given to the game, which must send it back together with the receipt.
    std::string number;
    int product = 0;
    FIELDS(number, product);
};

// What one player has bought, as far as later purchases or payments depend on it.
struct ShopLedger {
    static constexpr std::string_view Kind = "shop";
    // One entry for each product with a running limit. Ended ones go when RunningLimits is next
    // called.
    std::vector<ShopLimitData> limits;
    std::vector<Order> orders;
    std::map<int, int> levels_paid;  ///< by level-up package
    std::map<int, int> days_paid;    ///< by period package: the last game day that it paid for
    // The set that specials_bought counts for. CountsOfSet empties the counts when another set is
    // on.
    int special_set = 0;
    std::map<int, int> specials_bought;
    FIELDS(limits, orders, levels_paid, days_paid, special_set, specials_bought);
};

/// What all players together have bought.
struct Sales {
    static constexpr std::string_view Kind = "sales";
    // Units sold by shop product, counted whether or not the product has a limit.
    std::map<int, int> products;
    int special_set = 0;
    std::map<int, int> specials;
    FIELDS(products, special_set, specials);
};

// Drops ended limits at each look, so an entry found here is still in force. That is how a weekly
// or monthly count starts again from nothing.
std::vector<ShopLimitData>& RunningLimits(Player player) {
    auto& limits = player.Get<ShopLedger>().limits;
    std::erase_if(limits,
                  [&](const ShopLimitData& limit) { return Calendar::HasCome(limit.expire_date, player.Now()); });
    return limits;
}

// Null when no limit is running. The pointer leads into the ledger's list, so it holds only until
// the list next changes.
ShopLimitData* LimitOf(Player player, int product) {
    return FindBy(RunningLimits(player), &ShopLimitData::product_index, product);
}

bool IsPass(const Shop* row) {
    const Limit kind = row->PurchaseLimitConditionType;
    return kind == Limit::SeasonPassSilver || kind == Limit::SeasonPassGold || kind == Limit::SeasonPassGoldUpgrade;
}

bool IsWithinLimit(Player player, const Shop* row) {
    // Passes keep their own record of what was bought and never enter the limit list.
    if (IsPass(row)) return Pass::CanBuy(player, row->PurchaseLimitConditionType);
    const ShopLimitData* limit = LimitOf(player, row->Index);
    const int bought = limit ? limit->product_count : 0;
    const int sold = player.GetWorld().Get<Sales>().products[row->Index];
    switch (row->PurchaseLimitConditionType) {
        case Limit::None:
        // A product with a free wait can be paid for at any time. The wait itself is checked in
        // the buying rule, for free openings only.
        case Limit::CooltimeFreePurchase: return true;
        // A chain of products, each bought once. The condition value names the one that must have
        // been bought before, and 0 marks the first. Their limits end at Never, so an earlier
        // purchase keeps counting.
        case Limit::ContinuousProduct:
            return bought == 0 &&
                   (row->PurchaseLimitConditionValue == 0 || LimitOf(player, row->PurchaseLimitConditionValue));
        case Limit::AllUserAmountLimit: return sold < row->PurchaseLimitCounts;
        case Limit::AllUserAmountLimitAndAccountLimit:
            // Two limits in two columns: counts of 100 and a condition value of 2 mean 100 for all
            // players together and 2 for each.
            return sold < row->PurchaseLimitCounts && bought < row->PurchaseLimitConditionValue;
        default: return bought < row->PurchaseLimitCounts;
    }
}

const Shop* ForSale(Player player, int index) {
    const Shop* row = Found(Shop::Manager.TryGet(index), NOT_FIND_PRODUCT_TYPE);
    // The start belongs to the sale and the end does not. A missing date leaves that side open.
    const bool isInDate =
        row->StartDate.value_or(DateTime()) <= player.Now() && player.Now() < row->EndDate.value_or(Never);
    // Products of a chain are sold whatever their dates and their IsUse say.
    Require((row->IsUse && isInDate) || row->PurchaseLimitConditionType == Limit::ContinuousProduct,
            NOT_FIND_PRODUCT_TYPE);
    // Such a row is only the price tag of special offers.
    Require(!RowWith(&SpecialProduct::ShopId, index), NOT_FIND_PRODUCT_TYPE);
    Require(IsWithinLimit(player, row), NOT_PURCHASE_LIMIT);
    return row;
}

/// When the limit that a purchase starts will end; nothing for a purchase that starts none.
std::optional<DateTime> LimitEnd(const Shop* row, bool isFree, DateTime now) {
    if (IsPass(row)) return std::nullopt;
    switch (row->PurchaseLimitConditionType) {
        case Limit::None: return std::nullopt;
        case Limit::WeeklyLimit: return Calendar::NextWeek(now + Calendar::Grace);
        case Limit::MonthlyLimit: return Calendar::NextMonth(now + Calendar::Grace);
        // Counts whole game days from the start of today, whatever the hour: a purchase on day 100
        // with a value of 7 ends when day 107 starts.
        case Limit::TimeLimit: return Calendar::StartOfDay(Calendar::Day(now) + row->PurchaseLimitConditionValue);
        case Limit::CooltimeFreePurchase:
            // Only a free opening starts the wait; a paid one leaves it alone.
            return isFree ? std::optional(now.AddMinutes(row->PurchaseCooltime)) : std::nullopt;
        // Account limits, chains and limits shared by all players fall here, so their counts do
        // not run out.
        default: return Never;
    }
}

std::optional<ShopLimitData> CountPurchase(Player player, const Shop* row, bool isFree) {
    ++player.GetWorld().Get<Sales>().products[row->Index];
    ShopLimitData* limit = LimitOf(player, row->Index);
    if (const auto end = LimitEnd(row, isFree, player.Now())) {
        // The first purchase sets the end. Later ones raise the count but do not move the date.
        if (!limit) limit = &RunningLimits(player).emplace_back(row->Index, 0, *end);
        ++limit->product_count;
    }
    // A paid purchase during a free wait still reports that wait, unchanged.
    return limit ? std::optional(*limit) : std::nullopt;
}

/// Mails the entries whose level the player has reached since they were last looked at. The first is for no level.
std::vector<PostData> PayLevels(Player player, const Shop* row) {
    // The highest level settled so far, 0 for a package just bought. This access also creates the
    // entry by which the LevelUp rule finds the package later.
    int& paid = player.Get<ShopLedger>().levels_paid[row->Index];
    const int level = Levels::Row(player)->Level;
    const auto entries = RowsWith(&Package::GroupId, row->PackageIndex);
    std::vector<Item> due;
    for (const Package* entry : entries) {
        // The first entry is treated as level 1, so it is due with the purchase itself.
        const int needed = entry == entries.front() ? 1 : std::max(entry->ConditionValue, 1);
        // With 5 paid and level 10 reached, the entries for levels 6 to 10 are due. A fresh
        // purchase at level 10 gets everything up to 10 at once.
        if (paid < needed && needed <= level) due.push_back({entry->Type, entry->ItemIndex, entry->RewardAmounts});
    }
    paid = std::max(paid, level);
    return Mailbox::Send(player, PostType::LevelupPackage, due);
}

int WithEventBonus(Player player, const Shop* row) {
    using enum HomeEventType;
    const auto boosted = [&](HomeEventType event) { return HomeEvents::Boosted(player, event, row->ProductAmounts); };
    switch (row->EventType) {
        case ShopEventType::GoldBasic: return boosted(GoldDoubleBonus);
        case ShopEventType::EnergyBasic: return boosted(EnergyDoubleBonus);
        // If both pearl events run, the larger result counts; they do not multiply.
        case ShopEventType::PearlBasic: return std::max(boosted(WhitePearlDoubleBonus), boosted(WhitePearlTripleBonus));
        default: return row->ProductAmounts;
    }
}

std::vector<Item> Contents(Player player, const Shop* row) {
    switch (row->ProductType) {
        case RewardType::Currency: return {{RewardType::Currency, row->ProductIndex, WithEventBonus(player, row)}};
        case RewardType::Gacha: return {{RewardType::Gacha, row->GachaControlIndex, row->ProductAmounts}};
        case RewardType::Box: return {{RewardType::Box, row->BoxIndex, row->ProductAmounts}};
        case RewardType::Package:
        case RewardType::SeasonPass: return Rewards::Bundle(row->PackageIndex);
        case RewardType::PackageAndBox: {
            std::vector<Item> items = Rewards::Bundle(row->PackageIndex);
            // A box index of 0 means that the product is the package alone.
            if (row->BoxIndex != 0) items.push_back({RewardType::Box, row->BoxIndex, row->ProductAmounts});
            return items;
        }
        default: return {{row->ProductType, row->ProductIndex, row->ProductAmounts}};
    }
}

void ListIn(const Payout& payout, auto& res) {
    res.buy_currency = payout.currency;
    res.buy_gear = payout.gear;
    res.buy_post = payout.posts;
    if constexpr (requires { res.buy_supporter; }) res.buy_supporter = payout.supporters;
}

// Takes no payment; callers settle that first. Level packages and period packages are paid by
// mail, and everything else goes through the payout.
void Deliver(Player player, const Shop* row, bool isFree, auto& res) {
    res.shop_limit_data = CountPurchase(player, row, isFree);
    Payout payout(player, PostType::Shop);
    if (row->PurchaseLimitConditionType == Limit::LevelupPackage) {
        payout.posts = PayLevels(player, row);
    } else if (row->ProductType == RewardType::PeriodPayments) {
        // Marks today as paid, because today's bundle is mailed right here. The NewDay rule
        // carries on from the day after.
        player.Get<ShopLedger>().days_paid[row->Index] = Calendar::Day(player.Now());
        payout.posts = Mailbox::Send(player, PostType::PeriodPayment, Rewards::Bundle(row->PackageIndex));
    } else {
        payout.Give(Contents(player, row));
    }
    // Comes on top of the bundle given above, and is what opens the pass.
    if (IsPass(row)) Pass::Buy(player, row->PurchaseLimitConditionType);
    ListIn(payout, res);
}

bool YieldsGear(const Shop* row) {
    return row->ProductType == RewardType::Gear || row->ProductType == RewardType::Box ||
           row->ProductType == RewardType::Gacha;
}

int Charge(Player player, const Shop* row) {
    // Products for real money are refused here; they go through an order and a receipt.
    Require(row->BuyType != CurrencyType::Pay, NOT_PURCHASE_INAPP);
    Wallet::Spend(player, row->BuyType, row->BuyPrice);
    return row->BuyPrice;
}

int SpecialSetNow(World& world) {
    // Sets are numbered from 1 and last eight hours each. Leaving the grace aside, 20 hours after
    // the founding make 20 / 8 = 2, plus 1, so set 3.
    return Calendar::SecondsBetween(world.Founded(), world.Now() + Calendar::Grace) / (HoursPerSpecialSet * 3600) + 1;
}

// An item on offer together with the shop row that gives its price, type, amount and limit.
struct Offer {
    const SpecialProductList* item;
    const Shop* tag;
};

/// Each group offers its items in turn, so the next set is known in advance.
std::vector<Offer> OffersOf(int set) {
    std::vector<Offer> offers;
    for (const SpecialProduct* group : SpecialProduct::Manager) {
        const auto items = RowsWith(&SpecialProductList::GroupId, group->GroupId);
        // The number of offers climbs from Min to Max and starts over: with 2 and 4, sets 3, 4 and
        // 5 have 2, 3 and 4 offers. It stays within the number of items, so a group does not offer
        // one row twice in a set.
        const int count =
            std::min(group->Min + set % std::max(group->Max - group->Min + 1, 1), static_cast<int>(items.size()));
        // Each set starts Max items further on and wraps around. With a Max of 4 and ten items,
        // set 3 starts at 12 % 10 = 2. An empty group has a count of 0, so the division by its
        // size is not reached.
        for (int offer = 0; offer < count; ++offer)
            offers.push_back(
                {items[(set * group->Max + offer) % items.size()], Shop::Manager.GetItemByIndex(group->ShopId)});
    }
    return offers;
}

/// The counts of the running set's offers, from a record that has them for one set.
std::map<int, int>& CountsOfSet(int& countedSet, std::map<int, int>& counts, int set) {
    // Stores the new set and compares the old one in a single step, so the counts are emptied
    // once, at the first look in a new set.
    if (std::exchange(countedSet, set) != set) counts.clear();
    return counts;
}

// Both members refer to the stored counts, so raising them changes the world's and the player's
// records.
struct Stock {
    int& sold;
    int& bought;
};

Stock StockOf(Player player, const Offer& offer) {
    auto& sales = player.GetWorld().Get<Sales>();
    auto& ledger = player.Get<ShopLedger>();
    const int set = SpecialSetNow(player.GetWorld());
    // The subscript makes a count of 0 for an offer that nobody has bought yet.
    return {CountsOfSet(sales.special_set, sales.specials, set)[offer.item->Index],
            CountsOfSet(ledger.special_set, ledger.specials_bought, set)[offer.item->Index]};
}

/// An offer of which the player has had their share is shown as sold out.
ShopSpecialProductData Describe(Player player, const Offer& offer) {
    const auto [sold, bought] = StockOf(player, offer);
    const int stock = offer.tag->PurchaseLimitCounts;
    switch (offer.tag->PurchaseLimitConditionType) {
        case Limit::AllUserAmountLimit: return {offer.item->Index, stock, sold};
        case Limit::AllUserAmountLimitAndAccountLimit:
            // With 40 of 100 sold and the player's share used up, this shows 40 of 40. The buying
            // rule compares the same two numbers and so refuses.
            return {offer.item->Index, bought < offer.tag->PurchaseLimitConditionValue ? stock : sold, sold};
        // Here the limit is the player's own, so their purchases stand in the place of the total
        // sold.
        default: return {offer.item->Index, stock, bought};
    }
}

}  // namespace

DateTime Shopping::ShortenFreeWait(Player player) {
    const Shop* box = Shop::Manager.Find([](const Shop* row) {
        return row->PurchaseLimitConditionType == Limit::CooltimeFreePurchase &&
               row->BuyType == CurrencyType::WhitePearl;
    });
    ShopLimitData* wait = LimitOf(player, Found(box)->Index);
    // Without a running wait there is nothing to shorten, and the box is free as of now.
    if (!wait) return player.Now();
    return wait->expire_date = Ads::Shorten(player, AdType::ShopFreeGearBox1, wait->expire_date);
}

AT(LevelUp) {
    // Each package bought earlier has an entry here. PayLevels mails just what the new level adds
    // and raises the stored level.
    for (const auto& [product, paid] : player.Peek<ShopLedger>().levels_paid)
        PayLevels(player, Shop::Manager.GetItemByIndex(product));
}

// Days on which the player stayed away are paid as well.
AT(NewDay) {
    for (auto& [product, paid] : player.Get<ShopLedger>().days_paid) {
        // Reads the list as it stands. RunningLimits would drop a period that has just ended
        // before its last days were paid.
        const auto* period = FindBy(player.Peek<ShopLedger>().limits, &ShopLimitData::product_index, product);
        if (!period) continue;
        // Mails one bundle for each unpaid day, up to the day before the limit ends. Bought on day
        // 100 and ending as day 107 starts, a package pays days 100 to 106, the first of them at
        // purchase.
        for (; paid < std::min(Calendar::Day(player.Now()), Calendar::Day(period->expire_date) - 1); ++paid)
            Mailbox::Send(player, PostType::PeriodPayment,
                          Rewards::Bundle(Shop::Manager.GetItemByIndex(product)->PackageIndex));
    }
}

RULE(ShopDataPacket) {
    World& world = player.GetWorld();
    res.shop_limit_datas = RunningLimits(player);
    const int set = SpecialSetNow(world);
    // Since sets count from 1, set 3 ends 24 hours after the founding.
    res.special_data.emplace().expire_date = world.Founded().AddHours(set * HoursPerSpecialSet);
    res.next_special_data.emplace().expire_date = res.special_data->expire_date.AddHours(HoursPerSpecialSet);
    for (const Offer& offer : OffersOf(set)) res.special_data->special_products.push_back(Describe(player, offer));
    // Nothing of the coming set can have been sold yet, so the full stock is shown with 0 sold.
    for (const Offer& offer : OffersOf(set + 1))
        res.next_special_data->special_products.push_back({offer.item->Index, offer.tag->PurchaseLimitCounts, 0});
}

RULE(ShopBuyItemPacket) {
    const Shop* row = ForSale(player, req.shop_index);
    // Asked before anything is charged or counted, so a full inventory costs the player nothing.
    if (YieldsGear(row)) Inventory::RequireRoom(player);
    if (req.is_free) {
        // Free only for products with a wait, and only when none is running. Deliver then starts
        // the next wait through CountPurchase.
        Require(row->PurchaseLimitConditionType == Limit::CooltimeFreePurchase && !LimitOf(player, row->Index),
                NOT_PURCHASE_LIMIT);
        Missions::Note(player, MissionType::ShopFreeGearBoxOpen);
    } else {
        res.use_price = Charge(player, row);
    }
    Deliver(player, row, req.is_free, res);
}

RULE(ShopBuySpecialPacket) {
    const std::vector<Offer> offers = OffersOf(SpecialSetNow(player.GetWorld()));
    // Searches only the running set, so an item from the last set or the coming one is refused.
    const Offer& offer = *Found(FindBy(offers, &Offer::item, SpecialProductList::Manager.TryGet(req.special_index)),
                                NOT_FIND_SPECIAL_PRODUCT);
    // The request names both the item and its price tag, and the two must belong together.
    Require(offer.tag->Index == req.shop_index, NOT_SPECIAL_PRODUCT);
    const ShopSpecialProductData shown = Describe(player, offer);
    Require(shown.sold_count < shown.max_count, SOLDOUT_PRODUCT);
    if (YieldsGear(offer.tag)) Inventory::RequireRoom(player);
    res.use_price = Charge(player, offer.tag);

    // The names stand for references, so the increments reach the stored counts in spite of the
    // const.
    const auto [sold, bought] = StockOf(player, offer);
    ++sold;
    ++bought;
    Payout payout(player, PostType::Shop);
    // The tag says what type and how many, and the offer says which item.
    payout.Give({offer.tag->ProductType, offer.item->ItemIndex, offer.tag->ProductAmounts});
    ListIn(payout, res);
}

RULE(InAppPurchaseCheckPacket) {
    Require(ForSale(player, req.shop_index)->BuyType == CurrencyType::Pay, NOT_PAY_PRODUCT);
    auto& orders = player.Get<ShopLedger>().orders;
    // An order pushed out here can no longer be closed by a receipt.
    if (orders.size() >= MostOpenOrders) orders.erase(orders.begin());
    // The serial is padded to ten digits: 1234 gives LW0000001234.
    res.order_num = fmt::format("LW{:010}", player.GetWorld().NewSerial());
    orders.push_back({res.order_num, req.shop_index});
}

// The money is spent by now, so an open order is honoured even if its product has gone off sale since.
// The stand-in store signs nothing: a receipt is taken at its word, once.
RULE(InAppPurchasePacket) {
    Require(!req.acpt_no.empty() && !req.act_encryt.empty(), RECEIPT_ERROR);
    Store& names = player.GetWorld().Names();
    // The index is shared by the whole world, so a receipt number that one player has used is
    // refused for the others too.
    Require(!names.FindName(TransactionName, req.acpt_no), ALREADY_INAPP_ITEM);
    names.SetName(TransactionName, req.acpt_no, player.Serial());

    // Number and product must both match. The order is removed as it is found, so it delivers
    // once.
    const auto closed = std::erase_if(player.Get<ShopLedger>().orders, [&](const Order& order) {
        return order.number == req.order_num && order.product == req.shop_index;
    });
    Require(closed > 0, NOT_PURCHASE_CHECK);
    Deliver(player, Found(Shop::Manager.TryGet(req.shop_index)), false, res);
}

}  // namespace Lurewick::Server
