#pragma once

#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "kit/Bundles.h"
#include "net/packet/records/CookingPackets.h"
#include "net/packet/records/EpisodePackets.h"
#include "online/WaitForResponse.h"
#include "state/BaseViewModel.h"
#include "state/cooking/CookingModels.h"

namespace Lurewick {

class BundleSystem;
class MissionViewModel;
class NoticeViewModel;
class PlayerViewModel;
class SupporterViewModel;

/// The recipe book, the fridge, the table with its guests, and the break after a meal.
class CookingViewModel : public BaseViewModel, public Bundle::IBundleInterface<Bundle::InviteSupporterBundle> {
public:
    using SupporterType = MasterData::SupporterType;

    static constexpr int InviteLimitCount = 4;
    static constexpr int FoodLimitCount = 4;
    static constexpr int LimitFoodAmount = 4;
    static constexpr int LimitMaterialAmount = 99;
    static constexpr int SaveFishLimit = 3;
    static constexpr int RecipeLevelMax = RecipeModel::MaxLevel;
    static constexpr const char* TimeCheckKey = "CookingViewModel";
    static constexpr int BaseMinuteByBaseCurrency = 2;
    static constexpr int BasePriceByBaseMinute = 1;
    static constexpr MasterData::CurrencyType breakCurrencyType = MasterData::CurrencyType::WhitePearl;

    void Initialize() override;
    void SetBundleData(Bundle::InviteSupporterBundle bundle) override;
    Bundle::InviteSupporterBundle GetBundle() override;

    // Recipes, by their FoodRecipe index.
    /// The current level row of every recipe.
    std::vector<int> FoodRecipeElementIndexes() const;
    /// The first recipe for an unknown index.
    RecipeModelPtr GetRecipe(int index) const;
    void UnlockRecipe(int recipeIndex);
    /// True while the recipe is NOT opened.
    bool IsUnlockedRecipe(int recipeIndex) const;
    static void AddRecipeExp(const RecipeModelPtr& model, int addExp);
    /// Makes a locked one Unlockable; 0 does nothing.
    void GetNewRecipe(int recipeIndex);
    bool IsNewRecipe() const;
    bool AvailableUpgradeRecipe() const;
    /// Whether an opened recipe uses the material.
    bool IsGainRecipe(int materialIndex) const;

    // Guests. They are chosen in a temporary list and then committed.
    /// False when the table is full.
    bool InviteSupporterToTempList(SupporterType type);
    void UnInviteSupporterToTempList(SupporterType type);
    void InviteSupporter();
    /// Goes back to the committed guests.
    void ClearTempInviteSupporter() { _tempInvitedSupporter = _invitedSupporter; }
    /// The committed guests in their seating order.
    std::vector<SupporterType> GetInvitedSupporterList() const;
    int GetInvitedSupporterCount() const { return static_cast<int>(_tempInvitedSupporter.size()); }
    std::string GetInvitedSupporterCountRatioString() const;

    // The table.
    std::vector<FoodModel> CookedFoods;
    std::vector<Packet::Common::FoodGiftData> FoodGiftDatas;
    int RejectSupporterIndex = 0;  ///< The guest who refuses the next meal.
    void AddFood(int foodRecipeElementIndex);
    /// Drops the waiting gifts.
    void ClearSupporterList() { FoodGiftDatas.clear(); }

    // The break.
    float RemainSeconds = 0;
    bool IsBreakTime() const { return RemainSeconds > 0; }
    /// Restarts the countdown. With `isAdsResult` also when no time is left, so that its listeners hear the end.
    void TryCheckCookingBreakTime(bool isAdsResult);
    void SetRemainTime(float remainTime);
    static int GetPrice(double remainTime);

    // The fridge. Adding does not cap: ask first.
    int MaterialAmount(int materialIndex) const;
    static bool IsFishMaterial(int fishIndex);
    void AddFishMaterial(int fishIndex, int amount);
    void PurchaseMaterial(int materialIndex, int amount);
    void ConsumeMaterial(int materialIndex, int amount);
    bool IsFullMaterialAmount(int materialIndex) const { return IsFullMaterialAmountByShop(materialIndex, 0); }
    bool IsFullMaterialAmountByShop(int materialIndex, int buyCnt) const;

    // Fish kept in the current broadcast round.
    int SaveFishCount = SaveFishLimit;
    void ResetSaveCount() { SaveFishCount = 0; }
    /// One more is kept, so there is less room.
    void DecreaseSaveCount();
    bool EnoughSaveCount() const { return SaveFishCount < SaveFishLimit; }

    WaitForResponse<Packet::FoodDataPacket::Res> RequestFoodDataPacket();
    WaitForResponse<Packet::FoodMaterialDataPacket::Res> RequestFoodMaterialDataPacket();
    WaitForResponse<Packet::FoodRecipeUnlockPacket::Res> RequestFoodRecipeUnlockPacket(int recipeIndex);
    WaitForResponse<Packet::FoodCookingPacket::Res> RequestFoodCookingPacket(int recipeElementIndex,
                                                                             RecipeModelPtr recipeModel);
    /// The page clears the dishes.
    WaitForResponse<Packet::FoodEatPacket::Res> RequestFoodEatPacket();
    WaitForResponse<Packet::EpisodeHoldFishPacket::Res> RequestEpisodeHoldFishPacket(int fishIndex);
    WaitForResponse<Packet::FoodShopBuyPacket::Res> RequestCookShopBuyItem(int shopIndex,
                                                                           MasterData::CurrencyType consumptionGoods);
    WaitForResponse<Packet::FoodRecipeUpgradePacket::Res> RequestRecipeUpgrade(RecipeModelPtr recipeModel);
    /// Takes in the answer to an upgrade. Throws std::out_of_range, changing nothing, for a level the table lacks.
    void ApplyRecipeUpgrade(RecipeModel& recipeModel, const Packet::FoodRecipeUpgradePacket::Res& response);
    WaitForResponse<Packet::FoodBreakTimeEndPacket::Res> RequestFoodBreakTimeEnd();
    WaitForResponse<Packet::FoodGiftRewardPacket::Res> RequestGetGift(int supporterIndex);

private:
    void BuildRecipeBook();
    void ApplyFoodData(const Packet::FoodDataPacket::Res& response);
    void AddMaterial(int materialIndex, int amount, MasterData::FoodMaterialType type);
    /// Whole seconds, negative for a date that has passed.
    static float SecondsUntil(Engine::DateTime date);

    Engine::Inject<SupporterViewModel> _supporterVm;
    Engine::Inject<NoticeViewModel> _noticeVm;
    Engine::Inject<PlayerViewModel> _playerVm;
    Engine::Inject<BundleSystem> _bundleSystem;
    Engine::Inject<MissionViewModel> _missionVm;

    std::vector<SupporterType> _invitedSupporter;
    std::vector<SupporterType> _tempInvitedSupporter;
    Engine::OrderedMap<int, RecipeModelPtr> _recipeModelDict;
    Engine::OrderedMap<int, HaveFoodMaterial> _haveMaterialDict;
};

}  // namespace Lurewick
