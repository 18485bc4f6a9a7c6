#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/assets/Template.h"
#include "engine/reactive/Observable.h"

#include <map>
#include <set>

namespace Engine {

/// Plays keyframe clips on its object and those below it. Each clip is a state. It starts in the first one (or in
/// `state`; "none" waits), and starts over whenever its object is activated again; disabling the component only pauses.
class Animator : public Component, public MarkupReader {
    COMPONENT(Animator);

public:
    /// Moves on when the trigger is set, or while the parameter has the value.
    struct Transition {
        /// States; none for any.
        std::vector<std::string> From;
        std::string To;
        std::string Trigger;
        std::string Parameter;
        int Value = 1;
    };

    /// The name of its set of states, for code that treats models differently by it.
    std::string ControllerName;
    float Speed = 1;
    bool UnscaledTime = false;
    /// With the state's name. Every entry gets exactly one exit: when the state is left, or the object deactivated.
    Subject<std::string> StateEntered;
    Subject<std::string> StateExited;

    /// Enters the state at once, or when the animator is next enabled. A loop that is already playing goes on, unless a
    /// time is given. An unknown state is logged as an error.
    void Play(const std::string& state, std::optional<float> normalizedTime = {});
    /// A trigger stays set until a transition takes it. One that no transition names leads to the state of its name.
    void SetTrigger(const std::string& name) { _triggers.insert(name); }
    void ResetTrigger(const std::string& name) { _triggers.erase(name); }
    void SetBool(const std::string& name, bool value) { SetInteger(name, value ? 1 : 0); }
    void SetInteger(const std::string& name, int value) { _parameters[name] = value; }
    int GetInteger(const std::string& name) const;

    bool HasState(const std::string& state) const { return FindClip(state) != nullptr; }
    /// Empty before the first state.
    std::string CurrentState() const { return _clip ? _clip->Name : std::string(); }
    float CurrentLength() const { return _clip ? _clip->Length : 0; }
    /// Throws std::out_of_range for an unknown state.
    float ClipLength(const std::string& state) const;
    /// Seconds since the state was entered, in clip lengths.
    float NormalizedTime() const { return CurrentLength() > 0 ? _time / CurrentLength() : 1; }
    /// Whether the present state plays on for ever.
    bool IsLooping() const { return _clip && Loops(); }
    /// Whether the present state, one that ends, moves anything at this moment: between two keys that differ.
    bool IsChanging() const;

    /// Moves on by hand, with events and transitions, whether or not it is enabled.
    void Advance(float seconds);
    /// Shows the present state at that time, without events.
    void Seek(float seconds);

    void AddClip(AnimationClip clip);
    void AddTransition(Transition transition) { _transitions.push_back(std::move(transition)); }
    bool ReadChild(const Markup& child) override;
    /// Throws std::invalid_argument when a clip names a target or a state that is not there.
    void Check() const;

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void CopyFrom(const Component& source) override;

    /// Overrides the present clip's own choice until the next state.
    std::optional<bool> _loops;

private:
    using ClipPtr = std::shared_ptr<const AnimationClip>;
    /// One animated property of one object.
    struct Channel {
        Ref<Transform> target;
        AnimatedProperty property;
        Vector4 rest;
        Vector4 shown;
        Vector4 blendFrom;
        const AnimationTrack* track = nullptr;
        bool touched = false;
    };

    ClipPtr FindClip(const std::string& state) const;
    Transform* FindTarget(const std::string& name) const;
    void Enter(ClipPtr clip, float time, float blend);
    void Begin();
    void Leave();
    void FollowTransitions();
    void RaiseEvents(float until);
    void ShowPose();
    bool Loops() const { return _loops.value_or(_clip->Loop) && _clip->Length > 0; }

    std::string _state;
    std::vector<ClipPtr> _clips;
    std::vector<Transition> _transitions;
    std::set<std::string> _triggers;
    std::map<std::string, int> _parameters;
    std::vector<Channel> _channels;
    ClipPtr _clip;
    float _time = 0;
    float _blend = 0;
    /// Counted over all rounds of a loop.
    std::size_t _eventsRaised = 0;
    /// Tells a caller of handlers that they have changed the state.
    int _entries = 0;
    bool _entered = false;
};

/// A jointed 2D character: images nested at their pivots, with a clip for each pose.
class Figure : public Animator {
    COMPONENT(Figure);

public:
    void SetAnimation(const std::string& pose, bool loop);
    /// A frozen figure holds still; Advance moves it all the same.
    void SetFrozen(bool frozen) { Speed = frozen ? 0 : 1; }
};

}  // namespace Engine
