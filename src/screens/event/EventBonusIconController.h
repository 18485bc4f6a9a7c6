#pragma once

#include "BaseFrame/Namespace.h"
#include "MasterData/Enums.h"
#include "engine/scene/Component.h"

namespace Engine {
class ParticleSystem;
}  // namespace Engine

namespace Lurewick {

/// `<eventBonus>`: the badge of a running bonus event, from x1.5 to x3, with a sparkle while one shows.
class EventBonusIconController : public Component {
    COMPONENT(EventBonusIconController);

public:
    void SetBonusObj(MasterData::HomeEventType type);
    /// For an event with several factors, the one at that position.
    void SetBonusObj(MasterData::HomeEventType type, int stringIndex);
    void DisableBonusObj() { ShowFactor({}); }

private:
    void ShowFactor(std::string_view factor);

    std::vector<Ref<GameObject>> bonusObjs;
    Ref<ParticleSystem> particle;
};

}  // namespace Lurewick
