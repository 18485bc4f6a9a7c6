/*
 * Draws the world once a frame: cameras with a target texture first, then the main camera onto the
 * screen. For each camera it gathers the drawables that share its stage, sorts them by pass and
 * lets them draw through a WorldView, whose mesh and quad methods both go through Use() for
 * shader, material values and GL state. Image effects then pass the picture along a chain of
 * targets. Meshes, targets and statistics are shared through the Device of the run, which is
 * tidied at the end of each frame.
 */
#include "engine/render/WorldRenderer.h"

#include <fmt/format.h>

#include "engine/assets/Content.h"
#include "engine/async/Time.h"
#include "engine/core/PerRun.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

constexpr int MaxBones = 16;
constexpr int Samples = 4;
/// Shaders get the time modulo this, before a float grows too coarse for smooth waves.
constexpr double ShaderTimeSpan = 3600;

/// Vertices and triangles on the device.
class Buffers {
public:
    Buffers() {
        glGenVertexArrays(1, &_array);
        glGenBuffers(2, _buffers);
    }
    Buffers(const Buffers&) = delete;
    ~Buffers() {
        glDeleteBuffers(2, _buffers);
        glDeleteVertexArrays(1, &_array);
    }

    void Upload(std::span<const MeshVertex> vertices, std::span<const std::uint32_t> indices, GLenum usage) {
        // The vertex array comes first because it records the index buffer and the attribute
        // layout that follow; Draw() then binds nothing else.
        glBindVertexArray(_array);
        glBindBuffer(GL_ARRAY_BUFFER, _buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size_bytes()), vertices.data(), usage);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size_bytes()), indices.data(), usage);
        GLuint location = 0;
        std::size_t offset = 0;
        // Floats per attribute, in the order of the fields in MeshVertex. The offsets come out as
        // 0, 12, 24, 40 and 48 bytes, so a change to that struct has to be repeated here and in
        // the shaders.
        for (int floats : {3, 3, 4, 2, 2}) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location++, floats, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<const void*>(offset));
            offset += floats * sizeof(float);
        }
        _indexCount = int(indices.size());
    }

    void Draw(WorldRenderer::Statistics& statistics) const {
        glBindVertexArray(_array);
        glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr);
        statistics.DrawCalls++;
        statistics.Triangles += _indexCount / 3;
    }

private:
    GLuint _array = 0, _buffers[2] = {};
    int _indexCount = 0;
};

// A mesh on the device with a sphere round the mean of its vertices, which DrawMesh uses to skip
// what is out of view. An empty mesh runs neither loop, so nothing is divided by zero and the
// radius stays 0.
struct UploadedMesh {
    Buffers buffers;
    Vector3 centre{0};
    float radius = 0;

    explicit UploadedMesh(const Mesh& mesh) {
        buffers.Upload(mesh.vertices, mesh.indices, GL_STATIC_DRAW);
        for (const auto& vertex : mesh.vertices) centre += vertex.position / float(mesh.vertices.size());
        for (const auto& vertex : mesh.vertices) radius = std::max(radius, glm::distance(centre, vertex.position));
    }
};

/// A target with several samples to a pixel.
class SmoothTarget {
public:
    SmoothTarget(int width, int height) : _target{0, width, height} {
        glGenFramebuffers(1, &_target.Framebuffer);
        glGenRenderbuffers(2, _buffers);
        // Attach() works on whichever framebuffer is bound, so the target is bound before it.
        _target.Bind();
        Attach(_buffers[0], GL_RGBA8, GL_COLOR_ATTACHMENT0);
        Attach(_buffers[1], GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    }
    SmoothTarget(const SmoothTarget&) = delete;
    ~SmoothTarget() {
        glDeleteFramebuffers(1, &_target.Framebuffer);
        glDeleteRenderbuffers(2, _buffers);
    }

    const RenderTarget& Target() const { return _target; }

    void ResolveInto(const RenderTarget& into) {
        // Tries the direct way until it fails once. After that _between exists, and each later
        // call goes through it without trying again.
        if (!_between && Copy(_target, into)) return;
        // Samples can only be resolved into their own pixel format, which a window need not have.
        if (!_between) _between.emplace(into.Width, into.Height, false);
        Copy(_target, _between->Target());
        // Both sides have one sample to a pixel by now, so this copy may convert the format.
        Copy(_between->Target(), into);
    }

private:
    static bool Copy(const RenderTarget& from, const RenderTarget& to) {
        // Fetches an error left by earlier calls, so that the check at the end reports on the
        // blit.
        glGetError();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from.Framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.Framebuffer);
        glBlitFramebuffer(0, 0, to.Width, to.Height, 0, 0, to.Width, to.Height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        return glGetError() == GL_NO_ERROR;
    }

    void Attach(GLuint buffer, GLenum format, GLenum attachment) const {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, Samples, format, _target.Width, _target.Height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    }

    RenderTarget _target;
    std::optional<RenderTexture> _between;
    GLuint _buffers[2] = {};
};

/// Things that are made on demand and dropped after a frame that did not ask for them.
template <class Key, class Item>
class FrameCache {
public:
    template <class... Arguments>
    Item& Get(const Key& key, Arguments&&... arguments) {
        // Marks the key even when the item exists, or DropUnused() would delete something still in
        // use. The further arguments matter just when the item is first made.
        _used.insert(key);
        return _items.try_emplace(key, std::forward<Arguments>(arguments)...).first->second;
    }
    void DropUnused() {
        std::erase_if(_items, [&](const auto& entry) { return !_used.contains(entry.first); });
        _used.clear();
    }

private:
    std::map<Key, Item> _items;
    std::set<Key> _used;
};

/// What this run keeps on the graphics device.
struct Device {
    // The weak keys do not keep a mesh alive, and owner_less still orders them after the mesh is
    // gone, so expired entries can be found and erased.
    std::map<std::weak_ptr<const Mesh>, UploadedMesh, std::owner_less<>> meshes;
    FrameCache<std::pair<int, int>, SmoothTarget> smoothTargets;
    FrameCache<std::tuple<int, int, int>, RenderTexture> effectTargets;
    Buffers stream;
    std::vector<std::uint32_t> quadIndices;
    WorldRenderer::Statistics statistics;
    int slowFrames = 0;
};

/// A shader file in one of its variants, with the names of the values that it takes from materials.
struct Program {
    struct Value {
        std::string name;
        GLint location;
        GLenum type;
    };

    Shader shader;
    std::vector<Value> values;

    Program(const std::string& name, const std::string& defines, const std::string& source)
        : shader(name, "#define VERTEX\n" + source, source, defines) {
        shader.Use();
        GLint program = 0, count = 0;
        // Use() has just made the program current, so GL can be asked for its name.
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
        for (GLint index = 0; index < count; index++) {
            char uniform[64];
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(program, index, sizeof uniform, nullptr, &size, &type, uniform);
            // A leading underscore marks a value that materials supply; the names with a leading u
            // are set by WorldView directly. Samplers are left out, as the texture is bound
            // instead.
            if (uniform[0] == '_' && type != GL_SAMPLER_2D) values.push_back({uniform, shader.Location(uniform), type});
        }
    }

    static const Program& Get(const std::string& name, bool textured, bool skinned) {
        static std::map<std::tuple<std::string, bool, bool>, Program> programs;
        const std::tuple key{name, textured, skinned};
        // Looks before building, so the shader files are read once per variant and not at every
        // draw.
        if (const auto found = programs.find(key); found != programs.end()) return found->second;
        const auto defines =
            fmt::format("{}{}", textured ? "#define TEXTURED\n" : "", skinned ? "#define SKINNED\n" : "");
        const auto source =
            Content::Read("scenes/shaders/common.glsl") + Content::Read("scenes/shaders/" + name + ".glsl");
        return programs.try_emplace(key, name, defines, source).first->second;
    }
};

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

/// Draws into the target by way of a multisampled one, if the settings ask for that.
void DrawSmoothly(const RenderTarget& target, Color background, bool smooth, const std::function<void()>& draw) {
    // Targets are shared by size: two cameras of 800 by 600 use the same one in turn, which works
    // because it is cleared before and resolved after each drawing.
    SmoothTarget* samples =
        smooth ? &PerRun<Device>().smoothTargets.Get({target.Width, target.Height}, target.Width, target.Height)
               : nullptr;
    // Colours on the target are premultiplied: a red of 0.8 at alpha 0.5 is cleared to 0.4, while
    // alpha itself goes in as 0.5.
    const Color clear = background * background.a;
    (samples ? samples->Target() : target).Clear(clear.r, clear.g, clear.b, background.a);
    draw();
    if (samples) samples->ResolveInto(target);
}

/// The upper half of a box round the eye, reaching a little below the horizon.
std::vector<MeshVertex> SkyBox() {
    constexpr float Bottom = -0.02f;
    std::vector<MeshVertex> walls, lid;
    for (int side = 0; side < 4; side++) {
        const Quaternion turn = Euler(0, 90.f * float(side), 0);
        for (Vector2 corner : {Vector2(-1, Bottom), Vector2(-1, 1), Vector2(1, 1), Vector2(1, Bottom)}) {
            walls.push_back({.position = turn * Vector3(corner, 1)});
        }
        // Each quarter turn moves the corner (1, 1, 1) to the next top corner, so four turns make
        // the lid. It is appended after the walls to keep every group of four vertices one quad:
        // 16 + 4 vertices, 5 quads.
        lid.push_back({.position = turn * Vector3(1)});
    }
    walls.insert(walls.end(), lid.begin(), lid.end());
    return walls;
}

/// Smooth edges double the cost of a frame on a software renderer: a machine that cannot keep up does without.
void WatchFrameRate(Device& device) {
    constexpr float SlowSeconds = 1.f / 35;
    constexpr int SlowFramesInARow = 60;
    // One frame within the limit starts the count anew. It takes 60 slow frames in a row, at least
    // 1.7 seconds, to switch smooth edges off, and nothing here switches them on again.
    device.slowFrames = Time::UnscaledDelta() > SlowSeconds ? device.slowFrames + 1 : 0;
    if (device.slowFrames >= SlowFramesInARow) RenderSettings::Current().SmoothEdges = false;
}

WorldView ViewOf(const Camera& camera, const Stage* stage, int pixelHeight) {
    WorldView view;
    view.Sky = stage ? nullptr : RenderSettings::Current().Sky.get();
    const Matrix4 projection = camera.ProjectionMatrix();
    // The height that one pixel covers at distance 1 in a perspective view: at 90 degrees
    // projection[1][1] is 1, so 1000 rows give 0.002.
    view.PixelSize = 2 / (projection[1][1] * float(pixelHeight));
    if (stage) {
        // Drawn in the camera's own space, so that the light stays with the viewer and the stage's scale drops out.
        view.SceneToView = glm::inverse(camera.GetTransform()->LocalToWorld());
        view.Place(Vector3(0), NoRotation, projection);
    } else {
        view.Place(camera.GetTransform()->Position(), camera.GetTransform()->Rotation(), projection);
    }
    return view;
}

void DrawScene(const Camera& camera, const RenderTarget& target) {
    const Stage* stage = camera.GetComponentInParent<Stage>();
    WorldView view = ViewOf(camera, stage, target.Height);
    std::vector<Drawable*> drawables;
    for (Drawable* drawable : Drawable::All()) {
        // For a camera outside any stage both sides are null, so it gets just the drawables that
        // are in no stage either.
        if (drawable->GetComponentInParent<Stage>() == stage) drawables.push_back(drawable);
    }
    // Stable, so drawables of the same pass keep their order from one frame to the next as long as
    // the list does.
    std::ranges::stable_sort(drawables, {}, [](const Drawable* drawable) { return drawable->GetMaterial().Pass; });
    // Done before the target is bound, so a drawable may bind another framebuffer while it
    // prepares.
    for (Drawable* drawable : drawables) drawable->Prepare(view);

    Color background = view.Sky ? view.Sky->GetColor("_Deep") : camera.Background;
    if (!camera.TargetTexture) background.a = 1;
    DrawSmoothly(target, background, RenderSettings::Current().SmoothEdges && camera.SmoothEdges, [&] {
        if (view.Sky) {
            static const auto box = SkyBox();
            // This material holds no values of its own; Use() finds them in view.Sky.
            view.DrawQuads(box, Material(view.Sky->Shader, DrawPass::Sky));
            for (Drawable* drawable : drawables) drawable->DrawReflection(view);
        }
        for (Drawable* drawable : drawables) drawable->Draw(view);
    });
}

void DrawCamera(const Camera& camera, const RenderTarget& target) {
    const int effects = int(camera.ImageEffects.size());
    const auto between = [&](int step) -> RenderTexture& {
        // Two targets serve a chain of any length. With three effects the scene goes to 0, then 0
        // to 1, 1 to 0, and 0 to the final target.
        return PerRun<Device>().effectTargets.Get({target.Width, target.Height, step % 2}, target.Width, target.Height);
    };
    DrawScene(camera, effects ? between(0).Target() : target);

    // All four corners have the same position, so an effect's shader has to place them by their
    // uv.
    const std::array<MeshVertex, 4> whole{{{.uv = {0, 0}}, {.uv = {0, 1}}, {.uv = {1, 1}}, {.uv = {1, 0}}}};
    for (int step = 0; step < effects; step++) {
        // A copy, as the pass and the texture are changed for this step alone.
        Material effect = *camera.ImageEffects[step];
        effect.Pass = DrawPass::Sky;
        // A pointer without ownership: the cache owns the target and keeps it until DropUnused()
        // at the end of the frame.
        effect.MainTexture = {std::shared_ptr<void>(), &between(step)};
        effect.SetFloat("_Aspect", camera.Aspect());
        (step + 1 == effects ? target : between(step + 1).Target()).Clear();
        WorldView().DrawQuads(whole, effect);
    }
}

}  // namespace

void WorldView::Place(Vector3 eye, Quaternion rotation, const Matrix4& projection) {
    Eye = eye;
    Rotation = rotation;
    // Read from right to left: move the eye to the origin, undo its rotation, then flip z, as the
    // camera looks along +z and the projection expects -z. Rotation must be a unit quaternion for
    // the conjugate to undo it.
    _viewProjection =
        glm::scale(projection, {1, 1, -1}) * glm::translate(glm::mat4_cast(glm::conjugate(rotation)), -eye);
}

bool WorldView::Sees(std::span<const MeshVertex> corners) const {
    const Matrix4 rows = glm::transpose(_viewProjection);
    // A point is in view when -w <= x <= w and likewise for y; each sum of rows is one such side,
    // and rows[3] alone is the plane through the eye. With w = 1 and x = -1.5 the left side gives
    // -0.5, which is beyond.
    for (Vector4 side : {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1], rows[3] - rows[1], rows[3]}) {
        const auto beyond = [&](const MeshVertex& corner) { return glm::dot(side, Vector4(corner.position, 1)) < 0; };
        // All corners must lie beyond the same side. Quads near a corner of the view may pass
        // though they are outside, but none in view is refused. No corners at all count as unseen.
        if (std::ranges::all_of(corners, beyond)) return false;
    }
    return true;
}

bool WorldView::Sees(Vector3 centre, float radius) const {
    const Matrix4 rows = glm::transpose(_viewProjection);
    for (Vector4 side : {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1], rows[3] - rows[1]}) {
        // Scales the radius by the length of the side's normal instead of normalising the side: at
        // length 2, a radius of 3 allows down to -6. Written as a negation so that NaN counts as
        // unseen.
        if (!(glm::dot(side, Vector4(centre, 1)) >= -radius * glm::length(Vector3(side)))) return false;
    }
    return true;
}

const Shader& WorldView::Use(const Material& material, bool skinned, bool mirrored) const {
    const Program& program = Program::Get(material.Shader, material.MainTexture != nullptr, skinned);
    program.shader.Use();
    const std::array<const Material*, 3> sources{&material, Sky, &RenderSettings::Current().Globals};
    for (const auto& uniform : program.values) {
        const Vector4* found = nullptr;
        // The first source that has the name wins: the material, then the sky, then the globals. A
        // value that none of them has becomes 0.
        for (const Material* source : sources) found = found || !source ? found : source->Find(uniform.name);
        const Vector4 value = found ? *found : Vector4(0);
        // Anything but a float is sent as four floats, so material values in shaders have to be
        // float or vec4.
        uniform.type == GL_FLOAT ? glUniform1f(uniform.location, value.x) : glUniform4fv(uniform.location, 1, &value.x);
    }
    program.shader.Set("uViewProjection", _viewProjection);
    program.shader.Set("uEye", Eye);
    // The remainder is taken as a double and narrowed afterwards: 3605 seconds become 5.
    program.shader.Set("uTime", float(std::fmod(Time::Elapsed(), ShaderTimeSpan)));
    program.shader.Set("uMirrored", float(mirrored));
    program.shader.Set("uBaking", float(_baking));
    if (material.MainTexture) glBindTexture(GL_TEXTURE_2D, material.MainTexture->Handle());

    // A reflection is drawn as solid whatever its pass, so it replaces what is behind it and
    // writes depth.
    const bool solid = material.Pass == DrawPass::Solid || mirrored;
    // An untextured sky covers what was there; image effects share its pass but have a texture, so
    // they do blend.
    Switch(GL_BLEND, !solid && !(material.Pass == DrawPass::Sky && !material.MainTexture));
    // The source factor is 1 because colours are premultiplied. Additive keeps all of the colour
    // underneath but treats alpha as usual.
    glBlendFuncSeparate(GL_ONE, material.Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Switch(GL_DEPTH_TEST, material.Pass != DrawPass::Sky);
    glDepthFunc(GL_LEQUAL);
    // Scenery blends and still writes depth; the other blended passes are hidden by what is nearer
    // without hiding anything themselves.
    glDepthMask(solid || material.Pass == DrawPass::Scenery);
    // The z flip in Place() turns the winding round, and mirroring turns it back.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    return program.shader;
}

void WorldView::DrawMesh(const std::shared_ptr<const Mesh>& mesh, const Material& material, const Matrix4& model,
                         std::span<const Matrix4> bones, bool mirrored) {
    Device& device = PerRun<Device>();
    // Uploads at the first draw of a mesh and reuses that afterwards, so later changes to its
    // vertices would not show.
    const UploadedMesh& uploaded = device.meshes.try_emplace(mesh, *mesh).first->second;
    std::array<Matrix4, MaxBones> pose;
    // Fills every slot, as all MaxBones matrices are sent below. Bones past the sixteenth are
    // ignored, and without bones pose[0] is the model's own matrix.
    pose.fill(SceneToView * model);
    for (std::size_t i = 0; i < std::min(bones.size(), pose.size()); i++) pose[i] = SceneToView * bones[i];

    // The sky and the water go wherever the eye goes.
    if (material.Pass == DrawPass::Solid) {
        constexpr float BendingRoom = 2;
        // A reflection is tested where it appears, mirrored at height 0: a centre at y = 3 is
        // looked for at y = -3.
        const Vector3 centre = Vector3(pose[0] * Vector4(uploaded.centre, 1)) * Vector3(1, mirrored ? -1 : 1, 1);
        // The largest of the three axis scales keeps the sphere big enough: scaled by (1, 3, 1), a
        // radius of 2 becomes 6.
        const float scale = std::max({glm::length(pose[0][0]), glm::length(pose[0][1]), glm::length(pose[0][2])});
        if (!Sees(centre, uploaded.radius * scale * (bones.empty() ? 1 : BendingRoom))) return;
    }
    const Shader& shader = Use(material, !bones.empty(), mirrored);
    shader.Set("uModel", pose[0]);
    if (!bones.empty()) glUniformMatrix4fv(shader.Location("uBones"), MaxBones, GL_FALSE, &pose[0][0][0]);
    glEnable(GL_CULL_FACE);
    uploaded.buffers.Draw(device.statistics);
}

// Takes four corners to a quad, already in view space, and shows both sides. Corners beyond a
// multiple of four are not drawn.
void WorldView::DrawQuads(std::span<const MeshVertex> corners, const Material& material) {
    if (corners.empty()) return;
    Device& device = PerRun<Device>();
    const std::size_t indexCount = corners.size() / 4 * 6;
    // The index pattern is the same for all quads, so the list is kept and just grows. With 12
    // indices present the next quad starts at corner 8 and adds 8, 9, 10, 8, 10, 11.
    while (device.quadIndices.size() < indexCount) {
        const auto first = std::uint32_t(device.quadIndices.size() / 6 * 4);
        device.quadIndices.insert(device.quadIndices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    Use(material, false, false).Set("uModel", Matrix4(1));
    glDisable(GL_CULL_FACE);
    device.stream.Upload(corners, std::span(device.quadIndices).first(indexCount), GL_STREAM_DRAW);
    device.stream.Draw(device.statistics);
}

void WorldView::Bake(const std::shared_ptr<const Mesh>& mesh, const Material& material, const Matrix4& model,
                     const RenderTexture& picture) {
    // Use() hands this flag to the shaders, so it has to stay set until both draws are done.
    _baking = true;
    DrawSmoothly(picture.Target(), Color::Clear(), true, [&] {
        DrawMesh(mesh, material, model, {}, true);
        DrawMesh(mesh, material, model);
    });
    _baking = false;
}

void WorldRenderer::Draw(const RenderTarget& screen) {
    Device& device = PerRun<Device>();
    device.statistics = {};
    WatchFrameRate(device);
    glActiveTexture(GL_TEXTURE0);
    // These come before the main camera, so that it can show their pictures from this same frame.
    for (const Camera* camera : Camera::All()) {
        if (camera->TargetTexture) DrawCamera(*camera, camera->TargetTexture->Target());
    }
    if (const Camera* camera = Camera::Main(); camera && !Renderer::IsWorldHidden()) DrawCamera(*camera, screen);

    std::erase_if(device.meshes, [](const auto& entry) { return entry.first.expired(); });
    // Has to follow all the drawing: it deletes whatever was not asked for since the last call.
    device.smoothTargets.DropUnused();
    device.effectTargets.DropUnused();
    // Leaves plain state for what is drawn next. Unbinding the vertex array keeps a later index
    // buffer from being recorded in the last one used.
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    screen.Bind();
}

WorldRenderer::Statistics WorldRenderer::LastFrame() { return PerRun<Device>().statistics; }

}  // namespace Engine
