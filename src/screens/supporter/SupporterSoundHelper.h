#pragma once

#include <string>

#include "MasterData/Enums.h"
#include "kit/Sounds.h"

namespace Lurewick {

/// Which voice a supporter speaks with on each occasion.
class SupporterSoundHelper {
public:
    using SupporterType = MasterData::SupporterType;

    // Names of sound groups, for main characters and pros at the levels 1 to 10.
    static std::string GetSelectSoundResourceName(SupporterType type, int level);
    static std::string GetRelationshipUpgradeSoundResourceName(SupporterType type, int level);

    // These throw for anybody but a main character.
    static Voice GetEquipmentUpgradeFirstSelectVoice(SupporterType type);
    static Voice GetEquipmentEvolutionSuccessVoice(SupporterType type);
    static Voice GetEquipmentUpgradeSuccessVoice(SupporterType type);
    static Voice GetEquipmentEvolutionFailVoice(SupporterType type);
    static Voice GetHomeNpcPortraitReactionVoice(SupporterType type);

    // These give None for a supporter without such a line.
    static Voice GetSupporterGetVoice(SupporterType type);
    static Voice GetSupporterDetailPopupOpenVoice(SupporterType type);
    static Voice GetBroadcastWinnerVoice(SupporterType type);
};

}  // namespace Lurewick
