#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace Lurewick::Server {

class GameService;

/// The TCP side of the server: it gathers waiting games into matches of four and runs them. Safe from any thread.
class BattleServer {
public:
    explicit BattleServer(GameService& service);
    ~BattleServer();

    /// Starts to answer, on threads of its own, and gives the port; 0 asks for a free one.
    /// Throws std::runtime_error when the port is taken.
    int Start(const std::string& host, int port);

    /// For tests: from the first call on, the matches' clock moves only here, in steps of 50 ms.
    void AdvanceClock(std::chrono::milliseconds span);

private:
    class Hall;
    std::unique_ptr<Hall> hall;
};

}  // namespace Lurewick::Server
