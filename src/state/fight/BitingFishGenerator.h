#pragma once

#include "MasterData/Enums.h"
#include "state/fight/BiteFishInfo.h"
#include "state/fight/FightingTypes.h"

namespace Lurewick::MasterData {
struct AiStatus;
struct EpisodeRound;
}  // namespace Lurewick::MasterData

/// Turns the server's answer into fighting stats, and rolls the rivals' fish locally. An unknown species throws.
namespace Lurewick::Fighting::BitingFishGenerator {

using FishSizeData = Packet::Common::FishSizeData;

/// The big-fish bonus of a cast.
float GetBitFishRate(CastingDecisionResult castingDecision);

BiteFishPtr CreateFish(const MasterData::EpisodeRound* episodeRound, const FishSizeData& size, int targetFishIndex);
BiteFishPtr CreateFishByCooperate(const FishSizeData& size, int targetFishIndex);
BiteFishPtr CreateFishByTournament(const FishSizeData& size, int targetFishIndex);
/// Its stats follow the weakest skill value in the match, not its species.
BiteFishPtr CreateFishByMatch(const FishSizeData& size, int targetFishIndex, float minSkillValue);

/// A computer rival's next catch.
BiteFishPtr CreateFish(const MasterData::EpisodeRound* episodeRound, const MasterData::AiStatus* status,
                       int successCount);
/// For the test scenes, which have no server.
BiteFishPtr CreateFish(int fishIndex, CastingDecisionResult castingDecision, MasterData::FishType equipmentType);

float CalculateLength(const MasterData::Fish* fish, float bigFishRate, MasterData::FishType equipmentType);
float CalculateWeight(const MasterData::Fish* fish, float length);
float CalculateTypeWeight(const MasterData::Fish* fish, MasterData::FishType equipmentType);

}  // namespace Lurewick::Fighting::BitingFishGenerator
