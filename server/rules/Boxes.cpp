/*
 * Takes a treasure box from a free slot through its unlock wait to its payout, and counts matches
 * towards a separate reward. A chest lies untouched until the unlock request sets `opens`; the
 * open request erases the slot, which makes room for the next award. At most one chest may be
 * waiting for its time at once. Both the slots and the match count live in the Hoard record.
 */
#include "server/rules/Boxes.h"

#include "MasterData/Constants.h"
#include "MasterData/MatchTables.h"
#include "net/packet/records/TreasureBoxPackets.h"
#include "server/rules/Ads.h"
#include "server/rules/Chance.h"
#include "server/rules/Inventory.h"
#include "server/rules/Matches.h"
#include "server/rules/Missions.h"
#include "server/rules/Pass.h"
#include "server/rules/Rewards.h"
#include "server/rules/Wallet.h"

namespace Lurewick::Server {
namespace {

using enum SERVER_ERROR;

constexpr int Slots = 4;
constexpr int MatchesForRepeatReward = 5;
constexpr int LongestUnlockSeconds = 3600;

struct Chest {
    int index = 0;
    std::optional<DateTime> opens;  ///< set once it is being unlocked
    FIELDS(index, opens);

    // A chest that is not being unlocked reports its full wait, capped at an hour: an UnlockTime
    // of 7200 gives 3600.
    int SecondsLeft(DateTime now) const {
        if (opens) return Calendar::SecondsBetween(now, *opens);
        return std::min(TreasureBox::Manager.GetItemByIndex(index)->UnlockTime, LongestUnlockSeconds);
    }
};

struct Hoard {
    static constexpr std::string_view Kind = "boxes";
    std::map<int, Chest> slots;
    int matches = 0;
    FIELDS(slots, matches);
};

Chest& InSlot(Player player, int slot) {
    auto& slots = player.Get<Hoard>().slots;
    Require(slots.contains(slot));
    return slots.at(slot);
}

}  // namespace

void Boxes::Award(Player player, int treasureBox) {
    Require(TreasureBox::Manager.ContainsKey(treasureBox));
    for (int slot = 1; slot <= Slots; ++slot) {
        // An occupied slot is left as it is and `second` is false, so with slots 1 and 3 taken the
        // box lands in slot 2.
        if (player.Get<Hoard>().slots.try_emplace(slot, treasureBox).second) return;
    }
}

void Boxes::CountMatch(Player player) {
    int& matches = player.Get<Hoard>().matches;
    // The count stops at 5, so matches played beyond that are not carried over to the next reward.
    matches = std::min(matches + 1, MatchesForRepeatReward);
}

RULE(BattleBoxDataPacket) {
    const auto& hoard = player.Peek<Hoard>();
    for (const auto& [slot, chest] : hoard.slots)
        res.box_data.push_back({chest.index, slot, chest.SecondsLeft(player.Now()), chest.opens ? 1 : 0});
    res.repeat_count = hoard.matches;
}

RULE(BattleBoxUnlockPacket) {
    Chest& chest = InSlot(player, req.slot_num);
    Require(!chest.opens, REMAIN_UNLOCK_TIME);
    // A chest whose time has come but which is still unopened does not block another. The chest
    // being unlocked passes too, as its `opens` is still empty.
    for (const auto& [slot, other] : player.Peek<Hoard>().slots)
        Require(!other.opens || Calendar::HasCome(*other.opens, player.Now()), REMAIN_UNLOCK_TIME);

    // SecondsLeft still gives the full wait here, because the right side is worked out before
    // `opens` is set.
    chest.opens = player.Now().AddSeconds(chest.SecondsLeft(player.Now()));
    if (req.is_ad) chest.opens = Ads::Shorten(player, AdType::BattleBox, *chest.opens);
    res.remain_second = chest.SecondsLeft(player.Now());
}

RULE(BattleBoxOpenPacket) {
    // A copy, since the slot is erased before the payout needs the index.
    const Chest chest = InSlot(player, req.slot_num);
    Require(chest.index == req.box_index);
    const bool isReady = chest.opens && Calendar::HasCome(*chest.opens, player.Now());
    Require(isReady || req.is_now, REMAIN_UNLOCK_TIME);
    Inventory::RequireRoom(player);
    // Read before the box pays: the game sets this total and then adds the box's currencies to it.
    const int price =
        isReady ? 0
                : (chest.SecondsLeft(player.Now()) + Constants::SECONDS_PER_PEARL - 1) / Constants::SECONDS_PER_PEARL;
    // The price is rounded up to whole pearls: if a pearl covered 60 seconds, 61 seconds would
    // cost 2. A ready chest costs 0.
    res.remain_pearl = Wallet::Spend(player, CurrencyType::WhitePearl, price);
    player.Get<Hoard>().slots.erase(req.slot_num);

    const TreasureBox* row = TreasureBox::Manager.GetItemByIndex(chest.index);
    Payout payout(player);
    // The draws are separate, so the same reward can come more than once.
    for (int draws = Chance::Between(row->Min, row->Max); draws > 0; --draws)
        payout.Give(Rewards::Draw(row->Reward).item);
    payout.ListIn(res);
    Missions::Note(player, MissionType::OpenBox);
    res.pass_point = Pass::Points(player);
}

RULE(BattlePackageBoxRewardPacket) {
    // The count is reset before it is compared, but a refusal throws and so restores it.
    Require(std::exchange(player.Get<Hoard>().matches, 0) >= MatchesForRepeatReward, NOT_ENOUHG_BATTLE_PLAY_COUNT);
    // The tier is the one at the time of the claim, not of the matches.
    const Item item =
        Rewards::CurrencyOf(Matches::TierOf(Matches::StandingOf(player).points)->RepeatRewardPackageIndex);
    Payout(player).Give(item);
    res.reward_currency_index = item.index;
    res.reward_count = item.amount;
}

COMMAND(treasure_box) { Boxes::Award(player, args.Int(0)); }

}  // namespace Lurewick::Server
