#pragma once

#include <optional>
#include <string>
#include <vector>

#include "BaseFrame/Navigation/Parameters.h"
#include "engine/core/Enum.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"

namespace Engine {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace Engine

// The classes that every screen derives from. An override of any hook calls its base, usually first.
namespace BaseFrame {

class ViewControllerEffector;

/// A view with its sub views: the view controllers below it, which follow its push, pop, show and hide.
class ViewController : public Component {
    COMPONENT(ViewController);

public:
    void AddSubView(ViewController* view);

    void Push(Parameters parameters = {});
    void Pop();
    virtual void Show();
    virtual void Hide();
    Task<> ForegroundingAsync(std::string viewName);
    void Foregrounded(const std::string& viewName) { OnForeground(viewName); }
    void Background(const std::string& viewName);
    void ChangedLanguage();

    /// Cancelled at the next pop, or when the view is destroyed.
    CancellationToken Token() const { return _cts.Token(); }
    /// Owners for subscriptions and timers: `gold.Subscribe(UntilPopped(), ...)`. A covered page counts as hidden.
    Owner UntilPopped() const { return Token(); }
    Owner UntilHid() const { return _shown.Token(); }
    Observable<> OnPopAsObservable() const { return _onPopped; }
    Observable<> OnHideAsObservable() const { return _onHid; }

    /// Whether the parent's show and hide reach this view.
    bool isShowOnPushed = true;
    /// Set by a tab container that pushes and pops this view in its parent's place.
    bool isPushedByTabs = false;
    std::vector<Ref<ViewController>> SubViews;
    /// Another page covers this one.
    bool IsBackground = false;
    bool Pushed = false;

protected:
    void OnCreate() override;
    virtual void OnShow() {}
    virtual void OnShowed() {}
    virtual void OnHide() {}
    virtual void OnHid();
    virtual void OnPush(Parameters parameters) {}
    virtual void OnPop();
    /// These three reach pages only. The name is that of the view that left, or that came over this one.
    virtual Task<> OnForegroundingAsync(std::string viewName) { return {}; }
    virtual void OnForeground(const std::string& viewName) {}
    virtual void OnBackground(const std::string& viewName) {}
    virtual void OnLanguageChanged() {}

    void ShowSubViews(bool includeInactive);
    void HideSubViews(bool includeInactive);

private:
    void FindSubViews(const Transform& below);
    template <class Action>
    void ForEachSubView(Action action);

    CancellationSource _cts{this};
    CancellationSource _shown{this};
    Signal _onPopped, _onHid;
};

/// A view that is neither page, popup nor sub view, with nothing of its own; no screen of the game is one yet.
class DialogController : public ViewController {
    COMPONENT(DialogController);
};

/// With `ignoreManaged`, keeps its object and everything below it out of the sub views.
class ViewControllerElement : public Component {
    COMPONENT(ViewControllerElement);

public:
    bool ignoreManaged = false;
};

/// A view that the navigation stacks and drives.
class CanvasViewController : public ViewController {
    COMPONENT(CanvasViewController);

public:
    Task<> PrepareAsync(Parameters parameters) { return OnPrepareAsync(parameters); }
    /// Ends as cancelled when the view is popped meanwhile.
    Task<> ShowAsync();
    Task<> HideAsync();
    /// Without the effect, and without OnShowed or OnHide.
    void ForceShow();
    void ForceHide();
    Task<> CompleteTransitionAsync();
    void CompleteTransition() { OnTransitionComplete(); }
    /// Whether what the view plays once it has come in, such as a count of rewards, is still going on.
    bool IsEntering() const { return _entrances > 0; }

    /// Its place among the popups of its branch. What is drawn on top follows the navigation's groups.
    void SetSortingOrder(int order) { _sortingOrder = order; }
    int GetSortingOrder() const { return _sortingOrder; }

    bool IsActiveBackKey() const { return _activatedBackKey; }
    void SetActiveBackKey(bool active) { _activatedBackKey = active; }
    void BackKey() { OnBackKey(); }

    /// For a popup that must be answered while a transition or the network guard is up, as system popups are.
    bool isAboveTransitions = false;

protected:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnPop() override;
    /// Awaited before the push: the place to load data.
    virtual Task<> OnPrepareAsync(Parameters parameters) { return {}; }
    virtual void OnTransitionComplete() {}
    virtual Task<> OnTransitionCompleteAsync() { return {}; }
    /// Pops the top view.
    virtual void OnBackKey();

    /// The one with the id "effector", or else the one on this object.
    Ref<ViewControllerEffector> _effector;

private:
    int _sortingOrder = 0;
    bool _activatedBackKey = true;
    int _entrances = 0;
};

/// The base of an add-on component that is to hear of a page's or popup's push and pop. The navigation does not tell
/// it; whoever adds one to a view does, and by default it does nothing.
class CanvasViewControllerExtension : public Component {
    COMPONENT(CanvasViewControllerExtension);

public:
    virtual void OnPush(CanvasViewController* canvasViewController) {}
    virtual void OnPop(CanvasViewController* canvasViewController) {}
};

/// A full screen. Its child "Background", if it has one, is active while it is shown.
class PageController : public CanvasViewController {
    COMPONENT(PageController);

public:
    /// The title that the menu bar shows.
    virtual std::string GetNavigationName() { return {}; }
    void ShowBackground(bool active);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnHid() override;

private:
    Ref<Transform> _pageBackground;
};

NAMED_ENUM(PopupEndCode, Close, Ok, Cancel, Other1);

/// A popup with an answer. Its close button, and a button on its child "Bg", call OnClickClose.
class PopupController : public CanvasViewController {
    COMPONENT(PopupController);

public:
    void SetResult(PopupEndCode endCode) { _endCode = endCode; }
    PopupEndCode Result() const { return _endCode; }
    /// Ends inside the next pop, with Close unless a result was set; as cancelled if the popup is destroyed first.
    Task<PopupEndCode> WaitForPopAsync();
    /// Records the answer and pops the top view.
    Task<> CloseWith(PopupEndCode endCode, bool restoreLast = true);

protected:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnPop() override;
    /// Pops the top view.
    virtual void OnClickClose();

    Ref<Button> _closeButton;

private:
    PopupEndCode _endCode = PopupEndCode::Close;
    std::optional<CompletionSource<PopupEndCode>> _result;
};

/// A part of a view. It stays active, and is shown and hidden through its canvas group.
class SubViewController : public ViewController {
    COMPONENT(SubViewController);

public:
    void Show() override;
    void Hide() override;
    void PushAndShow(Parameters parameters = {});
    void PopAndHide();

    bool Activated = false;
    /// Both are set once the object has been active.
    Ref<CanvasGroup> canvasGroup;
    Ref<RectTransform> rectangle;

protected:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnPop() override;

private:
    void ApplyVisibility();
};

/// Names a tab of a TabViewController: a value of any enumeration, or `TabId(3)`.
struct TabId {
    explicit TabId(int value) : Value(value) {}
    template <class E>
        requires std::is_enum_v<E>
    TabId(E value) : Value(static_cast<int>(value)) {}

    template <class E>
    E As() const {
        return static_cast<E>(Value);
    }
    bool operator==(const TabId&) const = default;

    int Value;
};

/// The content of a tab. A TabViewController reports by id, the other containers by index.
class TabSheetController : public SubViewController {
    COMPONENT(TabSheetController);

public:
    virtual void OnChangedTab(int index) {}
    virtual void OnRefreshTab(int index) {}
    virtual void OnChangedTab(TabId id) {}
    virtual void OnRefreshTab(TabId id) {}
    void ChangedTab(TabId id) { OnChangedTab(id); }
    void RefreshTab(TabId id) { OnRefreshTab(id); }
};

}  // namespace BaseFrame
