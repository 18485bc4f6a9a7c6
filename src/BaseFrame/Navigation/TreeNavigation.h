#pragma once

#include <functional>
#include <map>

#include "BaseFrame/Navigation/ViewTree.h"
#include "BaseFrame/Utility/Singleton.h"
#include "BaseFrame/Views/ViewController.h"

namespace BaseFrame {

class BlurEffector;
class SceneController;
class TransitionController;

struct ViewEvent {
    std::string Name;
    Ref<CanvasViewController> View;
};

/// The application's one navigator. It keeps the open views as a tree in which each page has a branch and popups are
/// leaves, runs their steps in a fixed order, and covers every change with a transition.
///
/// An operation that fails or is cancelled ends its transition and withdraws the view that it was opening. A view's
/// hooks, and whoever awaits a popup, may start other operations at once.
class TreeNavigation : public ComponentSingleton<TreeNavigation> {
    COMPONENT(TreeNavigation);

public:
    using ViewTask = Task<Ref<CanvasViewController>>;

    /// Opens the page's branch, or reuses it. `pop` closes the present branch instead of hiding it.
    ViewTask PushBranchAsync(Configuration configuration, bool pop = false);
    ViewTask PushRootAsync(Configuration configuration);
    /// Closes every branch but the root, and opens the page's.
    ViewTask ChangeBranch(Configuration configuration);
    ViewTask GoBackRoot(TransitionType transitionType = TransitionType::None);
    ViewTask PushLeafAsync(Configuration configuration);
    /// `restoreLast` brings the view below back.
    Task<> PopAsync(bool restoreLast = true, TransitionType transitionType = TransitionType::None);
    /// Does nothing unless such a view lies below the top one.
    Task<> PopToAsync(std::string toViewName, bool restoreLast = true,
                      TransitionType transitionType = TransitionType::None);
    Task<> PreloadAsync(std::string templateName, ContentLayer layer);
    void ReleaseAllView();
    /// Moves the top popup out from above the blur, and turns that off.
    void TryCleanUpLatestPopup();

    /// Searches the top branch only.
    template <class T = CanvasViewController>
    T* GetViewController(std::string_view viewName) const {
        return dynamic_cast<T*>(FindOnTopBranch(viewName));
    }
    bool IsTopMostView(std::string_view viewName) const { return _tree.TopView() && GetTopMostViewName() == viewName; }
    std::string GetTopMostViewName() const { return _tree.GetTopViewName(); }
    const ViewTree& Tree() const { return _tree; }
    void ChangedLanguage();

    /// Transitions nest: touches and the back key come back when the last one ends.
    Task<> BeginTransitionAsync(TransitionType type);
    Task<> EndTransitionAsync(TransitionType type);
    /// Runs the change between the two halves, and the second half however it ends.
    Task<> InTransition(TransitionType type, std::function<Task<>()> change);
    bool IsInTransition() const { return _transitionLockCount > 0; }
    /// Whether the touch lock is up, or the guard of a wait for the network.
    bool IsTouchLocked() const { return transitionLockObject && transitionLockObject->IsActiveInHierarchy(); }
    bool IsWaitingForNetwork() const {
        return networkProgressGuardObject && networkProgressGuardObject->IsActiveInHierarchy();
    }
    /// These two last until the next transition ends.
    void LockTouch(bool active);
    void LockBackKey(bool active) { _isAbleBackKeyProcess = active; }
    void ProcessBackKey();

    Task<> ChangeSceneAsync(Configuration sceneConfig);
    /// Null when no root of the scene has a controller.
    Task<Ref<SceneController>> LoadScene(Configuration configuration, SceneLoadMode mode = SceneLoadMode::Single);

    /// The hard indicator shows its guard and spinner at once, and overrules the lazy one. Neither is counted.
    void BeginNetworkProgress();
    void EndNetworkProgress();
    /// The guard at once, the spinner after a second.
    void BeginLazyNetworkProgress();
    void EndLazyNetworkProgress();
    void SetNetworkProgressImage(bool active);

    /// For the bars, above the pages and below the blur.
    Transform* UpperViewGroup() const { return upperViewGroup; }
    /// For overlays above the popups.
    Transform* IndependenceViewGroup() const { return independenceViewGroup; }

    /// How views are made from templates and given back; set once by the application.
    std::function<ViewTask(const std::string& templateName, Transform* parent)> SpawnAsync;
    std::function<void(Transform* view)> Despawn;
    /// For callers that would rather not push what cannot be spawned.
    std::function<bool(const std::string& templateName)> HasTemplate = [](const std::string&) { return true; };
    std::shared_ptr<ILoadingStepper> LoadingStepper;

    /// In the order of a push: before the view's own push, after it, and once it is shown.
    Subject<ViewEvent> Push, Pushed, Showed;
    /// A page came back from behind another.
    Subject<ViewEvent> Foreground;
    Subject<std::string> Popped;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    /// Puts a view on the tree and shows it, behind the transition.
    using Opening = std::function<Task<ViewDescriptionPtr>()>;

    ViewTask Open(TransitionType type, Opening opening);
    Task<ViewDescriptionPtr> OpenLeaf(Configuration configuration);
    Task<ViewDescriptionPtr> OpenBranch(Configuration configuration, bool pop);
    Task<ViewDescriptionPtr> ReplaceBranches(Configuration configuration);
    Task<> OpenSceneRoot(Configuration configuration);
    Task<> ReturnToRoot();
    Task<> PopViews(std::optional<std::string> toViewName, bool restoreLast);
    Task<Ref<SceneController>> ReplaceScene(Configuration sceneConfig);

    Task<> PreloadNextPage(Parameters parameters);
    Task<BranchPtr> FindOrCreateBranch(Configuration configuration);
    Task<ViewDescriptionPtr> CreateViewDescAsync(Configuration configuration);
    ViewTask SpawnViewAsync(std::string templateName, ContentLayer layer);
    Task<> PrepareAndShow(ViewDescriptionPtr description, Parameters parameters, std::function<void()> onPrepared);
    Task<> PushAndShowView(ViewDescriptionPtr description, Parameters parameters);
    void Withdraw(const ViewDescriptionPtr& description, bool wasPrepared);
    Task<> RestoreToForegroundAsync(std::string fromViewName, BranchPtr branch, bool changedBranch);
    void RaiseAboveBlur(const ViewDescriptionPtr& top);

    void ReleaseViewDesc(const ViewDescriptionPtr& description);
    void PopAllLeaf(const BranchPtr& branch);
    void PopBranch(const BranchPtr& branch);
    void HideBranch(const BranchPtr& branch);
    void TrySetTopmostPopup(ContentLayer layer);
    BranchPtr CloseAllButRootAndTop();
    Transform* GetLayerTransform(ContentLayer layer) const;
    CanvasViewController* FindOnTopBranch(std::string_view viewName) const;

    Task<> SetCovered(TransitionType type, bool covered);
    void SetTransitionCount(int count);
    void ShowNetworkProgress(bool guard, bool spinner);

    Ref<Transform> defaultViewGroup, upperViewGroup, popupViewGroup, independenceViewGroup, systemViewGroup;
    Ref<BlurEffector> popupBlurEffector;
    Ref<GameObject> networkProgressGuardObject, networkProgressImageObject, transitionLockObject;
    Ref<TransitionController> blind, pageTransition, mcTransitionController, entryTransitionController;
    int renderOrderSpace = 5;

    ViewTree _tree;
    /// Ends when all views are released, and with it whatever was being opened.
    CancellationSource _treeLife{this};
    std::map<std::string, Ref<CanvasViewController>> _preloadedViewControllers;
    std::string _lastSceneName;
    int _sceneChanges = 0;
    TransitionType _sceneTransition = TransitionType::None;
    int _transitionLockCount = 0;
    /// True while the back key is ignored.
    bool _isAbleBackKeyProcess = false;
    bool _isHardWorkingNetworkProgress = false;
    Subscription _lazySpinner;
};

}  // namespace BaseFrame
