#pragma once

#include <random>

#include "tests/support/game/Journey.h"

namespace Testing {

/// Plays at random, as a child handed the phone would: taps whatever takes a tap, taps and drags anywhere, goes back,
/// puts the game away and takes it out again, and now and then closes it and starts it anew. Every so many inputs it
/// makes its way home, which fails the test if some screen cannot be left.
///
///     Monkey monkey(player, seed);
///     monkey.Play(1000);
class Monkey {
public:
    Monkey(GamePlayer& player, unsigned seed) : _player(player), _random(seed) {}

    /// Throws DriverFailure with the input at which it got stuck.
    void Play(int inputs);
    /// By the ways out that a person would try: back, the closing, leaving and skipping buttons, and the title's play
    /// button. Throws DriverFailure when they lead nowhere.
    void GoHome();

    int Restarts() const { return _restarts; }
    /// The views that it has seen on top, with how many inputs each took.
    const std::map<std::string, int>& Views() const { return _views; }

private:
    void PlayOne();
    void TapSomething();
    void TapAnywhere();
    void DragAnywhere();
    void PutAway();
    Engine::Vector2 AnyPoint();
    float Between(float least, float most) { return std::uniform_real_distribution(least, most)(_random); }
    [[noreturn]] void Stuck(const std::string& what);

    GamePlayer& _player;
    std::mt19937 _random;
    int _input = 0;
    int _restarts = 0;
    std::map<std::string, int> _views;
};

}  // namespace Testing
