/*
 * Opens the mission page with progress brought up to date and switches between its category tabs.
 * The prepare step first lets three checks queue local progress in the view model, then awaits one
 * request for all the updates, so the checks must come before it. Pushing the page then starts the
 * tutorial behaviour with a flag for the first story mission, and popping it asks for progress
 * once more. Tab changes, whether from a shortcut or a broker message, end in MissionTabMove,
 * which switches on the toggle of the category.
 */
#include "MasterData/MissionTables.h"
#include "engine/behaviour/Behaviour.h"
#include "engine/ui/Toggle.h"
#include "kit/AttributionHelper.h"
#include "kit/ViewKit.h"
#include "kit/widgets/TabViews.h"
#include "screens/home/ShortcutService.h"
#include "screens/tutorial/TutorialVideoController.h"
#include "state/PlayerViewModel.h"
#include "state/mission/MissionDisplay.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {

/// A tab for each MissionCategory. The accidental one takes the tutorial one's place when that is finished.
class MissionTabViewController : public LegacyTabViewController {
    COMPONENT(MissionTabViewController);

public:
    // The category's number is the index into TabViews, so the tabs must stand in the order of the
    // enum.
    void MissionTabMove(const MissionTabMoveMessage& message) {
        TabViews.at(ToInt(message.MissionCategory)).Tab->SetIsOn(true);
    }

private:
    void OnPush(Parameters parameters) override {
        SetMissionTabActive();
        // Both subscriptions end with the pop, so pushing the page again does not stack a second
        // handler on the first.
        Broker::Receive<MissionTabMoveMessage>().Subscribe(UntilPopped(),
                                                           [this](const auto& message) { MissionTabMove(message); });
        Broker::Receive<TutorialCompleteMessage>().Subscribe(UntilPopped(), [this] { SetMissionTabActive(); });
        LegacyTabViewController::OnPush(parameters);
    }

    void OnForeground(const std::string& viewName) override {
        // A hidden tab gets no call; it has to catch up when it is shown.
        for (const TabViewPair& pair : TabViews) {
            if (pair.View->IsActiveSelf()) pair.View->Foregrounded(viewName);
        }
    }

    // Besides showing and hiding tabs this selects one, so finishing the tutorial moves the player
    // to the accidental tab from whichever tab was on.
    void SetMissionTabActive() {
        const auto actives = _missionVm->GetMissionTabsActive();
        SetActives(std::vector<bool>(actives.begin(), actives.end()));
        MissionTabMove(
            {_missionVm->IsAllTutorialMissionClear() ? MissionCategory::Accidental : MissionCategory::Tutorial});
    }

    Inject<MissionViewModel> _missionVm;
};

DESCRIBE(MissionTabViewController, LegacyTabViewController) {}

/// Opens on "tab_index", once the server has all the progress that was waiting.
class MissionPageController : public PageController, public IShortcutTabs {
    COMPONENT(MissionPageController);

public:
    std::string GetNavigationName() override { return LocalizeHelper::FromUI("SUI000020"); }
    // The number is cast as it comes, so it must be the value of a category that has a tab.
    void ChangeMissionTab(int tabIndex) { missionTabView->MissionTabMove({static_cast<MissionCategory>(tabIndex)}); }
    void ChangeTabByShortcut(int tab) override { ChangeMissionTab(tab); }

private:
    Task<> OnPrepareAsync(Parameters parameters) override { return SynchronizeMissionProgressAsync(); }
    void OnPush(Parameters parameters) override;
    void OnPop() override;
    void OnForeground(const std::string& viewName) override;
    void OnBackKey() override;

    Task<> SynchronizeMissionProgressAsync();
    void CheckNicknameMission();
    void CheckStoryMission();
    void CheckAchievements();

    Ref<MissionTabViewController> missionTabView;
    Ref<Tutorial::TutorialVideoController> tutorialVideoController;

    Inject<MissionViewModel> _missionVm;
};

DESCRIBE(MissionPageController, PageController) { BIND(missionTabView, tutorialVideoController); }

Task<> MissionPageController::SynchronizeMissionProgressAsync() {
    CheckNicknameMission();
    CheckStoryMission();
    CheckAchievements();
    FlowNavigationHelper::BeginNetworkProgress();
    // Ends the progress display when the coroutine finishes, also when the awaited request throws.
    const Finally lowerGuard(FlowNavigationHelper::EndNetworkProgress);
    co_await _missionVm->RequestAllMissionUpdateAsync();
}

/// The name may have been changed before the mission was accepted.
void MissionPageController::CheckNicknameMission() {
    const auto model = _missionVm->GetTutorialMissionModelByMissionType(MasterData::MissionType::ChangeNickname);
    // A change count of 0 means there is nothing to report. From 1 on, a mission still in progress
    // is reported once with a count of 1, however often the name was changed.
    if (!model || !model->IsProgress() || Resolve<PlayerViewModel>().NickNameChangeCount < 1) return;
    _missionVm->AddMissionProgressToTutorialMissionUpdateList({.mission_index = model->Row->Index, .mission_count = 1},
                                                              model);
}

/// A mission that measures a state, such as the level, gains what it lacks of that.
void MissionPageController::CheckStoryMission() {
    const StoryMissionModelPtr model = _missionVm->GetCurrentStoryMission();
    auto update = model ? _missionVm->CheckPreviousProgressStoryMissionData(model) : std::nullopt;
    if (!update) return;
    // Turns a total into a difference: with a total of 12 and 9 already counted, 3 is sent. With 9
    // and 9 the result is 0 and nothing is queued.
    update->mission_count -= model->NowProgressValue.Value();
    if (update->mission_count > 0) _missionVm->AddMissionProgressToStoryMissionUpdateList(*update, model);
}

void MissionPageController::CheckAchievements() {
    const auto models = _missionVm->GetTargetAchievementsModelList();
    // The same list of models is used to find the updates and to queue them, so that both steps
    // speak of the same missions.
    _missionVm->AddMissionProgressToAchievementsMissionUpdateList(
        _missionVm->GetOutOfSyncAchievementsMissionUpdateData(models), models);
}

void MissionPageController::OnPush(Parameters parameters) {
    PageController::OnPush(parameters);
    AttributionHelper::SendPageTrackingEvent(UserPageTracking::Mission);

    // Without story missions there is none to show the way to.
    const auto stories = _missionVm->GetStoryMissionModelGroups();
    // Both emptiness tests must precede front(), which is undefined on an empty container.
    const bool isFirstReady =
        !stories.empty() && !stories.front()->Models.empty() && stories.front()->Models.front()->IsReady();
    // Without a "tab_index" the page counts as opened for the daily missions, so the flag below
    // stays false.
    const bool cameForStory =
        parameters.GetValueOrDefault("tab_index", MissionCategory::Daily) == MissionCategory::Story;
    // Set before Restart, so that the behaviour finds the value from its first step.
    tutorialVideoController->tutorialBehavior->Variables.Set("is_first_story", cameForStory && isFirstReady);
    tutorialVideoController->tutorialBehavior->Restart();
}

void MissionPageController::OnPop() {
    PageController::OnPop();
    // Started but not awaited: the pop does not wait for the answer.
    _missionVm->RequestProgressMissionAsync();
}

void MissionPageController::OnForeground(const std::string& viewName) {
    PageController::OnForeground(viewName);
    for (const auto& view : SubViews) view->Foregrounded(viewName);
}

void MissionPageController::OnBackKey() {
    // The back key does nothing while the behaviour has "on_tutorial" set, so the player cannot
    // leave in the middle of it.
    if (!tutorialVideoController->tutorialBehavior->GetBool("on_tutorial")) PageController::OnBackKey();
}

}  // namespace Lurewick
