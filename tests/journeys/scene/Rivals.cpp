/*
 * Checks the three computer-run rivals that fish beside the player: their talk, attacks, landings,
 * ranks and clocks. The tests reach into the AnglerModel objects held by the
 * AnglerFishingController, set the outcome of a fight there, and then watch the models and the
 * screen follow. Most steps need the round to be at Ready and the rivals to be in a fight first,
 * since that is when the values drawn for them can be replaced.
 */
#include "MasterData/FishTables.h"
#include "fighting/anglers/AnglerFishingCellController.h"
#include "fighting/anglers/AnglerFishingController.h"
#include "kit/LocalizeHelper.h"
#include "tests/journeys/fight/FightJourney.h"

namespace Testing {
namespace {

using namespace Lurewick;
using namespace Lurewick::Fighting;

class RivalJourney : public FightJourney {
protected:
    static AnglerFishingController& Panel() { return Resolve<AnglerFishingController>(); }
    static const std::vector<AnglerModelPtr>& Rivals() { return Panel().AnglerFishingSystem.RivalAnglers; }

    static bool IsFighting(const AnglerModelPtr& rival) { return rival->CurrentState.Value() == AnglerState::Fighting; }

    // std::ranges::all_of also holds for an empty list, so the callers start a round and wait for
    // Ready before they come here.
    void WaitUntilAllFight() {
        player.WaitUntil([] { return std::ranges::all_of(Rivals(), IsFighting); }, "three fights", 40);
    }
};

TEST_F(RivalJourney, RivalsFishTalkAttackAndAreRanked) {
    StartRound();
    WaitForState(FightingState::Ready);
    ASSERT_EQ(Rivals().size(), 3u);
    player.WaitFor("commentLabel", 30);
    Photograph("rivals_talk", 0.4f);
    WaitUntilAllFight();

    // Whatever was drawn for them, two land the goal fish.
    for (const int i : {0, 1}) {
        // Gives lengths of 0.5 and 0.75 with equal weights, so length alone decides between the
        // two: the second rival must come first, and its cell shows 75.
        const float length = 0.5f + i * 0.25f;
        AnglerModel& rival = *Rivals()[i];
        rival.IsSuccess = rival.IsGoalFish = true;
        rival.FishLength = length;
        rival.fishes = {{.fish_length = length, .fish_weight = 2}};
    }
    Rivals()[2]->IsGoalFish = false;
    Rivals()[2]->AddSkillGauge(200);
    // A full gauge is 200, so a lower value means that the rival has spent it on an attack.
    player.WaitUntil([] { return Rivals()[2]->SkillGauge.Value() < 200; }, "an attack", 45);
    Photograph("rivals_attack", 0.5f);
    EXPECT_TRUE(player.Sees("skillSlide"));
    EXPECT_TRUE(player.Sees("defeatEffect"));

    player.WaitFor("magnifyingGlass", 30);
    Photograph("rivals_goal_fish", 1);
    player.WaitUntil([] { return Rivals()[0]->SuccessCount > 0 && Rivals()[1]->SuccessCount > 0; }, "two landings", 90);
    Photograph("rivals_ranked", 0.5f);
    EXPECT_EQ(Rivals()[1]->Rank, 1);
    EXPECT_EQ(Rivals()[0]->Rank, 2);
    // The player has not cast in this round and comes last of four.
    EXPECT_EQ(Fight().Analytics.Ranking, 4);
    EXPECT_TRUE(player.Sees("anglerCell/'75'"));
    EXPECT_EQ(player.FindAll("firstPlaceIcon").size(), 1u);
}

TEST_F(RivalJourney, TheirClocksStopDuringThePlayersLandingAndAtTheEnd) {
    StartRound({"goal_fish_only"});
    angler.CatchFish();
    WaitForState(FightingState::Success);
    EXPECT_EQ(Fight().Analytics.Ranking, 1);

    // State and gauge of each rival, copied by value. Two equal snapshots mean that no rival has
    // moved on between them, and a single changed gauge is enough to tell them apart.
    const auto progress = [] {
        std::vector<std::pair<AnglerState, float>> all;
        for (const auto& rival : Rivals()) all.emplace_back(rival->CurrentState.Value(), rival->SkillGauge.Value());
        return all;
    };
    const auto atLanding = progress();
    // Far longer than a rival needs to charge its gauge, so a clock that still ran would show.
    player.Wait(60);
    EXPECT_EQ(progress(), atLanding);

    player.Tap("continueButton");
    Photograph("rivals_player_leads", 1.5f);
    player.WaitUntil([&] { return progress() != atLanding; }, "the rivals to go on");

    Clock().SetTimeOver();
    // Taken right after the time is over, with no frame waited for in between, so that any later
    // step of a rival counts as a difference.
    const auto atEnd = progress();
    player.Wait(30);
    EXPECT_EQ(progress(), atEnd);
}

TEST_F(RivalJourney, ASkillReachesThePlayerOnlyInAFightAndCanCostARivalTheFish) {
    StartRound();
    WaitForState(FightingState::Ready);
    WaitUntilAllFight();
    const AnglerModelPtr attacker = Rivals()[0], victim = Rivals()[1];
    // Both times are read before the attack, because it changes the victim's in place. The
    // attacker's own must stay as it was.
    const float ownTime = attacker->PlayTime, victimTime = victim->PlayTime;
    auto& skills = Fight().ActiveSkillData;

    // Marks the victim to lose its fish. The loss comes when the skill ends, not when it hits, so
    // the test waits for the duration and a little more before it looks at the state.
    victim->IsFailureFromSkill = true;
    Panel().GetRivalCells()[0]->Attack(attacker->Skill);
    EXPECT_EQ(attacker->PlayTime, ownTime);
    EXPECT_EQ(victim->PlayTime, victimTime + attacker->Skill->AiApplyValue);
    // The player has not cast yet, so the attack reaches the rivals alone. The same call during
    // Play, further down, must reach the player too.
    EXPECT_FALSE(skills.HasAnyActiveMcSkillFromAi());
    player.Wait(attacker->Skill->Duration + 0.2f);
    EXPECT_EQ(victim->CurrentState.Value(), AnglerState::Failure);
    // The rival who lost the fish to the skill says so in the second bubble, whose words the look checks read.
    player.Screenshot("rivals_lost_to_a_skill");
    const float gauge = victim->SkillGauge.Value();
    player.Wait(2);
    // Losing the fish does not stop the gauge: it gains 20 over the two seconds.
    EXPECT_EQ(victim->SkillGauge.Value(), gauge + 20);

    angler.Cast();
    angler.Hook();
    WaitForState(FightingState::Play);
    ReelFor(1);
    Panel().GetRivalCells()[0]->Attack(attacker->Skill);
    EXPECT_TRUE(skills.HasAnyActiveMcSkillFromAi());
    ReelFor(2);
    player.Screenshot("rivals_hit_the_player");
}

TEST_F(RivalJourney, TheCaptainCommentsInTheLastRoundOfAnEpisode) {
    // Four cleared rounds make this the fifth, the one whose text is expected below.
    StartRound({"clear_rounds,4", "equip_new,10500626"});
    WaitForState(FightingState::Ready);
    player.Wait(1);
    // The captain must be silent at the start of the round; the comment comes only after the
    // catch, once the player continues.
    EXPECT_FALSE(player.Sees("captainCommentLabel"));
    angler.CatchFish();
    player.Tap("continueButton", 30);
    EXPECT_THAT(player.Text("captainCommentLabel"),
                ::testing::HasSubstr(Lurewick::LocalizeHelper::FromDescription("SDE_ROUND_5_CAPTAIN_SUCCESS")));
    Photograph("rivals_captain", 1);
    player.WaitUntilGone("captainCommentLabel", 4);
}

}  // namespace
}  // namespace Testing
