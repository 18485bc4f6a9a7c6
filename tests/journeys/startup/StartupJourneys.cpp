#include "MasterData/TsvTableData.h"
#include "engine/assets/Catalog.h"
#include "engine/assets/Content.h"
#include "engine/audio/Audio.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Settings.h"
#include "engine/core/Text.h"
#include "engine/ui/Image.h"
#include "kit/AppHelper.h"
#include "kit/FlowNavigationHelper.h"
#include "kit/LocalizeHelper.h"
#include "online/NetworkService.h"
#include "online/TimeTool.h"
#include "platform/Analytics.h"
#include "platform/Notifications.h"
#include "state/ModeGates.h"
#include "state/notice/NoticeViewModel.h"
#include "state/tournament/TournamentViewModel.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

using Engine::Format;
using Engine::Runtime;
using Engine::TimeSpan;
using Lurewick::LocalizeHelper::FromEmbedded;
using Lurewick::LocalizeHelper::FromName;
using Lurewick::LocalizeHelper::FromSystemMessage;
using Lurewick::LocalizeHelper::FromUI;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr int Login = 10001;

/// The ids from the first `first` to the next `last`.
std::vector<int> Between(const std::vector<int>& ids, int first, int last) {
    const auto start = std::ranges::find(ids, first);
    const auto end = std::find(start, ids.end(), last);
    return {start, end == ids.end() ? end : end + 1};
}

/// The attendance popup, past the news that a Korean device shows before it.
void WaitForAttendance(GamePlayer& player) {
    player.WaitUntil(
        [&] {
            if (player.TopView() == "qeth_web_popup" && player.IsSettled()) player.Back();
            return player.TopView() == "attendance_popup";
        },
        "the attendance popup", 60);
}

TEST_F(Journey, AReturningPlayerGoesFromTheLogoToTheHomePage) {
    server.PrepareNewAccounts({"skip_tutorial", "nickname,Angler", "attended", "no_events"});
    player.Launch();
    player.WaitForView("logo_page");
    player.WaitUntil([&] { return player.Sees("platform_login_popup") || player.Sees("privacy_terms_popup"); },
                     "the sign-in", 60);
    if (player.Sees("privacy_terms_popup")) player.AgreeToKoreanTerms();
    player.WaitForView("platform_login_popup");
    player.Tap("guestLoginButton");
    player.WaitForView("asset_bundle_download_popup");
    EXPECT_THAT(player.Text("sizeLabel"), testing::ContainsRegex("[0-9]+ [KM]B"));
    player.Tap("downloadButton");
    player.Tap("guideButton");
    player.WaitForView("loading_guide_popup");
    player.Wait(0.3f);
    player.Screenshot("loading_guide_popup");
    EXPECT_TRUE(player.Sees("loading_guide_popup/loadProgressSlider"));  // the bar stays in sight over the guide
    // Its pictures carry their words: they are the language's own, though a first start settles the language only
    // after the title has loaded them.
    const Engine::SpritePtr& picture =
        player.Find("loading_guide_popup/guideImage")->GetComponent<Engine::Image>()->GetSprite();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture, Engine::Catalog::Get<Engine::Sprite>(
                           Format("SummaryGuideImage/{0}/summary_1.png", Lurewick::LocalizeHelper::GetLanguageCode())));
    player.WaitUntil([&] { return player.CanTap("playButton"); }, "the guide to close by itself");
    EXPECT_FALSE(player.Sees("guideButton"));
    EXPECT_FALSE(player.Sees("loadProgressSlider"));
    player.Screenshot("title_page");
    EXPECT_EQ(player.Sees("ageRatingObject"), Engine::Settings::GetString("device.locale") == "ko_KR") << "Korea only";
    player.Tap("playButton");
    player.SettleAtHome();
    player.WaitUntil(
        [&] { return player.Sees("viewport/contentText") && !player.Text("viewport/contentText").empty(); },
        "a notice in the ticker");
    player.Wait(5);
    player.Screenshot("home_page");

    EXPECT_EQ(player.Text("idLabel"), "Angler");
    EXPECT_NE(player.Text("mcDialogText"), "");
    const std::vector<int> requests = server.TakeRequests();
    // Nothing reaches the game server before the version check, and nothing between it and the login.
    EXPECT_THAT(Between(requests, 10017, Login), ElementsAre(10017, Login));
    EXPECT_EQ(requests.front(), 10017);
    EXPECT_THAT(Between(requests, 10009, 10027),
                ElementsAre(10009, 10015, 10707, testing::_, 10201, 11001, 14001, 10111, 10601, 10301, 10024, 10010,
                            10701, 10705, 10801, 10401, 10011, 11101, 13101, 10503, 10404, 11201, 11202, 15001, 10027));
    EXPECT_THAT(Platform::Analytics::Recorded(), Contains("attribution a00_game_install af_quantity=1"));

    // The second start asks nothing.
    player.Close();
    player.Launch();
    player.WaitUntil([&] { return player.CanTap("playButton"); }, "the play button");
}

TEST_F(Journey, TheLoginComesFirstAndOnlyTheRunningEventsAreAskedAbout) {
    constexpr int UserData = 10003, UserInfo = 10009, EventList = 13101, ShopList = 10503;
    player.StartAt(Page::Title, {"skip_tutorial", "attended", "no_events", "event,AttendTime,1", "event,Coupon,1",
                                 "event,ChristmasLimitAvatar2019,1"});
    server.TakeRequests();
    Engine::Audio::StopAll();
    player.Tap("playButton");
    EXPECT_FALSE(Engine::Audio::IsPlaying("fx_btn_check")) << "the touch that starts the game is silent";
    player.SettleAtHome();
    const auto requests = server.TakeRequests();
    EXPECT_THAT(Between(requests, Login, UserInfo), ElementsAre(Login, UserData, UserInfo));
    EXPECT_THAT(Between(requests, EventList, ShopList), ElementsAre(EventList, 13103, 13104, 13107, ShopList));
}

TEST_F(Journey, TheDevelopmentResetLogsInAgainOnAFreshAccount) {
    constexpr int Cheat = 99999, UserData = 10003;
    Engine::Settings::Set("development", "true");
    player.StartAt(Page::Title, {"skip_tutorial", "attended", "no_events"});
    server.TakeRequests();
    player.Tap("playButton");
    player.WaitForView("dev_login_popup");
    player.Tap("accountResetToggle");
    player.Tap("loginButton");
    player.WaitForView("tutorial_intro_page", 60);
    EXPECT_THAT(Between(server.TakeRequests(), Login, UserData), ElementsAre(Login, Cheat, Login, UserData));
}

TEST_F(Journey, AFreshInstallReachesTheTutorialWithoutTheDataRequests) {
    player.StartAt(Page::TutorialIntro);
    const auto requests = server.TakeRequests();
    EXPECT_THAT(requests, Contains(Login));
    EXPECT_THAT(requests, Not(Contains(10201)));
}

// Back from the tutorial scene the title neither asks nor logs in again: it sends the data requests and goes home.
TEST_F(Journey, BackFromTheTutorialTheTitleGoesStraightToTheDataRequestsAndHome) {
    constexpr int UserInfo = 10009, PushToken = 10027;
    player.StartAt(Page::TutorialIntro);
    server.TakeRequests();
    Lurewick::FlowNavigationHelper::ChangeScene(Lurewick::Scene::Title, {}, Lurewick::TransitionType::Mc);
    bool asked = false;
    player.WaitUntil(
        [&] {
            asked = asked || player.Sees("playButton") || player.Sees("platform_login_popup") ||
                    player.Sees("asset_bundle_download_popup");
            return player.Sees("home_page");
        },
        "the home page", 60);
    EXPECT_FALSE(asked);
    const auto requests = server.TakeRequests();
    EXPECT_THAT(requests, Not(Contains(Login)));
    ASSERT_THAT(requests, Contains(UserInfo));
    EXPECT_THAT(Between(requests, 10017, UserInfo), ElementsAre(10017, UserInfo));
    EXPECT_THAT(Between(requests, 10503, PushToken), ElementsAre(10503, 10404, 11201, 11202, 15001, PushToken));
}

TEST_F(Journey, MaintenanceShowsItsWindowOrNoDatesWhenThatIsMalformed) {
    server.Set("server.maintenance", "true");
    server.Set("server.maintenance_time", "2027-03-01 04:00:00,2027-03-01 06:30:00");
    player.Launch();
    player.WaitForView("maintenance_popup");
    EXPECT_THAT(player.Text("dayText"), HasSubstr("2027/03/01"));
    EXPECT_THAT(player.Text("timeText"), HasSubstr("04:00 ~ 06:30"));
    player.Wait(1);
    player.Screenshot("maintenance_popup");
    // The title waits behind the notice, and goes on to the version check once the player closes it.
    EXPECT_THAT(server.TakeRequests(), Not(Contains(10017)));
    player.Tap("maintenance_popup/closeButton");
    player.ReachPlayButton();
    EXPECT_EQ(server.TakeRequests().front(), 10017);

    server.Set("server.maintenance_time", "soon");
    player.Close();
    player.Launch();
    player.WaitForView("maintenance_popup");
    EXPECT_FALSE(player.Sees("dayText"));
}

TEST_F(Journey, ANewerVersionStopsTheTitle) {
    server.Set("server.required_version", "9.0.0");
    player.Launch();
    player.WaitForWords([] { return FromEmbedded("SEM000010"); });
    player.Tap("okButton");
    player.WaitUntil(Runtime::IsQuitRequested, "the game to quit");
    EXPECT_THAT(Platform::Analytics::Recorded(), Contains(HasSubstr("market://details?id=")));
    EXPECT_THAT(server.TakeRequests(), Not(Contains(Login)));
}

// A designer's typo in a table stops the title with the table and the row named, and a later visit of the same run
// asks again; a retry reads the tables afresh. A table that cannot be read at all is told in general words, and
// waits for another try in the same way.
TEST_F(Journey, ATableWithABadRowOrAFailingReadIsToldAndLoadsOnceMendedOrTheGameQuits) {
    using Lurewick::MasterData::TsvTableData;
    const std::string fish = Engine::Files::Read(TsvTableData::DefaultFolder() / "Fish.txt");
    const std::string typo = Engine::ReplaceAll(fish, "\t1650\t", "\t165O\t");
    ASSERT_NE(typo, fish);
    const TemporaryFolder copy;
    const auto planted = copy.Path() / "tables/Fish.txt";
    const auto plant = [&](const std::string& text) { Engine::Files::WriteAtomic(planted, text); };
    // The memory of the process opens as a file and fails at its first byte, as a failing storage does.
    const auto plantAFailingRead = [&] {
        std::filesystem::remove(planted);
        std::filesystem::create_symlink("/proc/self/mem", planted);
    };
    plant(typo);
    const Engine::Content::Overlay tables(copy.Path());
    TsvTableData::Unload();
    player.ExpectError("Table Fish, row 2, column Hp");
    player.ExpectError("Cannot read " + planted.string());
    const auto reachTheAlert = [&] {
        player.Tap("playButton");
        player.WaitForView("alert_popup", 60);
        return player.Text("alert_popup/explainLabel");
    };
    const auto expectTheRow = [&](const std::string& explain) {
        EXPECT_THAT(explain, HasSubstr("Fish"));
        EXPECT_THAT(explain, HasSubstr("Hp"));
        EXPECT_THAT(explain, HasSubstr("2"));
    };
    const auto expectGeneralWords = [&](const std::string& explain) {
        EXPECT_EQ(explain, Lurewick::LocalizeHelper::FromEmbedded("DATA_FAULT"));
    };

    // Each alert is photographed by the name of its fault, whose words name the data files' tables.
    player.PhotographsViews = false;
    player.StartAt(Page::Title, {"skip_tutorial", "attended", "no_events"});
    expectTheRow(reachTheAlert());
    player.Wait(1);
    player.Screenshot("table_fault_alert");
    player.Tap("cancelButton");
    player.WaitUntil(Runtime::IsQuitRequested, "the game to quit");
    EXPECT_THAT(server.TakeRequests(), Not(Contains(Login)));

    // The storage fails only once the title is up, for the download's count reads every file.
    player.Close();
    plant(fish);
    player.Launch();
    player.ReachPlayButton();
    plantAFailingRead();
    expectGeneralWords(reachTheAlert());
    player.Wait(1);
    player.Screenshot("table_read_failure_alert");

    // Each try reads afresh, and tells what it met.
    const auto tryAgain = [&] {
        player.Tap("okButton");
        player.WaitUntilGone("alert_popup");
        player.WaitForView("alert_popup", 60);
        return player.Text("alert_popup/explainLabel");
    };
    expectGeneralWords(tryAgain());
    plant(typo);
    expectTheRow(tryAgain());
    plant(fish);
    player.Tap("okButton");
    player.SettleAtHome();
    player.Close();
    TsvTableData::Unload();
}

TEST_F(Journey, WithTheServerDownThePlayerRetriesAndGetsInOnceItIsUp) {
    server.Kill();
    player.Launch();
    player.WaitForView("alert_popup");
    server.Start();
    player.Tap("okButton");
    player.ReachPlayButton();
}

// A management host without a server list for this version: the title says so and goes no further.
TEST_F(Journey, AVersionWithoutAServerListIsToldAndTheStartGoesNoFurther) {
    Engine::Settings::Set("management.url", server.Url() + "/elsewhere");
    player.PhotographsViews = false;  // the alert is photographed by its name, for the version it names
    player.Launch();
    player.WaitForWords([] { return FromEmbedded("NETWORK_NO_SERVER"); });
    player.Wait(0.5f);
    player.Screenshot("no_server_alert");
    EXPECT_EQ(player.Text("alert_popup/explainLabel"),
              Format(FromEmbedded("NETWORK_NO_SERVER"), Lurewick::ProjectInformation::Load().GetDisplayVersion()));
    player.Tap("okButton");
    player.WaitUntilGone("alert_popup");
    player.Wait(2);
    EXPECT_FALSE(player.Sees("playButton"));
    EXPECT_THAT(server.TakeRequests(), IsEmpty());
}

TEST_F(Journey, AServerLostAtTheLoginIsWaitedForAndTheLoginGoesOn) {
    player.StartAt(Page::Title, {"skip_tutorial", "attended", "no_events"});
    server.Kill();
    player.Tap("playButton");
    player.WaitForView("alert_popup", 60);
    server.Start();
    player.Tap("okButton");
    player.SettleAtHome();
}

// Without the account or its data, a veteran would land in the tutorial: the title says so and starts again.
TEST_F(Journey, ARefusedLoginOrUserDataLeadsBackToAUsableTitle) {
    constexpr int UserData = 10003;
    player.StartAt(Page::Title, {"skip_tutorial", "attended", "no_events"});
    for (const int refused : {Login, UserData}) {
        server.RefuseNext(refused, 205);
        player.Tap("playButton");
        player.WaitForWords([] { return FromEmbedded("LOGIN_REFUSED"); });
        player.Tap("okButton");
        player.ReachPlayButton();
    }
    player.Tap("playButton");
    player.SettleAtHome();
}

TEST_F(Journey, AEuropeanPlayerIsAskedOnceAndARefusalLeadsOnlyToQuitting) {
    Engine::Settings::Set("device.locale", "en_IE");
    player.Launch();
    player.WaitForView("gdpr_terms_popup");
    EXPECT_TRUE(player.Sees("aOSLoading"));
    // Nothing has been agreed to on the way in, so closing the choices goes back.
    player.Tap("preferencesButton");
    player.Tap("preferencesPrivacyPolicyClose");
    player.WaitFor("privacyReadAndAgreeButton");
    player.Tap("preferencesButton");
    player.Tap("preferencesPrivacyPolicyDisagreeButton");
    player.Tap("accountRemoveLink");
    EXPECT_TRUE(player.Sees("accountField"));
    player.Screenshot("gdpr_account_remove");
    player.Tap("noAccountRemoveButton");
    player.Tap("quitButton");
    EXPECT_TRUE(Runtime::IsQuitRequested());

    player.Close();
    player.Launch();
    player.Tap("privacyPolicyClose");
    EXPECT_TRUE(Runtime::IsQuitRequested());

    player.Close();
    player.Launch();
    player.Tap("privacyReadAndAgreeButton");
    player.ReachPlayButton();
    player.Close();
    player.Launch();
    player.WaitUntil([&] { return player.CanTap("playButton"); }, "the play button, with no question before it");
}

// Choosing to stay at the quit notice is a consent, which closing the choices after it keeps.
TEST_F(Journey, AEuropeanPlayerWhoStaysAfterARefusalHasAgreed) {
    Engine::Settings::Set("device.locale", "en_IE");
    player.Launch();
    player.Tap("preferencesButton");
    player.Tap("preferencesPrivacyPolicyDisagreeButton");
    player.Tap("noticeNoButton");
    player.WaitFor("preferencesPrivacyPolicyClose");
    player.Screenshot("gdpr_preferences");
    player.Tap("preferencesPrivacyPolicyClose");
    player.ReachPlayButton();
    EXPECT_FALSE(Runtime::IsQuitRequested());
    player.Close();
    player.Launch();
    player.WaitUntil([&] { return player.CanTap("playButton"); }, "the play button, with no question before it");
}

TEST_F(Journey, AKoreanPlayerConsentsReadsTheNoticesAndGetsReminders) {
    Engine::Settings::Set("device.locale", "ko_KR");
    server.PrepareNewAccounts({"skip_tutorial", "attended", "no_events", "currency,Energy,1"});
    player.Launch();
    player.WaitForView("privacy_terms_popup");
    for (int press = 0; press < 3; ++press) player.Tap("privacyPoliceDetail/confirmToggle");
    EXPECT_FALSE(player.CanTap("confirmButton"));
    player.Tap("termsServiceDetail/confirmToggle");
    EXPECT_TRUE(player.CanTap("confirmButton"));
    player.Tap("termsServiceDetail/confirmToggle");
    EXPECT_FALSE(player.CanTap("confirmButton"));
    player.Tap("termsServiceDetail/confirmToggle");
    player.Tap("notificationToggle");
    player.Tap("confirmButton");
    EXPECT_FALSE(player.CanTap("confirmButton"));  // a second press would close more than the popup
    player.Tap("okButton");
    player.ReachPlayButton();
    EXPECT_TRUE(player.Sees("ageRatingObject"));
    player.Tap("playButton");
    player.WaitForView("qeth_web_popup", 60);
    player.WaitFor("paragraphSample");
    player.Screenshot("qeth_web_popup");
    player.SettleAtHome();

    EXPECT_THAT(Platform::Notifications::Scheduled(), IsEmpty());
    Runtime::SetPaused(true);
    const auto planned = Platform::Notifications::Scheduled();
    EXPECT_GE(planned.size(), 13u);
    EXPECT_THAT(planned, Contains(testing::Field(&Platform::Notifications::Notification::title, "에너지 충전 완료")));
    Runtime::SetPaused(false);
    EXPECT_THAT(Platform::Notifications::Scheduled(), IsEmpty());
}

// Each greeting waits for the one before it to be closed, and none comes back on a return home.
TEST_F(Journey, TheGreetingsOfASessionComeOneAfterAnotherInTheirOrderAndOnce) {
    Engine::Settings::Set("device.locale", "ko_KR");
    server.PrepareNewAccounts({"skip_tutorial", "event,AttendTime,1", "finish_tutorial_missions"});
    player.Launch();
    player.ReachPlayButton();
    player.Tap("playButton");
    for (const char* greeting : {"qeth_web_popup", "attendance_popup", "home_event_popup"}) {
        player.WaitForView(greeting, 60);
        player.Wait(2);  // the attendance popup claims the day first, and cannot be closed meanwhile
        EXPECT_EQ(player.TopView(), greeting);
        player.Back();
        player.WaitUntil([&] { return player.TopView() != greeting; }, std::string(greeting) + " to close");
    }
    // Last comes at most an offer of the shop.
    player.Wait(1.5f);
    if (player.TopView() == "inapp_recommend_popup") player.Back();
    player.WaitForView("home_page");

    player.Tap("shopShortCutButton");
    player.WaitFor("shop_page");
    player.WaitFor("guide_popup/dialogText");  // the shop's first-visit guide
    while (!player.Sees("guideImage")) player.Tap("guide_popup/continueButton");
    player.Tap("guide_popup/confirmButton");
    player.WaitForView("shop_page");
    player.Wait(1);
    player.Back();
    player.WaitForView("home_page");
    player.Wait(3);
    EXPECT_EQ(player.TopView(), "home_page");
}

TEST_F(Journey, AKoreanPlayerWhoDeclinesNotificationsGetsNoReminders) {
    Engine::Settings::Set("device.locale", "ko_KR");
    player.StartAt(Page::Home, {"currency,Energy,1"});
    Runtime::SetPaused(true);
    EXPECT_THAT(Platform::Notifications::Scheduled(), IsEmpty());
}

TEST_F(Journey, TheDevelopmentLoginChoosesTheAccount) {
    Engine::Settings::Set("development", "true");
    player.StartAt(Page::Title, {"skip_tutorial", "attended", "no_events"});
    player.Tap("playButton");
    player.WaitForView("dev_login_popup");
    player.Type("uuidInputField", "tester-1");
    player.Tap("loginButton");
    player.SettleAtHome();
}

TEST_F(Journey, AttendancePaysOnceADay) {
    constexpr int AttendanceCheck = 10012;
    player.StartAt(Page::Title, {"skip_tutorial", "no_events"});
    player.Tap("playButton");
    WaitForAttendance(player);
    EXPECT_EQ(player.Text("rewardNoticeText"), Format(FromUI("SUI000375"), 1));
    // Each day says what it gives: a currency, a gear, an item, and the gift boxes that look like any gift.
    for (const auto& [day, name] :
         {std::pair(1, "SNA_CURRENCY_GOLD"), std::pair(3, "SNA_GEAR_KIT_TIN"), std::pair(5, "SNA_ITEM_CHILLI_COCOA"),
          std::pair(6, "SNA_CURRENCY_FRIENDSHIP_GIFT_BOX")})
        EXPECT_EQ(player.Text("attendanceCells[" + std::to_string(day - 1) + "]/nameLabel"), FromName(name)) << day;
    player.SettleAtHome();
    player.Restart();
    EXPECT_EQ(std::ranges::count(server.TakeRequests(), AttendanceCheck), 1);

    player.AdvanceClock(TimeSpan::FromDays(1));
    player.Restart();
    player.Tap("menuButton");
    player.WaitForView("menu_popup");
    player.Tap("attendanceButton");
    EXPECT_EQ(player.Text("rewardNoticeText"), Format(FromUI("SUI000375"), 2));
    player.Wait(2);
    EXPECT_EQ(std::ranges::count(server.TakeRequests(), AttendanceCheck), 1);
}

// The game day turns at four in the morning, for the game and its server alike.
TEST_F(Journey, TheNextAttendanceComesWithFourInTheMorning) {
    constexpr int AttendanceCheck = 10012;
    player.StartAt(Page::Title, {"skip_tutorial", "no_events"});
    player.Tap("playButton");
    WaitForAttendance(player);
    player.SettleAtHome();
    server.TakeRequests();
    const auto untilFour = [] {
        return Lurewick::TimeTool::NearestStandardDateTime() - Lurewick::NetworkService::Now();
    };

    player.AdvanceClock(untilFour() - TimeSpan::FromMinutes(2));
    player.Restart();
    EXPECT_EQ(std::ranges::count(server.TakeRequests(), AttendanceCheck), 0) << "still the same game day";
    player.AdvanceClock(untilFour() + TimeSpan::FromMinutes(1));
    player.Restart();
    EXPECT_EQ(std::ranges::count(server.TakeRequests(), AttendanceCheck), 1) << "a new game day";
}

TEST_F(Journey, TheModeLocksFollowProgress) {
    player.StartAt(Page::Home);
    for (const char* lock : {"matchLockImage", "cooperationLockImage"}) EXPECT_TRUE(player.Sees(lock));
    // The tournament carries no lock of its own: a tap says what it needs.
    EXPECT_FALSE(player.Sees("lockTournamentObj"));
    player.Tap("tournamentButton");
    player.WaitFor(Showing(Lurewick::TournamentViewModel::GetCantEnterableString()));
    EXPECT_NE(player.TopView(), "tournament_summary_popup");
    player.Tap("matchButton");
    player.WaitFor(Showing(FromSystemMessage("SSC000051")));
    player.Tap("okButton");
    player.Tap("cooperationButton");
    player.WaitFor("'" + Format(FromSystemMessage("SSE000043"), Lurewick::ModeGates::OpenCooperationPageBadgeCount) +
                   "'");

    server.Prepare({"clear_rounds,5"});
    player.Restart();
    for (const char* lock : {"matchLockImage", "cooperationLockImage", "lockTournamentObj"})
        EXPECT_FALSE(player.Sees(lock));
    player.Screenshot("home_page_unlocked");
}

// A locked mode keeps its red dot hidden, whatever there is to see in it.
TEST_F(Journey, AModesRedDotWaitsForItsLockToOpen) {
    const auto comeBackHome = [&] {
        auto& notices = Engine::Resolve<Lurewick::NoticeViewModel>();
        notices.SetNewTargetFishState(true);
        notices.SetChangeCooperationStageIndexes(true);
        player.Tap("mailBoxButton");
        player.WaitForView("mailbox_page");
        player.Wait(0.6f);
        player.Back();
        player.WaitForView("home_page");
    };
    player.StartAt(Page::Home);
    comeBackHome();
    EXPECT_FALSE(player.Sees("noticeMatch"));
    EXPECT_FALSE(player.Sees("noticeCooperation"));

    server.Prepare({"clear_rounds,5"});
    player.Restart();
    comeBackHome();
    EXPECT_TRUE(player.Sees("noticeMatch"));
    EXPECT_TRUE(player.Sees("noticeCooperation"));
}

TEST_F(Journey, BackAsksBeforeQuitting) {
    player.StartAt(Page::Home);
    player.Back();
    player.Tap("cancelButton");
    player.WaitForView("home_page");
    EXPECT_FALSE(Runtime::IsQuitRequested());
    player.Wait(1);
    player.Back();
    player.Tap("okButton");
    player.WaitUntil(Runtime::IsQuitRequested, "the game to quit");
}

}  // namespace
}  // namespace Testing
