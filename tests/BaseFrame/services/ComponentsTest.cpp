/*
 * Puts single components on a canvas or a bare object and checks them through the player, the
 * layout or their own state. The consent screen is tapped like a user would, the safe-area and
 * scaler cases build small XML nodes and measure them, and the video cases step frames until the
 * controller reports a state. Screen's insets and reference are shared by everything, so tests
 * that change the insets clear them at the end.
 */
#include "BaseFrame/services/AgreeManager.h"
#include "BaseFrame/services/ScreenFit.h"
#include "BaseFrame/services/VideoController.h"
#include "engine/animation/VideoPlayer.h"
#include "engine/assets/Template.h"
#include "engine/ui/Canvas.h"
#include "tests/BaseFrame/services/ServicesFixture.h"

namespace BaseFrame {
namespace {

struct ComponentsTest : ServicesFixture {
    // Each call makes a new Canvas and hangs the instance under it, so elements shown one after
    // another in a loop do not share a parent.
    static GameObject* Show(const TemplatePtr& source) {
        return source->Instantiate(AddElement<Canvas>(nullptr, "Canvas")->GetTransform());
    }
};

TEST_F(ComponentsTest, ConsentIsStoredOnceBothBoxesAreTickedAndReportedOnce) {
    auto* screen = Show(Template::Get("View/agree_screen"))->GetComponent<AgreeManager>();
    int completions = 0;
    screen->Init();
    screen->OpenAgreeInfo([&] { ++completions; });
    player.Tap("confirmToggle[1]");
    player.Wait(1);
    player.Screenshot("agree_screen");
    EXPECT_FALSE(AgreeManager::IsAlreadyChecked());

    player.Tap("confirmToggle[0]");
    player.WaitFor("confirmButton");
    // Checked before the confirm button is tapped: ticking the second box must already have stored
    // the consent, and the tap is left to report completion.
    EXPECT_TRUE(AgreeManager::IsAlreadyChecked());
    player.Tap("confirmButton");
    player.Wait(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(ComponentsTest, APanelKeepsClearOfTheNotchAndItsBackgroundDoesNot) {
    Screen::SetSafeInsets({.Right = 64, .Bottom = 18, .Left = 64});
    GameObject* panel =
        Show(Template::FromXml(R"(<node with="CanvasSafeArea"><node with="CanvasSafeAreaIgnore"/></node>)"));
    player.Wait(0.1f);
    const Rect inner = RectTransform::Of(panel)->ScreenRect();
    const Rect outer = RectTransform::Of(panel->GetTransform()->Child(0))->ScreenRect();
    // The lower left corner lands at the left and bottom insets, (64, 18), so y is counted upwards
    // from the bottom edge.
    EXPECT_LT(glm::distance(inner.Min(), Vector2(64, 18)), 0.01f);
    EXPECT_LT(glm::length(outer.Min()) + glm::distance(outer.Max(), Screen::Size()), 0.01f);
    Screen::SetSafeInsets({});
}

TEST_F(ComponentsTest, OnlyAStretchedElementGrowsOverTheInsets) {
    Screen::SetSafeInsets({.Left = 132});
    struct Case {
        const char* element;
        Vector2 sizeDelta;
    };
    // Only the left side has an inset, yet a stretched axis grows by 264, twice 132. An axis with
    // a fixed size keeps it: the height of 80 in the first case and the width of 80 in the last
    // stay as written.
    const Case cases[] = {
        {R"(<node with="CanvasSafeAreaIgnore" anchor="0 0 1 0" pivot="bottom" height="80"/>)", {264, 80}},
        {R"(<node with="CanvasSafeAreaIgnore" anchor="fill"/>)", {264, 0}},
        {R"(<node with="CanvasSafeAreaIgnore" anchor="left" width="80"/>)", {80, 0}},
    };
    for (const Case& each : cases) {
        GameObject* element = Show(Template::FromXml(each.element));
        player.Wait(0.1f);
        EXPECT_LT(glm::distance(RectTransform::Of(element)->SizeDelta(), each.sizeDelta), 0.01f) << each.element;
    }
    Screen::SetSafeInsets({});
}

TEST_F(ComponentsTest, ThePlatformsScalerSetsTheCanvasReference) {
    GameObject* canvas = Show(Template::FromXml(
        R"(<node with="CanvasScaler PlatformUiScaler" androidScaler="1600 900 Shrink" iPhoneScaler="1280 720"/>)"));
    const auto* scaler = canvas->GetComponent<CanvasScaler>();
    EXPECT_EQ(scaler->ReferenceResolution(), Vector2(1600, 900));
    EXPECT_EQ(scaler->MatchMode(), ScreenMatchMode::Shrink);
    canvas->GetComponent<PlatformUiScaler>()->SetIPhoneScaler();
    // The iPhone text names no mode, and leaving it out means Expand, even though Shrink was in
    // force just before.
    EXPECT_EQ(scaler->MatchMode(), ScreenMatchMode::Expand);
    Screen::SetReference({1280, 720});
}

TEST_F(ComponentsTest, AVideoPlaysItsOpeningOnceAndThenLoopsItsSection) {
    auto* controller = GameObject::Create("Video")->AddComponent<VideoController>();
    EXPECT_THROW(controller->LoadVideo("../secret.mp4"), std::invalid_argument);
    controller->video->SetClip(
        Template::FromXml(R"(<node size="64 36"><clip name="Film"><track turn="0: 0; 4: 90"/></clip></node>)"));
    controller->IsRepeatSection = true;
    controller->PrepareVideo();
    player.WaitUntil([&] { return controller->IsPrepared(); }, "the video");
    controller->PlayVideo();
    player.WaitUntil([&] { return controller->IsCoverScreen; }, "the repeat section");

    // The clip must stay inside the repeat section on every one of 400 steps. ASSERT ends the test
    // at the first stray frame instead of reporting each one.
    for (int frame = 0; frame < 400; ++frame) {
        player.Step();
        ASSERT_GE(controller->video->Frame(), controller->repeatSectionStartFrame);
        ASSERT_LE(controller->video->Frame(), controller->repeatSectionEndFrame);
    }
    EXPECT_FALSE(controller->IsDone());
}

TEST_F(ComponentsTest, AVideoLoadedAgainPlaysOnAndIsDoneAtItsForcedEndFrame) {
    auto* controller = GameObject::Create("Video")->AddComponent<VideoController>();
    controller->forceEndFrame = 45;
    controller->LoadVideo("TutorialVideo03.mp4");
    player.WaitUntil([&] { return controller->IsPrepared(); }, "the video");
    controller->PlayVideo();
    player.WaitUntil([&] { return controller->IsDone(); }, "the forced end");
    EXPECT_GE(controller->video->Frame(), 45);
    // PlayVideo is not called again: after the reload a single step must find the video playing,
    // and IsDone must hold as well.
    controller->LoadVideo("TutorialVideo03.mp4");
    player.Step();
    EXPECT_TRUE(controller->IsPlaying());
    EXPECT_TRUE(controller->IsDone());

    // Shorter than a second, so it lasts no whole second.
    controller->video->SetClip(
        Template::FromXml(R"(<node size="64 36"><clip name="Blink"><track turn="0: 0; 0.5: 90"/></clip></node>)"));
    controller->PrepareVideo();
    player.WaitUntil([&] { return controller->IsPrepared(); }, "the short video");
    // Duration counts whole seconds, so a clip of 0.5 seconds gives 0. Seeking to 0.8 must cope
    // with that zero and leave both Time and NTime at exactly 0.
    controller->Seek(0.8f);
    EXPECT_EQ(controller->Duration(), 0u);
    EXPECT_EQ(controller->Time(), 0);
    EXPECT_EQ(controller->NTime(), 0);
}

}  // namespace
}  // namespace BaseFrame
