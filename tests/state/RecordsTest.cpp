/*
 * Checks three small records of the game state without starting a game or a server: rewards built
 * from different sources, the ultimate that a skill brings to an NPC, and the stats of a user. The
 * tests share nothing but the master data, which the fixture loads before each body runs; the rest
 * is built in place and compared with values written out by hand.
 */
#include <gtest/gtest.h>

#include "MasterData/AccountTables.h"
#include "MasterData/FishTables.h"
#include "MasterData/MissionTables.h"
#include "MasterData/TsvTableData.h"
#include "engine/core/Enum.h"
#include "state/NpcData.h"
#include "state/RewardModel.h"
#include "state/UserStatusModel.h"

namespace Lurewick {
namespace {

using namespace MasterData;
using Engine::EnumName;

class Records : public ::testing::Test {
protected:
    Records() { TsvTableData::EnsureLoaded(); }
};

// Each road into a reward fills the four fields its own way; a gear is always one, and only gear and mail carry a
// serial.
TEST_F(Records, EachKindOfRewardKeepsItsSerialIndexAndAmount) {
    StoryMission mission;
    mission.SupportExpAmounts = 40;
    // The mail gives no kind here, just the item's index, and 10600101 still has to come out as a
    // consumable.
    Packet::Common::PostData post;
    post.post_sn = 77;
    post.item_index = 10600101;
    post.item_count = 3;
    const struct {
        // The wanted side is spelled out as serial, index, amount and kind. A serial of -1 stands
        // for none, and an index of 0 for a currency of type None or for a mission's supporter
        // experience, which names no supporter.
        RewardModel built, wanted;
    } cases[] = {
        {RewardModel(Packet::Common::RewardGearData{.gear_sn = 9001, .gear_index = 123, .gear_grade = 4}),
         RewardModel(9001, 123, 1, RewardType::Gear)},
        {RewardModel(Packet::Common::RewardCurrencyData{.currency_count = 250, .currency_type = CurrencyType::Gold}),
         RewardModel(-1, 10100002, 250, RewardType::Currency)},
        {RewardModel(Packet::Common::RewardCurrencyData{.currency_count = 5, .currency_type = CurrencyType::None}),
         RewardModel(-1, 0, 5, RewardType::Currency)},
        {RewardModel(post), RewardModel(77, 10600101, 3, RewardType::Consumable)},
        {RewardModel(&mission), RewardModel(-1, 0, 40, RewardType::Supporter)},
        {RewardModel(10100002, 8, RewardType::Currency), RewardModel(-1, 10100002, 8, RewardType::Currency)},
    };
    for (const auto& [built, wanted] : cases) {
        EXPECT_EQ(built, wanted) << EnumName(wanted.RewardType) << " " << built.SerialNumber << " " << built.ItemIndex
                                 << " " << built.Amount;
    }
}

// Only a pro's skill brings its ultimate, whatever another skill's row names.
TEST_F(Records, OnlyAProsSkillHasAnUltimate) {
    const Skill* ultimate = Skill::Manager.TryGet(203001012);
    // Asserted, since the next lines read the row's index.
    ASSERT_NE(ultimate, nullptr);
    Skill skill;
    // The same row is named for all three categories, so the category alone decides whether the
    // ultimate is found.
    skill.UltimateSkillId = ultimate->Index;
    for (const SupporterCategory category :
         {SupporterCategory::Pro, SupporterCategory::Mc, SupporterCategory::Captain}) {
        skill.SupporterCategory = category;
        EXPECT_EQ(NpcData(nullptr, &skill).SkillRowUltimate, category == SupporterCategory::Pro ? ultimate : nullptr)
            << EnumName(category);
    }
    // Both rows may be null, and a pro whose ultimate has no row ends with null as well rather
    // than with an error.
    EXPECT_EQ(NpcData(nullptr, nullptr).SkillRowUltimate, nullptr);
    skill.SupporterCategory = SupporterCategory::Pro;
    skill.UltimateSkillId = 1;  // no such row
    EXPECT_EQ(NpcData(nullptr, &skill).SkillRowUltimate, nullptr);
}

// The five stats are always there, in their order; any other option reads as 0.
TEST_F(Records, AStatusHoldsTheFiveStatsAndReadsZeroForAnyOtherOption) {
    UserStatusModel status(5, 4, 3, 2, 1);
    status.AdditionalStatusAmount[OptionType::StrengthIncrease] = 10;
    // The total is worked out here and not when an amount is set, so a change to the additional
    // amounts needs this call before it is read: strength 4 + 10 gives 14, while the base stays 4.
    status.CalculateTotalStatus();
    // Setting strength by hand above must not add a key or move one.
    EXPECT_EQ(status.AdditionalStatusAmount.Keys(),
              (std::vector{OptionType::HealthIncrease, OptionType::StrengthIncrease, OptionType::DexterityIncrease,
                           OptionType::CharmIncrease, OptionType::LuckIncrease}));
    EXPECT_EQ(status.GetTotalStatusValue(OptionType::HealthIncrease), 5);
    EXPECT_EQ(status.GetTotalStatusValue(OptionType::StrengthIncrease), 14);
    EXPECT_EQ(status.GetBaseStatusValue(OptionType::StrengthIncrease), 4);
    for (const OptionType other : {OptionType::AttackUp, OptionType::RewardExpUp}) {
        EXPECT_EQ(status.GetBaseStatusValue(other), 0);
        EXPECT_EQ(status.GetAdditionalStatusValue(other), 0);
        EXPECT_EQ(status.GetTotalStatusValue(other), 0);
        EXPECT_EQ(status.GetDetailStatusValue(other), 0);
    }
}

}  // namespace
}  // namespace Lurewick
