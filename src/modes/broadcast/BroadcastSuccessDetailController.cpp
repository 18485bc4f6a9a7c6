/*
 * Shows a single catch of a broadcast round, counts its gold and experience into the round's
 * totals and lets the player keep a fish that serves as a cooking material. The reset hides the
 * numbers, boxes and keep button and works out whether the fish may be kept; the gains routine and
 * ShowButtons later reveal what the reset has prepared. Keeping the fish is a request to the
 * server, and once that succeeds the fight goes back to its Ready state.
 */
#include "BaseFrame/Utility/TextExtension.h"
#include "MasterData/FishTables.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/render/Effects.h"
#include "fighting/states/FightingFsm.h"
#include "kit/ColorHelper.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "modes/result/SuccessDetailController.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/cooking/CookingViewModel.h"
#include "state/event/EventViewModel.h"
#include "state/fight/FightingViewModel.h"

namespace Lurewick {

/// Counts the boxes of one kind that the round has brought.
class BroadcastSuccessRewardBoxController : public Component {
    COMPONENT(BroadcastSuccessRewardBoxController);

public:
    void Setup(int amount) {
        constexpr float ShowDelay = 0.15f;
        // The number is set at once, while the image stays transparent for 0.15 seconds and then
        // appears together with its particles.
        amountLabel->SetText(std::to_string(amount));
        mainImage->SetAlpha(0);
        Timer::After(ShowDelay, this, [this] { DelayShow(); });
    }

private:
    void DelayShow() {
        mainImage->SetAlpha(1);
        mainParticle->Play();
    }

    Ref<Image> mainImage;
    Ref<ParticleSystem> mainParticle;
    Ref<Text> amountLabel;
};

DESCRIBE(BroadcastSuccessRewardBoxController, Component) { BIND(mainImage, mainParticle, amountLabel); }

/// A broadcast round's catch: with its gold and experience, and the choice to keep it for cooking.
class BroadcastSuccessDetailController : public SinglePlaySuccessDetailController {
    COMPONENT(BroadcastSuccessDetailController);

    void OnCreate() override;
    void SetBitFishInfo() override;
    void ResetUiElements() override;
    const FightingRewards& Rewards() const override { return _episodeVm->RewardBox; }
    std::string EpisodeName() const override { return _episodeVm->GetSelectedEpisodeName(); }
    Routine CoPlayGains() override;
    void ShowButtons() override;

    void ResetSaveButton();
    void CountUp(Text* gainText, TweenAnimation* gainTween, Text* totalText, int gain, int total);
    Task<> ClickSaveMaterial();
    void ClickInactiveSaveMaterial();

    Ref<Button> saveMaterialButton, inactiveSaveMaterialButton;
    Ref<Text> saveMaterialCountLabel, resultGoldText, totalGoldText, resultExpText, totalExpText;
    Ref<TweenAnimation> saveButtonTween, resultGoldTween, resultExpTween;
    Ref<GameObject> gainRecipeObj, noGainRecipeObj;
    Ref<BroadcastSuccessRewardBoxController> rewardEventBox, rewardRandomBox;
    Inject<EpisodeViewModel> _episodeVm;
    Inject<CookingViewModel> _cookingVm;
    Inject<HeadlineController> _headlineController;
};

DESCRIBE(BroadcastSuccessDetailController, SinglePlaySuccessDetailController) {
    BIND(saveMaterialButton, inactiveSaveMaterialButton, saveMaterialCountLabel, saveButtonTween, gainRecipeObj,
         noGainRecipeObj, resultGoldText, resultGoldTween, totalGoldText, resultExpText, resultExpTween, totalExpText,
         rewardEventBox, rewardRandomBox);
}

void BroadcastSuccessDetailController::OnCreate() {
    SinglePlaySuccessDetailController::OnCreate();
    OnClick(saveMaterialButton, this, Fx::fx_btn_sub, &Self::ClickSaveMaterial);
    inactiveSaveMaterialButton->OnClick.Subscribe(this, [this] { ClickInactiveSaveMaterial(); });
}

void BroadcastSuccessDetailController::SetBitFishInfo() {
    SinglePlaySuccessDetailController::SetBitFishInfo();
    // The base class runs first, so these two flags have the last word over whatever it set.
    _isTargetAchieve = _episodeVm->Analytics.IsNowTargetAchieve;
    _isInstant = FightingVm->IsLandingSkipState;
}

void BroadcastSuccessDetailController::ResetUiElements() {
    SinglePlaySuccessDetailController::ResetUiElements();
    // CountUp brings each pair back, the gain through Reveal and the total by enabling it. Without
    // this the numbers of the previous catch would stay in view until then.
    for (const auto& text : {resultGoldText, totalGoldText, resultExpText, totalExpText}) text->SetEnabled(false);
    rewardEventBox->SetActive(false);
    rewardRandomBox->SetActive(false);
    ResetSaveButton();
}

void BroadcastSuccessDetailController::ResetSaveButton() {
    // SetBitFishInfo must have run by now, as the fish is read without a check.
    const MasterData::Fish* fish = _bitFishInfo->Fish;
    const bool isMaterial = CookingViewModel::IsFishMaterial(fish->Index);
    // The fish must be a material, a save must be left, and the stock of its group must not be
    // full. Materials are looked up by the fish's own index, but stock and recipes by its group,
    // so two fish of one group share both.
    const bool canKeep =
        isMaterial && _cookingVm->EnoughSaveCount() && !_cookingVm->IsFullMaterialAmount(fish->FishGroupId);
    const std::string count = Format("({0}/{1})", _cookingVm->SaveFishCount, CookingViewModel::SaveFishLimit);
    saveMaterialCountLabel->SetText(AddTag(count, "color", canKeep ? "#ffef97" : ColorHelper::NotEnoughCode));
    saveMaterialButton->SetInteractable(canKeep);
    // The two buttons are kept opposite, so exactly one of them can respond. The overlay also
    // stays hidden until ShowButtons finds a use for it.
    inactiveSaveMaterialButton->SetInteractable(!canKeep);
    inactiveSaveMaterialButton->SetActive(false);
    saveButtonTween->SetActive(false);

    const bool isWanted = isMaterial && _cookingVm->IsGainRecipe(fish->FishGroupId);
    gainRecipeObj->SetActive(isWanted);
    // A fish that is no material gets neither mark; for a material exactly one of the two is on.
    noGainRecipeObj->SetActive(isMaterial && !isWanted);
}

/// The numbers are read here and not at the reset, since the server may answer only after the overlay is up.
Routine BroadcastSuccessDetailController::CoPlayGains() {
    // Held by reference, so experience that arrives during the first pause is still counted below.
    const EpisodeFightingRewards& rewards = _episodeVm->RewardBox;
    CountUp(resultGoldText, resultGoldTween, totalGoldText, rewards.Gold, rewards.AccumulatedGold);
    co_await Pause(LongPause);
    CountUp(resultExpText, resultExpTween, totalExpText, rewards.Exp, rewards.AccumulatedExp);
    co_await Pause(LongPause);

    if (Resolve<EventViewModel>().IsAvailEvent(MasterData::HomeEventType::ChristmasLimitAvatar2019)) {
        rewardEventBox->SetActive(true);
        // The event box counts the successful catches from the fight's analytics, whereas the
        // random box below counts the entries in RewardBoxes and stays hidden when there are none.
        rewardEventBox->Setup(FightingVm->Analytics.SuccessNumberOfFishing);
    }
    if (!rewards.RewardBoxes.empty()) {
        rewardRandomBox->SetActive(true);
        rewardRandomBox->Setup(static_cast<int>(rewards.RewardBoxes.size()));
    }
}

void BroadcastSuccessDetailController::CountUp(Text* gainText, TweenAnimation* gainTween, Text* totalText, int gain,
                                               int total) {
    gainText->SetText(Format("+ {0:N0}", gain));
    Reveal(gainText, gainTween);
    totalText->SetEnabled(true);
    // The total already includes the gain, so the count starts at the difference. A gain of 120
    // with a total of 500 shows "+ 120" and runs from 380 to 500.
    PlayNumberAnimation(totalText, total - gain, total);
}

void BroadcastSuccessDetailController::ShowButtons() {
    SinglePlaySuccessDetailController::ShowButtons();
    // For a fish that is no material, the keep button and its overlay stay hidden as
    // ResetSaveButton left them.
    if (!CookingViewModel::IsFishMaterial(_bitFishInfo->Fish->Index)) return;
    Reveal(saveButtonTween);
    // It lies over the keep button, to explain why that is off.
    inactiveSaveMaterialButton->SetActive(!saveMaterialButton->IsInteractableSelf());
}

Task<> BroadcastSuccessDetailController::ClickSaveMaterial() {
    // Taken before the wait, so that it stands for the push in which the click was made, even if
    // the view has been left when the answer comes.
    const CancellationToken pushed = Token();
    AudioHelper::Stop(Fx::fx_fish_touch);
    // Both buttons are off during the request, so the player can neither save the fish twice nor
    // continue while the answer is pending.
    saveMaterialButton->SetInteractable(false);
    continueButton->SetInteractable(false);
    const auto request = _cookingVm->RequestEpisodeHoldFishPacket(_bitFishInfo->Fish->Index);
    co_await request;
    saveMaterialButton->SetInteractable(true);
    continueButton->SetInteractable(true);
    // After an error the view stays as it is, with both buttons on again for another try.
    if (request.IsError()) co_return;
    _headlineController->AddHeadline(LocalizeHelper::FromSystemMessage("SSC000069"));
    // The headline above appears in any case, but the state changes only if this view is still up;
    // otherwise it would pull a fight that has moved on back to Ready.
    if (!pushed.IsCancellationRequested()) Fsm->ChangeState(FightingState::Ready);
}

void BroadcastSuccessDetailController::ClickInactiveSaveMaterial() {
    // The message is about the number of saves alone; a click made while only the group's stock is
    // full brings up no headline.
    if (!_cookingVm->EnoughSaveCount())
        _headlineController->AddHeadline(LocalizeHelper::FromSystemMessage("SSE000063"));
}

}  // namespace Lurewick
