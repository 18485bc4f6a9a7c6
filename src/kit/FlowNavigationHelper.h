#pragma once

#include <functional>

#include "BaseFrame/Navigation/Configuration.h"
#include "BaseFrame/Views/ViewController.h"
#include "kit/Screens.h"

/// How the game opens and closes its screens. Every operation starts at once, so await it only to know when it is done.
/// Pushing a screen that has no template shows an alert that says so, and gives no controller and the answer Close.
namespace Lurewick::FlowNavigationHelper {

using PageTask = Task<Ref<PageController>>;
using PopupTask = Task<Ref<PopupController>>;

/// Makes the project's template system the source of the navigation's views.
void BindViewSpawner();

void ChangeScene(Scene scene, Parameters parameters = {}, TransitionType transitionType = TransitionType::None);
/// The page by its template, or as the given instance.
Configuration PageConfiguration(Page page, Parameters parameters = {},
                                TransitionType transitionType = TransitionType::None,
                                PageController* instance = nullptr);
PageTask PushRootPage(Page page, Parameters parameters = {}, TransitionType transitionType = TransitionType::None);
PageTask PushRootPage(Page page, PageController* instance, Parameters parameters,
                      TransitionType transitionType = TransitionType::None);
/// `pop` closes the present page instead of keeping it below.
PageTask PushPage(Page page, Parameters parameters = {}, bool pop = false,
                  TransitionType transitionType = TransitionType::None);
/// Replaces everything above the root.
PageTask ChangePage(Page page, Parameters parameters = {}, TransitionType transitionType = TransitionType::None);
PageTask GoBackHome(TransitionType transitionType = TransitionType::None);
Task<> PreloadPage(Page page);
/// What a push's "preload_key" takes.
std::string ToPageTemplateName(Page page);

/// Ends when the popup is shown.
PopupTask PushPopupAsync(Popup popup, Parameters parameters = {});
PopupTask PushPopupAsync(Popup popup, PopupController* instance, Parameters parameters);
void PushPopup(Popup popup, Parameters parameters = {});
/// Ends when the popup is popped, with its answer.
Task<PopupEndCode> WaitForHidePushPopup(Popup popup, Parameters parameters = {});
Task<PopupEndCode> WaitForHidePushPopup(Popup popup, PopupController* instance, Parameters parameters);
PopupTask PushSystemAsync(System system, Parameters parameters = {});
Task<PopupEndCode> WaitForPopPushSystemAsync(System popup, Parameters parameters = {});

/// `restoreLast` brings the view below back.
Task<> Pop(bool restoreLast = true, TransitionType transitionType = TransitionType::None);
Task<> PopTo(Page toPage, bool restoreLast = true, TransitionType transitionType = TransitionType::None);
Task<> PopTo(Popup toPopup, bool restoreLast = true, TransitionType transitionType = TransitionType::None);

bool IsTopMostView(Page page);
bool IsTopMostView(Popup popup);
CanvasViewController* FindView(std::string_view viewName);
/// The open Page, Popup or System view on the top branch; null when there is none, or it is no T.
template <class T, NamedEnum Screen>
T* GetViewController(Screen screen) {
    return dynamic_cast<T*>(FindView(EnumName(screen)));
}
bool IsPage(std::string_view viewName);
bool IsPopup(std::string_view viewName);

/// Runs `between` behind the transition, and `complete` after it.
Task<> TransitionActionAsync(TransitionType transitionType, std::function<void()> between,
                             std::function<void()> complete = {});
void LockBackKeyProcess(bool active);
void BackKey();
void BeginNetworkProgress();
void EndNetworkProgress();
void SetNetworkProgressImage(bool active);
void SetLockTouch(bool active);

// Ready-made dialogs. An action runs on Ok only.

Task<> WaitForHidePushAskAgainAsync(std::string title, std::string explain, std::function<void()> okEndCodeAction);
/// An empty text stands for the usual one. Ok leads on to the shop's currency tab.
Task<> WaitForHidePushLackCurrencyPopupAsync(std::string title = {}, std::string explain = {},
                                             std::function<void()> okEndCodeAction = {});
/// The gear inventory is full.
Task<> WaitForEquipmentSlotPopupAsync(bool pushEquipmentPage = true);
Task<> WaitForPopSystemPopupAsync(std::string explain);

}  // namespace Lurewick::FlowNavigationHelper
