#pragma once

#include <string>

#include "state/UserStatusModel.h"

/// What the training screens say about a stat.
namespace Lurewick::TrainingTexts {

inline constexpr int MaxLevel = 40;

std::string GetStatusDesc(MasterData::TrainingType type);
std::string GetStatusIconName(MasterData::TrainingType type);
/// "01:02:05", without whole days; a word for exactly 0.
std::string GetRemainTimeAsFormed(double seconds);
/// How long the stat's next training takes.
std::string GetTrainingTime(const PlayerStatusModel& model);

}  // namespace Lurewick::TrainingTexts
