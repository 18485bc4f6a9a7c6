#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/scene/GameObject.h"

namespace Engine {
class TrailRenderer;
}

namespace Lurewick {

/// One trail and its path. The path is the places of the elements `toPositions`, which are the trail's siblings.
class RoundTrailData : public Component {
    COMPONENT(RoundTrailData);

public:
    Ref<TrailRenderer> targetTrailRenderer;
    std::vector<Ref<Transform>> toPositions;
};

/// Leads trails along their paths together, rests, and starts over. No path may be shorter than the first.
class TrailEffectMover : public Component {
    COMPONENT(TrailEffectMover);

public:
    void Play();
    void Stop();
    void ActiveRenderer(bool active);

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnUpdate() override;
    void Rest();
    void Move();
    /// Between the point that is approached and the one before it.
    void Place(float share);
    void SetEmitting(bool emitting);

    std::vector<Ref<RoundTrailData>> roundTrailDatas;
    bool isAutoPlay = false;
    /// Seconds for one segment, and of rest.
    float playDuration = 1, loopDuration = 0;
    bool isStarted = false, isWaitLoop = false, isWaitLoopEnd = false;
    std::size_t positionArrayIdx = 1;
    float _nowPlayDuration = 0, _nowLoopDuration = 0;
};

}  // namespace Lurewick
