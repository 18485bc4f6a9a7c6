/*
 * Runs the kitchen: the recipe book, the dishes on the table, the invited guests, the break
 * between meals and the stock of materials. Initialize builds the book from the tables with every
 * recipe locked at level 1, and the server's food data then sets levels, experience and states on
 * it. Requests change local state only in their success callbacks, so a refused request leaves
 * everything as it was. The remaining break time is a plain number that a timer event counts down,
 * which is why it is set before the event is registered.
 */
#include "state/cooking/CookingViewModel.h"

#include "MasterData/AccountTables.h"
#include "MasterData/FishTables.h"
#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "engine/core/Math.h"
#include "kit/TimeCheckHelper.h"
#include "online/NetworkService.h"
#include "online/Packet.h"
#include "state/BundleSystem.h"
#include "state/PlayerViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

namespace {

/// Main characters and pros are invited; the other characters of the table never eat.
bool IsGuest(SupporterType type) {
    const Supporter* row = Supporter::Manager.Find([&](const Supporter* supporter) { return supporter->Type == type; });
    return row && (row->Category == SupporterCategory::Mc || row->Category == SupporterCategory::Pro);
}

// Depends on the recipe's current level: each level row names its own material group, so the
// result can change after an upgrade.
std::vector<const FoodMaterialElement*> IngredientsOf(const RecipeModel& recipe) {
    return TableExtension::GetItemsByGroupId(FoodMaterialElement::Manager, recipe.RecipeElementData->MaterialGroupId);
}

}  // namespace

bool RecipeModel::IsUpgradeable() const {
    // Exp is a running total, so it is compared with the total at which the level began plus what
    // the level itself takes. With AccrueExp 100 and NextExp 200, the recipe can be upgraded from
    // 300 on. The last level never can, whatever its experience.
    return RecipeElementData && RecipeElementData->Level != MaxLevel &&
           Exp >= RecipeElementData->NextExp + RecipeElementData->AccrueExp;
}

void CookingViewModel::Initialize() {
    // ApplyFoodData looks recipes up in this book without a check, so it must be built before any
    // food data arrives.
    BuildRecipeBook();
    _haveMaterialDict.clear();
    // A break of the last visit must not tick on into an account whose table has none.
    TimeCheckHelper::Unregister(TimeCheckKey);
    RemainSeconds = 0;
}

void CookingViewModel::SetBundleData(Bundle::InviteSupporterBundle bundle) {
    // The file may have been written by another version or by hand: only those who can sit at the table are taken.
    _invitedSupporter.clear();
    for (const std::string& name : bundle.InviteSupporterList) {
        // A name that is no longer in the enum gives no value and is dropped, without losing the
        // rest of the list.
        const auto type = TryParseEnum<SupporterType>(name);
        // The size is tested before each addition, so the list stops growing at the limit, and a
        // repeated name takes no second seat.
        if (type && IsGuest(*type) && std::ssize(_invitedSupporter) < InviteLimitCount)
            Lists::AddOnce(_invitedSupporter, *type);
    }
    ClearTempInviteSupporter();
}

Bundle::InviteSupporterBundle CookingViewModel::GetBundle() {
    // Stores names rather than numbers; SetBundleData parses the same names back.
    return {.InviteSupporterList = Lists::Map(_invitedSupporter, EnumName<SupporterType>)};
}

// Recipes

void CookingViewModel::BuildRecipeBook() {
    _recipeModelDict.clear();
    for (const FoodRecipe* row : FoodRecipe::Manager) {
        const auto recipe = std::make_shared<RecipeModel>();
        recipe->RecipeData = row;
        // Starts at the level 1 row; ApplyFoodData swaps in the row of the real level for recipes
        // the player has opened.
        recipe->RecipeElementData = FoodRecipeElement::Manager.Find(
            [&](auto* level) { return level->GroupId == row->Index && level->Level == 1; });
        _recipeModelDict[row->Index] = recipe;
    }
}

std::vector<int> CookingViewModel::FoodRecipeElementIndexes() const {
    return Lists::Map(_recipeModelDict.Values(), [](const auto& recipe) { return recipe->RecipeElementData->Index; });
}

RecipeModelPtr CookingViewModel::GetRecipe(int index) const {
    // An index the book does not hold falls back to the first recipe instead of failing.
    return _recipeModelDict.contains(index) ? _recipeModelDict.at(index) : _recipeModelDict.Values().at(0);
}

void CookingViewModel::UnlockRecipe(int recipeIndex) { _recipeModelDict.at(recipeIndex)->State = RecipeState::Opened; }

bool CookingViewModel::IsUnlockedRecipe(int recipeIndex) const {
    return _recipeModelDict.at(recipeIndex)->State != RecipeState::Opened;
}

// Adds experience only. The level changes through ApplyRecipeUpgrade, so a recipe can gather
// experience beyond the need of its current level.
void CookingViewModel::AddRecipeExp(const RecipeModelPtr& model, int addExp) {
    int topExp = 0;
    for (const FoodRecipeElement* level : FoodRecipeElement::Manager) {
        if (level->GroupId == model->RecipeData->Index) topExp = std::max(topExp, level->AccrueExp);
    }
    // The total stops at the highest AccrueExp among the recipe's levels. If those are 0, 100 and
    // 300, a recipe at 280 that gains 50 ends at 300.
    model->Exp = std::min(model->Exp + addExp, topExp);
}

void CookingViewModel::GetNewRecipe(int recipeIndex) {
    // Index 0 means there is no recipe to give, as with a supporter that holds none.
    if (recipeIndex == 0) return;
    // A recipe already opened by an event or a mail stays cookable: the server would refuse to open it again.
    RecipeState& state = _recipeModelDict.at(recipeIndex)->State;
    if (state == RecipeState::Lock) state = RecipeState::Unlockable;
}

bool CookingViewModel::IsNewRecipe() const {
    return Lists::Any(_recipeModelDict.Values(),
                      [](const auto& recipe) { return recipe->State == RecipeState::Unlockable; });
}

bool CookingViewModel::AvailableUpgradeRecipe() const {
    return Lists::Any(_recipeModelDict.Values(), &RecipeModel::IsUpgradeable);
}

bool CookingViewModel::IsGainRecipe(int materialIndex) const {
    return Lists::Any(_recipeModelDict.Values(), [&](const auto& recipe) {
        // Counts only opened recipes, and only the materials of the level each is at now.
        return recipe->State == RecipeState::Opened &&
               Lists::Contains(Lists::Map(IngredientsOf(*recipe), &FoodMaterialElement::MaterialId), materialIndex);
    });
}

// Guests and the table

bool CookingViewModel::InviteSupporterToTempList(SupporterType type) {
    if (GetInvitedSupporterCount() >= InviteLimitCount) return false;
    Lists::AddOnce(_tempInvitedSupporter, type);
    return true;
}

// Touches the draft list only, so the guests who eat stay the same until InviteSupporter is
// called. A type not on the list changes nothing.
void CookingViewModel::UnInviteSupporterToTempList(SupporterType type) { std::erase(_tempInvitedSupporter, type); }

void CookingViewModel::InviteSupporter() {
    // The draft becomes the real list before saving, since GetBundle writes out the real one.
    _invitedSupporter = _tempInvitedSupporter;
    _bundleSystem->SaveInviteSupporterData();
}

std::vector<SupporterType> CookingViewModel::GetInvitedSupporterList() const {
    // Sorted by enum value, so the order does not depend on who was invited first.
    return Lists::SortedBy(_invitedSupporter, std::identity());
}

std::string CookingViewModel::GetInvitedSupporterCountRatioString() const {
    return Format("{0}/{1}", GetInvitedSupporterCount(), InviteLimitCount);
}

void CookingViewModel::AddFood(int foodRecipeElementIndex) {
    CookedFoods.push_back({.Data = FoodRecipeElement::Manager.GetItemByIndex(foodRecipeElementIndex)});
}

// The break

void CookingViewModel::TryCheckCookingBreakTime(bool isAdsResult) {
    // Without the flag, an event is registered only while a break is running. The flag forces it,
    // which SetRemainTime needs because it may just have set the time to 0.
    if (!IsBreakTime() && !isAdsResult) return;
    // Reads RemainSeconds as the starting time, so callers store the new value first. From then on
    // the event's callbacks write it, ending at exactly 0.
    TimeCheckHelper::RegisterRemainingTimeEvent(
        TimeCheckKey, RemainSeconds, this, [this](double seconds) { RemainSeconds = static_cast<float>(seconds); },
        [this] { RemainSeconds = 0; });
}

void CookingViewModel::SetRemainTime(float remainTime) {
    RemainSeconds = std::max(remainTime, 0.0f);
    TryCheckCookingBreakTime(true);
}

float CookingViewModel::SecondsUntil(DateTime date) {
    // Drops the fraction, so 90.7 seconds become 90. A date already past gives a negative number
    // or 0.
    return static_cast<float>(TruncateToInt((date - NetworkService::Now()).TotalSeconds()));
}

int CookingViewModel::GetPrice(double remainTime) {
    // Charges for each started block of minutes. With blocks of 10 minutes at a price of 5, 599
    // seconds cost 5 and 600 seconds cost 10, because the added 1 opens the next block at the
    // exact boundary. Even 0 seconds cost one block.
    return TruncateToInt(remainTime / (BaseMinuteByBaseCurrency * 60) + 1) * BasePriceByBaseMinute;
}

// The fridge

int CookingViewModel::MaterialAmount(int materialIndex) const { return _haveMaterialDict.GetOr(materialIndex).Amount; }

bool CookingViewModel::IsFishMaterial(int fishIndex) {
    return Fish::Manager.GetItemByIndex(fishIndex)->FishGroupId > 0;
}

void CookingViewModel::AddMaterial(int materialIndex, int amount, FoodMaterialType type) {
    const FoodMaterial* row = FoodMaterial::Manager.GetItemByIndex(materialIndex);
    // Adds to the present amount and creates the stack if there is none; no upper limit is applied
    // here.
    _haveMaterialDict[materialIndex] = {row, MaterialAmount(materialIndex) + amount};
    _noticeVm->SetNewMaterial(materialIndex, type);
}

void CookingViewModel::AddFishMaterial(int fishIndex, int amount) {
    // The group id of the fish serves as the index of its material, so species of one group go
    // onto one stack. A fish without a group is silently passed over.
    if (IsFishMaterial(fishIndex))
        AddMaterial(Fish::Manager.GetItemByIndex(fishIndex)->FishGroupId, amount, FoodMaterialType::Fish);
}

void CookingViewModel::PurchaseMaterial(int materialIndex, int amount) {
    AddMaterial(materialIndex, amount, FoodMaterialType::General);
}

void CookingViewModel::ConsumeMaterial(int materialIndex, int amount) {
    // Stops at 0 and keeps the emptied stack in the map; a material that was never held is
    // ignored.
    if (HaveFoodMaterial* stack = _haveMaterialDict.TryGet(materialIndex))
        stack->Amount = std::max(stack->Amount - amount, 0);
}

bool CookingViewModel::IsFullMaterialAmountByShop(int materialIndex, int buyCnt) const {
    return _haveMaterialDict.contains(materialIndex) && MaterialAmount(materialIndex) + buyCnt >= LimitMaterialAmount;
}

void CookingViewModel::DecreaseSaveCount() {
    if (EnoughSaveCount()) ++SaveFishCount;
}

// Requests

WaitForResponse<FoodDataPacket::Res> CookingViewModel::RequestFoodDataPacket() {
    return Send<FoodDataPacket>().OnSuccess(this, [this](const auto& response) { ApplyFoodData(response); });
}

void CookingViewModel::ApplyFoodData(const FoodDataPacket::Res& response) {
    // An account without table data is treated as a default one, so the steps below need no case
    // for it.
    const Common::FoodData table = response.food_data.value_or(Common::FoodData());
    // Cleared because the response describes the whole table; without this a second request would
    // show each dish twice.
    CookedFoods.clear();
    for (const int dish : {table.food_index1, table.food_index2, table.food_index3, table.food_index4}) {
        if (dish != 0) AddFood(dish);
    }
    RemainSeconds = SecondsUntil(table.next_food_date);

    std::vector<int> openedGroups;
    for (const auto& opened : response.recipe_datas) {
        if (opened.recipe_element_index == 0) continue;
        // The server names the row of a level; its GroupId leads back to the recipe in the book.
        const FoodRecipeElement* level = FoodRecipeElement::Manager.GetItemByIndex(opened.recipe_element_index);
        RecipeModel& recipe = *_recipeModelDict.at(level->GroupId);
        recipe.Exp = opened.recipe_exp;
        recipe.Level = opened.recipe_level;
        recipe.State = RecipeState::Opened;
        recipe.RecipeElementData = level;
        // Remembered for the supporter loop below, which must run after this one: it offers a
        // recipe for opening only if the response did not list it as opened.
        openedGroups.push_back(level->GroupId);
    }
    RejectSupporterIndex = table.reject_index;
    FoodGiftDatas = response.supporter_gift;

    // A recipe that an owned supporter holds is there to be opened.
    for (const SupporterModelPtr& supporter : _supporterVm->GetAllGainedSupporterModelsQuery()) {
        const int held = supporter->Data.front()->HoldingFoodGroupId;
        if (!Lists::Contains(openedGroups, held)) GetNewRecipe(held);
    }
    // Comes after RemainSeconds was set above, and registers nothing if no break is running.
    TryCheckCookingBreakTime(false);
}

WaitForResponse<FoodMaterialDataPacket::Res> CookingViewModel::RequestFoodMaterialDataPacket() {
    return Send<FoodMaterialDataPacket>().OnSuccess(this, [this](const auto& response) {
        for (const auto& stack : response.food_material_datas) {
            // Sets the server's count instead of adding to it, so asking again does not double a
            // stack. Unlike AddMaterial it raises no notice of new materials.
            _haveMaterialDict[stack.item_index] = {FoodMaterial::Manager.GetItemByIndex(stack.item_index),
                                                   stack.item_count};
        }
    });
}

WaitForResponse<FoodRecipeUnlockPacket::Res> CookingViewModel::RequestFoodRecipeUnlockPacket(int recipeIndex) {
    return Send<FoodRecipeUnlockPacket>({.recipe_index = recipeIndex}).OnSuccess(this, [=, this] {
        UnlockRecipe(recipeIndex);
    });
}

WaitForResponse<FoodCookingPacket::Res> CookingViewModel::RequestFoodCookingPacket(int recipeElementIndex,
                                                                                   RecipeModelPtr recipeModel) {
    // The callback keeps its own pointer to the recipe, so the model stays alive until the answer
    // comes.
    return Send<FoodCookingPacket>({.recipe_element_index = recipeElementIndex})
        .OnSuccess(this, [=, this](const auto& response) {
            // The answer is used only for the experience gained; the materials spent are worked
            // out here from the recipe's current level.
            for (const auto* ingredient : IngredientsOf(*recipeModel))
                ConsumeMaterial(ingredient->MaterialId, ingredient->MaterialAmounts);
            AddFood(recipeElementIndex);
            AddRecipeExp(recipeModel, response.get_recipe_exp);
        });
}

WaitForResponse<FoodEatPacket::Res> CookingViewModel::RequestFoodEatPacket() {
    // The server wants supporter indexes, while the guest list holds types, so each is translated
    // through its model.
    const auto guests = Lists::Map(
        _invitedSupporter, [&](SupporterType type) { return _supporterVm->GetModelBySupporterType(type)->Index; });
    return Send<FoodEatPacket>({.supporter_list = guests}).OnSuccess(this, [this](const auto& response) {
        for (const auto& gain : response.supporter_get_exp) _supporterVm->SetReceiveSupporterExp(gain);
        RejectSupporterIndex = response.reject_index;
        FoodGiftDatas = response.supporter_gift;
        // Must precede the next call, which reads this value both to decide and to start the
        // countdown.
        RemainSeconds = SecondsUntil(response.next_food_date);
        TryCheckCookingBreakTime(false);
        _noticeVm->SetCookingExpEventNotice(false);
    });
}

WaitForResponse<EpisodeHoldFishPacket::Res> CookingViewModel::RequestEpisodeHoldFishPacket(int fishIndex) {
    // The fish index is not sent; it is used only to add the material once the server has agreed.
    return Send<EpisodeHoldFishPacket>().OnSuccess(this, [=, this] {
        AddFishMaterial(fishIndex, 1);
        DecreaseSaveCount();
    });
}

WaitForResponse<FoodShopBuyPacket::Res> CookingViewModel::RequestCookShopBuyItem(int shopIndex,
                                                                                 CurrencyType consumptionGoods) {
    return Send<FoodShopBuyPacket>({.shop_index = shopIndex}, HardIndicator)
        .OnSuccess(this, [=, this](const auto& response) {
            for (const auto& stack : response.buy_food_material) PurchaseMaterial(stack.item_index, stack.item_count);
            // The response carries the balance left, not the price, so the caller must name the
            // currency this shop item is paid in.
            _playerVm->UpdateCurrency(consumptionGoods, response.remain_gold);
            _missionVm->RequestCompletedMission();
        });
}

WaitForResponse<FoodRecipeUpgradePacket::Res> CookingViewModel::RequestRecipeUpgrade(RecipeModelPtr recipeModel) {
    // The row index of the current level tells the server both the recipe and the level to upgrade
    // from.
    return Send<FoodRecipeUpgradePacket>({.recipe_element_index = recipeModel->RecipeElementData->Index}, HardIndicator)
        .OnSuccess(this, [=, this](const auto& response) { ApplyRecipeUpgrade(*recipeModel, response); });
}

void CookingViewModel::ApplyRecipeUpgrade(RecipeModel& recipeModel, const FoodRecipeUpgradePacket::Res& response) {
    // Looked up first: an answer naming a level the table lacks fails the request and changes nothing.
    const FoodRecipeElement* upgraded = FoodRecipeElement::Manager.GetItemByIndex(response.new_recipe_element_index);
    // The currency is taken from the row of the old level, so this has to run before that row is
    // replaced below.
    _playerVm->UpdateCurrency(recipeModel.RecipeElementData->UpgradeCostType, response.remain_pearl);
    _missionVm->RequestCompletedMission();
    recipeModel.RecipeElementData = upgraded;
    // Taken from the new row so that level and row stay in step. Exp is left alone because it is a
    // total over all levels.
    recipeModel.Level = upgraded->Level;
}

WaitForResponse<FoodBreakTimeEndPacket::Res> CookingViewModel::RequestFoodBreakTimeEnd() {
    return Send<FoodBreakTimeEndPacket>({}, HardIndicator).OnSuccess(this, [this](const auto& response) {
        // Sets the time to 0 through SetRemainTime so that the timer event is registered anew with
        // it, not just the number changed.
        SetRemainTime(0);
        _playerVm->UpdateCurrency(breakCurrencyType, response.remain_pearl);
    });
}

WaitForResponse<FoodGiftRewardPacket::Res> CookingViewModel::RequestGetGift(int supporterIndex) {
    return Send<FoodGiftRewardPacket>({.supporter_index = supporterIndex}, HardIndicator)
        .OnSuccess(this, [=, this](const auto& response) {
            // The reward is an amount to add, unlike the balances that other responses carry.
            _playerVm->IncreaseCurrency(Currency::Manager.GetItemByIndex(response.reward_currency_index)->Type,
                                        response.reward_count);
            const auto gift = std::ranges::find(FoodGiftDatas, supporterIndex, &Common::FoodGiftData::supporter_index);
            // Erasing at the end iterator is undefined, so a gift no longer in the list is passed
            // over.
            if (gift != FoodGiftDatas.end()) FoodGiftDatas.erase(gift);
        });
}

}  // namespace Lurewick
