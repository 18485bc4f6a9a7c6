#pragma once

#include "engine/async/Task.h"
#include "state/mail/MailViewModel.h"

namespace Lurewick::MailClaim {

/// A claim was answered, in whatever way: the list is due to be asked for again.
struct MailTabRefreshMsg {};

/// The mail's item as a reward.
RewardModel RewardOf(const MailModel& mail);
/// Makes sure that the item can be taken, asking the player where it would be spent at once; then claims it and shows
/// what came of it.
Engine::Task<> Receive(MailModelPtr mail);

}  // namespace Lurewick::MailClaim
