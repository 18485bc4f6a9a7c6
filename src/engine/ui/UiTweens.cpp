/*
 * Builds tweens for the alpha, place and text of UI components by handing the tween library a
 * getter, a setter and an end value. The fades and the two-axis move share one template over
 * member functions, while the one-axis move and the typing effect bring their own lambdas.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Text.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

template <class Widget, class Get, class Set, class Value>
Tween TweenMember(Widget* widget, Get get, Set set, Value to, float seconds) {
    return TweenProperty(
        widget, [=] { return (widget->*get)(); }, [=](Value value) { (widget->*set)(value); }, to, seconds);
}

/// The length in bytes of the text up to each of its visible characters, starting with none.
std::vector<std::size_t> TypingStops(std::string_view text, bool rich) {
    std::vector<std::size_t> stops{0};
    for (std::size_t offset = 0; offset < text.size();) {
        // A '<' with no '>' after it finds no tag end and counts as a visible character, as it
        // does in plain text.
        const std::size_t tagEnd = rich && text[offset] == '<' ? text.find('>', offset) : std::string_view::npos;
        if (tagEnd != std::string_view::npos) {
            offset = tagEnd + 1;
            continue;
        }
        NextCodePoint(text, offset);
        stops.push_back(offset);
    }
    // Trailing tags join the last stop: a three-byte tag, "Hi" and a four-byte closing tag give 0,
    // 4 and 9, not 0, 4 and 5. A text without visible characters has one stop, its whole length.
    stops.back() = text.size();
    return stops;
}

}  // namespace

Tween TweenFade(CanvasGroup* group, float to, float seconds) {
    return TweenMember(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, to, seconds);
}
Tween TweenFade(Graphic* graphic, float to, float seconds) {
    return TweenMember(graphic, &Graphic::Alpha, &Graphic::SetAlpha, to, seconds);
}

Tween TweenAnchoredPosition(RectTransform* rect, Vector2 to, float seconds) {
    return TweenMember(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, to, seconds);
}

Tween TweenAnchoredPosition(RectTransform* rect, Axis axis, float to, float seconds) {
    const int index = axis == Axis::X ? 0 : 1;
    const auto set = [=](float value) {
        // The other axis is read afresh on each call, so a tween on either axis can run beside
        // this one.
        Vector2 position = rect->AnchoredPosition();
        position[index] = value;
        rect->SetAnchoredPosition(position);
    };
    return TweenProperty(rect, [=] { return rect->AnchoredPosition()[index]; }, set, to, seconds);
}

Tween TweenText(Text* text, std::string to, float seconds) {
    const auto stops = TypingStops(to, text->IsRich());
    const auto show = [text, to = std::move(to), stops](float share) {
        // With stops 0, 4 and 9 a share of 0.5 picks index 1 and shows four bytes; the last stop
        // needs the full share of 1.
        const std::size_t length = stops[FloorToInt(Clamp01(share) * static_cast<float>(stops.size() - 1))];
        if (text->GetText() != std::string_view(to).substr(0, length)) text->SetText(to.substr(0, length));
    };
    return TweenValue(text, 0.0f, 1, seconds, show).SetEase(Ease::Linear);
}

}  // namespace Engine
