#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/render/Bitmap.h"

namespace Engine {
namespace {

/// Gradients, curves, a wide stroke and a circle that cross the rows where bands meet, in a box that starts off zero.
constexpr const char* Seascape = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="360" height="210"
    viewBox="20 -10 360 210" stroke-linecap="round">
  <defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3F9BE8"/>
    <stop offset="1" stop-color="#D4EEFA"/></linearGradient>
  <radialGradient id="sun"><stop offset="0" stop-color="#FFFBE0"/><stop offset="1" stop-color="#FFFBE0" stop-opacity="0"/>
  </radialGradient></defs>
  <rect x="20" y="-10" width="360" height="120" fill="url(#sky)"/>
  <circle cx="200" cy="60" r="70" fill="url(#sun)"/>
  <path d="M20 120Q120 40 220 130T380 90" fill="none" stroke="#0F5C98" stroke-width="9"/>
  <path d="M30 190L370 -5" stroke="#FFFFFF80" stroke-width="3"/>
  <ellipse cx="150" cy="160" rx="90" ry="33" fill="#1F6650" opacity=".8"/>
</svg>)svg";

struct Difference {
    int Largest = 0;
    /// The share of pixels in which some channel differs by more than 2 of 255.
    double Seen = 0;
};

/// Of the premultiplied colours: a clear pixel's colour is any.
Difference Compare(Bitmap one, Bitmap other) {
    one.Premultiply();
    other.Premultiply();
    Difference difference;
    for (std::size_t pixel = 0; pixel < one.Pixels.size(); ++pixel) {
        int largest = 0;
        for (int channel = 0; channel < 4; ++channel)
            largest = std::max(largest, std::abs(one.Pixels[pixel][channel] - other.Pixels[pixel][channel]));
        difference.Largest = std::max(difference.Largest, largest);
        difference.Seen += largest > 2 ? 1.0 / static_cast<double>(one.Pixels.size()) : 0;
    }
    return difference;
}

TEST(Raster, ABigDrawingInBandsIsTheWholeDrawing) {
    // Heights that split evenly and unevenly, and one too small for bands.
    for (const auto& [width, height] : {std::pair{1280, 747}, {1600, 934}, {777, 454}, {200, 117}}) {
        const Bitmap drawn = Bitmap::FromSvg(Seascape, width, 0);
        ASSERT_EQ(drawn.Height, height) << width;
        // The width is sometimes rounded up by a pixel.
        Bitmap whole(width, height);
        for (int y = 0; y < height; ++y) std::copy_n(&drawn.At(0, y), width, &whole.At(0, y));
        const Bitmap bands = Bitmap::FromSvgInBands(Seascape, width, height);
        ASSERT_EQ(bands.Width, width);
        ASSERT_EQ(bands.Height, height);
        // The rasteriser places the edges of strokes a little differently when they are moved by whole pixels.
        const auto [largest, seen] = Compare(whole, bands);
        EXPECT_LE(largest, 64) << width << "x" << height;
        EXPECT_LT(seen, 0.005) << width << "x" << height;
    }
}

}  // namespace
}  // namespace Engine
