/*
 * Runs the season pass: which season is on, how many points a player holds, and which rewards they
 * may claim. SeasonNow works the season out from the world's founding and the table, and nothing
 * about it is stored. A player's record goes through DataOf, which starts it afresh when the
 * season's number has changed. Earn turns an event into points through AddPoints, which holds them
 * to the day's cap, and the reward rule then pays each track one step at a time.
 */
#include "server/rules/Pass.h"

#include "MasterData/MissionTables.h"
#include "MasterData/SeasonPassTables.h"
#include "net/packet/records/SeasonPassPackets.h"
#include "server/rules/Mailbox.h"

namespace Lurewick::Server {
namespace {

using enum SERVER_ERROR;

// The Step value of a track's last row. NextStep sorts it behind all the others.
constexpr int FinalStep = -1;

struct Season {
    int number = 0;
    const SeasonPass* row = nullptr;
    DateTime begin;
    DateTime end;
};

struct PassBook {
    static constexpr std::string_view Kind = "pass";
    int season = 0;
    UserPassData data;
    FIELDS(season, data);
};

/// Its row is null when the table is empty.
Season SeasonNow(World& world) {
    const auto& rows = SeasonPass::Manager.Values();
    Season season{.end = world.Founded()};
    // Walks the seasons from the founding on until one ends after now. Numbers start at 1 and the
    // rows repeat: with three rows, season 4 uses the first row again.
    while (!rows.empty() && (!season.row || season.end <= world.Now())) {
        const SeasonPass* row = rows[season.number % rows.size()];
        // A duration below 1 counts as one day. Otherwise the end would not move on and the loop
        // could not finish.
        season = {season.number + 1, row, season.end, season.end.AddDays(std::max(row->Duration, 1))};
    }
    return season;
}

UserPassData& DataOf(Player player) {
    auto& book = player.Get<PassBook>();
    // A new season drops the old points, purchases and claimed steps together.
    if (const int number = SeasonNow(player.GetWorld()).number; book.season != number) book = {number};
    return book.data;
}

int CapOn(const Season& season, DateTime now) {
    const auto caps = RowsWith(&SeasonPassProgressManage::GroupId, season.row->ProgressManageGroupId);
    // Without cap rows the cap is 0, and AddPoints then brings the points down to 0.
    if (caps.empty()) return 0;
    const auto day = &SeasonPassProgressManage::ProgressDay;
    const auto today = std::ranges::find(caps, (now - season.begin).Days(), day);
    // A day with no row of its own takes the row of the highest day. If the rows stop at day 6,
    // day 9 has the cap of day 6.
    return (today != caps.end() ? *today : *std::ranges::max_element(caps, {}, day))->TaskPointsMax;
}

/// The step that follows the one claimed last, passing over empty ones; null at the end of the track.
const SeasonPassReward* NextStep(int track, int claimed) {
    const auto order = [](int step) { return step == FinalStep ? INT32_MAX : step; };
    const SeasonPassReward* next = nullptr;
    for (const SeasonPassReward* row : RowsWith(&SeasonPassReward::GroupId, track)) {
        // Once the final step is claimed nothing sorts above it, so the track is at its end.
        const bool isAhead = row->RewardType != RewardType::None && order(row->Step) > order(claimed);
        if (isAhead && (!next || order(row->Step) < order(next->Step))) next = row;
    }
    return next;
}

}  // namespace

int Pass::Points(Player player) { return DataOf(player).pass_point; }

void Pass::AddPoints(Player player, int points) {
    const Season season = SeasonNow(player.GetWorld());
    if (!season.row) return;
    int& held = DataOf(player).pass_point;
    // The sum is made in 64 bits so that it cannot overflow. With 95 held and a cap of 100, 10
    // more give 100; a negative amount stops at 0.
    held = static_cast<int>(std::clamp<int64_t>(int64_t{held} + points, 0, CapOn(season, player.Now())));
}

void Pass::Earn(Player player, MissionType event) {
    const Season season = SeasonNow(player.GetWorld());
    const PassMission* mission = PassMission::Manager.Find([&](const PassMission* row) {
        return season.row && row->GroupId == season.row->MissionGroupId && row->MissionType == event;
    });
    if (mission) AddPoints(player, mission->RewardPassPointCnt);
}

bool Pass::CanBuy(Player player, PurchaseLimitConditionType kind) {
    const UserPassData& data = DataOf(player);
    // Gold ends all buying. The upgrade needs silver, while silver and full gold need a player who
    // has neither.
    return !data.is_buy_gold && data.is_buy_silver == (kind == PurchaseLimitConditionType::SeasonPassGoldUpgrade);
}

void Pass::Buy(Player player, PurchaseLimitConditionType kind) {
    UserPassData& data = DataOf(player);
    (kind == PurchaseLimitConditionType::SeasonPassSilver ? data.is_buy_silver : data.is_buy_gold) = true;
}

RULE(PassDataPacket) {
    const Season season = SeasonNow(player.GetWorld());
    if (!season.row) return;
    res.pass_season_data = {season.number, season.row->Index, season.begin, season.end};
    res.user_pass_data = DataOf(player);
}

RULE(PassRewardPacket) {
    const SeasonPass* pass = Found(SeasonNow(player.GetWorld()).row);
    UserPassData& data = DataOf(player);
    Require(!req.is_pay || data.is_buy_silver || data.is_buy_gold, CAN_NOT_MISSION_REWARD);

    int& claimed = req.is_pay ? data.pay_reward_step : data.free_reward_step;
    const SeasonPassReward* step = NextStep(req.is_pay ? pass->PayedRewardGroupId : pass->FreeRewardGroupId, claimed);
    // Only the very next step can be claimed, so no step is paid twice or skipped.
    Require(step && step->Step == req.reward_step, CAN_NOT_MISSION_REWARD);
    // Gold opens the steps without regard to points, on the free track too.
    Require(data.is_buy_gold || data.pass_point >= step->NeedPointCnt, CAN_NOT_MISSION_REWARD);
    claimed = step->Step;
    res.reward_post =
        Mailbox::Send(player, PostType::SeasonPassReward, {{step->RewardType, step->RewardIndex, step->RewardAmounts}});
}

COMMAND(pass_points) { Pass::AddPoints(player, args.Int(0) - Pass::Points(player)); }

}  // namespace Lurewick::Server
