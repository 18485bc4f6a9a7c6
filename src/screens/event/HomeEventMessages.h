#pragma once

#include "BaseFrame/Navigation/Parameters.h"
#include "engine/core/DateTime.h"
#include "kit/Screens.h"

// What the sheets of the event popup ask of it, and share.
namespace Lurewick {

struct HomeEventActiveBackKey {
    bool isActive = true;
};

/// Closes the popup and opens the page.
struct HomeEventShortcutActionMsg {
    Lurewick::Page Page{};
    BaseFrame::Parameters Param;
};

/// Shows a dish being cooked.
struct HomeEventFoodAttendanceMsg {
    std::string ImageName;
    float DirectionSeconds = 0;
};

/// "Until Thu 12/31".
std::string FormatEventEnd(Engine::DateTime end);
/// The time left of the episode rewards' event, "(2d 5h left)", "(5h left)" or, in the warning colour, "(59min)".
std::string FormatEpisodeRewardTimeLeft(Engine::TimeSpan left);

}  // namespace Lurewick
