/*
 * Checks what the game reads, saves and sends around its title screen: save files, reminders, shop
 * recommendations, tracking events, notice texts, consent by country and the parsing of web pages.
 * Most tests use the Startup fixture, which points the data folder at a temporary one before it
 * builds a runtime and installs the bindings. VisitTitle then sets up the view models and loads
 * the save files, so a second call stands for another visit to the title and shows what really
 * reached the disk. The film test runs on a screen fixture instead, and the plain tests at the end
 * need no runtime.
 */
#include <gmock/gmock.h>

#include "MasterData/FishTables.h"
#include "MasterData/HomeTables.h"
#include "MasterData/ShopTables.h"
#include "MasterData/TsvTableData.h"
#include "app/ProjectInstall.h"
#include "app/title/ConsentPopups.h"
#include "app/title/TitlePageVideoController.h"
#include "app/title/TitlePopups.h"
#include "engine/animation/VideoPlayer.h"
#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Image.h"
#include "kit/AttributionHelper.h"
#include "kit/GameConfig.h"
#include "kit/TimeCheckHelper.h"
#include "online/NetworkService.h"
#include "platform/Analytics.h"
#include "platform/Notifications.h"
#include "platform/WebView.h"
#include "screens/home/SlideNoticeSubController.h"
#include "state/BundleSystem.h"
#include "state/DontShowRepeatService.h"
#include "state/LocalPushServiceController.h"
#include "state/ViewModels.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/guide/GuideViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/TemporaryFolder.h"

namespace Lurewick {
namespace {

using testing::ElementsAre;

class Startup : public testing::Test {
protected:
    Startup() {
        // The data folder is set before the tables, the runtime and the bindings, so that whatever
        // these read or write lands in this test's own folder.
        Files::SetDataFolder(data.Path());
        MasterData::TsvTableData::EnsureLoaded();
        runtime.emplace();
        ProjectInstall::InstallBindings();
    }
    ~Startup() override {
        runtime.reset();
        // The clock is shared by the whole process, so a source or zone set by one test would
        // otherwise reach the next.
        WallClock::Reset();
    }

    // Initialize has to come before Load: the values from the files go into view models that are
    // already set up.
    static void VisitTitle() {
        ViewModels::Initialize();
        Resolve<BundleSystem>().Load();
    }
    // Takes raw text and checks nothing, so a test can also store JSON that is cut off or has
    // missing entries.
    void Write(const char* file, const char* json) { Files::WriteAtomic(data.Path() / file, json); }

    Testing::TemporaryFolder data;
    // Optional, so that it can be built in the constructor's body once the data folder is set, and
    // ended in the destructor while the folder still exists.
    std::optional<Runtime> runtime;
};

TEST_F(Startup, DamagedOrShortSaveFilesGiveDefaults) {
    // Each file is damaged in its own way: here a list with one entry and a null list, next a list
    // with one date where four are expected, last a text that breaks off inside a key.
    Write("dontShowRepeat.json", R"({"EquipUpgradeGuideList":[true],"RecommendEventList":null})");
    Write("localpush.json", R"({"LocalPushDateTimes":["2027-01-01T00:00:00"]})");
    Write("guide.json", "{\"CheckedPage");
    VisitTitle();
    // The single true in the file must not be taken as the answer for this type.
    EXPECT_FALSE(Resolve<DontShowRepeatService>().IsEquipUpgradeGuide(MasterData::FishType::Special));
    EXPECT_EQ(LocalPushServiceController::Instance()->GetBundle().LocalPushDateTimes.size(), 4u);
    EXPECT_THAT(Resolve<GuideViewModel>().GetBundle().CheckedPageNameList, ElementsAre("Broadcast", "FishingReady"));
}

TEST_F(Startup, AFirstRunHasTheDefaultsAndTheFilesKeepTheirKeysAndDates) {
    VisitTitle();
    const GameConfig& config = Resolve<GameConfig>();
    EXPECT_EQ(std::tuple(config.BgmVolume, config.FxVolume, config.VibrationEnable), std::tuple(1.0f, 1.0f, true));
    EXPECT_FALSE(config.IsEnableNotification(GameConfig::NotificationType::All));
    // The night switch starts on although the main switch starts off, so the two defaults are
    // checked apart.
    EXPECT_TRUE(config.IsEnableNotification(GameConfig::NotificationType::Night));

    // The setter writes the file itself: the text is read back right after it, with no save call
    // in between.
    Resolve<DontShowRepeatService>().SetRoundFailurePopup(DateTime(2027, 1, 8, 13, 5, 9));
    const std::string saved = Files::Read(data.Path() / "dontShowRepeat.json");
    // Only one date has been set, so the text with the year 1000 has to come from a date that was
    // never set. Dates are stored to the second and without a zone.
    for (const char* part : {"\"EquipUpgradeGuideList\"", "\"RecommendEventList\"", "\"RoundFailurePopupDate\"",
                             "\"2027-01-08T13:05:09\"", "\"1000-01-01T00:00:00\""})
        EXPECT_THAT(saved, testing::HasSubstr(part));
    VisitTitle();
    EXPECT_EQ(Resolve<DontShowRepeatService>().IsRoundFailurePopupCloseDate(), DateTime(2027, 1, 8, 13, 5, 9));
}

// Only a run with a round comes back; its rewards come with it.
TEST_F(Startup, AContinuityRunIsRestoredOnlyWithItsRound) {
    // The reference is taken before the first visit and read after both, so VisitTitle has to
    // refill this same model and not replace it.
    const auto& run = Resolve<EpisodeViewModel>().ContinuityFishingModel;
    // Round index 0 means that no round is in progress, so the reward of 50 gold in the file has
    // to be dropped as well.
    Write("continuityFishing.json", R"({"RoundIndex":0,"RewardsBundleData":[{"gold_reward":50}]})");
    VisitTitle();
    EXPECT_FALSE(Resolve<EpisodeViewModel>().IsInProgressContinuityFishing());
    EXPECT_THAT(run.GainedRewards, testing::IsEmpty());

    Write("continuityFishing.json", R"({"RoundIndex":3,"RewardsBundleData":[{"gold_reward":50,"exp_reward":7}]})");
    VisitTitle();
    EXPECT_EQ(run.Index, 3);
    ASSERT_EQ(run.GainedRewards.size(), 1u);
    EXPECT_EQ(run.GainedRewards[0].gold_reward, 50);
    EXPECT_EQ(run.GainedRewards[0].exp_reward, 7);
}

TEST_F(Startup, ALogoutLeavesNothingOfTheAccountButTheDevicesReminders) {
    VisitTitle();
    Resolve<GuideViewModel>().AddGuidedPageName("Equipment");
    LocalPushServiceController::Instance()->RegisterPushMessage(LocalPushCallType::TrainingPage, 60);
    TimeCheckHelper::RegisterRemainingTimeEvent("energy", 60, {}, {}, {});

    // The files go first. If they were still there, the visit below would load the old guide data
    // straight back into the new view models.
    BundleSystem::DeleteSaveFiles();
    ViewModels::Rebind();
    VisitTitle();
    // Saving again shows that memory is clean too: a page name left in the view model would be
    // written back to guide.json.
    Resolve<BundleSystem>().SaveGuideData();
    EXPECT_TRUE(Resolve<GuideViewModel>().IsFirstGuide("Equipment"));
    EXPECT_EQ(Files::Read(data.Path() / "guide.json").find("Equipment"), std::string::npos);
    EXPECT_FALSE(TimeCheckHelper::HasTimeCheckEvent("energy"));
    EXPECT_TRUE(Files::Exists(data.Path() / "localpush.json"));
}

// The days are the game's, the hours and the night the device's own. With the night switch off, a reminder due at
// night is dropped, and the kinds after it still go.
TEST_F(Startup, RemindersComeByTheDevicesClockAndANightOneDropsOnlyItself) {
    // The times in firstInvitation and reminders are by the device's clock, while utcNow is in
    // UTC. In London 04:00 plus 10 hours gives the training at 14:00; the haul at 21:00 and the
    // energy at 04:10 fall in the night and are missing from the list.
    struct Case {
        const char* where;
        DateTime utcNow;
        int zoneHours;
        DateTime firstInvitation;
        std::vector<std::pair<std::string, DateTime>> reminders;
    };
    // Every case registers: a training in 10 h, a long haul in 17 h, the energy in 10 min and an offer in 8 h.
    const Case cases[] = {
        // Friday 13:00 in the game, 04:00 on the device.
        {"London",
         DateTime(2027, 1, 8, 4, 0, 0),
         0,
         DateTime(2027, 1, 8, 19, 0, 0),
         {{"Training complete", DateTime(2027, 1, 8, 14, 0, 0)},
          {"An offer is ending", DateTime(2027, 1, 8, 12, 0, 0)}}},
        // The game's own zone: the training at 23:00, the haul at 06:00 and the offer at 21:00 fall in the night.
        {"Seoul",
         DateTime(2027, 1, 8, 4, 0, 0),
         9,
         DateTime(2027, 1, 8, 19, 0, 0),
         {{"Energy is full", DateTime(2027, 1, 8, 13, 10, 0)}}},
        // Friday 15:00 in the game and 20:00 on the device, whose evening has passed: the first invitation is
        // Saturday's.
        {"Kiritimati",
         DateTime(2027, 1, 8, 6, 0, 0),
         14,
         DateTime(2027, 1, 9, 12, 0, 0),
         {{"The long haul is in", DateTime(2027, 1, 9, 13, 0, 0)},
          {"Energy is full", DateTime(2027, 1, 8, 20, 10, 0)}}},
    };
    for (const Case& place : cases) {
        SCOPED_TRACE(place.where);
        // The clock and the zone are set before the visit and the registrations, because the
        // reminders are given as seconds from now.
        WallClock::SetSource([now = place.utcNow] { return now; });
        WallClock::SetZoneOffset(TimeSpan::FromHours(place.zoneHours));
        VisitTitle();
        // The main switch is off by default and has to be turned on for reminders to be planned;
        // the night switch is on by default and is turned off to have night reminders dropped.
        Resolve<GameConfig>().SetEnableNotification(GameConfig::NotificationType::All, true);
        Resolve<GameConfig>().SetEnableNotification(GameConfig::NotificationType::Night, false);
        auto* push = LocalPushServiceController::Instance();
        push->Initialize();
        push->RegisterPushMessage(LocalPushCallType::TrainingPage, 10 * 3600);
        push->RegisterPushMessage(LocalPushCallType::ContinuityFishing, 17 * 3600);
        push->RegisterPushMessage(LocalPushCallType::ChargeEnergy, 600);
        push->RegisterPushMessage(LocalPushCallType::ShopSpecialGoods, 8 * 3600);

        Runtime::SetPaused(true);
        // The plan is read while the runtime is paused, before resuming can change it.
        const auto planned = Platform::Notifications::Scheduled();
        Runtime::SetPaused(false);
        // When the first invitation is on the 8th, Friday evening's is still ahead and there are
        // 13. In Kiritimati it is already 20:00, that one has passed, and 12 are left.
        const std::size_t invitations = place.firstInvitation.Day() == 8 ? 13 : 12;
        // The places share one runtime, so the exact number also shows that no reminder of the
        // place before is left over.
        ASSERT_EQ(planned.size(), invitations + place.reminders.size());
        EXPECT_EQ(planned[0].fireTime, place.firstInvitation);
        for (std::size_t i = 0; i < invitations; ++i) {
            EXPECT_THAT(planned[i].fireTime.Hour(), testing::AnyOf(12, 19)) << planned[i].title;
        }
        // The reminders follow the invitations in the order of the calls above and not by time: in
        // London the training at 14:00 stands before the offer at 12:00.
        for (std::size_t i = 0; i < place.reminders.size(); ++i) {
            EXPECT_EQ(std::pair(planned[invitations + i].title, planned[invitations + i].fireTime), place.reminders[i]);
        }
    }
}

using TitleVideo = Testing::ScreenTest;

// The picture stays off until the film plays, so that no empty frame shows; switching the component off stops the film
// and leaves the picture blank.
TEST_F(TitleVideo, ThePictureWaitsForTheFilmAndGoesBlankWhenSwitchedOff) {
    GameObject* page = Show(R"(<node controller="TitlePageVideoController" id="videoPlayer" with="VideoPlayer">
                                 <rawImage id="targetImage"/>
                               </node>)");
    auto* film = page->GetComponent<VideoPlayer>();
    film->SetClip(
        Template::FromXml(R"(<node size="64 36"><clip name="Film"><track turn="0: 0; 4: 90"/></clip></node>)"));
    auto* picture = page->GetComponentInChildren<RawImage>();
    auto* video = page->GetComponent<TitlePageVideoController>();

    const Task<> playing = video->PlayAsync();
    int frames = 0;
    // The picture is checked before each step, so it has to stay off in every frame until the task
    // is done. The limit of 100 frames ends the test if the film never starts.
    for (; !playing.IsDone(); ++frames) {
        ASSERT_FALSE(picture->IsEnabled()) << "frame " << frames;
        ASSERT_LT(frames, 100) << "the film never played";
        player.Step();
    }
    EXPECT_GT(frames, 0) << "a film is prepared in a later frame";
    EXPECT_TRUE(film->IsPlaying());
    EXPECT_TRUE(picture->IsEnabled());
    // The picture has to show the film's own texture, so the same pointer is expected and not just
    // some texture.
    EXPECT_TRUE(picture->GetTexture() && picture->GetTexture() == film->GetTexture());

    video->SetEnabled(false);
    EXPECT_FALSE(film->IsPlaying());
    EXPECT_FALSE(picture->GetTexture());
}

// Home and Broadcast are offered once a run; the others once a game day, which turns at 04:00 of the game clock.
TEST_F(Startup, RecommendationsComeOnceARunOrOnceAGameDay) {
    constexpr int Home = 0, Broadcast = 1, Battle5Play = 2, Cooperate = 4;
    DateTime gameNow(2027, 1, 8, 23, 0, 0);
    // The game clock is nine hours ahead of UTC, so 23:00 in the game is given as 14:00. The
    // lambda holds gameNow by reference, and each later assignment to it moves the clock.
    WallClock::SetSource([&] { return gameNow.AddHours(-9); });
    WallClock::SetZoneOffset(TimeSpan::Zero());
    VisitTitle();
    auto& service = Resolve<DontShowRepeatService>();
    // A result of false means that the offer may still be shown. For these two the question itself
    // uses up the offer, so the second call gives true.
    for (const int runOnce : {Home, Broadcast}) {
        EXPECT_FALSE(service.GetShopRecommendListPopupTime(runOnce));
        EXPECT_TRUE(service.GetShopRecommendListPopupTime(runOnce));
    }
    EXPECT_FALSE(service.GetShopRecommendListPopupTime(Battle5Play));
    // Asking does not use up a daily offer; only SetShopRecommendListPopup does, so the second
    // answer is still false.
    EXPECT_FALSE(service.GetShopRecommendListPopupTime(Battle5Play));

    service.SetShopRecommendListPopup(Battle5Play, NetworkService::Now());
    gameNow = DateTime(2027, 1, 9, 3, 0, 0);
    // At 03:00 on the 9th the game day of the 8th is still running. This dismissal therefore ends
    // at 04:00 together with the one made at 23:00, though it is only an hour old.
    service.SetShopRecommendListPopup(Cooperate, NetworkService::Now());
    VisitTitle();  // what was dismissed is read back from the file; the run's offers stay made
    EXPECT_TRUE(service.GetShopRecommendListPopupTime(Home));
    gameNow = DateTime(2027, 1, 9, 3, 59, 59);
    EXPECT_TRUE(service.GetShopRecommendListPopupTime(Battle5Play));
    EXPECT_TRUE(service.GetShopRecommendListPopupTime(Cooperate));
    gameNow = DateTime(2027, 1, 9, 4, 0, 1);
    EXPECT_FALSE(service.GetShopRecommendListPopupTime(Battle5Play));
    EXPECT_FALSE(service.GetShopRecommendListPopupTime(Cooperate));
}

TEST_F(Startup, AttributionSendsOnlyNamedEvents) {
    // This page and the ad for continued fishing have no event name, so four calls leave two
    // records. The level is filled up to three digits: 12 becomes 012.
    AttributionHelper::SendPageTrackingEvent(UserPageTracking::Tournament);
    AttributionHelper::SendAdsViewTrackingEvent(MasterData::AdType::ContinueFishing);
    AttributionHelper::SendAdsViewTrackingEvent(MasterData::AdType::CookingFood);
    AttributionHelper::SendLevelUpTrackingEvent(12);
    EXPECT_THAT(Platform::Analytics::Recorded(), ElementsAre("attribution c04_ad_cooking af_quantity=1",
                                                             "attribution level_achieved_012 af_quantity=1"));
}

// The names and values are the marketing side's, so each is pinned here as it is written there.
TEST_F(Startup, AttributionEventsGoOutUnderTheirAgreedNamesAndValues) {
    using namespace AttributionHelper;
    using enum TutorialUserTracking;
    using enum UserPageTracking;
    using MasterData::AdType;
    std::vector<std::string> expected;
    // Adds the line for an event with a quantity of one. The list is compared in order at the end,
    // so each expected line has to be added in step with its call.
    const auto once = [&](const std::string& event) { expected.push_back("attribution " + event + " af_quantity=1"); };

    const std::pair<TutorialUserTracking, const char*> steps[]{
        {Start, "a01_tutorial_start"},           {TutorialCasting, "a02_tutorial_casting"},
        {Skill, "a03_tutorial_skill"},           {Landing, "a04_tutorial_landing"},
        {Reward, "a05_tutorial_reward"},         {BroadcastMode, "a06_tutorial_tvmode"},
        {InGameCasting, "a07_tutorial_casting"}, {LandingSuccess, "a08_tutorial_landing"},
        {LandingFail, "a09_tutorial_fail"},
    };
    for (const auto& [step, event] : steps) {
        SendTutorialTrackingEvent(step);
        once(event);
    }
    const std::pair<UserPageTracking, const char*> pages[]{
        {UserInformation, "b01_my_info"}, {Equipment, "b02_equip"},
        {Training, "b03_training"},       {Supporter, "b04_supporter"},
        {Mission, "b05_mission"},         {FishCollection, "b06_fish_collection"},
        {Friend, "b07_social"},           {Shop, "b08_shop"},
        {Ranking, "b09_ranking"},         {Broadcast, "b10_mode_broadcast"},
        {MatchReady, "b11_mode_battle"},  {Cooperation, "b12_mode_cooperation"},
    };
    for (const auto& [page, event] : pages) {
        SendPageTrackingEvent(page);
        once(event);
    }
    // Two of the ads share the prefix c04 and differ only in the rest of the name.
    const std::pair<AdType, const char*> ads[]{
        {AdType::BattleBox, "c01_ad_lobby"},       {AdType::Training, "c02_ad_training"},
        {AdType::ShopFreeGearBox1, "c03_ad_shop"}, {AdType::AccidentalMission, "c04_ad_mission"},
        {AdType::CookingFood, "c04_ad_cooking"},
    };
    for (const auto& [type, event] : ads) {
        SendAdsViewTrackingEvent(type);
        once(event);
    }

    SendInstallTrackingEvent();
    once("a00_game_install");
    SendLoginTrackingEvent();
    // The login event has no quantity, so its line is written out here and not built by once.
    expected.push_back("attribution af_login");
    // A price of four digits or more shows that the revenue is plain digits, with no grouping.
    const MasterData::Shop* product = MasterData::Shop::Manager.First([](const MasterData::Shop* row) {
        // Looks the product up by its properties, so the test does not depend on a fixed index. A
        // price of 1100, for example, has to go out as af_revenue=1100.
        return row->BuyType == MasterData::CurrencyType::Pay && row->BuyPrice >= 1000;
    });
    SendInAppBuyTrackingEvent(product->Index);
    expected.push_back("attribution af_purchase af_revenue=" + std::to_string(product->BuyPrice) +
                       " af_currency=KRW af_quantity=1 af_content_id=" + std::to_string(product->Index) +
                       " order_id=0 af_receipt_id=0");
    SendInGameCurrencyBuyTrackingEvent(11100111);
    once("buy_to_game_currency_11100111");
    // Short levels get leading zeros, so 7 becomes 007, while 120 already has three digits and
    // stays as it is.
    for (const auto& [level, event] : {std::pair{7, "level_achieved_007"}, {120, "level_achieved_120"}}) {
        SendLevelUpTrackingEvent(level);
        once(event);
    }
    EXPECT_THAT(Platform::Analytics::Recorded(), testing::ElementsAreArray(expected));
}

// Each of them is saved by the change itself, and read back at the next visit of the title.
TEST_F(Startup, TheSeenRoundsAndTheThreeNoticeFlagsAreKeptInTheNotificationFile) {
    // Holds what the file has to bring back. The flags default to false, so a row in the table
    // below can leave out those after its last true one.
    struct Kept {
        std::vector<int> rounds;
        bool userInfo = false, friends = false, mailBox = false;
        auto Values() const { return std::tuple(rounds, userInfo, friends, mailBox); }
    };
    const auto read = [] {
        NoticeViewModel& notices = Resolve<NoticeViewModel>();
        return Kept{notices.BroadcastModeNoticeModel().ShowedRoundNumber, notices.UserInfoNoticeModel().IsNotification,
                    notices.FriendNoticeModel().IsNotification, notices.MailBoxNoticeModel().IsNotification};
    };
    // The steps build on each other: kept is the whole state after all changes so far, so a row
    // cannot be moved or removed without changing those after it. The rounds stay in the order
    // they were added, with 1000102 before 1000101.
    const struct {
        const char* change;
        std::function<void(NoticeViewModel&)> make;
        Kept kept;
    } steps[]{
        {"a round seen", [](NoticeViewModel& n) { n.AddCheckedBroadcastRoundIndex(1000102); }, {{1000102}}},
        {"another round", [](NoticeViewModel& n) { n.AddCheckedBroadcastRoundIndex(1000101); }, {{1000102, 1000101}}},
        {"guest book", [](NoticeViewModel& n) { n.SetUserInfoNoticeState(true); }, {{1000102, 1000101}, true}},
        {"friends", [](NoticeViewModel& n) { n.SetFriendNoticeState(true); }, {{1000102, 1000101}, true, true}},
        {"mail", [](NoticeViewModel& n) { n.SetMailBoxNoticeState(true); }, {{1000102, 1000101}, true, true, true}},
        {"guest book read",
         [](NoticeViewModel& n) { n.SetUserInfoNoticeState(false); },
         {{1000102, 1000101}, false, true, true}},
        {"friends seen",
         [](NoticeViewModel& n) { n.SetFriendNoticeState(false); },
         {{1000102, 1000101}, false, false, true}},
        {"mail read", [](NoticeViewModel& n) { n.SetMailBoxNoticeState(false); }, {{1000102, 1000101}}},
    };
    VisitTitle();
    for (const auto& [change, make, kept] : steps) {
        make(Resolve<NoticeViewModel>());
        // No save is called between the change and this visit, so the change itself has to have
        // written the file.
        VisitTitle();
        const Kept now = read();
        EXPECT_EQ(now.Values(), kept.Values()) << "after " << change;
        // The user-info and friend flags light the menu dot as soon as they are read.
        EXPECT_EQ(Resolve<NoticeViewModel>().MenuReactiveProperty.Value(), kept.userInfo || kept.friends) << change;
    }
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "notification.json"));
}

TEST_F(Startup, TheTickerSkipsBadNoticesAndAnnouncesOnlyItsMarks) {
    SlideNoticeModel notice;
    notice.NoticeType = MasterData::NoticeType::BestFishRecord;
    // The lists have no values, too few values, values that are not numbers, and numbers that
    // still give no valid record. Each has to give an empty text, so that nothing is shown.
    for (const auto& values : {std::vector<std::string>{}, {"Ann"}, {"Ann", "x", "y"}, {"Ann", "1", "2"}}) {
        notice.ContentList = values;
        EXPECT_EQ(SlideNoticeSubController::GetContentString(notice), "");
    }
    // A player's name cannot open a tag of its own.
    notice.NoticeType = MasterData::NoticeType::GearObtain;
    // The term comes from the table's one row of this type; Single is used because exactly one is
    // expected.
    notice.BaseTerm =
        MasterData::Notice::Manager
            .Single([](const MasterData::Notice* row) { return row->NoticeType == MasterData::NoticeType::GearObtain; })
            ->NoticeTerm;
    notice.ContentList = {"<color=#FF0000>Ann", "10500211"};
    const std::string obtained = SlideNoticeSubController::GetContentString(notice);
    // The words of the name have to survive while its opening bracket no longer starts a tag, so
    // both the text without the bracket and the missing tag are checked.
    EXPECT_THAT(obtained, testing::HasSubstr("color=#FF0000>Ann"));
    EXPECT_THAT(obtained, testing::Not(testing::HasSubstr("<color=#FF0000>")));
    // The marks are at two hours, 30 minutes and 5 minutes before the end. Values between them
    // give nothing, and -300 shows that the sign counts after the end has passed.
    for (const int seconds : {7200, 1800, 300}) EXPECT_NE(SlideNoticeSubController::SpecialShopMark(seconds), "");
    for (const int seconds : {5400, 600, 0, -300, -3600})
        EXPECT_EQ(SlideNoticeSubController::SpecialShopMark(seconds), "");
}

TEST(Consent, TheEuropeanAreaGoesByTheCountryInAnyCase) {
    // The codes come in mixed case on purpose. GB, Norway, Iceland and Liechtenstein count along
    // with a member state such as Greece, while Switzerland does not, and neither does a text of
    // three letters.
    const std::pair<const char*, bool> cases[]{{"GB", true},  {"no", true},  {"Is", true},  {"li", true},  {"GR", true},
                                               {"CH", false}, {"KR", false}, {"US", false}, {"MAX", false}};
    for (const auto& [country, european] : cases) {
        Settings::Set("device.sim_country", country);
        EXPECT_EQ(GDPRPopupController::IsEu(), european) << country;
    }
    // The setting is global and this test has no fixture to clear it, so it is reset here.
    Settings::Reset();
}

TEST(DownloadSize, IsInWholeUnitsRoundedDown) {
    // A unit is left only above its limit: 1,048,576 bytes are still 1024 KB, and one byte more
    // gives 1 MB. Fractions are cut off, so 1000 bytes give 0 KB and one and a half gigabytes give
    // 1 GB.
    const std::pair<std::int64_t, const char*> cases[]{
        {1000, "0 KB"}, {1 << 20, "1024 KB"}, {(1 << 20) + 1, "1 MB"}, {1 << 30, "1024 MB"}, {1'610'612'736, "1 GB"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(AssetBundleDownloadPopupController::GetFileSizeString(bytes), text);
}

TEST(WebPage, KeepsHeadingsTextAndLinksAndNoScripts) {
    // The page has a title and a script that must give no block, a tag in capitals, a line break
    // inside a text, escaped characters in both text and link, and a last tag that is never
    // closed.
    const auto blocks = Platform::WebBlock::Parse(
        "<title>x</title><script>alert(1)</script><H1>News</H1><p>Cod &amp;\n <b>ling</b><a "
        "href=\"/a?b=1&amp;c\">More</a><p");
    // The test stops here if the number is wrong, because the lines below index the blocks
    // directly.
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].kind, Platform::WebBlock::Kind::Heading);
    EXPECT_EQ(blocks[1].text, "Cod & ling");
    EXPECT_EQ(blocks[2].target, "/a?b=1&c");
}

}  // namespace
}  // namespace Lurewick
