/*
 * Plays the development tool's cheats through the game's own screens and checks what they leave in
 * the view models, then sends the same kinds of command straight to a server. The fixture switches
 * the development setting on once the game has started, and its helpers open a tab of the popup,
 * choose rows and apply. Applying closes the popup, so each further sheet is reached again from
 * the home page and its menu. What was changed is compared once more after a restart.
 */
#include "MasterData/AccountTables.h"
#include "MasterData/EventTables.h"
#include "MasterData/GearTables.h"
#include "MasterData/MissionTables.h"
#include "MasterData/TsvTableData.h"
#include "dev/ComboBox.h"
#include "engine/assets/Localization.h"
#include "engine/audio/Audio.h"
#include "engine/core/Format.h"
#include "engine/core/Settings.h"
#include "kit/LocalizeHelper.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/StatusViewModel.h"
#include "state/collection/FishCollectionViewModel.h"
#include "state/mail/MailViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "tests/server/WireClient.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace Lurewick;

// The first text has two opening brackets: "(old)" is passed over and 301 is read from behind the
// second.
TEST(CheatOptions, TheIndexFollowsTheLastMarker) {
    EXPECT_EQ(IndexOfOption("Pine rod (old)\n(301)", '('), 301);
    EXPECT_EQ(IndexOfOption("a < b\n<-7>", '<'), -7);
    // None of these yields an index: an empty text, a number without its marker, a marker with
    // nothing behind it, and brackets that hold no number.
    for (const char* option : {"", "301", "Pine <", "Pine <>", "Pine <x>"}) EXPECT_FALSE(IndexOfOption(option, '<'));
}

class Cheats : public Journey {
protected:
    void SetUp() override {
        player.StartAt(Page::Home);
        // Any earlier, and the title would ask for the development login.
        Settings::Set("development", "true");
    }
    // The tab is found by its localized label. The sounds are stopped between the two taps because
    // the menu button may still be heard, and the check is about the cheat button alone.
    void Open(const std::string& tab) {
        player.SettleAtHome();
        player.Tap("menuButton");
        Audio::StopAll();
        player.Tap("cheatButton");
        EXPECT_FALSE(Audio::IsPlaying("fx_btn_common")) << "the development tool opens without a sound";
        player.WaitForView("cheat_popup");
        player.Tap("cheat_popup/'" + LocalizeHelper::FromUI(tab) + "'");
    }
    // The list has to be opened first, as its rows are then looked up as option[0], option[1] and
    // so on.
    void Pick(const std::string& list, int row) {
        player.Tap(list);
        player.Tap("option[" + std::to_string(row) + "]");
    }
    // Waits for the popup to go, so that the next Open can settle at home.
    void Apply() {
        Audio::StopAll();
        player.Tap("cheat_popup/'" + LocalizeHelper::FromUI("CHEAT_APPLY") + "'");
        EXPECT_FALSE(Audio::IsPlaying("fx_btn_common")) << "and applies a cheat without one";
        player.WaitUntilGone("cheat_popup");
    }
};

TEST_F(Cheats, EachSheetChangesTheAccount) {
    Open("CHEAT_ACCOUNT");
    // The account tab, the first, opens with the account's whole experience in its field.
    EXPECT_THAT(player.Text("accountExpInputField"), ::testing::MatchesRegex("[0-9]+"));
    player.Type("accountExpInputField", "0");
    // Tapped directly and not through Apply, which would wait for the popup to close: the same
    // field is typed into right after, so an experience of 0 has to leave the popup open.
    player.Tap("cheat_popup/'" + LocalizeHelper::FromUI("CHEAT_APPLY") + "'");
    player.Type("accountExpInputField", "5000");
    Apply();
    const int level = Resolve<PlayerViewModel>().Level().Value();
    EXPECT_GT(level, 2);
    // The field holds the whole experience, what the levels below took and what this one has, not this level's share.
    Open("CHEAT_ACCOUNT");
    EXPECT_EQ(player.Text("accountExpInputField"), "5000");

    Open("MENU_GEAR");
    // Each piece of gear is an entry of its own, so an amount of 2 must add two entries, even of
    // the same gear.
    const auto gearBefore = Resolve<ItemViewModel>().HaveItems().size();
    Pick("arrow", 0);
    player.Type("gearAmountInputField", "2");
    player.Screenshot("cheat_popup_gear");
    Apply();
    EXPECT_EQ(Resolve<ItemViewModel>().HaveItems().size(), gearBefore + 2);

    // Counted before the mail is sent, and compared only after the restart below.
    const int mailsBefore = Resolve<MailViewModel>().TotalMailCount();
    Open("CHEAT_MAIL");
    // Nothing is chosen yet, so there must be nothing to request.
    EXPECT_FALSE(player.CanTap("requestButton"));
    Pick("itemTypeDropDownList", 0);
    Pick("arrow", 0);
    player.Type("itemAmountInputField", "10");
    Apply();

    Open("MENU_MISSIONS");
    // Takes the first row of the table, so that the test holds no index of its own.
    player.Type("itemIndexInputField", std::to_string((*MasterData::StoryMission::Manager.begin())->Index));
    Apply();

    EXPECT_TRUE(Resolve<MissionViewModel>().HasCompleteStoryMission());

    Open("MENU_TRAINING");
    Pick("trainingTypeDropDownList", 1);
    player.Tap("lvSlider");
    // The tap lands somewhere along the slider. The level is read from the label, so the check
    // below follows whatever the tap has set, as long as it is above 1.
    const int strength = std::stoi(player.Text("lvLabel"));
    EXPECT_GT(strength, 1);
    Apply();
    EXPECT_EQ(Resolve<StatusViewModel>().Strength().Level, strength);

    Open("MENU_COLLECTION");
    Pick("arrow", 0);
    Apply();

    // Off before the restart, since a start with the setting on would stop at the development
    // login.
    Settings::Set("development", "false");
    player.Restart();
    // Level and gear were right before the restart and must have outlived it; the mail and the
    // collection are checked here for the first time.
    EXPECT_EQ(Resolve<PlayerViewModel>().Level().Value(), level);
    EXPECT_EQ(Resolve<ItemViewModel>().HaveItems().size(), gearBefore + 2);
    EXPECT_EQ(Resolve<MailViewModel>().TotalMailCount(), mailsBefore + 1);
    const auto season = Resolve<FishCollectionViewModel>().GetFishCollectionModelGroupByIndex(
        (*MasterData::FishCollection::Manager.begin())->Index);
    EXPECT_TRUE(season->ModelList.front()->IsRewardable());
}

TEST(CheatRequests, AreRefusedUnlessTheServerIsInDevelopment) {
    using namespace MasterData;
    // The commands below take their indices from the tables, and no game has been started here
    // that would have loaded them.
    TsvTableData::EnsureLoaded();
    const std::string commands[]{"edit_exp,5000",
                                 Format("add_item,{0},1", (*Gear::Manager.begin())->Index),
                                 Format("send_post,1,{0},10", (*Currency::Manager.begin())->Index),
                                 Format("mission_update,{0}", (*StoryMission::Manager.begin())->Index),
                                 "edit_training,2,7",
                                 Format("fish_book,{0}", (*FishCollection::Manager.begin())->Index)};
    for (const bool development : {true, false}) {
        const ServerProcess server({.development = development});
        WireClient client(server.Url());
        // Asserted, because without a login the pass with development off could see its commands
        // refused for the wrong reason.
        ASSERT_EQ(client.LogIn("device"), 0);
        for (const std::string& command : commands) {
            EXPECT_EQ(client.Send<Packet::CheatPacket>({.cheat_string = command}).IsSuccess(), development) << command;
        }
    }
}

TEST_F(Cheats, TheLanguageSwitchesWhileThePopupStaysOpen) {
    Open("CHEAT_LANGUAGE");
    player.Tap("changeButton2");
    EXPECT_EQ(Localization::Language(), "zh-TW");
    // The label is looked for inside the popup, so it must have been translated in place and not
    // by opening it anew.
    player.WaitFor("cheat_popup/'語言'");
}

// Uses the plain journey, as the Cheats fixture would switch the setting on. The wait for the
// setting button comes first: before the menu is open, the cheat button would be missing in any
// case.
TEST_F(Journey, APlayersMenuOffersNoCheats) {
    player.StartAt(Page::Home);
    player.Tap("menuButton");
    player.WaitFor("settingButton");
    EXPECT_FALSE(player.Sees("cheatButton"));
}

}  // namespace
}  // namespace Testing
