#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <functional>
#include <future>
#include <unordered_map>

namespace Engine {

/// A rectangle of a texture, in texture coordinates.
struct TextureRegion {
    const Texture* Source = nullptr;
    float Left = 0, Bottom = 0, Right = 0, Top = 0;

    static TextureRegion Whole(const Texture& texture);
};

/// Shared textures that hold glyphs, shape corners and small sprites, so that most of a screen is one draw call.
/// Regions stay valid until the next Trim().
class Atlas {
public:
    enum class Kind : std::uint8_t { Solid, Glyph, Corner, Sprite };
    struct Entry {
        TextureRegion Region;
        int Width = 0, Height = 0;
        /// From the pen to the picture's top left, for glyphs.
        int OffsetX = 0, OffsetY = 0;
    };
    /// The longest side that Add accepts.
    static constexpr int MaxSide = 1000;

    static Atlas& Shared();

    const Entry* Find(Kind kind, std::uint64_t key) const;
    const Entry& Add(Kind kind, std::uint64_t key, const Bitmap& picture, int offsetX = 0, int offsetY = 0);
    /// Keeps room for a picture of this size that is still being made; it is written in by FinishPending.
    const Entry& AddLater(Kind kind, std::uint64_t key, int width, int height, std::future<Bitmap> picture);
    /// Waits for the pictures given to AddLater and writes them in. Rethrows the first failure, after writing the
    /// rest; the room of a picture that failed stays clear.
    void FinishPending();
    /// Plain white, for untextured faces.
    TextureRegion Solid();
    /// Starts afresh when many pages have filled up, and then says so. Call it between frames.
    bool Trim();
    /// The pages in use, and the entries of a kind in them.
    std::size_t PageCount() const { return _pages.size(); }
    std::size_t EntryCount(Kind kind) const { return _entries[static_cast<std::size_t>(kind)].size(); }

private:
    struct Shelf {
        Texture* Page;
        int Y, Height, Used;
    };
    struct Pending {
        Texture* Page;
        int X, Y, Width, Height;
        std::future<Bitmap> Picture;
    };
    Shelf& ShelfFor(int width, int height);
    struct Room {
        Entry& Placed;
        /// Null when the picture is empty or too big; otherwise where its margin starts.
        Texture* Page;
        int X, Y;
    };
    /// Room for a picture with its margin.
    Room Place(Kind kind, std::uint64_t key, int width, int height, int offsetX, int offsetY);

    std::vector<std::unique_ptr<Texture>> _pages;
    std::vector<Shelf> _shelves;
    int _pageUsed = 0;
    std::array<std::unordered_map<std::uint64_t, Entry>, 4> _entries;
    std::vector<Pending> _pending;
};

}  // namespace Engine
