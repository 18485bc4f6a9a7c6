/*
 * Components that hand meshes to a world view, along with the list of those that are enabled.
 * MeshRenderer gets its mesh when first asked and draws it upright or mirrored; the skinned kind
 * adds a matrix for each bone. Scenery draws its mesh from afar, but within its range it shows a
 * ring of pictures baked from its own centre. For that, Prepare has to run before Draw, since it
 * bakes the panels that come into sight and Draw skips those without a picture.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/assets/Catalog.h"
#include "engine/core/PerRun.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/ComponentType.h"

namespace Engine {
namespace {

// Panels are sized in proportion to this distance, so it sets their depth and not how large they
// look.
constexpr float PanelDistance = 130;
constexpr int PanelPixels = 1024;
/// The slope below the horizon at which reflections have faded out.
constexpr float PanelBottom = 0.14f;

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

// Holds plain pointers that OnEnable adds and OnDisable removes, so a drawable has to be disabled
// before it goes away.
const std::vector<Drawable*>& Drawable::All() { return PerRun<EnabledDrawables>().list; }
void Drawable::OnEnable() { PerRun<EnabledDrawables>().list.push_back(this); }
void Drawable::OnDisable() { std::erase(PerRun<EnabledDrawables>().list, this); }
void Drawable::CopyFrom(const Component& source) { material = static_cast<const Drawable&>(source).material; }

DESCRIBE(MeshRenderer, Drawable) {
    type.Tag("mesh");
    BIND(_shape, _params, _sprite, _reflects);
}

const std::shared_ptr<const Mesh>& MeshRenderer::GetMesh() {
    // Emptied before it is called, so the builder runs once and may itself ask for the mesh
    // without starting over.
    if (_build) std::exchange(_build, nullptr)(*this);
    if (!_mesh && !_shape.empty()) _mesh = ShapeLibrary::Shared().Build(_shape, _params);
    return _mesh;
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
    // Without this, setting a null mesh would make GetMesh build the old shape again.
    _shape.clear();
    _mesh = std::move(mesh);
}

void MeshRenderer::Draw(WorldView& view) { DrawAs(view, false); }

void MeshRenderer::DrawReflection(WorldView& view) {
    if (_reflects) DrawAs(view, true);
}

void MeshRenderer::DrawAs(WorldView& view, bool mirrored) {
    // The sprite fills in a missing texture only; one set on the material wins.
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
        // Bones are looked up below the parent, so a renderer that names bones but has no parent
        // fails here too.
        if (!bone) throw std::runtime_error(GetGameObject()->Path() + " has no bone named " + name);
        // Leads from mesh space through the parent's space into the bone's, as they stand at
        // creation; that pose counts as the rest pose. The order follows `_bones`, which is what a
        // vertex's bone index refers to.
        _joints.push_back({bone, glm::inverse(RelativeTo(root, bone)) * RelativeTo(root, GetTransform())});
    }
}

std::vector<Matrix4> SkinnedMeshRenderer::Pose() const {
    std::vector<Matrix4> pose;
    // A bone still in its rest pose cancels out and leaves the mesh where its own transform puts
    // it.
    for (const auto& joint : _joints) pose.push_back(joint.bone->LocalToWorld() * joint.meshToBone);
    return pose;
}

DESCRIBE(Scenery, MeshRenderer) {
    type.Tag("scenery");
    BIND(_range, _eyeHeight);
}

Scenery::Scenery() {
    constexpr float TallReflections = 0.04f;
    material.Pass = DrawPass::Scenery;
    material.SetFloat("_Murk", TallReflections);
}

bool Scenery::UsesPanels(const WorldView& view) const {
    // The pictures are taken from near the scenery's position, so they suit eyes close to it; from
    // further out the real mesh is drawn.
    return glm::distance(view.Eye, GetTransform()->Position()) <= _range;
}

std::array<MeshVertex, 4> Scenery::PanelCorners(int index, Vector3 eye, Vector2 across, float top) const {
    // A reflection hangs from the shore, which lies a little below the horizon.
    constexpr float ShoreRoom = 0.07f;
    // Slopes are heights per unit of distance. Flat panels of this half width meet edge to edge in
    // a closed ring. A top of 0.03 gives a bottom of -0.1, while a top of 0.2 reaches the limit of
    // -0.14.
    const float halfWidth = std::tan(Pi / PanelCount), bottom = -std::min(PanelBottom, top + ShoreRoom);
    const Quaternion turn = Euler(0, 360.f / PanelCount * float(index), 0);
    const auto corner = [&](float u, float slope) {
        // The backdrop shader reads how far a point lies below the horizon from `glow`.
        return MeshVertex{.position = eye + turn * Vector3(Lerp(-halfWidth, halfWidth, u), slope, 1) * PanelDistance,
                          .uv = {u, InverseLerp(-PanelBottom, _panels[index].top, slope)},
                          .glow = -slope};
    };
    return {corner(across.x, bottom), corner(across.x, top), corner(across.y, top), corner(across.y, bottom)};
}

void Scenery::Prepare(const WorldView& view) {
    if (!UsesPanels(view) || !GetMesh()) return;
    // A new sky makes the baked pictures stale. Clearing the panels also resets their skylines,
    // which tracing can only raise.
    if (const auto& sky = RenderSettings::Current().Sky; _bakedSky.lock() != sky) {
        _panels = {};
        _bakedSky = sky;
    }
    for (int index = 0; index < PanelCount; index++) {
        // Bakes just what is in view, which spreads the cost over the frames in which panels first
        // appear.
        if (!_panels[index].picture && view.Sees(PanelCorners(index, view.Eye))) Bake(index, view);
    }
}

void Scenery::TraceSkyline(Panel& panel, Vector3 eye, Quaternion facing) {
    constexpr float Margin = 0.005f;
    // Puts the eye at the origin looking along positive z, so that dividing by z gives slopes.
    const Matrix4 toEye = glm::translate(glm::mat4_cast(glm::conjugate(facing)), -eye) * GetTransform()->LocalToWorld();
    // The panel's width in slopes is shared out among the strips, with slope 0 falling in the
    // middle.
    const float stripsPerSlope = StripCount / (2 * std::tan(Pi / PanelCount));
    const Mesh& mesh = *GetMesh();
    std::vector<Vector3> seen;
    for (const MeshVertex& vertex : mesh.vertices) seen.push_back(toEye * Vector4(vertex.position, 1));
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vector3 &a = seen[mesh.indices[i]], &b = seen[mesh.indices[i + 1]], &c = seen[mesh.indices[i + 2]];
        // A corner beside or behind the eye has no usable slope.
        if (a.z <= 0 || b.z <= 0 || c.z <= 0) continue;
        const auto [left, right] = std::minmax({a.x / a.z, b.x / b.z, c.x / c.z});
        // The triangle's highest point counts for each strip it touches, so the outline may be too
        // high but does not cut into that triangle. The limit of 1 is 45 degrees.
        const float top = std::min(std::max({a.y / a.z, b.y / b.z, c.y / c.z}) + Margin, 1.f);
        const int last = std::min(FloorToInt(right * stripsPerSlope + StripCount / 2), StripCount - 1);
        for (int strip = std::max(FloorToInt(left * stripsPerSlope + StripCount / 2), 0); strip <= last; strip++) {
            panel.skyline[strip] = std::max(panel.skyline[strip], top);
        }
    }
    panel.top = std::ranges::max(panel.skyline);
}

void Scenery::Bake(int index, const WorldView& view) {
    constexpr float Near = 5, Far = 3000;
    const float halfWidth = std::tan(Pi / PanelCount);
    const Vector3 eye = GetTransform()->Position() + VectorUp * _eyeHeight;
    const Quaternion facing = Euler(0, 360.f / PanelCount * float(index), 0);
    Panel& panel = _panels[index];
    // Comes first, because the panel's top sets both the picture's height and the frustum.
    TraceSkyline(panel, eye, facing);
    panel.picture = std::make_shared<RenderTexture>(
        PanelPixels, CeilToInt(PanelPixels * (PanelBottom + panel.top) / (2 * halfWidth)));

    // A copy, so the caller's camera stays where it is.
    WorldView baker = view;
    baker.Place(eye, facing,
                glm::frustum(-halfWidth * Near, halfWidth * Near, -PanelBottom * Near, panel.top * Near, Near, Far));
    baker.Bake(GetMesh(), material, GetTransform()->LocalToWorld(), *panel.picture);
}

void Scenery::Draw(WorldView& view) {
    if (!UsesPanels(view)) return MeshRenderer::Draw(view);
    Material picture("backdrop", DrawPass::Effects);
    for (int index = 0; index < PanelCount; index++) {
        picture.MainTexture = _panels[index].picture;
        if (!picture.MainTexture || !view.Sees(PanelCorners(index, view.Eye))) continue;
        std::vector<MeshVertex> corners;
        // Strips end at their own skyline, which saves drawing the empty sky above it.
        for (int strip = 0; strip < StripCount; strip++) {
            const Vector2 across = Vector2(strip, strip + 1) / float(StripCount);
            std::ranges::copy(PanelCorners(index, view.Eye, across, _panels[index].skyline[strip]),
                              std::back_inserter(corners));
        }
        view.DrawQuads(corners, picture);
    }
}

void Scenery::DrawReflection(WorldView& view) {
    // Within range the panels already reach below the horizon, so a mirrored mesh is needed only
    // beyond it.
    if (!UsesPanels(view) && GetMesh()) view.DrawMesh(GetMesh(), material, GetTransform()->LocalToWorld(), {}, true);
}

}  // namespace Engine
