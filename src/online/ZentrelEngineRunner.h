#pragma once

#include "BaseFrame/Utility/Singleton.h"
#include "net/zentrel/realtime/client/FrameRunner.h"

namespace Zentrel::Realtime::Client {

/// Gives realtime clients the game's frames, pauses and end, and gives the framework the game's log.
class ZentrelEngineRunner : public BaseFrame::ComponentSingleton<ZentrelEngineRunner> {
    COMPONENT(ZentrelEngineRunner);

public:
    const std::shared_ptr<FrameRunner> Frames = std::make_shared<FrameRunner>();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override { Frames->ApplicationPaused.Raise(paused); }
    void OnApplicationQuit() override { Frames->ApplicationQuit.Raise(); }
    void OnDestroy() override;

private:
    Event<>::Subscription _info = 0, _warnings = 0, _errors = 0;
};

}  // namespace Zentrel::Realtime::Client
