/*
 * Converts pictures between encoded bytes and RGBA pixels by way of SDL surfaces. The decoders
 * wrap the caller's bytes in a stream, and FromSurface turns the decoded surface into a Bitmap or
 * throws if there is none. A big SVG is cut into bands: the root element is rewritten for each
 * band, worker threads rasterise the copies through FromSvg, and the calling thread joins them
 * from top to bottom. ToPng goes the other way and SavePng writes its result.
 */
#include "engine/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace Engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

// The stream reads the bytes in place, so they must outlive it. SDL gives a null stream for empty
// data, which is why the callers test it before decoding.
Stream Read(std::string_view bytes) {
    return {SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose};
}

// Takes ownership of the decoded surface. Null is allowed and ends in the throw below, so a failed
// stream, decode or conversion is reported in one place. RGBA32 means the byte order R, G, B, A on
// either endianness, which is the layout of Pixel.
Bitmap FromSurface(SDL_Surface* decoded, const std::string& kind) {
    const Surface source(decoded, SDL_FreeSurface);
    const Surface rgba(source ? SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
                       SDL_FreeSurface);
    if (!rgba) throw std::runtime_error("Cannot read the " + kind + " picture: " + SDL_GetError());
    Bitmap bitmap(rgba->w, rgba->h);
    // Copies row by row because a surface's pitch may be larger than its width in bytes. The width
    // test keeps At from indexing an empty vector.
    for (int y = 0; y < bitmap.Height && bitmap.Width > 0; ++y)
        std::memcpy(&bitmap.At(0, y),
                    static_cast<const char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    bitmap.Width * sizeof(Bitmap::Pixel));
    return bitmap;
}

/// The area of a drawing's own coordinates that its root shows: its viewBox, or its width and height.
std::optional<std::array<double, 4>> ShownBox(const pugi::xml_node& root) {
    // A missing attribute reads as 0, which the size check at the end rejects.
    std::array<double, 4> box{0, 0, root.attribute("width").as_double(), root.attribute("height").as_double()};
    if (const pugi::xml_attribute viewBox = root.attribute("viewBox")) {
        std::string spaced = viewBox.value();
        std::ranges::replace(spaced, ',', ' ');
        std::istringstream numbers(spaced);
        // The classic locale reads "0.5" with a point whatever the global locale is.
        numbers.imbue(std::locale::classic());
        if (!(numbers >> box[0] >> box[1] >> box[2] >> box[3])) return std::nullopt;
        // A box that the width and height would stretch is placed by rules that the bands would have to repeat.
        const double width = root.attribute("width").as_double(box[2]),
                     height = root.attribute("height").as_double(box[3]);
        // Compares the horizontal and vertical scales with a relative tolerance. A 100 by 50 box
        // shown at 200 by 100 passes, 2 against 2; at 200 by 200 it is refused, 2 against 4. The
        // tests for zero come first to guard the divisions.
        if (box[2] <= 0 || box[3] <= 0 || std::abs(width / box[2] - height / box[3]) > 1e-6 * (width / box[2]))
            return std::nullopt;
    }
    if (box[2] <= 0 || box[3] <= 0) return std::nullopt;
    return box;
}

/// Cut or padded with clear pixels to this size.
Bitmap Fitted(const Bitmap& picture, int width, int height) {
    if (picture.Width == width && picture.Height == height) return picture;
    Bitmap fitted(width, height);
    for (int y = 0; y < std::min(height, picture.Height); ++y)
        std::copy_n(&picture.At(0, y), std::min(width, picture.Width), &fitted.At(0, y));
    return fitted;
}

// The raw format adds no indentation, so the whitespace inside the drawing's text stays as it was.
std::string Written(const pugi::xml_document& document) {
    std::ostringstream text;
    document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    return std::move(text).str();
}

}  // namespace

// The width is widened before the multiplication, so the product is not computed in int.
Bitmap::Bitmap(int width, int height, Pixel fill)
    : Width(width), Height(height), Pixels(static_cast<std::size_t>(width) * height, fill) {}

Bitmap Bitmap::FromPng(std::string_view bytes) {
    const Stream stream = Read(bytes);
    return FromSurface(stream ? IMG_LoadPNG_RW(stream.get()) : nullptr, "PNG");
}

Bitmap Bitmap::FromPngOrJpeg(std::string_view bytes) {
    const Stream stream = Read(bytes);
    // IMG_isJPG puts the stream back where it was, so either loader starts at the first byte. Data
    // that is neither format goes to the PNG loader and is reported as a bad PNG.
    if (stream && IMG_isJPG(stream.get())) return FromSurface(IMG_LoadJPG_RW(stream.get()), "JPEG");
    return FromSurface(stream ? IMG_LoadPNG_RW(stream.get()) : nullptr, "PNG");
}

Bitmap Bitmap::FromSvg(std::string_view svg, int width, int height) {
    const Stream stream = Read(svg);
    return FromSurface(stream ? IMG_LoadSizedSVG_RW(stream.get(), width, height) : nullptr, "SVG");
}

Bitmap Bitmap::FromSvgInBands(std::string_view svg, int width, int height) {
    constexpr int LeastRows = 96;
    constexpr int LeastPixels = 512 * 512;
    constexpr int MostBands = 16;
    // A height of 1000 allows 10 bands, and 8 hardware threads lower that to 8. An unknown thread
    // count is reported as 0, which leads to the unbanded path below.
    const int bands = std::min({height / LeastRows, MostBands, static_cast<int>(std::thread::hardware_concurrency())});
    pugi::xml_document document;
    const auto box = document.load_buffer(svg.data(), svg.size()) ? ShownBox(document.child("svg")) : std::nullopt;
    // A height of 0 lets SDL_image derive it from the width and the drawing's proportions. Text
    // that does not parse, or has no svg root, also comes here, and FromSvg decides whether it is
    // an error.
    if (bands < 2 || width * height < LeastPixels || !box) return Fitted(FromSvg(svg, width, 0), width, height);
    pugi::xml_node root = document.child("svg");

    // Each band is the same drawing with a view box round its rows, at the same scale as the whole.
    const double unitsPerPixel = (*box)[2] / width;
    // Setting a value on a missing attribute does nothing in pugixml, so it is appended first.
    const auto attribute = [&](const char* name) {
        return root.attribute(name) ? root.attribute(name) : root.append_attribute(name);
    };
    root.remove_attribute("preserveAspectRatio");
    std::vector<std::future<Bitmap>> parts;
    std::vector<int> firstRows;
    for (int band = 0; band < bands; ++band) {
        // Both edges come from the same formula, so neighbours meet without gap or overlap: 1000
        // rows in 3 bands start at 0, 333 and 666, and the last band takes 334 rows.
        const int first = height * band / bands, rows = height * (band + 1) / bands - first;
        const double top = (*box)[1] + first * unitsPerPixel, tall = rows * unitsPerPixel;
        std::ostringstream viewBox;
        viewBox.imbue(std::locale::classic());
        // Seventeen digits carry a double through text unchanged, so the band edges do not drift.
        viewBox.precision(17);
        viewBox << (*box)[0] << ' ' << top << ' ' << (*box)[2] << ' ' << tall;
        attribute("viewBox").set_value(viewBox.str().c_str());
        attribute("width").set_value((*box)[2]);
        attribute("height").set_value(tall);
        // The capture serialises the document here, on the calling thread, before the next pass
        // edits the root again. Each worker owns its text and shares nothing with the others.
        parts.push_back(
            std::async(std::launch::async, [text = Written(document), width] { return FromSvg(text, width, 0); }));
        firstRows.push_back(first);
    }
    Bitmap whole(width, height);
    std::optional<std::runtime_error> failure;
    // Keeps collecting after a failed band; the error thrown afterwards is that of the last one
    // that failed.
    for (std::size_t band = 0; band < parts.size(); ++band) {
        try {
            // A band may come out a pixel longer or wider by rounding.
            const Bitmap part = parts[band].get();
            // The clamp stops the last band from writing past the picture. A surplus row of an
            // earlier band lands on the next band's first row and is overwritten when that band is
            // copied, so the parts must be joined in order.
            const int rows = std::min(part.Height, height - firstRows[band]);
            for (int y = 0; y < rows; ++y)
                std::copy_n(&part.At(0, y), std::min(width, part.Width), &whole.At(0, firstRows[band] + y));
        } catch (const std::runtime_error& error) {
            failure.emplace(error);
        }
    }
    if (failure) throw *failure;
    return whole;
}

std::string Bitmap::ToPng() const {
    const int pitch = Width * static_cast<int>(sizeof(Pixel));
    // The surface borrows Pixels without copying or freeing them, and saving only reads them,
    // hence the const_cast.
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(Pixels.data()), Width, Height, 32,
                                                             pitch, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    // Even a picture that does not compress at all fits in this.
    constexpr std::size_t HeaderRoom = 4096;
    // The memory stream cannot grow, so the room is reserved up front: 100 by 100 pixels are 40000
    // bytes and get 84096.
    std::string bytes(Pixels.size() * sizeof(Pixel) * 2 + HeaderRoom, '\0');
    const Stream stream(SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
    if (!surface || !stream || IMG_SavePNG_RW(surface.get(), stream.get(), 0) != 0)
        throw std::runtime_error(std::string("Cannot encode a PNG picture: ") + SDL_GetError());
    // The stream was left open by the 0 passed to IMG_SavePNG_RW, so its position still tells how
    // many bytes were written.
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(stream.get())));
    return bytes;
}

void Bitmap::SavePng(const std::filesystem::path& path) const {
    // A bare file name has no parent, and there is then no folder to create.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    // Flushing here brings out write errors that the destructor would swallow.
    if (!(file << ToPng()).flush()) throw std::runtime_error("Cannot write " + path.string());
}

// Adding 127 rounds to the nearest value: 200 at alpha 128 becomes 100. Opaque pixels would not
// change and are skipped.
void Bitmap::Premultiply() {
    std::uint8_t* channel = Pixels.empty() ? nullptr : Pixels.front().data();
    for (std::size_t left = Pixels.size(); left > 0; --left, channel += 4) {
        const int alpha = channel[3];
        for (int i = 0; alpha != 255 && i < 3; ++i)
            channel[i] = static_cast<std::uint8_t>((channel[i] * alpha + 127) / 255);
    }
}

// Undoes Premultiply up to rounding: 100 at alpha 128 comes back as 199, not 200. Alpha 0 is
// skipped because it would divide by zero, and the cap at 255 handles colours larger than their
// alpha.
void Bitmap::Unpremultiply() {
    std::uint8_t* channel = Pixels.empty() ? nullptr : Pixels.front().data();
    for (std::size_t left = Pixels.size(); left > 0; --left, channel += 4) {
        const int alpha = channel[3];
        for (int i = 0; alpha != 255 && alpha != 0 && i < 3; ++i)
            channel[i] = static_cast<std::uint8_t>(std::min(255, (channel[i] * 255 + alpha / 2) / alpha));
    }
}

}  // namespace Engine
