#pragma once

#include "BaseFrame/Namespace.h"
#include "MasterData/Enums.h"
#include "engine/inject/Inject.h"
#include "engine/scene/GameObject.h"

namespace Engine {
class Camera;
}

namespace Lurewick::Packet::Common {
struct FishSizeData;
}

namespace Lurewick {
class FightingViewModel;
}

namespace Lurewick::Fighting {

class BoatController;
class FightingCameraRigController;
class FightingDrone;
class FightingFishController;
class MapCameraController;

/// The root of the 3D scene behind the home page and every fight.
class FishingEnvironment : public Component {
    COMPONENT(FishingEnvironment);

public:
    /// Spawns the environment under `parent`, with the fishing area, the line and the rod in their places, and binds
    /// all four in the scene's container, with the fight's settings. They go when the environment does.
    static Task<Ref<FishingEnvironment>> SpawnWorld(Ref<Transform> parent);

    Ref<GameObject> inGameGroup;
    Ref<Transform> rodAnchor, areaAnchor, goalAnchor;
    Ref<FightingCameraRigController> CameraRig;
    /// Of the loaded map.
    Ref<MapCameraController> CameraController;
    /// The camera of the fight, from SetupInGame on.
    Ref<Camera> TargetCamera;
    Ref<BoatController> Boat;
    /// The one water effect that is shown, if any.
    Ref<Transform> WaterSpray;
    /// The extra fish of a multi-catch.
    std::vector<Ref<FightingFishController>> SubFishControllers;

    /// Loads a map with its sky and ocean. The map that is loaded already stays as it is, sky and all.
    Task<> InitializeAsync(std::string mapTemplateName, MasterData::SkyboxType skyType);
    /// Adopts a map that exists already, unless one is loaded.
    void Init(Transform* map);
    void DespawnOcean();

    void SetupHome();
    void HideHome();
    void SetupInGameEnvironment();
    void SetupInGame();
    void ShowInGame(bool show);

    Task<> LoadBoatAsync();
    void ReleaseInGame();
    void ReleaseFightingAsset();

    // Each water effect takes the place of the one before.
    void SpawnWaterSpray(Transform* parent);
    void SpawnWaterReady(Vector3 position);
    void SpawnWaterJump(Transform* parent);
    void DespawnWaterSpray();

    /// The main fish, and an inactive extra fish for each further size. Throws std::out_of_range without any size.
    Task<Ref<FightingFishController>> SpawnFightingFishAsync(std::string name, Ref<Transform> parent, Vector3 position,
                                                             std::vector<Packet::Common::FishSizeData> fishSizes);
    Task<Ref<FightingFishController>> SpawnFishAsync(std::string name, Ref<Transform> parent, Vector3 position,
                                                     Vector3 scale);
    Task<Ref<FightingFishController>> SpawnReadyFishAsync(std::string name, Ref<Transform> parent, Vector3 position,
                                                          Vector3 scale);
    void DespawnFish(GameObject* fish);
    void DespawnFightingFish();
    void DespawnReadyFish();

    void SetShowSeagull(bool show) { seagullAnchor->SetActive(show); }
    void InitDrone();
    void SetEnableDroneMove(bool enable);
    void SetShowDrone(bool show);

private:
    Task<> LoadSkyAsync(MasterData::SkyboxType skyType);
    Transform* SpawnWater(const std::string& name);

    Ref<GameObject> homeGroup, inGameEnvironmentGroup;
    Ref<Transform> boatAnchor, waterEffectAnchor, mapAnchor, seagullAnchor;
    Ref<FightingDrone> fightingDrone;

    Inject<FightingViewModel> _fightingVm;
    std::string _mapTemplateName;
    Ref<Transform> _mapTransform;
    Ref<GameObject> _oceanInstance;
};

}  // namespace Lurewick::Fighting
