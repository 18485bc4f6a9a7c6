#pragma once

#include <string>
#include <vector>

#include "engine/reactive/Observable.h"

namespace Platform {

/// The advertisement network's stand-in: one rewarded video, which loads while the device has a network and plays as a
/// short panel that can be finished or skipped. Like the real network, it serves nothing to an application or an ad
/// unit without an id, and marks its advertisements as tests on the test devices named in the request.
class LocalRewardedVideo {
public:
    /// What the ids hold until a build sets them.
    static constexpr const char* UnusedId = "unused";

    static LocalRewardedVideo& Instance();

    /// Before the first load.
    void Initialize(std::string appId);

    Engine::Signal OnLoaded;
    Engine::Signal OnFailedToLoad;
    /// Comes before OnClosed, and only when the video was watched to its end.
    Engine::Signal OnRewarded;
    Engine::Signal OnClosed;

    bool IsLoaded() const { return loaded; }
    /// Answers a moment later.
    void Load(std::string adUnitId, std::vector<std::string> testDeviceIds = {});
    /// Uses up the loaded video; without one, nothing happens.
    void Show();

private:
    std::string appId;
    bool loaded = false;
    bool isTest = false;
};

}  // namespace Platform
