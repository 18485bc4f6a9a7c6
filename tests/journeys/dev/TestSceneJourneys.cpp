/*
 * Launches development test scenes by name and works them with their own buttons, then checks
 * their labels, the view models or the camera on show. The fixture kills the server before each
 * scene it opens, so the scenes have to run without one. Where a button sets off a sequence, the
 * tests wait for a shot or for the lure to land before they press on. Some scenes are mainly
 * played through, with few checks or none on the result.
 */
#include "engine/audio/Audio.h"
#include "engine/inject/Inject.h"
#include "engine/ui/Image.h"
#include "fighting/scene/CatenaryRopeSystem.h"
#include "fighting/scene/FightingFishController.h"
#include "fighting/scene/FishingEnvironment.h"
#include "fighting/scene/SceneCameras.h"
#include "state/fight/FightingViewModel.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace Lurewick;
using namespace Lurewick::Fighting;
using ::testing::AnyOf;
using ::testing::HasSubstr;

class TestScenes : public Journey {
protected:
    void Open(const std::string& scene) {
        server.Kill();
        player.Launch(scene);
        player.Wait(2);
    }
    // Resolves the rig at each look and counts a shot as playing while its own object is active.
    void WaitForShot(VCam shot) {
        player.WaitUntil([&] { return Resolve<FishingEnvironment>().CameraRig->Shot(shot).IsActiveSelf(); },
                         "the shot " + EnumName(shot));
    }
    void WaitForSplash() {
        player.WaitUntil([] { return Resolve<CatenaryRopeSystem>().RopeLandingSignal.Value(); }, "the lure to land");
    }
};

TEST_F(TestScenes, AnUnknownNameListsTheKnownOnes) {
    // Launches directly, without the fixture's Open. The exception has to name the scenes that
    // exist, so that a mistyped name shows the choice.
    EXPECT_THAT([&] { player.Launch("Nowhere"); },
                ::testing::ThrowsMessage<std::invalid_argument>(AllOf(HasSubstr("TestRod"), HasSubstr("TestFish"))));
}

TEST_F(TestScenes, TheCastingBarRatesACast) {
    Open("TestCastingBar");
    player.Tap("startButton");
    EXPECT_FALSE(Audio::IsPlaying("fx_btn_common")) << "a test scene's buttons are silent";
    player.Wait(1.2f);
    player.Tap("fireButton");
    player.Wait(2);
    // The rating depends on where the bar stands after 1.2 seconds, so each of the three is
    // accepted; the point is that the cast is rated at all.
    EXPECT_THAT(player.Text("resultText"), AnyOf("Normal", "Nice", "Perfect"));
    player.Screenshot("dev_casting_bar");
}

TEST_F(TestScenes, TheGaugeSceneLandsAFishAndRestarts) {
    Open("TestTensionGauge");
    // Held by reference across the restart below, which therefore has to refill this same fish for
    // the last checks to pass.
    const FishSystem& fish = Resolve<FightingViewModel>().Fish;
    player.HitKey(Key::Digit3);
    EXPECT_LT(fish.Hp.Value(), fish.HpMax);

    // Held down until the release below, through the landing and two seconds beyond it.
    player.Press("reelEventTrigger");
    player.WaitUntil([&] { return player.Text("damageText") != "0"; }, "a hit");
    player.Screenshot("dev_tension_gauge");
    player.WaitUntil([&] { return fish.Distance.Value() <= 0; }, "the landing", 120);
    // Read at the landing and compared two seconds later with the reel still held: a landed fish
    // must lose no more health, and its distance must stop at 0.0.
    const std::string health = player.Text("hpText");
    player.Wait(2);
    player.Release();
    EXPECT_EQ(player.Text("distanceText"), "거리 0.0m");
    EXPECT_EQ(player.Text("hpText"), health);

    player.Tap("restartButton");
    EXPECT_EQ(player.Text("damageText"), "0");
    EXPECT_EQ(fish.Hp.Value(), fish.HpMax);
    EXPECT_GT(fish.Distance.Value(), 0);
}

TEST_F(TestScenes, TheSeriesChangesItsBackground) {
    Open("TestSeries");
    const Image* background = player.WaitFor("backgroundImage")->GetComponent<Image>();
    const SpritePtr first = background->GetSprite();
    player.Tap("series2");
    EXPECT_NE(background->GetSprite(), first);
}

TEST_F(TestScenes, TheFishViewerReplacesItsFishAndLandsIt) {
    Open("TestFish");
    player.Tap("fishList/button[0]");
    EXPECT_FALSE(Audio::IsPlaying("fx_btn_common")) << "and so are its fish";
    player.Wait(1);
    const Ref<FightingFishController> first = Resolve<FightingViewModel>().FishController;
    // Asserted, because an empty reference here would let the check after the second fish pass
    // without proving anything.
    ASSERT_TRUE(first);
    player.Tap("fishList/button[3]");
    player.Wait(1);
    // The reference tests false once its object is gone, so the first fish must have been
    // destroyed and not just hidden.
    EXPECT_FALSE(first);
    for (const char* button : {"idleButton", "swimButton", "jumpButton", "landingButton"}) {
        player.Tap(button);
        player.Wait(1);
    }
    // The last button of the loop was the landing, which has to lead to this shot.
    WaitForShot(VCam::Success);
    player.Tap("struggleButton");
    player.Wait(1);
    player.Screenshot("dev_fish");
}

TEST_F(TestScenes, TheCameraRigPlaysEachShot) {
    Open("TestCameraRig");
    player.Tap("readyButton");
    WaitForShot(VCam::Ready);
    player.Tap("castingButton");
    WaitForShot(VCam::Casting);
    WaitForSplash();
    // The skill is pressed twice in a row, and the rig must still get to the fighting shot.
    for (const char* button : {"fightingButton", "rodHitButton", "rodPullButton", "skillButton", "skillButton"}) {
        player.Tap(button);
    }
    WaitForShot(VCam::Fighting);
    player.Screenshot("dev_camera_rig");
    player.Tap("landingDollyButton");
    // One tap plays both shots, the second following the first without another press.
    WaitForShot(VCam::LandingDolly);
    WaitForShot(VCam::Success);
}

TEST_F(TestScenes, TheRivalsFishOnceTheFightIsReady) {
    Open("TestAi");
    const auto rivals = [&] { return player.Text("anglerPanel"); };
    // The whole text of the panel is kept, so a change in any rival's line ends the wait below.
    // The rivals act in their own time, hence the long limit.
    const std::string atEntry = rivals();
    for (const char* button : {"readyButton", "castingButton", "hookingButton", "playButton"}) player.Tap(button);
    player.WaitUntil([&] { return rivals() != atEntry; }, "a rival to do something", 90);
    player.Wait(10);
    player.Screenshot("dev_rivals");
    for (const char* button : {"landingButton", "failureButton"}) player.Tap(button);
}

TEST_F(TestScenes, TheRodCasts) {
    Open("TestRod");
    player.Tap("castingButton");
    WaitForSplash();
    // Pressed only after the splash, when the lure has landed.
    for (const char* button : {"hitButton", "pullButton", "offButton", "readyButton"}) player.Tap(button);
}

}  // namespace
}  // namespace Testing
