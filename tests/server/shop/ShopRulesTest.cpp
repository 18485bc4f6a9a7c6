/*
 * Plays a customer against the test server and checks what shop purchases, in-app orders and the
 * season pass deliver, refuse and remember. Rows are picked from the master data by their role, so
 * most expected numbers are read from the tables instead of being written here. Ask fetches an
 * answer whose fields are examined, while Try yields the result code for comparison. Steps inside
 * a test build on the purchases and clock moves before them, so reordering them changes what is
 * being checked.
 */
#include "MasterData/MissionTables.h"
#include "MasterData/SeasonPassTables.h"
#include "net/packet/records/AdvertisingPackets.h"
#include "net/packet/records/SeasonPassPackets.h"
#include "net/packet/records/ShopPackets.h"
#include "tests/server/ServerTest.h"

namespace Lurewick::ServerTesting {
namespace {

using Limit = PurchaseLimitConditionType;

class ServerShop : public ServerTest {
protected:
    ServerShop() {
        // The run over the whole shop table pays for its purchases out of this one balance, so the
        // amounts have to cover their sum. With no_events, prices and points can be compared
        // directly with the table values.
        server.Prepare({"currency,Gold,900000", "currency,WhitePearl,90000", "currency,BlackPearl,9000", "no_events"});
        // Names the last row of the slot table in a single request instead of working through the
        // rows one by one.
        player.Ask<GearAddSlotPacket>({{}, InventorySlot::Manager.Values().back()->Index});
    }

    // Yields the first row with the given limit type. Callers dereference the result unchecked, so
    // a type passed here must occur in the shop table.
    static const Shop* Product(Limit limit) {
        return Shop::Manager.First([&](const Shop* row) { return row->PurchaseLimitConditionType == limit; });
    }

    // Cash purchases take two requests: the check opens an order, and the purchase must quote that
    // order number. Deriving the transaction name from the order keeps it distinct between orders,
    // since a repeated transaction is refused as already delivered.
    InAppPurchasePacket::Res PayFor(const Shop* product) {
        const std::string order = player.Ask<InAppPurchaseCheckPacket>({{}, product->Index}).order_num;
        return player.Ask<InAppPurchasePacket>({{}, product->Index, order, "transaction-" + order, "receipt"});
    }

    // A missing record makes value() throw, so it cannot pass for a pass with zero points.
    UserPassData PassData() { return player.Ask<PassDataPacket>().user_pass_data.value(); }
};

TEST_F(ServerShop, EveryProductDeliversSomethingAndCashProductsNeedAReceipt) {
    // Goods may arrive as currency, gear, mail or supporters depending on the product, so one
    // entry in any of the four lists is enough.
    const auto delivers = [](const auto& res) {
        return res.buy_currency.size() + res.buy_gear.size() + res.buy_post.size() + res.buy_supporter.size() > 0;
    };
    for (const Shop* row : Shop::Manager) {
        // A row that a special product points to is bought through ShopBuySpecialPacket together
        // with an offer, so the plain purchase here does not apply to it.
        const bool isTag = SpecialProduct::Manager.Find([&](auto* special) { return special->ShopId == row->Index; });
        if (isTag || !row->IsUse || row->Category == ShopCategory::SeasonPass) continue;
        if (row->BuyType == CurrencyType::Pay) {
            // The ordinary purchase request must not hand out a cash product. The same row is then
            // bought through an order, which shows that the refusal came from the route and not
            // from the product.
            EXPECT_EQ(player.Try<ShopBuyItemPacket>({{}, row->Index}), NOT_PURCHASE_INAPP) << row->Index;
            EXPECT_TRUE(delivers(PayFor(row))) << row->Index;
        } else {
            const auto res = player.Ask<ShopBuyItemPacket>({{}, row->Index});
            EXPECT_TRUE(delivers(res)) << row->Index;
            EXPECT_EQ(res.use_price, row->BuyPrice);
            if (row->ProductType == RewardType::Box || row->ProductType == RewardType::Gacha)
                EXPECT_FALSE(res.buy_gear.empty());
        }
    }
}

TEST_F(ServerShop, AWeeklyLimitIsListedOnlyWhileItRuns) {
    // Buying up to the limit raises product_count by one each time. With a limit of 3 the answers
    // are 1, 2 and 3, and the next attempt is refused.
    const Shop* row = Product(Limit::WeeklyLimit);
    for (int bought = 1; bought <= row->PurchaseLimitCounts; ++bought)
        EXPECT_EQ(player.Ask<ShopBuyItemPacket>({{}, row->Index}).shop_limit_data->product_count, bought);
    WaitDays(6);
    EXPECT_EQ(player.Try<ShopBuyItemPacket>({{}, row->Index}), NOT_PURCHASE_LIMIT);
    // The limit ends at a fixed calendar moment, Monday at 04:00, and not seven days after the
    // purchase. The monthly one likewise ends on the first of the next month at 04:00.
    EXPECT_EQ(player.Ask<ShopDataPacket>().shop_limit_datas.at(0).expire_date, DateTime(2031, 3, 10, 4));
    EXPECT_EQ(PayFor(Product(Limit::MonthlyLimit)).shop_limit_data->expire_date, DateTime(2031, 4, 1, 4));
    WaitDays(1);
    // The weekly entry has run out and is gone from the list before anything is bought again,
    // which leaves just the monthly entry.
    EXPECT_EQ(player.Ask<ShopDataPacket>().shop_limit_datas.size(), 1u);
    EXPECT_EQ(player.Try<ShopBuyItemPacket>({{}, row->Index}), SUCCEED);
}

TEST_F(ServerShop, TheFreeBoxWaitsAndAnAdvertisementShortensTheWait) {
    const Shop* box = Product(Limit::CooltimeFreePurchase);
    const Advertisements* ad =
        Advertisements::Manager.First([](auto* row) { return row->AdType == AdType::ShopFreeGearBox1; });
    // The last argument asks for the free purchase. A product with a weekly limit does not offer
    // one, so the request is refused even though nothing has been bought yet.
    EXPECT_EQ(player.Try<ShopBuyItemPacket>({{}, Product(Limit::WeeklyLimit)->Index, true}), NOT_PURCHASE_LIMIT);
    const auto free = player.Ask<ShopBuyItemPacket>({{}, box->Index, true});
    EXPECT_EQ(free.use_price, 0);
    EXPECT_EQ(player.Try<ShopBuyItemPacket>({{}, box->Index, true}), NOT_PURCHASE_LIMIT);
    // Paying for the box while the free one is waiting is allowed and must not restart the wait,
    // hence the unchanged expiry.
    EXPECT_EQ(player.Ask<ShopBuyItemPacket>({{}, box->Index}).shop_limit_data->expire_date,
              free.shop_limit_data->expire_date);

    player.Ask<AdvertisingViewPacket>({{}, ad->Index});
    // Table times are in minutes and Wait takes seconds. With a cooltime of 240 and an
    // advertisement worth 30, the box would be free again after 210 * 60 = 12600 seconds.
    Wait((box->PurchaseCooltime - ad->Time) * 60);
    EXPECT_EQ(player.Try<ShopBuyItemPacket>({{}, box->Index, true}), SUCCEED);
}

TEST_F(ServerShop, SpecialOffersSellOutAndTheNextSetIsTheOneAnnounced) {
    const auto shop = player.Ask<ShopDataPacket>();
    const auto buy = [&](const ShopSpecialProductData& offer) {
        // An offer does not name its shop row. The offer leads to its group, and the group's
        // SpecialProduct row holds the ShopId that the request needs as its tag.
        const int group = SpecialProductList::Manager.GetItemByIndex(offer.index)->GroupId;
        const int tag = SpecialProduct::Manager.First([&](auto* row) { return row->GroupId == group; })->ShopId;
        return player.Try<ShopBuySpecialPacket>({{}, tag, offer.index});
    };
    const ShopSpecialProductData current = shop.special_data->special_products.at(0);
    const ShopSpecialProductData next = shop.next_special_data->special_products.at(0);
    // Announced offers are visible in advance but cannot be bought until the current set expires.
    EXPECT_EQ(buy(next), NOT_FIND_SPECIAL_PRODUCT);
    int bought = 0;
    while (buy(current) == SUCCEED) ASSERT_LE(++bought, current.max_count);
    // The loop is bounded by max_count, so a server that never sells out fails the test instead of
    // hanging it. How many purchases it took is left open; sold_count reaching max_count is what
    // counts.
    EXPECT_GT(bought, 0);
    EXPECT_EQ(buy(current), SOLDOUT_PRODUCT);
    const ShopSpecialProductData shown = player.Ask<ShopDataPacket>().special_data->special_products.at(0);
    EXPECT_EQ(shown.sold_count, shown.max_count);

    // Moves the clock to the expiry moment itself, so the next set must already be on sale at that
    // instant.
    server.AdvanceClock(shop.special_data->expire_date - server.Now());
    EXPECT_EQ(buy(next), SUCCEED);
}

TEST_F(ServerShop, ATransactionIsDeliveredOnceAndOnlyAgainstItsOwnOrder) {
    const Shop* first = Product(Limit::ContinuousProduct);
    // The chain is stored backwards: the later product carries the index of the one that must be
    // bought before it.
    const Shop* second =
        Shop::Manager.First([&](auto* row) { return row->PurchaseLimitConditionValue == first->Index; });
    EXPECT_EQ(player.Try<InAppPurchaseCheckPacket>({{}, second->Index}), NOT_PURCHASE_LIMIT);
    const std::string order = player.Ask<InAppPurchaseCheckPacket>({{}, first->Index}).order_num;

    // None of these four refusals may use up the order or the transaction name, because the valid
    // purchase below relies on both. They cover an empty receipt, an unknown order, another
    // product and another account.
    EXPECT_EQ(player.Try<InAppPurchasePacket>({{}, first->Index, order, "", ""}), RECEIPT_ERROR);
    EXPECT_EQ(player.Try<InAppPurchasePacket>({{}, first->Index, "made-up", "t1", "r"}), NOT_PURCHASE_CHECK);
    EXPECT_EQ(player.Try<InAppPurchasePacket>({{}, second->Index, order, "t1", "r"}), NOT_PURCHASE_CHECK);
    EXPECT_EQ(Angler(server, "device-2").Try<InAppPurchasePacket>({{}, first->Index, order, "t1", "r"}),
              NOT_PURCHASE_CHECK);
    EXPECT_EQ(player.Try<InAppPurchasePacket>({{}, first->Index, order, "t1", "r"}), SUCCEED);
    player.LogIn("device-1");
    // Logging in again does not make the server forget the delivery. The order is spent by now as
    // well, so this code shows that the transaction is looked up first; a new transaction on the
    // same order gets NOT_PURCHASE_CHECK.
    EXPECT_EQ(player.Try<InAppPurchasePacket>({{}, first->Index, order, "t1", "r"}), ALREADY_INAPP_ITEM);
    EXPECT_EQ(player.Try<InAppPurchasePacket>({{}, first->Index, order, "t2", "r"}), NOT_PURCHASE_CHECK);
    EXPECT_EQ(player.Try<InAppPurchaseCheckPacket>({{}, first->Index}), NOT_PURCHASE_LIMIT);
    EXPECT_EQ(player.Try<InAppPurchaseCheckPacket>({{}, second->Index}), SUCCEED);
}

TEST_F(ServerShop, PeriodAndLevelPackagesGoOnPayingByMail) {
    const Shop* period = Product(Limit::TimeLimit);
    const size_t aDay = PayFor(period).buy_post.size();
    WaitDays(1);
    EXPECT_EQ(player.Mail(PostType::PeriodPayment).size(), 2 * aDay);
    // Jumping several days at once must still pay the days in between, and the extra three must
    // add nothing. A 30-day package with one mail a day would hold 2 mails after the first wait
    // and 30 here.
    WaitDays(period->PurchaseLimitConditionValue + 3);
    EXPECT_EQ(player.Mail(PostType::PeriodPayment).size(), period->PurchaseLimitConditionValue * aDay);

    const auto steps = BundleOf(Product(Limit::LevelupPackage)->PackageIndex);
    // Standing at the second step's level makes two steps due at the moment of purchase. The
    // experience added later brings the rest, without paying the first two again.
    player.Prepare("level,{}", steps.at(1)->ConditionValue);
    EXPECT_EQ(PayFor(Product(Limit::LevelupPackage)).buy_post.size(), 2u);
    player.Prepare("add_exp,999999999");
    EXPECT_EQ(player.Mail(PostType::LevelupPackage).size(), steps.size());
}

TEST_F(ServerShop, PassPointsAreCountedUnderTheDaysCap) {
    const int forClear =
        PassMission::Manager.First([](auto* row) { return row->MissionType == MissionType::BroadcastClear; })
            ->RewardPassPointCnt;
    player.Ask<EpisodeBeginPacket>({{}, FirstRound});
    player.LandFish();
    EXPECT_EQ(player.Ask<EpisodeCompletePacket>({{}, false, true}).pass_point, forClear);
    for (const int day : {0, 1}) {
        player.Prepare("pass_points,99999");
        // TaskPointsMax is compared with the running total, not with one day's gain, so the second
        // pass reads the next row. Points from the cleared round count towards the same cap.
        EXPECT_EQ(PassData().pass_point, SeasonPassProgressManage::Manager.Values().at(day)->TaskPointsMax);
        WaitDays(1);
    }
    const PassSeasonData season = player.Ask<PassDataPacket>().pass_season_data.value();
    server.AdvanceClock(season.end_date - server.Now());
    EXPECT_EQ(player.Ask<PassDataPacket>().pass_season_data->pass_number, season.pass_number + 1);
    EXPECT_EQ(PassData().pass_point, 0);
}

TEST_F(ServerShop, PassStepsAreClaimedInOrderAsSilverAndGoldAllow) {
    const auto stepsOf = [](int track) {
        // Steps without a reward are left out, so neighbours in these lists are neighbouring
        // claimable steps and not necessarily consecutive step numbers.
        return SeasonPassReward::Manager.FindAll(
            [&](auto* row) { return row->GroupId == track && row->RewardType != RewardType::None; });
    };
    const auto free = stepsOf(SeasonPass::Manager.Values()[0]->FreeRewardGroupId);
    const auto paid = stepsOf(SeasonPass::Manager.Values()[0]->PayedRewardGroupId);
    const auto claim = [&](bool isPaid, const SeasonPassReward* row) {
        return player.Try<PassRewardPacket>({{}, isPaid, row->Step}) == SUCCEED;
    };

    EXPECT_FALSE(claim(false, free[0]));
    player.Prepare("pass_points,{}", free[1]->NeedPointCnt);
    // There are points enough for the second step, but the first is still unclaimed. The next line
    // claims both, relying on && to run them from left to right.
    EXPECT_FALSE(claim(false, free[1]));
    EXPECT_TRUE(claim(false, free[0]) && claim(false, free[1]));
    // Three different refusals: a step already claimed, one whose points are not reached, and a
    // paid step without a paid pass.
    EXPECT_FALSE(claim(false, free[1]) || claim(false, free[2]) || claim(true, paid[0]));
    EXPECT_EQ(player.Mail(PostType::SeasonPassReward).size(), 2u);

    EXPECT_EQ(player.Try<InAppPurchaseCheckPacket>({{}, Product(Limit::SeasonPassGoldUpgrade)->Index}),
              NOT_PURCHASE_LIMIT);
    PayFor(Product(Limit::SeasonPassSilver));
    EXPECT_TRUE(claim(true, paid[0]));
    PayFor(Product(Limit::SeasonPassGoldUpgrade));
    // The test grants no further points after free[1], yet the gold upgrade must open the
    // remaining paid steps.
    for (const SeasonPassReward* row : std::span(paid).subspan(1)) EXPECT_TRUE(claim(true, row)) << row->Step;
    EXPECT_EQ(PassData().pay_reward_step, paid.back()->Step);
    EXPECT_FALSE(claim(true, paid[0]));
}

}  // namespace
}  // namespace Lurewick::ServerTesting
