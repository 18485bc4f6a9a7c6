/*
 * Turns meshes into one list of pixel-space triangles, cut into batches wherever texture, paint or
 * clip changes, and draws them through a small set of cached shader programs. Draw only collects;
 * Flush uploads the lists, issues one call for each batch that has triangles, and empties them.
 * Colours are premultiplied by alpha from Draw onward, and both the blending and the shaders count
 * on it. Backdrop blurs a target by shrinking it step by step and then running two passes over the
 * smallest copy. The programs, buffers and spare vectors are statics shared by all batchers, so
 * everything here belongs on the one drawing thread.
 */
#include "engine/render/Batcher.h"

#include "engine/render/Gl.h"

namespace Engine {
namespace {

constexpr std::string_view VertexSource = R"(
layout(location = 0) in vec4 positionAndUv;
layout(location = 1) in vec4 vertexTint;
uniform vec2 targetSize;
out vec2 uv;
out vec4 tint;
void main() {
    uv = positionAndUv.zw;
    tint = vertexTint;
    gl_Position = vec4(positionAndUv.xy / targetSize * 2.0 - 1.0, 0.0, 1.0);
})";

// Boxes arrive as centre in xy and half size in zw. With a radius of 8, a pixel 7.5 from the
// corner's centre is kept whole, one at 8 is halved and one at 8.5 is gone, which smooths the
// edge. A fade of 20 leaves a quarter of the colour 5 pixels in, and a side whose fade is below
// 0.5 is left alone. Scaling all four channels together keeps the result premultiplied.
constexpr std::string_view FragmentSource = R"(
uniform sampler2D picture;
uniform vec4 roundedBox;
uniform float radius;
uniform vec4 fadeBox;
uniform vec4 fade;
in vec2 uv;
in vec4 tint;
out vec4 result;
void main() {
    vec4 texel = texture(picture, uv);
#ifdef SILHOUETTE
    texel = texel.aaaa;
#endif
    result = texel * tint;
#ifdef GREY
    result.rgb = vec3(dot(result.rgb, vec3(0.3, 0.59, 0.11)));
#endif
#ifdef ROUNDED
    if (radius > 0.0) {
        vec2 beyond = max(abs(gl_FragCoord.xy - roundedBox.xy) - roundedBox.zw + radius, 0.0);
        result *= clamp(radius - length(beyond) + 0.5, 0.0, 1.0);
    }
    // Left, bottom, right and top: how far in from that side, against how far the fade reaches.
    vec4 inside = vec4(gl_FragCoord.xy - fadeBox.xy, fadeBox.xy - gl_FragCoord.xy) + fadeBox.zwzw;
    vec4 faded = mix(vec4(1.0), clamp(inside / max(fade, 1.0), 0.0, 1.0), step(0.5, fade));
    result *= faded.x * faded.y * faded.z * faded.w;
#endif
})";

// Needs no vertex buffer: vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3), one triangle
// that covers the whole target.
constexpr std::string_view BlurVertexSource = R"(
out vec2 uv;
void main() {
    uv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
})";

// A nine-tap bell curve in five filtered reads.
constexpr std::string_view BlurFragmentSource = R"(
uniform sampler2D picture;
uniform vec2 stride;
in vec2 uv;
out vec4 result;
void main() {
    vec4 sum = texture(picture, uv) * 0.227;
    sum += (texture(picture, uv + stride * 1.385) + texture(picture, uv - stride * 1.385)) * 0.3162;
    sum += (texture(picture, uv + stride * 3.231) + texture(picture, uv - stride * 3.231)) * 0.0703;
    result = vec4(sum.rgb, 1.0);
})";
/// The standard deviation of that curve, in texels.
constexpr float BlurSpread = 1.7f;

/// Each case has a program of its own, so that the common one pays for nothing else.
const Shader& ProgramFor(Paint paint, bool rounded) {
    // A map never moves its elements, so a returned reference stays good while further programs
    // are added.
    static std::map<std::pair<Paint, bool>, Shader> programs;
    if (const auto found = programs.find({paint, rounded}); found != programs.end()) return found->second;
    const std::string defines = std::string(paint == Paint::Grey ? "#define GREY\n" : "") +
                                (paint == Paint::Silhouette ? "#define SILHOUETTE\n" : "") +
                                (rounded ? "#define ROUNDED\n" : "");
    return programs.try_emplace({paint, rounded}, "canvas", VertexSource, FragmentSource, defines).first->second;
}

void BindStreamBuffers(GLsizei stride) {
    static GLuint vertexArray = 0;
    static GLuint buffers[2] = {};
    if (vertexArray == 0) {
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(2, buffers);
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        // The vertex array remembers this binding and the attribute layout, but not the
        // GL_ARRAY_BUFFER binding, which is why that one is made again on each call below. The
        // stride counts only on the first call.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(4 * sizeof(float)));
    }
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
}

void UseFlatState(const RenderTarget& target, const Texture& texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.Handle());
    target.Bind();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
}

void BlurPass(const Texture& from, const RenderTexture& to, Vector2 stride) {
    static const Shader shader("blur", BlurVertexSource, BlurFragmentSource);
    UseFlatState(to.Target(), from);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    shader.Use();
    // The stride comes in texels and is divided by the size of the texture read, since the shader
    // steps in texture coordinates.
    shader.Set("stride", stride / Vector2(from.Width(), from.Height()));
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

std::uint8_t ToByte(float channel) {
    // The comparison comes first so that a NaN gives 0 rather than an undefined conversion. Adding
    // 0.5 rounds to nearest: 0.5 becomes 128.
    return static_cast<std::uint8_t>((channel > 0 ? std::min(channel, 1.0f) : 0) * 255 + 0.5f);
}

}  // namespace

std::optional<Affine2D> Affine2D::Inverse() const {
    const float determinant = X.x * Y.y - X.y * Y.x;
    // Written as a negation so that a NaN determinant is refused too.
    if (!(std::abs(determinant) > 1e-12f)) return std::nullopt;
    Affine2D inverse{Vector2(Y.y, -X.y) / determinant, Vector2(-Y.x, X.x) / determinant};
    // Origin is still zero while Apply runs, so only the linear part acts. Scaling by 2 with
    // origin (10, 0) gives a scale of 0.5 and origin (-5, 0), which takes (10, 0) back to zero.
    inverse.Origin = -inverse.Apply(Origin);
    return inverse;
}

Rect Affine2D::Bounds(const Rect& box) const {
    const Vector2 center = Apply(box.Center());
    // Absolute values give the reach of the furthest corner without placing all four. A 10 by 4
    // box after a quarter turn has half sizes 2 and 5.
    const Vector2 half = (glm::abs(X) * box.width + glm::abs(Y) * box.height) / 2.0f;
    return Rect::FromCorners(center - half, center + half);
}

Batcher::Room& Batcher::Spare() {
    // Batchers live on the drawing thread alone.
    static Room room;
    return room;
}

Batcher::Batcher(const RenderTarget& target) : _target(target) {
    // A batcher made while another draws, for a capture, starts with room of its own.
    Room& spare = Spare();
    _batches = std::move(spare.Batches);
    _vertices = std::move(spare.Vertices);
    _indices = std::move(spare.Indices);
    spare = {};
}

Batcher::~Batcher() {
    Room& spare = Spare();
    // The larger of the two stores is kept, judged by vertices alone. Whatever was not flushed is
    // dropped.
    if (_vertices.capacity() <= spare.Vertices.capacity()) return;
    _batches.clear();
    _vertices.clear();
    _indices.clear();
    spare = {std::move(_batches), std::move(_vertices), std::move(_indices)};
}

void Batcher::SetClip(const ClipArea& clip) { _clip = clip; }

void Batcher::Draw(const Mesh2D& mesh, const Affine2D& toPixels, Color tint, Paint paint) {
    // With premultiplied colours, adding is blending with no alpha, and needs no state of its own.
    const bool additive = paint == Paint::Additive;
    const Paint state = additive ? Paint::Normal : paint;
    for (const Mesh2D::Face& face : mesh.Faces) {
        // Compared with the last batch only: joining an earlier one would change what is drawn
        // over what.
        if (_batches.empty() || face.Source != _batches.back().Source || state != _batches.back().State ||
            _clip != _batches.back().Clip)
            _batches.push_back({face.Source, state, _clip, static_cast<std::uint32_t>(_indices.size()), 0});
        const auto first = static_cast<std::uint32_t>(_vertices.size());
        for (const Vertex2D& vertex : std::span(mesh.Vertices).subspan(face.First, face.Count)) {
            const Vector2 position = toPixels.Apply(vertex.Position);
            const Color color = vertex.Tint * tint;
            const float alpha = Clamp01(color.a);
            // Half-transparent red is stored as 128, 0, 0, 128, and as 128, 0, 0, 0 when additive,
            // so that blending leaves all of the background in place.
            _vertices.push_back({position.x, position.y, vertex.Uv.x, vertex.Uv.y, ToByte(color.r * alpha),
                                 ToByte(color.g * alpha), ToByte(color.b * alpha), ToByte(additive ? 0 : alpha)});
        }
        // A face is a convex fan round its first vertex: four vertices give 0 1 2 and 0 2 3. Fewer
        // than three give no triangle, and Flush skips a batch left without indices.
        for (std::uint32_t i = 2; i < face.Count; ++i) {
            _indices.push_back(first);
            _indices.push_back(first + i - 1);
            _indices.push_back(first + i);
        }
        _batches.back().IndexCount = static_cast<std::uint32_t>(_indices.size()) - _batches.back().FirstIndex;
    }
}

void Batcher::Flush() {
    if (_indices.empty()) {
        _batches.clear();
        return;
    }
    // Pictures written since their last use reach the device here, before any triangle of this frame reads them.
    for (const Batch& batch : _batches) batch.Source->Handle();
    BindStreamBuffers(sizeof(PackedVertex));
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(_vertices).size_bytes()), _vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(_indices).size_bytes()), _indices.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Batch& batch : _batches) {
        if (batch.IndexCount > 0) DrawBatch(batch);
    }
    // Unbound so that an element buffer bound elsewhere does not replace the one this vertex array
    // remembers.
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    _batches.clear();
    _vertices.clear();
    _indices.clear();
}

void Batcher::DrawBatch(const Batch& batch) {
    // This also turns the scissor test off, so it must come before the clip below; otherwise a
    // batch without a box would inherit the previous one's.
    UseFlatState(_target, *batch.Source);
    if (batch.Clip.Box) {
        const Rect& box = *batch.Clip.Box;
        const int left = RoundToInt(box.Left());
        const int bottom = RoundToInt(box.Bottom());
        glEnable(GL_SCISSOR_TEST);
        // The size is measured from the rounded left and bottom, so the far edge is rounded once:
        // 10.4 to 20.6 starts at 10 and is 11 wide. Negative sizes are raised to 0 because
        // glScissor rejects them.
        glScissor(left, bottom, std::max(0, RoundToInt(box.Right() - static_cast<float>(left))),
                  std::max(0, RoundToInt(box.Top() - static_cast<float>(bottom))));
    }
    const bool rounded = batch.Clip.Shaped();
    const Shader& shader = ProgramFor(batch.State, rounded);
    shader.Use();
    shader.Set("targetSize", Vector2(_target.Width, _target.Height));
    if (rounded) {
        const Edges& fade = batch.Clip.Fade;
        shader.Set("roundedBox", Vector4(batch.Clip.RoundedBox.Center(), batch.Clip.RoundedBox.Size() / 2.0f));
        shader.Set("radius", batch.Clip.Radius);
        shader.Set("fadeBox", Vector4(batch.Clip.FadeBox.Center(), batch.Clip.FadeBox.Size() / 2.0f));
        shader.Set("fade", Vector4(fade.Left, fade.Bottom, fade.Right, fade.Top));
    }
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(batch.IndexCount), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(batch.FirstIndex) * sizeof(std::uint32_t)));
    ++_drawCalls;
}

bool Batcher::WarmUp(const RenderTarget& target) {
    static const std::vector<std::pair<Paint, bool>> programs = [] {
        std::vector<std::pair<Paint, bool>> all;
        // Additive is absent because Draw turns it into Normal.
        for (const Paint paint : {Paint::Normal, Paint::Grey, Paint::Silhouette})
            for (const bool rounded : {false, true}) all.emplace_back(paint, rounded);
        return all;
    }();
    static std::size_t next = 0;
    if (next > programs.size()) return false;
    if (next == programs.size()) {
        // From the target itself, since the driver prepares a copy for each kind of source.
        Backdrop().Capture(target, BlurSpread * 4);
    } else {
        const auto [paint, rounded] = programs[next];
        const Rect pixel{0, 0, 1, 1};
        Batcher batcher(target);
        // A radius above 0 makes the clip count as shaped, which selects the rounded program.
        batcher.SetClip({pixel, pixel, rounded ? 1.0f : 0.0f});
        Mesh2D mesh;
        mesh.AddQuad(pixel, Color::Clear());
        batcher.Draw(mesh, Affine2D{}, Color::Clear(), paint);
        batcher.Flush();
    }
    // With six programs, calls one to six return true; the seventh captures the backdrop and
    // returns false, and later calls do nothing.
    return ++next <= programs.size();
}

RenderTexture& Backdrop::Level(std::size_t index, int width, int height) {
    _levels.resize(std::max(_levels.size(), index + 1));
    auto& level = _levels[index];
    // Kept between captures and remade only when the size changes. The textures sit behind
    // pointers, so growing the list does not move one that Capture still holds.
    if (!level || level->Width() != width || level->Height() != height)
        level = std::make_unique<RenderTexture>(width, height, false);
    return *level;
}

void Backdrop::Capture(const RenderTarget& source, float radius) {
    // Halve the picture until the curve is as wide as the radius: most of the blur then costs nothing.
    RenderTarget from = source;
    RenderTexture* smallest = nullptr;
    std::size_t level = 0;
    // A blit is cut by the scissor box as well.
    glDisable(GL_SCISSOR_TEST);
    do {
        smallest = &Level(++level, std::max(1, from.Width / 2), std::max(1, from.Height / 2));
        const RenderTarget to = smallest->Target();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from.Framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.Framebuffer);
        glBlitFramebuffer(0, 0, from.Width, from.Height, 0, 0, to.Width, to.Height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        from = to;
        // A texel now spans twice as many pixels, so the radius in texels halves. A radius of 20
        // goes to 10, 5, 2.5 and 1.25, and stops there after four halvings.
        radius /= 2;
    } while (radius > BlurSpread * 1.25f && from.Height > 1);
    const RenderTexture& scratch = Level(0, from.Width, from.Height);
    // Across into the scratch level, then down and back, since a pass must not read the texture it
    // writes. Level 0 is reserved for this; the shrunken copies start at 1.
    BlurPass(*smallest, scratch, {radius / BlurSpread, 0});
    BlurPass(scratch, *smallest, {0, radius / BlurSpread});
    _picture = smallest;
    source.Bind();
}

}  // namespace Engine
