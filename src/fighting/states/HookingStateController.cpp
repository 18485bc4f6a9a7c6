/*
 * Takes a cast from the wait for a bite to the set hook or the lost catch. Entry starts
 * RunHookingAsync, which gets the fish, spawns it hidden, waits out the bite delay, and then shows
 * the controls and starts the countdown. From there either a tap reaches Hook_Click, which stops
 * the countdown and goes on to the next state, or the count runs out. The pin and the slider share
 * the countdown's scale in seconds, so the two can be compared directly.
 */
#include "fighting/states/HookingStateController.h"

#include "BaseFrame/Utility/Util.h"
#include "MasterData/AccountTables.h"
#include "MasterData/Constants.h"
#include "MasterData/FishTables.h"
#include "engine/animation/Animator.h"
#include "engine/host/Screen.h"
#include "engine/ui/Slider.h"
#include "fighting/states/PlayStateController.h"
#include "fighting/states/StateKit.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"

namespace Lurewick::Fighting::FSM {
namespace {

constexpr int MostFishRequests = 3;
constexpr int CountdownSeconds = MasterData::Defines::HOOKING_COUNTDOWN;
constexpr float WarningSeconds = 2;
// With the range below, the pin lies between 1.2 and 2.8 seconds before the end of the countdown.
constexpr float LeastPinPosition = 1.2f;
constexpr float PinRange = 1.6f;
/// A tap counts as made this much earlier, for the time that a finger takes.
constexpr float ReactionSeconds = 0.06f;
constexpr float BiteSeconds = 0.1f;
constexpr float BonusSeconds = 0.3f;

bool IsUsable(const HookingStateController::FishSizes& fishSizes) {
    // The test for empty is needed because all_of is true of an empty list. One unknown fish
    // spoils the whole answer.
    return !fishSizes.empty() && std::ranges::all_of(fishSizes, [](const auto& size) {
        return MasterData::Fish::Manager.TryGet(size.fish_index) != nullptr;
    });
}

}  // namespace

DESCRIBE(HookingStateController, FightingStateController) {
    BIND(touchGuideObject, hitRect, hitImages, countDownSlider, pinRect, _pinAnimator);
}

void HookingStateController::OnEnter() {
    _hookListener = _inputController->reelEventTrigger->onDown.Subscribe(Token(), [this] { Hook_Click(); });
    _inputController->SetHookingState();
    _inputController->Hide();
    hitRect->SetActive(false);
    touchGuideObject->SetActive(false);
    PlacePin();
    RunHookingAsync(Token());
}

void HookingStateController::OnExit() {
    // The routines stop first, so the countdown cannot start the warning again after it is
    // silenced.
    FightingStateController::OnExit();
    AudioHelper::Stop(Fx::fx_ui_warning01);
}

void HookingStateController::PlacePin() {
    const float barWidth = countDownSlider->GetRectTransform()->Width();
    _pinPosition = LeastPinPosition + Random::Range(0.0f, PinRange);
    // Turns seconds into a distance along the bar: on a countdown of 4 and a bar 400 wide, a pin
    // at 2.0 stands at 200.
    SetAnchoredPositionX(pinRect, _pinPosition / CountdownSeconds * barWidth);
    ViewModel->HookingBonusPinPosion = Vector3(Vector2(pinRect->Position()) / Screen::Size(), 0);
    _pinSize = pinRect->Width() / barWidth;
}

void HookingStateController::SetupEquipment() {
    const int level = Resolve<PlayerViewModel>().Level().Value();
    const ItemModelPtr rod = Resolve<ItemViewModel>().SelectedEquipment.Value();
    ViewModel->SetEquipment(MasterData::TableExtension::GetItemByLevel(MasterData::Account::Manager, level), rod->Data,
                            rod->Level);
}

Task<> HookingStateController::RunHookingAsync(CancellationToken token) {
    SetupEquipment();
    const FishSizes fishSizes = co_await RequestFishAsync(token);
    if (fishSizes.empty()) co_return FailCast("FIGHT_NO_FISH");
    co_await NextFrame(token);
    // Must finish before ShowFish, which uses the fish controller that the spawn stores.
    co_await SetupFish(fishSizes);
    co_await NextFrame(token);
    co_await Delay(ViewModel->GetBiteDelaySeconds(), token);

    ShowFish();
    ShowHitBanner();
    co_await Delay(BiteSeconds, token);

    _inputController->Show();
    _inputController->SetLock(false);
    _fightingRodDragController->SetActiveIfUnlocked();
    _skillButtonGroupController->ShowEntryAsync();
    touchGuideObject->SetActive(true);
    AudioHelper::Play(Fx::fx_ui_noti_slide01);
    // Started last, so that the count does not run while the controls are still hidden.
    StartRoutine(RunCountDown(CountdownSeconds));
}

Task<HookingStateController::FishSizes> HookingStateController::RequestFishAsync(CancellationToken token) {
    for (int request = 0; request < MostFishRequests; ++request) {
        const FishSizes fishSizes = co_await MakeFish(ViewModel->CastingResult);
        // The request takes no token, so a state left in the meantime is noticed here, before
        // another request goes out.
        token.ThrowIfCancellationRequested();
        if (IsUsable(fishSizes)) co_return fishSizes;
    }
    co_return {};
}

Task<> HookingStateController::SpawnBittenFishAsync(FishSizes fishSizes) {
    const CancellationToken token = Token();
    const Ref<FightingFishController> fish = co_await _environment->SpawnFightingFishAsync(
        ViewModel->BittenFish().Fish->ModelName, _fishingArea->GetTransform(), ViewModel->Fish.LureArrivePosition,
        fishSizes);
    ViewModel->FishController = fish;
    // The spawn takes no token either. If the state was left while it ran, the new fish is removed
    // before the throw ends the task.
    if (token.IsCancellationRequested()) _environment->DespawnFightingFish();
    token.ThrowIfCancellationRequested();
    fish->SetActive(false);
    _rodController->LureSystem->BindFish(fish);
}

void HookingStateController::ShowFish() {
    ViewModel->FishController->SetActive(true);
    _environment->SpawnWaterSpray(ViewModel->FishController->GetTransform());
}

void HookingStateController::ShowHitBanner() {
    const bool showsFirst = Util::RandomBool();
    hitImages.at(0)->SetActive(showsFirst);
    hitImages.at(1)->SetActive(!showsFirst);
    hitRect->SetActive(true);
}

// Counts down by frame time, and stands still once the round's time is over. From 4, the tick
// sounds as the count passes 4, 3, 2, 1 and 0. At 2 the warning takes one frame, and the tick for
// 2 follows on the next.
Routine HookingStateController::RunCountDown(int maxNumber) {
    Broker::Publish(InGameStepMessage{InGameStep::BeforeHookingCountdown});
    countDownSlider->SetMaxValue(maxNumber);
    float count = maxNumber;
    int tick = maxNumber;
    bool hasWarned = false;
    while (count > 0) {
        countDownSlider->SetValue(count);
        if (!IsTimeOver()) count -= Time::Delta();
        co_await NextFrame();
        // The flag is exchanged only once the count is low enough, so the warning plays a single
        // time.
        if (count <= WarningSeconds && !std::exchange(hasWarned, true)) {
            AudioHelper::Play(Fx::fx_ui_warning01);
        } else if (count <= tick) {
            AudioHelper::Play(Fx::fx_ui_bite_time);
            VibratorHelper::HookingReady();
            --tick;
        }
    }
    if (ViewModel->Mode == FightingMode::Tutorial) {
        Broker::Publish(InGameStepMessage{InGameStep::HookingFailure});
    } else {
        FailCast("SSC000010");
    }
}

Task<> HookingStateController::Hook_Click() {
    const CancellationToken token = Token();
    // The strike sounds on its own before the reel's own press, which sounds it again.
    AudioHelper::Play(Fx::fx_btn_reel_on);
    VibratorHelper::Cancel();
    // Ends the listener, so that one entry takes one tap.
    DisableInput();
    // Stops the countdown, which leaves the slider at the value it had when the tap came.
    StopAllRoutines();
    AudioHelper::Stop(Fx::fx_ui_warning01);
    PlayStateController::ReelDownEffect();
    _inputController->SetReelAnimation(ReelAnimation::Reel_Press);
    _rodController->PlayHit();

    // The count falls, so an earlier moment is a higher value and the reaction time is added. With
    // the pin at 2.0 and the slider at 1.9, the miss is 0.04. A pin of 0.05 of the bar on a
    // countdown of 4 allows 0.1 to either side, so that tap earns the bonus.
    const float miss = std::abs(_pinPosition - (countDownSlider->Value() + ReactionSeconds));
    ViewModel->HasHookingBonus = miss < _pinSize * CountdownSeconds * 0.5f;
    if (ViewModel->HasHookingBonus) {
        _pinAnimator->Play(EnumName(PinAnimation::Success));
        AudioHelper::Play(Fx::fx_ui_bite_success);
        co_await Delay(BonusSeconds, token);
    } else {
        AudioHelper::Play(Fx::fx_ui_bite_fail);
    }
    touchGuideObject->SetActive(false);
    if (!IsTimeOver()) NextState();
}

void HookingStateController::FailCast(const std::string& contentTerm) {
    // Once the round's time is over, a lost cast is neither recorded nor announced.
    if (IsTimeOver()) return;
    AudioHelper::Stop(Fx::fx_ui_warning01);
    VibratorHelper::HookingFail();
    _inputController->SetLock(true);
    touchGuideObject->SetActive(false);
    _rodController->PlayReady();
    _environment->ReleaseFightingAsset();
    RecordLostCatch();
    ConfirmFailureAsync("SUI000098", contentTerm);
}

}  // namespace Lurewick::Fighting::FSM
