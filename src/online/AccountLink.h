#pragma once

#include "engine/async/Task.h"

/// Links the account on this device to the player's account with the platform's games service.
namespace Lurewick::AccountLink {

/// Signs in to the games service under the hard network guard and, when that succeeds, links the account and starts
/// the game again at the title, whatever the server answers. False, with the guard ended, when the sign-in fails.
Engine::Task<bool> SignInAndLinkAsync();
/// Asks a guest whether to link an account first (the message "SSE000049"). On Ok the selected music stops while the
/// player signs in as above, and plays again if the sign-in fails.
Engine::Task<> OfferToGuestAsync();

}  // namespace Lurewick::AccountLink
