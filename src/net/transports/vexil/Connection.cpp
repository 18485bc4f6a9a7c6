/*
 * Holds the state of a connection and raises the events of connections and listeners. The Invoke
 * methods take a record from its pool, fill it and pass it to the handlers through RaiseLogged,
 * which logs a standard exception instead of letting it reach the I/O thread. SetState and
 * WaitOnConnect share a lock and a condition variable, so one thread can wait for a change that
 * another makes.
 */
#include "net/transports/vexil/Connection.h"

#include "net/transports/io/Socket.h"
#include "net/zentrel/base/Logging.h"

namespace Vexil {
namespace {

/// Nobody on an I/O thread could catch a handler's error, and it must not end the loop that raised the event.
void RaiseLogged(const auto& event, auto& sender, auto& args) {
    try {
        event.Raise(sender, args);
    } catch (const std::exception& error) {
        Zentrel::CoreLogging::LogError("A handler of a connection's event failed: " + Zentrel::FullText(error));
    }
}

}  // namespace

NetworkEndPoint::NetworkEndPoint(const Zentrel::IPAddress& address, int port, Vexil::IPMode mode)
    : NetworkEndPoint(Zentrel::IPEndPoint{address, Zentrel::CheckedPort(port)}, mode) {}

// A snapshot: another thread may change the state as soon as the lock is released.
ConnectionState Connection::State() const {
    const std::scoped_lock guard(stateLock);
    return state;
}

void Connection::SetState(ConnectionState value) {
    const std::scoped_lock guard(stateLock);
    state = value;
    // Wakes all waiters, and each tests the state for itself.
    stateChanged.notify_all();
}

bool Connection::WaitOnConnect(int timeout) {
    std::unique_lock guard(stateLock);
    // Returns at once when already connected. Other changes, such as to Disconnecting, do not end
    // the wait: with 5000 it then lasts the full five seconds and gives false.
    return stateChanged.wait_for(guard, std::chrono::milliseconds(timeout),
                                 [this] { return state == ConnectionState::Connected; });
}

void Connection::InvokeConnected(std::exception_ptr error) {
    const auto args = ConnectedEventArgs::GetObject();
    // A recycled record still holds its last error, so the field is set on success too, to null.
    args->Exception = std::move(error);
    RaiseLogged(Connected, *this, *args);
}

void Connection::InvokeDataReceived(Zentrel::Bytes bytes, SendOption sendOption) {
    const auto args = DataReceivedEventArgs::GetObject();
    args->Bytes = std::move(bytes);
    // Both fields are overwritten, since a recycled record keeps the bytes and option of an
    // earlier message.
    args->SendOption = sendOption;
    RaiseLogged(DataReceived, *this, *args);
}

void Connection::InvokeDisconnected(std::exception_ptr error) {
    const auto args = DisconnectedEventArgs::GetObject();
    args->Exception = std::move(error);
    RaiseLogged(Disconnected, *this, *args);
}

void ConnectionListener::InvokeNewConnection(Zentrel::Bytes bytes, std::shared_ptr<Connection> connection) {
    const auto args = NewConnectionEventArgs::GetObject();
    args->HandshakeData = std::move(bytes);
    // The record shares ownership of the connection until it is recycled or destroyed. A handler
    // that wants to keep the connection needs its own shared_ptr.
    args->Connection = std::move(connection);
    RaiseLogged(NewConnection, *this, *args);
}

}  // namespace Vexil
