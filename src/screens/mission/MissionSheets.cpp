// The five sheets of the mission page.

#include "kit/ViewKit.h"
#include "screens/mission/MissionCardCells.h"
#include "state/mission/MissionViewModel.h"
#include "state/notice/NoticeViewModel.h"

namespace Lurewick {

/// Fills itself whenever it is shown or its family's sort message comes, and keeps the dot on its tab up to date.
class MissionSheetController : public TabSheetController {
    COMPONENT(MissionSheetController);

protected:
    // Three hooks make a family: the message that asks for a refresh, the filling of the list and
    // the dot on the tab. SortRequests is called once for each push, the other two on every
    // refresh.
    virtual Observable<> SortRequests() const = 0;
    virtual void Fill() = 0;
    virtual void SetCompleteNoticeImage() = 0;

    Inject<MissionViewModel> _missionVm;
    Inject<NoticeViewModel> _noticeVm;

private:
    void OnPush(Parameters parameters) override {
        TabSheetController::OnPush(parameters);
        // The dot is drawn at once because a tab can be seen while its sheet is hidden; filling
        // the sheet waits until it is shown.
        SetCompleteNoticeImage();
        // Not limited to the sheet on show: a sort message also refills a hidden one and updates
        // its dot.
        SortRequests().Subscribe(UntilPopped(), [this] { Refresh(); });
    }

    void OnShow() override {
        TabSheetController::OnShow();
        Refresh();
    }

    void OnChangedTab(int index) override {
        // A tab change before the sheet is pushed makes no sound, so setting up the page stays
        // silent.
        if (Pushed) AudioHelper::Play(Fx::fx_btn_tap);
    }

    void Refresh() {
        Fill();
        SetCompleteNoticeImage();
    }
};

DESCRIBE(MissionSheetController, TabSheetController) {}

class DailyMissionSheetController : public MissionSheetController {
    COMPONENT(DailyMissionSheetController);

    Observable<> SortRequests() const override { return Broker::Receive<DailyMissionSortMessage>().AsUnit(); }
    // A claimed daily mission reaches this through its cell, which marks the model and then
    // publishes the sort message.
    void Fill() override { scrollRect->Show(_missionVm->GetDailyMissionModels()); }
    void SetCompleteNoticeImage() override {
        const bool hasComplete = _missionVm->HasCompleteDailyMission();
        dailyMissionCompleteNoticeImage->SetActive(hasComplete);
        // The notice is set and cleared together with the dot, so the two cannot disagree after a
        // refresh.
        _noticeVm->SetCompletedMissionNoticeState(MissionCategory::Daily, hasComplete);
    }

    Ref<RecyclingList> scrollRect;
    Ref<GameObject> dailyMissionCompleteNoticeImage;
};

DESCRIBE(DailyMissionSheetController, MissionSheetController) { BIND(scrollRect, dailyMissionCompleteNoticeImage); }

class StoryMissionSheetController : public MissionSheetController {
    COMPONENT(StoryMissionSheetController);

    Observable<> SortRequests() const override { return Broker::Receive<StoryMissionSortMessage>().AsUnit(); }
    void Fill() override {
        const auto groups = _missionVm->GetStoryMissionModelGroups();
        // The placeholder stands in for an empty list. The list is still given its empty content
        // below, so rows from an earlier filling do not remain.
        emptyStoryObj->SetActive(groups.empty());
        storyScroll->Show(groups);
    }
    void SetCompleteNoticeImage() override {
        // A story mission that is ready lights the dot as well as a complete one, so it can be on
        // with no reward waiting.
        storyMissionCompleteNoticeImage->SetActive(_missionVm->HasCompleteStoryMission() ||
                                                   _missionVm->HasReadyStoryMission());
    }

    Ref<RecyclingList> storyScroll;
    Ref<GameObject> storyMissionCompleteNoticeImage, emptyStoryObj;
};

DESCRIBE(StoryMissionSheetController, MissionSheetController) {
    BIND(storyScroll, storyMissionCompleteNoticeImage, emptyStoryObj);
}

class AccidentalMissionSheetController : public MissionSheetController {
    COMPONENT(AccidentalMissionSheetController);

    Observable<> SortRequests() const override { return Broker::Receive<AccidentalMissionSortMessage>().AsUnit(); }
    void Fill() override {
        const auto slots = _missionVm->GetCurrentAccidentalMissionModels();
        // The smaller count sets the limit, so both indexes stay in range: with three missions and
        // two cells, two are shown. Cells beyond the last mission are left untouched.
        for (std::size_t slot = 0; slot < std::min(slots.size(), accidentalMissionCells.size()); ++slot) {
            accidentalMissionCells[slot]->SetAccidentalMission(slots[slot]);
        }
    }
    void SetCompleteNoticeImage() override {
        // Read before the last step of this method resets it, so a new mission still lights the
        // dot on this pass.
        const bool isNew = _noticeVm->MissionNoticeModel().NewAccidentalMission;
        const bool hasComplete = _missionVm->HasCompleteAccidentalMission();
        accidentalMissionCompleteNoticeImage->SetActive(isNew || hasComplete);
        // Unlike the daily sheet this only clears the notice; while a mission is complete, the
        // state is left as it stands.
        if (!hasComplete) _noticeVm->SetCompletedMissionNoticeState(MissionCategory::Accidental, false);
        if (isNew) _noticeVm->SetNewAccidentalMissionNotice(false);
    }

    // A fixed set of cells bound in the scene rather than a recycling list, so Fill writes to them
    // directly by position.
    std::vector<Ref<AccidentalMissionCellController>> accidentalMissionCells;
    Ref<GameObject> accidentalMissionCompleteNoticeImage;
};

DESCRIBE(AccidentalMissionSheetController, MissionSheetController) {
    BIND(accidentalMissionCells, accidentalMissionCompleteNoticeImage);
}

class TutorialMissionSheetController : public MissionSheetController {
    COMPONENT(TutorialMissionSheetController);

    Observable<> SortRequests() const override { return Broker::Receive<TutorialMissionSortMessage>().AsUnit(); }
    void Fill() override { tutorialScroll->Show(_missionVm->GetTutorialMissionModelGroups()); }
    void SetCompleteNoticeImage() override {
        // Only the dot changes here; the shared notice state is not touched, as it is for the
        // daily and accidental sheets.
        tutorialMissionCompleteNoticeImage->SetActive(_missionVm->HasCompleteTutorialMission());
    }

    Ref<RecyclingList> tutorialScroll;
    Ref<GameObject> tutorialMissionCompleteNoticeImage;
};

DESCRIBE(TutorialMissionSheetController, MissionSheetController) {
    BIND(tutorialScroll, tutorialMissionCompleteNoticeImage);
}

class AchievementsSheetController : public MissionSheetController {
    COMPONENT(AchievementsSheetController);

    Observable<> SortRequests() const override { return Broker::Receive<AchievementsMissionSortMessage>().AsUnit(); }
    // After a claim the cell publishes the sort message, and the list is built again from the
    // achievements that are current by then.
    void Fill() override { scrollRect->Show(_missionVm->GetCurrentAchievementsModels()); }
    void SetCompleteNoticeImage() override {
        achievementsMissionCompleteNoticeImage->SetActive(_missionVm->HasCompleteAchievementsMission());
    }

    Ref<RecyclingList> scrollRect;
    Ref<GameObject> achievementsMissionCompleteNoticeImage;
};

DESCRIBE(AchievementsSheetController, MissionSheetController) {
    BIND(scrollRect, achievementsMissionCompleteNoticeImage);
}

}  // namespace Lurewick
