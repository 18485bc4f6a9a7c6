/*
 * Animates texts in two ways: a number that counts to its end value, and dots that grow at the end
 * of a label. The count is a routine that rewrites the text each frame and settles on the end
 * value however it ends; a new call finishes the stored one first. The dots run on a repeating
 * timer that keeps the bare label beside the string last shown, so that the dots can be taken off
 * again.
 */
#include "BaseFrame/UI/TextAnimations.h"

#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Text.h"

namespace BaseFrame {
namespace {

Routine Count(Ref<Text> text, int startValue, int endValue, std::string format, float duration) {
    const auto show = [&](int value) {
        if (text) text->SetText(Format(format, value));
    };
    // Also when it is stopped, so that a hidden label is never left with a number from the way.
    const Finally settle([&] { show(endValue); });
    // The difference is taken in 64 bits, as that of two far-apart ints would overflow. From 100
    // to 200 the count begins at 150 and shows 175 at half time.
    const auto middle = static_cast<double>(startValue + (std::int64_t{endValue} - startValue) / 2);
    for (float timer = 0; timer < duration; timer += Time::Delta()) {
        show(FloorToInt(middle + (endValue - middle) * (timer / duration)));
        co_await NextFrame();
    }
}

}  // namespace

DESCRIBE(TextNumberAnimation, Component) {}

void TextNumberAnimation::PlayNumberAnimation(Text* targetText, int startValue, int endValue, std::string format,
                                              float duration) {
    // The earlier count writes its end value here, before the new one shows anything.
    Finish();
    if (!IsActiveInHierarchy()) return targetText->SetText(Format(format, endValue));
    _workRoutine = StartRoutine(Count(targetText, startValue, endValue, std::move(format), duration));
}

Task<> TextNumberAnimation::WaitPlayNumberAnimation(Text* targetText, int startValue, int endValue, std::string format,
                                                    float duration) {
    Finish();
    return Count(targetText, startValue, endValue, std::move(format), duration).Start(this).GetTask();
}

DESCRIBE(TextDotAnimation, Component) { BIND(isAutoPlay, autoPlayAmount, autoPlayDuration); }

void TextDotAnimation::OnEnable() {
    if (auto* text = GetComponent<Text>(); text && isAutoPlay)
        PlayNumberAnimation(text, autoPlayAmount, autoPlayDuration);
}

void TextDotAnimation::PlayNumberAnimation(Text* targetText, int amount, float duration) {
    if (!IsActiveInHierarchy()) return;
    // This must come before the text is read, or dots from the previous run would become part of
    // the base string.
    Stop();
    _targetText = targetText;
    _shownString = _baseString = targetText->GetText();
    // An amount of 3 gives 4 steps, shown as 1, 2, 3 and 0 dots. A negative amount counts as 0, so
    // the remainder is never taken by zero.
    const int steps = std::max(amount, 0) + 1;
    _timer = Timer::Every(
        duration, this, [this, steps, count = 0]() mutable { ShowDots(count = (count + 1) % steps); },
        TimeMode::Unscaled);
}

void TextDotAnimation::ShowDots(int count) {
    if (!_targetText) return;
    // Somebody else has written to it, as a change of language does.
    if (_targetText->GetText() != _shownString) _baseString = _targetText->GetText();
    _shownString = _baseString + std::string(count, '.');
    _targetText->SetText(_shownString);
}

void TextDotAnimation::Stop() {
    _timer.Dispose();
    // Takes the dots off while the target is still known.
    ShowDots(0);
    _targetText = nullptr;
}

}  // namespace BaseFrame
