#pragma once

#include "net/zentrel/realtime/RtService.h"

/// The framework's own service: group membership and the orderly end of a connection.
namespace Zentrel::Realtime::RealtimeEngine {

inline constexpr const char* QualifiedServiceName = "ZentrelRealtimeCore.RealtimeEngine";

struct GroupMemberJoinedArgs : RtRpcArgs<GroupMemberJoinedArgs> {
    FlexField<1, FlexKind::Int32> memberId;
    FlexField<2, FlexKind::Int32> groupId;
    FlexField<3, FlexKind::Int32> memberCount;
    FlexField<4, FlexKind::Bytes> userData;
    RPC_ARGS(GroupMemberJoinedArgs, memberId, groupId, memberCount, userData);
};

struct GroupMemberLeftArgs : RtRpcArgs<GroupMemberLeftArgs> {
    FlexField<1, FlexKind::Int32> memberId;
    FlexField<2, FlexKind::Int32> groupId;
    FlexField<3, FlexKind::Int32> memberCount;
    RPC_ARGS(GroupMemberLeftArgs, memberId, groupId, memberCount);
};

struct ShutdownTcpArgs : RtRpcArgs<ShutdownTcpArgs> {
    FlexField<1, FlexKind::Bytes> comment;
    RPC_ARGS(ShutdownTcpArgs, comment);
};

struct ReportClientCoreLogsToServerArgs : RtRpcArgs<ReportClientCoreLogsToServerArgs> {
    FlexField<1, FlexKind::String> message;
    RPC_ARGS(ReportClientCoreLogsToServerArgs, message);
};

using ShutdownTcpAckArgs = RtRpcEmptyArgs;
using ShutdownTcpHandshakeArgs = RtRpcEmptyArgs;
using RequestSelfClosingToClientArgs = RtRpcEmptyArgs;

// clang-format off
#define REALTIME_ENGINE_METHODS(C2S_METHOD, S2C_METHOD)      \
    S2C_METHOD(S2C, GroupMemberJoined, 0x6D8702AA)           \
    S2C_METHOD(S2C, GroupMemberLeft, 0x9079ED15)             \
    C2S_METHOD(C2S, ShutdownTcp, 0x2B88A55B)                 \
    S2C_METHOD(S2C, ShutdownTcpAck, 0x5AE55729)              \
    C2S_METHOD(C2S, ShutdownTcpHandshake, 0x37745EDA)        \
    S2C_METHOD(S2C, RequestSelfClosingToClient, 0x72969BF8)  \
    C2S_METHOD(C2S, ReportClientCoreLogsToServer, 0x38953109)
#define REALTIME_ENGINE_NONE(...)
#define REALTIME_ENGINE_ALL(METHOD) REALTIME_ENGINE_METHODS(METHOD, METHOD)
#define REALTIME_ENGINE_C2S(METHOD) REALTIME_ENGINE_METHODS(METHOD, REALTIME_ENGINE_NONE)
#define REALTIME_ENGINE_S2C(METHOD) REALTIME_ENGINE_METHODS(REALTIME_ENGINE_NONE, METHOD)
// clang-format on

RPC_SERVICE(REALTIME_ENGINE_ALL)

// A client's ends, and a server's.
RPC_PROXY(ProxyC2S, REALTIME_ENGINE_C2S);
RPC_STUB(StubS2C, REALTIME_ENGINE_S2C);
RPC_PROXY(ProxyS2C, REALTIME_ENGINE_S2C);
RPC_STUB(StubC2S, REALTIME_ENGINE_C2S);

}  // namespace Zentrel::Realtime::RealtimeEngine
