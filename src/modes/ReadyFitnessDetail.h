#pragma once

#include "modes/tickets/Tickets.h"

namespace Lurewick {

/// `<fitnessFacts>`: how the player's skill value and rod measure up to a round.
class ReadyFitnessDetail : public Component {
    COMPONENT(ReadyFitnessDetail);

public:
    /// Answers what to warn of; the wrong rod comes before too little skill.
    ReadyPageAlertState Show(int goalFishIndex, int requiredSkillValue);
    static std::string WarningText(ReadyPageAlertState alert);

private:
    static constexpr const char* NotEnoughSkillValueStringKey = "SUI000550";
    static constexpr const char* DifferentEquippedFishTypeGearStringKey = "SUI000551";

    Ref<Text> featureText, skillValueLabel;
    Ref<GameObject> sameFishTypeObj, differentFishTypeObj, easySkillValueObj, difficultSkillValueObj;
};

}  // namespace Lurewick
