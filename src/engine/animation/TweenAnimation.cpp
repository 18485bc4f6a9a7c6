/*
 * Plays one tween on a property of its object, set up by the bound fields. GetTween builds the
 * tween when needed and leaves it paused; Create takes the access to the property from Channel and
 * the values from Read. The commands for all act on every TweenAnimation of the object, mostly
 * through ForAll, which first sees to it that each has its tween. `_own` holds the property's
 * value from before the tweens were made; Create records it, so GetTween has to come before
 * anything that reads it.
 */
#include "engine/animation/TweenAnimation.h"

#include <ranges>

#include "engine/assets/Template.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Image.h"

namespace Engine {
namespace {

template <class Target, class Get, class Set>
TweenChannel ChannelOf(Target* target, Get get, Set set) {
    // The closures go into the tween's channel and outlast this call, so they hold a Ref instead
    // of the bare pointer.
    const Ref<Target> ref = target;
    return MakeChannel([=] { return (&*ref->*get)(); }, [=](auto value) { (&*ref->*set)(value); });
}

}  // namespace

DESCRIBE(TweenAnimation, Component) {
    type.Tag("tween");
    BIND(_animate, _from, _to, _ease, _loops, _loopType, _vibrato, _elasticity, _relative, _unscaled, _autoPlay,
         _onComplete);
    BIND(tweenId, duration, delay);
}

TweenChannel TweenAnimation::Channel() const {
    Transform* transform = GetTransform();
    auto* graphic = GetComponent<Graphic>();
    switch (_animate) {
        case Kind::Move:
        case Kind::PunchPosition:
        case Kind::ShakePosition:
            if (auto* rect = RectTransform::Of(this))
                return ChannelOf(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
            return ChannelOf(transform, &Transform::LocalPosition, &Transform::SetLocalPosition);
        case Kind::Rotate:
        case Kind::PunchRotation:
        case Kind::ShakeRotation:
            return ChannelOf(transform, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles);
        case Kind::Fade:
            if (graphic && !GetComponent<CanvasGroup>()) return ChannelOf(graphic, &Graphic::Alpha, &Graphic::SetAlpha);
            // An existing CanvasGroup goes before the graphic; where the object has neither, this
            // adds a group.
            return ChannelOf(GetOrAddComponent<CanvasGroup>(), &CanvasGroup::Alpha, &CanvasGroup::SetAlpha);
        case Kind::Color: return ChannelOf(graphic, &Graphic::GetColor, &Graphic::SetColor);
        case Kind::Fill: return ChannelOf(GetComponent<Image>(), &Image::FillAmount, &Image::SetFillAmount);
        default: return ChannelOf(transform, &Transform::LocalScale, &Transform::SetLocalScale);
    }
}

/// One number stands for all axes, except that a rotation takes it about z.
Vector4 TweenAnimation::Read(const std::string& text, Vector4 own) const {
    // For a plain tween an empty `_to` thus means the object's own value, so that `_from` alone
    // makes it arrive where it was.
    if (text.empty()) return own;
    Vector4 value{0};
    if (_animate == Kind::Color) {
        Color color;
        ParseValue(text, color);
        value = ToChannel(color);
    } else {
        std::vector<float> numbers;
        ParseValue(text, numbers);
        const bool turns =
            _animate == Kind::Rotate || _animate == Kind::PunchRotation || _animate == Kind::ShakeRotation;
        if (numbers.size() == 1) numbers = turns ? std::vector{0.0f, 0.0f, numbers[0]} : std::vector(3, numbers[0]);
        // For two numbers, which leave z open: an absolute scale of `2 3` becomes (2, 3, 1), while
        // a relative one adds 0 to the z it has.
        if (_animate == Kind::Scale && !_relative) value.z = 1;
        for (int i = 0; i < std::min<int>(std::ssize(numbers), 3); ++i) value[i] = numbers[i];
    }
    return _relative ? own + value : value;
}

Tween TweenAnimation::Create() {
    // All siblings record their value before the first tween is made. Otherwise a later one could
    // take a start value written by an earlier one for its own. It is recorded once, so a tween
    // made anew still refers to the first value.
    for (auto* animation : GetGameObject()->GetComponents<TweenAnimation>()) {
        if (!animation->_own) animation->_own = animation->Channel().get();
    }
    TweenChannel channel = Channel();
    // Fixes the start, whatever the property holds when the tween sets off.
    channel.get = [from = Read(_from, *_own)] { return from; };
    // The comparisons rest on the order of Kind: plain kinds, then punches, then shakes. For the
    // latter two `_to` is read against 0 instead of `_own`, and `_ease` is not applied.
    if (_animate >= Kind::ShakePosition) return Shake(this, channel, Read(_to, Vector4(0)), duration, _vibrato);
    if (_animate >= Kind::PunchPosition)
        return Punch(this, channel, Read(_to, Vector4(0)), duration, _vibrato, _elasticity);
    return TweenTo(this, channel, Read(_to, *_own), duration).SetEase(_ease);
}

Tween TweenAnimation::GetTween() {
    if (_tween.IsActive()) return _tween;
    // Without auto-kill the finished tween remains, to be rewound and played again.
    _tween = Create().SetDelay(delay).SetLoops(_loops, _loopType).SetUnscaled(_unscaled).SetAutoKill(false);
    _tween.OnComplete([this] {
        Completed.Emit();
        if (!_onComplete.empty() && !CallHandler(*GetGameObject(), _onComplete))
            throw std::logic_error("No handler " + _onComplete + " above " + GetGameObject()->Path());
    });
    _tween.Pause();
    return _tween;
}

void TweenAnimation::Rewind() {
    GetTween().Rewind();
    // Writes the start value at once, so that it already shows while a delay runs.
    Channel().set(Read(_from, *_own));
}

void TweenAnimation::Restart() {
    Rewind();
    _tween.PlayForward();
}

void TweenAnimation::OnEnable() {
    if (!_autoPlay) return;
    // Each component that plays by itself restarts the whole group. Whichever is enabled last, the
    // start values are therefore written in the same order.
    ForAll([](TweenAnimation& animation) {
        if (animation._autoPlay) animation.Restart();
    });
}

/// The first is commanded last, so that where several start from a value of one property, its value is the one shown.
/// They are made in their own order, so that while they run the last one wins.
template <class Command>
void TweenAnimation::ForAll(Command command) {
    const auto all = GetGameObject()->GetComponents<TweenAnimation>();
    // Many commands use `_tween` directly, so it must exist by now; one that is no longer active
    // is replaced here.
    for (auto* animation : all) animation->GetTween();
    for (auto* animation : all | std::views::reverse) command(*animation);
}

void TweenAnimation::DORestartAllByIdEx(std::string_view id) {
    ForAll([id](TweenAnimation& animation) {
        if (animation.tweenId == id) animation.Restart();
    });
}

void TweenAnimation::DOPlayAll() {
    ForAll([](TweenAnimation& each) { each._tween.Play(); });
}
void TweenAnimation::DOPauseAll() {
    ForAll([](TweenAnimation& each) { each._tween.Pause(); });
}
void TweenAnimation::DORestartAll() {
    ForAll([](TweenAnimation& each) { each.Restart(); });
}
void TweenAnimation::DORewindAll() {
    ForAll([](TweenAnimation& each) { each.Rewind(); });
}
void TweenAnimation::DOPlayForwardsAll() {
    ForAll([](TweenAnimation& each) { each._tween.PlayForward(); });
}
void TweenAnimation::DOPlayBackwardsAll() {
    ForAll([](TweenAnimation& each) { each._tween.PlayBackwards(); });
}
void TweenAnimation::DOKillAll() {
    ForAll([](TweenAnimation& each) { each._tween.Kill(); });
}

void TweenAnimation::DOCompleteAll() {
    // Goes in the components' own order, unlike ForAll, so that where several share a property the
    // last one also decides its final value.
    for (auto* animation : GetGameObject()->GetComponents<TweenAnimation>()) animation->GetTween().Complete();
}

}  // namespace Engine
