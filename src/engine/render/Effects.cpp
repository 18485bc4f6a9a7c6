/*
 * Builds the quads of lines, trails and particles and shows them in the world or on a canvas. A
 * subclass supplies BuildQuads, which appends four corners per quad; Effect::Draw calls it for a
 * world view and EffectGraphic for a canvas, so an object uses one route or the other. Both take
 * the texture from Picture. Trails and particles change state in OnLateUpdate, and BuildQuads only
 * reads that state.
 */
#include "engine/render/Effects.h"

#include "engine/assets/Catalog.h"
#include "engine/async/Time.h"
#include "engine/core/PerRun.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Graphic.h"

namespace Engine {
namespace {

// The limit for one system; Emit drops whatever goes beyond it.
constexpr std::size_t MaxParticles = 400;
constexpr float ThinnestPixels = 2.8f;

/// How opaque a shape is at a point from -1 to 1.
float Coverage(EffectShape shape, Vector2 point) {
    const float reach = glm::length(point);
    const Vector2 away = glm::abs(point);
    switch (shape) {
        case EffectShape::Glow: return std::pow(Clamp01(1 - reach), 1.6f);
        // The factor sets how soft the edge is: opacity falls from 1 at a radius of about 0.85 to
        // 0 at 0.96.
        case EffectShape::Disc: return Clamp01((0.96f - reach) * 9);
        // The first factor cuts the outer edge sharply, and the cubed one rises from 0 at radius
        // 0.72 to 1 near 0.94, which leaves a band that fades inwards.
        case EffectShape::Ring: return Clamp01((0.97f - reach) * 40) * std::pow(Clamp01((reach - 0.72f) * 4.6f), 3.f);
        // The square roots give four points along the axes with hollow sides. The last term adds a
        // faint glow in the middle: at (0.25, 0.25) the star itself is 0 and the glow about 0.15.
        case EffectShape::Star: return Clamp01((1 - std::sqrt(away.x) - std::sqrt(away.y)) * 7 + Clamp01(0.5f - reach));
        case EffectShape::Square: return Clamp01((0.96f - std::max(away.x, away.y)) * 12);
        // Depends on y alone, so pieces of a ribbon join without a seam along its length.
        case EffectShape::Strip: return Clamp01((0.98f - away.y) * 1.35f);
    }
    return 0;
}

struct EffectPictures {
    std::map<EffectShape, SpritePtr> byShape;
    /// Effects have their own dice, so that what is on show never changes the game's luck.
    int rolls = 0;
};

std::shared_ptr<Sprite> PaintShape(EffectShape shape) {
    // A ring's band is thin and needs more pixels than the other shapes.
    const int side = shape == EffectShape::Ring ? 128 : 48;
    Bitmap bitmap(side, side);
    for (int y = 0; y < side; y++) {
        for (int x = 0; x < side; x++) {
            // Samples pixel centres, so the picture is symmetric: with 48 pixels the first is at
            // -0.979 and the last at 0.979.
            const Vector2 point = (Vector2(x, y) + 0.5f) / float(side) * 2.f - 1.f;
            // White with the shape in alpha, so that the corner colours tint it.
            bitmap.At(x, y) = {255, 255, 255, std::uint8_t(Coverage(shape, point) * 255)};
        }
    }
    return Sprite::FromTexture(EnumName(shape), std::make_shared<Texture>(std::move(bitmap)));
}

/// Shows the effect of its object on a canvas.
class EffectGraphic : public Graphic {
    COMPONENT(EffectGraphic);

public:
    bool StaysInBox() const override { return false; }
    // The corners come in world space and are brought into this object's own space. The picture
    // may be just a part of its texture, so the 0 to 1 coordinates are mapped into its region.
    void BuildMesh(Mesh2D& mesh, const Rect&) override {
        Effect* effect = GetComponent<Effect>();
        if (!effect || !effect->IsEnabled()) return;
        std::vector<MeshVertex> corners;
        effect->BuildQuads({}, corners);
        const TextureRegion region = effect->Picture()->Region(mesh.PixelsPerUnit);
        for (std::size_t first = 0; first < corners.size(); first += 4) {
            std::array<Vertex2D, 4> quad;
            for (std::size_t i = 0; i < quad.size(); i++) {
                const MeshVertex& corner = corners[first + i];
                quad[i] = {GetTransform()->InverseTransformPoint(corner.position),
                           {Lerp(region.Left, region.Right, corner.uv.x), Lerp(region.Top, region.Bottom, corner.uv.y)},
                           corner.color};
            }
            mesh.AddPolygon(quad, region.Source);
        }
    }
};

DESCRIBE(EffectGraphic, Graphic) {}

}  // namespace

DESCRIBE(Effect, Drawable) { BIND(_shape, _sprite); }

Effect::Effect(EffectShape shape) : _shape(shape) { material = Material("effect", DrawPass::Effects); }

// Settled once, at creation: on a canvas an EffectGraphic shows the effect and Draw does nothing.
// Inside a stage even an object with a RectTransform is drawn as part of the world.
void Effect::OnCreate() {
    _onCanvas = GetComponent<RectTransform>() && !GetComponentInParent<Stage>();
    if (!_onCanvas) return;
    auto* graphic = GetOrAddComponent<EffectGraphic>();
    if (material.Additive) graphic->SetPaint(Paint::Additive);
}

// The effect's own sprite wins. Otherwise the shape is painted on first use and shared by effects
// of that shape; the reference stays good because map entries do not move.
const std::shared_ptr<Sprite>& Effect::Picture() {
    if (_sprite) return _sprite;
    SpritePtr& shared = PerRun<EffectPictures>().byShape[_shape];
    if (!shared) shared = PaintShape(_shape);
    return shared;
}

void Effect::Draw(WorldView& view) {
    if (_onCanvas) return;
    const Matrix4 viewToScene = glm::inverse(view.SceneToView);
    const Quaternion turn = LookRotation(viewToScene[2], viewToScene[1]);
    std::vector<MeshVertex> corners;
    // Quads are built in scene space, where marks and particles are kept, so the eye and rotation
    // are taken there first. The loop below carries the corners back into the view's space.
    BuildQuads({viewToScene * Vector4(view.Eye, 1), turn * view.Rotation, view.PixelSize, false}, corners);
    if (corners.empty()) return;
    for (auto& corner : corners) corner.position = view.SceneToView * Vector4(corner.position, 1);
    // Filled in once; a texture already set on the material is kept.
    if (!material.MainTexture) material.MainTexture = Picture()->ToTexture();
    view.DrawQuads(corners, material);
}

// Every point gives a left and a right corner, and each point after the first closes a quad with
// the previous pair, so n points make n - 1 quads and a single point makes none.
void Effect::BuildRibbon(std::span<const RibbonPoint> points, const Viewer& viewer, std::vector<MeshVertex>& corners) {
    MeshVertex left, right;
    for (std::size_t i = 0; i < points.size(); i++) {
        const RibbonPoint& point = points[i];
        // The comparisons count as 0 or 1, so at either end the neighbour is the point itself and
        // that difference is zero.
        const Vector3 before = points[i - (i > 0)].Position, after = points[i + (i + 1 < points.size())].Position;
        // The sum of the two directions points along the middle of a bend, so both pieces share
        // one edge there.
        const Vector3 along = Normalized(after - point.Position) + Normalized(point.Position - before);
        const Vector3 sight = viewer.Flat ? VectorForward : point.Position - viewer.Eye;
        // The least width grows with distance to stay visible: with a pixel size of 0.001, at a
        // distance of 100, it is 0.28 units.
        const float width = std::max(point.Width, ThinnestPixels * viewer.PixelSize * glm::length(sight));
        // At right angles to both the line and the sight, so the ribbon turns its broad side to
        // the viewer.
        const Vector3 side = Normalized(glm::cross(along, sight)) * (width / 2);
        const MeshVertex nextLeft{.position = point.Position - side, .color = point.Tint, .uv = {0.5f, 0}};
        const MeshVertex nextRight{.position = point.Position + side, .color = point.Tint, .uv = {0.5f, 1}};
        if (i > 0) corners.insert(corners.end(), {left, nextLeft, nextRight, right});
        left = nextLeft;
        right = nextRight;
    }
}

DESCRIBE(LineRenderer, Effect) {
    type.Tag("polyline");
    BIND(_thickness);
    type.Attribute<Color>("tint", [](Self& self, Color color) { self.StartColor = self.EndColor = color; });
}

void LineRenderer::BuildQuads(const Viewer& viewer, std::vector<MeshVertex>& corners) const {
    std::vector<RibbonPoint> points;
    for (Vector3 position : _positions) {
        // The size before the push is this point's index, so three points get 0, 0.5 and 1. The
        // lower limit of 1 avoids 0 / 0 for a single point.
        const float along = float(points.size()) / float(std::max(PositionCount() - 1, 1));
        points.push_back({position, _thickness, Lerp(StartColor, EndColor, along)});
    }
    BuildRibbon(points, viewer, corners);
}

DESCRIBE(TrailRenderer, Effect) {
    type.Tag("trail");
    BIND(_thickness, _seconds);
    type.Field<&Self::Tint>("tint");
}

void TrailRenderer::OnDisable() {
    Effect::OnDisable();
    // Otherwise marks from before the pause would still show when the trail is enabled again.
    Clear();
}

void TrailRenderer::OnLateUpdate() {
    const double now = Time::Elapsed();
    while (!_marks.empty() && now - _marks.front().time > _seconds) _marks.pop_front();
    const Vector3 position = GetTransform()->Position();
    // True in the first update after emission starts. The mark made then begins a new stroke, so
    // no ribbon bridges the gap.
    const bool resumes = !std::exchange(_wasEmitting, Emitting);
    // An object at rest adds no marks, so its trail shrinks away as the old ones expire from the
    // front.
    if (Emitting && (resumes || _marks.empty() || _marks.back().position != position)) {
        _marks.push_back({position, now, resumes});
    }
}

void TrailRenderer::BuildQuads(const Viewer& viewer, std::vector<MeshVertex>& corners) const {
    std::vector<RibbonPoint> stroke;
    for (const Mark& mark : _marks) {
        // Hands over the finished stroke and leaves an empty one to fill. The call after the loop
        // draws the last stroke.
        if (mark.startsStroke) BuildRibbon(std::exchange(stroke, {}), viewer, corners);
        // Goes from 1 for a new mark to 0 as it expires: after 0.5 of 2 seconds it is 0.75, for
        // width and opacity alike.
        const float fresh = 1 - InverseLerp(0, _seconds, float(Time::Elapsed() - mark.time));
        stroke.push_back({mark.position, _thickness * fresh, Tint.WithAlpha(Tint.a * fresh)});
    }
    BuildRibbon(stroke, viewer, corners);
}

DESCRIBE(ParticleSystem, Effect) {
    type.Tag("particles");
    BIND(_autoplay, _loop, _prewarm, _local, _level, _unscaled, _delay, _duration, _rate, _burst, _life, _speed, _grain,
         _spin, _grow, _fade, _direction, _spread, _area, _gravity, _drag, _stretch, _colors);
    type.Field<&Self::Tint>("tint");
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    return withChildren ? GetComponentsInChildren<ParticleSystem>(true) : std::vector{this};
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) system->Begin();
}

// Only ends emission; particles already out live to their end.
void ParticleSystem::Stop(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) system->_emitting = false;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) system->_particles.clear();
}

void ParticleSystem::Begin() {
    // A looping system that is running is left alone, while one that does not loop starts over
    // with a new burst.
    if (_emitting && _loop) return;
    _emitting = _burstDue = true;
    // Negative time counts the delay down; EmitDue emits nothing before 0.
    _time = -_delay;
    _owed = 0;
    constexpr int WarmingSteps = 20;
    // Runs through the longest life in advance, so a steady system starts already filled. It must
    // follow the resets above, since Simulate emits.
    for (int step = 0; _prewarm && step < WarmingSteps; step++) Simulate(_life.y / WarmingSteps);
}

void ParticleSystem::OnEnable() {
    Effect::OnEnable();
    if (_autoplay) Begin();
}

void ParticleSystem::OnDisable() {
    Effect::OnDisable();
    _emitting = false;
    _particles.clear();
}

void ParticleSystem::OnLateUpdate() { Simulate(_unscaled ? Time::UnscaledDelta() : Time::Delta()); }

void ParticleSystem::Simulate(float seconds) {
    // Exponential drag slows by the same share per second at any frame rate.
    const float slowing = std::exp(-_drag * seconds);
    for (Particle& particle : _particles) {
        particle.age += seconds;
        particle.velocity = (particle.velocity - VectorUp * (_gravity * seconds)) * slowing;
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.life; });
    // Comes after moving and erasing, so new particles start unmoved at age 0 and expired ones
    // have already made room under the limit.
    if (_emitting) EmitDue(seconds);
}

void ParticleSystem::EmitDue(float seconds) {
    _time += seconds;
    if (_time < 0) return;
    if (std::exchange(_burstDue, false)) _owed += float(_burst);
    // The fraction is carried over: 10 per second over 0.25 seconds owes 2.5, emits 2 and keeps
    // 0.5. Particles refused at the limit are paid off too, so no backlog builds up.
    for (_owed += _rate * seconds; _owed >= 1; _owed--) Emit();
    if (_time < _duration) return;
    // A looping system starts its next round with a new burst and without the delay; any other
    // stops emitting here.
    _emitting = _burstDue = _loop;
    _time = 0;
}

// Hashes a counter shared by the effects of a run, so the outcome depends on the order of the
// calls. The mask wraps the counter to 0 after 16777215.
float ParticleSystem::Roll(Vector2 range) {
    int& rolls = PerRun<EffectPictures>().rolls;
    rolls = (rolls + 1) & 0xFFFFFF;
    return Lerp(range.x, range.y, LatticeNoise(rolls, 0));
}

Vector3 ParticleSystem::RollDirection() {
    if (IsOnCanvas()) return Euler(0, 0, Roll({-_spread, _spread})) * Normalized(_direction);
    // Rolling the cosine, not the angle, spreads directions evenly over the cone: a spread of 60
    // degrees rolls from 0.5 to 1.
    const float ahead = Roll({std::cos(_spread * DegreesToRadians), 1}), round = Roll({0, 2 * Pi});
    const float aside = std::sqrt(std::max(0.f, 1 - ahead * ahead));
    // LookRotation needs an up that is not parallel to the direction, so a steep direction uses
    // the right axis.
    const Vector3 up = std::abs(Normalized(_direction).y) > 0.9f ? VectorRight : VectorUp;
    return LookRotation(_direction, up) * Vector3(aside * std::cos(round), aside * std::sin(round), ahead);
}

void ParticleSystem::Emit() {
    if (_particles.size() >= MaxParticles) return;
    const Vector2 either{-1, 1};
    Particle particle{.position = _area * Vector3{Roll(either), Roll(either), Roll(either)},
                      .velocity = RollDirection() * Roll(_speed),
                      .size = Roll(_grain),
                      .angle = _spin == Vector2(0) ? 0 : Roll({0, 360}),
                      .spin = Roll(_spin),
                      .life = Roll(_life)};
    // The small subtraction keeps the index in range: three colours roll up to 2.999, which
    // truncates to 2.
    if (!_colors.empty()) particle.color = _colors[TruncateToInt(Roll({0, float(_colors.size()) - 0.001f}))];
    // Placed in the world at birth, these stay behind when the object moves. Local ones are
    // transformed in BuildQuads and move with it.
    if (!_local) {
        particle.position = GetTransform()->TransformPoint(particle.position);
        particle.velocity = GetTransform()->Rotation() * particle.velocity;
    }
    _particles.push_back(particle);
}

void ParticleSystem::BuildQuads(const Viewer& viewer, std::vector<MeshVertex>& corners) const {
    const Quaternion facing = _level ? Euler(90, 0, 0) : viewer.Rotation;
    const Matrix4 toWorld = _local ? GetTransform()->LocalToWorld() : Matrix4(1);
    // The length of the x axis stands for the object's scale; it is 1 for particles already in the
    // world.
    const float scale = glm::length(toWorld[0]);
    for (const Particle& particle : _particles) {
        const float lived = particle.age / particle.life;
        // The fades are shares of a life: with (0.2, 0.5) a particle is half shown at 0.1 and
        // again at 0.75. A share of 0 skips its fade and the division.
        const float shown =
            (_fade.x > 0 ? Clamp01(lived / _fade.x) : 1) * (_fade.y > 0 ? Clamp01((1 - lived) / _fade.y) : 1);
        // Growth eases out: at half its life a particle has made 0.75 of the change in size.
        const float half = particle.size * scale * Lerp(1, _grow, lived * (2 - lived)) / 2;
        const Vector3 centre = toWorld * Vector4(particle.position, 1);
        // Brings the motion into the quad's own plane and drops its depth; the w of 0 keeps the
        // object's position out of it.
        const Vector2 travel = glm::conjugate(facing) * Vector3(toWorld * Vector4(particle.velocity * _stretch, 0));
        const float angle = _stretch > 0 ? std::atan2(travel.y, travel.x) * RadiansToDegrees : particle.angle;
        const Quaternion turn = facing * Euler(0, 0, angle);
        // A stretched quad is lengthened along its motion only: a half size of 0.1 and a travel of
        // 1 give a half length of 0.6.
        const Vector3 right = turn * VectorRight * (half + glm::length(travel) / 2), up = turn * VectorUp * half;
        const Color color = particle.color * Tint * Color{1, 1, 1, shown};
        // Goes round from the lower left by way of the upper left, the same winding for each quad;
        // v is 0 at the top.
        for (Vector2 uv : {Vector2(0, 1), Vector2(0, 0), Vector2(1, 0), Vector2(1, 1)}) {
            corners.push_back(
                {.position = centre + right * (uv.x * 2 - 1) + up * (1 - uv.y * 2), .color = color, .uv = uv});
        }
    }
}

}  // namespace Engine
