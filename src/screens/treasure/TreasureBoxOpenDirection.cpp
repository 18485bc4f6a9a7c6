/*
 * Plays the scene after a box is opened: each reward appears in turn in a single reused cell,
 * followed by a list of them all. OnPush stores the rewards and starts the Reveal routine. Both
 * the end of that routine and a tap on skipButton lead to Skip, which lets only the first of them
 * through, shows the list and then closes. OnPop stops the routine if it is still running.
 */
#include "BaseFrame/UI/Buttons.h"
#include "BaseFrame/Utility/TextExtension.h"
#include "MasterData/GearTables.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/render/Effects.h"
#include "fighting/scene/SceneEffects.h"
#include "kit/ItemSpriteHelper.h"
#include "kit/ViewKit.h"
#include "screens/reward/RewardCells.h"

namespace Lurewick {

/// `<treasureRewardCell>`: a reward that makes an entrance, with a gear's grade spelled out.
class TreasureBoxRewardItemCellController : public ListCell {
    COMPONENT(TreasureBoxRewardItemCellController);

public:
    void SetupCell(int index, const std::any& content) override {
        // The pointer form of the cast gives null for content of another type, which is then
        // ignored instead of throwing.
        if (const auto* reward = std::any_cast<RewardModel>(&content)) SetItem(*reward);
    }

    void SetItem(const RewardModel& reward) {
        if (const auto icon = ItemSpriteHelper::GetRewardIconSprite(reward.RewardType, reward.ItemIndex)) {
            ResourcesLoadHelper::LoadSpriteAsync(icon->SpritePath, itemIconImage);
            itemNameText->SetText(icon->ItemName);
        }
        itemAmountText->SetText(Format("{0:N0}", reward.Amount));
        // The same cell shows one reward after another. Without this a currency that follows a
        // gear would keep the gear's grade.
        itemGradeText->SetText("");
        if (reward.RewardType == MasterData::RewardType::Gear)
            ShowGrade(MasterData::Gear::Manager.GetItemByIndex(reward.ItemIndex)->Grade);
        // Restarted for each reward, since the tweens may already have run to their end for the
        // one before.
        for (const auto& tween : {itemIconTweenAnimation, itemNameTweenAnimation, itemAmountTweenAnimation})
            tween->Restart();
        particle->Play();
    }

private:
    void ShowGrade(int grade) {
        // Indexed by grade directly, from 0 to 6: grade 2 uses 63B4ff and the term BOX_GRADE_2. A
        // higher grade makes at() throw.
        constexpr std::array ColorCodeByGrade{"CCCCCC", "7FB649", "63B4ff", "d573dc", "ff8b2d", "ff5757", "ffcc00"};
        itemGradeText->SetText(LocalizeHelper::FromUI(Format("BOX_GRADE_{0}", grade)));
        itemGradeText->SetGradient(Gradient::Of(HexadecimalToColor(ColorCodeByGrade.at(grade)), Color::White()));
    }

    Ref<Image> itemIconImage;
    Ref<Text> itemAmountText, itemNameText, itemGradeText;
    Ref<ParticleSystem> particle;
    Ref<TweenAnimation> itemIconTweenAnimation, itemNameTweenAnimation, itemAmountTweenAnimation;
};

DESCRIBE(TreasureBoxRewardItemCellController, ListCell) {
    BIND(itemIconImage, itemAmountText, itemNameText, itemGradeText, particle, itemIconTweenAnimation,
         itemNameTweenAnimation, itemAmountTweenAnimation);
}

/// Reveals the rewards of "reward_list" one by one, then lists them all and closes.
class TreasureBoxOpenDirectionPopupController : public PopupController {
    COMPONENT(TreasureBoxOpenDirectionPopupController);

    void OnCreate() override {
        PopupController::OnCreate();
        // Leaving by the back key would pass over the list of rewards, so the way out leads
        // through Skip.
        SetActiveBackKey(false);
        skipButton->OnClick.Subscribe(this, [this] { Skip(); });
    }

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        scrollingUVs->Play();
        // Has to be stored before the routine starts, as Reveal walks through this member and Skip
        // hands it to the list.
        _rewardItems = parameters.GetValue<std::vector<RewardModel>>("reward_list");
        // The chest that was tapped, with its lid open; "box_icon" names its closed drawing.
        if (const auto box = parameters.GetValueOrDefault("box_icon", ""); !box.empty())
            ResourcesLoadHelper::LoadShopIconAsync(box + OpenedSuffix, openedBoxImage);
        // Set back on each push, as a popup that is shown again would otherwise refuse to skip or
        // finish.
        _isHandingOver = false;
        skipButton->SetActive(true);
        rewardItemObject->SetActive(false);
        _reveal = StartRoutine(Reveal());
    }

    void OnPop() override {
        // The routine works on this popup's elements and rewards, so it mustn't run on after the
        // pop.
        _reveal.Stop();
        scrollingUVs->Stop();
        PopupController::OnPop();
    }

    // Each reward takes 3 seconds, 1 of suspense and 2 on show. Three rewards last 0.3 + 9 + 0.5 =
    // 9.8 seconds, and an empty list goes to Skip after 0.8.
    Routine Reveal() {
        constexpr float LeadIn = 0.3f, Suspense = 1, OnShow = 2, LeadOut = 0.5f;
        co_await Delay(LeadIn);
        for (const RewardModel& reward : _rewardItems) {
            // Hides the previous reward while the particles announce the next one.
            rewardItemObject->SetActive(false);
            particle->Play();
            AudioHelper::Play(Fx::fx_openitem_normal);
            co_await Delay(Suspense);
            rewardItemObject->SetActive(true);
            // The cell's entrance is shorter than the suspense: set up while hidden, it would end unseen.
            itemCellController->SetupCell(0, reward);
            co_await Delay(OnShow);
        }
        co_await Delay(LeadOut);
        Skip();
    }

    Task<> Skip() {
        // The tap and the routine's own end can both arrive here, and a second tap can come before
        // the button is hidden. The first call sets the flag and the others return, so the list is
        // pushed once.
        if (std::exchange(_isHandingOver, true)) co_return;
        AudioHelper::Play(Fx::fx_btn_common);
        // Stopped before the list opens, so that no further reward appears or sounds beneath it.
        _reveal.Stop();
        skipButton->SetActive(false);
        AudioHelper::Play(Fx::fx_btn_receive);
        // Waits until the player has put the list away; only then does this popup close as well.
        co_await FlowNavigationHelper::WaitForHidePushPopup(
            Popup::ReceiveReward, {{"title", LocalizeHelper::FromUI("SUI000309")}, {"reward_list", _rewardItems}});
        co_await NextFrame(Token());
        OnClickClose();
    }

    static constexpr const char* OpenedSuffix = "_open";

    Ref<Fighting::ScrollingUVs> scrollingUVs;
    Ref<Image> openedBoxImage;
    Ref<GameObject> rewardItemObject;
    Ref<ListCell> itemCellController;
    Ref<ParticleSystem> particle;
    Ref<FreezeButton> skipButton;
    std::vector<RewardModel> _rewardItems;
    RoutineHandle _reveal;
    // True from the first Skip until the next push.
    bool _isHandingOver = false;
};

DESCRIBE(TreasureBoxOpenDirectionPopupController, PopupController) {
    BIND(scrollingUVs, openedBoxImage, rewardItemObject, itemCellController, particle, skipButton);
}

}  // namespace Lurewick
