/*
 * Turns a camera's transform and lens into matrices, and converts points between the world, the
 * viewport and the screen with them. Enabled cameras are kept in a list in the order of enabling,
 * and enabling one also installs WorldRenderer::Draw as the world pass. The viewport conversions
 * go through ProjectionMatrix, so a custom projection affects them, while CalculateObliqueMatrix
 * starts from the lens itself.
 */
#include "engine/render/Camera.h"

#include "engine/core/PerRun.h"
#include "engine/host/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/ComponentType.h"

namespace Engine {
namespace {

constexpr float DesignAspect = 16.f / 9;

struct EnabledCameras {
    std::vector<Camera*> list;
};

}  // namespace

DESCRIBE(Stage, Component) { type.Tag("stage"); }

DESCRIBE(Camera, Component) {
    type.Tag("camera");
    type.Field<&Self::FieldOfView>("fov");
    type.Field<&Self::NearClip>("near");
    type.Field<&Self::FarClip>("far");
    type.Field<&Self::Background>("background");
    type.Field<&Self::Offscreen>("offscreen");
    type.Field<&Self::SmoothEdges>("smooth");
}

const std::vector<Camera*>& Camera::All() { return PerRun<EnabledCameras>().list; }

Camera* Camera::Main() {
    // Newest cameras are at the back, so the first match in reverse is the one enabled last.
    for (Camera* camera : All() | std::views::reverse) {
        if (camera->DrawsToScreen()) return camera;
    }
    return nullptr;
}

void Camera::OnEnable() {
    PerRun<EnabledCameras>().list.push_back(this);
    Renderer::SetWorldPass(&WorldRenderer::Draw);
}

void Camera::OnDisable() { std::erase(PerRun<EnabledCameras>().list, this); }

bool Camera::DrawsToScreen() const { return !Offscreen && !TargetTexture && !GetComponentInParent<Stage>(); }

float Camera::Aspect() const {
    return TargetTexture ? float(TargetTexture->Width()) / float(TargetTexture->Height())
                         : Screen::Width() / Screen::Height();
}

// Moves the world by the negated position, then turns it by the conjugate, which is the inverse of
// a unit rotation. The z flip comes last, because objects face along +z but camera space looks
// along -z.
Matrix4 Camera::WorldToCameraMatrix() const {
    const Matrix4 turn = glm::mat4_cast(glm::conjugate(GetTransform()->Rotation()));
    return glm::scale(Matrix4(1), {1, 1, -1}) * glm::translate(turn, -GetTransform()->Position());
}

Matrix4 Camera::LensProjection() const {
    const float aspect = Aspect();
    // At 4:3 this is 1.33, so a 45 degree view opens to about 57.8 degrees and covers the same
    // width as at 16:9.
    const float widening = TargetTexture ? 1 : std::max(1.f, DesignAspect / aspect);
    const float halfHeight = std::tan(Clamp(FieldOfView, 1, 170) / 2 * DegreesToRadians) * widening;
    return glm::perspective(2 * std::atan(halfHeight), aspect, NearClip, FarClip);
}

// Clip z + w is 0 on the near plane, so the z row becomes the scaled plane minus the w row. The
// scale makes z + w equal 2 at the far corner on the plane's positive side, which keeps that
// corner on the far plane.
Matrix4 Camera::CalculateObliqueMatrix(Vector4 clipPlane) const {
    Matrix4 projection = LensProjection();
    const Vector4 farCorner = glm::inverse(projection) * Vector4(glm::sign(Vector2(clipPlane)), 1, 1);
    const Vector4 scaled = clipPlane * (2 / glm::dot(clipPlane, farCorner));
    for (int column = 0; column < 4; column++) projection[column][2] = scaled[column] - projection[column][3];
    return projection;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    constexpr float LeastDepth = 1e-6f;
    const Vector4 clip = ProjectionMatrix() * WorldToCameraMatrix() * Vector4(world, 1);
    // Avoids dividing by zero for points level with the camera; the returned z is still the
    // unguarded w.
    const float depth = std::abs(clip.w) < LeastDepth ? LeastDepth : clip.w;
    return {Vector2(clip) / depth / 2.f + 0.5f, clip.w};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Matrix4 projection = ProjectionMatrix();
    // Undoes only the two diagonal scales, which relies on a perspective centred on the view axis.
    // The slope is the sideways offset per unit of distance, so viewport.z scales it.
    const Vector2 slope = (Vector2(viewport) * 2.f - 1.f) / Vector2(projection[0][0], projection[1][1]);
    return GetTransform()->Position() + GetTransform()->Rotation() * (Vector3(slope, 1) * viewport.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return WorldToViewportPoint(world) * Vector3(Screen::Size(), 1);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(screen / Vector3(Screen::Size(), 1));
}

}  // namespace Engine
