/*
 * Turns each decoded game request into an answer, and runs all work on the world one transaction
 * at a time. Answer deals with version checks, maintenance and logins, and passes the rest to
 * Apply, which authenticates the cookie, runs the rule and keeps its answer for a resend. The
 * store is used through Transact, whose mutex is not recursive, so work must not call Transact
 * again. Exceptions roll the transaction back first and become error bodies in Answer.
 */
#include "server/frame/GameService.h"

#include <fmt/format.h>

#include "engine/core/Crypto.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "server/frame/Logins.h"
#include "server/rules/Cast.h"

namespace Lurewick::Server {
namespace {

namespace Crypto = Engine::Crypto;
using enum SERVER_ERROR;

// Runs while `store` is being initialized, so the folder exists before the database is opened in
// it.
std::filesystem::path DatabaseIn(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    return folder / "server.db";
}

std::string Failure(SERVER_ERROR code) { return Engine::ToJson(ResponseBodyBase{Engine::ToInt(code)}); }

/// With no required version set, whichever version asks is the right one.
std::string CheckVersion(std::string_view body) {
    const auto req = Rules::ReadRequest<VersionCheckPacket::Req>(body);
    const std::string required = Engine::Settings::GetString("server.required_version");
    VersionCheckPacket::Res res;
    res.version = required.empty() ? req.version_string : required;
    res.build_num = req.build_num;
    return Engine::ToJson(res);
}

/// The same for every attempt of one request.
std::string DigestWithoutRetryCount(const PurePacket& request, int retryCount) {
    // With a count of 2, {"a":1,"retry_count":2} is hashed as {"a":1,}, which need not be valid
    // JSON. The counter is found only in this spelling, without a space; otherwise the body is
    // hashed whole. The packet id is hashed as well, so equal bodies of different packets differ.
    std::string body = request.packet_data;
    const std::string counter = fmt::format(R"("retry_count":{})", retryCount);
    if (const size_t start = body.find(counter); start != std::string::npos) body.erase(start, counter.size());
    return Crypto::ToHex(Crypto::Sha256(fmt::format("{} {}", request.packet_id, body)));
}

}  // namespace

GameService::GameService(const std::filesystem::path& dataFolder, bool development, std::optional<DateTime> clock)
    : store(DatabaseIn(dataFolder)), development(development) {
    if (clock) {
        Transact([&](World& world) {
            // Now() already includes the stored offset, so the difference is added to it: with an
            // offset of 100 and a clock that reads five minutes too early, it becomes 400.
            world.Get<Arrangements>().clock_offset_seconds += (*clock - world.Now()).Ticks() / TimeSpan::TicksPerSecond;
        });
    }
    // A second transaction, because a World keeps the time it was made with and this one must see
    // the clock just set.
    Transact([](World& world) {
        world.Founded();
        Cast::Assemble(world);
    });
}

void GameService::Transact(const std::function<void(World&)>& work) {
    const std::scoped_lock lock(mutex);
    store.Begin();
    try {
        int64_t seconds = (DateTime::UtcNow() + Calendar::Zone).Ticks() / TimeSpan::TicksPerSecond;
        // A short-lived World reads the offset first, since the real one needs its time when it is
        // made.
        if (development) seconds += World(store, {}).Peek<Arrangements>().clock_offset_seconds;
        // Whole seconds, as dates are stored and sent.
        World world(store, DateTime(seconds * TimeSpan::TicksPerSecond));
        work(world);
        world.Save();
        store.Commit();
    } catch (...) {
        store.Rollback();
        throw;
    }
}

GameService::Reply GameService::Answer(const PurePacket& request, std::string_view cookie) {
    try {
        // Comes before the maintenance check, so the game can ask for the version during
        // maintenance too.
        if (request.packet_id == VersionCheckPacket::Id) return {CheckVersion(request.packet_data)};
        Require(!Engine::Settings::GetBool("server.maintenance"), MAINTENANCE);
        if (request.packet_id == LoginPacket::Id) return LogIn(request.packet_data);
        return {Apply(request, cookie)};
    } catch (const Refusal& refusal) {
        return {Failure(refusal.code)};
    } catch (const std::exception& error) {
        Engine::Log::Error(fmt::format("Packet {} failed: {}", request.packet_id, error.what()));
        return {Failure(SYSTEM_ERROR)};
    }
}

GameService::Reply GameService::LogIn(std::string_view body) {
    const auto req = Rules::ReadRequest<LoginPacket::Req>(body);
    Reply reply;
    // The reply is filled in here but returned only after the commit, so no cookie is handed out
    // for a session that was not stored. A refused command for new accounts undoes the new account
    // as well.
    Transact([&](World& world) {
        const auto [player, cookie, isNew] = Logins::LogIn(world, req);
        if (development) {
            auto& arrangements = world.Get<Arrangements>();
            arrangements.latest_login = player.Serial();
            if (isNew) {
                for (const std::string& command : arrangements.new_account_commands) Rules::RunCommand(player, command);
            }
        }
        LoginPacket::Res res;
        res.user_sn = player.Serial();
        res.platform_user_id = std::to_string(player.Serial());
        // The game puts this into web addresses, so it must not be the session's secret.
        res.platform_user_token = Crypto::NewUuid();
        reply = {Engine::ToJson(res), cookie};
    });
    return reply;
}

std::string GameService::Apply(const PurePacket& request, std::string_view cookie) {
    const int retryCount = Rules::ReadRequest<RequestBodyBase>(request.packet_data).retry_count;
    const std::string digest = DigestWithoutRetryCount(request, retryCount);
    const Rules::Handler rule = Rules::Find(request.packet_id);
    // Kept outside the transaction because it is needed after the rollback: a refusal undoes
    // whatever the first transaction wrote, so clearing the last request takes another. It stays
    // empty when the cookie or the packet id was refused, and the last request is then left alone.
    std::optional<int64_t> sender;
    std::string answer;
    try {
        Transact([&](World& world) {
            const Player player = Logins::Authenticate(world, cookie);
            Require(rule && (development || request.packet_id != CheatPacket::Id), INVALID_REQUEST);
            sender = player.Serial();
            // The attempts of one request count upwards; a count that does not rise belongs to a later request.
            const auto& last = player.Peek<LastRequest>();
            // After a request stored with count 0, the same digest with count 1 gets the stored
            // answer, while count 0 again is applied as a new request.
            const bool isResend = last.digest == digest && retryCount > last.retry_count;
            answer = isResend ? last.answer : rule(player, request.packet_data);
            // Stored for a resend too, so that the next attempt is measured against the latest
            // count.
            player.Get<LastRequest>() = {digest, retryCount, answer};
        });
    } catch (const Refusal&) {
        // The game has moved on from the request before this one, so nothing may be taken for its resend any more.
        if (sender) Transact([&](World& world) { world.Get<LastRequest>(*sender) = {}; });
        throw;
    }
    return answer;
}

}  // namespace Lurewick::Server
