#pragma once

#include <functional>

#include "tests/support/Driver.h"

namespace Testing {

/// Fishes on a fight page as a sensible person does: by the reel button alone, with an eye on the gauge.
///
///     Angler angler(player);
///     angler.CatchFish();            // ends as the landing begins
///     player.Tap("continueButton");  // of the mode's overlay
class Angler {
public:
    explicit Angler(Driver& player) : _player(player) {}

    /// Cast, Hook and Reel. Throws DriverFailure if the fish gets away.
    void CatchFish();

    /// Waits for the reel button, through a round's opening if need be, and taps it.
    void Cast();
    void WaitForBite();
    /// Waits for the bite and sets the hook: at once, or as the bar passes the bonus pin. The reel stays held.
    void Hook(bool forBonus = false);
    /// Keeps the tension in the safe middle and rides every strike, until the gauge goes away or `until` holds, and
    /// then lets go.
    void Reel(const std::function<bool()>& until = {});
    /// One frame of that, for a test that does something else meanwhile.
    void ReelOneFrame();

    /// With a finger of its own, so that the player's taps and drags may go on beside it.
    void SetReelHeld(bool held);
    bool IsFighting() const { return _player.Sees("pinImage"); }
    /// Whether the reel button is there to cast with.
    bool CanCast() const;
    /// From 0 to 1, as the gauge shows it.
    float Tension() const;

private:
    void WaitForReel();

    Driver& _player;
    bool _isHeld = false;
    Engine::Vector2 _fingerAt{0};
};

}  // namespace Testing
