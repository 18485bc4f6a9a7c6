/*
 * Turns SVG drawings into pixels at the size they are shown, and hands them out as atlas regions
 * or whole textures. Region picks a width with RasterWidth, then a place: small rasters go into
 * the shared atlas, larger ones into a texture kept by the sprite. New ones are drawn on worker
 * threads, so FinishRasterising has to run before their pixels are read. Sprites with textures of
 * their own stand in one locked set, which Kept fills and LetGoOfUndrawn thins out. A sprite from
 * FromTexture bypasses all this and gives out the texture it was handed.
 */
#include "engine/render/Sprite.h"

#include "engine/async/Time.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <future>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace Engine {
namespace {

constexpr int MaxAtlasSide = 256;
constexpr float MaxRasterSide = 4096;
/// A sprite gets this many rasters of exactly the wanted size; one that keeps changing size gets coarse steps.
constexpr std::size_t ExactRasters = 4;
// The low bits of an atlas key hold the raster's width, below the hash of the drawing. 13 bits
// reach 8191, so a width of up to MaxRasterSide cannot spill into the hash.
constexpr int WidthBits = 13;
/// A drawing that is being rasterised, and the texture that it is for.
struct PendingRaster {
    // Weak, so that a raster whose texture has gone meanwhile is waited for and then dropped.
    std::weak_ptr<Texture> Into;
    std::future<Bitmap> Raster;
};

std::vector<PendingRaster>& Pending() {
    static std::vector<PendingRaster> rasters;
    return rasters;
}

/// The sprites that have textures of their own, which LetGoOfUndrawn looks through. Sprites may go on any thread.
struct Keeping {
    std::mutex Lock;
    std::unordered_set<const Sprite*> Sprites;
    /// Frames counted by LetGoOfUndrawn.
    std::uint64_t Frame = 0;
};

Keeping& KeptRasters() {
    // Never destroyed: sprites held by statics may go after it.
    static Keeping& keeping = *new Keeping;
    return keeping;
}

std::size_t BytesOf(const Texture& texture) {
    return static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height()) * 4;
}

// Reads the whole text or nothing: "1, 2" gives two numbers, while "1 2 x" stops before the end
// and gives an empty list, which callers see as a wrong count. The classic locale keeps the point
// as the decimal sign.
std::vector<float> Numbers(std::string_view text) {
    std::string spaced(text);
    std::ranges::replace(spaced, ',', ' ');
    std::istringstream stream(spaced);
    stream.imbue(std::locale::classic());
    std::vector<float> numbers;
    for (float number = 0; stream >> number;) numbers.push_back(number);
    return stream.eof() ? numbers : std::vector<float>{};
}

}  // namespace

Edges ParseEdges(std::string_view text) {
    const std::vector<float> n = Numbers(text);
    switch (n.size()) {
        case 1: return {n[0], n[0], n[0], n[0]};
        case 2: return {n[0], n[1], n[0], n[1]};
        case 4: return {n[0], n[1], n[2], n[3]};
        default:
            throw std::invalid_argument("'" + std::string(text) +
                                        "' is not one, two or four numbers (top right bottom left)");
    }
}

SpritePtr Sprite::FromSvg(std::string name, std::string svg) {
    pugi::xml_document document;
    if (const auto parsed = document.load_buffer(svg.data(), svg.size()); !parsed)
        throw std::runtime_error("The drawing '" + name + "' is not well-formed: " + parsed.description());
    const pugi::xml_node root = document.child("svg");
    auto sprite = std::make_shared<Sprite>();
    sprite->_size = {root.attribute("width").as_float(), root.attribute("height").as_float()};
    // A missing attribute reads as 0, so a drawing that lacks a width or a height takes both from
    // its viewBox: "0 0 24 16" gives 24 by 16.
    if (const auto box = Numbers(root.attribute("viewBox").value());
        box.size() == 4 && (sprite->_size.x <= 0 || sprite->_size.y <= 0))
        sprite->_size = {box[2], box[3]};
    if (sprite->_size.x <= 0 || sprite->_size.y <= 0)
        throw std::runtime_error("The drawing '" + name + "' needs a width and height or a viewBox");
    if (const auto slice = root.attribute("data-slice")) sprite->Border = ParseEdges(slice.value());
    // Keyed by content, so a drawing that is loaded again finds its pixels still in the atlas.
    sprite->_atlasKey = std::hash<std::string>{}(svg) << WidthBits;
    sprite->Name = std::move(name);
    // The atlas key is hashed from this text, so it may be moved away only now.
    sprite->_svg = std::move(svg);
    return sprite;
}

SpritePtr Sprite::FromTexture(std::string name, TexturePtr texture) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = std::move(name);
    sprite->_size = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->_texture = std::move(texture);
    return sprite;
}

// The lock comes before the look at _rasters, because LetGoOfUndrawn may be erasing from it on
// another thread.
Sprite::~Sprite() {
    const std::lock_guard lock(KeptRasters().Lock);
    if (!_rasters.empty()) KeptRasters().Sprites.erase(this);
}

// The cap keeps the longer side within MaxRasterSide: a drawing of 100 by 400 gets at most 1024
// across. Once ExactRasters widths are kept, a new width is rounded up to a half power of two, so
// 200 becomes 256 and 300 becomes 363. A width that is already kept is still used exactly.
int Sprite::RasterWidth(float pixelsPerUnit) const {
    const float widest = std::max(1.0f, MaxRasterSide * std::min(1.0f, _size.x / _size.y));
    const float wanted = std::clamp(std::round(_size.x * pixelsPerUnit), 1.0f, widest);
    if (_rasters.size() < ExactRasters || _rasters.contains(static_cast<int>(wanted))) return static_cast<int>(wanted);
    return static_cast<int>(std::min(widest, std::ceil(std::exp2(std::ceil(std::log2(wanted) * 2) / 2))));
}

int Sprite::RasterHeight(int width) const {
    // As the rasteriser works it out for a given width.
    return std::max(1, static_cast<int>(std::ceil(_size.y * (static_cast<float>(width) / _size.x))));
}

Bitmap Sprite::Rasterise(int width) const { return Bitmap::FromSvg(_svg, width, 0); }

std::future<Bitmap> Sprite::RasteriseAside(int width) const {
    // The drawing is copied: the sprite may be gone before its raster is done.
    return std::async(std::launch::async, [svg = _svg, width, height = RasterHeight(width)] {
        return Bitmap::FromSvgInBands(svg, width, height);
    });
}

void Sprite::FinishRasterising() {
    // Taken out first, so that a drawing that fails is reported once.
    std::vector<PendingRaster> pending = std::move(Pending());
    // A moved-from vector has no promised contents, so it is emptied explicitly.
    Pending().clear();
    std::exception_ptr failure;
    for (PendingRaster& raster : pending) {
        try {
            // Waits for the worker and rethrows what it threw. Only the first failure is
            // remembered, and the loop goes on so that the other textures are still filled.
            Bitmap picture = raster.Raster.get();
            if (const TexturePtr into = raster.Into.lock()) into->Replace(std::move(picture));
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    try {
        Atlas::Shared().FinishPending();
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
    if (failure) std::rethrow_exception(failure);
}

// Keeps the rule that a sprite is in the set exactly while it has rasters. The reference points
// into the map and outlives the lock: adding other widths leaves it valid, but LetGoOfUndrawn may
// erase its entry, so use it before the next call of that.
TexturePtr& Sprite::Kept(int width) const {
    Keeping& keeping = KeptRasters();
    const std::lock_guard lock(keeping.Lock);
    if (_rasters.empty()) keeping.Sprites.insert(this);
    Raster& raster = _rasters[width];
    raster.Frame = keeping.Frame;
    raster.Seconds = Time::UnscaledElapsed();
    return raster.Picture;
}

std::size_t Sprite::LetGoOfUndrawn() {
    Keeping& keeping = KeptRasters();
    const std::lock_guard lock(keeping.Lock);
    const std::uint64_t frame = ++keeping.Frame;
    const double now = Time::UnscaledElapsed();
    std::size_t bytes = 0;
    for (auto sprite = keeping.Sprites.begin(); sprite != keeping.Sprites.end();) {
        auto& rasters = (*sprite)->_rasters;
        for (auto entry = rasters.begin(); entry != rasters.end();) {
            Raster& raster = entry->second;
            // A clock that went back is that of a new run.
            raster.Seconds = std::min(raster.Seconds, now);
            // Whoever holds it as a texture still draws it.
            const bool drawn = frame - raster.Frame <= KeptFrames || now - raster.Seconds <= KeptSeconds ||
                               raster.Picture.use_count() > 1;
            if (drawn) {
                ++entry;
                continue;
            }
            // An entry can still be without a picture, when rasterising threw after Kept had made
            // it.
            bytes += raster.Picture ? BytesOf(*raster.Picture) : 0;
            entry = rasters.erase(entry);
        }
        sprite = rasters.empty() ? keeping.Sprites.erase(sprite) : std::next(sprite);
    }
    return bytes;
}

std::size_t Sprite::OwnRasterBytes() {
    Keeping& keeping = KeptRasters();
    const std::lock_guard lock(keeping.Lock);
    std::size_t bytes = 0;
    for (const Sprite* sprite : keeping.Sprites) {
        for (const auto& [width, raster] : sprite->_rasters) bytes += raster.Picture ? BytesOf(*raster.Picture) : 0;
    }
    return bytes;
}

const Texture& Sprite::OwnRaster(int width) const {
    TexturePtr& own = Kept(width);
    if (!own) {
        own = std::make_shared<Texture>(Bitmap(1, 1));
        Pending().push_back({own, RasteriseAside(width)});
    }
    return *own;
}

// Looks at the alpha of a small raster once and keeps the answer. A sprite made from a texture
// counts as not opaque, and so does a sample one row high, which would leave no pixels to check.
bool Sprite::IsOpaque() const {
    if (_texture) return false;
    if (!_opaque) {
        constexpr int SampleWidth = 96;
        constexpr int SolidAlpha = 254;
        const Bitmap sample = Rasterise(SampleWidth);
        // The last row and column may be only partly covered, by rounding.
        _opaque = sample.Height > 1;
        for (int y = 0; y < sample.Height - 1; ++y) {
            for (int x = 0; x < sample.Width - 1; ++x) _opaque = *_opaque && sample.At(x, y)[3] >= SolidAlpha;
        }
    }
    return *_opaque;
}

TextureRegion Sprite::Region(float pixelsPerUnit) const {
    if (_texture) return TextureRegion::Whole(*_texture);
    const int width = RasterWidth(pixelsPerUnit);
    // Compares the longer side: 80 wide for a drawing of 100 by 400 means 320 high, which is over
    // 256 and gets its own texture.
    if (static_cast<float>(width) * std::max(1.0f, _size.y / _size.x) > MaxAtlasSide)
        return TextureRegion::Whole(OwnRaster(width));
    const std::uint64_t key = _atlasKey | static_cast<std::uint64_t>(width);
    if (const Atlas::Entry* entry = Atlas::Shared().Find(Atlas::Kind::Sprite, key)) return entry->Region;
    return Atlas::Shared().AddLater(Atlas::Kind::Sprite, key, width, RasterHeight(width), RasteriseAside(width)).Region;
}

TexturePtr Sprite::ToTexture(float pixelsPerUnit) const {
    if (_texture) return _texture;
    const int width = RasterWidth(pixelsPerUnit);
    TexturePtr& own = Kept(width);
    // Whoever asks for a texture may draw it at once.
    FinishRasterising();
    // Still empty only if this width is new. It is then rasterised on the calling thread, while
    // one that OwnRaster had begun was filled by the call above.
    if (!own) own = std::make_shared<Texture>(Rasterise(width));
    return own;
}

}  // namespace Engine
