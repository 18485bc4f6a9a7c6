#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Lurewick::Server {

class BattleServer;
class GameService;

/// What tests can do to a server in development mode. tests/support/ServerProcess.h is the other end.
class DevControls {
public:
    DevControls(GameService& service, BattleServer& battles) : service(service), battles(battles) {}

    /// Runs one control, whose arguments are the lines of `body`, and gives its answer. Throws when it cannot.
    std::string Run(const std::string& control, const std::string& body);

    /// Notes a game request and holds it for any delay arranged. Gives the answer when a refusal was arranged.
    std::optional<std::string> Intercept(int packetId);

private:
    /// For the next request with one packet id.
    struct Mishap {
        /// One for each of the next requests.
        std::vector<int> errorCodes;
        int delayMilliseconds = 0;
    };

    void Prepare(int64_t serial, const std::vector<std::string>& commands);

    GameService& service;
    BattleServer& battles;
    std::mutex mutex;
    std::map<int, Mishap> mishaps;
    std::vector<int> requests;
};

}  // namespace Lurewick::Server
