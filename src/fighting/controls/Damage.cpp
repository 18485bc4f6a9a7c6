/*
 * Shows a number of the fight on a pooled object and gives the object back afterwards.
 * GetTemplateName names the template for a kind of damage, and PlayAndDespawn fills in the texts
 * of such an object and starts its flight. It returns to the pool through OnCompleteDespawn, or by
 * a delayed despawn if it has no animator.
 */
#include "fighting/controls/Damage.h"

#include "BaseFrame/Utility/TemplatePoolSystem.h"
#include "fighting/controls/ControlKit.h"

namespace Lurewick::Fighting {

DESCRIBE(Damage, Component) {
    BIND(_value);
    BIND_OPTIONAL(_addValue, _tweenAnimation);
    HANDLERS(OnCompleteDespawn);
}

const char* Damage::GetTemplateName(DamageType type) {
    switch (type) {
        case DamageType::Additive: return "particle_additive_damage";
        case DamageType::Critical: return "particle_critical_damage";
        case DamageType::Strike: return "particle_strike_damage";
        case DamageType::RestoreHp: return "particle_restore_hp";
        case DamageType::Miss: return "particle_miss_damage";
        case DamageType::Skill_TripleHit: return "particle_skill_triplehit_damage";
        case DamageType::Option: return "particle_option_damage";
        default: return "particle_normal_damage";
    }
}

void Damage::PlayAndDespawn(int value, DamageType type, int addValue) {
    const char* prefix = type == DamageType::RestoreHp ? "+" : "";
    _value->SetText(type == DamageType::Miss ? "MISS" : Format("{0}{1}", prefix, value));
    // The label is switched both ways, so a reused object does not keep showing an earlier bonus.
    if (_addValue) {
        _addValue->SetActive(addValue > 0);
        _addValue->SetText(Format("+{0}", addValue));
    }
    // With no animator there is no clip to wait for, so the pool gets the object back after a
    // fixed delay.
    if (!_tweenAnimation) return Resolve<TemplatePoolSystem>().Despawn(ParticlePool, GetTransform(), 1);

    // Blows that come quickly would hide each other.
    Vector3 jitter{0};
    if (type == DamageType::Critical || type == DamageType::Strike) {
        jitter = {Random::Range(-10.0f, 10.0f), Random::Range(-15.0f, 15.0f), 0};
    } else if (type == DamageType::Skill_TripleHit) {
        jitter = {Random::Range(-50.0f, 50.0f), Random::Range(-20.0f, 30.0f), 0};
    }
    // The offset is added to where the object stands, so it must be placed before this call. A
    // triple hit scatters up to 50 sideways, a critical one up to 10.
    GetTransform()->SetLocalPosition(GetTransform()->LocalPosition() + jitter);
    _tweenAnimation->Play("Fly");
}

void Damage::OnCompleteDespawn() { Resolve<TemplatePoolSystem>().Despawn(ParticlePool, GetTransform()); }

}  // namespace Lurewick::Fighting
