#pragma once

#include <map>

#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "fighting/scene/RodController.h"

namespace Lurewick::Fighting {

/// The shots of a fight, by the names of their objects.
NAMED_ENUM(VCam, Entry, Ready, Casting, FightingFov, Fighting, Landing, LandingDolly, LandingJump, Success);

/// Films the fight. Of the shots that are on, the one turned on last is shown.
class FightingCameraRigController : public Component {
    COMPONENT(FightingCameraRigController);

public:
    Ref<CameraBrain> cameraBrain;
    VCam nowVCam = VCam::Entry;

    /// Throws std::out_of_range when the rig lacks it.
    VirtualCamera& Shot(VCam name) const { return *_fightingCameraStateDict.at(name); }

    void PlayDefaultCam();
    void StopFightingCam();
    /// Turns all others off.
    void PlayFightingCam(VCam name);
    void ShowSkillCamera(bool show);

    void PlayEntry();
    void StopEntry() { Shot(VCam::Entry).SetActive(false); }
    void PlayCasting(Transform* target);
    void StopCasting(Transform* rodRoot);
    void PlayFighting(Transform* lookAt, Transform* follow);
    void StopFighting();
    void PlayFightingFov();
    void StopFightingFov();
    void AddFightingFovCameraFov(float degrees) { fightingCams.at(ToInt(VCam::FightingFov))->FieldOfView += degrees; }
    void AddFightingCameraFov(float degrees) { fightingCams.at(ToInt(VCam::Fighting))->FieldOfView += degrees; }
    /// Shifts the aim against the drag; it eases back by itself.
    void SetDragRodInFighting(bool isLeft);
    void PlayLanding(Transform* target, bool isDolly);
    void StopLanding();
    void PlayLandingJump(Transform* target);
    void StopLandingJump() { Shot(VCam::LandingJump).SetActive(false); }
    void PlaySuccess();
    void StopSuccess() { Shot(VCam::Success).SetActive(false); }
    void PlayFailure() { PlayFailureAsync(); }
    Task<> PlayFailureAsync();
    void SetActiveCameraRainEffect(bool active) { cameraRainEffectObj->SetActive(active); }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Ref<Camera> mainCamera, skillCamera;
    Ref<VirtualCamera> defaultCam;
    std::vector<Ref<VirtualCamera>> fightingCams;
    Ref<GameObject> cameraRainEffectObj;
    std::map<VCam, Ref<VirtualCamera>> _fightingCameraStateDict;
};

/// A map's own cameras: the panorama behind the home page, and the drone's flight before an episode.
class MapCameraController : public Component {
    COMPONENT(MapCameraController);

public:
    void PlayHome() { panoramaObject->SetActive(true); }
    void StopHome() { panoramaObject->SetActive(false); }
    void PlayDrone() { droneObject->SetActive(true); }
    void StopDrone() { droneObject->SetActive(false); }

private:
    Ref<GameObject> panoramaObject, droneObject;
};

/// The camera drone that comes down to film the leader, and drifts against the turn of the view.
class FightingDrone : public Component {
    COMPONENT(FightingDrone);

public:
    /// Parks it out of sight.
    void Init();
    void SetEnableMove(bool enable) { _enableMove = enable; }
    void SetShow(bool show);

protected:
    void OnLateUpdate() override;

private:
    bool _isShow = false;
    bool _enableMove = false;
};

/// Cuts its camera's view along the plane through an object, across that object's up axis.
class ObliqueProjection : public Component {
    COMPONENT(ObliqueProjection);

protected:
    void OnUpdate() override;

private:
    float clipPlaneOffset = 0.01f;
    Ref<Transform> clipplaneObject;
};

}  // namespace Lurewick::Fighting
