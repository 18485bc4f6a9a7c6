#pragma once

#include "server/frame/Rules.h"

/// The computer-played anglers who fill rankings, friend lists and guest books. They are accounts like any other,
/// which nobody can log in to.
namespace Lurewick::Server::Cast {

/// Makes them, in a world that is new.
void Assemble(World& world);
/// From the least experienced to the most.
std::vector<Player> Members(World& world);

/// A newcomer's first friends, requests and guest-book entries.
void Welcome(Player player);

}  // namespace Lurewick::Server::Cast
