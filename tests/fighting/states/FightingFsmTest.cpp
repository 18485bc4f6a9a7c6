/*
 * Checks when FightingFsm applies a requested state, which of several requests wins, and what
 * stopping it drops. Small states stand under the machine and write their entries and exits into
 * one journal, which the tests compare with the expected order. The last test is separate and
 * covers the choice of the leaping fish.
 */
#include "fighting/states/FightingFsm.h"

#include <gmock/gmock.h>

#include <set>

#include "MasterData/FishTables.h"
#include "engine/async/Wait.h"
#include "engine/ui/Canvas.h"
#include "fighting/states/FightingStateController.h"
#include "fighting/states/ReadyStateController.h"
#include "tests/state/fight/SimulatedFight.h"

namespace Lurewick::Fighting {
namespace {

using enum FightingState;
using testing::ElementsAre;
using Journal = std::vector<std::string>;

// Writes "+Name" on entering and "-Name" on leaving. IsShown() needs the canvas group to be both
// fully opaque and blocking raycasts, so a half-finished switch does not count.
class NotingState : public FSM::FightingStateController {
public:
    NotingState(FightingState name, Journal& journal) : _name(name), _journal(journal) {}
    FightingState StateName() const override { return _name; }
    bool IsShown() const { return canvasGroup->Alpha() == 1 && canvasGroup->BlocksRaycasts(); }

private:
    void OnEnter() override { _journal.push_back("+" + EnumName(_name)); }
    void OnExit() override { _journal.push_back("-" + EnumName(_name)); }

    FightingState _name;
    // Held by reference, so the journal has to outlive the states.
    Journal& _journal;
};

class Fsm : public testing::Test {
protected:
    Fsm() {
        // Created inactive and switched on only when all four states hang below it, so the machine
        // does not come alive without them.
        GameObject* root = GameObject::Create<RectTransform>("fsm", nullptr, false);
        fsm = root->AddComponent<FightingFsm>();
        for (const FightingState name : {Entry, Ready, Play, Result}) {
            GameObject* object = GameObject::Create<RectTransform>(EnumName(name), root->GetTransform());
            states[name] = object->AddComponent<NotingState>(name, journal);
        }
        root->SetActive(true);
    }

    Journal journal;
    SimulatedFight fight;
    Ref<FightingFsm> fsm;
    std::map<FightingState, Ref<NotingState>> states;
};

TEST_F(Fsm, TheLastRequestOfAFrameIsAppliedInTheNext) {
    // Subscribing reports the current value at once, hence the leading "Null". The later order
    // shows that the new value is published after the old state's exit and before the new state's
    // entry.
    fsm->CurrentState.Subscribe(fsm, [&](FightingState state) { journal.push_back(EnumName(state)); });
    fsm->StartFsm();
    EXPECT_THAT(std::exchange(journal, {}), ElementsAre("Null", "Entry", "+Entry"));
    // Lasts far longer than the two frames stepped here, so it can only be cancelled by leaving
    // Entry, whose token it holds.
    const Task<> work = Delay(10, states[Entry]->Token());

    // Asked for early in a frame, before the machine's own turn.
    const Subscription asking = Runtime::OnPhase(FramePhase::Input, fsm, [&] {
        // Play replaces Ready, and the three after it do not replace Play: Entry is already
        // current, Landing has no state in this fixture, and Null is not taken either.
        for (const FightingState state : {Ready, Play, Entry, Landing, Null}) fsm->ChangeState(state);
    });
    Runtime::Step();
    asking.Dispose();
    EXPECT_TRUE(journal.empty());
    Runtime::Step();
    EXPECT_THAT(journal, ElementsAre("-Entry", "Play", "+Play"));
    EXPECT_TRUE(work.IsCancelled());
    EXPECT_TRUE(states[Play]->IsShown() && !states[Entry]->IsShown());
}

TEST_F(Fsm, NothingReplacesAPendingResultWhichAMatchIsNotToldOf) {
    std::vector<FightingState> reported;
    fsm->StateReported.Subscribe(fsm, [&](FightingState state) { reported.push_back(state); });
    fight.vm.Mode = FightingMode::Match;
    fsm->StartFsm();
    // Ready is replaced by Result within the same frame and so is never entered, while Play cannot
    // replace Result. The reports hold Entry from the start, then Entry and Ready from the
    // requests; Result is left out.
    for (const FightingState state : {Entry, Ready, Result, Play}) fsm->ChangeState(state);
    Runtime::StepFor(0.1f);
    EXPECT_THAT(journal, ElementsAre("+Entry", "-Entry", "+Result"));
    EXPECT_THAT(reported, ElementsAre(Entry, Entry, Ready));
}

TEST_F(Fsm, StoppingDropsWhatIsPendingAndItCanStartAgain) {
    fsm->StartFsm();
    fsm->ChangeState(Result);
    fsm->Stop();
    // A request made while the machine is stopped is dropped too, so the restart below begins at
    // Entry and not at Ready.
    fsm->ChangeState(Ready);
    Runtime::StepFor(0.1f);
    EXPECT_EQ(fsm->CurrentState.Value(), Null);
    EXPECT_FALSE(states[Entry]->IsShown());

    fsm->StartFsm();
    // The second entry needs a token that is not cancelled, or work started under it would end at
    // once.
    EXPECT_FALSE(states[Entry]->Token().IsCancellationRequested());
    fsm->ChangeState(Ready);
    Runtime::StepFor(0.1f);
    EXPECT_THAT(journal, ElementsAre("+Entry", "-Entry", "+Entry", "-Entry", "+Ready"));
}

/// Opens up the choice of the species that leap while the angler waits to cast.
struct ReadyFishPicker : FSM::ReadyStateController {
    using ReadyStateController::PickReadyFish;
};

TEST(ReadyFish, AnyOfARoundsFishLeapsButTheLastUnlessItIsTheOnlyOne) {
    const SimulatedFight fight;
    const std::vector<int>& fishes = SimulatedFight::FirstRound()->FishIndexList;
    // With three or more fish at least two can be drawn, so the test can tell a real choice from a
    // fixed one.
    ASSERT_GE(fishes.size(), 3u);
    std::set<int> leapt;
    // Enough draws to see every candidate. The comparison below works both ways: each fish but the
    // last must turn up, and the last must not.
    for (int draw = 0; draw < 300; ++draw) leapt.insert(ReadyFishPicker::PickReadyFish(fishes)->Index);
    EXPECT_EQ(leapt, std::set<int>(fishes.begin(), fishes.end() - 1));

    EXPECT_EQ(ReadyFishPicker::PickReadyFish({fishes.back()})->Index, fishes.back());
    EXPECT_EQ(ReadyFishPicker::PickReadyFish({}), nullptr);
}

}  // namespace
}  // namespace Lurewick::Fighting
