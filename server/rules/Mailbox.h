#pragma once

#include "server/rules/Rewards.h"

/// Mail: one item each, kept for thirty days.
namespace Lurewick::Server::Mailbox {

/// Bundles are unpacked into one mail an entry. Supporters and recipes, which no mail can hold, are given at once.
std::vector<PostData> Send(Player receiver, PostType type, const std::vector<Item>& items,
                           const std::string& sender = {});

/// Whether mail has come since the player last listed it.
bool HasNews(Player player);

}  // namespace Lurewick::Server::Mailbox
