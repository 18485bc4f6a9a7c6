/*
 * Checks where boxes land when markup is laid out on a canvas: first elements placed by anchors,
 * sizes and margins, then rows, columns and grids that place their children. A test builds a tree
 * with Show, finds its nodes by id and compares their boxes in canvas units, with y counted
 * upwards from the bottom-left corner. The canvas measures 1280 by 720 until a test sets another
 * window size. Changes of window, activation or text need a Runtime::Step before the boxes are
 * read, while positions and offsets set on a RectTransform are read back at once.
 */
#include "engine/ui/Layout.h"

#include "engine/ui/Text.h"
#include "tests/engine/ui/CanvasTest.h"

namespace Engine {
namespace {

using Layout = CanvasTest;

TEST_F(Layout, AttributesPlaceAnElementInAnyOrder) {
    // Margins run top, right, bottom, left: "10 20 30 40" puts the left edge at 40 and the bottom
    // at 30, and leaves 1280 - 60 by 720 - 40.
    const std::pair<std::string, Rect> cases[] = {
        {"", {0, 0, 1280, 720}},
        {R"(margin="10 20 30 40")", {40, 30, 1220, 680}},
        {R"(size="200 100")", {540, 310, 200, 100}},
        {R"(size="200 100" pos="10 20" pivot="bottom-left")", {650, 380, 200, 100}},
        {R"(anchor="top-right" size="60" margin="8")", {1212, 652, 60, 60}},
        {R"(margin="8" size="60" anchor="top-right")", {1212, 652, 60, 60}},
        {R"(anchor="bottom" height="50" margin="10")", {10, 10, 1260, 50}},
        {R"(anchor="left" width="100")", {0, 0, 100, 720}},
        {R"(anchor="0.5 0 1 0.5" margin="10")", {650, 10, 620, 340}},
        {R"(anchor="top-left" size="fill 40")", {0, 680, 1280, 40}},
    };
    for (const auto& [attributes, box] : cases)
        EXPECT_THAT(RectTransform::Of(Show("<node " + attributes + "/>"))->ScreenRect(),
                    IsBox(box.x, box.y, box.width, box.height))
            << attributes;
}

// In the first case the height stretches to 300 - 60 - 10 = 230, so the width becomes 230 * 3 / 4
// = 172.5 in place of the 150 given. With maxHeight the height stops at 200 and the width follows
// to 150. In the last case the room is 380 by 280, so a square of 280 fits, centred 50 further in.
TEST_F(Layout, ABoxWithAnAspectKeepsItsShapeAsItsRoomChanges) {
    // In a box of 400 x 300: the stretching axis gives the other its length, both stretching fit inside, and the
    // greatest lengths bound the whole.
    const std::pair<std::string, Rect> cases[] = {
        {R"(anchor="left" width="150" margin="60 0 10 6" pivot="bottom-left" aspect="3 4")", {6, 10, 172.5f, 230}},
        {R"(anchor="left" width="150" margin="60 0 10 6" pivot="bottom-left" aspect="3 4" maxHeight="200")",
         {6, 10, 150, 200}},
        {R"(anchor="top" height="40" margin="0 20" aspect="4 1")", {20, 210, 360, 90}},
        {R"(margin="10" aspect="1 1")", {60, 10, 280, 280}},
    };
    int index = 0;
    for (const auto& [attributes, box] : cases) {
        // The loop destroys nothing it has shown, so each pass takes an id of its own for BoxOf to
        // find.
        const std::string id = "kept" + std::to_string(index++);
        Show(R"(<node anchor="bottom-left" size="400 300"><node id=")" + id + "\" " + attributes + "/></node>");
        Runtime::Step();
        EXPECT_THAT(BoxOf(id), IsBox(box.x, box.y, box.width, box.height)) << attributes;
    }
}

TEST_F(Layout, ElementsFollowTheWindowFromFourByThreeToTwentyByNine) {
    Show(
        R"(<node><node id="corner" anchor="top-right" size="100"/><node id="hidden" active="false" margin="10"/></node>)");
    // A 4:3 window makes the canvas 1280 by 960 and a 20:9 one makes it 1600 by 720: the shorter
    // axis keeps its base length and the other gains units.
    Screen::SetPixelSize(800, 600);
    Runtime::Step();
    EXPECT_THAT(BoxOf("corner"), IsBox(1180, 860, 100, 100));
    Screen::SetPixelSize(2400, 1080);
    Runtime::Step();
    EXPECT_THAT(BoxOf("corner"), IsBox(1500, 620, 100, 100));
    // The inactive node has to follow the window too: 1600 and 720, less 10 on each side.
    EXPECT_THAT(BoxOf("hidden"), IsBox(10, 10, 1580, 700));
}

TEST_F(Layout, AWholeScreenCanvasDeepInAPanelCoversTheScreenOnEveryShape) {
    Show(R"(<node anchor="top-right" size="400 300" margin="90 24"><row><node size="50"/><node size="200 100">)"
         R"(<canvas id="layer" order="5" wholeScreen="true" active="false"><node id="middle" size="100"/></canvas>)"
         R"(<canvas id="plain" order="5"/></node></row></node>)");
    Get("layer")->GetGameObject()->SetActive(true);
    Runtime::Step();
    // The layer ignores the 200 by 100 node that holds it, whereas the plain canvas fills that
    // node.
    EXPECT_THAT(BoxOf("layer"), IsBox(0, 0, 1280, 720));
    EXPECT_THAT(BoxOf("middle"), IsBox(590, 310, 100, 100));
    EXPECT_EQ(Get("plain")->Size(), Vector2(200, 100));
    Screen::SetPixelSize(2400, 1080);
    Runtime::Step();
    EXPECT_THAT(BoxOf("layer"), IsBox(0, 0, 1600, 720));
    EXPECT_THAT(BoxOf("middle"), IsBox(750, 310, 100, 100));
}

TEST_F(Layout, PositionsAndOffsetsAgreeWithEachOther) {
    Show(R"(<node anchor="bottom-left" size="400 200"><node id="inner" anchor="top-right" size="40"/></node>)");
    RectTransform* inner = Get("inner");
    // Position is where the pivot lies, here the top-right corner as the anchor implies. Measured
    // from the parent's corner at (400, 200), (100, 50) becomes (-300, -150).
    inner->SetPosition({100, 50, 0});
    EXPECT_EQ(inner->AnchoredPosition(), Vector2(-300, -150));
    inner->SetAnchors({0, 0}, {1, 1});
    inner->SetOffsets({10, 20}, {-30, -40});
    EXPECT_THAT(inner->ScreenRect(), IsBox(10, 20, 360, 140));
    // Passing true keeps the place on screen under the new parent, so the pivot stays at the box's
    // top-right corner: 10 + 360, 20 + 140.
    inner->SetParent(canvas->GetTransform(), true);
    EXPECT_EQ(Vector2(inner->Position()), Vector2(370, 160));
}

TEST_F(Layout, ARowSharesItsRoomAndClosesGaps) {
    Show(R"(<row anchor="bottom-left" size="500 100" gap="10" padding="10">
              <node id="a" size="100 40"/><node id="b" grow="1"/><node id="c" grow="2" margin="0 0 0 30"/>
              <node id="badge" float="true" anchor="top-right" size="20"/></row>)");
    // Of 500, padding takes 20, two gaps 20, the fixed node 100 and the left margin of c 30. The
    // remaining 330 is shared 1 to 2, as 110 and 220. The floating badge takes no share and
    // ignores the padding.
    EXPECT_THAT(BoxOf("a"), IsBox(10, 30, 100, 40));
    EXPECT_THAT(BoxOf("b"), IsBox(120, 10, 110, 80));
    EXPECT_THAT(BoxOf("c"), IsBox(270, 10, 220, 80));
    EXPECT_THAT(BoxOf("badge"), IsBox(480, 80, 20, 20));

    // An inactive child gives up its gap as well as its length, so c gets 480 - 10 - 100 - 30 =
    // 340, and sibling order decides that a now comes after it.
    Get("b")->SetActive(false);
    Get("a")->SetAsLastSibling();
    Runtime::Step();
    EXPECT_THAT(BoxOf("c"), IsBox(40, 10, 340, 80));
    EXPECT_THAT(BoxOf("a"), IsBox(390, 30, 100, 40));
}

TEST_F(Layout, AColumnGrowsItsRowsBetweenTheirBoundsAndGivesTheRestToTheOthers) {
    // Three rows that grow from 40 up to 60, and a well that takes what they leave: 100 high, and then 600.
    const auto rows = [&](float height) {
        // The height goes into the ids to keep the two columns apart. At 100 the rows' least
        // lengths already add up to 120, so they overflow rather than shrink; at 600 they stop at
        // 60 each and leave the well 420.
        Show(fmt::format(R"(<column anchor="bottom-left" size="100 {}" gap="0">
              <node id="r{}" repeat="3" grow="1" minHeight="40" maxHeight="60"/><node id="well{}" grow="1"/></column>)",
                         height, height, height));
        Runtime::Step();
    };
    rows(100);
    EXPECT_EQ(BoxOf("r100").height, 40) << "squeezed rows keep their least length";
    rows(600);
    EXPECT_EQ(BoxOf("r600").height, 60);
    EXPECT_EQ(BoxOf("well600").height, 420);
}

TEST_F(Layout, FittedBoxesGrowWithTheirTextEvenWhenItChangedWhileHidden) {
    Show(R"(<column id="card" anchor="top" width="300" padding="10" gap="5">
              <box id="frame"><text id="body" margin="4" text="Short"/></box><node id="foot" height="30"/></column>)");
    const float line = Get<Text>("body")->PreferredHeight();
    // The 8 is the text's margin above and below; the 55 is the card's padding of 20, its gap of 5
    // and the foot's 30.
    EXPECT_EQ(BoxOf("card").height, line + 8 + 55);

    Get("card")->SetActive(false);
    // The step runs while the card is inactive, so the new height has to be picked up once it is
    // shown again.
    Get<Text>("body")->SetText("The tide is turning and the yellowtail are biting off the rock today");
    Runtime::Step();
    Get("card")->SetActive(true);
    Runtime::Step();
    EXPECT_EQ(Get<Text>("body")->Layout().Lines().size(), 3u);
    // The text must wrap at full size instead of shrinking to fit its old box.
    EXPECT_EQ(Get<Text>("body")->Layout().Size(), Get<Text>("body")->FontSize());
    EXPECT_NEAR(BoxOf("foot").Top(), BoxOf("frame").Bottom() - 5, 0.01f);
    EXPECT_NEAR(BoxOf("card").height, 3 * line + 8 + 55, 2);
}

TEST_F(Layout, AChangeElsewhereDoesNotUndoATweenedPlace) {
    Show(R"(<row size="400 50"><node id="moving" size="50"/><text id="timer" width="100"/></row>)");
    // The row itself placed this node, so laying out all its children again when the timer's text
    // changes would drop the extra 25.
    const Vector2 moved = Get("moving")->AnchoredPosition() + Vector2(0, 25);
    Get("moving")->SetAnchoredPosition(moved);
    Get<Text>("timer")->SetText("00:01");
    Runtime::Step();
    EXPECT_EQ(Get("moving")->AnchoredPosition(), moved);
}

TEST_F(Layout, AGridTakesAsManyColumnsAsFit) {
    Show(
        R"(<grid id="grid" anchor="top-left" width="350" cell="100 60" gap="10"><node/><node/><node id="third"/><node id="fourth"/></grid>)");
    // Three columns need 320 of the 350, and a fourth would need 430. The spare 30 is split
    // evenly, so the cells start at 15, and two rows with their gap give the height of 130.
    EXPECT_THAT(BoxOf("grid"), IsBox(0, 590, 350, 130));
    EXPECT_THAT(BoxOf("third"), IsBox(235, 660, 100, 60));
    EXPECT_THAT(BoxOf("fourth"), IsBox(15, 590, 100, 60));
}

}  // namespace
}  // namespace Engine
