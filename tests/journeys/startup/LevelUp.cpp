#include "BaseFrame/Navigation/TreeNavigation.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/audio/Audio.h"
#include "engine/core/Format.h"
#include "engine/render/Effects.h"
#include "fighting/controls/FightingPlayTimerController.h"
#include "platform/Analytics.h"
#include "state/PlayerViewModel.h"
#include "tests/journeys/tutorial/FirstRound.h"
#include "tests/support/game/Angler.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

using Lurewick::PlayerViewModel;
using testing::Contains;
using testing::Not;

class LevelUp : public Journey {
protected:
    /// What the celebration is doing at one moment of the popup's arrival.
    struct Celebration {
        bool happened = false;
        bool asksForATap = false, sparks = false, starGrows = false, tapPulses = false;
    };

    /// Read from the popup's own objects, for the popup is not yet in sight when it is pushed.
    static Celebration CelebrationOf(const BaseFrame::CanvasViewController& popup) {
        const auto part = [&](std::string_view name) {
            Engine::Transform* found = popup.GetTransform()->FindDescendant(name);
            if (!found) throw std::runtime_error(fmt::format("no {} in the level-up popup", name));
            return found->GetGameObject();
        };
        const auto tweening = [&](std::string_view name) {
            return part(name)->GetComponent<Engine::TweenAnimation>()->GetTween().IsPlaying();
        };
        return {.happened = true,
                .asksForATap = part("pressScreenTweenAnimation")->IsActiveInHierarchy(),
                .sparks = part("levelUpParticle")->GetComponent<Engine::ParticleSystem>()->IsPlaying(),
                .starGrows = tweening("levelUpTweenAnimation"),
                .tapPulses = tweening("pressScreenTweenAnimation")};
    }

    /// Plays the first round with this much experience in all, up to the level-up popup.
    void GainALevelFrom(int totalExp) {
        player.StartAt(Page::Home, {"goal_fish_only", "edit_exp," + std::to_string(totalExp)});
        auto& navigation = BaseFrame::TreeNavigation::Instance();
        const auto watch = [](Celebration& seen) {
            return [&seen](const BaseFrame::ViewEvent& event) {
                if (event.Name == "LevelUp") seen = CelebrationOf(*event.View);
            };
        };
        navigation.Pushed.Subscribe(watching.Token(), watch(atPush));
        navigation.Showed.Subscribe(watching.Token(), watch(atShow));
        levelBefore = Me().Level().Value();
        player.Tap("campaignButton");
        EnterFirstRound(player);
        angler.CatchFish();
        player.Tap("fighting_broadcast_page/continueButton");
        // The round's three minutes would teach nothing here.
        player.WaitUntil([&] { return player.CanTap("pauseButton"); }, "the next cast");
        Engine::Resolve<Lurewick::Fighting::FightingPlayTimerController>().SetCheatTimeOver();
        player.Tap("rouletteController/startButton", 60);
        player.WaitForView("receive_reward_popup");
        player.Tap("receive_reward_popup/okButton");
        player.Tap("confirmRewardButton", 60);
        player.WaitUntil([&] { return player.Find("level_up_popup") != nullptr; }, "the level-up popup", 60);
        // Its fanfare comes as it begins to show, not once it has faded in.
        EXPECT_TRUE(player.CatchFadingIn("level_up_popup"));
        EXPECT_TRUE(Engine::Audio::IsPlaying("fx_ui_levelup"));
        player.WaitForView("level_up_popup", 60);
        player.WaitUntil([&] { return atShow.happened; }, "the level-up popup to show");
    }

    /// Nothing of the celebration runs before the popup shows; all of it has started by the end of its entrance.
    void ExpectTheCelebrationAtTheShow() const {
        EXPECT_FALSE(atPush.asksForATap || atPush.sparks || atPush.starGrows || atPush.tapPulses);
        EXPECT_TRUE(atShow.asksForATap);
        EXPECT_TRUE(atShow.sparks);
        EXPECT_TRUE(atShow.starGrows);
        EXPECT_TRUE(atShow.tapPulses);
    }

    /// The popup asks for a tap as it shows, but holds for two seconds; then the first tap closes it.
    void CloseAfterTheHold() {
        EXPECT_FALSE(player.CanTap("level_up_popup/closeButton"));
        EXPECT_TRUE(player.Sees("pressScreenTweenAnimation"));
        player.Wait(1.5f);
        EXPECT_FALSE(player.CanTap("level_up_popup/closeButton"));
        player.WaitUntil([&] { return player.CanTap("level_up_popup/closeButton"); }, "the hold to end", 2);
        EXPECT_TRUE(player.Sees("pressScreenTweenAnimation"));
        player.Screenshot("level_up_popup");
        player.Tap("level_up_popup/closeButton");
        player.WaitUntilGone("level_up_popup");
    }

    /// The one level event names the level that was left.
    void ExpectOneLevelEvent(const std::string& level) {
        const auto events = Platform::Analytics::Recorded();
        EXPECT_THAT(events, Contains("attribution level_achieved_" + level + " af_quantity=1"));
        EXPECT_EQ(
            std::ranges::count_if(
                events, [](const std::string& event) { return event.find("level_achieved_") != std::string::npos; }),
            1);
    }

    static const PlayerViewModel& Me() { return Engine::Resolve<PlayerViewModel>(); }

    Angler angler{player};
    int levelBefore = 0;
    Engine::CancellationSource watching;
    Celebration atPush, atShow;
};

TEST_F(LevelUp, TheFirstIsCelebratedOnceWithItsRewardsAndNoRating) {
    GainALevelFrom(90);
    ASSERT_EQ(levelBefore, 1);
    EXPECT_EQ(player.Text("levelText"), "2");
    EXPECT_THAT(player.Text("increaseTrainingPointLabel"), Not(testing::IsEmpty()));
    EXPECT_EQ(player.FindAll("level_up_popup/itemNameLabel").size(), 2u) << "gold and energy";
    ExpectTheCelebrationAtTheShow();
    CloseAfterTheHold();
    player.Wait(0.5f);
    EXPECT_NE(player.TopView(), "rate_popup");
    EXPECT_EQ(Me().Level().Value(), 2);
    ExpectOneLevelEvent("001");
}

TEST_F(LevelUp, ReachingTheThirdAsksForARating) {
    GainALevelFrom(250);
    ASSERT_EQ(levelBefore, 2);
    EXPECT_EQ(player.Text("levelText"), "3");
    CloseAfterTheHold();
    player.WaitForView("rate_popup");
    player.Wait(0.5f);
    player.Screenshot("rate_popup");
    EXPECT_EQ(Me().Level().Value(), 3);
    ExpectOneLevelEvent("002");

    // Rating closes the popup with the secondary sound and leads to the game's page in the store.
    const int sounds = Engine::Audio::PlayCount();
    player.Tap("rate_popup/ratingButton");
    player.WaitUntilGone("rate_popup");
    EXPECT_THAT(Engine::Audio::PlayedSince(sounds), Contains("fx_btn_sub"));
    EXPECT_THAT(Platform::Analytics::Recorded(),
                Contains("browser open url=market://details?id=com.zivavurevar.lurewickm"));
}

}  // namespace
}  // namespace Testing
