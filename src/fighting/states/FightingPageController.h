#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "MasterData/Enums.h"
#include "engine/inject/Inject.h"
#include "fighting/states/FightingFsm.h"

namespace Lurewick::Fighting {

class FishingEnvironment;
class RodController;

/// Where a mode's present fight takes place.
struct FightingStage {
    std::string MapName;
    MasterData::SkyboxType Sky{};

    static FightingStage Of(FightingMode mode);
};

/// Binds the state machine and the controls below it in the scene's container, so that anything can Inject them: the
/// pause button as the Button "Pause", the time-over notice as the GameObject "PlayTimeOverNotification".
class FightingPageInstaller : public Component {
    COMPONENT(FightingPageInstaller);

public:
    void InstallBindings();
    /// Pops and hides the controls that the Entry state pushes.
    void PopControls();

protected:
    void OnEnable() override { InstallBindings(); }

private:
    Ref<Button> _pauseButton;
    Ref<GameObject> _playTimeOverNotification;
};

/// Told as a fight page is pushed (true) and popped (false), for the views that the scene keeps around the fight.
struct FightingPageShownMsg {
    bool Shown;
};

/// The page of a fight, pushed with the parameter "mode". It sets the scene up, runs the machine and offers the pause.
class FightingPageController : public PageController {
    COMPONENT(FightingPageController);

public:
    /// Published on the broker, it restarts the fight behind the loading page.
    struct ResetControllerMessage {
        std::function<void()> BetweenAction;
    };

    Task<> OnClickPause();
    void RestartPage(std::function<void()> betweenAction);

    /// These replace the back key's handling, and the opening of the pause popup.
    std::function<void()> HookBackKey;
    std::function<Task<>()> HookingPauseButton;

protected:
    void OnCreate() override;
    Task<> OnPrepareAsync(Parameters parameters) override;
    void OnPush(Parameters parameters) override;
    void OnTransitionComplete() override;
    void OnPop() override;
    void OnForeground(const std::string& viewName) override;
    void OnBackground(const std::string& viewName) override;
    void OnBackKey() override;
    void OnApplicationPause(bool paused) override;

    Ref<FightingFsm> _fsm;
    Inject<FightingViewModel> _fightingVm;
    Inject<FishingEnvironment> _environment;
    Inject<RodController> _rodController;

private:
    Ref<Button> _pauseButton;
    Ref<GameObject> _playTimeOverNotification;
    /// The mode's own overlay, which is up for as long as the page is: its notices, or its summary of a catch.
    Ref<SubViewController> _notificationController;
    Task<> _openingPause;
};

// Their templates name the overlay.
class FightingBroadcastPageController : public FightingPageController {
    COMPONENT(FightingBroadcastPageController);
};

class FightingTournamentPageController : public FightingPageController {
    COMPONENT(FightingTournamentPageController);
};

}  // namespace Lurewick::Fighting
