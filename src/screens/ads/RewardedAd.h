#pragma once

#include <functional>

#include "engine/async/Cancellation.h"
#include "kit/Sounds.h"

namespace Lurewick {

/// How one screen watches a rewarded advertisement.
struct WatchAdOptions {
    /// The music that is silenced while the advertisement plays; None is the selected main character's.
    Bgm music = Bgm::None;
    /// Runs before the player is told that there was none to show.
    std::function<void()> beforeExplaining;
};

/// Shows an advertisement with the music stopped, then starts the music again and runs `reward`. When there is none to
/// show, the player is told so and has the reward all the same: it is not the player's fault.
void WatchAdFor(Engine::CancellationToken token, std::function<void()> reward, WatchAdOptions options = {});

}  // namespace Lurewick
