#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/core/Enum.h"

namespace Lurewick {

NAMED_ENUM(FightingMode, Broadcast, ContinuityFishing, Match, Duel, Tutorial, Cooperation, Tournament);
NAMED_ENUM(FightingState, Null, Entry, Ready, Casting, Hooking, Play, Landing, Success, Failure, Result);
NAMED_ENUM(CastingDecisionResult, None, Normal, Nice, Perfect);
NAMED_ENUM(FightingFailureType, Null, LowTension, HighTension, LineBreakToEscape);
/// How the last cast ended.
NAMED_ENUM(FromReadyState, Entry, Fail, Success);
NAMED_ENUM(FishStatus, Normal = 1, Irritation, Angry, Confusion, Tired, Burning, Jump);
NAMED_ENUM(DamageType, Normal, Additive, Critical, Strike, RestoreHp, Miss, Skill_TripleHit, Option);

/// Published on the broker for every number that flies from the fish.
struct DamageMessage {
    int Value = 0;
    DamageType Type{};
    int AddValue = 0;
};

/// In these modes an MC's skill strengthens the player's own side instead of hitting the rivals.
constexpr bool McSkillsAreBuffs(FightingMode mode) {
    return mode == FightingMode::Cooperation || mode == FightingMode::Tournament;
}

/// In these modes the time is everybody's, and so cannot be paused.
constexpr bool SharesTheClock(FightingMode mode) {
    return mode == FightingMode::Match || mode == FightingMode::Tournament;
}

}  // namespace Lurewick
