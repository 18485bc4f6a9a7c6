#include "MasterData/FishTables.h"
#include "MasterData/SupporterTables.h"
#include "MasterData/TsvTableData.h"
#include "fighting/anglers/AnglerFishingController.h"
#include "state/NpcData.h"
#include "tests/journeys/fight/FightJourney.h"

namespace Testing {
namespace {

using namespace Lurewick;
using namespace Lurewick::Fighting;
using MasterData::Skill;
using MasterData::Supporter;

// A skill of no duration sets no end timer (the skill table says so of 0), so a main character's skill of 0 seconds
// shows its hit and adds to the rival's time, but never ends the rival's fight, even when the hit marked it to lose
// its fish; the rival's next fight clears the mark.
TEST_F(FightJourney, AMainCharactersSkillOfNoDurationHitsButEndsNoRivalsFight) {
    constexpr int FirstMainCharacter = 10310101;
    MasterData::TsvTableData::EnsureLoaded();
    const int skillIndex = Supporter::Manager.GetItemByIndex(FirstMainCharacter)->SkillIndex;
    const float shippedDuration = Skill::Manager.GetItemByIndex(skillIndex)->Duration;
    ASSERT_GT(shippedDuration, 0);
    const ChangedTables tables{{{"Skill", skillIndex, "Duration", "0"}}};
    const Skill* skill = Skill::Manager.GetItemByIndex(skillIndex);
    ASSERT_EQ(skill->Duration, 0);

    StartRound();
    WaitForState(FightingState::Ready);
    auto& panel = Resolve<AnglerFishingController>();
    const auto& rivals = panel.AnglerFishingSystem.RivalAnglers;
    const auto fighting = [](const AnglerModelPtr& rival) {
        return rival->CurrentState.Value() == AnglerState::Fighting;
    };
    player.WaitUntil([&] { return std::ranges::all_of(rivals, fighting); }, "three fights", 40);
    const AnglerModelPtr victim = rivals[1];
    const float victimTime = victim->PlayTime;

    victim->IsFailureFromSkill = true;
    EXPECT_NO_THROW(panel.UseSkillByPlayer(NpcData(Supporter::Manager.GetItemByIndex(FirstMainCharacter), skill)));
    EXPECT_EQ(victim->PlayTime, victimTime + skill->AiApplyValue);
    EXPECT_TRUE(player.Sees("defeatEffect"));
    player.Wait(shippedDuration + 1);
    EXPECT_NE(victim->CurrentState.Value(), AnglerState::Failure);
    EXPECT_TRUE(victim->IsFailureFromSkill);
    player.WaitUntil([&] { return !victim->IsFailureFromSkill; }, "the rival's next fight", 120);
    player.Close();
}

}  // namespace
}  // namespace Testing
