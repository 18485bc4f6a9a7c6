/*
 * Runs the supporters' kitchen from ingredients to gifts, with everything kept in one Kitchen
 * record per player. Cooking turns materials into dishes on the table and gives the recipe
 * experience, which upgrades later require. A meal feeds all dishes to the chosen supporters, may
 * leave gifts or one guest who will refuse next time, and starts a break during which cooking is
 * refused. The break ends by itself, sooner with advertisements, or at once for pearls.
 */
#include "server/rules/Cooking.h"

#include "MasterData/Constants.h"
#include "MasterData/CookingTables.h"
#include "MasterData/SupporterTables.h"
#include "net/packet/records/CookingPackets.h"
#include "server/rules/Ads.h"
#include "server/rules/Chance.h"
#include "server/rules/HomeEvents.h"
#include "server/rules/Missions.h"
#include "server/rules/Pass.h"
#include "server/rules/Rewards.h"
#include "server/rules/Supporters.h"
#include "server/rules/Wallet.h"

namespace Lurewick::Server {
namespace {

using enum SERVER_ERROR;

constexpr int FullStack = 99;
constexpr size_t PlacesAtTable = 4;
constexpr TimeSpan Break{1, 0, 0};

// Gives null when the recipe has no such level; callers use that to recognise an unknown recipe or
// the end of its upgrades.
const FoodRecipeElement* LevelRow(int recipe, int level) {
    return FoodRecipeElement::Manager.Find(
        [&](const FoodRecipeElement* row) { return row->GroupId == recipe && row->Level == level; });
}

// The defaults are the state of a recipe just opened: OpenRecipe creates the entry without passing
// any values.
struct Mastery {
    int level = 1;
    int exp = 0;
    FIELDS(level, exp);
};

// Recipes are keyed by the group that their levels share, while dishes hold the index of the exact
// level cooked. An upgrade therefore leaves dishes already on the table at their old level.
struct Kitchen {
    static constexpr std::string_view Kind = "cooking";
    std::map<int, int> materials;
    std::map<int, Mastery> recipes;
    std::vector<int> dishes;
    DateTime break_end;
    int rejecting = 0;  ///< the guest who will refuse the next meal
    std::vector<FoodGiftData> gifts;
    FIELDS(materials, recipes, dishes, break_end, rejecting, gifts);
};

Mastery& Opened(Player player, int recipe) {
    auto& recipes = player.Get<Kitchen>().recipes;
    Require(recipes.contains(recipe), NOT_FIND_RECIPE);
    return recipes.at(recipe);
}

/// Refuses a level that is not the player's present one.
const FoodRecipeElement* Current(Player player, int element) {
    const FoodRecipeElement* row = Found(FoodRecipeElement::Manager.TryGet(element), NOT_FIND_RECIPE);
    Require(Opened(player, row->GroupId).level == row->Level, NOT_FIND_RECIPE);
    return row;
}

// Gives None for an index without a row, so callers can pass on an index before knowing that it
// exists.
SupporterType TypeOf(int supporterIndex) {
    const Supporter* row = Supporter::Manager.TryGet(supporterIndex);
    return row ? row->Type : SupporterType::None;
}

/// A guest's favourite dish is worth half as much again.
int IntimacyOfMeal(const std::vector<int>& dishes, const Supporter* guest) {
    // The extra half is rounded up. Dishes worth 10 and 5, the second being the favourite, give 10
    // + 5 + 3 = 18.
    int intimacy = 0;
    for (const int index : dishes) {
        const FoodRecipeElement* dish = FoodRecipeElement::Manager.GetItemByIndex(index);
        intimacy += dish->IntimacyIncreaseAmounts;
        if (dish->GroupId == guest->FavorFoodGroupId) intimacy += (dish->IntimacyIncreaseAmounts + 1) / 2;
    }
    return intimacy;
}

}  // namespace

// Adds without limiting the stack; callers that care about a full one ask IsFull themselves.
FoodMaterialData Cooking::AddMaterial(Player player, int material, int count) {
    Require(FoodMaterial::Manager.ContainsKey(material));
    player.Get<Kitchen>().materials[material] += count;
    return {material, count};
}

bool Cooking::IsFull(Player player, int material) {
    const auto& materials = player.Peek<Kitchen>().materials;
    return materials.contains(material) && materials.at(material) >= FullStack;
}

void Cooking::OpenRecipe(Player player, int recipe) {
    Require(LevelRow(recipe, 1) != nullptr, NOT_FIND_RECIPE);
    player.Get<Kitchen>().recipes.try_emplace(recipe);
}

int Cooking::AddRecipeExp(Player player, int recipe, int exp) {
    Mastery& mastery = Opened(player, recipe);
    int most = 0;
    // The highest accrued experience among the recipe's levels is its ceiling.
    for (const auto* row : RowsWith(&FoodRecipeElement::GroupId, recipe)) most = std::max(most, row->AccrueExp);
    if (mastery.exp >= most) return 0;
    // The stored value stops at the ceiling although the full amount is returned: 495 plus 10
    // under a ceiling of 500 stores 500 and gives 10.
    mastery.exp = std::min(mastery.exp + exp, most);
    return exp;
}

DateTime Cooking::ShortenBreak(Player player) {
    DateTime& end = player.Get<Kitchen>().break_end;
    return end = Ads::Shorten(player, AdType::CookingFood, end);
}

RULE(FoodDataPacket) {
    const auto& kitchen = player.Peek<Kitchen>();
    std::vector<int> dishes = kitchen.dishes;
    // Pads a copy with zeros, so that all four places can be read below even when fewer dishes
    // stand on the table.
    dishes.resize(PlacesAtTable);
    res.food_data = {dishes[0], dishes[1], dishes[2], dishes[3], kitchen.rejecting, kitchen.break_end};
    for (const auto& [recipe, mastery] : kitchen.recipes)
        res.recipe_datas.push_back({Found(LevelRow(recipe, mastery.level))->Index, mastery.exp, mastery.level});
    // Guests take their gifts with them when the break is over.
    if (player.Now() < kitchen.break_end) res.supporter_gift = kitchen.gifts;
}

RULE(FoodMaterialDataPacket) {
    for (const auto& [material, count] : player.Peek<Kitchen>().materials) {
        // Cooking can bring a material down to 0 and its entry stays in the map, so those are left
        // out here.
        if (count > 0) res.food_material_datas.push_back({material, count});
    }
}

RULE(FoodRecipeUnlockPacket) {
    Require(!player.Peek<Kitchen>().recipes.contains(req.recipe_index), ALREADY_UNLOCK_RECIPE);
    const auto holders = RowsWith(&Supporter::HoldingFoodGroupId, req.recipe_index);
    // The request names a recipe group. Owning any one of the supporters who hold it is enough,
    // whatever level the matching row has.
    Require(std::ranges::any_of(holders, [&](const Supporter* row) { return Supporters::Owns(player, row->Type); }),
            NOT_CONDITION_UNLOCK_RECIPE);
    Cooking::OpenRecipe(player, req.recipe_index);
}

RULE(FoodRecipeUpgradePacket) {
    // The row is of the level before the upgrade, and its experience and price are the ones that
    // apply. With 100 accrued and 50 to the next level, 150 is needed. Experience is not used up
    // by upgrading.
    const FoodRecipeElement* row = Current(player, req.recipe_element_index);
    Mastery& mastery = Opened(player, row->GroupId);
    res.new_recipe_element_index = Found(LevelRow(row->GroupId, ++mastery.level), UPGRADE_RECIPE_MAX)->Index;
    Require(mastery.exp >= row->AccrueExp + row->NextExp, ENOUHG_UPGRADE_RECIPE_EXP);
    res.remain_pearl = Wallet::Spend(player, row->UpgradeCostType, row->UpgradeCost);
}

RULE(FoodCookingPacket) {
    const FoodRecipeElement* row = Current(player, req.recipe_element_index);
    auto& kitchen = player.Get<Kitchen>();
    Require(Calendar::HasCome(kitchen.break_end, player.Now()), CAN_NOT_COOKING_DATE);
    Require(kitchen.dishes.size() < PlacesAtTable, COOKING_SLOT_MAX);
    // A material the player has not had starts at 0 here, so any need for it goes negative and is
    // refused. Holding exactly the needed amount leaves 0 and passes.
    for (const auto* need : RowsWith(&FoodMaterialElement::GroupId, row->MaterialGroupId))
        Require((kitchen.materials[need->MaterialId] -= need->MaterialAmounts) >= 0, ENOUHG_FOOD_MATERIAL);

    kitchen.dishes.push_back(row->Index);
    res.get_recipe_exp = Cooking::AddRecipeExp(player, row->GroupId, row->FoodIncreaseExp);
    Missions::Note(player, MissionType::Cook);
    res.pass_point = Pass::Points(player);
}

RULE(FoodEatPacket) {
    auto& kitchen = player.Get<Kitchen>();
    Require(!kitchen.dishes.empty() && !req.supporter_list.empty(), NOT_EAT_FOOD);
    Require(req.supporter_list.size() <= PlacesAtTable, COOKING_SLOT_MAX);
    // Taken out before the guests are seated, because the loop may name a new refuser. A refusal
    // thus lasts for one meal, even if that guest is not invited to it. Types are compared, as a
    // supporter has a different index at each level.
    const SupporterType refusing = TypeOf(std::exchange(kitchen.rejecting, 0));
    // Gifts not collected from the previous meal are lost here.
    kitchen.gifts.clear();

    std::set<SupporterType> seated;
    for (const int index : req.supporter_list) {
        const Supporter* guest = Found(Supporter::Manager.TryGet(index), NOT_FIND_SUPPORTER);
        // Guests must differ by type, so one supporter cannot be seated twice under the indices of
        // two levels.
        Require(Supporters::Owns(player, guest->Type) && seated.insert(guest->Type).second, NOT_FIND_SUPPORTER);
        // The refusing guest takes a place but gains nothing, and draws neither a gift nor another
        // refusal.
        if (guest->Type == refusing) continue;
        const int intimacy =
            HomeEvents::Boosted(player, HomeEventType::CookingExpBonus, IntimacyOfMeal(kitchen.dishes, guest));
        const SupporterExp gain = Supporters::AddExp(player, guest->Type, intimacy);
        res.supporter_get_exp.push_back(gain);

        // A lone guest never tires of the food, or the next meal would feed nobody.
        if (Chance::Hits(static_cast<float>(guest->FoodGiftRate)))
            kitchen.gifts.push_back({gain.supporter_index, guest->FoodGiftPackageId});
        else if (req.supporter_list.size() > 1 && Chance::Hits(static_cast<float>(guest->FoodRejectRate)))
            kitchen.rejecting = gain.supporter_index;
    }
    kitchen.dishes.clear();
    res.next_food_date = kitchen.break_end = player.Now() + Break;
    res.supporter_gift = kitchen.gifts;
    res.reject_index = kitchen.rejecting;
}

RULE(FoodGiftRewardPacket) {
    auto& gifts = player.Get<Kitchen>().gifts;
    const auto gift = std::ranges::find(gifts, TypeOf(req.supporter_index),
                                        [](const FoodGiftData& waiting) { return TypeOf(waiting.supporter_index); });
    Require(gift != gifts.end(), NOT_FIND_SUPPORTER);
    // Read before the erasure, which invalidates the iterator.
    const Item item = Rewards::CurrencyOf(gift->package_index);
    gifts.erase(gift);
    Payout(player).Give(item);
    res.reward_currency_index = item.index;
    res.reward_count = item.amount;
}

RULE(FoodBreakTimeEndPacket) {
    auto& kitchen = player.Get<Kitchen>();
    // A begun period costs a whole pearl: at 60 seconds a pearl, 125 seconds left are 2 whole
    // periods and cost 3. A break that is already over costs nothing.
    const int price = Calendar::WholePeriodsLeft(player.Now(), kitchen.break_end, Constants::SECONDS_PER_PEARL) + 1;
    res.remain_pearl = Wallet::Spend(player, CurrencyType::WhitePearl, player.Now() < kitchen.break_end ? price : 0);
    kitchen.break_end = player.Now();
}

RULE(FoodShopBuyPacket) {
    const FoodShop* row = Found(FoodShop::Manager.TryGet(req.shop_index), NOT_FIND_PRODUCT_TYPE);
    res.remain_gold = Wallet::Spend(player, row->BuyType, row->BuyPrice);
    for (const Item& item : Rewards::Bundle(row->ProductPackageId)) {
        res.buy_food_material.push_back(Cooking::AddMaterial(player, item.index, item.amount));
        Require(!Cooking::IsFull(player, item.index), FOOD_MATERIAL_MAX);
    }
}

COMMAND(material) { Cooking::AddMaterial(player, args.Int(0), args.Int(1)); }

COMMAND(stock_fridge) {
    for (const FoodMaterial* row : FoodMaterial::Manager) player.Get<Kitchen>().materials[row->Index] = args.Int(0);
}

// The recipe has to be opened first, as experience for a closed one is refused.
COMMAND(recipe) {
    Cooking::OpenRecipe(player, args.Int(0));
    Cooking::AddRecipeExp(player, args.Int(0), args.Int(1));
}

// The supporter waits at the table with a gift, as after a meal.
COMMAND(food_gift) {
    const auto type = args.Named<SupporterType>(0);
    const Supporter* row =
        Found(TableExtension::GetItemByTypeLevel(Supporter::Manager, type, Supporters::Level(player, type)));
    player.Get<Kitchen>().gifts.push_back({row->Index, row->FoodGiftPackageId});
    // Gifts are listed only while a break lasts, so without this the new one would not be shown.
    player.Get<Kitchen>().break_end = player.Now() + Break;
}

}  // namespace Lurewick::Server
