#pragma once

#include <string>

namespace Lurewick::Application {

/// Starts the game in the present Runtime, with the data folder and the settings as they stand.
void Start(const std::string& firstScene = "Logo");

}  // namespace Lurewick::Application
