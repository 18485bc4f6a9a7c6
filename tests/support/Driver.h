#pragma once

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/GameObject.h"

#include <filesystem>
#include <mutex>
#include <set>

namespace Testing {

/// Ends a test whose wait ran out. The message names the views on top, what they show and the screenshot.
class DriverFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Plays whatever the present Runtime shows as a person does: by touches that go through real hit-testing, and by
/// reading. Frames step as fast as they go and are drawn only for a screenshot. While it lives, every logged error
/// fails the test, and so missing assets, sounds and terms and failed tasks do.
///
/// A selector is an id, or ids one inside the other ("shop_page/list/buyButton"). "cell[2]" is the third in reading
/// order, and "'Perch'" in single quotes is a text that contains that. Of several matches the top-most counts.
class Driver {
public:
    /// In seconds of the game.
    static constexpr float Patience = 20;

    Driver();
    virtual ~Driver();

    // Time.
    void Step();
    void Wait(float seconds);
    /// `what` completes "Waited in vain for ...". Throws DriverFailure.
    void WaitUntil(const std::function<bool()>& condition, const std::string& what, float seconds = Patience);
    Engine::GameObject* WaitFor(const std::string& selector, float seconds = Patience);
    void WaitUntilGone(const std::string& selector, float seconds = Patience);
    /// Until that view is the top one.
    void WaitForView(const std::string& view, float seconds = Patience);

    // Settling.
    /// In seconds of the game: how long a picture waits at most for the screen to come to rest.
    static constexpr float SettleSeconds = 2;
    /// Empty when the screen is at rest: nothing of the interface is coming in, fading or typing. Otherwise the first
    /// thing that moves. Loops never end, so they do not count.
    virtual std::string WhatMoves() const;
    /// Whether the element is always on the move, so that a picture does not wait for it.
    virtual bool NeverRests(const Engine::GameObject&) const { return false; }
    bool IsSettled() const { return WhatMoves().empty(); }
    /// Whether the first picture of a newly reached view may be taken yet; a view that builds up in stages says no
    /// until it shows what a player looks at.
    virtual bool IsComplete(const std::string& /*view*/) const { return true; }
    /// Whether a view that is not yet complete is photographed all the same once it has been on top a long while;
    /// one that says no is photographed only once complete, however long its opening takes.
    virtual bool MayPhotographIncomplete(const std::string& /*view*/) const { return true; }
    /// Steps until the screen is at rest, for at most that long.
    void Settle(float seconds = SettleSeconds);

    // Looking; only Text waits.
    /// Null when nothing of the kind is in sight.
    Engine::GameObject* Find(const std::string& selector) const;
    /// In reading order.
    std::vector<Engine::GameObject*> FindAll(const std::string& selector) const;
    bool Sees(const std::string& selector) const { return Find(selector) != nullptr; }
    bool SeesText(const std::string& words) const { return Sees("'" + words + "'"); }
    /// In sight, enabled, and not covered.
    bool CanTap(const std::string& selector) const { return TapPoint(selector).has_value(); }
    /// The element's text without tags, or the texts in it with a space between them.
    std::string Text(const std::string& selector);
    /// The names of the pages and popups in sight, the top one first.
    virtual std::vector<std::string> Views() const;
    std::string TopView() const;

    // Touching. Each waits until the element can be touched and has come to rest, and scrolls to it if need be.
    void Tap(const std::string& selector, float seconds = Patience);
    void TapText(const std::string& words) { Tap("'" + words + "'"); }
    void TapAt(Engine::Vector2 point);
    /// The finger stays down until Release.
    void Press(const std::string& selector, int finger = 0);
    void PressAt(Engine::Vector2 point, int finger = 0);
    void MoveBy(Engine::Vector2 offset, float seconds, int finger = 0);
    void Release(int finger = 0);
    void Hold(const std::string& selector, float seconds);
    /// `offset` is in screen units, y up.
    void Drag(const std::string& selector, Engine::Vector2 offset, float seconds = 0.25f);
    /// Turns the wheel over a list, to its end and then back, until the element is in sight.
    void ScrollTo(const std::string& list, const std::string& selector);
    /// Replaces the text of an input field, and leaves it.
    void Type(const std::string& selector, const std::string& text);
    void HitKey(Engine::Key key);
    void Back() { HitKey(Engine::Key::Escape); }

    // Evidence.
    /// Saves build/screenshots/<PictureFolder>/<name>.png once the screen has settled, and fails the test for each text
    /// that overflows its box and for each finding of LookChecks that LookExceptions does not excuse, naming the file.
    /// Loops are shown at their start, so that nothing is caught mid-blink. A name taken before in this test gets a
    /// number ("home_page 2"), so that no picture replaces another. A passing moment, such as a number that rises and
    /// fades, is photographed with a shorter wait for rest, or none.
    std::filesystem::path Screenshot(const std::string& name, float settleSeconds = SettleSeconds);
    /// A line for each text in sight that does not fit.
    std::vector<std::string> Overflows() const;
    /// Whether each view gets a Screenshot under its name when it is first reached.
    bool PhotographsViews = true;
    /// The pictures' folder under build/screenshots (or LUREWICK_SCREENSHOTS): by default the test's own,
    /// "Suite/Test", so that tests that reach the same views keep their pictures apart. Empty for none.
    std::string PictureFolder;

    /// The test fails unless an error with these words is logged before it ends; such errors no longer fail it.
    void ExpectError(std::string words);

protected:
    /// Lets what runs in real time keep up with the frames. By default it waits for HTTP answers.
    virtual void BeforeStep();

private:
    struct ExpectedError {
        std::string words;
        bool seen = false;
    };

    /// Matches in the order in which they are drawn.
    std::vector<Engine::GameObject*> Match(const std::string& selector, bool scrolledAwayToo = false) const;
    std::optional<Engine::Vector2> TapPoint(const std::string& selector) const;
    Engine::Vector2 Reach(const std::string& selector, float seconds);
    /// Sends the requests that the last frame began, before the journey's own work between frames.
    void SendWhatTheFrameAsked();
    void ScrollTowards(const std::string& selector);
    void PhotographNewView();
    std::filesystem::path SavePicture(const std::string& name);
    std::filesystem::path SavePicture(const std::string& name, const Engine::Bitmap& picture);
    /// The screen as it is, with its loops at their start.
    Engine::Bitmap RestingPicture() const;
    [[noreturn]] void Fail(const std::string& what);
    void ReportErrors();

    std::map<int, Engine::Vector2> _fingers;
    std::set<std::string> _photographed;
    /// The files saved by Screenshot, so that a name taken again gets a number.
    std::set<std::filesystem::path> _pictures;
    std::string _lastView;
    int _framesOnView = 0;
    std::vector<ExpectedError> _expected;
    std::mutex _logLock;
    std::vector<std::string> _errors;
    std::vector<std::string> _recentLog;
    Engine::Log::Sink _outerSink;
};

}  // namespace Testing
