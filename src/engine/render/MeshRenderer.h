#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"

namespace Engine {

class RenderTexture;
class Sprite;
class WorldView;

/// Anything that cameras draw while it is enabled.
class Drawable : public Component {
    COMPONENT(Drawable);

public:
    /// Every enabled one, oldest first.
    static const std::vector<Drawable*>& All();

    /// Its own: changing it changes no other object.
    Material& GetMaterial() { return material; }
    const Material& GetMaterial() const { return material; }

    /// Called before the camera's target is bound, for work on other targets.
    virtual void Prepare(const WorldView& view) {}
    virtual void Draw(WorldView& view) = 0;
    /// Draws its mirror image in the water at y = 0, if it has one.
    virtual void DrawReflection(WorldView& view) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    void CopyFrom(const Component& source) override;

    Material material;
};

/// <mesh shape="rivalBoat" params="paint=#FF5D52" values="_Gloss=0.3">: a mesh from the shape library or from code.
/// It is built when it is first needed.
class MeshRenderer : public Drawable {
    COMPONENT(MeshRenderer);

public:
    /// Null when it has none.
    const std::shared_ptr<const Mesh>& GetMesh();
    void SetMesh(std::shared_ptr<const Mesh> mesh);
    /// Leaves it to `build` to set the mesh, and perhaps the material, when they are first needed.
    void Defer(std::function<void(MeshRenderer&)> build) { _build = std::move(build); }

    void Draw(WorldView& view) override;
    void DrawReflection(WorldView& view) override;

protected:
    /// The world matrices of the bones, counted from the pose that the mesh was built in.
    virtual std::vector<Matrix4> Pose() const { return {}; }

private:
    void DrawAs(WorldView& view, bool mirrored);

    std::string _shape;
    std::string _params;
    /// Becomes the material's texture.
    std::shared_ptr<Sprite> _sprite;
    bool _reflects = false;
    std::function<void(MeshRenderer&)> _build;
    std::shared_ptr<const Mesh> _mesh;
};

/// <skinned bones="a b c">: a mesh bent by up to 16 bones, which are found by name below the mesh's parent. The pose in
/// which they were authored is the rest pose.
class SkinnedMeshRenderer : public MeshRenderer {
    COMPONENT(SkinnedMeshRenderer);

protected:
    void OnCreate() override;
    std::vector<Matrix4> Pose() const override;

private:
    struct Joint {
        Ref<Transform> bone;
        Matrix4 meshToBone;
    };

    std::vector<std::string> _bones;
    std::vector<Joint> _joints;
};

/// <scenery>: far land round the object's origin. For a camera within `range` of that origin it is drawn once, with its
/// reflection, onto a ring of pictures, so that its triangles cost nothing from frame to frame.
class Scenery : public MeshRenderer {
    COMPONENT(Scenery);

public:
    Scenery();

    void Prepare(const WorldView& view) override;
    void Draw(WorldView& view) override;
    void DrawReflection(WorldView& view) override;

private:
    static constexpr int PanelCount = 8, StripCount = 8;

    struct Panel {
        std::shared_ptr<RenderTexture> picture;
        /// The slope above the horizon that the picture reaches to, and that the land does in each upright strip of it.
        float top = 1;
        std::array<float, StripCount> skyline{};
    };

    bool UsesPanels(const WorldView& view) const;
    /// The part of a panel from one share of its width to another, up to a slope.
    std::array<MeshVertex, 4> PanelCorners(int index, Vector3 eye, Vector2 across = {0, 1}, float top = 1) const;
    void TraceSkyline(Panel& panel, Vector3 eye, Quaternion facing);
    void Bake(int index, const WorldView& view);

    float _range = 30;
    float _eyeHeight = 4.5f;
    std::array<Panel, PanelCount> _panels;
    std::weak_ptr<Material> _bakedSky;
};

}  // namespace Engine
