/*
 * Runs a state machine whose states are keyframe clips, and writes the sampled values to the
 * objects. An update goes through Advance: transitions first, then the pose, then the events that
 * are due, then the step to `Next`. Enter leaves the old clip, and Begin binds the tracks of the
 * new one to channels, which outlast the clips and remember the rest value of their property.
 * Listeners, handlers and activation hooks may change the state in the middle of this, so code
 * that runs them compares `_entries` before and after and stops when it has moved.
 */
#include "engine/animation/Animator.h"

#include "engine/assets/Markup.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

using enum AnimatedProperty;

/// What a track changes on the object; null when the object has nothing of the kind.
Component* Carrier(Transform& target, AnimatedProperty property) {
    switch (property) {
        case size: return dynamic_cast<RectTransform*>(&target);
        case color: return target.GetComponent<Graphic>();
        case fill: return target.GetComponent<Image>();
        case alpha:
            if (auto* group = target.GetComponent<CanvasGroup>()) return group;
            if (auto* graphic = target.GetComponent<Graphic>(); graphic && target.ChildCount() == 0) return graphic;
            // This adds a component to the object, even when the call comes from Check.
            return target.GetOrAddComponent<CanvasGroup>();
        default: return &target;
    }
}

/// A place in a layout counts from its anchors, so that it survives a change of the window's shape.
Vector4 RestOf(Transform& target, AnimatedProperty property) {
    Component* carrier = Carrier(target, property);
    auto* box = dynamic_cast<RectTransform*>(carrier);
    auto* graphic = dynamic_cast<Graphic*>(carrier);
    const Quaternion rotation = target.LocalRotation();
    switch (property) {
        case move: return box ? Vector4(box->AnchoredPosition(), 0, 0) : Vector4(target.LocalPosition(), 0);
        // Stored as x, y, z, w, while the Quaternion constructor in Show takes w first.
        case turn: return {rotation.x, rotation.y, rotation.z, rotation.w};
        case scale: return {target.LocalScale(), 1};
        case size: return {box->SizeDelta(), 0, 0};
        case alpha: return Vector4(graphic ? graphic->Alpha() : static_cast<CanvasGroup*>(carrier)->Alpha());
        case color: return graphic->GetColor().ToVector();
        case fill: return Vector4(static_cast<Image*>(carrier)->FillAmount());
        case active: return Vector4(target.IsActiveSelf() ? 1 : 0);
    }
    return {};
}

/// The track value that leaves the object at rest.
Vector4 Neutral(AnimatedProperty property, Vector4 rest) {
    return property == move || property == turn ? Vector4(0) : property == scale ? Vector4(1) : rest;
}

// Move, turn and scale are applied on top of `rest`, the others replace it: x 100 at rest with a
// move of 20 shows 120, and a scale of 2 with a key of 1.5 shows 3.
void Show(Transform& target, AnimatedProperty property, Vector4 rest, Vector4 value) {
    Component* carrier = Carrier(target, property);
    auto* box = dynamic_cast<RectTransform*>(carrier);
    auto* graphic = dynamic_cast<Graphic*>(carrier);
    switch (property) {
        case move: return box ? box->SetAnchoredPosition(rest + value) : target.SetLocalPosition(rest + value);
        case turn: return target.SetLocalRotation(Quaternion(rest.w, rest.x, rest.y, rest.z) * Euler(value));
        case scale: return target.SetLocalScale(rest * value);
        case size: return box->SetSizeDelta(value);
        case color: return graphic->SetColor({value.r, value.g, value.b, value.a});
        case fill: return static_cast<Image*>(carrier)->SetFillAmount(value.x);
        case active: return target.SetActive(value.x > 0);
        case alpha:
            if (graphic) return graphic->SetAlpha(Clamp01(value.x));
            static_cast<CanvasGroup*>(carrier)->SetAlpha(value.x);
    }
}

Animator::Transition ReadTransition(const Markup& element) {
    element.AllowOnly({"from", "to", "trigger", "when"});
    Animator::Transition transition{Words(element.Get("from")), element.Require("to"), element.Get("trigger")};
    const auto condition = Split(element.Get("when"), '=');
    transition.Parameter = condition[0];
    // Without `=` the value stays 1, which is what SetBool stores for true. `open=false` waits for
    // 0, `level=3` for 3.
    if (condition.size() > 1)
        transition.Value = TryParseBool(condition[1]) ? *TryParseBool(condition[1]) : ParseInt(condition[1]);
    if (transition.Trigger.empty() && transition.Parameter.empty())
        element.Fail("a transition needs 'trigger' or 'when'");
    return transition;
}

}  // namespace

DESCRIBE(Animator, Component) {
    type.Tag("animator");
    BIND(_state);
    type.Attribute<std::string>("controllerName", [](Self& self, std::string name) { self.ControllerName = name; });
    type.Attribute<float>("speed", [](Self& self, float speed) { self.Speed = speed; });
    type.Attribute<bool>("unscaled", [](Self& self, bool unscaled) { self.UnscaledTime = unscaled; });
}

void Animator::Play(const std::string& state, std::optional<float> normalizedTime) {
    const ClipPtr clip = FindClip(state);
    if (!clip) return Log::Error(GetGameObject()->Path() + " has no animation '" + state + "'");
    if (clip == _clip && _entered && Loops() && !normalizedTime) return;
    // The time is a share of the length: 0.5 of a clip of 2 seconds starts at 1 second. A given
    // time also skips the blend, so that the pose asked for shows at once.
    Enter(clip, normalizedTime.value_or(0) * clip->Length, normalizedTime ? 0 : clip->Blend);
}

int Animator::GetInteger(const std::string& name) const {
    const auto found = _parameters.find(name);
    // A parameter that was never set counts as 0, so a condition such as `open=false` holds from
    // the start.
    return found == _parameters.end() ? 0 : found->second;
}

float Animator::ClipLength(const std::string& state) const {
    const ClipPtr clip = FindClip(state);
    if (!clip) throw std::out_of_range(GetGameObject()->Path() + " has no animation '" + state + "'");
    return clip->Length;
}

bool Animator::IsChanging() const {
    if (!_clip || Loops() || _time >= _clip->Length) return false;
    return std::ranges::any_of(_clip->Tracks, [this](const AnimationTrack& track) {
        const auto next = std::ranges::upper_bound(track.Keys, _time, {}, &AnimationTrack::Key::Time);
        // Before the first key and after the last one Sample holds a single value, so neither
        // counts as a change.
        return next != track.Keys.begin() && next != track.Keys.end() && next->Value != std::prev(next)->Value;
    });
}

void Animator::Advance(float seconds) {
    FollowTransitions();
    if (!_clip) return;
    // Taken after the transitions, as these may enter a state themselves.
    const int entry = _entries;
    if (!_entered) Begin();
    // Begin has led to another state, and `seconds` was not meant for that one.
    if (entry != _entries) return;
    _time += seconds;
    ShowPose();
    RaiseEvents(_time);
    // Comes after the events, so that those up to the end are raised before the state is left.
    // Time beyond the end is dropped; the next clip starts at 0.
    if (entry == _entries && !Loops() && _time >= _clip->Length && !_clip->Next.empty()) {
        if (const ClipPtr next = FindClip(_clip->Next)) Enter(next, 0, next->Blend);
    }
}

void Animator::Seek(float seconds) {
    if (!_clip) return;
    if (!_entered) Begin();
    // A listener called by Begin may have deactivated the object, which clears `_clip`.
    if (!_clip) return;
    _time = seconds;
    // An event exactly at `seconds` is not counted, so the next Advance raises it. This is how an
    // event at time 0 gets its turn after Begin has come through here.
    _eventsRaised =
        std::ranges::count_if(_clip->Events, [&](const AnimationEvent& event) { return event.Time < seconds; });
    ShowPose();
}

void Animator::AddClip(AnimationClip clip) {
    // FindClip returns the first match, so a second clip of that name could not be reached.
    if (HasState(clip.Name)) throw std::invalid_argument("there are two clips called '" + clip.Name + "'");
    _clips.push_back(std::make_shared<AnimationClip>(std::move(clip)));
}

bool Animator::ReadChild(const Markup& child) {
    if (child.Tag == "clip") AddClip(AnimationClip::Read(child));
    if (child.Tag == "transition") AddTransition(ReadTransition(child));
    return child.Tag == "clip" || child.Tag == "transition";
}

void Animator::Check() const {
    const auto checkState = [&](const std::string& state) {
        if (!state.empty() && !HasState(state)) throw std::invalid_argument("there is no clip '" + state + "'");
    };
    if (_state != "none") checkState(_state);
    for (const Transition& transition : _transitions) checkState(transition.To);
    for (const ClipPtr& clip : _clips) {
        checkState(clip->Next);
        for (const AnimationTrack& track : clip->Tracks) {
            Transform* target = FindTarget(track.Target);
            if (target && Carrier(*target, track.Property)) continue;
            // Begin passes over such a track without a word.
            throw std::invalid_argument(fmt::format("the clip '{}' finds no '{}' with a {} to change", clip->Name,
                                                    track.Target, EnumName(track.Property)));
        }
        for (const AnimationEvent& event : clip->Events) {
            if (!event.Sound.empty() && !Audio::Exists(event.Sound))
                throw std::invalid_argument("there is no sound '" + event.Sound + "'");
        }
    }
}

void Animator::OnEnable() {
    // `_clip` is already set when Play chose a state beforehand or the component was only paused;
    // that state is kept. Where Enter has begun the clip itself, `_entered` keeps the next line
    // from doing so again.
    if (!_clip && !_clips.empty() && _state != "none") Enter(_state.empty() ? _clips.front() : FindClip(_state), 0, 0);
    if (_clip && !_entered) Begin();
}

void Animator::OnUpdate() { Advance(Speed * (UnscaledTime ? Time::UnscaledDelta() : Time::Delta())); }

void Animator::OnDisable() {
    // The object is still active, so only the component was disabled: clip, time and triggers stay
    // for it to go on with.
    if (IsActiveInHierarchy()) return;
    // Must come before `_clip` is cleared, since the exit is reported with the clip's name.
    Leave();
    _clip = nullptr;
    _triggers.clear();
}

void Animator::CopyFrom(const Component& source) {
    const auto& other = static_cast<const Animator&>(source);
    ControllerName = other.ControllerName;
    Speed = other.Speed;
    UnscaledTime = other.UnscaledTime;
    // The clips are const and shared with the source, not duplicated. Present state, channels,
    // triggers and parameters are not taken over here.
    _clips = other._clips;
    _transitions = other._transitions;
}

Animator::ClipPtr Animator::FindClip(const std::string& state) const {
    const auto found = std::ranges::find(_clips, state, &AnimationClip::Name);
    return found == _clips.end() ? nullptr : *found;
}

Transform* Animator::FindTarget(const std::string& name) const {
    if (name.empty()) return GetTransform();
    // A slash makes the name a path. Ids are tried last, so an object of that name wins over one
    // with that id.
    if (Transform* named = Contains(name, "/") ? GetTransform()->Find(name) : GetTransform()->FindDescendant(name))
        return named;
    for (const GameObject* object : GetGameObject()->Subtree()) {
        if (HasId(*object, name)) return object->GetTransform();
    }
    return nullptr;
}

void Animator::Enter(ClipPtr clip, float time, float blend) {
    const bool wasShown = _entered;
    const int entry = _entries;
    Leave();
    // A listener of the exit has chosen a state itself.
    if (_entries > entry + 1) return;
    _clip = std::move(clip);
    _time = time;
    // The first state has no earlier pose to blend from.
    _blend = wasShown ? blend : 0;
    // An override lasts for one state only.
    _loops.reset();
    // While the animator is inactive the clip just waits; OnEnable, Advance or Seek begins it
    // later.
    if (_clip && IsActiveAndEnabled()) Begin();
}

void Animator::Begin() {
    // Channels of earlier clips are kept. One that the new clip has no track for stays without,
    // and ShowPose leads it back from its last value to neutral.
    for (Channel& channel : _channels) {
        channel.track = nullptr;
        channel.blendFrom = channel.shown;
    }
    for (const AnimationTrack& track : _clip->Tracks) {
        Transform* target = FindTarget(track.Target);
        if (!target || !Carrier(*target, track.Property)) continue;
        auto channel = std::ranges::find_if(_channels, [&](const Channel& known) {
            return known.target == target && known.property == track.Property;
        });
        if (channel == _channels.end()) {
            // Read only when the property is first animated. Later the object would yield an
            // animated value, and offsets would add up from clip to clip.
            const Vector4 rest = RestOf(*target, track.Property);
            const Vector4 neutral = Neutral(track.Property, rest);
            channel = _channels.insert(channel, {target, track.Property, rest, neutral, neutral});
        }
        // Points into the clip, which `_clip` keeps alive.
        channel->track = &track;
    }
    // Set before Seek, which would otherwise call Begin again without end.
    _entered = true;
    // Copied, because hooks that run during Seek may replace or clear `_clip`.
    const std::string state = _clip->Name;
    Seek(_time);
    StateEntered.Emit(state);
}

void Animator::Leave() {
    // Counts even when no state was entered, so that callers also notice a change made while
    // nothing was shown.
    ++_entries;
    // The flag falls before the listeners run, so one that plays another state causes no second
    // exit of this one.
    if (std::exchange(_entered, false)) StateExited.Emit(std::string(_clip->Name));
}

void Animator::FollowTransitions() {
    for (const Transition& transition : _transitions) {
        if (!transition.From.empty() && std::ranges::count(transition.From, CurrentState()) == 0) continue;
        if (!transition.Parameter.empty() && GetInteger(transition.Parameter) != transition.Value) continue;
        // Tested last, because erase uses the trigger up and a transition that fails otherwise
        // must leave it set. Without a trigger, a transition to the present state is passed over;
        // it could restart the clip at each update while its condition holds.
        if (transition.Trigger.empty() ? transition.To == CurrentState() : !_triggers.erase(transition.Trigger))
            continue;
        return Play(transition.To);
    }
    for (const std::string& trigger : _triggers) {
        if (std::ranges::count(_transitions, trigger, &Transition::Trigger) > 0 || !HasState(trigger)) continue;
        // Extracting ends the iterator of this loop, so it must return at once.
        return Play(_triggers.extract(trigger).value());
    }
}

void Animator::RaiseEvents(float until) {
    const int entry = _entries;
    // Shared ownership keeps `event` valid when a handler changes the state.
    const ClipPtr clip = _clip;
    while (clip && entry == _entries && !clip->Events.empty()) {
        // With events at 0.2 and 0.8 in a loop of 1 second, a count of 3 gives round 1 and index
        // 1, due at 1.8. A long step thus raises everything it passed, in order. A clip that does
        // not loop stops once round 0 is through.
        const std::size_t round = _eventsRaised / clip->Events.size();
        const AnimationEvent& event = clip->Events[_eventsRaised % clip->Events.size()];
        if ((round > 0 && !Loops()) || static_cast<float>(round) * clip->Length + event.Time > until) return;
        // Counted before the handler runs, so that an Advance from within it does not raise the
        // same event again.
        ++_eventsRaised;
        if (!event.Sound.empty()) Audio::Play(event.Sound);
        if (!event.Call.empty() && !CallHandler(*GetGameObject(), event.Call, event.Name)) {
            Log::Error(fmt::format("Nothing at or above {} handles {}(\"{}\")", GetGameObject()->Path(), event.Call,
                                   event.Name));
        }
    }
}

void Animator::ShowPose() {
    const float time = Loops() ? Repeat(_time, _clip->Length) : std::min(_time, _clip->Length);
    // With a blend of 0.4 seconds, 0.1 seconds after entry gives a weight of 0.25. `active` is
    // left out below and switches at once.
    const float weight = _blend > 0 ? Clamp01(_time / _blend) : 1;
    // By index and by copy: activating an object runs hooks, which may play another state.
    const int entry = _entries;
    for (std::size_t i = 0; i < _channels.size() && entry == _entries; ++i) {
        Channel& channel = _channels[i];
        Vector4 value = channel.track ? channel.track->Sample(time) : Neutral(channel.property, channel.rest);
        if (weight < 1 && channel.property != active) value = Lerp(channel.blendFrom, value, weight);
        // What stands still is left alone, so that code can take over once a clip has ended.
        if (!channel.target || (channel.touched && value == channel.shown && (!channel.track || _time > 0))) continue;
        // Noted before Show, whose hooks may enter a state: Begin then reads `shown`, and may grow
        // `_channels`, which ends this reference.
        channel.shown = value;
        channel.touched = true;
        Show(*channel.target, channel.property, channel.rest, value);
    }
}

DESCRIBE(Figure, Animator) { type.Tag("figure"); }

void Figure::SetAnimation(const std::string& pose, bool loop) {
    // The explicit 0 restarts even a loop that is playing, and without a blend. `_loops` has to
    // follow, because Enter resets it.
    Play(pose, 0);
    _loops = loop;
}

}  // namespace Engine
