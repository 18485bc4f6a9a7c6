#pragma once

#include <string>

#include "BaseFrame/Namespace.h"
#include "engine/core/Fields.h"

namespace Lurewick {

namespace AppHelper {
void Quit();
/// Opens the game's page in the store.
void OpenStorePage();
/// A path on the publisher's portal, which is the management server unless the setting "links.portal" names another.
std::string Portal(const std::string& path);
/// The address in a setting such as "links.help". One that starts with "/" lies on the portal.
std::string Link(const std::string& setting);
/// Opens that address in the device's browser.
void OpenLink(const std::string& setting);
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
    FIELDS(BundleVersion, BundleCode);

    static ProjectInformation Load();
    std::string GetDisplayVersion() const;
    std::string GetDisplayBuildVersion() const;
    int GetVersionCode() const { return BundleCode; }
};

}  // namespace Lurewick
