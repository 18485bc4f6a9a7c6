/*
 * Turns characters into advances, contours and atlas pictures by way of FreeType. Advances and
 * contours are read in font units and divided by the em, so they hold at any size. Pictures are
 * rendered for one rounded size, outline and subpixel start, and looked up in the shared atlas
 * before any rendering. Fonts live in a static map and are opened on first use.
 */
#include "engine/render/Font.h"

#include "engine/core/Math.h"
#include "engine/core/PerRun.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <filesystem>

namespace Engine {
namespace {

/// FreeType counts in sixty-fourths of a pixel.
constexpr int FixedOne = 64;
/// Sizes and outlines are cached in quarters of a pixel.
constexpr int Quarters = 4;
// In quarters these limits are 2400 and 240, which fit the 16 bits that each gets in the key of
// Glyph.
constexpr int MaxPixelSize = 600;
constexpr int MaxOutline = 60;

struct FontDefaults {
    FontFace Face = FontFace::Korean;
};

FT_Library Library() {
    // Never shut down, so the fonts in the static map of Font::Get can still release their faces
    // at exit. If the start throws, the next call tries again.
    static const FT_Library library = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) throw std::runtime_error("FreeType does not start");
        return created;
    }();
    return library;
}

FT_Face OpenFace(FontFace face, bool bold) {
    const std::string file = bold ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc";
    // The collection holds Japanese, Korean, Simplified and Traditional Chinese, in that order.
    const int index = face == FontFace::Japanese ? 0 : face == FontFace::Korean ? 1 : 3;
    // The first folder whose file opens wins; a failure of any kind just moves on to the next.
    for (const std::filesystem::path folder :
         {"opentype/noto", "noto-cjk", "google-noto-sans-cjk-fonts", "google-noto-cjk"}) {
        FT_Face opened = nullptr;
        if (FT_New_Face(Library(), ("/usr/share/fonts" / folder / file).c_str(), index, &opened) == 0) return opened;
    }
    throw std::runtime_error("The font " + file +
                             " is not under /usr/share/fonts. Install it: sudo apt install fonts-noto-cjk");
}

// The radius is in sixty-fourths of a pixel. Passing true lets FreeType free the old glyph and put
// the stroked one in its place, so the caller's pointer changes.
void Grow(FT_Glyph& glyph, FT_Fixed radius) {
    FT_Stroker stroker = nullptr;
    FT_Stroker_New(Library(), &stroker);
    FT_Stroker_Set(stroker, radius, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_Stroke(&glyph, stroker, true);
    FT_Stroker_Done(stroker);
}

/// With a clear pixel all round, so that turned and scaled text keeps smooth edges.
Bitmap ToPicture(const FT_Bitmap& cover) {
    // A space covers no pixels and gives an empty picture, without the border.
    if (cover.width == 0 || cover.rows == 0) return {};
    Bitmap picture(static_cast<int>(cover.width) + 2, static_cast<int>(cover.rows) + 2);
    for (int y = 0; y < picture.Height - 2; ++y) {
        // Rows of the buffer lie `pitch` bytes apart, which can be more than the width.
        for (int x = 0; x < picture.Width - 2; ++x)
            picture.At(x + 1, y + 1) = {255, 255, 255, cover.buffer[y * cover.pitch + x]};
    }
    return picture;
}

}  // namespace

struct Font::Face {
    FT_Face Handle;
};

// Only the exact codes match: "ja-JP" or "zh" gets the Korean face.
FontFace FontFaceOfLanguage(std::string_view code) {
    return code == "ja" ? FontFace::Japanese : code == "zh-TW" ? FontFace::TraditionalChinese : FontFace::Korean;
}

Font::Font(FontFace face, bool bold)
    : _face(std::make_unique<Face>(OpenFace(face, bold))), _id(static_cast<std::uint64_t>(ToInt(face)) * 2 + bold) {}

Font::~Font() { FT_Done_Face(_face->Handle); }

// Entries of a map do not move, so the reference outlasts later additions. A font whose
// constructor throws is not kept, and the next call looks for its file again.
Font& Font::Get(FontFace face, bool bold) {
    static std::map<std::pair<FontFace, bool>, Font> fonts;
    return fonts.try_emplace({face, bold}, face, bold).first->second;
}

FontFace Font::DefaultFace() { return PerRun<FontDefaults>().Face; }

void Font::SetDefaultFace(FontFace face) { PerRun<FontDefaults>().Face = face; }

float Font::Advance(char32_t character) {
    const auto [entry, isNew] = _advances.try_emplace(character, 0.0f);
    if (isNew) {
        FT_Fixed advance = 0;
        // A character that the font lacks has index 0 and takes the advance of the missing glyph.
        // With 1000 units to the em, an advance of 500 becomes 0.5.
        FT_Get_Advance(_face->Handle, FT_Get_Char_Index(_face->Handle, character), FT_LOAD_NO_SCALE, &advance);
        entry->second = static_cast<float>(advance) / static_cast<float>(_face->Handle->units_per_EM);
    }
    return entry->second;
}

std::vector<Font::Segment> Font::Outline(char32_t character) {
    using Path = std::vector<Segment>;
    using Point = const FT_Vector*;
    // Returning 0 tells FreeType to carry on; any other value would end the walk.
    static constexpr auto add = [](void* path, char command, auto... points) {
        static_cast<Path*>(path)->push_back({command, {Vector2(points->x, points->y)...}});
        return 0;
    };
    const FT_Outline_Funcs steps{
        .move_to = [](Point to, void* path) { return add(path, 'M', to); },
        .line_to = [](Point to, void* path) { return add(path, 'L', to); },
        .conic_to = [](Point bend, Point to, void* path) { return add(path, 'Q', bend, to); },
        .cubic_to = [](Point first, Point second, Point to, void* path) { return add(path, 'C', first, second, to); },
    };
    Path path;
    const FT_Face face = _face->Handle;
    // A character that does not load leaves the path empty.
    if (FT_Load_Char(face, character, FT_LOAD_NO_SCALE) == 0)
        FT_Outline_Decompose(&face->glyph->outline, &steps, &path);
    for (Segment& segment : path) {
        for (Vector2& point : segment.Points) point /= static_cast<float>(face->units_per_EM);
    }
    return path;
}

const Atlas::Entry& Font::Glyph(char32_t character, float pixelSize, float outline, int subpixel) {
    // 13.3 pixels become 53 quarters, so nearby sizes share one picture.
    const int size = Clamp(RoundToInt(pixelSize * Quarters), Quarters, MaxPixelSize * Quarters);
    const int growth = Clamp(RoundToInt(outline * Quarters), 0, MaxOutline * Quarters);
    // From the lowest bit: 24 bits of character, 4 of font, 4 of subpixel, 16 of size, then the
    // growth. A subpixel outside 0 to 15 would run into its neighbours.
    const std::uint64_t key = character | _id << 24 | static_cast<std::uint64_t>(subpixel) << 28 |
                              static_cast<std::uint64_t>(size) << 32 | static_cast<std::uint64_t>(growth) << 48;
    Atlas& atlas = Atlas::Shared();
    if (const Atlas::Entry* entry = atlas.Find(Atlas::Kind::Glyph, key)) return *entry;

    const FT_Face face = _face->Handle;
    // The face is shared by all sizes, so this comes before each load. 53 quarters are 848
    // sixty-fourths, or 13.25 pixels; without a resolution FreeType takes 72 dpi, where a point is
    // a pixel.
    FT_Set_Char_Size(face, 0, size * FixedOne / Quarters, 0, 0);
    FT_Glyph glyph = nullptr;
    // The stroker needs an outline, hence no embedded bitmaps. A failure is added as an empty
    // picture.
    if (FT_Load_Char(face, character, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0 ||
        FT_Get_Glyph(face->glyph, &glyph) != 0)
        return atlas.Add(Atlas::Kind::Glyph, key, {});
    if (growth > 0) Grow(glyph, growth * FixedOne / Quarters);
    // Step 3 of 4 shifts the outline by 48 sixty-fourths, three quarters of a pixel.
    FT_Vector shift{subpixel * FixedOne / SubpixelSteps, 0};
    const bool rendered = FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, &shift, true) == 0;
    // Taken only now because a successful rendering replaces the glyph, while a failed one leaves
    // the old glyph to be freed.
    const std::unique_ptr<FT_GlyphRec, decltype(&FT_Done_Glyph)> owner(glyph, FT_Done_Glyph);
    if (!rendered) return atlas.Add(Atlas::Kind::Glyph, key, {});
    const auto* drawn = reinterpret_cast<FT_BitmapGlyph>(glyph);
    // The clear border moves the picture's corner one pixel left and one up; `top` counts upwards.
    return atlas.Add(Atlas::Kind::Glyph, key, ToPicture(drawn->bitmap), drawn->left - 1, drawn->top + 1);
}

}  // namespace Engine
