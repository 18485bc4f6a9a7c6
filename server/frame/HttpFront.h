#pragma once

#include <memory>
#include <string>

namespace Lurewick::Server {

class BattleServer;
class GameService;

/// The HTTP side of the server: game requests, the management pages and, in development mode, the controls for tests.
class HttpFront {
public:
    HttpFront(GameService& service, BattleServer& battles);
    ~HttpFront();

    /// Starts to answer, on threads of its own, and gives the port; 0 asks for a free one.
    /// Throws std::runtime_error when the port is taken.
    int Start(const std::string& host, int port);

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace Lurewick::Server
