/*
 * Walks a player through the home, treasure box, event, mailbox, training and fish collection
 * views at 1024 by 768, once for each of three locales, and takes a picture at each stop. The
 * start commands put in place the boxes, mails, events and stat point that later taps rely on. The
 * stops form one chain: a tap needs the view that the step before it left open.
 */
#include "engine/core/Settings.h"
#include "engine/host/Screen.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

// A screenshot fails the test for each text that does not fit.
class NarrowScreens : public Journey, public ::testing::WithParamInterface<const char*> {
protected:
    // Only the first two letters of the locale go into the name: "ja_JP" with "home_page" gives
    // "ja_home_page", which keeps the pictures of the languages apart.
    void Shot(const std::string& name) { player.Screenshot(std::string(GetParam()).substr(0, 2) + "_" + name); }

    void Look(const std::string& view) {
        player.WaitForView(view);
        player.Wait(1);
        Shot(view);
    }

    // Waits for the top view to change, not for a given view to come, so it serves popups and
    // pages alike.
    void Leave(const std::string& view) {
        player.Back();
        player.WaitUntil([&] { return player.TopView() != view; }, "the view to close");
    }
};

TEST_P(NarrowScreens, TheDailyScreensFitInEveryLanguage) {
    Engine::Settings::Set("device.locale", GetParam());
    player.PhotographsViews = false;
    player.StartAt(Page::Home, {"treasure_box,11200001", "treasure_box,11200003", "send_post,Currency,10100002,700",
                                "send_post,Consumable,10600203,1", "event,AttendTime,1", "event,EpisodeReward,1",
                                "event,ChristmasLimitAvatar2019,1", "stat_points,1", "finish_tutorial_missions"});
    Engine::Screen::SetPixelSize(1024, 768);
    player.Tap("treasureBoxCellControllers[0]");
    Look("treasure_box_detail_popup");
    // Starts the first box, so the home page is pictured with one box unlocking and one still
    // locked.
    player.Tap("treasure_box_detail_popup/actionButton");
    player.WaitForView("home_page");
    player.Tap("treasureBoxCellControllers[1]");
    Look("treasure_box_detail_popup");
    Leave("treasure_box_detail_popup");
    Look("home_page");

    player.Tap("npcButton");
    player.Tap("dialogBoxButton");
    Look("home_event_popup");
    player.Tap("home_event_episode_reward_tab");
    player.Wait(0.5f);
    Shot("home_event_episode_reward");
    player.Tap("home_event_winter_tab");
    player.Wait(0.5f);
    Shot("home_event_winter");
    Leave("home_event_popup");

    player.Tap("mailBoxButton");
    Look("mailbox_page");
    player.Tap("tabToggles[1]");
    player.Wait(0.5f);
    Shot("mailbox_page_items");
    Leave("mailbox_page");

    player.Tap("menuButton");
    player.Tap("trainingButton");
    Look("training_page");
    player.Tap("trainingStatusDetailCells[0]/actionButton");
    Look("training_progress_popup");
    player.Tap("confirmButton");
    player.WaitFor("accelerationButton");
    player.Wait(4);
    Shot("training_page_running");
    Leave("training_page");

    player.Tap("menu_popup/fishBookButton");
    Look("fish_collection_page");
}

// The first two letters must differ between these values, or two runs would give their pictures
// the same names.
INSTANTIATE_TEST_SUITE_P(Languages, NarrowScreens, ::testing::Values("ja_JP", "ko_KR", "zh_TW"));

}  // namespace
}  // namespace Testing
