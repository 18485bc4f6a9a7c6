/*
 * Runs the shop page and its tab sheets. The page requests the catalogue before it is pushed, then
 * hands the tab view its ids, toggles and sheets as its delegate; the sheets draw their lists from
 * the shared ShopViewModel. While the page is pushed, a ChangeTabMessage turns it to another tab
 * and a SheetRefreshMessage redraws one sheet and its mark. Red dots come from NoticeViewModel,
 * both on the page and in the sheets. A small component beside them handles the refund policy.
 */
#include "MasterData/Constants.h"
#include "engine/core/Lists.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Toggle.h"
#include "kit/AppHelper.h"
#include "kit/AttributionHelper.h"
#include "kit/ViewKit.h"
#include "kit/widgets/TabViews.h"
#include "online/NetworkService.h"
#include "screens/home/ShortcutService.h"
#include "screens/hud/NavigationController.h"
#include "screens/hud/StatusBarController.h"
#include "screens/mission/MissionNotificationController.h"
#include "screens/web/QethWebPopupController.h"
#include "state/PlayerViewModel.h"
#include "state/event/EventViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "state/shop/ShopViewModel.h"

namespace Lurewick {

using MasterData::CurrencyType;

namespace {

// The number of each category here is used as an index into tabs, sheets and newIconObj, so those
// lists need an entry at that position.
constexpr std::array UsableTabs{ShopTabCategory::Recommend, ShopTabCategory::Currency,   ShopTabCategory::Special,
                                ShopTabCategory::Gear,      ShopTabCategory::Consumable, ShopTabCategory::Cook};

/// The time left of the special set: hours and minutes, at least one minute.
std::string SpecialTimeLeft(TimeSpan left) {
    // With 40 seconds left days, hours and minutes are all zero, so 1 minute is shown instead of
    // nothing. With 2 hours and 0 minutes the minutes stay 0.
    const int minutes = left.Days() == 0 && left.Hours() == 0 && left.Minutes() == 0 ? 1 : left.Minutes();
    return Format("{0}{1} {2}{3}", left.Hours(), LocalizeHelper::FromUI("SUI000012"), minutes,
                  LocalizeHelper::FromUI("SUI000024"));
}

}  // namespace

/// Recommend, Currency, Gear and Consumable: a list that starts again from the top at every refresh.
class ShopPageTabSheetController : public TabSheetController {
    COMPONENT(ShopPageTabSheetController);

    void OnChangedTab(TabId id) override {
        // No tap sound is played for a tab chosen while the page is still opening.
        if (Pushed) AudioHelper::Play(Fx::fx_btn_tap);
        OnRefreshTab(id);
        if (id.As<ShopTabCategory>() == ShopTabCategory::Recommend)
            _noticeVm->SetTabCategoryNotice(ShopTabCategory::Recommend);
    }

    void OnRefreshTab(TabId id) override {
        const auto tab = id.As<ShopTabCategory>();
        scroller->Show(_shopVm->GetShopList(tab));
        // Consumable swaps energy in the status bar for friendship points. The other sheets set
        // energy again when opened, which undoes the swap.
        _statusBar->ConvertEnergyGroup(tab == ShopTabCategory::Consumable ? CurrencyType::FriendshipPoint
                                                                          : CurrencyType::Energy);
    }

    Ref<RecyclingList> scroller;
    Inject<ShopViewModel> _shopVm;
    Inject<StatusBarController> _statusBar;
    Inject<NoticeViewModel> _noticeVm;
};

DESCRIBE(ShopPageTabSheetController, TabSheetController) { BIND(scroller); }

/// Special and Cook: opening the tab clears its red dot; a refresh keeps the scroll position.
class ShopPageRedrawnTabSheetController : public TabSheetController {
    COMPONENT(ShopPageRedrawnTabSheetController);

    void OnPush(Parameters parameters) override {
        TabSheetController::OnPush(parameters);
        noticeObj->SetActive(_noticeVm->GetShopCategoryNotice(tab));
    }

    void OnChangedTab(TabId id) override {
        if (Pushed) AudioHelper::Play(Fx::fx_btn_tap);
        // Show starts the list anew for an opened tab, while OnRefreshTab replaces the items and
        // redraws the cells in place.
        scroller->Show(Items());
        _noticeVm->SetShopTabCategoryNotice(tab, false);
        noticeObj->SetActive(false);
        _statusBar->ConvertEnergyGroup(CurrencyType::Energy);
    }

    void OnRefreshTab(TabId id) override {
        scroller->SetItems(Items());
        scroller->RefreshCells();
    }

    // Special products come as a list of a derived type, so each pointer is turned into the base
    // type that the scroller takes.
    ShopModelList Items() const {
        if (tab == ShopTabCategory::Cook) return _shopVm->GetShopList(tab);
        return Lists::Map(_shopVm->GetSpecialShopList(), [](const auto& special) -> ShopModelPtr { return special; });
    }

    Ref<RecyclingList> scroller;
    Ref<GameObject> noticeObj;
    // Bound from the template, so one class can serve both tabs; it decides the source of the
    // items and which notice is read and cleared.
    ShopTabCategory tab = ShopTabCategory::Special;
    Inject<ShopViewModel> _shopVm;
    Inject<StatusBarController> _statusBar;
    Inject<NoticeViewModel> _noticeVm;
};

DESCRIBE(ShopPageRedrawnTabSheetController, TabSheetController) { BIND(scroller, noticeObj, tab); }

/// The refund policy, and in Korea the right of withdrawal.
class RefundPolicyController : public Component {
    COMPONENT(RefundPolicyController);

    void OnCreate() override {
        // Checked once at creation, not at each opening.
        withdrawal->SetActive(Resolve<PlayerViewModel>().IsKorea());
        OnClick(refundPolicyBtn, this, Fx::fx_btn_common, [] {
            FlowNavigationHelper::PushPopup(Popup::QethWeb,
                                            {{"qeth_web_type", QethWebType::OnlyUrl},
                                             {"url", AppHelper::Link(MasterData::Constants::URL_REFUND_POLICY)}});
        });
    }

    Ref<GameObject> withdrawal;
    Ref<Button> refundPolicyBtn;
};

DESCRIBE(RefundPolicyController, Component) { BIND(withdrawal, refundPolicyBtn); }

/// The shop, a tab for each kind of product. Parameter: "tab_index", a ShopTabCategory.
class ShopPageController : public PageController, public ITabViewControllerDelegate, public IShortcutTabs {
    COMPONENT(ShopPageController);

    void OnCreate() override {
        PageController::OnCreate();
        // The tab view asks its delegate for ids, toggles and sheets, so it has to be set before
        // the tabs are used.
        tabViewController->Delegate = this;
        // The shopkeeper answers with a spoken line and no click before it.
        shopNpcButton->OnClick.Subscribe(this, [] { AudioHelper::Play(Voice::voice_shop_tip); });
    }

    std::string GetNavigationName() override { return LocalizeHelper::FromUI("SUI000023"); }
    std::vector<TabId> GetIds() override {
        return Lists::Map(UsableTabs, [](ShopTabCategory tab) { return TabId(tab); });
    }
    Toggle* GetTabButton(TabId id) override { return tabs.at(id.Value); }
    TabSheetController* GetTabSheetController(TabId id) override { return sheets.at(id.Value); }
    /// A shortcut to the shop while it is open turns it to the tab asked for.
    void ChangeTabByShortcut(int tab) override { tabViewController->ChangeTab(TabId(tab)); }

    Task<> OnPrepareAsync(Parameters parameters) override {
        co_await PageController::OnPrepareAsync(parameters);
        // Awaited before the push, so that OnPush can already read the end of the special set and
        // the sheets have products to show.
        co_await _shopVm->RequestShopList();
    }

    void OnPush(Parameters parameters) override {
        PageController::OnPush(parameters);
        AttributionHelper::SendPageTrackingEvent(UserPageTracking::Shop);
        // This is how a purchase popup short of gold or pearls gets the player to the Currency
        // tab. Tying the subscription to the pop keeps a reopened page from handling one message
        // twice.
        Broker::Receive<ChangeTabMessage>().Subscribe(UntilPopped(), [this](const ChangeTabMessage& message) {
            tabViewController->ChangeTab(TabId(message.Category));
        });
        Broker::Receive<SheetRefreshMessage>().Subscribe(
            UntilPopped(), [this](const SheetRefreshMessage& message) { UpdateShopListCell(message.Category); });
        // Without an end time the label is hidden. The text is worked out once per push and does
        // not count down while the page stays open.
        const auto end = _shopVm->GetSpecialShopLimitTime();
        timeRemainingObj->SetActive(end.has_value());
        if (end) timeRemainingText->SetText(SpecialTimeLeft(*end - NetworkService::Now()));
    }

    Task<> OnTransitionCompleteAsync() override {
        AudioHelper::Play(Voice::voice_shop_enter);
        // Awaited one after the other, so the tutorial check starts only when the guide step has
        // finished.
        co_await Resolve<NavigationController>().PushFirstGuidePopupAsync();
        co_await Resolve<MissionNotificationController>().TutorialMissionCheckAsync(Page::Shop);
    }

    void OnShowed() override {
        PageController::OnShowed();
        // The marks are read again whenever the page is shown, as a notice may have changed in the
        // meantime.
        for (const ShopTabCategory tab : UsableTabs)
            newIconObj.at(ToInt(tab))->SetActive(_noticeVm->GetShopCategoryNotice(tab));
        eventMarkObj->SetActive(Resolve<EventViewModel>().IsActiveShopEvent());
    }

    void OnPop() override {
        PageController::OnPop();
        Resolve<MissionViewModel>().RequestProgressMission();
        AudioHelper::Stop(Voice::voice_shop_enter);
    }

    void UpdateShopListCell(ShopTabCategory tab) {
        // Categories numbered past the usable tabs have no sheet or mark here, so a message for
        // one is ignored instead of indexing beyond the lists.
        if (ToInt(tab) >= std::ssize(UsableTabs)) return;
        tabViewController->RefreshSheet(TabId(tab));
        newIconObj.at(ToInt(tab))->SetActive(_noticeVm->GetShopCategoryNotice(tab));
    }

    Ref<TabViewController> tabViewController;
    std::vector<Ref<Toggle>> tabs;
    std::vector<Ref<TabSheetController>> sheets;
    std::vector<Ref<GameObject>> newIconObj;
    Ref<GameObject> eventMarkObj, timeRemainingObj;
    Ref<Text> timeRemainingText;
    Ref<Button> shopNpcButton;
    Inject<ShopViewModel> _shopVm;
    Inject<NoticeViewModel> _noticeVm;
};

DESCRIBE(ShopPageController, PageController) {
    BIND(tabViewController, tabs, sheets, newIconObj, eventMarkObj, timeRemainingObj, timeRemainingText, shopNpcButton);
}

}  // namespace Lurewick
