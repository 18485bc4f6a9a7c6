#pragma once

#include <optional>
#include <string>

/// The web pages that the game opens.
namespace Lurewick::Server::Portal {

/// From content/portal: the page in the language if there is one (refunds.ja.html), else in English (refunds.html).
std::optional<std::string> Page(const std::string& name, const std::string& language = {});
/// The chance of each grade in each of the shop's gear draws.
std::string DrawRates(const std::string& language);

}  // namespace Lurewick::Server::Portal
