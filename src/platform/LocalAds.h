#pragma once

#include "engine/reactive/Observable.h"

namespace Platform {

/// The advertisement network's stand-in: one rewarded video, which loads while the device has a network and plays as a
/// short panel that can be finished or skipped.
class LocalRewardedVideo {
public:
    static LocalRewardedVideo& Instance();

    Engine::Signal OnLoaded;
    Engine::Signal OnFailedToLoad;
    /// Comes before OnClosed, and only when the video was watched to its end.
    Engine::Signal OnRewarded;
    Engine::Signal OnClosed;

    bool IsLoaded() const { return loaded; }
    /// Answers a moment later.
    void Load();
    /// Uses up the loaded video; without one, nothing happens.
    void Show();

private:
    bool loaded = false;
};

}  // namespace Platform
