#pragma once

#include "engine/core/Rect.h"
#include "engine/render/Atlas.h"

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

/// A named picture for images. A drawing is rasterised when it is first drawn, at the size that it has on the screen.
/// It is rasterised on a thread of its own, a large one in bands side by side, so that the drawings of a page that
/// opens are made together: its texture, or its room in the atlas, is filled in by FinishRasterising, which whoever
/// draws calls before the texture is read.
class Sprite {
public:
    /// Waits for the drawings that are being rasterised and puts them into their textures.
    static void FinishRasterising();

    /// The native size is the drawing's width and height, or its viewBox. Throws std::runtime_error when it has
    /// neither. `data-slice="..."` on the root element gives Border.
    static std::shared_ptr<Sprite> FromSvg(std::string name, std::string svg);
    static std::shared_ptr<Sprite> FromTexture(std::string name, std::shared_ptr<Texture> texture);

    std::string Name;
    /// The rim that a sliced image does not stretch, in native units.
    Edges Border;

    /// The native size.
    Vector2 Size() const { return _size; }
    /// Whether a drawing hides everything behind it.
    bool IsOpaque() const;
    /// The picture with at least `pixelsPerUnit` pixels to a native unit.
    TextureRegion Region(float pixelsPerUnit) const;
    /// The picture as a texture of its own, for raw images and materials.
    std::shared_ptr<Texture> ToTexture(float pixelsPerUnit = 1) const;

private:
    int RasterWidth(float pixelsPerUnit) const;
    int RasterHeight(int width) const;
    Bitmap Rasterise(int width) const;
    std::future<Bitmap> RasteriseAside(int width) const;
    /// The texture of its own at this width, empty until FinishRasterising if it is new.
    const Texture& OwnRaster(int width) const;

    Vector2 _size{};
    std::string _svg;
    std::shared_ptr<Texture> _texture;
    std::uint64_t _atlasKey = 0;
    mutable std::optional<bool> _opaque;
    /// The widths drawn so far; those too big for the atlas have their own texture.
    mutable std::map<int, std::shared_ptr<Texture>> _rasters;
};

using SpritePtr = std::shared_ptr<Sprite>;
using TexturePtr = std::shared_ptr<Texture>;

/// Reads one, two or four numbers; throws std::invalid_argument otherwise.
Edges ParseEdges(std::string_view text);

}  // namespace Engine
