/*
 * Runs the cooking page's popups: the recipe book, the upgrade result, the fridge, the guest
 * invitation and the shortening of the break. Stock, recipes and the break's remaining time are
 * read from CookingViewModel, and requests go back through it. The chosen recipe lives in
 * CookingVisit, so list cells and recipe popup compare against the same pointer. A cell publishes
 * its choice as a message, and the popup stores it and redraws both list and details. The recipe
 * popup and the advertisement popup listen to the same break clock, each under its own pointer,
 * and remove themselves when popped.
 */
#include "BaseFrame/UI/Bars.h"
#include "engine/core/Lists.h"
#include "engine/ui/Toggle.h"
#include "kit/ColorHelper.h"
#include "kit/TimeCheckHelper.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "kit/widgets/GameWidgets.h"
#include "kit/widgets/TabViews.h"
#include "online/NetworkService.h"
#include "online/TimeTool.h"
#include "screens/ads/AdvertisementsDetail.h"
#include "screens/cooking/CookingScreens.h"
#include "screens/hud/Tooltips.h"
#include "screens/supporter/SupporterCells.h"
#include "state/PlayerViewModel.h"
#include "state/ads/AdvertisementsViewModel.h"
#include "state/cooking/CookingViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {
namespace {

namespace Flow = FlowNavigationHelper;
using namespace MasterData;
using LocalizeHelper::FromName, LocalizeHelper::FromSystemMessage, LocalizeHelper::FromUI;

// The wait starts when the cooking request has been answered, not at the click, so a slow answer
// lengthens the scene.
constexpr float CookingSeconds = 3.5f;

// Carries a choice from a list cell to the recipe popup, so that the cell needs no pointer to the
// popup that holds it.
struct SelectRecipeMsg {
    RecipeModelPtr Recipe;
};

// Returns a reference, so assigning to it changes the choice for the whole visit. Null means that
// nothing is chosen yet. ChangeRecipeInfo does the writing here, because a change must be followed
// by a redraw.
RecipeModelPtr& SelectedRecipe() { return PerRun<CookingVisit>().SelectedRecipe; }

// Goes by the row of the recipe's present level, so the result can differ after an upgrade and
// must be fetched again then.
std::vector<const FoodMaterialElement*> MaterialsOf(const RecipeModel& recipe) {
    return TableExtension::GetItemsByGroupId(FoodMaterialElement::Manager, recipe.RecipeElementData->MaterialGroupId);
}

// Having exactly the needed amount is enough: a need of 3 passes with 3 in stock and fails with 2.
bool IsInStock(const FoodMaterialElement* need) {
    return Resolve<CookingViewModel>().MaterialAmount(need->MaterialId) >= need->MaterialAmounts;
}

}  // namespace

/// A popup whose close button sounds like one.
class CookingPopupBase : public PopupController {
    COMPONENT(CookingPopupBase);

protected:
    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_cancel);
        PopupController::OnClickClose();
    }

    Inject<CookingViewModel> _cookingVm;
};
DESCRIBE(CookingPopupBase, PopupController) {}

/// A material on its board, with an amount. As a cell of the fridge it takes a HaveFoodMaterial.
class CookingFridgeCellController : public ListCell {
    COMPONENT(CookingFridgeCellController);

public:
    /// In a recipe the pantry's board lies faintly under a fish's, as the slot's ground.
    void Show(const FoodMaterial& material, std::string amount, bool underlaid = false) {
        // Whatever is not General is drawn as a fish, with the fish board and the fish icon, so a
        // further material type would need a case of its own.
        const bool isGeneral = material.FoodMaterialType == FoodMaterialType::General;
        tooltip->SetTooltip(TableName::FoodMaterial, material.Index);
        amountLabel->SetText(std::move(amount));
        fishBoard->SetActive(!isGeneral);
        generalBoard->SetActive(isGeneral || underlaid);
        // Set on each call, since the same cell may have shown a fish before and must get its full
        // opacity back for a general material. For a fish the half opacity is visible only when
        // underlaid has switched the board on.
        generalBoard->SetColor({1, 1, 1, isGeneral ? 1 : UnderlaidAlpha});
        ResourcesLoadHelper::LoadSpriteAsync(isGeneral ? ResourcesRole::IconFoodMaterial : ResourcesRole::IconFish,
                                             material.ResourceName, materialImage);
    }

private:
    // The pointer form of any_cast gives null for content of another type, and the cell then stays
    // as it was. The new marker is set here and not in Show, so the recipe popup's slots, which
    // call Show directly, leave it alone.
    void SetupCell(int index, const std::any& content) override {
        const auto* stack = std::any_cast<HaveFoodMaterial>(&content);
        if (!stack) return;
        Show(*stack->Data, std::to_string(stack->Amount));
        newMarker->SetActive(Resolve<NoticeViewModel>().IsNewMaterial(stack->Data->Index));
    }

    static constexpr float UnderlaidAlpha = 0.5f;

    Ref<GameObject> fishBoard, newMarker;
    Ref<Graphic> generalBoard;
    Ref<Image> materialImage;
    Ref<Text> amountLabel;
    Ref<PressureTypeTooltip> tooltip;
};
DESCRIBE(CookingFridgeCellController, ListCell) {
    BIND(fishBoard, generalBoard, newMarker, materialImage, amountLabel, tooltip);
}

// The recipe book

/// Takes a RecipeModelPtr.
class CookingRecipeCellController : public ListCell {
    COMPONENT(CookingRecipeCellController);

    void OnCreate() override { OnClick(selectButton, this, Fx::fx_btn_common, &Self::ClickCell); }

    // Keeps the model, so that ResetCell can draw the cell again after a change of state without
    // being handed the content anew.
    void SetupCell(int index, const std::any& content) override {
        const auto* recipe = std::any_cast<RecipeModelPtr>(&content);
        if (!recipe) return;
        _recipe = *recipe;
        ResetCell();
    }

    void ResetCell() {
        // Lit when the recipe could be cooked as far as materials go; the break is not considered.
        // all_of is true for an empty range, so an opened recipe without material rows is lit too.
        activeBackground->SetActive(_recipe->State == RecipeState::Opened &&
                                    std::ranges::all_of(MaterialsOf(*_recipe), IsInStock));
        foodNameLabel->SetText(FromName(_recipe->RecipeData->NameTerm));
        intimacyLabel->SetText(std::to_string(_recipe->RecipeElementData->IntimacyIncreaseAmounts));
        lockMarker->SetActive(_recipe->State == RecipeState::Lock);
        availableMarker->SetActive(_recipe->State == RecipeState::Unlockable);
        // Compares pointers, not indexes: the marker shows while the list and the visit hold the
        // same model object.
        selectedMarker->SetActive(_recipe == SelectedRecipe());
        redDot->SetActive(_recipe->IsUpgradeable());
        // exchange stores the new name and hands back the old one. Going from "a" to "a" returns
        // here and spares a reload, while going from "a" to "b" stores "b" and loads it. Any
        // further step of the redraw belongs above this line, as the return would skip it.
        if (std::exchange(_iconName, _recipe->RecipeData->ResourceName) == _recipe->RecipeData->ResourceName) return;
        ResourcesLoadHelper::LoadFoodIconAsync(_iconName, foodImage);
    }

    // The states are sorted out by early returns: the recipe already chosen does nothing, an
    // opened one is published, a locked one explains how to get it. What remains is unlockable and
    // sends the unlock request.
    void ClickCell() {
        if (_recipe == SelectedRecipe()) return;
        if (_recipe->State == RecipeState::Opened) return Broker::Publish(SelectRecipeMsg{_recipe});
        if (_recipe->State == RecipeState::Lock) return _headline->AddHeadline(HowToGet(*_recipe->RecipeData));
        _headline->AddHeadline(Format(FromSystemMessage("SSC000068"), FromName(_recipe->RecipeElementData->NameTerm)));
        // The answer redraws this cell alone and does not choose the recipe, which takes another
        // click. ResetCell reads _recipe when the answer arrives, so a cell given another recipe
        // in the meantime draws that one.
        Resolve<CookingViewModel>().RequestFoodRecipeUnlockPacket(_recipe->RecipeData->Index).OnSuccess(this, [this] {
            ResetCell();
        });
    }

    // Recipes from the attendance event have a fixed text. For the others the supporter whose
    // HoldingFoodGroupId equals the recipe's index is named; if there is none, the name is left
    // blank and the message still appears.
    static std::string HowToGet(const FoodRecipe& recipe) {
        if (recipe.ReleaseCondition == ReleaseCondition::HomeAttendEvent) return FromSystemMessage("SSE000071");
        const Supporter* holder =
            Supporter::Manager.Find([&](const Supporter* row) { return row->HoldingFoodGroupId == recipe.Index; });
        return Format(FromSystemMessage("SSE000060"), holder ? FromName(holder->NameTerm) : "");
    }

    Ref<Button> selectButton;
    Ref<GameObject> activeBackground, lockMarker, availableMarker, selectedMarker, redDot;
    Ref<Image> foodImage;
    Ref<Text> intimacyLabel, foodNameLabel;
    Inject<HeadlineController> _headline;
    RecipeModelPtr _recipe;
    // The icon name last asked for, which ResetCell compares to avoid loading the same icon again.
    std::string _iconName;
};
DESCRIBE(CookingRecipeCellController, ListCell) {
    BIND(selectButton, activeBackground, lockMarker, availableMarker, selectedMarker, redDot, foodImage, intimacyLabel);
    BIND(foodNameLabel);
}

/// Opens, cooks and upgrades recipes. It closes after one dish.
class CookingRecipePopupController : public CookingPopupBase {
    COMPONENT(CookingRecipePopupController);

    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnShow() override;
    void OnPop() override;

    void CheckBreakTimeState();
    void ChangeRecipeInfo(RecipeModelPtr recipe);
    void RefreshLevelExp(const RecipeModel& recipe);
    void RefreshIntimacyValue(const RecipeModel& recipe);
    void RefreshMaterialAmount(const RecipeModel& recipe);
    Task<> ClickCookingButton();
    Task<> ClickRecipeUpgradeButton();

    Ref<GameObject> emptySelectionObj, selectedRecipeObj, breakObj, upgradableIcon, cookingDirectionObj, contentsObj;
    Ref<Text> breakTimeLabel, levelLabel, foodNameLabel, descriptionLabel, intimacyLabel;
    Ref<Image> foodImage, cookedFoodImage;
    Ref<ProgressBarController> progressBar;
    std::vector<Ref<CookingFridgeCellController>> materialSlots;
    Ref<Button> cookButton, upgradeButton;
    Ref<RecyclingList> recipeList;
    // Kept apart from _isCookable because either can change while the other stands: the break may
    // run out with the popup open, and another recipe may be chosen during the break. The cook
    // button needs the break to be over and the materials to be there.
    bool _isBreakTime = false;
    bool _isCookable = false;
};

DESCRIBE(CookingRecipePopupController, CookingPopupBase) {
    BIND(emptySelectionObj, selectedRecipeObj, breakObj, upgradableIcon, cookingDirectionObj, contentsObj);
    BIND(breakTimeLabel, levelLabel, foodNameLabel, descriptionLabel, intimacyLabel, foodImage, cookedFoodImage);
    BIND(progressBar, materialSlots, cookButton, upgradeButton, recipeList);
}

void CookingRecipePopupController::OnCreate() {
    PopupController::OnCreate();
    OnClick(cookButton, this, Fx::fx_ui_cooking, &Self::ClickCookingButton);
    OnClick(upgradeButton, this, Fx::fx_btn_sub, &Self::ClickRecipeUpgradeButton);
}

void CookingRecipePopupController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    // Undoes what ClickCookingButton leaves behind: after a dish the popup closes with the cooking
    // scene on and the contents hidden, and nothing else here puts them back.
    cookingDirectionObj->SetActive(false);
    contentsObj->SetActive(true);
    // The indexes name level rows, while GetRecipe wants the recipe's group, so the row is looked
    // up first. Each index must have a row, as the result is used without a check.
    const auto recipes = Lists::Map(_cookingVm->FoodRecipeElementIndexes(), [this](int level) {
        return _cookingVm->GetRecipe(FoodRecipeElement::Manager.GetItemByIndex(level)->GroupId);
    });
    // The key is the negated state, so states valued 2 and 0 give the keys -2 and 0. The order of
    // the book hangs on the numeric values of RecipeState, and renumbering them would rearrange
    // it.
    recipeList->Show(Lists::SortedBy(recipes, [](const RecipeModelPtr& recipe) { return -ToInt(recipe->State); }));
    // OnPush subscribes anew for each push, so the subscription has to end with the pop; otherwise
    // one click would be handled several times after reopening.
    Broker::Receive<SelectRecipeMsg>().Subscribe(
        UntilPopped(), [this](const SelectRecipeMsg& message) { ChangeRecipeInfo(message.Recipe); });
}

// The break is checked first because RefreshMaterialAmount, reached through ChangeRecipeInfo,
// reads _isBreakTime to set the cook button. Passing the stored recipe brings back the choice made
// earlier in the visit, or the empty panel if there was none.
void CookingRecipePopupController::OnShow() {
    PopupController::OnShow();
    CheckBreakTimeState();
    ChangeRecipeInfo(SelectedRecipe());
}

// The clock's callbacks hold this popup's pointer, so they are removed before the signal tells
// listeners that it has closed.
void CookingRecipePopupController::OnPop() {
    PopupController::OnPop();
    TimeCheckHelper::RemoveTimeCheckEvent(CookingViewModel::TimeCheckKey, this);
    PerRun<CookingVisit>().RecipePopupClosed.Emit();
}

// Outside a break it returns without joining the clock, and the cook button is left to
// RefreshMaterialAmount.
void CookingRecipePopupController::CheckBreakTimeState() {
    _isBreakTime = _cookingVm->IsBreakTime();
    breakObj->SetActive(_isBreakTime);
    if (!_isBreakTime) return;
    const auto show = [this](double seconds) {
        breakTimeLabel->SetText(TimeTool::ToHHmmss(TimeSpan::FromSeconds(seconds)));
    };
    // Writes the time straight away, so the label does not show old text until the clock first
    // calls back.
    show(_cookingVm->RemainSeconds);
    // When the break ends, the button goes by the stock result RefreshMaterialAmount last stored,
    // without counting the materials again. Clearing the flag first keeps later refreshes from
    // disabling the button.
    TimeCheckHelper::AddTimeCheckEvent(CookingViewModel::TimeCheckKey, this, show, [this] {
        _isBreakTime = false;
        cookButton->SetInteractable(_isCookable);
        breakObj->SetActive(false);
    });
}

// The one way to change the choice. Null is allowed and shows the empty panel. The recipe is taken
// by value, so OnShow may pass the stored pointer that is assigned here.
void CookingRecipePopupController::ChangeRecipeInfo(RecipeModelPtr recipe) {
    SelectedRecipe() = recipe;
    emptySelectionObj->SetActive(!recipe);
    selectedRecipeObj->SetActive(recipe != nullptr);
    // Must follow the assignment above, since the cells compare themselves with SelectedRecipe to
    // place the marker.
    recipeList->RefreshCells();
    if (!recipe) return;

    const FoodRecipeElement& level = *recipe->RecipeElementData;
    ResourcesLoadHelper::LoadFoodIconAsync(level.ResourceName, foodImage);
    foodNameLabel->SetText(FromName(level.NameTerm));
    descriptionLabel->SetText(LocalizeHelper::FromDescription(level.DescriptionTerm));
    RefreshLevelExp(*recipe);
    RefreshIntimacyValue(*recipe);
    RefreshMaterialAmount(*recipe);
}

void CookingRecipePopupController::RefreshLevelExp(const RecipeModel& recipe) {
    const FoodRecipeElement& level = *recipe.RecipeElementData;
    const bool isMax = level.Level == RecipeModel::MaxLevel;
    // Exp is a running total, and AccrueExp is the part that belongs to earlier levels. With Exp
    // 130, AccrueExp 100 and NextExp 50 the bar shows 30 of 50, or 60 percent.
    const int exp = recipe.Exp - level.AccrueExp;
    levelLabel->SetText(isMax ? "MAX" : std::to_string(recipe.Level));
    // Experience may pile up past the next level until the upgrade is made: with 70 of 50 the bar
    // is full and reads "100%+". Exactly 50 of 50 still goes through the percent branch. The
    // highest level reads "MAX" whatever the experience.
    if (isMax || exp > level.NextExp) {
        progressBar->SetInitializedValue(FormatterType::Custom, 1, 1, isMax ? "MAX" : "100%+");
    } else {
        progressBar->SetInitializedValue(FormatterType::Percent, float(level.NextExp), float(exp));
    }
    upgradeButton->SetInteractable(recipe.IsUpgradeable());
    upgradableIcon->SetActive(recipe.IsUpgradeable());
}

// Splits the present value into the first level's share and what upgrades have added. If the first
// row gives 10 and the present one 14, the label gets "10" and "04"; before any upgrade the second
// part is "00".
void CookingRecipePopupController::RefreshIntimacyValue(const RecipeModel& recipe) {
    const int base =
        FoodRecipeElement::Manager.First([&](const auto* row) { return row->GroupId == recipe.RecipeData->Index; })
            ->IntimacyIncreaseAmounts;
    const int bonus = recipe.RecipeElementData->IntimacyIncreaseAmounts - base;
    intimacyLabel->SetText(Format(FromUI("SUI000623"), Format("{0:00}", base), Format("{0:00}", bonus)));
}

// Fills the fixed slots from the left and hides those left over. The cook button is judged by the
// full list of needs, not by the slots.
void CookingRecipePopupController::RefreshMaterialAmount(const RecipeModel& recipe) {
    const auto needs = MaterialsOf(recipe);
    for (std::size_t i = 0; i < materialSlots.size(); ++i) {
        materialSlots[i]->SetActive(i < needs.size());
        if (i >= needs.size()) continue;
        const char* color = IsInStock(needs[i]) ? ColorHelper::EnoughCode : ColorHelper::NotEnoughCode;
        // Shows stock over need, for example 2/5 in the colour for too little, or 5/5 in the
        // colour for enough.
        materialSlots[i]->Show(*FoodMaterial::Manager.GetItemByIndex(needs[i]->MaterialId),
                               Format("<color={0}>{1}/{2}</color>", color,
                                      _cookingVm->MaterialAmount(needs[i]->MaterialId), needs[i]->MaterialAmounts),
                               true);
    }
    _isCookable = std::ranges::all_of(needs, IsInStock);
    cookButton->SetInteractable(_isCookable && !_isBreakTime);
}

// Sends the cooking request, plays the scene and closes the popup. The recipe is copied before the
// first await, so the rest of the run does not depend on the shared choice.
Task<> CookingRecipePopupController::ClickCookingButton() {
    const RecipeModelPtr recipe = SelectedRecipe();
    // Keeps the back key from closing the popup while the request and the scene are running. It
    // has to be given back before the pop below.
    SetActiveBackKey(false);
    cookingDirectionObj->SetActive(true);
    ResourcesLoadHelper::LoadFoodIconAsync(recipe->RecipeElementData->ResourceName, cookedFoodImage);
    // A failed request leaves the contents visible and counts nothing towards the mission, but the
    // delay and the closing follow all the same.
    if ((co_await _cookingVm->RequestFoodCookingPacket(recipe->RecipeElementData->Index, recipe)).IsSuccess()) {
        contentsObj->SetActive(false);
        Resolve<MissionViewModel>().AddMissionProgress(MissionType::Cook, 1);
    }
    co_await Delay(CookingSeconds, UntilPopped());
    SetActiveBackKey(true);
    Flow::Pop();
}

Task<> CookingRecipePopupController::ClickRecipeUpgradeButton() {
    const RecipeModelPtr recipe = SelectedRecipe();
    // The old level's row is held because the model is read again after the upgrade for the new
    // one, and the result popup compares the two.
    const FoodRecipeElement* before = recipe->RecipeElementData;
    const PopupEndCode answer =
        co_await Flow::WaitForHidePushPopup(Popup::ConsumeCurrency, {{"title", FromUI("SUI000621")},
                                                                     {"explain", FromSystemMessage("SSQ000036")},
                                                                     {"button_label", FromUI("SUI000621")},
                                                                     {"currency_type", before->UpgradeCostType},
                                                                     {"price_amount", before->UpgradeCost}});
    // The request goes out only after an Ok, since the first condition cuts off the second. A
    // refusal or a failed request ends here with the popup unchanged.
    if (answer != PopupEndCode::Ok || !(co_await _cookingVm->RequestRecipeUpgrade(recipe)).IsSuccess()) co_return;

    // Brings list, level, intimacy and material needs up to date before the result covers them.
    ChangeRecipeInfo(recipe);
    const FoodRecipeElement* now = recipe->RecipeElementData;
    Flow::PushPopup(Popup::RecipeUpgradeResult, {{"food_res_name", now->ResourceName},
                                                 {"food_name", FromName(now->NameTerm)},
                                                 {"prev_intimacy", before->IntimacyIncreaseAmounts},
                                                 {"next_intimacy", now->IntimacyIncreaseAmounts}});
}

// Shows just what its parameters carry and does not ask for the chosen recipe. It derives from
// PopupController directly, so closing it plays the common button sound instead of the cancel
// sound of CookingPopupBase.
class CookingRecipeUpgradeResultPopupController : public PopupController {
    COMPONENT(CookingRecipeUpgradeResultPopupController);

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        // The keys must be spelled as ClickRecipeUpgradeButton writes them: a missing one falls
        // back to empty text or 0, which is easy to overlook.
        ResourcesLoadHelper::LoadFoodIconAsync(parameters.GetValueOrDefault("food_res_name", std::string()), foodImage);
        foodNameLabel->SetText(parameters.GetValueOrDefault("food_name", std::string()));
        prevIntimacyLabel->SetText(std::to_string(parameters.GetValueOrDefault("prev_intimacy", 0)));
        nextIntimacyLabel->SetText(std::to_string(parameters.GetValueOrDefault("next_intimacy", 0)));
        AudioHelper::Play(Fx::fx_ui_good01);
    }

    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_common);
        PopupController::OnClickClose();
    }

    Ref<Image> foodImage;
    Ref<Text> foodNameLabel, prevIntimacyLabel, nextIntimacyLabel;
};
DESCRIBE(CookingRecipeUpgradeResultPopupController, PopupController) {
    BIND(foodImage, foodNameLabel, prevIntimacyLabel, nextIntimacyLabel);
}

// The fridge

class CookingFridgePopupController : public CookingPopupBase {
    // Adds nothing to its base but a type; the red dots and the lists are handled by the tab
    // controllers below.
    COMPONENT(CookingFridgePopupController);
};
DESCRIBE(CookingFridgePopupController, CookingPopupBase) {}

class CookingFridgeTabViewController : public LegacyTabViewController {
    COMPONENT(CookingFridgeTabViewController);

    void OnPush(Parameters parameters) override {
        LegacyTabViewController::OnPush(parameters);
        fishRedDot->SetActive(_noticeVm->CookingNoticeModel().IsNewFishMaterial);
        generalRedDot->SetActive(_noticeVm->CookingNoticeModel().IsNewGeneralMaterial);
    }

    // The notices are cleared on leaving and not on entering, because the cells ask for them while
    // being set up. Cleared in OnPush, they would be gone before the new markers were drawn. Both
    // kinds are cleared, even if one tab was never opened.
    void OnPop() override {
        LegacyTabViewController::OnPop();
        _noticeVm->DisableNewMaterialType(FoodMaterialType::Fish);
        _noticeVm->DisableNewMaterialType(FoodMaterialType::General);
    }

    Ref<GameObject> fishRedDot, generalRedDot;
    Inject<NoticeViewModel> _noticeVm;
};
DESCRIBE(CookingFridgeTabViewController, LegacyTabViewController) { BIND(fishRedDot, generalRedDot); }

/// The fish on the first tab, and everything else on the second.
class CookingFridgeTabSheetController : public TabSheetController {
    COMPONENT(CookingFridgeTabSheetController);

    void OnChangedTab(int index) override {
        // Silent while the sheet is not yet pushed, so that setting the first tab makes no sound.
        if (Pushed) AudioHelper::Play(Fx::fx_btn_tap);
        _index = index;
    }

    // Builds the stock afresh at each show. Index 0 lists fish and any other index general
    // materials. Rows are not filtered by amount, so a material that has run out is still listed.
    void OnShow() override {
        TabSheetController::OnShow();
        const auto type = _index == 0 ? FoodMaterialType::Fish : FoodMaterialType::General;
        const auto rows =
            FoodMaterial::Manager.FindAll([&](const FoodMaterial* row) { return row->FoodMaterialType == type; });
        const auto stock = Lists::Map(rows, [](const FoodMaterial* row) {
            return HaveFoodMaterial{row, Resolve<CookingViewModel>().MaterialAmount(row->Index)};
        });
        // A tab shown again keeps its place, with the amounts of now.
        if (!std::exchange(_isChanged, true)) return materialList->Show(stock);
        materialList->SetItems(stock);
        materialList->RefreshCells();
    }

    Ref<RecyclingList> materialList;
    int _index = 0;
    // False until the first OnShow, where exchange returns false and the list is built by Show.
    // From then on it returns true and the items are replaced in place. Nothing resets it, so this
    // holds across later pushes of the same object.
    bool _isChanged = false;
};
DESCRIBE(CookingFridgeTabSheetController, TabSheetController) { BIND(materialList); }

/// Chooses the guests. Ok means that the choice was committed.
class CookingInvitePopupController : public CookingPopupBase {
    COMPONENT(CookingInvitePopupController);

    void OnCreate() override {
        PopupController::OnCreate();
        OnClick(inviteButton, this, Fx::fx_btn_sub, [this] {
            // Has to come before the closing, since OnPop clears the temporary guests.
            _cookingVm->InviteSupporter();
            CloseWith(PopupEndCode::Ok);
        });
        for (Toggle* toggle : {friendshipToggle, typeToggle}) {
            toggle->OnValueChanged.Subscribe(this, [this](bool on) {
                // Switching from one toggle to the other can report both changes, and only the one
                // turned on counts. Before the push nothing needs doing, as OnPush fills the list
                // itself.
                if (!on || !Pushed) return;
                AudioHelper::Play(Fx::fx_btn_check);
                SetScroll();
            });
        }
    }

    void OnPush(Parameters parameters) override {
        _supporterInviteCells = Resolve<SupporterViewModel>().GetSupporterInviteCells();
        friendshipToggle->SetIsOn(true);
        SetScroll();
        SetInviteButton();
        Broker::Receive<InviteStateRefreshMessage>().Subscribe(UntilPopped(), [this] { SetInviteButton(); });
        // Called last, unlike in the other popups here. The toggle handler tests Pushed, so moving
        // this up could make setting the toggle play a sound and fill the list a second time.
        PopupController::OnPush(parameters);
    }

    /// Whichever way it is left, the back key included.
    void OnPop() override {
        PopupController::OnPop();
        _cookingVm->ClearTempInviteSupporter();
    }

    // Asks the type toggle alone; whenever it is off, the order is by friendship. Both orders
    // start from the cells fetched at the push.
    void SetScroll() {
        supporterList->Show(typeToggle->IsOn()
                                ? SupporterViewModel::GetSupporterInviteCellsByTypeSort(_supporterInviteCells)
                                : SupporterViewModel::GetSupporterInviteCellsByFriendlySort(_supporterInviteCells));
    }

    // Reads count and ratio from the view model each time, so the refresh message needs to carry
    // no data. Without a guest the button cannot be used.
    void SetInviteButton() {
        countLabel->SetText(_cookingVm->GetInvitedSupporterCountRatioString());
        SetButton(inviteButton, _cookingVm->GetInvitedSupporterCount() > 0, ColorHelper::ConfirmColor);
    }

    Ref<Toggle> friendshipToggle, typeToggle;
    Ref<Text> countLabel;
    Ref<RecyclingList> supporterList;
    Ref<Button> inviteButton;
    SupporterViewModel::InviteCells _supporterInviteCells;
};
DESCRIBE(CookingInvitePopupController, CookingPopupBase) {
    BIND(friendshipToggle, typeToggle, countLabel, supporterList, inviteButton);
}

/// Shortens the break by an advertisement or, while there is none, ends it for pearls. It closes when the break ends.
class CookingAdsPopupController : public CookingPopupBase {
    COMPONENT(CookingAdsPopupController);

    // One name for the price label, the balance check and the confirmation, so that they cannot
    // come to speak of different currencies.
    static constexpr CurrencyType Pearls = CookingViewModel::breakCurrencyType;

    void OnCreate() override {
        PopupController::OnCreate();
        OnClick(recipeButton, this, Fx::fx_btn_main, [] { ReplaceWithRecipes(); });
        OnClick(currencyButton->TargetButton(), this, Fx::fx_btn_sub, &Self::OnClickCompleteButton);
    }

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        adsDetail->InitializeAdsDetail(
            AdType::CookingFood, [this] { OfferAdvertisement(true); }, [this] { ApplyAdvertisement(); },
            [this](double seconds) {
                // The caption counts down with the line under it, rather than stand at the time of the view, and
                // writes the time as the line and the break's clock do: minutes and seconds.
                const std::string left = TimeTool::Tommss(TimeSpan::FromSeconds(seconds));
                adsButton->SetButtonText(left);
                adsButton->SetGuideText(Format(FromUI("SUI000692"), left));
            });
        // A running countdown for the advertisement means that none can be watched now, so the
        // popup opens with the pearls instead.
        OfferAdvertisement(!adsDetail->HasAdsTimeCheckKey());
        TimeCheckHelper::AddTimeCheckEvent(
            CookingViewModel::TimeCheckKey, this, [this](double seconds) { SetCookingCoolTime(seconds); },
            [this] { SetCompleteCoolTime(); });
        // Sets time and price at once; until the clock's first call _completePrice would otherwise
        // be 0 or left from the last visit.
        SetCookingCoolTime(_cookingVm->RemainSeconds);
    }

    /// The break may have ended under a question.
    void OnShowed() override {
        PopupController::OnShowed();
        if (!_cookingVm->IsBreakTime()) SetCompleteCoolTime();
    }

    void OnPop() override {
        PopupController::OnPop();
        adsDetail->DeInitializeDetail();
        TimeCheckHelper::RemoveTimeCheckEvent(CookingViewModel::TimeCheckKey, this);
    }

    // Exactly one of the two buttons is shown, with the explanation that fits it.
    void OfferAdvertisement(bool isReady) {
        explainLabel->SetText(FromUI(isReady ? "SUI000694" : "SUI000695"));
        adsButton->SetActive(isReady);
        currencyButton->SetActive(!isReady);
    }

    /// The ad button stays, cooling down with its countdown, and the pearls are not offered until the next visit.
    void ApplyAdvertisement() {
        const DateTime end =
            Resolve<AdvertisementsViewModel>().GetAdvertisementsModelByAdType(AdType::CookingFood)->ProcessDateTime;
        // The advertisement's end time becomes the end of the break: with an end at 12:10:00 and
        // the time now 12:04:30, 330 seconds remain. The label is then fed from the view model's
        // own value.
        _cookingVm->SetRemainTime(float((end - NetworkService::Now()).TotalSeconds()));
        SetCookingCoolTime(_cookingVm->RemainSeconds);
    }

    void SetCookingCoolTime(double seconds) {
        remainTimeLabel->SetText(TimeTool::Tommss(TimeSpan::FromSeconds(seconds)));
        // The price follows the time left, and the value last shown is kept as the one that a
        // click checks and offers.
        _completePrice = CookingViewModel::GetPrice(seconds);
        currencyButton->SetCurrencyLabel(Pearls, _completePrice, _playerVm->GetCurrencyAmount(Pearls));
    }

    void SetCompleteCoolTime() {
        // Pop takes the topmost view, so with a question lying over this popup it would close the
        // wrong one. In that case nothing happens here, and OnShowed tries again once the popup is
        // uncovered.
        if (Flow::IsTopMostView(Popup::CookingAds)) Flow::Pop();
    }

    Task<> OnClickCompleteButton() {
        if (!_playerVm->HasEnoughCurrency(Pearls, _completePrice))
            co_return co_await Flow::WaitForHidePushLackCurrencyPopupAsync();
        const PopupEndCode answer =
            co_await Flow::WaitForHidePushPopup(Popup::ConsumeCurrency, {{"title", FromUI("SUI000134")},
                                                                         {"explain", FromSystemMessage("SSQ000038")},
                                                                         {"button_label", FromUI("SUI000172")},
                                                                         {"currency_type", Pearls},
                                                                         {"price_amount", _completePrice},
                                                                         {"active_last_view", false}});
        // The break can run out while the question is open. An Ok given after that sends no
        // request, as there is nothing left to end.
        if (answer == PopupEndCode::Ok && _cookingVm->IsBreakTime()) _cookingVm->RequestFoodBreakTimeEnd();
    }

    // Static because it goes on after the popup has been popped and so must not touch its members.
    // The pop is awaited first, so that the recipes are not pushed while this popup is still
    // closing.
    static Task<> ReplaceWithRecipes() {
        co_await Flow::Pop();
        Flow::PushPopup(Popup::Recipe);
    }

    Ref<Text> explainLabel, remainTimeLabel;
    Ref<Button> recipeButton;
    Ref<CurrencyButton> currencyButton;
    Ref<AdvertisementsDetail> adsDetail;
    Ref<AdsButton> adsButton;
    Inject<PlayerViewModel> _playerVm;
    int _completePrice = 0;
};
DESCRIBE(CookingAdsPopupController, CookingPopupBase) {
    BIND(explainLabel, remainTimeLabel, recipeButton, currencyButton, adsDetail, adsButton);
}

}  // namespace Lurewick
