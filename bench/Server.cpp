#include <benchmark/benchmark.h>

#include <thread>

#include "net/packet/records/EpisodePackets.h"
#include "net/packet/records/GearPackets.h"
#include "tests/server/WireClient.h"
#include "tests/support/ServerProcess.h"

namespace Lurewick::Packet {
namespace {

using Clock = std::chrono::steady_clock;
using Testing::WireClient;

constexpr int Accounts = 50;
constexpr int RoundsEach = 3;
constexpr int LandingsPerRound = 5;
constexpr int FirstRound = 10201011;
/// Far quicker than anybody fishes.
constexpr std::chrono::milliseconds Pause(100);

/// Times an account's requests, with a pause before each.
struct Stopwatch {
    void Time(const auto& request) {
        std::this_thread::sleep_for(Pause);
        const auto start = Clock::now();
        if (!request()) throw std::runtime_error("A request of the benchmark failed");
        milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }

    template <class P>
    void Send(const typename P::Req& req = {}) {
        Time([&] { return client.Send<P>(req).IsSuccess(); });
    }

    WireClient client;
    std::vector<double> milliseconds;
};

/// Runs `play` for all accounts at once, and reports the median request as the time.
void Measure(benchmark::State& state, void (*play)(Stopwatch&)) {
    Testing::ServerProcess server;
    server.PrepareNewAccounts({"skip_tutorial"});
    std::vector<Stopwatch> accounts;
    // Each from an address of its own, as players are: the server lets one address hold only a few connections.
    for (int account = 0; account < Accounts; ++account) {
        WireClient client(server.Url());
        client.From("127.0.0." + std::to_string(2 + account));
        accounts.emplace_back(std::move(client)).client.LogIn("device-" + std::to_string(account));
    }

    for (auto _ : state) {
        {
            std::vector<std::jthread> threads;
            for (Stopwatch& account : accounts) {
                threads.emplace_back(play, std::ref(account));
                std::this_thread::sleep_for(Pause / Accounts);
            }
        }
        std::vector<double> all;
        for (const Stopwatch& account : accounts)
            all.insert(all.end(), account.milliseconds.begin(), account.milliseconds.end());
        std::ranges::sort(all);
        state.SetIterationTime(all[all.size() / 2] / 1000);
        state.counters["p99_ms"] = all[all.size() * 99 / 100];
    }
}

/// The baseline: a page that needs neither the cipher nor the database.
void ServerPlainPage(benchmark::State& state) {
    Measure(state, [](Stopwatch& account) {
        for (int request = 0; request < 20; ++request)
            account.Time([&] { return account.client.Get("/Service/Check").status == 200; });
    });
}
BENCHMARK(ServerPlainPage)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

/// The budget is 5 ms.
void ServerFiftyAccountsPlaying(benchmark::State& state) {
    Measure(state, [](Stopwatch& account) {
        for (int round = 0; round < RoundsEach; ++round) {
            account.Send<EpisodeBeginPacket>({{}, FirstRound});
            for (int landing = 0; landing < LandingsPerRound; ++landing) {
                account.Send<EpisodeGetFishPacket>({{}, 0.1f});
                account.Send<EpisodeSuccessPacket>();
            }
            account.Send<EpisodeCompletePacket>({{}, true, true, true, true, true, 1});
            account.Send<GetGearDataPacket>();
        }
    });
}
BENCHMARK(ServerFiftyAccountsPlaying)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Lurewick::Packet
