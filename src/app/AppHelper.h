#pragma once

#include <string>

#include "BaseFrame/Namespace.h"

namespace Lurewick {

namespace AppHelper {
void Quit();
/// Opens the game's page in the store.
void OpenStorePage();
}  // namespace AppHelper

class AppSettings {
public:
    /// The setting "development": the development login and the cheat popup are offered.
    bool IsDevelopment() const;
};

/// The version of this build.
struct ProjectInformation {
    std::string BundleVersion;
    int BundleCode = 1;

    static ProjectInformation Load();
    std::string GetDisplayVersion() const;
    std::string GetDisplayBuildVersion() const;
    int GetVersionCode() const { return BundleCode; }
};

}  // namespace Lurewick
