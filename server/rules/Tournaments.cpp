// The tournament: a qualifying round, a semi-final and a final, each followed by a count, week after week.

#include "MasterData/MatchTables.h"
#include "net/packet/records/TournamentPackets.h"
#include "server/rules/Avatars.h"
#include "server/rules/Campaign.h"
#include "server/rules/Cast.h"
#include "server/rules/Chance.h"
#include "server/rules/Fishing.h"
#include "server/rules/Levels.h"
#include "server/rules/Mailbox.h"
#include "server/rules/Profiles.h"
#include "server/rules/Tickets.h"

namespace Lurewick::Server {
namespace {

using enum SERVER_ERROR;
using enum TournamentState;
using Entry = TournamentUserEntryState;

struct Phase {
    TournamentState state;
    int hours;
};

// The hours add up to 168, exactly one week. Each round is followed by its count, so half the
// position is the round: 0 and 1 belong to the qualifying round, 2 and 3 to the semi-final. The
// arithmetic in Schedule depends on this order.
constexpr std::array<Phase, 7> Week{{{QualiFying, 71},
                                     {QualiFyingCalc, 1},
                                     {SemiFinal, 47},
                                     {SemiFinalCalc, 1},
                                     {Final, 23},
                                     {FinalCalc, 1},
                                     {FinalResult, 24}}};
constexpr int WeekDays = 7;
// A round is passed around as its position in this array, which is also its position in
// Bracket::fields.
constexpr std::array Rounds{QualiFying, SemiFinal, Final};
constexpr int RoundCount = Rounds.size();
constexpr int TopRowsShown = 3;
constexpr int RivalsShown = 3;
constexpr int MostRowsListed = 100;

struct Entrant {
    int64_t serial = 0;
    Fishing::Haul best;  ///< of the entrant's best play in the round
    FIELDS(serial, best);
};

struct Bracket {
    static constexpr std::string_view Kind = "tournament";
    int season = 0;
    int rounds_closed = 0;
    int64_t skipped_seconds = 0;               ///< by which a test has brought the schedule forward
    std::vector<std::vector<Entrant>> fields;  ///< of each round that has been drawn, best first
    std::vector<std::vector<Entrant>> finals;  ///< of the seasons before, from the first on
    FIELDS(season, rounds_closed, skipped_seconds, fields, finals);
};

struct TournamentCard {
    static constexpr std::string_view Kind = "tournament_card";
    std::vector<int> rewards;  ///< TournamentRankReward rows that wait to be claimed
    int season = 0;            ///< of the play under way; 0 when there is none
    int round = 0;
    // The fish of the last cast, which join the haul only with the success request.
    std::vector<FishSizeData> hooked;
    Fishing::Haul haul;
    FIELDS(rewards, season, round, hooked, haul);
};

struct Schedule {
    int season = 0;
    std::vector<TournamentScheduleData> windows;
    int phase = 0;

    const TournamentScheduleData& Now() const { return windows[phase]; }
    // Phases 0 to 6 give 0, 0, 1, 1, 2, 2, 2. The cap keeps the closing day, which has no round of
    // its own, with the final.
    int Round() const { return std::min(phase / 2, RoundCount - 1); }
    bool IsPlaying() const { return Now().state == Rounds[Round()]; }
    /// A round closes when its count is over, so that plays begun in its last minutes still count.
    int RoundsClosed() const { return phase / 2; }
};

Schedule ScheduleNow(World& world) {
    const DateTime first = world.Founded().AddSeconds(static_cast<double>(-world.Peek<Bracket>().skipped_seconds));
    // Ten days after the start this is week 1, so season 2 is in its fourth day. The max puts a
    // clock that reads earlier than the start into the first season.
    const int weeks = std::max((world.Now() - first).Days(), 0) / WeekDays;
    Schedule schedule{weeks + 1};
    for (DateTime start = first.AddDays(weeks * WeekDays); const Phase& phase : Week) {
        // Ends up at the last window that has begun. The moment of a window's start belongs to it,
        // not to the one before.
        if (start <= world.Now()) schedule.phase = static_cast<int>(schedule.windows.size());
        schedule.windows.push_back({start, start.AddHours(phase.hours), phase.state});
        start = schedule.windows.back().end_date;
    }
    return schedule;
}

const TournamentStage* StageOf(int round) {
    return Found(RowWith(&TournamentStage::TournamentType, Rounds.at(round)), TOURNAMENT_NOT_FOUND);
}

void Sort(std::vector<Entrant>& field, int round) {
    const GoldBadgeRequire goal = StageOf(round)->GoalConditionType;
    // The sort is stable, so of two equal scores the one that was ahead stays ahead, and an
    // entrant who only draws level stays behind.
    std::ranges::stable_sort(field, std::greater(), [&](const Entrant& one) { return one.best.Score(goal); });
}

/// The best play of a computer-played entrant: more and larger fish with a higher level.
Fishing::Haul Improvise(Player member, int round) {
    const int level = Levels::Row(member)->Level;
    const int goalFish = StageOf(round)->GoalFishId;
    Fishing::Haul haul;
    // At level 40 the bounds are 1 and 7 fish, with a size factor between 0.7 and 1.2.
    for (int fish = Chance::Between(1, 2 + level / 8); fish > 0; --fish)
        haul.Add({Fishing::Sized(goalFish, Engine::Random::Range(0.7f, 1 + static_cast<float>(level) / 200))},
                 goalFish);
    return haul;
}

void DrawRound(World& world, Bracket& bracket, const std::vector<Player>& entrants) {
    // The new field's position is its round, so rounds must be drawn in order and each just once.
    const int round = static_cast<int>(bracket.fields.size());
    auto& field = bracket.fields.emplace_back();
    // Computer-played entrants get their result at once. The others start with an empty haul,
    // which RankIn leaves unranked until they play.
    for (const Player entrant : entrants)
        field.push_back(
            {entrant.Serial(), Profiles::Of(entrant).is_cast ? Improvise(entrant, round) : Fishing::Haul{}});
    Sort(field, round);
}

/// 0 for somebody who is not in the field or has caught nothing.
int RankIn(const std::vector<Entrant>& field, int64_t serial) {
    const Entrant* entrant = FindBy(field, &Entrant::serial, serial);
    // The distance from the front is the rank, so the field must have been put in order by Sort.
    return entrant && entrant->best.count > 0 ? static_cast<int>(entrant - field.data()) + 1 : 0;
}

/// Rounded up, so that it is at most a round's RankingPercent exactly for those who go on.
int Percentile(const std::vector<Entrant>& field, int rank) {
    const int size = static_cast<int>(field.size());
    // Third of 8 is 37.5 percent and gives 38. The whole field counts, entrants without a catch
    // included.
    return rank == 0 ? 100 : (rank * 100 + size - 1) / size;
}

/// The reward for having fished a round, or for a rank in the final.
const TournamentRankReward* RewardFor(int round, int rank) {
    if (Rounds[round] == Final) {
        return TournamentRankReward::Manager.Find([&](const TournamentRankReward* row) {
            return row->GroupId == StageOf(round)->RewardGroupId && row->RankMin <= rank && rank <= row->RankMax;
        });
    }
    // Rows with a RankMin of -1 reward taking part, and are matched to the rounds by their order
    // in the table, the first to the qualifying round. A round without such a row gives null, and
    // then no reward is handed out.
    const auto forRounds = RowsWith(&TournamentRankReward::RankMin, -1);
    return round < std::ssize(forRounds) ? forRounds[round] : nullptr;
}

void CloseRound(World& world, Bracket& bracket) {
    const int round = bracket.rounds_closed++;
    const std::vector<Entrant>& field = bracket.fields.at(round);
    const TournamentRank* cut = RowWith(&TournamentRank::TournamentType, Rounds[round]);
    std::vector<Player> goingOn;
    for (const Entrant& one : field) {
        const Player entrant(world, one.serial);
        const int rank = RankIn(field, one.serial);
        if (rank == 0) continue;
        // The leader goes on even when the field is so small that first place misses the cut: of 2
        // entrants, rank 1 is already 50 percent. Without a cut row, nobody else does.
        if (rank == 1 || (cut && Percentile(field, rank) <= cut->RankingPercent)) goingOn.push_back(entrant);
        if (const auto* reward = RewardFor(round, rank); reward && !Profiles::Of(entrant).is_cast)
            entrant.Get<TournamentCard>().rewards.push_back(reward->Index);
    }
    // This stays last, because field refers into bracket.fields and drawing a round grows that
    // vector. After the final there is nothing left to draw.
    if (bracket.rounds_closed < RoundCount) DrawRound(world, bracket, goingOn);
}

/// The bracket, with every round closed and drawn that should be by now.
Bracket& BracketNow(World& world) {
    const Schedule schedule = ScheduleNow(world);
    auto& bracket = world.Get<Bracket>();
    // A new season has begun since the last request. The loop finishes the old one first, so that
    // its rewards are still given and its last field is the final's.
    if (bracket.season != schedule.season) {
        while (bracket.season != 0 && bracket.rounds_closed < RoundCount) CloseRound(world, bracket);
        // A season in which nobody asked was never drawn.
        bracket.finals.resize(std::max(schedule.season - 1, bracket.season));
        if (bracket.season != 0) bracket.finals[bracket.season - 1] = bracket.fields.back();
        bracket = {schedule.season, 0, bracket.skipped_seconds, {}, std::move(bracket.finals)};
        // The qualifying field starts with the cast alone. A player joins it in Enter, with the
        // first play that counts.
        DrawRound(world, bracket, Cast::Members(world));
    }
    while (bracket.rounds_closed < schedule.RoundsClosed()) CloseRound(world, bracket);
    return bracket;
}

Entry EntryOf(Player player, const Bracket& bracket) {
    const auto isIn = [&](size_t round) {
        return round < bracket.fields.size() && FindBy(bracket.fields[round], &Entrant::serial, player.Serial());
    };
    if (bracket.rounds_closed == 0) return Entry::QualiFying;
    // The latest round is tested first, because a finalist is also found in the earlier fields.
    if (isIn(2)) return Entry::Final;
    // With one round closed, the semi-final is still open. With more closed, being absent from the
    // final's field means having lost.
    if (isIn(1)) return bracket.rounds_closed == 1 ? Entry::SemiFinal : Entry::FinalFail;
    return isIn(0) ? Entry::SemiFinalFail : Entry::None;
}

/// The one length on the wire is whichever the round is decided by.
float LengthShown(const Fishing::Haul& haul, int round) {
    return StageOf(round)->GoalConditionType == GoldBadgeRequire::GoalFishLength ? haul.longest : haul.length;
}

/// Up to `count` rows of a round's ranking from the 0-based position `from` on, without the one of `leftOut`.
std::vector<TournamentRankData> Rows(World& world, const std::vector<Entrant>& field, int round, int from, int count,
                                     int64_t leftOut = 0) {
    std::vector<TournamentRankData> rows;
    // A skipped row does not use up the count, and the others keep their true rank: three rows
    // from the top without the second are ranks 1, 3 and 4.
    for (int position = from; position < std::ssize(field) && std::ssize(rows) < count; ++position) {
        const auto& [serial, best] = field[position];
        if (serial == leftOut || best.count == 0) continue;
        const Player entrant(world, serial);
        rows.push_back({.user_sn = serial,
                        .user_nickname = Profiles::Of(entrant).nickname,
                        .rank = position + 1,
                        .fish_lenght = LengthShown(best, round),
                        .fish_weight = best.weight,
                        .fish_count = best.count,
                        .avatar_parts_datas = Avatars::Parts(entrant),
                        .country = Profiles::Of(entrant).country});
    }
    return rows;
}

DateTime NextRefresh(DateTime now) { return now.Date().AddHours(now.Hour() + 1); }

TournamentCard& InPlay(Player player) {
    auto& card = player.Get<TournamentCard>();
    Require(card.season != 0, TOURNAMENT_NOT_READY);
    return card;
}

void Enter(Player player, int round, const Fishing::Haul& haul) {
    auto& field = player.GetWorld().Get<Bracket>().fields.at(round);
    Entrant* entrant = FindBy(field, &Entrant::serial, player.Serial());
    if (!entrant) entrant = &field.emplace_back(player.Serial());
    const GoldBadgeRequire goal = StageOf(round)->GoalConditionType;
    // Only a strictly better play replaces the earlier one. The sort that follows may move the
    // entrant, so the pointer must not be used after it.
    if (haul.Score(goal) > entrant->best.Score(goal)) entrant->best = haul;
    Sort(field, round);
}

}  // namespace

AT(Reset) {
    for (auto& field : player.GetWorld().Get<Bracket>().fields)
        std::erase_if(field, [&](const Entrant& one) { return one.serial == player.Serial(); });
}

RULE(TournamentStageDataPacket) {
    World& world = player.GetWorld();
    const Bracket& bracket = BracketNow(world);
    const Schedule schedule = ScheduleNow(world);
    res.season_sn = schedule.season;
    res.start_dt = schedule.windows.front().start_date;
    res.end_dt = schedule.windows.back().end_date;
    res.schedule_start_dt = schedule.Now().start_date;
    res.schedule_end_dt = schedule.Now().end_date;
    res.schedule_datas = schedule.windows;
    res.state = schedule.Now().state;
    res.user_state = EntryOf(player, bracket);
    res.reward_index = EntryOrLast(player.Peek<TournamentCard>().rewards, 0);

    // This field exists by now, because BracketNow draws the next round whenever it closes one
    // before the final.
    const auto& field = bracket.fields.at(schedule.Round());
    res.tournament_ranker = Rows(world, field, schedule.Round(), 0, TopRowsShown);
    res.rating = Percentile(field, RankIn(field, player.Serial()));
    res.rank_refresh_time = NextRefresh(world.Now());
}

RULE(TournamentUserDataPacket) {
    World& world = player.GetWorld();
    const int round = ScheduleNow(world).Round();
    const auto& field = BracketNow(world).fields.at(round);
    res.target_fish_index = StageOf(round)->GoalFishId;

    const Tickets tickets = Tickets::ForTournaments(player);
    res.ticket_count = tickets.Paid();
    res.ticket_make_date = tickets.MakeDate();
    res.ticket_free_count = tickets.Free();
    res.ticket_free_play_count = tickets.FreePlaysToday();
    res.buy_count = tickets.BoughtWithPointsToday();

    res.my_rank = RankIn(field, player.Serial());
    res.rating = Percentile(field, res.my_rank);
    if (res.my_rank > 0) {
        const Fishing::Haul& best = field[res.my_rank - 1].best;
        res.fish_length = LengthShown(best, round);
        res.fish_weight = best.weight;
        res.count = best.count;
    }
    // The rivals are those just ahead.
    const auto ranked = std::ranges::count_if(field, [](const Entrant& one) { return one.best.count > 0; });
    // At rank 5 the list starts at position 1 and shows ranks 2 to 4. Without a rank, it shows the
    // last three who have one. At rank 2 it starts at the top and, leaving the player out, shows
    // ranks 1, 3 and 4.
    const int ahead = res.my_rank > 0 ? res.my_rank - 1 : static_cast<int>(ranked);
    res.tournament_rival_info =
        Rows(world, field, round, std::max(ahead - RivalsShown, 0), RivalsShown, player.Serial());
}

RULE(TournamentStartPacket) {
    const Bracket& bracket = BracketNow(player.GetWorld());
    const Schedule schedule = ScheduleNow(player.GetWorld());
    Require(schedule.IsPlaying(), TOURNAMENT_RANK_CALC);
    Require(Campaign::GoldBadges(player) >= Constants::TOURNAMENT_GOLD_BADGE_REQUIRE_COUNTS, TOURNAMENT_NOT_ENRTY);
    // Anybody with enough badges may fish the qualifying round. Later ones need the place that
    // CloseRound gave.
    Require(schedule.Round() == 0 || FindBy(bracket.fields.at(schedule.Round()), &Entrant::serial, player.Serial()),
            TOURNAMENT_ENRTY_FAIL);
    // Comes after the checks above, so that a start they refuse costs no ticket.
    Tickets::ForTournaments(player).Take(req.is_pay);
    auto& card = player.Get<TournamentCard>();
    // Waiting rewards are carried over, while hooked and haul, which are not given here, start
    // empty.
    card = {card.rewards, schedule.season, schedule.Round()};
}

RULE(TournamentGetFishPacket) {
    TournamentCard& card = InPlay(player);
    const TournamentStage* stage = StageOf(card.round);
    Fishing::Waters waters = Fishing::OfRound(stage->AppearFishGroupId);
    waters.goalFish = stage->GoalFishId;
    // Replaces what an earlier cast hooked, so fish that no success request has confirmed are
    // dropped.
    res.fish_size = card.hooked = Fishing::Cast(player, waters, req.casting_value);
}

RULE(TournamentSuccessPacket) {
    TournamentCard& card = InPlay(player);
    Require(!card.hooked.empty(), TOURNAMENT_NOT_READY);
    // Emptied as it is counted, so that repeating the request cannot count the same fish twice.
    card.haul.Add(std::exchange(card.hooked, {}), StageOf(card.round)->GoalFishId);
}

// A play whose round has closed in the meantime ends without counting.
RULE(TournamentCompletePacket) {
    TournamentCard& card = InPlay(player);
    const Bracket& bracket = BracketNow(player.GetWorld());
    // The card's season is cleared whether or not the play counts. A qualifying play that ends
    // during the count finds rounds_closed still at 0 and is entered; one that ends later finds at
    // least 1 and is not.
    if (std::exchange(card.season, 0) == bracket.season && card.round == bracket.rounds_closed)
        Enter(player, card.round, card.haul);
}

RULE(TournamentLeavePacket) { player.Get<TournamentCard>().season = 0; }

RULE(TournamentRankPacket) {
    const Bracket& bracket = BracketNow(player.GetWorld());
    const auto round = std::ranges::find(Rounds, req.tournament_state) - Rounds.begin();
    const bool isEarlierFinal = req.season_sn >= 1 && req.season_sn < bracket.season && req.tournament_state == Final;
    Require(isEarlierFinal || (req.season_sn == bracket.season && round < RoundCount), TOURNAMENT_NOT_FOUND);
    // A round of this season that has not been drawn yet is answered with an empty list, not with
    // an error.
    if (isEarlierFinal || round < std::ssize(bracket.fields)) {
        const auto& field = isEarlierFinal ? bracket.finals.at(req.season_sn - 1) : bracket.fields[round];
        res.rank_data = Rows(player.GetWorld(), field, static_cast<int>(round), 0, MostRowsListed);
    }
    res.rank_refresh_time = NextRefresh(player.Now());
}

RULE(TournamentGetRewardPacket) {
    // BracketNow comes first, because closing a round that is due may add the very reward being
    // claimed.
    const Entry entry = EntryOf(player, BracketNow(player.GetWorld()));
    auto& rewards = player.Get<TournamentCard>().rewards;
    Require(!rewards.empty(), TOURNAMENT_CALC_BEFORE);
    const TournamentRankReward* row = TournamentRankReward::Manager.GetItemByIndex(rewards.front());
    rewards.erase(rewards.begin());

    const bool wentOn = entry == Entry::SemiFinal || entry == Entry::Final;
    const PostType forRound = wentOn ? PostType::SuccessAdvanceTournament : PostType::FailDavanceTournament;
    const PostType forRank = row->TrophyId != 0 ? PostType::InRankTournamentReward : PostType::OutRankTournamentReward;
    // A negative RankMin marks a reward for taking part, whose post depends on whether the player
    // went on. For a rank in the final, the trophy decides.
    Mailbox::Send(player, row->RankMin < 0 ? forRound : forRank, Rewards::Bundle(row->RewardId));
}

RULE(TournamentBuyTicketPacket) {
    Tickets::ForTournaments(player).Buy(req.is_pearl, res.remain_pearl, res.remain_friendship_point);
}

// Brings the schedule forward, for everybody, to the next start of the state.
COMMAND(tournament_state) {
    World& world = player.GetWorld();
    const auto wanted = args.Named<TournamentState>(0);
    // No phase of the week has this state, so the loop below would never end.
    Require(wanted != None);
    // Moves one phase at a time with BracketNow in between, so that each round on the way is
    // closed and the next one drawn. Reaching a window's end is enough, since the next window
    // starts at that moment.
    for (BracketNow(world); ScheduleNow(world).Now().state != wanted; BracketNow(world))
        world.Get<Bracket>().skipped_seconds +=
            Calendar::SecondsBetween(world.Now(), ScheduleNow(world).Now().end_date);
}

// A play of the running round with so many large goal fish.
COMMAND(tournament_catch) {
    constexpr float LargeScale = 1.3f;
    const int round = std::min(BracketNow(player.GetWorld()).rounds_closed, RoundCount - 1);
    const int goalFish = StageOf(round)->GoalFishId;
    Fishing::Haul haul;
    haul.Add(std::vector(std::clamp(args.Int(0), 0, 100), Fishing::Sized(goalFish, LargeScale)), goalFish);
    Enter(player, round, haul);
}

// Nobody in the running round, computer anglers included, has caught anything yet.
COMMAND(tournament_no_catches) {
    // The last field is the round drawn latest. With every haul empty all scores are equal, so the
    // order needs no new sort.
    for (Entrant& entrant : BracketNow(player.GetWorld()).fields.back()) entrant.best = {};
}

}  // namespace Lurewick::Server
