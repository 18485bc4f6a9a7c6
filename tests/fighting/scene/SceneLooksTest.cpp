/*
 * Plays catches through FishingSet, saves pictures of their moments, and checks that the named
 * objects are in view and the drawing cost within budget. The fixture gives each test its own
 * driver and scene, and the parameterised tests repeat for each outing. Scene pictures are not
 * compared with stored ones; only the species test compares pixels, and it does so among the
 * species themselves.
 */
#include <gtest/gtest.h>

#include <set>

#include "MasterData/GearTables.h"
#include "engine/host/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldRenderer.h"
#include "fighting/scene/SceneEffects.h"
#include "tests/fighting/scene/FishingSet.h"
#include "tests/support/Driver.h"

namespace Lurewick::Fighting {
namespace {

using MasterData::SkyboxType;

struct Outing {
    const char* map;
    SkyboxType sky;
    const char* gear;
    const char* fish;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Outing.
// Without it the parameter would be printed as raw bytes, here mostly pointer values that say
// nothing about the map.
void PrintTo(const Outing& outing, std::ostream* out) { *out << outing.map; }

// Serves both TEST_P and TEST_F. The TEST_F cases have no parameter, so they must not call
// GetParam().
class SceneLooks : public ::testing::TestWithParam<Outing> {
protected:
    void Photograph(const std::string& name) {
        // Both limits are inclusive: 45 draw calls pass and 46 fail. A failed expectation does not
        // stop the test, so the later pictures are still taken, and the name tells which one went
        // over.
        constexpr int MostDrawCalls = 45, MostTriangles = 9000;
        player.Screenshot("scene_" + name);
        Renderer::Screenshot();
        EXPECT_LE(WorldRenderer::LastFrame().DrawCalls, MostDrawCalls) << name;
        EXPECT_LE(WorldRenderer::LastFrame().Triangles, MostTriangles) << name;
    }

    static bool IsInView(const Transform* object) {
        const Vector3 point = Camera::Main()->WorldToViewportPoint(object->Position());
        // The point must lie in front of the camera and between 0.05 and 0.95 of the screen on
        // both axes; x = 0.96 is 0.46 from the middle and fails. Only the object's position is
        // tested, so a large object may still reach past the edge.
        return point.z > 0 && std::abs(point.x - 0.5f) < 0.45f && std::abs(point.y - 0.5f) < 0.45f;
    }

    // Declared before the set, so the driver is constructed before the scene and outlives it.
    Testing::Driver player;
    FishingSet set;
};

TEST_P(SceneLooks, EveryMomentOfACatchIsInViewAndWithinBudget) {
    const auto [map, sky, gear, species] = GetParam();
    // The number after the prefix keeps the pictures of one outing in order, as in
    // "lwk_episode01_Basic01_1_ready".
    const std::string prefix = std::string(map) + "_" + EnumName(sky) + "_";
    set.GetReady(map, sky, gear);
    Photograph(prefix + "1_ready");
    EXPECT_TRUE(IsInView(set.rod->GetLineBone()));
    for (int rival = 0; rival < 3; rival++) EXPECT_TRUE(IsInView(set.environment->Boat->GetRivalBoat(rival)));

    set.Throw();
    Runtime::StepFor(1.1f);
    Photograph(prefix + "2_cast");
    EXPECT_TRUE(IsInView(set.rod->LureSystem->GetTransform()));

    set.AwaitSplash();
    set.Hook(species);
    set.rod->PlayPull();
    set.rod->SetTension(0.6f);
    set.environment->SpawnWaterSpray(set.fish->GetTransform());
    Runtime::StepFor(1.5f);
    Photograph(prefix + "3_fight");
    EXPECT_TRUE(IsInView(set.fish->RootBone()));

    set.fish->Jump();
    Runtime::StepFor(0.35f);
    Photograph(prefix + "4_jump");
    // Height is checked here instead of the view: the root bone has to be more than 1 above zero,
    // 0.35 into the jump.
    EXPECT_GT(set.fish->RootBone()->Position().y, 1);

    Runtime::StepFor(1);
    set.Leap();
    set.environment->GetOrAddComponent<WaterSplashOnCamera>()->ActiveSplash();
    Runtime::StepFor(0.5f);
    Photograph(prefix + "5_landing");
    EXPECT_TRUE(IsInView(set.fish->RootBone()));

    // Taken away before the ruler picture, so that the splash put on the camera for the landing
    // does not carry over into it.
    set.environment->GetComponent<WaterSplashOnCamera>()->DestroySplash();
    set.Measure();
    Runtime::StepFor(1.5f);
    Photograph(prefix + "6_ruler");
    // The fish lies at the middle of the board whatever its length; the longest reach beyond the screen at both ends.
    EXPECT_TRUE(IsInView(set.fish->RootBone()));
}

TEST_P(SceneLooks, AnExtraCatchSlidesOffTheRulerToItsSideAndStaysThere) {
    const auto [map, sky, gear, species] = GetParam();
    set.GetReady(map, sky, gear);
    set.Throw();
    Runtime::StepFor(1.1f);
    set.AwaitSplash();
    set.Hook(species);
    set.Leap();
    set.Measure();
    // A 4:3 screen, narrower than the 16:9 one put back at the end. The size is set through a
    // static call, so it would otherwise outlast this test.
    Engine::Screen::SetPixelSize(1024, 768);
    // Each lays it on the ruler again and sends it off to a side of its own choosing, until both sides have been seen.
    std::set<float> sides;
    // At least four passes run. If they all went to one side, more follow until the other side
    // turns up or 40 have been made.
    for (int pass = 0; pass < 4 || (sides.size() < 2 && pass < 40); ++pass) {
        set.fish->SuccessReadySubFish();
        // Read before any frame runs, since the side on which the fish starts tells where it must
        // come to rest. An x of exactly 0 counts as the positive side.
        const float side = set.fish->GetTransform()->LocalPosition().x < 0 ? -1 : 1;
        Runtime::StepFor(2.2f);
        const Transform* fish = set.fish->GetTransform();
        EXPECT_TRUE(fish->GetGameObject()->IsActiveInHierarchy()) << "pass " << pass;
        EXPECT_FLOAT_EQ(fish->LocalPosition().x, side * 2.5f) << "pass " << pass;
        // The dot product of two unit quaternions is the cosine of half the angle between them, so
        // 0.9999 allows about 1.6 degrees. The absolute value is needed because q and -q are the
        // same rotation.
        EXPECT_GT(std::abs(glm::dot(fish->LocalRotation(), Euler({0, 0, -side * 179}))), 0.9999f) << "pass " << pass;
        sides.insert(side);
    }
    EXPECT_EQ(sides.size(), 2u) << "four passes went one way";
    Photograph(std::string(map) + "_7_extra_catch_4x3");
    Engine::Screen::SetPixelSize(1280, 720);
}

// Four outings with two TEST_P bodies make eight runs. Map, sky, gear and fish all change
// together, so the combinations between them are not covered.
INSTANTIATE_TEST_SUITE_P(
    Maps, SceneLooks,
    ::testing::Values(Outing{"lwk_episode01", SkyboxType::Basic01, "lwk_gear_harbour_medium", "lwk_fish_yellowtail"},
                      Outing{"lwk_episode02", SkyboxType::Basic02, "lwk_gear_jaguar_large", "lwk_fish_mahi_mahi"},
                      Outing{"lwk_episode03", SkyboxType::Basic03, "lwk_gear_corvant_special",
                             "lwk_fish_striped_marlin"},
                      Outing{"lwk_episode04", SkyboxType::Basic04, "lwk_gear_swift_small", "lwk_fish_herring"}));

TEST_F(SceneLooks, HomeTheDroneAndTheOtherSkies) {
    set.Await(set.environment->InitializeAsync("lwk_episode00", SkyboxType::Basic01));
    set.environment->SetupHome();
    Runtime::StepFor(1);
    Photograph("home");

    set.Await(set.environment->InitializeAsync("lwk_episode02", SkyboxType::Basic02));
    set.environment->SetupInGameEnvironment();
    set.environment->CameraController->PlayDrone();
    Runtime::StepFor(3);
    // Saved through the driver directly, so the budget in Photograph() is not applied to the
    // drone's view.
    player.Screenshot("scene_drone");

    set.Await(set.environment->LoadBoatAsync());
    set.environment->SetupInGame();
    set.environment->InitDrone();
    set.environment->SetShowDrone(true);
    Runtime::StepFor(0.5f);
    Photograph("entry");

    for (const auto& [map, sky] :
         {std::pair{"lwk_episode01", SkyboxType::Cloud01}, std::pair{"lwk_episode03", SkyboxType::Dawn01},
          std::pair{"lwk_episode02", SkyboxType::Nightfall01}}) {
        // Clears the gear of the previous pass before GetReady() loads it again. On the first pass
        // this test has not loaded any rod yet.
        set.rod->Unload();
        set.GetReady(map, sky);
        Photograph("sky_" + EnumName(sky));
    }
    // Both sizes keep the height of 720 and change only the width, to 4:3 and 20:9. The scene is
    // still the last one of the loop above.
    for (const auto& [width, height] : {std::pair{960, 720}, std::pair{1600, 720}}) {
        Screen::SetPixelSize(width, height);
        Photograph("width_" + std::to_string(width));
    }
}

TEST_F(SceneLooks, EverySpeciesHasAPictureOfItsOwn) {
    constexpr int Width = 320, Height = 170, Columns = 6;
    GameObject* stage = GameObject::Create("Stage");
    stage->AddComponent<Stage>();
    auto* camera = GameObject::Create("Camera", stage->GetTransform())->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({-6, 0.1f, 0});
    camera->GetTransform()->SetEulerAngles({0, 90, 0});
    camera->FieldOfView = 15;
    camera->Background = Color::Hex(0x14385A);
    camera->TargetTexture = std::make_shared<RenderTexture>(Width, Height);

    // Must equal the camera's background. The set starts with a picture of nothing but this
    // colour, so a species that draws nothing fails just like one that looks the same as another.
    constexpr Bitmap::Pixel Ground{0x14, 0x38, 0x5A, 255};
    std::set<std::vector<Bitmap::Pixel>> pictures{Bitmap(Width, Height, Ground).Pixels};
    // The cells after the last species show the same sea as the others.
    Bitmap sheet(Width * Columns, Height * 6, Ground);
    // Draw() is given this small target, but the picture is read from the camera's own texture.
    const RenderTexture screen(16, 16);
    int index = 0;
    for (const auto* row : MasterData::Fish::Manager) {
        GameObject* model = Template::Get("Fish/" + row->ModelName)->Instantiate(stage->GetTransform());
        Runtime::StepFor(0.4f);
        WorldRenderer::Draw(screen.Target());
        const Bitmap picture = camera->TargetTexture->ReadPixels();
        EXPECT_TRUE(pictures.insert(picture.Pixels).second) << row->ModelName;
        // The sheet has 6 by 6 cells. Species beyond the 36th are still compared, but not copied.
        for (int y = 0; y < Height && index < Columns * 6; y++) {
            // Copies one row of pixels into the cell. Index 8 is column 2 of row 1, so its picture
            // starts at x = 640, y = 170.
            std::copy_n(&picture.At(0, y), Width, &sheet.At(index % Columns * Width, index / Columns * Height + y));
        }
        index++;
        // Removed at once, so that the next picture does not show two models.
        DestroyImmediate(model);
    }
    sheet.SavePng("build/screenshots/scene_species.png");
}

}  // namespace
}  // namespace Lurewick::Fighting
