#include "engine/render/MeshRenderer.h"

#include "engine/assets/Catalog.h"
#include "engine/core/PerRun.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/ComponentType.h"

namespace Engine {
namespace {

constexpr float PanelDistance = 130;
constexpr int PanelPixels = 1024;

struct EnabledDrawables {
    std::vector<Drawable*> list;
};

/// From a transform's space to that of one of its ancestors, whatever the ancestor's own scale.
Matrix4 RelativeTo(const Transform* ancestor, const Transform* node) {
    Matrix4 matrix{1};
    for (; node != ancestor; node = node->Parent()) {
        const Matrix4 placed =
            glm::translate(Matrix4(1), node->LocalPosition()) * glm::mat4_cast(node->LocalRotation());
        matrix = glm::scale(placed, node->LocalScale()) * matrix;
    }
    return matrix;
}

}  // namespace

DESCRIBE(Drawable, Component) {
    type.Attribute<std::string>("shader", [](Self& self, std::string name) { self.material.Shader = std::move(name); });
    type.Attribute<DrawPass>("pass", [](Self& self, DrawPass pass) { self.material.Pass = pass; });
    type.Attribute<bool>("additive", [](Self& self, bool additive) { self.material.Additive = additive; });
    type.Attribute<std::string_view>("values",
                                     [](Self& self, std::string_view text) { self.material.SetValues(text); });
}

const std::vector<Drawable*>& Drawable::All() { return PerRun<EnabledDrawables>().list; }
void Drawable::OnEnable() { PerRun<EnabledDrawables>().list.push_back(this); }
void Drawable::OnDisable() { std::erase(PerRun<EnabledDrawables>().list, this); }
void Drawable::CopyFrom(const Component& source) { material = static_cast<const Drawable&>(source).material; }

DESCRIBE(MeshRenderer, Drawable) {
    type.Tag("mesh");
    BIND(_shape, _params, _sprite, _reflects);
}

const std::shared_ptr<const Mesh>& MeshRenderer::GetMesh() {
    if (_build) std::exchange(_build, nullptr)(*this);
    if (!_mesh && !_shape.empty()) _mesh = ShapeLibrary::Shared().Build(_shape, _params);
    return _mesh;
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
    _shape.clear();
    _mesh = std::move(mesh);
}

void MeshRenderer::Draw(WorldView& view) { DrawAs(view, false); }

void MeshRenderer::DrawReflection(WorldView& view) {
    if (_reflects) DrawAs(view, true);
}

void MeshRenderer::DrawAs(WorldView& view, bool mirrored) {
    if (_sprite && !material.MainTexture) material.MainTexture = _sprite->ToTexture();
    if (const auto& mesh = GetMesh()) view.DrawMesh(mesh, material, GetTransform()->LocalToWorld(), Pose(), mirrored);
}

DESCRIBE(SkinnedMeshRenderer, MeshRenderer) {
    type.Tag("skinned");
    BIND(_bones);
}

void SkinnedMeshRenderer::OnCreate() {
    const Transform* root = GetTransform()->Parent();
    for (const auto& name : _bones) {
        Transform* bone = root ? root->FindDescendant(name) : nullptr;
        if (!bone) throw std::runtime_error(GetGameObject()->Path() + " has no bone named " + name);
        _joints.push_back({bone, glm::inverse(RelativeTo(root, bone)) * RelativeTo(root, GetTransform())});
    }
}

std::vector<Matrix4> SkinnedMeshRenderer::Pose() const {
    std::vector<Matrix4> pose;
    for (const auto& joint : _joints) pose.push_back(joint.bone->LocalToWorld() * joint.meshToBone);
    return pose;
}

DESCRIBE(Scenery, MeshRenderer) {
    type.Tag("scenery");
    BIND(_range, _eyeHeight, _extent);
}

Scenery::Scenery() {
    constexpr float TallReflections = 0.04f;
    material.Pass = DrawPass::Scenery;
    material.SetFloat("_Murk", TallReflections);
}

bool Scenery::UsesPanels(const WorldView& view) const {
    return glm::distance(view.Eye, GetTransform()->Position()) <= _range;
}

std::array<MeshVertex, 4> Scenery::PanelCorners(int index, Vector3 eye) const {
    const float halfWidth = std::tan(Pi / PanelCount);
    const Quaternion turn = Euler(0, 360.f / PanelCount * float(index), 0);
    const auto corner = [&](float u, float v) {
        const Vector3 slope{Lerp(-halfWidth, halfWidth, u), Lerp(-_extent.x, _extent.y, v), 1};
        // The backdrop shader reads how far a point lies below the horizon from `glow`.
        return MeshVertex{.position = eye + turn * slope * PanelDistance, .uv = {u, v}, .glow = -slope.y};
    };
    return {corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)};
}

void Scenery::Prepare(const WorldView& view) {
    if (!UsesPanels(view)) return;
    if (const auto& sky = RenderSettings::Current().Sky; _bakedSky.lock() != sky) {
        _panels = {};
        _bakedSky = sky;
    }
    for (int index = 0; index < PanelCount; index++) {
        if (!_panels[index] && view.Sees(PanelCorners(index, view.Eye))) Bake(index, view);
    }
}

void Scenery::Bake(int index, const WorldView& view) {
    constexpr float Near = 5, Far = 3000;
    const float halfWidth = std::tan(Pi / PanelCount);
    const int height = CeilToInt(PanelPixels * (_extent.x + _extent.y) / (2 * halfWidth));
    _panels[index] = std::make_shared<RenderTexture>(PanelPixels, height);

    const Matrix4 projection =
        glm::frustum(-halfWidth * Near, halfWidth * Near, -_extent.x * Near, _extent.y * Near, Near, Far);
    WorldView baker = view;
    baker.Place(GetTransform()->Position() + VectorUp * _eyeHeight, Euler(0, 360.f / PanelCount * float(index), 0),
                projection);
    if (const auto& mesh = GetMesh()) baker.Bake(mesh, material, GetTransform()->LocalToWorld(), *_panels[index]);
}

void Scenery::Draw(WorldView& view) {
    if (!UsesPanels(view)) return MeshRenderer::Draw(view);
    Material picture("backdrop", DrawPass::Effects);
    for (int index = 0; index < PanelCount; index++) {
        const auto corners = PanelCorners(index, view.Eye);
        picture.MainTexture = _panels[index];
        if (picture.MainTexture && view.Sees(corners)) view.DrawQuads(corners, picture);
    }
}

void Scenery::DrawReflection(WorldView& view) {
    if (!UsesPanels(view) && GetMesh()) view.DrawMesh(GetMesh(), material, GetTransform()->LocalToWorld(), {}, true);
}

}  // namespace Engine
