#include <algorithm>
#include <array>

#include "MasterData/CookingTables.h"
#include "engine/audio/Audio.h"
#include "engine/core/Format.h"
#include "engine/host/Window.h"
#include "engine/inject/Inject.h"
#include "engine/ui/RectTransform.h"
#include "kit/LocalizeHelper.h"
#include "state/PlayerViewModel.h"
#include "state/cooking/CookingViewModel.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

using Engine::TimeSpan;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class HomeEvents : public Journey {
protected:
    using Journey::Journey;

    /// Starts the game again and leaves alone what opens over the home page.
    void ComeBack(int daysLater) {
        player.Close();
        player.AdvanceClock(TimeSpan::FromDays(daysLater));
        player.Launch();
        player.ReachPlayButton();
        player.Tap("playButton");
        player.WaitFor("home_page");
        CloseKoreanNotice();
    }

    /// The service's notice in Korea opens before everything else at each start; it is none of the events.
    void CloseKoreanNotice() {
        if (Engine::Resolve<Lurewick::PlayerViewModel>().UserCountryCode != "kr") return;
        player.WaitForView("qeth_web_popup");
        player.Wait(0.6f);
        player.Back();
        player.WaitUntilGone("qeth_web_popup");
    }

    /// Closes popups as they come, up to the one given or until no more do.
    std::vector<std::string> ClosePopups(const std::string& until = "home_page") {
        std::vector<std::string> seen;
        for (player.Wait(2); player.TopView() != until && seen.size() < 5; player.Wait(2)) {
            seen.push_back(player.TopView());
            player.Back();
        }
        return seen;
    }

    void OpenEvents(int daysLater) {
        ComeBack(daysLater);
        ClosePopups("home_event_popup");
    }

    void ClaimToday() {
        player.Tap("attendanceBtn");
        player.WaitUntilGone("attendanceBtn");
    }
};

TEST_F(HomeEvents, TheFirstHomeOfADayShowsItsPopupsInOrderAndNotAgain) {
    player.StartAt(Page::Home, {"event,AttendTime,1", "finish_tutorial_missions"});
    ComeBack(1);
    EXPECT_THAT(ClosePopups(), ElementsAre("attendance_popup", "home_event_popup", ::testing::_));
    player.Tap("mailBoxButton");
    player.WaitForView("mailbox_page");
    player.Wait(0.6f);
    player.Back();
    EXPECT_THAT(ClosePopups(), IsEmpty());
}

// A player who has attended today goes straight to the events, without asking for the attendance again.
TEST_F(HomeEvents, AttendedTodayTheEventsComeFirst) {
    constexpr int AttendanceInfo = 10011;
    player.StartAt(Page::Home, {"event,AttendTime,1", "finish_tutorial_missions"});
    server.TakeRequests();
    ComeBack(0);
    player.WaitForView("home_event_popup", 10);
    EXPECT_EQ(std::ranges::count(server.TakeRequests(), AttendanceInfo), 1);  // the title's own, at login
    EXPECT_THAT(ClosePopups(), ::testing::Not(::testing::Contains("attendance_popup")));
}

TEST_F(HomeEvents, EventsWithoutATabOpenNoPopup) {
    player.StartAt(Page::Home, {"event,GoldDoubleBonus,1"});
    ComeBack(0);
    EXPECT_THAT(ClosePopups(), ::testing::Not(::testing::Contains("home_event_popup")));
}

/// The supporter event's first and last days trade places in the table: its last day is the largest, not the last row.
class ShuffledDays : protected ChangedFirst, public HomeEvents {
protected:
    ShuffledDays()
        : ChangedFirst({{"AttendanceCount", 201, "AttendDays", "5"}, {"AttendanceCount", 205, "AttendDays", "1"}}),
          HomeEvents({.clock = QuietNoon(), .tables = tables.Path()}) {}
};

TEST_F(ShuffledDays, EachDayPaysOnceAndTheLastOpensTheFinalReward) {
    player.StartAt(Page::Home, {"event,SuppoterAttend,1", "event,FoodAttend,1"});
    for (int day = 1; day <= 5; ++day) {
        OpenEvents(1);
        EXPECT_EQ(player.FindAll("attendanceReceiveObj").size(), day - 1u);
        EXPECT_FALSE(player.CanTap("lastAttendanceBtn"));
        if (day == 2) {
            // The days show what they pay and nothing more: holding one opens no tooltip.
            player.Tap("dayList/itemPressureTypeTooltip[0]");
            player.Wait(0.5f);
            EXPECT_FALSE(player.Sees("tooltipRect"));
        }
        ClaimToday();
        player.Tap("home_event_food_tab");
        ClaimToday();
    }
    const auto chowder = [] {
        const auto* row = Lurewick::MasterData::FoodRecipe::Manager.Find(
            [](const Lurewick::MasterData::FoodRecipe* each) { return each->NameTerm == "SNA_FOOD_COD_CHOWDER"; });
        return Engine::Resolve<Lurewick::CookingViewModel>().GetRecipe(row->Index)->State ==
               Lurewick::RecipeState::Opened;
    };
    ASSERT_FALSE(chowder());
    player.Tap("lastAttendanceBtn");
    player.WaitFor("cookingDirectionObj");
    player.Back();
    player.Wait(2.6f);
    EXPECT_FALSE(chowder()) << "the recipe is the kitchen's once it has been cooked";
    player.Screenshot("home_event_cooking");
    player.WaitFor("'" +
                   Engine::Format(Lurewick::LocalizeHelper::FromSystemMessage("SSC000077"),
                                  Lurewick::LocalizeHelper::FromName("SNA_FOOD_COD_CHOWDER")) +
                   "'");
    EXPECT_TRUE(chowder());
    player.Wait(0.6f);
    player.Back();
    player.WaitFor("lastAttendanceReceiveObj");
    // A claimed reward is marked received, and its button stays where it was, no longer pressable.
    EXPECT_TRUE(player.Sees("lastAttendanceBtn"));
    EXPECT_FALSE(player.CanTap("lastAttendanceBtn"));
    player.Screenshot("home_event_food_done");

    player.Tap("home_event_supporter_tab");
    player.Tap("lastAttendanceBtn");
    player.WaitForView("supporter_unlock_direction_popup");
    // Once the two have met, and before the newcomer's introduction.
    player.Wait(1.7f);
    player.Screenshot("supporter_unlock_direction_popup");
}

TEST_F(HomeEvents, EverySheetShowsAndAShortcutEndsTheChain) {
    GamePlayer::Commands commands{"finish_tutorial_missions"};
    for (const std::string type :
         {"NewUserAttendTime", "CombackUserAttendTime", "AttendTime", "SuppoterAttend", "FoodAttend", "CookingExpBonus",
          "EpisodeReward", "ChristmasLimitAvatar2019", "Coupon"})
        commands.push_back("event," + type + ",1");
    player.StartAt(Page::Home, commands);
    OpenEvents(0);
    for (const std::string event : {"newcomer", "comeback", "attendance", "supporter", "food", "cooking_exp", "winter",
                                    "coupon", "episode_reward"}) {
        player.Tap("home_event_" + event + "_tab");
        player.WaitFor("home_event_" + event + "_sheet");
        player.Screenshot("home_event_" + event);
        using Lurewick::LocalizeHelper::FromUI;
        if (event == std::string("newcomer")) {
            EXPECT_EQ(player.Text("home_event_newcomer_sheet/rewardCellTitleLabel"),
                      Engine::Format(FromUI("SUI000763"), "15"));
            EXPECT_FALSE(player.Sees("home_event_newcomer_sheet/lastAttendanceDayText"));
        }
        const std::string sheet = "home_event_" + event + "_sheet/";
        if (event == std::string("newcomer")) EXPECT_FALSE(player.Sees(sheet + "lastAttendanceEndTimeText"));
        if (event == std::string("attendance")) {
            EXPECT_EQ(player.Text(sheet + "lastAttendanceDayText"), Engine::Format(FromUI("SUI000561"), 7));
            // The end's weekday is the Korean one in every language.
            EXPECT_THAT(player.Text(sheet + "lastAttendanceEndTimeText"),
                        ::testing::AnyOf(HasSubstr("일"), HasSubstr("월"), HasSubstr("화"), HasSubstr("수"),
                                         HasSubstr("목"), HasSubstr("금"), HasSubstr("토")));
        }
        if (event == std::string("supporter") || event == std::string("food")) {
            // Their panels hold the reward's picture, its end and its button, but no title and no name.
            EXPECT_FALSE(player.Sees(sheet + "lastAttendanceDayText")) << event;
            EXPECT_FALSE(player.Sees(sheet + "lastRewardCell/itemNameLabel")) << event;
            EXPECT_TRUE(player.Sees(sheet + "lastAttendanceEndTimeText")) << event;
        }
        if (event == std::string("episode_reward")) {
            // The end, and straight after it what is left of the event's day.
            const std::string left = " " + Lurewick::LocalizeHelper::FromUI("SUI000026") + ")";
            const std::string period = player.Text("home_event_episode_reward_sheet/periodOfTimeLabel");
            EXPECT_THAT(period, ::testing::EndsWith(left));
            // The day of the week is written in Korean in every language.
            EXPECT_TRUE(std::ranges::any_of(std::array{"일", "월", "화", "수", "목", "금", "토"}, [&](const char* day) {
                return period.find(day) != std::string::npos;
            })) << period;
        }
        if (event == std::string("coupon")) {
            // None are left in the event's stock: the sheet says so, and there is nothing to copy.
            EXPECT_EQ(player.Text(sheet + "couponInfoText"), FromUI("SUI000578"));
            EXPECT_FALSE(player.CanTap(sheet + "copyBtn"));
        }
        if (event == std::string("cooking_exp") || event == std::string("winter"))
            EXPECT_FALSE(player.Sees("home_event_" + event + "_sheet/periodOfTimeLabel")) << "only its button";
        if (event != std::string("winter")) continue;
        // The points, and the days left to collect them.
        EXPECT_EQ(player.Text("home_event_winter_sheet/remainTimeText"), Lurewick::LocalizeHelper::FromUI("SUI000705"));
        std::string days = Lurewick::LocalizeHelper::FromUI("SUI000215");
        days.replace(days.find("{0}"), 3, "[0-9]+");
        EXPECT_THAT(player.Text("home_event_winter_sheet/remainTimeLabel"), ::testing::MatchesRegex(days));
    }
    Engine::Audio::StopAll();
    player.Tap("home_event_popup/shortcutButton");
    EXPECT_FALSE(Engine::Audio::IsPlaying("fx_btn_common")) << "a sheet's shortcut is silent";
    player.WaitForView("broadcast_page");
    player.Wait(2);
    EXPECT_EQ(player.TopView(), "broadcast_page");
}

/// Three events whose places do not follow the table's order, and one coupon in stock.
class ReorderedEvents : protected ChangedFirst, public HomeEvents {
protected:
    ReorderedEvents()
        : ChangedFirst({{"EventList", 6, "PlaceNumber", "1"},
                        {"EventList", 7, "PlaceNumber", "3"},
                        {"EventList", 18, "PlaceNumber", "2"},
                        {"EventList", 18, "EventValue", "1"}}),
          HomeEvents({.clock = QuietNoon(), .tables = tables.Path()}) {}

    float Height(const std::string& tab) {
        return player.Find(tab)->GetComponent<Engine::RectTransform>()->ScreenRect().Center().y;
    }
};

TEST_F(ReorderedEvents, TheHighestPlaceComesFirstAndTheCouponCanBeCopied) {
    player.StartAt(Page::Home,
                   {"finish_tutorial_missions", "event,CookingExpBonus,1", "event,EpisodeReward,1", "event,Coupon,1"});
    OpenEvents(0);
    player.WaitFor("home_event_episode_reward_sheet");
    EXPECT_FALSE(player.Sees("home_event_coupon_sheet"));
    EXPECT_FALSE(player.Sees("home_event_cooking_exp_sheet"));
    EXPECT_GT(Height("home_event_episode_reward_tab"), Height("home_event_coupon_tab"));
    EXPECT_GT(Height("home_event_coupon_tab"), Height("home_event_cooking_exp_tab"));

    using Lurewick::LocalizeHelper::FromUI;
    player.Tap("home_event_coupon_tab");
    const std::string code = player.Text("home_event_coupon_sheet/couponInfoText");
    EXPECT_NE(code, FromUI("SUI000578"));
    EXPECT_EQ(player.Text("home_event_coupon_sheet/remainingCouponText"), Engine::Format(FromUI("SUI000579"), 0));
    player.Screenshot("home_event_coupon_code");
    player.Tap("home_event_coupon_sheet/copyBtn");
    EXPECT_EQ(Engine::Window::Clipboard(), code);
}

}  // namespace
}  // namespace Testing
