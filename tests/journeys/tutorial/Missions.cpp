/*
 * Plays missions through the game's pages against a server process, from accepting and fulfilling
 * them to claiming, giving up or letting them expire, and also covers the film and the guide tied
 * to them. A test starts the player with commands that put missions in the state it needs, opens a
 * tab and a card, and checks what the views show. Server and player share one clock time at the
 * start, which tests then move forward to turn the day or run an offer down. Handlers on the sort
 * messages record whether a popup was still open, which shows the order of closing and sorting.
 */
#include "BaseFrame/UI/Images.h"
#include "engine/reactive/Broker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kit/ColorHelper.h"
#include "kit/LocalizeHelper.h"
#include "net/packet/records/MissionPackets.h"
#include "net/packet/records/ServerError.h"
#include "state/mission/MissionDisplay.h"
#include "state/mission/MissionViewModel.h"
#include "tests/journeys/tutorial/FirstRound.h"
#include "tests/support/game/Angler.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

using namespace Lurewick;
using namespace Lurewick::Packet;

// GoogleTest builds a new fixture for every test, so no mission progress carries over. The server
// is declared before the player because the player is constructed from it, and it is therefore
// destroyed after the player.
class Missions : public ::testing::Test {
protected:
    // Runs once both members exist and before any test body, so StartAt already finds the player
    // on the server's time.
    Missions() { player.SetClockToServers(); }

    // The tab's name is the stem of its button: "story" taps "storyTab". The mission button must
    // be in reach, so call this from home.
    void Open(const std::string& tab) {
        player.Tap("missionButton");
        player.Tap(tab + "Tab");
        player.Wait(0.3f);
    }

    // Waits for the popup so that the next tap on an action button finds the card's detail open.
    void OpenCard(const std::string& card) {
        player.Tap(card);
        player.WaitForView("mission_detail_popup");
    }

    // Only collects: the claim itself must have been tapped before, or the wait for the reward
    // popup fails.
    void TakeReward() {
        player.WaitForView("receive_reward_popup");
        player.Tap("okButton");
    }

    /// For each sort of the sheet, whether the detail popup was still over it.
    template <class SortMessage>
    std::vector<bool>& WatchSorts() {
        // The handler looks at the screen at the moment the message arrives, so true means the
        // list was sorted while the popup was still up. Subscribe before the first claim, or its
        // sort is missed.
        Engine::Broker::Receive<SortMessage>().Subscribe(
            &Resolve<MissionViewModel>(), [this] { sortsUnderPopup.push_back(player.Sees("mission_detail_popup")); });
        // Handed out by reference because the handler goes on filling it; a caller that copied it
        // would keep an empty list.
        return sortsUnderPopup;
    }

    /// At noon of a day that has the second set of daily missions.
    ServerProcess server{{.clock = Engine::DateTime(2026, 12, 26, 12, 0, 0)}};
    GamePlayer player{server};
    std::vector<bool> sortsUnderPopup;
};

TEST_F(Missions, AStoryMissionIsAcceptedFulfilledToastedAndClaimed) {
    player.StartAt(Page::Home);
    Open("story");
    player.Screenshot("mission_story");
    // The second card gives only dots for a title; the mission accepted and played below is the
    // first card's.
    OpenCard("storySheet/cell[1]");
    EXPECT_EQ(player.Text("detailTitleText"), "...");
    player.Tap("bottomActionButton");

    OpenCard("storySheet/cell[0]");
    player.Wait(1.2f);
    player.Screenshot("mission_detail_story");
    EXPECT_EQ(player.Text("bottomActionButton"), LocalizeHelper::FromUI("SUI000354"));
    // The same button changes its work with the mission's state: here it accepts, under way it
    // leads to the broadcast, and once the mission is fulfilled it claims.
    player.Tap("bottomActionButton");
    player.WaitFor("storySheet/cell[0]/'" + LocalizeHelper::FromUI("SUI000308") + "'");
    // A story card tells its progress by its badge alone; the figures are in its detail.
    EXPECT_EQ(player.Text("storySheet/cell[0]/progressText"), "");
    player.Wait(0.5f);
    player.Screenshot("mission_story_under_way");
    OpenCard("storySheet/cell[0]");
    player.Tap("bottomActionButton");

    // Its shortcut leads to the broadcast, where the fight keeps it in sight.
    EnterFirstRound(player);
    player.WaitFor("'(0/3)'");
    player.Wait(1);
    player.Screenshot("mission_in_fight");
    Angler angler(player);
    // Three catches fill the (0/3) shown above. Continue is tapped after the first and second
    // only, since the toast is awaited right after the third.
    for (int fish = 1; fish <= 3; ++fish) {
        angler.CatchFish();
        if (fish < 3) player.Tap("fighting_broadcast_page/continueButton", 40);
    }
    player.WaitFor("mission_notification_view/'" + LocalizeHelper::FromName("SNA_STORY_1") + "'");
    player.Wait(0.6f);
    player.Screenshot("mission_toast");
    player.WaitUntilGone("mission_notification_view/'" + LocalizeHelper::FromName("SNA_STORY_1") + "'");

    // The server runs on while the player restarts, so the fulfilled mission must come back from
    // the server and not from what the client remembered.
    player.Restart();
    Open("story");
    OpenCard("storySheet/cell[0]");
    player.Tap("bottomActionButton");
    TakeReward();
    // The supporter in the reward is presented once the mission has closed, over the mission page.
    player.WaitUntilGone("mission_detail_popup");
    player.WaitForView("supporter_unlock_direction_popup");
    EXPECT_FALSE(player.Sees("mission_detail_popup"));
    player.WaitFor("storySheet/cell[0]/'(2/4)'");
}

TEST_F(Missions, TheFilmAboutStoryMissionsHoldsTheBackKeyUntilItIsClosed) {
    player.StartAt(Page::Home);
    player.Tap("noticeButton");
    player.Tap("'" + LocalizeHelper::FromName("SNA_ALARM_ACCEPT_STORY") + "'");
    player.WaitFor("caption01");
    player.Wait(5);
    player.Screenshot("mission_video");
    // Back must do nothing here: the replay button is tapped next and has to be still there. After
    // the film is closed the same key leads home.
    player.Back();
    player.Tap("replayButton");
    player.WaitFor("caption01");
    player.Tap("tutorialVideoController/closeButton");
    player.WaitUntil([this] { return player.CanTap("homeButton"); }, "the bars to return");
    player.Wait(0.1f);
    player.Back();
    player.WaitForView("home_page");
}

TEST_F(Missions, DailyRewardsAreClaimedInPlaceUnlessTheDayHasTurned) {
    player.StartAt(Page::Home, {"mission_update,40300201", "mission_update,40300202"});
    Open("daily");
    // Read before the claim, to tell afterwards that another mission has taken the first row.
    const std::string first = player.Text("dailySheet/cell[0]/titleNameText");
    EXPECT_EQ(player.Text("dailySheet/cell[0]/actionButton"), LocalizeHelper::FromUI("SUI000006"));
    player.Tap("dailySheet/cell[0]/actionButton");
    TakeReward();
    player.WaitForView("mission_page");
    EXPECT_NE(player.Text("dailySheet/cell[0]/titleNameText"), first);
    player.ScrollTo("dailySheet/scrollRect", "completeObject");
    player.Screenshot("mission_daily");
    player.Tap("achievementsTab");
    player.Wait(0.3f);
    player.Screenshot("mission_achievements");

    player.Tap("dailyTab");
    // Two missions were made ready and one was claimed, so the first row still offers a reward
    // when the day turns under the open page. The tap then brings a message and leads out of the
    // page instead of paying.
    player.AdvanceClock(Engine::TimeSpan::FromDays(1));
    player.Tap("dailySheet/cell[0]/actionButton");
    player.WaitFor(Showing(LocalizeHelper::FromSystemMessage("SSC000075")));
    player.Tap("message_popup/okButton");
    player.WaitUntilGone("mission_page");
    player.SettleAtHome();
    Open("daily");
    // Nothing in the new day's list is claimable, not even the mission left unclaimed the day
    // before.
    EXPECT_FALSE(player.Sees("dailySheet/'" + LocalizeHelper::FromUI("SUI000006") + "'"));
}

TEST_F(Missions, TheLastTutorialMissionSwapsItsTabForTheAccidentalOne) {
    GamePlayer::Commands completeAll;
    // Fulfils one mission in each of six groups: group 1 gives 40200101, group 6 gives 40200601.
    for (int group = 1; group <= 6; ++group)
        completeAll.push_back("mission_update," + std::to_string(40200001 + group * 100));
    player.StartAt(Page::Home, completeAll);
    const std::vector<bool>& sorts = WatchSorts<TutorialMissionSortMessage>();
    Open("tutorial");
    player.Screenshot("mission_tutorial");
    // A claimed mission leaves the list, so the next is always in cell 0. The page is awaited at
    // the head of the loop because the last claim ends in a message, not on the page.
    for (int claimed = 0; claimed < 6; ++claimed) {
        player.WaitForView("mission_page");
        EXPECT_FALSE(player.Sees("accidentalTab"));
        OpenCard("tutorialSheet/cell[0]");
        player.Tap("bottomActionButton");
        TakeReward();
    }
    // Each claim but the last sorts the list once its popup has gone.
    EXPECT_EQ(sorts, std::vector<bool>(5, false));
    player.WaitFor(Showing(LocalizeHelper::FromUI("SUI000498")));
    player.Tap("message_popup/okButton");
    player.WaitForView("mission_page");
    EXPECT_FALSE(player.Sees("tutorialTab"));
    EXPECT_TRUE(player.Sees("accidentalSheet/emptyObject"));
}

// Offers open only once the tutorial missions are done, so an achievement about them says so instead of leading there.
TEST_F(Missions, AnAchievementAboutOffersWaitsForTheTutorialMissions) {
    player.StartAt(Page::Home);
    Open("achievements");
    const std::string title = LocalizeHelper::FromName("SNA_MISSION_ACCIDENTAL_MISSION_CLEAR_COUNTS");
    player.ScrollTo("achievementsSheet/scrollRect", Showing(title));
    std::string button;
    const auto cells = player.FindAll("achievementsSheet/cell");
    // Rows have no fixed place here, so the row is found by its title; the search stops at the
    // first match, and an empty path means there was none.
    for (std::size_t i = 0; i < cells.size() && button.empty(); ++i) {
        const std::string cell = "achievementsSheet/cell[" + std::to_string(i) + "]";
        if (player.Text(cell + "/titleNameText") == title) button = cell + "/actionButton";
    }
    ASSERT_FALSE(button.empty()) << "no row of " << title;
    EXPECT_EQ(player.Text(button), LocalizeHelper::FromUI("SUI000355"));
    // The button only looks disabled: it still takes the tap below, which is what brings up the
    // explanation.
    EXPECT_EQ(player.Find(button)->GetComponent<Engine::Button>()->TargetGraphic()->GetColor(),
              ColorHelper::DisabledColor);
    player.Tap(button);
    player.WaitFor(Showing(LocalizeHelper::FromSystemMessage("SSE000053")));
    player.Wait(0.5f);
    // The explanation must not lead anywhere, so the mission page is still on top.
    EXPECT_EQ(player.TopView(), "mission_page");
}

TEST_F(Missions, GearIsNotClaimedIntoAFullInventory) {
    player.StartAt(Page::Home, {"fill_inventory", "mission_update,40200601"});
    Open("tutorial");
    OpenCard("tutorialSheet/cell[0]");
    // A tutorial mission has no heading, and its popup shows no empty band for one.
    EXPECT_FALSE(player.Sees("mission_detail_popup/titleText"));
    player.Wait(3);
    player.Screenshot("mission_detail_tutorial");
    // Takes away the requests made so far, so the count at the end covers only what follows the
    // tap on claim.
    server.TakeRequests();
    player.Tap("bottomActionButton");
    player.WaitForView("equipment_expansion_popup");
    player.Wait(0.5f);
    player.Back();
    player.WaitUntil([this] { return player.CanTap("bottomActionButton"); }, "the claim to be offered again");
    // The client must notice the full inventory itself: no reward request goes out, and the
    // mission stays claimable.
    EXPECT_EQ(std::ranges::count(server.TakeRequests(), MissionRewardPacket::Id), 0);
}

TEST_F(Missions, OffersAreAcceptedGivenUpPaidForAnAdvertisementOrLeftToExpire) {
    // The tutorial missions are finished first because the accidental tab appears only after them;
    // the three offers then fill cells 0 to 2.
    player.StartAt(Page::Home, {"finish_tutorial_missions", "offer_mission,40400001", "offer_mission,40400002",
                                "offer_mission,40400003"});
    Open("accidental");
    OpenCard("accidentalSheet/cell[0]");
    player.Wait(1.2f);
    player.Screenshot("mission_detail_accidental");
    player.Tap("bottomActionButton");
    player.WaitFor("accidentalSheet/cell[0]/'" + LocalizeHelper::FromUI("SUI000308") + "'");
    player.Wait(0.5f);
    player.Screenshot("mission_accidental");

    // One at a time; but an advertisement pays for another, and the list is sorted once the popup has gone.
    const std::vector<bool>& sorts = WatchSorts<AccidentalMissionSortMessage>();
    OpenCard("accidentalSheet/cell[1]");
    EXPECT_TRUE(player.Sees(Showing(LocalizeHelper::FromDescription("SDE_ACCIDENTAL_UNABLE"))));
    // The client's one line is said at once, and the continue arrow stands as for any offer.
    EXPECT_TRUE(player.Sees("mission_detail_popup/dialogArrowTween"));
    player.Wait(0.5f);
    player.Screenshot("mission_detail_accidental_unable");
    // With the first offer under way this one can't be accepted, which leaves the advertisement on
    // the top button as the way to its reward.
    EXPECT_FALSE(player.CanTap("bottomActionButton"));
    player.Tap("topActionButton");
    player.Wait(6);
    player.Tap("sheetConfirmButton");
    TakeReward();
    player.WaitFor("accidentalSheet/cell[1]/emptyObject");
    // Exactly one entry, and false: a single sort, made after the popup had closed.
    EXPECT_EQ(sorts, std::vector{false});
    OpenCard("accidentalSheet/cell[2]");
    player.Wait(1);
    EXPECT_FALSE(player.CanTap("topActionButton"));
    // Only the length is compared, eight characters as in a countdown, because the time itself
    // runs on.
    EXPECT_EQ(player.Text("topActionButton").size(), std::string("00:00:00").size());
    player.Back();

    // A refusal leaves the popup open and its give-up button off, until the offer is opened again.
    OpenCard("accidentalSheet/cell[0]");
    // Only the next abandon request is refused, so the second try further down goes through and
    // empties the cell.
    server.RefuseNext(MissionAbandonPacket::Id, Engine::ToInt(SERVER_ERROR::NOT_FIND_MISSION_DATA));
    player.Tap("topActionButton");
    player.Wait(1);
    // Either outcome is accepted: a message over the popup is dismissed first, and without one the
    // popup is already on top.
    if (player.TopView() != "mission_detail_popup") player.Tap("message_popup/okButton");
    EXPECT_EQ(player.TopView(), "mission_detail_popup");
    EXPECT_FALSE(player.CanTap("topActionButton"));
    player.Back();
    OpenCard("accidentalSheet/cell[0]");
    player.Tap("topActionButton");
    player.WaitFor("accidentalSheet/cell[0]/emptyObject");

    // The last five minutes of an offer are told in red at once, and under the emergency mark once it is shown again.
    const auto urgency = [this] {
        const auto* cell = "accidentalSheet/cell[2]";
        return std::pair(player.Find(cell + std::string("/conditionImage"))->GetComponent<AtlasImage>()->SpriteName(),
                         player.Find(cell + std::string("/progressText"))->GetComponent<Text>()->GetColor());
    };
    EXPECT_EQ(urgency(), std::pair(std::string("Mission_icon_new"), ColorHelper::CommonStateTextColor));
    const auto offer = Resolve<MissionViewModel>().GetCurrentAccidentalMissionModels().at(2);
    // Leaves 310 seconds, just above the limit of 300; the 20 seconds added next bring it to about
    // 290. An offer with 3600 seconds left would be moved on by 3290.
    player.AdvanceClock(offer->GetTotalRemainSecond() - Engine::TimeSpan::FromSeconds(310));
    player.Wait(0.5f);
    EXPECT_EQ(urgency().first, "Mission_icon_new");
    player.AdvanceClock(Engine::TimeSpan::FromSeconds(20));
    player.Wait(0.5f);
    EXPECT_EQ(urgency(), std::pair(std::string("Mission_icon_new"), ColorHelper::EmergencyStateTextColor));
    // Leaving the tab and coming back shows the cell again, which is when the mark follows the
    // colour.
    player.Tap("dailyTab");
    player.Tap("accidentalTab");
    player.Wait(0.3f);
    EXPECT_EQ(urgency(), std::pair(std::string("Mission_icon_emergency"), ColorHelper::EmergencyStateTextColor));

    // A day is far more than the minutes left, so the offer expires and its cell empties with no
    // tap.
    player.AdvanceClock(Engine::TimeSpan::FromDays(1));
    player.WaitFor("accidentalSheet/cell[2]/emptyObject");
}

TEST_F(Missions, AGuideShowsOnceAndAgainFromTheHelpButton) {
    const auto openGear = [this] {
        player.Tap("menuButton");
        player.Tap("inventoryButton");
    };
    // Set before the start, and by this test alone among those here; the others run without guides
    // in their way.
    player.SeesGuides = true;
    player.StartAt(Page::Home);
    openGear();
    player.WaitFor("guide_popup/dialogText");
    // On this first showing Back must not close the guide, since the loop below goes on tapping
    // its continue button.
    player.Back();
    while (!player.Sees("guideImage")) player.Tap("guide_popup/continueButton");
    EXPECT_FALSE(player.Sees("guide_popup/nextButton"));
    player.Wait(0.4f);
    player.Screenshot("guide_picture");
    player.Tap("guide_popup/confirmButton");

    // The page's tutorial mission follows, also only once.
    player.WaitForView("mission_notification_popup");
    player.Tap("confirmButton");
    player.WaitForView("equipment_page");
    player.Restart();
    openGear();
    player.WaitFor("equipment_page");
    // Gives a guide or an announcement time to come up before the check that neither did.
    player.Wait(2);
    EXPECT_EQ(player.TopView(), "equipment_page");

    player.Tap("helpButton");
    player.WaitFor("guideImage");
    player.Wait(0.4f);
    // Opened from the help button, the guide does close on Back.
    player.Back();
    player.WaitForView("equipment_page");
}

}  // namespace
}  // namespace Testing
