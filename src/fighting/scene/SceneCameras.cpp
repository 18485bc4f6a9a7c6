/*
 * Switches the views of a fight by turning virtual cameras on and off, and moves the camera drone
 * and the clip plane of a camera. The rig enters its shots in a map by object name when it is
 * created, and Shot finds them there. Several shots may be on together, so the order of turning
 * them on and off matters. PlayFighting gives the Fighting shot its targets, which the wider
 * methods around it then reuse.
 */
#include "fighting/scene/SceneCameras.h"

#include "engine/async/Wait.h"
#include "engine/scene/ComponentType.h"

namespace Lurewick::Fighting {
namespace {

constexpr float DragAimShift = 5, AimReturnSpeed = 2;
constexpr float FailureShakeSeconds = 0.2f;
constexpr float DroneParkingHeight = 50, DroneFlightSeconds = 2, DroneDriftShare = 0.01f;

}  // namespace

DESCRIBE(FightingCameraRigController, Component) {
    BIND(mainCamera, skillCamera, cameraBrain, defaultCam, fightingCams, cameraRainEffectObj);
}

void FightingCameraRigController::OnCreate() {
    // Each shot's object must bear the name of a VCam value, and no name may occur twice. The
    // order of the list counts as well: the two methods that add to the field of view index it by
    // enum value, so FightingFov must be at 3 and Fighting at 4.
    for (const auto& shot : fightingCams) {
        const std::string& name = shot->GetGameObject()->Name();
        if (!_fightingCameraStateDict.emplace(ParseEnum<VCam>(name), shot).second) {
            throw std::invalid_argument("The camera rig has two shots named " + name);
        }
    }
    PlayDefaultCam();
    SetActiveCameraRainEffect(false);
}

// Takes back the shift of SetDragRodInFighting at 2 units a second, so a full shift of 5 is gone
// after 2.5 seconds. It runs every frame, so the rig must have a Fighting shot.
void FightingCameraRigController::OnUpdate() {
    float& shift = Shot(VCam::Fighting).AimOffset.x;
    shift = MoveTowards(shift, 0, AimReturnSpeed * Time::Delta());
}

void FightingCameraRigController::PlayDefaultCam() {
    StopFightingCam();
    defaultCam->SetActive(true);
}

void FightingCameraRigController::StopFightingCam() {
    for (const auto& shot : fightingCams) shot->SetActive(false);
}

void FightingCameraRigController::PlayFightingCam(VCam name) {
    // The lookup comes before any change: if the shot is missing, it throws and the shots stay as
    // they were.
    VirtualCamera* chosen = &Shot(name);
    for (const auto& shot : fightingCams) shot->SetActive(shot == chosen);
    nowVCam = name;
}

void FightingCameraRigController::ShowSkillCamera(bool show) {
    mainCamera->SetActive(!show);
    skillCamera->SetActive(show);
}

void FightingCameraRigController::PlayEntry() {
    // PlayFightingCam switches only the shots in the list, so the default camera has to be turned
    // off separately.
    defaultCam->SetActive(false);
    PlayFightingCam(VCam::Entry);
}

void FightingCameraRigController::PlayCasting(Transform* target) {
    // FightingFov gets its target here because PlayFightingFov takes none and only turns the shot
    // on.
    Shot(VCam::Casting).LookAt = Shot(VCam::FightingFov).LookAt = target;
    Shot(VCam::Casting).SetActive(true);
    nowVCam = VCam::Casting;
}

// Hands the target of the Casting shot over to Fighting and clears it. Fighting goes on before
// Casting goes off, so that there is no moment without a shot.
void FightingCameraRigController::StopCasting(Transform* rodRoot) {
    PlayFighting(std::exchange(Shot(VCam::Casting).LookAt, nullptr), rodRoot);
    Shot(VCam::Casting).SetActive(false);
}

void FightingCameraRigController::PlayFighting(Transform* lookAt, Transform* follow) {
    VirtualCamera& shot = Shot(VCam::Fighting);
    shot.LookAt = lookAt;
    shot.Follow = follow;
    // Drops what is left of the shift from an earlier drag.
    shot.AimOffset = Vector3(0);
    shot.SetActive(true);
    nowVCam = VCam::Fighting;
}

void FightingCameraRigController::StopFighting() {
    Shot(VCam::Fighting).LookAt = nullptr;
    Shot(VCam::Fighting).SetActive(false);
}

void FightingCameraRigController::PlayFightingFov() {
    Shot(VCam::FightingFov).SetActive(true);
    Shot(VCam::Fighting).SetActive(false);
    nowVCam = VCam::FightingFov;
}

// PlayFightingFov leaves the targets of the Fighting shot in place, so turning it on again is
// enough to resume.
void FightingCameraRigController::StopFightingFov() {
    Shot(VCam::Fighting).SetActive(true);
    Shot(VCam::FightingFov).SetActive(false);
    nowVCam = VCam::Fighting;
}

// The offset is set, not added to, so repeated calls hold it at 5 or -5 and do not build up.
void FightingCameraRigController::SetDragRodInFighting(bool isLeft) {
    Shot(VCam::Fighting).AimOffset = {isLeft ? DragAimShift : -DragAimShift, 0, 0};
}

// StopFighting also clears that shot's target. Only the dolly shot is made to follow the target;
// the plain one just looks at it. nowVCam keeps its value through the landing.
void FightingCameraRigController::PlayLanding(Transform* target, bool isDolly) {
    StopFighting();
    VirtualCamera& shot = Shot(isDolly ? VCam::LandingDolly : VCam::Landing);
    shot.LookAt = target;
    if (isDolly) shot.Follow = target;
    shot.SetActive(true);
}

void FightingCameraRigController::StopLanding() {
    Shot(VCam::Landing).SetActive(false);
    Shot(VCam::LandingDolly).SetActive(false);
}

void FightingCameraRigController::PlayLandingJump(Transform* target) {
    StopLanding();
    Shot(VCam::LandingJump).LookAt = target;
    Shot(VCam::LandingJump).SetActive(true);
}

void FightingCameraRigController::PlaySuccess() {
    StopLandingJump();
    Shot(VCam::Success).SetActive(true);
}

Task<> FightingCameraRigController::PlayFailureAsync() {
    VirtualCamera& shot = Shot(VCam::Fighting);
    shot.ShakeAmplitude = shot.ShakeFrequency = 1;
    co_await Delay(FailureShakeSeconds, &shot);
    shot.ShakeAmplitude = shot.ShakeFrequency = 0;
}

DESCRIBE(MapCameraController, Component) { BIND(panoramaObject, droneObject); }

DESCRIBE(FightingDrone, Component) {}

void FightingDrone::Init() {
    // A flight still running would carry the drone away from its parking place.
    KillTweens(GetTransform());
    GetTransform()->SetLocalPosition({0, DroneParkingHeight, 0});
    _isShow = false;
    _enableMove = true;
}

// _isShow turns true only when the descent is complete, so OnLateUpdate does not move the drone
// while a tween does. Hiding moves it along y alone and so keeps its drift in z, while showing
// brings it to zero on all axes.
void FightingDrone::SetShow(bool show) {
    Transform* drone = GetTransform();
    if (show && drone->LocalPosition().y == 0) return;
    KillTweens(drone);
    _isShow = false;
    const Tween flight = show ? TweenPosition(drone, Vector3(0), DroneFlightSeconds)
                              : TweenPosition(drone, Axis::Y, DroneParkingHeight, DroneFlightSeconds);
    flight.SetEase(Ease::InOutBack).OnComplete([this, show] { _isShow = show; });
}

void FightingDrone::OnLateUpdate() {
    const Camera* camera = _isShow && _enableMove ? Camera::Main() : nullptr;
    if (!camera) return;
    Vector3 place = GetTransform()->LocalPosition();
    // Each frame closes 1 percent of the gap to the negated yaw of the camera, at one unit per
    // degree. DeltaAngle takes the short way round: a yaw of 350 counts as -10, so z heads for 10
    // and the first step from 0 is 0.1.
    place.z = Lerp(place.z, -DeltaAngle(0, camera->GetTransform()->LocalEulerAngles().y), DroneDriftShare);
    GetTransform()->SetLocalPosition(place);
}

DESCRIBE(ObliqueProjection, Component) {
    BIND(clipPlaneOffset);
    BIND_OPTIONAL(clipplaneObject);
}

void ObliqueProjection::OnUpdate() {
    auto* camera = GetComponent<Camera>();
    if (!camera || !clipplaneObject) return;
    const Matrix4 toCamera = camera->WorldToCameraMatrix();
    // The fourth component is 1 for the point, so that the camera's position counts, and 0 for the
    // normal, so that only its rotation does.
    const Vector3 point = toCamera * Vector4(clipplaneObject->Position() + clipplaneObject->Up() * clipPlaneOffset, 1);
    const Vector3 normal = Normalized(Vector3(toCamera * Vector4(clipplaneObject->Up(), 0)));
    // The plane is its normal and the negated distance along it: a normal of (0, 1, 0) and a point
    // at y = -2 give (0, 1, 0, 2).
    const Matrix4 projection = camera->CalculateObliqueMatrix({normal, -glm::dot(point, normal)});
    // A determinant that is zero, subnormal, infinite or NaN marks a projection that cannot be
    // used; the camera then keeps the one it has.
    if (std::isnormal(glm::determinant(projection))) camera->CustomProjection = projection;
}

}  // namespace Lurewick::Fighting
