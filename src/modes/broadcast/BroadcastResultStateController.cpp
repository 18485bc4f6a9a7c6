/*
 * Stages the result of a broadcast round on top of the single-play result state. It reports the
 * completion to the server, then runs the base direction, the finale if one is due, the winner's
 * voice and the reward steps, in that order. IsFinale decides for both the camera and the
 * direction, so the two agree as long as the selected round and its analytics stay unchanged
 * between them.
 */
#include "BaseFrame/Utility/Util.h"
#include "engine/host/Screen.h"
#include "engine/ui/UiTweens.h"
#include "fighting/anglers/AnglerFishingController.h"
#include "kit/ViewKit.h"
#include "modes/result/ResultStateController.h"
#include "modes/result/SuccessDetailController.h"
#include "screens/dialogue/DialogueControllers.h"
#include "screens/supporter/SupporterSoundHelper.h"
#include "state/PlayerViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/fight/FightingViewModel.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick::Fighting::FSM {

/// The end of a broadcast round. The first clear of an episode's last round gets a finale.
class BroadcastResultStateController : public SinglePlayResultStateController {
    COMPONENT(BroadcastResultStateController);

    void OnEnter() override;
    void OnExit() override;
    Routine PlayDirectionAsync() override;
    Routine WaitForCameraAnimation() override;
    Task<> RequestCompleteAsync(bool isFirstRank) override;
    Popup ResultPopup() const override { return Popup::BroadcastRoundResult; }

    bool IsFinale() const;
    void PlayFinale();
    void SetActiveSubtitleObj();
    void PlayWinnerVoice() const;

    Ref<DialogueStyle2Controller> dialogueObj;
    Ref<Image> subtitleImage;
    Inject<EpisodeViewModel> _episodeVm;
    Inject<MissionViewModel> _missionVm;
};

DESCRIBE(BroadcastResultStateController, SinglePlayResultStateController) { BIND(dialogueObj, subtitleImage); }

void BroadcastResultStateController::OnEnter() {
    // Reward steps and subtitle are hidden before the base state starts, so nothing from an
    // earlier result shows while it does.
    HideRewardSteps();
    subtitleImage->SetActive(false);
    SinglePlayResultStateController::OnEnter();
}

void BroadcastResultStateController::OnExit() {
    SinglePlayResultStateController::OnExit();
    // The dialogue is pushed just for a finale, so after an ordinary round there is nothing to
    // pop.
    if (dialogueObj->Pushed) dialogueObj->PopAndHide();
}

Task<> BroadcastResultStateController::RequestCompleteAsync(bool isFirstRank) {
    // The request is kept in a variable of its own because its error state is asked for after the
    // wait.
    const auto request = _episodeVm->RequestEpisodeComplete(isFirstRank, Anglers().PlayerAngler->Rank);
    const auto response = co_await request;
    if (request.IsError()) {
        // The server has paid nothing, so what the landings promised is void.
        _episodeVm->ResetRoundState();
        co_return;
    }
    AnnounceAccidentalMission(response.get_mission);
    // A round without a catch adds no mission progress, but the mission update below is still
    // requested.
    if (ViewModel->Analytics.NumberOfFishCatch > 0) _missionVm->AddMissionProgressByBroadcastResult();
    _missionVm->RequestAllMissionUpdate();
}

bool BroadcastResultStateController::IsFinale() const {
    // Both must hold: replaying a last round that was cleared before gives no finale, nor does the
    // first clear of an earlier round.
    return EpisodeViewModel::IsLastRound(_episodeVm->SelectedRoundModel) &&
           _episodeVm->Analytics.FirstTime.IsClearRound;
}

Routine BroadcastResultStateController::WaitForCameraAnimation() {
    awardsCeremony->PlayCameraAnimation(IsFinale());
    if (IsFinale()) co_await Delay(1);
}

Routine BroadcastResultStateController::PlayDirectionAsync() {
    co_await SinglePlayResultStateController::PlayDirectionAsync();
    co_await Delay(1);
    // The finale is started, not awaited, so the voice and the reward steps follow while its
    // dialogue may still be open.
    if (IsFinale()) PlayFinale();
    PlayWinnerVoice();
    co_await PlayRewardSteps(&_episodeVm->RewardBox, _episodeVm->SelectedRoundModel->Data->RepeatRewardIndex, true);
}

void BroadcastResultStateController::PlayFinale() {
    awardsCeremony->DirectionPodiumPeople();
    SetActiveSubtitleObj();
    const MasterData::EpisodeRound* row = _episodeVm->SelectedRoundModel->Data;
    const bool wonBadge = _episodeVm->Analytics.FirstTime.HasBadge;
    // The badge picks the dialogue, not the clear: a first clear without a badge gets the fail
    // dialogue.
    dialogueObj->PushAndShow({{"group_id", wonBadge ? row->Round5SuccessDialogueId : row->Round5FailDialogueId}});
}

void BroadcastResultStateController::SetActiveSubtitleObj() {
    constexpr int MentionCount = 3;
    constexpr float SlideSeconds = 0.5f;
    // The upper bound is exclusive, so the number is 1 to 3 and the name runs from
    // Podium_mention_01 to Podium_mention_03.
    const std::string name = Format("Podium_mention_{0:00}", Util::RandomRange(1, MentionCount + 1));
    ResourcesLoadHelper::LoadPodiumMentionAsync(name, Token(), [this](SpritePtr sprite) {
        subtitleImage->SetSprite(std::move(sprite));
        // Needs the new sprite in place, since the native size is taken from it.
        subtitleImage->SetNativeSize();
        subtitleImage->SetActive(true);
        // Starts one screen width to the right, from where the tween slides it to x = 0.
        subtitleImage->GetRectTransform()->SetAnchoredPosition({Screen::Size().x, 0});
        TweenAnchoredPosition(subtitleImage->GetRectTransform(), Axis::X, 0, SlideSeconds);
    });
}

void BroadcastResultStateController::PlayWinnerVoice() const {
    for (const auto& angler : Anglers().Anglers) {
        // The player's own win is silent. The loop does not stop at a match, so anglers who share
        // rank 1 each get their turn.
        if (angler->Rank != 1 || angler->SerialNumber == PlayerVm->UserSerialNumber) continue;
        const Voice voice = SupporterSoundHelper::GetBroadcastWinnerVoice(angler->SupporterType);
        if (voice != Voice::None) AudioHelper::Play(voice);
    }
}

}  // namespace Lurewick::Fighting::FSM
