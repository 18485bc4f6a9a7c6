/*
 * Builds tweens over a transform's position, scale and rotation. Each property is a pair of plain
 * functions, which Of turns into a channel for the whole vector or for one axis; the channel then
 * goes to TweenTo, Punch or Shake. Rotation tweens interpolate Euler angles and go through
 * TweenAngles, which has the end value brought near the start value. Punches and shakes work on
 * the local properties.
 */
#include "engine/scene/Transform.h"
#include "engine/tween/TweenState.h"

namespace Engine {
namespace {

using VectorGetter = Vector3 (*)(Transform&);
using VectorSetter = void (*)(Transform&, Vector3);

struct Property {
    VectorGetter get;
    VectorSetter set;

    TweenChannel Of(Transform* transform) const {
        // The function pointer is copied, so the channel does not depend on this Property. The
        // transform is held as a bare pointer, so the channel must not run once the transform is
        // gone.
        return MakeChannel([transform, get = get] { return get(*transform); },
                           [transform, set = set](Vector3 value) { set(*transform, value); });
    }

    /// Leaves the other two axes to whoever else moves them.
    TweenChannel Of(Transform* transform, Axis axis) const {
        // Reading a single number makes this a channel over a float, which travels in x whichever
        // axis it drives.
        return MakeChannel([transform, axis, get = get] { return get(*transform)[ToInt(axis)]; },
                           [transform, axis, self = *this](float value) {
                               // Read again at each write: when one tween moves X and another
                               // moves Y, each puts back what the other wrote last.
                               Vector3 whole = self.get(*transform);
                               whole[ToInt(axis)] = value;
                               self.set(*transform, whole);
                           });
    }
};

constexpr Property Position{[](Transform& t) { return t.Position(); },
                            [](Transform& t, Vector3 v) { t.SetPosition(v); }};
constexpr Property LocalPosition{[](Transform& t) { return t.LocalPosition(); },
                                 [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }};
constexpr Property Scale{[](Transform& t) { return t.LocalScale(); },
                         [](Transform& t, Vector3 v) { t.SetLocalScale(v); }};
// One orientation has several sets of Euler angles, so what is read need not be the numbers last
// written. ValueTween reads only when it starts, and counts on from there.
constexpr Property Rotation{[](Transform& t) { return ToEuler(t.Rotation()); },
                            [](Transform& t, Vector3 v) { t.SetRotation(Euler(v)); }};
constexpr Property LocalRotation{[](Transform& t) { return ToEuler(t.LocalRotation()); },
                                 [](Transform& t, Vector3 v) { t.SetLocalRotation(Euler(v)); }};

Tween TweenAngles(Transform* transform, Property property, Vector3 degrees, float seconds) {
    auto state = std::make_shared<ValueTween>(transform, property.Of(transform), ToChannel(degrees), seconds);
    // Must be set before the tween starts, as Begin reads it. Going from 350 to 10, Begin moves
    // the end to 370, a turn of 20 degrees instead of -340. A relative tween skips this and adds
    // the amount as given.
    state->angles = true;
    return Tween(TweenState::Run(std::move(state)));
}

}  // namespace

// The transform is also the tween's target, so KillTweens, PauseTweens and IsTweening find the
// tween by it.
Tween TweenPosition(Transform* transform, Vector3 to, float seconds) {
    return TweenTo(transform, Position.Of(transform), ToChannel(to), seconds);
}

Tween TweenPosition(Transform* transform, Axis axis, float to, float seconds) {
    return TweenTo(transform, Position.Of(transform, axis), ToChannel(to), seconds);
}

Tween TweenLocalPosition(Transform* transform, Vector3 to, float seconds) {
    return TweenTo(transform, LocalPosition.Of(transform), ToChannel(to), seconds);
}

Tween TweenLocalPosition(Transform* transform, Axis axis, float to, float seconds) {
    return TweenTo(transform, LocalPosition.Of(transform, axis), ToChannel(to), seconds);
}

Tween TweenScale(Transform* transform, Vector3 to, float seconds) {
    return TweenTo(transform, Scale.Of(transform), ToChannel(to), seconds);
}

Tween TweenScale(Transform* transform, float to, float seconds) { return TweenScale(transform, Vector3(to), seconds); }

Tween TweenScale(Transform* transform, Axis axis, float to, float seconds) {
    return TweenTo(transform, Scale.Of(transform, axis), ToChannel(to), seconds);
}

Tween TweenRotation(Transform* transform, Vector3 degrees, float seconds) {
    return TweenAngles(transform, Rotation, degrees, seconds);
}

Tween TweenLocalRotation(Transform* transform, Vector3 degrees, float seconds) {
    return TweenAngles(transform, LocalRotation, degrees, seconds);
}

// The punch is an offset from the position found at the start, and the last step returns to that
// position.
Tween PunchPosition(Transform* transform, Vector3 punch, float seconds, int vibrato, float elasticity) {
    return Punch(transform, LocalPosition.Of(transform), ToChannel(punch), seconds, vibrato, elasticity);
}

Tween PunchRotation(Transform* transform, Vector3 punch, float seconds, int vibrato, float elasticity) {
    // Needs no `angles` flag, as it swings by offsets and has no end value to bring near.
    return Punch(transform, LocalRotation.Of(transform), ToChannel(punch), seconds, vibrato, elasticity);
}

Tween PunchScale(Transform* transform, Vector3 punch, float seconds, int vibrato, float elasticity) {
    return Punch(transform, Scale.Of(transform), ToChannel(punch), seconds, vibrato, elasticity);
}

Tween ShakePosition(Transform* transform, Vector3 strength, float seconds, int vibrato) {
    // Each axis gets its own random factor, so a strength of {1, 0, 0} shakes X while Y and Z are
    // held at their start values.
    return Shake(transform, LocalPosition.Of(transform), ToChannel(strength), seconds, vibrato);
}

Tween ShakeRotation(Transform* transform, Vector3 strength, float seconds, int vibrato) {
    return Shake(transform, LocalRotation.Of(transform), ToChannel(strength), seconds, vibrato);
}

Tween ShakeScale(Transform* transform, Vector3 strength, float seconds, int vibrato) {
    return Shake(transform, Scale.Of(transform), ToChannel(strength), seconds, vibrato);
}

}  // namespace Engine
