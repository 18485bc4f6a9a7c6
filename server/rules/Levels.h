#pragma once

#include "MasterData/AccountTables.h"
#include "server/frame/Rules.h"

/// The player's level and the five trained stats.
namespace Lurewick::Server::Levels {

int64_t TotalExp(Player player);
const Account* Row(Player player);
/// Pays for every level gained: gold, energy and stat points. The game adds the same by itself.
void AddExp(Player player, int amount);
/// Pays nothing.
void SetExp(Player player, int64_t total);

int Stat(Player player, TrainingType type);
void SetStat(Player player, TrainingType type, int level);
void AddStatPoints(Player player, int points);
UserParamData Params(Player player);

/// Fills the five `..._grade` fields that several records have.
void FillGrades(Player player, auto& record) {
    record.health_grade = Stat(player, TrainingType::Health);
    record.strength_grade = Stat(player, TrainingType::Strength);
    record.dexterity_grade = Stat(player, TrainingType::Dexterity);
    record.charm_grade = Stat(player, TrainingType::Charm);
    record.luck_grade = Stat(player, TrainingType::Luck);
}

}  // namespace Lurewick::Server::Levels
