// The rows of the daily and the achievements sheet, whose rewards are claimed on the spot.

#include "BaseFrame/UI/Bars.h"
#include "BaseFrame/services/PlatformService.h"
#include "MasterData/MissionTables.h"
#include "MasterData/ShopTables.h"
#include "engine/ui/RecyclingList.h"
#include "kit/ColorHelper.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "net/packet/records/ServerError.h"
#include "screens/home/ShortcutService.h"
#include "screens/mission/MissionRewards.h"
#include "screens/reward/RewardCells.h"
#include "state/mission/MissionDisplay.h"
#include "state/mission/MissionHelper.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {

using namespace LocalizeHelper;
using MasterData::Shortcut;
namespace Flow = FlowNavigationHelper;

// Draws one mission and gives its button the action that fits the mission's state. A subclass
// calls Show from SetupCell; Show fills the fixed parts and subscribes, and each change then runs
// ShowState, which offers either the claim or SetButton. The claim itself is the subclass's
// GetRewardActionAsync, built on ClaimAsync.
class VerticalTypeMissionCellBase : public ListCell {
    COMPONENT(VerticalTypeMissionCellBase);

public:
    // Cells are reused by the list, so the old mission must stop repainting one that has been
    // handed back.
    void ReturnCell() override { _watch.Cancel(); }

protected:
    void OnCreate() override {
        OnClick(actionButton, this, Fx::fx_btn_common, [this] {
            // The action is copied before it runs, because a claim can change the mission's state
            // and so lead to SetActionButton, which replaces _buttonAction while the action is
            // still running. An empty action does nothing.
            if (const auto action = _buttonAction) action();
        });
    }

    /// Shows the mission, and follows it until the cell shows another.
    template <class MissionModel>
    void Show(const std::shared_ptr<MissionModel>& model) {
        const auto* row = model->Row;
        MissionHelper::SetTermParams(row);
        titleNameText->SetText(FromName(row->NameTerm));
        descriptionText->SetText(FromDescription(row->DescriptionTerm));
        ShowReward(row->PackageIndex);
        // Either a change of progress or the reward flag redraws the row. Nothing else calls
        // ShowState, so the first drawing comes from this subscription too. The lambda holds the
        // model by plain reference, so the model must outlive the watch; the subclasses keep it in
        // _model.
        model->NowProgressValue.AsUnit()
            .Merge(model->IsRewarded.AsUnit())
            .Subscribe(_watch.Renew(this),
                       [this, &shown = *model, row] { ShowState(shown, row->Shortcut, row->ShortcutValue); });
    }

    /// The button of a mission that is under way.
    virtual void SetButton(Shortcut shortcut, int value);
    virtual Task<> GetRewardActionAsync() = 0;

    void SetActionButton(bool isClickable, Color color, const std::string& termKey, std::function<void()> action);
    /// Nothing when there is no room for its gear. The button rests while the server answers.
    Task<std::optional<Packet::MissionRewardPacket::Res>> ClaimAsync(int index, int packageIndex,
                                                                     MissionCategory category);
    static void ShowMissionRewardPopup(const Packet::MissionRewardPacket::Res& response);

    Inject<MissionViewModel> MissionVm;

private:
    void ShowReward(int packageIndex);
    void ShowState(const CountedMissionModel& model, Shortcut shortcut, int shortcutValue);

    Ref<Text> titleNameText, descriptionText, actionButtonName;
    Ref<ProgressBarController> targetProgress;
    Ref<ItemCellController> itemCellController;
    Ref<GameObject> commandObject, arrowImage, completeObject;
    Ref<Button> actionButton;

    std::function<void()> _buttonAction;
    CancellationSource _watch{this};
};

DESCRIBE(VerticalTypeMissionCellBase, ListCell) {
    BIND(titleNameText, descriptionText, actionButtonName, targetProgress, itemCellController, commandObject,
         arrowImage, completeObject, actionButton);
}

/// There is room for one item only: a larger package shows none.
void VerticalTypeMissionCellBase::ShowReward(int packageIndex) {
    const auto items = MissionRewards::ItemsOf(packageIndex);
    itemCellController->SetActive(items.size() == 1);
    // An empty package hides the icon as well, so items[0] is read only where it exists.
    if (items.size() == 1) itemCellController->SetIcon(items[0]->ItemIndex, items[0]->RewardAmounts, items[0]->Type);
}

void VerticalTypeMissionCellBase::ShowState(const CountedMissionModel& model, Shortcut shortcut, int shortcutValue) {
    // Either sign of a claimed reward is enough, and it swaps the button for the completed mark.
    const bool isRewarded = model.IsHasReward() || model.IsRewarded.Value();
    // A claimed mission gets a full bar whatever its counter says: with a target of 10 and
    // progress of 7 it shows 10 once claimed, and 7 before.
    targetProgress->SetInitializedValue(model.TargetValue,
                                        isRewarded ? model.TargetValue : model.NowProgressValue.Value());
    completeObject->SetActive(isRewarded);
    commandObject->SetActive(!isRewarded);
    // The arrow promises that the button leads somewhere, so a finished mission and one without a
    // shortcut have none.
    arrowImage->SetActive(!model.IsComplete() && shortcut != Shortcut::None);
    if (model.IsComplete()) {
        // Virtual, so the subclass decides how to claim. The task is started here and not awaited.
        SetActionButton(true, ColorHelper::RewardColor, "SUI000006", [this] { GetRewardActionAsync(); });
    } else {
        SetButton(shortcut, shortcutValue);
    }
}

void VerticalTypeMissionCellBase::SetButton(Shortcut shortcut, int value) {
    // Without a shortcut there is nowhere to go: the button takes no clicks and its action is
    // empty, which also drops the action of the mission shown before.
    if (shortcut == Shortcut::None) return SetActionButton(false, ColorHelper::DisabledColor, "SUI000308", {});
    // The shortcut and its value are copied into the lambda, as these parameters are gone by the
    // time of the click.
    SetActionButton(true, ColorHelper::ShortcutColor, "SUI000355",
                    [=] { Resolve<ShortcutService>().PushShortcut(shortcut, value); });
}

void VerticalTypeMissionCellBase::SetActionButton(bool isClickable, Color color, const std::string& termKey,
                                                  std::function<void()> action) {
    actionButton->SetInteractable(isClickable);
    actionButton->TargetGraphic()->SetColor(color);
    actionButtonName->SetText(FromUI(termKey));
    _buttonAction = std::move(action);
}

Task<std::optional<Packet::MissionRewardPacket::Res>> VerticalTypeMissionCellBase::ClaimAsync(
    int index, int packageIndex, MissionCategory category) {
    // Checked before the button is touched and before anything is sent, so a claim given up here
    // leaves the row as it was.
    if (!MissionRewards::CheckGearRoom(packageIndex)) co_return std::nullopt;
    actionButton->SetInteractable(false);
    const auto response = co_await MissionVm->RequestRewardMissionData(index, category);
    // The cell may have been destroyed during the wait, so the button is tested before it is used.
    if (actionButton) actionButton->SetInteractable(true);
    if (!response.IsFailure()) MissionVm->RequestCompletedMission();
    // The caller has three cases to tell apart: no value when nothing was sent, a failed response
    // when the server refused, and a response with the rewards.
    co_return response;
}

void VerticalTypeMissionCellBase::ShowMissionRewardPopup(const Packet::MissionRewardPacket::Res& response) {
    AudioHelper::Play(Fx::fx_btn_receive);
    Flow::PushPopup(Popup::ReceiveReward,
                    {{"reward_list", MissionRewards::ListOf(response)}, {"title", FromUI("SUI000279")}});
}

class DailyMissionCellController : public VerticalTypeMissionCellBase {
    COMPONENT(DailyMissionCellController);

    void SetupCell(int index, const std::any& content) override {
        Show(_model = std::any_cast<DailyMissionModelPtr>(content));
    }

    Task<> GetRewardActionAsync() override {
        // Held in a local because the list may give this cell another mission during the wait, and
        // _model would then name the wrong one.
        const DailyMissionModelPtr model = _model;
        const auto response = co_await ClaimAsync(model->Row->Index, model->Row->PackageIndex, MissionCategory::Daily);
        if (!response) co_return;
        if (!response->IsFailure()) {
            // Marked before the sort message goes out, as the daily sheet refills itself on that
            // message and must already find the mission claimed.
            model->SetHasReward();
            Broker::Publish(DailyMissionSortMessage{});
            // This error is taken as a change of day. Other failures leave the mission unclaimed,
            // and the player can press again.
            ShowMissionRewardPopup(*response);
        } else if (response->error_code == ToInt(Packet::SERVER_ERROR::NOT_FIND_MISSION_DATA)) {
            co_await StartNewDayAsync();
        }
    }

    /// The list on show is yesterday's.
    Task<> StartNewDayAsync() {
        // The steps run strictly in turn: the message is closed, with the back key switched off,
        // then the missions are loaded anew, and only then does the player go home.
        co_await Flow::WaitForHidePushPopup(
            Popup::Message,
            {{"title", FromUI("SUI000134")}, {"explain", FromSystemMessage("SSC000075")}, {"active_back", false}});
        co_await MissionVm->RequestMissionData();
        Flow::GoBackHome(TransitionType::LoadingPage);
    }

    DailyMissionModelPtr _model;
};

DESCRIBE(DailyMissionCellController, VerticalTypeMissionCellBase) {}

class AchievementsCellController : public VerticalTypeMissionCellBase {
    COMPONENT(AchievementsCellController);

    void SetupCell(int index, const std::any& content) override {
        Show(_model = std::any_cast<AchievementsModelPtr>(content));
    }

    void SetButton(Shortcut shortcut, int value) override {
        // The accidental tab appears only once the tutorial missions are finished, so until then a
        // shortcut to it would lead nowhere. Every other shortcut behaves as in the base class.
        if (shortcut != Shortcut::AccidentalMission || MissionVm->IsAllTutorialMissionClear()) {
            return VerticalTypeMissionCellBase::SetButton(shortcut, value);
        }
        // Looks disabled but stays clickable, unlike the button of a mission without a shortcut,
        // so that a press can explain in a headline why the way is closed.
        SetActionButton(true, ColorHelper::DisabledColor, "SUI000355",
                        [] { Resolve<HeadlineController>().AddHeadline(FromSystemMessage("SSE000053")); });
    }

    Task<> GetRewardActionAsync() override {
        // Taken before the wait, since _model may have moved on to another mission when the answer
        // arrives.
        const MasterData::Achievements* row = _model->Row;
        const auto response = co_await ClaimAsync(row->Index, row->PackageIndex, MissionCategory::Achievements);
        if (!response || response->IsFailure()) co_return;
        // Only an achievement with a counterpart on the platform is unlocked there; the message
        // and the popup below follow in either case.
        if (const auto [isOnPlatform, id] = MissionViewModel::CheckGoogleAchievements(row); isOnPlatform) {
            PlatformService::Instance().Game().UnlockAchievement(id);
        }
        Broker::Publish(AchievementsMissionSortMessage{});
        ShowMissionRewardPopup(*response);
    }

    AchievementsModelPtr _model;
};

DESCRIBE(AchievementsCellController, VerticalTypeMissionCellBase) {}

}  // namespace Lurewick
