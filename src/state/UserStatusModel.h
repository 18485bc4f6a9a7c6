#pragma once

#include <vector>

#include "engine/core/OrderedMap.h"
#include "state/ItemModel.h"
#include "state/Model.h"

namespace Lurewick {

/// One trainable stat of the player.
struct PlayerStatusModel {
    int Level = 0;
    MasterData::TrainingType TrainingType{};
};

/// The computed status of the player or of another user.
class UserStatusModel : public Model {
public:
    /// Always holds the five stats: health, strength, dexterity, charm, luck.
    using StatAmounts = Engine::OrderedMap<MasterData::OptionType, int>;

    UserStatusModel() : UserStatusModel(0, 0, 0, 0, 0) {}
    UserStatusModel(int health, int strength, int dexterity, int charm, int luck);

    void CalculateTotalStatus();

    // Each is 0 for a type that it does not hold.
    int GetBaseStatusValue(MasterData::OptionType type) const { return _baseStatusAmount.GetOr(type); }
    int GetAdditionalStatusValue(MasterData::OptionType type) const { return AdditionalStatusAmount.GetOr(type); }
    int GetTotalStatusValue(MasterData::OptionType type) const { return _totalStatusAmount.GetOr(type); }
    float GetDetailStatusValue(MasterData::OptionType type) const { return DetailStatusAmount.GetOr(type); }

    float SkillValue = 0;                ///< The user's overall strength.
    StatAmounts AdditionalStatusAmount;  ///< From supporters and gear options.
    GearStats BaseGearStatus;
    GearStats AdditionalGearStatus;
    GearStats TotalGearStatus;
    Engine::OrderedMap<MasterData::OptionType, float> DetailStatusAmount;
    std::vector<int> OptionIndexes;  ///< The Option rows behind DetailStatusAmount.

private:
    StatAmounts _baseStatusAmount;
    StatAmounts _totalStatusAmount;
};

}  // namespace Lurewick
