#pragma once

#include <functional>
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Transform;
class TweenState;

NAMED_ENUM(LoopType, Restart, Yoyo, Incremental);
inline constexpr int LoopForever = -1;

/// A handle to a change over time. The tween first moves in the next tween step, so it can be set up after it is made:
///
///     co_await TweenScale(transform, 1, 0.2f).SetEase(Ease::OutBack).SetUnscaled().Wait();
///
/// Its target is any Owner, usually the thing that it changes. It runs whether or not a handle is kept, and is killed
/// when it completes or when its target is destroyed. Commands to an empty handle or a killed tween do nothing. The
/// ease is OutQuad unless one is set.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : state(std::move(state)) {}

    Tween SetEase(Ease ease) const;
    Tween SetCurve(std::function<float(float)> curve) const;
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// The end value is an offset from the start value.
    Tween SetRelative(bool relative = true) const;
    /// Jumps to the end value at once and travels back to the present one. Call it after SetRelative.
    Tween From() const;
    /// Keeps running while game time is paused.
    Tween SetUnscaled(bool unscaled = true) const;
    /// When off, the tween stays after completing, to be restarted or played backwards.
    Tween SetAutoKill(bool autoKill) const;
    /// Also ends with this object: for callbacks that use something other than the target.
    Tween SetOwner(Owner owner) const;
    Tween OnUpdate(std::function<void()> callback) const;
    Tween OnComplete(std::function<void()> callback) const;
    /// Runs when the tween is killed, also after completing, but not when its target or owner is destroyed.
    Tween OnKill(std::function<void()> callback) const;

    void Play() const;
    void Pause() const;
    void PlayForward() const;
    void PlayBackwards() const;
    /// Plays forwards from the start, delay included.
    void Restart() const;
    /// Returns to the start and pauses.
    void Rewind() const;
    /// Jumps to the end. An endless tween has none.
    void Complete(bool withCallbacks = true) const;
    void Kill(bool complete = false) const;

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration() const;
    float Delay() const;

    /// Ends when the tween completes; ends as cancelled when it is killed first or the token is cancelled.
    Task<> Wait(CancellationToken token = {}) const;

protected:
    friend class Sequence;
    std::shared_ptr<TweenState> state;
};

/// Tweens on one time line, linear unless an ease is set. A tween that is added belongs to the sequence from then on.
class Sequence : public Tween {
public:
    explicit Sequence(Owner target);

    Sequence Append(const Tween& tween) const;
    /// Starts together with what was appended last.
    Sequence Join(const Tween& tween) const;
    Sequence Insert(float atSeconds, const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float atSeconds, std::function<void()> callback) const;
};

/// Up to four numbers that a tween reads when it starts and then writes. Neither runs once the target is gone.
struct TweenChannel {
    std::function<Vector4()> get;
    std::function<void(Vector4)> set;
};

inline Vector4 ToChannel(float value) { return {value, 0, 0, 0}; }
inline Vector4 ToChannel(Vector2 value) { return {value, 0, 0}; }
inline Vector4 ToChannel(Vector3 value) { return {value, 0}; }
inline Vector4 ToChannel(Color value) { return value.ToVector(); }
template <class T>
T FromChannel(Vector4 value) {
    if constexpr (std::is_same_v<T, float>) {
        return value.x;
    } else if constexpr (std::is_same_v<T, Color>) {
        return {value.x, value.y, value.z, value.w};
    } else {
        return T(value);
    }
}

/// A channel over a float, Vector2, Vector3 or Color.
template <class Get, class Set>
TweenChannel MakeChannel(Get get, Set set) {
    using T = std::decay_t<decltype(get())>;
    return {[get] { return ToChannel(get()); }, [set](Vector4 value) { set(FromChannel<T>(value)); }};
}

Tween TweenTo(Owner target, TweenChannel channel, Vector4 to, float seconds);
/// The targets of the tweens that change what they show at this moment, neither waiting for their start nor holding
/// still in a sequence; endless ones are left out. What a picture of the screen waits for.
std::vector<CancellationToken> ChangingTweenTargets();
/// Where an endless tween stood.
struct TweenTime {
    std::weak_ptr<TweenState> state;
    float time = 0;
};
/// Shows every endless tween at the start of its loops, its pose at rest, for a picture that must look the same
/// whenever it is taken; returns where each stood, which ResumeTweens gives back.
std::vector<TweenTime> RestEndlessTweens();
void ResumeTweens(const std::vector<TweenTime>& times);
/// Swings out by `punch` and back, ever less. Vibrato is swings a second; elasticity, 0 to 1, how far it swings past.
Tween Punch(Owner target, TweenChannel channel, Vector4 punch, float seconds, int vibrato, float elasticity);
/// Jitters at random within `strength`, fading out.
Tween Shake(Owner target, TweenChannel channel, Vector4 strength, float seconds, int vibrato);

/// Moves a property from whatever it is when the tween starts.
template <class Get, class Set>
Tween TweenProperty(Owner target, Get get, Set set, std::decay_t<std::invoke_result_t<Get>> to, float seconds) {
    return TweenTo(std::move(target), MakeChannel(std::move(get), std::move(set)), ToChannel(to), seconds);
}

/// Reports the values between two.
template <class T, class Set>
Tween TweenValue(Owner target, T from, std::type_identity_t<T> to, float seconds, Set set) {
    return TweenProperty(std::move(target), [from] { return from; }, std::move(set), to, seconds);
}

void KillTweens(Owner target, bool complete = false);
void PauseTweens(Owner target);
bool IsTweening(Owner target);

enum class Axis { X, Y, Z };

Tween TweenPosition(Transform* transform, Vector3 to, float seconds);
Tween TweenPosition(Transform* transform, Axis axis, float to, float seconds);
Tween TweenLocalPosition(Transform* transform, Vector3 to, float seconds);
Tween TweenLocalPosition(Transform* transform, Axis axis, float to, float seconds);
Tween TweenScale(Transform* transform, Vector3 to, float seconds);
Tween TweenScale(Transform* transform, float to, float seconds);
Tween TweenScale(Transform* transform, Axis axis, float to, float seconds);
/// Rotations take the shortest way. A relative one turns by the whole amount, so {0, 0, 360} is a full turn.
Tween TweenRotation(Transform* transform, Vector3 degrees, float seconds);
Tween TweenLocalRotation(Transform* transform, Vector3 degrees, float seconds);
Tween PunchPosition(Transform* transform, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform* transform, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform* transform, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween ShakePosition(Transform* transform, Vector3 strength, float seconds, int vibrato = 10);
Tween ShakeRotation(Transform* transform, Vector3 strength, float seconds, int vibrato = 10);
Tween ShakeScale(Transform* transform, Vector3 strength, float seconds, int vibrato = 10);

}  // namespace Engine
