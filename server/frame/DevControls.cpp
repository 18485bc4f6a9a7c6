/*
 * Carries out the commands with which tests steer a running server, and applies the delays and
 * refusals they arrange to game requests. Run changes the stored world through the service's
 * transactions, or fills the in-memory notes that Intercept uses up request by request. One mutex
 * guards those notes. Run holds it while it waits for the service's own lock, so work given to
 * Transact must not call back into this class.
 */
#include "server/frame/DevControls.h"

#include <fmt/format.h>

#include <thread>

#include "engine/core/Settings.h"
#include "engine/core/Text.h"
#include "server/battle/BattleServer.h"
#include "server/frame/GameService.h"
#include "server/frame/Rules.h"

namespace Lurewick::Server {

std::string DevControls::Run(const std::string& control, const std::string& body) {
    using Engine::ParseInt;
    using Engine::ParseLong;
    const std::vector<std::string> lines = Engine::Split(body, '\n', Engine::SplitOptions::RemoveEmpty);
    const std::scoped_lock lock(mutex);
    std::string answer;

    if (control == "advance_clock") {
        // The offset adds up: 3600 sent twice puts the clock two hours ahead.
        service.Transact([&](World& world) { world.Get<Arrangements>().clock_offset_seconds += ParseInt(body); });
    } else if (control == "advance_battles") {
        battles.AdvanceClock(std::chrono::milliseconds(ParseInt(body)));
    } else if (control == "now") {
        service.Transact([&](World& world) { answer = world.Now().ToIsoString(); });
    } else if (control == "prepare_new_accounts") {
        service.Transact([&](World& world) { world.Get<Arrangements>().new_account_commands = lines; });
    } else if (control == "prepare") {
        // The first line is the serial and the rest are commands; an empty body makes at() throw.
        const int64_t serial = ParseLong(lines.at(0));
        Prepare(serial, {lines.begin() + 1, lines.end()});
    } else if (control == "set") {
        // Split has dropped empty lines, so a missing second line is how a setting is emptied.
        Engine::Settings::Set(lines.at(0), lines.size() > 1 ? lines[1] : "");
    } else if (control == "refuse_next") {
        mishaps[ParseInt(lines.at(0))].errorCodes.push_back(ParseInt(lines.at(1)));
    } else if (control == "delay_next") {
        mishaps[ParseInt(lines.at(0))].delayMilliseconds = ParseInt(lines.at(1));
    } else if (control == "take_requests") {
        answer = Engine::ToJson(std::exchange(requests, {}));
    } else {
        throw std::invalid_argument("There is no control called " + control);
    }
    return answer;
}

void DevControls::Prepare(int64_t serial, const std::vector<std::string>& commands) {
    service.Transact([&](World& world) {
        const Player player(world, serial != 0 ? serial : world.Peek<Arrangements>().latest_login);
        if (!world.HasPlayer(player.Serial())) throw std::invalid_argument("There is no such account to prepare");
        for (const std::string& command : commands) {
            try {
                Rules::RunCommand(player, command);
            } catch (const Refusal& refusal) {
                // Leaving by an exception rolls the transaction back: when the third command is
                // refused, the first two are undone too.
                throw std::invalid_argument(
                    fmt::format("'{}' was refused: {}", command, Engine::EnumName(refusal.code)));
            }
        }
    });
}

std::optional<std::string> DevControls::Intercept(int packetId) {
    constexpr size_t MostRequestsNoted = 10'000;
    Mishap mishap;
    {
        const std::scoped_lock lock(mutex);
        if (requests.size() < MostRequestsNoted) requests.push_back(packetId);
        // Taking the whole entry out uses up the delay, and only the remaining codes are put back.
        // With codes 5 and 7 and a delay of 200, the first request waits 200 ms and gets 5, the
        // second gets 7 at once, and the third goes through.
        if (const auto arranged = mishaps.extract(packetId)) mishap = arranged.mapped();
        if (mishap.errorCodes.size() > 1) {
            mishaps[packetId].errorCodes.assign(mishap.errorCodes.begin() + 1, mishap.errorCodes.end());
        }
    }
    // The lock is released by now, so a delayed request does not hold up the others.
    std::this_thread::sleep_for(std::chrono::milliseconds(mishap.delayMilliseconds));
    if (mishap.errorCodes.empty()) return std::nullopt;
    return Engine::ToJson(ResponseBodyBase{mishap.errorCodes.front()});
}

}  // namespace Lurewick::Server
