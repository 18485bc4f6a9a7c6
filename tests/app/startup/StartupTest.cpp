#include <gmock/gmock.h>

#include "MasterData/FishTables.h"
#include "MasterData/HomeTables.h"
#include "MasterData/TsvTableData.h"
#include "app/ProjectInstall.h"
#include "app/bundle/BundleSystem.h"
#include "app/bundle/DontShowRepeatService.h"
#include "app/bundle/GameConfig.h"
#include "app/common/TimeCheckHelper.h"
#include "app/services/AttributionHelper.h"
#include "app/services/LocalPushServiceController.h"
#include "app/title/TitlePopups.h"
#include "engine/core/Files.h"
#include "engine/scene/Runtime.h"
#include "model/notice/NoticeViewModel.h"
#include "platform/Analytics.h"
#include "platform/Notifications.h"
#include "platform/WebView.h"
#include "screens/guide/GuideViewModel.h"
#include "screens/home/SlideNoticeSubController.h"
#include "tests/support/TemporaryFolder.h"

namespace Lurewick {
namespace {

using testing::ElementsAre;

class Startup : public testing::Test {
protected:
    Startup() {
        Files::SetDataFolder(data.Path());
        MasterData::TsvTableData::EnsureLoaded();
        runtime.emplace();
        ProjectInstall::InstallBindings();
    }
    ~Startup() override {
        runtime.reset();
        WallClock::Reset();
    }

    static void VisitTitle() {
        ProjectInstall::InitializeViewModel();
        Resolve<BundleSystem>().Load();
    }
    void Write(const char* file, const char* json) { Files::WriteAtomic(data.Path() / file, json); }

    Testing::TemporaryFolder data;
    std::optional<Runtime> runtime;
};

TEST_F(Startup, DamagedOrShortSaveFilesGiveDefaults) {
    Write("dontShowRepeat.json", R"({"EquipUpgradeGuideList":[true],"RecommendEventList":null})");
    Write("localpush.json", R"({"LocalPushDateTimes":["2027-01-01T00:00:00"]})");
    Write("guide.json", "{\"CheckedPage");
    VisitTitle();
    EXPECT_FALSE(Resolve<DontShowRepeatService>().IsEquipUpgradeGuide(MasterData::FishType::Special));
    EXPECT_EQ(LocalPushServiceController::Instance()->GetBundle().LocalPushDateTimes.size(), 4u);
    EXPECT_THAT(Resolve<GuideViewModel>().GetBundle().CheckedPageNameList, ElementsAre("Broadcast", "FishingReady"));
}

TEST_F(Startup, ALogoutLeavesNothingOfTheAccountButTheDevicesReminders) {
    VisitTitle();
    Resolve<GuideViewModel>().AddGuidedPageName("Equipment");
    LocalPushServiceController::Instance()->RegisterPushMessage(LocalPushCallType::TrainingPage, 60);
    TimeCheckHelper::RegisterRemainingTimeEvent("energy", 60, {}, {}, {});

    BundleSystem::DeleteSaveFiles();
    ProjectInstall::RebindCachedType();
    VisitTitle();
    Resolve<BundleSystem>().SaveGuideData();
    EXPECT_TRUE(Resolve<GuideViewModel>().IsFirstGuide("Equipment"));
    EXPECT_EQ(Files::Read(data.Path() / "guide.json").find("Equipment"), std::string::npos);
    EXPECT_FALSE(TimeCheckHelper::HasTimeCheckEvent("energy"));
    EXPECT_TRUE(Files::Exists(data.Path() / "localpush.json"));
}

TEST_F(Startup, RemindersGoByTheGameClockAndANightOneDropsOnlyItself) {
    // Friday 13:00 in the game, on a device in London.
    WallClock::SetSource([] { return DateTime(2027, 1, 8, 4, 0, 0); });
    WallClock::SetZoneOffset(TimeSpan::Zero());
    VisitTitle();
    Resolve<GameConfig>().SetEnableNotification(GameConfig::NotificationType::All, true);
    Resolve<GameConfig>().SetEnableNotification(GameConfig::NotificationType::Night, false);
    auto* push = LocalPushServiceController::Instance();
    push->Initialize();
    push->RegisterPushMessage(LocalPushCallType::TrainingPage, 10 * 3600);
    push->RegisterPushMessage(LocalPushCallType::ChargeEnergy, 600);

    Runtime::SetPaused(true);
    const auto planned = Platform::Notifications::Scheduled();
    ASSERT_EQ(planned.size(), 13u + 1);
    EXPECT_EQ(planned[0].title, "The evening bite");
    EXPECT_EQ(planned[0].fireTime, DateTime(2027, 1, 8, 10, 0, 0));
    EXPECT_EQ(planned[1].title, "Saturday on the water");
    EXPECT_EQ(planned[13].title, "Energy is full");
    EXPECT_EQ(planned[13].fireTime, DateTime(2027, 1, 8, 4, 10, 0));
}

TEST_F(Startup, AttributionSendsOnlyNamedEvents) {
    AttributionHelper::SendPageTrackingEvent(UserPageTracking::Tournament);
    AttributionHelper::SendAdsViewTrackingEvent(MasterData::AdType::ContinueFishing);
    AttributionHelper::SendAdsViewTrackingEvent(MasterData::AdType::CookingFood);
    AttributionHelper::SendLevelUpTrackingEvent(12);
    EXPECT_THAT(Platform::Analytics::Recorded(), ElementsAre("attribution c04_ad_cooking af_quantity=1",
                                                             "attribution level_achieved_012 af_quantity=1"));
}

TEST_F(Startup, TheTickerSkipsBadNoticesAndAnnouncesOnlyItsMarks) {
    SlideNoticeModel notice;
    notice.NoticeType = MasterData::NoticeType::BestFishRecord;
    for (const auto& values : {std::vector<std::string>{}, {"Ann"}, {"Ann", "x", "y"}, {"Ann", "1", "2"}}) {
        notice.ContentList = values;
        EXPECT_EQ(SlideNoticeSubController::GetContentString(notice), "");
    }
    // A player's name cannot open a tag of its own.
    notice.NoticeType = MasterData::NoticeType::GearObtain;
    notice.BaseTerm =
        MasterData::Notice::Manager
            .Single([](const MasterData::Notice* row) { return row->NoticeType == MasterData::NoticeType::GearObtain; })
            ->NoticeTerm;
    notice.ContentList = {"<color=#FF0000>Ann", "10500211"};
    const std::string obtained = SlideNoticeSubController::GetContentString(notice);
    EXPECT_THAT(obtained, testing::HasSubstr("color=#FF0000>Ann"));
    EXPECT_THAT(obtained, testing::Not(testing::HasSubstr("<color=#FF0000>")));
    for (const int seconds : {7200, 1800, 300}) EXPECT_NE(SlideNoticeSubController::SpecialShopMark(seconds), "");
    for (const int seconds : {5400, 600, 0, -300, -3600})
        EXPECT_EQ(SlideNoticeSubController::SpecialShopMark(seconds), "");
}

TEST(DownloadSize, IsInWholeUnitsRoundedDown) {
    const std::pair<std::int64_t, const char*> cases[]{
        {1000, "0 KB"}, {1 << 20, "1024 KB"}, {(1 << 20) + 1, "1 MB"}, {1 << 30, "1024 MB"}, {1'610'612'736, "1 GB"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(AssetBundleDownloadPopupController::GetFileSizeString(bytes), text);
}

TEST(WebPage, KeepsHeadingsTextAndLinksAndNoScripts) {
    const auto blocks = Platform::WebBlock::Parse(
        "<title>x</title><script>alert(1)</script><H1>News</H1><p>Cod &amp;\n <b>ling</b><a "
        "href=\"/a?b=1&amp;c\">More</a><p");
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].kind, Platform::WebBlock::Kind::Heading);
    EXPECT_EQ(blocks[1].text, "Cod & ling");
    EXPECT_EQ(blocks[2].target, "/a?b=1&c");
}

}  // namespace
}  // namespace Lurewick
