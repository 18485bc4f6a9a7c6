#include "fighting/anglers/AnglerFishingController.h"
#include "tests/journeys/modes/ModeJourney.h"

namespace Testing {
namespace {

using namespace Lurewick::Fighting;

/// What a companion had at the start of one of its Ready states.
struct ReadyTime {
    int goalFish;
    std::size_t batchLeft;
    int goalFishOfThisCatch;
};

// The server rolls three catches at a time; a companion lands each of them, its goal fish counting every fish of the
// catch, and asks again only when the batch is used up.
TEST_F(ModeJourney, ACompanionLandsEveryCatchOfItsBatchBeforeItAsksForMore) {
    Start();
    Open("cooperationButton", "cooperation_page");
    Open("readyButton", "cooperation_ready_page");
    Open("startButton", "fighting_cooperation_page");
    const auto companions = [] { return Resolve<AnglerFishingController>().AnglerFishingSystem.RivalAnglers; };
    player.WaitUntil([&] { return !companions().empty(); }, "the companions' cells", 30);
    AnglerModel& companion = *companions().front();

    std::vector<ReadyTime> readies;
    bool failed = false;
    // Ends before what it writes to.
    struct Watch {
        CancellationSource source;
        ~Watch() { source.Cancel(); }
    } watch;
    companion.CurrentState.Subscribe(watch.source.Token(), [&](AnglerState state) {
        failed |= state == AnglerState::Failure;
        if (state == AnglerState::Ready) {
            readies.push_back({companion.GoalFishCount, companion.FriendFishSizeDataList.size(), 0});
        } else if (state == AnglerState::Fighting && !readies.empty()) {
            // Short fights, so that several fit in the round; every other one is for the goal fish.
            companion.PlayTime = 1;
            companion.IsGoalFish = companion.IsGoalFish || readies.size() % 2 == 0;
            if (companion.IsGoalFish) readies.back().goalFishOfThisCatch = static_cast<int>(companion.fishes.size());
        }
    });
    player.WaitUntil([&] { return readies.size() >= 5; }, "five catches of a companion", 150);

    EXPECT_FALSE(failed);
    EXPECT_EQ(companion.SuccessCount, 4);
    std::vector<std::size_t> batchLeft;
    for (std::size_t i = 0; i < readies.size(); ++i) {
        batchLeft.push_back(readies[i].batchLeft);
        if (i > 0) EXPECT_EQ(readies[i].goalFish, readies[i - 1].goalFish + readies[i - 1].goalFishOfThisCatch) << i;
    }
    EXPECT_THAT(batchLeft, ::testing::ElementsAre(3, 2, 1, 3, 2));
    EXPECT_GE(readies.back().goalFish, 2);
}

}  // namespace
}  // namespace Testing
