#include "net/zentrel/realtime/RtLogging.h"

#include <fmt/format.h>

#include "net/zentrel/base/Logging.h"
#include "net/zentrel/realtime/RealtimeEngine.h"

namespace Zentrel::Realtime {

void RtHostOptions::UseDefaultEngineRpcTracker() { RpcTracker = std::make_shared<DefaultEngineRtRpcTracker>(); }
void RtHostOptions::UseDefaultConsoleRpcTracker() { RpcTracker = std::make_shared<DefaultConsoleRtRpcTracker>(); }
void RtHostOptions::UseDefaultEngineCoreLogger() { CoreLogger = std::make_shared<DefaultEngineRtCoreLogger>(); }

const std::shared_ptr<NullRtCoreLogger>& NullRtCoreLogger::DefaultInstance() {
    static const auto instance = std::make_shared<NullRtCoreLogger>();
    return instance;
}

void DefaultEngineRtCoreLogger::Log(const std::string& message) {
    EngineDebugLog::Instance().Log.Raise("[RTCORE] " + message);
}

Internal::RemoteCoreLogger::RemoteCoreLogger(std::shared_ptr<IRtCoreLogger> inner, RealtimeEngine::ProxyC2S* proxy)
    : _inner(PreValidations::CheckNotNull(std::move(inner), "inner")),
      _proxy(PreValidations::CheckNotNull(proxy, "proxy")) {}

void Internal::RemoteCoreLogger::Log(const std::string& message) {
    _inner->Log(message);
    _proxy->ReportClientCoreLogsToServer(LinkID::Server, message);
}

void LineRtRpcTracker::TrackCalledFromStub(LinkID remoteID, const RtRpcContext& context, const IGeneratedStruct& args) {
    WriteLine(fmt::format(R"([RPC 처리] : {{"remoteID":{},"context":{},"args":{},"payloadLength":{}}})",
                          ToString(remoteID), context.ToString(), args.ToStringCore(true), args.GetByteLength()));
}

void LineRtRpcTracker::TrackBeforeRpcInvocation(LinkID remoteID, const RtRpcContext& context) {
    WriteLine(fmt::format(R"([RPC 받음] : {{"remoteID":{},"context":{}}})", ToString(remoteID), context.ToString()));
}

void LineRtRpcTracker::TrackAfterRpcInvocation(LinkID remoteID, const RtRpcContext& context) {
    WriteLine(fmt::format(R"([RPC 완료] : {{"remoteID":{}, "context":{}}})", ToString(remoteID), context.ToString()));
}

void LineRtRpcTracker::TrackSendByProxy(LinkID sendTo, const IRtRpcMethod& method, const RtRpcCallOptions& callOptions,
                                        const IGeneratedStruct& args) {
    WriteLine(fmt::format(R"([RPC 보냄] : {{"sendTo":{},"method":{},"callOptions":{},"args":{},"payloadLength":{}}})",
                          ToString(sendTo), method.ToString(), callOptions.ToString(), args.ToStringCore(true),
                          args.GetByteLength()));
}

void DefaultConsoleRtRpcTracker::WriteLine(const std::string& line) {
    fmt::print("{}\n", line);
    std::fflush(stdout);
}

void DefaultEngineRtRpcTracker::WriteLine(const std::string& line) { EngineDebugLog::Instance().Log.Raise(line); }

}  // namespace Zentrel::Realtime
