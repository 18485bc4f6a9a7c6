/*
 * Runs the roulette reward and the supporter introductions inside a started game and checks the
 * texts, voices and model states they leave behind. The roulette's controller is built from a
 * template and called directly. The supporter tests first queue indices in SupporterViewModel and
 * then push the popup, which works through them one confirm tap at a time.
 */
#include "engine/assets/Template.h"
#include "engine/audio/Audio.h"
#include "engine/behaviour/Behaviour.h"
#include "kit/FlowNavigationHelper.h"
#include "kit/LocalizeHelper.h"
#include "modes/result/RouletteRewardDetailController.h"
#include "state/cooking/CookingViewModel.h"
#include "tests/journeys/broadcast/BroadcastJourney.h"

namespace Testing {
namespace {

TEST_F(BroadcastJourney, RouletteWithNothingToShowEndsByItself) {
    player.StartAt(Page::Home);
    auto* roulette = Template::FromXml("<roulette/>", "roulette.xml")
                         ->Instantiate(player.Find("home_page")->GetTransform())
                         ->GetComponent<RouletteRewardDetailController>();
    // The optional holds a value, though a default one, so the first two draws do carry a prize:
    // what leaves them nothing to show is the index, 1012 or -1.
    const std::optional gold = Packet::Common::RewardCurrencyData{};
    // A prize from another group, an unknown group, and a prize that the server did not describe.
    for (const Parameters& draw : {Parameters{{"roulette_index", 1012}, {"reward_index", 1}, {"currency_reward", gold}},
                                   Parameters{{"roulette_index", -1}, {"reward_index", 1}, {"currency_reward", gold}},
                                   Parameters{{"roulette_index", 1011}, {"reward_index", 1}}}) {
        roulette->PushAndShow(draw);
        // The three draws share one controller, so from the second on this also checks that
        // PushAndShow lowers the signal which the draw before left raised.
        EXPECT_FALSE(roulette->EndRewardSignal.Value());
        player.Wait(0.1f);
        EXPECT_TRUE(roulette->EndRewardSignal.Value());
    }
}

TEST_F(BroadcastJourney, GainedSupportersAreIntroducedInTurnAndAnOwnedOneKeepsItsLevel) {
    using MasterData::SupporterType;
    player.StartAt(Page::Home, {"supporter,Mc2,4"});
    auto& supporters = Resolve<SupporterViewModel>();
    const SupporterModelPtr owned = supporters.GetModelBySupporterType(SupporterType::Mc2);
    const SupporterModelPtr gained = supporters.GetModelBySupporterType(SupporterType::Mc1);
    const RecipeModelPtr recipe = Resolve<CookingViewModel>().GetRecipe(owned->LevelData->HoldingFoodGroupId);
    // Opened beforehand, so that the check at the end shows that presenting an owned supporter
    // leaves its recipe alone.
    recipe->State = RecipeState::Opened;
    for (const auto& model : {owned, gained}) supporters.AddReadyToUnlockSupporterIndex(model->Data.front()->Index);
    FlowNavigationHelper::PushPopup(Popup::SupporterUnlockDirection);

    // The number counts those still to come: two are queued and the owned one is on show, which
    // leaves 1. On the last one the text has no number.
    EXPECT_EQ(player.Text("resultSubController/confirmText"), LocalizeHelper::FromUI("SUI000031") + "(1)");
    player.Tap("resultSubController/confirmButton");
    EXPECT_EQ(player.Text("resultSubController/npcNameText"), LocalizeHelper::FromName("SNA_SUPPORT_103_10101"));
    // The first ability, and the second after a slash when there is one.
    const std::vector<std::string> abilities = SupporterViewModel::GetModelStatusStrings(gained);
    // Stops the test here, since abilities[0] is read below and an empty list has no such element.
    ASSERT_FALSE(abilities.empty());
    player.Wait(1);
    player.Screenshot("supporter_introduction");
    EXPECT_EQ(player.Text("resultSubController/npcAbilityText"),
              abilities.size() == 1 ? abilities[0] : abilities[0] + " / " + abilities[1]);
    EXPECT_EQ(player.Text("resultSubController/confirmText"), LocalizeHelper::FromUI("SUI000031"));
    player.Tap("resultSubController/confirmButton");
    player.WaitForView("home_page");
    player.Wait(1);

    EXPECT_EQ(owned->Level, 4);
    EXPECT_EQ(recipe->State, RecipeState::Opened);
    EXPECT_EQ(owned->SlotState, SupporterSlotState::Equipped);
    EXPECT_EQ(gained->SlotState, SupporterSlotState::New);
    EXPECT_TRUE(TreeVariables::Global().IsTrue("reward_mc1"));
    EXPECT_TRUE(supporters.GetReadyToUnlockSupporterList().empty());
}

// Asked for the next supporter before the first has greeted the player, the first still does, and then the next.
TEST_F(BroadcastJourney, AQuickConfirmLetsTheSupporterBeforeStillSpeak) {
    using MasterData::SupporterType;
    player.StartAt(Page::Home);
    auto& supporters = Resolve<SupporterViewModel>();
    for (const SupporterType type : {SupporterType::Pro1, SupporterType::Mc1})
        supporters.AddReadyToUnlockSupporterIndex(supporters.GetModelBySupporterType(type)->Data.front()->Index);
    // Taken before the popup opens, so that the voices of the start-up are not counted.
    const int before = Engine::Audio::PlayCount();
    FlowNavigationHelper::PushPopup(Popup::SupporterUnlockDirection);
    player.Tap("resultSubController/confirmButton");
    const auto heard = [&](const std::string& voice) {
        // Exactly one, so a greeting played twice fails as well as one left out.
        return std::ranges::count(Engine::Audio::PlayedSince(before), voice) == 1;
    };
    // If the greeting had already been played, the tap would not have been a quick one and the
    // checks below would prove nothing.
    ASSERT_FALSE(heard("voice_supporter_open_pro01")) << "the confirm came before the greeting";
    player.Wait(1.6f);
    EXPECT_TRUE(heard("voice_supporter_open_pro01"));
    EXPECT_TRUE(heard("voice_supporter_open_mc01"));
}

}  // namespace
}  // namespace Testing
