/*
 * Plays the tutorial up to its first cast and checks that the three rivals stand still in fixed
 * poses. PoseOf gives the pose expected of each supporter type, and the test pairs it with the
 * state that the model holds, once before the player casts and again afterwards. The number of
 * gauges on screen must match the number of rivals expected to fight.
 */
#include "engine/inject/Inject.h"
#include "fighting/anglers/AnglerFishingController.h"
#include "kit/LocalizeHelper.h"
#include "tests/support/game/Angler.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

using namespace Lurewick::Fighting;
using Lurewick::MasterData::SupporterType;

/// The pose that each main character holds through the tutorial's fight.
AnglerState PoseOf(SupporterType type) {
    // Only two types have a pose of their own; any other is expected to fight and so counts
    // towards the gauges.
    switch (type) {
        case SupporterType::Mc3: return AnglerState::Casting;
        case SupporterType::Mc4: return AnglerState::Success;
        default: return AnglerState::Fighting;
    }
}

// The tutorial's rivals hold one pose each, whatever the player does, and only those who fight show a gauge.
TEST_F(Journey, TheTutorialsRivalsHoldTheirPoses) {
    player.StartAt(Page::TutorialIntro);
    player.WaitFor(Showing(Lurewick::LocalizeHelper::FromDialogEvent("SDI_TUTORIAL_BOAT_1")), 30);
    player.Tap("continueButton");
    player.WaitFor("dialogue_style1/dialogText");
    while (player.Sees("dialogue_style1/dialogText")) player.Tap("dialogue_style1/continueButton");
    player.WaitFor("tutorialBox/" + Showing(Lurewick::LocalizeHelper::FromDescription("SDE_TUTORIAL_BOX_CAST")), 60);

    // Returns a copy of the list, so each call sees the rivals of that moment.
    const auto rivals = [] { return Engine::Resolve<AnglerFishingController>().AnglerFishingSystem.RivalAnglers; };
    ASSERT_EQ(rivals().size(), 3u);
    const auto poses = [&] {
        std::vector<std::pair<AnglerState, AnglerState>> held;
        // The first of the pair is the state held now, the second the pose expected.
        for (const auto& rival : rivals()) held.emplace_back(rival->CurrentState.Value(), PoseOf(rival->SupporterType));
        return held;
    };
    // Counts the expected poses, not the held ones: Mc3, Mc4 and one other rival would give 1.
    const auto fighters =
        std::ranges::count(poses(), AnglerState::Fighting, [](const auto& pose) { return pose.second; });
    for (const auto& [held, pose] : poses()) EXPECT_EQ(held, pose);
    EXPECT_EQ(std::ssize(player.FindAll("skillGauge")), fighters);

    player.Tap("mediumCloseButton");
    Angler angler{player};
    angler.Cast();
    player.WaitFor("tutorialBox/" + Showing(Lurewick::LocalizeHelper::FromDescription("SDE_TUTORIAL_BOX_HOOK")), 60);
    // Leaves the rivals ten seconds in which a running clock would move them out of their poses.
    player.Wait(10);
    for (const auto& [held, pose] : poses()) EXPECT_EQ(held, pose);
    player.Screenshot("fighting_tutorial_rivals");
}

}  // namespace
}  // namespace Testing
