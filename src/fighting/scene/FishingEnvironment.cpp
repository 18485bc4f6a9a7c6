/*
 * Builds the world around a fight and switches it between the home view and the game. SpawnWorld
 * comes first and creates the environment, whose anchors hold everything spawned later.
 * InitializeAsync then loads map, sky and ocean and finds the map's camera controller, which the
 * Setup methods need. Boat, water effects and fish come and go on top of that. Fields that own a
 * spawned object are emptied as it is given back, so releasing twice does no harm.
 */
#include "fighting/scene/FishingEnvironment.h"

#include "BaseFrame/Utility/SceneComponents.h"
#include "BaseFrame/Utility/TemplatePoolSystem.h"
#include "engine/inject/Container.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentType.h"
#include "fighting/scene/BoatController.h"
#include "fighting/scene/CatenaryRopeSystem.h"
#include "fighting/scene/FightingFishController.h"
#include "fighting/scene/FightingSettings.h"
#include "fighting/scene/FishingArea.h"
#include "fighting/scene/SceneCameras.h"
#include "kit/TemplateSystem.h"
#include "state/fight/FightingViewModel.h"

namespace Lurewick::Fighting {
namespace {

constexpr auto ParticlePool = "Particle";

TemplateSystem& Templates() { return Resolve<TemplateSystem>(); }

// Spawns an object and binds it in the scene's container before the caller goes on, so whatever is
// spawned next can look it up. The name is taken by value, as the coroutine still needs it after
// it has been suspended.
template <class T>
Task<Ref<T>> SpawnBound(std::string name, Ref<Transform> parent) {
    const Ref<T> spawned = co_await Templates().SpawnAsync<T>(TemplateCategory::Object, name, parent);
    Container::ForScene().BindObject(&*spawned);
    co_return spawned;
}

}  // namespace

DESCRIBE(FishingEnvironment, Component) {
    BIND(homeGroup, inGameEnvironmentGroup, inGameGroup, rodAnchor, boatAnchor, areaAnchor, goalAnchor,
         waterEffectAnchor, mapAnchor, seagullAnchor, fightingDrone, CameraRig);
}

Task<Ref<FishingEnvironment>> FishingEnvironment::SpawnWorld(Ref<Transform> parent) {
    // The settings must be bound before the area and the rope are spawned. The environment
    // follows, because the others hang from its anchors.
    FightingSettings::Read().InstallBindings();
    const auto environment = co_await SpawnBound<FishingEnvironment>("fishing_environment", parent);
    co_await SpawnBound<FishingArea>("fishing_area01", environment->areaAnchor);
    co_await SpawnBound<CatenaryRopeSystem>("rope01", environment->inGameGroup->GetTransform());
    co_await SpawnBound<RodController>("rod01", environment->rodAnchor);
    co_return environment;
}

Task<> FishingEnvironment::InitializeAsync(std::string mapTemplateName, MasterData::SkyboxType skyType) {
    // Asking again for the map that is already up returns before map or sky is touched.
    if (_mapTransform && _mapTemplateName == mapTemplateName) co_return;
    // The name is stored last, so that a load that fails halfway is not taken for a finished one.
    _mapTemplateName.clear();
    if (_mapTransform) Templates().Despawn(TemplateCategory::Map, std::exchange(_mapTransform, nullptr));
    // The controller lives on the old map, so it is dropped along with it; Init finds the new one.
    CameraController = nullptr;
    Init(co_await Templates().SpawnAsync(TemplateCategory::Map, mapTemplateName, mapAnchor));
    co_await LoadSkyAsync(skyType);
    _mapTemplateName = mapTemplateName;
}

Task<> FishingEnvironment::LoadSkyAsync(MasterData::SkyboxType skyType) {
    const auto sky = Catalog::Load<Material>("Environment/" + EnumName(skyType) + ".mat");
    // Releases the handle on every way out, also when the load throws. That is why the render
    // settings get a copy of the material and not the loaded one.
    const Finally release([sky] { sky.Release(); });
    RenderSettings::Current().Sky = std::make_shared<Material>(*co_await sky);

    // The old ocean goes after the new sky has loaded, so a sky that fails to load leaves it in
    // place.
    DespawnOcean();
    _oceanInstance = co_await Catalog::Instantiate("Environment/Ocean_" + EnumName(skyType) + ".prefab",
                                                   inGameEnvironmentGroup->GetTransform());
}

void FishingEnvironment::Init(Transform* map) {
    // A map already held is kept; InitializeAsync clears the field before it calls this.
    if (_mapTransform) return;
    _mapTransform = map;
    CameraController = _mapTransform->GetComponentInChildren<MapCameraController>(true);
}

void FishingEnvironment::DespawnOcean() {
    if (_oceanInstance) Catalog::ReleaseInstance(std::exchange(_oceanInstance, nullptr));
}

void FishingEnvironment::SetupHome() {
    // This hides the map too, so the map's anchor has to be switched on again afterwards.
    ShowInGame(false);
    mapAnchor->SetActive(true);
    homeGroup->SetActive(true);
    CameraRig->PlayDefaultCam();
    CameraRig->SetActive(false);
    CameraController->SetActive(true);
    CameraController->PlayHome();
}

void FishingEnvironment::HideHome() {
    mapAnchor->SetActive(false);
    homeGroup->SetActive(false);
    // The home can be hidden while no map is loaded, and then there is no controller.
    if (CameraController) CameraController->StopHome();
}

void FishingEnvironment::SetupInGameEnvironment() {
    // HideHome switches off the map that home and game share, so the next line must bring it back.
    HideHome();
    mapAnchor->SetActive(true);
    inGameEnvironmentGroup->SetActive(true);
    CameraController->SetActive(true);
}

void FishingEnvironment::SetupInGame() {
    SetupInGameEnvironment();
    inGameGroup->SetActive(true);
    // The view passes from the map's camera to the rig: the map's controller is stopped and
    // switched off before the rig starts its entry, and the target camera is then taken from the
    // rig.
    CameraController->StopDrone();
    CameraController->SetActive(false);
    CameraRig->SetActive(true);
    CameraRig->PlayEntry();
    TargetCamera = CameraRig->cameraBrain->OutputCamera();
}

void FishingEnvironment::ShowInGame(bool show) {
    mapAnchor->SetActive(show);
    inGameGroup->SetActive(show);
    inGameEnvironmentGroup->SetActive(show);
}

Task<> FishingEnvironment::LoadBoatAsync() {
    // A boat that is already there is kept, so this can be called before each fight.
    if (!Boat) Boat = co_await Templates().SpawnAsync<BoatController>(TemplateCategory::Object, "boat01", boatAnchor);
}

void FishingEnvironment::ReleaseInGame() {
    ReleaseFightingAsset();
    if (Boat) Templates().Despawn(TemplateCategory::Object, std::exchange(Boat, nullptr)->GetTransform());
    // A fight is let go of after the page below it has come back. When that is the home, it has set its harbour up
    // already, and the map stays for it.
    inGameGroup->SetActive(false);
    inGameEnvironmentGroup->SetActive(false);
    if (!homeGroup->IsActiveSelf()) mapAnchor->SetActive(false);
}

void FishingEnvironment::ReleaseFightingAsset() {
    DespawnWaterSpray();
    DespawnFightingFish();
}

Transform* FishingEnvironment::SpawnWater(const std::string& name) {
    // One water effect exists at a time: the last one returns to the pool before the next is
    // taken, whichever of the three methods below asks.
    DespawnWaterSpray();
    WaterSpray = Resolve<TemplatePoolSystem>().Spawn(ParticlePool, name, waterEffectAnchor);
    return &*WaterSpray;
}

void FishingEnvironment::SpawnWaterSpray(Transform* parent) {
    // A pooled effect may still carry the follower from an earlier use, so it is reused if
    // present, and its target is set anew.
    auto* follower = SpawnWater("water_move_splash")->GetOrAddComponent<TransformFollower>();
    follower->Target = parent;
    follower->Refresh();
}

void FishingEnvironment::SpawnWaterReady(Vector3 position) {
    Transform* effect = SpawnWater("water_ready");
    // Moves sideways and in depth but keeps the effect's own height.
    effect->SetPosition({position.x, effect->Position().y, position.z});
}

void FishingEnvironment::SpawnWaterJump(Transform* parent) {
    auto* follower = SpawnWater("water_jumping")->GetOrAddComponent<TransformFollower>();
    follower->Target = parent;
    // Height is not followed, so the effect stays down at the water while the fish leaps. The axes
    // and offset are written on each spawn because a pooled follower may hold other values.
    follower->PositionAxis = {.X = true, .Y = false, .Z = true};
    follower->OffsetPosition = Vector3(0);
    follower->Refresh();
}

void FishingEnvironment::DespawnWaterSpray() {
    if (WaterSpray) Resolve<TemplatePoolSystem>().Despawn(std::exchange(WaterSpray, nullptr));
}

Task<Ref<FightingFishController>> FishingEnvironment::SpawnFishAsync(std::string name, Ref<Transform> parent,
                                                                     Vector3 position, Vector3 scale) {
    const auto fish = co_await Templates().SpawnAsync<FightingFishController>(TemplateCategory::Fish, name, parent);
    // Position is in world space, but scale is relative to the parent. The half turn makes the
    // fish face the boat.
    fish->GetTransform()->SetPosition(position);
    fish->GetTransform()->SetRotation(Euler(0, 180, 0));
    fish->GetTransform()->SetLocalScale(scale);
    co_return fish;
}

Task<Ref<FightingFishController>> FishingEnvironment::SpawnReadyFishAsync(std::string name, Ref<Transform> parent,
                                                                          Vector3 position, Vector3 scale) {
    return SpawnFishAsync(std::move(name), parent, position, scale);
}

Task<Ref<FightingFishController>> FishingEnvironment::SpawnFightingFishAsync(
    std::string name, Ref<Transform> parent, Vector3 position, std::vector<Packet::Common::FishSizeData> fishSizes) {
    // The first size belongs to the main fish, so the list must not be empty: at throws before
    // anything is spawned.
    const float length = fishSizes.at(0).fish_length;
    const auto main = co_await SpawnFishAsync(name, parent, position, Vector3(1));
    main->Initialize(length);
    for (std::size_t i = 1; i < fishSizes.size(); i++) {
        const auto extra = co_await SpawnFishAsync(name, parent, position, Vector3(1));
        extra->Initialize(fishSizes[i].fish_length);
        // Extra fish wait hidden in SubFishControllers. The main one is just returned, and
        // DespawnFightingFish later looks for it in the view model's FishController.
        extra->SetActive(false);
        SubFishControllers.push_back(extra);
    }
    co_return main;
}

void FishingEnvironment::DespawnFish(GameObject* fish) {
    if (!fish) return;
    // A lure that is still in its mouth would be destroyed with it.
    if (auto* lure = fish->GetComponentInChildren<FightingLureController>(true)) lure->Ready(rodAnchor);
    Templates().Despawn(TemplateCategory::Fish, fish->GetTransform());
}

void FishingEnvironment::DespawnFightingFish() {
    // Both lists of owners are emptied before the first fish is despawned, so a second call finds
    // nothing to do. Without a view model the extra fish are still cleared.
    auto all = std::exchange(SubFishControllers, {});
    if (auto* fightingVm = _fightingVm.Get()) all.push_back(std::exchange(fightingVm->FishController, nullptr));
    for (const auto& fish : all) {
        if (fish) DespawnFish(fish->GetGameObject());
    }
}

void FishingEnvironment::DespawnReadyFish() {
    // The waiting fish is taken out of the view model first, so nobody can reach it there once it
    // is despawned.
    if (const auto fish = std::exchange(_fightingVm->ReadyFishController, nullptr)) DespawnFish(fish->GetGameObject());
}

void FishingEnvironment::InitDrone() {
    fightingDrone->Init();
    // Starting the drone afresh also cancels a showing that was still reserved.
    _fightingVm->IsReservedShowDrone = false;
}

void FishingEnvironment::SetEnableDroneMove(bool enable) { fightingDrone->SetEnableMove(enable); }
void FishingEnvironment::SetShowDrone(bool show) { fightingDrone->SetShow(show); }

}  // namespace Lurewick::Fighting
