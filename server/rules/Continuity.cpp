/*
 * Runs the unattended fishing of a cleared round. Starting a run checks the allowance, takes the
 * energy for all fish and rolls every reward into the stored Run. After that nothing ticks: how
 * many fish are done is worked out from the clock, the start time and the advertisements watched.
 * The data packet shows finished fish without paying for them, and the complete packet empties the
 * run, pays the totals and charges the caught fish to the day's count.
 */
#include "server/rules/Continuity.h"

#include "MasterData/EpisodeTables.h"
#include "server/rules/Ads.h"
#include "server/rules/Buffs.h"
#include "server/rules/Campaign.h"
#include "server/rules/Chance.h"
#include "server/rules/HomeEvents.h"
#include "server/rules/Inventory.h"
#include "server/rules/Levels.h"
#include "server/rules/Missions.h"
#include "server/rules/Supporters.h"
#include "server/rules/Wallet.h"

namespace Lurewick::Server {
namespace {

using enum SERVER_ERROR;

constexpr int SecondsPerFish = Constants::REPEAT_FISHING_PLAY_TIME;
/// A day's fish, before one more for each point of health.
constexpr int BaseAllowance = 49;

// A round of 0 means that no run is under way; the other values have a meaning only while it is
// not 0.
struct Run {
    int round = 0;
    DateTime start;
    int ads = 0;
    std::vector<ContinuityFishingReward> fish;  ///< all rolled at the start, so that asking again changes nothing
    FIELDS(round, start, ads, fish);

    int Count() const { return static_cast<int>(fish.size()); }
    // Worked out afresh from the start and the number of advertisements, so counting one more
    // advertisement is enough to move the end.
    DateTime End() const {
        const TimeSpan saved = ads > 0 ? Ads::TimeSaved(AdType::ContinueFishing) * ads : TimeSpan();
        return start.AddSeconds(Count() * SecondsPerFish) - saved;
    }
    // Divides the time left by the time per fish, rounding up, because a fish partly done is not
    // finished. With 10 fish of 180 seconds and 400 seconds left, (400 + 179) / 180 gives 3
    // unfinished and 7 finished. The grace is added to the present time, so a fish counts slightly
    // before it is due.
    int Finished(DateTime now) const {
        const int left = Calendar::SecondsBetween(now + Calendar::Grace, End());
        return std::max(0, Count() - (left + SecondsPerFish - 1) / SecondsPerFish);
    }
    // The count must lie between 0 and Count(), since the span is cut without a check. Fish are
    // summed from the first, in the order they were rolled.
    ContinuityFishingReward Total(int count) const {
        ContinuityFishingReward total;
        for (const ContinuityFishingReward& one : std::span(fish).first(count)) {
            total.gear_reward += one.gear_reward;
            total.gold_reward += one.gold_reward;
            total.friendly_reward += one.friendly_reward;
            total.exp_reward += one.exp_reward;
        }
        return total;
    }
};

struct Runs {
    static constexpr std::string_view Kind = "continuity";
    Run run;
    DailyCount used;
    FIELDS(run, used);
};

// Gives a reference into the player's stored state, so what callers change or move out of it
// changes the run itself.
Run& Running(Player player) {
    Require(Continuity::IsRunning(player), NOT_FIND_CONTINUITY);
    return player.Get<Runs>().run;
}

// The campaign and home event boosts are applied here, at the start of the run. An event that
// begins or ends later does not alter fish already rolled.
ContinuityFishingReward RollFish(Player player, const RepeatFishing* row) {
    return {.gear_reward = Chance::Hits(row->GearRate) ? 1 : 0,
            .gold_reward = Campaign::Boosted(player, CurrencyType::Gold, Chance::Between(row->GoldMin, row->GoldMax)),
            .friendly_reward = HomeEvents::Boosted(player, HomeEventType::EpisodeReward, row->IntimacyIncreaseAmounts),
            .exp_reward = Campaign::Boosted(player, CurrencyType::Exp, Chance::Between(row->ExpMin, row->ExpMax))};
}

}  // namespace

bool Continuity::IsRunning(Player player) { return player.Peek<Runs>().run.round != 0; }

void Continuity::Describe(Player player, EpisodeDataPacket::Res& res) {
    const auto& [run, used] = player.Peek<Runs>();
    res.continuity_index = run.round;
    res.start_time = run.start;
    res.max_continuity_count = run.Count();
    res.ad_count = run.ads;
    // This is the number of fish already counted today, not the number still allowed.
    res.remain_count = used.On(player.Now());
}

DateTime Continuity::Shorten(Player player) {
    Run& run = Running(player);
    ++run.ads;
    return run.End();
}

RULE(EpisodeContinuityStartPacket) {
    auto& [run, used] = player.Get<Runs>();
    Require(run.round == 0, ALREADY_CONTINUITY);
    const RepeatFishing* row = Found(RepeatFishing::Manager.TryGet(req.index));
    Require(Campaign::IsPerfect(player, req.index), NOT_FIND_CONTINUITY);
    // The fraction of the buff is dropped: 5 health and a bonus of 2.7 give 49 + 5 + 2 = 56 fish.
    const int allowance = BaseAllowance + Levels::Stat(player, TrainingType::Health) +
                          static_cast<int>(Buffs::Bonus(player, OptionType::HealthIncrease));
    // The first check limits a single run, the second what is left of the day. With an allowance
    // of 56 and 40 fish counted today, 20 passes the first and fails the second.
    Require(req.continuity_count > 0 && req.continuity_count <= allowance, CONTINUITY_MAX_COUNT);
    Require(req.continuity_count <= allowance - used.On(player.Now()), CONTINUITY_MAX_COUNT_TODAY);

    res.remain_energy = Wallet::Spend(player, CurrencyType::Energy, row->RequriredEnergyAmount * req.continuity_count,
                                      NOT_ENOUHG_ENERGY_COUNT);
    res.energy_make_date = Wallet::MakeDate(player, CurrencyType::Energy);
    res.start_time = player.Now();
    // The assignment also resets the advertisements and leaves the fish empty, which the loop
    // below relies on to roll exactly the requested number.
    run = {req.index, player.Now()};
    while (run.Count() < req.continuity_count) run.fish.push_back(RollFish(player, row));
}

RULE(EpisodeContinuityDataPacket) {
    const Run& run = Running(player);
    // Comparing with Count() - min, rather than adding first, keeps huge requested numbers from
    // overflowing. Once this holds, the sum in the next check is at most Count().
    Require(req.min >= 0 && req.round_count >= 0 && req.round_count <= run.Count() - req.min,
            CONTINUITY_COUNT_OVER_DATA);
    const int finished = run.Finished(player.Now());
    Require(req.min + req.round_count <= finished, CONTINUITY_COUNT_ENOUHG_TIME);
    res.continuity_fishing_rewards.assign(run.fish.begin() + req.min, run.fish.begin() + req.min + req.round_count);

    // The totals cover all finished fish from the first, while the list above holds just the
    // requested stretch.
    const ContinuityFishingReward total = run.Total(finished);
    res.reward_gold = total.gold_reward;
    res.reward_exp = total.exp_reward;
    res.reward_supporter_exp = total.friendly_reward;
    res.reward_gear_count = total.gear_reward;
    res.event_value = HomeEvents::Value(player, HomeEventType::EpisodeReward);
}

// Unfinished fish are either paid for or given up, and then their energy comes back.
RULE(EpisodeContinuityCompletePacket) {
    // Takes the run out and leaves an empty one, so a second completion finds nothing running and
    // is refused. The rest works on the copy.
    const Run run = std::exchange(Running(player), {});
    const RepeatFishing* row = RepeatFishing::Manager.GetItemByIndex(run.round);
    const int unfinished = run.Count() - run.Finished(player.Now());
    // With 10 fish and 7 finished, completing at once catches 10 and charges for 3. Stopping
    // catches 7, charges nothing and returns the energy of 3.
    const int caught = req.is_now ? run.Count() : run.Count() - unfinished;
    const int price = req.is_now ? unfinished * Constants::REPEAT_FISHING_IMMEDIATELY_COMPLETE_COST : 0;
    res.remain_pearl = Wallet::Spend(player, CurrencyType::WhitePearl, price);
    Wallet::Add(player, CurrencyType::Energy, (run.Count() - caught) * row->RequriredEnergyAmount);
    // Read before the experience is paid: the game sets this first and then adds a level-up's energy to it.
    res.remain_energy = Wallet::Amount(player, CurrencyType::Energy);

    const ContinuityFishingReward total = run.Total(caught);
    res.reward_gold = total.gold_reward;
    res.reward_exp = total.exp_reward;
    Wallet::Add(player, CurrencyType::Gold, total.gold_reward);
    Levels::AddExp(player, total.exp_reward);
    for (int piece = 0; piece < total.gear_reward; ++piece)
        res.reward_gear.push_back(Inventory::Add(player, row->GearId));
    res.supporter_get_exp = Supporters::RewardEquipped(player, total.friendly_reward);
    res.event_value = HomeEvents::Value(player, HomeEventType::EpisodeReward);

    auto& used = player.Get<Runs>().used;
    // The day is charged on completion and with caught fish alone, so fish given up do not use up
    // the allowance.
    used.Add(player.Now(), caught);
    res.remain_count = used.On(player.Now());
    if (caught > 0) Missions::Note(player, MissionType::RepeatFishingComplete);
}

}  // namespace Lurewick::Server
