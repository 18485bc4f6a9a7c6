/*
 * Generates a fish's mesh and skin from a few proportions, colours, fins and marks, and steers the
 * finished body. ReadChild gathers fins and marks; OnCreate then hands BuildMesh and PaintSkin to
 * the renderer as deferred work. Both rely on the same Outline and the same split of the texture,
 * so a change to either must suit both. The mesh runs along z from 0.5 in front to -0.5 at the
 * tail and is scaled last. FishBearing reads the animator's state in each late update and sets the
 * body's turn, lift and size.
 */
#include "fighting/scene/FishAnatomy.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Markup.h"
#include "engine/render/Effects.h"
#include "engine/scene/ComponentType.h"

namespace Lurewick::Fighting {
namespace {

constexpr int BodyRings = 15, BodySides = 10;
// Of the 224 rows the first 200 are body and the last 24 fin rays. BodyV is 199/224 and FinV
// 202/224, so each part is sampled a little inside its own rows and the two do not bleed into each
// other at the border.
constexpr int SkinWidth = 640, SkinHeight = 224, FinRows = 24;
/// The skin holds the body above and a strip of fin rays below.
constexpr float BodyV = float(SkinHeight - FinRows - 1) / SkinHeight,
                FinV = float(SkinHeight - FinRows + 2) / SkinHeight;
// The number of rays painted across the full width of the strip; AddRays takes as much of it as a
// fin needs.
constexpr float FinRays = 40;
/// Fish keep some of their colour under any sky.
constexpr float BodyGlow = 0.3f, FinGlow = 0.45f;
constexpr Color Ink = Color::Hex(0x0B2238);

/// The spine's bones bend the body behind this z, one for each BoneSpacing.
constexpr float SpineStart = 0.2f, BoneSpacing = 0.17f, LastBone = 3;

// The passed value is the default and also fixes the type to parse.
template <class T>
T Read(const Markup& element, std::string_view name, T value) {
    if (element.Has(name)) ParseValue(element.Get(name), value);
    return value;
}

/// 1 inside and 0 outside, with a soft edge.
float Inside(float distanceOutside, float blur) { return Clamp01(0.5f - distanceOutside / blur); }
// A range that reaches 0 or 1 has no edge on that end: the -1 counts as far inside. Otherwise a
// mark from 0 would fade to half strength right at the nose or the back.
float Within(float value, Vector2 range, float blur) {
    return Inside(std::max(range.x <= 0 ? -1 : range.x - value, range.y >= 1 ? -1 : value - range.y), blur);
}

// The paint's alpha scales the coverage, so a half transparent mark shows at half strength.
// WithAlpha(1) keeps an opaque base opaque.
Color Over(Color base, Color paint, float coverage) { return Lerp(base, paint.WithAlpha(1), coverage * paint.a); }

/// A fan of rays, each from a root to a tip.
void AddRays(MeshBuilder& builder, int rays, float raysShown,
             const std::function<Vector3(float across, bool tip)>& point) {
    // Two rows, root and tip, and one more column than rays, since both ends have an edge. A fin
    // that shows 21 of the 40 painted rays runs to u = 0.525; the cap at 1 keeps u on the strip.
    builder.Surface(2, rays + 1, [&](int row, int column, MeshVertex& vertex) {
        const float across = float(column) / float(rays);
        vertex.position = point(across, row == 1);
        vertex.uv = {across * std::min(raysShown / FinRays, 1.f), row == 1 ? 0.995f : FinV};
    });
}

// Gives the height at one ray as a share of the fin's full height. Shapes with teeth tell odd rays
// from even ones, so they depend on the ray's index and not just on its place.
float FinHeight(FishAnatomy::FinShape shape, float across, int ray) {
    using enum FishAnatomy::FinShape;
    // The sine starts and stops short of its zeros, so both ends keep some height, and the power
    // of 0.7 moves the peak forward to about 0.36 of the fin.
    const float arc = std::pow(std::max(0.f, std::sin(Pi * (0.1f + 0.82f * std::pow(across, 0.7f)))), 0.6f);
    switch (shape) {
        case Soft: return arc;
        case Spiny: return arc * (ray % 2 ? 1 : 0.72f);
        // The peak belongs to ray 1 of 8, at 0.125, where the sum is about 1; at 0.25 it has
        // dropped to about 0.49. The first ray is set to 0 because the exponential would give more
        // than 2 there.
        case Sickle: return across == 0 ? 0 : 0.12f * (1 - across) + std::exp(-(across - 0.125f) * 6.5f) * 0.9f;
        case Sail: return arc * (1 - 0.35f * across) * (ray % 2 ? 1 : 0.93f);
        case Comb: return ray % 2 ? arc : 0.12f;
        // Odd rays stand up between flat ones, so 14 rays make 7 separate triangles.
        case Finlets: return ray % 2 ? 1 : 0;
    }
    return 0;
}

}  // namespace

DESCRIBE(FishAnatomy, Component) {
    // The fins and marks are absent here because they come from child elements through ReadChild.
    BIND(_depth, _girth, _hump, _arch, _blunt, _stalk, _bill, _barbel, _pectoral, _eye, _scales, _tail, _tailSize,
         _back, _side, _belly, _finColor, _tailColor, _iris);
}

// Turns one child element into a fin or a mark and returns false for a tag that is neither. Order
// matters for marks: SkinAt paints them as they were read, later ones over earlier ones. A fin
// without a colour stays empty here, and AddFin gives it the common fin colour.
bool FishAnatomy::ReadChild(const Markup& child) {
    if (child.Tag == "dorsal" || child.Tag == "anal") {
        child.AllowOnly({"shape", "along", "height", "color"});
        _fins.push_back({child.Tag == "anal", Read(child, "shape", FinShape::Soft),
                         Read(child, "along", Vector2(0.3f, 0.8f)), child.Number("height", 0.06f),
                         child.Has("color") ? std::optional(Read(child, "color", Color())) : std::nullopt});
        return true;
    }
    // The tag itself is the pattern's name, so renaming an enumerator of Pattern changes what a
    // recipe has to say.
    const auto pattern = TryParseEnum<Pattern>(child.Tag);
    if (!pattern) return false;
    child.AllowOnly({"color", "along", "down", "count", "weight", "blur"});
    _marks.push_back({*pattern, Read(child, "color", Ink), Read(child, "along", Vector2(0, 1)),
                      Read(child, "down", Vector2(0, 1)), child.Number("count", 1), child.Number("weight", 0.4f),
                      child.Number("blur", 0.02f)});
    return true;
}

void FishAnatomy::OnCreate() {
    // The search starts at the parent, so the mouth may lie beside this object. It goes to the
    // nose of the body, behind any bill: with a bill of 0.2, z is 0.3 * 2.6 = 0.78.
    if (Transform* mouth = GetTransform()->Parent()->FindDescendant("Fish_mouth")) {
        mouth->SetLocalPosition({0, 0, Z(0) * ModelLength});
    }
    GetComponent<MeshRenderer>()->Defer([this](MeshRenderer& renderer) {
        renderer.SetMesh(BuildMesh());
        renderer.GetMaterial().MainTexture = std::make_shared<Texture>(PaintSkin());
        renderer.GetMaterial().MainTexture->Mipmapped = true;
    });
}

// Returns the back's height in x and the belly's, normally negative, in y. Both branches meet at
// the hump with the full depth: by default 0.55 * 0.26 = 0.143 above and 0.117 below.
Vector2 FishAnatomy::Outline(float along) const {
    if (along < _hump) {
        // Clamping at 0 keeps a negative base out of the powers below. A blunter head lowers the
        // exponent of the back, so the forehead climbs sooner; the belly's curve does not depend
        // on it.
        const float rise = std::sin(Pi / 2 * std::max(along, 0.f) / _hump);
        return Vector2(_arch * std::pow(rise, Lerp(0.95f, 0.32f, _blunt)), (_arch - 1) * std::pow(rise, 0.62f)) *
               _depth;
    }
    const float behind = InverseLerp(_hump, 0.97f, along);
    // Falls from 1 at the hump to 0 at 0.97. The power holds the depth longer: halfway back the
    // fullness is still about 0.67, not 0.5.
    const float fullness = 0.5f + 0.5f * std::cos(Pi * std::pow(behind, 1.35f));
    return Lerp(Vector2(0.5f, -0.5f) * _stalk, Vector2(_arch, _arch - 1) * _depth, fullness);
}

float FishAnatomy::HalfWidth(float along) const {
    constexpr float Widest = 0.3f;
    // Grows from 0 at the nose to half the girth at 0.3 and closes to 0 at the root of the tail.
    // The max stops rounding from turning the last cosine slightly negative.
    const float share = along < Widest ? std::pow(std::sin(Pi / 2 * along / Widest), 0.6f)
                                       : std::max(0.f, std::cos(Pi / 2 * InverseLerp(Widest, 1, along)));
    return _girth / 2 * share;
}

// The brush is shared state, so order counts: the solid body and head parts come first, and the
// fins, which are flat sheets, follow once the brush is two-sided and glows more.
std::shared_ptr<Mesh> FishAnatomy::BuildMesh() const {
    MeshBuilder builder;
    builder.brush.smooth = true;
    builder.brush.glow = BodyGlow;
    AddBody(builder);
    AddHeadParts(builder);
    builder.brush.twoSided = true;
    builder.brush.glow = FinGlow;
    for (const Fin& fin : _fins) AddFin(builder, fin);
    AddTail(builder);
    AddSideFins(builder);

    auto mesh = builder.Finish();
    for (MeshVertex& vertex : mesh->vertices) {
        // Must come before the scaling, as SpineStart and BoneSpacing are shares of the length. At
        // z = -0.055 the value is 0.255 / 0.17 = 1.5, halfway between bones 1 and 2; past z =
        // -0.31 it stays at 3.
        vertex.bone = Clamp((SpineStart - vertex.position.z) / BoneSpacing, 0, LastBone);
        vertex.position *= ModelLength;
    }
    return mesh;
}

void FishAnatomy::AddBody(MeshBuilder& builder) const {
    // The extra column wraps to angle 0 through the modulo, so the last vertices land exactly on
    // the first and the seam closes.
    builder.Surface(BodyRings + 1, BodySides + 1, [&](int ring, int side, MeshVertex& vertex) {
        // The rings lie closer at the head, where the outline bends most.
        const float along = std::pow(float(ring) / BodyRings, 1.6f),
                    angle = 2 * Pi * float(side % BodySides) / BodySides;
        // 0 at the top and 1 at the bottom on either flank, so both flanks share one painted side
        // and the seam along the back needs no separate texture coordinate.
        const float down = 0.5f - 0.5f * std::cos(angle);
        const Vector2 outline = Outline(along);
        vertex.position = {HalfWidth(along) * std::sin(angle), Lerp(outline.x, outline.y, down), Z(along)};
        vertex.uv = {along, down * BodyV};
    });
}

void FishAnatomy::AddHeadParts(MeshBuilder& builder) const {
    // Pins the vertices of the bill to one point of the skin near the back, so it takes that
    // colour. The barbel below gets a point near the belly in the same way.
    builder.brush.paint = [](MeshVertex& vertex, Vector3) { vertex.uv = {0.5f, 0.05f}; };
    // The bill ends at z = 0.5, the front of the model; BodyLength has already been shortened by
    // it, so the whole fish keeps its length.
    if (_bill > 0) builder.Tube(std::array{Vector4(0, 0.008f, Z(0.05f), 0.012f), Vector4(0, 0.008f, 0.5f, 0.001f)}, 5);
    builder.brush.paint = [](MeshVertex& vertex, Vector3) { vertex.uv = {0.5f, BodyV - 0.05f}; };
    const float chin = Outline(0.04f).y;
    if (_barbel > 0)
        builder.Tube(
            std::array{Vector4(0, chin + 0.005f, Z(0.04f), 0.005f), Vector4(0, chin - _barbel, Z(0.06f), 0.002f)}, 3);
    // Without this reset the fins built next would lose their own texture coordinates.
    builder.brush.paint = nullptr;
}

void FishAnatomy::AddFin(MeshBuilder& builder, const Fin& fin) const {
    // Roots start slightly inside the outline, so no gap shows between fin and body.
    constexpr float Sunk = 0.008f, RaysPerLength = 42;
    const float length = fin.along.y - fin.along.x, up = fin.below ? -1 : 1;
    // Sickle needs exactly 8 rays, since FinHeight puts its peak at 1/8.
    const int rays = fin.shape == FinShape::Soft || fin.shape == FinShape::Sickle ? 8 : 14;
    const float sweep = fin.shape == FinShape::Sail ? 0.2f : fin.shape == FinShape::Sickle ? 0.75f : 0.55f;
    builder.brush.color = fin.color.value_or(_finColor);
    AddRays(builder, rays, length * RaysPerLength, [&](float across, bool tip) {
        const float along = fin.along.x + length * across;
        // Rounding recovers the ray's whole index from its share, which FinHeight needs to tell
        // odd from even.
        const float height = tip ? fin.height * FinHeight(fin.shape, across, RoundToInt(across * float(rays))) : 0;
        // The flag doubles as an index into the outline: 0 picks the back and 1 the belly. Sweep
        // carries a tip backwards in proportion to its height.
        return Vector3(0, Outline(along)[fin.below] + up * (tip ? height : -Sunk), Z(along) - height * sweep);
    });
}

void FishAnatomy::AddTail(MeshBuilder& builder) const {
    // A fully transparent tail colour, the default, stands for none given.
    builder.brush.color = _tailColor.a > 0 ? _tailColor : _finColor;
    AddRays(builder, 10, 16, [&](float across, bool tip) {
        const float out = across * 2 - 1, spread = std::abs(out);
        if (!tip) return Vector3(0, out * _stalk * 0.48f, Z(0.96f));
        // The entries follow the order of TailShape, which indexes them below. In each shape the
        // longest ray reaches 1, so the tail ends at z = -0.5; a fork's middle ray reaches just
        // 0.42.
        const std::array reach{0.42f + 0.58f * spread, 0.3f + 0.7f * spread * spread, 0.9f + 0.1f * spread,
                               1 - 0.42f * spread * spread * spread};
        const float rise = _tail == TailShape::Round ? std::sin(out * Pi / 2) : out;
        return Vector3(0, rise * _tailSize.y / 2, Z(1) - _tailSize.x * reach[ToInt(_tail)]);
    });
}

void FishAnatomy::AddSideFins(MeshBuilder& builder) const {
    builder.brush.color = _finColor;
    const auto pair = [&](float along, float down, float length, float droop) {
        const Vector2 outline = Outline(along);
        // Half the body's width at this height on its elliptical section: the same as the sine in
        // AddBody, written in terms of down. At 0.58 it is about 0.99 of HalfWidth, at 0.94 about
        // 0.47.
        const float out = HalfWidth(along) * 2 * std::sqrt(down * (1 - down));
        for (float side : {-1.f, 1.f}) {
            const Vector3 root{side * out, Lerp(outline.x, outline.y, down), Z(along)};
            AddRays(builder, 3, 6, [&](float across, bool tip) {
                // The rays fan out over 42 degrees below the droop, and the lowest is half as long
                // as the first.
                const float angle = (droop + 42 * across) * DegreesToRadians;
                const Vector3 ray =
                    Vector3(side * 0.32f, -std::sin(angle), -std::cos(angle)) * (1 - 0.5f * across * across);
                return root - VectorUp * (0.018f * across) + (tip ? ray * length : Vector3(0));
            });
        }
    };
    // The recipe sets the length of the upper pair; the lower pair near the belly has a fixed one.
    pair(0.29f, 0.58f, _pectoral, 2);
    pair(0.35f, 0.94f, 0.085f, 24);
}

// Tells how strongly a mark covers one point, from 0 to 1. Region and bands are measured in place,
// while spots use side so that they stay round on a tapering body.
float FishAnatomy::Coverage(const Mark& mark, Vector2 place, Vector2 side) {
    const auto band = [&](float value, Vector2 range) {
        // With 6 bars from 0.2 to 0.8 a cell is 0.1 long, and a weight of 0.4 paints the middle
        // 0.04 of it. Multiplying by the cell turns the distance back into units of the range, so
        // blur does not depend on count.
        const float cell = (range.y - range.x) / mark.count;
        return Inside((std::abs(Repeat((value - range.x) / cell, 1) - 0.5f) - mark.weight / 2) * cell, mark.blur);
    };
    const float region = Within(place.x, mark.along, mark.blur) * Within(place.y, mark.down, mark.blur * 3);
    if (region == 0) return 0;
    switch (mark.pattern) {
        case Pattern::patch: return region;
        case Pattern::stripes: return region * band(place.y, mark.down);
        // The square of the height pushes a bar towards the tail above and below the midline, by
        // 0.012 at a height of 0.1, so it bows.
        case Pattern::bars: return region * band(place.x - side.y * side.y * 1.2f, mark.along);
        case Pattern::waves: return region * band(place.x + 0.035f * ValueNoise(side * Vector2(22, 48)), mark.along);
        case Pattern::spots: {
            // Rows of cells are staggered by half a cell, with one spot in each. Its centre and
            // radius depend on the cell alone, so all pixels there agree on them. A pixel tests
            // just its own cell's spot, so the weight must be small enough to keep spots within
            // their cells.
            const Vector2 grid = side * mark.count;
            const int row = FloorToInt(grid.y), column = FloorToInt(grid.x + 0.5f * float(row));
            const auto luck = [&](int seed) { return LatticeNoise(column, row, seed); };
            const Vector2 centre =
                Vector2(float(column) - 0.5f * float(row), row) + 0.3f + 0.4f * Vector2(luck(0), luck(1));
            const float radius = mark.weight / 2 * (0.6f + 0.5f * luck(2));
            return region * Inside((glm::distance(grid, centre) - radius) / mark.count, 0.003f);
        }
    }
    return 0;
}

/// `place` is (along, down); `side` is the true position as seen from the side, counted from the nose.
Color FishAnatomy::SkinAt(Vector2 place, Vector2 side) const {
    constexpr float ScalesPerLength = 38, GillAlong = 0.26f;
    // Layers go on from here in order: base colours, marks, scales and the line along the flank,
    // gill, sheen, dark edges and last the head.
    Color skin = Lerp(_back, _side, glm::smoothstep(0.14f, 0.46f, place.y));
    skin = Lerp(skin, _belly, glm::smoothstep(0.52f, 0.82f, place.y));
    for (const Mark& mark : _marks) skin = Over(skin, mark.color, Coverage(mark, place, side));

    // Signed distance behind the gill's arc, which lies furthest back, at 0.26, where down is 0.55
    // and curves forward to 0.212 at 0.15.
    const float behindGill = place.x - (GillAlong - 0.3f * (place.y - 0.55f) * (place.y - 0.55f));
    if (behindGill > 0) {
        const Vector2 grid = side * ScalesPerLength;
        // Every other column of scales moves by half a scale, and the square of the arc below
        // bends each rim so that it bulges towards the tail.
        const float arc = Repeat(grid.y + 0.5f * std::floor(grid.x), 1) - 0.5f;
        const float rim = Repeat(grid.x, 1) + 2.4f * arc * arc;
        skin = Over(skin, Ink, _scales * 0.2f * Inside(std::abs(rim - 0.9f) - 0.1f, 0.25f));
        skin = Over(skin, Ink, 0.2f * Inside(std::abs(place.y - 0.3f - 0.2f * place.x * place.x) - 0.003f, 0.012f));
    }
    // A thin dark slit, plus a shadow on its rear side that fades out 0.025 behind it.
    const float gill =
        Inside(std::abs(behindGill) - 0.002f, 0.004f) * 0.55f + (behindGill > 0 ? Inside(behindGill, 0.05f) * 0.3f : 0);
    skin = Over(skin, Ink, gill * Within(place.y, {0.2f, 0.93f}, 0.15f));
    skin = Over(skin, Color::White(), 0.16f * Inside(std::abs(place.y - 0.26f) - 0.02f, 0.14f));
    skin = Over(skin, Ink, 0.45f * Inside(std::min(place.y, 1 - place.y) - 0.01f, 0.04f));
    return place.x < GillAlong ? PaintHead(skin, side) : skin;
}

Color FishAnatomy::PaintHead(Color skin, Vector2 side) const {
    constexpr float EyeAlong = 0.115f, MouthLength = 0.062f, Edge = 0.002f;
    // The mouth's line drops as it runs back, from -0.003 at the nose to -0.0155 at 0.05.
    const float lip = -0.003f - 5 * side.x * side.x;
    skin = Over(
        skin, Ink,
        0.8f * Inside(std::abs(side.y - lip) - 0.0018f, Edge) * Inside(side.x - MouthLength * BodyLength(), 0.01f));

    const Vector2 outline = Outline(EyeAlong), eye{EyeAlong * BodyLength(), Lerp(outline.x, outline.y, 0.37f)};
    const auto disc = [&](Vector2 centre, float radius) {
        // Measured in side, so the eye comes out round on the fish although the skin is stretched
        // over it.
        return Inside(glm::distance(side, centre) - radius * _eye, Edge);
    };
    // Largest disc first: each one covers the middle of the last and leaves a ring, down to the
    // glint set forward and up.
    skin = Over(skin, Ink, disc(eye, 1.14f));
    skin = Over(skin, _iris, disc(eye, 0.98f));
    skin = Over(skin, Ink, disc(eye, 0.62f));
    return Over(skin, Color::White(), disc(eye + Vector2(-0.25f, 0.28f) * _eye, 0.22f));
}

Bitmap FishAnatomy::PaintSkin() const {
    Bitmap skin(SkinWidth, SkinHeight);
    for (int x = 0; x < SkinWidth; x++) {
        const float along = (float(x) + 0.5f) / SkinWidth;
        const Vector2 outline = Outline(along);
        const float ray = Inside(std::abs(Repeat(along * FinRays, 1) - 0.5f) - 0.1f, 0.2f);
        for (int y = 0; y < SkinHeight; y++) {
            // Sampled at pixel centres. The body's last row lies just past BodyV, and the clamp
            // makes it belly as well.
            const float v = (float(y) + 0.5f) / SkinHeight, down = Clamp01(v / BodyV), out = InverseLerp(FinV, 1, v);
            // Fin rows are painted in greys, since their colour comes from the brush that builds
            // each fin.
            const Color color =
                y < SkinHeight - FinRows
                    ? SkinAt({along, down}, {along * BodyLength(), Lerp(outline.x, outline.y, down)})
                    : Color::White() * (Lerp(0.8f, 1.f, out * 2) - 0.2f * ray - 0.3f * InverseLerp(0.88f, 1, out));
            // Clamped first, because converting a float outside the byte's range is undefined.
            const auto byte = [](float channel) { return std::uint8_t(Clamp01(channel) * 255); };
            skin.At(x, y) = {byte(color.r), byte(color.g), byte(color.b), 255};
        }
    }
    return skin;
}

DESCRIBE(FishBearing, Component) {
    BIND(_body, _surface, _wake, _splash);
    HANDLERS(Splash);
}

void FishBearing::Splash() { _splash->Play(); }

void FishBearing::OnLateUpdate() {
    constexpr float RunningAngle = 78, HoldingAngle = 48, TurnSpeed = 260, LeastSpeed = 0.3f;
    // In model units: a jump starts this far under the surface, however deep the fish was.
    constexpr float TakeOffDepth = 0.45f, SinkSpeed = 2.5f, WakeDepth = 1.5f;
    // The names must match the animator's states; a state not listed here resets heading and lift
    // to 0.
    const std::string state = GetComponent<Animator>()->CurrentState();
    const bool jumping = state == "Jump", swimming = state == "Swim" || state == "WarmUp" || state == "LandingDrag";
    const Vector3 position = GetTransform()->Position();
    // The floor keeps the divisions by scale below finite.
    const float scale = std::max(GetTransform()->WorldScale().y, 1e-4f), seconds = Time::Delta();

    // On the first update there is no last position, so the fish counts as not having moved and
    // keeps its side.
    const float moved = position.x - std::exchange(_lastX, position.x).value_or(position.x);
    const bool running = std::abs(moved) > LeastSpeed * seconds;
    // The fish faces the boat, so a turn to its own left takes it towards +x.
    if (running && !jumping) _side = moved > 0 ? -1 : 1;
    const float wanted = _side * (jumping || running ? RunningAngle : HoldingAngle);
    // A jump turns three times as fast, at 780 degrees a second.
    _heading = jumping || swimming ? MoveTowards(_heading, wanted, TurnSpeed * seconds * (jumping ? 3 : 1)) : 0;

    const float depth = -position.y / scale;
    // Lifts the body to 0.45 below the surface at y = 0: from a depth of 2 the lift is 1.55, and
    // it shrinks as the fish itself rises. Back in the swim it sinks by 2.5 units a second instead
    // of dropping at once.
    _lift = jumping ? std::max(0.f, depth - TakeOffDepth) : swimming ? MoveTowards(_lift, 0, SinkSpeed * seconds) : 0;
    // Out at sea a small fish would be lost in its own spray, so it is shown nearer the size of a big one.
    constexpr float BigFishScale = 2;
    const bool atSea = jumping || swimming || state == "LandingJump" || state == "Landed";
    // A fish at scale 0.5 is doubled and shows at 1; from scale 2 upwards nothing changes.
    _body->SetLocalScale(Vector3(atSea ? std::max(1.f, std::sqrt(BigFishScale / scale)) : 1));
    _body->SetLocalPosition(VectorUp * _lift);
    _body->SetLocalEulerAngles({0, _heading, 0});
    // Set in world space after the body, so the splashes stay at the surface whatever the fish's
    // depth.
    _surface->SetPosition({position.x, 0.05f, position.z});
    _wake->SetActive(swimming && depth < WakeDepth);
}

}  // namespace Lurewick::Fighting
