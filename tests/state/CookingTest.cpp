#include "MasterData/CookingTables.h"
#include "MasterData/FishTables.h"
#include "MasterData/SupporterTables.h"
#include "engine/core/Lists.h"
#include "kit/TimeCheckHelper.h"
#include "state/cooking/CookingViewModel.h"
#include "state/supporter/SupporterViewModel.h"
#include "tests/state/StateTest.h"

namespace Testing {
namespace {

using enum SupporterType;

class Kitchen : public StateTest {
protected:
    static CookingViewModel& Cooking() { return Resolve<CookingViewModel>(); }
    /// Recipes that Mc2, Mc1, Mc3 and Mc4 hold.
    static constexpr int Mc2Dish = 10800001, Mc1Dish = 10800002, Mc3Dish = 10800003, Mc4Dish = 10800004;
    static constexpr int Salt = 10700002, Lemon = 10700003, SaltOfTheShop = 11190002;
};

TEST(CookingPrices, TheBreakCostsAPearlForEveryTwoMinutesBegun) {
    for (const auto [seconds, price] : {std::pair(0.5, 1), {119.0, 1}, {120.0, 2}, {239.0, 2}, {240.0, 3}}) {
        EXPECT_EQ(CookingViewModel::GetPrice(seconds), price) << seconds;
    }
}

TEST_F(Kitchen, FourGuestsEatInTheOrderTheyWereAskedAndTheBreakEndsForEveryListener) {
    Start({"stock_fridge,20", "recipe,10800001,0", "supporter,Pro2,1", "supporter,Mc1,1", "supporter,Pro1,1",
           "supporter,Mc3,1"});
    for (const SupporterType guest : {Pro2, Mc1, Pro1, Mc3}) EXPECT_TRUE(Cooking().InviteSupporterToTempList(guest));
    EXPECT_FALSE(Cooking().InviteSupporterToTempList(Pro3));
    EXPECT_EQ(Cooking().GetInvitedSupporterCountRatioString(), "4/4");
    Cooking().InviteSupporter();
    EXPECT_EQ(Cooking().GetInvitedSupporterList(), (std::vector{Mc1, Mc3, Pro1, Pro2}));

    const auto cook = [&] {
        const RecipeModelPtr dish = Cooking().GetRecipe(Mc2Dish);
        Succeed(Cooking().RequestFoodCookingPacket(dish->RecipeElementData->Index, dish));
    };
    const auto eat = [&] {
        const auto meal = Succeed(Cooking().RequestFoodEatPacket());
        return Lists::Map(meal.supporter_get_exp, [](const auto& gain) {
            return Supporter::Manager.GetItemByIndex(gain.supporter_index)->Type;
        });
    };
    cook();
    EXPECT_EQ(Cooking().CookedFoods.size(), 1u);
    EXPECT_EQ(eat(), (std::vector{Pro2, Mc1, Pro1, Mc3}));
    // The game's clock goes on while the game waits, so the whole seconds may be a few short.
    EXPECT_THAT(Cooking().RemainSeconds, ::testing::AllOf(::testing::Le(3600), ::testing::Gt(3590)));
    EXPECT_TRUE(TimeCheckHelper::HasTimeCheckEvent(CookingViewModel::TimeCheckKey));

    // Each visit of the title starts the table afresh, without the countdown of the last one.
    Cooking().Initialize();
    EXPECT_FALSE(Cooking().IsBreakTime() || TimeCheckHelper::HasTimeCheckEvent(CookingViewModel::TimeCheckKey));

    // A break that ended while the game was closed runs no countdown; the guests were kept on the device.
    player.AdvanceClock(TimeSpan::FromHours(2));
    player.Restart();
    // The server keeps whole seconds, so the end may lie up to a second later than the device counted.
    EXPECT_THAT(Cooking().RemainSeconds, ::testing::AllOf(::testing::Le(-3599), ::testing::Gt(-3610)));
    EXPECT_FALSE(Cooking().IsBreakTime());
    EXPECT_FALSE(TimeCheckHelper::HasTimeCheckEvent(CookingViewModel::TimeCheckKey));
    EXPECT_EQ(Cooking().GetInvitedSupporterList(), (std::vector{Mc1, Mc3, Pro1, Pro2}));

    cook();
    eat();
    ASSERT_TRUE(Cooking().IsBreakTime());
    CancellationSource screen;
    bool heard = false;
    TimeCheckHelper::AddTimeCheckEvent(CookingViewModel::TimeCheckKey, screen.Token(), {}, [&] { heard = true; });
    Succeed(Cooking().RequestFoodBreakTimeEnd());
    player.Wait(0.1f);
    EXPECT_TRUE(heard);
    EXPECT_EQ(Cooking().RemainSeconds, 0);
    screen.Cancel();
}

TEST_F(Kitchen, AStackIsFullFromNinetyNineAndTheFridgeTakesOnlyWhatTheServerLists) {
    Start({"material,10700002,90"});
    EXPECT_TRUE(Cooking().IsFullMaterialAmountByShop(Salt, 9));
    EXPECT_FALSE(Cooking().IsFullMaterialAmountByShop(Salt, 8));
    EXPECT_FALSE(Cooking().IsFullMaterialAmountByShop(Lemon, 200));
    Cooking().PurchaseMaterial(Salt, 8);
    EXPECT_FALSE(Cooking().IsFullMaterialAmount(Salt));
    Cooking().PurchaseMaterial(Salt, 1);
    EXPECT_TRUE(Cooking().IsFullMaterialAmount(Salt));

    Cooking().ConsumeMaterial(Salt, 1000);
    EXPECT_EQ(Cooking().MaterialAmount(Salt), 0);
    Cooking().ConsumeMaterial(Lemon, 1);
    EXPECT_FALSE(Cooking().IsFullMaterialAmountByShop(Lemon, 99));

    // The answer replaces the stacks it names and leaves the others.
    Cooking().PurchaseMaterial(Lemon, 5);
    Succeed(Cooking().RequestFoodMaterialDataPacket());
    EXPECT_EQ(std::pair(Cooking().MaterialAmount(Salt), Cooking().MaterialAmount(Lemon)), std::pair(90, 5));

    // A bought stack of five comes into the fridge; one that would overfill it is refused and costs nothing.
    const FoodShop* salt = FoodShop::Manager.GetItemByIndex(SaltOfTheShop);
    const int gold = Me().Gold().Value();
    Succeed(Cooking().RequestCookShopBuyItem(salt->Index, salt->BuyType));
    EXPECT_EQ(std::pair(Cooking().MaterialAmount(Salt), Me().Gold().Value()), std::pair(95, gold - salt->BuyPrice));
    const auto refused = Cooking().RequestCookShopBuyItem(salt->Index, salt->BuyType);
    Await(refused);
    EXPECT_EQ(refused.Code(), SERVER_ERROR::FOOD_MATERIAL_MAX);
    Succeed(Cooking().RequestFoodMaterialDataPacket());
    EXPECT_EQ(std::pair(Cooking().MaterialAmount(Salt), Me().Gold().Value()), std::pair(95, gold - salt->BuyPrice));

    // A fish of no group is no material.
    constexpr int Rockfish = 10400101, Greenling = 10400102;
    const int rockfishGroup = Fish::Manager.GetItemByIndex(Rockfish)->FishGroupId;
    Cooking().AddFishMaterial(Rockfish, 2);
    Cooking().AddFishMaterial(Greenling, 2);
    EXPECT_EQ(Cooking().MaterialAmount(rockfishGroup), 2);
    EXPECT_FALSE(CookingViewModel::IsFishMaterial(Greenling));

    // Three fish are kept in a round, and not one more.
    EXPECT_FALSE(Cooking().EnoughSaveCount());
    Cooking().ResetSaveCount();
    for (int kept = 0; kept < 4; ++kept) Cooking().DecreaseSaveCount();
    EXPECT_EQ(Cooking().SaveFishCount, 3);
    EXPECT_FALSE(Cooking().EnoughSaveCount());
}

TEST_F(Kitchen, RecipesOpenWithTheirHoldersAndAnOpenedOneStaysOpen) {
    // Mc2 is owned from the start; Mc1's recipe was opened without Mc1, as an event reward does.
    Start({"recipe,10800002,0", "supporter,Mc3,1"});
    const auto state = [&](int recipe) { return Cooking().GetRecipe(recipe)->State; };
    const auto states = [&] {
        return Lists::Map(FoodRecipe::Manager.Values(), [&](auto* row) { return state(row->Index); });
    };
    using enum RecipeState;
    EXPECT_EQ(std::tuple(state(Mc2Dish), state(Mc1Dish), state(Mc3Dish), state(Mc4Dish)),
              std::tuple(Unlockable, Opened, Unlockable, Lock));
    EXPECT_FALSE(Cooking().IsUnlockedRecipe(Mc1Dish));
    EXPECT_TRUE(Cooking().IsUnlockedRecipe(Mc3Dish) && Cooking().IsUnlockedRecipe(Mc4Dish));

    const auto before = states();
    Cooking().GetNewRecipe(0);
    EXPECT_EQ(states(), before);
    for (const SupporterType gained : {Mc1, Mc4}) {
        Resolve<SupporterViewModel>().AddReadyToUnlockSupporterIndex(
            TableExtension::GetItemByTypeLevel(Supporter::Manager, gained, 1)->Index);
    }
    EXPECT_EQ(std::pair(state(Mc1Dish), state(Mc4Dish)), std::pair(Opened, Unlockable));

    // Its last level begins at 900; experience stops there, and the last level never upgrades.
    const RecipeModelPtr dish = Cooking().GetRecipe(Mc2Dish);
    CookingViewModel::AddRecipeExp(dish, 1'000'000);
    EXPECT_EQ(dish->Exp, 900);
    EXPECT_TRUE(dish->IsUpgradeable());
    dish->RecipeElementData = FoodRecipeElement::Manager.GetItemByIndex(10810110);
    EXPECT_FALSE(dish->IsUpgradeable());

    EXPECT_EQ(Cooking().GetRecipe(1), Cooking().GetRecipe(FoodRecipe::Manager.Values().front()->Index));
    EXPECT_ANY_THROW(Cooking().UnlockRecipe(1));
}

TEST_F(Kitchen, AnUpgradeAnswerNamingALevelTheTableLacksChangesNothing) {
    Start({"recipe,10800001,0"});
    RecipeModel& dish = *Cooking().GetRecipe(Mc2Dish);
    const FoodRecipeElement* before = dish.RecipeElementData;
    const FoodRecipeElement* next = FoodRecipeElement::Manager.Find([&](const FoodRecipeElement* row) {
        return row->GroupId == before->GroupId && row->Level == before->Level + 1;
    });
    ASSERT_NE(next, nullptr);
    const CurrencyType cost = before->UpgradeCostType;
    const int held = Me().GetCurrencyAmount(cost);

    for (const int missing : {0, -1, next->Index + 1000000}) {
        EXPECT_THROW(Cooking().ApplyRecipeUpgrade(dish, {.new_recipe_element_index = missing, .remain_pearl = 1}),
                     std::out_of_range)
            << missing;
        EXPECT_EQ(dish.RecipeElementData, before) << missing;
        EXPECT_EQ(dish.Level, before->Level) << missing;
        EXPECT_EQ(Me().GetCurrencyAmount(cost), held) << missing;
    }

    Cooking().ApplyRecipeUpgrade(dish, {.new_recipe_element_index = next->Index, .remain_pearl = held + 1});
    EXPECT_EQ(dish.RecipeElementData, next);
    EXPECT_EQ(dish.Level, next->Level);
    EXPECT_EQ(Me().GetCurrencyAmount(cost), held + 1);
}

}  // namespace
}  // namespace Testing
