/*
 * Opens, closes and restores views on a tree of branches, where the first view of a branch is its
 * page and the later ones are leaves over it. A push records the view on top, enters a transition
 * and runs a private coroutine that creates the view, puts it on `_tree` and hands it to
 * PrepareAndShow. Closing takes a view off the tree first, and then ReleaseViewDesc runs its hooks
 * and gives it back. Waits and hooks let other operations change `_tree`, so the code after them
 * reads it again or checks `IsReleased`. Cancelling `_treeLife` stops openings when the whole tree
 * is released.
 */
#include "BaseFrame/Navigation/TreeNavigation.h"

#include <ranges>

#include "BaseFrame/Navigation/TransitionController.h"
#include "BaseFrame/UI/Images.h"
#include "BaseFrame/Utility/EngineExtension.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Runtime.h"

namespace BaseFrame {
namespace {

// Tells an opened view which view was on top when it was requested. ChangeSceneAsync writes the
// same key as a literal, so the two must stay equal.
constexpr const char* FromViewKey = "from_view";

void FillParent(Transform& transform) {
    if (auto* rect = RectTransform::Of(&transform)) {
        rect->SetAnchors(Vector2(0), Vector2(1));
        rect->SetOffsets(Vector2(0), Vector2(0));
    } else {
        transform.SetLocalPosition(Vector3(0));
    }
    transform.SetLocalScale(Vector3(1));
}

// The parent is set first, because a sibling position counts within one parent. A view that is
// already in the group still moves to its end.
void MoveToEndOf(Transform* group, const Component& view) {
    view.GetTransform()->SetParent(group);
    view.GetTransform()->SetAsLastSibling();
}

/// After a wait: the operation is over if its view has left the tree meanwhile.
void CancelIfReleased(const ViewDescriptionPtr& description) {
    if (description->IsReleased) throw OperationCancelled();
}

void ActivateAndForceShow(const ViewDescriptionPtr& description) {
    if (description->IsReleased) return;
    description->View->SetActive(true);
    description->View->ForceShow();
}

}  // namespace

DESCRIBE(TreeNavigation, ComponentSingletonBase) {
    BIND(defaultViewGroup, upperViewGroup, popupViewGroup, independenceViewGroup, systemViewGroup, popupBlurEffector);
    BIND(networkProgressGuardObject, networkProgressImageObject, transitionLockObject, renderOrderSpace);
    BIND(blind, pageTransition, mcTransitionController, entryTransitionController);
}

void TreeNavigation::OnCreate() {
    ComponentSingleton::OnCreate();
    GetGameObject()->SetName("HybridNavigation");
    LockTouch(false);
    ShowNetworkProgress(false, false);
}

// The name of the top view is read now, because the top may change before the leaf opens. If the
// top page itself has the requested name, nothing is opened and that page is returned, even from
// under a popup. The lambda and the coroutine hold their own copies of the configuration, since
// they can outlive this call.
TreeNavigation::ViewTask TreeNavigation::PushLeafAsync(Configuration configuration) {
    configuration.Parameters.Set(FromViewKey, GetTopMostViewName());
    if (_tree.TopBranch && _tree.TopBranch->Name == configuration.Name)
        return CompletedTask(_tree.TopBranch->Views.front()->View);
    return Open(configuration.TransitionType, [this, configuration] { return OpenLeaf(configuration); });
}

// For the page that is already on top this returns the tree's top view, which may be a popup over
// that page, and `pop` has no effect.
TreeNavigation::ViewTask TreeNavigation::PushBranchAsync(Configuration configuration, bool pop) {
    configuration.Parameters.Set(FromViewKey, GetTopMostViewName());
    if (_tree.TopBranch && _tree.TopBranch->Name == configuration.Name) return CompletedTask(_tree.TopView()->View);
    return Open(configuration.TransitionType, [this, configuration, pop] { return OpenBranch(configuration, pop); });
}

// The page becomes the root only after it has been shown. If its branch was closed by then, the
// old root stays.
TreeNavigation::ViewTask TreeNavigation::PushRootAsync(Configuration configuration) {
    const auto view = co_await PushBranchAsync(configuration);
    if (const auto branch = _tree.FindBranch(configuration.Name)) _tree.Root = branch;
    co_return view;
}

TreeNavigation::ViewTask TreeNavigation::ChangeBranch(Configuration configuration) {
    configuration.Parameters.Set(FromViewKey, GetTopMostViewName());
    return Open(configuration.TransitionType, [this, configuration] { return ReplaceBranches(configuration); });
}

// The token is taken before the first wait. An opening that was requested before ReleaseAllView
// therefore fails once the cover is up, instead of adding its view to the emptied tree.
TreeNavigation::ViewTask TreeNavigation::Open(TransitionType type, Opening opening) {
    const CancellationToken tree = _treeLife.Token();
    tree.ThrowIfCancellationRequested();
    Task<ViewDescriptionPtr> opened;
    co_await InTransition(type, [&]() -> Task<> {
        tree.ThrowIfCancellationRequested();
        return opened = opening();
    });
    // InTransition rethrows a failure of `opening`, so a result is there whenever this is reached.
    const ViewDescriptionPtr description = opened.Result();
    if (!description->IsReleased) description->View->CompleteTransitionAsync();
    // The hook above is started but not awaited, and it may close the view, so the check is
    // repeated.
    if (!description->IsReleased) description->View->CompleteTransition();
    co_return description->View;
}

Task<ViewDescriptionPtr> TreeNavigation::OpenLeaf(Configuration configuration) {
    if (!_tree.TopBranch) throw std::logic_error("No page is open for " + configuration.Name);
    const auto leaf = co_await CreateViewDescAsync(configuration);
    // The top is read again after the spawn: the leaf joins whichever page is on top now, and is
    // given back if there is none.
    const BranchPtr branch = _tree.TopBranch;
    if (!branch) {
        ReleaseViewDesc(leaf);
        throw OperationCancelled();
    }
    // The leaf joins the branch before it is prepared, so that closing the branch meanwhile also
    // releases the leaf and PrepareAndShow can notice.
    branch->Views.push_back(leaf);
    co_await PrepareAndShow(leaf, configuration.Parameters, [&] {
        const auto isOpenPopup = [](const auto& view) {
            return view->Layer == ContentLayer::Popup && view->View->IsActiveSelf();
        };
        // The leaf is already active and on the branch, so it counts itself. With one active popup
        // below it and the default spacing of 5, a new popup gets the order 2 * 5 = 10.
        if (configuration.AutoSorting)
            leaf->View->SetSortingOrder(static_cast<int>(std::ranges::count_if(branch->Views, isOpenPopup)) *
                                        renderOrderSpace);
        TrySetTopmostPopup(leaf->Layer);
    });
    co_return leaf;
}

Task<ViewDescriptionPtr> TreeNavigation::OpenBranch(Configuration configuration, bool pop) {
    co_await PreloadNextPage(configuration.Parameters);
    const BranchPtr branch = co_await FindOrCreateBranch(configuration);
    const auto page = branch->Views.front();
    // This must be asked before the branch is put on the tree below, after which a new branch
    // could not be told from a reused one.
    const bool existed = _tree.FindBranch(branch->Name) == branch;
    const BranchPtr old = _tree.TopBranch;
    if (branch == old) throw OperationCancelled();  // a second push of the page got there first

    // Works on the view that is on top, so it has to run before the tree gets its new top.
    TryCleanUpLatestPopup();
    _tree.ForgetInHistory(branch->Name);
    _tree.Open(branch);
    // The old page is hidden or closed only once the new one is prepared. If preparing fails, the
    // old page is still active, and Withdraw can return to it without a full restore.
    co_await PrepareAndShow(page, configuration.Parameters, [&] {
        if (existed) {
            // A reused page starts afresh: its leaves are closed, and it gets a Pop before
            // PushAndShowView pushes it again.
            PopAllLeaf(branch);
            page->View->GetTransform()->SetAsLastSibling();
            page->View->Pop();
        }
        // PopBranch empties the view list of a branch that it closes, so an old branch that was
        // closed during the wait needs nothing more.
        if (!old || old->Views.empty()) return;
        if (pop) {
            // PopBranch keeps the root and merely hides it, so the history has to be told
            // separately.
            if (old == _tree.Root) _tree.ForgetInHistory(old->Name);
            return PopBranch(old);
        }
        old->Views.front()->View->Background(branch->Name);
        HideBranch(old);
    });
    co_return page;
}

// Hands back the branch that was on top, still open, so that the caller can keep it in sight and
// close it later. It may be null or the root itself.
BranchPtr TreeNavigation::CloseAllButRootAndTop() {
    if (!_tree.Root) throw std::logic_error("The navigation has no root page");
    TryCleanUpLatestPopup();
    const BranchPtr root = _tree.Root, old = _tree.TopBranch;
    for (const BranchPtr& branch : _tree.KeepOnlyRoot()) {
        if (branch != old) PopBranch(branch);
    }
    PopAllLeaf(root);
    return old;
}

Task<ViewDescriptionPtr> TreeNavigation::ReplaceBranches(Configuration configuration) {
    co_await PreloadNextPage(configuration.Parameters);
    if (!_tree.Root) throw std::logic_error("The navigation has no root page");
    // The root's own name reuses its page. Another name gets a new view, even if a page of that
    // name is on top now.
    const bool toRoot = configuration.Name == _tree.Root->Name;
    const auto page = toRoot ? _tree.Root->Views.front() : co_await CreateViewDescAsync(configuration);

    // The old page stays in sight until the new one is shown.
    const BranchPtr old = CloseAllButRootAndTop();
    // Runs whether the new page was shown or failed. A branch that is still, or again, on top
    // stays open, as when the root was on top and is also the target. If the root lies under a new
    // page, PopBranch closes its leaves and hides it.
    const Finally closeOld([&] {
        if (old && old != _tree.TopBranch) PopBranch(old);
    });
    if (!toRoot) _tree.Open(std::make_shared<Branch>(Branch{page->Name, {page}}));
    co_await PrepareAndShow(page, configuration.Parameters, [&] {
        page->View->GetTransform()->SetAsLastSibling();
        if (toRoot) page->View->Pop();
    });
    co_return page;
}

// Called within the transition of a scene change. Unlike in Open, the completion hooks therefore
// run while the cover is still up.
Task<> TreeNavigation::OpenSceneRoot(Configuration configuration) {
    const BranchPtr root = co_await FindOrCreateBranch(configuration);
    const auto page = root->Views.front();
    // Twice, so that one page can replace the root and still come back to it.
    _tree.Open(root);
    _tree.Open(root);
    _tree.Root = root;
    co_await PrepareAndShow(page, configuration.Parameters, [] {});
    page->View->CompleteTransitionAsync();
    if (!page->IsReleased) page->View->CompleteTransition();
}

Task<> TreeNavigation::PreloadNextPage(Parameters parameters) {
    const auto next = parameters.GetValue<std::string>("preload_key");
    return next.empty() ? Task<>() : PreloadAsync(next, ContentLayer::Page);
}

// SpawnViewAsync takes a view that was preloaded earlier out of the map, so a repeated preload
// stores the same view again. Only when two preloads of a template overlap do both spawn, and then
// the one that finishes last despawns the other's view.
Task<> TreeNavigation::PreloadAsync(std::string templateName, ContentLayer layer) {
    const auto view = co_await SpawnViewAsync(templateName, layer);
    view->SetActive(false);
    if (const auto earlier = std::exchange(_preloadedViewControllers[templateName], view))
        Despawn(earlier->GetTransform());
}

/// A new branch is not on the tree yet.
Task<BranchPtr> TreeNavigation::FindOrCreateBranch(Configuration configuration) {
    if (const auto branch = _tree.FindBranch(configuration.Name)) co_return branch;
    const auto page = co_await CreateViewDescAsync(configuration);
    // Another push of this name may have put its branch on the tree during the spawn. That branch
    // wins, and the surplus view is despawned unless it is an instance that the caller supplied.
    if (const auto madeMeanwhile = _tree.FindBranch(configuration.Name)) {
        if (!page->IsFromInstance) Despawn(page->View->GetTransform());
        co_return madeMeanwhile;
    }
    co_return std::make_shared<Branch>(Branch{page->Name, {page}});
}

Task<ViewDescriptionPtr> TreeNavigation::CreateViewDescAsync(Configuration configuration) {
    const auto description = std::make_shared<ViewDescription>(
        ViewDescription{configuration.Layer, configuration.Name, configuration.Instance});
    description->IsFromInstance = configuration.Instance != nullptr;
    if (description->IsFromInstance) {
        // Must be noted before the view moves to its layer, because ReleaseViewDesc returns an
        // instance to this parent.
        description->Home = description->View->GetTransform()->Parent();
    } else {
        description->View = co_await SpawnViewAsync(configuration.TemplateName, configuration.Layer);
    }
    CanvasViewController& view = *description->View;
    // The layer is corrected before it is used to choose the group, and later checks for popups
    // see the corrected one.
    if (view.isAboveTransitions) description->Layer = ContentLayer::System;
    MoveToEndOf(GetLayerTransform(description->Layer), view);
    FillParent(*view.GetTransform());
    view.SetActive(true);
    co_return description;
}

TreeNavigation::ViewTask TreeNavigation::SpawnViewAsync(std::string templateName, ContentLayer layer) {
    Transform* group = GetLayerTransform(layer);
    // Extracting removes the entry, so a preloaded view is handed out once. An entry whose view is
    // gone is dropped, and a new view is spawned.
    if (const auto preloaded = _preloadedViewControllers.extract(templateName); preloaded && preloaded.mapped())
        co_return preloaded.mapped();
    if (!SpawnAsync || !Despawn) throw std::logic_error("The navigation has not been given a way to spawn views");
    const CancellationToken tree = _treeLife.Token();
    const auto view = co_await SpawnAsync(templateName, group);
    // All views were released during the spawn, so this one has no tree to join and is given back
    // before the cancellation is thrown.
    if (tree.IsCancellationRequested()) Despawn(view->GetTransform());
    tree.ThrowIfCancellationRequested();
    co_return view;
}

Task<> TreeNavigation::PrepareAndShow(ViewDescriptionPtr description, Parameters parameters,
                                      std::function<void()> onPrepared) {
    bool prepared = false;
    try {
        co_await description->View->PrepareAsync(parameters);
        CancelIfReleased(description);
        description->View->SetActive(true);
        // Set before `onPrepared`, which may hide or close the old page. From then on Withdraw
        // cannot count on that page still showing.
        prepared = true;
        onPrepared();
        co_await PushAndShowView(description, parameters);
    } catch (...) {
        if (!description->IsReleased) RunGuarded("withdrawing a view", [&] { Withdraw(description, prepared); });
        throw;
    }
}

Task<> TreeNavigation::PushAndShowView(ViewDescriptionPtr description, Parameters parameters) {
    const ViewEvent event{description->Name, description->View};
    // The check is made here and again after the push, because `onPrepared`, the subscribers and
    // the view's own Push may all close the view.
    CancelIfReleased(description);
    Push.Emit(event);
    event.View->Push(parameters);
    Pushed.Emit(event);
    CancelIfReleased(description);
    co_await event.View->ShowAsync();
    Showed.Emit(event);
}

/// Takes a view that could not be opened off the tree, and brings back what is then on top.
void TreeNavigation::Withdraw(const ViewDescriptionPtr& description, bool wasPrepared) {
    const BranchPtr branch = _tree.FindBranch(description->Name);
    // A leaf can share its name with a page, so the description itself is compared, not just the
    // name.
    const bool isPage = branch && branch->Views.front() == description;
    if (!isPage) {
        const bool onTree = std::ranges::any_of(
            _tree.Branches, [&](const BranchPtr& each) { return std::ranges::count(each->Views, description) > 0; });
        if (!onTree) return;  // it is being popped
        _tree.Remove(description);
        ReleaseViewDesc(description);
    } else if (branch != _tree.Root) {
        PopBranch(branch);
    } else if (const BranchPtr previous = _tree.BranchBelowTop(); previous && !wasPrepared) {
        // The root cannot leave, so the page that is still showing goes back on top of it.
        _tree.ForgetInHistory(previous->Name);
        _tree.Open(previous);
    }
    // Started without being awaited, so that the failure reaches the caller at once. If the page
    // below was never hidden it is still active, and only the top view needs raising; otherwise
    // the page is brought back as well.
    if (_tree.TopBranch && !Runtime::IsEnding())
        RestoreToForegroundAsync(description->Name, _tree.TopBranch,
                                 !_tree.TopBranch->Views.front()->View->IsActiveSelf());
}

// With the root already on top nothing runs, and its popups stay open. The result is the view then
// on top, or null on an empty tree.
TreeNavigation::ViewTask TreeNavigation::GoBackRoot(TransitionType transitionType) {
    if (!_tree.Root || _tree.TopBranch != _tree.Root)
        co_await InTransition(transitionType, [this] { return ReturnToRoot(); });
    co_return _tree.TopView() ? _tree.TopView()->View : nullptr;
}

Task<> TreeNavigation::ReturnToRoot() {
    const BranchPtr root = _tree.Root, old = CloseAllButRootAndTop();
    if (!old || old == root) co_return;
    {
        // The views start their hide effects together, and the branch is closed after the last
        // one, or when one fails. The inner scope makes this happen before the root is restored.
        const Finally release([&] { PopBranch(old); });
        std::vector<Task<>> hides;
        for (const auto& description : old->Views | std::views::reverse)
            hides.push_back(description->View->HideAsync());
        co_await WhenAll(hides);
    }
    // Something else may have been opened while the views were hiding, and then the root must stay
    // behind it.
    if (_tree.TopBranch == root) co_await RestoreToForegroundAsync(old->Name, root, true);
}

Task<> TreeNavigation::PopAsync(bool restoreLast, TransitionType transitionType) {
    if (!_tree.TopView()) return {};
    return InTransition(transitionType, [=, this] { return PopViews(std::nullopt, restoreLast); });
}

Task<> TreeNavigation::PopToAsync(std::string toViewName, bool restoreLast, TransitionType transitionType) {
    // Checked before the transition, so that a request with no target shows no cover. PopViews
    // checks again, because the tree may change while the cover goes up.
    if (!_tree.IsBelowTop(toViewName)) return {};
    return InTransition(transitionType, [=, this] { return PopViews(toViewName, restoreLast); });
}

Task<> TreeNavigation::PopViews(std::optional<std::string> toViewName, bool restoreLast) {
    const BranchPtr from = _tree.TopBranch;
    ViewDescriptionPtr popped;
    const Finally release([&] {
        if (popped) ReleaseViewDesc(popped);
        // Without a restore, and with nothing else under way, the view on top must still not be left under the blur.
        const auto top = _tree.TopView();
        if (!restoreLast && _transitionLockCount == 1 && top && top->View && top->View->IsActiveSelf())
            RaiseAboveBlur(top);
    });
    // Only the view right above the target plays its hide effect.
    while (_tree.TopView() && (!toViewName || _tree.IsBelowTop(*toViewName))) {
        popped = _tree.TopView();
        _tree.Remove(popped);
        if (!toViewName || IsTopMostView(*toViewName)) break;
        ReleaseViewDesc(std::exchange(popped, nullptr));
    }
    if (!popped) co_return;
    // The view below returns before the popped one hides, so the hide effect uncovers it. If the
    // popped view was a page, the top branch has changed and its page must be brought back too.
    if (restoreLast && _tree.TopBranch)
        co_await RestoreToForegroundAsync(popped->Name, _tree.TopBranch, _tree.TopBranch != from);
    co_await popped->View->HideAsync();
}

Task<> TreeNavigation::RestoreToForegroundAsync(std::string fromViewName, BranchPtr branch, bool changedBranch) {
    // A copy, because the hooks below may open or close views of this branch.
    const auto views = branch->Views;
    if (changedBranch) {
        // With a page and two popups, both popups are shown here. With a single popup this is
        // skipped, as the last line of the method shows it.
        if (views.size() > 2) std::ranges::for_each(views | std::views::drop(1), ActivateAndForceShow);
        const auto& page = views.front();
        // The page comes back even when it could not refresh itself.
        try {
            co_await page->View->ForegroundingAsync(fromViewName);
        } catch (...) {
            LogCurrentFailure("bringing a page back");
        }
        // The hook may have waited for long, so the page is left alone if it was closed or another
        // branch has come on top.
        if (page->IsReleased || _tree.TopBranch != branch) co_return;
        ActivateAndForceShow(page);
        page->View->Foregrounded(fromViewName);
        Foreground.Emit({page->Name, page->View});
    }
    // A hook of the page may have opened something over it.
    if (views.back() == _tree.TopView()) RaiseAboveBlur(views.back());
    ActivateAndForceShow(views.back());
}

// The popup has to become the last child first, because TrySetTopmostPopup keeps only the last
// child above the blur.
void TreeNavigation::RaiseAboveBlur(const ViewDescriptionPtr& top) {
    if (top->Layer == ContentLayer::Popup) MoveToEndOf(popupViewGroup, *top->View);
    TrySetTopmostPopup(top->Layer);
}

// Marking the description first makes a second release do nothing, even one that comes from the
// hooks below.
void TreeNavigation::ReleaseViewDesc(const ViewDescriptionPtr& description) {
    if (std::exchange(description->IsReleased, true) || !description->View) return;
    const Ref<CanvasViewController> view = description->View;
    // An instance goes home first, because whoever awaits it may push it again at once.
    if (description->IsFromInstance) view->GetTransform()->SetParent(description->Home);
    RunGuarded("popping a view", [&] { view->Pop(); });
    Popped.Emit(description->Name);
    if (!view) return;
    // A hook has pushed the instance again, so it now belongs to a new description and must stay
    // active.
    if (description->IsFromInstance && view->GetTransform()->Parent() != description->Home) return;
    view->SetActive(false);
    if (description->IsFromInstance) return;
    // It is destroyed at the end of the frame, and until then must not count as the newest popup.
    view->GetTransform()->SetParent(defaultViewGroup);
    Despawn(view->GetTransform());
}

// Closes the newest leaf first and keeps the page. Each leaf leaves the branch before its hooks
// run, and the copy keeps the loop valid if they change the branch.
void TreeNavigation::PopAllLeaf(const BranchPtr& branch) {
    const auto views = branch->Views;
    for (const auto& leaf : views | std::views::drop(1) | std::views::reverse) {
        std::erase(branch->Views, leaf);
        ReleaseViewDesc(leaf);
    }
}

// The root never leaves the tree this way: it loses its leaves and is hidden. The views of another
// branch all leave the tree before the first is released, so that no hook finds a half-closed
// branch.
void TreeNavigation::PopBranch(const BranchPtr& branch) {
    if (branch == _tree.Root) {
        PopAllLeaf(branch);
        return HideBranch(branch);
    }
    const auto views = branch->Views;
    for (const auto& view : views) _tree.Remove(view);
    branch->Views.clear();
    for (const auto& view : views | std::views::reverse) ReleaseViewDesc(view);
}

// Hidden views stay on the tree for RestoreToForegroundAsync. Hiding one may close another, hence
// the copy and the check.
void TreeNavigation::HideBranch(const BranchPtr& branch) {
    const auto views = branch->Views;
    for (const auto& description : views | std::views::reverse) {
        if (description->IsReleased) continue;
        description->View->ForceHide();
        description->View->SetActive(false);
    }
}

void TreeNavigation::ReleaseAllView() {
    // Cancelled first and renewed last: spawns under way give their views back, and a push that a
    // hook makes in between is refused by Open.
    _treeLife.Cancel();
    // The tree is emptied before the hooks run, so they find no view on it.
    for (const BranchPtr& branch : std::exchange(_tree, {}).Branches) {
        for (const auto& description : branch->Views | std::views::reverse) {
            if (description->View) RunGuarded("hiding a view", [&] { description->View->Hide(); });
            ReleaseViewDesc(description);
        }
    }
    popupBlurEffector->Activate(false);
    _treeLife.Renew(this);
}

// Leaves at most one popup above the blur, the last child. With the children A, B and C, first A
// and then B move to the default group, which keeps their order.
void TreeNavigation::TrySetTopmostPopup(ContentLayer layer) {
    while (popupViewGroup->ChildCount() > 1) MoveToEndOf(defaultViewGroup, *popupViewGroup->Child(0));
    popupBlurEffector->Activate(layer == ContentLayer::Popup);
}

void TreeNavigation::TryCleanUpLatestPopup() {
    popupBlurEffector->Activate(false);
    const auto top = _tree.TopView();
    if (top && top->Layer == ContentLayer::Popup) MoveToEndOf(defaultViewGroup, *top->View);
}

Transform* TreeNavigation::GetLayerTransform(ContentLayer layer) const {
    switch (layer) {
        case ContentLayer::Page: return defaultViewGroup;
        case ContentLayer::Popup: return popupViewGroup;
        case ContentLayer::System: return systemViewGroup;
        case ContentLayer::Custom: return GetTransform();
    }
    throw std::invalid_argument("There is no content layer " + EnumName(layer));
}

// Searches from the newest view down, so the upper of two views with the same name is found.
CanvasViewController* TreeNavigation::FindOnTopBranch(std::string_view viewName) const {
    if (!_tree.TopBranch) return nullptr;
    for (const auto& description : _tree.TopBranch->Views | std::views::reverse) {
        if (description->Name == viewName) return description->View;
    }
    return nullptr;
}

// The views are collected first, because a view may change the tree while it updates its texts.
// One that is destroyed meanwhile is skipped.
void TreeNavigation::ChangedLanguage() {
    std::vector<Ref<CanvasViewController>> views;
    for (const BranchPtr& branch : _tree.Branches) {
        for (const auto& description : branch->Views) views.push_back(description->View);
    }
    for (const auto& view : views) {
        if (view) view->ChangedLanguage();
    }
}

}  // namespace BaseFrame
