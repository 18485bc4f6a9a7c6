#pragma once

#include "net/zentrel/realtime/RtHostCore.h"

namespace Zentrel::Realtime::Client {

/// Times are in milliseconds.
struct RtClientOptions : RtHostOptions {
    int ConnectionTimeout = 10000;
    int HeartbeatInterval = 32;
    Bytes GreetingData;
    Bytes PingPayload;
    bool DisablePing = false;
};

class RtDisconnectOptions {
public:
    static const RtDisconnectOptions& DefaultOptions() {
        static const RtDisconnectOptions defaults = RtDisconnectOptions().Freeze();
        return defaults;
    }

    /// In milliseconds; with 0 or less the socket is just closed.
    int GracefulDisconnectTimeout() const { return _gracefulDisconnectTimeout; }
    RtDisconnectOptions& SetGracefulDisconnectTimeout(int value) { return Set(_gracefulDisconnectTimeout, value); }
    const Bytes& Comment() const { return _comment; }
    RtDisconnectOptions& SetComment(Bytes value) { return Set(_comment, std::move(value)); }
    bool SuppressDisconnectedEvent() const { return _suppressDisconnectedEvent; }
    RtDisconnectOptions& SetSuppressDisconnectedEvent(bool value) { return Set(_suppressDisconnectedEvent, value); }

    /// From now on the setters throw.
    RtDisconnectOptions& Freeze() {
        _isFrozen = true;
        return *this;
    }

private:
    template <class T>
    RtDisconnectOptions& Set(T& field, T value) {
        PreValidations::CheckState(!_isFrozen, "The value cannot be changed.");
        field = std::move(value);
        return *this;
    }

    int _gracefulDisconnectTimeout = 5000;
    Bytes _comment;
    bool _suppressDisconnectedEvent = false;
    bool _isFrozen = false;
};

class IRtClientEventListener : public IRtHostCoreEventListener {
public:
    /// Also reports a connection's first failure, even long after it was established.
    virtual void ConnectedToServer(const RtStatus& status, const Bytes& reply) = 0;
    /// The server has closed the link, or the link has broken.
    virtual void DisconnectedFromServer(const RtStatus& status) = 0;
    virtual void GroupMemberJoined(LinkID memberID, LinkID groupID, int memberCount, const Bytes& userData) = 0;
    virtual void GroupMemberLeft(LinkID memberID, LinkID groupID, int memberCount) = 0;
    virtual void SynchronizeServerTime() = 0;
};

/// The listener's operations, one by one.
struct RtClientEventCallbacks : RtHostCoreEventCallbacks {
    std::function<void(const RtStatus&, const Bytes&)> ConnectedToServer;
    std::function<void(const RtStatus&)> DisconnectedFromServer;
    std::function<void(LinkID, LinkID, int, const Bytes&)> GroupMemberJoined;
    std::function<void(LinkID, LinkID, int)> GroupMemberLeft;
    std::function<void()> SynchronizeServerTime;
};

}  // namespace Zentrel::Realtime::Client
