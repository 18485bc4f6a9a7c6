/*
 * Runs the fishing scene in simulated time and checks what a player would see of it: scenery,
 * gear, line, fish, birds, camera and fades. Tests bring the scene to a stage by calling shared
 * steps in a fixed order, GetReady, Throw, AwaitSplash and Hook, and a multi-catch goes on through
 * Leap and Measure. Between the steps, time moves when the test advances it, by single frames, for
 * a set span or until a condition holds, and the time that last form returns is itself compared
 * with the expected duration. Coroutines and loads are awaited the same way, so waits and
 * animations can be checked to within fractions of a second.
 */
#include <gmock/gmock.h>

#include "MasterData/GearTables.h"
#include "engine/animation/Animator.h"
#include "engine/core/Json.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Random.h"
#include "engine/reactive/Broker.h"
#include "engine/render/Effects.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "fighting/scene/BirdFlock.h"
#include "fighting/scene/FadeController.h"
#include "fighting/scene/FightingSettings.h"
#include "fighting/scene/SceneCameras.h"
#include "fighting/scene/SceneEffects.h"
#include "tests/fighting/scene/FishingSet.h"
#include "tests/support/Driver.h"

namespace Lurewick::Fighting {
namespace {

using MasterData::SkyboxType;

// The tolerance comes first and the expected point second. It bounds the straight-line distance,
// not the gap on each axis, and a NaN in either point fails the match because the comparison is
// then false.
MATCHER_P2(IsWithin, tolerance, expected, "") { return glm::distance(arg, expected) <= tolerance; }

// GoogleTest derives a class from this fixture for each test, so protected bases are enough for
// the test bodies to reach the scene objects and the steps.
class FishingScene : public ::testing::Test, protected Testing::Driver, protected FishingSet {
protected:
    // Leaves the lure on the water, ready for Hook. Tests that look at the flight itself make the
    // three calls on their own.
    void Cast() {
        GetReady();
        Throw();
        AwaitSplash();
    }

    /// How far the middle of the free line hangs below the straight way to the lure.
    float Sag() const {
        const auto& points = line->GetParticlePositions();
        // Particle 6 is taken as the rod's tip and particle 11 as the middle, so the rope needs at
        // least 12 particles.
        const Vector3 tip = points[6], middle = points[11], lure = points.back();
        // The height of the straight way is read at the middle's z. With the tip at y 3, z 0, the
        // lure at y 0, z 20 and the middle at y 1, z 10, the way is at 1.5 and the sag is 0.5. A
        // line that bows upward gives a negative value.
        return Lerp(tip.y, lure.y, InverseLerp(tip.z, lure.z, middle.z)) - middle.y;
    }
};

TEST_F(FishingScene, AMapKeepsItsSkyButAFailedLoadIsTriedAgain) {
    Await(environment->InitializeAsync("lwk_episode01", SkyboxType::Dawn01));
    const auto dawn = RenderSettings::Current().Sky;
    // The map name is the same as before, so the different sky asked for here must not replace the
    // first.
    Await(environment->InitializeAsync("lwk_episode01", SkyboxType::Basic01));
    EXPECT_EQ(RenderSettings::Current().Sky, dawn);

    ExpectError("None.mat");
    EXPECT_ANY_THROW(Await(environment->InitializeAsync("lwk_episode02", SkyboxType::None)));
    // The same map name as the failed load. Had the failure been remembered as a loaded map, this
    // call would keep the old sky.
    Await(environment->InitializeAsync("lwk_episode02", SkyboxType::Basic02));
    EXPECT_NE(RenderSettings::Current().Sky, dawn);
    Runtime::Step();
    // Two maps have loaded and one load has failed by now, yet a single scenery may remain under
    // the environment.
    EXPECT_EQ(environment->GetComponentsInChildren<Scenery>(true).size(), 1u);
}

TEST_F(FishingScene, TheSettingsAssetTunesTheAreaAndTheFish) {
    // Every key of the asset is a field, or a designer's change would be dropped without a word.
    const auto keysOf = [](const JsonValue& object) {
        // Keys are flattened to two levels, a section followed by its fields as "section.field".
        // Anything nested deeper is not compared.
        std::vector<std::string> keys;
        for (const JsonValue& member : object.Members()) {
            keys.push_back(member.Key());
            for (const JsonValue& field : member.Members()) keys.push_back(member.Key() + "." + field.Key());
        }
        return keys;
    };
    const FightingSettings shipped = FightingSettings::Read();
    // The lists are compared in order, so the asset must also name its keys in the sequence in
    // which ToJson writes them.
    EXPECT_EQ(keysOf(JsonValue::Parse(Catalog::Get<TextAsset>("FightingSettings")->Text)),
              keysOf(JsonValue::Parse(ToJson(shipped))));
    EXPECT_EQ(Resolve<FishingArea::Settings>().Gravity, shipped._fishingAreaSettings.Gravity)
        << "the world binds the asset as it spawns";

    // Changes go into a copy, and installing it must reach both ways of reading settings: the
    // resolved binding and the fish controller's static accessor.
    FightingSettings tuned = shipped;
    tuned._fishingAreaSettings.Gravity = 30;
    tuned._fishSettings.LandingFishSpace = 0.4f;
    tuned.InstallBindings();
    EXPECT_EQ(Resolve<FishingArea::Settings>().Gravity, 30);
    EXPECT_EQ(FightingFishController::CurrentSettings().LandingFishSpace, 0.4f);
}

TEST_F(FishingScene, EverySkyShapeAndRowOfGearLoads) {
    for (const auto& shape : ShapeLibrary::Shared().Names()) {
        EXPECT_GT(ShapeLibrary::Shared().Build(shape)->TriangleCount(), 0) << shape;
    }
    for (SkyboxType sky : EnumValues<SkyboxType>() | std::views::drop(1)) {
        // A map that is already loaded keeps its sky, so neighbouring values must name different
        // maps or the later sky would not be loaded at all. Odd values go to episode01 and even
        // ones to episode02.
        Await(environment->InitializeAsync(ToInt(sky) % 2 ? "lwk_episode01" : "lwk_episode02", sky));
    }
    // Rows may share a resource name; the set loads each name once.
    std::set<std::string> names;
    for (const auto* row : MasterData::Gear::Manager) names.insert(row->ResourceName);
    for (const auto& name : names) {
        rod->Unload();
        Await(rod->LoadAsync(name));
        for (auto* mesh : environment->rodAnchor->GetComponentsInChildren<MeshRenderer>(true))
            EXPECT_TRUE(mesh->GetMesh());
        // The line that belongs to a rod is found under the rod's resource name with a "d" added.
        EXPECT_TRUE(Template::Find("Gear/Line/" + name + "d")) << name;
    }
}

TEST_F(FishingScene, TheAreaClampsToItsTrapezoidAndReportsOnlySideHits) {
    area->near = {2, 0, 10};
    area->far = {8, 0, 18};
    // The new corners are set before UpdateArea, which runs before Clamp is asked.
    area->UpdateArea();
    // Beyond the far edge, z comes back to 18 while x and y stay. Being too far out does not count
    // as a side hit, hence false.
    EXPECT_EQ(area->Clamp({1, -1, 30}), std::pair(Vector3(1, -1, 18), false));
    EXPECT_EQ(area->Clamp({-9, 0, 15}), std::pair(Vector3(-5, 0, 15), true));
    // z is first brought up to the near edge at 10, where the area reaches x 2, so x 3 is outside
    // and counts as a side hit.
    EXPECT_EQ(area->Clamp({3, 0, 0}), std::pair(Vector3(2, 0, 10), true));
}

TEST_F(FishingScene, OneWaterEffectShowsAtATimeAndEachFollowsOnItsOwnAxes) {
    GetReady();
    environment->DespawnWaterSpray();
    EXPECT_FALSE(environment->WaterSpray) << "nothing to take away";

    const Ref<Transform> target = GameObject::Create("target")->GetTransform();
    target->SetPosition({1, 2, 3});
    environment->SpawnWaterReady({0, 40, 0});
    const Ref<Transform> ring = environment->WaterSpray;
    // The requested y of 40 is not what is compared later; the height the ring really took is.
    const float height = ring->Position().y;
    environment->SpawnWaterReady({4, 40, 5});
    EXPECT_EQ(environment->WaterSpray->Position(), Vector3(4, height, 5)) << "the ring keeps its own height";

    environment->SpawnWaterJump(target);
    // The old effect may be destroyed or just switched off; either passes. The same holds for the
    // jump below.
    EXPECT_FALSE(ring && ring->GetGameObject()->IsActiveSelf()) << "the ring made way";
    const Ref<Transform> jump = environment->WaterSpray;
    const float jumpHeight = jump->Position().y;
    target->SetPosition({-6, 9, 12});
    // Following happens during a frame, so the target's move shows after a step. The target's y of
    // 9 must not carry over.
    Runtime::Step();
    EXPECT_EQ(jump->Position(), Vector3(-6, jumpHeight, 12));

    environment->SpawnWaterSpray(target);
    EXPECT_FALSE(jump && jump->GetGameObject()->IsActiveSelf());
    environment->DespawnWaterSpray();
    EXPECT_FALSE(environment->WaterSpray);
}

TEST_F(FishingScene, TheLureFliesToItsPointAndTheLineSagsThenStraightens) {
    GetReady();
    const double start = Time::Elapsed();
    Throw();
    EXPECT_GE(Time::Elapsed() - start, 0.4);
    Runtime::StepFor(0.8f);
    EXPECT_GT(rod->LureSystem->GetTransform()->Position().y, rod->GetLineBone()->Position().y);
    // In flight the line bows above the straight way, which makes the sag negative.
    EXPECT_LT(Sag(), 0);

    AwaitSplash();
    EXPECT_THAT(rod->LureSystem->GetTransform()->Position(), IsWithin(0.05f, area->LureArriveWorldPosition()));
    Runtime::StepFor(1);
    EXPECT_EQ(line->GetCurrentState(), "Fighting");
    EXPECT_EQ(line->GetLineRenderer()->PositionCount(), 16);
    const float slack = Sag();
    EXPECT_GT(slack, 0.5f);
    // The second number is the share of the untensioned slack that must remain. With a slack of
    // 0.8, tension 0.05 should leave 0.4 and 0.2 should leave none; 0.31 shows that more tension
    // does not bend the line the other way.
    for (const auto& [tension, share] : {std::pair{0.05f, 0.5f}, {0.2f, 0.f}, {0.31f, 0.f}}) {
        rod->SetTension(tension);
        Runtime::Step();
        EXPECT_NEAR(Sag(), slack * share, 0.05f) << tension;
    }
}

TEST_F(FishingScene, TheLuresTrailStreamsFromTheHookedFishUntilTheLureIsMadeReady) {
    GetReady();
    const auto* trail = rod->LureSystem->GetTransform()->FindDescendant("LureTrail")->GetComponent<ParticleSystem>();
    // An assertion that stops the test, since the pointer is used from here on.
    ASSERT_TRUE(trail && trail->Loops());
    EXPECT_FALSE(trail->IsEmitting());
    Throw();
    AwaitSplash();
    Hook();
    // The trail sits below the lure, so it travels with it when the lure becomes a child of the
    // fish's mouth.
    EXPECT_EQ(rod->LureSystem->GetTransform()->Parent(), fish->MouthTransform());
    EXPECT_TRUE(trail->IsEmitting()) << "hooking only moves the lure";
    rod->Initialize();
    EXPECT_FALSE(trail->IsEmitting());
}

TEST_F(FishingScene, AThrowWithoutSwingOrDistanceLandsAtOnce) {
    GetReady();
    const Vector3 tip = rod->GetLineBone()->Position();
    // The first case has no swing, as the ready and fire positions coincide. The second has a
    // swing but its goal is the tip, so there is no distance to cover. Both leave a zero-length
    // vector, where dividing by the length would give NaN.
    for (const auto& [swing, goal] : {std::pair{Vector3(0), Vector3(0, 0, 20)}, {VectorForward, tip}}) {
        // The signal is still set from the previous pass; without the reset the wait below would
        // end before the second throw landed.
        line->RopeLandingSignal.Set(false);
        line->SetThrowReadyPosition(tip - swing);
        line->SetThrowFirePosition(tip);
        line->SetGoalPosition(goal);
        // The state changes last, once both swing positions and the goal are in place.
        line->ChangeState(RopeState::Throwing);
        EXPECT_LT(StepUntil([&] { return line->RopeLandingSignal.Value(); }), 0.1f);
        Runtime::StepFor(1);
        for (Vector3 point : line->GetParticlePositions()) EXPECT_FALSE(glm::any(glm::isnan(point)));
    }
}

TEST_F(FishingScene, ATurnedRodSwingsBackAndClearsItsDamageFlag) {
    GetReady();
    rod->directReturnMoveTime = 1.5f;
    rod->isRodDamageDirect.Set(true);
    rod->SetRodDirect(eRodDirect::Left, 0.5f);
    Runtime::StepFor(0.49f);
    EXPECT_NEAR(rod->GetTransform()->LocalEulerAngles().z, 60, 0.5f);
    // The turn takes 0.5 s and 0.49 s have passed, so about 0.01 s of it remain before the 1.5 s
    // return.
    EXPECT_NEAR(StepUntil([&] { return !rod->isRodDamageDirect.Value(); }), 1.5f, 0.1f);
    EXPECT_EQ(rod->rodDirect, eRodDirect::None);
    // The up vector is compared because an angle a hair below zero could read as nearly 360.
    EXPECT_THAT(rod->GetTransform()->Up(), IsWithin(0.001f, VectorUp));
}

TEST_F(FishingScene, TheFishRunsInsideTheAreaAndTurnsAtItsSides) {
    // A fixed seed makes the fish choose the same runs each time.
    Random::Seed(7);
    std::vector<float> runs;
    // Subscribed before the cast so that the first run is recorded too.
    Broker::Receive<FightingFishController::SideRunStarted>().Subscribe(
        environment, [&](const auto& run) { runs.push_back(run.Direction.x); });
    Cast();
    Hook();
    fight.Fish.SetDistanceValue(0);
    for (int frame = 0; frame < 60 * 25; frame++) {
        Runtime::Step();
        const Vector3 position = fish->GetTransform()->Position();
        // A point inside the area is its own clamp result, so the distance between the two must be
        // practically zero. The assertion stops at the first stray frame instead of reporting up
        // to 1500.
        ASSERT_THAT(position, IsWithin(1e-4f, area->Clamp(position).first));
    }
    // At the narrow near edge the first run meets a side, turns round, and is followed by a straight one.
    ASSERT_GE(runs.size(), 4u);
    // The pattern is a sideways run, its exact opposite and then zero, for instance 1, -1, 0.
    EXPECT_THAT(std::vector(runs.begin(), runs.begin() + 3), ::testing::ElementsAre(::testing::Ne(0), -runs[0], 0));
    EXPECT_FLOAT_EQ(fish->GetTransform()->Position().z, area->NearWorldPosition().z);

    fish->LockedMove = true;
    // While the move is locked, a new distance must not pull the fish off the near edge.
    fight.Fish.SetDistanceValue(40);
    Runtime::StepFor(1);
    EXPECT_FLOAT_EQ(fish->GetTransform()->Position().z, area->NearWorldPosition().z);
}

TEST_F(FishingScene, JumpsEndByThemselvesAndFlinchesLeaveTheSizeAlone) {
    Cast();
    Hook();
    // The second round shows that a jump can start again from the state the first one left.
    for (int jump = 0; jump < 2; jump++) {
        const auto jumping = fish->CoJump().Start(environment);
        EXPECT_NEAR(StepUntil([&] { return !jumping.IsRunning(); }), 1, 0.1f);
        EXPECT_EQ(fish->GetAnimator()->CurrentState(), "Swim");
    }
    const Vector3 size = fish->GetTransform()->LocalScale();
    // Repeated hits make a small error in restoring the scale add up, so it would show against the
    // size taken before.
    for (int hit = 0; hit < 4; hit++) {
        fish->TakeDamage();
        Runtime::StepFor(0.15f);
    }
    Runtime::StepFor(0.5f);
    EXPECT_THAT(fish->GetTransform()->LocalScale(), IsWithin(1e-4f, size));
}

TEST_F(FishingScene, AMultiCatchEndsOnTheRulerAndLeavesNothingBehind) {
    Cast();
    Hook("lwk_fish_herring", 3);
    const auto extras = environment->SubFishControllers;
    // Three fish are the hooked one plus two extras.
    ASSERT_EQ(extras.size(), 2u);
    EXPECT_FALSE(extras[0]->IsActiveSelf());
    Leap();
    line->ChangeState(RopeState::Landing);
    Runtime::StepFor(0.1f);
    // In the landing state the end of the line is held at the mouth of the last extra fish.
    EXPECT_EQ(line->GetParticlePositions().back(), extras[1]->MouthTransform()->Position());

    // A fish is laid out at its own size where the ruler's anchor lies: the anchor keeps its scale and its place,
    // whatever the length.
    const Vector3 rulerScale = environment->Boat->rulerAnchor->LocalScale();
    const Vector3 rulerPlace = environment->Boat->rulerAnchor->LocalPosition();
    Measure();
    EXPECT_EQ(fish->GetTransform()->Parent(), environment->Boat->rulerAnchor);
    EXPECT_EQ(fish->GetTransform()->LocalPosition(), Vector3(0));
    // The scale is four times the length: a fish of length 0.5 gets a scale of 2.
    EXPECT_FLOAT_EQ(fish->GetTransform()->LocalScale().x, fight.BiteFishInfo->Length * 4);
    EXPECT_EQ(environment->Boat->rulerAnchor->LocalScale(), rulerScale);
    EXPECT_EQ(environment->Boat->rulerAnchor->LocalPosition(), rulerPlace);

    // The lure is tied to the fish right before the release, so destroying the fish could take the
    // lure along.
    rod->LureSystem->BindFish(fish);
    environment->ReleaseInGame();
    Runtime::Step();
    // One survivor among these is enough to make the whole expression true and fail the test.
    EXPECT_FALSE(fish || extras[0] || extras[1] || fight.FishController || environment->Boat);
    EXPECT_TRUE(rod->LureSystem) << "the lure went with the fish";
}

TEST_F(FishingScene, TheGullsOnTheBoatFlyOffWhenScaredAndComeBackToTheirSpots) {
    GetReady();
    // Found as the catch overlay finds it: anywhere in the scene.
    BirdFlock* flock = Scenes::FindComponent<BirdFlock>();
    ASSERT_TRUE(flock);
    const auto birds = flock->GetComponentsInChildren<Animator>(true);
    ASSERT_EQ(flock->Size(), 3);
    ASSERT_EQ(birds.size(), 3u);
    EXPECT_EQ(flock->LandedCount(), 3);
    std::vector<Vector3> spots;
    // On the boat, which rocks.
    for (const Animator* bird : birds) spots.push_back(bird->GetTransform()->LocalPosition());
    const auto shown = [&] { return flock->GetComponentsInChildren<SkinnedMeshRenderer>().size(); };
    EXPECT_EQ(shown(), 3u);

    flock->ScareAll();
    Runtime::StepFor(1);
    EXPECT_EQ(flock->LandedCount(), 0);
    for (std::size_t i = 0; i < birds.size(); i++)
        EXPECT_GT(birds[i]->GetTransform()->LocalPosition().y, spots[i].y + 2) << i;
    Runtime::StepFor(0.8f);
    EXPECT_EQ(shown(), 0u) << "a bird away is out of sight";
    // Scaring birds that are already away must not restart their wait; the time checked below
    // still counts from the first scare.
    flock->ScareAll();

    const float back = StepUntil([&] { return flock->LandedCount() == 3; });
    // The last to come back stays away 11 seconds, after a flight of 1.5 s and before one of 2.4 s.
    EXPECT_NEAR(back, 1.5f + 11 + 2.4f - 1.8f, 0.1f);
    EXPECT_EQ(shown(), 3u);
    for (std::size_t i = 0; i < birds.size(); i++)
        EXPECT_THAT(birds[i]->GetTransform()->LocalPosition(), IsWithin(1e-4f, spots[i])) << i;

    // One that is coming down turns round at once; the others, sitting, go too.
    flock->ScareAll();
    StepUntil([&] { return birds[0]->CurrentState() == "Land"; });
    flock->ScareAll();
    // No frame is stepped after the scare, so the state has to change within the call itself.
    EXPECT_EQ(birds[0]->CurrentState(), "FlyOff");
}

TEST_F(FishingScene, TheDragShiftsTheAimAndItEasesBack) {
    Cast();
    auto& rig = *environment->CameraRig;
    ASSERT_EQ(VirtualCamera::Live(), &rig.Shot(VCam::Fighting));
    rig.SetDragRodInFighting(true);
    Runtime::StepFor(1);
    EXPECT_NEAR(rig.Shot(VCam::Fighting).AimOffset.x, 3, 0.05f);
    // The offset alone could change without effect, so the camera that renders must have turned as
    // well.
    EXPECT_GT(environment->TargetCamera->GetTransform()->Forward().x, 0.02f);
    rig.SetDragRodInFighting(false);
    // The comparison with zero is exact: the easing has to finish, not just come close.
    EXPECT_NEAR(StepUntil([&] { return rig.Shot(VCam::Fighting).AimOffset.x == 0; }), 2.5f, 0.05f);
}

TEST_F(FishingScene, TheDroneComesDownOnceAndDriftsAgainstTheTurnOfTheView) {
    auto* drone = GameObject::Create("Drone")->AddComponent<FightingDrone>();
    auto* view = GameObject::Create("View")->AddComponent<Camera>();
    ASSERT_EQ(Camera::Main(), view);
    Transform* place = drone->GetTransform();
    drone->Init();
    EXPECT_EQ(place->LocalPosition(), Vector3(0, 50, 0));

    // Turned left of ahead, the view sends the drone to its right; turned right, to its left.
    view->GetTransform()->SetLocalEulerAngles({0, 350, 0});
    drone->SetShow(true);
    Runtime::StepFor(2.05f);
    EXPECT_NEAR(place->LocalPosition().y, 0, 1e-3f);
    Runtime::StepFor(5);
    // The drift closes in on 10 without passing it.
    EXPECT_GT(place->LocalPosition().z, 9.3f);
    EXPECT_LT(place->LocalPosition().z, 10);
    view->GetTransform()->SetLocalEulerAngles({0, 10, 0});
    Runtime::StepFor(5);
    // The way from one side to the other is about twice as long as the first drift, so after the
    // same 5 s the bound is looser.
    EXPECT_LT(place->LocalPosition().z, -8.8f);
    EXPECT_GT(place->LocalPosition().z, -10);

    // Down already, it is not flown in again: the drift goes on from where it is.
    drone->SetShow(true);
    Runtime::StepFor(1);
    EXPECT_LT(place->LocalPosition().z, -9.3f);

    // Sent away, it climbs back to its height and drifts no more.
    drone->SetShow(false);
    Runtime::StepFor(2.05f);
    const float parked = place->LocalPosition().z;
    EXPECT_NEAR(place->LocalPosition().y, 50, 1e-3f);
    view->GetTransform()->SetLocalEulerAngles({0, 350, 0});
    Runtime::StepFor(1);
    // The view now points to the other side, which would pull a drifting drone away; exact
    // equality shows that it stays put.
    EXPECT_EQ(place->LocalPosition().z, parked);
}

TEST_F(FishingScene, AFadeCoversTheScreenAndACancelledOneStartsNoEvent) {
    auto& fades = FadeController::Instance();
    int events = 0;
    FadeController::FadeConfiguration iris{.Index = FadeController::IrisEffect,
                                           .Duration = 1,
                                           .Color = Color::Black(),
                                           .Position = {200, 360, 0},
                                           .TermEvent = [&] { return events++, NextFrame(); }};
    const auto closing = fades.DoFadeInAsync(iris);
    Runtime::StepFor(0.8f);
    const Bitmap picture = Renderer::Screenshot();
    // At 0.8 of the 1 s fade the iris is still open around its centre at x 200, while x 1200 is
    // already covered.
    EXPECT_EQ(picture.At(1200, 360), (Bitmap::Pixel{0, 0, 0, 255}));
    EXPECT_NE(picture.At(200, 360), picture.At(1200, 360));
    Await(closing);
    EXPECT_EQ(events, 1);

    const CancellationSource source;
    const auto opening = fades.DoFadeOutAsync(iris, source.Token());
    source.Cancel();
    Runtime::StepFor(1.1f);
    EXPECT_TRUE(opening.IsCancelled());
    // 1.1 s would have been enough for the whole fade, so an unchanged count means the cancelled
    // one skipped its event.
    EXPECT_EQ(events, 1);
    EXPECT_EQ(fades.Amount(), 0);
    EXPECT_THROW(fades.ApplyConfiguration({.Index = 99}), std::out_of_range);
}

TEST_F(FishingScene, DropsLeaveTheLensAfterFiveSecondsHoweverOftenTheyAreAskedFor) {
    GetReady();
    auto* splash = environment->GetOrAddComponent<WaterSplashOnCamera>();
    splash->ActiveSplash();
    Runtime::StepFor(3);
    splash->ActiveSplash();
    EXPECT_EQ(Camera::Main()->ImageEffects.size(), 1u);
    // Three of the five seconds are gone when the second request comes. Two remain, where a
    // restarted timer would need five.
    EXPECT_NEAR(StepUntil([] { return Camera::Main()->ImageEffects.empty(); }), 2, 0.05f);
}

TEST_F(FishingScene, APausedClockLengthensTheWait) {
    const double start = Time::Elapsed();
    // The condition holds for the first second, and that time does not count: 1 s of pause plus 2
    // s of waiting make 3.
    Await(WaitForFsmSeconds(2, [&] { return Time::Elapsed() - start < 1; }));
    EXPECT_NEAR(Time::Elapsed() - start, 3, 0.05);
}

TEST_F(FishingScene, TutorialMarkersFollowTheirTargetsOnce) {
    const auto box = [](Vector2 place) {
        auto* element = RectTransform::Of(GameObject::Create<RectTransform>("Box"));
        element->SetAnchoredPosition(place);
        return element;
    };
    // Created inactive so that the arrays can be filled before the component is first enabled.
    GameObject* owner = GameObject::Create("Markers", nullptr, false);
    auto* markers = owner->AddComponent<TutorialResolutionController>();
    markers->targetTransArray = {box({88, 5})};
    markers->tutorialTransArray = {box({30, -10})};
    markers->tagetAnchorPos = {{100, 0}};
    for (bool active : {true, false, true}) owner->SetActive(active);
    // The first activation moves the marker by (12, 5) from (30, -10). Had the second one moved it
    // again, it would stand at (54, 0).
    EXPECT_EQ(markers->tutorialTransArray[0]->AnchoredPosition(), Vector2(42, -5));
}

}  // namespace
}  // namespace Lurewick::Fighting
