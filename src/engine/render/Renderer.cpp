#include "engine/render/Renderer.h"

#include "engine/async/Time.h"
#include "engine/core/Memory.h"
#include "engine/core/PerRun.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTree.h"

namespace Engine {
namespace {

constexpr Color Background = Color::Hex(0x0B2238);
constexpr float FaintestAlpha = 1.0f / 255;
/// How far shadows and outlines may reach beyond a box.
constexpr float CullMargin = 48;
/// A blur's colour fades in over this much of its strength.
constexpr float BlurTintRamp = 4;
/// What lies under a blur that covers the window is drawn this rarely, since its movement can hardly be seen.
constexpr double BackdropSeconds = 0.1;

struct FrameState {
    Renderer::Pass WorldPass;
    bool WorldHidden = false;
    Backdrop Blurred;
    /// What the backdrop was last captured for.
    Ref<Blur> CapturedBlur;
    float CapturedStrength = 0;
    Vector2 CapturedSize{};
    double CapturedAt = 0;
    int FramesDrawn = 0;
};

/// Pictures are rasterised for a few steps of scale only, so that a pulsing button does not fill the atlas.
float RasterScale(float scale) {
    return scale > 0.75f && scale < 1.26f
               ? 1
               : Clamp(std::exp2(std::ceil(std::log2(std::max(scale, 0.01f)) * 2) / 2), 0.35f, 4);
}

Rect BoundsOf(const RenderTarget& target) {
    return {0, 0, static_cast<float>(target.Width), static_cast<float>(target.Height)};
}

Blur* BlurOf(const UiEntry& entry) {
    const auto& graphics = entry.Element->Parts().Graphics;
    Blur* blur =
        !entry.IsOverlay && !graphics.empty() && graphics.front() ? dynamic_cast<Blur*>(graphics.front().As) : nullptr;
    return blur && blur->Strength() > 0 ? blur : nullptr;
}

/// `blurReady` is a blur whose picture needs no new capture, and so nothing drawn under it.
bool HidesAllBelow(const UiEntry& entry, const Blur* blurReady) {
    const auto& graphics = entry.Element->Parts().Graphics;
    if (entry.IsOverlay || graphics.empty() || !graphics.front() || entry.Clip.Shaped()) return false;
    const Graphic& graphic = *graphics.front().As;
    const float alpha = entry.Alpha * entry.Tint.a * graphic.Alpha() * graphic.CrossFadeTint().a;
    return alpha >= 1 && graphic.GetPaint() != Paint::Additive &&
           Affine2D::From(entry.Element->LocalToWorld()).IsUpright() &&
           glm::distance(entry.VisibleRect().Size(), Screen::Size()) < 0.5f &&
           (&graphic == blurReady || graphic.IsOpaque());
}

/// Draws the entries of a canvas into one target.
class Painter {
public:
    Painter(const RenderTarget& target, const Affine2D& screenToPixels)
        : _batcher(target),
          _screenToPixels(screenToPixels),
          _density(std::max(glm::length(screenToPixels.X), glm::length(screenToPixels.Y))) {}

    /// With `backdropReady`, a blur that is the first entry has its picture already.
    int PaintAll(std::span<const UiEntry> entries, bool backdropReady = false) {
        for (const UiEntry& entry : entries) {
            if (entry.Alpha >= FaintestAlpha) PaintEntry(entry, backdropReady && &entry == entries.data());
        }
        Flush();
        return _batcher.DrawCalls();
    }

private:
    /// Pictures that were rasterised for this frame are all there before anything is drawn.
    void Flush() {
        Sprite::FinishRasterising();
        _batcher.Flush();
    }

    void PaintEntry(const UiEntry& entry, bool backdropReady) {
        const UiParts& parts = entry.Element->Parts();
        if ((parts.Graphics.empty() && !entry.IsOverlay) || !Place(entry)) return;
        const Color inherited = entry.Tint.WithAlpha(entry.Tint.a * entry.Alpha);
        if (entry.IsOverlay) {
            parts.Overlay->BuildOverlay(_mesh);
            _batcher.Draw(_mesh, _toPixels, inherited);
        } else if (Blur* blur = BlurOf(entry)) {
            PaintBlur(*blur, entry.Alpha, backdropReady);
        } else {
            for (const auto& graphic : parts.Graphics) {
                if (graphic && (_inSight || !graphic->StaysInBox())) PaintGraphic(*graphic.As, entry, inherited);
            }
        }
    }

    /// Sets the clip and works out where the element lies; false when nothing of it can show.
    bool Place(const UiEntry& entry) {
        ClipArea clip;
        if (entry.Clip.Box) {
            if (entry.Clip.Box->IsEmpty()) return false;
            const Edges& fade = entry.Clip.Fade;
            clip = {_screenToPixels.Bounds(*entry.Clip.Box), _screenToPixels.Bounds(entry.Clip.RoundedBox),
                    entry.Clip.Radius * _density, _screenToPixels.Bounds(entry.Clip.FadeBox),
                    Edges{fade.Top * _density, fade.Right * _density, fade.Bottom * _density, fade.Left * _density}};
        }
        _toPixels = _screenToPixels * Affine2D::From(entry.Element->LocalToWorld());
        if (!_toPixels.Inverse()) return false;
        _box = entry.Element->LocalRect();
        _inSight = _toPixels.Bounds(_box)
                       .Inset(-CullMargin * _density)
                       .Overlaps(clip.Box.value_or(BoundsOf(_batcher.Target())));
        const float scale = std::max(glm::length(_toPixels.X), glm::length(_toPixels.Y)) / _density;
        _mesh.Clear();
        _mesh.PixelsPerUnit = _density * RasterScale(scale);
        if (_toPixels.IsUpright() && Approximately(_toPixels.X.x, _density) && Approximately(_toPixels.Y.y, _density))
            SnapToPixels();
        _batcher.SetClip(clip);
        return true;
    }

    void SnapToPixels() {
        const Vector2 origin = glm::round(_toPixels.Origin);
        const auto snap = [&](Vector2 corner) { return (glm::round(_toPixels.Apply(corner)) - origin) / _density; };
        _box = Rect::FromCorners(snap(_box.Min()), snap(_box.Max()));
        _toPixels.Origin = origin;
    }

    void PaintGraphic(Graphic& graphic, const UiEntry& entry, Color inherited) {
        const Color tint = inherited * graphic.MeshTint() * graphic.CrossFadeTint();
        if (tint.a < FaintestAlpha) return;
        _mesh.Clear();
        graphic.BuildMesh(_mesh, _box);
        _batcher.Draw(_mesh, _toPixels, tint, graphic.GetPaint());
        const auto shine = [&](const UiParts& parts) {
            if (parts.Shine && parts.Shine->IsActiveAndEnabled() && parts.Shine->CutToBand(_mesh, _box))
                _batcher.Draw(_mesh, _toPixels, Color::White().WithAlpha(tint.a), Paint::Silhouette);
        };
        shine(entry.Element->Parts());
        for (Transform* child : entry.Element->Children()) {
            if (const auto* rect = dynamic_cast<RectTransform*>(child); rect && rect->Parts().Graphics.empty())
                shine(rect->Parts());
        }
    }

    void PaintBlur(Blur& blur, float alpha, bool backdropReady) {
        FrameState& state = PerRun<FrameState>();
        const Rect target = BoundsOf(_batcher.Target());
        Flush();
        if (!backdropReady) {
            state.Blurred.Capture(_batcher.Target(), blur.Strength() * _density);
            state.CapturedBlur = &blur;
            state.CapturedStrength = blur.Strength();
            state.CapturedSize = target.Size();
            state.CapturedAt = Time::UnscaledElapsed();
        }
        const Rect area = _toPixels.Bounds(_box);
        const Vector2 min = area.Min() / target.Size();
        const Vector2 max = area.Max() / target.Size();
        _mesh.AddQuad(area, {state.Blurred.Picture(), min.x, min.y, max.x, max.y}, {});
        _batcher.Draw(
            _mesh, {},
            Lerp(Color::White(), blur.GetColor(), blur.Strength() / BlurTintRamp).WithAlpha(alpha * blur.Alpha()));
        // The next blur captures into the same picture.
        Flush();
    }

    Batcher _batcher;
    Affine2D _screenToPixels;
    float _density;
    Mesh2D _mesh;
    Affine2D _toPixels;
    Rect _box;
    bool _inSight = false;
};

int Draw(const RenderTarget& target, bool mayReuseBackdrop) {
    Atlas::Shared().Trim();
    FrameState& state = PerRun<FrameState>();
    const std::vector<UiEntry> entries = UiTree::Get().Flatten();

    const Blur* captured = state.CapturedBlur;
    const bool backdropReady = mayReuseBackdrop && captured && captured->Strength() == state.CapturedStrength &&
                               state.CapturedSize == BoundsOf(target).Size() &&
                               Time::UnscaledElapsed() - state.CapturedAt < BackdropSeconds;
    const auto cover = std::find_if(entries.rbegin(), entries.rend(), [&](const UiEntry& entry) {
        return HidesAllBelow(entry, backdropReady ? captured : nullptr);
    });
    const bool covered = cover != entries.rend();

    // A camera fills the whole target itself.
    if (covered || !Camera::Main()) target.Clear(Background.r, Background.g, Background.b, 1);
    state.WorldHidden = covered;
    if (state.WorldPass) state.WorldPass(target);
    state.WorldHidden = false;
    // A renderer that works through a frame on other threads can start on the world while the pages are put together.
    glFlush();
    const Vector2 scale = BoundsOf(target).Size() / Screen::Size();
    const auto first = covered ? std::prev(cover.base()) : entries.begin();
    return Painter(target, {{scale.x, 0}, {0, scale.y}}).PaintAll({first, entries.end()}, covered);
}

}  // namespace

void Renderer::SetWorldPass(Pass pass) { PerRun<FrameState>().WorldPass = std::move(pass); }

bool Renderer::IsWorldHidden() { return PerRun<FrameState>().WorldHidden; }

int Renderer::DrawFrame(const RenderTarget& target) {
    BeforeFrame().Emit();
    const bool atlasRestarted = Atlas::Shared().Trim();
    const int drawCalls = Draw(target, true);
    if (PerRun<FrameState>().FramesDrawn++ > 0) Batcher::WarmUp(target);
    // Between frames, what has not been drawn for a while goes, and the memory that it took goes back.
    if (Sprite::LetGoOfUndrawn() > 0 || atlasRestarted) Memory::GiveBackFreed();
    return drawCalls;
}

Bitmap Renderer::Screenshot() {
    BeforeFrame().Emit();
    const RenderTexture frame(Screen::PixelSize().x, Screen::PixelSize().y);
    Draw(frame.Target(), false);
    return frame.ReadPixels();
}

void Renderer::Capture(RectTransform& root, const RenderTexture& into) {
    const RenderTarget target = into.Target();
    const std::vector<UiEntry> entries = UiTree::Flatten(root);
    target.Clear();
    const Rect box = root.ScreenRect();
    if (box.IsEmpty()) return;
    const Vector2 scale = BoundsOf(target).Size() / box.Size();
    Painter(target, {{scale.x, 0}, {0, scale.y}, -box.Min() * scale}).PaintAll(entries);
}

Bitmap Renderer::Capture(RectTransform& root, int width, int height) {
    const RenderTexture picture(width, height, false);
    Capture(root, picture);
    return picture.ReadPixels();
}

}  // namespace Engine
