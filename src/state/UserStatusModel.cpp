/*
 * Keeps a user's five stats as base, additional and total amounts: the constructor sets the base,
 * and CalculateTotalStatus adds AdditionalStatusAmount to it, so it has to run again after that
 * map changes.
 */
#include "state/UserStatusModel.h"

namespace Lurewick {

using namespace MasterData;

UserStatusModel::UserStatusModel(int health, int strength, int dexterity, int charm, int luck)
    : _baseStatusAmount{{OptionType::HealthIncrease, health},
                        {OptionType::StrengthIncrease, strength},
                        {OptionType::DexterityIncrease, dexterity},
                        {OptionType::CharmIncrease, charm},
                        {OptionType::LuckIncrease, luck}} {
    for (const OptionType type : _baseStatusAmount.Keys()) {
        AdditionalStatusAmount[type] = 0;
        _totalStatusAmount[type] = 0;
    }
}

void UserStatusModel::CalculateTotalStatus() {
    // Walks the base types only, so an additional amount of another type stays out of the totals;
    // base 10 with additional 3 gives 13.
    for (const auto& [type, base] : _baseStatusAmount) _totalStatusAmount[type] = base + GetAdditionalStatusValue(type);
}

}  // namespace Lurewick
