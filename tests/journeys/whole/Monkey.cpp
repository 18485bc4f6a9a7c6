/*
 * Draws random inputs for the player from one seeded source and keeps count of the views they met.
 * Play picks each input by its share of a thousand and, at fixed intervals, has GoHome look for a
 * way back to the home page. When GoHome runs out of steps it ends in Stuck, which takes a
 * screenshot and throws. The input count runs on over several calls of Play, so it names one
 * moment of the monkey's whole run.
 */
#include "tests/journeys/whole/Monkey.h"

#include "engine/core/Text.h"
#include "engine/host/Screen.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Ui.h"

namespace Testing {
namespace {

using namespace Engine;

/// Out of a thousand inputs.
constexpr int TapSomethingShare = 520, TapAnywhereShare = 140, DragShare = 140, BackShare = 110, PutAwayShare = 25,
              RestartShare = 3;
/// The rest waits a little.
constexpr int AllShares = 1000;
constexpr int InputsBetweenWaysHome = 400;
/// Where the monkey looks for something to tap.
constexpr int GridColumns = 20, GridRows = 12;
constexpr float LongestPause = 0.3f;

/// In the order in which a person looks for them; a fight is left by giving up.
constexpr std::array WaysOut{"closeButton",    "backButton",   "exitButton",       "homeButton", "giveUpButton",
                             "okButton",       "okBtn",        "confirmButton",    "skipButton", "confirmRewardButton",
                             "continueButton", "cancelButton", "sheetCancelButton"};
constexpr int MostStepsHome = 40;

}  // namespace

void Monkey::Play(int inputs) {
    for (int played = 0; played < inputs; ++played) {
        ++_input;
        // Counted before the input is played, so the input is booked on the view that it met, not
        // on the one that it led to.
        ++_views[_player.TopView()];
        PlayOne();
        if (_input % InputsBetweenWaysHome == 0) GoHome();
    }
}

void Monkey::PlayOne() {
    int roll = std::uniform_int_distribution(0, AllShares - 1)(_random);
    // Takes the shares off the roll one after another until it falls below 0. A roll of 700 leaves
    // 180 after the first share, 40 after the second and -100 after the third: a drag. The named
    // shares add up to 938, so 62 inputs in a thousand are waits.
    const auto takes = [&roll](int share) { return (roll -= share) < 0; };
    if (takes(TapSomethingShare)) return TapSomething();
    if (takes(TapAnywhereShare)) return TapAnywhere();
    if (takes(DragShare)) return DragAnywhere();
    if (takes(BackShare)) return _player.Back();
    if (takes(PutAwayShare)) return PutAway();
    if (takes(RestartShare)) {
        ++_restarts;
        return _player.Restart();
    }
    _player.Wait(Between(0, LongestPause));
}

void Monkey::TapSomething() {
    // What takes a tap, each once, wherever it is reached first.
    std::vector<std::pair<const GameObject*, Vector2>> targets;
    // Probes the centre of each of 240 cells; a control that lies between these points is not
    // found here.
    const Vector2 cell = Screen::Size() / Vector2(GridColumns, GridRows);
    for (int column = 0; column < GridColumns; ++column) {
        for (int row = 0; row < GridRows; ++row) {
            const Vector2 point = cell * (Vector2(column, row) + 0.5f);
            const GameObject* target = Ui::TapTargetAt(point);
            if (target && std::ranges::find(targets, target, &decltype(targets)::value_type::first) == targets.end())
                targets.emplace_back(target, point);
        }
    }
    // Needed before the draw below, where size() - 1 would wrap round for an empty list.
    if (targets.empty()) return TapAnywhere();
    // As each target is listed once, a large panel is no likelier to be drawn than a small button.
    const auto& [target, point] = targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(_random)];
    // Some controls are held rather than tapped.
    _player.PressAt(point);
    _player.Wait(Between(0, 1) < 0.85f ? 0 : Between(0.1f, 1.5f));
    _player.Release();
    _player.Wait(Between(0, LongestPause));
}

void Monkey::TapAnywhere() {
    _player.TapAt(AnyPoint());
    _player.Wait(Between(0, LongestPause));
}

void Monkey::DragAnywhere() {
    _player.PressAt(AnyPoint());
    _player.MoveBy({Between(-600, 600), Between(-400, 400)}, Between(0.05f, 0.6f));
    _player.Release();
    _player.Wait(Between(0, LongestPause));
}

/// Into the background and back; sometimes long enough for energy to grow and a day to turn.
void Monkey::PutAway() {
    Runtime::SetPaused(true);
    _player.Wait(Between(0.1f, 2));
    // The clock moves while the game is still paused, so that it meets the new time on coming
    // back.
    if (Between(0, 1) < 0.3f) _player.AdvanceClock(TimeSpan::FromMinutes(Between(1, 600)));
    Runtime::SetPaused(false);
    _player.Wait(Between(0, LongestPause));
}

// Braces evaluate from left to right, so x is drawn before y and a seed gives the same points
// again.
Vector2 Monkey::AnyPoint() { return {Between(0, Screen::Width()), Between(0, Screen::Height())}; }

void Monkey::GoHome() {
    constexpr float LookSeconds = 1.5f;
    for (int step = 0; step < MostStepsHome; ++step) {
        if (_player.TopView() == "home_page") return;
        if (_player.CanTap("playButton")) {
            _player.Tap("playButton");
            _player.WaitFor("home_page", 60);
            continue;
        }
        // The order of WaysOut decides when several buttons can be tapped; Back is tried when none
        // can.
        const auto wayOut = std::ranges::find_if(WaysOut, [&](const char* button) { return _player.CanTap(button); });
        wayOut != WaysOut.end() ? _player.Tap(*wayOut) : _player.Back();
        _player.Wait(LookSeconds);
    }
    // The last step may have reached the home page after the loop's own check, so it is checked
    // once more.
    if (_player.TopView() != "home_page") Stuck("no way home");
}

void Monkey::Stuck(const std::string& what) {
    const auto picture = _player.Screenshot("failed/monkey_at_input_" + std::to_string(_input));
    throw DriverFailure(fmt::format("After input {}: {}; views, the top one first: {}; screenshot {}", _input, what,
                                    Join(_player.Views(), ", "), picture.string()));
}

}  // namespace Testing
