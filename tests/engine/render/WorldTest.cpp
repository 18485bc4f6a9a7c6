/*
 * Checks shapes, cameras, skinning, shot blending, particles and trails by measuring meshes and
 * reading back drawn pixels. The shape tests build a mesh from markup and need no scene. The World
 * tests load objects from markup under one root, advance the run by frames, and look for red at
 * points where the camera says an object should appear.
 */
#include <gmock/gmock.h>

#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeLibrary.h"
#include "tests/support/ScreenTest.h"

namespace Engine {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

std::shared_ptr<const Mesh> Build(const std::string& elements, const std::string& parameters = {}) {
    ShapeLibrary library;
    library.Add(Markup::Parse("<shapes><shape name='it' wide='1'>\n" + elements + "</shape></shapes>", "test.shapes"));
    return library.Build("it", parameters);
}

/// Positive for a closed mesh whose faces all look outwards.
float Volume(const Mesh& mesh) {
    float volume = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto corner = [&](int at) { return mesh.vertices[mesh.indices[i + at]].position; };
        // Adds the signed volume of the tetrahedron between the origin and this triangle. Parts
        // outside the solid cancel out, so the origin need not lie within it; a face turned
        // inwards would lower the sum.
        volume += glm::dot(corner(0), glm::cross(corner(1), corner(2))) / 6;
    }
    return volume;
}

TEST(Shapes, SolidsAreClosedAndFaceOutwards) {
    // The volumes can be worked out by hand. The box is 2 * 3 * 4 = 24, and three unit boxes with
    // their mirror images make 6. The L-shaped prism has area 3 in either direction of its
    // outline. A lathe with four sides is a square of area 2, times height 5. The coarse sphere is
    // an octahedron of 4/3.
    const std::pair<const char*, float> cases[] = {
        {"<box size='$wide 3 4' rot='10 20 30'/>", 24},
        {"<box at='3 0 0' mirror='true' repeat='3' step='0 2 0'/>", 6},
        {"<prism outline='0 0, 2 0, 2 1, 1 1, 1 2, 0 2'/>", 3},
        {"<prism outline='0 2, 1 2, 1 1, 2 1, 2 0, 0 0'/>", 3},
        {"<lathe sides='4' profile='0 0, 1 0, 1 5, 0 5'/>", 10},
        {"<sphere sides='4' rings='2' smooth='true'/>", 4.f / 3},
        {"<tube path='0 0 0, 0 0 3' radius='1 0'/>", 2},
    };
    for (const auto& [elements, volume] : cases)
        EXPECT_NEAR(Volume(*Build(elements, "wide=2")), volume, 1e-3f) << elements;
}

TEST(Shapes, AFaultNamesItsFileAndLine) {
    // The shape using itself is among the faults, since building it would never end.
    for (const char* faulty : {"<blob/>", "<box colour='#FFFFFF'/>", "<box size='$tall'/>", "<box at='1 x 2'/>",
                               "<lathe profile='1 2 3'/>", "<use shape='it'/>", "<use shape='it' tall='1'/>"}) {
        EXPECT_THAT([&] { Build(faulty); }, ThrowsMessage<ContentError>(HasSubstr("test.shapes:2"))) << faulty;
    }
}

class World : public Testing::ScreenTest {
protected:
    template <class T = Transform>
    T* Find(const char* name) {
        return root->FindDescendant(name)->GetComponent<T>();
    }
    void Load(const std::string& objects) {
        // A single root holds everything loaded, so a name is looked up from there and one call
        // can remove the whole scene.
        root = Template::FromXml("<object>" + objects + "</object>")->Instantiate(nullptr)->GetTransform();
        player.Step();
    }
    static bool IsRed(const Bitmap& picture, Vector2 point) {
        // Screen points count up from the bottom and picture rows down from the top, so a y of 0
        // reads the last row. The loose limits leave room for shading while still ruling out white
        // or grey.
        const auto pixel = picture.At(int(point.x), picture.Height - 1 - int(point.y));
        return pixel[0] > 100 && pixel[2] < 40;
    }

    Ref<Transform> root;
};

TEST_F(World, AMeshIsDrawnWhereItsPointIsSaidToBeAtAnyShapeOfScreen) {
    Load(R"(<camera position="1 2 -3" rotation="10 20 0"/>
            <mesh name="cone" shape="cone" position="6 0 5" values="_Color=#FF0000"/>)");
    for (const auto& [width, height] : {std::pair{1280, 720}, {1280, 960}, {1600, 720}}) {
        Screen::SetPixelSize(width, height);
        // The cone stands to the right of the view, so its own point must be red and the middle of
        // the screen must not be, whatever the proportions.
        const Vector3 world = Find("cone")->Position() + VectorUp * 0.3f,
                      point = Camera::Main()->WorldToScreenPoint(world);
        EXPECT_GT(point.x, Screen::Width() / 2);
        EXPECT_LT(glm::distance(Camera::Main()->ScreenToWorldPoint(point), world), 1e-3f);
        const Bitmap picture = Renderer::Screenshot();
        EXPECT_TRUE(IsRed(picture, point));
        EXPECT_FALSE(IsRed(picture, Screen::Size() / 2.f));
    }
}

TEST_F(World, AStageIsSeenByItsOwnCameraAloneWhateverItsScale) {
    Load(R"(<camera position="0 0 -4"/>
            <stage scale="0.01"><camera name="own" position="0 0.3 -4"/><mesh shape="cone" values="_Color=#FF0000"/></stage>)");
    // The test keeps the same texture it hands to the camera, so it can read what that camera
    // drew.
    const auto texture = Find<Camera>("own")->TargetTexture = std::make_shared<RenderTexture>(64, 64);
    // The main camera looks along almost the same line from the same distance, yet must not see
    // what belongs to the stage.
    EXPECT_FALSE(IsRed(Renderer::Screenshot(), {640, 361}));
    EXPECT_TRUE(IsRed(texture->ReadPixels(), {32, 32}));
    // Where nothing is drawn, the texture stays fully transparent.
    EXPECT_EQ(texture->ReadPixels().At(1, 1)[3], 0);
}

TEST_F(World, ACameraSmoothsEdgesOnlyWhenAskedTo) {
    // Rows across the slanting left edge of a red square on black: a smoothed edge has a pixel partly covered.
    const auto partlyCovered = [&](const std::string& camera) {
        Load(camera + R"(<mesh shape="pane" position="0 0 3" rotation="0 0 20" values="_Color=#FF0000"/>)");
        const Bitmap picture = Renderer::Screenshot();
        int rows = 0;
        for (int y = 300; y < 420; ++y) {
            // Walks in from the left to the first pixel that is not black and compares it with the
            // one three further on, inside the square. An edge of 100 beside 255 is below 191 and
            // counts as partly covered. Stopping four short of the width keeps x + 3 within the
            // row.
            int x = 0;
            while (x < picture.Width - 4 && picture.At(x, y)[0] < 8) ++x;
            rows += x < picture.Width - 4 && picture.At(x, y)[0] < picture.At(x + 3, y)[0] * 3 / 4;
        }
        // The helper runs twice, and the first camera and square must be gone before the second
        // scene loads.
        DestroyImmediate(root->GetGameObject());
        return rows;
    };
    // 120 rows are looked at, so smoothing has to show in more than half of them.
    EXPECT_GT(partlyCovered(R"(<camera background="#000000" smooth="true"/>)"), 60);
    EXPECT_LT(partlyCovered(R"(<camera background="#000000"/>)"), 6);
}

TEST_F(World, BonesCarryTheirVerticesFromTheRestPose) {
    Load(R"(<camera position="0 0 -8"/><object name="bone" position="0 5 0" rotation="0 0 40"/>
            <skinned shape="cone" bones="bone" values="_Color=#FF0000"/>)");
    const auto shows = [](Vector3 world) {
        return IsRed(Renderer::Screenshot(), Camera::Main()->WorldToScreenPoint(world));
    };
    // The bone starts moved and turned, but that is its rest pose and must not shift the cone.
    // Only the later move by 3 in x carries the vertices along.
    EXPECT_TRUE(shows({0, 0.3f, 0}));
    Find("bone")->SetLocalPosition({3, 5, 0});
    EXPECT_TRUE(shows({3, 0.3f, 0}));
    EXPECT_FALSE(shows({0, 0.3f, 0}));
}

TEST_F(World, TheNewestShotWinsAndTheBrainBlendsToIt) {
    Load(R"(<camera with="CameraBrain"/><shot name="first" fov="40" blend="0"/>
            <shot name="second" position="10 0 0" fov="60" blend="1" active="false"/>)");
    const Camera* camera = Camera::Main();
    Find("second")->SetActive(true);
    Runtime::StepFor(0.5f);
    // Half of the one-second blend has passed: x is midway between 0 and 10, the field of view
    // midway between 40 and 60.
    EXPECT_NEAR(camera->GetTransform()->Position().x, 5, 0.3f);
    EXPECT_NEAR(camera->FieldOfView, 50, 0.6f);

    Find<VirtualCamera>("second")->LookAt = Find("first");
    // Brings the total to 1.1 seconds, past the blend. From x = 10 the first shot lies towards
    // negative x.
    Runtime::StepFor(0.6f);
    EXPECT_NEAR(camera->GetTransform()->Forward().x, -1, 1e-3f);
    Find("second")->SetActive(false);
    // The first shot has a blend of 0, so a single frame is enough to be back at exactly 40.
    player.Step();
    EXPECT_EQ(camera->FieldOfView, 40);
}

TEST_F(World, ParticlesPlayWithTheirChildrenDieOutAndShowOnACanvas) {
    auto* effect =
        Show(
            R"(<particles size="10 10" autoplay="false" burst="3" duration="0.1" life="1" grain="80" shape="Disc" colors="#FF0000">
                             <particles name="child" autoplay="false" loop="true" rate="10" life="0.5"/>
                           </particles>)")
            ->GetComponent<ParticleSystem>();
    const auto* child = effect->GetTransform()->Find("child")->GetComponent<ParticleSystem>();
    EXPECT_FALSE(effect->IsPlaying());
    effect->Play();
    Runtime::StepFor(0.3f);
    EXPECT_EQ(effect->ParticleCount(), 3);
    EXPECT_TRUE(IsRed(Renderer::Screenshot(), {665, 360}));

    Runtime::StepFor(1);
    EXPECT_FALSE(effect->IsPlaying());
    // The burst has died after its life of 1 second, but the child loops on: 10 a second living
    // 0.5 seconds makes about 5.
    EXPECT_NEAR(child->ParticleCount(), 5, 1);
    effect->Stop();
    // Stopping the parent stops the child as well, and 0.6 seconds outlast its last particles.
    Runtime::StepFor(0.6f);
    EXPECT_FALSE(child->IsPlaying());
}

TEST_F(World, ATrailDoesNotBridgeAJumpMadeWhileItWasOff) {
    Load(R"(<trail name="trail" seconds="1"/>)");
    auto* trail = Find<TrailRenderer>("trail");
    // The jump from 1 to 50 happens while the trail is off, and drawing resumes at 51.
    for (const auto& [x, emitting] : {std::pair{1.f, true}, {50.f, false}, {51.f, true}, {52.f, true}}) {
        trail->Emitting = emitting;
        trail->GetTransform()->SetPosition({x, 0, 0});
        player.Step();
    }
    std::vector<MeshVertex> corners;
    trail->BuildQuads({}, corners);
    // Two quads of four corners, for 0 to 1 and 51 to 52. A bridge over the gap would add a third.
    EXPECT_EQ(corners.size(), 8u);
    trail->Emitting = false;
    Runtime::StepFor(1.1f);
    EXPECT_EQ(trail->PositionCount(), 0);
}

}  // namespace
}  // namespace Engine
