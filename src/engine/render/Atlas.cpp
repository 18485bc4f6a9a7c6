/*
 * Packs small pictures into square pages, side by side on rows called shelves, and hands out the
 * texture coordinates to draw them with. Add and AddLater both reserve room through Place; Add
 * writes the pixels at once, while AddLater queues a future whose pixels reach the page in
 * FinishPending, so that has to run before the region is drawn. Trim drops pages, entries and
 * queue together, so nothing obtained earlier may be used once it returns true.
 */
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
    // Needs at least one pixel, which holds because Place gives no page to an empty picture. A row
    // a b c becomes a a b c c, and the first and last rows are written twice, which fills the
    // corners too.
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

Atlas::Room Atlas::Place(Kind kind, std::uint64_t key, int width, int height, int offsetX, int offsetY) {
    // Made before the size is checked, so Find also returns a picture that was refused; under a
    // new key its region has a null Source.
    Entry& entry = _entries[static_cast<std::size_t>(kind)][key];
    if (width <= 0 || height <= 0 || std::max(width, height) > MaxSide) return {entry, nullptr, 0, 0};
    Shelf& shelf = ShelfFor(width + 2, height + 2);
    const Room room{entry, shelf.Page, shelf.Used, shelf.Y};
    // In an empty atlas a 10 by 12 picture takes 12 by 14: its margin starts at 0, 0, its pixels
    // at 1, 1, and the next margin on that shelf at 12.
    const int x = shelf.Used + 1;
    const int y = shelf.Y + 1;
    shelf.Used += width + 2;
    entry = {{shelf.Page, Coordinate(x), Coordinate(y + height), Coordinate(x + width), Coordinate(y)},
             width,
             height,
             offsetX,
             offsetY};
    return room;
}

const Atlas::Entry& Atlas::Add(Kind kind, std::uint64_t key, const Bitmap& picture, int offsetX, int offsetY) {
    const Room room = Place(kind, key, picture.Width, picture.Height, offsetX, offsetY);
    if (room.Page) room.Page->Write(room.X, room.Y, WithMargin(picture));
    return room.Placed;
}

const Atlas::Entry& Atlas::AddLater(Kind kind, std::uint64_t key, int width, int height, std::future<Bitmap> picture) {
    const Room room = Place(kind, key, width, height, 0, 0);
    if (room.Page) _pending.push_back({room.Page, room.X, room.Y, width, height, std::move(picture)});
    return room.Placed;
}

void Atlas::FinishPending() {
    // Taken out first, so that a picture that fails is reported once.
    std::vector<Pending> pending = std::move(_pending);
    _pending.clear();
    std::exception_ptr failure;
    for (Pending& entry : pending) {
        Bitmap fitted(entry.Width, entry.Height);
        try {
            const Bitmap picture = entry.Picture.get();
            // Cut or padded to the room kept, should the picture come out another size.
            for (int y = 0; y < std::min(picture.Height, entry.Height); ++y)
                std::copy_n(&picture.At(0, y), std::min(picture.Width, entry.Width), &fitted.At(0, y));
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
        // Written after a failure too, since the page holds undefined pixels here until then.
        entry.Page->Write(entry.X, entry.Y, WithMargin(fitted));
    }
    if (failure) std::rethrow_exception(failure);
}

Atlas::Shelf& Atlas::ShelfFor(int width, int height) {
    // Rounded up so that pictures of similar height share a shelf: 14 becomes 16, and 17 becomes
    // 24.
    const int shelfHeight = (height + ShelfStep - 1) / ShelfStep * ShelfStep;
    for (Shelf& shelf : _shelves) {
        if (shelf.Height == shelfHeight && shelf.Used + width <= PageSide) return shelf;
    }
    // New shelves open on the last page alone, though shelves on earlier pages go on filling.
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

bool Atlas::Trim() {
    if (_pages.size() <= MaxPages) return false;
    // Waited for, since their threads may still be writing into their pictures.
    for (Pending& entry : _pending) entry.Picture.wait();
    *this = {};
    return true;
}

}  // namespace Engine
