/*
 * Drives the bars, currency boxes, headline, notice list and item tooltips as a player would, by
 * taps and by reading elements by name. A test sets the scene through view models and
 * FlowNavigationHelper's pushes and pops, lets time pass with Wait, Step or Settle, then compares
 * what shows. Step and the short waits catch a state in the middle of an effect, while Settle and
 * the longer waits look at the screen once it has come to rest, so swapping one for another
 * changes what a test proves.
 */
#include <sstream>

#include "BaseFrame/Navigation/TreeNavigation.h"
#include "MasterData/AccountTables.h"
#include "MasterData/CookingTables.h"
#include "engine/assets/Content.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Files.h"
#include "engine/core/Text.h"
#include "engine/render/Effects.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "online/NetworkService.h"
#include "screens/hud/NavigationController.h"
#include "screens/hud/StatusBarController.h"
#include "screens/hud/Tooltips.h"
#include "state/BundleSystem.h"
#include "state/PlayerViewModel.h"
#include "state/guide/GuideViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "state/tutorial/TutorialViewModel.h"
#include "tests/kit/SharedScreens.h"

namespace Lurewick {
namespace {

using namespace FlowNavigationHelper;
using namespace MasterData;

using Hud = SharedScreens;

// Walks one stack of pages and checks after each move which energy element the bar shows.
// MatchReady and Friend bring a kind of their own, while Shop and popups leave the kind of the
// page before them, so the order of the visits decides what Shop is expected to show.
TEST_F(Hud, TheBarsFollowThePages) {
    // The first entry spells out std::pair because the element type is deduced from it; the bare
    // braces after it have no type to deduce from.
    for (const auto& [type, amount] :
         {std::pair{CurrencyType::Gold, 24350}, {CurrencyType::WhitePearl, 480}, {CurrencyType::Energy, 18}})
        Player().UpdateCurrency(type, amount);
    // Amounts count towards their new value, so the label is read after a second, when the count
    // is over.
    player.Wait(1);
    EXPECT_EQ(player.Text("goldElement"), "24,350");
    EXPECT_TRUE(player.CanTap("menuButton") && player.CanTap("profile") && !player.Sees("backButton"));
    player.Screenshot("top_bar_home");

    const std::pair<Page, const char*> visits[] = {{Page::MatchReady, "battleEnergyElement"},
                                                   {Page::Shop, "battleEnergyElement"},
                                                   {Page::Friend, "friendshipPointElement"}};
    for (const auto& [page, energy] : visits) {
        PushPage(page);
        Settle();
        EXPECT_TRUE(player.Sees(energy) && !player.Sees("energyElement")) << EnumName(page);
    }
    PushPopup(Popup::Message);
    Settle();
    EXPECT_TRUE(player.Sees("friendshipPointElement")) << "a popup keeps the page's kind";
    Pop();
    Settle();
    // Coming back to a page gives it its kind again; the shop keeps whatever was there.
    for (const char* energy : {"friendshipPointElement", "battleEnergyElement"}) {
        // The first Back goes from Friend to Shop, which leaves the friendship points in place;
        // the second goes from Shop to MatchReady, which brings battle energy back.
        player.Back();
        Settle();
        EXPECT_TRUE(player.Sees(energy)) << energy;
    }
    PushPage(Page::Friend);
    PushPage(Page::Shop);
    Settle();
    EXPECT_EQ(player.Text("pageNameLabel"), "Fish collection");
    // Two billion still fits a 32-bit int, whose limit is 2,147,483,647, and is large enough for
    // the gold label to be shortened to a text that ends in a plus.
    for (const CurrencyType type : EnumValues<CurrencyType>()) Player().UpdateCurrency(type, 2'000'000'000);
    player.Wait(1);
    EXPECT_THAT(player.Text("goldElement"), testing::EndsWith("+"));
    player.Screenshot("top_bar_page");

    player.Tap("homeButton");
    Settle();
    EXPECT_TRUE(player.Sees("energyElement") && player.Sees("profile") && !player.Sees("pageNameLabel"));

    // Shown at once while still fading out, a bar stays shown.
    auto* menuBar = Scenes::FindComponent<NavigationController>();
    auto* statusBar = Scenes::FindComponent<StatusBarController>();
    menuBar->DoFade(false, 0.5f);
    statusBar->DoFade(false, 0.5f);
    // At 0.2 of the 0.5 seconds both fades are still running when SetVisible is called. The
    // one-second wait after it goes past the moment when they would have ended, so a fade that had
    // not been stopped would have hidden the bars by then.
    player.Wait(0.2f);
    menuBar->SetVisible(true);
    statusBar->SetVisible(true);
    player.Wait(1);
    EXPECT_TRUE(player.CanTap("menuButton") && player.CanTap("goldElement/plusButton") && statusBar->IsVisible());
}

// Each row sets a starting amount, lets it come to rest, then makes the change under test. Energy
// going from 10 to 11 is a recharge and stays quiet, while spending it from 11 to 6 sparkles; gold
// sparkles both ways, except on the jump to two billion, which is shown without counting.
TEST_F(Hud, AnAmountCountsToItsNewValueAndSparklesUnlessEnergyRecharges) {
    const std::tuple<CurrencyType, const char*, int, int, bool> cases[] = {
        {CurrencyType::Energy, "energyElement", 10, 11, false},
        {CurrencyType::Energy, "energyElement", 11, 6, true},
        {CurrencyType::Gold, "goldElement", 5000, 9000, true},
        {CurrencyType::Gold, "goldElement", 9000, 100, true},
        {CurrencyType::Gold, "goldElement", 100, 2'000'000'000, false}};
    for (const auto& [type, element, before, after, sparkles] : cases) {
        Player().UpdateCurrency(type, before);
        // This second lets the effect of the starting amount end; otherwise its sparkle could be
        // taken for that of the change that follows.
        player.Wait(1);
        Player().UpdateCurrency(type, after);
        // A single step is enough for the bar to react and too short for the sparkle to be over.
        player.Step();
        const auto* effect = player.Find(element)->GetComponentInChildren<ParticleSystem>(true);
        EXPECT_EQ(effect->IsPlaying(), sparkles) << element << " " << before << " to " << after;
        // The second member of the returned pair is the text to show, so the expectation follows
        // the game's own shortening instead of repeating it here.
        const std::string shown = PlayerViewModel::IsExeedCurrencyString(type, after).second;
        if (after > 1'000'000) EXPECT_EQ(player.Text(element), shown) << "at once, without counting";
        player.Wait(1);
        EXPECT_EQ(player.Text(element), shown);
    }
}

// Three things must hold for the guide to open by itself: the page has one, the tutorial has
// reached Point2, and it has not been shown before. Mission fails the first, Equipment fails the
// second until the point is set, and the third fails from then on, also after a restart.
TEST_F(Hud, APageWithAGuideOffersHelpAndShowsItOnceAfterTheTutorialEvenAcrossARestart) {
    const auto firstGuide = [&] {
        // The task is kept rather than awaited, because the popup has to be closed from here
        // before the task can end. It must be done whether or not a guide came up, or a caller
        // that awaits it would hang.
        const auto shown = Scenes::FindComponent<NavigationController>()->PushFirstGuidePopupAsync();
        Settle();
        const std::string top = Top();
        if (top == "Guide") Pop();
        Settle();
        EXPECT_TRUE(shown.IsDone());
        return top == "Guide";
    };
    PushPage(Page::Mission);
    Settle();
    EXPECT_FALSE(player.Sees("helpButton"));
    EXPECT_FALSE(firstGuide()) << "a page without a guide";
    PushPage(Page::Equipment);
    Settle();
    EXPECT_TRUE(player.CanTap("helpButton"));
    EXPECT_FALSE(firstGuide()) << "during the tutorial";
    // The refusal during the tutorial must not use up the one showing, so the guide still counts
    // as unseen.
    EXPECT_TRUE(Resolve<GuideViewModel>().IsFirstGuide("Equipment"));

    Resolve<TutorialViewModel>().SetCompletePoint(ToInt(TutorialPoint::Point2));
    EXPECT_TRUE(firstGuide());
    EXPECT_FALSE(firstGuide());
    Restart();
    Resolve<BundleSystem>().Load();  // as the title does
    // The point is set again after the restart so that the tutorial cannot be what holds the guide
    // back; the refusal below then comes from the remembered showing alone.
    Resolve<TutorialViewModel>().SetCompletePoint(ToInt(TutorialPoint::Point2));
    PushPage(Page::Equipment);
    Settle();
    EXPECT_FALSE(firstGuide());
    player.Tap("helpButton");
    Settle();
    EXPECT_EQ(Top(), "Guide") << "the help button shows it whenever asked";
}

// Covers the ways a box goes away: another currency's box takes its place, its time runs out, or
// the player touches elsewhere.
TEST_F(Hud, TheEnergyBoxCountsDownLiveAndCloses) {
    Player().UpdateCurrency(CurrencyType::Energy, 3);
    Player().CheckMakeEnergy(CurrencyType::Energy, false, NetworkService::Now());
    player.Tap("energyElement/plusButton");
    const std::string first = player.Text("nowAmountText");
    EXPECT_THAT(first, testing::MatchesRegex(R"(Owned : 3 \([0-9]{2}:[0-9]{2}\))"));
    player.Wait(2.2f);
    // Comparing the texts as strings works because they differ only in a zero-padded clock of
    // fixed width: "04:57" sorts before "05:00". The wait of 2.2 seconds is long enough for the
    // shown second to change.
    EXPECT_LT(player.Text("nowAmountText"), first);
    player.Screenshot("status_box");

    player.Tap("blackPearlElement/plusButton");
    player.Wait(2);
    EXPECT_EQ(player.Text("nowAmountText"), "Owned : 0");
    EXPECT_FALSE(player.Sees("buyButton") || player.Sees("maxAmountText"));
    // The box still showed after 2 seconds and must be gone after 3.1, so its time runs out
    // between the two.
    player.Wait(1.1f);
    EXPECT_FALSE(player.Sees("nowAmountText"));
    player.Tap("goldElement/plusButton");
    player.TapAt({200, 200});
    EXPECT_FALSE(player.Sees("nowAmountText"));
}

TEST_F(Hud, EachCurrencysBoxShowsAMaximumAndAWayToBuyOnlyWhereTheyApply) {
    const std::string levelMaximum = Format("Maximum : {0:N0}", Player().CalculateMaxEnergy());
    ASSERT_NE(levelMaximum, "Maximum : 9,999") << "the level's maximum must differ from the table's";
    // An empty maximum means that the label must be hidden, and the last column tells whether the
    // buy button shows. Energy takes its maximum from the player's level, the other limited
    // currencies have a fixed figure.
    const std::tuple<CurrencyType, const char*, std::string, bool> cases[] = {
        {CurrencyType::WhitePearl, "pearlElement", "", true},
        {CurrencyType::Gold, "goldElement", "", true},
        {CurrencyType::Energy, "energyElement", levelMaximum, true},
        {CurrencyType::BattleEnergy, "battleEnergyElement", "Maximum : 5", false},
        {CurrencyType::TournamentEnergy, "tournamentEnergyElement", "Maximum : 5", false},
        {CurrencyType::ChristmasPoint, "eventPointElement", "Maximum : 9,999", false},
        {CurrencyType::FriendshipPoint, "friendshipPointElement", "", false}};
    auto* bar = Scenes::FindComponent<StatusBarController>();
    for (const auto& [type, element, maximum, buyable] : cases) {
        // The bar shows one kind of energy at a time, so it is switched to the row's currency
        // before that currency's plus button is tapped.
        bar->ConvertEnergyGroup(type);
        player.Tap(element + std::string("/plusButton"));
        EXPECT_EQ(player.Sees("maxAmountText") ? player.Text("maxAmountText") : "", maximum) << element;
        EXPECT_EQ(player.Sees("buyButton"), buyable) << element;
        player.TapAt({200, 200});
        EXPECT_FALSE(player.Sees("tooltipBoxObject")) << element;
    }
    bar->ConvertEnergyGroup(CurrencyType::Energy);
    player.Tap("goldElement/plusButton");
    EXPECT_EQ(player.Text("titleText"), "[Gold]");
}

// Reloads the currency table without its Gold row and taps the gold button, which must then do
// nothing.
TEST_F(Hud, ACurrencyThatTheTablesLackOpensNoBox) {
    const std::optional<std::string> shipped = Files::TryRead(Content::Root() / "tables" / "Currency.txt");
    ASSERT_TRUE(shipped);
    // The table is static and outlives the test, so the shipped rows must come back for the tests
    // that follow. The guard is set up before the table is touched and runs on an early return
    // too; it is declared after the text it reloads, so that text is still alive when it runs.
    const Finally restore([&] {
        Currency::Manager.Clear();
        Currency::Manager.Load("MasterData", shipped);
    });
    std::vector<std::string> rows;
    std::istringstream text(*shipped);
    // The tabs on both sides make the match a whole cell, so a row that merely has Gold within a
    // longer name is kept.
    for (std::string row; std::getline(text, row);)
        if (!row.empty() && row.find("\tGold\t") == std::string::npos) rows.push_back(row);
    Currency::Manager.Clear();
    Currency::Manager.Load("MasterData", Join(rows, "\n"));
    player.Tap("goldElement/plusButton");
    player.Wait(0.2f);
    EXPECT_FALSE(player.Sees("tooltipBoxObject"));
}

// With a count of zero the bell says a headline; with notices waiting it opens a list instead.
TEST_F(Hud, TheBellShowsAHeadlineOrTheNotices) {
    auto& notices = Resolve<NoticeViewModel>();
    notices.NavigationNoticeCount.Set(0);
    // The headline still shows after 2 seconds, so the second tap lands while the first one is up,
    // and the text must be there 2 seconds after that as well.
    for (int round = 0; round < 2; ++round) {
        player.Tap("noticeButton");
        player.Wait(2);
        EXPECT_EQ(player.Text("headlineText"), "Nothing new right now.");
    }
    player.Screenshot("headline_view");
    player.WaitUntilGone("headlineText", 2);

    // The list is a plain assignment and the count goes through Set, so the list is filled first
    // and is ready for whoever reacts to the count. The three alarm types give three shortcut
    // buttons; the mail flag adds no fourth.
    notices.AlarmTypes = {AlarmType::BattleBoxCompleted, AlarmType::ShopFreeGearBox, AlarmType::DailyCompleted};
    notices.NavigationNoticeCount.Set(3);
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

TEST_F(Hud, ARewardIsDescribedByItsKind) {
    constexpr int Rod = 10500113, Mara = 10310101, Cocoa = 10600101;
    // An empty description is not compared. Consumable, Box and PeriodPayments take the same index
    // and must give the same words.
    const std::tuple<RewardType, int, std::string, std::string> cases[] = {
        {RewardType::Gear, Rod, "<color=#ffc000>[Harbour Light Rod ★3]</color>", ""},
        {RewardType::Supporter, Mara, "<color=#ffc000>[Mara]</color> The Wind Reader", ""},
        {RewardType::Consumable, Cocoa, "<color=#ffc000>[Chilli Cocoa]</color>", "Attack +15% for 30 minutes."},
        {RewardType::Box, Cocoa, "<color=#ffc000>[Chilli Cocoa]</color>", "Attack +15% for 30 minutes."},
        {RewardType::PeriodPayments, Cocoa, "<color=#ffc000>[Chilli Cocoa]</color>", "Attack +15% for 30 minutes."}};
    for (const auto& [type, index, name, description] : cases) {
        const auto described = TooltipDescriptionHelper::GetTooltipDescriptionByRewardType(type, index);
        ASSERT_TRUE(described) << EnumName(type);
        EXPECT_EQ(described->Name, name);
        if (!description.empty()) EXPECT_EQ(described->Description, description);
    }
    // These kinds have no description, even for an index that is valid for a consumable, so the
    // result is empty and callers must test it before use.
    for (const RewardType type : {RewardType::None, RewardType::FoodMaterial, RewardType::SeasonPass})
        EXPECT_FALSE(TooltipDescriptionHelper::GetTooltipDescriptionByRewardType(type, Cocoa)) << EnumName(type);
}

// A touch while a tooltip is open only closes it, even when it lands on another item. That is why
// low is tapped twice before its own box shows, and why the expectations depend on the order of
// the taps.
TEST_F(Hud, ATooltipOpensBesideItsItemAndOnlyForTheTopView) {
    const int gold = TableExtension::GetItemByType(Currency::Manager, CurrencyType::Gold)->Index;
    // Each tile shows what its tooltip names, so that the picture reads as a screen would.
    const auto mark = [&](const std::string& id, const std::string& anchor, TableName table, int index,
                          const std::string& icon = "") {
        GameObject* tile = Add(Format("<tile id='{0}' anchor='{1}' margin='20' icon='{2}' with='PressureTypeTooltip'/>",
                                      id, anchor, icon));
        tile->GetComponent<PressureTypeTooltip>()->SetTooltip(table, index, "Home");
        return RectTransform::Of(tile)->ScreenRect();
    };
    // Reports whether a tooltip shows after the tap, so false can mean that the item refused or
    // that the tap closed an open box.
    const auto opensAt = [&](const Rect& item) {
        player.TapAt(item.Center());
        player.Wait(0.2f);
        return player.Sees("tooltipRect");
    };
    const auto box = [&] { return RectTransform::Of(player.Find("tooltipRect"))->ScreenRect(); };
    const FoodMaterial* rice = FoodMaterial::Manager.Values()[0];
    const Rect left = mark("left", "left", TableName::Currency, gold, "icon_gold"),
               low = mark("low", "bottom-right", TableName::FoodMaterial, rice->Index,
                          "IconFoodMaterial/" + rice->ResourceName + ".png");

    // Neither index 0 nor a table without tooltips, such as Fish, opens a box, and nothing is left
    // open for the next tap to close.
    EXPECT_FALSE(opensAt(mark("empty", "bottom", TableName::Currency, 0)));
    EXPECT_FALSE(opensAt(mark("other", "right", TableName::Fish, 1)));
    ASSERT_TRUE(opensAt(left));
    EXPECT_THAT(player.Text("descriptionText"), testing::StartsWith("[Gold]"));
    // The box stands 10 units to the right of the left tile with their tops level. For the tile in
    // the bottom right corner it is mirrored: 10 units to the left, with the bottoms level.
    EXPECT_NEAR(glm::distance(Vector2(box().Left(), box().Top()), left.Max() + Vector2(10, 0)), 0, 1);
    EXPECT_FALSE(opensAt(low));
    ASSERT_TRUE(opensAt(low));
    EXPECT_NEAR(glm::distance(Vector2(box().Right(), box().Bottom()), low.Min() - Vector2(10, 0)), 0, 1);
    player.Screenshot("tooltip_view");
    EXPECT_FALSE(opensAt(low));
    // Beside an item too wide to leave room, the box still stays on the screen.
    GameObject* wide = Add("<tile id='wide' anchor='left' size='1150 80' with='PressureTypeTooltip'/>");
    // The tile takes 1150 of the screen's 1280 units, which leaves 130 beside it.
    wide->GetComponent<PressureTypeTooltip>()->SetTooltip(TableName::Currency, gold, "Home");
    player.TapAt({300, 360});
    player.Wait(0.2f);
    ASSERT_TRUE(player.Sees("tooltipRect"));
    EXPECT_LE(box().Right(), 1280);
    // Closes the box, so that the refusal below is due to the popup and not to a tap spent on
    // closing.
    player.TapAt({300, 360});

    PushPopup(Popup::Message);
    Settle();
    // The tile was bound to the view "Home", which is no longer on top.
    EXPECT_FALSE(opensAt(left));
    // While the popup is still fading out, the page below is the top view again, and its items answer.
    Pop();
    player.Step();
    // The transition is checked before and after the touch; otherwise the test could pass with a
    // touch that came once the popup had gone.
    ASSERT_TRUE(BaseFrame::TreeNavigation::Instance().IsInTransition());
    player.TapAt(left.Center());
    EXPECT_TRUE(BaseFrame::TreeNavigation::Instance().IsInTransition()) << "the touch came after the hide effect";
    player.Wait(0.2f);
    EXPECT_TRUE(player.Sees("tooltipRect"));
}

// Two locked buttons tapped one after the other: the popup of the second reason takes over from the headline of the
// first, while a popup that comes with a message of its own, or a headline said over a popup, is read in full.
TEST_F(Hud, APopupThatThePlayerOpensTakesOverFromTheHeadline) {
    // Stands for a locked button: its handler opens the Message popup, which gives the reason
    // itself.
    GameObject* locked = Add("<button id='lockedButton' anchor='left' size='200 80'/>");
    OnClick(locked->GetComponent<Button>(), locked, Fx::None, [] { PushPopup(Popup::Message); });
    const auto headlineShows = [&](const std::string& words) {
        return player.Sees("headlineText") && player.Text("headlineText") == words;
    };

    Headline("Opens with the fifth badge.");
    PushPopup(Popup::Message);
    Settle();
    EXPECT_TRUE(headlineShows("Opens with the fifth badge.")) << "the popup came with the message, not after a touch";
    Pop();
    Settle();
    // The first headline has to be gone before the same words are said again, or the next part
    // could not tell the two apart.
    player.WaitUntilGone("headlineText", 3);

    Headline("Opens with the fifth badge.");
    // Half a second on, the headline is still up when the button is tapped, so its absence
    // afterwards is the popup's doing.
    player.Wait(0.5f);
    player.Tap("lockedButton");
    Settle();
    EXPECT_FALSE(player.Sees("headlineText")) << "the second reason stands alone";
    Pop();
    Settle();

    // Any other popup that the player opens leaves the headline to be read.
    GameObject* other = Add("<button id='settingsButton' anchor='right' size='200 80'/>");
    // Differs from the locked button in the popup it opens: Setting does not replace a headline,
    // Message does.
    OnClick(other->GetComponent<Button>(), other, Fx::None, [] { PushPopup(Popup::Setting); });
    Headline("Bought.");
    player.Wait(0.5f);
    player.Tap("settingsButton");
    Settle();
    EXPECT_TRUE(headlineShows("Bought.")) << "a popup that says nothing of the message";
    Pop();
    Settle();
    player.Tap("lockedButton");
    Settle();
    // The popup is already open here, so the headline is the newer message and stays.
    Headline("Said over the popup.");
    player.Wait(0.5f);
    EXPECT_TRUE(headlineShows("Said over the popup."));
    Headline("Said again.");
    player.Wait(0.5f);
    EXPECT_TRUE(headlineShows("Said again.")) << "a new message replaces the one that shows";
}

}  // namespace
}  // namespace Lurewick
