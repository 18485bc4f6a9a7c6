/*
 * Moves values over time and serves the handles that control them. A shared runner steps its
 * tweens in the Update phase: Advance turns elapsed time into a new time, and Seek works out loop
 * and eased progress from it, passes them to the type's Show, then runs callbacks and completion.
 * A sequence takes its children away from the runner and moves them from its own Show, through the
 * same Seek. Callbacks may kill, restart or add tweens at nearly every point, which is why state
 * is often moved out, copied or checked again around them.
 */
#include "engine/tween/Tween.h"

#include "engine/core/PerRun.h"
#include "engine/core/Random.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/TweenState.h"

namespace Engine {
namespace {

/// Every tween that is neither killed nor part of a sequence.
class TweenRunner : public Object {
public:
    TweenRunner() {
        Runtime::OnPhase(FramePhase::Update, this, [this] { Step(); });
    }
    ~TweenRunner() override {
        // Sets the flag instead of calling Kill, so that no onKill callback runs while the runner
        // is torn down.
        for (const auto& state : running) state->killed = true;
    }

    void Add(std::shared_ptr<TweenState> state) { running.push_back(std::move(state)); }

    /// Tweens that the action makes are not visited.
    template <class Action>
    void ForEach(Action action) {
        // The count is fixed and the pointer copied because the action may add tweens and make the
        // vector move its storage. Nothing is erased here; Step does that after the walk.
        for (std::size_t i = 0, count = running.size(); i < count; ++i) {
            if (const auto state = running[i]; !state->nested && !state->killed) action(*state);
        }
    }

private:
    void Step() {
        ForEach([](TweenState& state) {
            try {
                if (!state.IsAlive()) return state.Kill();
                if (state.playing) state.Advance(state.unscaled ? Time::UnscaledDelta() : Time::Delta());
            } catch (...) {
                LogCurrentFailure("a tween");
                // Dropped so that Kill does not run this callback for a tween that has just
                // failed; its waiters are still cancelled.
                state.onKill = nullptr;
                state.Kill();
            }
        });
        // A tween taken into a sequence leaves the list too, and is held by the sequence's entries
        // from then on.
        std::erase_if(running, [](const auto& state) { return state->killed || state->nested; });
    }

    std::vector<std::shared_ptr<TweenState>> running;
};

/// The callback may replace itself or kill its tween, so it runs from the stack.
void Invoke(std::function<void()>& slot) {
    if (!slot) return;
    auto callback = std::exchange(slot, nullptr);
    callback();
    // Goes back for the next time, unless the callback has stored a successor.
    if (!slot) slot = std::move(callback);
}

/// Visits offsets around the start value at even steps, and ends on the start value.
class WobbleTween : public ValueTween {
public:
    WobbleTween(Owner target, TweenChannel channel, std::vector<Vector4> swings, float seconds)
        : ValueTween(std::move(target), std::move(channel), Vector4(0), seconds), offsets(std::move(swings)) {
        // Three swings a, b, c become 0, a, b, c, 0: four steps of equal length.
        offsets.insert(offsets.begin(), Vector4(0));
        offsets.emplace_back(0);
        // Linear as a whole, so that the steps last equally long; Show eases each step by itself.
        ease = Ease::Linear;
    }

    // Start and end are the same here, so playing from the other end means reversing the swings.
    void SwapEnds() override { std::ranges::reverse(offsets); }

private:
    void Show(float progress, int, bool) override {
        const int steps = static_cast<int>(offsets.size()) - 1;
        const float position = Clamp01(progress) * static_cast<float>(steps);
        // At progress 1 with four steps the position is 4; the limit keeps step at 3 and lets
        // `along` reach 1, which gives the last offset.
        const int step = std::min(FloorToInt(position), steps - 1);
        const float along = Eased(Ease::OutQuad, position - static_cast<float>(step));
        channel.set(from + LerpUnclamped(offsets[step], offsets[step + 1], along));
    }

    std::vector<Vector4> offsets;
};

int SwingCount(float seconds, int vibrato) {
    constexpr int MostSwings = 1000;
    // Half a second at 10 swings a second makes 5 steps, with 4 swings between them. The lower
    // bound of 1 also lets callers divide by the count.
    return Clamp(TruncateToInt(seconds * static_cast<float>(vibrato)) - 1, 1, MostSwings);
}

/// Takes no time and shows nothing: a place for a callback in a sequence.
class MarkerTween : public TweenState {
public:
    explicit MarkerTween(Owner target) : TweenState(std::move(target), 0) {}

private:
    void Show(float, int, bool) override {}
};

// Plays its children on its own time line. Entries are sorted by start, and `position` is the
// place shown last; BeforeStart lies ahead of 0, so that even a child starting at 0 can count as
// not yet entered.
class SequenceTween : public TweenState {
public:
    explicit SequenceTween(Owner target) : TweenState(std::move(target), 0) { ease = Ease::Linear; }

    void Insert(float start, std::shared_ptr<TweenState> child) {
        // Its end time is infinite and would make the duration infinite as well. Thrown before the
        // child is changed.
        if (child->loops == LoopForever) throw std::invalid_argument("An endless tween cannot be part of a sequence");
        child->nested = true;
        // The child must outlive its completion, since a loop or a rewind of the sequence seeks it
        // again.
        child->autoKill = false;
        // Counts the child's delay and loops as they are now: inserted at 1 with a delay of 0.5
        // and two loops of 1 second, it ends at 3.5. Set the child up before adding it.
        duration = std::max(duration, start + child->EndTime());
        // Children with the same start keep the order in which they were inserted.
        const auto place = std::ranges::upper_bound(entries, start, {}, &Entry::start);
        entries.insert(place, {start, std::move(child)});
    }

    float lastAppendedAt = 0;

    /// Between its tweens, as while it holds still after one, it shows no change.
    bool IsChanging() const override {
        return std::ranges::any_of(entries, [this](const Entry& entry) {
            return entry.entered && entry.tween->IsAlive() && position < entry.start + entry.tween->EndTime() &&
                   entry.tween->IsChanging();
        });
    }

private:
    struct Entry {
        float start;
        std::shared_ptr<TweenState> tween;
        bool entered = false;
    };

    void Show(float progress, int loop, bool withCallbacks) override {
        if (loop > shownLoop) {
            // Plays the loop being left to its end first, so that callbacks near the end are not
            // lost in a step across the boundary. Under Yoyo, loops 0, 2 and so on end at the
            // duration, the others at 0.
            const bool ranForwards = loopType != LoopType::Yoyo || shownLoop % 2 == 0;
            MoveTo(ranForwards ? duration : 0, withCallbacks);
            // Silently takes the children back to before their start, so that they play and call
            // back again in the new loop.
            if (loopType != LoopType::Yoyo) MoveTo(BeforeStart, false);
        }
        shownLoop = loop;
        // At position 0 a child starting there would still count as entered; a silent return to
        // the start undoes that one as well.
        const bool rewound = time <= 0 && duration > 0 && !withCallbacks;
        MoveTo(rewound ? BeforeStart : Clamp01(progress) * duration, withCallbacks);
    }

    /// Backwards, the later tweens are undone first, so that the earliest start value is the one left.
    void MoveTo(float newPosition, bool withCallbacks) {
        const bool forwards = newPosition >= position;
        position = newPosition;
        // A child's callback may kill this sequence, which ends the walk.
        for (std::size_t i = 0; i < entries.size() && !killed; ++i) {
            Entry& entry = entries[forwards ? i : entries.size() - 1 - i];
            const auto tween = entry.tween;
            const bool wasEntered = std::exchange(entry.entered, newPosition >= entry.start);
            // A child not reached before or now is left alone, so it reads its start value only
            // when its turn comes.
            if (!tween->IsAlive() || (!wasEntered && !entry.entered)) continue;
            const bool over = newPosition >= entry.start + tween->EndTime();
            if (over && tween->complete) continue;
            // Noted before Seek, and `entry` is not touched after it: a callback may insert
            // another child and move the entries.
            const bool before = !entry.entered;
            // Before the child's start the difference is negative, and Seek clamps it to 0.
            tween->Seek(over ? tween->EndTime() : newPosition - entry.start, withCallbacks && forwards);
            // A child that takes no time completes even at time 0; clearing the flag lets it fire
            // on the next pass.
            if (before) tween->complete = false;
        }
    }

    static constexpr float BeforeStart = -1;
    std::vector<Entry> entries;
    float position = BeforeStart;
    int shownLoop = 0;
};

SequenceTween& AsSequence(const std::shared_ptr<TweenState>& state) { return static_cast<SequenceTween&>(*state); }

template <class Action>
void ForTweensOf(const Owner& target, Action action) {
    PerRun<TweenRunner>().ForEach([&](TweenState& state) {
        if (state.target == target) action(state);
    });
}

}  // namespace

std::shared_ptr<TweenState> TweenState::Run(std::shared_ptr<TweenState> state) {
    PerRun<TweenRunner>().Add(state);
    return state;
}

float TweenState::EndTime() const {
    // The delay counts once, not for each loop: a delay of 0.5 and three loops of 1 second end at
    // 3.5.
    return loops == LoopForever ? std::numeric_limits<float>::infinity() : delay + duration * static_cast<float>(loops);
}

void TweenState::EnsureStarted() {
    if (!std::exchange(started, true)) Begin();
}

void TweenState::Advance(float seconds) {
    if (backwards) {
        // Stops at the delay on the way back; a time already within the delay stays where it is.
        Seek(std::max(time - seconds, std::min(time, delay)), true);
        // Asked again because a callback in Seek may have turned the tween forwards.
        if (backwards && time <= delay) playing = false;
        return;
    }
    Seek(time + seconds, true);
}

void TweenState::Seek(float newTime, bool withCallbacks) {
    // A callback may drop the last other reference to this tween.
    const auto keepAlive = shared_from_this();
    const float before = std::exchange(time, Clamp(newTime, 0, EndTime()));
    const bool atEnd = time >= EndTime();
    if (!atEnd) complete = false;
    // While it waits out its delay, the property is left to other tweens.
    if (time < delay && (!started || before < delay)) return;
    // The start value is read here, once the delay is over, not when the tween is made. A jump
    // from beyond the delay back into it also gets here, to show the start once more.
    EnsureStarted();

    const float cycles = duration > 0 ? std::max(time - delay, 0.0f) / duration : 0;
    // At the end of three loops the cycles are 3, but the last loop is number 2, shown in full.
    const int loop = atEnd ? loops - 1 : FloorToInt(cycles);
    float along = atEnd ? 1 : cycles - static_cast<float>(loop);
    // At 1.25 cycles, loop 1 runs back and `along` turns from 0.25 into 0.75.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) along = 1 - along;
    Show(curve ? curve(along) : Eased(ease, along), loop, withCallbacks);

    if (withCallbacks && IsAlive()) Invoke(onUpdate);
    // Compares the time afresh instead of using atEnd, since onUpdate may have rewound the tween.
    if (time >= EndTime() && !complete && !backwards && IsAlive()) Finish(withCallbacks);
}

void TweenState::Finish(bool withCallbacks) {
    complete = true;
    playing = false;
    // Taken before the callback, so that waits begun on a tween that onComplete restarts are not
    // ended early, and Kill does not cancel these.
    auto finished = std::exchange(waiters, {});
    if (withCallbacks) Invoke(onComplete);
    // A restart in onComplete clears `complete` and so spares the tween.
    if (autoKill && complete) Kill();
    for (auto& waiter : finished) waiter.Complete();
}

void TweenState::Kill() {
    if (killed) return;
    const auto keepAlive = shared_from_this();
    // Decided before `killed` is set, while the callback runs after it, so that a Kill from inside
    // the callback returns at once.
    const auto callback = IsAlive() ? std::exchange(onKill, nullptr) : nullptr;
    killed = true;
    auto abandoned = std::exchange(waiters, {});
    if (callback) callback();
    for (auto& waiter : abandoned) waiter.Cancel();
}

void ValueTween::Begin() {
    from = channel.get();
    if (relative) {
        // Turns the offset into an end value in place, which is sound only because EnsureStarted
        // lets Begin run once.
        to += from;
    } else if (angles) {
        for (int i = 0; i < 3; ++i) to[i] = from[i] + DeltaAngle(from[i], to[i]);
    }
}

void ValueTween::SwapEnds() {
    // Both ends must hold their real values before they trade places, which is why SetRelative has
    // to come first.
    EnsureStarted();
    std::swap(from, to);
    channel.set(from);
}

void ValueTween::Show(float progress, int loop, bool) {
    // From 0 to 10, a quarter into loop 2 gives progress 2.25 and the value 22.5.
    if (loopType == LoopType::Incremental) progress += static_cast<float>(loop);
    channel.set(progress == 1 ? to : LerpUnclamped(from, to, progress));
}

Tween Tween::SetEase(Ease ease) const {
    if (state) state->ease = ease;
    return *this;
}

Tween Tween::SetCurve(std::function<float(float)> curve) const {
    if (state) state->curve = std::move(curve);
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (state) state->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    if (!state) return *this;
    // Any negative count means endless, and 0 counts as one loop.
    state->loops = count < 0 ? LoopForever : std::max(count, 1);
    state->loopType = type;
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    if (state) state->relative = relative;
    return *this;
}

Tween Tween::From() const {
    if (IsActive()) state->SwapEnds();
    return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const {
    if (state) state->unscaled = unscaled;
    return *this;
}

Tween Tween::SetAutoKill(bool autoKill) const {
    if (state) state->autoKill = autoKill;
    return *this;
}

Tween Tween::SetOwner(Owner owner) const {
    if (state) state->owner = std::move(owner);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (state) state->onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (state) state->onComplete = std::move(callback);
    return *this;
}

Tween Tween::OnKill(std::function<void()> callback) const {
    if (state) state->onKill = std::move(callback);
    return *this;
}

void Tween::Play() const {
    // Backwards there is way to go only beyond the delay; forwards, only until completion.
    if (IsActive()) state->playing = state->backwards ? state->time > state->delay : !state->complete;
}

void Tween::Pause() const {
    if (state) state->playing = false;
}

void Tween::PlayForward() const {
    if (state) state->backwards = false;
    Play();
}

void Tween::PlayBackwards() const {
    if (state) state->backwards = true;
    Play();
}

void Tween::Restart() const {
    Rewind();
    PlayForward();
}

void Tween::Rewind() const {
    if (!IsActive()) return;
    // Going backwards keeps a tween that takes no time from completing again.
    state->backwards = true;
    // A tween that has not started has shown nothing that needs putting back.
    if (state->started) state->Seek(0, false);
    state->time = 0;
    state->backwards = state->playing = state->complete = false;
}

void Tween::Complete(bool withCallbacks) const {
    if (!IsActive() || state->loops == LoopForever || state->complete) return;
    // Seek finishes a tween only when it runs forwards.
    state->backwards = false;
    state->Seek(state->EndTime(), withCallbacks);
}

void Tween::Kill(bool complete) const {
    // A callback may overwrite the handle that this was called on.
    const Tween self = *this;
    if (complete) self.Complete();
    if (self.state) self.state->Kill();
}

bool Tween::IsActive() const { return state && state->IsAlive(); }
bool Tween::IsPlaying() const { return IsActive() && state->playing; }
bool Tween::IsComplete() const { return state && state->complete; }
float Tween::Duration() const { return state ? state->duration : 0; }
float Tween::Delay() const { return state ? state->delay : 0; }

Task<> Tween::Wait(CancellationToken token) const {
    const CompletionSource<> source(token);
    // Asked first, because a tween killed on completing is no longer active but still counts as
    // complete.
    if (IsComplete()) {
        source.Complete();
    } else if (IsActive()) {
        state->waiters.push_back(source);
    } else {
        source.Cancel();
    }
    return source.GetTask();
}

Sequence::Sequence(Owner target) : Tween(TweenState::Run(std::make_shared<SequenceTween>(std::move(target)))) {}

Sequence Sequence::Append(const Tween& tween) const {
    // Noted before the duration grows, so that a later Join starts together with this tween.
    AsSequence(state).lastAppendedAt = state->duration;
    return Join(tween);
}

Sequence Sequence::Join(const Tween& tween) const { return Insert(AsSequence(state).lastAppendedAt, tween); }

Sequence Sequence::Insert(float atSeconds, const Tween& tween) const {
    if (tween.state) AsSequence(state).Insert(atSeconds, tween.state);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    // A Join after an interval starts where the interval starts.
    AsSequence(state).lastAppendedAt = state->duration;
    state->duration += seconds;
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    return InsertCallback(state->duration, std::move(callback));
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> callback) const {
    // The marker is not given to the runner; only the sequence moves it. A callback does not
    // change lastAppendedAt, so a following Join still goes with the tween or interval appended
    // last.
    return Insert(atSeconds, Tween(std::make_shared<MarkerTween>(state->target)).OnComplete(std::move(callback)));
}

Tween TweenTo(Owner target, TweenChannel channel, Vector4 to, float seconds) {
    return Tween(TweenState::Run(std::make_shared<ValueTween>(std::move(target), std::move(channel), to, seconds)));
}

std::vector<CancellationToken> ChangingTweenTargets() {
    std::vector<CancellationToken> targets;
    PerRun<TweenRunner>().ForEach([&](const TweenState& state) {
        if (state.IsAlive() && state.playing && !state.complete && state.loops != LoopForever && state.IsChanging())
            targets.push_back(state.target);
    });
    return targets;
}

std::vector<TweenTime> RestEndlessTweens() {
    std::vector<TweenTime> times;
    PerRun<TweenRunner>().ForEach([&](TweenState& state) {
        if (!state.IsAlive() || state.loops != LoopForever) return;
        // The time is saved before Seek resets it, and the weak pointer lets the tween go in the
        // meantime.
        times.push_back({state.weak_from_this(), state.time});
        state.Seek(0, false);
    });
    return times;
}

void ResumeTweens(const std::vector<TweenTime>& times) {
    for (const auto& [weak, time] : times) {
        if (const auto state = weak.lock(); state && state->IsAlive()) state->Seek(time, false);
    }
}

Tween Punch(Owner target, TweenChannel channel, Vector4 punch, float seconds, int vibrato, float elasticity) {
    const int count = SwingCount(seconds, vibrato);
    std::vector<Vector4> swings;
    for (int i = 0; i < count; ++i) {
        // Four swings have 1, 0.75, 0.5 and 0.25 of the strength left; with elasticity 0.5 they
        // come to 1, -0.375, 0.5 and -0.125 times the punch.
        const float left = 1 - static_cast<float>(i) / static_cast<float>(count);
        swings.push_back(punch * left * (i % 2 == 0 ? 1 : -Clamp01(elasticity)));
    }
    return Tween(TweenState::Run(
        std::make_shared<WobbleTween>(std::move(target), std::move(channel), std::move(swings), seconds)));
}

Tween Shake(Owner target, TweenChannel channel, Vector4 strength, float seconds, int vibrato) {
    const int count = SwingCount(seconds, vibrato);
    const auto draw = [] { return Random::Range(-1.0f, 1.0f); };
    std::vector<Vector4> swings;
    for (int i = 0; i < count; ++i) {
        const float left = 1 - static_cast<float>(i) / static_cast<float>(count);
        // Drawn once, when the tween is made, so each loop repeats the same jitter.
        swings.push_back(strength * left * Vector4{draw(), draw(), draw(), draw()});
    }
    return Tween(TweenState::Run(
        std::make_shared<WobbleTween>(std::move(target), std::move(channel), std::move(swings), seconds)));
}

void KillTweens(Owner target, bool complete) {
    ForTweensOf(target, [complete](TweenState& state) { Tween(state.shared_from_this()).Kill(complete); });
}

void PauseTweens(Owner target) {
    ForTweensOf(target, [](TweenState& state) { state.playing = false; });
}

bool IsTweening(Owner target) {
    bool found = false;
    // Paused tweens do not count, nor do those inside a sequence, which ForEach passes over.
    ForTweensOf(target, [&found](TweenState& state) { found |= state.playing; });
    return found;
}

}  // namespace Engine
