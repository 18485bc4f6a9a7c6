#pragma once

#include <functional>

#include "engine/async/Cancellation.h"

namespace Lurewick {

/// Shows an advertisement with the music stopped, then runs `reward`. When there is none to show, the player is told so
/// and has the reward all the same.
void WatchAdFor(Engine::CancellationToken token, std::function<void()> reward);

}  // namespace Lurewick
