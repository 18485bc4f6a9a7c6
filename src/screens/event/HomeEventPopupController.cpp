/*
 * Builds the event popup from templates: a tab and a sheet for each event with a tab, spawned
 * during preparation and given back when the popup is popped. TabViewController gets ids, buttons
 * and sheets from this class as its delegate, and all of them are read from _tabs. The sheets
 * reach the popup through broker messages, with which they switch the back key, leave for another
 * page or show a dish cooking.
 */
#include "engine/core/Lists.h"
#include "engine/ui/Toggle.h"
#include "kit/TemplateSystem.h"
#include "kit/ViewKit.h"
#include "kit/widgets/TabViews.h"
#include "screens/event/HomeEventMessages.h"
#include "state/event/EventViewModel.h"

namespace Lurewick {

/// The root of an event's "_tab" template.
class HomeEventTabCellController : public Component {
    COMPONENT(HomeEventTabCellController);

public:
    Ref<Toggle> toggle;
};

DESCRIBE(HomeEventTabCellController, Component) { BIND(toggle); }

/// Fills the image on its element with the event's poster in the present language.
class HomeEventBackgroundLocalization : public Component {
    COMPONENT(HomeEventBackgroundLocalization);

    void OnStart() override {
        // An empty name leaves the image as its template has it.
        if (!backgroundImageName.empty())
            ResourcesLoadHelper::LoadHomEventAsync(backgroundImageName, GetComponent<Image>());
    }

    std::string backgroundImageName;
};

DESCRIBE(HomeEventBackgroundLocalization, Component) { BIND(backgroundImageName); }

/// A tab and a sheet for each event, from the templates that its row names. Ends with Other1 when a sheet leads on.
class HomeEventPopupController : public PopupController, public ITabViewControllerDelegate {
    COMPONENT(HomeEventPopupController);

    struct EventTab {
        TabId id;
        Ref<HomeEventTabCellController> cell;
        Ref<TabSheetController> sheet;
    };

    Task<> OnPrepareAsync(Parameters parameters) override {
        constexpr TemplateCategory Category = TemplateCategory::HomeEvent;
        for (const EventModelPtr& event : _eventVm->GetEventsWithTab()) {
            // A row whose PrefabName is "Foo" needs the templates "Foo_tab" and "Foo_sheet". They
            // are awaited one after another, so the tabs keep the order of GetEventsWithTab.
            const std::string name = event->EventListData->PrefabName;
            const auto cell =
                co_await _templateSystem->SpawnAsync<HomeEventTabCellController>(Category, name + "_tab", tabContent);
            const auto sheet =
                co_await _templateSystem->SpawnAsync<TabSheetController>(Category, name + "_sheet", sheetContent);
            // Recorded only after both spawns, so an entry has its cell and its sheet, which OnPop
            // relies on.
            _tabs.push_back({event->EventType, cell, sheet});
            tabViewController->AddSubView(sheet);
        }
        emptyObj->SetActive(_tabs.empty());
    }

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        AudioHelper::Play(Voice::voice_event_enter);
        // Each push subscribes anew, and UntilPopped ends the subscriptions, so a popup opened
        // again does not handle a message twice.
        Broker::Receive<HomeEventActiveBackKey>().Subscribe(
            UntilPopped(), [this](const auto& message) { SetActiveBackKey(message.isActive); });
        Broker::Receive<HomeEventShortcutActionMsg>().Subscribe(
            UntilPopped(), [this](const auto& message) { CloseByShortcut(message.Page, message.Param); });
        Broker::Receive<HomeEventFoodAttendanceMsg>().Subscribe(UntilPopped(),
                                                                [this](const auto& message) { ShowCooking(message); });
    }

    void OnPop() override {
        PopupController::OnPop();
        // The base class goes first, while the sheets are still there. The exchange empties _tabs,
        // so the next preparation does not append to entries whose templates were given back.
        for (const EventTab& tab : std::exchange(_tabs, {})) {
            _templateSystem->Despawn(TemplateCategory::HomeEvent, tab.cell->GetTransform());
            _templateSystem->Despawn(TemplateCategory::HomeEvent, tab.sheet->GetTransform());
        }
    }

    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_cancel);
        PopupController::OnClickClose();
    }

    std::vector<TabId> GetIds() override { return Lists::Map(_tabs, &EventTab::id); }
    Toggle* GetTabButton(TabId id) override { return TabOf(id).cell->toggle; }
    TabSheetController* GetTabSheetController(TabId id) override { return TabOf(id).sheet; }

    // The id has to be one that GetIds returned. For an unknown one the index equals the size of
    // _tabs, and at() throws std::out_of_range.
    const EventTab& TabOf(TabId id) const {
        return _tabs.at(std::ranges::find(_tabs, id, &EventTab::id) - _tabs.begin());
    }

    void CloseByShortcut(Page page, Parameters param) {
        CloseWith(PopupEndCode::Other1);
        FlowNavigationHelper::PushPage(page, param);
    }

    void ShowCooking(const HomeEventFoodAttendanceMsg& message) {
        cookingDirectionObj->SetActive(true);
        ResourcesLoadHelper::LoadFoodIconAsync(message.ImageName, foodImage);
        // The timer hides the picture, while the sheet that asked for it waits the same time on
        // its own. It is tied to UntilPopped, so closing the popup early drops it.
        Timer::After(message.DirectionSeconds, UntilPopped(), [this] { cookingDirectionObj->SetActive(false); });
    }

    Ref<GameObject> cookingDirectionObj, emptyObj;
    Ref<Image> foodImage;
    Ref<TabViewController> tabViewController;
    Ref<Transform> tabContent, sheetContent;
    Inject<EventViewModel> _eventVm;
    Inject<TemplateSystem> _templateSystem;
    std::vector<EventTab> _tabs;
};

DESCRIBE(HomeEventPopupController, PopupController) {
    BIND(cookingDirectionObj, emptyObj, foodImage, tabViewController, tabContent, sheetContent);
}

}  // namespace Lurewick
