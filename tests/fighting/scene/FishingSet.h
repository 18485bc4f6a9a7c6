/*
 * Drives one catch through the scene by stepping the engine in the calling test until a task,
 * signal or routine finishes. The constructor loads the tables, binds the template services and
 * spawns the world, and the other methods then act on the objects it resolved. They lean on what
 * earlier ones left behind, so a full catch runs GetReady, Throw, AwaitSplash, Hook, Leap and
 * Measure in that order. Hook is what assigns `fish`, and it also fills the shared view model that
 * the fight reads.
 */
#pragma once

#include "BaseFrame/Utility/TemplatePoolSystem.h"
#include "MasterData/AccountTables.h"
#include "MasterData/FishTables.h"
#include "MasterData/GearTables.h"
#include "MasterData/TsvTableData.h"
#include "engine/inject/Container.h"
#include "engine/scene/Runtime.h"
#include "fighting/scene/BoatController.h"
#include "fighting/scene/CatenaryRopeSystem.h"
#include "fighting/scene/FightingFishController.h"
#include "fighting/scene/FishingArea.h"
#include "fighting/scene/FishingEnvironment.h"
#include "fighting/scene/SceneCameras.h"
#include "kit/TemplateSystem.h"
#include "state/fight/FightingViewModel.h"

namespace Lurewick::Fighting {

/// The fishing scene without any screen, driven in the order in which a fight drives it.
struct FishingSet {
    // Members are initialised in the order of declaration, so the runtime exists before `fight` is
    // bound and is destroyed after everything below it.
    Runtime runtime;
    FightingViewModel& fight = Container::ForProject().BindNow<FightingViewModel>();
    Ref<FishingEnvironment> environment;
    Ref<FishingArea> area;
    Ref<RodController> rod;
    Ref<CatenaryRopeSystem> line;
    Ref<FightingFishController> fish;

    FishingSet() {
        MasterData::TsvTableData::EnsureLoaded();
        Container::ForProject().BindNewComponent<TemplateSystem>("Templates");
        Container::ForProject().BindNewComponent<TemplatePoolSystem>("Pools").Load(TemplatePoolDataList::Read());
        environment = Await(FishingEnvironment::SpawnWorld(nullptr));
        area = &Resolve<FishingArea>();
        rod = &Resolve<RodController>();
        line = &Resolve<CatenaryRopeSystem>();
    }

    /// Steps until the condition holds, and returns the seconds that it took.
    static float StepUntil(const std::function<bool()>& done) {
        // The limit turns an endless wait into an exception that fails the test. The condition is
        // checked before each step, so one that already holds returns 0 without running a frame,
        // and one that needs three steps returns 3 * FrameSeconds. It has to hold within the first
        // 1199 steps.
        constexpr int MostFrames = 1200;
        for (int frame = 0; frame < MostFrames; frame++) {
            if (done()) return float(frame) * Runtime::FrameSeconds;
            Runtime::Step();
        }
        throw std::runtime_error("The scene never got there");
    }
    template <class T>
    static T Await(Task<T> task) {
        StepUntil([&] { return task.IsDone(); });
        return task.Result();
    }
    void Run(Routine routine) { Await(routine.Start(environment).GetTask()); }

    void GetReady(const std::string& map = "lwk_episode01",
                  MasterData::SkyboxType sky = MasterData::SkyboxType::Basic01,
                  const std::string& gear = "lwk_gear_harbour_medium") {
        Await(environment->InitializeAsync(map, sky));
        Await(environment->LoadBoatAsync());
        Await(rod->LoadAsync(gear));
        environment->SetupInGame();
        rod->Initialize();
        environment->CameraRig->PlayFightingCam(VCam::Ready);
        Runtime::StepFor(1);
    }

    void Throw() {
        area->UpdateArea();
        // A signal left true by an earlier throw would end the wait below before a single frame
        // had run.
        rod->ThrowSignal.Set(false);
        rod->PlayCasting();
        StepUntil([&] { return rod->ThrowSignal.Value(); });
        environment->CameraRig->PlayCasting(rod->LureSystem->GetTransform());
    }

    void AwaitSplash() {
        StepUntil([&] { return line->RopeLandingSignal.Value(); });
        environment->SpawnWaterReady(rod->LureSystem->GetTransform()->Position());
        environment->CameraRig->StopCasting(rod->GetRodRoot());
    }

    void Hook(const std::string& model = "lwk_fish_yellowtail", int count = 1) {
        // The model must match a ModelName in the fish table, because the row is read straight
        // away.
        const auto* row =
            MasterData::Fish::Manager.First([&](const MasterData::Fish* known) { return known->ModelName == model; });
        const FightingViewModel::FishSizes sizes(count, {row->Index, row->BaseLength, row->BaseWeight});
        fight.BiteFishInfo = std::make_shared<BiteFishInfo>(
            BiteFishInfo{.Fish = row, .FishLevel = 5, .Hp = 100, .Length = row->BaseLength, .fishes = sizes});
        fight.LineLength = 100;
        fight.Rod = *MasterData::Gear::Manager.begin();
        fight.PlayerAccount = *MasterData::Account::Manager.begin();
        // Refreshed before the spawn below, which takes the area's transform.
        area->UpdateArea();
        fight.Fish.Start();
        fight.FishController = fish = Await(
            environment->SpawnFightingFishAsync(model, area->GetTransform(), fight.Fish.LureArrivePosition, sizes));
        rod->LureSystem->BindFish(fish);
        rod->PlayHit();
        // The warm-up runs to its end before Fighting() is called, so the fish starts the fight
        // from its starting position.
        Run(fish->CoWarmUp(fight.Fish.FightingStartPosition));
        fish->Fighting();
    }

    void Leap() {
        Run(fish->CoLandingStep1(environment->goalAnchor->Position()));
        environment->CameraRig->PlayLanding(fish->RootBone(), false);
        // The landing camera gets a quarter of a second before the jump camera takes over for the
        // second step.
        Runtime::StepFor(0.25f);
        environment->CameraRig->PlayLandingJump(fish->RootBone());
        Run(fish->CoLandingStep2());
    }

    void Measure() {
        Run(fish->CoLandingStep3());
        rod->PlayReady();
        environment->Boat->StopAnimation();
        environment->CameraRig->PlaySuccess();
        environment->DespawnWaterSpray();
        fish->SuccessReady();
    }
};

}  // namespace Lurewick::Fighting
