#pragma once

#include "net/zentrel/realtime/RtRpc.h"

namespace Zentrel::Realtime {

namespace RealtimeEngine {
struct ProxyC2S;
}

class NullRtCoreLogger : public IRtCoreLogger {
public:
    static const std::shared_ptr<NullRtCoreLogger>& DefaultInstance();
    void Log(const std::string&) override {}
};

/// Writes to the EngineDebugLog.
class DefaultEngineRtCoreLogger : public IRtCoreLogger {
public:
    void Log(const std::string& message) override;
};

namespace Internal {

/// Passes each line on, and sends it to the server too.
class RemoteCoreLogger : public IRtCoreLogger {
public:
    RemoteCoreLogger(std::shared_ptr<IRtCoreLogger> inner, RealtimeEngine::ProxyC2S* proxy);
    void Log(const std::string& message) override;

private:
    std::shared_ptr<IRtCoreLogger> _inner;
    RealtimeEngine::ProxyC2S* _proxy;
};

}  // namespace Internal

/// One line for each step of a call.
class LineRtRpcTracker : public IRtRpcTracker {
public:
    void TrackCalledFromStub(LinkID remoteID, const RtRpcContext& context, const IGeneratedStruct& args) override;
    void TrackBeforeRpcInvocation(LinkID remoteID, const RtRpcContext& context) override;
    void TrackAfterRpcInvocation(LinkID remoteID, const RtRpcContext& context) override;
    void TrackSendByProxy(LinkID sendTo, const IRtRpcMethod& method, const RtRpcCallOptions& callOptions,
                          const IGeneratedStruct& args) override;

protected:
    virtual void WriteLine(const std::string& line) = 0;
};

class DefaultConsoleRtRpcTracker : public LineRtRpcTracker {
    void WriteLine(const std::string& line) override;
};

class DefaultEngineRtRpcTracker : public LineRtRpcTracker {
    void WriteLine(const std::string& line) override;
};

}  // namespace Zentrel::Realtime
