#include "engine/render/Atlas.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr int PageSide = 2048;
constexpr std::size_t MaxPages = 4;
constexpr int ShelfStep = 8;

/// A page starts undefined: every entry brings its own margin.
class Page : public Texture {
public:
    Page() : Texture(PageSide, PageSide) {}
};

/// Repeats the outermost pixels once, so that filtering at an entry's edge never reads a neighbour.
Bitmap WithMargin(const Bitmap& picture) {
    Bitmap padded(picture.Width + 2, picture.Height + 2);
    for (int y = 0; y < padded.Height; ++y) {
        const Bitmap::Pixel* row = &picture.At(0, std::clamp(y - 1, 0, picture.Height - 1));
        std::copy_n(row, picture.Width, &padded.At(1, y));
        padded.At(0, y) = row[0];
        padded.At(padded.Width - 1, y) = row[picture.Width - 1];
    }
    return padded;
}

float Coordinate(int pixel) { return static_cast<float>(pixel) / PageSide; }

}  // namespace

TextureRegion TextureRegion::Whole(const Texture& texture) {
    return texture.IsBottomUp() ? TextureRegion{&texture, 0, 0, 1, 1} : TextureRegion{&texture, 0, 1, 1, 0};
}

Atlas& Atlas::Shared() {
    // Never destroyed: at exit the graphics driver may be gone first.
    static Atlas& atlas = *new Atlas;
    return atlas;
}

const Atlas::Entry* Atlas::Find(Kind kind, std::uint64_t key) const {
    const auto& entries = _entries[static_cast<std::size_t>(kind)];
    const auto found = entries.find(key);
    return found == entries.end() ? nullptr : &found->second;
}

const Atlas::Entry& Atlas::Add(Kind kind, std::uint64_t key, const Bitmap& picture, int offsetX, int offsetY) {
    Entry& entry = _entries[static_cast<std::size_t>(kind)][key];
    if (picture.Pixels.empty() || std::max(picture.Width, picture.Height) > MaxSide) return entry;
    Shelf& shelf = ShelfFor(picture.Width + 2, picture.Height + 2);
    shelf.Page->Write(shelf.Used, shelf.Y, WithMargin(picture));
    const int x = shelf.Used + 1;
    const int y = shelf.Y + 1;
    shelf.Used += picture.Width + 2;
    entry = {{shelf.Page, Coordinate(x), Coordinate(y + picture.Height), Coordinate(x + picture.Width), Coordinate(y)},
             picture.Width,
             picture.Height,
             offsetX,
             offsetY};
    return entry;
}

Atlas::Shelf& Atlas::ShelfFor(int width, int height) {
    const int shelfHeight = (height + ShelfStep - 1) / ShelfStep * ShelfStep;
    for (Shelf& shelf : _shelves) {
        if (shelf.Height == shelfHeight && shelf.Used + width <= PageSide) return shelf;
    }
    if (_pages.empty() || _pageUsed + shelfHeight > PageSide) {
        _pages.push_back(std::make_unique<Page>());
        _pageUsed = 0;
    }
    _shelves.push_back({_pages.back().get(), _pageUsed, shelfHeight, 0});
    _pageUsed += shelfHeight;
    return _shelves.back();
}

TextureRegion Atlas::Solid() {
    const Entry* entry = Find(Kind::Solid, 0);
    return (entry ? *entry : Add(Kind::Solid, 0, Bitmap(1, 1, {255, 255, 255, 255}))).Region;
}

void Atlas::Trim() {
    if (_pages.size() > MaxPages) *this = {};
}

}  // namespace Engine
