#pragma once

#include "BaseFrame/Views/ViewController.h"

namespace Engine {
class Animator;
class Image;
class Text;
}  // namespace Engine

namespace Lurewick::MasterData {
struct Fish;
}

namespace Lurewick::Fighting {

/// The panel that opens a round with its goal fish. Each mode's subclass adds the conditions.
class FightingChallengeController : public SubViewController {
    COMPONENT(FightingChallengeController);

public:
    const MasterData::Fish* TargetFish = nullptr;

protected:
    void OnPush(Parameters parameters) override;
    void OnShow() override;
    void OnPop() override;

    virtual void SetTargetFish() = 0;
    /// Shows the goal fish.
    virtual void SetMissionTarget();

private:
    Ref<Image> fishImage;
    Ref<Text> fishNameLabel;
    Ref<Animator> tweenAnimation;
};

}  // namespace Lurewick::Fighting
