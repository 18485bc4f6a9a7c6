/*
 * Runs the gear page: a grid for one fish type, a preview of the equipped rod, and two detail
 * panels that can stand side by side. Preparation mounts the tutorial's rod if needed and loads
 * the preview, while a push subscribes to the messages and opens a tab. Panels and popups report
 * back through messages, signals or a callback, and the page answers by refreshing the grid, name
 * and preview or by opening the next popup. The equipped gear and the EquipVcState mode live in
 * the shared item view model, so the page resets the mode at each push.
 */
#include <set>

#include "BaseFrame/UI/Images.h"
#include "engine/core/Lists.h"
#include "engine/ui/Canvas.h"
#include "kit/AttributionHelper.h"
#include "kit/ViewKit.h"
#include "screens/gear/EquipmentCellCreateController.h"
#include "screens/gear/EquipmentInfo.h"
#include "screens/gear/GearWidgets.h"
#include "screens/gear/ShowEquipmentDisplayController.h"
#include "screens/hud/NavigationController.h"
#include "screens/mission/MissionNotificationController.h"
#include "state/mission/MissionViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "state/tutorial/TutorialViewModel.h"

namespace Lurewick {

using MasterData::FishType;

/// The gear inventory, one fish type at a time, beside the equipped rod. Parameter: "recommend_type", the tab to open
/// and to mark.
class EquipmentPageController : public PageController {
    COMPONENT(EquipmentPageController);

    std::string GetNavigationName() override { return LocalizeHelper::FromUI("SUI000017"); }

    void OnCreate() override;
    Task<> OnPrepareAsync(Parameters parameters) override;
    void OnPush(Parameters parameters) override;
    void OnForeground(const std::string& viewName) override;
    void OnBackKey() override;
    void OnHid() override;
    void OnPop() override;

    void Listen();
    Task<> ProcessTutorialAsync();
    Task<> ProcessPopupAsync();

    void RefreshCell();
    Task<> SetEquip3dModel();
    void SetUesedEuqipmentName();
    void SetEquipMainCategory(FishType type);
    void OnClickMainCategory(FishType type);

    void PushSubView(EquipmentInfoViewController* view, EquipInfoPopState state, const ItemModelPtr& item);
    void UsedEquipInfoSubview() { PushSubView(usedEquipInfoVc, EquipInfoPopState::Used, Equipped()); }
    void CloseSubViews();
    void MakeWayForPanels();
    void OnMounted();
    Task<> EquipmentUpgradeSubView(EquipInfoPopState state, FishType itemType);
    void EquipmentEvolution(int64_t serialNum);

    // Read from the view model at each call, so after a mounting it gives the new gear.
    ItemModelPtr Equipped() { return _itemVm->SelectedEquipment.Value(); }

    Ref<Text> mainEquipText;
    /// One for each tab.
    std::vector<Ref<GameObject>> tabActiveObjs, tabNoticeObjs, recommendObj;
    Ref<EquipmentCellCreateController> cellCreateController;
    Ref<CanvasGroup> cellControllerCanvas;
    /// The preview makes way for any panel, the tabs and the grid for two side by side.
    Ref<CanvasGroup> previewCanvas, inventoryCanvas;
    /// Keeps the grid's place while a panel stands alone, so that it stands in the middle of the preview's.
    Ref<GameObject> inventoryPlace;
    Ref<AtlasImage> fishTypeAtlas;
    Ref<EquipmentInfoViewController> usedEquipInfoVc, unusedEquipInfoVc;
    Ref<ShowEquipmentDisplayController> showEquipment;
    Inject<ItemViewModel> _itemVm;
    Inject<MissionViewModel> _missionVm;
    Inject<NoticeViewModel> _noticeVm;

    // In the order of pushing. The same panel can be in it twice, and a panel closed by its own
    // button stays in it until the back key or CloseSubViews removes it.
    std::vector<Ref<SubViewController>> _pushedSubViewControllers;
    /// Gear whose mark the player has now seen.
    std::set<ItemModelPtr> _newEquips;
};

DESCRIBE(EquipmentPageController, PageController) {
    BIND(mainEquipText, tabActiveObjs, tabNoticeObjs, recommendObj, cellCreateController, cellControllerCanvas,
         previewCanvas, inventoryCanvas, inventoryPlace, fishTypeAtlas, usedEquipInfoVc, unusedEquipInfoVc,
         showEquipment);
    HANDLERS(OnClickMainCategory);
}

void EquipmentPageController::OnCreate() {
    PageController::OnCreate();
    // Made once at creation and tied to the page itself, unlike the subscriptions in Listen, which
    // end with each pop.
    showEquipment->onClick.Subscribe(this, [this] { UsedEquipInfoSubview(); });
    unusedEquipInfoVc->Mounted.Subscribe(this, [this] { OnMounted(); });
    for (EquipmentInfoViewController* panel : {usedEquipInfoVc.Get(), unusedEquipInfoVc.Get()})
        panel->ShownOrHidden.Subscribe(this, [this] { MakeWayForPanels(); });
}

Task<> EquipmentPageController::OnPrepareAsync(Parameters parameters) {
    // The tutorial may change the equipped gear, so it has to finish before the preview is loaded,
    // or the preview would show the old rod.
    co_await ProcessTutorialAsync();
    co_await SetEquip3dModel();
    co_await PageController::OnPrepareAsync(parameters);
}

/// The tutorial's walk through this page talks about the rod for small fish.
Task<> EquipmentPageController::ProcessTutorialAsync() {
    // Until Point2 is completed, the first gear for small fish is mounted, even if another one of
    // that type is equipped. Nothing happens if the player owns none or if that first one is
    // already in use.
    if (Resolve<TutorialViewModel>().IsCompleted(TutorialPoint::Point2)) co_return;
    const ItemModelPtr small =
        Lists::Find(_itemVm->HaveItems(), [](const auto& item) { return item->Data->Type == FishType::Small; });
    if (small && small != Equipped()) co_await _itemVm->RequestMounting(small);
}

void EquipmentPageController::OnPush(Parameters parameters) {
    PageController::OnPush(parameters);
    AttributionHelper::SendPageTrackingEvent(UserPageTracking::Equipment);
    Listen();

    // Without a recommendation the page opens on the equipped gear's type. Types count from 1 and
    // tabs from 0, so a recommended type 2 marks entry 1 and unmarks the rest.
    const FishType recommended = parameters.GetValueOrDefault("recommend_type", FishType::None);
    const FishType tab = recommended == FishType::None ? Equipped()->Data->Type : recommended;
    for (int i = 0; i < std::ssize(recommendObj); ++i) recommendObj[i]->SetActive(i + 1 == ToInt(recommended));
    _newEquips.clear();
    // An upgrade sets this state to Upgrade and makes the grid transparent, so both are put back
    // for a new visit.
    _itemVm->EquipVcState = EquipVcState::Normal;
    cellControllerCanvas->SetAlpha(1);
    SetUesedEuqipmentName();
    SetEquipMainCategory(tab);
    // Not awaited: the page is ready while the guide and the mission check take their turns.
    ProcessPopupAsync();
}

// The subscriptions end when the page is popped. If they outlived it, a second push would have
// every message handled twice.
void EquipmentPageController::Listen() {
    const Owner pushed = UntilPopped();
    // The first value is skipped because OnPrepareAsync has already loaded the preview for it.
    _itemVm->SelectedEquipment.Skip(1).Subscribe(pushed, [this] { SetEquip3dModel(); });
    Broker::Receive<UsedEquipmentInfoMsg>().Subscribe(pushed, [this](const UsedEquipmentInfoMsg& message) {
        if (message.isRefreshCell) cellCreateController->RefreshCell();
        UsedEquipInfoSubview();
    });
    // The grid is refreshed before the panel opens. If the serial number leads to no item,
    // PushSubView does nothing.
    Broker::Receive<UnUsedEquipmentInfoMsg>().Subscribe(pushed, [this](const UnUsedEquipmentInfoMsg& message) {
        if (message.isRefreshCell) cellCreateController->RefreshCell();
        PushSubView(unusedEquipInfoVc, EquipInfoPopState::Unused, _itemVm->GetItemBySerialNumber(message.serialNumber));
    });
    Broker::Receive<EquipmentLockMsg>().Subscribe(pushed, [this] { cellCreateController->RefreshCell(); });
    // The sale popup sends alpha 1 as it closes, which makes the grid visible again.
    Broker::Receive<EquipVcCanvasMsg>().Subscribe(pushed, [this](const EquipVcCanvasMsg& message) {
        cellControllerCanvas->SetAlpha(message.alpha);
        // The gear on show may be about to be sold.
        if (message.alpha == 0) unusedEquipInfoVc->PopAndHide();
    });
    Broker::Receive<EquipmentUpgradeMsg>().Subscribe(pushed, [this](const EquipmentUpgradeMsg& message) {
        EquipmentUpgradeSubView(message.infoState, message.itemType);
    });
    Broker::Receive<EquipmentEvolutionMsg>().Subscribe(
        pushed, [this](const EquipmentEvolutionMsg& message) { EquipmentEvolution(message.serialNumber); });
}

Task<> EquipmentPageController::ProcessPopupAsync() {
    // Taken before the wait, so that a cancellation during the guide popup is noticed and the
    // mission check does not start on a page already left.
    const CancellationToken pushed = Token();
    co_await Resolve<NavigationController>().PushFirstGuidePopupAsync();
    if (pushed.IsCancellationRequested()) co_return;
    co_await Resolve<MissionNotificationController>().TutorialMissionCheckAsync(Page::Equipment);
}

void EquipmentPageController::OnForeground(const std::string& viewName) {
    PageController::OnForeground(viewName);
    // An open popup's selection lives in the same items.
    if (_itemVm->EquipVcState == EquipVcState::Normal) cellCreateController->RefreshCell();
}

// Closes one panel per press, newest first, and drops entries already closed. With the equipped
// gear's panel and then the other one pushed, and the latter closed by its button, the first press
// drops that entry and closes the equipped gear's panel. The next press drops the remaining entry
// and leaves the page.
void EquipmentPageController::OnBackKey() {
    for (; !_pushedSubViewControllers.empty(); _pushedSubViewControllers.pop_back()) {
        if (!_pushedSubViewControllers.back()->Activated) continue;
        AudioHelper::Play(Fx::fx_btn_sub);
        return _pushedSubViewControllers.back()->PopAndHide();
    }
    PageController::OnBackKey();
}

void EquipmentPageController::OnHid() {
    PageController::OnHid();
    // The marks are removed only now, so they stay on the cells while the page is open. The set
    // holds what OnClickMainCategory has gathered.
    for (const ItemModelPtr& item : _newEquips) item->IsNew = false;
}

void EquipmentPageController::OnPop() {
    PageController::OnPop();
    // Also empties the list, so the back key finds no panels from this visit after the next push.
    CloseSubViews();
    showEquipment->DeInitialize();
    _missionVm->RequestProgressMission();
}

// Runs when the evolution popup calls back. The preview is loaded here directly, since the
// subscription reacts to SelectedEquipment and not to changes inside the item.
void EquipmentPageController::RefreshCell() {
    cellCreateController->RefreshCell();
    SetUesedEuqipmentName();
    SetEquip3dModel();
}

// Hands back the display's task, so that OnPrepareAsync can wait for the model; the other callers
// start it and carry on.
Task<> EquipmentPageController::SetEquip3dModel() {
    return showEquipment->DisplayEquipment(ShowEquipmentDisplayController::CallPageType::Equipment, Equipped()->Data);
}

void EquipmentPageController::SetUesedEuqipmentName() {
    // In the order of the fish types, which count from 1: type 3 gives "Fish_species_large". A
    // type outside 1 to 4 makes at() throw.
    constexpr std::array Sprites{"Fish_species_small", "Fish_species_medium", "Fish_species_large",
                                 "Fish_species_special"};
    fishTypeAtlas->SetSpriteName(Sprites.at(ToInt(Equipped()->Data->Type) - 1));
    mainEquipText->SetText(LocalizeHelper::FromName(Equipped()->Data->NameTerm));
}

void EquipmentPageController::SetEquipMainCategory(FishType type) {
    const int tab = ToInt(type) - 1;
    // Cleared before the loop, which asks for the notices again, so the opened tab loses its mark
    // at once. A type below 1 would give a negative tab here.
    _noticeVm->SetEquipmentNewGearState(tab, false);
    for (int i = 0; i < std::ssize(tabActiveObjs); ++i) {
        tabActiveObjs[i]->SetActive(i == tab);
        tabNoticeObjs.at(i)->SetActive(_noticeVm->HasEquipmentNotice(i));
    }
    // That panel shows a gear picked in the tab being left. The equipped gear's panel does not
    // depend on the tab and stays open.
    unusedEquipInfoVc->PopAndHide();
    cellCreateController->Setup(type, false);
}

void EquipmentPageController::OnClickMainCategory(FishType type) {
    SetEquipMainCategory(type);
    // Asked after the grid has been set up for the new tab, so these are that tab's new items.
    // Since it is a set, coming back to a tab adds none twice.
    for (const ItemModelPtr& item : cellCreateController->GetNewItems()) _newEquips.insert(item);
    AudioHelper::Play(Fx::fx_btn_tap);
}

// Without an item nothing is shown or recorded. Pushing a panel that is already open gives it the
// new gear and adds a second entry, which OnBackKey drops once the panel is closed.
void EquipmentPageController::PushSubView(EquipmentInfoViewController* view, EquipInfoPopState state,
                                          const ItemModelPtr& item) {
    if (!item) return;
    view->PushAndShow({{"equip_info_pop_state", state}, {"equip_model", item}});
    _pushedSubViewControllers.emplace_back(view);
}

void EquipmentPageController::CloseSubViews() {
    usedEquipInfoVc->PopAndHide();
    unusedEquipInfoVc->PopAndHide();
    _pushedSubViewControllers.clear();
}

/// A panel takes the preview's place, which on a wide screen it would only half cover. Two side by side would hide part
/// of the tabs and the grid on every shape of screen, so those make way too until one of them closes.
void EquipmentPageController::MakeWayForPanels() {
    // Alpha alone only makes a group invisible. Its raycasts go off as well, or the hidden buttons
    // would still take the taps meant for the panels.
    const auto makeWay = [](CanvasGroup* group, bool hidden) {
        group->SetAlpha(hidden ? 0 : 1);
        group->SetBlocksRaycasts(!hidden);
    };
    // With one panel open, the preview is hidden while the grid and its place remain. With two,
    // the grid goes too and its place is switched off, which frees that room for the panels. With
    // none, everything returns.
    const bool comparing = usedEquipInfoVc->Activated && unusedEquipInfoVc->Activated;
    makeWay(previewCanvas, usedEquipInfoVc->Activated || unusedEquipInfoVc->Activated);
    makeWay(inventoryCanvas, comparing);
    inventoryPlace->SetActive(!comparing);
}

// Called before the other gear's panel closes. An open panel of the equipped gear is pushed again
// to show the new one, but a closed one is not opened. The preview follows through the
// subscription to SelectedEquipment.
void EquipmentPageController::OnMounted() {
    cellCreateController->RefreshCell();
    SetUesedEuqipmentName();
    if (usedEquipInfoVc->Activated) UsedEquipInfoSubview();
}

// The grid is hidden and the state set before the popup opens: in the Upgrade state OnForeground
// leaves the cells alone, and with them the popup's selection. The gear comes from
// UpgradeEquipment, set by the panel before it sent the message. An accidental mission is looked
// for after the wait, so one that came up during the upgrade is offered too.
Task<> EquipmentPageController::EquipmentUpgradeSubView(EquipInfoPopState state, FishType itemType) {
    cellControllerCanvas->SetAlpha(0);
    _itemVm->EquipVcState = EquipVcState::Upgrade;
    CloseSubViews();
    co_await FlowNavigationHelper::WaitForHidePushPopup(
        Popup::EquipmentEnhancement,
        {{"equip_model", _itemVm->UpgradeEquipment.Value()}, {"itemType", itemType}, {"equip_info_pop_state", state}});
    if (_missionVm->NewAccidentalMissionData) OfferAccidentalMission(*_missionVm->NewAccidentalMissionData);
}

void EquipmentPageController::EquipmentEvolution(int64_t serialNum) {
    // The popup may call this after the page is gone, so it holds a Ref and checks it; a captured
    // this could be left dangling.
    const std::function<void()> refresh = [page = Ref(this)] {
        if (page) page->RefreshCell();
    };
    // Not from the grid: the equipped gear's panel stays open over the other tabs too.
    FlowNavigationHelper::PushPopup(
        Popup::EquipmentEvolution,
        {{"equip_model", _itemVm->GetItemBySerialNumber(serialNum)}, {"refresh_cell", refresh}});
}

}  // namespace Lurewick
