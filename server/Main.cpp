/*
 * Runs a local game server until it is told to stop. Command line values fill one set of options,
 * from which the settings, random seed and tables are prepared before the service, the battle
 * server and the HTTP front are built on one another. The main thread then sleeps until a stop
 * signal comes, and leaving the scope takes the three down in reverse order.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <csignal>

#include "MasterData/TsvTableData.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "server/battle/BattleServer.h"
#include "server/frame/GameService.h"
#include "server/frame/HttpFront.h"

namespace {

using namespace Lurewick;

struct Options {
    std::string data = Engine::Files::UserDataFolder("lurewick-server");
    std::string tables = Engine::Files::ProjectRoot() / "content" / "tables";
    std::string config;
    std::string host = "127.0.0.1";
    int port = 17610;
    int battlePort = 0;
    bool development = false;
    std::optional<uint64_t> seed;
    std::string clock;
};

/// Blocked before any thread starts, so that only the main thread, which waits for them, receives them.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Without this, writing to a connection that the other side has closed would end the process
    // instead of giving an error.
    std::signal(SIGPIPE, SIG_IGN);
    return signals;
}

void Serve(const Options& options) {
    const sigset_t stopSignals = BlockStopSignals();
    if (!options.config.empty()) Engine::Settings::Load(options.config);
    if (options.seed) Engine::Random::Seed(*options.seed);
    MasterData::TsvTableData::EnsureLoaded(options.tables);

    const auto clock = options.clock.empty() ? std::nullopt : std::optional(Engine::DateTime::Parse(options.clock));
    Server::GameService service(options.data, options.development, clock);
    Server::BattleServer battles(service);
    // The port is known only once the battle server listens, since 0 picks a free one. It is set
    // before the front starts, so that no request can come before it.
    Engine::Settings::Set("server.battle_port", std::to_string(battles.Start(options.host, options.battlePort)));
    Server::HttpFront front(service, battles);
    const int port = front.Start(options.host, options.port);
    fmt::print("listening on http://{}:{}\n", options.host, port);
    // Standard output to a pipe is buffered, and the line would otherwise stay there for as long
    // as the server waits.
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
}

}  // namespace

int main(int argc, char** argv) try {
    Options options;
    CLI::App app("The local server that Lurewick plays against.", "lurewick-server");
    app.add_option("--data", options.data, "Folder of the database")->capture_default_str();
    app.add_option("--tables", options.tables, "Folder of the game's tables")->check(CLI::ExistingDirectory);
    app.add_option("--config", options.config, "Settings to lay over config/local.json")->check(CLI::ExistingFile);
    app.add_option("--host", options.host, "Address to listen on")->capture_default_str();
    app.add_option("--port", options.port, "Port; 0 picks a free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--battle-port", options.battlePort, "Port for matches; by default a free one, which games are told")
        ->check(CLI::Range(0, 65535));
    app.add_flag("--dev", options.development, "Answer cheats, and let tests move the clock and prepare accounts");
    app.add_option("--clock", options.clock, "Set the clock, as yyyy-MM-ddTHH:mm:ss in UTC+9")->needs("--dev");
    app.add_option("--seed", options.seed, "Make the random draws repeatable");
    // Returns from main at once for --help or a bad argument, with the parser's own exit code.
    CLI11_PARSE(app, argc, argv);

    Serve(options);
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "lurewick-server: {}\n", error.what());
    return 1;
}
