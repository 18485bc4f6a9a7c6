/*
 * Sets up a small fight scene for trying out the rivals' panel by hand. OnCreate binds the scene's
 * objects into the container, StartAsync loads the data, builds the world and the boat, and
 * announces the entry state, and from then on ChangeState, exposed as a handler, publishes
 * whichever state is picked. The state machine serves only as the holder of the current state that
 * others observe.
 */
#include "dev/TestScene.h"
#include "fighting/anglers/AnglerFishingController.h"
#include "fighting/controls/FightingPlayTimerController.h"
#include "fighting/controls/FightingSkillViewController.h"
#include "fighting/scene/FishingEnvironment.h"
#include "fighting/scene/SceneCameras.h"
#include "fighting/states/FightingFsm.h"
#include "state/broadcast/EpisodeViewModel.h"

namespace Lurewick {

using namespace Fighting;

/// Announces the fight's states from buttons, without running them, to show how the rivals react.
class AiTestInstaller : public TestScene {
    COMPONENT(AiTestInstaller);

    void OnCreate() override {
        // The bindings are made on creation, so that what StartAsync spawns and shows later can
        // resolve them.
        FightingTestSettings::InstallBindings();
        Container& scene = Container::ForScene();
        scene.BindObject(playTimeOverNotification.Get(), "PlayTimeOverNotification");
        scene.BindObject(fsm.Get());
        scene.BindObject(playTimer.Get());
        scene.BindObject(anglerPanel.Get());
        scene.BindObject(skillView.Get());
    }

    Task<> StartAsync() override {
        constexpr int FirstRound = 10201011;
        LoadMasterData();
        co_await LoadPoolsAsync();
        // The rivals' cells float over their boats.
        const Ref<FishingEnvironment> environment = co_await FishingEnvironment::SpawnWorld(nullptr);
        co_await environment->InitializeAsync("lwk_episode01", MasterData::SkyboxType::Basic01);
        co_await environment->LoadBoatAsync();
        environment->SetupInGame();
        environment->CameraRig->PlayFightingCam(VCam::Ready);

        Resolve<EpisodeViewModel>().SetRound(FirstRound);
        anglerPanel->PushAndShow();
        MakeFish();
        ChangeState(FightingState::Entry);
    }

    void ChangeState(FightingState state) {
        // Entry starts the panel over: it is taken down and pushed again before the state is
        // announced, so that it is showing when the notice comes. StartAsync has pushed it once by
        // then, so the first Entry has something to pop.
        if (state == FightingState::Entry) {
            anglerPanel->PopAndHide();
            anglerPanel->PushAndShow();
        }
        fsm->CurrentState.SetAndNotify(state);
    }

    Ref<FightingFsm> fsm;
    Ref<AnglerFishingController> anglerPanel;
    Ref<FightingPlayTimerController> playTimer;
    Ref<FightingSkillViewController> skillView;
    Ref<GameObject> playTimeOverNotification;
};

DESCRIBE(AiTestInstaller, TestScene) {
    BIND(fsm, anglerPanel, playTimer, skillView, playTimeOverNotification);
    HANDLERS(ChangeState);
}

}  // namespace Lurewick
