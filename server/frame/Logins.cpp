/*
 * Ties accounts to devices, platform sign-ins and session cookies by storing the digest of each as
 * a name that leads to the account's serial. LogIn finds or makes the account and opens a session;
 * later requests pass through Authenticate, which accepts only the newest session and notices the
 * first request of a game day. An account's Login record lists its session digests from oldest to
 * newest and must stay in step with the names in the store.
 */
#include "server/frame/Logins.h"

#include "engine/core/Crypto.h"
#include "engine/core/Text.h"
#include "server/frame/Store.h"
#include "server/rules/Profiles.h"

namespace Lurewick::Server {
namespace {

namespace Crypto = Engine::Crypto;
using enum SERVER_ERROR;

constexpr std::string_view DeviceName = "device";
constexpr std::string_view MarketName = "market";
constexpr std::string_view SessionName = "session";
constexpr size_t CookieBytes = 24;
/// How many sessions are remembered, so that a replaced one is told why it ended.
constexpr size_t RememberedSessions = 4;

struct Login {
    static constexpr std::string_view Kind = "login";
    bool linked = false;                ///< to a platform sign-in
    std::vector<std::string> sessions;  ///< the last one is open
    int day = 0;                        ///< of the latest request
    FIELDS(linked, sessions, day);
};

// An empty secret finds nothing; otherwise all requests that lack one would share the same digest.
std::optional<int64_t> Find(World& world, std::string_view kind, std::string_view secret) {
    return secret.empty() ? std::nullopt : world.Names().FindName(kind, Logins::Digest(secret));
}

void Link(Player player, std::string_view marketUid) {
    player.Get<Login>().linked = true;
    player.GetWorld().Names().SetName(MarketName, Logins::Digest(marketUid), player.Serial());
}

/// A new sign-in takes over the device's guest account, but never an account that is another sign-in's.
std::optional<int64_t> FindAccount(World& world, const LoginPacket::Req& req) {
    if (const auto signedIn = Find(world, MarketName, req.market_uid)) return signedIn;
    const auto onDevice = Find(world, DeviceName, req.device_uid);
    // If the device's account 7 is not linked, an unknown sign-in gets 7, and LogIn links it. Once
    // 7 is linked, another unknown sign-in gets nothing, and LogIn makes a new account. Without a
    // sign-in the device still opens 7.
    if (onDevice && !req.market_uid.empty() && world.Peek<Login>(*onDevice).linked) return std::nullopt;
    return onDevice;
}

std::string OpenSession(Player player) {
    Store& names = player.GetWorld().Names();
    auto& sessions = player.Get<Login>().sessions;
    if (sessions.size() >= RememberedSessions) {
        // The digest is the name's key, so the name goes before the list entry. From then on that
        // cookie is unknown and is refused as ended, no longer as replaced.
        names.EraseName(SessionName, sessions.front());
        sessions.erase(sessions.begin());
    }
    const std::string cookie = Crypto::ToHex(Crypto::RandomBytes(CookieBytes));
    sessions.push_back(Logins::Digest(cookie));
    names.SetName(SessionName, sessions.back(), player.Serial());
    // Otherwise the first request of this session could be taken for a resend from the one before.
    player.Get<LastRequest>() = {};
    return cookie;
}

}  // namespace

std::string Logins::Digest(std::string_view secret) { return Crypto::ToHex(Crypto::Sha256(secret)); }

Logins::Admission Logins::LogIn(World& world, const LoginPacket::Req& req) {
    Require(!req.device_uid.empty() || !req.market_uid.empty(), INVALID_REQUEST);
    const auto known = FindAccount(world, req);
    const Player player = known ? Player(world, *known) : world.AddPlayer();
    if (!known) Profiles::Create(player);

    if (!req.market_uid.empty()) Link(player, req.market_uid);
    // A device keeps its first account: if it belongs to 7 and a sign-in opens 9 on it, a later
    // login without the sign-in still opens 7.
    if (!req.device_uid.empty() && !Find(world, DeviceName, req.device_uid))
        world.Names().SetName(DeviceName, Logins::Digest(req.device_uid), player.Serial());
    Profiles::NoteLogin(player, req.country);
    return {player, OpenSession(player), !known};
}

Player Logins::Authenticate(World& world, std::string_view cookie) {
    const auto owner = Find(world, SessionName, cookie);
    Require(owner.has_value(), USER_SESSION_END);
    const Player player(world, *owner);
    // The list is not empty here, since OpenSession adds an entry along with each name and a reset
    // keeps the list.
    Require(player.Peek<Login>().sessions.back() == Logins::Digest(cookie), OTHER_CONNECTION_DETECTED);

    // Any other day counts, an earlier one too. If the request is refused later in the same
    // transaction, the day is rolled back with it and the next request raises the moment again.
    if (const int today = Calendar::Day(world.Now()); player.Peek<Login>().day != today) {
        player.Get<Login>().day = today;
        Rules::Raise(Moment::NewDay, player);
    }
    return player;
}

RULE(UserLinkPacket) {
    Require(!req.market_uid.empty(), NOT_LINK_USER);
    // An account is linked once and a sign-in belongs to one account; both are checked before Link
    // writes anything.
    Require(!player.Peek<Login>().linked, ALREADY_USER_LINK);
    Require(!Find(player.GetWorld(), MarketName, req.market_uid), ALREADY_PLATFORM_USER_LINK);
    Link(player, req.market_uid);
}

// The account stays the device's and the session stays open; everything else starts again.
COMMAND(reset_user) {
    // A copy, because the record itself is wiped below. Day 0 makes the next request raise NewDay
    // again.
    Login login = player.Peek<Login>();
    login.day = 0;
    // Raised before the wipe, while the account's data is still there to be read.
    Rules::Raise(Moment::Reset, player);
    player.GetWorld().Wipe(player.Serial());
    player.Get<Login>() = login;
    Profiles::Create(player);
}

}  // namespace Lurewick::Server
