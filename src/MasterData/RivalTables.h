#pragma once

#include "MasterData/BaseManager.h"

namespace Lurewick::MasterData {

/// How one rival fishes in the rounds of one AI group. Times are in seconds, chances in percent.
struct AiStatus : BaseTable {
    int Index = 0;
    int GroupId = 0;
    MasterData::SupporterType SupporterType{};
    int ReadyMin = 0;
    int ReadyMax = 0;
    int CastingMin = 0;
    int CastingMax = 0;
    int FightingMin = 0;
    int FightingMax = 0;
    int LandingProbMin = 0;
    int LandingProbMax = 0;
    int SkillGage = 0;
    int SkillCharge = 0;
    int SkillActiveProb1 = 0;
    int SkillActiveProb2 = 0;
    float BigFishRateMin = 0;
    float BigFishRateMax = 0;
    int SkillResist = 0;
    float BigFishRatePlus = 0;
    FIELDS(Index, GroupId, SupporterType, ReadyMin, ReadyMax, CastingMin, CastingMax, FightingMin, FightingMax,
           LandingProbMin, LandingProbMax, SkillGage, SkillCharge, SkillActiveProb1, SkillActiveProb2, BigFishRateMin,
           BigFishRateMax, SkillResist, BigFishRatePlus);

    static BaseManager<AiStatus> Manager;
};
using AiStatusManager = BaseManager<AiStatus>;

/// One line that a rival may speak at one moment.
struct AiActivation : BaseTable {
    int Index = 0;
    MasterData::ActiveCondition ActiveCondition{};
    int ActiveProb = 0;     ///< Percent; only the moment's first row counts.
    int ActiveSubProb = 0;  ///< The line's weight.
    int TextNumber = 0;
    int ImgNumber = 0;
    int DataNumber = 0;
    int Continuted = 0;
    int ContinutedProb = 0;
    MasterData::SupporterType SupporterType{};
    FIELDS(Index, ActiveCondition, ActiveProb, ActiveSubProb, TextNumber, ImgNumber, DataNumber, Continuted,
           ContinutedProb, SupporterType);

    static BaseManager<AiActivation> Manager;
};
using AiActivationManager = BaseManager<AiActivation>;

inline namespace Extension {
namespace TableExtension {

/// The first match, or null.
const AiStatus* GetItemBySupporter(const AiStatusManager& manager, SupporterType type);
/// The rival's row for a round's AI group. Null means that the rival stays idle.
const AiStatus* GetItemBySupporterGroup(const AiStatusManager& manager, SupporterType type, int groupId);
/// Empty means that the rival stays silent.
std::vector<const AiActivation*> GetItemsBySupporterCondition(const AiActivationManager& manager, SupporterType type,
                                                              ActiveCondition condition);

}  // namespace TableExtension
}  // namespace Extension

}  // namespace Lurewick::MasterData
