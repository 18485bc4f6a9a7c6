/*
 * Gives the fight states their common entry and exit. Enter and Exit flip Activated, so a repeated
 * call does nothing. Entry renews the cancellation source, runs the derived state's OnEnter and
 * then pushes and shows the sub-views. Exit hides and pops them, runs OnExit and cancels the token
 * last, so exit handlers still run with a live one.
 */
#include "fighting/states/FightingStateController.h"

#include "engine/ui/Canvas.h"
#include "fighting/controls/FightingPlayTimerController.h"
#include "kit/ViewKit.h"
#include "state/fight/FightingViewModel.h"

namespace Lurewick::Fighting::FSM {

DESCRIBE(FightingStateController, Component) { BIND_OPTIONAL(managedViews); }

void FightingStateController::OnCreate() {
    _fsm = GetComponentInParent<FightingFsm>();
    canvasGroup = GetOrAddComponent<CanvasGroup>();
    SetVisible(false);
}

void FightingStateController::SetVisible(bool visible) { SetShown(canvasGroup, visible); }

void FightingStateController::AddSubView(SubViewController* subView) {
    // A view listed twice would be pushed and popped twice, so a repeat is ignored.
    if (!std::ranges::count(managedViews, subView, &Ref<SubViewController>::Get)) managedViews.push_back(subView);
}

void FightingStateController::Enter() {
    if (std::exchange(Activated, true)) return;
    // The last exit cancelled the old token, and OnEnter hands the new one to its subscriptions.
    _cts.Renew(this);
    OnEnter();
    for (const auto& view : managedViews) view->Push();
    SetVisible(true);
    for (const auto& view : managedViews) {
        if (view->isShowOnPushed) view->Show();
    }
    EnterAfter.Emit();
}

void FightingStateController::Exit() {
    if (!std::exchange(Activated, false)) return;
    for (const auto& view : managedViews) view->Hide();
    for (const auto& view : managedViews) view->Pop();
    // When the whole scene goes, its parts may have gone first; the state's work must end all the same.
    RunGuarded("leaving a fight state", [this] { OnExit(); });
    _onExit.Emit();
    CancelToken();
    ExitAfter.Emit();
}

void FightingStateController::OnExit() { StopAllRoutines(); }

void FightingStateController::CancelToken() {
    SetVisible(false);
    _cts.Cancel();
}

bool FightingStateController::IsTimeOver() const { return _playTimerController->TimeOver.Value(); }

void FightingStateController::RecordLostCatch() {
    ViewModel->fromReadyState = FromReadyState::Fail;
    ViewModel->Analytics.IsSuccess = false;
    if (ViewModel->Mode == FightingMode::Match) _fsm->CatchFailureReported.Emit();
}

Task<> FightingStateController::ConfirmFailureAsync(std::string titleTerm, std::string contentTerm) {
    using namespace FlowNavigationHelper;
    // Taken before the first wait: asked for later, Token() could belong to the state's next
    // entry, and this task would outlive its own.
    const CancellationToken token = Token();
    if (IsTopMostView(Popup::FightingPause) || IsTopMostView(Popup::FightingCooperationPause)) co_await Pop();
    token.ThrowIfCancellationRequested();

    const PopupEndCode answer = co_await WaitForHidePushPopup(
        Popup::FishingFailure,
        {{"title", LocalizeHelper::FromUI(titleTerm)}, {"content", LocalizeHelper::FromSystemMessage(contentTerm)}});
    token.ThrowIfCancellationRequested();
    // Other answers, or a round whose time is up, leave the state as it is.
    if (answer == PopupEndCode::Ok && !IsTimeOver()) ChangeState(FightingState::Ready);
}

}  // namespace Lurewick::Fighting::FSM
