#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/scene/Component.h"

namespace Engine {
class Text;
}

namespace BaseFrame {

/// Counts a text towards a number, starting from halfway there. The format takes the number as {0}.
class TextNumberAnimation : public Component {
    COMPONENT(TextNumberAnimation);

public:
    /// On an inactive object the end value is shown at once.
    void PlayNumberAnimation(Text* targetText, int startValue, int endValue, std::string format, float duration);
    Task<> WaitPlayNumberAnimation(Text* targetText, int startValue, int endValue, std::string format, float duration);
    /// Jumps to the end value.
    void Finish() const { _workRoutine.Stop(); }

private:
    RoutineHandle _workRoutine;
};

/// Adds full stops to a text, one after the other, and starts over. Attributes: isAutoPlay, autoPlayAmount,
/// autoPlayDuration.
class TextDotAnimation : public Component {
    COMPONENT(TextDotAnimation);

public:
    /// `duration` is the time between two dots.
    void PlayNumberAnimation(Text* targetText, int amount, float duration);

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    void Stop();
    void ShowDots(int count);

    bool isAutoPlay = false;
    int autoPlayAmount = 3;
    float autoPlayDuration = 0.4f;
    Subscription _timer;
    Ref<Text> _targetText;
    std::string _baseString, _shownString;
};

}  // namespace BaseFrame
