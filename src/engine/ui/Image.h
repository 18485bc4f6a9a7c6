#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

NAMED_ENUM(FillMethod, None, Horizontal, Vertical, Radial360, Radial360Mirrored);
/// The side that a linear fill starts from, or the direction in which a radial one starts.
NAMED_ENUM(FillOrigin, Bottom, Right, Top, Left);

/// `<image sprite="name">`: a sprite, by default as large as fits with its proportions kept. Without one it draws
/// nothing.
///
/// Attributes: preserveAspect, cover (fills the box and is cropped), flipX, and fillMethod, fillOrigin, fillClockwise
/// and fillAmount for gauges. A sprite with a border is drawn sliced.
class Image : public Graphic, public ILayoutContent {
    COMPONENT(Image);

public:
    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite);
    /// Gives the element the sprite's own size.
    void SetNativeSize();
    bool PreservesAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }
    FillMethod GetFillMethod() const { return _fillMethod; }
    /// Without an origin, fills start at the left, at the bottom, or, when radial, at the top.
    void SetFill(FillMethod method, std::optional<FillOrigin> origin = {}, bool clockwise = true);

    void BuildMesh(Mesh2D& mesh, const Rect& box) override;
    bool IsOpaque() const override;
    std::optional<float> Measure(int axis, float width) const override;

protected:
    /// Adds the whole picture and returns the box that it covers.
    virtual Rect BuildPicture(Mesh2D& mesh, const Rect& box);
    /// Neither a fill nor a gradient takes anything away.
    bool IsSolid() const;
    Rect BuildSprite(Mesh2D& mesh, const Rect& box) const;
    void CopyFrom(const Component& source) override;

private:
    void CutToFill(Mesh2D& mesh, const Rect& box) const;

    SpritePtr _sprite;
    bool _preserveAspect = true;
    bool _cover = false;
    bool _flipX = false;
    FillMethod _fillMethod = FillMethod::None;
    std::optional<FillOrigin> _fillOrigin;
    bool _fillClockwise = true;
    float _fillAmount = 1;
};

/// `<box fill="aqua #1C96C4" radius="16" border="2 line" shadow="4 ink 0.4" gloss="0.3">`: panels, pills, rings, bars
/// and button faces. `fill` is a colour or a gradient (white by default, "clear" for a ring); `color` multiplies all of
/// it. `shadowBlur` softens the shadow. It is an image: it can be filled, and a sprite is drawn on top of it.
class Box : public Image {
    COMPONENT(Box);

public:
    Box() { SetRaycastTarget(true); }

    void SetFillColor(Color color) { SetGradient({{{0, color}}}); }
    void SetRadius(float radius) { _radius = Corners::All(radius); }
    void SetRadius(const Corners& radius) { _radius = radius; }
    const Corners& Radius() const { return _radius; }
    const Stroke& Border() const { return _border; }
    void SetBorder(Stroke border) { _border = border; }
    void SetBorderColor(Color color) { _border.Tint = color; }
    void SetShadow(Stroke shadow) { _shadow = shadow; }

    bool IsOpaque() const override { return IsSolid() && _radius == Corners{}; }

protected:
    Rect BuildPicture(Mesh2D& mesh, const Rect& box) override;

private:
    void BuildShadow(Mesh2D& mesh, const Rect& box) const;

    Corners _radius;
    Stroke _border;
    Stroke _shadow;
    float _shadowBlur = 0;
    float _gloss = 0;
};

/// `<rawImage>`: a whole texture stretched over the box, such as a camera's or a thumbnail. `sprite` gives it a first
/// one.
class RawImage : public Graphic {
    COMPONENT(RawImage);

public:
    RawImage() { SetRaycastTarget(true); }

    const TexturePtr& GetTexture() const { return _texture; }
    void SetTexture(TexturePtr texture) { _texture = std::move(texture); }
    /// The part that is shown, in fractions from the bottom left. Beyond 0 to 1 the picture repeats.
    Rect UvRect() const { return _uvRect; }
    void SetUvRect(Rect rect) { _uvRect = rect; }

    void BuildMesh(Mesh2D& mesh, const Rect& box) override;

protected:
    void CopyFrom(const Component& source) override;

private:
    TexturePtr _texture;
    Rect _uvRect{0, 0, 1, 1};
};

/// `<blur strength="8" color="#8FA0B4">`: shows what was drawn before it, blurred and multiplied by its colour. The
/// colour fades in together with the first few units of strength.
class Blur : public Image {
    COMPONENT(Blur);

public:
    Blur() { SetRaycastTarget(true); }

    /// The blur's radius in screen units; at 0 nothing is drawn.
    float Strength() const { return _strength; }
    void SetStrength(float strength) { _strength = strength; }

private:
    float _strength = 8;
};

}  // namespace Engine
