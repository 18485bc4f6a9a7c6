/*
 * Sets up a fight that tests can drive frame by frame. The constructor loads the tables, binds the
 * view models in the project container and seeds the random numbers; a test then hooks a fish,
 * calls Frame with the state of the hand, and asks after each frame whether the fish is landed or
 * lost. Tests either use it as a local object or inherit from it.
 */
#pragma once

#include "MasterData/AccountTables.h"
#include "MasterData/EpisodeTables.h"
#include "MasterData/FishTables.h"
#include "MasterData/GearTables.h"
#include "MasterData/TsvTableData.h"
#include "engine/core/Random.h"
#include "engine/inject/Container.h"
#include "engine/scene/Runtime.h"
#include "state/BuffEffectionViewModel.h"
#include "state/ItemViewModel.h"
#include "state/StatusViewModel.h"
#include "state/fight/FightingViewModel.h"
#include "state/fight/ReelWork.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick::Fighting {

/// The simulation with the view models that it reads, and no scene or screen.
struct SimulatedFight {
    static constexpr int StarterRod = 10500111;

    Runtime runtime;
    FightingViewModel& vm = Container::ForProject().BindNow<FightingViewModel>();
    SupporterViewModel& supporters = Container::ForProject().BindNow<SupporterViewModel>();
    // Members are built in the order of their declaration, and the reel is built from vm, so it
    // has to stay below it.
    ReelWork reel{vm};

    explicit SimulatedFight(int seed = 1) {
        MasterData::TsvTableData::EnsureLoaded();
        Container::ForProject().Bind<ItemViewModel>();
        Container::ForProject().Bind<StatusViewModel>();
        Container::ForProject().Bind<BuffEffectionViewModel>();
        supporters.Initialize();
        // Seeding comes last, so that nothing drawn during the set-up shifts the random numbers of
        // the fight.
        Random::Seed(seed);
    }

    static const MasterData::EpisodeRound* FirstRound() { return *MasterData::EpisodeRound::Manager.begin(); }

    /// A new player has hooked that fish in the first round, and it has warmed up.
    void HookWithStarterRod(int fishIndex) {
        vm.Reset();
        vm.SetEquipment(*MasterData::Account::Manager.begin(), MasterData::Gear::Manager.GetItemByIndex(StarterRod), 1);
        vm.BiteFish(FirstRound(), {{fishIndex, 0.3f, 0.5f}});
        BeginPlay();
        vm.StartTimeEvent();
    }

    void BeginPlay() {
        // Reinit locks the tension and Start unlocks it, so Start has to follow.
        vm.Tension.Reinit();
        vm.Strike.Reinit();
        vm.Tension.Start();
        reel.SkipDistance = false;
    }

    void Frame(bool isHeld) {
        Runtime::Step();
        isHeld ? reel.Press() : reel.Release();
    }

    bool IsLanded() const { return vm.Fish.Distance.Value() <= 0; }
    bool IsLost() const {
        // A fight is lost in two ways: the tension reports a failure, or the fish has run to the
        // end of the line.
        return vm.Failure.Value() != FightingFailureType::Null || vm.Fish.NormalizedDistance.Value() >= 1;
    }
};

}  // namespace Lurewick::Fighting
