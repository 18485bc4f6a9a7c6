/*
 * Forwards engine updates to the shared FrameRunner and, from OnCreate to OnDestroy, routes the
 * framework's three log channels into the engine log at the matching level.
 */
#include "online/ZentrelEngineRunner.h"

#include "engine/async/Time.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentType.h"
#include "net/zentrel/base/Logging.h"

namespace Zentrel::Realtime::Client {

DESCRIBE(ZentrelEngineRunner, ComponentSingletonBase) {}

void ZentrelEngineRunner::OnCreate() {
    ComponentSingleton::OnCreate();
    EngineDebugLog& log = EngineDebugLog::Instance();
    // The ids are kept because OnDestroy needs them to take these same handlers off a log that is
    // reached through its own singleton.
    _info = log.Log.Subscribe(Engine::Log::Info);
    _warnings = log.LogWarning.Subscribe(Engine::Log::Warning);
    _errors = log.LogError.Subscribe(Engine::Log::Error);
}

void ZentrelEngineRunner::OnUpdate() { Frames->Update(Engine::Time::Delta(), Engine::Time::UnscaledDelta()); }

void ZentrelEngineRunner::OnDestroy() {
    EngineDebugLog& log = EngineDebugLog::Instance();
    log.Log.Unsubscribe(_info);
    log.LogWarning.Unsubscribe(_warnings);
    log.LogError.Unsubscribe(_errors);
}

}  // namespace Zentrel::Realtime::Client
