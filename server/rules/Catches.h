#pragma once

#include "server/frame/Rules.h"

/// Best catches, the records among friends and in the world, and the fish collection that they fill.
namespace Lurewick::Server::Catches {

struct Records {
    FishMyData mine;
    std::optional<FishRecordData> world;
    std::optional<FishRecordData> amongFriends;

    void ListIn(auto& res) const {
        res.my_fishing_rank_data = mine;
        res.fishing_rank_data = world;
        res.friend_fishing_rank_data = amongFriends;
    }
};

/// Keeps a fish if it is the angler's best of its kind, and says whether it is.
bool Keep(Player angler, const FishSizeData& fish, DateTime when);
/// A landing by the player: keeps its largest fish, counts it for the season pass, and gives the records after it.
Records Land(Player player, const std::vector<FishSizeData>& fish);

}  // namespace Lurewick::Server::Catches
