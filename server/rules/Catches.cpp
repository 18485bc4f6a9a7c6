/*
 * Keeps each angler's longest catch per fish and, for the whole world, the serial of the angler
 * who leads with it. Every new best passes through Keep, which writes the angler's own book first
 * and then decides whether the world holder changes. Land builds on Keep for a real landing: it
 * notes missions and then reads back the personal, world and friends' records. The packet rules
 * answer from the same books, and a collection page pays out once when all its fish have been
 * caught.
 */
#include "server/rules/Catches.h"

#include "MasterData/EventTables.h"
#include "MasterData/FishTables.h"
#include "net/packet/records/FishCollectionPackets.h"
#include "server/rules/Avatars.h"
#include "server/rules/Fishing.h"
#include "server/rules/Friends.h"
#include "server/rules/Missions.h"
#include "server/rules/Profiles.h"
#include "server/rules/Rewards.h"

namespace Lurewick::Server {
namespace {

using enum SERVER_ERROR;

struct Best {
    float length = 0;
    float weight = 0;
    DateTime date;
    FIELDS(length, weight, date);
};

// The best catches are keyed by fish. A page index enters rewarded_pages when its reward is
// claimed, and stays there to refuse a second claim.
struct CatchBook {
    static constexpr std::string_view Kind = "catches";
    std::map<int, Best> best;
    std::set<int> rewarded_pages;
    FIELDS(best, rewarded_pages);
};

// Holds serials without sizes. The record's length, weight and date are read from the holder's own
// CatchBook, so holders who beat themselves need no change here.
struct WorldRecords {
    static constexpr std::string_view Kind = "world_records";
    std::map<int, int64_t> holders;  ///< by fish
    FIELDS(holders);
};

// Gives a zeroed Best for a fish the angler has not caught, so a length of 0 means "none" to the
// callers.
Best BestOf(Player angler, int fish) {
    const auto& best = angler.Peek<CatchBook>().best;
    return best.contains(fish) ? best.at(fish) : Best{};
}

std::optional<FishRecordData> BestAmong(World& world, const std::vector<int64_t>& anglers, int fish) {
    const auto top =
        std::ranges::max_element(anglers, {}, [&](int64_t one) { return BestOf({world, one}, fish).length; });
    // An angler without friends gives an empty list, which has no largest element to read.
    if (top == anglers.end()) return std::nullopt;
    const Player holder(world, *top);
    const Best best = BestOf(holder, fish);
    // The list can have members of whom none has caught this fish; then the largest length is 0
    // and there is no record.
    if (best.length <= 0) return std::nullopt;
    return FishRecordData{.nickname = Profiles::Of(holder).nickname,
                          .avatar_parts_datas = Avatars::Parts(holder),
                          .fish_index = fish,
                          .fish_length = best.length,
                          .fish_weight = best.weight,
                          .last_update_date = best.date,
                          .country = Profiles::Of(holder).country};
}

std::optional<FishRecordData> WorldRecord(World& world, int fish) {
    const auto& holders = world.Peek<WorldRecords>().holders;
    return holders.contains(fish) ? BestAmong(world, {holders.at(fish)}, fish) : std::nullopt;
}

// A 0 in the list is an empty place and needs no catch: a page of 12, 0 and 15 is complete once 12
// and 15 are caught.
bool IsComplete(Player player, const FishCollection* page) {
    return std::ranges::all_of(page->FishList, [&](int fish) { return fish == 0 || BestOf(player, fish).length > 0; });
}

}  // namespace

bool Catches::Keep(Player angler, const FishSizeData& fish, DateTime when) {
    // A fish must be strictly longer than the old best. Weight plays no part, and an equal length
    // keeps the earlier date.
    if (fish.fish_length <= BestOf(angler, fish.fish_index).length) return false;
    angler.Get<CatchBook>().best[fish.fish_index] = {fish.fish_length, fish.fish_weight, when};
    int64_t& holder = angler.GetWorld().Get<WorldRecords>().holders[fish.fish_index];
    // A tie leaves the earlier holder. If the angler already holds the record, the comparison
    // meets the length just written to the book, finds it equal and changes nothing.
    if (holder == 0 || BestOf(angler.Other(holder), fish.fish_index).length < fish.fish_length)
        holder = angler.Serial();
    return true;
}

// The first element is taken as the largest and its kind stands for the whole landing, so callers
// must pass a list that is not empty and has its largest fish in front.
Catches::Records Catches::Land(Player player, const std::vector<FishSizeData>& fish) {
    World& world = player.GetWorld();
    const FishSizeData& largest = fish.at(0);
    const int index = largest.fish_index;
    const bool isNew = Keep(player, largest, player.Now());

    const Fish* kind = Fish::Manager.GetItemByIndex(index);
    // Trash fish can still become a personal best, but they count for no mission.
    if (kind->TrashFishGroupId < 1) {
        const int count = static_cast<int>(fish.size());
        Missions::Note(player, MissionType::CatchFish, count);
        // The four size classes' mission types follow CatchFish in their own order.
        if (kind->Type != FishType::None)
            Missions::Note(player,
                           static_cast<MissionType>(Engine::ToInt(MissionType::CatchFish) + Engine::ToInt(kind->Type)),
                           count);
    }

    const Best best = BestOf(player, index);
    Records records{{index, best.length, best.weight, best.date, isNew},
                    WorldRecord(world, index),
                    BestAmong(world, Friends::Of(player), index)};
    // The flag needs both a new personal best and the player as holder. Catching 40 after an own
    // world record of 42 leaves it false; catching 43 sets it.
    if (records.world) records.world->is_new = isNew && world.Peek<WorldRecords>().holders.at(index) == player.Serial();
    return records;
}

RULE(FishDataPacket) {
    for (const auto& [fish, best] : player.Peek<CatchBook>().best)
        res.my_fishing_datas.push_back({fish, best.length, best.weight, best.date});
}

RULE(FishRecordDataPacket) {
    Require(Fish::Manager.ContainsKey(req.fish_index));
    res.record_fishing_data = WorldRecord(player.GetWorld(), req.fish_index);
    res.friend_fishing_data = BestAmong(player.GetWorld(), Friends::Of(player), req.fish_index);
}

RULE(FishBookPacket) {
    for (const FishCollection* page : FishCollection::Manager)
        res.book_datas.push_back({page->Index, player.Peek<CatchBook>().rewarded_pages.contains(page->Index)});
}

RULE(FishBookRewardPacket) {
    const FishCollection* page = Found(FishCollection::Manager.TryGet(req.book_index));
    Require(IsComplete(player, page), NOT_FISHBOOK_REWARD);
    // The insertion tests and marks in one step, so a repeated claim is refused before anything is
    // paid.
    Require(player.Get<CatchBook>().rewarded_pages.insert(page->Index).second, ALREADY_FISHBOOK_REWARD);
    Payout payout(player);
    payout.Give(Rewards::Bundle(page->RewardPackageIndex));
    payout.ListIn(res);
    Missions::Note(player, MissionType::CompleteChapterBook);
}

// Goes through Keep and not Land, so filling a page this way notes no catch missions.
COMMAND(fish_book) {
    for (const int fish : Found(FishCollection::Manager.TryGet(args.Int(0)))->FishList) {
        if (fish != 0) Catches::Keep(player, Fishing::Sized(fish, 1), player.Now());
    }
}

}  // namespace Lurewick::Server
