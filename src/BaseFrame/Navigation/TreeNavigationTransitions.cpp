// The navigation's locks and covers: transitions, scene changes, the back key and the network indicators.

#include "BaseFrame/Navigation/SceneController.h"
#include "BaseFrame/Navigation/TransitionController.h"
#include "BaseFrame/Navigation/TreeNavigation.h"
#include "BaseFrame/Utility/EngineExtension.h"
#include "engine/async/Wait.h"
#include "engine/scene/Runtime.h"

namespace BaseFrame {
namespace {

// Called before a count or cover is touched, so a bad value leaves nothing to undo.
void CheckTransition(TransitionType type) {
    if (!IsNamed(type)) throw std::out_of_range("TreeNavigation: there is no transition " + EnumName(type));
}

/// The newest, in case the scene was loaded beside another that has one.
SceneController* FindSceneController() {
    SceneController* found = nullptr;
    for (const GameObject* root : Scenes::Roots()) {
        if (auto* controller = root->GetComponent<SceneController>()) found = controller;
    }
    return found;
}

}  // namespace

// The position in the array is the numeric value of the type, so the order must follow the
// enumeration. A type without a cover gives an empty task, and its transition still locks the
// input.
Task<> TreeNavigation::SetCovered(TransitionType type, bool covered) {
    const std::array<Ref<TransitionController>, 5> covers{nullptr, blind, pageTransition, mcTransitionController,
                                                          entryTransitionController};
    TransitionController* cover = covers.at(ToInt(type));
    if (!cover) return {};
    return covered ? cover->ShowAsync() : cover->HideAsync();
}

// Input stays locked from the first transition to the last: going from 2 to 1 changes nothing, and
// going from 1 to 0 unlocks. The count never falls below zero.
void TreeNavigation::SetTransitionCount(int count) {
    _transitionLockCount = std::max(count, 0);
    LockTouch(IsInTransition());
    LockBackKey(IsInTransition());
}

Task<> TreeNavigation::BeginTransitionAsync(TransitionType type) {
    CheckTransition(type);
    // Counted before the cover is shown, so that input is already locked while it moves in.
    SetTransitionCount(_transitionLockCount + 1);
    co_await SetCovered(type, true);
}

Task<> TreeNavigation::EndTransitionAsync(TransitionType type) {
    CheckTransition(type);
    // Unlocks after the cover is gone, or when hiding it fails. If a scene change began meanwhile,
    // it has reset the count to 0 and raised it to 1 for itself, and lowering it here would unlock
    // the input too early.
    const Finally unlock([this, scene = _sceneChanges] {
        if (scene == _sceneChanges) SetTransitionCount(_transitionLockCount - 1);
    });
    co_await SetCovered(type, false);
}

Task<> TreeNavigation::InTransition(TransitionType type, std::function<Task<>()> change) {
    CheckTransition(type);
    const int scene = _sceneChanges;
    // The failure is kept and rethrown at the end, because a coroutine cannot await inside a catch
    // block and the cover must be lifted first.
    std::exception_ptr failure;
    try {
        co_await BeginTransitionAsync(type);
        co_await change();
    } catch (...) {
        failure = std::current_exception();
    }
    // When the application is ending, the cover is not lifted, and a cancellation replaces
    // whatever failure was kept.
    if (Runtime::IsEnding()) throw OperationCancelled();
    // A scene change meanwhile has reset the count, and may be using the same cover.
    if (scene == _sceneChanges) {
        co_await EndTransitionAsync(type);
    } else if (type != _sceneTransition) {
        // Lifts the cover alone, since the count now belongs to the scene change.
        co_await SetCovered(type, false);
    }
    if (failure) std::rethrow_exception(failure);
}

void TreeNavigation::LockTouch(bool active) { SetActiveSafe(transitionLockObject, active); }

Task<> TreeNavigation::ChangeSceneAsync(Configuration sceneConfig) {
    CheckTransition(sceneConfig.TransitionType);
    // The new number tells older transitions and loads that they have been overtaken: they compare
    // it with the one they noted before waiting.
    const int change = ++_sceneChanges;
    _transitionLockCount = 0;
    _sceneTransition = sceneConfig.TransitionType;
    EndNetworkProgress();
    sceneConfig.Parameters.Set("from_view", GetTopMostViewName());
    // Going from a scene A to B passes A as the previous scene and stores B for the next change.
    sceneConfig.Parameters.Set("prev_scene", std::exchange(_lastSceneName, sceneConfig.Name));

    const Finally over([&] {
        // A newer change has set its own type here, which an older one must not clear.
        if (change == _sceneChanges) _sceneTransition = TransitionType::None;
    });
    Task<Ref<SceneController>> replaced;
    co_await InTransition(sceneConfig.TransitionType, [&]() -> Task<> {
        if (change != _sceneChanges) throw OperationCancelled();
        // A flow that ends with the old scene, as after a fatal server error, never lifts the cover that it put up.
        for (const TransitionType other : EnumValues<TransitionType>()) {
            if (other != sceneConfig.TransitionType) SetCovered(other, false);
        }
        return replaced = ReplaceScene(sceneConfig);
    });
    // Runs after the cover is gone, and only if no newer change has taken over.
    if (change == _sceneChanges) replaced.Result()->FinishTransition();
}

Task<Ref<SceneController>> TreeNavigation::ReplaceScene(Configuration sceneConfig) {
    const int change = _sceneChanges;
    // Comes before the load, so that the views' hooks run before the scene is replaced. It also
    // renews the tree's token, which opening the root page needs.
    ReleaseAllView();
    // They were made for the scene that is leaving.
    for (const auto& [name, view] : std::exchange(_preloadedViewControllers, {})) {
        if (view) Despawn(view->GetTransform());
    }
    const auto controller = co_await LoadScene(sceneConfig);
    if (change != _sceneChanges) throw OperationCancelled();
    if (!controller)
        throw std::logic_error("The scene " + sceneConfig.Name + " has no scene controller on a root object");
    // A scene may have no root page, and the tree then stays empty. Otherwise the page also
    // receives the parameters of the scene change.
    if (auto root = controller->GetRootViewConfiguration()) {
        root->Parameters.AddAll(sceneConfig.Parameters);
        co_await OpenSceneRoot(*root);
    }
    co_return controller;
}

Task<Ref<SceneController>> TreeNavigation::LoadScene(Configuration configuration, SceneLoadMode mode) {
    const int change = _sceneChanges;
    // Held for the whole load, so that one stepper gets the start, the steps and the finish even
    // if the field is replaced meanwhile.
    const auto stepper = LoadingStepper;
    if (stepper) {
        stepper->StartLoading();
        co_await NextFrame(this);
    }
    const auto load = Scenes::LoadAsync(configuration.Name, mode);
    while (!load->done.IsDone()) {
        if (stepper) stepper->SetLoadingStep(load->progress);
        co_await NextFrame(this);
    }
    co_await load->done;
    if (change != _sceneChanges) throw OperationCancelled();
    const Ref<SceneController> controller = FindSceneController();
    // The controller is initialised before loading is reported as finished, so the loading display
    // covers that work too.
    if (controller) co_await controller->InitializeAsync(configuration.Parameters);
    if (stepper) stepper->FinishLoading();
    co_return controller;
}

void TreeNavigation::OnUpdate() {
    if (Input::BackPressed()) ProcessBackKey();
}

// Only the top view is asked. If it does not take the key, the views below do not get it.
void TreeNavigation::ProcessBackKey() {
    const auto top = _tree.TopView();
    if (!_isAbleBackKeyProcess && top && top->View->IsActiveBackKey()) top->View->BackKey();
}

void TreeNavigation::ShowNetworkProgress(bool guard, bool spinner) {
    // Stops a pending lazy spinner first, which could otherwise appear after the indicator was
    // hidden.
    _lazySpinner.Dispose();
    SetActiveSafe(networkProgressGuardObject, guard);
    SetNetworkProgressImage(spinner);
}

void TreeNavigation::SetNetworkProgressImage(bool active) { SetActiveSafe(networkProgressImageObject, active); }

void TreeNavigation::BeginNetworkProgress() {
    // While this is set, the lazy calls do nothing, so the end of a lazy wait cannot hide the hard
    // indicator.
    _isHardWorkingNetworkProgress = true;
    ShowNetworkProgress(true, true);
}

void TreeNavigation::EndNetworkProgress() {
    _isHardWorkingNetworkProgress = false;
    ShowNetworkProgress(false, false);
}

// A repeated call starts the delay again: with a second call after 0.8 seconds, the spinner
// appears 1.8 seconds after the first.
void TreeNavigation::BeginLazyNetworkProgress() {
    constexpr float SpinnerDelay = 1;
    if (_isHardWorkingNetworkProgress) return;
    ShowNetworkProgress(true, false);
    // Unscaled: a request sent from a pause popup still shows that it waits.
    _lazySpinner = Timer::After(SpinnerDelay, this, [this] { SetNetworkProgressImage(true); }, TimeMode::Unscaled);
}

void TreeNavigation::EndLazyNetworkProgress() {
    if (!_isHardWorkingNetworkProgress) ShowNetworkProgress(false, false);
}

}  // namespace BaseFrame
