/*
 * Carries push, pop, show, hide and language changes from a view to its sub views, and runs a hook
 * at each step. A view collects its sub views when it is created, and renews its tokens when it is
 * hidden or popped, which ends the work bound to them. Views that the navigation stacks await an
 * effect between their hooks, pages add a background, and popups hand an answer to whoever waits
 * for the pop. Sub views remember whether they are shown and change only their canvas group.
 */
#include "BaseFrame/Views/ViewController.h"

#include "BaseFrame/Navigation/TreeNavigation.h"
#include "BaseFrame/Utility/EngineExtension.h"
#include "BaseFrame/Views/ViewControllerEffector.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Button.h"

namespace BaseFrame {

DESCRIBE(ViewControllerElement, Component) { BIND(ignoreManaged); }
DESCRIBE(ViewController, Component) { BIND(isShowOnPushed); }
DESCRIBE(DialogController, ViewController) {}

void ViewController::OnCreate() { FindSubViews(*GetTransform()); }

// The search stops at the first view on each path, because that view collects what lies below it.
// If A holds a plain object with B, and B holds C, then A lists B and B lists C.
void ViewController::FindSubViews(const Transform& below) {
    for (const Transform* child : below.Children()) {
        if (const auto* element = child->GetComponent<ViewControllerElement>(); element && element->ignoreManaged)
            continue;
        auto* view = child->GetComponent<ViewController>();
        if (!view) {
            FindSubViews(*child);
        } else if (!dynamic_cast<CanvasViewController*>(view)) {
            // A popup that a page carries is driven by the navigation alone.
            AddSubView(view);
        }
    }
}

void ViewController::AddSubView(ViewController* view) {
    // A view listed twice would get every push and pop twice.
    if (std::ranges::find(SubViews, view, &Ref<ViewController>::Get) == SubViews.end()) SubViews.emplace_back(view);
}

/// A hook may add sub views or destroy them.
template <class Action>
void ViewController::ForEachSubView(Action action) {
    // The index and the size read anew each round stay valid when a hook makes the vector grow,
    // and a view added that way is visited in the same pass.
    for (std::size_t i = 0; i < SubViews.size(); ++i) {
        if (ViewController* view = SubViews[i]) action(*view);
    }
}

void ViewController::Push(Parameters parameters) {
    IsBackground = false;
    OnPush(parameters);
    ForEachSubView([&](ViewController& view) {
        if (view.IsActiveSelf() && !view.isPushedByTabs) view.Push(parameters);
    });
}

void ViewController::Pop() {
    ForEachSubView([](ViewController& view) {
        // Unlike the push, the pop does not ask whether the view is active, so one that was
        // switched off after its push is still popped. Sub views go first, while this view's own
        // token is still live.
        if (!view.isPushedByTabs) RunGuarded("popping a sub view", [&view] { view.Pop(); });
    });
    OnPop();
}

void ViewController::ShowSubViews(bool includeInactive) {
    ForEachSubView([=](ViewController& view) {
        if (view.isShowOnPushed && (includeInactive || view.IsActiveSelf())) view.Show();
    });
}

void ViewController::HideSubViews(bool includeInactive) {
    ForEachSubView([=](ViewController& view) {
        if (view.isShowOnPushed && (includeInactive || view.IsActiveSelf())) view.Hide();
    });
}

void ViewController::Show() {
    OnShow();
    ShowSubViews(false);
    OnShowed();
}

void ViewController::Hide() {
    OnHide();
    HideSubViews(false);
    OnHid();
}

void ViewController::OnHid() {
    // The signal comes before the renewal, so that listeners bound to UntilHid still hear this
    // hide. OnPop keeps the same order for UntilPopped.
    _onHid.Emit();
    _shown.Renew(this);
}

void ViewController::OnPop() {
    _onPopped.Emit();
    _cts.Renew(this);
}

Task<> ViewController::ForegroundingAsync(std::string viewName) {
    IsBackground = false;
    return OnForegroundingAsync(std::move(viewName));
}

void ViewController::Background(const std::string& viewName) {
    IsBackground = true;
    OnBackground(viewName);
}

void ViewController::ChangedLanguage() {
    OnLanguageChanged();
    ForEachSubView([](ViewController& view) { view.ChangedLanguage(); });
}

DESCRIBE(CanvasViewController, ViewController) {
    BIND(isAboveTransitions, _activatedBackKey);
    BIND_OPTIONAL(_effector);
}

void CanvasViewController::OnCreate() {
    ViewController::OnCreate();
    if (!_effector) _effector = GetComponent<ViewControllerEffector>();
}

Task<> CanvasViewController::ShowAsync() {
    // Taken before any hook runs. If OnShow pops the view, the token is renewed, and one read
    // later would let the effect play for a view that has gone.
    const CancellationToken pushed = Token();
    OnShow();
    ShowSubViews(true);
    if (_effector) co_await _effector->ShowAsync(pushed);
    OnShowed();
}

Task<> CanvasViewController::CompleteTransitionAsync() {
    // A count, because runs may overlap: with two under way, the end of the first leaves 1 and
    // IsEntering stays true. The destructor lowers it after an exception or a cancellation too.
    ++_entrances;
    const struct Ended {
        int& entrances;
        ~Ended() { --entrances; }
    } ended{_entrances};
    co_await OnTransitionCompleteAsync();
}

Task<> CanvasViewController::HideAsync() {
    OnHide();
    HideSubViews(true);
    if (_effector) co_await _effector->HideAsync(Token());
    OnHid();
}

void CanvasViewController::ForceShow() {
    ShowSubViews(true);
    OnShow();
    if (_effector) _effector->ForceShow();
}

void CanvasViewController::ForceHide() {
    if (_effector) _effector->ForceHide();
    // OnHid runs even without the effect, so that work bound to UntilHid ends and a page switches
    // its background off.
    OnHid();
    HideSubViews(true);
}

void CanvasViewController::OnPush(Parameters parameters) {
    ViewController::OnPush(parameters);
    Pushed = true;
}

void CanvasViewController::OnPop() {
    ViewController::OnPop();
    // A view popped without HideAsync would otherwise keep its alpha.
    if (_effector && _effector->IsActiveInHierarchy()) _effector->ForceHide();
    // Cleared last, so listeners to the pop still find the view marked as pushed.
    Pushed = false;
}

void CanvasViewController::OnBackKey() { TreeNavigation::Instance().PopAsync(); }

DESCRIBE(CanvasViewControllerExtension, Component) {}

DESCRIBE(PageController, CanvasViewController) {}

void PageController::OnCreate() {
    CanvasViewController::OnCreate();
    _pageBackground = GetTransform()->Find("Background");
    ShowBackground(false);
}

void PageController::ShowBackground(bool active) { SetActiveSafe(_pageBackground, active); }

void PageController::OnShow() {
    CanvasViewController::OnShow();
    ShowBackground(true);
}

// The background goes here and not in OnHide, so that it stays while the hiding effect plays.
void PageController::OnHid() {
    CanvasViewController::OnHid();
    ShowBackground(false);
}

DESCRIBE(PopupController, CanvasViewController) {
    BIND_OPTIONAL(_closeButton);
    HANDLERS(OnClickClose);
}

void PopupController::OnCreate() {
    CanvasViewController::OnCreate();
    const Transform* backdrop = GetTransform()->Find("Bg");
    // Either button may be missing. Both go through the virtual OnClickClose, so an override
    // covers the two.
    for (const Button* button : {_closeButton.Get(), backdrop ? backdrop->GetComponent<Button>() : nullptr}) {
        if (button) button->OnClick.Subscribe(this, [this] { OnClickClose(); });
    }
}

void PopupController::OnClickClose() { TreeNavigation::Instance().PopAsync(); }

Task<> PopupController::CloseWith(PopupEndCode endCode, bool restoreLast) {
    // The answer must be in place before the pop, which delivers it. A push sets it back to Close,
    // so an answer given before the push is lost.
    SetResult(endCode);
    return TreeNavigation::Instance().PopAsync(restoreLast);
}

Task<PopupEndCode> PopupController::WaitForPopAsync() {
    if (!_result) _result.emplace(this);
    return _result->GetTask();
}

void PopupController::OnPush(Parameters parameters) {
    CanvasViewController::OnPush(parameters);
    _endCode = PopupEndCode::Close;
}

void PopupController::OnPop() {
    CanvasViewController::OnPop();
    // The source is taken out first, because the waiting code continues inside Complete and may
    // wait for the next pop, which needs a new source.
    if (const auto result = std::exchange(_result, std::nullopt)) result->Complete(_endCode);
}

DESCRIBE(SubViewController, ViewController) {}

void SubViewController::OnCreate() {
    ViewController::OnCreate();
    ApplyVisibility();
}

void SubViewController::ApplyVisibility() {
    // Show can reach a sub view whose object has not been active yet, before OnCreate, so the
    // group is fetched on demand.
    if (!canvasGroup) canvasGroup = GetOrAddComponent<CanvasGroup>();
    rectangle = RectTransform::Of(this);
    canvasGroup->SetAlpha(Activated ? 1 : 0);
    canvasGroup->SetBlocksRaycasts(Activated);
}

void SubViewController::Show() {
    // A repeated Show does nothing, and neither does a Hide before the first Show. The flag
    // changes before the hooks run, so a hook that calls Show again returns here.
    if (std::exchange(Activated, true)) return;
    ApplyVisibility();
    ViewController::Show();
}

void SubViewController::Hide() {
    if (!std::exchange(Activated, false)) return;
    ApplyVisibility();
    ViewController::Hide();
}

void SubViewController::OnPush(Parameters parameters) {
    ViewController::OnPush(parameters);
    Pushed = true;
}

void SubViewController::OnPop() {
    ViewController::OnPop();
    Pushed = false;
}

void SubViewController::PushAndShow(Parameters parameters) {
    Push(parameters);
    Show();
}

void SubViewController::PopAndHide() {
    // The reverse of PushAndShow: the hide hooks run before the pop renews the token.
    Hide();
    Pop();
}

DESCRIBE(TabSheetController, SubViewController) {}

}  // namespace BaseFrame
