#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/GameObject.h"

namespace Engine {

class Material;
class RenderTexture;

/// <stage>: a little world of its own, such as a model on show in a screen. A camera inside a stage sees only that
/// stage, in neutral light and whatever the stage's own place and scale; cameras outside never see it.
class Stage : public Component {
    COMPONENT(Stage);
};

/// <camera>: draws what it sees into its target texture, or else onto the screen under the canvases.
class Camera : public Component {
    COMPONENT(Camera);

public:
    /// The screen camera that was enabled last; null when there is none.
    static Camera* Main();
    /// Every enabled camera, oldest first.
    static const std::vector<Camera*>& All();

    /// Vertical, in degrees. A screen narrower than 16:9 keeps the width of the view and shows more above and below.
    float FieldOfView = 45;
    float NearClip = 0.3f;
    float FarClip = 6000;
    /// Shown where there is no sky; on the screen it is opaque.
    Color Background = Color::Clear();
    /// Draws nothing until it has a target texture.
    bool Offscreen = false;
    /// Smooths the edges of what it draws, when the render settings allow that. A software rasteriser pays about twice
    /// for a multisampled picture, and compiles its programs again for it the first time, so cameras do without
    /// unless asked.
    bool SmoothEdges = false;
    std::shared_ptr<RenderTexture> TargetTexture;
    /// Replaces the projection that follows from the fields above.
    std::optional<Matrix4> CustomProjection;
    /// The finished picture passes through each of these in turn, as its "_MainTex".
    std::vector<std::shared_ptr<Material>> ImageEffects;

    bool DrawsToScreen() const;
    float Aspect() const;
    /// In camera space the view runs along -z.
    Matrix4 WorldToCameraMatrix() const;
    Matrix4 ProjectionMatrix() const { return CustomProjection.value_or(LensProjection()); }
    /// The lens's projection with its near plane replaced by a plane in camera space.
    Matrix4 CalculateObliqueMatrix(Vector4 clipPlane) const;

    /// x and y run from 0 to 1 from the bottom left; z is the distance ahead of the camera, negative behind it.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    /// The same in the units of Screen::Size(), which are also the canvases' world positions.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Matrix4 LensProjection() const;
};

}  // namespace Engine
