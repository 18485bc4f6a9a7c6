/*
 * Decides which timed home events a player has now and pays their rewards by mail, apart from the
 * coupon code, which goes straight into the answer. RunningInfo turns an EventList row, the
 * player's own dates and a test's switches into a running event, and what depends on an event's
 * dates goes through it. Progress lives in the player's EventDiary, while issued coupons are
 * counted once for the whole world. AttendingOf opens an attendance day and EventRewardPacket
 * closes it; the daily sheet keeps its own separate count in the same diary.
 */
#include "server/rules/HomeEvents.h"

#include <fmt/format.h>

#include "MasterData/EventTables.h"
#include "engine/core/Crypto.h"
#include "engine/core/Text.h"
#include "net/packet/records/AttendancePackets.h"
#include "net/packet/records/EventPackets.h"
#include "server/rules/Mailbox.h"
#include "server/rules/Missions.h"
#include "server/rules/Profiles.h"
#include "server/rules/Wallet.h"

namespace Lurewick::Server {
namespace {

using enum SERVER_ERROR;
using enum HomeEventType;

// Stands in Attending::count once the numbered days are used up, and is then looked up as
// AttendDays for one closing reward. With rows for days 1 to 7 and -1, the claims run from 1 to 7
// and then -1.
constexpr int FinalReward = -1;
constexpr int DefaultPersonalDays = 30;

/// One account's way through an attendance event. A day counts once the one before is claimed, so none is lost.
struct Attending {
    DateTime event_start;
    int count = 0;
    // Starts as true so that the first AttendingOf finds nothing pending and opens day 1.
    bool claimed = true;
    // The calendar day of the last claim, which holds back the next day until the date changes.
    int day_claimed = 0;
    FIELDS(event_start, count, claimed, day_claimed);
};

struct EventDiary {
    static constexpr std::string_view Kind = "events";
    int attendance_count = 0;
    DateTime last_attendance;
    std::map<int, Attending> attending;  ///< by EventList row
    std::map<int, DateTime> greeted;     ///< the start of each event whose one present was sent
    std::string coupon;
    std::map<HomeEventType, bool> forced;  ///< switched on or off by a test
    FIELDS(attendance_count, last_attendance, attending, greeted, coupon, forced);
};

// Kept by the world and not by a player, so that all players draw on one stock.
struct Coupons {
    static constexpr std::string_view Kind = "coupons";
    int issued = 0;
    FIELDS(issued);
};

/// 0 for an event that multiplies nothing. The shop's events give their factor, the others a bonus in percent.
float FactorOf(const EventList* row) {
    switch (row->EventType) {
        case WhitePearlDoubleBonus:
        case WhitePearlTripleBonus:
        case GoldDoubleBonus:
        // Raised to at least 1, since a factor of 0 would read as no multiplier at all.
        case EnergyDoubleBonus: return static_cast<float>(std::max(row->EventValue, 1));
        case EpisodeReward:
        // A value of 50 percent becomes 1.5.
        case CookingExpBonus: return 1 + static_cast<float>(row->EventValue) / 100;
        default: return 0;
    }
}

/// The event as this player has it now. Those for new and returning players run from the player's own date.
std::optional<EventInfo> RunningInfo(Player player, const EventList* row) {
    if (!row) return std::nullopt;
    const DateTime now = player.Now();
    EventInfo info{row->Index, row->EventType, "", row->StartDate.value_or(DateTime()),
                   row->EndDate.value_or(DateTime())};
    // The end is exclusive. A row with neither date has the same default at both ends and so is
    // never in date.
    const bool isInDate = info.start_dt <= now && now < info.end_dt;
    // The row's dates say whether the offer stands at all, and the player's own date then sets the
    // window: with an EventValue of 7, a player created on the 10th has it until the 17th.
    if (isInDate && (row->EventType == NewUserAttendTime || row->EventType == CombackUserAttendTime)) {
        info.start_dt =
            row->EventType == NewUserAttendTime ? Profiles::Of(player).created : Profiles::Of(player).came_back;
        info.end_dt = info.start_dt.AddDays(row->EventValue > 0 ? row->EventValue : DefaultPersonalDays);
    }

    const auto& forced = player.Peek<EventDiary>().forced;
    const bool runs = isInDate && now < info.end_dt;
    // A switch set by a test beats the dates in both directions; without one, the dates decide.
    if (forced.contains(row->EventType) ? !forced.at(row->EventType) : !runs) return std::nullopt;
    // Reached by a forced event outside its dates, which still needs a window to show. AttendingOf
    // compares the start, so a start that changed between calls would set the attendance back to
    // day 1.
    if (!runs) {
        info.start_dt = player.GetWorld().Founded();
        info.end_dt = Calendar::NextMonth(now);
    }

    if (row->EventType == ChristmasLimitAvatar2019) info.event_value = info.end_dt.ToString();
    if (const float factor = FactorOf(row); factor > 0) {
        // The game reads the episode's bonus by position: gold, experience, the supporters' experience. All three grow.
        info.event_value =
            row->EventType == EpisodeReward ? fmt::format("{0},{0},{0}", factor) : fmt::format("{}", factor);
    }
    return info;
}

std::optional<EventInfo> RunningInfo(Player player, HomeEventType type) {
    return RunningInfo(player, RowWith(&EventList::EventType, type));
}

bool IsAttendance(HomeEventType type) {
    return type == AttendTime || type == SuppoterAttend || type == FoodAttend || type == NewUserAttendTime ||
           type == CombackUserAttendTime;
}

const AttendanceCount* RewardOfDay(const EventList* event, int day) {
    return AttendanceCount::Manager.Find(
        [&](const AttendanceCount* row) { return row->Group == event->Group && row->AttendDays == day; });
}

// Brings the player's progress up to date and returns the stored record, so the caller's changes
// are kept. A different event start, as for a player who has come back once more, begins afresh at
// day 1. Someone who claims day 3 on Monday and returns on Friday finds day 4, and a day left
// unclaimed stays open.
Attending& AttendingOf(Player player, const EventInfo& info) {
    Attending& attending = player.Get<EventDiary>().attending[static_cast<int>(info.event_sn)];
    if (attending.event_start != info.start_dt) attending = {info.start_dt};
    // FinalReward is left alone: adding 1 to -1 would give 0, and the count would start to climb
    // again.
    if (attending.claimed && attending.count != FinalReward && attending.day_claimed != Calendar::Day(player.Now())) {
        ++attending.count;
        attending.claimed = false;
    }
    return attending;
}

// Serves several answer records that share these two fields. The count it reports can be -1, once
// the closing reward is reached.
void DescribeAttendance(Player player, HomeEventType type, auto& res) {
    const auto info = RunningInfo(player, type);
    Require(info.has_value(), EVENT_NOT_FOUND);
    const Attending& attending = AttendingOf(player, *info);
    res.attendance_count = attending.count;
    res.is_reward = attending.claimed;
}

bool HasAttendedToday(Player player) {
    return Calendar::Day(player.Peek<EventDiary>().last_attendance) == Calendar::Day(player.Now());
}

/// A full sheet stays on show for its last day, and then a new one begins.
int DaysAttended(Player player) {
    const int count = player.Peek<EventDiary>().attendance_count;
    // If the sheet has 28 rows, the 28th day shows 28 until the date changes and 0 from then on,
    // so the next check is day 1.
    return count >= Attendance::Manager.Count() && !HasAttendedToday(player) ? 0 : count;
}

}  // namespace

bool HomeEvents::IsRunning(Player player, HomeEventType type) { return RunningInfo(player, type).has_value(); }

std::string HomeEvents::Value(Player player, HomeEventType type) {
    return RunningInfo(player, type).value_or(EventInfo{}).event_value;
}

int HomeEvents::Boosted(Player player, HomeEventType type, int amount) {
    if (!IsRunning(player, type)) return amount;
    // The row exists here because IsRunning found it. The result is cut to a whole number: 15 at a
    // factor of 1.5 gives 22. Pass a type that FactorOf knows, since its 0 for others would turn
    // the amount into 0.
    return static_cast<int>(static_cast<float>(amount) * FactorOf(RowWith(&EventList::EventType, type)));
}

// Two events simply send a present: one every day, the other once.
AT(NewDay) {
    // Reads the row without a check, so call it after the event was found to be running.
    const auto present = [](HomeEventType type) {
        return Rewards::Bundle(RowWith(&EventList::EventType, type)->Reference);
    };
    if (HomeEvents::IsRunning(player, ConnectionTime))
        Mailbox::Send(player, PostType::EventLoginTime, present(ConnectionTime));
    if (const auto info = RunningInfo(player, HappyNewYear2020)) {
        DateTime& greeted = player.Get<EventDiary>().greeted[static_cast<int>(info->event_sn)];
        // Stores and compares the start in one step: the same start sends nothing more, and a new
        // start sends the present again.
        if (std::exchange(greeted, info->start_dt) != info->start_dt)
            Mailbox::Send(player, PostType::EventReward, present(HappyNewYear2020));
    }
}

RULE(AttendanceDataPacket) {
    res.attendance_count = DaysAttended(player);
    res.last_attendance_date = player.Peek<EventDiary>().last_attendance;
}

RULE(AttendanceCheckPacket) {
    Require(!HasAttendedToday(player), ALREADY_ATTENDANCE_CHECK);
    auto& diary = player.Get<EventDiary>();
    // Must come before last_attendance changes, because DaysAttended asks whether today is done.
    // After a full sheet of 28 it gives 0 + 1 = 1 here; with the date already set it would give
    // 29, a day beyond the sheet.
    diary.attendance_count = DaysAttended(player) + 1;
    diary.last_attendance = player.Now();
    const Attendance* row = Found(RowWith(&Attendance::Day, diary.attendance_count));
    res.reward_posts =
        Mailbox::Send(player, PostType::Attendance, {{row->RewardType, row->RewardId, row->RewardAmounts}});
    Missions::Note(player, MissionType::ContinuousAttendance);
}

RULE(EventListPacket) {
    for (const EventList* row : EventList::Manager) {
        if (const auto info = RunningInfo(player, row)) res.event_info.push_back(*info);
    }
}

RULE(EventAttendancePacket) {
    for (const EventList* row : EventList::Manager) {
        if (!IsAttendance(row->EventType) || !RunningInfo(player, row)) continue;
        DescribeAttendance(player, row->EventType, res.event_attendance_datas.emplace_back(row->Index, row->EventType));
    }
}

RULE(EventSupporterAttendancePacket) { DescribeAttendance(player, SuppoterAttend, res); }

RULE(EventFoodAttendancePacket) { DescribeAttendance(player, FoodAttend, res); }

RULE(EventRewardPacket) {
    const EventList* event = EventList::Manager.Find([&](const EventList* row) { return row->Index == req.event_sn; });
    Require(event && IsAttendance(event->EventType), EVENT_NOT_FOUND);
    const auto info = RunningInfo(player, event);
    Require(info.has_value(), EVENT_EXPIRED);
    // May itself open today's day, so a claim works without a listing before it.
    Attending& attending = AttendingOf(player, *info);
    Require(!attending.claimed, ALREADY_ATTENDANCE_CHECK);

    const AttendanceCount* row = Found(RewardOfDay(event, attending.count));
    Mailbox::Send(player, PostType::EventAttendance, {{row->RewardType, row->RewardId, row->RewardAmounts}});
    attending.day_claimed = Calendar::Day(player.Now());
    // When the next day has no row, the count moves to FinalReward and stays unclaimed, so the
    // closing reward can be taken on the same day. Claiming that one finds the count at
    // FinalReward already and marks it claimed, and AttendingOf then leaves it so.
    const bool wasLastDay = attending.count != FinalReward && !RewardOfDay(event, attending.count + 1);
    if (wasLastDay) attending.count = FinalReward;
    attending.claimed = !wasLastDay;
}

RULE(EventCouponPacket) {
    // Written as hex, 6 bytes make a code of 12 characters.
    constexpr size_t CodeBytes = 6;
    Require(HomeEvents::IsRunning(player, Coupon), EVENT_NOT_FOUND);
    const int stock = RowWith(&EventList::EventType, Coupon)->EventValue;
    int& issued = player.GetWorld().Get<Coupons>().issued;
    std::string& coupon = player.Get<EventDiary>().coupon;
    // A player who has a code gets the same one back and uses up no stock. Once the stock is gone,
    // newcomers receive an empty code.
    if (coupon.empty() && issued < stock) {
        coupon = Engine::ToUpper(Engine::Crypto::ToHex(Engine::Crypto::RandomBytes(CodeBytes)));
        ++issued;
    }
    res.coupon = coupon;
    // The stock comes from the table and may be lower than what was already issued, so the rest is
    // held at 0.
    res.remain_coupon_count = std::max(stock - issued, 0);
}

RULE(EventChristmasPacket) { res.item_count = Wallet::Amount(player, CurrencyType::ChristmasPoint); }

COMMAND(event) { player.Get<EventDiary>().forced[args.Named<HomeEventType>(0)] = args.Int(1) != 0; }

// Writes an off switch for each type, which outweighs the dates until the event command turns one
// on again.
COMMAND(no_events) {
    for (const HomeEventType type : Engine::EnumValues<HomeEventType>()) player.Get<EventDiary>().forced[type] = false;
}

// Counts today as attended, and sends nothing.
COMMAND(attended) {
    auto& diary = player.Get<EventDiary>();
    // A count of 0 becomes 1 and a higher one is kept, so the sheet does not advance.
    diary.attendance_count = std::max(diary.attendance_count, 1);
    diary.last_attendance = player.Now();
}

}  // namespace Lurewick::Server
