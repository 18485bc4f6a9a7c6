#pragma once

#include "engine/core/Enum.h"
#include "engine/render/Mesh2D.h"

#include <optional>

namespace Engine {

/// A placement in the plane.
struct Affine2D {
    Vector2 X{1, 0};
    Vector2 Y{0, 1};
    Vector2 Origin{};

    static Affine2D From(const Matrix4& matrix) { return {Vector2(matrix[0]), Vector2(matrix[1]), Vector2(matrix[3])}; }

    Vector2 Apply(Vector2 p) const { return {X.x * p.x + Y.x * p.y + Origin.x, X.y * p.x + Y.y * p.y + Origin.y}; }
    Affine2D operator*(const Affine2D& inner) const {
        return {X * inner.X.x + Y * inner.X.y, X * inner.Y.x + Y * inner.Y.y, Apply(inner.Origin)};
    }
    /// Nothing when the placement is squashed flat.
    std::optional<Affine2D> Inverse() const;
    /// The upright box round a placed box.
    Rect Bounds(const Rect& box) const;
    bool IsUpright() const { return X.y == 0 && Y.x == 0; }
};

/// Grey drains the colour; Silhouette keeps only the picture's shape, in the tint; Additive brightens what is behind.
NAMED_ENUM(Paint, Normal, Grey, Silhouette, Additive);

/// What drawing is cut to, in pixels of the target.
struct ClipArea {
    std::optional<Rect> Box;
    /// A rounded box to cut to as well; used when Radius is above 0.
    Rect RoundedBox;
    float Radius = 0;
    /// How far in from each side of FadeBox drawing fades in, where what is cut goes on.
    Rect FadeBox;
    Edges Fade;

    bool Shaped() const { return Radius > 0 || Fade != Edges{}; }

    bool operator==(const ClipArea&) const = default;
};

/// Collects meshes for one target and draws them in as few calls as their textures and states allow. Nothing reaches
/// the device before Flush: a software rasteriser must finish all drawing that reads a texture before the texture may
/// change, so glyphs and pictures that are new in a frame are all uploaded first, and the frame is drawn in one go.
class Batcher {
public:
    explicit Batcher(const RenderTarget& target);
    ~Batcher();
    Batcher(const Batcher&) = delete;
    Batcher& operator=(const Batcher&) = delete;

    const RenderTarget& Target() const { return _target; }
    void SetClip(const ClipArea& clip);
    /// `toPixels` takes the mesh's space to the target's pixels.
    void Draw(const Mesh2D& mesh, const Affine2D& toPixels, Color tint = {}, Paint paint = Paint::Normal);
    /// Draws what has been collected. Call it at the end, and before using GL directly.
    void Flush();
    int DrawCalls() const { return _drawCalls; }

    /// Makes one more of the programs that canvases and blurs may need, and draws a clear pixel into the target with
    /// it, so that a software rasteriser has compiled it for this kind of target too. Call it once a frame, after the
    /// first: the frame in which a page first shows a grey button or a blur then does not pay for it. False once all
    /// are made.
    static bool WarmUp(const RenderTarget& target);

private:
    struct PackedVertex {
        float X, Y, U, V;
        std::uint8_t Red, Green, Blue, Alpha;
    };

    /// Triangles that share a texture and a state, in the order that they are drawn.
    struct Batch {
        const Texture* Source;
        Paint State;
        ClipArea Clip;
        std::uint32_t FirstIndex, IndexCount;
    };

    void DrawBatch(const Batch& batch);

    /// What a frame collects, kept for the next batcher when this one goes: a frame's triangles take more than the
    /// allocator hands out of its heaps, and memory mapped anew for every frame is paid for in page faults.
    struct Room {
        std::vector<Batch> Batches;
        std::vector<PackedVertex> Vertices;
        std::vector<std::uint32_t> Indices;
    };
    static Room& Spare();

    RenderTarget _target;
    ClipArea _clip;
    std::vector<Batch> _batches;
    std::vector<PackedVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    int _drawCalls = 0;
};

/// A blurred copy of what a target holds.
class Backdrop {
public:
    /// `radius` is in pixels of the target.
    void Capture(const RenderTarget& source, float radius);
    /// Null before the first capture.
    const Texture* Picture() const { return _picture; }

private:
    RenderTexture& Level(std::size_t index, int width, int height);

    std::vector<std::unique_ptr<RenderTexture>> _levels;
    const Texture* _picture = nullptr;
};

}  // namespace Engine
