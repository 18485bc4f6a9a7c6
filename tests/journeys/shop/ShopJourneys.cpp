#include "BaseFrame/Navigation/TreeNavigation.h"
#include "MasterData/CookingTables.h"
#include "engine/audio/Audio.h"
#include "engine/core/Contrast.h"
#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "engine/host/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "kit/AudioHelper.h"
#include "kit/ColorHelper.h"
#include "kit/FlowNavigationHelper.h"
#include "kit/LocalizeHelper.h"
#include "online/TimeTool.h"
#include "screens/home/Recommendations.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/mail/MailViewModel.h"
#include "state/seasonpass/SeasonPassViewModel.h"
#include "state/shop/ShopViewModel.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

using namespace Lurewick;
using Engine::Resolve;
using Engine::TimeSpan;

constexpr int ChilliCocoa = 11100501, ProTackleBox = 11100402, PearlPouch = 11100101, TackleBox = 11100401;
constexpr int GoldPouch = 11100111, WeeklySupplies = 11100302, PearlTide = 11100304;
constexpr int RodOfTheDay = 11100201, McInvitation = 11100203;
constexpr int VoyageI = 11100314, VoyageII = 11100315, VoyageIII = 11100316;
constexpr int FanClubPack = 11100601, CollectorsPack = 11100602;
enum Tab { Featured, Currency, Specials, Gear, Boosts, Kitchen };
using LocalizeHelper::FromUI;
// What a purchase tells: goods that went to the bag and the mailbox say so.
constexpr const char* Bought = "SSC000032";
constexpr const char* BoughtWithMail = "SSC000064";

class Shop : public Journey {
protected:
    Shop() = default;
    explicit Shop(const ServerProcess::Options& options) : Journey(options) {}

    void Open() {
        player.Tap("shopShortCutButton");
        player.WaitForView("shop_page");
    }
    void OpenTab(Tab tab) {
        Open();
        player.Tap("tabs[" + std::to_string(tab) + "]");
        player.Wait(0.5f);
    }
    /// The cell of a product in the tab on show.
    static std::string Cell(int shopIndex) { return "product" + std::to_string(shopIndex); }
    static ShopModelPtr Product(ShopTabCategory tab, int shopIndex) {
        for (const auto& product : Resolve<ShopViewModel>().GetShopList(tab))
            if (product->ShopIndex == shopIndex) return product;
        return nullptr;
    }
    /// How much of the season pass gauge is filled, as it is drawn: 0 empty, 1 full.
    float GaugeFill() {
        player.Settle();
        auto* gauge = player.Find("progressSlider");
        const Engine::Rect bar = Engine::RectTransform::Of(gauge)->ScreenRect();
        const Engine::Rect fill = gauge->GetComponent<Engine::Slider>()->FillRect()->ScreenRect();
        return (fill.Right() - bar.Left()) / bar.width;
    }
    /// The mean light of the screen at rest over an element's box, 0 for black to 1 for white.
    float Brightness(const std::string& selector) {
        player.WaitFor(selector);
        player.Settle();
        const Engine::Rect box = Engine::RectTransform::Of(player.Find(selector))->ScreenRect();
        const Engine::Bitmap picture = Engine::Renderer::Screenshot();
        const float scale = Engine::Screen::Scale();
        float sum = 0;
        int count = 0;
        const int top = std::min(Engine::FloorToInt(box.Top() * scale), picture.Height);
        const int right = std::min(Engine::FloorToInt(box.Right() * scale), picture.Width);
        for (int y = std::max(Engine::FloorToInt(box.Bottom() * scale), 0); y < top; ++y) {
            for (int x = std::max(Engine::FloorToInt(box.Left() * scale), 0); x < right; ++x) {
                const auto& pixel = picture.At(x, picture.Height - 1 - y);
                sum += Engine::Luminance({pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, 1});
                ++count;
            }
        }
        return count > 0 ? sum / static_cast<float>(count) : 0;
    }
    static int Pearls() { return Resolve<PlayerViewModel>().Pearl().Value(); }
    static int Gold() { return Resolve<PlayerViewModel>().Gold().Value(); }

    /// Links the guest account through the question that a store product asks first; the game starts again.
    void LinkAccount() {
        OpenTab(Currency);
        player.Tap(Cell(PearlPouch) + "/purchaseBtn");
        player.Tap("message_popup/okButton");
        player.Type("accountNameInput", "Marlin");
        player.Tap("sheetConfirmButton");
        PassTheTitle();
    }
    void PassTheTitle() {
        player.WaitForView("title_page");
        player.ReachPlayButton();
        player.Tap("playButton");
        player.SettleAtHome();
    }
    /// Up to the store's own sheet, whose purchase the test then confirms.
    void ReachTheStore(int shopIndex, Tab tab) {
        OpenTab(tab);
        player.ScrollTo("scroller", Cell(shopIndex));
        player.Tap(Cell(shopIndex) + "/purchaseBtn");
        player.Tap("shop_information_popup/PucharseBtn");
        player.WaitFor("sheetConfirmButton");
    }
    /// Starts again after the game was stopped with a purchase undelivered, and lets the start-up restore it.
    void RestartAndRestore() {
        player.Close();
        player.Launch();
        player.ReachPlayButton();
        player.Tap("playButton");
        player.Tap("alert_popup/okButton");
        player.WaitFor("'" + LocalizeHelper::FromEmbedded("SEM000029") + "'", 30);
        player.Tap("alert_popup/okButton");
        player.SettleAtHome();
    }
};

TEST_F(Shop, EveryTabListsItsProducts) {
    player.StartAt(Page::Home, {"finish_tutorial_missions"});
    Open();
    const std::array tabs{"featured", "currency", "specials", "gear", "boosts", "kitchen"};
    for (int tab = 0; tab < std::ssize(tabs); ++tab) {
        player.Tap("tabs[" + std::to_string(tab) + "]");
        player.Wait(0.6f);
        player.Screenshot(std::string("shop_page_") + tabs[tab]);
        EXPECT_GE(player.FindAll("scroller/purchaseBtn").size(), 3u) << tabs[tab];
        // Light sweeps over each product's picture.
        EXPECT_TRUE(player.Find("scroller/itemImage")->GetComponent<Engine::ShineEffect>()->IsAutoPlay()) << tabs[tab];
    }
    // The last special, with the longest name.
    player.Tap("tabs[" + std::to_string(Specials) + "]");
    player.Drag("scroller", {-320, 0});
    player.Wait(1.0f);
    player.Screenshot("shop_page_specials_end");
    // A pack of currency says how much it holds.
    player.Tap("tabs[" + std::to_string(Currency) + "]");
    EXPECT_EQ(player.Text(Cell(PearlPouch) + "/productAmountText"), "100");
    // A price grows while it is pressed, once the cards have come in.
    player.Wait(0.5f);
    player.Press(Cell(PearlPouch) + "/purchaseBtn");
    player.Wait(0.3f);
    EXPECT_GT(player.Find(Cell(PearlPouch) + "/purchaseBtn")->GetTransform()->LocalScale().x, 1.02f);
    player.Release();
    player.Tap("message_popup/cancelButton");
    player.Tap("refundPolicyBtn");
    player.WaitForView("qeth_web_popup");
}

// The currency bar's buy button turns a shop already open to its currencies.
TEST_F(Shop, TheCurrencyBarTurnsAnOpenShopToItsCurrencies) {
    player.StartAt(Page::Home, {"finish_tutorial_missions"});
    OpenTab(Gear);
    EXPECT_FALSE(player.Sees(Cell(PearlPouch)));
    player.Tap("goldElement/plusButton");
    player.Tap("buyButton");
    player.WaitFor(Cell(PearlPouch));
    EXPECT_EQ(player.TopView(), "shop_page");
}

TEST_F(Shop, TheDrawRatesOfABoxOpenOnThePortalsPage) {
    player.StartAt(Page::Home, {"finish_tutorial_missions"});
    OpenTab(Gear);
    player.Tap(Cell(ProTackleBox) + "/purchaseBtn");
    Engine::Audio::StopAll();
    player.Tap("shop_information_popup/percentageGuideObj");
    EXPECT_FALSE(Engine::Audio::IsPlaying("fx_btn_common")) << "the rates link opens without a sound";
    player.WaitForView("qeth_web_popup");
    player.WaitFor("paragraphSample");
    player.Wait(1);
    player.Screenshot("shop_box_rates_page");
    // In the player's language, with the shop's own names, under the page's own heading: the window adds no title.
    const auto* box = MasterData::Shop::Manager.GetItemByIndex(ProTackleBox);
    EXPECT_TRUE(player.SeesText(Lurewick::LocalizeHelper::FromName(box->NameTerm)));
    EXPECT_FALSE(player.Sees("qeth_web_popup/titleText"));
}

TEST_F(Shop, AGoldPurchaseMovesBalanceAndLimitAndOutlastsARestart) {
    player.StartAt(Page::Home, {"finish_tutorial_missions", "currency,Gold,5000"});
    OpenTab(Boosts);
    player.Tap(Cell(ChilliCocoa) + "/purchaseBtn");
    player.WaitForView("shop_information_popup");
    player.Tap("PucharseBtn");
    player.WaitUntil([] { return Gold() == 4000; }, "the price to be paid");
    EXPECT_EQ(Product(ShopTabCategory::Consumable, ChilliCocoa)->PurchaseLimitCnt, 9);

    player.Restart();
    EXPECT_EQ(Gold(), 4000);
    Open();
    EXPECT_EQ(Product(ShopTabCategory::Consumable, ChilliCocoa)->PurchaseLimitCnt, 9);
}

/// What a purchase tells, and whether it fetches the limits and sets again.
struct Told {
    int product;
    Tab tab;
    const char* headline;
    bool asksForCatalogue;
};

/// Confirms a purchase with the button, and goes home once its headline has gone.
void ExpectTold(GamePlayer& player, ServerProcess& server, const std::string& confirm, const Told& told) {
    server.TakeRequests();
    player.Tap(confirm);
    EXPECT_EQ(player.Text("headlineText"), LocalizeHelper::FromSystemMessage(told.headline)) << told.product;
    EXPECT_EQ(std::ranges::count(server.TakeRequests(), Packet::ShopDataPacket::Id), told.asksForCatalogue)
        << told.product;
    player.WaitUntilGone("headlineText", 4);
    player.Back();
    player.SettleAtHome();
}

TEST_F(Shop, APurchaseWithAGameCurrencyTellsWhereItsGoodsWent) {
    player.StartAt(Page::Home, {"finish_tutorial_missions", "currency,WhitePearl,1000", "currency,Gold,5000"});
    const Told cases[] = {
        {GoldPouch, Currency, Bought, false},
        {ChilliCocoa, Boosts, BoughtWithMail, false},
        {WeeklySupplies, Featured, BoughtWithMail, true},
        {McInvitation, Specials, BoughtWithMail, true},
    };
    for (const Told& c : cases) {
        OpenTab(c.tab);
        player.ScrollTo("scroller", Cell(c.product));
        player.Tap(Cell(c.product) + "/purchaseBtn");
        ExpectTold(player, server, "shop_information_popup/PucharseBtn", c);
    }
}

TEST_F(Shop, AStorePurchaseTellsWhetherItsGoodsWentToTheMailbox) {
    player.StartAt(Page::Home, {"finish_tutorial_missions"});
    LinkAccount();
    for (const Told& c : {Told{PearlPouch, Currency, Bought, false}, Told{PearlTide, Featured, BoughtWithMail, true}}) {
        ReachTheStore(c.product, c.tab);
        ExpectTold(player, server, "sheetConfirmButton", c);
    }
}

TEST_F(Shop, KitchenMaterialsAreBoughtWithGold) {
    player.StartAt(Page::Home, {"finish_tutorial_missions", "currency,Gold,5000"});
    const MasterData::FoodShop* rice = *MasterData::FoodShop::Manager.begin();
    OpenTab(Kitchen);
    player.Tap(Cell(rice->Index) + "/purchaseBtn");
    player.WaitForView("shop_cook_information_popup");
    player.Tap("PucharseBtn");
    player.WaitUntil([&] { return Gold() == 5000 - rice->BuyPrice; }, "the price to be paid");
    EXPECT_EQ(player.Text("headlineText"), LocalizeHelper::FromSystemMessage(Bought));
    player.WaitForView("shop_page");
}

// A new product's mark pulses in the kitchen tab as in the others, and a slot of no mark stays empty.
TEST_F(Shop, ANewKitchenProductsMarkPulses) {
    constexpr int PantryHamper = 11190007;
    player.StartAt(Page::Home, {"finish_tutorial_missions"});
    OpenTab(Kitchen);
    player.ScrollTo("scroller", Cell(PantryHamper));
    const Engine::GameObject* mark = player.WaitFor(Cell(PantryHamper) + "/specialMarkAtlas[0]");
    EXPECT_FALSE(player.Sees(Cell(PantryHamper) + "/specialMarkAtlas[1]"));
    float smallest = 2, largest = 0;
    for (int step = 0; step < 12; ++step) {
        player.Wait(0.05f);
        const float scale = mark->GetTransform()->LocalScale().x;
        smallest = std::min(smallest, scale);
        largest = std::max(largest, scale);
    }
    EXPECT_LT(smallest, 1.02f);
    EXPECT_GT(largest, 1.03f);
    EXPECT_LE(largest, 1.05f + 1e-4f);
}

TEST_F(Shop, TooLittleGoldLeadsToTheCurrencyTab) {
    player.StartAt(Page::Home, {"finish_tutorial_missions", "currency,Gold,500"});
    OpenTab(Boosts);
    player.Tap(Cell(ChilliCocoa) + "/purchaseBtn");
    player.Tap("shop_information_popup/PucharseBtn");
    player.Tap("message_popup/okButton");
    player.WaitForView("shop_page");
    player.WaitFor(Cell(PearlPouch));
    EXPECT_EQ(Gold(), 500);
}

TEST_F(Shop, TheFreeBoxRevealsGearAndThenCountsDown) {
    player.StartAt(Page::Home, {"finish_tutorial_missions"});
    const int gear = static_cast<int>(Resolve<ItemViewModel>().HaveItems().size());
    OpenTab(Gear);
    // The box's "Free" mark belongs to the product and stays in every state; the button keeps its currency's face.
    EXPECT_TRUE(player.Sees(Cell(ProTackleBox) + "/specialMarkAtlas"));
    EXPECT_TRUE(player.Sees(Cell(ProTackleBox) + "/purchaseBtnImage"));
    EXPECT_EQ(player.Text(Cell(ProTackleBox) + "/nonCashText"), LocalizeHelper::FromUI("SUI000362"));
    const std::string adNotice = Cell(ProTackleBox) + "/adsNotification";
    EXPECT_FALSE(player.Sees(adNotice)) << "nothing to shorten while the box is free";
    // A device's clock half a minute behind the server's: a day's wait is then a little more than 24 hours. The
    // frames run ahead of the server's clock by a few seconds at most until the wait is read.
    player.SetClockToServers();
    server.AdvanceClock(TimeSpan::FromSeconds(30));
    player.Tap(Cell(ProTackleBox) + "/purchaseBtn");
    player.Tap("shop_information_popup/FreeBtn");
    player.WaitForView("equipment_gacha_popup");
    player.Tap("equipment_gacha_popup/closeButton");
    player.WaitForView("shop_page");
    EXPECT_GT(static_cast<int>(Resolve<ItemViewModel>().HaveItems().size()), gear);

    // The time left from the frame the countdown shows.
    const std::string wait = Cell(ProTackleBox) + "/freeRemainingTime";
    player.WaitFor(wait);
    EXPECT_THAT(player.Text(wait), ::testing::StartsWith("24:00:"));
    player.AdvanceClock(TimeSpan::FromMinutes(2));
    player.Wait(1.5f);
    EXPECT_THAT(player.Text(wait), ::testing::StartsWith("23:58:"));
    EXPECT_TRUE(player.Sees(Cell(ProTackleBox) + "/specialMarkAtlas"));
    EXPECT_TRUE(player.Sees(Cell(ProTackleBox) + "/purchaseBtnImage"));
    EXPECT_TRUE(player.Sees(adNotice)) << "an advertisement would shorten the wait";
    player.Screenshot("shop_page_free_box_waits");

    // An advertisement shortens the wait, and then cools down itself.
    const auto waitEnd = [] { return Product(ShopTabCategory::Gear, ProTackleBox)->PurchaseLimitDate; };
    const Engine::DateTime waitBefore = waitEnd();
    player.Tap(Cell(ProTackleBox) + "/purchaseBtn");
    player.WaitForView("shop_information_popup");
    player.Tap("adsButton/button");
    player.Tap("sheetConfirmButton", 60);
    player.WaitUntil([&] { return waitEnd() < waitBefore; }, "a shorter wait");
    EXPECT_EQ((waitBefore - waitEnd()).TotalMinutes(), 240);
    player.WaitFor("'" + LocalizeHelper::FromSystemMessage("SSE000042") + "'");
    EXPECT_FALSE(player.CanTap("adsButton/button"));
    player.Screenshot("shop_information_popup_ad_cooling");

    // The cell offers no advertisement while the advertisement cools down, and offers it again once it has.
    // Another tab and back sets the cell up anew.
    const auto setUpAgain = [&] {
        for (const Tab tab : {Boosts, Gear}) {
            player.Tap("tabs[" + std::to_string(tab) + "]");
            player.Wait(0.5f);
        }
        player.WaitFor(wait);
    };
    player.Back();
    player.WaitForView("shop_page");
    setUpAgain();
    EXPECT_FALSE(player.Sees(adNotice));
    player.AdvanceClock(TimeSpan::FromMinutes(31));
    player.Wait(1.5f);
    setUpAgain();
    EXPECT_TRUE(player.Sees(adNotice));
}

// The device's clock may run ahead of the server's. The wait has then ended on the device alone, and the catalogue
// still says so; the cell asks once and waits at zero, instead of asking again at each of its bindings.
TEST_F(Shop, AFreeBoxWhoseWaitEndsOnlyOnTheDeviceAsksForOneCatalogue) {
    player.StartAt(Page::Home, {"finish_tutorial_missions"});
    OpenTab(Gear);
    player.Tap(Cell(ProTackleBox) + "/purchaseBtn");
    player.Tap("shop_information_popup/FreeBtn");
    player.WaitForView("equipment_gacha_popup");
    player.Tap("equipment_gacha_popup/closeButton");
    player.WaitForView("shop_page");
    const std::string wait = Cell(ProTackleBox) + "/freeTimeLabel";
    player.WaitFor(wait);

    server.TakeRequests();
    Engine::WallClock::Advance(TimeSpan::FromHours(24) + TimeSpan::FromMinutes(1));
    player.Wait(4);
    EXPECT_EQ(std::ranges::count(server.TakeRequests(), Packet::ShopDataPacket::Id), 1);
    EXPECT_TRUE(Product(ShopTabCategory::Gear, ProTackleBox)->IsLimit);
    EXPECT_EQ(player.Text(wait), "00:00:00");

    // Once the server's clock has passed the end as well, the shop page's next visit finds the box free.
    server.AdvanceClock(TimeSpan::FromHours(24) + TimeSpan::FromMinutes(1));
    player.Back();
    player.SettleAtHome();
    OpenTab(Gear);
    EXPECT_FALSE(Product(ShopTabCategory::Gear, ProTackleBox)->IsLimit);
    EXPECT_EQ(player.Text(Cell(ProTackleBox) + "/nonCashText"), FromUI("SUI000362"));
    player.Screenshot("shop_page_free_box_ready");
}

// The page tells how long the special set has to go in hours and minutes, and never as no time at all.
TEST_F(Shop, TheSpecialSetsTimeLeftIsToldInHoursAndMinutesAndAtLeastOneMinute) {
    player.StartAt(Page::Home, {"finish_tutorial_missions"});
    const std::pair<TimeSpan, std::pair<int, int>> cases[] = {
        {TimeSpan::FromMinutes(125) + TimeSpan::FromSeconds(20), {2, 5}},
        {TimeSpan::FromSeconds(30), {0, 1}},
    };
    for (const auto& [left, shown] : cases) {
        const std::string text =
            Engine::Format("{0}{1} {2}{3}", shown.first, FromUI("SUI000012"), shown.second, FromUI("SUI000024"));
        const Engine::DateTime end = Resolve<ShopViewModel>().GetSpecialShopLimitTime().value();
        player.AdvanceClock(end - server.Now() - left);
        Open();
        EXPECT_EQ(player.Text("timeRemainingText"), text);
        player.Wait(1);
        player.Back();
        player.SettleAtHome();
    }
}

// A guest who declines to sign in before a store purchase stays a guest, and hears the music that played before.
TEST_F(Shop, ADeclinedSignInLeavesTheMusicOff) {
    player.StartAt(Page::Home, {"finish_tutorial_missions"});
    const auto music = [] {
        return Engine::Lists::Where(Engine::Lists::Map(Engine::EnumValues<Bgm>(), Engine::EnumName<Bgm>),
                                    AudioHelper::IsPlayingSound);
    };
    OpenTab(Currency);
    const std::vector<std::string> before = music();
    ASSERT_FALSE(before.empty());
    player.Tap(Cell(PearlPouch) + "/purchaseBtn");
    player.Tap("message_popup/okButton");
    player.Tap("sheetCancelButton");
    player.WaitForView("shop_page");
    for (const std::string& playing : before) EXPECT_FALSE(AudioHelper::IsPlayingSound(playing)) << playing;
    // Still a guest: the next price asks again.
    player.Tap(Cell(PearlPouch) + "/purchaseBtn");
    player.WaitForView("message_popup");
}

TEST_F(Shop, ACashPurchaseWithTheServerDownArrivesOnceAtTheNextStart) {
    player.StartAt(Page::Home, {"finish_tutorial_missions"});
    LinkAccount();
    const int pearls = Pearls();
    ReachTheStore(PearlPouch, Currency);
    server.Kill();
    player.Tap("sheetConfirmButton");
    player.WaitForView("alert_popup", 30);
    server.Start();
    RestartAndRestore();
    EXPECT_EQ(Pearls(), pearls + 100);

    player.Restart();
    EXPECT_EQ(Pearls(), pearls + 100);
}

TEST_F(Shop, ACashPurchaseWhoseGameWasStoppedAfterTheChargeArrivesOnce) {
    player.StartAt(Page::Home, {"finish_tutorial_missions"});
    LinkAccount();
    const int pearls = Pearls();
    ReachTheStore(PearlPouch, Currency);
    player.Tap("sheetConfirmButton");
    player.Wait(0.5f);
    RestartAndRestore();
    EXPECT_EQ(Pearls(), pearls + 100);
    player.Restart();
    EXPECT_EQ(Pearls(), pearls + 100);
}

TEST_F(Shop, ABoughtPeriodPackageShowsItsDaysAtHome) {
    player.StartAt(Page::Home, {"finish_tutorial_missions"});
    LinkAccount();
    EXPECT_FALSE(player.Sees("periodObj"));
    const int mails = Resolve<MailViewModel>().TotalMailCount();
    ReachTheStore(PearlTide, Featured);
    player.Tap("sheetConfirmButton");
    player.WaitUntil([] { return Product(ShopTabCategory::Recommend, PearlTide)->IsSoldOut; }, "the package");
    EXPECT_GT(Resolve<MailViewModel>().TotalMailCount(), mails);
    player.WaitForView("shop_page");
    player.Back();
    player.SettleAtHome();
    player.WaitFor("periodObj/remainingText");
    const TimeSpan left = Product(ShopTabCategory::Recommend, PearlTide)->PurchaseLimitDate - server.Now();
    EXPECT_EQ(player.Text("periodObj/remainingText"), std::to_string(left.Days() + 1));
    player.WaitUntilGone("headlineText", 6);  // the purchase's word lies over the row
    player.Screenshot("home_page_period_package");
}

TEST_F(Shop, TheVoyageChainRunsToSoldOut) {
    player.StartAt(Page::Home, {"finish_tutorial_missions"});
    LinkAccount();
    for (const int step : {VoyageI, VoyageII, VoyageIII}) {
        ReachTheStore(step, Featured);
        player.Tap("sheetConfirmButton");
        player.WaitUntil(
            [&] {
                const auto shown = Product(ShopTabCategory::Recommend, step);
                return !shown || shown->IsSoldOut;
            },
            "the next step");
        player.WaitForView("shop_page");
        player.Back();
        player.SettleAtHome();
    }
    OpenTab(Featured);
    const float hotOnSale = Brightness(Cell(WeeklySupplies) + "/specialMarkAtlas");
    const auto last = Product(ShopTabCategory::Recommend, VoyageIII);
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->IsSoldOut);
    EXPECT_FALSE(Resolve<ShopViewModel>().IsPossibleToBuyRecommend().first);
    player.ScrollTo("scroller", Cell(VoyageIII));
    player.WaitFor(Cell(VoyageIII) + "/soldOutOjb");
    player.Drag("scroller", {-800, 0});
    player.Wait(1);
    player.Screenshot("shop_page_chain_sold_out");
    // The sold-out card dims as a whole, its ribbon too: its mark is darker than the same mark on a card on sale.
    EXPECT_LT(Brightness(Cell(VoyageIII) + "/specialMarkAtlas"), hotOnSale / 2);
}

TEST_F(Shop, PassStepsAreClaimedInOrderAcrossAnEmptySlotAndSilverOpensThePaidTrack) {
    player.StartAt(Page::Home, {"finish_tutorial_missions", "pass_points,120"});
    SeasonPassDataSet& pass = *Resolve<SeasonPassViewModel>().data;
    const auto openPass = [&] {
        player.Tap("seasonPassBtn");
        player.WaitForView("season_pass_popup");
        player.Wait(0.5f);
    };
    openPass();
    // The gauge holds the points against the most that the season lets a player hold, not against the steps.
    EXPECT_EQ(player.Text("progressPointText"), "120");
    EXPECT_NEAR(GaugeFill(), 120.0f / static_cast<float>(pass.MaxSeasonPassPoint()), 0.01f);
    // The first free step is an empty slot: the first claim is the second step.
    EXPECT_EQ(player.FindAll("rewardList/freeRewardBtn").size(), 1u);
    EXPECT_FALSE(player.Sees("rewardList/payedRewardBtn"));
    const int mails = Resolve<MailViewModel>().TotalMailCount();
    player.Tap("rewardList/freeRewardBtn");
    player.WaitUntil([&] { return pass.freeRewardStep == 2; }, "the second step");
    player.Tap("rewardList/freeRewardBtn");
    player.WaitUntil([&] { return pass.freeRewardStep == 3; }, "the third step");
    player.Wait(0.5f);
    EXPECT_FALSE(player.Sees("rewardList/freeRewardBtn"));
    EXPECT_EQ(Resolve<MailViewModel>().TotalMailCount(), mails + 2);
    player.Screenshot("season_pass_popup_claimed");

    // Only a locked reward leads to the purchase: a free one, or one that the purchase shows, takes no press.
    EXPECT_FALSE(player.CanTap("rewardList/freeItemCell[1]/itemBtn"));
    player.Tap("rewardList/payedItemCell[0]/itemBtn");
    player.WaitForView("season_pass_buy_popup");
    EXPECT_FALSE(player.CanTap("season_pass_buy_popup/silverItemCellArr[0]/itemBtn"));
    EXPECT_FALSE(player.CanTap("season_pass_buy_popup/goldItemCellArr[0]/itemBtn"));
    player.Tap("silverBuyBtn");
    // A guest is told to link an account first, and nothing is sold.
    player.Tap("message_popup/okButton");
    player.WaitForView("season_pass_buy_popup");
    EXPECT_FALSE(pass.isBuySilver);
    player.Back();
    player.Back();
    player.SettleAtHome();
    LinkAccount();

    openPass();
    player.Tap("seasonPassBuyBtn");
    player.WaitForView("season_pass_buy_popup");
    player.Tap("silverBuyBtn");
    player.Tap("sheetConfirmButton");
    player.WaitForView("season_pass_popup");
    EXPECT_TRUE(Resolve<SeasonPassViewModel>().data->isBuySilver);
    player.Wait(0.5f);
    EXPECT_EQ(player.FindAll("rewardList/payedRewardBtn").size(), 1u);
    player.Tap("rewardList/payedRewardBtn");
    player.WaitUntil([&] { return Resolve<SeasonPassViewModel>().data->payRewardStep == 1; }, "the first paid step");
    player.Screenshot("season_pass_popup_silver");

    player.Restart();
    EXPECT_TRUE(Resolve<SeasonPassViewModel>().data->isBuySilver);
    EXPECT_EQ(Resolve<SeasonPassViewModel>().data->freeRewardStep, 3);
    EXPECT_EQ(Resolve<SeasonPassViewModel>().data->payRewardStep, 1);
}

TEST_F(Shop, TheHomeRecommendationLeadsToTheTabOfItsProduct) {
    player.StartAt(Page::Home, {"finish_tutorial_missions", "attended", "no_events"});
    player.Close();
    player.Launch();
    player.ReachPlayButton();
    player.Tap("playButton");
    player.WaitFor("home_page", 60);
    player.WaitUntil(
        [&] {
            if (player.TopView() != "inapp_recommend_popup" && player.TopView() != "home_page") player.Back();
            return player.TopView() == "inapp_recommend_popup";
        },
        "the recommendation");
    player.Wait(0.5f);
    player.Screenshot("inapp_recommend_popup_home");
    // Shown once for each start of the game, so it offers no "not today".
    EXPECT_FALSE(player.Sees("neverSeeAgainForDayBtn"));
    player.Tap("directShopBtn");
    player.WaitForView("shop_page");
    EXPECT_TRUE(player.Sees("product11100301"));
}

TEST_F(Shop, TheEventPackagesListEachCategoryAndSellAtTheStore) {
    player.StartAt(Page::Home, {"finish_tutorial_missions"});
    LinkAccount();
    FlowNavigationHelper::PushPopup(Popup::RecommendEvent, {{"tab_index", 1}, {"request", true}});
    player.WaitForView("recommend_event_popup");
    player.WaitFor("product11100602");
    player.Wait(0.6f);
    player.Screenshot("recommend_event_popup_collector");
    player.Tap("loopScrollRect/button[0]");
    player.WaitFor("product11100601");
    player.Wait(0.6f);
    player.Screenshot("recommend_event_popup_fan_club");
    const int mails = Resolve<MailViewModel>().TotalMailCount();
    player.Tap("product11100601/purchaseButton");
    // The confirmation lists what the pack holds: pearls, energy and a supporter's invitation.
    player.WaitForView("shop_information_popup");
    EXPECT_EQ(player.FindAll("shop_information_popup/packageItemCells").size(), 3u);
    EXPECT_EQ(player.Text("shop_information_popup/packageItemCells[0]/itemAmountText"), "500");
    player.Tap("shop_information_popup/PucharseBtn");
    player.Tap("sheetConfirmButton");
    player.WaitUntil(
        [&] {
            return Resolve<MailViewModel>().TotalMailCount() > mails ||
                   Product(ShopTabCategory::EventPackage, 11100601)->IsLimit;
        },
        "the package");
    player.WaitForView("recommend_event_popup");
    EXPECT_TRUE(player.Sees("product11100601"));
    // A plain package, bought once of three, shows its picture and price as before: no count, no sold-out mark.
    player.WaitUntil([] { return Product(ShopTabCategory::EventPackage, 11100601)->PurchaseLimitCnt == 2; },
                     "one fewer left");
    player.Wait(0.3f);
    EXPECT_TRUE(player.CanTap("product11100601/purchaseButton"));
    EXPECT_FALSE(player.Sees("product11100601/purchaseCntText"));
    EXPECT_FALSE(player.Sees("product11100601/soldOutObj"));
}

/// The fan club pack, limited for every player and for each account.
class LimitedForAll : protected ChangedFirst, public Shop {
protected:
    LimitedForAll()
        : ChangedFirst({{"Shop", FanClubPack, "PurchaseLimitConditionType", "AllUserAmountLimitAndAccountLimit"},
                        {"Shop", FanClubPack, "PurchaseLimitConditionValue", "3"},
                        {"Shop", FanClubPack, "PurchaseLimitCounts", "100"}}),
          Shop({.clock = QuietNoon(), .tables = tables.Path()}) {}
};

// A product bought at the store until the account has had its share shows none left and a grey buy button that cannot
// be pressed; the next product's popup has its own button again.
TEST_F(LimitedForAll, ShowsNoneLeftAndTheNextProductHasItsOwnBuyButton) {
    player.StartAt(Page::Home, {"finish_tutorial_missions"});
    LinkAccount();
    const auto tint = [&] {
        return player.Find("shop_information_popup/PucharseBtn")
            ->GetComponent<Engine::Button>()
            ->TargetGraphic()
            ->GetColor();
    };
    const auto show = [&](int tab, int shopIndex) {
        player.Tap("loopScrollRect/button[" + std::to_string(tab) + "]");
        player.WaitFor(Cell(shopIndex));
        player.Wait(0.6f);
        player.Tap(Cell(shopIndex) + "/purchaseButton");
        player.WaitForView("shop_information_popup");
        player.WaitUntil([] { return !BaseFrame::TreeNavigation::Instance().IsInTransition(); }, "the popup to open");
    };
    const auto close = [&] {
        player.Back();
        player.WaitForView("recommend_event_popup");
    };
    FlowNavigationHelper::PushPopup(Popup::RecommendEvent, {{"tab_index", 1}, {"request", true}});
    player.WaitForView("recommend_event_popup");
    show(1, CollectorsPack);
    const Engine::Color own = tint();
    close();
    // Each purchase counts on the popup, from the first to the last that the account may make.
    for (int left = 3; left > 0; --left) {
        show(0, FanClubPack);
        EXPECT_EQ(player.Text("AccountAndGlobalLimitText"), Engine::Format("{0}/3", left));
        ASSERT_TRUE(player.CanTap("shop_information_popup/PucharseBtn")) << left;
        player.Tap("shop_information_popup/PucharseBtn");
        player.Tap("sheetConfirmButton");
        player.WaitUntil(
            [&] {
                const ShopModelPtr pack = Product(ShopTabCategory::EventPackage, FanClubPack);
                return pack && pack->PurchaseLimitCnt == left - 1;
            },
            "the purchase");
        player.WaitForView("recommend_event_popup");
    }
    show(0, FanClubPack);
    EXPECT_EQ(player.Text("AccountAndGlobalLimitText"), "0/3");
    EXPECT_EQ(tint(), ColorHelper::DisabledColor);
    EXPECT_FALSE(player.CanTap("shop_information_popup/PucharseBtn"));
    player.Screenshot("shop_information_popup_none_left");
    close();
    show(1, CollectorsPack);
    EXPECT_EQ(tint(), own);
    EXPECT_TRUE(player.CanTap("shop_information_popup/PucharseBtn"));
}

TEST_F(Shop, TheLevelUpPackageCoversTheLevelsItHasPaidAndSellsOutAtTheLast) {
    constexpr int RisingStar = 11100604;
    const std::string cell = Cell(RisingStar);
    const auto openItsTab = [&] {
        FlowNavigationHelper::PushPopup(Popup::RecommendEvent, {{"tab_index", 3}, {"request", true}});
        player.WaitForView("recommend_event_popup");
        player.WaitFor(cell + "/stepLevelTexts");
        player.Wait(0.6f);
    };
    const auto levelMails = [] {
        int count = 0;
        for (const MailCategory category : {MailCategory::Currency, MailCategory::Etc, MailCategory::Community})
            for (const auto& mail : Resolve<MailViewModel>().GetMail(category))
                count += mail->Sender == MasterData::PostType::LevelupPackage;
        return count;
    };
    player.StartAt(Page::Home, {"finish_tutorial_missions", "level,7"});
    LinkAccount();
    openItsTab();
    EXPECT_EQ(player.Text(cell + "/priceText"), "￦ 11,000");
    EXPECT_EQ(player.Text(cell + "/stepObjs[0]/stepLevelTexts"), Engine::Format(FromUI("EVENT_PACKAGE_LEVEL_STEP"), 5));
    EXPECT_EQ(player.Text(cell + "/stepObjs[3]/stepLevelTexts"),
              Engine::Format(FromUI("EVENT_PACKAGE_LEVEL_STEP"), 20));
    EXPECT_TRUE(player.FindAll(cell + "/paymentBlindObjs").empty());
    EXPECT_FALSE(player.Sees(cell + "/soldOutObj"));
    player.Screenshot("recommend_event_popup_level_up");

    player.Tap(cell + "/purchaseButton");
    // Of its steps the confirmation lists the one paid at once; the others come with the levels.
    player.WaitForView("shop_information_popup");
    EXPECT_EQ(player.FindAll("shop_information_popup/packageItemCells").size(), 1u);
    EXPECT_EQ(player.Text("shop_information_popup/packageItemCells[0]/itemAmountText"), "300");
    player.Tap("shop_information_popup/PucharseBtn");
    player.Tap("sheetConfirmButton");
    player.WaitUntil([] { return Product(ShopTabCategory::EventPackage, RisingStar)->IsLimit; }, "the package");
    player.WaitForView("recommend_event_popup");
    // Bought at level 7: what it pays at once and what it pays at level 5 are in the mailbox, and level 5 is covered.
    player.WaitUntil([&] { return player.Text(cell + "/priceText") == FromUI("SUI000308"); }, "the bought state");
    EXPECT_EQ(levelMails(), 2);
    EXPECT_EQ(player.FindAll(cell + "/paymentBlindObjs").size(), 1u);
    EXPECT_TRUE(player.Sees(cell + "/stepObjs[0]/paymentBlindObjs"));
    EXPECT_FALSE(player.Sees(cell + "/soldOutObj"));
    player.Screenshot("recommend_event_popup_level_up_bought");
    // Its button stays, and a second purchase is refused before the store is reached: nothing is paid or sent again.
    player.Tap(cell + "/purchaseButton");
    player.WaitForView("shop_information_popup");
    player.Tap("shop_information_popup/PucharseBtn");
    player.WaitFor(Showing(LocalizeHelper::FromSystemMessage("SSE000052")));
    EXPECT_FALSE(player.Sees("sheetConfirmButton"));
    EXPECT_EQ(levelMails(), 2);

    // Each later level pays by mail as it is reached; past the last the package is complete.
    server.Prepare({"add_exp,999999999"});
    player.Restart();
    EXPECT_EQ(levelMails(), 5);
    openItsTab();
    EXPECT_EQ(player.FindAll(cell + "/paymentBlindObjs").size(), 4u);
    EXPECT_TRUE(player.Sees(cell + "/soldOutObj"));
    EXPECT_FALSE(player.Sees(cell + "/priceText")) << "the price gives way to nothing once every level has paid";
    // The stamp leaves every level's row and its reward in sight.
    const auto boxOf = [&](const std::string& part) {
        return Engine::RectTransform::Of(player.WaitFor(cell + "/" + part))->ScreenRect();
    };
    for (int step = 0; step < 4; ++step)
        EXPECT_FALSE(boxOf("soldOutStamp").Overlaps(boxOf("stepObjs[" + std::to_string(step) + "]"))) << step;
    player.Screenshot("recommend_event_popup_level_up_complete");
}

TEST_F(Shop, ABoxDrawnAgainFromTheRevealIsPaidAndDeliveredEachTime) {
    player.StartAt(Page::Home, {"finish_tutorial_missions", "currency,Gold,7000"});
    const auto owned = [] { return static_cast<int>(Resolve<ItemViewModel>().HaveItems().size()); };
    const int gear = owned(), mails = Resolve<MailViewModel>().TotalMailCount();
    OpenTab(Gear);
    player.Tap(Cell(TackleBox) + "/purchaseBtn");
    player.Tap("shop_information_popup/PucharseBtn");
    player.WaitForView("equipment_gacha_popup");
    EXPECT_EQ(player.Text("DrawAgainButton/currencyText"), "3000");
    player.Tap("DrawAgainButton", 30);
    player.Tap("message_popup/okButton");
    player.WaitUntil([] { return Gold() == 1000; }, "the second price");
    player.WaitFor("DrawAgainButton", 30);
    EXPECT_EQ(owned(), gear + 2);
    EXPECT_EQ(Resolve<MailViewModel>().TotalMailCount(), mails);
    // Too little gold is told, and nothing is drawn.
    player.Tap("DrawAgainButton");
    player.WaitFor("message_popup");
    player.Tap("message_popup/okButton");
    EXPECT_EQ(owned(), gear + 2);
    player.Tap("equipment_gacha_popup/closeButton");
    player.WaitForView("shop_page");
    // The reveal has shown what a box of gear held.
    player.Wait(0.5f);
    EXPECT_FALSE(player.Sees("headlineText"));
}

TEST_F(Shop, ASpecialRodTurnsBeforeItIsBoughtAndThenSellsOut) {
    player.StartAt(Page::Home, {"finish_tutorial_missions", "currency,Gold,20000"});
    const int gear = static_cast<int>(Resolve<ItemViewModel>().HaveItems().size());
    OpenTab(Specials);
    // The popup is reused: after a product shown by its icon, the rod still turns.
    player.Tap(Cell(McInvitation) + "/purchaseBtn");
    player.WaitForView("shop_information_popup");
    EXPECT_FALSE(player.Sees("showEquipmentDisplay"));
    // The back key closes it too, once it has opened: while a popup opens, the key is not taken.
    player.WaitUntil([] { return !BaseFrame::TreeNavigation::Instance().IsInTransition(); }, "the popup to open");
    player.Back();
    player.WaitForView("shop_page");
    player.ScrollTo("scroller", Cell(RodOfTheDay));
    player.Tap(Cell(RodOfTheDay) + "/purchaseBtn");
    player.WaitForView("shop_information_popup");
    EXPECT_TRUE(player.Sees("showEquipmentDisplay/targetImage"));
    EXPECT_FALSE(player.Sees("singleImage"));
    player.Wait(1.5f);
    player.Screenshot("shop_information_popup_special_rod");
    player.Tap("PucharseBtn");
    player.WaitForView("receive_reward_popup");
    EXPECT_EQ(Gold(), 8000);
    EXPECT_EQ(static_cast<int>(Resolve<ItemViewModel>().HaveItems().size()), gear + 1);
    player.Tap("receive_reward_popup/okButton");
    player.WaitForView("shop_page");
    player.WaitFor(Cell(RodOfTheDay) + "/soldOutOjb");
    EXPECT_FALSE(player.CanTap(Cell(RodOfTheDay) + "/purchaseBtn"));
}

TEST_F(Shop, TheBroadcastRecommendationBuysTheNextVoyageAtOnce) {
    player.StartAt(Page::Home, {"finish_tutorial_missions"});
    const auto offer = [] { Recommendations::OfferContinuousProduct(); };
    // A guest is told to link an account, and nothing is sold.
    offer();
    player.WaitForView("inapp_recommend_popup");
    // The banner is there as soon as the popup is.
    EXPECT_TRUE(player.Find("bannerImg")->GetComponent<Engine::Image>()->GetSprite());
    EXPECT_THAT(player.Text("directShopText"), ::testing::StartsWith("₩ "));
    player.Tap("directShopBtn");
    player.Tap("message_popup/okButton");
    player.WaitForView("inapp_recommend_popup");
    EXPECT_EQ(Resolve<ShopViewModel>().IsPossibleToBuyRecommend(), std::pair(true, VoyageI));
    player.Back();
    player.SettleAtHome();

    LinkAccount();
    const int mails = Resolve<MailViewModel>().TotalMailCount();
    offer();
    player.WaitForView("inapp_recommend_popup");
    player.Wait(0.5f);
    // A direct purchase shows what it brings beside its price.
    EXPECT_EQ(player.FindAll("inapp_recommend_popup/packageItemCells").size(), 3u);
    EXPECT_EQ(player.Text("inapp_recommend_popup/packageItemCells[1]/itemAmountText"), "5000");
    player.Screenshot("inapp_recommend_popup_broadcast");
    player.Tap("directShopBtn");
    player.Tap("sheetConfirmButton");
    EXPECT_EQ(player.Text("headlineText"), LocalizeHelper::FromSystemMessage(BoughtWithMail));
    player.WaitUntil([&] { return player.TopView() != "inapp_recommend_popup"; }, "the popup to close");
    EXPECT_GT(Resolve<MailViewModel>().TotalMailCount(), mails);
    // The next offer is the chain's next step.
    EXPECT_EQ(Resolve<ShopViewModel>().IsPossibleToBuyRecommend(), std::pair(true, VoyageII));
}

/// A special offer priced for the store.
class StorePricedSpecial : protected ChangedFirst, public Shop {
protected:
    StorePricedSpecial()
        : ChangedFirst({{"Shop", McInvitation, "BuyType", "Pay"},
                        {"Shop", McInvitation, "PurchaseIconName", "SNA_CURRENCY_PAY"}}),
          Shop({.clock = QuietNoon(), .tables = tables.Path()}) {}
};

// A special offer is sold by its place in the set, which the store's road cannot name: one priced for the store is
// shown with its price, and a tap on it does nothing.
TEST_F(StorePricedSpecial, IsShownWithItsPriceAndNotSold) {
    player.StartAt(Page::Home, {"finish_tutorial_missions"});
    LinkAccount();
    OpenTab(Specials);
    const std::string cell = Cell(McInvitation);
    player.ScrollTo("scroller", cell + "/purchaseBtn");
    player.Wait(0.5f);
    EXPECT_EQ(player.Text(cell + "/cashText"),
              std::to_string(MasterData::Shop::Manager.GetItemByIndex(McInvitation)->BuyPrice));
    EXPECT_FALSE(player.CanTap(cell + "/purchaseBtn"));
    player.TapAt(Engine::RectTransform::Of(player.Find(cell + "/purchaseBtn"))->ScreenRect().Center());
    player.Wait(1);
    EXPECT_EQ(player.TopView(), "shop_page");
}

/// The first voyage, first in its tab, tells when its sale ends, and the end has passed.
class EndedSale : protected ChangedFirst, public Shop {
protected:
    EndedSale()
        : ChangedFirst({{"Shop", VoyageI, "VisibleTime", "1"},
                        {"Shop", VoyageI, "EndDate", "2026-06-01 00:00:00"},
                        {"Shop", VoyageI, "PlaceNumber", "0"}}),
          Shop({.clock = QuietNoon(), .tables = tables.Path()}) {}
};

// A sale that has ended asks for one new catalogue. The tab that its answer redraws binds the cell again and must not
// ask again, or the requests would follow each other behind the indicator that holds every touch.
TEST_F(EndedSale, AsksForOneCatalogueAndStopsAtZero) {
    player.StartAt(Page::Home, {"finish_tutorial_missions"});
    server.TakeRequests();
    Open();
    // From the frame it shows, the countdown tells its time, and it stands clear of the product's picture.
    const std::string countdown = Cell(VoyageI) + "/purchaseRemainingTime";
    player.WaitFor(countdown);
    const std::string zero = FromUI("SUI000009") + TimeTool::ToDDdHHmmss(TimeSpan());
    EXPECT_EQ(player.Text(countdown), zero);
    const auto boxOf = [&](const std::string& part) {
        return RectTransform::Of(player.Find(Cell(VoyageI) + "/" + part))->ScreenRect();
    };
    EXPECT_GT(boxOf("itemImage").Bottom(), boxOf("purchaseRemainingTime").Top());
    const std::string left = Cell(VoyageI) + "/purchaseTimeLabel";
    player.Wait(4);
    // The page's own and the cell's.
    EXPECT_EQ(std::ranges::count(server.TakeRequests(), Packet::ShopDataPacket::Id), 2);
    EXPECT_EQ(player.Text(left), zero);
    // Its own picture, so that a label that overflows at zero is seen.
    player.Screenshot("shop_page_ended_sale");
    player.Tap("tabs[" + std::to_string(Currency) + "]");
    player.WaitFor(Cell(PearlPouch));
}

class PassPurchase : public Shop {
protected:
    void SetUp() override {
        Shop::SetUp();
        player.StartAt(Page::Home, {"finish_tutorial_missions", "pass_points,120"});
        LinkAccount();
        player.Tap("seasonPassBtn");
        player.WaitForView("season_pass_popup");
    }
    static SeasonPassDataSet& Pass() { return *Resolve<SeasonPassViewModel>().data; }
    void Buy(const char* button) {
        player.Tap("seasonPassBuyBtn");
        player.WaitForView("season_pass_buy_popup");
        player.Tap(button);
        player.Tap("sheetConfirmButton");
        player.WaitForView("season_pass_popup");
        player.Wait(0.5f);
    }
};

TEST_F(PassPurchase, GoldBoughtOutrightOpensThePaidTrack) {
    EXPECT_LT(GaugeFill(), 0.5f);
    Buy("goldBuyBtn");
    EXPECT_TRUE(Pass().isBuyGold);
    EXPECT_FALSE(Pass().isBuySilver);
    // Gold reaches every step: the gauge is full and says so, whatever the points.
    EXPECT_EQ(player.Text("progressPointText"), "MAX");
    EXPECT_NEAR(GaugeFill(), 1.0f, 0.01f);
    player.Screenshot("season_pass_popup_gold");
    player.Tap("rewardList/payedRewardBtn");
    player.WaitUntil([] { return Pass().payRewardStep == 1; }, "the first paid step");
    player.Restart();
    EXPECT_TRUE(Pass().isBuyGold);
    EXPECT_EQ(Pass().payRewardStep, 1);
}

TEST_F(PassPurchase, SilverIsUpgradedToGoldAndNeitherIsSoldTwice) {
    Buy("silverBuyBtn");
    ASSERT_TRUE(Pass().isBuySilver);
    EXPECT_FALSE(Pass().isBuyGold);
    player.Tap("seasonPassBuyBtn");
    player.WaitForView("season_pass_buy_popup");
    EXPECT_FALSE(player.CanTap("silverBuyBtn"));
    EXPECT_TRUE(player.Sees("silverBuyBtn")) << "the pass that the player has keeps its button, dimmed";
    player.Wait(3);  // past the headline of the purchase
    player.Screenshot("season_pass_buy_popup_upgrade");
    player.Back();
    Buy("goldBuyBtn");
    EXPECT_TRUE(Pass().isBuyGold);
    // Gold holds everything: the pass offers nothing more to buy.
    EXPECT_FALSE(player.CanTap("seasonPassBuyBtn"));
    player.Restart();
    EXPECT_TRUE(Pass().isBuySilver);
    EXPECT_TRUE(Pass().isBuyGold);
}

}  // namespace
}  // namespace Testing
