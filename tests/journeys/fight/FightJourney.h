/*
 * Gives fight tests a start on the page of a broadcast round and the means to play it. StartRound
 * goes home, seeds the random numbers and enters the round; OpenRound alone enters a further round
 * in the same game. The shared angler acts through the same player as the test.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/core/Random.h"
#include "engine/reactive/Broker.h"
#include "fighting/controls/FightingPlayTimerController.h"
#include "fighting/states/FightingFsm.h"
#include "kit/FlowNavigationHelper.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/fight/FightingViewModel.h"
#include "tests/support/game/Angler.h"
#include "tests/support/game/Journey.h"

namespace Testing {

/// A journey that begins on the page of a broadcast round. The road there has its own journeys.
class FightJourney : public Journey {
protected:
    void StartRound(const GamePlayer::Commands& commands = {}) {
        player.StartAt(Page::Home, commands);
        // Seeded only after the start, so that whatever the start draws does not shift the round's
        // numbers.
        Engine::Random::Seed(1);
        OpenRound();
    }

    void OpenRound() {
        using namespace Lurewick;
        // The page is pushed only when the server agrees; a refusal shows as the wait below
        // running out.
        Resolve<EpisodeViewModel>().RequestCampaignStageBegin().OnSuccess(
            [] { FlowNavigationHelper::PushPage(Page::FightingBroadcast, {{"mode", FightingMode::Broadcast}}); });
        player.WaitForView("fighting_broadcast_page");
    }

    void WaitForState(Lurewick::FightingState state) {
        // The state is polled, so it has to be awaited before it has gone by.
        const auto& current = Engine::Resolve<Lurewick::Fighting::FightingFsm>().CurrentState;
        player.WaitUntil([&] { return current.Value() == state; }, "the state " + Engine::EnumName(state));
    }

    void ReelFor(float seconds) {
        // Counts sixty frames to the second: 0.5 seconds are 30 frames.
        for (int frame = 0; frame < seconds * 60; ++frame) angler.ReelOneFrame();
    }

    void Photograph(const std::string& name, float afterSeconds) {
        player.Wait(afterSeconds);
        player.Screenshot(name);
    }

    int GaugeDivisions() const { return static_cast<int>(player.FindAll("divisionGauge").size()); }
    static Lurewick::FightingViewModel& Fight() { return Engine::Resolve<Lurewick::FightingViewModel>(); }
    static auto& Clock() { return Engine::Resolve<Lurewick::Fighting::FightingPlayTimerController>(); }

    // Built on the base class's player, which exists by then.
    Angler angler{player};
};

}  // namespace Testing
