#pragma once

#include "net/packet/records/AccountPackets.h"
#include "server/frame/Rules.h"

namespace Lurewick::Server {

/// The request that was last applied for a login. The protocol has no request ids, so this is how a resend is known.
struct LastRequest {
    static constexpr std::string_view Kind = "last_request";
    std::string digest;
    int retry_count = 0;
    std::string answer;
    FIELDS(digest, retry_count, answer);
};

/// Which account a device, a platform sign-in or a session cookie belongs to. Only digests of these are stored.
namespace Logins {

struct Admission {
    Player player;
    std::string cookie;
    bool isNew;
};

/// The form in which a secret is stored and looked up.
std::string Digest(std::string_view secret);

/// Finds or makes the account and opens its session, which ends the one before.
Admission LogIn(World& world, const LoginPacket::Req& req);
/// Refuses a cookie that is unknown, or that a later login has replaced.
Player Authenticate(World& world, std::string_view cookie);

}  // namespace Logins
}  // namespace Lurewick::Server
