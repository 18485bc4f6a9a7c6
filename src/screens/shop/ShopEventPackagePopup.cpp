/*
 * Shows the event packages in a popup, one tab per package row and one list of products per tab.
 * OnPush turns the sorted rows into names and marks for the tab strip, whose ChangeScrollTab
 * builds the tab cells and then tells the sheet which tab is open. The sheet remembers that index
 * and fills its list from ShopViewModel by category. A refresh message, or the popup's return to
 * the foreground, only renews the open list. The cells buy through PayByCashAsync, and the
 * level-up cell adds its steps and how far they are covered.
 */
#include "engine/core/Lists.h"
#include "engine/ui/RecyclingList.h"
#include "kit/ViewKit.h"
#include "kit/widgets/ScrollViews.h"
#include "screens/reward/RewardCells.h"
#include "screens/shop/PurchaseBase.h"
#include "state/PlayerViewModel.h"
#include "state/shop/ShopViewModel.h"

namespace Lurewick {

using namespace MasterData;

namespace {

/// The package rows in the order of their tabs.
std::vector<const EventPackage*> Tabs() {
    // The position in this order becomes the tab index, so the names and marks in OnPush must both
    // be taken from the same result.
    return Lists::SortedBy(EventPackage::Manager.Values(), &EventPackage::ShopCategory);
}

// Tab 0 is Package1 and tab 2 is two categories after it. This agrees with Tabs() only while the
// rows' categories start at Package1 and follow each other without gaps or duplicates.
ShopCategory CategoryOfTab(int index) { return static_cast<ShopCategory>(ToInt(ShopCategory::Package1) + index); }

}  // namespace

/// A tab of the event packages, with a mark for what is new or recommended.
class ShopEventPackageScrollTabCellController : public ScrollTabCellController {
    COMPONENT(ShopEventPackageScrollTabCellController);

public:
    struct EventPackageScrollTabCellInfo : ScrollTabCellInfo {
        EventPackageScrollTabCellInfo(int index, bool isSelected, bool isClickable, std::string labelText,
                                      std::function<void(int)> clickAction, EmphasisIconType state)
            : ScrollTabCellInfo(index, isSelected, isClickable, std::move(labelText), std::move(clickAction)),
              EmphasisState(state) {}
        EmphasisIconType EmphasisState;
    };

    void SetupCell(int index, const std::any& content) override {
        ScrollTabCellController::SetupCell(index, content);
        // Read after the base has bound the content. The cast gives null for a plain
        // ScrollTabCellInfo, and both marks are then hidden, as they are for any other emphasis.
        const auto* info = dynamic_cast<const EventPackageScrollTabCellInfo*>(_scrollInfo.get());
        newObj->SetActive(info && info->EmphasisState == EmphasisIconType::New);
        recommendObj->SetActive(info && info->EmphasisState == EmphasisIconType::Recommend);
    }

private:
    Ref<GameObject> recommendObj, newObj;
};

DESCRIBE(ShopEventPackageScrollTabCellController, ScrollTabCellController) { BIND(recommendObj, newObj); }

using EventTabInfo = ShopEventPackageScrollTabCellController::EventPackageScrollTabCellInfo;

/// Every tab can be chosen; each carries the mark of its package.
class ShopEventPackageTabViewController : public ScrollTabViewController {
    COMPONENT(ShopEventPackageTabViewController);

    int ClickableIndex() override { return std::numeric_limits<int>::max(); }

    /// The popup's own parameters reach it too when it is pushed with the popup; they name no tabs.
    void ChangeScrollTab(Parameters parameters) override {
        if (!parameters.ContainsKey("tab_string")) return;
        // Set before the loop, which compares against it to mark the selected tab. Without the
        // parameter the first tab opens.
        _lastIndex = parameters.GetValueOrDefault("tab_index", 0);
        const auto labels = parameters.GetValueOrDefault<std::vector<std::string>>("tab_string");
        const auto marks = parameters.GetValueOrDefault<std::vector<EmphasisIconType>>("emphasis_state");
        _scrollTabCellInfos.clear();
        for (int i = 0; i < std::ssize(labels); ++i) {
            _scrollTabCellInfos.push_back(std::make_shared<EventTabInfo>(
                i, i == _lastIndex, true, labels[i], [this](int clicked) { OnValueChanged(clicked); },
                i < std::ssize(marks) ? marks[i] : EmphasisIconType::None));
        }
        loopScrollRect->ClearCells();
        loopScrollRect->Show(_scrollTabCellInfos);
        // Comes last, so the sheet opens its list once the strip shows the same tab as selected.
        tabSheetController->OnChangedTab(_lastIndex);
    }
};

DESCRIBE(ShopEventPackageTabViewController, ScrollTabViewController) {}

/// One list of packages for each tab.
class ShopEventPackageTabSheetController : public TabSheetController {
    COMPONENT(ShopEventPackageTabSheetController);

public:
    void OnChangedTab(int index) override {
        if (Pushed) AudioHelper::Play(Fx::fx_btn_tap);
        _index = index;
        // All lists are cleared and hidden, not just the last one shown, so it does not matter
        // which tab was open before. An index without a list makes at throw.
        for (RecyclingList* list : packageLists) {
            list->ClearCells();
            list->SetActive(false);
        }
        RecyclingList* list = packageLists.at(index);
        list->SetActive(true);
        list->Show(_shopVm->GetEventPackageShopModel(CategoryOfTab(index)));
    }

    void OnRefreshTab(int index) override {
        _index = index;
        // Gives the list new items and redraws it in place, without the sound, clearing and
        // switching of OnChangedTab. It is meant for the tab already open, as it does not make a
        // hidden list visible.
        packageLists.at(index)->SetItems(_shopVm->GetEventPackageShopModel(CategoryOfTab(index)));
        packageLists.at(index)->RefreshCells();
    }

    void UpdateTabSheet() { OnRefreshTab(_index); }

private:
    std::vector<Ref<RecyclingList>> packageLists;
    Inject<ShopViewModel> _shopVm;
    // The tab opened or refreshed last, which UpdateTabSheet redraws.
    int _index = 0;
};

DESCRIBE(ShopEventPackageTabSheetController, TabSheetController) { BIND(packageLists); }

/// A package paid at the store: its picture and its price. What it holds, and whether any is left to buy, the
/// confirmation and the store's own check say.
class ShopEventPackageCellController : public PurchaseBase {
    COMPONENT(ShopEventPackageCellController);

public:
    void SetupCell(int index, const std::any& content) override {
        // The content must hold a ShopModelPtr; any_cast throws on an empty one. PayByCashAsync
        // later pays for the model stored here.
        ShopModel = std::any_cast<ShopModelPtr>(content);
        const Shop* row = ShopModel->Data;
        GetGameObject()->SetName("product" + std::to_string(ShopModel->ShopIndex));
        ResourcesLoadHelper::LoadShopIconAsync(row->IconName, shopImage.Get());
        priceText->SetText(Price(row));
        recommendObj->SetActive(Lists::Contains(row->EmphasisIconType, EmphasisIconType::Recommend));
        purchaseButton->SetInteractable(TableExtension::IsUsable(row));
    }

    void ReturnCell() override { ResourcesLoadHelper::ReleaseSprite(shopImage.Get()); }

protected:
    void OnCreate() override {
        // One handler for the life of the cell is enough, because the payment looks up the cell's
        // current ShopModel at the click.
        OnClick(purchaseButton, this, Fx::fx_btn_common, [this] { PayByCashAsync(); });
    }

    /// The won as the store writes it in these packages, with groups of three digits.
    static std::string Price(const Shop* row) { return Format("￦ {0:#,###}", row->BuyPrice); }

    Ref<Image> shopImage;
    Ref<GameObject> recommendObj, soldOutObj;
    Ref<Button> purchaseButton;
    Ref<Text> priceText, purchaseCntText;
};

DESCRIBE(ShopEventPackageCellController, PurchaseBase) {
    BIND(shopImage, recommendObj, soldOutObj, purchaseButton, priceText, purchaseCntText);
}

/// A package that pays more as the player's level rises. It shows what each level pays and covers the levels reached
/// once it has been bought; the server mails those.
class ShopEventPackageLevelUpCellController : public ShopEventPackageCellController {
    COMPONENT(ShopEventPackageLevelUpCellController);

public:
    void SetupCell(int index, const std::any& content) override {
        // Tested before the base is called, since its any_cast would throw on empty content.
        if (!content.has_value()) return;
        ShopEventPackageCellController::SetupCell(index, content);
        const Shop* row = ShopModel->Data;
        const std::vector<const Package*> steps = LevelSteps(row);
        // Slots without a step are hidden. stepLevelTexts and stepItemCells are indexed by the
        // same slot, so each needs at least as many entries as there are steps shown.
        for (std::size_t slot = 0; slot < stepObjs.size(); ++slot) {
            stepObjs[slot]->SetActive(slot < steps.size());
            if (slot >= steps.size()) continue;
            stepLevelTexts[slot]->SetText(
                Format(LocalizeHelper::FromUI("EVENT_PACKAGE_LEVEL_STEP"), steps[slot]->ConditionValue));
            stepItemCells[slot]->SetIcon(steps[slot]->ItemIndex, steps[slot]->RewardAmounts, steps[slot]->Type);
        }

        // Once bought, its price gives way to how far it has paid.
        if (!ShopModel->IsLimit) {
            for (GameObject* blind : paymentBlindObjs) blind->SetActive(false);
            soldOutObj->SetActive(false);
            return;
        }
        // The level is read once per binding, so a rise in level shows when the cell is next
        // redrawn.
        const int level = PlayerVm->Level().Value();
        // LevelSteps returns at least one row, so back is valid. It is taken as the highest step,
        // which needs the group's rows in rising order of level. With steps at 10, 20 and 30,
        // level 20 covers the first two and shows the text in place of the price; level 30 covers
        // all and shows sold out.
        const int top = steps.back()->ConditionValue;
        for (std::size_t slot = 0; slot < paymentBlindObjs.size(); ++slot)
            paymentBlindObjs[slot]->SetActive(slot < steps.size() && level >= steps[slot]->ConditionValue);
        priceText->SetText(level < top ? LocalizeHelper::FromUI("SUI000308") : "");
        soldOutObj->SetActive(level >= top);
    }

private:
    /// The rows of its package after the first, which is paid at once.
    static std::vector<const Package*> LevelSteps(const Shop* row) {
        std::vector<const Package*> rows =
            TableExtension::GetPackageItemsByGroupId(Package::Manager, row->PackageIndex);
        // One row would be the immediate payment alone, leaving no steps and nothing for back to
        // return in SetupCell.
        if (rows.size() < 2)
            throw std::out_of_range(
                Format("level-up package {0} has no level steps in package group {1}", row->Index, row->PackageIndex));
        rows.erase(rows.begin());
        return rows;
    }

    std::vector<Ref<GameObject>> stepObjs, paymentBlindObjs;
    std::vector<Ref<Text>> stepLevelTexts;
    std::vector<Ref<ItemCellController>> stepItemCells;
};

DESCRIBE(ShopEventPackageLevelUpCellController, ShopEventPackageCellController) {
    BIND(stepObjs, paymentBlindObjs, stepLevelTexts, stepItemCells);
}

/// The event packages, a tab for each category. Parameters: "tab_index", and "request" to fetch the catalogue first.
class ShopEventPackagePopupController : public PopupController {
    COMPONENT(ShopEventPackagePopupController);

    Task<> OnPrepareAsync(Parameters parameters) override {
        // The catalogue is awaited before the base prepares the popup, so preparation goes on only
        // after the request has been answered.
        if (parameters.GetValueOrDefault("request", false)) co_await _shopVm->RequestShopList();
        co_await PopupController::OnPrepareAsync(parameters);
    }

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        Broker::Receive<RefreshPackageScrollTabMsg>().Subscribe(UntilPopped(), [this] { RefreshScrollTabView(); });
        const auto tabs = Tabs();
        // The keys are the ones ChangeScrollTab reads. "tab_string" must be present, as the strip
        // ignores parameters without it.
        Parameters strip{
            {"tab_index", parameters.GetValueOrDefault("tab_index", 0)},
            {"tab_string",
             Lists::Map(tabs, [](const EventPackage* row) { return LocalizeHelper::FromName(row->EventPackageName); })},
            {"emphasis_state", Lists::Map(tabs, &EventPackage::EmphasisIconType)}};
        scrollTabView->PushAndShow(strip);
        AudioHelper::Play(Voice::voice_eventshop_enter);
    }

    void OnForeground(const std::string& viewName) override {
        PopupController::OnForeground(viewName);
        RefreshScrollTabView();
    }

    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_cancel);
        PopupController::OnClickClose();
    }

    // Redraws the open tab's products only; the tab names and marks stay as OnPush set them.
    void RefreshScrollTabView() { sheet->UpdateTabSheet(); }

    Ref<ShopEventPackageTabViewController> scrollTabView;
    Ref<ShopEventPackageTabSheetController> sheet;
    Inject<ShopViewModel> _shopVm;
};

DESCRIBE(ShopEventPackagePopupController, PopupController) { BIND(scrollTabView, sheet); }

}  // namespace Lurewick
