/*
 * Decides each frame where a camera stands, how it is turned and how wide it sees. Enabled shots
 * form a list whose last entry is live; in the late phase the brain advances that shot, blends its
 * pose with the one shown before and writes the result to its own transform and Camera. Shots that
 * are not live do not advance.
 */
#include "engine/render/CameraRig.h"

#include "engine/core/PerRun.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Runtime.h"

namespace Engine {
namespace {

constexpr float ShakeDegrees = 2.5f;
constexpr float ShakesPerSecond = 30;

struct EnabledShots {
    std::vector<VirtualCamera*> list;
};

CameraPose Between(const CameraPose& from, const CameraPose& to, float t) {
    return {Lerp(from.Position, to.Position, t), glm::slerp(from.Rotation, to.Rotation, t),
            Lerp(from.FieldOfView, to.FieldOfView, t)};
}

}  // namespace

DESCRIBE(VirtualCamera, Component) {
    type.Tag("shot");
    BIND(_blend, _followOffset, _aimShare, _aimBias, _damping);
    type.Field<&Self::FieldOfView>("fov");
}

VirtualCamera* VirtualCamera::Live() {
    const auto& shots = PerRun<EnabledShots>().list;
    return shots.empty() ? nullptr : shots.back();
}

void VirtualCamera::OnEnable() {
    PerRun<EnabledShots>().list.push_back(this);
    // Without this, a shot enabled again would ease in from where it last filmed.
    _last.reset();
}

void VirtualCamera::OnDisable() { std::erase(PerRun<EnabledShots>().list, this); }

// Tilt and pan each go their share of the way: from 10 towards 50 degrees, a share of 0.5 gives
// 30. Roll stays the shot's own.
Quaternion VirtualCamera::Aim(Vector3 from) const {
    const Quaternion own = GetTransform()->Rotation();
    if (!LookAt) return own;
    const Vector3 rest = ToEuler(own), full = ToEuler(LookRotation(LookAt->Position() + AimOffset - from));
    return Euler(rest.x + DeltaAngle(rest.x, full.x + _aimBias.x) * _aimShare.x,
                 rest.y + DeltaAngle(rest.y, full.y + _aimBias.y) * _aimShare.y, rest.z);
}

CameraPose VirtualCamera::Advance(float seconds) {
    CameraPose pose{.Position = Follow ? Follow->Position() + _followOffset : GetTransform()->Position()};
    pose.Rotation = Aim(pose.Position);
    // The exponential makes the catching up independent of frame rate: after _damping seconds
    // about 63% of the gap is closed. The first frame has no earlier pose and goes straight to the
    // target.
    if (_last && _damping > 0) pose = Between(*_last, pose, 1 - std::exp(-seconds / _damping));
    pose.FieldOfView = FieldOfView;
    // Stored before the shake is added, so the shake never feeds into the damping.
    _last = pose;

    // Accumulated rather than computed from the clock, so a change of frequency does not make the
    // shake jump.
    _shakeTime += seconds * ShakeFrequency * ShakesPerSecond;
    const auto shake = [&](int axis) {
        return (ValueNoise({_shakeTime, 0}, axis) * 2 - 1) * ShakeAmplitude * ShakeDegrees;
    };
    pose.Rotation *= Euler(shake(0), shake(1), shake(2));
    return pose;
}

DESCRIBE(CameraBrain, Component) { type.Tag("brain"); }

Camera* CameraBrain::OutputCamera() const { return GetComponent<Camera>(); }

void CameraBrain::OnEnable() {
    _shown = nullptr;
    _pose.reset();
    _blendLeft = 0;
    Runtime::OnPhase(FramePhase::Late, WhileEnabled(), [this] { Film(); });
}

void CameraBrain::Film() {
    VirtualCamera* live = VirtualCamera::Live();
    if (!live) return;
    // An empty pose means nothing was shown yet, so the first shot cuts in. A change in the middle
    // of a blend starts from the blended pose on show, without a jump.
    if (live != _shown.Get() && _pose) {
        _blendFrom = *_pose;
        _blendLeft = live->BlendSeconds();
    }
    _shown = live;
    _pose = live->Advance(Time::Delta());
    _blendLeft = std::max(0.f, _blendLeft - Time::Delta());
    if (IsBlending()) {
        // With a 0.5 second blend and 0.1 seconds gone, t is 0.2 and smoothstep gives 0.104. A
        // blend time of 0 never reaches this division.
        _pose = Between(_blendFrom, *_pose, glm::smoothstep(0.f, 1.f, 1 - _blendLeft / live->BlendSeconds()));
    }
    GetTransform()->SetPosition(_pose->Position);
    GetTransform()->SetRotation(_pose->Rotation);
    if (Camera* camera = OutputCamera()) camera->FieldOfView = _pose->FieldOfView;
}

}  // namespace Engine
