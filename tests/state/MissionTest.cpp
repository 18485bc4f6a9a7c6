/*
 * Plays a signed-in player against a test server and checks how mission counts are kept, sent,
 * restored and rewarded. Apart from the last test, which needs no player, each one calls Start
 * with the state to begin from, drives the mission view model and reads the outcome from its
 * models or from the requests the server took. Counts land in the local models at once but reach
 * the server only with a request, so several tests restart the player to see what the server
 * really holds.
 */
#include "MasterData/AccountTables.h"
#include "MasterData/FishTables.h"
#include "engine/core/Lists.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/fight/BiteFishInfo.h"
#include "state/mission/MissionViewModel.h"
#include "tests/state/StateTest.h"

namespace Testing {
namespace {

using ::testing::ElementsAre;

constexpr int UpdateRequest = Packet::MissionUpdatePacket::Id;

// Looks the view model up at every call, so that a test does not go on with a reference from
// before a restart.
MissionViewModel& Missions() { return Resolve<MissionViewModel>(); }

/// The count and status of every mission on show, by its row.
std::map<int, std::pair<int, MissionStatus>> Progress() {
    // The map holds plain copies, so a result kept from earlier does not move when the models do
    // and can be compared with a later one.
    std::map<int, std::pair<int, MissionStatus>> progress;
    const auto add = [&](const auto& models) {
        for (const auto& model : models) {
            // A model without a row is an empty slot or a mission that the tables do not have. It
            // has no index to be filed under, and reading one through the null row would crash.
            if (model->Row) progress[model->Row->Index] = {model->NowProgressValue.Value(), model->Status};
        }
    };
    add(Missions().GetDailyMissionModels());
    add(Missions().GetCurrentStoryMissionQuery());
    add(Missions().GetCurrentAccidentalMissionModels());
    add(Missions().GetCurrentAchievementsModels());
    return progress;
}

// The story mission has a goal of three and the achievement a higher one, so the same four catches
// show both a mission that stops counting and one that goes on.
TEST_F(StateTest, MissionsAdvanceAtOnceGoOutInOneRequestAndAreTheSameAfterALogin) {
    constexpr int CatchThree = 40100001, CatchTen = 40500301;
    Start({"finish_tutorial_missions"});
    // A story mission comes up as Ready and is accepted here before it is to count; the
    // achievement needs no such step.
    Succeed(Missions().RequestAcceptMissionData(Missions().GetCurrentStoryMissionQuery().at(0)));
    // Empties the log of the requests made by the login and the acceptance, so that the check
    // further down sees only what follows.
    server.TakeRequests();

    for (int fish = 0; fish < 4; ++fish) Missions().AddMissionProgress(MissionType::CatchFish, 1);
    // The third catch completes the mission, and the fourth no longer counts for it: 3, not 4.
    EXPECT_EQ(Progress().at(CatchThree), std::pair(3, MissionStatus::Complete));
    EXPECT_EQ(Progress().at(CatchTen), std::pair(4, MissionStatus::Progress));
    EXPECT_TRUE(Notices().MissionNoticeModelTotalState());

    Await(Missions().RequestAllMissionUpdateAsync());
    Await(Missions().RequestAllMissionUpdateAsync());
    // Exactly one request is expected from both calls: it carries the counts of both missions, and
    // the second call finds nothing left to send.
    EXPECT_THAT(server.TakeRequests(), ElementsAre(UpdateRequest));

    // Taken after the sending, since the restart reads the counts back from the server.
    const auto before = Progress();
    player.Restart();
    EXPECT_EQ(Progress(), before);

    // The reward closes this step of the chain, and the next index takes its place with no count.
    // It is Ready again, so it has to be accepted in its turn.
    Succeed(Missions().RequestRewardMissionData(CatchThree, MissionCategory::Story));
    EXPECT_EQ(Progress().at(CatchThree + 1), std::pair(0, MissionStatus::Ready));
}

// A round's begin spends its energy, and the spending alone counts towards using cider: a retry from the round result
// reports nothing more, or every retried round would count twice.
TEST_F(StateTest, EnergySpentOnARoundCountsOnceTowardsUsingCider) {
    Start({"finish_tutorial_missions"});
    // Looks the mission up afresh at each use and gives an empty result if today's set has none of
    // this type, which the assertion below catches before the row is read.
    const auto useCider = [] {
        return Lists::Find(Missions().GetDailyMissionModels(),
                           [](const auto& model) { return model->Row->MissionType == MissionType::UseCider; });
    };
    ASSERT_TRUE(useCider()) << "today's missions need one that counts the cider used";
    const int before = useCider()->NowProgressValue.Value();
    const int energy = Me().GetCurrencyAmount(CurrencyType::Energy);

    auto& episodes = Resolve<EpisodeViewModel>();
    // The round has to be selected first, since the selected model supplies the cost and the
    // request begins that round.
    episodes.SetRound(10201011);
    const int cost = episodes.SelectedRoundModel->Data->RequriredEnergyAmount;
    // With a cost of nothing the loop would pass without showing that the spending counts.
    ASSERT_GT(cost, 0);
    // The second pass begins the same round again, as a retry does. With a cost of 5 the count
    // should stand at before + 10 by then; a second report of each spending would make it before +
    // 20. The mission's goal bounds the expected count.
    for (int round = 1; round <= 2; ++round) {
        Succeed(episodes.RequestCampaignStageBegin());
        EXPECT_EQ(Me().GetCurrencyAmount(CurrencyType::Energy), energy - round * cost);
        EXPECT_EQ(useCider()->NowProgressValue.Value(),
                  std::min(before + round * cost, useCider()->Row->ConditionValue1))
            << "round " << round;
    }
}

// Whatever changes a currency, the game scene reports it: a loss counts as that much used, a gain or no change as none.
TEST_F(StateTest, ACurrencyCountsAsUsedOnlyByWhatItLost) {
    Start({"finish_tutorial_missions"});
    // Gives -1 when there is no such mission, which tells a missing mission from one that stands
    // at zero.
    const auto used = [] {
        const auto model = Lists::Find(Missions().GetDailyMissionModels(), [](const auto& model) {
            return model->Row->MissionType == MissionType::UseCider;
        });
        return model ? model->NowProgressValue.Value() : -1;
    };
    const int before = used();
    ASSERT_GE(before, 0) << "today's missions need one that counts the cider used";
    // The changes run one after another on the same mission, so the count goes to before + 3, + 3,
    // + 3 and + 4. The net change is a gain of 1, which shows that a gain is not set off against
    // losses before or after it.
    const struct {
        int change, counted;
    } cases[] = {{-3, 3}, {0, 0}, {5, 0}, {-1, 1}};
    int expected = before;
    for (const auto& [change, counted] : cases) {
        // A negative amount is a loss; the mission is expected to follow from the change alone, as
        // nothing here adds progress by hand.
        Me().IncreaseCurrency(CurrencyType::Energy, change, true);
        expected += counted;
        EXPECT_EQ(used(), expected) << "a change of " << change;
    }
}

// The counts of a mission that completes go to the server with the completion, not later with the rest.
TEST_F(StateTest, ACompletedMissionTakesItsUnsentCountsAlong) {
    Start({"finish_tutorial_missions"});
    // Two counts or more must be missing, because the first step below adds all but one of them
    // and has to add at least one. A mission already complete or rewarded could not pass through
    // both states.
    const auto daily = [](const DailyMissionModelPtr& model) {
        return model->TargetValue - model->NowProgressValue.Value() >= 2 && !model->IsComplete() &&
               !model->IsHasReward();
    };
    // The pointer is kept, and the status and count are read through it after each step, as the
    // model is changed in place.
    DailyMissionModelPtr model = Lists::Find(Missions().GetDailyMissionModels(), daily);
    ASSERT_TRUE(model) << "today's missions need one that is two counts or more from its goal";
    const int row = model->Row->Index, before = model->NowProgressValue.Value();
    const int missing = model->TargetValue - before;

    // Stops one short of the goal, which leaves a count that has not been sent when the completion
    // comes.
    Missions().AddMissionProgress(model->Row->MissionType, missing - 1);
    EXPECT_EQ(model->Status, MissionStatus::Progress);
    // Overshoots the goal by two, and the whole step is kept. From 0 with a goal of 5, the counts
    // go to 4 and then to 7, which is before + missing + 2.
    Missions().AddMissionProgress(model->Row->MissionType, 3);
    EXPECT_EQ(model->Status, MissionStatus::Complete);
    EXPECT_EQ(model->NowProgressValue.Value(), before + missing + 2);

    // What is still unsent is lost with the restart.
    Await(Missions().RequestCompletedMissionAsync());
    player.Restart();
    // Found by its index, since the model held above dates from before the restart. Had only the
    // completing step been sent, the server would hold before + 3 and lack the missing - 1 counts
    // from before it.
    EXPECT_EQ(Progress().at(row), std::pair(before + missing + 2, MissionStatus::Complete));
}

// A mission that measures how far the player has come is brought up to it, once.
TEST_F(StateTest, MissionsThatMeasureAStateCatchUpWithItAndNoFurther) {
    // Three rounds cleared, with the second of them cut to two stars, are the state that the
    // expected numbers below are worked out from.
    Start({"finish_tutorial_missions", "clear_rounds,3", "round_stars,10201012,2"});
    // Searches the whole of every chain, not just the current steps, because most of the missions
    // below are not yet on show. It throws for an unknown index, so that a wrong number in the
    // table cannot pass for a mission without an update.
    const auto story = [](int index) {
        for (const auto& group : Missions().GetStoryMissionModelGroups()) {
            if (const auto model = group->Find(index)) return model;
        }
        throw std::out_of_range("no story mission " + std::to_string(index));
    };
    // Keeps two outcomes apart: -1 means that the mission gets no update from the player's state,
    // while 0 is an update that found nothing done yet, as for the fourth episode below.
    const auto measured = [&](int index) {
        const auto update = Missions().CheckPreviousProgressStoryMissionData(story(index));
        if (update) EXPECT_EQ(update->mission_index, index);
        return update ? update->mission_count : -1;
    };
    const struct {
        int mission, state;
    } stories[] = {
        {40100005, 3},   // the stars of the first round
        {40100004, 3},   // the rounds of the first episode cleared
        {40100016, 0},   // and of the fourth
        {40100006, 2},   // gold badges: the second round has lost its own
        {40100001, -1},  // a catch is counted as it happens
        {40100002, -1},
    };
    for (const auto& [mission, state] : stories) EXPECT_EQ(measured(mission), state) << mission;
    // The level is compared with the player's own rather than a fixed number, so the check does
    // not depend on the level that Start gives.
    EXPECT_EQ(measured(40100014), Me().Level().Value());

    // Missions that the tables do not have today.
    const struct {
        // Fields of a row made by hand: the type decides what is measured, and the reference index
        // or the second value says of which round, episode or supporter.
        MissionType type;
        int referenceIndex;
        float value2;
        int state;
    } others[] = {
        {MissionType::GetStarSpecificRound, 10201012, 0, 2},
        {MissionType::GetStarSpecificRound, 10201021, 0, -1},  // no star yet
        {MissionType::SpecificEpisodePerfectClear, 0, 1.0f, 2},
        {MissionType::ReachLevelSpecificSupporter, 10320901, 0, -1},  // a supporter still locked
        {MissionType::ReachLevelSupporter, 0, 2.0f, -1},              // nobody has got that far
    };
    for (const auto& [type, referenceIndex, value2, state] : others) {
        // The model is given the address of this local row, so the row must outlive the check; a
        // fresh one for each case keeps values from leaking into the next. The index 77 is
        // arbitrary.
        StoryMission row;
        row.Index = 77;
        row.MissionType = type;
        row.ReferenceTableIndex = referenceIndex;
        row.ConditionValue2 = value2;
        const auto update =
            Missions().CheckPreviousProgressStoryMissionData(std::make_shared<StoryMissionModel>(&row, 1));
        EXPECT_EQ(update ? update->mission_count : -1, state)
            << EnumName(type) << " " << referenceIndex << " " << value2;
    }

    constexpr int Level = 12;
    // The experience is taken from the table entry of the level, so that level and experience
    // agree.
    Me().ForceLevelAndExp(TableExtension::GetItemByLevel(Account::Manager, Level)->AccrueExp);
    const auto targets = Missions().GetTargetAchievementsModelList();
    const AchievementsModelPtr levels =
        Lists::Find(targets, [](const auto& model) { return model->Row->MissionType == MissionType::LevelUp; });
    ASSERT_TRUE(levels);
    const int before = levels->NowProgressValue.Value();
    // An update carries the difference, not the new total: an achievement that stands at 5 for a
    // player of level 12 needs 7. Sending 12 would count the first five twice.
    const auto updates = Missions().GetOutOfSyncAchievementsMissionUpdateData(targets);
    EXPECT_THAT(updates, ::testing::Contains(::testing::FieldsAre(levels->Row->Index, Level - before)));
    // Achievements that are already level with the player must be left out altogether, not sent
    // with a count of zero.
    EXPECT_THAT(updates,
                ::testing::Each(::testing::Field(&Packet::Common::MissionUpdateData::mission_count, ::testing::Gt(0))));

    // Adds the differences to the local models, after which count and level are the same.
    Missions().AddMissionProgressToAchievementsMissionUpdateList(updates, targets);
    EXPECT_EQ(levels->NowProgressValue.Value(), Level);
    EXPECT_EQ(levels->Status, MissionStatus::Complete);
    // Asks for the targets afresh and expects nothing more to do, which is what keeps a repeated
    // check from adding the difference again.
    EXPECT_THAT(Missions().GetOutOfSyncAchievementsMissionUpdateData(Missions().GetTargetAchievementsModelList()),
                ::testing::IsEmpty());
}

// The abandoned offer leaves a count of 1 that was never sent; the count of the second offer must
// still get through to the server.
TEST_F(StateTest, AnOffersCountIsNotLostBehindThatOfAnAbandonedOne) {
    Start({"finish_tutorial_missions", "offer_mission,40400001", "offer_mission,40400002"});
    const auto offers = Missions().GetCurrentAccidentalMissionModels();
    // Accepts the offer, counts for its type and hands back its index, read while the offer still
    // has its row.
    const auto advance = [&](const AccidentalMissionModelPtr& offer, int count) {
        Succeed(Missions().RequestAcceptMissionData(offer));
        Missions().AddMissionProgress(offer->Row->MissionType, count);
        return offer->Row->Index;
    };

    // The argument is worked out first, so the offer is accepted and counted before it is given
    // up.
    Succeed(Missions().RequestMissionAbandon(advance(offers[0], 1)));
    // Clears the slot on the player's side, as a step of its own after the server has agreed to
    // the abandoning.
    Missions().DeleteAccidentalMission(offers[0]);
    const int second = advance(offers[1], 2);
    Await(Missions().RequestAllMissionUpdateAsync());

    // The local model would show 2 in either case; only a login shows whether the server got it.
    player.Restart();
    EXPECT_EQ(Progress().at(second), std::pair(2, MissionStatus::Progress));
}

// The server's list mixes missions that the tables know with some that they do not.
TEST_F(StateTest, MissionsOfNewerTablesAreLeftOutAndOffersFillOnlyTheSlots) {
    constexpr int Second = 40400001, Fifth = 40400002;
    Start({"finish_tutorial_missions", "unknown_missions,40400001,40400002"});
    const auto offers = Missions().GetCurrentAccidentalMissionModels();
    const auto shown = [](const AccidentalMissionModelPtr& offer) { return offer->Row ? offer->Row->Index : 0; };
    // There are four slots whatever the server sends. The known mission keeps its second place,
    // and the others stay without a row, shown here as 0.
    EXPECT_THAT(Lists::Map(offers, shown), ElementsAre(0, Second, 0, 0));
    EXPECT_FALSE(Progress().contains(Fifth));
    // The unknown missions must not take the rest of the mission data down with them.
    EXPECT_FALSE(Missions().GetDailyMissionModels().empty());
}

TEST_F(StateTest, AnOfferTakesAFreeOrLapsedSlotAndIsDroppedWhenNoneIsLeft) {
    constexpr int First = 40400001, Accepted = 40400002, Third = 40400003, Fourth = 40400004, Late = 40400005;
    Start({"finish_tutorial_missions"});
    const auto shown = [](const AccidentalMissionModelPtr& slot) { return slot->Row ? slot->Row->Index : 0; };
    ASSERT_THAT(Lists::Map(Missions().GetCurrentAccidentalMissionModels(), shown), ElementsAre(0, 0, 0, 0));
    // The end of an offer is given relative to the network time, the clock that the test moves on
    // below. The result is the filled slot, or null when the offer is not taken.
    const auto offer = [](int index, TimeSpan lasts) {
        return Missions().AddAccidentalMission({.mission_index = index, .expire_date = NetworkService::Now() + lasts});
    };
    const auto newOffer = [] { return Notices().MissionNoticeModel().NewAccidentalMission; };

    // An index without a row is turned down and must not light the notice, since there would be
    // nothing to show for it.
    EXPECT_EQ(offer(99999999, TimeSpan::FromHours(1)), nullptr);
    EXPECT_FALSE(newOffer());
    ASSERT_NE(offer(First, TimeSpan::FromMinutes(1)), nullptr);
    EXPECT_TRUE(newOffer());
    // An accepted mission is the player's until it ends, whatever the offer's time.
    offer(Accepted, TimeSpan::FromMinutes(1))->SetStatusToProgress();
    // These two fill the last of the four slots with offers that outlast the clock's step below.
    offer(Third, TimeSpan::FromHours(1));
    offer(Fourth, TimeSpan::FromHours(1));
    // Nothing has lapsed yet, so there is no slot for a fifth offer.
    EXPECT_EQ(offer(Late, TimeSpan::FromHours(1)), nullptr);

    // Two minutes end both of the one-minute offers and leave the one-hour ones running. Of the
    // two, only the one not accepted gives up its slot.
    player.AdvanceClock(TimeSpan::FromMinutes(2));
    const AccidentalMissionModelPtr late = offer(Late, TimeSpan::FromHours(1));
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->Status, MissionStatus::Ready);
    // The late offer stands in the first slot, where the lapsed one was, and the others have not
    // moved.
    EXPECT_THAT(Lists::Map(Missions().GetCurrentAccidentalMissionModels(), shown),
                ElementsAre(Late, Accepted, Third, Fourth));
}

TEST_F(StateTest, ACatchCountsEveryFishOfItForTheCatchAndForTheSizeOfTheHookedOne) {
    constexpr int Trash = 10409001;
    Start({"finish_tutorial_missions"});
    const auto dailies = Missions().GetDailyMissionModels();
    const auto ofType = [&](auto matches) {
        return Lists::Find(dailies, [&](const auto& m) { return matches(m->Row->MissionType); });
    };
    const DailyMissionModelPtr caught = ofType([](MissionType type) { return type == MissionType::CatchFish; });
    // Relies on the mission types for fish sizes being consecutive.
    const DailyMissionModelPtr sized = ofType(
        [](MissionType type) { return type >= MissionType::CatchSmallFish && type <= MissionType::CatchSpecialFish; });
    ASSERT_TRUE(caught && sized) << "today's missions need a catch and a size of fish";
    // Turns the mission type into a fish type by its distance from the first size type, counting
    // from 1: CatchSmallFish gives 1, and the type after it gives 2.
    const auto size = static_cast<FishType>(ToInt(sized->Row->MissionType) - ToInt(MissionType::CatchSmallFish) + 1);
    // Finds a fish that is of the given size, or one that is not, and passes over rubbish in both
    // cases, as a catch of that would count for nothing.
    const auto fishOf = [](bool sameSize, FishType size) {
        return Fish::Manager.Find(
            [&](const Fish* fish) { return (fish->Type == size) == sameSize && fish->TrashFishGroupId == 0; });
    };
    const auto counts = [&] { return std::pair(caught->NowProgressValue.Value(), sized->NowProgressValue.Value()); };
    // The hooked fish is also the first in the list, so the catch is of more + 1 fish. The other
    // fish is read only if more is above zero, which is why null will do with none.
    const auto land = [](const Fish* hooked, int more, const Fish* others) {
        Fighting::BiteFishInfo bite{.Fish = hooked, .Length = 0.5f};
        bite.fishes.push_back({.fish_index = hooked->Index});
        for (int fish = 0; fish < more; ++fish) bite.fishes.push_back({.fish_index = others->Index});
        Missions().AddMissionProgressByCatchFish(bite);
    };
    const auto [catches, ofSize] = counts();

    // The hooked fish decides the size; those caught with it count as many.
    land(fishOf(true, size), 2, fishOf(false, size));
    // One hooked and two more make three. The two are of another size, yet both missions gain 3,
    // since the hooked one is of the size asked for.
    EXPECT_EQ(counts(), std::pair(catches + 3, ofSize + 3));
    land(fishOf(false, size), 0, nullptr);
    // A hooked fish of another size adds 1 to the catches and nothing to the size.
    EXPECT_EQ(counts(), std::pair(catches + 4, ofSize + 3));
    // Nothing counts for a catch of rubbish, whatever was caught with it.
    land(Fish::Manager.GetItemByIndex(Trash), 1, fishOf(true, size));
    EXPECT_EQ(counts(), std::pair(catches + 4, ofSize + 3));
}

// An achievement's count carries on to the next step of its chain, which may then be reached at once.
TEST_F(StateTest, AnAchievementsCountCarriesToItsNextStep) {
    // The first steps of two chains. One count is already enough for the next step and the other
    // is not, so both outcomes of carrying a count are seen.
    constexpr int Levels = 40500101, Badges = 40500201;
    Start({"finish_tutorial_missions", "mission_update,40500101", "mission_update,40500201"});
    // Looks up by group, because the reward puts another model in the group's place.
    const auto step = [](int group) {
        return Lists::Find(Missions().GetCurrentAchievementsModels(),
                           [&](const auto& model) { return model->Row->GroupId == group; });
    };
    ASSERT_EQ(step(1)->Row->Index, Levels);
    // Seven levels lead to 12, so the chain stood at 5 before.
    Missions().AddMissionProgress(MissionType::LevelUp, 7);
    EXPECT_EQ(std::pair(step(1)->NowProgressValue.Value(), step(1)->Status), std::pair(12, MissionStatus::Complete));

    Succeed(Missions().RequestRewardMissionData(Levels, MissionCategory::Achievements));
    EXPECT_EQ(step(1)->Row->Index, Levels + 1);
    // The next step starts from 12, not from zero, and its goal is met already, so it is complete
    // without a further count.
    EXPECT_EQ(std::pair(step(1)->NowProgressValue.Value(), step(1)->Status), std::pair(12, MissionStatus::Complete));
    EXPECT_TRUE(Notices().MissionNoticeModel().MissionCompleteStateDict.at(AlarmType::AchievementsCompleted));

    Succeed(Missions().RequestRewardMissionData(Badges, MissionCategory::Achievements));
    EXPECT_EQ(step(2)->Row->Index, Badges + 1);
    // The count of 1 that earned the first badge step is kept here too, but falls short of the
    // second goal.
    EXPECT_EQ(std::pair(step(2)->NowProgressValue.Value(), step(2)->Status), std::pair(1, MissionStatus::Progress));
}

TEST_F(StateTest, AStoryChainTellsWhoGivesItAndHowFarThePlayerIs) {
    Start();
    StoryMissionModelGroup chain;
    // Builds a chain of four steps from the tables alone, without going through the player's
    // missions.
    for (int index = 40100005; index <= 40100008; ++index) {
        chain.Models.push_back(std::make_shared<StoryMissionModel>(StoryMission::Manager.GetItemByIndex(index), index));
    }
    chain.Models[0]->SetHasReward();
    // Moves the chain on to its first step without a reward. The flags alone do not do so, hence a
    // call after each change of them.
    chain.ChangeNextMission();
    // The first number is the place of the current step, not the rewards taken: one reward puts
    // the player at step 2 of 4.
    EXPECT_EQ(chain.GetGroupProgressRatioString(), "# Mara (2/4)");
    EXPECT_FALSE(chain.IsLastMissionOfGroup());

    for (const auto& model : chain.Models) model->SetHasReward();
    chain.ChangeNextMission();
    // With every reward taken the chain stays on its last step and does not run past it to 5.
    EXPECT_EQ(chain.GetGroupProgressRatioString(), "# Mara (4/4)");
    EXPECT_TRUE(chain.IsLastMissionOfGroup());
}

TEST(MissionAchievements, OnlyTheListedStepsAreReportedToThePlatform) {
    // The check is static and reads a row only, so a row made on the spot is enough. It returns
    // whether the step is listed, together with a text that is empty when it is not.
    const auto check = [](MissionType type, int target, float second) {
        Achievements row;
        row.MissionType = type;
        row.ConditionValue1 = target;
        row.ConditionValue2 = second;
        return MissionViewModel::CheckGoogleAchievements(&row);
    };
    EXPECT_TRUE(check(MissionType::LevelUp, 12, 0).first);
    EXPECT_EQ(check(MissionType::LevelUp, 13, 0), std::pair(false, std::string()));
    EXPECT_TRUE(check(MissionType::CatchFish, 16800, 0).first);
    // The chapter books count by the second value, written without a fraction.
    EXPECT_TRUE(check(MissionType::CompleteChapterBook, 0, 2.0f).first);
    // The same 2 in the first value is not accepted, so the two values cannot be swapped for this
    // type.
    EXPECT_FALSE(check(MissionType::CompleteChapterBook, 2, 0).first);
    EXPECT_FALSE(check(MissionType::CatchSmallFish, 100, 0).first);
}

}  // namespace
}  // namespace Testing
