#pragma once

#include "MasterData/RewardTables.h"
#include "server/frame/Rules.h"

namespace Lurewick::Server {

/// An amount of something, as the tables name rewards.
struct Item {
    RewardType type{};
    int index = 0;
    int amount = 0;
};

/// Hands things to a player and lists them in the forms that answers carry.
/// Currency, gear and supporters arrive at once; what an answer has no field for goes by mail.
class Payout {
public:
    explicit Payout(Player player, PostType mailAs = PostType::SystemReward) : player(player), mailAs(mailAs) {}

    void Give(CurrencyType type, int amount);
    void Give(const Item& item);
    void Give(const std::vector<Item>& items);

    /// Fills `reward_currency` and `reward_gear`, and `reward_post` and `reward_suppoter` where the answer has them.
    void ListIn(auto& res) const {
        res.reward_currency = currency;
        res.reward_gear = gear;
        if constexpr (requires { res.reward_post; }) res.reward_post = posts;
        if constexpr (requires { res.reward_suppoter; })
            res.reward_suppoter = supporters.empty() ? 0 : supporters.front().supporter_index;
    }

    std::vector<RewardCurrencyData> currency;
    std::vector<RewardGearData> gear;
    std::vector<PostData> posts;
    std::vector<SupporterData> supporters;

private:
    void GiveSupporter(int index);

    Player player;
    PostType mailAs;
};

/// What the tables' bundles hold, and draws from their weighted groups.
namespace Rewards {

Item Of(CurrencyType type, int amount);
std::vector<Item> Bundle(int packageGroup);
/// The first currency of a bundle, for answers that can carry nothing else.
Item CurrencyOf(int packageGroup);

struct Prize {
    int row = 0;  ///< of the Reward table; 0 when the group is empty
    Item item;
};

Prize Draw(int rewardGroup);
Item DrawFromBox(int boxGroup);
std::vector<Item> DrawGear(int gachaControl);

/// Spins a roulette and pays its prize, filling the three fields in which an answer reports it.
void Spin(Payout payout, int rewardGroup, int& row, std::optional<RewardCurrencyData>& currency,
          std::optional<RewardGearData>& gear);

/// What a bundle, a box or a draw turns into. Nothing for an item that is handed over as it is.
std::optional<std::vector<Item>> Unpack(const Item& item);

}  // namespace Rewards
}  // namespace Lurewick::Server
