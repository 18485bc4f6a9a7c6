/*
 * Turns screen enums into navigation configurations and passes them to the single TreeNavigation,
 * which does the actual opening and closing. Pushes of pages and popups go through Open, which
 * checks for a template before it runs the chosen operation; AnswerOf then waits for a popup's
 * answer. The ready-made dialogs at the end build on these and act on the answer. BindViewSpawner
 * has to run before the first push, because it supplies the callbacks for finding, spawning and
 * despawning views.
 */
#include "kit/FlowNavigationHelper.h"

#include "BaseFrame/Navigation/TreeNavigation.h"
#include "BaseFrame/Utility/TextExtension.h"
#include "engine/core/Log.h"
#include "engine/inject/Inject.h"
#include "kit/LocalizeHelper.h"
#include "kit/TemplateSystem.h"

namespace Lurewick::FlowNavigationHelper {
namespace {

using LocalizeHelper::FromSystemMessage;
using LocalizeHelper::FromUI;
using ViewTask = TreeNavigation::ViewTask;

constexpr const char* NoticeTitle = "SUI000134";
constexpr int ShopCurrencyTab = 1;

TreeNavigation& Navigation() { return TreeNavigation::Instance(); }

// Serves both Popup and System screens: the enum type alone decides the layer, and automatic
// sorting is on for Popup and off for System. Both get the suffix _popup, so a Popup and a System
// of the same name would share a template.
template <class Screen>
Configuration PopupConfiguration(Screen screen, Parameters parameters, PopupController* instance = nullptr) {
    constexpr bool isSystem = std::is_same_v<Screen, System>;
    return {.Name = EnumName(screen),
            .TemplateName = CamelToSnakeCase(EnumName(screen)) + "_popup",
            .Layer = isSystem ? ContentLayer::System : ContentLayer::Popup,
            .Parameters = parameters,
            .Instance = instance,
            .AutoSorting = !isSystem};
}

bool HasTemplate(const std::string& templateName) {
    return Template::Find(TemplateSystem::KeyOf(TemplateCategory::View, templateName)) != nullptr;
}

// Configuration and operation are taken by value because this is a coroutine: its frame keeps its
// own copies, which stay valid after the caller's temporaries are gone. The operation may be a
// member function of TreeNavigation or a lambda, as std::invoke calls both alike.
template <class Controller, class Operation>
Task<Ref<Controller>> Open(Configuration configuration, Operation operation) {
    // A given instance needs no template. The System layer is left out because the fallback below
    // is itself a System popup: if its template were missing, the check would open the alert again
    // without end.
    if (!configuration.Instance && configuration.Layer != ContentLayer::System &&
        !Navigation().HasTemplate(configuration.TemplateName)) {
        Log::Warning("There is no view template " + configuration.TemplateName);
        co_await WaitForPopSystemPopupAsync(FromSystemMessage("SCREEN_NOT_AVAILABLE"));
        co_return nullptr;
    }
    const Ref<CanvasViewController> view = co_await std::invoke(operation, Navigation(), configuration);
    co_return view.As<Controller>();
}

PopupTask OpenPopup(Configuration configuration) {
    return Open<PopupController>(std::move(configuration), &TreeNavigation::PushLeafAsync);
}

Task<PopupEndCode> AnswerOf(PopupTask push) {
    const Ref<PopupController> popup = co_await push;
    // A popup may have closed itself as soon as it was open.
    if (!popup) co_return PopupEndCode::Close;
    // Without this test the code would go on to wait for a pop that has already happened.
    if (!popup->Pushed) co_return popup->Result();
    co_return co_await popup->WaitForPopAsync();
}

ViewTask SpawnView(std::string templateName, Transform* parent) {
    auto& templates = Resolve<TemplateSystem>();
    const Ref<Transform> instance = co_await templates.SpawnAsync(TemplateCategory::View, templateName, parent);
    if (auto* view = instance->GetComponent<CanvasViewController>()) co_return view;
    // The spawned instance is given back before the throw, since no caller would hold it to do so.
    templates.Despawn(TemplateCategory::View, instance);
    throw std::logic_error("The template " + templateName + " has no page or popup controller on its root");
}

}  // namespace

void BindViewSpawner() {
    Navigation().SpawnAsync = SpawnView;
    Navigation().HasTemplate = HasTemplate;
    // TemplateSystem is resolved on each call, so it need not be available yet when the callbacks
    // are bound.
    Navigation().Despawn = [](Transform* view) { Resolve<TemplateSystem>().Despawn(TemplateCategory::View, view); };
}

// Scenes use the enum name unchanged as template name, unlike pages and popups.
void ChangeScene(Scene scene, Parameters parameters, TransitionType transitionType) {
    Navigation().ChangeSceneAsync({.Name = EnumName(scene),
                                   .TemplateName = EnumName(scene),
                                   .Parameters = parameters,
                                   .TransitionType = transitionType});
}

Configuration PageConfiguration(Page page, Parameters parameters, TransitionType transitionType,
                                PageController* instance) {
    return {.Name = EnumName(page),
            .TemplateName = ToPageTemplateName(page),
            .Parameters = parameters,
            .Instance = instance,
            .TransitionType = transitionType};
}

PageTask PushRootPage(Page page, Parameters parameters, TransitionType transitionType) {
    // The null instance picks the other overload and means that the page comes from its template.
    return PushRootPage(page, nullptr, parameters, transitionType);
}

PageTask PushRootPage(Page page, PageController* instance, Parameters parameters, TransitionType transitionType) {
    return Open<PageController>(PageConfiguration(page, parameters, transitionType, instance),
                                &TreeNavigation::PushRootAsync);
}

PageTask PushPage(Page page, Parameters parameters, bool pop, TransitionType transitionType) {
    // PushBranchAsync needs the pop flag as well, which Open does not know; the lambda carries it
    // by value, so it is still there when Open runs.
    const auto push = [pop](TreeNavigation& navigation, const Configuration& configuration) {
        return navigation.PushBranchAsync(configuration, pop);
    };
    return Open<PageController>(PageConfiguration(page, parameters, transitionType), push);
}

PageTask ChangePage(Page page, Parameters parameters, TransitionType transitionType) {
    return Open<PageController>(PageConfiguration(page, parameters, transitionType), &TreeNavigation::ChangeBranch);
}

PageTask GoBackHome(TransitionType transitionType) {
    co_return (co_await Navigation().GoBackRoot(transitionType)).As<PageController>();
}

// Uses the same template name as PageConfiguration, so that what is preloaded is what a later push
// asks for.
Task<> PreloadPage(Page page) { return Navigation().PreloadAsync(ToPageTemplateName(page), ContentLayer::Page); }
std::string ToPageTemplateName(Page page) { return CamelToSnakeCase(EnumName(page)) + "_page"; }

PopupTask PushPopupAsync(Popup popup, Parameters parameters) { return PushPopupAsync(popup, nullptr, parameters); }

PopupTask PushPopupAsync(Popup popup, PopupController* instance, Parameters parameters) {
    return OpenPopup(PopupConfiguration(popup, parameters, instance));
}

// Nothing waits for the returned task; the push still runs because operations start at once.
void PushPopup(Popup popup, Parameters parameters) { PushPopupAsync(popup, parameters); }

Task<PopupEndCode> WaitForHidePushPopup(Popup popup, Parameters parameters) {
    return AnswerOf(PushPopupAsync(popup, parameters));
}

Task<PopupEndCode> WaitForHidePushPopup(Popup popup, PopupController* instance, Parameters parameters) {
    return AnswerOf(PushPopupAsync(popup, instance, parameters));
}

PopupTask PushSystemAsync(System system, Parameters parameters) {
    return OpenPopup(PopupConfiguration(system, parameters));
}

Task<PopupEndCode> WaitForPopPushSystemAsync(System popup, Parameters parameters) {
    return AnswerOf(PushSystemAsync(popup, parameters));
}

Task<> Pop(bool restoreLast, TransitionType transitionType) {
    return Navigation().PopAsync(restoreLast, transitionType);
}

// The name has to equal the one that PageConfiguration gave the page, as the target is identified
// by it.
Task<> PopTo(Page toPage, bool restoreLast, TransitionType transitionType) {
    return Navigation().PopToAsync(EnumName(toPage), restoreLast, transitionType);
}

Task<> PopTo(Popup toPopup, bool restoreLast, TransitionType transitionType) {
    return Navigation().PopToAsync(EnumName(toPopup), restoreLast, transitionType);
}

bool IsTopMostView(Page page) { return Navigation().IsTopMostView(EnumName(page)); }
bool IsTopMostView(Popup popup) { return Navigation().IsTopMostView(EnumName(popup)); }
CanvasViewController* FindView(std::string_view viewName) { return Navigation().GetViewController(viewName); }
// Tells only whether the name belongs to the Page enum, not whether such a page is open.
bool IsPage(std::string_view viewName) { return TryParseEnum<Page>(viewName).has_value(); }
bool IsPopup(std::string_view viewName) { return TryParseEnum<Popup>(viewName).has_value(); }

Task<> TransitionActionAsync(TransitionType transitionType, std::function<void()> between,
                             std::function<void()> complete) {
    // The lambda may hold its callback by reference because the parameter lives in this
    // coroutine's frame until the await ends. Calling an empty std::function would throw, hence
    // the tests on both callbacks.
    co_await Navigation().InTransition(transitionType, [&between] {
        if (between) between();
        return Task<>();
    });
    if (complete) complete();
}

void LockBackKeyProcess(bool active) { Navigation().LockBackKey(active); }
void BackKey() { Navigation().ProcessBackKey(); }
void BeginNetworkProgress() { Navigation().BeginNetworkProgress(); }
void EndNetworkProgress() { Navigation().EndNetworkProgress(); }
void SetNetworkProgressImage(bool active) { Navigation().SetNetworkProgressImage(active); }
void SetLockTouch(bool active) { Navigation().LockTouch(active); }

Task<> WaitForHidePushAskAgainAsync(std::string title, std::string explain, std::function<void()> okEndCodeAction) {
    const Parameters alert{
        {"title", title}, {"explain", explain}, {"cancel", true}, {"ok", true}, {"active_last_view", false}};
    if (co_await WaitForHidePushPopup(Popup::Message, alert) == PopupEndCode::Ok && okEndCodeAction) okEndCodeAction();
}

Task<> WaitForHidePushLackCurrencyPopupAsync(std::string title, std::string explain,
                                             std::function<void()> okEndCodeAction) {
    const Parameters alert{{"title", title.empty() ? FromUI("SUI000173") : title},
                           {"explain", explain.empty() ? FromSystemMessage("SSE000006") : explain},
                           {"close", true},
                           {"ok", true}};
    // Any other answer ends the task here, including the Close that stands for a missing template,
    // so neither the action nor the shop follows.
    if (co_await WaitForHidePushPopup(Popup::Message, alert) != PopupEndCode::Ok) co_return;
    if (okEndCodeAction) okEndCodeAction();
    // Not awaited, so the task may end before the shop page is shown.
    PushPage(Page::Shop, {{"tab_index", ShopCurrencyTab}});
}

Task<> WaitForEquipmentSlotPopupAsync(bool pushEquipmentPage) {
    const Parameters alert{{"title", FromUI(NoticeTitle)},
                           {"explain", FromSystemMessage("SSE000001")},
                           {"ok", true},
                           {"other1", true},
                           {"other1_caption", FromUI("SUI000606")}};
    // With pushEquipmentPage false the dialog still has its extra button, but no page follows that
    // answer.
    if (co_await WaitForHidePushPopup(Popup::Message, alert) == PopupEndCode::Other1 && pushEquipmentPage)
        PushPage(Page::Equipment);
}

// Also the fallback of Open; being in the System layer, it skips the template check there. The
// answer is not passed on.
Task<> WaitForPopSystemPopupAsync(std::string explain) {
    return WaitForPopPushSystemAsync(
        System::Alert, {{"title", FromUI(NoticeTitle)}, {"explain", explain}, {"cancel", false}, {"ok", true}});
}

}  // namespace Lurewick::FlowNavigationHelper
