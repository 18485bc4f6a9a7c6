/*
 * Runs a broadcast round from its start to its payout and keeps the marks it earns. Beginning
 * spends energy and sets up a Broadcast; a cast fills `hooked`, and a landing turns that into
 * gold, experience and perhaps a box, which are only added up. Completing takes the Broadcast out
 * of the record, pays the totals and merges the marks into Career. Career then decides which
 * rounds are open and which episode rewards may be claimed. Leaving or beginning anew drops the
 * Broadcast unpaid.
 */
#include "server/rules/Campaign.h"

#include "MasterData/EpisodeTables.h"
#include "MasterData/FishTables.h"
#include "net/packet/records/EpisodePackets.h"
#include "server/rules/Buffs.h"
#include "server/rules/Catches.h"
#include "server/rules/Chance.h"
#include "server/rules/Continuity.h"
#include "server/rules/Cooking.h"
#include "server/rules/Fishing.h"
#include "server/rules/HomeEvents.h"
#include "server/rules/Inventory.h"
#include "server/rules/Levels.h"
#include "server/rules/Missions.h"
#include "server/rules/Pass.h"
#include "server/rules/Rewards.h"
#include "server/rules/Supporters.h"
#include "server/rules/Ticker.h"
#include "server/rules/Wallet.h"

namespace Lurewick::Server {
namespace {

using enum SERVER_ERROR;

constexpr int ChristmasPointsPerClear = 10;
// In order of place, first place at position 0. Lower places than the list covers share its last
// entry.
const std::vector<int> SupporterExpByPlace{
    Constants::ROUND_REWARD_SUPPORTER_EXP_1, Constants::ROUND_REWARD_SUPPORTER_EXP_2,
    Constants::ROUND_REWARD_SUPPORTER_EXP_3, Constants::ROUND_REWARD_SUPPORTER_EXP_4};

struct Marks {
    bool star_1 = false;
    bool star_2 = false;
    bool star_3 = false;
    bool badge = false;
    FIELDS(star_1, star_2, star_3, badge);

    // Each star counts as 1, whichever it is, so star_3 alone gives 1.
    int Stars() const { return star_1 + star_2 + star_3; }
    bool IsPerfect() const { return Stars() == 3 && badge; }
};

// Rounds are keyed by the EpisodeRound index. The two sets hold the rows already claimed from
// their reward tables.
struct Career {
    static constexpr std::string_view Kind = "campaign";
    std::map<int, Marks> rounds;
    std::set<int> star_rewards;
    std::set<int> badge_rewards;
    FIELDS(rounds, star_rewards, badge_rewards);
};

/// The round being played. Its later requests name neither round nor fish.
struct Broadcast {
    static constexpr std::string_view Kind = "broadcast";
    // 0 means that no round is being played, which is what OnAir tests.
    int round = 0;
    // Filled by a cast and emptied by the landing, so one cast cannot be landed twice.
    std::vector<FishSizeData> hooked;
    int landed_fish = 0;  ///< of the latest landing, until it is kept for cooking
    int landings = 0;
    int kept = 0;
    int gold = 0;
    int exp = 0;
    std::vector<int> boxes;  ///< Reward groups, drawn from at the end
    FIELDS(round, hooked, landed_fish, landings, kept, gold, exp, boxes);
};

Marks MarksOf(Player player, int round) {
    // Peek and `contains` keep a mere question from adding an empty entry for a round that was not
    // played.
    const auto& rounds = player.Peek<Career>().rounds;
    return rounds.contains(round) ? rounds.at(round) : Marks{};
}

std::vector<const EpisodeRound*> RoundsInOrder() {
    auto rounds = RowsWith(&EpisodeRound::Type, WorldType::Episode);
    // IsOpen and ClearRounds depend on this order, because they walk the rounds from the first.
    std::ranges::sort(rounds, {}, &EpisodeRound::Index);
    return rounds;
}

std::vector<Marks> MarksOfEpisode(Player player, int episode) {
    std::vector<Marks> marks;
    for (const EpisodeRound* round : RoundsInOrder()) {
        if (round->Episode == episode) marks.push_back(MarksOf(player, round->Index));
    }
    return marks;
}

/// A star opens the next round.
bool IsOpen(Player player, int index) {
    for (const EpisodeRound* round : RoundsInOrder()) {
        // The match is tested before the stars, so the first round without a star is itself open.
        // With stars in the first two rounds only, the third is open and the fourth is not. An
        // index outside the episode rounds is never found and gives false.
        if (round->Index == index) return true;
        if (MarksOf(player, round->Index).Stars() == 0) break;
    }
    return false;
}

Broadcast& OnAir(Player player) {
    auto& broadcast = player.Get<Broadcast>();
    Require(broadcast.round != 0);
    return broadcast;
}

/// The round's reward lists have one entry for each ordinary fish, and a last one for the goal fish.
int RewardPosition(const EpisodeRound* round, int fish) {
    // The huge position lies past the end of the list, so EntryOrLast takes the goal fish's entry.
    // Among five ordinary fish, the second gives position 1; a fish in neither place gives 5,
    // which is again the last of six entries.
    if (fish == round->GoalFishIndex) return INT32_MAX;
    return static_cast<int>(std::ranges::find(round->FishIndexList, fish) - round->FishIndexList.begin());
}

void AddMarks(Player player, int round, const EpisodeCompletePacket::Req& req) {
    Marks& marks = player.Get<Career>().rounds[round];
    // A copy, because `marks` is overwritten next and the old badge is still needed to tell
    // whether this one is new. Marks once earned stay: a replay without star_2 keeps an earlier
    // star_2.
    const Marks before = marks;
    marks = {before.star_1 || req.get_star_1, before.star_2 || req.get_star_2, before.star_3 || req.get_star_3,
             before.badge || req.get_gold_badge};

    if (marks.badge && !before.badge) Missions::Note(player, MissionType::GetGoldBadge);
    // The badge mission counts a round once, but this and the next one look at the merged marks,
    // so replays count again.
    if (marks.Stars() > 0) Missions::Note(player, MissionType::BroadcastClear);
    if (marks.IsPerfect()) Missions::Note(player, MissionType::BroadcastPerfectClear);
    if (req.is_first_rank) Missions::Note(player, MissionType::Broadcast1stPlace);
}

/// What only a round with a star in it pays.
void PayForClear(Player player, const EpisodeRound* round, Payout& payout, EpisodeCompletePacket::Res& res) {
    if (Chance::Hits(round->FriendshipGiftRate)) res.reward_friendship_gift_count = 1;
    Wallet::Add(player, CurrencyType::FriendshipGiftBox, res.reward_friendship_gift_count);
    if (HomeEvents::IsRunning(player, HomeEventType::ChristmasLimitAvatar2019))
        payout.Give(CurrencyType::ChristmasPoint, ChristmasPointsPerClear);
    // The spin has a Payout of its own, since its result is reported in the roulette fields and
    // not in the lists of the main payout.
    Rewards::Spin(Payout(player, PostType::RoundRepeatClear), round->RepeatRewardIndex, res.roulette_reward_index,
                  res.roulette_reward_currency, res.roulette_reward_gear);
    res.get_mission = Missions::Offer(player, ConditionType::BroadcastingSuccess);
}

/// For the StarReward and GoldBadgeReward tables.
template <class Row>
Item ClaimOnce(std::set<int>& claimed, const GetStarBadgeRewardPacket::Req& req, auto isEarned) {
    const Row* row = Found(Row::Manager.TryGet(req.reward_index));
    // The caller counts stars and badges for the requested episode, so the reward must belong to
    // that episode too.
    Require(row->Episode == req.episode_index);
    // The claim is recorded only if it is earned. A second claim fails at the insertion and gets
    // the same error as one not yet earned.
    Require(isEarned(row) && claimed.insert(row->Index).second, CAN_NOT_MISSION_REWARD);
    return {row->RewardType, row->RewardId, row->RewardAmounts};
}

}  // namespace

int Campaign::GoldBadges(Player player) {
    return static_cast<int>(
        std::ranges::count_if(player.Peek<Career>().rounds, [](auto& round) { return round.second.badge; }));
}

bool Campaign::IsPerfect(Player player, int roundIndex) { return MarksOf(player, roundIndex).IsPerfect(); }

bool Campaign::HasClearedEpisode(Player player, int episode) {
    // A round passes with at least one star. An episode without rounds also gives true.
    return std::ranges::all_of(MarksOfEpisode(player, episode), &Marks::Stars);
}

void Campaign::ClearRounds(Player player, int count) {
    for (const EpisodeRound* round : RoundsInOrder()) {
        // A count of 2 marks the first two rounds, and a count beyond the list marks them all.
        // Zero or less marks none.
        if (count-- > 0) player.Get<Career>().rounds[round->Index] = {true, true, true, true};
    }
}

int Campaign::Boosted(Player player, CurrencyType type, int amount) {
    const float bonus =
        Buffs::Bonus(player, type == CurrencyType::Gold ? OptionType::RewardGoldUp : OptionType::RewardExpUp);
    // The bonus is a fraction: 101 with 0.25 gives 126.25, cut to 126 before the event's boost is
    // applied.
    return HomeEvents::Boosted(player, HomeEventType::EpisodeReward,
                               static_cast<int>(static_cast<float>(amount) * (1 + bonus)));
}

RULE(EpisodeDataPacket) {
    const auto& career = player.Peek<Career>();
    for (const auto& [round, marks] : career.rounds)
        res.episode_datas.push_back({round, marks.star_1, marks.star_2, marks.star_3, marks.badge});
    // Filled in even when nothing has been claimed, so the answer then carries empty lists.
    auto& claimed = res.reward_data.emplace();
    for (const int index : career.star_rewards) claimed.star.push_back({index, true});
    for (const int index : career.badge_rewards) claimed.gold_badge.push_back({index, true});
    Continuity::Describe(player, res);
}

// A round that was begun before and never completed is forfeited.
RULE(EpisodeBeginPacket) {
    // Both checks come before the energy is spent. A running continuity blocks the start of
    // another round.
    Require(IsOpen(player, req.episode_index));
    Require(!Continuity::IsRunning(player), ALREADY_CONTINUITY);
    const EpisodeRound* round = EpisodeRound::Manager.GetItemByIndex(req.episode_index);
    res.remain_energy =
        Wallet::Spend(player, CurrencyType::Energy, round->RequriredEnergyAmount, NOT_ENOUHG_ENERGY_COUNT);
    res.energy_make_date = Wallet::MakeDate(player, CurrencyType::Energy);
    // A fresh value with only the round set, so that no catch, total or box of a forfeited round
    // carries over.
    player.Get<Broadcast>() = {round->Index};
}

RULE(EpisodeGetFishPacket) {
    Broadcast& broadcast = OnAir(player);
    // A new cast replaces fish that were hooked and not landed.
    broadcast.hooked = Fishing::Cast(player, Fishing::OfRound(broadcast.round), req.casting_value);
    res.fish_size = broadcast.hooked;
}

RULE(EpisodeSuccessPacket) {
    Broadcast& broadcast = OnAir(player);
    Require(!broadcast.hooked.empty());
    // Taking the fish out makes a repeated success request fail the check above until there is
    // another cast.
    const std::vector<FishSizeData> fish = std::exchange(broadcast.hooked, {});
    const EpisodeRound* round = EpisodeRound::Manager.GetItemByIndex(broadcast.round);
    // The first fish decides the gold, the experience, the box and what may be kept for cooking,
    // while Catches::Land receives the whole list.
    broadcast.landed_fish = fish.front().fish_index;
    ++broadcast.landings;

    const int position = RewardPosition(round, broadcast.landed_fish);
    res.get_gold = Campaign::Boosted(player, CurrencyType::Gold, EntryOrLast(round->RewardGold, position));
    res.get_exp = Campaign::Boosted(player, CurrencyType::Exp, EntryOrLast(round->RewardExp, position));
    res.get_box = Chance::Hits(static_cast<float>(EntryOrLast(round->RewardProbability, position)));
    // The totals hold amounts that are already boosted, so completing the round must not boost
    // them again.
    broadcast.gold += res.get_gold;
    broadcast.exp += res.get_exp;
    // Only the group is noted here. What is in the box is drawn at completion, so a round that is
    // left gives no box.
    if (res.get_box) broadcast.boxes.push_back(EntryOrLast(round->RewardProbabilityAmounts, position));

    const Catches::Records records = Catches::Land(player, fish);
    records.ListIn(res);
    if (records.world && records.world->is_new) Ticker::AnnounceRecord(player, round->Index, broadcast.landed_fish);
    res.get_mission = Missions::Offer(player, ConditionType::FishingSuccess);
}

RULE(EpisodeHoldFishPacket) {
    Broadcast& broadcast = OnAir(player);
    // The old value is compared, so a limit of 3 passes at 0, 1 and 2. A refusal here or below
    // throws, which also takes back the increment and the cleared fish.
    Require(broadcast.kept++ < Constants::CONTAIN_LIMIT_AMOUNTS, FOOD_MATERIAL_MAX);
    // Clearing the landed fish lets one landing be kept once.
    const Fish* fish = Found(Fish::Manager.TryGet(std::exchange(broadcast.landed_fish, 0)));
    Require(!Cooking::IsFull(player, fish->FishGroupId), FOOD_MATERIAL_MAX);
    Cooking::AddMaterial(player, fish->FishGroupId, 1);
}

// Nothing is paid, and the energy spent at the beginning is not returned.
RULE(EpisodeLeavePacket) { player.Get<Broadcast>() = {}; }

// The game judges stars and places, since only it sees the rivals. Without a landing none of that counts.
RULE(EpisodeCompletePacket) {
    // Moved out before anything is paid, so a repeated request finds round 0 and is refused by
    // OnAir. The rest works on this local copy.
    const Broadcast broadcast = std::exchange(OnAir(player), {});
    const EpisodeRound* round = EpisodeRound::Manager.GetItemByIndex(broadcast.round);
    res.fixed_gold = broadcast.gold;
    res.fixed_exp = broadcast.exp;
    Wallet::Add(player, CurrencyType::Gold, broadcast.gold);
    Levels::AddExp(player, broadcast.exp);

    Payout payout(player, PostType::RoundRepeatClear);
    for (const int box : broadcast.boxes) payout.Give(Rewards::Draw(box).item);
    int supporterExp = 0;
    if (broadcast.landings > 0) {
        AddMarks(player, round->Index, req);
        // This looks at the stars of this playing, not at the merged marks, so a replay without a
        // star does not pay for a clear.
        if (req.get_star_1 || req.get_star_2 || req.get_star_3) PayForClear(player, round, payout, res);
        // Rank 1 reads position 0 and rank 3 position 2. A rank of 0 or less is treated as first
        // place.
        supporterExp =
            round->IntimacyIncreaseAmounts + EntryOrLast(SupporterExpByPlace, std::max(req.round_rank, 1) - 1);
    }
    res.supporter_get_exp =
        Supporters::RewardEquipped(player, HomeEvents::Boosted(player, HomeEventType::EpisodeReward, supporterExp));
    // Listed last, so that both the boxes and the payment for a clear are in the answer.
    payout.ListIn(res);
    res.pass_point = Pass::Points(player);
}

RULE(GetStarBadgeRewardPacket) {
    auto& career = player.Get<Career>();
    const std::vector<Marks> marks = MarksOfEpisode(player, req.episode_index);
    int stars = 0;
    // Stars are summed over the episode: rounds with 3, 2 and 0 stars give 5. For the badge
    // reward, each of its rounds needs its own badge.
    for (const Marks& round : marks) stars += round.Stars();
    const auto hasStars = [&](const StarReward* row) { return stars >= row->RequiredStarCounts; };
    const auto hasBadges = [&](const GoldBadgeReward*) { return std::ranges::all_of(marks, &Marks::badge); };
    const Item item = req.get_type == StarBadgeType::GoldBadge
                          ? ClaimOnce<GoldBadgeReward>(career.badge_rewards, req, hasBadges)
                          : ClaimOnce<StarReward>(career.star_rewards, req, hasStars);

    // Room is demanded only for gear, so a full inventory does not hold back another kind of
    // reward.
    if (item.type == RewardType::Gear) Inventory::RequireRoom(player);
    Payout payout(player);
    payout.Give(item);
    payout.ListIn(res);
}

COMMAND(clear_rounds) { Campaign::ClearRounds(player, args.Int(0)); }

COMMAND(round_stars) {
    Require(EpisodeRound::Manager.ContainsKey(args.Int(0)));
    // A value of 2 sets the first two stars. The badge is not listed and becomes false, even if
    // the round had it.
    player.Get<Career>().rounds[args.Int(0)] = {args.Int(1) >= 1, args.Int(1) >= 2, args.Int(1) >= 3};
}

}  // namespace Lurewick::Server
