#include "engine/core/Lists.h"
#include "kit/TimeCheckHelper.h"
#include "online/TimeTool.h"
#include "state/PlayerViewModel.h"
#include "state/ads/AdvertisementsViewModel.h"
#include "state/shop/ShopViewModel.h"
#include "tests/online/ViewModelFixture.h"

namespace Lurewick {
namespace {

using namespace MasterData;
using namespace Packet;
using Common::ShopLimitData;

constexpr int VoyageI = 11100314, VoyageII = 11100315, VoyageIII = 11100316;
constexpr int StarterPack = 11100301, FanClubPack = 11100601, ChilliCocoa = 11100501, SunriseTea = 11100502;
constexpr int GoldPouch = 11100111;
// Offers of the rotating set: a rod (one per player) and an invitation (three per player).
constexpr int RodOffer = 101, InvitationOffer = 301, NotesOffer = 501;

/// The shop's view model with the tables of the game, against a server whose answers the test writes.
class Catalogue : public ViewModelFixture {
protected:
    void Catalog(const ShopDataPacket::Res& answer) {
        WillAnswer(answer);
        Answer(shop->RequestShopList());
    }
    ShopModelPtr Product(ShopTabCategory tab, int shopIndex) const {
        return Lists::Find(shop->GetShopList(tab),
                           [&](const auto& product) { return product->ShopIndex == shopIndex; });
    }
    static ShopLimitData Bought(int shopIndex, int count) { return {shopIndex, count, Soon()}; }
    static DateTime Soon() { return NetworkService::Now().AddDays(3); }

    struct {
        ShopViewModel* operator->() const { return &Resolve<ShopViewModel>(); }
    } shop;
};

// The records come in any order; the chain's are applied step after step, so it ends at its last step, sold out.
TEST_F(Catalogue, LimitRecordsCountWhatIsLeftAndTheChainShowsOneStepAtATime) {
    Catalog({.shop_limit_datas = {Bought(VoyageIII, 1), Bought(ChilliCocoa, 10), Bought(VoyageI, 1),
                                  Bought(FanClubPack, 1), Bought(StarterPack, 1), Bought(VoyageII, 1)}});

    const auto chain = Lists::Where(shop->GetShopList(ShopTabCategory::Recommend), [](const auto& product) {
        return product->Data->PurchaseLimitConditionType == PurchaseLimitConditionType::ContinuousProduct;
    });
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain[0]->ShopIndex, VoyageIII);
    EXPECT_EQ(std::tuple(chain[0]->IsLimit, chain[0]->PurchaseLimitCnt, chain[0]->IsSoldOut),
              std::tuple(true, 0, true));
    EXPECT_EQ(shop->IsPossibleToBuyRecommend(), std::pair(false, VoyageIII));

    struct Case {
        ShopTabCategory tab;
        int shopIndex;
        bool isLimit;
        int left;
        bool soldOut;
    };
    const Case cases[] = {
        {ShopTabCategory::Consumable, ChilliCocoa, true, 0, true},
        {ShopTabCategory::Consumable, SunriseTea, false, 10, false},
        {ShopTabCategory::Recommend, StarterPack, true, 0, true},
        // Event packages count their purchases in their own list, which their popup shows.
        {ShopTabCategory::EventPackage, FanClubPack, true, 2, false},
    };
    for (const Case& c : cases) {
        const ShopModelPtr product = Product(c.tab, c.shopIndex);
        ASSERT_TRUE(product) << c.shopIndex;
        EXPECT_EQ(std::tuple(product->IsLimit, product->PurchaseLimitCnt, product->IsSoldOut),
                  std::tuple(c.isLimit, c.left, c.soldOut))
            << c.shopIndex;
        EXPECT_EQ(shop->IsPossibleToBuyRecommend(c.tab, c.shopIndex), !c.soldOut) << c.shopIndex;
    }
    EXPECT_TRUE(shop->IsPossibleToBuyRecommend(ShopTabCategory::Consumable, GoldPouch));
    EXPECT_EQ(Product(ShopTabCategory::EventPackage, FanClubPack)->PurchaseLimitDate, Soon());
    EXPECT_EQ(shop->GetEventPackageShopModel(ShopCategory::Package1).at(0)->PurchaseLimitCnt, 2);

    // The next answer builds the catalogue anew.
    Catalog({});
    EXPECT_EQ(Product(ShopTabCategory::Recommend, VoyageI)->IsLimit, false);
    EXPECT_EQ(Product(ShopTabCategory::Consumable, ChilliCocoa)->PurchaseLimitCnt, 10);
}

// A product goes on sale only once its start has passed: at the very moment of its start it is not yet listed.
TEST_F(Catalogue, AProductIsListedOnlyOnceItsStartHasPassed) {
    const DateTime start = Shop::Manager.GetItemByIndex(GoldPouch)->StartDate.value();
    for (const auto& [moment, listed] : {std::pair(start, false), std::pair(start.AddSeconds(1), true)}) {
        WallClock::SetSource([utc = moment.AddHours(-9)] { return utc; });  // the server's clock is UTC+9
        Catalog({});
        EXPECT_EQ(Product(ShopTabCategory::Currency, GoldPouch) != nullptr, listed) << moment.ToString();
    }
}

// Both sets run to the end of the current one; an offer sells out by the stock that all players share.
TEST_F(Catalogue, TheComingSpecialSetWaitsForTheCurrentOneToEndAndAnOfferSellsOutByItsStock) {
    const DateTime end = NetworkService::Now().AddHours(5);
    Catalog({.special_data = Common::ShopSpecialData{{{RodOffer, 5, 5}, {InvitationOffer, 2, 2}}, end},
             .next_special_data = Common::ShopSpecialData{{{NotesOffer, 5, 0}}, end.AddDays(1)}});

    const auto offers = shop->GetSpecialShopList();
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(shop->GetSpecialShopLimitTime(), end);
    using enum SpecialTabStateType;
    const std::tuple<int, SpecialTabStateType, int, bool> expected[] = {
        {RodOffer, Current, 1 - 5, true},
        // Two of three for the player are left, yet the stock is gone.
        {InvitationOffer, Current, 3 - 2, true},
        {NotesOffer, Next, 3, false},
    };
    for (std::size_t i = 0; i < offers.size(); ++i) {
        EXPECT_EQ(std::tuple(offers[i]->SpecialIndex, offers[i]->SpecialState, offers[i]->PurchaseLimitCnt,
                             offers[i]->IsSoldOut),
                  expected[i])
            << i;
        EXPECT_EQ(offers[i]->PurchaseLimitDate, end) << i;
        EXPECT_FALSE(offers[i]->IsLimit) << i;
    }
    EXPECT_EQ(offers[1]->RewardItemIdx, SpecialProductList::Manager.GetItemByIndex(InvitationOffer)->ItemIndex);
    EXPECT_EQ(offers[2]->ShopIndex, 11100205);

    // A shop without a running set has no offers and no time to tell.
    Catalog({});
    EXPECT_TRUE(shop->GetSpecialShopList().empty());
    EXPECT_FALSE(shop->GetSpecialShopLimitTime().has_value());
}

TEST_F(Catalogue, APurchaseAddsWhatItBringsThenTakesItsPriceFromTheCurrencyNamed) {
    Catalog({});
    PlayerViewModel& me = Resolve<PlayerViewModel>();
    std::vector<std::vector<Common::RewardCurrencyData>> reported;
    shop->onPurchaseCurrency.Subscribe(&Resolve<ShopViewModel>(),
                                       [&](const auto& bought) { reported.push_back(bought); });
    const auto buy = [&](int usePrice, CurrencyType paidWith) {
        ShopBuyItemPacket::Res answer;
        answer.buy_currency = {{1000, CurrencyType::Gold}};
        answer.use_price = usePrice;
        answer.shop_limit_data = Bought(ChilliCocoa, 3);
        WillAnswer(answer);
        Answer(shop->RequestShopBuyItem(GoldPouch, paidWith));
    };
    const int gold = me.Gold().Value(), pearls = me.Pearl().Value();

    buy(0, CurrencyType::Gold);
    EXPECT_EQ(std::pair(me.Gold().Value(), me.Pearl().Value()), std::pair(gold + 1000, pearls));
    buy(300, CurrencyType::Gold);
    EXPECT_EQ(std::pair(me.Gold().Value(), me.Pearl().Value()), std::pair(gold + 2000 - 300, pearls));
    EXPECT_EQ(reported.size(), 2u);
    // The record that the answer carries counts for the product it names.
    EXPECT_EQ(Product(ShopTabCategory::Consumable, ChilliCocoa)->PurchaseLimitCnt, 10 - 3);
}

// The server says when each placement may be watched again; the rest is the countdown's.
TEST_F(Catalogue, AnAdvertisementCoolsDownUntilTheServersTimeAndRecordsOfNoPlacementAreIgnored) {
    AdvertisementsViewModel& ads = Resolve<AdvertisementsViewModel>();
    const DateTime now = NetworkService::Now();
    AdvertisingDataPacket::Res answer;
    answer.advertising_datas = {{.ad_index = 3, .ad_type = AdType::ShopFreeGearBox1, .next_date = now.AddSeconds(90)},
                                {.ad_index = 2, .ad_type = AdType::Training, .next_date = now.AddSeconds(-10)},
                                {.ad_index = 99, .ad_type = AdType::BattleBox, .next_date = now.AddHours(1)}};
    WillAnswer(answer);
    Answer(ads.RequestAdvertisingData());

    const auto key = &AdvertisementsModel::TimeCheckKey;
    EXPECT_TRUE(TimeCheckHelper::HasTimeCheckEvent(key(AdType::ShopFreeGearBox1)));
    EXPECT_EQ(TimeTool::ToHHmmss(ads.GetAdvertisementsModelByAdType(AdType::ShopFreeGearBox1)->GetLeftTime()),
              "00:01:30");
    EXPECT_FALSE(TimeCheckHelper::HasTimeCheckEvent(key(AdType::Training)));
    EXPECT_FALSE(TimeCheckHelper::HasTimeCheckEvent(key(AdType::BattleBox)));
    EXPECT_LT(ads.GetAdvertisementsModelByAdType(AdType::Training)->GetLeftTime().TotalSeconds(), 0);

    // A watched advertisement moves the placement to the time that the server answers.
    WillAnswer(AdvertisingViewPacket::Res{{}, now.AddMinutes(30), now});
    Answer(ads.RequestAdvertisingView(AdType::Training));
    const auto training = ads.GetAdvertisementsModelByAdType(AdType::Training);
    EXPECT_EQ(std::pair(TimeTool::ToHHmmss(training->GetLeftTime()), training->ProcessDateTime),
              std::pair(std::string("00:30:00"), now));
}

}  // namespace
}  // namespace Lurewick
