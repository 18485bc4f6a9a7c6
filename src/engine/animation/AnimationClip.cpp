/*
 * Turns clip markup into keyframe tracks and timed events, and works out a track's value at a
 * given time. AnimationClip::Read hands each track element to ReadTracks, which makes one track of
 * each attribute but `target` through AnimationTrack::Parse; events are read in place. Sample
 * relies on what Parse enforces: a track has at least one key, and its keys go by time.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/assets/Placeholders.h"
#include "engine/core/Text.h"

namespace Engine {
namespace {

Vector4 ParseValue(AnimatedProperty property, const std::vector<std::string>& words) {
    if (words.empty() || words.size() > 3) throw std::invalid_argument("a key has one to three values");
    if (property == AnimatedProperty::color) {
        if (const auto color = TryParsePaint(words[0])) return color->ToVector();
        throw std::invalid_argument("'" + words[0] + "' is no colour");
    }
    if (const auto flag = TryParseBool(words[0])) return Vector4(*flag ? 1 : 0);

    // Axes that are not given keep this value, so a scale of `2 3` becomes (2, 3, 1, 1). A lone
    // number is spread by property: scale `2` fills all axes, turn `90` becomes (0, 0, 90, 0).
    Vector4 value(property == AnimatedProperty::scale ? 1 : 0);
    for (std::size_t i = 0; i < words.size(); ++i) value[static_cast<int>(i)] = ParseFloat(words[i]);
    if (words.size() == 1 && property == AnimatedProperty::scale) return Vector4(value.x);
    if (words.size() == 1 && property == AnimatedProperty::turn) return {0, 0, value.x, 0};
    return value;
}

void ReadTracks(const Markup& element, AnimationClip& clip) {
    for (const auto& attribute : element.Attributes) {
        if (attribute.Name == "target") continue;
        try {
            const auto property = ParseEnum<AnimatedProperty>(attribute.Name);
            clip.Tracks.push_back(AnimationTrack::Parse(element.Get("target"), property, attribute.Value));
        } catch (const std::invalid_argument& error) {
            throw ContentError(attribute.Where, attribute.Name + ": " + error.what());
        }
        // Parse has refused empty and unordered tracks, so the last key exists and is the latest.
        clip.Length = std::max(clip.Length, clip.Tracks.back().Keys.back().Time);
    }
}

}  // namespace

AnimationTrack AnimationTrack::Parse(std::string target, AnimatedProperty property, std::string_view keys) {
    AnimationTrack track{std::move(target), property};
    for (const std::string_view text : SplitViews(keys, ";")) {
        if (IsBlank(text)) continue;
        Key key;
        const std::size_t colon = text.find(':');
        if (colon != std::string_view::npos) key.Time = ParseFloat(text.substr(0, colon));
        // Without a colon, npos + 1 wraps to 0: the whole text is the value and the time stays 0.
        auto words = Words(text.substr(colon + 1));
        // A capital marks the curve; a word that stands alone is taken as the value.
        if (words.size() > 1 && std::isupper(static_cast<unsigned char>(words.back()[0]))) {
            key.Curve = ParseEnum<Ease>(words.back());
            words.pop_back();
        }
        key.Value = ParseValue(property, words);
        if (!track.Keys.empty() && key.Time < track.Keys.back().Time) throw std::invalid_argument("keys go by time");
        track.Keys.push_back(key);
    }
    if (track.Keys.empty()) throw std::invalid_argument("a track needs a key");
    return track;
}

Vector4 AnimationTrack::Sample(float time) const {
    // The first key after `time`. Of two keys at one time the later written counts, which makes a
    // jump, and the span given to InverseLerp is never 0. In `0: 1; 0.3: 1.2 OutBack`, time 0.15
    // gives the fraction 0.5, eased by the second key's curve; the lerp is unclamped so that
    // OutBack can pass 1.2.
    const auto next = std::ranges::upper_bound(Keys, time, {}, &Key::Time);
    if (next == Keys.begin()) return next->Value;
    const Key& last = *std::prev(next);
    if (next == Keys.end() || Property == AnimatedProperty::active) return last.Value;
    return LerpUnclamped(last.Value, next->Value, Eased(next->Curve, InverseLerp(last.Time, next->Time, time)));
}

AnimationClip AnimationClip::Read(const Markup& element) {
    element.AllowOnly({"name", "length", "loop", "next", "blend"});
    AnimationClip clip{.Name = element.Require("name"),
                       .Loop = element.Flag("loop"),
                       .Next = element.Get("next"),
                       .Blend = element.Number("blend", 0)};
    for (const Markup& child : element.Children) {
        if (child.Tag == "track") {
            ReadTracks(child, clip);
        } else if (child.Tag == "event") {
            child.AllowOnly({"at", "name", "call", "sound"});
            // An event with a name but no `call` goes to the default handler; one with neither,
            // such as a mere sound, calls nothing.
            const std::string call = child.Get("call", child.Has("name") ? AnimationEvent().Call : "");
            clip.Events.push_back({child.Number("at", 0), child.Get("name"), call, child.Get("sound")});
            clip.Length = std::max(clip.Length, clip.Events.back().Time);
        } else {
            child.Fail("a clip is made of <track> and <event>");
        }
    }
    // Animator::RaiseEvents stops at the first event that is not due, so they must go by time;
    // those at the same time keep their written order.
    std::ranges::stable_sort(clip.Events, {}, &AnimationEvent::Time);
    clip.Length = element.Number("length", clip.Length);
    return clip;
}

}  // namespace Engine
