/*
 * Runs the season ladder and the admission to realtime matches, and pays what a result earns. A
 * start request leaves a one-minute permit in the player's MatchHistory, an entry key then tells
 * the battle server who is connecting, the ticket is taken when the match forms, and the result
 * comes back through Settle. Seasons have no timer: standings are read through LadderNow, which
 * rebuilds the ladder once the season number has moved on. Ranks are positions in that sorted
 * list, so code that changes points or plays has to sort it before a rank is read.
 */
#include "server/rules/Matches.h"

#include "MasterData/FishTables.h"
#include "engine/core/Crypto.h"
#include "engine/core/Settings.h"
#include "net/packet/records/MatchPackets.h"
#include "server/frame/Logins.h"
#include "server/frame/Store.h"
#include "server/rules/Avatars.h"
#include "server/rules/Boxes.h"
#include "server/rules/Campaign.h"
#include "server/rules/Cast.h"
#include "server/rules/Chance.h"
#include "server/rules/Inventory.h"
#include "server/rules/Levels.h"
#include "server/rules/Mailbox.h"
#include "server/rules/Missions.h"
#include "server/rules/Profiles.h"
#include "server/rules/Supporters.h"
#include "server/rules/Tickets.h"

namespace Lurewick::Server {
namespace {

using enum SERVER_ERROR;
using Quillon::FinghtingResultData;

/// A season and the count that follows it take two weeks together.
constexpr int CycleDays = 14;
constexpr TimeSpan Counting{8, 0, 0};
constexpr float TargetFishRate = 6000;
constexpr int MostRowsListed = 100;
const std::vector<int> PointsByPlace{5, 3, 1, -2};
/// The last rank of each band of the daily reward but the lowest.
constexpr std::array RewardBands{1, 10, 50, 100};
/// From the start request to the entry into the queue, which the game makes within seconds.
constexpr TimeSpan PermitLife{0, 1, 0};
/// From the answer with the key to the connection, which the game gives up after ten seconds.
constexpr TimeSpan EntryKeyLife{0, 0, 30};
constexpr size_t EntryKeyBytes = 24;
constexpr std::string_view EntryKeyName = "battle_entry";

struct Contender {
    int64_t serial = 0;
    int points = 0;
    int wins = 0;
    int plays = 0;
    FIELDS(serial, points, wins, plays);
};

struct Ladder {
    static constexpr std::string_view Kind = "ladder";
    int season = -1;
    int64_t skipped_seconds = 0;        ///< by which a test has brought the seasons forward
    std::vector<Contender> contenders;  ///< best first; those who have not played this season last
    FIELDS(season, skipped_seconds, contenders);

    void Sort() {
        // The played flag is compared before the points, so 10 points with one match stand above
        // 400 carried over with none. Contenders with equal points keep the order they had.
        std::ranges::stable_sort(contenders, std::greater(),
                                 [](const Contender& one) { return std::pair(one.plays > 0, one.points); });
    }
};

struct MatchHistory {
    static constexpr std::string_view Kind = "matches";
    // Holds a value while a permit is open. The value tells which kind of ticket to take, so false
    // is a permit as well.
    std::optional<bool> admitted_as_paid;
    DateTime admitted_until;
    std::string entry_key;  ///< its digest
    DateTime entry_key_until;
    int wins_ever = 0;
    int top_tier = 1;
    std::vector<FinghtingResultData> last_result;
    FIELDS(admitted_as_paid, admitted_until, entry_key, entry_key_until, wins_ever, top_tier, last_result);
};

// The digest stands in two places, the player's record and the world's names, and has to leave
// both together. An empty field means that no key is out.
void ForgetEntryKey(Player player) {
    std::string& key = player.Get<MatchHistory>().entry_key;
    if (!key.empty()) player.GetWorld().Names().EraseName(EntryKeyName, std::exchange(key, {}));
}

DateTime FirstSeasonStart(World& world) {
    return world.Founded().AddSeconds(static_cast<double>(-world.Peek<Ladder>().skipped_seconds));
}

// Whole days are divided, so days 0 to 13 are season 0 and day 14 opens season 1. A clock before
// the first start counts as day 0.
int SeasonNumber(World& world) { return std::max((world.Now() - FirstSeasonStart(world)).Days(), 0) / CycleDays; }

// On day 15 the season is 1, so its end lies 28 days less 8 hours after the first start. During
// those 8 hours the season number stays the same and the end is already past.
DateTime SeasonEnd(World& world) {
    return FirstSeasonStart(world).AddDays((SeasonNumber(world) + 1) * CycleDays) - Counting;
}

int PointsCarriedOver(int points) {
    const InitRankPoint* row = InitRankPoint::Manager.Find([&](const InitRankPoint* range) {
        return range->BeforeRankPointsMin <= points && points <= range->BeforeRankPointsMax;
    });
    return row ? row->AfterRankPoints : 0;
}

/// A season's worth of matches, the better the higher the angler's level.
Contender Improvise(Player member) {
    // At level 10 the plays are drawn between 10 and 37. With 20 plays and a draw of 30 there are
    // 6 wins, and each other match counts as 1 point: 6 * 5 + 14 = 44.
    const int level = Levels::Row(member)->Level;
    const int plays = Chance::Between(level, level * level / 4 + level + 2);
    const int wins = plays * Chance::Between(20, 50) / 100;
    return {member.Serial(), wins * PointsByPlace.front() + (plays - wins), wins, plays};
}

/// The ladder of the running season.
const Ladder& LadderNow(World& world) {
    if (world.Peek<Ladder>().season == SeasonNumber(world)) return world.Peek<Ladder>();
    auto& ladder = world.Get<Ladder>();
    ladder.season = SeasonNumber(world);
    // Cast members leave before the points are carried over. They get new results below and would
    // otherwise stand in the list twice.
    std::erase_if(ladder.contenders, [&](const Contender& one) { return Profiles::Of({world, one.serial}).is_cast; });
    // Wins and plays fall back to 0, which leaves these players without a rank until their next
    // match.
    for (Contender& one : ladder.contenders) one = {one.serial, PointsCarriedOver(one.points)};
    for (const Player member : Cast::Members(world)) ladder.contenders.push_back(Improvise(member));
    ladder.Sort();
    return ladder;
}

// The season is brought up to date first, or new points would go to the old ladder and then
// through the carry-over. The reference holds only until the list next grows or is sorted.
Contender& ContenderOf(Player player) {
    LadderNow(player.GetWorld());
    auto& contenders = player.GetWorld().Get<Ladder>().contenders;
    Contender* found = FindBy(contenders, &Contender::serial, player.Serial());
    return found ? *found : contenders.emplace_back(player.Serial());
}

void PayNewTiers(Player player, const Rank* reached) {
    // `top` refers to the stored field, so each tier is recorded as it is paid. Going from tier 2
    // to tier 4 mails the rewards of 3 and 4, and falling back and climbing again pays nothing.
    for (int& top = player.Get<MatchHistory>().top_tier; top < reached->Index;) {
        const Rank* tier = Rank::Manager.GetItemByIndex(++top);
        std::vector<Item> items;
        for (size_t i = 0; i < std::min(tier->OneTimeRankRewardIndex.size(), tier->OneTimeRankRewardAmounts.size());
             ++i)
            items.push_back({RewardType::Currency, tier->OneTimeRankRewardIndex[i], tier->OneTimeRankRewardAmounts[i]});
        Mailbox::Send(player, PostType::RankOnceReachReward, items);
    }
}

void SettleFor(Player player, int place, const std::vector<FinghtingResultData>& ranking) {
    Contender& contender = ContenderOf(player);
    contender.points = std::max(contender.points + EntryOrLast(PointsByPlace, place - 1), 0);
    contender.wins += place == 1;
    ++contender.plays;
    // Cast members move on the ladder but get no history, boxes, rewards or missions.
    if (Profiles::Of(player).is_cast) return;

    auto& history = player.Get<MatchHistory>();
    history.last_result = ranking;
    history.wins_ever += place == 1;
    const Rank* tier = Matches::TierOf(contender.points);
    PayNewTiers(player, tier);
    if (const int box = EntryOrLast(tier->BattleRewardTreasureBoxIndex, place - 1); box != 0) Boxes::Award(player, box);
    Boxes::CountMatch(player);
    Missions::Note(player, MissionType::BattlePlay);
    if (place == 1) Missions::Note(player, MissionType::Battle1stPlace);
}

BattleRankData RankRow(Player player, int rank, int points) {
    return {.rank = rank,
            .rp = points,
            .user_nickname = Profiles::Of(player).nickname,
            .user_sn = player.Serial(),
            .avatar_parts_datas = Avatars::Parts(player),
            .country = Profiles::Of(player).country};
}

}  // namespace

int Matches::BattlePort() {
    return Engine::Settings::Has("server.battle_port") ? Engine::Settings::GetInt("server.battle_port") : 0;
}

Matches::Stage Matches::StageNow(World& world) {
    const int day = std::max(Calendar::Day(world.Now()) - Calendar::Day(world.Founded()), 0);
    const auto& stages = BattleStage::Manager.Values();
    Require(!stages.empty());
    const BattleStage* row = stages[day % stages.size()];

    Fishing::Waters waters{.goalRate = TargetFishRate};
    std::vector<int> targets;
    // Fish of the stage's type are candidates for the target. Those not chosen today are left out
    // of the waters, since `others` takes only the other types.
    for (const Fish* fish : RowsWith(&Fish::BattleFishCheck, true))
        (fish->Type == row->FishType ? targets : waters.others).push_back(fish->Index);
    Require(!targets.empty());
    waters.goalFish = targets[day % targets.size()];
    return {row, waters};
}

bool Matches::IsAdmitted(Player player) {
    const MatchHistory& history = player.Peek<MatchHistory>();
    return history.admitted_as_paid.has_value() && player.GetWorld().Now() < history.admitted_until;
}

// The old key goes first. Once the record holds the new digest, the name of the old one could no
// longer be erased, and the old key would still be found.
std::string Matches::IssueEntryKey(Player player) {
    ForgetEntryKey(player);
    const std::string key = Engine::Crypto::ToHex(Engine::Crypto::RandomBytes(EntryKeyBytes));
    MatchHistory& history = player.Get<MatchHistory>();
    history.entry_key = Logins::Digest(key);
    history.entry_key_until = player.GetWorld().Now() + EntryKeyLife;
    player.GetWorld().Names().SetName(EntryKeyName, history.entry_key, player.Serial());
    return key;
}

int64_t Matches::RedeemEntryKey(World& world, std::string_view key) {
    const auto owner = key.empty() ? std::nullopt : world.Names().FindName(EntryKeyName, Logins::Digest(key));
    Require(owner.has_value(), INVALID_REQUEST);
    const Player player(world, *owner);
    Require(world.Now() < player.Peek<MatchHistory>().entry_key_until, INVALID_REQUEST);
    ForgetEntryKey(player);
    return *owner;
}

void Matches::TakeTicket(Player player) {
    // The check must come first, because the exchange is dereferenced at once. Emptying the permit
    // makes a second call for the same start request fail.
    Require(IsAdmitted(player), NOT_ENOUHG_COLA);
    Tickets::ForMatches(player).Take(*std::exchange(player.Get<MatchHistory>().admitted_as_paid, std::nullopt));
}

void Matches::Settle(World& world, const std::vector<FinghtingResultData>& ranking) {
    for (const FinghtingResultData& row : ranking) {
        if (world.HasPlayer(row.user_sn)) SettleFor({world, row.user_sn}, row.rank, ranking);
    }
    // One sort at the end is enough, since SettleFor finds contenders by serial. Until then
    // newcomers stand last, whatever their points.
    world.Get<Ladder>().Sort();
}

Matches::Standing Matches::StandingOf(Player player) {
    const auto& contenders = LadderNow(player.GetWorld()).contenders;
    const Contender* own = FindBy(contenders, &Contender::serial, player.Serial());
    if (!own) return {};
    const int rank = own->plays > 0 ? static_cast<int>(own - contenders.data()) + 1 : 0;
    // Cast members have no stored `wins_ever`, so for them the wins of this season are taken.
    return {rank, own->points, own->wins, own->plays, std::max(player.Peek<MatchHistory>().wins_ever, own->wins)};
}

const Rank* Matches::TierOf(int points) {
    // Takes a row whose upper limit is not below the points, which needs the rows to run from low
    // to high. Points above the last limit belong to the last row.
    const Rank* tier = Rank::Manager.Find([&](const Rank* row) { return points <= row->Max; });
    return tier ? tier : Rank::Manager.GetItemByIndex(Rank::Manager.Count());
}

AT(NewDay) {
    const Matches::Standing standing = Matches::StandingOf(player);
    // Once a new season has begun, players carried over stop here until they have played in it.
    if (standing.rank == 0) return;
    // Finds the first limit that is not below the rank: rank 1 gives band 0, rank 10 band 1, rank
    // 11 band 2, and rank 101 band 4, past the last limit.
    const auto band = static_cast<int>(std::ranges::lower_bound(RewardBands, standing.rank) - RewardBands.begin());
    Mailbox::Send(player, PostType::BattleSeasonReward,
                  Rewards::Bundle(EntryOrLast(Matches::TierOf(standing.points)->DailyRewardPackageIndex, band)));
}

AT(Reset) {
    std::erase_if(player.GetWorld().Get<Ladder>().contenders,
                  [&](const Contender& one) { return one.serial == player.Serial(); });
}

RULE(BattleStageDataPacket) {
    const Matches::Stage stage = Matches::StageNow(player.GetWorld());
    res.bs_index = stage.row->Index;
    res.target_fish_index = stage.waters.goalFish;
    const Tickets tickets = Tickets::ForMatches(player);
    res.remain_cola = tickets.Paid();
    res.cola_make_date = tickets.MakeDate();
    res.remain_free_cola = tickets.Free();
    res.free_play_count = tickets.FreePlaysToday();
    res.cola_buy_count = tickets.BoughtWithPointsToday();
}

RULE(BattleStartPacket) {
    World& world = player.GetWorld();
    Require(world.Now() < SeasonEnd(world), BATTLE_SEASON_END);
    Require(Campaign::HasClearedEpisode(player, 1));
    Require(req.bs_index == Matches::StageNow(world).row->Index, CHANGED_BATTLE_STAGE_INDEX);
    Tickets::ForMatches(player).Check(req.is_pay);
    player.Get<MatchHistory>().admitted_as_paid = req.is_pay;
    player.Get<MatchHistory>().admitted_until = world.Now() + PermitLife;
}

RULE(BuyColaPacket) { Tickets::ForMatches(player).Buy(req.is_pearl, res.remain_pearl, res.remain_friendship_point); }

RULE(BattleServerCheckPacket) {
    res.battle_port = Matches::BattlePort();
    Require(res.battle_port != 0);
    res.entry_key = Matches::IssueEntryKey(player);
}

RULE(BattleLastResultPacket) { res.rank = player.Peek<MatchHistory>().last_result; }

RULE(BattleMyRankDataPacket) {
    const Matches::Standing standing = Matches::StandingOf(player);
    res.rank = standing.rank;
    res.win_count = standing.wins;
    res.play_count = standing.plays;
    res.rp = standing.points;
    res.achieve_tier_index = player.Peek<MatchHistory>().top_tier;
    res.season_end_date = SeasonEnd(player.GetWorld());
}

RULE(BattleRankDataPacket) {
    const Rank* ownTier = Matches::TierOf(Matches::StandingOf(player).points);
    for (int rank = 0; const Contender& one : LadderNow(player.GetWorld()).contenders) {
        if (one.plays == 0) break;
        const Player ranked = player.Other(one.serial);
        if (++rank <= MostRowsListed) res.all_rank.push_back(RankRow(ranked, rank, one.points));
        // The loop goes on past the hundredth rank, because the player's own tier may begin lower
        // down. Rows of the tier show the rank on the whole ladder.
        if (Matches::TierOf(one.points) == ownTier && std::ssize(res.tier_rank) < MostRowsListed)
            res.tier_rank.push_back(RankRow(ranked, rank, one.points));
    }
    if (res.all_rank.empty()) return;
    res.first_user_sn = res.all_rank.front().user_sn;
    res.gear_data = Inventory::Equipped(player.Other(res.first_user_sn));
    res.supporter_datas = Supporters::Equipped(player.Other(res.first_user_sn));
}

COMMAND(rank_points) {
    Contender& contender = ContenderOf(player);
    contender.points = std::max(args.Int(0), 0);
    contender.plays = std::max(contender.plays, 1);
    // Set directly, so the tiers jumped over send no reward mail. It is read before the sort,
    // which moves entries under the reference.
    player.Get<MatchHistory>().top_tier = Matches::TierOf(contender.points)->Index;
    player.GetWorld().Get<Ladder>().Sort();
}

// As if the admitted player had fought a match, alone, and ended in the given place.
COMMAND(match_result) {
    if (Matches::IsAdmitted(player)) Matches::TakeTicket(player);
    Matches::Settle(player.GetWorld(),
                    {{player.Serial(), Profiles::Of(player).nickname, Profiles::Of(player).country, args.Int(0)}});
}

COMMAND(match_season_ends_in) {
    World& world = player.GetWorld();
    // With the end 1000 seconds away and an argument of 60, 940 seconds are added. The first start
    // moves back by as much, and 60 seconds remain.
    world.Get<Ladder>().skipped_seconds +=
        Calendar::SecondsBetween(world.Now().AddSeconds(args.Int(0)), SeasonEnd(world));
}

}  // namespace Lurewick::Server
