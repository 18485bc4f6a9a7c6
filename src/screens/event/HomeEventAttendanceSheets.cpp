/*
 * Shows an attendance event as a list of days and a final reward, and claims both through
 * EventViewModel. Cells and sheet work out what is received or claimable from the event model's
 * AttendanceCount and IsRewardReceived. Claiming the largest day moves the count to FinalDay and
 * publishes a message, on which the sheet of the same event redraws its final reward. The food
 * sheet overrides the hooks that show, release and present that reward, and has the popup show the
 * cooking through broker messages.
 */
#include "MasterData/CookingTables.h"
#include "MasterData/SupporterTables.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "screens/event/HomeEventMessages.h"
#include "screens/reward/RewardCells.h"
#include "state/cooking/CookingViewModel.h"
#include "state/event/EventViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {
namespace {

using namespace MasterData;
using LocalizeHelper::FromUI;
using AttendanceModelPtr = std::shared_ptr<EventAttendanceModel>;

/// The day of the final reward, and the count once all other days are done.
constexpr int FinalDay = -1;

// The final reward's row shares the group but has -1 as its day, so it is left out here and
// fetched by LastReward instead.
std::vector<const AttendanceCount*> DaysOf(int group) {
    return AttendanceCount::Manager.FindAll(
        [=](const AttendanceCount* row) { return row->Group == group && row->AttendDays != FinalDay; });
}

/// The last day of the group is its largest, wherever its row stands in the table.
int LastDayOf(int group) {
    // A group without ordinary days gives 0.
    int last = 0;
    for (const AttendanceCount* row : DaysOf(group)) last = std::max(last, row->AttendDays);
    return last;
}

RewardModel RewardOf(const AttendanceCount& row) { return {row.RewardId, row.RewardAmounts, row.RewardType}; }

// Only the day the count stands on can be claimed, and only once: with a count of 3 not yet
// received, day 3 qualifies while days 2 and 4 do not. FinalDay needs no special case, as the
// count itself becomes -1.
bool IsClaimable(const EventAttendanceModel& model, int day) {
    return model.AttendanceCount == day && !model.IsRewardReceived;
}

bool IsReceived(const EventAttendanceModel& model, int day) {
    // With a count of 3, day 3 follows the flag, days 1 and 2 are received and day 4 is not.
    // FinalDay is ruled out next, because -1 < 3 would make the final reward look received from
    // the start. Once the count is -1 the ordinary days are all received, which day < -1 alone
    // would deny.
    if (model.AttendanceCount == day) return model.IsRewardReceived;
    return day != FinalDay && (model.AttendanceCount == FinalDay || day < model.AttendanceCount);
}

}  // namespace

/// One day of an attendance event. Its item is an AttendanceCount row.
class HomeEventAttendanceCellController : public ListCell {
    COMPONENT(HomeEventAttendanceCellController);

public:
    // Names the event, so that the sheets of other events can ignore the message.
    struct LastAttendanceReceiveMsg {
        int64_t EventSn = 0;
    };

private:
    void OnCreate() override { OnClick(attendanceBtn, this, Fx::fx_btn_common, &Self::Claim); }

    void SetupCell(int index, const std::any& content) override {
        // The item must have exactly the pointer type that DaysOf returns; other content leaves
        // the cell as it was.
        const auto* row = std::any_cast<const AttendanceCount*>(&content);
        if (!row) return;
        _attendanceCountRecord = *row;
        // The row knows its group but not its event, so the model is looked up by group. ShowState
        // dereferences the result, so the group must belong to an attendance event.
        _attendanceModel =
            std::dynamic_pointer_cast<EventAttendanceModel>(_eventVm->GetHomeEventModelByGroup((*row)->Group));
        rewardItemCell->SetupCell(0, RewardOf(**row));
        attendanceDayText->SetText(Format(FromUI("SUI000563"), (*row)->AttendDays));
        ShowState();
    }

    void ReturnCell() override { rewardItemCell->ReturnCell(); }

    void ShowState() {
        const int day = _attendanceCountRecord->AttendDays;
        attendanceReceiveObj->SetActive(IsReceived(*_attendanceModel, day));
        attendanceBtn->SetActive(IsClaimable(*_attendanceModel, day));
    }

    void Claim() {
        // Model and day are taken before the request, because the cell may be given another row
        // before the answer comes.
        const AttendanceModelPtr model = _attendanceModel;
        const bool isLastDay = _attendanceCountRecord->AttendDays == LastDayOf(_attendanceCountRecord->Group);
        // The first handler works on copies alone, without the cell; the second redraws whatever
        // row the cell shows by then.
        _eventVm->RequestEventReward(model->EventIndex)
            .OnSuccess([=] {
                // After the last day the final reward is due at once.
                if (isLastDay) model->AttendanceCount = FinalDay;
                // On an ordinary day the flag marks that day as received. After the last day it is
                // cleared, because with the count at -1 it speaks of the final reward, which
                // IsClaimable then allows.
                model->IsRewardReceived = !isLastDay;
                Resolve<HeadlineController>().AddHeadline(LocalizeHelper::FromSystemMessage("SSC000001"));
                if (isLastDay) Broker::Publish(LastAttendanceReceiveMsg{model->EventIndex});
            })
            .OnSuccess(this, [this] { ShowState(); });
    }

    Ref<Button> attendanceBtn;
    Ref<RewardItemCellController> rewardItemCell;
    Ref<Text> attendanceDayText;
    Ref<GameObject> attendanceReceiveObj;
    Inject<EventViewModel> _eventVm;
    AttendanceModelPtr _attendanceModel;
    // Points to a table row that the cell does not own; null until SetupCell has accepted one.
    const AttendanceCount* _attendanceCountRecord = nullptr;
};

DESCRIBE(HomeEventAttendanceCellController, ListCell) {
    BIND(attendanceBtn, rewardItemCell, attendanceDayText, attendanceReceiveObj);
}

/// The days of its tab's attendance event, and the final reward: goods or a supporter.
class HomeEventAttendanceTabSheetController : public TabSheetController {
    COMPONENT(HomeEventAttendanceTabSheetController);

protected:
    // This hook and ReleaseLastAttendanceCell belong together: what one loads the other gives
    // back. The base versions use lastRewardCell, an optional binding, so the class of a page
    // without that cell has to override both.
    virtual void SetLastAttendanceCell(const AttendanceCount& last) { lastRewardCell->SetupCell(0, RewardOf(last)); }
    virtual void ReleaseLastAttendanceCell() { lastRewardCell->ReturnCell(); }

    virtual Task<> PresentLastReward(const AttendanceCount* last) {
        // The reward's id decides the kind: a key of the Supporter table leads to the unlock
        // popup, any other id is shown as goods.
        if (!Supporter::Manager.ContainsKey(last->RewardId)) {
            return FlowNavigationHelper::WaitForHidePushPopup(
                Popup::ReceiveReward, {{"title", FromUI("SUI000376")}, {"reward_list", std::vector{RewardOf(*last)}}});
        }
        // The supporter is queued before the popup opens, because the popup is given no parameters
        // that would name it.
        Resolve<SupporterViewModel>().AddReadyToUnlockSupporterIndex(last->RewardId);
        return FlowNavigationHelper::WaitForHidePushPopup(Popup::SupporterUnlockDirection);
    }

private:
    void OnCreate() override {
        TabSheetController::OnCreate();
        OnClick(lastAttendanceBtn, this, Fx::fx_btn_common, &Self::ClaimLast);
        // The message is not addressed to one sheet, so the event index picks the right one. A
        // sheet whose tab has not been chosen yet has no model and ignores it.
        Broker::Receive<HomeEventAttendanceCellController::LastAttendanceReceiveMsg>().Subscribe(
            this, [this](const auto& message) {
                if (_attendanceModel && _attendanceModel->EventIndex == message.EventSn) ShowLastState();
            });
    }

    void OnPop() override {
        // The model is set in OnChangedTab, just as the reward is. Without this test a sheet that
        // was never chosen would release a reward it had not loaded.
        if (_attendanceModel) ReleaseLastAttendanceCell();
        TabSheetController::OnPop();
    }

    void OnChangedTab(TabId id) override {
        _attendanceModel =
            std::dynamic_pointer_cast<EventAttendanceModel>(_eventVm->GetHomeEventModel(id.As<HomeEventType>()));
        const int group = _attendanceModel->EventListData->Group;
        dayList->Show(DaysOf(group));
        if (lastAttendanceDayText) lastAttendanceDayText->SetText(Format(FromUI("SUI000561"), LastDayOf(group)));
        if (rewardCellTitleLabel) rewardCellTitleLabel->SetText(Format(FromUI("SUI000763"), "15"));
        lastAttendanceEndTimeText->SetText(FormatEventEnd(_attendanceModel->EndTime));
        if (const AttendanceCount* last = LastReward()) SetLastAttendanceCell(*last);
        ShowLastState();
    }

    const AttendanceCount* LastReward() const { return TableExtension::GetLastReward(_attendanceModel->EventListData); }

    // While the count stands on an ordinary day both tests give false, so the button is visible
    // but inert. At -1 the flag decides which of the two holds.
    void ShowLastState() {
        lastAttendanceReceiveObj->SetActive(IsReceived(*_attendanceModel, FinalDay));
        lastAttendanceBtn->SetInteractable(IsClaimable(*_attendanceModel, FinalDay));
    }

    // The first handler holds the model itself and records the receipt without the sheet. It has
    // to come first, as ShowLastState in the second reads that flag.
    void ClaimLast() {
        _eventVm->RequestEventReward(_attendanceModel->EventIndex)
            .OnSuccess([model = _attendanceModel] { model->IsRewardReceived = true; })
            .OnSuccess(this, [this] {
                ShowLastState();
                if (const AttendanceCount* last = LastReward()) PresentLastReward(last);
            });
    }

    Ref<RecyclingList> dayList;
    /// The general pages name the final reward; the supporters' page only pictures it.
    Ref<ItemCellController> lastRewardCell;
    Ref<Button> lastAttendanceBtn;
    /// The general pages count the days above the final reward; the newcomers' page titles it instead, and the
    /// supporters' and the cooks' pages have no title.
    Ref<Text> lastAttendanceDayText, rewardCellTitleLabel, lastAttendanceEndTimeText;
    Ref<GameObject> lastAttendanceReceiveObj;
    Inject<EventViewModel> _eventVm;
    AttendanceModelPtr _attendanceModel;
};

DESCRIBE(HomeEventAttendanceTabSheetController, TabSheetController) {
    BIND(dayList, lastAttendanceBtn, lastAttendanceEndTimeText, lastAttendanceReceiveObj);
    BIND_OPTIONAL(lastRewardCell, lastAttendanceDayText, rewardCellTitleLabel);
}

/// An attendance event whose final reward is a recipe, cooked before the player's eyes.
class HomeEventFoodAttendTabSheetController : public HomeEventAttendanceTabSheetController {
    COMPONENT(HomeEventFoodAttendTabSheetController);

    // Here RewardId is the index of a FoodRecipe, so the base's reward cell is not used.
    void SetLastAttendanceCell(const AttendanceCount& last) override {
        const FoodRecipe* recipe = FoodRecipe::Manager.GetItemByIndex(last.RewardId);
        ResourcesLoadHelper::LoadFoodIconAsync(recipe->ResourceName, recipeImage);
    }
    // Gives back the icon loaded into recipeImage above.
    void ReleaseLastAttendanceCell() override { ResourcesLoadHelper::ReleaseSprite(recipeImage); }

    Task<> PresentLastReward(const AttendanceCount* last) override {
        constexpr float CookingSeconds = 3.5f;
        const FoodRecipe* recipe = FoodRecipe::Manager.GetItemByIndex(last->RewardId);
        AudioHelper::Play(Fx::fx_ui_cooking);
        // The back key stays off while the dish cooks, and comes back once the recipe is unlocked.
        Broker::Publish(HomeEventActiveBackKey{false});
        Broker::Publish(HomeEventFoodAttendanceMsg{recipe->ResourceName, CookingSeconds});
        // Waits the same 3.5 seconds that the popup was told to show the dish, so the message
        // below follows the cooking instead of covering it.
        co_await Delay(CookingSeconds, Token());
        // The recipe is the kitchen's once it has been cooked before the player's eyes.
        Resolve<CookingViewModel>().UnlockRecipe(recipe->Index);
        Broker::Publish(HomeEventActiveBackKey{true});
        FlowNavigationHelper::PushPopup(Popup::Message,
                                        {{"title", FromUI("SUI000134")},
                                         {"explain", Format(LocalizeHelper::FromSystemMessage("SSC000077"),
                                                            LocalizeHelper::FromName(recipe->NameTerm))}});
    }

    Ref<Image> recipeImage;
};

DESCRIBE(HomeEventFoodAttendTabSheetController, HomeEventAttendanceTabSheetController) { BIND(recipeImage); }

}  // namespace Lurewick
