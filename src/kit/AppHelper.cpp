/*
 * Small services around the application: quitting, opening web addresses taken from the settings,
 * and reading the build's version from a bundled JSON asset.
 */
#include "kit/AppHelper.h"

#include "engine/assets/Catalog.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Settings.h"
#include "engine/scene/Runtime.h"
#include "platform/Browser.h"
#include "platform/Device.h"

namespace Lurewick {

void AppHelper::Quit() { Runtime::Quit(); }

void AppHelper::OpenStorePage() {
    Platform::Browser::Open("market://details?id=" + std::string(Platform::ApplicationId));
}

// The two parts are joined as they are, so the path has to bring its own leading slash.
std::string AppHelper::Portal(const std::string& path) {
    const std::string portal = Settings::GetString("links.portal");
    return (portal.empty() ? Settings::GetString("management.url") : portal) + path;
}

// A value of "/help" becomes the portal's address followed by "/help". Anything else, even an
// empty value, is returned unchanged.
std::string AppHelper::Link(const std::string& setting) {
    const std::string link = Settings::GetString(setting);
    return link.starts_with('/') ? Portal(link) : link;
}

void AppHelper::OpenLink(const std::string& setting) { Platform::Browser::Open(Link(setting)); }

bool AppSettings::IsDevelopment() const { return Settings::GetBool("development"); }

// Parses the asset anew on each call. The catalog must hold "ProjectInformation", as the result is
// used without a check.
ProjectInformation ProjectInformation::Load() {
    return FromJson<ProjectInformation>(Catalog::Get<TextAsset>("ProjectInformation")->Text);
}

std::string ProjectInformation::GetDisplayVersion() const { return "Ver " + BundleVersion; }

std::string ProjectInformation::GetDisplayBuildVersion() const {
    return Format("Ver {0}_{1}", BundleVersion, BundleCode);
}

}  // namespace Lurewick
