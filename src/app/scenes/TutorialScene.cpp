// The scene of a new player's first fight: its introduction, its page, and the two states that differ from a real
// fight.

#include "MasterData/EpisodeTables.h"
#include "MasterData/GearTables.h"
#include "app/scenes/GameSceneController.h"
#include "engine/animation/Animator.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "fighting/anglers/AnglerFishingCellController.h"
#include "fighting/anglers/AnglerFishingController.h"
#include "fighting/controls/FightingPlayTimerController.h"
#include "fighting/scene/FightingFishController.h"
#include "fighting/scene/FishingEnvironment.h"
#include "fighting/scene/RodController.h"
#include "fighting/states/EntryStateController.h"
#include "fighting/states/FightingPageController.h"
#include "fighting/states/HookingStateController.h"
#include "kit/AttributionHelper.h"
#include "kit/ViewKit.h"
#include "screens/hud/NavigationController.h"
#include "screens/hud/StatusBarController.h"
#include "state/ItemViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/fight/FightingViewModel.h"
#include "state/tutorial/TutorialViewModel.h"

namespace Lurewick {
namespace {

// The gear table must contain this index, because the result of the lookup is dereferenced at
// once.
constexpr int TutorialGearIndex = 10500141;

// The tutorial is fought with the first row of the round table, so the table must be loaded and
// hold at least one row before this is called.
const MasterData::EpisodeRound* TutorialRound() { return *MasterData::EpisodeRound::Manager.begin(); }

}  // namespace

namespace Tutorial {

/// The game scene without buffs, missions or notices, none of which has been loaded yet.
class TutorialGameSceneController : public GameSceneController {
    COMPONENT(TutorialGameSceneController);

    // The base method is deliberately not called: it would start the buff watch, the mission hooks
    // and the notice pull. Only its two loading steps are reused.
    Task<> InitializeAsync(Parameters parameters) override {
        const int gearIndex = MasterData::Gear::Manager.GetItemByIndex(TutorialGearIndex)->Index;
        // The gear is a model made on the spot from the table, not one from the player's items. It
        // is selected before the world and the views load, so that it is in place for them.
        Resolve<ItemViewModel>().SelectedEquipment.Set(
            std::make_shared<ItemModel>(0, gearIndex, 1, 0, false, false, false));
        co_await LoadWorldAsync();
        co_await LoadUiAsync();
    }

    std::optional<Configuration> GetRootViewConfiguration() override {
        return FlowNavigationHelper::PageConfiguration(Page::TutorialIntro);
    }
};

DESCRIBE(TutorialGameSceneController, GameSceneController) {}

/// A short film. Its clip's event "end", or the skip button, leads on to the fight.
class TutorialIntroPageController : public PageController {
    COMPONENT(TutorialIntroPageController);

    void OnCreate() override {
        PageController::OnCreate();
        // The clip activates each of them at its moment.
        for (const auto* tween : GetComponentsInChildren<TweenAnimation>(true)) tween->SetActive(false);
        OnClick(skipButton, this, Fx::fx_btn_common, &Self::SkipButton_Click);
    }

    // Resets everything a previous showing may have changed: the flag, and the skip button that
    // SkipButton_Click hides. The bars were loaded with the scene and are hidden for the film.
    void OnPush(Parameters parameters) override {
        PageController::OnPush(parameters);
        _isComplete = false;
        skipButton->SetActive(true);
        Resolve<NavigationController>().SetVisible(false);
        Resolve<StatusBarController>().SetVisible(false);
        AudioHelper::Play(Bgm::bgm_ui_episode);
        AttributionHelper::SendTutorialTrackingEvent(TutorialUserTracking::Start);
    }

    // The film is started from its beginning only when the transition is over, so its opening is
    // not lost. The speed is set again because the end of a showing leaves it at 0.
    void OnTransitionComplete() override {
        film->Speed = 1;
        film->Play("Film", 0);
    }

    void OnAnimationEvent(std::string eventName) {
        // Other events return before the exchange and leave the flag alone. The first "end" finds
        // false, sets true and goes on; a second one, such as the clip's own after a skip, finds
        // true and returns, so the page changes once.
        if (eventName != "end" || std::exchange(_isComplete, true)) return;
        film->Speed = 0;
        FlowNavigationHelper::ChangePage(Page::FightingTutorial, {}, TransitionType::LoadingPage);
    }

    // Takes the same path as the clip's own ending, so both share the guard against leaving twice.
    void SkipButton_Click() {
        skipButton->SetActive(false);
        OnAnimationEvent("end");
    }

    Ref<Button> skipButton;
    Ref<Animator> film;
    bool _isComplete = false;
};

DESCRIBE(TutorialIntroPageController, PageController) {
    BIND(skipButton, film);
    HANDLERS(OnAnimationEvent);
}

/// A fight with no clock and no way out, which the page's tree leads.
class TutorialInGamePage : public Fighting::FightingPageController {
    COMPONENT(TutorialInGamePage);

    void OnCreate() override {
        FightingPageController::OnCreate();
        SetActiveBackKey(false);
    }

    // The round is selected before the base prepares the fight. The incoming parameters are
    // replaced, so only the tutorial mode reaches the base.
    Task<> OnPrepareAsync(Parameters parameters) override {
        Resolve<EpisodeViewModel>().SetRound(TutorialRound()->Index);
        return FightingPageController::OnPrepareAsync({{"mode", FightingMode::Tutorial}});
    }

    // The timer and the pause button are hidden after the base has run, so that nothing it does on
    // push can bring them back.
    void OnPush(Parameters parameters) override {
        FightingPageController::OnPush(parameters);
        Resolve<Fighting::FightingPlayTimerController>().SetActive(false);
        SetShown(Resolve<Button>("Pause").GetOrAddComponent<CanvasGroup>(), false);
    }
};

DESCRIBE(TutorialInGamePage, Fighting::FightingPageController) {}

}  // namespace Tutorial

/// Whenever it is enabled, moves onto one of the rivals' cells.
class TutorialGuideAnglerCellTarget : public Component {
    COMPONENT(TutorialGuideAnglerCellTarget);

    void OnEnable() override {
        // The index counts the rivals' cells from 0, and at() throws if there is no such cell.
        const RectTransform* cell = RectTransform::Of(anglerFishingController->GetRivalCells().at(cellIndex));
        // With the cell's centre at (300, 200) and an offset of (0, 40), the target lands at (300,
        // 240, 0). The position is taken once per enabling and does not follow a cell that moves
        // later.
        GetTransform()->SetPosition(Vector3(cell->ScreenRect().Center() + offsetPosition, 0));
    }

    Inject<Fighting::AnglerFishingController> anglerFishingController;
    int cellIndex = 0;
    Vector2 offsetPosition{0};
};

DESCRIBE(TutorialGuideAnglerCellTarget, Component) { BIND(cellIndex, offsetPosition); }

namespace Fighting::FSM {

/// Only the sound of the sea, over the intro's music: no challenge and no countdown.
class TutorialEntryStateController : public EntryStateController {
    COMPONENT(TutorialEntryStateController);

    // Replaces the base's sequence. The music stops after 0.5 seconds and the sea is heard alone
    // for another 1.1, so the Ready state follows about 1.6 seconds after the start.
    Task<> DirectionAsync() override {
        constexpr float MusicSeconds = 0.5f, SeaSeconds = 1.1f;
        const CancellationToken token = Token();
        AudioHelper::Play(Fx::fx_env_seagull);
        AudioHelper::Play(Fx::fx_env_sea);
        co_await Delay(MusicSeconds, token);
        AudioHelper::StopSelectedMcBgm();
        co_await Delay(SeaSeconds, token);
        ChangeState(FightingState::Ready);
    }
};

DESCRIBE(TutorialEntryStateController, EntryStateController) {}

/// The tutorial's own fish bites. Whether it is hooked or missed, the tree decides what comes next.
class TutorialHookingStateController : public HookingStateController {
    COMPONENT(TutorialHookingStateController);

    void OnEnter() override {
        HookingStateController::OnEnter();
        // The failure arrives as a step message, and the subscription is tied to this state's
        // token.
        Broker::Receive<InGameStepMessage>().Subscribe(Token(), [this](const InGameStepMessage& message) {
            if (message.Step == InGameStep::HookingFailure) LetFishGo();
        });
    }

    // The casting decision is ignored: the size comes from the tutorial's view model, so the
    // quality of the cast has no influence on the fish.
    Task<FishSizes> MakeFish(CastingDecisionResult castingDecision) override {
        co_await NextFrame(Token());
        co_return FishSizes{_tutorialVm->FishSize};
    }

    Task<> SetupFish(FishSizes fishSizes) override {
        ViewModel->BiteFish(TutorialRound(), fishSizes);
        co_await SpawnBittenFishAsync(fishSizes);
        // The fish controller is used only after the spawn has been awaited. Its movement lock is
        // the inverse of the tutorial's setting.
        ViewModel->FishController->LockedMove = !_tutorialVm->IsMovableFishController;
    }

    // Empty on purpose: the base's own step to the next state would run ahead of the tree.
    void NextState() override {}

    // Undoes the bite in place, without a change of state: input goes off first, then the warning
    // sound stops, the rod returns to its ready pose and the fight's assets are released.
    void LetFishGo() {
        DisableInput();
        AudioHelper::Stop(Fx::fx_ui_warning01);
        _rodController->PlayReady();
        _environment->ReleaseFightingAsset();
    }

    Inject<TutorialViewModel> _tutorialVm;
};

DESCRIBE(TutorialHookingStateController, HookingStateController) {}

}  // namespace Fighting::FSM
}  // namespace Lurewick
