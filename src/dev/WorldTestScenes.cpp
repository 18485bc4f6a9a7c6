/*
 * Test scenes that load the sea, boat and rod, then play fish, camera and rod motions at the press
 * of a button. LoadWorldAsync does the shared loading and has to finish before Rig() or the
 * environment is used; rod scenes then await LoadRodAsync. Buttons are wired only after the
 * loading they depend on. Landing sequences are coroutines that interleave the fish's three
 * landing steps with camera shots and a white flash.
 */
#include <set>

#include "MasterData/FishTables.h"
#include "dev/TestScene.h"
#include "engine/ui/RecyclingList.h"
#include "fighting/scene/BoatController.h"
#include "fighting/scene/CatenaryRopeSystem.h"
#include "fighting/scene/FadeController.h"
#include "fighting/scene/FightingFishController.h"
#include "fighting/scene/FishingArea.h"
#include "fighting/scene/FishingEnvironment.h"
#include "fighting/scene/SceneCameras.h"
#include "kit/VibratorHelper.h"

namespace Lurewick {
namespace {

using namespace Fighting;
using MasterData::Fish;

constexpr float FlashInSeconds = 0.25f, FlashOutSeconds = 0.5f;

// Both halves of the flash share the colour and the curve, and differ only in length.
FadeController::FadeConfiguration Flash(float seconds) {
    return {.Duration = seconds, .Color = Color::White(), .Curve = FadeController::FadeOutCurve};
}

}  // namespace

/// A test scene at sea, with the boat, the line and the rod.
class WorldTestScene : public TestScene {
    COMPONENT(WorldTestScene);

protected:
    // Runs strictly in sequence: the tables and pools come first, then the world, then the map and
    // boat placed in it, and SetupInGame once all of them exist.
    Task<> LoadWorldAsync() {
        LoadMasterData();
        VibratorHelper::Initialize(true);
        co_await LoadPoolsAsync();
        co_await FishingEnvironment::SpawnWorld(nullptr);
        _area->UpdateArea();
        co_await _environment->InitializeAsync(mapTemplateName, MasterData::SkyboxType::Basic01);
        co_await _environment->LoadBoatAsync();
        _environment->SetupInGame();
    }

    Task<> LoadRodAsync() {
        // Awaited, so Initialize runs on a rod that has finished loading.
        co_await _rod->LoadAsync(gearName);
        _rod->Initialize();
    }

    void WireRod(Button* hit, Button* pull, Button* off) {
        Wire(hit, [this] { _rod->PlayHit(); });
        Wire(pull, [this] { _rod->PlayPull(); });
        Wire(off, [this] { _rod->PlayOff(); });
    }

    // Dereferences the environment's rig, so call it only after LoadWorldAsync.
    FightingCameraRigController& Rig() const { return *_environment->CameraRig; }

    std::string mapTemplateName = "lwk_episode01";
    std::string gearName = "lwk_gear_harbour_medium";
    Inject<FishingEnvironment> _environment;
    Inject<FishingArea> _area;
    Inject<RodController> _rod;
};
DESCRIBE(WorldTestScene, TestScene) { BIND(mapTemplateName, gearName); }

class FishNameCellController : public ListCell {
    COMPONENT(FishNameCellController);

public:
    struct FishNameSelectMessage {
        int fishIndex = 0;
    };

private:
    void SetupCell(int index, const std::any& content) override {
        // The cast needs the exact stored type, const Fish*, and throws for anything else.
        const auto* fish = std::any_cast<const Fish*>(content);
        fishNameLabel->SetText(LocalizeHelper::FromName(fish->NameTerm));
        // Captures the table row, not the cell, and publishes only its index. The cell needs no
        // knowledge of the scene that listens.
        OnClick(button, this, Fx::None, [fish] { Broker::Publish(FishNameSelectMessage{fish->Index}); });
    }

    Ref<Text> fishNameLabel;
    Ref<Button> button;
};
DESCRIBE(FishNameCellController, ListCell) { BIND(fishNameLabel, button); }

/// Shows any fish model in each of its motions.
class TestFishInstaller : public WorldTestScene {
    COMPONENT(TestFishInstaller);

    Task<> StartAsync() override {
        co_await LoadWorldAsync();
        // This scene shows only the fish, so LoadRodAsync isn't called and the rod is hidden.
        _rod->SetActive(false);
        Rig().PlayFightingCam(VCam::Ready);

        using Selected = FishNameCellController::FishNameSelectMessage;
        // Subscribed before the list is shown, so a listener is ready when the first cell can be
        // clicked.
        Broker::Receive<Selected>().Subscribe(this,
                                              [this](const Selected& message) { LoadFishAsync(message.fishIndex); });
        std::set<std::string> models;
        // insert() reports true only for a name not seen before, so each model is listed once, by
        // its first row. Rows with models A, B, A give two entries.
        fishList->Show(Fish::Manager.FindAll([&](const Fish* fish) { return models.insert(fish->ModelName).second; }));
    }

    // Replaces the fish on show. The landing is stopped before the old fish is despawned, because
    // that routine still works on it.
    Task<> LoadFishAsync(int fishIndex) {
        _landing.Stop();
        _environment->DespawnFightingFish();
        const FightingViewModel::FishSizes sizes{{.fish_index = fishIndex, .fish_length = 1, .fish_weight = 1}};
        _fish = co_await _environment->SpawnFightingFishAsync(Fish::Manager.GetItemByIndex(fishIndex)->ModelName,
                                                              _area->GetTransform(),
                                                              _fightingVm->Fish.LureArrivePosition, sizes);
        _fish->Fighting();
        // The view model must point at the new fish, since the previous one has been despawned.
        _fightingVm->FishController = _fish;

        // These actions read _fish when clicked, so they act on the fish loaded last.
        Wire(idleButton, [this] { _fish->Idle(); });
        Wire(swimButton, [this] { _fish->Swim(); });
        Wire(jumpButton, [this] { _fish->Jump(); });
        Wire(landingButton, [this] {
            // A second click during a landing is ignored, so two routines don't move the same fish
            // at once.
            if (!_landing.IsRunning()) _landing = CoLanding().Start(_fish);
        });
        Wire(successReadyButton, [this] { _fish->SuccessReady(); });
        Wire(struggleButton, [this] { _fish->SuccessStruggle(); });
        Rig().PlayFightingCam(VCam::Ready);
        _environment->Boat->PlayAnimation();
    }

    // The camera changes to the jump between the two halves of the flash. Step 2 is started
    // without being awaited, so the fish is already jumping while the flash fades out; step 3
    // waits until the fade is over.
    Routine CoLanding() {
        co_await _fish->CoLandingStep1(_environment->goalAnchor->Position());
        Rig().PlayLanding(_fish->RootBone(), false);
        co_await FadeController::Instance().DoFadeInAsync(Flash(FlashInSeconds));
        ++_fightingVm->NumberOfSuccessCount;
        Rig().PlayLandingJump(_fish->RootBone());
        _fish->CoLandingStep2().Start(_fish);
        co_await Delay(0.1f, this);
        co_await FadeController::Instance().DoFadeOutAsync(Flash(FlashOutSeconds));
        co_await _fish->CoLandingStep3();
        _environment->Boat->StopAnimation();
        Rig().PlaySuccess();
        Rig().StopLanding();
        _fish->SuccessReady();
    }

    Ref<RecyclingList> fishList;
    Ref<Button> idleButton, swimButton, jumpButton, landingButton, successReadyButton, struggleButton;
    Ref<FightingFishController> _fish;
    RoutineHandle _landing;
};
DESCRIBE(TestFishInstaller, WorldTestScene) {
    BIND(fishList, idleButton, swimButton, jumpButton, landingButton, successReadyButton, struggleButton);
}

/// Plays each shot of a fight.
class TestInGameCameraRigInstaller : public WorldTestScene {
    COMPONENT(TestInGameCameraRigInstaller);

    Task<> StartAsync() override {
        constexpr float FishLength = 10;
        // The fish template list must be loaded before Spawn is asked for a fish from it.
        LoadTemplateLists({TemplateCategory::Fish});
        co_await LoadWorldAsync();
        co_await LoadRodAsync();
        _fish = _templateSystem->Spawn<FightingFishController>(TemplateCategory::Fish, fishTemplateName,
                                                               _area->GetTransform());
        Container::ForScene().BindObject(_fish.Get());
        _fish->Initialize(FishLength);
        _fish->Fighting();
        // Puts the fish in its starting pose before any button can be used.
        IdentityFish();
        DoSubscribe();
    }

    // Called last in StartAsync, so the actions can rely on the rig, the rod and the fish.
    void DoSubscribe() {
        Wire(entryButton, [this] { Rig().PlayFightingCam(VCam::Entry); });
        Wire(readyButton, [this] {
            IdentityFish();
            _fish->Idle();
            _rod->PlayReady();
            Rig().PlayFightingCam(VCam::Ready);
        });
        Wire(castingButton, [this] { PlayCasting(); });
        Wire(fightingButton, [this] { Rig().PlayFightingCam(VCam::Fighting); });
        WireRod(rodHitButton, rodPullButton, rodOffButton);
        Wire(landingDollyButton, [this] { PlayLanding(true); });
        Wire(landingButton, [this] { PlayLanding(false); });
        Wire(successButton, [this] { ShowSuccess(); });
        Wire(failureButton, [this] { Rig().PlayFailure(); });
        // The assignment flips the flag and passes on the new value, so the first click turns the
        // skill camera on.
        Wire(skillButton, [this] { Rig().ShowSkillCamera(showSkillCam = !showSkillCam); });
    }

    // Undoes whatever an earlier shot did to the fish. It is detached first, because without a
    // parent its local scale and angles are also its world ones.
    void IdentityFish() {
        Transform* fish = _fish->GetTransform();
        fish->SetParent(nullptr);
        fish->SetPosition(_fightingVm->Fish.LureArrivePosition);
        fish->SetLocalScale(Vector3(1));
        fish->SetLocalEulerAngles({0, 180, 0});
        _environment->SpawnWaterSpray(fish);
    }

    // Follows a cast from throw to splash by waiting on two signals, one from the rod and one from
    // the rope.
    Task<> PlayCasting() {
        ReactiveProperty<bool>& landed = Resolve<CatenaryRopeSystem>().RopeLandingSignal;
        _rod->PlayCasting();
        // Cleared before the wait, or a true left by an earlier cast would end it at once. The
        // landing signal is reset below for the same reason.
        _rod->ThrowSignal.Set(false);
        co_await WaitUntil([this] { return _rod->ThrowSignal.Value(); }, this);
        Rig().PlayCasting(_rod->LureSystem->GetTransform());
        co_await NextFrame(this);
        landed.Set(false);
        co_await WaitUntil([&landed] { return landed.Value(); }, this);
        co_await NextFrame(this);
        // The lure is hidden once the rope has landed, and the casting shot then ends at the rod.
        _rod->LureSystem->SetActive(false);
        Rig().StopCasting(_rod->GetRodRoot());
    }

    // Moves the fish back first, so the landing can be replayed. The flag affects only the
    // camera's landing shot. Unlike TestFishInstaller's version, step 2 is awaited in full before
    // the flash fades out.
    Task<> PlayLanding(bool isDolly) {
        _fish->GetTransform()->SetPosition(_fightingVm->Fish.LureArrivePosition);
        co_await _fish->CoLandingStep1(_environment->goalAnchor->Position()).Start(this);
        Rig().PlayLanding(_fish->RootBone(), isDolly);
        co_await FadeController::Instance().DoFadeInAsync(Flash(FlashInSeconds), this);
        Rig().PlayLandingJump(_fish->RootBone());
        co_await _fish->CoLandingStep2().Start(this);
        co_await FadeController::Instance().DoFadeOutAsync(Flash(FlashOutSeconds), this);
        co_await _fish->CoLandingStep3().Start(this);
        ShowSuccess();
    }

    // Shared by the button and the end of PlayLanding, so the success shot can be viewed without
    // playing a landing.
    void ShowSuccess() {
        _fish->SuccessReady();
        Rig().PlayFightingCam(VCam::Success);
    }

    std::string fishTemplateName = "lwk_fish_yellowtail";
    Ref<Button> entryButton, readyButton, castingButton, fightingButton, skillButton, rodHitButton, rodPullButton;
    Ref<Button> rodOffButton, landingDollyButton, landingButton, successButton, failureButton;
    Ref<FightingFishController> _fish;
    bool showSkillCam = false;
};
DESCRIBE(TestInGameCameraRigInstaller, WorldTestScene) {
    BIND(fishTemplateName, entryButton, readyButton, castingButton, fightingButton, skillButton, rodHitButton);
    BIND(rodPullButton, rodOffButton, landingDollyButton, landingButton, successButton, failureButton);
}

/// Plays each motion of the rod and its line.
class TestRodInstaller : public WorldTestScene {
    COMPONENT(TestRodInstaller);

    // The buttons are wired last, so the rod is loaded and initialized before one of them can play
    // a motion.
    Task<> StartAsync() override {
        co_await LoadWorldAsync();
        co_await LoadRodAsync();
        Rig().PlayFightingCam(VCam::Ready);
        Wire(readyButton, [this] { _rod->PlayReady(); });
        Wire(castingButton, [this] { _rod->PlayCasting(); });
        WireRod(hitButton, pullButton, offButton);
    }

    Ref<Button> readyButton, castingButton, hitButton, pullButton, offButton;
};
DESCRIBE(TestRodInstaller, WorldTestScene) { BIND(readyButton, castingButton, hitButton, pullButton, offButton); }

}  // namespace Lurewick
