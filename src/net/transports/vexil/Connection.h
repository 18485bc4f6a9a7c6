#pragma once

#include <any>
#include <condition_variable>
#include <deque>

#include "net/transports/vexil/ConnectionStatistics.h"
#include "net/zentrel/base/Errors.h"
#include "net/zentrel/base/Event.h"
#include "net/zentrel/realtime/RtMessageStream.h"

/// Whole messages over connections, told through events. Connections and listeners are held by shared_ptr. While they
/// receive or accept they also hold themselves, so they have to be closed.
namespace Vexil {

using Zentrel::Realtime::RtSendOnlySegments;

enum class ConnectionState { NotConnected, Connecting, Connected, Disconnecting };
enum class SendOption : uint8_t { None, Reliable, FragmentedReliable };
enum class IPMode { IPv4, IPv6 };

class VexilException : public Zentrel::Exception {
    using Exception::Exception;
};

struct ConnectionEndPoint {
    virtual ~ConnectionEndPoint() = default;
};

struct NetworkEndPoint : ConnectionEndPoint {
    explicit NetworkEndPoint(Zentrel::IPEndPoint endPoint, Vexil::IPMode mode = IPMode::IPv4)
        : EndPoint(endPoint), IPMode(mode) {}
    NetworkEndPoint(const Zentrel::IPAddress& address, int port, Vexil::IPMode mode = IPMode::IPv4);
    NetworkEndPoint(const std::string& ip, int port, Vexil::IPMode mode = IPMode::IPv4)
        : NetworkEndPoint(Zentrel::IPAddress::Parse(ip), port, mode) {}
    std::string ToString() const { return EndPoint.ToString(); }

    Zentrel::IPEndPoint EndPoint;
    Vexil::IPMode IPMode;
};

/// Free objects, the oldest first. Safe from any thread.
template <class T>
class ObjectPool {
public:
    explicit ObjectPool(std::function<std::shared_ptr<T>()> factory) : factory(std::move(factory)) {}

    std::shared_ptr<T> GetObject() {
        if (const std::scoped_lock guard(lock); !pool.empty()) {
            auto item = std::move(pool.front());
            pool.pop_front();
            return item;
        }
        return factory();
    }

    void PutObject(std::shared_ptr<T> item) {
        const std::scoped_lock guard(lock);
        pool.push_back(std::move(item));
    }

private:
    std::mutex lock;
    std::deque<std::shared_ptr<T>> pool;
    std::function<std::shared_ptr<T>()> factory;
};

class IRecyclable {
public:
    virtual ~IRecyclable() = default;
    /// Gives the object back to its pool, once. It must not be touched afterwards.
    virtual void Recycle() = 0;
};

/// The record of an event. The last handler that needs it may recycle it, and saves the next event an allocation.
template <class Derived>
class PooledEventArgs : public IRecyclable, public std::enable_shared_from_this<Derived> {
public:
    static std::shared_ptr<Derived> GetObject() { return Pool().GetObject(); }
    void Recycle() override { Pool().PutObject(this->shared_from_this()); }

private:
    static ObjectPool<Derived>& Pool() {
        static auto& pool =
            *new ObjectPool<Derived>([] { return std::make_shared<Derived>(); });  // I/O threads outlive statics.
        return pool;
    }
};

class Connection;

struct ConnectedEventArgs : PooledEventArgs<ConnectedEventArgs> {
    /// Null on success.
    std::exception_ptr Exception;
};

struct DataReceivedEventArgs : PooledEventArgs<DataReceivedEventArgs> {
    Zentrel::Bytes Bytes;
    Vexil::SendOption SendOption = SendOption::None;
};

struct DisconnectedEventArgs : PooledEventArgs<DisconnectedEventArgs> {
    /// Null when the other side closed in good order.
    std::exception_ptr Exception;
};

struct NewConnectionEventArgs : PooledEventArgs<NewConnectionEventArgs> {
    /// A pooled record must not keep a connection alive.
    void Recycle() override {
        Connection.reset();
        PooledEventArgs::Recycle();
    }

    Zentrel::Bytes HandshakeData;
    std::shared_ptr<Vexil::Connection> Connection;
};

/// Its events are raised on I/O threads.
class Connection {
public:
    virtual ~Connection() = default;

    virtual void Connect() = 0;
    virtual void Send(const RtSendOnlySegments& data, SendOption sendOption = SendOption::None) = 0;
    /// Closing from this side raises no event.
    virtual void Dispose() = 0;
    void Close() { Dispose(); }
    ConnectionState State() const;

    /// The user's own.
    std::any Context;
    Zentrel::Event<Connection&, ConnectedEventArgs&> Connected;
    Zentrel::Event<Connection&, DataReceivedEventArgs&> DataReceived;
    Zentrel::Event<Connection&, DisconnectedEventArgs&> Disconnected;
    std::shared_ptr<const ConnectionEndPoint> EndPoint;
    ConnectionStatistics Statistics;

protected:
    void SetState(ConnectionState value);
    /// Whether the connection is made within so many milliseconds.
    bool WaitOnConnect(int timeout);
    void InvokeConnected(std::exception_ptr error);
    void InvokeDataReceived(Zentrel::Bytes bytes, SendOption sendOption);
    void InvokeDisconnected(std::exception_ptr error);

private:
    mutable std::mutex stateLock;
    std::condition_variable stateChanged;
    ConnectionState state = ConnectionState::NotConnected;
};

class NetworkConnection : public Connection {
public:
    Zentrel::IPEndPoint RemoteEndPoint;
    Vexil::IPMode IPMode = IPMode::IPv4;
};

class ConnectionListener {
public:
    virtual ~ConnectionListener() = default;

    virtual void Start() = 0;
    virtual void Dispose() = 0;
    void Close() { Dispose(); }

    Zentrel::Event<ConnectionListener&, NewConnectionEventArgs&> NewConnection;

protected:
    void InvokeNewConnection(Zentrel::Bytes bytes, std::shared_ptr<Connection> connection);
};

class NetworkConnectionListener : public ConnectionListener {
public:
    /// After Start, with the port that the system chose for port 0.
    Zentrel::IPEndPoint EndPoint;
    Vexil::IPMode IPMode = IPMode::IPv4;
};

}  // namespace Vexil
