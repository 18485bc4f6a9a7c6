/*
 * Clears away the last fight, resets the controls and leads on to Casting when the reel button is
 * released. OnEnter does the resetting in one go and leaves two things running: CoDirection, which
 * holds back the input for a moment, and a loop that lets distant fish leap. Both the loop and the
 * button's subscription are bound to the state's Token(). The species come from GetReadyFish,
 * which a derived state overrides.
 */
#include "fighting/states/ReadyStateController.h"

#include "BaseFrame/Utility/Util.h"
#include "MasterData/FishTables.h"
#include "fighting/states/StateKit.h"
#include "state/tournament/TournamentViewModel.h"

namespace Lurewick::Fighting::FSM {
namespace {

constexpr float InputDelaySeconds = 0.5f;
constexpr int LeastLeapPause = 3, MostLeapPause = 10;
constexpr float LeapDepth = -4.5f;

}  // namespace

DESCRIBE(ReadyStateController, FightingStateController) {}

void ReadyStateController::OnEnter() {
    _environment->DespawnFightingFish();
    _environment->SetShowSeagull(true);
    _environment->CameraRig->PlayFightingCam(VCam::Ready);
    ResetControls();
    ViewModel->Reset();
    if (ViewModel->Mode == FightingMode::Tournament) _fightingMcSkillBuffController->StopAllSkillBuff();

    LeapReadyFishAsync(Token());
    _environment->SetEnableDroneMove(true);
    if (std::exchange(ViewModel->IsReservedShowDrone, false)) _environment->SetShowDrone(true);
    ShowMention();
    StartRoutine(CoDirection());
}

void ReadyStateController::ResetControls() {
    if (!SharesTheClock(ViewModel->Mode)) _pauseButton->SetActive(true);

    _inputController->Initialize();
    // The input is set up while hidden, and CoDirection shows it after InputDelaySeconds.
    _inputController->SetCastingState();
    _inputController->Hide();
    _inputController->reelEventTrigger->onUp.Subscribe(Token(), [this] { ReelButton_Click(); });

    _skillButtonGroupController->ShowEntryAsync();
    _fightingRodDragController->SetActiveIfUnlocked();
    _playTimerController->StartTimer();
    if (_anglerFishingController.Get()) _anglerFishingController->Show();
    _fightingMcSkillBuffController->Show();
}

void ReadyStateController::ShowMention() {
    // The entry mention is used up by showing it, and it takes precedence over the ordinary one.
    // isLastFighting is only read here, because CoDirection still needs it after its delay and
    // clears it there.
    if (std::exchange(Resolve<TournamentViewModel>().IsShowEntryMention, false)) {
        _fightingStateMentionController->SetMention(eFightingStateMentionType::TournamentEntry);
    } else if (!ViewModel->isLastFighting) {
        _fightingStateMentionController->SetMention(eFightingStateMentionType::Ready, Util::RandomBool());
    }
}

Routine ReadyStateController::CoDirection() {
    AudioHelper::Play(Fx::fx_env_sea);
    AudioHelper::Play(Fx::fx_env_seagull);
    co_await Delay(InputDelaySeconds);
    _inputController->Show();
    if (std::exchange(ViewModel->isLastFighting, false)) _playTimerController->SetTimeOver();
}

void ReadyStateController::ReelButton_Click() {
    AudioHelper::Play(Fx::fx_btn_reel_on);
    ChangeState(FightingState::Casting);
}

// Each round waits 3 to 10 whole seconds; the + 1 is there because the upper bound is exclusive.
// The previous fish goes before the next is chosen, so a species that fails FishJumpCheck leaves
// the water empty for another pause.
Task<> ReadyStateController::LeapReadyFishAsync(CancellationToken token) {
    while (true) {
        co_await Delay(Random::Range(LeastLeapPause, MostLeapPause + 1), token);
        _environment->DespawnReadyFish();
        const MasterData::Fish* species = GetReadyFish();
        if (!species) co_return;
        if (!species->FishJumpCheck) continue;

        const Vector3 scale(Random::Range(1.5f, 2.5f));
        const Vector3 position{Random::Range(-20.0f, 20.0f), LeapDepth, Random::Range(20.0f, 45.0f)};
        const auto fish = co_await _environment->SpawnReadyFishAsync(species->ModelName, _fishingArea->GetTransform(),
                                                                     position, scale);
        ViewModel->ReadyFishController = fish;
        // The state may have been left while the model was loading. The new fish is then removed
        // at once instead of leaping into the next state.
        if (token.IsCancellationRequested()) co_return _environment->DespawnReadyFish();
        fish->JumpReadyFish();
    }
}

// An empty list gives null, which ends the leaping. With three entries the position is 0 or 1;
// with one entry the range is 0 to 0, which still yields that entry.
const MasterData::Fish* ReadyStateController::PickReadyFish(const std::vector<int>& fishIndexList) {
    if (fishIndexList.empty()) return nullptr;
    const int lastPosition = static_cast<int>(fishIndexList.size()) - 1;
    return MasterData::Fish::Manager.GetItemByIndex(fishIndexList[Random::Range(0, lastPosition)]);
}

}  // namespace Lurewick::Fighting::FSM
