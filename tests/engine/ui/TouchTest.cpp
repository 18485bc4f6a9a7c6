/*
 * Simulated touches and keys are sent through the canvas, and the tests check which element is met
 * and which events it raises. The listeners that Record and Count add append to one shared list,
 * so a test reads the order across several elements as well as the events themselves. TopName
 * presses nothing and asks just for the hit at a point. A layout has to be shown before listeners
 * can be added, because both helpers look their element up by its id.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Pointer.h"
#include "tests/engine/ui/CanvasTest.h"

namespace Engine {
namespace {

using testing::ElementsAre;

class Touches : public CanvasTest {
protected:
    void Record(std::string_view name, std::vector<EventTriggerType> types) {
        for (const EventTriggerType type : types)
            Get<EventTrigger>(name)->On(type).Subscribe(canvas, [this, type] { events.push_back(EnumName(type)); });
    }
    void Count(std::string_view name) {
        // The listener keeps the view and not a copy of the text, so the name passed in must
        // outlive the canvas; the tests pass literals.
        Get<Button>(name)->OnClick.Subscribe(canvas, [this, name] { events.emplace_back(name); });
    }
    std::string TopName(Vector2 point = {640, 360}) {
        const GameObject* top = Ui::TopAt(point);
        // A miss becomes a word of its own, so that it can be compared like a name and reads well
        // in a failure.
        return top ? top->Name() : "nothing";
    }

    std::vector<std::string> events;
};

TEST_F(Touches, ClicksAndKeysWithinOneFrameAreSpreadOverSeveral) {
    // Both taps and the key are queued before the first frame runs. A touch shows one phase a
    // frame, so the two taps need four frames, and the two frames left over show that the queue
    // has run dry.
    for (int click = 0; click < 2; ++click) {
        Input::PressTouch(0, {5, 5});
        Input::ReleaseTouch(0, {5, 5});
    }
    Input::PressKey(Key::Escape);
    Input::ReleaseKey(Key::Escape);
    for (int frame = 0; frame < 6; ++frame) {
        Runtime::Step();
        events.push_back((Input::TouchCount() > 0 ? EnumName(Input::GetTouch(0).Phase) : "") +
                         (Input::BackPressed() ? " back" : ""));
    }
    EXPECT_THAT(events, ElementsAre("Began", "Ended", "Began", "Ended back", "", ""));
}

TEST_F(Touches, RaysMeetTheTopMostFirstAndHonourWhatBlocks) {
    Show(
        R"(<node><mask size="100"><box id="masked" size="400"/><canvas id="raised" order="5" active="false"><box id="above" size="400"/></canvas></mask>
                  <group id="cover" alpha="0"><box id="blocker"/></group><text text="takes no touches"/></node>)");
    // The cover has alpha 0 and is met all the same. The text takes no rays, and the box under the
    // inactive canvas is missing as well.
    EXPECT_THAT(Ui::Raycast({640, 360}), ElementsAre(Get("blocker")->GetGameObject(), Get("masked")->GetGameObject()));
    Get("raised")->SetActive(true);
    // This point is 140 left of the middle: outside the mask, which reaches 50, but within the
    // box, which reaches 200. A canvas with its own order is therefore not cut by the mask around
    // it.
    EXPECT_EQ(TopName({500, 360}), "above");
    Get<Canvas>("raised")->SetEnabled(false);
    Get<CanvasGroup>("cover")->SetBlocksRaycasts(false);
    EXPECT_EQ(TopName(), "masked");
    EXPECT_EQ(TopName({500, 360}), "nothing");
    // With no width and height left, the box is missed even at its own middle.
    Get("masked")->SetLocalScale({0, 0, 1});
    EXPECT_EQ(TopName(), "nothing");
}

TEST_F(Touches, ASmallControlTakesTouchesAFingersWidthAcrossUnlessANeighbourIsNearer) {
    Show(R"(<row gap="4"><core:button id="left" size="30 30"/><core:button id="right" size="30 30"/></row>)");
    const Vector2 left = MiddleOf("left");
    // A button of 30 ends 15 from its middle. A touch 23 away, 8 outside the edge, still counts,
    // while one 25 away does not.
    EXPECT_EQ(TopName(left + Vector2(-23, 0)), "left");
    EXPECT_EQ(TopName(left + Vector2(0, 23)), "left");
    EXPECT_EQ(TopName(left + Vector2(0, 25)), "nothing");
    // The middles lie 34 apart, so the right button begins at 19. The point at 20 is within the
    // left one's reach but inside the right one.
    EXPECT_EQ(TopName(left + Vector2(20, 0)), "right");
}

TEST_F(Touches, ADragBeginsPastTheThresholdAndEndsAfterTheClick) {
    using enum EventTriggerType;
    Show(R"(<eventTrigger id="area" size="300"><box/></eventTrigger>)");
    Record("area", {PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag});
    // The slide stays inside the area of 300, so letting go is still a click although a drag has
    // begun.
    Slide({640, 360}, {18, 0}, 3);
    Lift();
    EXPECT_THAT(events,
                ElementsAre("PointerDown", "BeginDrag", "Drag", "Drag", "PointerUp", "PointerClick", "EndDrag"));
}

TEST_F(Touches, AButtonClicksOnlyForAWholeTapWhileItIsInteractable) {
    Show(R"(<group id="group"><core:button id="button" size="100"/></group>)");
    Count("button");
    // The button reaches 50 from its middle, so a slide of 200 leaves it before the finger lifts.
    Slide({640, 360}, {200, 0}, 2);
    Lift();
    Slide({640, 360}, {}, 1);
    Input::CancelAll();
    Runtime::Step();
    Get<CanvasGroup>("group")->SetInteractable(false);
    Click({640, 360});
    EXPECT_THAT(events, ElementsAre());

    Get<CanvasGroup>("group")->SetInteractable(true);
    // A slide of 30 ends inside the button and still counts as a tap.
    Slide({640, 360}, {30, 0}, 2);
    Lift();
    EXPECT_THAT(events, ElementsAre("button"));

    Slide({640, 360}, {}, 1);
    // The button goes while it is held down. Lifting must then reach no listener, so the count
    // stays at the one click from before.
    DestroyImmediate(Get("button")->GetGameObject());
    Lift();
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(Touches, TheKeyIsASecondFingerUnlessSomethingCoversItsElement) {
    Show(R"(<node><eventTrigger id="reel" with="KeyFinger" anchor="bottom-right" size="150"/>
                  <core:button id="skill" size="100"/><core:button id="popup" active="false"/></node>)");
    Record("reel", {EventTriggerType::PointerDown, EventTriggerType::PointerUp});
    Count("skill");
    Count("popup");
    Input::PressKey(Key::Space);
    Runtime::StepFor(0.1f);
    // The key is still held during this click. The reel's release has to come after the click,
    // which shows that touch and key are followed separately.
    Click(MiddleOf("skill"));
    Input::ReleaseKey(Key::Space);
    Runtime::StepFor(0.1f);
    Get("popup")->SetActive(true);
    // The popup now covers the reel, so the key adds no event: neither a press on the reel nor a
    // click on the popup.
    player.HitKey(Key::Space);
    Runtime::StepFor(0.1f);
    EXPECT_THAT(events, ElementsAre("PointerDown", "skill", "PointerUp"));
}

TEST_F(Touches, ACloneLooksTheSameButHasNoListeners) {
    Show(
        R"(<core:button id="original" anchor="left" size="100" margin="20"><box id="face" color="#FF0000" margin="5"/></core:button>)");
    Count("original");
    Button* copy = Clone(Get<Button>("original"), canvas->GetTransform());
    const auto* face = copy->GetComponentInChildren<Graphic>();
    EXPECT_EQ(face->GetRectTransform()->ScreenRect(), BoxOf("face"));
    EXPECT_EQ(face->GetColor(), Color::Hex(0xFF0000));
    // The copy has the same parent and lies exactly over the original, so the tap below lands on
    // the copy, and the original's listener stays silent too.
    EXPECT_EQ(Ui::TapTargetAt(MiddleOf("face")), copy->GetGameObject());
    Click(MiddleOf("face"));
    EXPECT_THAT(events, ElementsAre());
}

}  // namespace
}  // namespace Engine
