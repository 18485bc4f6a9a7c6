// The popups that a fight opens over itself.

#include "BaseFrame/Utility/Util.h"
#include "MasterData/TextTables.h"
#include "fighting/controls/CooperationRoundMissionListDetailController.h"
#include "fighting/controls/RoundMissionListDetail.h"
#include "kit/VibratorHelper.h"
#include "kit/ViewKit.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/cooperation/CooperationViewModel.h"

namespace Lurewick::Fighting {
namespace {

bool IsPlaying(Fx sound) { return AudioHelper::IsPlayingSound(EnumName(sound)); }

/// From the pause popup down to the page below the fight. Time stands still until the fight has gone.
Task<> LeaveFightAsync() {
    using namespace FlowNavigationHelper;
    // Runs when the coroutine ends, however it ends, so time cannot stay stopped after a failed
    // pop.
    const Finally resume([] { Util::ResumeTime(); });
    co_await Pop();
    // The pause may lie over the failure popup. Then three views are popped: pause, failure and
    // fight page; otherwise two.
    if (IsTopMostView(Popup::FishingFailure)) co_await Pop();
    co_await Pop();
}

}  // namespace

/// Freezes and silences the fight for as long as it is open.
class PausePopupController : public PopupController {
    COMPONENT(PausePopupController);

protected:
    void OnCreate() override {
        PopupController::OnCreate();
        // The sound is read here, once, so a derived popup must set continueSound before it calls
        // this OnCreate.
        OnClick(continueButton, this, continueSound, [this] { OnClickClose(); });
        OnClick(settingButton, this, Fx::fx_btn_sub,
                [] { FlowNavigationHelper::PushPopup(Popup::Setting, {{"from_ingame", true}}); });
        OnClick(giveUpButton, this, Fx::fx_btn_sub, &Self::GiveUp_ClickAsync);
    }

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        // Reset on each push, since giving up leaves it false.
        isContinue = true;
        // What is playing must be noted before the buses are stopped below; afterwards both
        // answers would be false and OnPop would bring nothing back.
        isReadySound = IsPlaying(Fx::fx_env_sea);
        isFightingSound = IsPlaying(Fx::fx_rod_spool) || IsPlaying(Fx::fx_rod_unwind);
        // The music is muted and can simply be unmuted later. Effects and voices are stopped
        // outright, so OnPop has to play the needed ones again.
        AudioHelper::MuteBus(Bus::bgm);
        AudioHelper::StopBus(Bus::fx);
        AudioHelper::StopBus(Bus::voice);
        VibratorHelper::Cancel();
        Util::PauseTime();
    }

    void OnPop() override {
        PopupController::OnPop();
        AudioHelper::UnmuteBus(Bus::bgm);
        // At most one set of sounds returns, and the sea has precedence. A reel that was spooling
        // comes back as unwinding, because both were noted in one flag.
        if (isReadySound) {
            AudioHelper::Play(Fx::fx_env_sea);
            AudioHelper::Play(Fx::fx_env_seagull);
        } else if (isFightingSound) {
            AudioHelper::Play(Fx::fx_rod_unwind);
        }
        // After giving up, time stays stopped here, so the fight does not run on for a moment
        // while it is being left; LeaveFightAsync resumes it.
        if (isContinue) Util::ResumeTime();
    }

    // Called once the player has confirmed, before the transition begins, for a mode to clear its
    // own data.
    virtual void OnGiveUp() {}

    Ref<Text> roundNameLabel;
    Fx continueSound = Fx::fx_btn_sub;

private:
    Task<> GiveUp_ClickAsync() {
        const PopupEndCode answer = co_await FlowNavigationHelper::WaitForHidePushPopup(
            Popup::Message, {{"title", LocalizeHelper::FromUI("SUI000134")},
                             {"explain", LocalizeHelper::FromSystemMessage(giveUpQuestion)},
                             {"cancel", true}});
        // Any other answer returns to the pause, which is still open and still counts as
        // continuing.
        if (answer != PopupEndCode::Ok) co_return;
        // Has to be set before the transition pops this popup, because OnPop reads it to decide
        // about time.
        isContinue = false;
        OnGiveUp();
        FlowNavigationHelper::TransitionActionAsync(TransitionType::LoadingPage, [] { LeaveFightAsync(); });
    }

    Ref<Button> continueButton, settingButton, giveUpButton;
    std::string giveUpQuestion;
    bool isReadySound = false;
    bool isFightingSound = false;
    bool isContinue = true;
};
DESCRIBE(PausePopupController, PopupController) {
    BIND(continueButton, settingButton, giveUpButton, roundNameLabel, giveUpQuestion);
}

class FightingPauseController : public PausePopupController {
    COMPONENT(FightingPauseController);

    void OnCreate() override {
        PausePopupController::OnCreate();
        OnClick(helpButton, this, Fx::fx_btn_check, [] {
            // The rows are searched at each press, and all those meant for the pause go to the
            // guide popup together.
            const auto guides = MasterData::Guide::Manager.FindAll([](const MasterData::Guide* row) {
                return row->LocationType == MasterData::LocationType::FightingPause;
            });
            FlowNavigationHelper::PushPopup(Popup::Guide, {{"guides", guides}});
        });
    }

    void OnPush(Parameters parameters) override {
        PausePopupController::OnPush(parameters);
        const BroadcastRoundModel& round = *_episodeVm->SelectedRoundModel;
        roundNameLabel->SetText(LocalizeHelper::FromName(round.Data->NameTerm));
        roundNumberLabel->SetText(Format(LocalizeHelper::FromUI("SUI000034"), round.Data->Round));

        // The badge comes first, then one entry for each star, so three stars make four entries.
        std::vector<bool> states{round.HasBadge};
        for (std::size_t star = 0; star < round.HasStars.size(); ++star) {
            // A star counts if either source has it. With no badge, round stars true, false, false
            // and analytics false, true, false, the list is false, true, true, false.
            states.push_back(_episodeVm->Analytics.HasStars[star] || round.HasStars[star]);
        }
        roundMissionListDetail->SetMissionList(states, _episodeVm->RoundMissionString());
    }

    Ref<Button> helpButton;
    Ref<Text> roundNumberLabel;
    Ref<RoundMissionListDetail> roundMissionListDetail;
    Inject<EpisodeViewModel> _episodeVm;
};
DESCRIBE(FightingPauseController, PausePopupController) { BIND(helpButton, roundNumberLabel, roundMissionListDetail); }

class CooperationFightingPauseController : public PausePopupController {
    COMPONENT(CooperationFightingPauseController);

    void OnCreate() override {
        // Set ahead of the base call, which hands the sound to the button; set afterwards it would
        // have no effect.
        continueSound = Fx::None;
        PausePopupController::OnCreate();
    }

    void OnPush(Parameters parameters) override {
        PausePopupController::OnPush(parameters);
        const MasterData::CooperateMode* round = _cooperationVm->SelectedRoundModel->Data;
        roundNameLabel->SetText(LocalizeHelper::FromName(round->NameTerm));

        const CooperateAnalytics& analytics = _cooperationVm->Analytics;
        // The MVP flag leads and the goals follow in their own order, the same layout as the badge
        // and stars of the broadcast pause.
        std::vector<bool> states{analytics.IsMvp};
        states.insert(states.end(), analytics.IsGoal.begin(), analytics.IsGoal.end());
        roundMissionListDetail->SetMissionList(_cooperationVm->RoundMissionString(), round->RewardRandomAmounts,
                                               states);
    }

    void OnGiveUp() override { _cooperationVm->ResetOtherUserData(); }

    Ref<CooperationRoundMissionListDetailController> roundMissionListDetail;
    Inject<CooperationViewModel> _cooperationVm;
};
DESCRIBE(CooperationFightingPauseController, PausePopupController) { BIND(roundMissionListDetail); }

/// Says why a cast caught nothing, by the parameters "title" and "content". Its one button answers Ok.
class FishingFailurePopupController : public PopupController {
    COMPONENT(FishingFailurePopupController);

    void OnCreate() override {
        PopupController::OnCreate();
        // The back key is turned off so that the popup is left by its button and the waiting
        // caller gets Ok.
        SetActiveBackKey(false);
        OnClick(retryButton, this, Fx::fx_btn_sub, [this] {
            AudioHelper::Play(Voice::voice_narrator_retry);
            CloseWith(PopupEndCode::Ok);
        });
    }

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        VibratorHelper::Cancel();
        // The reel sounds may still be running from the lost fight, so they are stopped before the
        // failure sounds start.
        AudioHelper::Stop(Fx::fx_rod_spool);
        AudioHelper::Stop(Fx::fx_rod_unwind);
        titleLabel->SetText(parameters.GetValue<std::string>("title"));
        contentText->SetText(parameters.GetValue<std::string>("content"));
        AudioHelper::Play(Bgm::bgm_fishing_fail);
        AudioHelper::Play(Voice::voice_narrator_fail);
        AudioHelper::Play(Fx::fx_fishing_fail);
    }

    void OnPop() override {
        PopupController::OnPop();
        // Stops what OnPush started. The retry voice from the button is not among these, so it can
        // play on after the popup has gone.
        AudioHelper::Stop(Bgm::bgm_fishing_fail);
        AudioHelper::Stop(Voice::voice_narrator_fail);
        AudioHelper::Stop(Fx::fx_fishing_fail);
    }

    Ref<Text> titleLabel, contentText;
    Ref<Button> retryButton;
};
DESCRIBE(FishingFailurePopupController, PopupController) { BIND(titleLabel, contentText, retryButton); }

}  // namespace Lurewick::Fighting
