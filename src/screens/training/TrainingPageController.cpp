/*
 * Runs the training page: it shows one of three views for choosing a stat, sending the training
 * off, or following it to its end. The page subscribes to the training status and swaps views
 * whenever that changes, so the views never switch each other; they call the status view model and
 * let the new status come back through the page. Resetting and completing a training go through
 * awaited requests, and missions and labels are touched only after a reply without an error. Stat
 * achievements are also brought up to date whenever the page opens.
 */
#include "BaseFrame/UI/Images.h"
#include "BaseFrame/Utility/TextExtension.h"
#include "MasterData/AccountTables.h"
#include "MasterData/MissionTables.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/core/Lists.h"
#include "engine/render/Effects.h"
#include "kit/AttributionHelper.h"
#include "kit/TimeCheckHelper.h"
#include "kit/ViewKit.h"
#include "screens/hud/NavigationController.h"
#include "screens/mission/MissionNotificationController.h"
#include "screens/training/TrainingStatusGraphDetail.h"
#include "screens/training/TrainingTexts.h"
#include "state/PlayerViewModel.h"
#include "state/StatusViewModel.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {
namespace {

using namespace MasterData;
using LocalizeHelper::FromSystemMessage;
using LocalizeHelper::FromUI;
using TrainingTexts::MaxLevel;

// The currency for both the reset and an early finish. Balance checks, popups and the balance
// update share this constant so that they agree.
constexpr CurrencyType Pearl = CurrencyType::WhitePearl;

/// Brings the stat's achievement up to its level. False when there was nothing to report.
bool ReportStatLevel(const PlayerStatusModel& stat) {
    auto& missions = Resolve<MissionViewModel>();
    const auto type = static_cast<float>(ToInt(stat.TrainingType));
    // The achievement of a stat is the one whose second condition value equals the stat's number.
    // That value is compared as a float, hence the cast above.
    const auto achievement = Lists::Find(missions.GetCurrentAchievementsModels(), [&](const auto& model) {
        return model->Row->MissionType == MissionType::TrainingSpecificTrainingStat &&
               model->Row->ConditionValue2 == type;
    });
    // Progress is added as a difference, so a repeated call adds nothing once the achievement has
    // caught up. Level 7 against a progress of 4 adds 3; level 4 against 7, or a stat without an
    // achievement, adds nothing. Sending the update is left to the caller.
    const int difference = achievement ? stat.Level - achievement->NowProgressValue.Value() : 0;
    if (difference > 0) missions.AddMissionProgress(MissionType::TrainingSpecificTrainingStat, difference, type);
    return difference > 0;
}

}  // namespace

/// One stat, with the button that trains it.
class TrainingStatusDetailCell : public Component {
    COMPONENT(TrainingStatusDetailCell);

public:
    void SetStatus(const PlayerStatusModel& model) {
        const bool isComplete = model.Level >= MaxLevel;
        // A stat below the maximum still needs a free point. Without one the cell keeps its time
        // and its available look, but loses the alert and its button cannot be pressed.
        const bool isAvail = !isComplete && Resolve<StatusViewModel>().RemainStatusPoint().Value() > 0;
        timeObj->SetActive(!isComplete);
        statusRemainTimeLabel->SetText(isComplete ? "" : TrainingTexts::GetTrainingTime(model));
        availObj->SetActive(!isComplete);
        completeObj->SetActive(isComplete);
        alertObj->SetActive(isAvail);
        actionButton->SetInteractable(isAvail);
        statusIconImage->SetSpriteName(TrainingTexts::GetStatusIconName(model.TrainingType));
        levelLabel->SetText(Format("<size=25><color=#FEC900>{0}</color></size>/{1}", model.Level, MaxLevel));
        statusNameLabel->SetText(StatusViewModel::GetStatusName(model.TrainingType));
        descLabel->SetText(TrainingTexts::GetStatusDesc(model.TrainingType));
        // The lambda copies the model, because the reference passed in need not outlive this call.
        // The popup thus receives the stat as it was when the cell was last set.
        OnClick(actionButton, this, Fx::fx_btn_common,
                [model] { FlowNavigationHelper::PushPopup(Popup::TrainingProgress, {{"model", model}}); });
    }

private:
    Ref<GameObject> alertObj, availObj, completeObj, timeObj;
    Ref<AtlasImage> statusIconImage;
    Ref<Text> levelLabel, statusRemainTimeLabel, statusNameLabel, descLabel;
    Ref<Button> actionButton;
};

DESCRIBE(TrainingStatusDetailCell, Component) {
    BIND(alertObj, availObj, completeObj, statusIconImage, levelLabel, timeObj, statusRemainTimeLabel, statusNameLabel,
         descLabel, actionButton);
}

/// While no training runs: the stats to choose from, and their reset.
class TrainingOnNormalDetail : public SubViewController {
    COMPONENT(TrainingOnNormalDetail);

public:
    // Redraws everything from the view model. It runs when the view is pushed, after a reset, and
    // when the page returns to the foreground.
    void UpdateStatus() {
        // Cells are matched to stats by position. More stats than cells would make at() throw,
        // while spare cells would keep their old content.
        for (std::size_t i = 0; const PlayerStatusModel& model : _statusVm->GetPlayerStatusModels())
            trainingStatusDetailCells.at(i++)->SetStatus(model);
        remainStatusLabel->SetText(std::to_string(_statusVm->RemainStatusPoint().Value()));
        trainingStatusGraphDetail->UpdateGraph();
        resetButton->SetInteractable(_statusVm->IsTrained());
    }

private:
    void OnPush(Parameters parameters) override {
        SubViewController::OnPush(parameters);
        OnClick(resetButton, this, Fx::fx_btn_common, &Self::Reset);
        UpdateStatus();
    }

    Task<> Reset() {
        // One constant feeds both the popup and the balance check, so the price shown is the price
        // tested.
        constexpr int Price = 200;
        const PopupEndCode answer = co_await FlowNavigationHelper::WaitForHidePushPopup(
            Popup::ConsumeCurrency, {{"title", FromUI("SUI000226")},
                                     {"explain", FromSystemMessage("SSQ000001")},
                                     {"button_label", FromUI("SUI000227")},
                                     {"currency_type", Pearl},
                                     {"price_amount", Price},
                                     {"bottom_alert", true},
                                     {"bottom_alert_label", FromUI("SUI000495")}});
        if (answer != PopupEndCode::Ok) co_return;
        // The balance is checked only after the player agrees, so somebody short of pearls sees
        // the price first and then the popup about the lack.
        if (!Resolve<PlayerViewModel>().HasEnoughCurrency(Pearl, Price))
            co_return co_await FlowNavigationHelper::WaitForHidePushLackCurrencyPopupAsync();
        // An error leaves the view and the missions as they were.
        if ((co_await _statusVm->RequestResetTraining()).error_code != 0) co_return;
        UpdateStatus();
        _missionVm->AddMissionProgress(MissionType::InitializeTraining, 1);
        _missionVm->RequestAllMissionUpdate();
    }

    Ref<TrainingStatusGraphDetail> trainingStatusGraphDetail;
    std::vector<Ref<TrainingStatusDetailCell>> trainingStatusDetailCells;
    Ref<Text> remainStatusLabel;
    Ref<Button> resetButton;
    Inject<StatusViewModel> _statusVm;
    Inject<MissionViewModel> _missionVm;
};

DESCRIBE(TrainingOnNormalDetail, SubViewController) {
    BIND(trainingStatusGraphDetail, trainingStatusDetailCells, remainStatusLabel, resetButton);
}

/// The whistle that sends a training off. It goes by itself, or at a tap.
class TrainingOnStartDetail : public SubViewController {
    COMPONENT(TrainingOnStartDetail);

    void OnPush(Parameters parameters) override {
        constexpr float Seconds = 3;
        SubViewController::OnPush(parameters);
        OnClick(closeButton, this, Fx::fx_btn_common, &Self::End);
        // The timer is bound to this push, so if a tap ends the wait and the view is popped, it no
        // longer fires.
        Timer::After(Seconds, UntilPopped(), [this] { End(); });
        entryTween->Restart();
        AudioHelper::Play(Fx::fx_ui_whistle);
    }

    // Only tells the view model that the wait is over. Replacing this view is left to the page,
    // which follows the training status.
    void End() { Resolve<StatusViewModel>().EndWaitTraining(); }

    Ref<Button> closeButton;
    Ref<TweenAnimation> entryTween;
};

DESCRIBE(TrainingOnStartDetail, SubViewController) { BIND(closeButton, entryTween); }

/// A training that runs, or has ended and waits to be confirmed.
class TrainingOnTrainingDetail : public SubViewController {
    COMPONENT(TrainingOnTrainingDetail);

    void OnPush(Parameters parameters) override {
        SubViewController::OnPush(parameters);
        OnClick(accelerationButton, this, Fx::fx_btn_sub, &Self::Accelerate);
        OnClick(completeButton, this, Fx::fx_btn_sub, [this] { ProcessComplete(false); });
        SetUpDetail();
    }

    void OnPop() override {
        // SetUpDetail starts both effects on each push, so they are stopped and rewound here
        // before the view goes.
        onTrainingParticle->Stop();
        trainingTextAnimation->Rewind();
        SubViewController::OnPop();
    }

    void SetUpDetail() {
        const auto [type, state] = _statusVm->GetTrainingStatus();
        // The page brings up this view for every state except Waiting and Start, so whatever is
        // not Training is shown as complete.
        const bool isRunning = state == TrainingState::Training;
        const int level = _statusVm->GetPlayerStatusModel(type).Level;
        const std::string name = StatusViewModel::GetStatusName(type);
        SetActiveSafe(activeOnTrainingObjs, isRunning);
        SetActiveSafe(activeOnCompleteObjs, !isRunning);
        for (const auto& image : statusIconAtlasImages) image->SetSpriteName(TrainingTexts::GetStatusIconName(type));
        onTrainingParticle->Play();
        trainingTextAnimation->Restart();
        // The text key is built from the number of the stat: a type with the value 2 reads
        // "TRAINING_CHEER_2". A new training type needs a matching text.
        trainingTextAnimation->GetComponent<Text>()->SetText(FromUI(Format("TRAINING_CHEER_{0}", ToInt(type))));
        trainingStatusGraph->UpdateGraph();
        isRunning ? ShowRunning(name, level) : ShowComplete(name, level);
    }

    void ShowRunning(const std::string& name, int level) {
        nowStatusLabel->SetText(std::to_string(level));
        // A training raises its stat by one level, so level 4 is shown as going from 4 to 5.
        nextStatusLabel->SetText(std::to_string(level + 1));
        statusLabel->SetText(Format(FromUI("SUI000171"), name));
        PlayDotAnimation(statusLabel, 3, 0.5f);
        // Called once directly so that the labels are filled before the first time event arrives.
        ShowCountdown(_statusVm->RemainTotalProgressSeconds());
        TimeCheckHelper::AddTimeCheckEvent(StatusViewModel::TimeCheckKey, UntilPopped(),
                                           [this](double seconds) { ShowCountdown(seconds); });
    }

    void ShowCountdown(double seconds) {
        // Asked anew at each tick, so the price can turn to "0" and the alert can appear while the
        // view stays open.
        const bool isFree = _statusVm->AvailImmediatelyTraining();
        // Clamped because the remaining time may drop below zero; -0.4 is shown as 0.
        remainLabel->SetText(TrainingTexts::GetRemainTimeAsFormed(std::max(seconds, 0.0)));
        alertObj->SetActive(isFree);
        alertLabel->SetText(FromUI("SUI000477"));
        priceLabel->SetText(isFree ? "0"
                                   : CurrencyTool::ToColorString(_statusVm->GetTrainingReducePrice(),
                                                                 _playerVm->GetCurrencyAmount(Pearl)));
    }

    void ShowComplete(const std::string& name, int level) {
        PlayDotAnimation(statusLabel, 0, 1);  // no more dots
        statusLabel->SetText(name + " " + FromUI("SUI000174"));
        remainLabel->SetText(FromUI("SUI000160"));
        alertObj->SetActive(true);
        alertLabel->SetText(FromSystemMessage("SSC000014"));
        // The stored level is still the old one until the completion request succeeds, so the
        // level reached is level + 1. A stored level of 4 shows 5, enlarged and coloured, before
        // the slash and the maximum.
        const std::string reached = AddTag(AddTag(std::to_string(level + 1), "color", "#ff3300"), "size", "46");
        onCompleteStatusLabel->SetText(Format("{0}/{1}", reached, MaxLevel));
    }

    // Not a coroutine itself: it hands back the task of whichever path applies. A free finish
    // completes without a question, too few pearls lead to the popup about the lack, and otherwise
    // the player is asked to confirm the price.
    Task<> Accelerate() {
        if (_statusVm->AvailImmediatelyTraining()) return ProcessComplete(true);
        const int price = _statusVm->GetTrainingReducePrice();
        if (!_playerVm->HasEnoughCurrency(Pearl, price))
            return FlowNavigationHelper::WaitForHidePushLackCurrencyPopupAsync();
        const Currency* pearl = TableExtension::GetItemByType(Currency::Manager, Pearl);
        return FlowNavigationHelper::WaitForHidePushAskAgainAsync(
            FromUI("SUI000172"),
            Format(FromSystemMessage("SSQ000030"), LocalizeHelper::FromName(pearl->NameTerm), price),
            [self = Ref(this)] {
                // The view may have gone by the time the player answers, so the callback holds a
                // Ref and tests it instead of using this.
                if (self) self->ProcessComplete(true);
            });
    }

    Task<> ProcessComplete(bool isNow) {
        // Read before the request, since completing the training may change the status, which
        // would then no longer name the stat that was trained.
        const TrainingType type = _statusVm->GetTrainingStatus().first;
        const auto response = co_await _statusVm->RequestCompleteTraining(isNow);
        if (response.error_code != 0) co_return;
        // Fetched after the reply, so that the popup and the achievement use the new level.
        const PlayerStatusModel& stat = _statusVm->GetPlayerStatusModel(type);
        // Not awaited: the balance and the missions are updated while the popup is open.
        FlowNavigationHelper::PushPopup(Popup::TrainingComplete,
                                        {{"status_amount", stat.Level}, {"status_type", type}});
        // The balance is taken from the reply and not worked out from the price shown.
        _playerVm->UpdateCurrency(Pearl, response.remain_pearl);
        _missionVm->AddMissionProgress(MissionType::CompleteTraining, 1);
        // The result can be ignored, because the completed training has to be sent in any case.
        ReportStatLevel(stat);
        _missionVm->RequestAllMissionUpdate();
    }

    Ref<TrainingStatusGraphDetail> trainingStatusGraph;
    Ref<Button> accelerationButton, completeButton;
    Ref<Text> statusLabel, remainLabel, nowStatusLabel, nextStatusLabel, priceLabel, onCompleteStatusLabel, alertLabel;
    std::vector<Ref<GameObject>> activeOnTrainingObjs, activeOnCompleteObjs;
    std::vector<Ref<AtlasImage>> statusIconAtlasImages;
    Ref<TweenAnimation> trainingTextAnimation;
    Ref<ParticleSystem> onTrainingParticle;
    Ref<GameObject> alertObj;
    Inject<StatusViewModel> _statusVm;
    Inject<PlayerViewModel> _playerVm;
    Inject<MissionViewModel> _missionVm;
};

DESCRIBE(TrainingOnTrainingDetail, SubViewController) {
    BIND(trainingStatusGraph, accelerationButton, completeButton, statusLabel, remainLabel, activeOnTrainingObjs,
         trainingTextAnimation, nowStatusLabel, nextStatusLabel, priceLabel, onTrainingParticle, activeOnCompleteObjs,
         statusIconAtlasImages, onCompleteStatusLabel, alertObj, alertLabel);
}

/// Shows the one of its three views that goes with the state of the training.
class TrainingPageController : public PageController {
    COMPONENT(TrainingPageController);

    std::string GetNavigationName() override { return FromUI("SUI000018"); }

    void OnPush(Parameters parameters) override {
        PageController::OnPush(parameters);
        AttributionHelper::SendPageTrackingEvent(UserPageTracking::Training);
        // No other line picks the first view, so the page relies on this subscription to deliver
        // the current status as well as later changes.
        _statusVm->TrainingModel.TrainingStatus.Subscribe(
            UntilPopped(), [this](const TrainingModel::Status& status) { CheckUpgradeStatusSubViews(status.second); });
        // Not awaited, so the achievements below are checked without waiting for the guide popup
        // to close.
        ProcessPopupAsync(Token());
        CheckStatusMissionValue();
    }

    void OnForeground(const std::string& viewName) override {
        PageController::OnForeground(viewName);
        // Stats and points may have changed while something covered the page. Only the view for
        // choosing a stat is redrawn here.
        if (trainingOnNormalDetail->Activated) trainingOnNormalDetail->UpdateStatus();
    }

    void OnPop() override {
        PageController::OnPop();
        // Popping the shown view also drops the timer of the whistle. The EndWaitTraining call
        // that follows does that timer's work, so a player who leaves during the whistle does not
        // leave the training waiting.
        SwitchTo(nullptr);
        _statusVm->EndWaitTraining();
        _missionVm->RequestProgressMission();
    }

    void CheckUpgradeStatusSubViews(TrainingState state) {
        if (state == TrainingState::Waiting) return SwitchTo(trainingOnNormalDetail);
        // Every state but Waiting and Start shares the last view, which itself tells a running
        // training from a finished one.
        SwitchTo(state == TrainingState::Start ? trainingOnStartDetail : trainingOnTrainingDetail);
    }

    // The old view is popped even when the new one is the same. That is how a running training
    // turns into a finished one: its view is pushed again and sets itself up from the new state.
    // Null leaves no view shown.
    void SwitchTo(SubViewController* view) {
        if (_shownDetail) _shownDetail->PopAndHide();
        _shownDetail = view;
        if (view) view->PushAndShow();
    }

    Task<> ProcessPopupAsync(CancellationToken pushed) {
        co_await Resolve<NavigationController>().PushFirstGuidePopupAsync();
        // The page may have been popped while the guide was open; the tutorial check is then
        // skipped.
        if (pushed.IsCancellationRequested()) co_return;
        co_await Resolve<MissionNotificationController>().TutorialMissionCheckAsync(Page::Training);
    }

    void CheckStatusMissionValue() {
        for (const PlayerStatusModel& stat : _statusVm->GetPlayerStatusModels()) {
            // Catches up on levels that the achievements have not recorded yet. Nothing is sent
            // when all stats agree.
            if (ReportStatLevel(stat)) _missionVm->RequestAllMissionUpdate();
        }
    }

    Ref<TrainingOnNormalDetail> trainingOnNormalDetail;
    // _shownDetail points to one of the three views, or is null when none is up. It is set by
    // SwitchTo alone and so is absent from BIND.
    Ref<SubViewController> trainingOnTrainingDetail, trainingOnStartDetail, _shownDetail;
    Inject<StatusViewModel> _statusVm;
    Inject<MissionViewModel> _missionVm;
};

DESCRIBE(TrainingPageController, PageController) {
    BIND(trainingOnNormalDetail, trainingOnTrainingDetail, trainingOnStartDetail);
}

}  // namespace Lurewick
