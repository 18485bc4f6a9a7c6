#pragma once

#include "engine/tween/Tween.h"

namespace Engine {

/// What a Tween handle refers to: a position on a time line of delay and loops. Subclasses say what a position shows.
class TweenState : public std::enable_shared_from_this<TweenState> {
public:
    TweenState(Owner target, float duration) : target(std::move(target)), duration(std::max(duration, 0.0f)) {}
    virtual ~TweenState() = default;

    /// Hands a new tween to the frame loop.
    static std::shared_ptr<TweenState> Run(std::shared_ptr<TweenState> state);

    bool IsAlive() const { return !killed && !target.IsCancellationRequested() && !owner.IsCancellationRequested(); }
    float EndTime() const;
    /// Shows the given time, delay included.
    void Seek(float newTime, bool withCallbacks);
    void Advance(float seconds);
    void Kill();
    virtual void SwapEnds() {}
    /// Whether what it shows changes at this point of its time line: past its delay and not yet at its end.
    virtual bool IsChanging() const { return time > delay && time < EndTime(); }

    Owner target;
    Owner owner;
    float duration;
    float delay = 0;
    float time = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::function<float(float)> curve;
    std::function<void()> onUpdate, onComplete, onKill;
    std::vector<CompletionSource<>> waiters;
    bool relative = false, unscaled = false, autoKill = true;
    bool playing = true, backwards = false, nested = false;
    bool started = false, complete = false, killed = false;

protected:
    /// Reads the start values.
    virtual void Begin() {}
    virtual void Show(float progress, int loop, bool withCallbacks) = 0;
    void EnsureStarted();

private:
    void Finish(bool withCallbacks);
};

/// A straight line between two values.
class ValueTween : public TweenState {
public:
    ValueTween(Owner target, TweenChannel channel, Vector4 to, float seconds)
        : TweenState(std::move(target), seconds), channel(std::move(channel)), to(to) {}

    void SwapEnds() override;

    /// The numbers are degrees, and go the shortest way.
    bool angles = false;

protected:
    void Begin() override;
    void Show(float progress, int loop, bool withCallbacks) override;

    TweenChannel channel;
    Vector4 from{0}, to;
};

}  // namespace Engine
