/*
 * Runs the result scene after a round: it quietens the fight, seats the anglers on the podium,
 * reports the round and then times the reveal. PlayDirectionAsync keeps that last order, and the
 * calls it awaits set the pace. The single player version adds the reward steps, with an optional
 * roulette and a confirm button that closes an iris over the player before the result popup opens.
 * OnExit brings the fight's scene back and takes the podium down, wherever the sequence had got
 * to.
 */
#include "modes/result/ResultStateController.h"

#include "BaseFrame/Utility/Waits.h"
#include "engine/core/Log.h"
#include "engine/ui/UiTweens.h"
#include "fighting/anglers/AnglerFishingController.h"
#include "fighting/controls/FightingInputController.h"
#include "fighting/controls/FightingMcSkillBuffController.h"
#include "fighting/controls/FightingRodDragController.h"
#include "fighting/controls/SkillButtonGroupController.h"
#include "fighting/scene/FadeController.h"
#include "fighting/scene/FightingFishController.h"
#include "fighting/scene/FishingEnvironment.h"
#include "fighting/scene/RodController.h"
#include "kit/VibratorHelper.h"
#include "kit/ViewKit.h"
#include "modes/result/RouletteRewardDetailController.h"
#include "state/avatar/AvatarViewModel.h"
#include "state/broadcast/SinglePlayViewModel.h"
#include "state/fight/FightingViewModel.h"

namespace Lurewick::Fighting::FSM {
namespace {

constexpr int PodiumPlaces = 3;
constexpr float SuspenseSeconds = 2.5f;
constexpr float BannerSeconds = 2.5f;
constexpr float SlideSeconds = 0.75f;
constexpr float IrisCloseSeconds = 1.5f, IrisOpenSeconds = 0.5f;

FadeController::FadeConfiguration Iris(Vector3 centre, float seconds, Ease curve) {
    return {.Index = FadeController::IrisEffect,
            .Duration = seconds,
            .Color = Color::Black(),
            .Position = centre,
            .Curve = curve};
}

}  // namespace

DESCRIBE(ResultStateController, FightingStateController) { BIND(awardsCeremony); }

AnglerFishingSystem& ResultStateController::Anglers() const { return _anglerFishingController->AnglerFishingSystem; }

void ResultStateController::OnEnter() {
    // A failure popup still on top would cover the podium.
    if (FlowNavigationHelper::IsTopMostView(Popup::FishingFailure)) FlowNavigationHelper::Pop();
    InitializeState();
    _environment->ShowInGame(false);
    SetPodium(PlayerAwardModel(), RivalAwardModels(), FightingMode::Broadcast);
    StartRoutine(PlayDirectionAsync());
}

void ResultStateController::InitializeState() {
    VibratorHelper::Cancel();
    AudioHelper::Stop(Fx::fx_env_sea);
    AudioHelper::Stop(Fx::fx_env_seagull);
    _environment->SetShowDrone(false);
    _pauseButton->SetActive(false);
    _fightingRodDragController->SetActive(false);
    _inputController->Hide();
    _fightingMcSkillBuffController->Hide();
    _skillButtonGroupController->Hide();
    _rodController->PlayReady();
    _environment->DespawnWaterSpray();
    if (ViewModel->FishController) ViewModel->FishController->Idle();
}

AnglerAwardModel ResultStateController::ToAwardModel(const AnglerModel& angler) {
    // FishIndex and Avatar keep their defaults; the two callers below fill in the avatar.
    return {.UserSn = angler.SerialNumber,
            .NickName = angler.Name,
            .Rank = angler.Rank,
            .FishMaxLength = angler.GoalFishMaxLength,
            .FishTotalLength = angler.GoalFishTotalLength,
            .FishMaxWeight = angler.GoalFishMaxWeight,
            .FishTotalWeight = angler.GoalFishTotalWeight,
            .CatchCount = angler.GoalFishCount,
            .SupporterIndex = angler.SupporterIndex,
            .CountryCode = angler.CountryCode};
}

AnglerAwardModel ResultStateController::PlayerAwardModel() const {
    AnglerAwardModel player = ToAwardModel(*Anglers().PlayerAngler);
    // Zero marks a person, so the podium shows the avatar set next and loads no figure.
    player.SupporterIndex = 0;
    player.Avatar = AvatarVm->MyAvatar;
    return player;
}

std::vector<AnglerAwardModel> ResultStateController::RivalAwardModels() const {
    std::vector<AnglerAwardModel> rivals;
    for (const auto& rival : Anglers().RivalAnglers) {
        rivals.push_back(ToAwardModel(*rival));
        // A rival without an avatar keeps the default one from ToAwardModel.
        if (rival->Avatar()) rivals.back().Avatar = *rival->Avatar();
    }
    return rivals;
}

void ResultStateController::SetPodium(AnglerAwardModel playerModel, std::vector<AnglerAwardModel> rivalsModel,
                                      FightingMode fightingMode) {
    awardsCeremony->PushAndShow(
        {{"rivals", std::move(rivalsModel)}, {"player", std::move(playerModel)}, {"fighting_mode", fightingMode}});
}

Routine ResultStateController::PlayDirectionAsync() {
    try {
        // The reveal starts only once the report has gone through or failed. The flag is true for
        // first place alone.
        co_await RequestCompleteAsync(Anglers().PlayerAngler->Rank == 1);
    } catch (const OperationCancelled&) {
        // A cancelled routine must end here, not go on to the reveal as after a failed report.
        // This handler stands before the general one because handlers are tried in order.
        throw;
    } catch (const std::exception& error) {
        // The player must still be able to leave.
        Log::Error(Format("Reporting the round failed: {0}", error.what()));
    }
    awardsCeremony->DirectionAnnouncement();
    co_await WaitForCameraAnimation();

    AudioHelper::SetLastPlayedBgm(Bgm::None);
    // PodiumPlaces is 3, so rank 3 still gets the inside tune and rank 4 the outside one.
    AudioHelper::Play(Anglers().PlayerAngler->Rank <= PodiumPlaces ? Bgm::bgm_result_inside : Bgm::bgm_result_outside);
    co_await Delay(SuspenseSeconds);
    awardsCeremony->DirectionPodium();
}

void ResultStateController::OnExit() {
    FightingStateController::OnExit();
    _environment->ShowInGame(true);
    awardsCeremony->PopAndHide();
    _environment->DespawnFightingFish();
    _rodController->Show(true);
    // Either tune may have been started, or neither yet, so both are stopped.
    AudioHelper::Stop(Bgm::bgm_result_inside);
    AudioHelper::Stop(Bgm::bgm_result_outside);
}

DESCRIBE(SinglePlayResultStateController, ResultStateController) {
    BIND(confirmRewardButton, firstResultObj, rouletteController, contentsRectT);
}

void SinglePlayResultStateController::OnCreate() {
    ResultStateController::OnCreate();
    OnClick(confirmRewardButton, this, Fx::fx_ui_result_cartoon, &Self::OnClickConfirm);
}

void SinglePlayResultStateController::OnExit() {
    ResultStateController::OnExit();
    rouletteController->PopAndHide();
    // Leaving during the roulette would keep the contents off to the side. The slide is killed
    // before X is reset, or it would move them again.
    KillTweens(contentsRectT);
    SetAnchoredPositionX(contentsRectT, 0);
}

void SinglePlayResultStateController::HideRewardSteps() {
    firstResultObj->SetActive(false);
    // Undoes the lock from OnClickConfirm, so the button works when it is next shown.
    confirmRewardButton->SetInteractable(true);
    confirmRewardButton->SetActive(false);
}

Routine SinglePlayResultStateController::PlayRewardSteps(const FightingRewards* rewards, int rouletteGroup,
                                                         bool isBroadcast) {
    // Index 0 means there is no roulette, and the confirm button appears at once. Otherwise it
    // waits until PlayRoulette has ended.
    if (rewards->RouletteRewardIndex != 0) {
        co_await PlayRoulette({{"roulette_index", rouletteGroup},
                               {"reward_index", rewards->RouletteRewardIndex},
                               {"currency_reward", rewards->RouletteCurrencyData},
                               {"gear_reward", rewards->RouletteRewardGearData},
                               {"broadcast_mode", isBroadcast}});
    }
    confirmRewardButton->SetActive(true);
}

Routine SinglePlayResultStateController::PlayRoulette(Parameters parameters) {
    firstResultObj->SetActive(true);
    co_await Delay(BannerSeconds);
    firstResultObj->SetActive(false);

    // Slides the contents out by their own width: at a width of 1080, X goes to -1080 in 0.75
    // seconds. The roulette is pushed while they move.
    TweenAnchoredPosition(contentsRectT, Axis::X, -contentsRectT->Width(), SlideSeconds);
    rouletteController->PushAndShow(parameters);
    co_await ToWaitUntil(rouletteController->EndRewardSignal, true, Token());

    // The first slide may still be running if the roulette ended quickly, and two tweens on one
    // axis would fight.
    KillTweens(contentsRectT);
    TweenAnchoredPosition(contentsRectT, Axis::X, 0, SlideSeconds);
    // The roulette stays up until the contents are back in place.
    co_await Delay(SlideSeconds);
    rouletteController->Hide();
}

void SinglePlayResultStateController::OnClickConfirm() {
    // A second press would start another fade and another popup.
    confirmRewardButton->SetInteractable(false);
    awardsCeremony->StopFailureTween();
    auto closing = Iris(awardsCeremony->GetPlayerPosition(), IrisCloseSeconds, FadeController::FadeInCurve);
    // The popup opens from the end of the fade, when the closed iris hides the change.
    closing.TermEvent = [this] { return OpenResultPopup(); };
    FadeController::Instance().DoFadeInAsync(std::move(closing), Token());
}

Task<> SinglePlayResultStateController::OpenResultPopup() {
    awardsCeremony->StopConfetti();
    // Taken before the popup is awaited, so the iris opens around a point read while the podium is
    // still up.
    const Vector3 centre = awardsCeremony->GetPlayerPosition();
    co_await FlowNavigationHelper::PushPopupAsync(ResultPopup(), {{"fsm", _fsm}, {"model", Anglers().PlayerAngler}});
    FadeController::Instance().DoFadeOutAsync(Iris(centre, IrisOpenSeconds, FadeController::FadeOutCurve));
}

}  // namespace Lurewick::Fighting::FSM
