#pragma once

#include "engine/render/Batcher.h"
#include "engine/ui/Canvas.h"

namespace Engine {

/// A colour on its way to another, in unscaled time.
class ColorFade {
public:
    Color Now() const;
    void To(Color target, float seconds);

private:
    Color _from, _to;
    double _start = 0;
    float _seconds = 0;
};

/// A length with a colour, written "3 ink" or "4 ink 0.5": a border, an outline, a shadow's drop.
struct Stroke {
    float Width = 0;
    Color Tint = Color::Black();
};
void ParseValue(std::string_view text, Stroke& value);
/// One colour or several, evenly spaced; each may be followed by its alpha.
void ParseValue(std::string_view text, Gradient& value);

/// A component whose content gives its element a preferred size.
class ILayoutContent {
public:
    virtual ~ILayoutContent() = default;
    /// On axis 0 the width; on axis 1 the height when it is `width` wide.
    virtual std::optional<float> Measure(int axis, float width) const = 0;
};

/// Base of everything that is drawn on a canvas. For a shape of your own, derive from it and override BuildMesh.
///
/// Attributes: color (multiplies all that it draws), gradient (from the top down) and gradientAngle (the way that it
/// runs: 0 rightwards, 90 upwards), paint (Grey, Silhouette, Additive), raycast (whether it takes touches),
/// touchPadding (how far beyond its box it does).
class Graphic : public UiComponent {
    COMPONENT(Graphic);

public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    const Gradient& GetGradient() const { return _gradient; }
    void SetGradient(Gradient gradient) { _gradient = std::move(gradient); }
    Paint GetPaint() const { return _paint; }
    void SetPaint(Paint paint) { _paint = paint; }
    /// Fades a second tint, which multiplies the colour.
    void CrossFadeColor(Color tint, float seconds) { _fade.To(tint, seconds); }
    Color CrossFadeTint() const { return _fade.Now(); }

    /// Boxes, raw images and blurs take touches by default; images and texts do not.
    bool IsRaycastTarget() const { return _raycast; }
    void SetRaycastTarget(bool takesTouches) { _raycast = takesTouches; }
    float TouchPadding() const { return _touchPadding; }

    /// Adds its faces in the element's own space, without its colour. `box` is LocalRect() moved onto whole pixels.
    virtual void BuildMesh(Mesh2D& mesh, const Rect& box) = 0;
    /// What the mesh is multiplied by.
    virtual Color MeshTint() const { return _color; }
    /// Whether it keeps within reach of its box, so that it can be skipped when the box is out of sight.
    virtual bool StaysInBox() const { return true; }
    /// Whether its mesh hides all of its box. What lies under such a graphic that covers the screen is not drawn.
    virtual bool IsOpaque() const { return false; }

protected:
    /// Shades the faces from `firstFace` on with the gradient, laid across `box`.
    void ApplyGradient(Mesh2D& mesh, const Rect& box, std::size_t firstFace) const;

private:
    Color _color;
    Gradient _gradient;
    float _gradientAngle = -90;
    Paint _paint = Paint::Normal;
    ColorFade _fade;
    bool _raycast = false;
    float _touchPadding = 0;
};

/// `<touchArea>`: draws nothing and takes touches.
class TouchArea : public Graphic {
    COMPONENT(TouchArea);

public:
    TouchArea() { SetRaycastTarget(true); }
    void BuildMesh(Mesh2D&, const Rect&) override {}
};

/// `<shine autoPlay duration pause>`: a slanted band of light that sweeps over the graphics of its own element, or,
/// where that has none, of the parent.
class ShineEffect : public UiComponent {
    COMPONENT(ShineEffect);

public:
    /// Where the band rests while it does not play: -1 before the graphic, 0 on its middle, 1 past it.
    float Offset() const { return _offset; }
    void SetOffset(float offset) { _offset = offset; }
    bool IsAutoPlay() const { return _autoPlay; }
    /// Sweeps again and again.
    void SetAutoPlay(bool autoPlay);
    /// How far a sweep that plays again and again has come, in seconds from the start of its band's way over the
    /// graphic; at 0 the band has yet to reach it, as during the pause.
    float SweepTime() const;
    void SeekSweep(float seconds);
    /// Cuts a copy of the graphic's mesh down to the band. False when the band is off the graphic.
    bool CutToBand(Mesh2D& mesh, const Rect& box) const;

private:
    float _offset = -1;
    bool _autoPlay = true;
    float _duration = 0.7f;
    float _pause = 1.6f;
    float _bandWidth = 0.35f;
    float _brightness = 0.55f;
    double _startTime = 0;
};

}  // namespace Engine
