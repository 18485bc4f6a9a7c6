/*
 * The tests cover how anglers are ranked, how companions and rivals draw their next catch, and how
 * the goal's value is written out. The system is seated through Init with a team, a tournament
 * stage or a broadcast round. Land then writes a catch straight into a model, and RankAnglers
 * turns the recorded catches into ranks. Rows come from the shipped tables, so the expectations on
 * drawn values are computed from each row and not fixed here.
 */
#include "fighting/anglers/AnglerFishingCellController.h"
#include "fighting/anglers/AnglerFishingSystem.h"

#include <gmock/gmock.h>

#include "MasterData/EpisodeTables.h"
#include "MasterData/FishTables.h"
#include "MasterData/RivalTables.h"
#include "MasterData/TsvTableData.h"
#include "engine/assets/Content.h"
#include "engine/core/Lists.h"
#include "engine/core/Random.h"
#include "engine/scene/Runtime.h"
#include "state/cooperation/CooperationModels.h"
#include "state/tournament/TournamentViewModel.h"

namespace Lurewick::Fighting {
namespace {

using namespace MasterData;
using Packet::Common::FishSizeData;
using ::testing::ElementsAre;

class Anglers : public ::testing::Test {
protected:
    Anglers() { TsvTableData::EnsureLoaded(Content::Root() / "tables"); }

    static const Supporter* Mc(SupporterType type) {
        return TableExtension::GetItemByTypeLevel(Supporter::Manager, type, 1);
    }

    // Makes a user of either mode's type. Each gets the same main character at level 1, so that
    // users differ just by their serial and by what a test adds.
    template <class User>
    static std::shared_ptr<User> UserWith(std::int64_t serial) {
        const auto user = std::make_shared<User>();
        user->UserSn = serial;
        user->SupporterModel = std::make_shared<SupporterModel>(Mc(SupporterType::Mc1));
        return user;
    }

    /// The player has the serial 1, the others count on from there.
    void SeatTeam(const std::vector<std::int64_t>& companions = {2, 3, 4}) {
        system.Init(team, UserWith<UserCooperationModel>(1), Lists::Map(companions, &UserWith<UserCooperationModel>));
    }

    // Gives an angler a finished catch without playing it. The first fish supplies the length and
    // weight, so the list must not be empty, and it is moved into the model only after those two
    // are read. RecordCatch comes last, since it works on what was set before.
    void Land(std::int64_t serial, std::vector<FishSizeData> fishes, bool isGoalFish = true) {
        AnglerModel& angler = *system.GetAngler(serial);
        angler.IsGoalFish = isGoalFish;
        angler.FishLength = fishes[0].fish_length;
        angler.FishWeight = fishes[0].fish_weight;
        angler.fishes = std::move(fishes);
        angler.RecordCatch();
    }

    static FishSizeData Sized(float length, float weight) { return {.fish_length = length, .fish_weight = weight}; }

    Runtime runtime;
    AnglerFishingSystem system;
    const CooperateMode* team = nullptr;

private:
    // The tables are loaded in the constructor's body, after the members are initialised, so the
    // row can be fetched here but not in the member's initialiser.
    void SetUp() override { team = *CooperateMode::Manager.begin(); }
};

TEST_F(Anglers, AResultIsWrittenOutEvenOfNothingWhereTheStartShowsDashes) {
    using enum GoldBadgeRequire;
    struct Case {
        float value;
        GoldBadgeRequire type;
        bool isResult;
        std::string text;
    };
    const Case cases[] = {
        {0, GoalFishLength, false, "--cm"},
        {0, GoalFishLength, true, "0cm"},
        {0, GoalFishSumweight, false, "--kg"},
        {0, GetStar3, true, "0kg"},
        {2, GoalFishCounts, false, "2 fish"},
        {0, GoalFishCounts, false, "0 fish"},
        {0, static_cast<GoldBadgeRequire>(1), true, ""},
    };
    for (const auto& [value, type, isResult, text] : cases)
        EXPECT_EQ(GoalValueText(value, type, isResult), text) << Engine::ToInt(type) << " " << isResult;
}

TEST_F(Anglers, EachRequirementRanksByItsOwnKeysAndAnEmptyBagIsLast) {
    SeatTeam();
    // The biggest fish of the four is not a goal fish, so it counts for nothing and the player is
    // last under every requirement.
    Land(1, {Sized(9, 9)}, false);
    Land(2, {Sized(3, 2)});
    Land(3, {Sized(1, 1), Sized(1, 5)});
    Land(4, {Sized(2, 2), Sized(2, 2)});

    using enum GoldBadgeRequire;
    // Ranks are listed by serial. By weight, the anglers 2, 3 and 4 have 2, 1 + 5 = 6 and 2 + 2 =
    // 4, so they rank 3, 1 and 2 with 12 together. By count, 3 and 4 tie at two fish, and 3 is
    // ahead with the heavier bag although its fish are shorter. The longest fish has no joint
    // total, hence 0.
    const std::tuple<GoldBadgeRequire, std::vector<int>, float> cases[] = {{GoalFishLength, {4, 1, 3, 2}, 0},
                                                                           {GoalFishCounts, {4, 3, 1, 2}, 5},
                                                                           {GoalFishSumweight, {4, 3, 1, 2}, 12},
                                                                           {GoalFishSumlength, {4, 2, 3, 1}, 9}};
    for (const auto& [requirement, ranks, total] : cases) {
        SCOPED_TRACE(EnumName(requirement));
        system.GoldBadgeRequire = requirement;
        system.RankAnglers();
        EXPECT_EQ(Lists::Map(std::vector{1, 2, 3, 4}, [&](int sn) { return system.GetAngler(sn)->Rank; }), ranks);
        EXPECT_EQ(system.JointTotal(), total);
    }
}

TEST_F(Anglers, EqualWeightsAreDecidedByCountButInATournamentByLength) {
    TournamentStage stage;
    stage.GoalConditionType = GoldBadgeRequire::GoalFishSumweight;
    const auto opponent = UserWith<TournamentPlayUserModel>(2);
    // Both sides weigh 4 in total. The opponent has one fish of length 5, the player two fish with
    // a length of 2 together, so count and length point to different winners.
    opponent->FishCount = 1;
    opponent->FishLength = opponent->FishTotalLength = 5;
    opponent->FishTotalWeight = 4;
    system.Init(&stage, UserWith<TournamentPlayUserModel>(1), {opponent});
    Land(1, {Sized(1, 2), Sized(1, 2)});
    system.RankAnglers();
    EXPECT_EQ(system.PlayerAngler->Rank, 2);

    // The same system is seated again as a team, so the tournament's anglers have to be let go
    // first.
    system.Deinit();
    SeatTeam({2});
    system.GoldBadgeRequire = GoldBadgeRequire::GoalFishSumweight;
    Land(2, {Sized(5, 4)});
    Land(1, {Sized(1, 2), Sized(1, 2)});
    system.RankAnglers();
    EXPECT_EQ(system.PlayerAngler->Rank, 1);
}

TEST_F(Anglers, CompanionsSkipEmptySeatsAndEmptyCatches) {
    // A serial of 0 stands for an empty seat, which gets no angler: three seats leave two rivals.
    SeatTeam({2, 0, 4});
    EXPECT_THAT(Lists::Map(system.RivalAnglers, &AnglerModel::chargeSkillGuageValue),
                ElementsAre(::testing::FloatEq(1.4f), ::testing::FloatEq(1.6f)));

    AnglerModel& companion = *system.RivalAnglers[0];
    // The one catch in this list holds no fish, so the companion is left without fish data.
    companion.SetBiteFishesForCooperationAi({{}});
    EXPECT_TRUE(companion.IsNullFriendFishSizeData());

    const float hp = Fish::Manager.GetItemByIndex(team->GoalFishIndex)->Hp;
    // An empty catch comes before the one with the goal fish. The next fishing has to pass over it
    // and still find the goal fish.
    companion.SetBiteFishesForCooperationAi({{}, {std::vector<FishSizeData>{{.fish_index = team->GoalFishIndex}}}});
    // A skill of a fifth of the fish's hp takes 50 s. Five times that skill takes 20 s and not the
    // 10 s that plain proportion would give.
    for (const auto& [skillValue, seconds] : {std::pair(hp / 5, 50.f), std::pair(hp, 20.f)}) {
        companion.UserCooperationModel->StatusModel.SkillValue = skillValue;
        system.SetNextFishingForCooperation(companion);
        EXPECT_TRUE(companion.IsGoalFish);
        EXPECT_FLOAT_EQ(companion.PlayTime, seconds);
    }
}

// Whatever its row, a rival draws whole seconds from [min, max), and takes at least a second to cast, so that its cast
// shows.
TEST_F(Anglers, EveryRivalsTimesAreWholeSecondsThatItCanDraw) {
    // A fixed seed gives the same draws in every run.
    Random::Seed(3);
    AnglerModel rival(Mc(SupporterType::Mc2));
    for (const AiStatus* status : AiStatus::Manager) {
        for (int draw = 0; draw < 50; ++draw) {
            rival.SetTime(*status);
            EXPECT_GE(rival.CastingTime, 1) << status->Index;
            for (const auto [time, least, bound] :
                 {std::tuple(rival.ReadyDelayTime, status->ReadyMin, status->ReadyMax),
                  {rival.CastingTime, status->CastingMin, status->CastingMax},
                  {rival.PlayTime, status->FightingMin, status->FightingMax}}) {
                ASSERT_EQ(time, std::trunc(time)) << status->Index;
                // The upper bound itself is never drawn. Where both bounds are equal there is no
                // number below it, so just the lower one is checked.
                ASSERT_TRUE(time >= least && (time < bound || least == bound)) << time << " of " << status->Index;
            }
        }
    }
}

// The player's own MC sits out; the other three fish, each known by its type, each with a catch rolled before the
// first ranking, and each placed last until it lands a goal fish.
TEST_F(Anglers, ABroadcastRoundsRivalsAreTheOtherMcsWithTheirOwnCatches) {
    Random::Seed(7);
    // Rivals who land more often than not, so that a chance read the wrong way round shows.
    const auto ofSureHands = [](const EpisodeRound* row) {
        const AiStatus* tuning =
            TableExtension::GetItemBySupporterGroup(AiStatus::Manager, SupporterType::Mc1, row->AiGroupId);
        return tuning && tuning->LandingProbMin >= 60;
    };
    // At least one round has to fit, since the result is dereferenced at once.
    const EpisodeRound* round = *std::ranges::find_if(EpisodeRound::Manager, ofSureHands);
    system.Init(round, Mc(SupporterType::Mc2)->Index, 77, "Me");

    EXPECT_EQ(system.PlayerAngler->SerialNumber, 77);
    EXPECT_EQ(system.Anglers.front(), system.PlayerAngler);
    // The player's main character is the second type, so that number is missing here. The player
    // has the serial 77 that was passed to Init and not a type's number.
    EXPECT_THAT(Lists::Map(system.RivalAnglers, &AnglerModel::SerialNumber), ElementsAre(1, 3, 4));
    system.RankAnglers();
    // Nobody has landed anything yet, so all four share the last place and no ranks from 1 to 4
    // are dealt out.
    for (const auto& angler : system.Anglers) EXPECT_EQ(angler->Rank, 4) << angler->SerialNumber;

    // Every draw stays within its row: whole seconds short of the maximum, and landings as often as the row says.
    for (const auto& rival : system.RivalAnglers) {
        const AiStatus& row =
            *TableExtension::GetItemBySupporterGroup(AiStatus::Manager, rival->SupporterType, round->AiGroupId);
        int landings = 0;
        constexpr int Draws = 2000;
        for (int i = 0; i < Draws; ++i) {
            system.SetNextFishing(*rival);
            landings += rival->IsSuccess;
            for (const auto [time, least, bound] : {std::tuple(rival->ReadyDelayTime, row.ReadyMin, row.ReadyMax),
                                                    {rival->CastingTime, row.CastingMin, row.CastingMax},
                                                    {rival->PlayTime, row.FightingMin, row.FightingMax}}) {
                ASSERT_EQ(time, std::trunc(time));
                ASSERT_TRUE(time >= least && (time < bound || least == bound)) << time << " of " << row.Index;
            }
            ASSERT_GT(rival->FishLength, 0);
            ASSERT_FALSE(rival->fishes.empty());
        }
        // The margin of 5 points allows for chance. With a minimum of 60, at least 1100 of the
        // 2000 draws must land; a chance read the wrong way round would land about 800 at most.
        EXPECT_GE(landings, Draws * (row.LandingProbMin - 5) / 100) << row.Index;
        EXPECT_LE(landings, Draws * (row.LandingProbMax + 5) / 100) << row.Index;
    }

    AiStatus bounds;
    // The range from 3 up to but without 5 holds the whole seconds 3 and 4, and 200 draws are
    // plenty to see both. Equal bounds of 6 always give 6.
    bounds.ReadyMin = 3;
    bounds.ReadyMax = 5;
    bounds.CastingMin = bounds.CastingMax = 6;
    std::set<float> readyTimes;
    AnglerModel& rival = *system.RivalAnglers[0];
    for (int i = 0; i < 200; ++i) {
        rival.SetTime(bounds);
        readyTimes.insert(rival.ReadyDelayTime);
        ASSERT_EQ(rival.CastingTime, 6);
    }
    EXPECT_THAT(readyTimes, ElementsAre(3, 4));

    rival.AddSkillGauge(150);
    // 150 and 150 would make 300, but the gauge stops at 200. Taking 250 away then stops at 0 and
    // not at -50.
    rival.AddSkillGauge(150);
    EXPECT_EQ(rival.SkillGauge.Value(), 200);
    rival.AddSkillGauge(-250);
    EXPECT_EQ(rival.SkillGauge.Value(), 0);
}

}  // namespace
}  // namespace Lurewick::Fighting
