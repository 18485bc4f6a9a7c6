/*
 * Holds a player's exp, stat points and trained stats in one Progress record and runs the training
 * that raises a stat. The level is not stored: Row derives it from exp, so changing exp is the way
 * to change it. AddExp pays for the levels passed, while SetExp merely stores the total. A
 * training takes one point at its start and raises its stat at completion, and one can run at a
 * time.
 */
#include "server/rules/Levels.h"

#include "MasterData/Constants.h"
#include "net/packet/records/TrainingPackets.h"
#include "server/rules/Ads.h"
#include "server/rules/Missions.h"
#include "server/rules/Wallet.h"

namespace Lurewick::Server {
namespace {

using enum SERVER_ERROR;

struct Progress {
    static constexpr std::string_view Kind = "levels";
    int64_t exp = 0;
    int stat_points = 0;
    std::map<TrainingType, int> stats;  ///< a stat that is not here is at 1
    // TrainingType::None means that no training runs, which both a start and a reset require.
    TrainingType training{};
    DateTime training_end;
    FIELDS(exp, stat_points, stats, training, training_end);
};

}  // namespace

int64_t Levels::TotalExp(Player player) { return player.Peek<Progress>().exp; }

const Account* Levels::Row(Player player) {
    return Found(TableExtension::GetItemByExp(Account::Manager, TotalExp(player)));
}

void Levels::AddExp(Player player, int amount) {
    Wallet::Amount(player, CurrencyType::Energy);  // what has recharged so far did so under the old cap
    const int before = Row(player)->Level;
    // Read from the last row, so the Account table must be in rising order of exp.
    const int64_t top = Account::Manager.Values().back()->AccrueExp;
    // Growth stops at the top, but exp already above it, which SetExp allows, is not pulled back.
    // With a top of 1000, 990 plus 50 gives 1000, while 1200 stays 1200.
    SetExp(player, std::max(TotalExp(player), std::min(TotalExp(player) + amount, top)));

    const int after = Row(player)->Level;
    // Pays from the row of each level left behind: going from 3 to 5 pays rows 3 and 4.
    for (int level = before; level < after; ++level) {
        const Account* left = TableExtension::GetItemByLevel(Account::Manager, level);
        Wallet::Add(player, CurrencyType::Gold, left->GoldAmounts);
        Wallet::Add(player, CurrencyType::Energy, left->CiderAmounts);
        AddStatPoints(player, Constants::STAT_POINTS_PER_LEVEL);
    }
    // Several levels gained at once raise the moment a single time, after their rewards are paid.
    if (after > before) {
        Missions::Note(player, MissionType::LevelUp, after - before);
        Rules::Raise(Moment::LevelUp, player);
    }
}

void Levels::SetExp(Player player, int64_t total) { player.Get<Progress>().exp = std::max<int64_t>(total, 0); }

int Levels::Stat(Player player, TrainingType type) {
    const auto& stats = player.Peek<Progress>().stats;
    return stats.contains(type) ? stats.at(type) : 1;
}

void Levels::SetStat(Player player, TrainingType type, int level) {
    // The lower bound also keeps level - 1 in TrainingResetPacket from going negative.
    player.Get<Progress>().stats[type] = std::clamp(level, 1, Constants::TRANINING_MAX_LEVEL);
}

void Levels::AddStatPoints(Player player, int points) { player.Get<Progress>().stat_points += points; }

UserParamData Levels::Params(Player player) {
    const auto& progress = player.Peek<Progress>();
    UserParamData params{
        .remain_point = progress.stat_points, .proc_target = progress.training, .end_date = progress.training_end};
    FillGrades(player, params);
    return params;
}

RULE(TrainingstartPacket) {
    auto& progress = player.Get<Progress>();
    Require(progress.training == TrainingType::None, ALREADY_TRAINING);
    const int level = Levels::Stat(player, req.training_type);
    Require(progress.stat_points > 0 && level < Constants::TRANINING_MAX_LEVEL, CAN_NOT_TRAINING);
    // The time comes from the row of the current level, not of the one being trained for.
    const Training* row =
        Found(TableExtension::GetItemByTypeLevel(Training::Manager, req.training_type, level), NOT_FOUND_TRAINING_INFO);

    --progress.stat_points;
    progress.training = req.training_type;
    // Part seconds are rounded up: 90.5 becomes 91.
    progress.training_end = player.Now().AddSeconds(std::ceil(row->TrainingTime));
    if (req.is_ad) progress.training_end = Ads::Shorten(player, AdType::Training, progress.training_end);
    res.end_date = progress.training_end;
}

RULE(TrainingCompletePacket) {
    auto& progress = player.Get<Progress>();
    Require(progress.training != TrainingType::None, NOT_FOUND_TRAINING_INFO);
    Require(req.is_now || Calendar::HasCome(progress.training_end, player.Now()), CAN_NOT_TRAINING_COMPLETE);
    // The game offers the free finish by its own clock; the server grants what that clock allows.
    const bool isFree =
        Calendar::HasCome(progress.training_end.AddSeconds(-Constants::FREE_TRAINING_FINISH_SECONDS), player.Now());
    // The 1 added charges for the period already begun: with two whole periods left the price is
    // 3.
    const int price = Calendar::WholePeriodsLeft(player.Now(), progress.training_end, Constants::SECONDS_PER_PEARL) + 1;
    // A price of 0 still goes through Spend, which supplies the remaining pearls for the answer.
    res.remain_pearl = Wallet::Spend(player, CurrencyType::WhitePearl, isFree ? 0 : price);

    // Still needs progress.training, so that is cleared afterwards and not before.
    Levels::SetStat(player, progress.training, Levels::Stat(player, progress.training) + 1);
    progress.training = TrainingType::None;
    Missions::Note(player, MissionType::CompleteTraining);
}

RULE(TrainingResetPacket) {
    auto& progress = player.Get<Progress>();
    // The point spent on a running training is not part of a level yet, so a reset at that time
    // would not give it back.
    Require(progress.training == TrainingType::None, ALREADY_TRAINING);
    res.remain_pearl = Wallet::Spend(player, CurrencyType::WhitePearl, Constants::TRAINING_RESET_COST);
    // Empties the map while walking the old contents, which puts the stats back to 1. Stats at 4
    // and 2 return 3 + 1 = 4 points.
    for (const auto& [type, level] : std::exchange(progress.stats, {})) progress.stat_points += level - 1;
    res.remain_stat_point = progress.stat_points;
    Missions::Note(player, MissionType::InitializeTraining);
}

COMMAND(edit_exp) { Levels::SetExp(player, args.Int(0)); }
COMMAND(add_exp) { Levels::AddExp(player, args.Int(0)); }
// Goes through SetExp, so it can also lower the level and pays no rewards, unlike add_exp.
COMMAND(level) { Levels::SetExp(player, Found(RowWith(&Account::Level, args.Int(0)))->AccrueExp); }
COMMAND(edit_training) { Levels::SetStat(player, args.Named<TrainingType>(0), args.Int(1)); }
// Replaces the balance, where AddStatPoints adds to it.
COMMAND(stat_points) { player.Get<Progress>().stat_points = args.Int(0); }

}  // namespace Lurewick::Server
