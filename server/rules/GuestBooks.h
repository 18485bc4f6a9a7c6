#pragma once

#include "server/frame/Rules.h"

/// Each player's guest book, newest entry first.
namespace Lurewick::Server::GuestBooks {

void Write(Player writer, Player owner, const std::string& message);
/// Whether somebody has written since the owner last looked.
bool HasNews(Player owner);

}  // namespace Lurewick::Server::GuestBooks
