/*
 * Gathers connected games into matches and drives them in steps of fixed length. A link is first
 * tied to an account by its greeting, then queued by its enter request, and seated when a step
 * finds the queue full or its first entry has waited long enough. From then on its calls are
 * handed to the match that seats it, and its records for other players are checked before they are
 * relayed. Network calls and the clock thread take turns under one lock.
 */
#include "server/battle/BattleServer.h"

#include <fmt/format.h>

#include <condition_variable>
#include <list>
#include <map>
#include <thread>

#include "engine/core/Log.h"
#include "net/zentrel/realtime/RtStatus.h"
#include "server/battle/Match.h"
#include "server/frame/GameService.h"
#include "server/rules/Profiles.h"

namespace Lurewick::Server {
namespace {

using namespace std::chrono_literals;
using Context = const Zentrel::Realtime::RtRpcContext&;

constexpr Milliseconds Tick = 50ms;
/// How long the first in the queue waits for other games before the cast takes the free seats: long enough for two
/// people at one machine to start a match each.
constexpr Milliseconds WaitForPlayers = 10s;

}  // namespace

/// The queue and the running matches. All of it is guarded by the link server's lock.
class BattleServer::Hall {
public:
    explicit Hall(GameService& service);
    ~Hall();

    int Start(const std::string& host, int port);
    void AdvanceClock(Milliseconds span);

private:
    // `since` is read from the hall's own `now`, not from the wall clock, so the wait follows
    // AdvanceClock too.
    struct Waiting : Match::Entrant {
        Milliseconds since;
    };

    /// Passes a call on to its sender's match, whichever group the call itself names.
    template <class Named, class... Arguments>
    auto ToMatch(void (Match::*member)(LinkID, Arguments...)) {
        return [=, this](LinkID link, Context, Named, Arguments... arguments) {
            if (Match* match = MatchOf(link)) (match->*member)(link, arguments...);
        };
    }
    /// A player's record for the peers goes on only when the serial that it names is the sender's, and `overhear`,
    /// which gets the sender and the other fields, finds nothing wrong with it.
    auto FromPlayer(auto overhear) {
        // The serial is compared first, so `overhear` never acts on a record that names another
        // player.
        return [=, this](LinkID link, Context, int64_t serial, const auto&... fields) {
            if (IsOwnSerial(link, serial) && overhear(link, fields...)) links->PassOn();
        };
    }

    Match* MatchOf(LinkID link);
    int Greet(LinkID link, const Zentrel::Bytes& greeting);
    bool IsOwnSerial(LinkID link, int64_t serial);
    void Enter(LinkID link, int64_t serial, const std::string& nickname);
    void Refuse(LinkID link, SERVER_ERROR code);
    void Leave(LinkID link);
    void FormMatch();
    void Step();
    void KeepTime();

    GameService& service;
    // Shared, because the link server hands out weak pointers to itself.
    const std::shared_ptr<LinkServer> links = std::make_shared<LinkServer>();
    Quillon::ProxyS2C tell;
    Quillon::StubC2S requests;
    Quillon::StubC2C overheard;
    /// The account that each client's greeting named.
    std::map<LinkID, int64_t> accounts;
    std::vector<Waiting> queue;
    // A list, so that matches can be spliced in and others removed while each stays at its
    // address.
    std::list<Match> matches;

    Milliseconds now{};
    // Once set it stays set: KeepTime then only drops dead links and leaves the steps to
    // AdvanceClock.
    bool isClockManual = false;
    bool isStopping = false;
    std::condition_variable stopping;
    std::thread clock;
};

BattleServer::Hall::Hall(GameService& service) : service(service) {
    const auto ignore = [](auto&&...) {};
    requests.EnterFightingRequest = [this](LinkID link, Context, int64_t serial, const std::string& nickname,
                                           auto&&...) { Enter(link, serial, nickname); };
    requests.MatchingCompleteRequest = ignore;
    requests.ReadyCompleteRequest = ToMatch<int>(&Match::OnReady);
    requests.FishSpwanRequest = ToMatch<int>(&Match::OnCast);
    requests.FishCatchResultRequest = ToMatch<int>(&Match::OnCatchResult);

    // The answer is true even without a match, so the match does not decide whether these records
    // go on.
    const auto inMatch = [this](void (Match::*member)(LinkID)) {
        return [this, member](LinkID link, auto&&...) {
            if (Match* match = MatchOf(link)) (match->*member)(link);
            return true;
        };
    };
    const auto always = [](auto&&...) { return true; };
    overheard.AddUserData = [this](LinkID link, Context context, const std::string& json) {
        // The text goes on as it came, so it has to read alike everywhere: the reader refuses one with a key twice.
        const auto profile = Engine::TryFromJson<MatchUserData>(json);
        if (!profile)
            return Engine::Log::Warning(
                fmt::format("Link {} sent a profile that cannot be read, which goes no further", ToString(link)));
        // The serial comes from inside the profile here, so FromPlayer's handler is given it by
        // hand and called at once, while `json` is still alive.
        FromPlayer([this, &json](LinkID link) {
            if (Match* match = MatchOf(link)) match->OnProfile(link, json);
            return true;
        })(link, context, profile->userSn);
    };
    overheard.SetLoaded = FromPlayer(inMatch(&Match::OnLoaded));
    overheard.SetUseSkill = FromPlayer(inMatch(&Match::OnSkill));
    overheard.SetFightingState = FromPlayer(always);
    overheard.SetSkillPoint = FromPlayer(always);
    overheard.SetGoalFish = FromPlayer(always);
    overheard.SetSuccessFishData = FromPlayer([this](LinkID link, const std::string& fish) {
        Match* match = MatchOf(link);
        return match && match->TakeLanded(link, fish);
    });

    std::vector<Zentrel::RpcID> peerMethods;
    for (const Zentrel::Realtime::IRtRpcMethod* method : Quillon::AllMethods) {
        if (method->Type == Zentrel::Realtime::RtRpcMethodType::C2C) peerMethods.push_back(method->ID);
    }
    links->RelayOnly(peerMethods);
    links->OnGreeting = [this](LinkID link, const Zentrel::Bytes& greeting) { return Greet(link, greeting); };
    links->OnLeft = [this](LinkID link) { Leave(link); };
    links->BindProxy(tell);
    links->BindStub(requests);
    links->BindStub(overheard);
}

BattleServer::Hall::~Hall() {
    {
        // The flag changes under the lock, so KeepTime cannot miss it between its check and its
        // wait. The lock must be free again before the join, because KeepTime needs it to wake up
        // and leave.
        const std::scoped_lock guard(links->Lock);
        links->Stop();
        isStopping = true;
    }
    stopping.notify_all();
    if (clock.joinable()) clock.join();
}

int BattleServer::Hall::Start(const std::string& host, int port) try {
    const int listening = links->Start(host, port);
    // Started only once listening has worked; after a failure there is no thread, which is why the
    // destructor asks whether it is joinable.
    clock = std::thread([this] { KeepTime(); });
    return listening;
} catch (const Zentrel::Exception& error) {
    throw std::runtime_error(fmt::format("Cannot listen for matches on {}:{}. {}", host, port, error.what()));
}

// Matches that are over are skipped, since they stay in the list until a step removes them. The
// pointer holds only until then.
Match* BattleServer::Hall::MatchOf(LinkID link) {
    const auto found =
        std::ranges::find_if(matches, [&](const Match& match) { return !match.IsOver() && match.Seats(link); });
    return found == matches.end() ? nullptr : &*found;
}

/// The greeting is the entry key that the game server has just handed that account's game, with its login. Nothing else
/// lets a client in.
int BattleServer::Hall::Greet(LinkID link, const Zentrel::Bytes& greeting) try {
    service.Transact([&](World& world) {
        // The right side is evaluated first, so a key that is refused leaves no entry behind for
        // the link.
        accounts[link] =
            Matches::RedeemEntryKey(world, {reinterpret_cast<const char*>(greeting.data()), greeting.size()});
    });
    return 0;
} catch (const Refusal&) {
    return Zentrel::Realtime::RtStatusCodes::InvalidSessionKey;
} catch (const std::exception& error) {
    Engine::Log::Error(std::string("An entry key could not be checked: ") + error.what());
    return Zentrel::Realtime::RtStatusCodes::InvalidSessionKey;
}

bool BattleServer::Hall::IsOwnSerial(LinkID link, int64_t serial) {
    const auto account = accounts.find(link);
    if (account != accounts.end() && account->second == serial) return true;
    Engine::Log::Warning(fmt::format("Link {} spoke for player {}, which goes no further", ToString(link), serial));
    return false;
}

/// Only for the account that the link's greeting named, which has just made its start request.
void BattleServer::Hall::Enter(LinkID link, int64_t serial, const std::string& nickname) try {
    const auto account = accounts.find(link);
    Require(account != accounts.end() && account->second == serial, SERVER_ERROR::INVALID_REQUEST);
    Require(!MatchOf(link) && !FindBy(queue, &Waiting::link, link) && !FindBy(queue, &Waiting::serial, serial),
            SERVER_ERROR::INVALID_REQUEST);
    service.Transact([&](World& world) {
        Require(world.HasPlayer(serial) && Profiles::Of({world, serial}).nickname == nickname);
        Require(Matches::IsAdmitted({world, serial}), SERVER_ERROR::NOT_ENOUHG_COLA);
    });
    queue.push_back({{link, serial}, now});
    tell.EnterFightingResponse(link, static_cast<int>(link), 0, "");
} catch (const Refusal& refusal) {
    Refuse(link, refusal.code);
}

void BattleServer::Hall::Refuse(LinkID link, SERVER_ERROR code) {
    tell.EnterFightingResponse(link, static_cast<int>(link), Engine::ToInt(code), Engine::EnumName(code));
}

void BattleServer::Hall::Leave(LinkID link) {
    accounts.erase(link);
    std::erase_if(queue, [&](const Waiting& waiting) { return waiting.link == link; });
    if (Match* match = MatchOf(link)) match->OnLeft(link);
}

void BattleServer::Hall::FormMatch() {
    // A ticket may have gone during the wait. Each is tried first, so that its owner alone is refused.
    struct Undo {};
    std::vector<Match::Entrant> entrants;
    // Each pass removes the first in the queue, accepted or refused. With four seats and five
    // waiting, of whom the second has no ticket, the second is refused and the first, third,
    // fourth and fifth are seated.
    for (; !queue.empty() && entrants.size() < Match::SeatCount; queue.erase(queue.begin())) {
        try {
            service.Transact([&](World& world) {
                Matches::TakeTicket({world, queue.front().serial});
                throw Undo{};
            });
        } catch (const Undo&) {
            entrants.push_back(queue.front());
        } catch (const Refusal& refusal) {
            Refuse(queue.front().link, refusal.code);
        }
    }
    if (entrants.empty()) return;

    // Built apart from `matches`, so that a failure leaves no half-made match among them. The
    // entrants have already left the queue, so they are then refused, and Step logs the error.
    std::list<Match> formed;
    try {
        service.Transact(
            [&](World& world) { formed.emplace_back(Match::Venue{service, *links, tell, now}, world, entrants); });
    } catch (const std::exception&) {
        for (const Match::Entrant& entrant : entrants) Refuse(entrant.link, SERVER_ERROR::INVALID_REQUEST);
        throw;
    }
    // Announced only after the transaction has gone through, so no game hears of a match that
    // failed to form.
    formed.front().Announce();
    matches.splice(matches.end(), formed);
}

void BattleServer::Hall::Step() try {
    now += Tick;
    // The queue is in order of arrival, so the first has waited longest. One that enters at 1,000
    // ms gets its match at the latest in the step that brings `now` to 11,000 ms, 200 steps later.
    if (queue.size() >= Match::SeatCount || (!queue.empty() && now - queue.front().since >= WaitForPlayers))
        FormMatch();
    for (Match& match : matches) match.Update();
    matches.remove_if([](const Match& match) { return match.IsOver(); });
} catch (const std::exception& error) {
    // Caught here because an exception that left the clock thread would end the process; KeepTime
    // goes on with the next step.
    Engine::Log::Error(std::string("A match has run into trouble: ") + error.what());
}

void BattleServer::Hall::KeepTime() {
    std::unique_lock guard(links->Lock);
    // Waiting lets go of the lock, which is when network events get their turn. The next deadline
    // is counted from the last one, not from the present: if a step due at 50 ms ends at 170,
    // those due at 100 and 150 follow at once and the next waits for 200.
    for (auto next = std::chrono::steady_clock::now() + Tick;
         !stopping.wait_until(guard, next, [this] { return isStopping; }); next += Tick) {
        links->DropDeadLinks();
        if (!isClockManual) Step();
    }
}

void BattleServer::Hall::AdvanceClock(Milliseconds span) {
    const std::scoped_lock guard(links->Lock);
    isClockManual = true;
    // A remainder below one tick is not carried over: 120 ms makes two steps and drops 20 ms.
    for (; span >= Tick; span -= Tick) Step();
}

BattleServer::BattleServer(GameService& service) : hall(std::make_unique<Hall>(service)) {}
BattleServer::~BattleServer() = default;
int BattleServer::Start(const std::string& host, int port) { return hall->Start(host, port); }
void BattleServer::AdvanceClock(std::chrono::milliseconds span) { hall->AdvanceClock(span); }

}  // namespace Lurewick::Server
