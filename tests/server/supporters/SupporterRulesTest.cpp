/*
 * Takes supporters and their kitchen through the server: seating and upgrading, cooking and
 * eating, and filling the fridge with catches or purchases. Levels are separate table rows, so an
 * upgrade changes the index by which a supporter or dish is addressed afterwards. Tests often try
 * a request while one condition is missing, supply just that, and try again, which also reveals
 * which condition the server checks first. Kitchen state carries on from line to line: materials
 * become dishes, a dish becomes a meal, and the meal closes the kitchen for a while.
 */
#include "MasterData/CookingTables.h"
#include "MasterData/SupporterTables.h"
#include "net/packet/records/CookingPackets.h"
#include "net/packet/records/SupporterPackets.h"
#include "tests/server/ServerTest.h"

namespace Lurewick::ServerTesting {
namespace {

using enum SupporterType;
using ServerSupporters = ServerTest;

// Finds the row of one type at one level, by default the first. Its Index is what requests expect,
// so a higher level stands for a different index even for the same supporter.
const Supporter* RowOf(SupporterType type, int level = 1) {
    return TableExtension::GetItemByTypeLevel(Supporter::Manager, type, level);
}

// Recipes are grouped: GroupId stays the same through the levels, while each level has its own
// element and Index.
const FoodRecipeElement* DishOf(int recipe, int level = 1) {
    return FoodRecipeElement::Manager.First([&](auto* row) { return row->GroupId == recipe && row->Level == level; });
}

TEST_F(ServerSupporters, SlotsAreBoughtAndTakeOnlyOwnedSupportersOfTheirKind) {
    const auto seat = [&](SupporterType type, int16_t slot) {
        return player.Try<SupporterINPacket>({{}, RowOf(type)->Index, slot});
    };
    server.Prepare({"supporter,Pro1,1", "supporter,Mc1,1", "currency,WhitePearl,400"});
    EXPECT_EQ(seat(Pro1, 2), NOT_ENOUHG_SUPPORTER_SLOT);
    EXPECT_EQ(player.Ask<SupporterAddSlotPacket>().remain_pearl, 350);
    // The slots grow dearer: 400 - 50 = 350 for the first and 350 - 250 = 100 for the second. The
    // third attempt must fail, whatever the code.
    EXPECT_EQ(player.Ask<SupporterAddSlotPacket>().remain_pearl, 100);
    EXPECT_NE(player.Try<SupporterAddSlotPacket>(), SUCCEED);

    EXPECT_EQ(seat(Pro2, 2), NOT_FIND_SUPPORTER);
    // Mc1 is owned and slot 2 is bought and empty, so what stands in the way is the kind of
    // supporter the slot takes.
    EXPECT_NE(seat(Mc1, 2), SUCCEED);
    EXPECT_EQ(seat(Pro1, 2), SUCCEED);
    EXPECT_EQ(seat(Pro1, 3), ALREADY_IN_SUPPORTER_SLOT);
    player.Ask<SupporterChangePacket>({{}, RowOf(Mc1)->Index, 1});

    std::map<int, int> slots;
    for (const SupporterData& data : player.Ask<SupporterDataPacket>().supporter_datas)
        slots[data.supporter_index] = data.slot_number;
    // Slot 0 means owned but not seated. Mc2, which the player has without any preparation, was
    // pushed out of slot 1 by Mc1, and the refused attempts have left no trace.
    EXPECT_EQ(slots, (std::map<int, int>{{RowOf(Mc1)->Index, 1}, {RowOf(Mc2)->Index, 0}, {RowOf(Pro1)->Index, 2}}));
}

TEST_F(ServerSupporters, AnUpgradeNeedsExperienceAndLaterAnswersNameTheNewLevel) {
    const UpgradeSupporter* rung = UpgradeSupporter::Manager.GetItemByIndex(1);
    // One short of the price. Experience is missing too and is reported first, so the shortage of
    // currency shows only once NextExp has been granted.
    player.Prepare("currency,{},{}", Engine::ToInt(rung->CostType), rung->UpgradeCost - 1);
    EXPECT_EQ(player.Try<SupporterUpgradePacket>({{}, RowOf(Mc2)->Index}), NOT_ENOUHG_EXP);
    player.Prepare("supporter_exp,Mc2,{}", rung->NextExp);
    EXPECT_EQ(player.Try<SupporterUpgradePacket>({{}, RowOf(Mc2)->Index}), NOT_ENOUHG_CURRENCY);
    player.Prepare("currency,{},{}", Engine::ToInt(rung->CostType), rung->UpgradeCost);
    // The attempt refused for currency must not have used up the experience, since none is granted
    // again before this one.
    EXPECT_EQ(player.Ask<SupporterUpgradePacket>({{}, RowOf(Mc2)->Index}).new_supporter_index, RowOf(Mc2, 2)->Index);

    player.Ask<EpisodeBeginPacket>({{}, FirstRound});
    player.LandFish();
    // The round's experience must be booked under the level 2 index; an entry that still named the
    // old row would fail the match.
    EXPECT_THAT(player.Ask<EpisodeCompletePacket>().supporter_get_exp,
                testing::ElementsAre(testing::FieldsAre(RowOf(Mc2, 2)->Index, testing::Gt(0))));
}

TEST_F(ServerSupporters, ARecipeIsUnlockedCookedFromTheFridgeAndUpgraded) {
    const int recipe = RowOf(Mc2)->HoldingFoodGroupId;
    const FoodRecipeElement* dish = DishOf(recipe);
    // The player has not been given Mc1, and its recipe stays locked. The recipe that Mc2 holds
    // can be unlocked.
    EXPECT_EQ(player.Try<FoodRecipeUnlockPacket>({{}, RowOf(Mc1)->HoldingFoodGroupId}), NOT_CONDITION_UNLOCK_RECIPE);
    player.Ask<FoodRecipeUnlockPacket>({{}, recipe});
    // Despite their wording, both codes here are refusals: first for lack of ingredients, then for
    // lack of recipe experience.
    EXPECT_EQ(player.Try<FoodCookingPacket>({{}, dish->Index}), ENOUHG_FOOD_MATERIAL);
    EXPECT_EQ(player.Try<FoodRecipeUpgradePacket>({{}, dish->Index}), ENOUHG_UPGRADE_RECIPE_EXP);

    player.Prepare("stock_fridge,50");
    // Four dishes fill the cooking slots. Together they must also earn the experience for the
    // recipe upgrade further down.
    for (int cooked = 0; cooked < 4; ++cooked)
        EXPECT_EQ(player.Ask<FoodCookingPacket>({{}, dish->Index}).get_recipe_exp, dish->FoodIncreaseExp);
    EXPECT_EQ(player.Try<FoodCookingPacket>({{}, dish->Index}), COOKING_SLOT_MAX);
    const auto* need =
        FoodMaterialElement::Manager.First([&](auto* row) { return row->GroupId == dish->MaterialGroupId; });
    // With 2 units per dish, 50 - 4 * 2 = 42 would remain. The fifth, refused dish must not have
    // taken any ingredients.
    EXPECT_THAT(player.Ask<FoodMaterialDataPacket>().food_material_datas,
                testing::Contains(testing::FieldsAre(need->MaterialId, 50 - 4 * need->MaterialAmounts)));

    // The 7 left over shows that exactly UpgradeCost was charged. It is read from remain_pearl, so
    // the dish's upgrade has to be priced in that currency.
    player.Prepare("currency,{},{}", Engine::ToInt(dish->UpgradeCostType), dish->UpgradeCost + 7);
    const auto upgraded = player.Ask<FoodRecipeUpgradePacket>({{}, dish->Index});
    EXPECT_EQ(std::pair(upgraded.new_recipe_element_index, upgraded.remain_pearl),
              std::pair(DishOf(recipe, 2)->Index, 7));
}

TEST_F(ServerSupporters, AMealFavoursTheGuestWhoLikesItAndStartsABreakThatPearlsEnd) {
    const FoodRecipeElement* dish = DishOf(RowOf(Mc1)->FavorFoodGroupId);
    // The comparison of the two guests means something only while Mc2 does not favour this dish as
    // well.
    ASSERT_NE(RowOf(Mc2)->FavorFoodGroupId, dish->GroupId);
    server.Prepare({"supporter,Mc1,1", "stock_fridge,50", "no_events", fmt::format("recipe,{},0", dish->GroupId)});
    const FoodEatPacket::Req guests{{}, {RowOf(Mc1)->Index, RowOf(Mc2)->Index}};
    EXPECT_EQ(player.Try<FoodEatPacket>(guests), NOT_EAT_FOOD);
    player.Ask<FoodCookingPacket>({{}, dish->Index});
    // One guest row that the player does not own spoils the whole request. The dish must survive
    // it, as the real meal follows without cooking again.
    EXPECT_EQ(player.Try<FoodEatPacket>({{}, {RowOf(Mc1)->Index, RowOf(Mc1, 2)->Index}}), NOT_FIND_SUPPORTER);

    const auto meal = player.Ask<FoodEatPacket>(guests);
    // Experience comes back in the order of the guests: Mc1 gets more than the table amount for a
    // favourite dish, Mc2 exactly that amount.
    EXPECT_GT(meal.supporter_get_exp.at(0).supporter_exp, dish->IntimacyIncreaseAmounts);
    EXPECT_EQ(meal.supporter_get_exp.at(1).supporter_exp, dish->IntimacyIncreaseAmounts);
    EXPECT_EQ(player.Try<FoodCookingPacket>({{}, dish->Index}), CAN_NOT_COOKING_DATE);

    // Stops five minutes before the break would end by itself. Ending it at that point costs 3
    // pearls, and cooking is possible again at once.
    server.AdvanceClock(meal.next_food_date.AddSeconds(-300) - server.Now());
    const int pearls = player.Pearls();
    EXPECT_EQ(player.Ask<FoodBreakTimeEndPacket>().remain_pearl, pearls - 3);
    EXPECT_EQ(player.Try<FoodCookingPacket>({{}, dish->Index}), SUCCEED);

    player.Prepare("supporter,Pro1,1");
    player.Prepare("food_gift,Pro1");
    EXPECT_GT(player.Ask<FoodGiftRewardPacket>({{}, RowOf(Pro1)->Index}).reward_count, 0);
    // The gift is gone once claimed, so the same request cannot pay twice.
    EXPECT_NE(player.Try<FoodGiftRewardPacket>({{}, RowOf(Pro1)->Index}), SUCCEED);
}

TEST_F(ServerSupporters, ThreeCatchesARoundMayBeKeptAndAFullFridgeRefusesMore) {
    player.Prepare("goal_fish_only");
    player.Ask<EpisodeBeginPacket>({{}, FirstRound});
    for (int landing = 1; landing <= 4; ++landing) {
        player.LandFish();
        // Two limits at once: three catches per round, so the fourth is refused, and one hold per
        // landed fish, so the second attempt fails even while the round still has room.
        EXPECT_EQ(player.Try<EpisodeHoldFishPacket>() == SUCCEED, landing <= 3);
        EXPECT_NE(player.Try<EpisodeHoldFishPacket>(), SUCCEED);
    }
    // All three kept catches land in a single fridge entry, which relies on goal_fish_only making
    // them the same fish.
    EXPECT_EQ(player.Ask<FoodMaterialDataPacket>().food_material_datas.at(0).item_count, 3);

    const FoodShop* product = FoodShop::Manager.First([](auto* row) { return row->BuyType == CurrencyType::Gold; });
    const int gold = player.Gold();
    const auto bought = player.Ask<FoodShopBuyPacket>({{}, product->Index});
    EXPECT_EQ(bought.remain_gold, gold - product->BuyPrice);
    // The filling is worked out from the count the purchase returned; for 5 it would be 94. The
    // same product that was just sold must then be refused because the fridge is full.
    player.Prepare("stock_fridge,{}", 99 - bought.buy_food_material.at(0).item_count);
    EXPECT_EQ(player.Try<FoodShopBuyPacket>({{}, product->Index}), FOOD_MATERIAL_MAX);
}

}  // namespace
}  // namespace Lurewick::ServerTesting
