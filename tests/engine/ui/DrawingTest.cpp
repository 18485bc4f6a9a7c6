/*
 * Renders small layouts and compares pixels with what shapes, masks, spotlights, sprites, scrolls
 * and blurs should leave there. Most tests show their layout in a 100 unit square that is captured
 * at one pixel per unit, while others draw whole frames into a texture to check caching, hidden
 * worlds and draw calls. Layout positions anchored at the bottom count upwards, whereas pixels
 * count down from the top. Changes that components follow need a runtime step before the next
 * capture.
 */
#include "engine/host/Host.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Spotlight.h"
#include "tests/engine/ui/CanvasTest.h"

namespace Engine {
namespace {

/// Red on the left and blue on the right, with a green top edge.
constexpr const char* Flag = R"(<svg viewBox="0 0 20 10"><rect width="10" height="10" fill="#f00"/>
    <rect x="10" width="10" height="10" fill="#00f"/><rect width="20" height="2" fill="#0f0"/></svg>)";

MATCHER_P(Looks, rgb, "") {
    const Color wanted = Color::Hex(rgb);
    // Compares red, green and blue on a scale of 255 and ignores alpha, so transparency needs its
    // own check.
    return glm::distance(Vector3(arg[0], arg[1], arg[2]), Vector3(wanted.ToVector()) * 255.0f) < 8;
}

class Drawing : public CanvasTest {
protected:
    /// Draws the children in a black square of 100 units at the bottom left.
    void ShowInSquare(const std::string& children) {
        // The black ground makes uncovered pixels read as 0 and lets half transparent colours come
        // out at half strength.
        square =
            RectTransform::Of(Show(R"(<box anchor="bottom-left" size="100" fill="#000000">)" + children + "</box>"));
    }
    /// From the top left.
    Bitmap::Pixel At(int x, int y) { return Renderer::Capture(*square, 100, 100).At(x, y); }

    Ref<RectTransform> square;
};

TEST_F(Drawing, ShapesMasksAndFillsCoverWhatTheyShould) {
    struct Case {
        std::string xml;
        std::vector<std::tuple<int, int, std::uint32_t>> pixels;
    };
    // The pixels sit close to the edges they test. With radius 30, (10, 10) lies 28.3 from the
    // corner's centre at (30, 30), inside the 4 wide border, and (3, 3) lies 38 away, outside the
    // shape. A radial fill of 0.7 runs clockwise from the top to 252 degrees, which leaves (10,
    // 55) at 263 dark. In the box 50 high, angles are measured as if it were square: a mirrored
    // quarter ends at the upper corners, between the rows 2 and 8 at x = 10.
    const Case cases[] = {
        {R"(<box fill="#FF0000" radius="30" border="4 #00FF00"/>)",
         {{50, 50, 0xFF0000}, {1, 50, 0x00FF00}, {50, 98, 0x00FF00}, {3, 3, 0}, {10, 10, 0x00FF00}, {5, 50, 0xFF0000}}},
        {R"(<box fill="#FF0000 #00FF00 #0000FF"/>)", {{50, 0, 0xFF0000}, {50, 50, 0x00FF00}, {50, 99, 0x0000FF}}},
        {R"(<group alpha="0.5"><box color="#FF0000"/></group>)", {{50, 50, 0x800000}}},
        {R"(<core:button interactable="false" disabledDim="true" disabledColor="#0000FF"><box fill="#FF0000"/></core:button>)",
         {{50, 50, 0x800000}}},
        {R"(<mask size="60" radius="round"><box size="200"/></mask>)",
         {{50, 50, 0xFFFFFF}, {22, 50, 0xFFFFFF}, {15, 50, 0}, {23, 23, 0}}},
        {R"(<box fillMethod="Vertical" fillAmount="0.25"/>)", {{50, 80, 0xFFFFFF}, {50, 70, 0}}},
        {R"(<box fillMethod="Horizontal" fillOrigin="Right" fillAmount="0.25"/>)", {{80, 50, 0xFFFFFF}, {70, 50, 0}}},
        {R"(<box fillMethod="Radial360" fillAmount="0.7"/>)",
         {{60, 10, 0xFFFFFF}, {70, 80, 0xFFFFFF}, {30, 80, 0xFFFFFF}, {10, 55, 0}, {40, 10, 0}}},
        {R"(<box fillMethod="Radial360Mirrored" fillAmount="0.5"/>)",
         {{10, 45, 0xFFFFFF}, {90, 45, 0xFFFFFF}, {10, 55, 0}, {90, 55, 0}}},
        {R"(<box anchor="top" height="50" fillMethod="Radial360Mirrored" fillAmount="0.25"/>)",
         {{10, 2, 0xFFFFFF}, {90, 2, 0xFFFFFF}, {10, 8, 0}, {90, 8, 0}, {50, 20, 0xFFFFFF}}},
        {R"(<node><canvas order="1"><box fill="#00FF00"/></canvas><box fill="#FF0000"/></node>)", {{50, 50, 0x00FF00}}},
        {R"(<text fontSize="44" color="#FF0000" text="■&lt;COLOR=00ff00&gt;■"/>)",
         {{28, 50, 0xFF0000}, {72, 50, 0x00FF00}, {28, 15, 0}}},
    };
    for (const auto& [xml, pixels] : cases) {
        ShowInSquare(xml);
        const Bitmap picture = Renderer::Capture(*square, 100, 100);
        for (const auto& [x, y, rgb] : pixels)
            EXPECT_THAT(picture.At(x, y), Looks(rgb)) << xml << " at " << x << ", " << y;
    }
}

TEST_F(Drawing, ASpotlightShadesAllButWhatItLightsFollowsItAndKeepsTheTouches) {
    ShowInSquare(R"(<node>
      <box id="target" anchor="bottom-left" size="20" pos="60 60" fill="#FF0000"/>
      <spotlight id="shade" lit="target" color="#0000FF" pad="5" radius="8">
        <box id="ring" fill="clear" radius="8" border="2 #00FF00" raycast="false"/>
      </spotlight>
    </node>)");
    Runtime::Step();
    // The target spans 60 to 80 across and 20 to 40 down; the hole is 5 wider on each side, with round corners.
    EXPECT_THAT(At(70, 30), Looks(0xFF0000)) << "the lit element";
    EXPECT_THAT(At(58, 30), Looks(0)) << "the padding, unshaded";
    EXPECT_THAT(At(56, 30), Looks(0x00FF00)) << "the ring on the hole's edge";
    EXPECT_THAT(At(20, 80), Looks(0x0000FF));
    EXPECT_THAT(At(70, 10), Looks(0x0000FF)) << "above the hole";
    // The hole starts at (55, 15), so with radius 8 this corner's centre is (63, 23). The pixel is
    // 9.9 away from it and stays shaded.
    EXPECT_THAT(At(56, 16), Looks(0x0000FF)) << "outside a rounded corner";
    EXPECT_EQ(Ui::TopAt(MiddleOf("target")), Get("shade")->GetGameObject()) << "the hole takes touches too";

    Get("target")->SetAnchoredPosition({25, 25});
    // The hole and the ring are moved in a step, not by the change of position itself.
    Runtime::Step();
    EXPECT_THAT(At(35, 65), Looks(0xFF0000)) << "the hole follows what it lights";
    EXPECT_THAT(At(70, 30), Looks(0x0000FF));
    // The target now starts at 25 and is 20 wide. With 5 of padding on each side the ring starts
    // at 20 and is 30 wide.
    EXPECT_THAT(BoxOf("ring"), IsBox(20, 20, 30, 30));

    Get<Spotlight>("shade")->Light(nullptr);
    Runtime::Step();
    EXPECT_THAT(At(35, 65), Looks(0x0000FF)) << "nothing lit: all shaded";
    EXPECT_FALSE(Get("ring")->IsActiveInHierarchy());
}

TEST_F(Drawing, ARoundSpotlightLeavesAPanelItsCornersAndADiscItsRoundHole) {
    ShowInSquare(R"(<node>
      <box id="panel" anchor="bottom-left" size="50 40" pos="5 55" fill="#FF0000"/>
      <box id="disc" anchor="bottom-left" size="34" pos="58 8" radius="round" fill="#FF0000"/>
      <spotlight id="shade" lit="panel" color="#0000FF" pad="4" radius="round"/>
    </node>)");
    auto* shade = Get<Spotlight>("shade");
    const GameObject &panel = *Get("panel")->GetGameObject(), &disc = *Get("disc")->GetGameObject();
    Runtime::Step();
    // The panel spans 5 to 55 across and 5 to 45 down; a hole rounded as far as it goes would shade its corners.
    EXPECT_THAT(At(7, 7), Looks(0xFF0000)) << "the panel's corner";
    EXPECT_THAT(At(53, 43), Looks(0xFF0000));
    EXPECT_THAT(At(2, 2), Looks(0x0000FF)) << "still rounded";
    EXPECT_TRUE(shade->Reveals(panel));
    EXPECT_FALSE(shade->Reveals(disc));

    // The disc spans 58 to 92 both ways.
    shade->Light(Get("disc")->GetGameObject());
    Runtime::Step();
    EXPECT_THAT(At(75, 75), Looks(0xFF0000));
    // The disc's hole has a radius of 17 + 4 = 21 round (75, 75), and this pixel is 25.5 away. A
    // square hole would light it.
    EXPECT_THAT(At(57, 57), Looks(0x0000FF)) << "a round hole round a disc";
    EXPECT_TRUE(shade->Reveals(disc));
    EXPECT_FALSE(shade->Reveals(panel));
}

TEST_F(Drawing, ASpriteStandsUprightKeepsItsShapeAndIsSharpWhenEnlarged) {
    ShowInSquare(R"(<image id="flag"/>)");
    Get<Image>("flag")->SetSprite(Sprite::FromSvg("flag", Flag));
    // The flag is twice as wide as high, so it fills only the rows 25 to 75 of the square. Its
    // green edge takes the first 10 of them, and red meets blue at column 50.
    EXPECT_THAT(At(50, 20), Looks(0));
    EXPECT_THAT(At(50, 30), Looks(0x00FF00));
    EXPECT_THAT(At(48, 60), Looks(0xFF0000));
    EXPECT_THAT(At(51, 60), Looks(0x0000FF));
    EXPECT_THROW(Sprite::FromSvg("sizeless", "<svg/>"), std::runtime_error);
}

TEST_F(Drawing, ADrawingNotDrawnForAWhileLetsGoOfItsOwnTextureAndIsDrawnAgainWhenShown) {
    // Too wide for the atlas, so it has a texture of its own.
    GameObject* flag = Show(R"(<image id="flag" anchor="bottom-left" size="600 300"/>)");
    const SpritePtr sprite = Sprite::FromSvg("flag", Flag);
    Get<Image>("flag")->SetSprite(sprite);
    const RenderTexture frame(1280, 720);
    // Passes both limits, the time and the number of frames, as a texture is let go only when both
    // are exceeded.
    const auto longUndrawn = [&] {
        Runtime::StepFor(Sprite::KeptSeconds + 1);
        for (std::uint64_t drawn = 0; drawn <= Sprite::KeptFrames; ++drawn) Renderer::DrawFrame(frame.Target());
    };
    flag->SetActive(false);
    // Whatever earlier tests left.
    longUndrawn();
    // A baseline, since the count covers all sprites and others may still hold textures.
    const std::size_t before = Sprite::OwnRasterBytes();
    flag->SetActive(true);
    Runtime::Step();
    Renderer::DrawFrame(frame.Target());
    const Bitmap shown = frame.ReadPixels();
    const std::size_t own = Sprite::OwnRasterBytes() - before;
    // At least four bytes for each pixel of the size shown.
    EXPECT_GE(own, std::size_t{600} * 300 * 4);

    flag->SetActive(false);
    // Draws more frames than the limit while no time passes, so only one of the two conditions is
    // met.
    for (std::uint64_t drawn = 0; drawn <= Sprite::KeptFrames; ++drawn) Renderer::DrawFrame(frame.Target());
    EXPECT_EQ(Sprite::OwnRasterBytes(), before + own) << "many frames in a short while keep it";
    Runtime::StepFor(Sprite::KeptSeconds);
    // Letting go happens while a frame is drawn, so time alone would not change the count.
    Renderer::DrawFrame(frame.Target());
    EXPECT_EQ(Sprite::OwnRasterBytes(), before) << "let go after many frames and long enough";

    flag->SetActive(true);
    Runtime::Step();
    Renderer::DrawFrame(frame.Target());
    EXPECT_EQ(Sprite::OwnRasterBytes(), before + own);
    const Bitmap again = frame.ReadPixels();
    EXPECT_TRUE(again.Pixels == shown.Pixels) << "drawn again in the frame that shows it";
    // The image covers the rows 420 to 720, and its green edge ends at 480, so this row meets only
    // the red and blue halves.
    EXPECT_THAT(again.At(150, 620), Looks(0xFF0000));
    EXPECT_THAT(again.At(450, 620), Looks(0x0000FF));

    // One that is held as a texture is kept for as long as it is held, however long it is not drawn.
    DestroyImmediate(flag);
    // A second, smaller raster of the same sprite. After the wait only its bytes are left, so the
    // large one goes although the sprite itself is still alive.
    TexturePtr held = sprite->ToTexture(40);
    longUndrawn();
    EXPECT_EQ(Sprite::OwnRasterBytes(), before + static_cast<std::size_t>(held->Width() * held->Height() * 4));
    held.reset();
    // The limits have long passed, so one frame after the last holder is gone is enough.
    Renderer::DrawFrame(frame.Target());
    EXPECT_EQ(Sprite::OwnRasterBytes(), before);
}

TEST_F(Drawing, ASubtreeOffTheCanvasBecomesAPngWithItsTransparency) {
    GameObject* face =
        Template::FromXml(R"(<node size="64" pos="5000 0"><box anchor="top" height="32" fill="#FF0000 0.5"/></node>)")
            ->Instantiate(nullptr);
    // 64 units on 128 pixels make two pixels per unit, so the upper half ends at row 64. The round
    // trip through PNG must keep red at full strength with alpha at half, not darken it.
    const Bitmap picture = Bitmap::FromPng(Renderer::Capture(*RectTransform::Of(face), 128, 128).ToPng());
    EXPECT_THAT(picture.At(64, 60), Looks(0xFF0000));
    EXPECT_NEAR(picture.At(64, 60)[3], 128, 1);
    EXPECT_EQ(picture.At(64, 68)[3], 0);
    EXPECT_THROW(Bitmap::FromPng("not a picture"), std::runtime_error);
}

TEST_F(Drawing, AScrollFadesItsContentAtEachEdgeBeyondWhichMoreGoesOn) {
    ShowInSquare(R"(<core:scroll><column anchor="top"><box height="300"/></column></core:scroll>)");
    auto* scroll = square->GetComponentInChildren<ScrollView>();
    // White content on black: the red channel tells how far it has faded.
    const auto column = [&](int y) { return static_cast<int>(At(50, y)[0]); };
    Runtime::Step();
    EXPECT_GT(column(2), 250) << "nothing lies above the start";
    EXPECT_GT(column(50), 250);
    EXPECT_LT(column(98), 40) << "more lies below";
    // At the end the fades change sides, as more now lies above and nothing below.
    scroll->ScrollTo(scroll->MaxOffset());
    Runtime::Step();
    EXPECT_LT(column(1), 40);
    EXPECT_GT(column(97), 250);
}

TEST_F(Drawing, ABlurSoftensTheWorldAndTheCanvasBehindItButNotWhatFollows) {
    Renderer::SetWorldPass([](const RenderTarget& target) { target.Clear(0, 0, 0, 1); });
    Show(
        R"(<node><box anchor="top" height="360"/><blur strength="12"/><box anchor="left" width="100" fill="#FF0000"/></node>)");
    const Bitmap screen = Renderer::Screenshot();
    EXPECT_THAT(screen.At(640, 100), Looks(0xFFFFFF));
    // The white box ends at row 360, so the blur mixes it there about evenly with the black world.
    // The red box comes after the blur and stays sharp up to its last column.
    EXPECT_NEAR(screen.At(640, 360)[0], 128, 20);
    EXPECT_THAT(screen.At(640, 600), Looks(0));
    EXPECT_THAT(screen.At(99, 360), Looks(0xFF0000));
}

TEST_F(Drawing, TheWorldIsSparedOnlyUnderSomethingThatHidesAllOfIt) {
    bool hidden = false;
    // The pass runs even when the world is hidden, and asks while the frame is being drawn.
    Renderer::SetWorldPass([&](const RenderTarget&) { hidden = Renderer::IsWorldHidden(); });
    const RenderTexture frame(128, 72);
    const std::pair<std::string, bool> cases[] = {
        {R"(<box/>)", true},
        {R"(<image sprite="backdrop_deep" cover="true"/>)", true},
        {R"(<image sprite="backdrop_deep"/>)", false},
        {R"(<image sprite="icon_fish" cover="true"/>)", false},
        {R"(<box margin="0 0 0 2"/>)", false},
        {R"(<box fill="white white 0.5"/>)", false},
        {R"(<group alpha="0.9"><box/></group>)", false},
        {R"(<blur/>)", false},
    };
    for (const auto& [xml, hides] : cases) {
        GameObject* root = Show(xml);
        Renderer::DrawFrame(frame.Target());
        EXPECT_EQ(hidden, hides) << xml;
        // A root left behind would go on covering the world in the next cases.
        DestroyImmediate(root);
    }

    Show("<blur/>");
    Renderer::DrawFrame(frame.Target());
    // No time passes between the two frames, so the second reuses the first one's blur and needs
    // no world. After 0.2 seconds the blur is too old and the world is needed again.
    Renderer::DrawFrame(frame.Target());
    EXPECT_TRUE(hidden) << "a fresh blur is used again";
    Runtime::StepFor(0.2f);
    Renderer::DrawFrame(frame.Target());
    EXPECT_FALSE(hidden);
}

TEST_F(Drawing, ProgramsMadeReadyBetweenFramesLeaveNoMark) {
    Show(R"(<box fill="#FF0000"/>)");
    const RenderTexture frame(128, 72);
    // Enough frames for every program, whichever were made ready before.
    for (int drawn = 0; drawn < 16; ++drawn) {
        Renderer::DrawFrame(frame.Target());
        const Bitmap picture = frame.Target().ReadPixels();
        // Checks the bottom left corner, where anything drawn into the target while making
        // programs ready would show.
        EXPECT_THAT(picture.At(0, picture.Height - 1), Looks(0xFF0000)) << "after frame " << drawn;
        EXPECT_THAT(picture.At(1, picture.Height - 2), Looks(0xFF0000)) << "after frame " << drawn;
    }
    // False means that no program was left to make ready.
    EXPECT_FALSE(Batcher::WarmUp(frame.Target()));
}

TEST_F(Drawing, AScreenOfBoxesAndTextsIsOneDrawCall) {
    std::string cells;
    for (int i = 0; i < 60; ++i)
        cells += fmt::format(
            R"(<box radius="12" border="2 #000000" shadow="4 #000000"><text outline="2 #000000" text="魚 {}"/></box>)",
            i);
    Show(R"(<grid columns="10" gap="8">)" + cells + "</grid>");
    const RenderTexture frame(1280, 720);
    // Rounded corners, borders, shadows and outlined texts must all fit one batch; anything that
    // needs a state change between cells raises the count.
    EXPECT_EQ(Renderer::DrawFrame(frame.Target()), 1);
}

TEST(HostDeathTest, WithNoDisplayItSaysWhatToDoAndFails) {
    // This style runs the test binary again for the child instead of only forking, so the child
    // does not inherit the state of this process's threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto runWithoutDisplay = [] {
        // Happens only in the child, so later tests keep their environment.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}) unsetenv(name);
        // Leaves with the host's own result as exit code, without running exit handlers or
        // destructors of statics.
        std::_Exit(Host::Run({.Title = "Game"}, [] { Runtime::Quit(); }));
    };
    EXPECT_EXIT(runWithoutDisplay(), testing::ExitedWithCode(1), "Game cannot start. There is no display.*DISPLAY");
}

}  // namespace
}  // namespace Engine
