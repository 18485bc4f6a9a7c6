#pragma once

#include <optional>
#include <string>

/// The web pages that the game opens.
namespace Lurewick::Server::Portal {

/// From content/portal, in the page's own translation where it has one.
std::optional<std::string> Page(const std::string& name, const std::string& language);
/// The chance of each grade in each of the shop's gear draws.
std::string DrawRates(const std::string& language);

}  // namespace Lurewick::Server::Portal
