#pragma once

#include <functional>
#include <string>

#include "BaseFrame/Namespace.h"
#include "engine/async/Task.h"

/// What the title asks of the game server, one request at a time and in this order.
namespace Lurewick::StartupRequests {

struct Login {
    std::string uuid;
    std::string countryCode;
    /// Development only: start the account afresh.
    bool resetAccount = false;
};

/// Logs in, connects billing or restores a purchase, and fetches the user. It raises the network guard and leaves it
/// up. When the server refuses, it says so, returns to the title and ends as cancelled.
Task<> LoginGameServerAsync(Login login, CancellationToken token);
/// Refreshes every view model, then lowers the guard.
Task<> RequestPlayerDataAsync();
Task<> RequestMessagingTokenAsync();

}  // namespace Lurewick::StartupRequests
