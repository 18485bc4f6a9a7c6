// The match panel mirrors what the other players report of their fights; here the reports are made up on this side.

#include "fighting/anglers/AnglerFishingController.h"
#include "tests/journeys/match/MatchJourney.h"

namespace Testing {
namespace {

using namespace Lurewick::Fighting;

TEST_F(MatchJourney, APeersReportsMoveItsCellAndOnlyItsGoalFishCount) {
    Start();
    EnterReady();
    PlayMatch();
    const auto anglers = []() -> AnglerFishingSystem& {
        return Resolve<AnglerFishingController>().AnglerFishingSystem;
    };
    player.WaitUntil([&] { return !anglers().RivalAnglers.empty(); }, "the peers' cells", 30);
    AnglerModel& peer = *anglers().RivalAnglers.front();
    const std::int64_t sn = peer.SerialNumber, own = Me().UserSerialNumber;
    const int goal = Match().TargetFishIndex;
    const RealtimeMatchController& session = Session();

    const auto report = [&](FightingState state) { session.FightingStateHandler.Emit({sn, ToInt(state)}); };
    using enum FightingState;
    const std::pair<FightingState, AnglerState> states[] = {
        {Ready, AnglerState::Ready},     {Hooking, AnglerState::Casting}, {Play, AnglerState::Fighting},
        {Result, AnglerState::Fighting}, {Landing, AnglerState::Success}, {Play, AnglerState::Fighting},
        {Failure, AnglerState::Failure}, {Casting, AnglerState::Casting},
    };
    for (const auto& [reported, shown] : states) {
        session.UserGoalFishHandler.Emit(sn);
        report(reported);
        EXPECT_EQ(peer.CurrentState.Value(), shown) << EnumName(reported);
        const bool isOver = reported == Landing || reported == Failure;
        EXPECT_EQ(peer.isGoalFishForMatchRival.Value(), !isOver) << EnumName(reported);
    }

    // A gauge beyond the scale is held to it; the player's own reports concern no peer.
    session.SkillPointHandler.Emit({sn, 260});
    EXPECT_EQ(peer.SkillGauge.Value(), 200);
    AnglerModel& me = *anglers().PlayerAngler;
    const float gauge = me.SkillGauge.Value();
    const AnglerState state = me.CurrentState.Value();
    session.SkillPointHandler.Emit({own, 140});
    session.FightingStateHandler.Emit({own, ToInt(state == AnglerState::Failure ? Play : Failure)});
    EXPECT_EQ(me.SkillGauge.Value(), gauge);
    EXPECT_EQ(me.CurrentState.Value(), state);

    // A catch of another kind changes nothing; a goal fish with one beside it counts twice, and the heaviest weight
    // is that of the longer one.
    const auto landed = [&](std::int64_t angler, std::vector<SpwanFishData> fishes) {
        session.FishSuccessHandler.Emit(PeerCatch{angler, SpwanFishInfo{std::move(fishes)}});
    };
    landed(sn, {SpwanFishData{goal + 1, 0.9f, 9}});
    landed(sn, {});
    EXPECT_EQ(peer.GoalFishCount, 0);
    landed(sn, {SpwanFishData{goal, 0.4f, 3}, SpwanFishData{goal, 0.5f, 2}});
    EXPECT_EQ(peer.GoalFishCount, 2);
    EXPECT_FLOAT_EQ(peer.GoalFishMaxLength, 0.5f);
    EXPECT_FLOAT_EQ(peer.GoalFishMaxWeight, 2);
    EXPECT_FLOAT_EQ(peer.GoalFishTotalWeight, 5);
    EXPECT_FLOAT_EQ(peer.GoalFishTotalLength, 0.9f);
    EXPECT_EQ(peer.Rank, 1);
    landed(own, {SpwanFishData{goal, 0.8f, 8}});
    EXPECT_EQ(me.GoalFishCount, 0);
    player.WaitFor("anglerCell/resultLabel", 30);
    player.Wait(0.5f);
    player.Screenshot("fighting_match_peer_reports");

    // A skill said to be used by the player is nobody's; a peer's plays its slide.
    const auto slides = [&] { return player.FindAll("skillSlide").size(); };
    const std::size_t before = slides();
    session.SkillUseHandler.Emit({own, 1});
    player.Wait(0.5f);
    EXPECT_EQ(slides(), before);
    session.SkillUseHandler.Emit({sn, 1});
    player.WaitUntil([&] { return slides() > before; }, "the peer's skill slide", 2);
}

}  // namespace
}  // namespace Testing
