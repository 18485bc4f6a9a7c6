/*
 * Plays the top bar, the currency boxes, the notice bell and the item tooltips as a player would,
 * by taps and by reading elements by id. The tests run on the SharedScreens fixture under the name
 * Hud. A test changes a view model or the page stack, and where a view has to catch up it lets
 * frames pass with Wait or Settle before it reads the screen.
 */
#include "MasterData/AccountTables.h"
#include "MasterData/CookingTables.h"
#include "app/common/ViewKit.h"
#include "app/common/hud/Tooltips.h"
#include "model/PlayerViewModel.h"
#include "model/notice/NoticeViewModel.h"
#include "net/packet/NetworkService.h"
#include "tests/app/common/SharedScreens.h"

namespace Lurewick {
namespace {

using namespace FlowNavigationHelper;
using namespace MasterData;

using Hud = SharedScreens;

TEST_F(Hud, TheBarsFollowThePages) {
    for (const auto& [type, amount] :
         {std::pair{CurrencyType::Gold, 24350}, {CurrencyType::WhitePearl, 480}, {CurrencyType::Energy, 18}})
        Player().UpdateCurrency(type, amount);
    player.Wait(1);
    EXPECT_EQ(player.Text("goldElement"), "24,350");
    EXPECT_TRUE(player.CanTap("menuButton") && player.CanTap("profile") && !player.Sees("backButton"));
    player.Screenshot("top_bar_home");

    const std::pair<Page, const char*> visits[] = {{Page::MatchReady, "battleEnergyElement"},
                                                   {Page::Shop, "battleEnergyElement"},
                                                   {Page::Friend, "friendshipPointElement"}};
    // The pages are pushed on top of each other and never popped, so the home button further down
    // has to leave a stack of three in one tap.
    for (const auto& [page, energy] : visits) {
        PushPage(page);
        Settle();
        EXPECT_TRUE(player.Sees(energy) && !player.Sees("energyElement")) << EnumName(page);
    }
    EXPECT_EQ(player.Text("pageNameLabel"), "Fish collection");
    // Two billion still fits a signed 32-bit integer, whose limit is 2,147,483,647, but the bar is
    // to shorten it and end it with a plus sign.
    for (const CurrencyType type : EnumValues<CurrencyType>()) Player().UpdateCurrency(type, 2'000'000'000);
    player.Wait(1);
    EXPECT_THAT(player.Text("goldElement"), testing::EndsWith("+"));
    player.Screenshot("top_bar_page");

    player.Tap("homeButton");
    Settle();
    EXPECT_TRUE(player.Sees("energyElement") && player.Sees("profile") && !player.Sees("pageNameLabel"));
}

TEST_F(Hud, TheEnergyBoxCountsDownLiveAndCloses) {
    Player().UpdateCurrency(CurrencyType::Energy, 3);
    Player().CheckMakeEnergy(CurrencyType::Energy, false, NetworkService::Now());
    player.Tap("energyElement/plusButton");
    const std::string first = player.Text("nowAmountText");
    EXPECT_THAT(first, testing::MatchesRegex(R"(Owned : 3 \([0-9]{2}:[0-9]{2}\))"));
    player.Wait(2.2f);
    // The texts are compared as strings. This works because minutes and seconds have two digits
    // each, so that (04:57) sorts before (04:59).
    EXPECT_LT(player.Text("nowAmountText"), first);
    player.Screenshot("status_box");

    player.Tap("blackPearlElement/plusButton");
    player.Wait(2);
    EXPECT_EQ(player.Text("nowAmountText"), "Owned : 0");
    EXPECT_FALSE(player.Sees("buyButton") || player.Sees("maxAmountText"));
    // The box is still open 2 seconds after the tap and gone about 3.1 seconds after it, so it
    // closes by itself in between.
    player.Wait(1.1f);
    EXPECT_FALSE(player.Sees("nowAmountText"));
    player.Tap("goldElement/plusButton");
    player.TapAt({200, 200});
    EXPECT_FALSE(player.Sees("nowAmountText"));
}

TEST_F(Hud, TheBellShowsAHeadlineOrTheNotices) {
    auto& notices = Resolve<NoticeViewModel>();
    notices.NavigationNoticeCount.Set(0);
    for (int round = 0; round < 2; ++round) {
        player.Tap("noticeButton");
        player.Wait(2);
        EXPECT_EQ(player.Text("headlineText"), "Nothing new right now.");
    }
    player.Screenshot("headline_view");
    player.WaitUntilGone("headlineText", 2);

    notices.AlarmTypes = {AlarmType::BattleBoxCompleted, AlarmType::ShopFreeGearBox, AlarmType::DailyCompleted};
    notices.NavigationNoticeCount.Set(3);
    // Mail is flagged too, yet three shortcuts are expected for the three alarm types, so the mail
    // flag adds no row.
    notices.MailReactiveProperty.Set(true);
    player.Tap("noticeButton");
    player.Wait(0.1f);
    EXPECT_EQ(player.FindAll("noticeTooltipDetail/shortcutButton").size(), 3u);
    player.Screenshot("notice_tooltip");
    player.Tap("noticeTooltipDetail/shortcutButton[0]");
    EXPECT_FALSE(player.Sees("noticeTooltipDetail"));
    player.Tap("noticeButton");
    player.TapAt({200, 200});
    EXPECT_FALSE(player.Sees("noticeTooltipDetail"));
}

TEST_F(Hud, ATooltipOpensBesideItsItemAndOnlyForTheTopView) {
    const int gold = TableExtension::GetItemByType(Currency::Manager, CurrencyType::Gold)->Index;
    const auto mark = [&](const std::string& id, const std::string& anchor, TableName table, int index) {
        GameObject* tile = Add(Format(
            "<tile id='{0}' anchor='{1}' margin='20' icon='icon_gold' with='PressureTypeTooltip'/>", id, anchor));
        tile->GetComponent<PressureTypeTooltip>()->SetTooltip(table, index, "Home");
        return RectTransform::Of(tile)->ScreenRect();
    };
    const auto opensAt = [&](const Rect& item) {
        player.TapAt(item.Center());
        player.Wait(0.2f);
        return player.Sees("tooltipRect");
    };
    const auto box = [&] { return RectTransform::Of(player.Find("tooltipRect"))->ScreenRect(); };
    const Rect left = mark("left", "left", TableName::Currency, gold),
               low = mark("low", "bottom-right", TableName::FoodMaterial, FoodMaterial::Manager.Values()[0]->Index);

    EXPECT_FALSE(opensAt(mark("empty", "bottom", TableName::Currency, 0)));
    EXPECT_FALSE(opensAt(mark("other", "right", TableName::Fish, 1)));
    ASSERT_TRUE(opensAt(left));
    EXPECT_THAT(player.Text("descriptionText"), testing::StartsWith("[Gold]"));
    // The tooltip starts 10 units to the right of its item, within 1 unit. For the tile at the
    // bottom right it has to end 10 units to the left instead.
    EXPECT_NEAR(glm::distance(Vector2(box().Left(), box().Top()), left.Max() + Vector2(10, 0)), 0, 1);
    // A tap while a tooltip is open only closes it, even on another tile; the second tap opens the
    // new one.
    EXPECT_FALSE(opensAt(low));
    ASSERT_TRUE(opensAt(low));
    EXPECT_NEAR(glm::distance(Vector2(box().Right(), box().Bottom()), low.Min() - Vector2(10, 0)), 0, 1);
    player.Screenshot("tooltip_view");
    EXPECT_FALSE(opensAt(low));

    // The tap before has closed the tooltip, so the next one would open it again if the popup were
    // not on top.
    PushPopup(Popup::Message);
    Settle();
    EXPECT_FALSE(opensAt(left));
}

}  // namespace
}  // namespace Lurewick
