#pragma once

#include <deque>

#include "engine/render/MeshRenderer.h"

namespace Engine {

class Sprite;

/// The pictures that effects have without any art.
NAMED_ENUM(EffectShape, Glow, Disc, Ring, Star, Square, Strip);

/// Unlit quads that are built anew for each frame. On an object with a RectTransform they are drawn on the canvas,
/// in its order and its units; anywhere else in the world.
class Effect : public Drawable {
    COMPONENT(Effect);

public:
    /// How the quads are to face. On a canvas the viewer is infinitely far away.
    struct Viewer {
        Vector3 Eye{0};
        Quaternion Rotation = NoRotation;
        float PixelSize = 0;
        bool Flat = true;
    };

    explicit Effect(EffectShape shape);

    /// Appends four corners in world space for each quad.
    virtual void BuildQuads(const Viewer& viewer, std::vector<MeshVertex>& corners) const = 0;
    const std::shared_ptr<Sprite>& Picture();
    void Draw(WorldView& view) override;

protected:
    struct RibbonPoint {
        Vector3 Position;
        float Width;
        Color Tint;
    };

    void OnCreate() override;
    bool IsOnCanvas() const { return _onCanvas; }
    /// A band through the points that faces the viewer and never gets too thin to see.
    static void BuildRibbon(std::span<const RibbonPoint> points, const Viewer& viewer,
                            std::vector<MeshVertex>& corners);

private:
    EffectShape _shape;
    /// Takes the place of the shape.
    std::shared_ptr<Sprite> _sprite;
    bool _onCanvas = false;
};

/// <polyline thickness="0.02">: a line through points in world space.
class LineRenderer : public Effect {
    COMPONENT(LineRenderer);

public:
    LineRenderer() : Effect(EffectShape::Strip) {}

    Color StartColor, EndColor;

    int PositionCount() const { return int(_positions.size()); }
    /// Throws std::out_of_range.
    Vector3 GetPosition(int index) const { return _positions.at(index); }
    void SetPositions(std::span<const Vector3> positions) { _positions.assign(positions.begin(), positions.end()); }

    void BuildQuads(const Viewer& viewer, std::vector<MeshVertex>& corners) const override;

private:
    float _thickness = 0.02f;
    std::vector<Vector3> _positions;
};

/// <trail thickness="12" seconds="0.4" tint="gold">: a tail that narrows and fades behind a moving object.
class TrailRenderer : public Effect {
    COMPONENT(TrailRenderer);

public:
    TrailRenderer() : Effect(EffectShape::Strip) {}

    /// While false, the tail runs out and no more is laid.
    bool Emitting = true;
    Color Tint;

    void Clear() { _marks.clear(); }
    int PositionCount() const { return int(_marks.size()); }

    void BuildQuads(const Viewer& viewer, std::vector<MeshVertex>& corners) const override;

protected:
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    struct Mark {
        Vector3 position;
        double time;
        bool startsStroke;
    };

    float _thickness = 1;
    float _seconds = 0.4f;
    std::deque<Mark> _marks;
    bool _wasEmitting = false;
};

/// <particles>: docs/scenes.md lists the attributes. A pair of numbers is a range to draw from.
class ParticleSystem : public Effect {
    COMPONENT(ParticleSystem);

public:
    ParticleSystem() : Effect(EffectShape::Glow) {}

    /// Multiplies every particle's colour.
    Color Tint;

    /// Starts from the beginning, unless it loops and is emitting already.
    void Play(bool withChildren = true);
    /// Emits no more; those under way live on.
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool IsEmitting() const { return _emitting; }
    /// While it emits or has particles.
    bool IsPlaying() const { return _emitting || !_particles.empty(); }
    int ParticleCount() const { return int(_particles.size()); }
    bool Loops() const { return _loop; }
    /// From Play until its last particle has gone, if it does not loop.
    float Duration() const { return _delay + _duration + _life.y; }

    void BuildQuads(const Viewer& viewer, std::vector<MeshVertex>& corners) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    struct Particle {
        Vector3 position, velocity;
        Color color;
        float size, angle, spin, life, age = 0;
    };

    void Begin();
    void Simulate(float seconds);
    void EmitDue(float seconds);
    void Emit();
    float Roll(Vector2 range);
    Vector3 RollDirection();
    std::vector<ParticleSystem*> Family(bool withChildren);

    bool _autoplay = true;
    bool _loop = false;
    bool _prewarm = false;
    /// Particles move with the object instead of staying behind.
    bool _local = false;
    /// Particles lie level, as rings on water do.
    bool _level = false;
    bool _unscaled = false;
    float _delay = 0;
    float _duration = 1;
    float _rate = 0;
    int _burst = 0;
    Vector2 _life{1}, _speed{0}, _grain{1}, _spin{0};
    /// The size at the end of a particle's life, as a multiple.
    float _grow = 1;
    /// The shares of the life over which a particle fades in and out.
    Vector2 _fade{0, 0.5f};
    Vector3 _direction = VectorUp;
    float _spread = 180;
    /// Half the sides of the box in which particles start.
    Vector3 _area{0};
    float _gravity = 0;
    float _drag = 0;
    /// Draws a particle out along its way by this many seconds of travel.
    float _stretch = 0;
    std::vector<Color> _colors;

    std::vector<Particle> _particles;
    bool _emitting = false;
    float _time = 0;
    float _owed = 0;
    bool _burstDue = false;
};

}  // namespace Engine
