/*
 * Walks the real game through its pages and popups and checks that what is on top, what can be
 * tapped and what the back key does agree at each step. The journeys cover unwinding a stack of
 * views, notices for the page already open, a refused request, popups under paused time, a live
 * countdown and settings that outlast a restart. They share the journey's player and server. The
 * order of taps matters, since a view has to finish coming in before it takes input.
 */
#include "BaseFrame/Navigation/TreeNavigation.h"
#include "BaseFrame/Utility/Util.h"
#include "engine/async/Cancellation.h"
#include "engine/audio/Audio.h"
#include "engine/core/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/GameConfig.h"
#include "kit/LocalizeHelper.h"
#include "net/packet/records/MailPackets.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

using namespace Lurewick;

// The code with which the mailbox's request is refused below; the journey expects the game to
// carry on after it.
constexpr int HarmlessError = Engine::ToInt(Packet::SERVER_ERROR::NOT_ENOUHG_ENERGY_COUNT);

// Has to start where the menu button can be tapped. It returns once the page is the view on show,
// which may be before its entry is over; a caller that needs it at rest waits a little longer.
void OpenTraining(Driver& player) {
    player.Tap("menuButton");
    player.Tap("trainingButton");
    player.WaitForView("training_page");
}

TEST_F(Journey, APageAndTwoPopupsUnwindOneAtATimeAndAShortPriceLeadsToTheShop) {
    // The reset costs 200 and the player owns 150 pearls, so the price comes up short by 50.
    player.StartAt(Page::Home, {"finish_tutorial_missions", "stat_points,1", "edit_training,Strength,5",
                                "currency,WhitePearl,150"});
    player.Tap("menuButton");
    player.Tap("trainingButton");
    // The page is still coming in: its buttons are in sight, but neither they nor the back key take anything.
    player.WaitFor("resetButton");
    EXPECT_FALSE(player.CanTap("resetButton"));
    player.Back();
    player.WaitForView("training_page");
    // The back key pressed during the entry must be dropped, not kept for later: a second after
    // the page has come in it is still on top.
    player.Wait(1);
    EXPECT_EQ(player.TopView(), "training_page");

    player.Tap("resetButton");
    player.WaitForView("consume_currency_popup");
    EXPECT_EQ(player.Text("priceLabel"), "200");
    // Text gives the price without its markup, so the colour that marks it as too high is looked
    // for in the component's raw text.
    EXPECT_THAT(player.WaitFor("priceLabel")->GetComponent<Engine::Text>()->GetText(),
                testing::HasSubstr("<color=#ff5842>"));
    // Paying with too little opens a message over the price popup. Five views are now stacked,
    // counting the home page.
    player.Tap("actionButton");
    player.WaitForView("message_popup");
    EXPECT_FALSE(player.CanTap("actionButton")) << "only the newest popup is above the blur";
    EXPECT_FALSE(player.CanTap("resetButton"));

    // The menu that led to the page is still open on the home page.
    const std::pair<const char*, const char*> unwinding[] = {{"consume_currency_popup", "actionButton"},
                                                             {"training_page", "resetButton"},
                                                             {"menu_popup", "trainingButton"},
                                                             {"home_page", "menuButton"}};
    // The first back closes the message and uncovers the price popup, and the fourth arrives at
    // home. Being on top is not enough: the view's own button must take a tap again, so no blur or
    // block may be left behind.
    for (const auto& [view, button] : unwinding) {
        player.Wait(0.5f);  // the newest view's entry is over
        player.Back();
        player.WaitUntil([&] { return player.TopView() == view && player.CanTap(button); }, view);
    }

    // The same shortage once more, now answered with yes. The way to the shop has to take the
    // price popup along, though the message was the one confirmed.
    OpenTraining(player);
    player.Tap("resetButton");
    player.Tap("actionButton");
    player.Tap("message_popup/okButton");
    player.WaitForView("shop_page");
    player.WaitUntilGone("consume_currency_popup");
}

// A notice that leads to the page on top opens nothing new: a mission notice turns the page to its tab, and the
// training notice only closes the list.
TEST_F(Journey, ANoticeForThePageOnTopTurnsItsTabOrOnlyClosesTheList) {
    player.StartAt(Page::Home, {"finish_tutorial_missions", "stat_points,1"});
    std::vector<std::string> pushed;
    Engine::CancellationSource watching;
    // The handler fills a local vector by reference, so the subscription is bound to a token of
    // this test's own source.
    BaseFrame::TreeNavigation::Instance().Pushed.Subscribe(
        watching.Token(), [&](const BaseFrame::ViewEvent& event) { pushed.push_back(event.Name); });
    // The list of pushed views is cleared first, so that the pages opened on the way here do not
    // count. The notice is found by its translated text, and the half second leaves time for a
    // wrong push to show up.
    const auto tapNotice = [&](const std::string& name) {
        pushed.clear();
        player.Tap("noticeButton");
        player.Tap("noticeTooltipDetail/'" + LocalizeHelper::FromName(name) + "'");
        player.Wait(0.5f);
        EXPECT_FALSE(player.Sees("noticeTooltipDetail")) << name;
        EXPECT_THAT(pushed, testing::IsEmpty()) << name;
    };

    player.Tap("missionButton");
    // Starts on another tab than the notice's, or the turn to the story tab could not be told from
    // standing still.
    player.Tap("dailyTab");
    player.WaitFor("dailySheet/cell[0]");
    tapNotice("SNA_ALARM_ACCEPT_STORY");
    player.WaitFor("storySheet/cell[0]");
    EXPECT_FALSE(player.Sees("dailySheet/cell[0]"));
    EXPECT_EQ(player.TopView(), "mission_page");

    player.Back();
    player.WaitForView("home_page");
    OpenTraining(player);
    // Lets the page settle, as its entry still swallows input.
    player.Wait(1);
    tapNotice("SNA_ALARM_NOT_USING_TRAINING_POINTS");
    EXPECT_EQ(player.TopView(), "training_page");
}

TEST_F(Journey, ARefusedPageRequestLeavesTheGameUsableAndPopupsAnswerWithTimePaused) {
    player.StartAt(Page::Home);
    // The mailbox's list is refused on the way in: the page still opens, and the way back works.
    server.RefuseNext(Packet::PostDataPacket::Id, HarmlessError);
    player.Tap("mailBoxButton");
    player.WaitForView("mailbox_page");
    player.Wait(0.5f);
    // The first visit is left by the back key and the second by the page's own button, so both
    // ways home are tried.
    player.Back();
    player.WaitUntil([&] { return player.TopView() == "home_page"; }, "home to come back");
    player.Tap("mailBoxButton");
    player.WaitForView("mailbox_page");
    player.Tap("backButton");
    player.WaitUntil([&] { return player.TopView() == "home_page"; }, "home again");

    // Paused as a pause popup pauses it: the menu's entries still come in, and the popups still answer.
    BaseFrame::Util::PauseTime();
    player.Tap("menuButton");
    player.WaitForView("menu_popup");
    player.Wait(1);
    // An entry that has arrived is opaque and at offset 0. One whose animation ran on the paused
    // clock would still be faint or out of place after the second's wait.
    for (const char* entry : {"settingButton", "trainingButton", "shopButton"}) {
        const auto* group = player.WaitFor(entry)->GetComponent<Engine::CanvasGroup>();
        EXPECT_EQ(group->Alpha(), 1) << entry;
        EXPECT_EQ(Engine::RectTransform::Of(group->GetGameObject())->AnchoredPosition(), Engine::Vector2(0)) << entry;
    }
    player.Screenshot("menu_popup_paused");
    player.Tap("settingButton");
    player.WaitForView("setting_popup");
    player.Tap("accountTab");
    player.Tap("languageBtn");
    player.WaitForView("change_language_popup");
    player.Wait(0.5f);
    player.Back();
    player.WaitUntil([&] { return player.TopView() == "setting_popup"; }, "the settings under the languages");
    player.Tap("setting_popup/closeButton");
    player.WaitUntil([&] { return player.TopView() == "home_page" && player.CanTap("menuButton"); },
                     "home after the settings");
    // Undoes the pause made above, as nothing else in this journey does.
    BaseFrame::Util::ResumeTime();
}

TEST_F(Journey, TheEnergyBoxCountsDownLive) {
    player.StartAt(Page::Home, {"currency,Energy,3"});
    player.Tap("energyElement/plusButton");
    const std::string first = player.Text("nowAmountText");
    EXPECT_THAT(first, testing::StartsWith(Lurewick::LocalizeHelper::FromUI("SUI000229") + " : 3 ("));
    // Both numbers need two digits, which the comparison of texts below relies on.
    EXPECT_THAT(first, testing::MatchesRegex(R"(.* : 3 \([0-9]{2}:[0-9]{2}\))"));
    player.Wait(2.2f);
    // This compares text, not numbers. It works because the amount stays 3 and the digits are
    // padded: "(04:07)" sorts before "(04:10)".
    EXPECT_LT(player.Text("nowAmountText"), first);
    player.Screenshot("status_box_journey");
}

TEST_F(Journey, VolumesSurviveARestartAndACorruptSettingsFileGivesDefaults) {
    const auto openSettings = [&] {
        player.Tap("menuButton");
        player.Tap("settingButton");
        player.WaitForView("setting_popup");
    };
    player.StartAt(Page::Home);
    openSettings();
    // The tap lands on the middle of the slider, hence the volume of about 0.5.
    player.Tap("bgSoundSlider");
    EXPECT_NEAR(Engine::Audio::BusVolume("bgm"), 0.5f, 0.01f);
    player.Tap("setting_popup/closeButton");
    player.Wait(1);

    player.Restart();
    EXPECT_NEAR(Engine::Audio::BusVolume("bgm"), 0.5f, 0.01f);

    player.Close();
    // Written while the game is closed, so that the next start is the one to read it. The text
    // breaks off inside a number: a reader that kept the half-read volume would end up at 0, while
    // the default is 1.
    Engine::Files::WriteAtomic(player.DataFolder() / GameConfig::FileName, "{\"BgmVolume\": 0.");
    player.Restart();
    EXPECT_EQ(Engine::Audio::BusVolume("bgm"), 1);
    openSettings();
    player.Wait(1);
    player.Screenshot("setting_popup_defaults");
}

}  // namespace
}  // namespace Testing
