/*
 * Drives the UI widgets as a player would, by taps, presses, drags and passing time, and checks
 * what they show and report. Each test builds its widget from a short piece of markup, so the
 * attributes there are the settings under test. Effects run over time: a test starts one, lets the
 * player wait, and reads the state part-way or at the end. Much of it concerns interruption, where
 * a later request replaces a running fade, or switching an element off settles its animation.
 */
#include <gmock/gmock.h>

#include "BaseFrame/UI/Bars.h"
#include "BaseFrame/UI/Buttons.h"
#include "BaseFrame/UI/Images.h"
#include "BaseFrame/UI/Toggles.h"
#include "BaseFrame/Utility/EngineExtension.h"
#include "BaseFrame/Utility/ListPool.h"
#include "BaseFrame/Views/ViewControllerEffector.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "tests/support/ScreenTest.h"

using namespace BaseFrame;

namespace {

class WidgetTest : public Testing::ScreenTest {
protected:
    // Builds the markup and returns the first component of the type below its root. The true
    // argument includes inactive objects, so a widget that starts hidden is found too.
    template <class T>
    T* Widget(const std::string& xml) {
        return Show(xml)->GetComponentInChildren<T>(true);
    }
    // Puts the button in the centre of the screen, where a touch at middle lands on it, and counts
    // its clicks in count. The caller's attributes are pasted into the tag and so must be
    // well-formed XML.
    FreezeButton* Counting(const std::string& attributes) {
        auto* button = Widget<FreezeButton>("<button as='FreezeButton' anchor='center' " + attributes + "/>");
        button->OnClick.Subscribe(button, [this] { ++count; });
        return button;
    }
    // The centre of a screen of 1280 by 720 units.
    const Vector2 middle{640, 360};
    int count = 0;
};

TEST_F(WidgetTest, AFreezeButtonIgnoresASecondTapForAWhile) {
    Counting("freezeEnable='true'");
    player.TapAt(middle);
    player.TapAt(middle);
    EXPECT_EQ(count, 1);
    // The freeze is over within 0.6 seconds, after which a tap counts again.
    player.Wait(0.6f);
    player.TapAt(middle);
    EXPECT_EQ(count, 2);
}

TEST_F(WidgetTest, AFreezeButtonFiresAtItsPointOfCallAndAlwaysShrinksBack) {
    FreezeButton* button = Counting("pointOfCall='Down'");
    player.PressAt(middle);
    player.Wait(0.15f);
    // The click has come while the finger is still down, and the button stays enlarged until the
    // release.
    EXPECT_EQ(count, 1);
    EXPECT_FLOAT_EQ(button->GetTransform()->LocalScale().x, 1.2f);
    player.Release();
    player.Wait(0.6f);
    EXPECT_EQ(button->GetTransform()->LocalScale(), Vector3(1));

    // The setting may change on a live button. With Up the click follows the tap after a short
    // delay, so the count is still 1 right after it and 2 a moment later.
    button->pointOfCall = FreezeButton::PointOfCall::Up;
    player.TapAt(middle);
    EXPECT_EQ(count, 1);
    player.Wait(0.15f);
    EXPECT_EQ(count, 2);
}

// A view comes in over its effect's time even while the game is paused, and goes out passing touches at once.
TEST_F(WidgetTest, AnEffectorFadesInThenTakesTouchesAndOutPassingThemAtOnce) {
    auto* effector = Widget<ViewControllerEffector>("<node with='CanvasGroup ViewControllerEffector'/>");
    CanvasGroup* group = effector->canvasGroup;
    // A view starts out invisible and lets touches through before anything has been shown.
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(group->BlocksRaycasts());
    int showed = 0, hid = 0;
    effector->Showed.Subscribe(effector, [&] { ++showed; });
    effector->Hid.Subscribe(effector, [&] { ++hid; });

    // With the game's clock stopped, the fade can finish only if it runs on unscaled time.
    Time::SetScale(0);
    const Task<> show = effector->ShowAsync();
    player.Wait(0.1f);
    EXPECT_GT(group->Alpha(), 0);
    EXPECT_LT(group->Alpha(), 1);
    // Touches aren't taken until the fade has ended, so a half-visible view can't be pressed.
    EXPECT_FALSE(group->BlocksRaycasts());
    player.Wait(0.2f);
    // The time scale is shared by everything that runs, so it is put back as soon as the paused
    // part is over.
    Time::SetScale(1);
    EXPECT_TRUE(show.IsSucceeded());
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_TRUE(group->BlocksRaycasts());
    EXPECT_EQ(showed, 1);

    const Task<> hide = effector->HideAsync();
    EXPECT_FALSE(group->BlocksRaycasts());
    // A show that interrupts the hide takes over, and the hide's waiter is let go.
    const Task<> again = effector->ShowAsync();
    player.Step();
    EXPECT_TRUE(hide.IsCancelled());
    // An interrupted hide doesn't raise Hid, so listeners aren't told of a view gone that is in
    // fact coming back.
    EXPECT_EQ(hid, 0);
    player.Wait(0.3f);
    EXPECT_TRUE(again.IsSucceeded());

    // ForceHide acts at once on the alpha but, unlike HideAsync, leaves the blocking of touches as
    // the show had set it.
    effector->ForceHide();
    EXPECT_EQ(group->Alpha(), 0);
    EXPECT_TRUE(group->BlocksRaycasts());
}

TEST_F(WidgetTest, AnEffectorsSwitches) {
    // Without the fade the alpha jumps within the call, though the task may still take its time to
    // end. With raycastTarget off, the group doesn't block touches even when fully shown.
    auto* jumping = Widget<ViewControllerEffector>(
        "<node with='CanvasGroup ViewControllerEffector' isEnableFade='false' raycastTarget='false'/>");
    const Task<> show = jumping->ShowAsync();
    EXPECT_EQ(jumping->canvasGroup->Alpha(), 1);
    player.Wait(0.3f);
    EXPECT_TRUE(show.IsSucceeded());
    EXPECT_FALSE(jumping->canvasGroup->BlocksRaycasts());
    const Task<> hide = jumping->HideAsync();
    EXPECT_EQ(jumping->canvasGroup->Alpha(), 0);
    player.Wait(0.3f);
    EXPECT_TRUE(hide.IsSucceeded());

    // Without a group there is nothing to fade: it reports a frame later.
    auto* bare = Widget<ViewControllerEffector>("<node with='ViewControllerEffector'/>");
    int showed = 0;
    bare->Showed.Subscribe(bare, [&] { ++showed; });
    const Task<> bareShow = bare->ShowAsync();
    // The event isn't raised inside the call, so a caller can still subscribe or store the task
    // before it arrives.
    EXPECT_EQ(showed, 0);
    player.Step();
    EXPECT_EQ(showed, 1);
    EXPECT_TRUE(bareShow.IsSucceeded());
}

TEST_F(WidgetTest, TheBlursLatestRequestWins) {
    auto* blur = Widget<BlurEffector>("<blur id='blurImage' with='BlurEffector'/>");
    // The hide gets just 0.1 seconds, so the last show starts while that fade is under way and
    // must still end enabled at full strength.
    for (const bool active : {true, false, true}) {
        blur->Activate(active);
        player.Wait(active ? 0.3f : 0.1f);
    }
    EXPECT_TRUE(blur->GetComponent<Blur>()->IsEnabled());
    EXPECT_EQ(blur->GetComponent<Blur>()->Strength(), 8);

    const Task<> hidden = blur->HideBlur();
    player.Wait(0.1f);
    EXPECT_FALSE(hidden.IsDone()) << "it ends with its fade";
    const Task<> shown = blur->ShowBlur();
    EXPECT_TRUE(hidden.IsCancelled()) << "the later request takes its place";
    player.Wait(0.3f);
    EXPECT_TRUE(shown.IsSucceeded());
    EXPECT_TRUE(blur->ShowBlur().IsSucceeded()) << "already shown";
    const Task<> gone = blur->HideBlur();
    player.Wait(0.3f);
    EXPECT_TRUE(gone.IsSucceeded());
    // Once faded out, the blur component is switched off and not merely left at zero strength.
    EXPECT_FALSE(blur->GetComponent<Blur>()->IsEnabled());

    // The blur is off at this point, so a strength near 8 after one step can only come from the
    // first argument, not from where the blur stood.
    const Task<> half = blur->ProcessBlur(8, 4);
    player.Step();
    EXPECT_NEAR(blur->GetComponent<Blur>()->Strength(), 8, 1) << "a fade starts where it is told";
    player.Wait(0.3f);
    EXPECT_TRUE(half.IsSucceeded());
    EXPECT_EQ(blur->GetComponent<Blur>()->Strength(), 4);
    EXPECT_TRUE(blur->IsActivated());
}

TEST_F(WidgetTest, AMultiGraphicButtonTintsEachGraphicOfItsGroup) {
    auto* button = Widget<ButtonMultiGraphicTarget>(
        "<button as='ButtonMultiGraphicTarget' anchor='center' size='200 80'><box/><text text='Go'/></button>");
    // The list takes in the graphics nested in the button, here at least the box and the text, all
    // of which must follow its state.
    const std::vector<Graphic*> graphics = button->GetComponentsInChildren<Graphic>();
    ASSERT_GE(graphics.size(), 2u);
    button->SetInteractable(false);
    player.Wait(0.2f);
    for (const Graphic* graphic : graphics)
        EXPECT_EQ(graphic->CrossFadeTint(), button->ColorOf(SelectionState::Disabled));
    EXPECT_EQ(button->SubtreeTint(), Color::White()) << "each graphic is tinted once, not again by the whole element";
    button->SetInteractable(true);
    player.Wait(0.2f);
    for (const Graphic* graphic : graphics)
        EXPECT_EQ(graphic->CrossFadeTint(), button->ColorOf(SelectionState::Normal));
}

TEST_F(WidgetTest, TextAnimations) {
    auto* text = Widget<Text>("<text text='Wait'/>");
    PlayDotAnimation(text, 2, 0.5f);
    player.Wait(1.1f);
    // One dot is added every 0.5 seconds, so two stand there after 1.1. Deactivating the text
    // takes them off again and brings back the original wording.
    EXPECT_EQ(text->GetText(), "Wait..");
    text->SetActive(false);
    EXPECT_EQ(text->GetText(), "Wait");

    text->SetActive(true);
    PlayNumberAnimation(text, 0, 3000);
    // No frame has passed, yet the first number shown is already half way: 3000 / 2 = 1,500.
    // Deactivating jumps to the final value, so a hidden text can't be left with a number in
    // between.
    EXPECT_EQ(text->GetText(), "1,500");
    text->SetActive(false);
    EXPECT_EQ(text->GetText(), "3,000");

    TweenText(text, "<color=#ff0000>낚시</color>ok", 1);
    player.Wait(0.3f);
    // Tags don't count as characters: of the four visible ones, 0.3 * 4 = 1.2 gives one after 0.3
    // seconds.
    EXPECT_EQ(text->PlainText(), "낚");
}

TEST_F(WidgetTest, AProgressBarLabelsAndFills) {
    auto* bar = Widget<ProgressBarController>("<bar with='ProgressBarController' labelId='label' anchor='top'/>");
    // The maximum comes before the value. Fractions are cut, not rounded: 2 of 3 is 66.7 and shows
    // 66%, and 1234.7 shows 1,234. A maximum of zero gives 0% instead of a division by zero.
    const std::tuple<FormatterType, float, float, const char*, const char*> cases[] = {
        {FormatterType::Percent, 3, 2, "", "66%"},
        {FormatterType::Percent, 0, 0, "", "0%"},
        {FormatterType::Ratio, 5000, 1234.7f, "", "1,234 / 5,000"},
        {FormatterType::Custom, 5000, 1200, "{0} m", "1,200 m"},
        {FormatterType::CustomRatio, 100, 80, "{0} of {1}", "80 of 100"}};
    for (const auto& [type, max, value, format, label] : cases) {
        bar->SetInitializedValue(type, max, value, format);
        EXPECT_EQ(player.Text("label"), label);
    }
    // The last row left the bar at 80 of 100. Adding 30 passes the end by 10, and that remainder
    // is the result.
    const auto rise = bar->IncreaseProduction(30);
    player.Wait(0.5f);
    EXPECT_EQ(rise.Result(), 10);
    EXPECT_TRUE(bar->IsProgressCompleted());
    bar->SetValue(0);
    // Going below zero wraps round from the top: 0 - 30 continues at 100 - 30 = 70.
    const auto fall = bar->DecreaseProduction(-30);
    player.Wait(0.5f);
    EXPECT_EQ(fall.Result(), 70);
    EXPECT_EQ(player.Text("label"), "70 of 100");
    bar->SetDisplayFormat(FormatterType::Ratio);
    EXPECT_EQ(player.Text("label"), "70 / 100") << "another formatter shows at once";
}

TEST_F(WidgetTest, ASwipeHandleSucceedsOnceAndOnlyItsWay) {
    auto* swipe = Widget<ArrowEventTrigger>(
        "<node with='ArrowEventTrigger'><box id='handleRect' anchor='center' size='80'/></node>");
    swipe->onSuccessEvent.Subscribe(swipe, [this] { ++count; });
    swipe->StartEvent(ArrowEventType::Right);
    // The wrong way and too short a drag don't count. The first long drag to the right succeeds,
    // and the second adds nothing because StartEvent was called once.
    for (const auto& [distance, successes] : {std::pair{-200, 0}, {90, 0}, {200, 1}, {200, 1}}) {
        player.Drag("handleRect", {distance, 0});
        EXPECT_EQ(count, successes) << distance;
    }
}

TEST_F(WidgetTest, ATouchOnAPartOfTheTargetHitsItAndOneUnderACoverOnlyPassesThrough) {
    const GameObject* root =
        Show(R"(<node><box id="area" size="300"><box id="label" size="100"/></box><box id="cover" size="50"/></node>)");
    const GameObject* area = root->GetTransform()->FindDescendant("area")->GetGameObject();
    // The boxes share the centre, so half their sizes decide: the area reaches 150 from the
    // middle, the label 50 and the cover 25. The offsets 120, 40, 0 and 200 thus fall on the area,
    // the label, the cover and nothing.
    const std::tuple<Vector2, bool, bool> cases[] = {
        {middle + Vector2(120, 0), true, true},  // the area itself
        {middle + Vector2(40, 0), true, true},   // its label, on top of it
        {middle, false, true},                   // the cover over both
        {middle + Vector2(200, 0), false, false},
    };
    const int lists = ListPool<GameObject*>::Pool().CountAll();
    for (const auto& [point, hit, through] : cases) {
        // IsUIHit asks about the topmost element, which may be the target or a part of it; the
        // other call accepts the target beneath something else.
        EXPECT_EQ(IsUIHit(point, area), hit) << point.x;
        EXPECT_EQ(IsUIHitForThrough(point, area), through) << point.x;
    }
    // Every test borrows its list of hits and gives it back, so a test a frame allocates no list.
    EXPECT_EQ(ListPool<GameObject*>::Pool().CountAll(), std::max(lists, 1));
    EXPECT_EQ(ListPool<GameObject*>::Pool().CountActive(), 0);
}

TEST_F(WidgetTest, TogglesStarsAndNamedSprites) {
    auto* toggles =
        Widget<ToggleArray>("<tabs with='ToggleArray'><tab repeat='3' id='toggleArr' labelId='toggleTextArr'/></tabs>");
    std::string heard;
    toggles->SetSubscribeEvent(toggles, [&](bool) { heard += "old"; });
    // This replaces the handler set just above, which is why "old" doesn't turn up in what is
    // heard.
    toggles->SetSubscribeEventAsIndex(toggles,
                                      [&](bool on, int index) { heard += (on ? "+" : "-") + std::to_string(index); });
    toggles->SetState(1);
    player.Tap("toggleArr[2]");
    // Indices start at 0. Tapping the third toggle first reports the old one going off, then the
    // new one coming on.
    EXPECT_EQ(heard, "+1-1+2");

    Widget<RatingBarController>(
        "<row with='RatingBarController' checkMarkName='lit'><node id='cellTemplate' size='40' active='false'><box "
        "name='lit'/></node></row>")
        ->SetValue(3);
    player.Step();
    EXPECT_EQ(player.FindAll("lit").size(), 3u);

    auto* image = Widget<AtlasImage>("<atlasImage spriteName='icon_star'/>");
    // The unknown name comes second, so it must also clear the sprite that the first one set.
    for (const auto& [name, found] : {std::pair{"lwk_icon_currency_gold", true}, {"nothing", false}}) {
        image->SetSpriteName(name);
        EXPECT_EQ(image->GetSprite() != nullptr, found);
    }
}

TEST_F(WidgetTest, AuthoredTweensRunInTurnByIdAndFromTheirOwnStart) {
    auto* tweens = Widget<TweenAnimation>(R"(<box anchor="center" size="50" pos="10 0">
        <tween tweenId="Blink" animate="Fade" from="0" to="1" duration="0.2"/>
        <tween tweenId="Blink" animate="Fade" from="1" to="0" delay="0.5" duration="0.2"/>
        <tween tweenId="Slide" animate="Move" to="100 0" relative="true" duration="0.2"/></box>)");
    const auto* box = tweens->GetComponent<Box>();
    // The second round starts from where the first one ended, which shows that a restart doesn't
    // depend on the state left behind.
    for (int round = 0; round < 2; ++round) {
        tweens->DORestartAllByIdEx("Blink");
        // Two tweens share this id. The delayed one starts from 1, and that value mustn't be
        // applied before its turn, or the box would flash up here.
        EXPECT_EQ(box->Alpha(), 0);
        player.Wait(0.1f);
        // Half the duration gives about 0.75 and not 0.5, because the default easing is fast at
        // first: 1 - 0.5 * 0.5 = 0.75.
        EXPECT_NEAR(box->Alpha(), 0.75f, 0.1f);
        player.Wait(0.7f);
        EXPECT_EQ(box->Alpha(), 0);
        // The slide has another id, so the box hasn't moved.
        EXPECT_EQ(box->GetRectTransform()->AnchoredPosition().x, 10);
    }
    tweens->DOPlayForwardsAll();
    player.Wait(0.3f);
    // A relative move adds to the starting place: 10 + 100 = 110. Rewinding brings it back to 10.
    EXPECT_EQ(box->GetRectTransform()->AnchoredPosition().x, 110);
    tweens->DORewindAll();
    EXPECT_EQ(box->GetRectTransform()->AnchoredPosition().x, 10);
}

}  // namespace
