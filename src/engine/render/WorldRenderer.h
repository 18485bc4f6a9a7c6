#pragma once

#include <span>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace Engine {

class Shader;

/// One camera's look at the world, through which drawables draw themselves.
class WorldView {
public:
    Vector3 Eye{0};
    Quaternion Rotation = NoRotation;
    /// The width in world units of one pixel at a distance of 1.
    float PixelSize = 0;
    /// From the scene's space to the one that is drawn in, which differs on a Stage.
    Matrix4 SceneToView{1};
    const Material* Sky = nullptr;

    void Place(Vector3 eye, Quaternion rotation, const Matrix4& projection);
    /// False when all the corners lie beyond one side of the view.
    bool Sees(std::span<const MeshVertex> corners) const;

    void DrawMesh(const std::shared_ptr<const Mesh>& mesh, const Material& material, const Matrix4& model,
                  std::span<const Matrix4> bones = {}, bool mirrored = false);
    /// Four corners each, already in place; both sides show.
    void DrawQuads(std::span<const MeshVertex> corners, const Material& material);
    /// Draws a mesh over its reflection into a transparent picture.
    void Bake(const std::shared_ptr<const Mesh>& mesh, const Material& material, const Matrix4& model,
              const RenderTexture& picture);

private:
    const Shader& Use(const Material& material, bool skinned, bool mirrored) const;
    bool Sees(Vector3 centre, float radius) const;

    Matrix4 _viewProjection{1};
    bool _baking = false;
};

/// Draws every enabled camera.
class WorldRenderer {
public:
    struct Statistics {
        int DrawCalls = 0;
        int Triangles = 0;
    };

    static void Draw(const RenderTarget& screen);
    static Statistics LastFrame();
};

}  // namespace Engine
