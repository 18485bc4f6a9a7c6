#pragma once

#include <functional>

#include "BaseFrame/Utility/Singleton.h"
#include "engine/tween/Tween.h"

namespace Lurewick::Fighting {

class FadeCover;

/// Covers and uncovers the whole screen. Use FadeController::Instance().
class FadeController : public ComponentSingleton<FadeController> {
    COMPONENT(FadeController);

public:
    /// The effects: an even veil, and a circle that closes on a point.
    static constexpr int FlashEffect = 18, IrisEffect = 26;
    static constexpr Ease FadeInCurve = Ease::InOutCubic, FadeOutCurve = Ease::OutSine;

    struct FadeConfiguration {
        int Index = FlashEffect;
        float Duration = 0;
        Engine::Color Color = Engine::Color::Clear();
        /// The point of the canvases that the effect closes on.
        Vector3 Position{0};
        Ease Curve = Ease::Linear;
        /// Started, and not waited for, when the fade has had its time.
        std::function<Task<>()> TermEvent;
    };

    FadeController() { _isPersistant = false; }

    /// In covers the screen and Out uncovers it. A cancelled fade starts no end event.
    Task<> DoFadeInAsync(FadeConfiguration configuration, CancellationToken token = {});
    Task<> DoFadeOutAsync(FadeConfiguration configuration, CancellationToken token = {});
    /// The same as routines, which a later fade stops if they run on this component.
    Routine DoFadeIn(FadeConfiguration configuration);
    Routine DoFadeOut(FadeConfiguration configuration);
    /// Throws std::out_of_range for an unknown effect.
    void ApplyConfiguration(const FadeConfiguration& configuration);

    /// From 0, uncovered, to 1.
    float Amount() const;

protected:
    void OnCreate() override;

private:
    Routine Run(FadeConfiguration configuration, float amount, CancellationToken token);

    Ref<FadeCover> _cover;
};

}  // namespace Lurewick::Fighting
