#pragma once

#include "engine/core/Rect.h"
#include "engine/render/Atlas.h"

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

using TexturePtr = std::shared_ptr<Texture>;

/// A named picture for images. A drawing is rasterised when it is first drawn, at the size that it has on the screen.
/// It is rasterised on a thread of its own, a large one in bands side by side, so that the drawings of a page that
/// opens are made together: its texture, or its room in the atlas, is filled in by FinishRasterising, which whoever
/// draws calls before the texture is read.
///
/// A drawing too big for the atlas has a texture of its own, which is let go once it has not been drawn for a while
/// (see LetGoOfUndrawn) and rasterised again when it is drawn next.
class Sprite {
public:
    /// A texture of its own that has not been drawn in this many frames, nor for this many seconds of the unscaled
    /// clock, is let go. Both, so that a game that draws rarely keeps what it shows, and one that draws often keeps
    /// the pages of the last half minute.
    static constexpr std::uint64_t KeptFrames = 120;
    static constexpr double KeptSeconds = 30;

    Sprite() = default;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;
    ~Sprite();

    /// Waits for the drawings that are being rasterised and puts them into their textures.
    static void FinishRasterising();
    /// Counts a frame drawn, and lets go of the textures of their own that were not drawn for a while and that
    /// nobody else holds. Call it between frames. Returns the bytes let go.
    static std::size_t LetGoOfUndrawn();
    /// The pixels of all the drawings' textures of their own, in bytes.
    static std::size_t OwnRasterBytes();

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
    /// The raster at this width, noted as drawn now; new ones are empty.
    TexturePtr& Kept(int width) const;

    Vector2 _size{};
    std::string _svg;
    std::shared_ptr<Texture> _texture;
    std::uint64_t _atlasKey = 0;
    mutable std::optional<bool> _opaque;
    struct Raster {
        TexturePtr Picture;
        /// When it was last drawn, in frames counted by LetGoOfUndrawn and by the unscaled clock.
        std::uint64_t Frame = 0;
        double Seconds = 0;
    };
    /// The widths drawn lately that have a texture of their own, being too big for the atlas or asked for as one.
    mutable std::map<int, Raster> _rasters;
};

using SpritePtr = std::shared_ptr<Sprite>;

/// Reads one, two or four numbers; throws std::invalid_argument otherwise.
Edges ParseEdges(std::string_view text);

}  // namespace Engine
