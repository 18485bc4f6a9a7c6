#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

#include <string>
#include <vector>

namespace Engine {

struct Markup;

/// What a track changes. `move`, `turn` and `scale` count from the pose that the object was authored in.
NAMED_ENUM(AnimatedProperty, move, turn, scale, size, alpha, color, fill, active);

/// The course of one property of one object.
struct AnimationTrack {
    struct Key {
        float Time = 0;
        Vector4 Value{};
        /// The way from the key before to this one.
        Ease Curve = Ease::InOutSine;
    };

    /// The name or id of an object below the animator; empty for the animator's own.
    std::string Target;
    AnimatedProperty Property = AnimatedProperty::move;
    std::vector<Key> Keys;

    /// Reads "0: 1; 0.3: 1.2 OutBack; 1: 1", or one value that holds throughout. Throws std::invalid_argument.
    static AnimationTrack Parse(std::string target, AnimatedProperty property, std::string_view keys);
    Vector4 Sample(float time) const;
};

/// Calls the handler `Call` of the components beside the animator with `Name`, or plays a sound.
struct AnimationEvent {
    float Time = 0;
    std::string Name;
    std::string Call = "OnAnimationEvent";
    std::string Sound;
};

/// Keyframes and events under a name; each clip of an animator is one of its states.
struct AnimationClip {
    std::string Name;
    float Length = 0;
    bool Loop = false;
    /// The state that follows when this one has played through; without one the last pose holds.
    std::string Next;
    /// Seconds over which a transition blends into this clip.
    float Blend = 0;
    std::vector<AnimationTrack> Tracks;
    std::vector<AnimationEvent> Events;

    /// From a <clip> of <track>s and <event>s. Throws ContentError.
    static AnimationClip Read(const Markup& clip);
};

}  // namespace Engine
