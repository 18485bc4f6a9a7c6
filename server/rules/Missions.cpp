/*
 * Keeps each player's missions, counts progress on them and pays them out when they are claimed.
 * Counts come from two sides: the game reports its own through MissionUpdatePacket, while other
 * rules call Note, which counts the types that the server sees for itself. Counts made here for
 * daily missions and achievements wait in `untold` and go out with the reply to the next claim,
 * unless a full list is sent first and makes them needless. LogOf is the way to the stored log,
 * because it replaces the daily set on a new day and drops expired offers before the log is used.
 */
#include "server/rules/Missions.h"

#include "MasterData/MissionTables.h"
#include "net/packet/records/MissionPackets.h"
#include "server/rules/Ads.h"
#include "server/rules/Chance.h"
#include "server/rules/Friends.h"
#include "server/rules/Levels.h"
#include "server/rules/Pass.h"
#include "server/rules/Rewards.h"
#include "server/rules/Supporters.h"

namespace Lurewick::Server {
namespace {

using enum SERVER_ERROR;

constexpr size_t MostAccidental = 4;
constexpr int64_t MostCounted = 2'000'000'000;

struct MissionLog {
    static constexpr std::string_view Kind = "missions";
    int day = 0;        ///< of the daily missions
    int day_shown = 0;  ///< of the daily missions that the game was last sent
    std::vector<MissionData> daily;
    std::optional<MissionData> story;
    std::map<int, MissionData> tutorial;      ///< the current mission of each accepted group
    std::map<int, MissionData> achievements;  ///< the current step of each group
    std::vector<AccidentalMissionData> accidental;
    std::vector<int> untold;  ///< one entry for each count made here that the game does not know of yet
    FIELDS(day, day_shown, daily, story, tutorial, achievements, accidental, untold);
};

// The set orders the group ids, and the day picks one of them in turn: with groups 10, 20 and 30,
// day 7 gives 7 % 3 = 1, which is group 20. The early return for an empty table keeps the
// remainder from dividing by 0.
std::vector<MissionData> DailySetOf(int day) {
    std::set<int> groups;
    for (const DailyMission* row : DailyMission::Manager) groups.insert(row->GroupId);
    std::vector<MissionData> missions;
    if (groups.empty()) return missions;
    for (const DailyMission* row :
         RowsWith(&DailyMission::GroupId, *std::next(groups.begin(), day % std::ssize(groups))))
        missions.push_back({.mission_index = row->Index, .expire_date = Calendar::StartOfDay(day + 1)});
    return missions;
}

/// The log, brought up to date with the clock and the tables.
MissionLog& LogOf(Player player) {
    auto& log = player.Get<MissionLog>();
    // The daily set is replaced whole at the first access on a new day, so rewards not claimed by
    // then are gone.
    if (const int today = Calendar::Day(player.Now()); log.day != today) {
        log.day = today;
        log.daily = DailySetOf(today);
        // The same indexes can come round again in a later set, and the game must not add an
        // earlier day's counts to it.
        std::erase_if(log.untold, [](int index) { return DailyMission::Manager.ContainsKey(index); });
        // Only the first row of a group gets in, as its starting step, and groups already in the
        // log keep their progress. Groups new to the table are picked up at the next change of
        // day.
        for (const Achievements* row : Achievements::Manager) log.achievements.try_emplace(row->GroupId, row->Index);
    }
    std::erase_if(log.accidental, [&](const AccidentalMissionData& offer) {
        return !offer.is_progress && offer.expire_date < player.Now();
    });
    return log;
}

// The sum is made in 64 bits and capped, so 1,999,999,999 + 5 gives 2,000,000,000. A negative
// amount counts as 0.
void Advance(auto& mission, int amount) {
    mission.mission_count =
        static_cast<int>(std::min(int64_t{mission.mission_count} + std::max(amount, 0), MostCounted));
}

// Progress on the other types comes from the game's reports. MissionUpdatePacket does not look at
// the type, so one that the game reports as well must not be listed here, or it would count twice.
bool IsCountedHere(MissionType type) {
    using enum MissionType;
    return type == DailyMissionAllClear || type == DailyMissionAllClearCounts || type == DailyMissionClearCounts ||
           type == AccidentalMissionClearCounts || type == GetFriend || type == OverseaFishingPlay ||
           type == BuyCostume || type == FriendAttendance || type == RepeatFishingComplete;
}

template <class Row>
const Row* RowOf(const auto& mission) {
    return Found(Row::Manager.TryGet(mission.mission_index), NOT_FIND_MISSION_DATA);
}

// Each mission of the type moves on, claimed ones too. For daily missions and achievements the
// index is queued once for each count, so an amount of 3 on achievement 12 queues 12, 12, 12. The
// amount must therefore not be negative.
void CountHere(Player player, MissionType type, int amount) {
    MissionLog& log = LogOf(player);
    const auto count = [&]<class Row>(auto& mission, bool tell) {
        const Row* row = Row::Manager.TryGet(mission.mission_index);
        if (!row || row->MissionType != type) return;
        Advance(mission, amount);
        if (tell) log.untold.insert(log.untold.end(), amount, row->Index);
    };
    for (MissionData& mission : log.daily) count.operator()<DailyMission>(mission, true);
    for (auto& [group, mission] : log.achievements) count.operator()<Achievements>(mission, true);
    // The game takes `update_index` for those two families only; these it learns from its next list.
    if (log.story) count.operator()<StoryMission>(*log.story, false);
    for (auto& [group, mission] : log.tutorial) count.operator()<TutorialMission>(mission, false);
}

bool HasFinishedTutorialMissions(const MissionLog& log) {
    // ClaimTutorial puts the next mission in place of a claimed one, so a group's current mission
    // stays rewarded only at the end of its chain. A group not yet accepted counts as unfinished.
    return std::ranges::all_of(TutorialMission::Manager, [&](const TutorialMission* row) {
        return log.tutorial.contains(row->GroupId) && log.tutorial.at(row->GroupId).is_reward;
    });
}

AccidentalMissionData AddOffer(Player player, const AccidentalMission* row) {
    return LogOf(player).accidental.emplace_back(row->Index, 0, false, player.Now().AddMinutes(row->ExpireTime));
}

AccidentalMissionData& Offered(MissionLog& log, int index) {
    return *Found(FindBy(log.accidental, &AccidentalMissionData::mission_index, index), NOT_FIND_MISSION_DATA);
}

void Withdraw(MissionLog& log, int index) {
    Offered(log, index);
    std::erase_if(log.accidental, [&](const AccidentalMissionData& offer) { return offer.mission_index == index; });
}

/// Marks a completed mission as rewarded. `mission` is null when the player has no such mission.
void Settle(MissionData* mission, const auto* row) {
    Require(mission && mission->mission_index == row->Index, NOT_FIND_MISSION_DATA);
    Require(!mission->is_reward && mission->mission_count >= row->ConditionValue1, CAN_NOT_MISSION_REWARD);
    mission->is_reward = true;
}

MissionData* CurrentOf(std::map<int, MissionData>& groups, int group) {
    return groups.contains(group) ? &groups.at(group) : nullptr;
}

bool CountsDailyClaims(const DailyMission* row) {
    return row->MissionType == MissionType::DailyMissionAllClear ||
           row->MissionType == MissionType::DailyMissionClearCounts;
}

void ClaimDaily(Player player, MissionLog& log, const DailyMission* row) {
    MissionData* mission = FindBy(log.daily, &MissionData::mission_index, row->Index);
    // True when the day has changed since the game got its list, and the index is in today's set
    // too but with too low a count. Such a claim is answered as an unknown mission and not as an
    // incomplete one. A mission already complete today is still paid.
    const bool isStale = log.day_shown != log.day && mission && mission->mission_count < row->ConditionValue1;
    Require(!isStale, NOT_FIND_MISSION_DATA);
    Settle(mission, row);
    // Missions that count claims are not counted as claims themselves, or they would feed each
    // other.
    if (CountsDailyClaims(row)) return;

    const bool allClaimed = std::ranges::all_of(log.daily, [](const MissionData& other) {
        return other.is_reward || CountsDailyClaims(RowOf<DailyMission>(other));
    });
    // "Clear them all" either counts the day's missions one by one or, with a target of 1, waits for the last.
    const bool countsEach = std::ranges::any_of(log.daily, [](const MissionData& other) {
        const auto* otherRow = RowOf<DailyMission>(other);
        return otherRow->MissionType == MissionType::DailyMissionAllClear && otherRow->ConditionValue1 > 1;
    });
    Missions::Note(player, MissionType::DailyMissionClearCounts);
    // With a target of 3 the count rises at each ordinary claim, and with a target of 1 only at
    // the last. The last claim adds one count, even when both conditions hold.
    if (allClaimed || countsEach) Missions::Note(player, MissionType::DailyMissionAllClear);
    if (allClaimed) Missions::Note(player, MissionType::DailyMissionAllClearCounts);
}

void ClaimStory(Player player, MissionLog& log, const StoryMission* row) {
    // The story mission stays in the log as rewarded, and MissionAcceptPacket reads from it which
    // mission may follow.
    Settle(log.story ? &*log.story : nullptr, row);
    const auto supporter = static_cast<SupporterType>(row->SupporterType);
    if (Supporters::Owns(player, supporter) && !Supporters::HasAllExp(player, supporter))
        Supporters::AddExp(player, supporter, row->SupportExpAmounts);
}

void ClaimTutorial(MissionLog& log, const TutorialMission* row) {
    MissionData* mission = CurrentOf(log.tutorial, row->GroupId);
    Settle(mission, row);
    const TutorialMission* next = TutorialMission::Manager.TryGet(row->NextMissionId);
    // The next mission starts from 0 without having to be accepted. The last one of a group stays
    // in place as rewarded.
    if (next && next->GroupId == row->GroupId) *mission = {next->Index};
}

void ClaimAchievement(MissionLog& log, const Achievements* row) {
    MissionData* mission = CurrentOf(log.achievements, row->GroupId);
    Settle(mission, row);
    const Achievements* next = Achievements::Manager.TryGet(row->NextAchievementsId);
    if (!next || next->GroupId != row->GroupId) return;
    *mission = {next->Index, mission->mission_count};
    // The count goes on: 12 counted for a target of 10 are 12 toward the next step. Counts still
    // untold are moved to that step as well, since the game hears of them in the reply to this
    // claim.
    std::ranges::replace(log.untold, row->Index, next->Index);
}

void ClaimAccidental(Player player, MissionLog& log, const AccidentalMission* row, bool isAd) {
    const AccidentalMissionData& mission = Offered(log, row->Index);
    // An ad stands in for the progress, even on an offer that was never accepted, but the offer
    // has to be in the log.
    Require(isAd || (mission.is_progress && mission.mission_count >= row->ConditionValue1), CAN_NOT_MISSION_REWARD);
    Withdraw(log, row->Index);
    Missions::Note(player, MissionType::AccidentalMissionClearCounts);
}

/// Gives the Package group of the mission's reward.
int Claim(Player player, int index, bool isAd) {
    // The tables are asked in turn, and the first that has the index decides the kind. Accidental
    // missions come first because only they may be claimed with an ad. The package is only named
    // here; MissionRewardPacket gives it once the claim has passed its checks.
    MissionLog& log = LogOf(player);
    if (const auto* row = AccidentalMission::Manager.TryGet(index)) {
        ClaimAccidental(player, log, row, isAd);
        return row->PackageIndex;
    }
    Require(!isAd, NOT_AD_MISSION_TYPE);
    if (const auto* row = DailyMission::Manager.TryGet(index)) {
        ClaimDaily(player, log, row);
        return row->PackageIndex;
    }
    if (const auto* row = StoryMission::Manager.TryGet(index)) {
        ClaimStory(player, log, row);
        return row->PackageIndex;
    }
    if (const auto* row = TutorialMission::Manager.TryGet(index)) {
        ClaimTutorial(log, row);
        return row->PackageIndex;
    }
    const auto* row = Found(Achievements::Manager.TryGet(index), NOT_FIND_MISSION_DATA);
    ClaimAchievement(log, row);
    return row->PackageIndex;
}

}  // namespace

void Missions::Note(Player player, MissionType type, int amount) {
    Pass::Earn(player, type);
    Friends::CountForMission(player, type, amount);
    if (IsCountedHere(type)) CountHere(player, type, amount);
}

std::optional<AccidentalMissionData> Missions::Offer(Player player, ConditionType occasion) {
    using namespace Constants;
    struct Odds {
        float rate;
        int level;
    };
    static const std::map<ConditionType, Odds> odds{
        {ConditionType::FishingSuccess,
         {ACCIDENTAL_MISSION_RATE_FISHING_SUCCESS, ACCIDENTAL_MISSION_OPEN_LEVEL_FISHING_SUCCESS}},
        {ConditionType::BroadcastingSuccess,
         {ACCIDENTAL_MISSION_RATE_BROADCASTING_SUCCESS, ACCIDENTAL_MISSION_OPEN_LEVEL_BROADCASTING_SUCCESS}},
        {ConditionType::Upgrade, {ACCIDENTAL_MISSION_RATE_UPGRADE, ACCIDENTAL_MISSION_OPEN_LEVEL_UPGRADE}},
        {ConditionType::Evolution, {ACCIDENTAL_MISSION_RATE_EVOLUTION, ACCIDENTAL_MISSION_OPEN_LEVEL_EVOLUTION}}};
    // `at` throws for an occasion without an entry above, so a new occasion needs its odds there.
    if (Levels::Row(player)->Level < odds.at(occasion).level || !Chance::Hits(odds.at(occasion).rate)) return {};

    // Their tab appears only when the tutorial missions have left it.
    const MissionLog& log = LogOf(player);
    if (log.accidental.size() >= MostAccidental || !HasFinishedTutorialMissions(log)) return {};
    const auto candidates = AccidentalMission::Manager.FindAll([&](const AccidentalMission* row) {
        return row->OccurConditionType == occasion &&
               !FindBy(log.accidental, &AccidentalMissionData::mission_index, row->Index);
    });
    if (candidates.empty()) return {};
    return AddOffer(player, Engine::Random::Pick(candidates));
}

RULE(MissionDataPacket) {
    MissionLog& log = LogOf(player);
    log.day_shown = log.day;
    // The full list carries each count as it stands, so telling the game of these counts
    // afterwards would add them twice.
    log.untold.clear();
    res.daily_mission_datas = log.daily;
    res.story_mission_data = log.story;
    res.accidental_mission_datas = log.accidental;
    for (const auto& [group, mission] : log.achievements) res.achievements_mission_datas.push_back(mission);
    for (const auto& [group, mission] : log.tutorial) res.tutorial_mission_datas.push_back(mission);
}

// A batch is never sent twice, so an entry that has gone out of date is skipped and the rest still counts.
RULE(MissionUpdatePacket) {
    MissionLog& log = LogOf(player);
    const auto apply = [](const MissionUpdateData& update, auto* mission) {
        if (mission && mission->mission_index == update.mission_index) Advance(*mission, update.mission_count);
    };
    for (const MissionUpdateData& update : req.daily_mission_datas)
        apply(update, FindBy(log.daily, &MissionData::mission_index, update.mission_index));
    for (const MissionUpdateData& update : req.tutorial_mission_datas) {
        for (auto& [group, mission] : log.tutorial) apply(update, &mission);
    }
    if (req.story_mission_data && log.story) apply(*req.story_mission_data, &*log.story);
    if (req.accidental_mission_data)
        apply(*req.accidental_mission_data, FindBy(log.accidental, &AccidentalMissionData::is_progress, true));

    // An achievement's count runs on through its steps, so a late report for an earlier step still belongs to it.
    for (const MissionUpdateData& update : req.achievements_mission_datas) {
        const Achievements* row = Achievements::Manager.TryGet(update.mission_index);
        if (MissionData* current = row ? CurrentOf(log.achievements, row->GroupId) : nullptr)
            Advance(*current, update.mission_count);
    }
}

RULE(MissionRewardPacket) {
    Payout payout(player, PostType::MissionReward);
    payout.Give(Rewards::Bundle(Claim(player, req.mission_index, req.is_ad)));
    payout.ListIn(res);
    if (req.is_ad) res.ad_next_date = Ads::Watch(player, AdType::AccidentalMission);
    // Taken last, so that counts made by the claim itself are in this reply, and emptied, so that
    // each is told once. Claiming an ordinary daily mission, for example, moves the missions that
    // count claims.
    res.update_index = std::exchange(LogOf(player).untold, {});
}

RULE(MissionAcceptPacket) {
    MissionLog& log = LogOf(player);
    const int index = req.mission_index;
    if (StoryMission::Manager.ContainsKey(index)) {
        // Without a story the first row may be accepted, after a claimed one its successor. While
        // one is still running, 0 stands for none.
        const int next = !log.story             ? StoryMission::Manager.Values().front()->Index
                         : log.story->is_reward ? RowOf<StoryMission>(*log.story)->NextMission
                                                : 0;
        Require(index == next, CAN_NOT_MISSION_ACCEPT);
        log.story = {index};
    } else if (const TutorialMission* row = TutorialMission::Manager.TryGet(index)) {
        // A group is entered at its first mission, and only once, since try_emplace fails for a
        // group that is already there.
        Require(row == RowWith(&TutorialMission::GroupId, row->GroupId), CAN_NOT_MISSION_ACCEPT);
        Require(log.tutorial.try_emplace(row->GroupId, index).second, CAN_NOT_MISSION_ACCEPT);
    } else {
        // One accidental mission runs at a time, because MissionUpdatePacket hands a report to the
        // one it finds in progress.
        Require(!FindBy(log.accidental, &AccidentalMissionData::is_progress, true), CAN_NOT_MISSION_ACCEPT);
        Offered(log, index).is_progress = true;
    }
}

RULE(MissionAbandonPacket) {
    Require(AccidentalMission::Manager.ContainsKey(req.mission_index), CAN_NOT_MISSION_ABANDON);
    Withdraw(LogOf(player), req.mission_index);
}

// Makes a mission the current one of its kind, complete and not yet claimed.
COMMAND(mission_update) {
    MissionLog& log = LogOf(player);
    const int index = args.Int(0);
    const auto completed = [](const auto* row) { return MissionData{row->Index, row->ConditionValue1}; };
    if (const auto* row = DailyMission::Manager.TryGet(index)) {
        Found(FindBy(log.daily, &MissionData::mission_index, index))->mission_count = row->ConditionValue1;
    } else if (const auto* row = StoryMission::Manager.TryGet(index)) {
        log.story = completed(row);
    } else if (const auto* row = TutorialMission::Manager.TryGet(index)) {
        log.tutorial[row->GroupId] = completed(row);
    } else if (const auto* row = Achievements::Manager.TryGet(index)) {
        log.achievements[row->GroupId] = completed(row);
    } else {
        const int target = Found(AccidentalMission::Manager.TryGet(index))->ConditionValue1;
        // The other offers go, so this is the only one in progress. Being in progress, it is kept
        // by LogOf although its time is up at once.
        log.accidental = {{index, target, true, player.Now()}};
    }
}

COMMAND(offer_mission) {
    Require(LogOf(player).accidental.size() < MostAccidental);
    AddOffer(player, Found(AccidentalMission::Manager.TryGet(args.Int(0))));
}

/// What a server with newer tables than the game's sends: missions that the game does not know of, no daily
/// missions today, and five offers: unknown, the first one named, two unknown, the second one named.
COMMAND(unknown_missions) {
    constexpr int Unknown = 99'999'999;
    MissionLog& log = LogOf(player);
    // LogOf fills the set only at a change of day, so it stays empty until then.
    log.daily.clear();
    log.story = MissionData{.mission_index = Unknown};
    log.achievements[Unknown] = {.mission_index = Unknown};
    log.tutorial[Unknown] = {.mission_index = Unknown};
    const DateTime later = player.Now().AddMinutes(60);
    const auto known = [&](int arg) { return Found(AccidentalMission::Manager.TryGet(args.Int(arg)))->Index; };
    log.accidental.clear();
    // Five offers are more than MostAccidental, so Offer adds none until two of them are gone.
    for (const int index : {Unknown, known(0), Unknown - 1, Unknown - 2, known(1)})
        log.accidental.push_back({index, 0, false, later});
}

COMMAND(finish_tutorial_missions) {
    // Rows of one group overwrite each other, so the last in the table remains, rewarded, which is
    // what HasFinishedTutorialMissions looks for.
    for (const TutorialMission* row : TutorialMission::Manager)
        LogOf(player).tutorial[row->GroupId] = {row->Index, row->ConditionValue1, true};
}

}  // namespace Lurewick::Server
