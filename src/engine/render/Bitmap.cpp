#include "engine/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace Engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

Stream Read(std::string_view bytes) {
    return {SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose};
}

Bitmap FromSurface(SDL_Surface* decoded, const std::string& kind) {
    const Surface source(decoded, SDL_FreeSurface);
    const Surface rgba(source ? SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
                       SDL_FreeSurface);
    if (!rgba) throw std::runtime_error("Cannot read the " + kind + " picture: " + SDL_GetError());
    Bitmap bitmap(rgba->w, rgba->h);
    for (int y = 0; y < bitmap.Height && bitmap.Width > 0; ++y)
        std::memcpy(&bitmap.At(0, y),
                    static_cast<const char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    bitmap.Width * sizeof(Bitmap::Pixel));
    return bitmap;
}

}  // namespace

Bitmap::Bitmap(int width, int height, Pixel fill)
    : Width(width), Height(height), Pixels(static_cast<std::size_t>(width) * height, fill) {}

Bitmap Bitmap::FromPng(std::string_view bytes) {
    const Stream stream = Read(bytes);
    return FromSurface(stream ? IMG_LoadPNG_RW(stream.get()) : nullptr, "PNG");
}

Bitmap Bitmap::FromSvg(std::string_view svg, int width, int height) {
    const Stream stream = Read(svg);
    return FromSurface(stream ? IMG_LoadSizedSVG_RW(stream.get(), width, height) : nullptr, "SVG");
}

std::string Bitmap::ToPng() const {
    const int pitch = Width * static_cast<int>(sizeof(Pixel));
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(Pixels.data()), Width, Height, 32,
                                                             pitch, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    // Even a picture that does not compress at all fits in this.
    constexpr std::size_t HeaderRoom = 4096;
    std::string bytes(Pixels.size() * sizeof(Pixel) * 2 + HeaderRoom, '\0');
    const Stream stream(SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
    if (!surface || !stream || IMG_SavePNG_RW(surface.get(), stream.get(), 0) != 0)
        throw std::runtime_error(std::string("Cannot encode a PNG picture: ") + SDL_GetError());
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(stream.get())));
    return bytes;
}

void Bitmap::SavePng(const std::filesystem::path& path) const {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    if (!(file << ToPng()).flush()) throw std::runtime_error("Cannot write " + path.string());
}

void Bitmap::Premultiply() {
    std::uint8_t* channel = Pixels.empty() ? nullptr : Pixels.front().data();
    for (std::size_t left = Pixels.size(); left > 0; --left, channel += 4) {
        const int alpha = channel[3];
        for (int i = 0; alpha != 255 && i < 3; ++i)
            channel[i] = static_cast<std::uint8_t>((channel[i] * alpha + 127) / 255);
    }
}

void Bitmap::Unpremultiply() {
    std::uint8_t* channel = Pixels.empty() ? nullptr : Pixels.front().data();
    for (std::size_t left = Pixels.size(); left > 0; --left, channel += 4) {
        const int alpha = channel[3];
        for (int i = 0; alpha != 255 && alpha != 0 && i < 3; ++i)
            channel[i] = static_cast<std::uint8_t>(std::min(255, (channel[i] * 255 + alpha / 2) / alpha));
    }
}

}  // namespace Engine
