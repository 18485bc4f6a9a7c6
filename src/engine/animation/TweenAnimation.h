#pragma once

#include <optional>

#include "engine/reactive/Observable.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {

/// A tween that a template sets up on its element, which may carry several:
///
///     <with:tween animate="Scale" from="0.6" to="1" duration="0.3" ease="OutBack" tweenId="Entry"/>
///
/// `from` and `to` each default to the element's own value; with `relative` both are offsets from it. For a punch or
/// a shake, `to` is the strength. Move is the anchored position of a UI element. Fade takes the element's canvas group,
/// else its graphic, else adds a group. Further attributes: delay, loops (-1 for ever), loopType, vibrato, elasticity,
/// unscaled, autoPlay (starts over whenever it is enabled), onComplete (a handler's name).
class TweenAnimation : public Component {
    COMPONENT(TweenAnimation);

public:
    NESTED_ENUM(Kind, Move, Rotate, Scale, Fade, Color, Fill, PunchPosition, PunchRotation, PunchScale, ShakePosition,
                ShakeRotation, ShakeScale);

    /// Its tween, made anew after a kill. It stays after completing.
    Tween GetTween();
    void Restart();
    void Rewind();

    // These reach every tween animation of the element.
    void DOPlayAll();
    void DOPauseAll();
    void DORestartAll();
    void DORestartAllByIdEx(std::string_view id);
    void DORewindAll();
    void DOPlayForwardsAll();
    void DOPlayBackwardsAll();
    void DOCompleteAll();
    void DOKillAll();

    Signal Completed;
    std::string tweenId;
    float duration = 0.3f;
    float delay = 0;

protected:
    void OnEnable() override;

private:
    TweenChannel Channel() const;
    Vector4 Read(const std::string& text, Vector4 own) const;
    Tween Create();
    template <class Command>
    void ForAll(Command command);

    Kind _animate = Kind::Scale;
    std::string _from, _to;
    Ease _ease = Ease::OutQuad;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    int _vibrato = 10;
    float _elasticity = 1;
    bool _relative = false, _unscaled = false, _autoPlay = false;
    std::string _onComplete;

    Tween _tween;
    /// The element's value before any of its tween animations changed it.
    std::optional<Vector4> _own;
};

}  // namespace Engine
