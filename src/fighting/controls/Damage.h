#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/scene/GameObject.h"
#include "state/fight/FightingTypes.h"

namespace Engine {
class Animator;
class Text;
}  // namespace Engine

namespace Lurewick::Fighting {

/// The pool of the fight's short-lived effects.
inline constexpr const char* ParticlePool = "Particle";

/// A number that flies from the fish and then goes back to its pool.
class Damage : public Component {
    COMPONENT(Damage);

public:
    static const char* GetTemplateName(DamageType type);

    void PlayAndDespawn(int value, DamageType type, int addValue);
    void OnCompleteDespawn();

private:
    Ref<Text> _value, _addValue;
    Ref<Animator> _tweenAnimation;
};

}  // namespace Lurewick::Fighting
