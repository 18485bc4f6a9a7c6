/*
 * Feeds made-up completion answers to the cooperation view model and checks the reward list, the
 * totals and what reaches the player's currencies and gear. Each case queues an answer, requests
 * completion and compares the outcome with values noted just before.
 */
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/cooperation/CooperationViewModel.h"
#include "tests/online/ViewModelFixture.h"

namespace Lurewick {
namespace {

using namespace MasterData;
using namespace Packet;
using Common::RewardCurrencyData;
using Common::RewardGearData;

using CooperationAnswers = ViewModelFixture;

// The result lists the gear, then what was drawn, then the gift boxes when there are any; the fixed pay shows only as
// the totals. The roulette pays only when the answer gives its index.
TEST_F(CooperationAnswers, AResultListsGearThenDrawsThenGiftBoxesAndTheRoulettePaysOnlyWithItsIndex) {
    constexpr int CorvantSmall = 10500211;
    CooperationViewModel& cooperation = Resolve<CooperationViewModel>();
    PlayerViewModel& me = Resolve<PlayerViewModel>();
    const auto currency = [](CurrencyType type, int amount) { return RewardModel(RewardCurrencyData{amount, type}); };
    const RewardCurrencyData prize{1000, CurrencyType::Gold};

    // The prize of 1000 gold is in both answers, so only the index decides whether it is paid:
    // index 0 leaves the gain at 300, index 7 makes it 1300.
    const struct {
        int giftBoxes, rouletteIndex;
        int gold;  // gained in all
    } cases[] = {{3, 0, 300}, {0, 7, 300 + 1000}};
    // Two serials are used up in each case, 901 and 902, then 903 and 904, so the second case
    // brings new gear and the count of items grows by two again.
    for (int64_t serial = 900; const auto& c : cases) {
        const RewardGearData kept{.gear_sn = ++serial, .gear_index = CorvantSmall},
            drawn{.gear_sn = ++serial, .gear_index = CorvantSmall};
        std::vector<RewardModel> listed{RewardModel(kept), currency(CurrencyType::WhitePearl, 5), RewardModel(drawn)};
        if (c.giftBoxes) listed.push_back(currency(CurrencyType::FriendshipGiftBox, c.giftBoxes));
        // The player's amounts carry over from one case to the next, so the checks below compare
        // gains and not totals.
        const int gold = me.Gold().Value(), boxes = me.FriendshipGiftBox().Value();
        const auto gear = Resolve<ItemViewModel>().HaveItems().size();
        // Clears what the previous case left in the view model, which both cases share.
        cooperation.ResetRoundState();
        // The answer has to be in place before the request that takes it.
        WillAnswer(CooperateCompletePacket::Res{.reward_currency = {{300, CurrencyType::Gold}, {50, CurrencyType::Exp}},
                                                .reward_gear = {kept},
                                                .random_reward_currency = {{5, CurrencyType::WhitePearl}},
                                                .random_reward_gear = {drawn},
                                                .reward_friendship_gift_count = c.giftBoxes,
                                                .mvp_reward_index = c.rouletteIndex,
                                                .mvp_reward_currency = prize});
        Answer(cooperation.RequestComplete(1));

        const CooperateFightingRewards& result = cooperation.RewardBox;
        EXPECT_EQ(result.RewardItems, listed) << c.giftBoxes;
        EXPECT_EQ(std::pair(result.AccumulatedGold, result.AccumulatedExp), std::pair(300, 50)) << c.giftBoxes;
        EXPECT_EQ(result.RouletteRewardIndex, c.rouletteIndex);
        EXPECT_EQ(me.Gold().Value() - gold, c.gold) << c.giftBoxes;
        EXPECT_EQ(me.FriendshipGiftBox().Value() - boxes, c.giftBoxes);
        // The fixed gear and the drawn gear both have to reach the player's items.
        EXPECT_EQ(Resolve<ItemViewModel>().HaveItems().size() - gear, 2u) << c.giftBoxes;
    }
}

}  // namespace
}  // namespace Lurewick
