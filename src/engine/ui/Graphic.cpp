/*
 * Holds what graphics share: colour fades, gradients laid across a box, the parsing of strokes and
 * gradients, and the band of light that sweeps over a mesh. Fades and sweeps are not stepped; they
 * store a start time and work out their present value from unscaled time when asked.
 */
#include "engine/ui/Graphic.h"

#include "engine/async/Time.h"
#include "engine/core/Text.h"
#include "engine/scene/ComponentType.h"

namespace Engine {
namespace {

constexpr float ShineAngle = -25;

Vector2 Heading(float degrees) { return {std::cos(degrees * DegreesToRadians), std::sin(degrees * DegreesToRadians)}; }

/// From the middle of a box to as far as it reaches in a direction.
Vector2 Reach(const Rect& box, Vector2 direction) {
    // Projects half the box onto the direction: a box of 200 by 100 with heading -90 gives about
    // (0, -50), so a gradient runs from the top edge to the bottom one.
    return direction * glm::dot(glm::abs(direction), box.Size() / 2.0f);
}

}  // namespace

Color ColorFade::Now() const {
    return _seconds > 0 ? Lerp(_from, _to, static_cast<float>(Time::UnscaledElapsed() - _start) / _seconds) : _to;
}

void ColorFade::To(Color target, float seconds) {
    // Must come first, as Now reads the fields set below; starting from the colour on show keeps
    // an interrupted fade from jumping.
    _from = Now();
    _to = target;
    _start = Time::UnscaledElapsed();
    _seconds = seconds;
}

void ParseValue(std::string_view text, Stroke& value) {
    const std::size_t space = text.find(' ');
    // Cuts at the first space alone, so "4 ink 0.5" hands "ink 0.5" to the colour parser. Without
    // a space the tint is left as it was.
    ParseValue(text.substr(0, space), value.Width);
    if (space != text.npos) ParseValue(text.substr(space + 1), value.Tint);
}

void ParseValue(std::string_view text, Gradient& value) {
    std::vector<Color> colors;
    for (const std::string& word : Split(ReplaceAll(text, ",", " "), ' ', SplitOptions::RemoveEmpty)) {
        // A number after a colour is that colour's alpha: "ink 0.5, coral" gives two colours, the
        // first at half alpha. A number in front of any colour is parsed as a colour.
        if (const auto alpha = TryParseFloat(word); alpha && !colors.empty())
            colors.back().a = *alpha;
        else
            ParseValue(word, colors.emplace_back());
    }
    value = Gradient::Of(colors);
}

DESCRIBE(Graphic, UiComponent) { BIND(_color, _gradient, _gradientAngle, _paint, _raycast, _touchPadding); }

void Graphic::ApplyGradient(Mesh2D& mesh, const Rect& box, std::size_t firstFace) const {
    if (_gradient.Stops.empty()) return;
    const Vector2 reach = Reach(box, Heading(_gradientAngle));
    mesh.Shade(_gradient, box.Center() - reach, box.Center() + reach, firstFace);
}

DESCRIBE(TouchArea, Graphic) { type.Tag("touchArea"); }

DESCRIBE(ShineEffect, UiComponent) {
    type.Tag("shine");
    BIND(_offset, _autoPlay, _duration, _pause, _bandWidth, _brightness);
}

void ShineEffect::SetAutoPlay(bool autoPlay) {
    // Restarts the sweep when turned on from off; turning it on twice does not disturb it.
    if (!std::exchange(_autoPlay, autoPlay)) _startTime = Time::UnscaledElapsed();
}

float ShineEffect::SweepTime() const {
    const float period = _duration + _pause;
    // With the default 0.7 and 1.6 the period is 2.3, so 5 seconds after the start the sweep is at
    // 0.4.
    return period > 0 ? static_cast<float>(std::fmod(Time::UnscaledElapsed() - _startTime, period)) : 0;
}

void ShineEffect::SeekSweep(float seconds) { _startTime = Time::UnscaledElapsed() - seconds; }

bool ShineEffect::CutToBand(Mesh2D& mesh, const Rect& box) const {
    float offset = _offset;
    // In the pause the ratio is at least 1, so the offset is no longer below 1 and the next test
    // reports no band.
    if (_autoPlay && _duration > 0) offset = Lerp(-1, 1, SweepTime() / _duration);
    if (!(std::abs(offset) < 1)) return false;
    const Vector2 reach = Reach(box, Heading(ShineAngle));
    // The extra band width takes the band fully off the box at either end: at offset 1 and width
    // 0.35 its middle is at 1.35 reaches and its near edge at 1.
    const Vector2 middle = box.Center() + reach * (1 + _bandWidth) * offset;
    const Vector2 half = reach * _bandWidth;
    // A shadow below the box stays dark.
    mesh.Clip(box.Min(), {0, 1});
    // Two cuts facing each other leave the strip between the band's edges.
    mesh.Clip(middle - half, reach);
    mesh.Clip(middle + half, -reach);
    // Keeps each vertex's alpha but drops its colour, so the light is white yet follows the
    // graphic's transparency.
    for (Vertex2D& vertex : mesh.Vertices) vertex.Tint = Color::White().WithAlpha(vertex.Tint.a);
    const Color band[] = {Color::White().WithAlpha(0), Color::White().WithAlpha(_brightness),
                          Color::White().WithAlpha(0)};
    mesh.Shade(Gradient::Of(band), middle - half, middle + half);
    return true;
}

}  // namespace Engine
