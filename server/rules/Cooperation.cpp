// Cooperation rounds: the player and up to three friends' characters fish towards shared goals.

#include "MasterData/CooperationTables.h"
#include "net/packet/records/CooperationPackets.h"
#include "server/rules/Avatars.h"
#include "server/rules/Campaign.h"
#include "server/rules/Catches.h"
#include "server/rules/Chance.h"
#include "server/rules/Fishing.h"
#include "server/rules/Friends.h"
#include "server/rules/Inventory.h"
#include "server/rules/Levels.h"
#include "server/rules/Mailbox.h"
#include "server/rules/Missions.h"
#include "server/rules/Pass.h"
#include "server/rules/Profiles.h"
#include "server/rules/Supporters.h"
#include "server/rules/Wallet.h"

namespace Lurewick::Server {
namespace {

using enum SERVER_ERROR;

// Counts entries made with a ticket. Those paid with pearls do not touch it.
constexpr int PlaysADay = 5;
constexpr size_t MostCompanions = 3;
constexpr int CastsPerBatch = 3;

// A stage of 0 means that no round is under way. The hooked fish are those of the player's last
// cast and move into possible once landed; until then they count for nothing.
struct Outing {
    int stage = 0;
    std::vector<int64_t> companions;
    std::vector<FishSizeData> hooked;
    Fishing::Haul possible;  ///< the player's landings and all that the companions were dealt
    FIELDS(stage, companions, hooked, possible);

    const CooperateMode* Row() const { return CooperateMode::Manager.GetItemByIndex(stage); }
    // Companions cast in the same waters as the player, with the stage's goal fish and its rate.
    Fishing::Waters Waters() const { return {Row()->GoalFishIndex, Row()->GoalFishRate, Row()->FishIndexList}; }
};

struct Outings {
    static constexpr std::string_view Kind = "cooperation";
    Outing outing;
    DailyCount plays;
    std::optional<int> stages_offered;  ///< set by a test; otherwise every stage is
    FIELDS(outing, plays, stages_offered);
};

// Gives the stored round itself and refuses when there is none, which is how packets arriving
// after completion or leaving are turned away.
Outing& UnderWay(Player player) {
    Outing& outing = player.Get<Outings>().outing;
    Require(outing.stage != 0);
    return outing;
}

int TicketsLeft(Player player) { return PlaysADay - player.Peek<Outings>().plays.On(player.Now()); }

// Keeps the order of the serials given. Intimacy is the one value that belongs to the pair; the
// rest describes the friend alone.
std::vector<CooperateFriendInfoData> Describe(Player player, const std::vector<int64_t>& friends) {
    std::vector<CooperateFriendInfoData> described;
    for (const int64_t serial : friends) {
        const Player other = player.Other(serial);
        const UserInfo info = Profiles::Info(other);
        described.push_back({.friend_sn = serial,
                             .user_nickname = info.user_nickname,
                             .user_exp = info.user_exp,
                             .gear_index = info.gear_index,
                             .gear_exp = info.gear_exp,
                             .intimacy = Friends::Intimacy(player, serial),
                             .supporter_datas = info.supporter_datas,
                             .gear_list = Inventory::OwnedRows(other),
                             .avatar_parts_datas = Avatars::Parts(other),
                             .avatar_script_datas = Avatars::Lines(other),
                             .country = info.country});
        Levels::FillGrades(other, described.back());
    }
    return described;
}

/// Only the game sees what the companions land, so its total is taken, up to what the dealt fish allow.
int StepsReached(const Outing& outing, float reported) {
    // Lets a total through that the game has rounded up a little. With 99.9996 possible, a
    // reported 100 still reaches a step at 100.
    constexpr float Rounding = 0.001f;
    const CooperateMode* row = outing.Row();
    // A round adds up what several anglers land, so a goal on length is scored by the sum of
    // lengths.
    const auto goal =
        row->GoalType == GoldBadgeRequire::GoalFishLength ? GoldBadgeRequire::GoalFishSumlength : row->GoalType;
    const float total = std::min(reported, outing.possible.Score(goal).first + Rounding);
    // Each goal value that the total meets is one step: 120 against 50, 100 and 200 gives 2.
    return static_cast<int>(std::ranges::count_if(row->GoalValue, [&](float step) { return total >= step; }));
}

void ThankCompanions(Player player, const Outing& outing, int steps, int64_t mvp, CooperateCompletePacket::Res& res) {
    const CooperateMode* row = outing.Row();
    // Steps count from 1 and the table from 0, so two steps read the entry at position 1. Without
    // a step the companions are still listed in the response, with 0.
    const int intimacy = steps > 0 ? EntryOrLast(row->RewardFriendExp, steps - 1) : 0;
    for (const int64_t serial : outing.companions) {
        Friends::AddIntimacy(player, serial, intimacy);
        res.friend_get_exp.push_back({serial, intimacy});
        const Player companion = player.Other(serial);
        // Computer-played companions gain intimacy like the others but get no mail, since nobody
        // can log in to read it.
        if (steps == 0 || Profiles::Of(companion).is_cast) continue;
        // The reward is drawn anew for each companion, and the best one's comes from a table of
        // its own.
        Mailbox::Send(companion, serial == mvp ? PostType::CooperateRewardMvp : PostType::CooperateRewardGeneral,
                      {Rewards::Draw(serial == mvp ? row->RewardCorpMvp : row->RewardCorp).item},
                      Profiles::Of(player).nickname);
    }
}

// Must be called with at least one step, because the fixed reward is looked up at steps - 1.
void PayForSteps(Player player, const CooperateMode* row, int steps, bool isMvp, CooperateCompletePacket::Res& res) {
    Payout fixed(player);
    fixed.Give(Rewards::Bundle(EntryOrLast(row->RewardId, steps - 1)));
    fixed.ListIn(res);

    // A separate payout keeps the drawn rewards apart from the fixed ones, as the response lists
    // them in different fields.
    Payout random(player);
    for (int draws = EntryOrLast(row->RewardRandomAmounts, steps); draws > 0; --draws)
        random.Give(Rewards::Draw(row->RewardRandomId).item);
    res.random_reward_currency = random.currency;
    res.random_reward_gear = random.gear;

    if (Chance::Hits(row->FriendshipGiftRate)) res.reward_friendship_gift_count = 1;
    Wallet::Add(player, CurrencyType::FriendshipGiftBox, res.reward_friendship_gift_count);
    if (isMvp)
        Rewards::Spin(Payout(player), row->RewardMvp, res.mvp_reward_index, res.mvp_reward_currency,
                      res.mvp_reward_gear);
}

}  // namespace

RULE(CooperateDataPacket) {
    for (const CooperateMode* row : RowsWith(&CooperateMode::Type, WorldType::Cooperate))
        res.stage_datas.push_back(row->Index);
    // The game shows its red dot when the first of them is new to it.
    std::ranges::sort(res.stage_datas, std::greater());
    // Cutting after the descending sort drops the lowest indices: offering 2 of stages 1 to 4
    // leaves 4 and 3. A number beyond the list changes nothing.
    if (const auto offered = player.Peek<Outings>().stages_offered; offered && *offered < std::ssize(res.stage_datas))
        res.stage_datas.resize(*offered);
    res.ticket_count = TicketsLeft(player);
    res.friend_user_info_datas = Describe(player, Friends::Of(player));
}

RULE(CooperateBeginPacket) {
    const CooperateMode* row = Found(CooperateMode::Manager.TryGet(req.stage_index));
    Require(row->Type == WorldType::Cooperate && Campaign::GoldBadges(player) >= row->NeedGoldBadgeAmounts);
    // The set drops duplicates, so a smaller size than the request's shows that a friend was named
    // twice. An empty list is accepted and the player fishes alone.
    const std::set<int64_t> companions(req.friend_sn.begin(), req.friend_sn.end());
    Require(companions.size() == req.friend_sn.size() && companions.size() <= MostCompanions, NOT_FRIEND);
    for (const int64_t serial : companions) Require(std::ranges::count(Friends::Of(player), serial) > 0, NOT_FRIEND);

    // An entry paid with pearls takes what energy there is, and is not refused for the lack of it.
    int energy = row->RequriredEnergyAmount;
    if (req.is_pearl) {
        Wallet::Spend(player, CurrencyType::WhitePearl, Constants::COOPERATE_ADDITIONAL_COST);
        // With 10 energy needed and 4 held, the entry takes 4.
        energy = std::min(energy, Wallet::Amount(player, CurrencyType::Energy));
    } else {
        Require(TicketsLeft(player) > 0, NOT_ENOUHG_BATTLE_PLAY_COUNT);
        player.Get<Outings>().plays.Add(player.Now());
    }
    res.remain_energy = Wallet::Spend(player, CurrencyType::Energy, energy, NOT_ENOUHG_ENERGY_COUNT);
    res.energy_make_date = Wallet::MakeDate(player, CurrencyType::Energy);
    // Read after both kinds of entry, since the ticket branch spends no pearls and has no amount
    // of its own to report.
    res.remain_pearl = Wallet::Amount(player, CurrencyType::WhitePearl);
    res.ticket_count = TicketsLeft(player);
    res.friend_user_info_datas = Describe(player, req.friend_sn);

    // Replaces whatever round was stored, so starting again abandons an unfinished one together
    // with its fish.
    player.Get<Outings>().outing = {row->Index, req.friend_sn};
    Missions::Note(player, MissionType::PlayCooperate);
    Missions::Note(player, MissionType::OverseaFishingPlay);
}

RULE(CooperateGetFishPacket) {
    Outing& outing = UnderWay(player);
    // A new cast overwrites the previous one, so at most one cast waits to be landed.
    res.fish_size = outing.hooked = Fishing::Cast(player, outing.Waters(), req.casting_value);
}

RULE(CooperateFriendGetFishPacket) {
    Outing& outing = UnderWay(player);
    Require(std::ranges::count(outing.companions, req.friend_sn) > 0, NOT_FRIEND);
    for (int cast = 0; cast < CastsPerBatch; ++cast) {
        // Cast as the companion, not as the player who asks.
        const auto fish = Fishing::Cast(player.Other(req.friend_sn), outing.Waters(), req.casting_value);
        // Counted as soon as they are dealt, because the server is not told which of them the
        // companion lands. The sum is therefore an upper limit and not a result.
        outing.possible.Add(fish, outing.Row()->GoalFishIndex);
        res.friend_fish_datas.push_back({fish});
    }
}

RULE(CooperateSuccessPacket) {
    Outing& outing = UnderWay(player);
    Require(!outing.hooked.empty());
    // Has to come before the next line, which empties the hooked fish. Emptying them makes a
    // second success for the same cast fail the check above.
    outing.possible.Add(outing.hooked, outing.Row()->GoalFishIndex);
    Catches::Land(player, std::exchange(outing.hooked, {})).ListIn(res);
}

RULE(CooperateCompletePacket) {
    // Removes the round from the player's state before paying, so a repeated completion is
    // refused. Everything below reads the copy.
    const Outing outing = std::exchange(UnderWay(player), {});
    const int steps = StepsReached(outing, req.goal_value);
    if (steps > 0) PayForSteps(player, outing.Row(), steps, req.mvp_user_sn == player.Serial(), res);
    // Called even without a step, with 0 experience, so that the response is filled in the same
    // way.
    res.supporter_get_exp =
        Supporters::RewardEquipped(player, steps > 0 ? EntryOrLast(outing.Row()->RewardSupportExp, steps - 1) : 0);
    ThankCompanions(player, outing, steps, req.mvp_user_sn, res);
    res.pass_point = Pass::Points(player);
}

// Clears the round and nothing else: the energy, ticket or pearls paid for the entry are not given
// back.
RULE(CooperateLeavePacket) { player.Get<Outings>().outing = {}; }

// Offers only the newest stages, or none.
COMMAND(cooperation_stages) { player.Get<Outings>().stages_offered = std::max(args.Int(0), 0); }

// The argument is the number of plays used today, not of those left: 2 leaves 3 tickets, and
// anything from 5 up leaves none.
COMMAND(cooperation_plays) {
    player.Get<Outings>().plays = {Calendar::Day(player.Now()), std::clamp(args.Int(0), 0, PlaysADay)};
}

}  // namespace Lurewick::Server
