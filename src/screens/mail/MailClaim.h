#pragma once

#include "engine/async/Task.h"
#include "state/mail/MailViewModel.h"

namespace Lurewick::MailClaim {

/// A claim was answered, in whatever way: the list is due to be asked for again.
struct MailTabRefreshMsg {};

/// The mail's item as a reward.
RewardModel RewardOf(const MailModel& mail);
/// Takes in what a successful claim of the mail brought beyond currencies and gear, and shows what came of it.
/// `isPayBack`: the player was told that the item would be refunded.
void ApplyResult(const MailModel& mail, const Packet::PostRewardPacket::Res& response, bool isPayBack);
/// Makes sure that the item can be taken, asking the player where it would be spent at once; then claims it and shows
/// what came of it.
Engine::Task<> Receive(MailModelPtr mail);

}  // namespace Lurewick::MailClaim
