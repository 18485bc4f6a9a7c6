#pragma once

#include "engine/core/PerRun.h"
#include "engine/reactive/Observable.h"
#include "engine/render/Texture.h"

#include <functional>

namespace Engine {

class RectTransform;

/// Draws frames: first the world, then the canvases.
class Renderer {
public:
    /// Gets the frame's target, cleared unless a camera is about to fill it. It may draw into render textures too, and
    /// may leave any GL state.
    using Pass = std::function<void(const RenderTarget&)>;

    /// Sets what is drawn under the canvases, for this run.
    static void SetWorldPass(Pass pass);
    /// During that pass: the canvases will hide all of the target, so only render textures need drawing.
    static bool IsWorldHidden();

    /// Raised before a frame or a screenshot is drawn, for what must first be drawn into a texture.
    static const Signal& BeforeFrame() { return PerRun<Preparation>().signal; }

    /// Draws the scene as it stands and returns the number of draw calls that the canvases took.
    static int DrawFrame(const RenderTarget& target);
    /// The whole screen at Screen::PixelSize(); works with or without a window.
    static Bitmap Screenshot();
    /// One active UI subtree, its box stretched over a transparent picture. It need not be on a canvas or on the
    /// screen.
    static Bitmap Capture(RectTransform& root, int width, int height);
    static void Capture(RectTransform& root, const RenderTexture& into);

private:
    struct Preparation {
        Signal signal;
    };
};

}  // namespace Engine
