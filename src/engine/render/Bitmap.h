#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A picture in memory: 8-bit RGBA with straight alpha, top row first.
struct Bitmap {
    using Pixel = std::array<std::uint8_t, 4>;

    int Width = 0;
    int Height = 0;
    std::vector<Pixel> Pixels;

    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = {});

    /// These throw std::runtime_error when the data is not such a picture.
    static Bitmap FromPng(std::string_view bytes);
    /// A PNG or a JPEG picture, as a download may bring either.
    static Bitmap FromPngOrJpeg(std::string_view bytes);
    /// The drawing keeps its proportions and fits inside the given size.
    static Bitmap FromSvg(std::string_view svg, int width, int height);
    /// The drawing at this width, rasterised in bands side by side when it is big, cut or padded to exactly this
    /// size: the height should be what FromSvg gives for the width.
    static Bitmap FromSvgInBands(std::string_view svg, int width, int height);

    Pixel& At(int x, int y) { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
    const Pixel& At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }

    std::string ToPng() const;
    /// Creates missing folders; throws std::runtime_error when the file cannot be written.
    void SavePng(const std::filesystem::path& path) const;

    void Premultiply();
    void Unpremultiply();
};

}  // namespace Engine
