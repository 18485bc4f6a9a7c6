#pragma once

#include <optional>
#include <string>

#include "engine/core/DateTime.h"

namespace Lurewick::TreasureBoxTexts {

/// "60:00": the minutes run on past the hour.
std::string ToUnlockTimeString(int seconds);
/// In hours and minutes, and at least one minute; empty when no time is left.
std::string ToRemainTimeString(std::optional<Engine::TimeSpan> remainTime);

}  // namespace Lurewick::TreasureBoxTexts
