/*
 * Keeps friendships, pending requests, gifts, friendship points and a weekly mission. Each
 * player's Circle holds one half of every link, and Ask, Join and Part write both halves together,
 * so the two sides agree. Requests to cast accounts are not answered by a timer: HearFromCast
 * accepts the ones that are due when a new day starts or the friend list is opened. Sending gifts
 * or points raises the intimacy on both sides, and the intimacy in turn sets how much is sent. The
 * mission is also renewed on access, through TaskOf.
 */
#include "server/rules/Friends.h"

#include "MasterData/HomeTables.h"
#include "MasterData/MissionTables.h"
#include "engine/core/Random.h"
#include "net/packet/records/FriendPackets.h"
#include "server/rules/Avatars.h"
#include "server/rules/Cast.h"
#include "server/rules/Chance.h"
#include "server/rules/Levels.h"
#include "server/rules/Mailbox.h"
#include "server/rules/Missions.h"
#include "server/rules/Profiles.h"
#include "server/rules/Wallet.h"

namespace Lurewick::Server {
namespace {

using enum SERVER_ERROR;

constexpr size_t MostFriends = Constants::FRIEND_MAX_AMOUNTS;
// Limits the requests a player has sent and, separately, those waiting for an answer at the
// receiver.
constexpr size_t MostRequests = 30;
constexpr int DeletionsADay = 5;
constexpr size_t MostRecommended = 10;
// The least age of a request before the cast accepts it. The answer may come much later, since it
// waits for the next call of HearFromCast.
constexpr TimeSpan CastAnswerTime{0, 0, 30};
// Out of 10000, so each cast friend sends points on about six days in ten.
constexpr float CastPointRate = 6000;

// One player's side of a friendship. Intimacy is raised equally on both sides, while the two dates
// belong to this side alone: they say when this player may next send to the friend.
struct Bond {
    int intimacy = 0;
    DateTime next_point;
    DateTime next_gift;
    FIELDS(intimacy, next_point, next_gift);
};

// All links of one player, keyed by the other's serial. An entry in `sent` here goes with one in
// the other's `received`, and `friends` is mirrored too; change them only in pairs.
struct Circle {
    static constexpr std::string_view Kind = "friends";
    std::map<int64_t, Bond> friends;
    std::map<int64_t, DateTime> sent;
    std::set<int64_t> received;
    DailyCount deletions;
    DateTime last_deletion;
    FIELDS(friends, sent, received, deletions, last_deletion);
};

/// One mission a week, in the table's order.
struct FriendTask {
    static constexpr std::string_view Kind = "friend_mission";
    DateTime expires;
    int index = 0;
    int count = 0;
    bool rewarded = false;
    FIELDS(expires, index, count, rewarded);
};

// Returns the current mission, first replacing it when its week is over or its row has left the
// table. The new task starts with no count and no reward taken. It follows NextMissionId, or
// starts again from the first row if that leads nowhere. A player who was away for several weeks
// still moves on by just one mission. With an empty table the stored task stays as it is.
FriendTask& TaskOf(Player player) {
    auto& task = player.Get<FriendTask>();
    const auto& rows = FriendMission::Manager.Values();
    if (!rows.empty() && (task.expires <= player.Now() || !FriendMission::Manager.ContainsKey(task.index))) {
        const FriendMission* last = FriendMission::Manager.TryGet(task.index);
        const FriendMission* next = last ? FriendMission::Manager.TryGet(last->NextMissionId) : nullptr;
        task = {Calendar::NextWeek(player.Now()), (next ? next : rows.front())->Index};
    }
    return task;
}

/// The cast befriends every real account that asks, so it has no limits.
bool HasRoom(Player player, size_t held, size_t most) { return held < most || Profiles::Of(player).is_cast; }

bool HasRoomForFriend(Player player) { return HasRoom(player, player.Peek<Circle>().friends.size(), MostFriends); }

/// Ends whatever stands between two players, from both sides.
void Part(Player player, Player other) {
    // Erasing a serial that isn't there does nothing, so this also works for two players with no
    // link at all.
    for (const auto& [side, gone] : {std::pair(player, other.Serial()), std::pair(other, player.Serial())}) {
        auto& circle = side.Get<Circle>();
        circle.friends.erase(gone);
        circle.sent.erase(gone);
        circle.received.erase(gone);
    }
}

// Both sides count the new friend for their missions, except cast accounts.
void Accept(Player player, Player asker) {
    Friends::Join(player, asker);
    for (const Player side : {player, asker}) {
        if (!Profiles::Of(side).is_cast) Missions::Note(side, MissionType::GetFriend);
    }
}

/// The cast takes a moment over a request, and then accepts.
void HearFromCast(Player player) {
    // Loops over a copy, because Accept ends in Part, which erases from the very map being read.
    // Room is checked again for each request: with one place left and two requests due, one is
    // accepted and the other stays in `sent`.
    for (const auto& [serial, date] : std::map(player.Peek<Circle>().sent)) {
        const Player other = player.Other(serial);
        if (Profiles::Of(other).is_cast && date + CastAnswerTime <= player.Now() && HasRoomForFriend(player))
            Accept(other, player);
    }
}

const Friend* StepOf(int intimacy) {
    const Friend* step = TableExtension::GetFriendStep(Friend::Manager, intimacy);
    Require(step != nullptr);
    return step;
}

// Cast accounts get no mail. The intimacy that goes with a gift is added by the callers all the
// same.
void Post(Player sender, Player receiver, PostType type, const Item& item) {
    if (!Profiles::Of(receiver).is_cast) Mailbox::Send(receiver, type, {item}, Profiles::Of(sender).nickname);
}

// The two must be friends already, as Intimacy looks the bond up with at(). The points are worked
// out before the intimacy grows, so a step reached by this sending counts only from the next one.
void SendPoints(Player sender, Player receiver) {
    const int points = StepOf(Friends::Intimacy(sender, receiver.Serial()))->IncreaseFriendshipPoints;
    Post(sender, receiver, PostType::FriendshipPoiont, Rewards::Of(CurrencyType::FriendshipPoint, points));
    Friends::AddIntimacy(sender, receiver.Serial(), Constants::SEND_FRIENDSHIP_POINTS_EXP);
}

/// The cast was always about a little while ago.
DateTime LastSeen(Player player) {
    // The offset depends on the serial alone, so each cast member keeps its own: serial 20 gives
    // 740 % 600, or 140 minutes ago. It stays below ten hours, so the cast passes the attendance
    // check at NewDay.
    const Profile& profile = Profiles::Of(player);
    return profile.is_cast ? player.Now().AddMinutes(static_cast<double>(-(player.Serial() * 37 % 600)))
                           : profile.last_login;
}

/// The fields that a relation and a search result share.
template <class Record>
Record Introduce(Player other) {
    // Fields that only one record type has, such as the intimacy of a relation, are left for the
    // caller to fill in.
    Record record;
    record.friend_sn = other.Serial();
    record.user_nickname = Profiles::Of(other).nickname;
    record.user_exp = Levels::TotalExp(other);
    record.avatar_parts_datas = Avatars::Parts(other);
    record.avatar_script_datas = Avatars::Lines(other);
    record.last_login_date = LastSeen(other);
    record.country = Profiles::Of(other).country;
    return record;
}

// Leaves out the player and everyone already linked by friendship or a request in either
// direction. Visibility is not looked at here; the random search does that.
std::vector<int64_t> Strangers(Player player) {
    const auto& circle = player.Peek<Circle>();
    std::vector<int64_t> strangers = player.GetWorld().Players();
    std::erase_if(strangers, [&](int64_t other) {
        return other == player.Serial() || circle.friends.contains(other) || circle.sent.contains(other) ||
               circle.received.contains(other);
    });
    return strangers;
}

}  // namespace

std::vector<int64_t> Friends::Of(Player player) {
    std::vector<int64_t> serials;
    for (const auto& [serial, bond] : player.Peek<Circle>().friends) serials.push_back(serial);
    return serials;
}

bool Friends::HasRequests(Player player) { return !player.Peek<Circle>().received.empty(); }

// Writes both halves of a request and checks nothing: limits and duplicates are up to the caller.
// The date in `sent` starts the cast's waiting time.
void Friends::Ask(Player player, Player other) {
    player.Get<Circle>().sent[other.Serial()] = player.Now();
    other.Get<Circle>().received.insert(player.Serial());
}

// Part must come first, since it clears the requests in both directions. Joining two who are
// friends already starts their bond afresh, with no intimacy.
void Friends::Join(Player player, Player other) {
    Part(player, other);
    player.Get<Circle>().friends[other.Serial()] = {};
    other.Get<Circle>().friends[player.Serial()] = {};
}

// Throws std::out_of_range for a serial that is not a friend.
int Friends::Intimacy(Player player, int64_t friendSerial) {
    return player.Peek<Circle>().friends.at(friendSerial).intimacy;
}

// Only this player's side is tested. The other side is reached with at(), which relies on the bond
// being in both circles.
void Friends::AddIntimacy(Player player, int64_t friendSerial, int amount) {
    if (!player.Peek<Circle>().friends.contains(friendSerial)) return;
    player.Get<Circle>().friends.at(friendSerial).intimacy += amount;
    player.Other(friendSerial).Get<Circle>().friends.at(player.Serial()).intimacy += amount;
}

// Progress stops at the row's target: with 8 of 10 done, an amount of 5 adds only 2. Types that no
// friend mission uses return before the task is touched.
void Friends::CountForMission(Player player, MissionType type, int amount) {
    if (!RowWith(&FriendMission::MissionType, type)) return;
    FriendTask& task = TaskOf(player);
    const FriendMission* row = FriendMission::Manager.GetItemByIndex(task.index);
    if (row->MissionType == type) task.count += std::min(amount, row->ConditionValue1 - task.count);
}

// A friend has attended when seen on the day before, or on this one.
AT(NewDay) {
    // Comes before the friend loop, so a cast member who accepts now already counts for attendance
    // and may send points today.
    HearFromCast(player);
    const int today = Calendar::Day(player.Now());
    const bool isFirstDay = Calendar::Day(Profiles::Of(player).created) == today;
    for (const int64_t serial : Friends::Of(player)) {
        const Player other = player.Other(serial);
        if (Calendar::Day(LastSeen(other)) >= today - 1) Missions::Note(player, MissionType::FriendAttendance);
        // Nothing is sent on the day the account was created.
        if (Profiles::Of(other).is_cast && !isFirstDay && Chance::Hits(CastPointRate)) SendPoints(other, player);
    }
}

// Clears the other halves too; otherwise the others would go on listing this player as a friend or
// asker.
AT(Reset) {
    for (const int64_t other : player.GetWorld().Players()) {
        if (other != player.Serial()) Part(player, player.Other(other));
    }
}

RULE(FriendDataPacket) {
    // Due requests must be settled before the lists are read, or an accepted one would still be
    // shown as pending.
    HearFromCast(player);
    const FriendTask& task = TaskOf(player);
    res.friend_mission_index = task.index;
    res.friend_mission_count = task.count;
    res.is_friend_mission_reward = task.rewarded;
    res.mission_expire_date = task.expires;

    const auto& circle = player.Peek<Circle>();
    res.delete_count = circle.deletions.On(player.Now());
    res.last_delete_date = circle.last_deletion;
    const auto relation = [&](int64_t serial) { return Introduce<FriendRelationData>(player.Other(serial)); };
    for (const auto& [serial, bond] : circle.friends) {
        FriendRelationData& listed = res.friends.emplace_back(relation(serial));
        listed.intimacy = bond.intimacy;
        listed.next_point_date = bond.next_point;
        listed.next_gift_date = bond.next_gift;
    }
    for (const auto& [serial, date] : circle.sent) res.request_friends.push_back(relation(serial));
    for (const int64_t serial : circle.received) res.response_friends.push_back(relation(serial));
}

RULE(FriendRequestPacket) {
    // A player who is not visible can't ask anyone either.
    Require(req.friend_sn != player.Serial() && Profiles::IsVisible(player), NOT_FIND_SEARCH_FRIEND);
    const Player other = Profiles::Visible(player.GetWorld(), req.friend_sn, NOT_FIND_SEARCH_FRIEND);
    const auto& circle = player.Peek<Circle>();
    // A pair has at most one request between them: one already sent is refused here, and one
    // already received has to be answered instead.
    Require(!circle.friends.contains(req.friend_sn) && !circle.sent.contains(req.friend_sn), ALREADY_FRIEND);
    Require(!circle.received.contains(req.friend_sn), ALREADY_FRIEND_RESPONSE);
    Require(HasRoomForFriend(player), FRIEND_MAX);
    Require(circle.sent.size() < MostRequests, REQUEST_FRIEND_MAX);
    Require(HasRoomForFriend(other), TARGET_FRIEND_MAX);
    // The receiver's waiting list is checked as well as its friend list. HasRoom lets a cast
    // member pass both.
    Require(HasRoom(other, other.Peek<Circle>().received.size(), MostRequests), TARGET_RESPONS_FRIEND_MAX);
    Friends::Ask(player, other);
}

RULE(FriendResponsePacket) {
    Require(player.Peek<Circle>().received.contains(req.friend_sn), NOT_FRIEND);
    const Player asker = player.Other(req.friend_sn);
    // Refusing removes the request from both sides and needs no room.
    if (!req.is_accept) return Part(player, asker);
    // Both lists may have filled up since the request was sent, so room is checked again. If
    // either is full the request stays.
    Require(HasRoomForFriend(player), FRIEND_MAX);
    Require(HasRoomForFriend(asker), TARGET_FRIEND_MAX);
    Accept(player, asker);
}

// Also withdraws a sent request or drops a received one. Only ending a real friendship counts
// toward the five a day.
RULE(FriendDeletePacket) {
    auto& circle = player.Get<Circle>();
    if (circle.friends.contains(req.friend_sn)) {
        Require(circle.deletions.On(player.Now()) < DeletionsADay, FRIEND_DELETE_MAX);
        circle.deletions.Add(player.Now());
        circle.last_deletion = player.Now();
    } else {
        Require(circle.sent.contains(req.friend_sn) || circle.received.contains(req.friend_sn), NOT_FRIEND);
    }
    Part(player, player.Other(req.friend_sn));
}

RULE(FriendGiftSendPacket) {
    auto& friends = player.Get<Circle>().friends;
    Require(friends.contains(req.friend_sn), NOT_FRIEND);
    Bond& bond = friends.at(req.friend_sn);
    Require(Calendar::HasCome(bond.next_gift, player.Now()), NOT_FRIEND_GIFT);
    Wallet::Spend(player, CurrencyType::FriendshipGiftBox, 1);

    // Grace is added before the next day is looked up, so a gift sent just before a new day is
    // dated as if sent on that day.
    res.next_gift_date = bond.next_gift = Calendar::NextDay(player.Now() + Calendar::Grace);
    // The box is chosen by the intimacy before this gift; AddIntimacy must stay below.
    Post(player, player.Other(req.friend_sn), PostType::FriendshipBox,
         {RewardType::Consumable, StepOf(bond.intimacy)->FriendshipBoxId, 1});
    Friends::AddIntimacy(player, req.friend_sn, Constants::SEND_FRIENDSHIP_BOX_EXP);
    Missions::Note(player, MissionType::FriendSendGift);
}

RULE(FriendPointSendAllPacket) {
    res.next_point_date = Calendar::NextDay(player.Now() + Calendar::Grace);
    // Friends who have had their points are skipped, not refused. SendPoints changes intimacy
    // inside this same map but adds and removes no entries, so the loop stays valid.
    for (auto& [serial, bond] : player.Get<Circle>().friends) {
        if (!Calendar::HasCome(bond.next_point, player.Now())) continue;
        bond.next_point = res.next_point_date;
        SendPoints(player, player.Other(serial));
        res.send_list.push_back(serial);
    }
    // An empty list means that no friend was due, or that there are none, and so nothing has been
    // sent by then.
    Require(!res.send_list.empty(), NOT_FRIEND_POINT_LIST);
    Missions::Note(player, MissionType::SendFriendPoint, static_cast<int>(res.send_list.size()));
}

RULE(FriendSearchPacket) {
    // A search for no name at all is no mistake: it finds nobody.
    if (req.user_nickname.empty()) return;
    const auto found = Profiles::FindByNickname(player.GetWorld(), req.user_nickname);
    // The player's own name and a hidden account give the same error as an unknown name.
    Require(found && found->Serial() != player.Serial() && Profiles::IsVisible(*found), NOT_FIND_SEARCH_FRIEND);
    res.search_data = Introduce<FriendSearchData>(*found);
}

RULE(FriendRandomSearchPacket) {
    std::vector<int64_t> strangers = Strangers(player);
    // Shuffling the whole list first makes the first ten visible players a random choice.
    Engine::Random::Shuffle(strangers);
    for (const int64_t serial : strangers) {
        if (res.search_datas.size() == MostRecommended) break;
        if (Profiles::IsVisible(player.Other(serial)))
            res.search_datas.push_back(Introduce<FriendSearchData>(player.Other(serial)));
    }
}

RULE(FriendMissionRewardPacket) {
    // A new week replaces the task here too, so a reward not collected in time is gone.
    FriendTask& task = TaskOf(player);
    const FriendMission* row = Found(FriendMission::Manager.TryGet(task.index), NOT_FIND_MISSION_DATA);
    // The order matters: exchange runs only once the target is reached, so asking too early
    // doesn't mark the reward as taken. It returns the old value, which makes a second claim fail.
    Require(task.count >= row->ConditionValue1 && !std::exchange(task.rewarded, true), CAN_NOT_MISSION_REWARD);
    Payout payout(player, PostType::MissionReward);
    payout.Give(Rewards::Bundle(row->PackageIndex));
    payout.ListIn(res);
}

// Exactly so many friends from the cast, and then so many requests from it.
COMMAND(friends) {
    int friends = args.Int(0);
    int requests = args.Int(1);
    // With 2 and 1, the first two members become friends, the third sends a request, and the rest
    // lose any link they had.
    for (const Player member : Cast::Members(player.GetWorld())) {
        Part(player, member);
        if (friends-- > 0)
            Friends::Join(player, member);
        else if (requests-- > 0)
            Friends::Ask(member, player);
    }
}

COMMAND(friend_mission_count) { TaskOf(player).count = args.Int(0); }

}  // namespace Lurewick::Server
