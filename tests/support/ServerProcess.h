#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace Testing {

/// The real lurewick-server, in a process and a data folder of its own, on a free port. Failures throw.
///
///     ServerProcess server;
///     Engine::Settings::Set("management.url", server.Url());
///     server.PrepareNewAccounts({"skip_tutorial", "currency,WhitePearl,500", "clear_rounds,5"});
///
/// The commands that prepare an account are listed in server/README.md.
class ServerProcess {
public:
    struct Options {
        /// Without it the server has none of the controls below.
        bool development = true;
        int seed = 1;
        /// The time, in UTC+9, at which a new world's clock starts; by default the real one. Keeps a test away from
        /// the turn of the day.
        std::optional<Engine::DateTime> clock;
        /// The port of a server that another process runs: this one starts, stops and moves the battles of none.
        std::optional<int> attachTo;
        /// A folder of tables that the server reads in place of the game's.
        std::optional<std::filesystem::path> tables;
        /// Settings that the server lays over config/local.json.
        std::optional<std::filesystem::path> config;
    };

    ServerProcess() : ServerProcess(Options{}) {}
    explicit ServerProcess(Options options);
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess();

    /// "http://127.0.0.1:PORT", the management host. It stays the same over restarts.
    std::string Url() const;
    std::string GameUrl() const { return Url() + "/game"; }
    const std::filesystem::path& DataFolder() const { return folder; }

    /// Ends the process at once, with SIGKILL.
    void Kill();
    /// Asks the process to end, and gives its exit status.
    int Stop();
    /// Starts it again, with its data, its clock and the commands for new accounts as they were.
    void Start();

    /// Runs the commands on every account that is made from now on, before its login is answered.
    void PrepareNewAccounts(const std::vector<std::string>& commands);
    /// Runs the commands on an account: by default the one that logged in last.
    void Prepare(const std::vector<std::string>& commands, int64_t userSerial = 0);

    /// In whole seconds. The game's clock is the test's to move.
    void AdvanceClock(Engine::TimeSpan span);
    /// Moves the clock of queue and matches, in steps of 50 ms. From the first call on nothing else moves it.
    void AdvanceBattles(int milliseconds);
    /// In UTC+9.
    Engine::DateTime Now();

    /// Sets "server.maintenance", ".maintenance_time", ".required_version", ".match_seconds" or
    /// ".match_fishless_bites" (casts answered without fish), until a restart.
    void Set(const std::string& setting, const std::string& value);
    /// The next request with that id is answered with the error code, and not applied. Several calls queue up.
    void RefuseNext(int packetId, int errorCode);
    /// The next request with that id waits this long, in real time.
    void DelayNext(int packetId, int milliseconds);
    /// The ids of the game requests received since the last call, in order.
    std::vector<int> TakeRequests();

private:
    std::string Control(const std::string& name, const std::vector<std::string>& lines = {});
    int End(int signal);

    Options options;
    std::filesystem::path folder;
    int process = 0;
    int port = 0;
};

}  // namespace Testing
