#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "net/packet/records/Envelope.h"
#include "server/frame/Store.h"
#include "server/frame/World.h"

namespace Lurewick::Server {

/// The game server without its sockets: each request is one transaction over the world. Safe from any thread.
class GameService {
public:
    struct Reply {
        std::string body;    ///< the JSON of the answer
        std::string cookie;  ///< set by a login
    };

    /// The master tables must be loaded. Only with `development` are cheats answered, and can the clock be set.
    GameService(const std::filesystem::path& dataFolder, bool development, std::optional<DateTime> clock = {});

    Reply Answer(const Packet::PurePacket& request, std::string_view cookie);

    /// Runs `work` alone. Its changes are stored when this returns; when it throws, none are.
    void Transact(const std::function<void(World&)>& work);

    bool IsDevelopment() const { return development; }

private:
    Reply LogIn(std::string_view body);
    std::string Apply(const Packet::PurePacket& request, std::string_view cookie);

    std::mutex mutex;
    Store store;
    bool development;
};

/// What tests have arranged on a server in development mode. It outlasts a restart.
struct Arrangements {
    static constexpr std::string_view Kind = "arrangements";
    int64_t clock_offset_seconds = 0;
    std::vector<std::string> new_account_commands;
    int64_t latest_login = 0;
    FIELDS(clock_offset_seconds, new_account_commands, latest_login);
};

}  // namespace Lurewick::Server
