/*
 * Plays the opening of the selected round: a title over a camera flight, then a dialogue, then the
 * caller's callback. The environment is loaded during preparation, OnPush fills the title and the
 * still hidden dialogue, and OnShow starts the music, the flight and the wait. The dialogue's end
 * leads to DoFinishAction, and OnPop takes down what was started. The round must be selected in
 * the view model before the page is opened, because its row supplies the map, the title and the
 * dialogue.
 */
#include "engine/animation/TweenAnimation.h"
#include "fighting/scene/FishingEnvironment.h"
#include "fighting/scene/SceneCameras.h"
#include "kit/ViewKit.h"
#include "screens/dialogue/DialogueControllers.h"
#include "screens/hud/NavigationController.h"
#include "screens/hud/StatusBarController.h"
#include "state/broadcast/EpisodeViewModel.h"

namespace Lurewick {

/// A round's intro: its title over a flight across the map, and then its dialogue.
/// Parameters: "finish" (a std::function<void()>, run after the dialogue) and "background".
class EpisodeDirectionPageController : public PageController {
    COMPONENT(EpisodeDirectionPageController);

    void OnCreate() override;
    Task<> OnPrepareAsync(Parameters parameters) override;
    void OnPush(Parameters parameters) override;
    void OnShow() override;
    void OnPop() override;

    const MasterData::EpisodeRound* Row() const { return _episodeVm->SelectedRoundModel->Data; }
    Task<> PlayEntry();
    void DoFinishAction();

    Ref<GameObject> backgroundObj;
    Ref<TweenAnimation> titleTweenAnimation;
    Ref<Image> titleImage;
    Ref<Text> subTitleLabel;
    Ref<DialogueStyle1Controller> _dialogueStyle1Controller;
    Inject<EpisodeViewModel> _episodeVm;
    Inject<Fighting::FishingEnvironment> _environment;
    std::function<void()> _finishCallBack;
};

DESCRIBE(EpisodeDirectionPageController, PageController) {
    BIND(backgroundObj, titleTweenAnimation, titleImage, subTitleLabel, _dialogueStyle1Controller);
}

void EpisodeDirectionPageController::OnCreate() {
    PageController::OnCreate();
    SetActiveBackKey(false);
    // Set once for the life of the page. It looks up _finishCallBack only when the dialogue ends,
    // so it serves each later push as well.
    _dialogueStyle1Controller->onFinished = [this] { DoFinishAction(); };
}

Task<> EpisodeDirectionPageController::OnPrepareAsync(Parameters parameters) {
    // OnPush sets up the environment that is loaded here, so the load has to be over by then.
    return _environment->InitializeAsync(Row()->MapName, Row()->SkyboxType);
}

void EpisodeDirectionPageController::OnPush(Parameters parameters) {
    PageController::OnPush(parameters);
    // The dialogue gets its content now but is hidden again below, so that it does not cover the
    // title before PlayEntry shows it.
    _dialogueStyle1Controller->Push({{"group_id", Row()->DialogueEvent}});
    _finishCallBack = parameters.GetValue<std::function<void()>>("finish");
    // "background" may be left out and then counts as false.
    backgroundObj->SetActive(parameters.GetValueOrDefault("background", false));
    Resolve<NavigationController>().SetVisible(false);
    Resolve<StatusBarController>().SetVisible(false);
    // Not awaited, so the picture may appear after the page does. OnPop releases it.
    ResourcesLoadHelper::LoadEpisodeTitleAsync(Row()->TitleImageName, titleImage);
    subTitleLabel->SetText(LocalizeHelper::FromName(Row()->RoundNameTerm));
    _dialogueStyle1Controller->Hide();
    titleTweenAnimation->DORestartAll();
    _environment->SetupInGameEnvironment();
}

// The music, the flight and the wait for the title begin as the page begins to show, not after its fade.
void EpisodeDirectionPageController::OnShow() {
    PageController::OnShow();
    AudioHelper::Play(Bgm::bgm_ui_episode);
    _environment->CameraController->PlayDrone();
    PlayEntry();
}

Task<> EpisodeDirectionPageController::PlayEntry() {
    // Covers the whole title animation: a delay of 0.5 and a duration of 2 wait 2.5 seconds. The
    // token allows the wait to be cancelled.
    co_await Delay(titleTweenAnimation->delay + titleTweenAnimation->duration, Token());
    _dialogueStyle1Controller->Show();
    _dialogueStyle1Controller->ShowDialog(true);
}

void EpisodeDirectionPageController::DoFinishAction() {
    _dialogueStyle1Controller->Hide();
    // The field is emptied before the call, so the callback runs at most once per push, and one
    // that it sets in turn is not wiped out. An empty callback is skipped.
    if (const auto finish = std::exchange(_finishCallBack, nullptr)) finish();
}

void EpisodeDirectionPageController::OnPop() {
    PageController::OnPop();
    _dialogueStyle1Controller->PopAndHide();
    ResourcesLoadHelper::ReleaseSprite(titleImage);
    // The environment or its camera may already be gone when the page is popped, so both are
    // tested before the flight is stopped.
    if (const auto* environment = _environment.Get(); environment && environment->CameraController)
        environment->CameraController->StopDrone();
}

}  // namespace Lurewick
