#include "engine/ui/KeepClear.h"

#include "tests/engine/ui/CanvasTest.h"

namespace Engine {
namespace {

using Way = KeepClear::Way;
using KeepClearTest = CanvasTest;

TEST(KeepClearDistance, GoesJustPastEverythingInTheWayAndNeverBack) {
    const Rect box{100, 100, 100, 40};
    const std::vector<Rect> stacked = {{120, 130, 50, 30}, {90, 158, 40, 40}};
    const struct {
        std::vector<Rect> others;
        Way way;
        float distance;
    } cases[] = {
        {{}, Way::Up, 0},
        {{{300, 100, 50, 50}}, Way::Up, 0},
        // Touching edges do not overlap.
        {{{100, 140, 100, 20}}, Way::Up, 0},
        {{{120, 130, 50, 30}}, Way::Up, 62},
        {{{120, 130, 50, 30}}, Way::Down, 12},
        {{{120, 130, 50, 30}}, Way::Left, 82},
        {{{120, 130, 50, 30}}, Way::Right, 72},
        // Clearing the first box lands on the second, which is cleared in turn.
        {stacked, Way::Up, 100},
    };
    for (const auto& [others, way, distance] : cases) {
        EXPECT_FLOAT_EQ(KeepClear::Distance(box, others, way, 2), distance)
            << EnumName(way) << " past " << others.size();
    }
}

TEST_F(KeepClearTest, ALayerStepsAsideFromShownZonesOfItsGroupsAndComesBack) {
    Show(R"(<node>
      <node id="tag" anchor="top" size="200 60" pos="0 -120" with="ClearZone" group="nameTags" pad="4"/>
      <node id="clock" anchor="top" size="160 50" pos="0 -10" with="ClearZone" group="hud"/>
      <node id="banner" anchor="top" size="400 80" pos="0 -100" with="KeepClear" of="nameTags" way="Down">
        <image id="art" size="300 60"><clip name="Pop"><track scale="0: 2"/></clip></image>
      </node>
      <node id="anchor" anchor="top" size="0" pos="0 -100" with="KeepClear" of="nameTags" way="Down">
        <image id="bubble" size="300 60"/>
      </node>
    </node>)");
    Runtime::Step();
    // What the banner shows, not its own box or the pop of its clip, is kept 6 below the tag's padded bottom.
    EXPECT_FLOAT_EQ(KeepClear::Footprint(*Get("banner")).Top(), BoxOf("tag").Bottom() - 4 - 6);
    EXPECT_FLOAT_EQ(BoxOf("bubble").Top(), BoxOf("tag").Bottom() - 4 - 6)
        << "an anchor without a size moves what it holds";
    EXPECT_FLOAT_EQ(BoxOf("art").Center().y, KeepClear::Footprint(*Get("banner")).Center().y);
    EXPECT_THAT(BoxOf("clock"), IsBox(560, 660, 160, 50)) << "a zone of another group is no obstacle";

    Get("tag")->GetGameObject()->SetActive(false);
    Runtime::Step();
    EXPECT_FLOAT_EQ(BoxOf("banner").Top(), 620) << "back where its template put it";
}

TEST_F(KeepClearTest, AToastFindsTheLowestPlaceThatTheScreenLeavesFreeAboveItsLastCover) {
    Show(R"(<node>
      <text id="behind" anchor="bottom" size="600 300">Under the shade, and no longer read</text>
      <box id="shade" fill="#000000"/>
      <text id="left" anchor="left" size="300 720">The left column</text>
      <text id="right" anchor="right" size="300 720">The right column</text>
      <button id="ok" anchor="bottom" size="200 60" pos="0 10"/>
      <text id="note" anchor="bottom" size="300 40" pos="0 80">Above the button</text>
      <image id="mark" anchor="bottom" size="40" pos="0 130"/>
      <text id="wall" anchor="top" size="400 570" active="false">All the way up</text>
      <node id="toast" with="KeepClear" of="content" way="Up" gap="8">
        <box id="band" anchor="bottom" size="420 60" pos="0 10" fill="#14385A"/>
      </node>
    </node>)");
    Runtime::Step();
    EXPECT_FLOAT_EQ(BoxOf("band").Bottom(), BoxOf("mark").Top() + 8) << "past the button, the text and its icon";
    EXPECT_FLOAT_EQ(BoxOf("band").Center().x, 640);

    Get("wall")->GetGameObject()->SetActive(true);
    Runtime::Step();
    EXPECT_FLOAT_EQ(BoxOf("band").Bottom(), 10) << "no room on the screen: where the template puts it";

    Get("left")->GetGameObject()->SetActive(false);
    Runtime::Step();
    EXPECT_THAT(BoxOf("band"), IsBox(8, 10, 420, 60)) << "at the foot of the screen's left edge";
}

TEST_F(KeepClearTest, AToastKeepsOffAFigureMarkedAsContent) {
    Show(R"(<node>
      <image id="figure" anchor="bottom" size="1280 200" pos="0 10" with="ClearZone" group="content"/>
      <node id="toast" with="KeepClear" of="content" way="Up" gap="8">
        <box id="band" anchor="bottom" size="420 60" pos="0 10" fill="#14385A"/>
      </node>
    </node>)");
    Runtime::Step();
    EXPECT_FLOAT_EQ(BoxOf("band").Bottom(), BoxOf("figure").Top() + 8);
}

TEST_F(KeepClearTest, IconsGiveWayWhenNothingElseLeavesRoom) {
    // Icons up the middle of the screen, 16 apart, and texts down its sides: no band fits between them all.
    std::string icons;
    for (int y = 60; y < 720; y += 56) icons += fmt::format(R"(<image anchor="bottom" size="40" pos="0 {}"/>)", y);
    Show(R"(<node>
      <text anchor="left" size="300 720">The left column</text>
      <text anchor="right" size="300 720">The right column</text>
      <text id="note" anchor="bottom" size="300 40" pos="0 10">Where the toast would go</text>)" +
         icons + R"(
      <node with="KeepClear" of="content" way="Up" gap="8">
        <box id="band" anchor="bottom" size="420 60" pos="0 10" fill="#14385A"/>
      </node>
    </node>)");
    Runtime::Step();
    EXPECT_FLOAT_EQ(BoxOf("band").Bottom(), BoxOf("note").Top() + 8) << "over the icons, clear of the words";
}

TEST_F(KeepClearTest, AToastNeverLiesAcrossAPopupsFrame) {
    // One frame at a time, each wider than the screen leaves room beside: the band at the foot narrows from one that
    // takes the toast at its gap, to one that takes it only closer, to none.
    Show(R"(<node>
      <box id="frame" anchor="center" size="600 640" fill="#1C4B75" with="ClearZone" group="frames">
        <text anchor="top" size="400 60" pos="0 -20">A popup's title</text>
      </box>
      <box id="wide" anchor="center" size="1240 560" fill="#1C4B75" with="ClearZone" group="frames" active="false"/>
      <box id="tight" anchor="center" size="1240 584" fill="#1C4B75" with="ClearZone" group="frames" active="false"/>
      <box id="tall" anchor="center" size="1240 640" fill="#1C4B75" with="ClearZone" group="frames" active="false">
        <text anchor="top" size="1000 40" pos="0 -20">What the popup says</text>
        <button anchor="top" size="1000 200" pos="0 -80"/>
      </box>
      <box id="full" anchor="center" size="1240 640" fill="#1C4B75" with="ClearZone" group="frames" active="false">
        <text anchor="center" size="1200 600">A popup full of words</text>
      </box>
      <node id="toast" with="KeepClear" of="content" way="Up" gap="8">
        <box id="band" anchor="bottom" size="300 60" pos="0 10" fill="#14385A"/>
      </node>
    </node>)");
    const auto only = [&](std::string_view frame) {
        for (const char* each : {"frame", "wide", "tight", "tall", "full"})
            Get(each)->GetGameObject()->SetActive(each == frame);
        Runtime::Step();
        return BoxOf("band");
    };
    EXPECT_THAT(only("frame"), IsBox(8, 10, 300, 60)) << "beside the frame rather than across its foot";
    EXPECT_THAT(only("wide"), IsBox(490, 10, 300, 60)) << "under the frame, where its template puts it";
    // The frame's foot is at 68, short of the toast's top where its template puts it: the toast comes down to the
    // screen's edge to pass under it.
    EXPECT_THAT(only("tight"), IsBox(490, 3, 300, 60)) << "closer to the frame and the screen's edge";
    // The foot is at 40: no room under it, so the toast lies wholly within the frame, its gap past the frame's edge
    // line, under what the frame holds.
    EXPECT_THAT(only("tall"), IsBox(490, 40 + 1 + 8, 300, 60)) << "within the frame rather than across its foot";
    EXPECT_THAT(only("full"), IsBox(490, 10, 300, 60)) << "no room off the frame's words: where the template puts it";
}

TEST_F(KeepClearTest, ControlsAndHeadingsAreTheSignsThatAScreenIsFoundBy) {
    Show(R"(<node>
      <button id="ground" size="fill"/>
      <text id="heading" heading="true" anchor="top-left" size="300 40">Finds</text>
      <text id="blank" heading="true" anchor="top-right" size="300 40"/>
      <text id="plain" anchor="top-left" size="300 40" pos="0 -60">Nothing this time</text>
      <button id="retry" anchor="bottom" size="200 60" pos="0 10"/>
      <button id="later" anchor="bottom" size="200 60" pos="0 90" interactable="false"/>
      <slider id="bar" anchor="center" size="300 20" interactable="false"><image name="sliderFill"/></slider>
      <image id="gauge" anchor="center" size="200 12" pos="0 -80" fillMethod="Horizontal" fillAmount="0.5"/>
      <image id="stripe" anchor="center" size="200 12" pos="0 -120"/>
    </node>)");
    Runtime::Step();
    const auto [signs, rest] = KeepClear::ContentUnder(nullptr);
    // A button that cannot be pressed yet is one all the same; a progress bar, an empty heading and a control the size
    // of a ground are not.
    EXPECT_THAT(signs, testing::UnorderedElementsAre(BoxOf("heading"), BoxOf("retry"), BoxOf("later")));
    EXPECT_THAT(rest, testing::Contains(BoxOf("plain")));
    EXPECT_THAT(rest, testing::Not(testing::Contains(BoxOf("heading"))));
    // A gauge shows a value, as a text does; a plain stripe of the same size shows nothing.
    EXPECT_THAT(rest, testing::Contains(BoxOf("gauge")));
    EXPECT_THAT(rest, testing::Not(testing::Contains(BoxOf("stripe"))));
}

}  // namespace
}  // namespace Engine
