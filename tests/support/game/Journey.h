#pragma once

#include <gmock/gmock.h>

#include "engine/scene/Runtime.h"
#include "kit/Screens.h"
#include "tests/support/Driver.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TemporaryFolder.h"

namespace Testing {

using Lurewick::Page;

/// Noon of an ordinary day in UTC+9, the zone of the game's day, which turns at 04:00: a journey that starts here
/// cannot see a new day unless it moves the clock.
inline Engine::DateTime QuietNoon() { return {2026, 6, 10, 12}; }

/// The longest stretch of a term's text between line breaks, parameters and tags: what a text shows of it in any
/// language once the game has filled in its "{0}" and laid it out.
std::string Stretch(std::string_view words);
/// A selector for a text that shows that stretch of these words.
inline std::string Showing(std::string_view words) { return "'" + Stretch(words) + "'"; }
/// A selector for a text that shows these words exactly, as the game filled them in.
inline std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

/// A person with the whole game on a device of their own, and a real server to play against.
class GamePlayer : public Driver {
public:
    using Commands = std::vector<std::string>;

    explicit GamePlayer(ServerProcess& server);
    ~GamePlayer() override;

    /// Installs the game and plays up to the title's play button (Title), into a new player's tutorial (TutorialIntro),
    /// or to a quiet home page with the tutorial and all guides behind (Home). The commands prepare the new account;
    /// server/README.md lists them.
    void StartAt(Page page, const Commands& commands = {});
    /// Closes the game, starts it again and plays to the same place.
    void Restart(Page page = Page::Home);

    // The same in single steps.
    void Launch(const std::string& scene = "Logo");
    void Close();
    /// The privacy and service terms that the title of a Korean device asks to agree to.
    void AgreeToKoreanTerms();
    /// As a guest, through whatever the title asks, until the play button is there.
    void ReachPlayButton();
    /// Closes whatever opens over the home page until that has been left alone for a moment.
    void SettleAtHome();
    /// From the title's sign-in popup into the local account of this name, and on to a quiet home page. A new account
    /// is past the tutorial, has attended, runs no events, and is prepared further with the commands.
    void SignInAs(const std::string& name, Commands commands = {});

    /// Until a text shows the words, which are read anew at each look: until the title has chosen the language of the
    /// device, the terms read in the language of the last run.
    void WaitForWords(const std::function<std::string()>& words, float seconds = Patience);

    /// Steps until the view has begun to fade in, and tells whether it is still fading then: for what must happen
    /// as a view begins to show rather than once it is shown.
    bool CatchFadingIn(const std::string& view);

    /// Moves the clocks of device and server alike.
    void AdvanceClock(Engine::TimeSpan span);
    /// Sets the device's clock to the server's, for a server that was started at a time of the test's choosing.
    void SetClockToServers();
    const std::filesystem::path& DataFolder() const { return _data.Path(); }

    /// Also while the navigation is between two screens or holds off touches, and while the game waits for the server.
    std::string WhatMoves() const override;
    /// A fight never holds still: only what comes over it counts.
    bool NeverRests(const Engine::GameObject& object) const override;
    /// Whether the popup is drawn sharp above the blur that lies over the views below it, as the newest popup is.
    bool IsAboveTheBlur(const std::string& popup) const;
    bool IsComplete(const std::string& view) const override;
    bool MayPhotographIncomplete(const std::string& view) const override;

    /// Set before StartAt to meet the first-visit guides.
    bool SeesGuides = false;

protected:
    /// Also keeps a realtime match in step with the frames.
    void BeforeStep() override;

private:
    void PlayTo(Page page);
    void MarkGuidesAsSeen();

    ServerProcess& _server;
    TemporaryFolder _data;
    std::optional<Engine::Runtime> _runtime;
    /// The view whose interface was last seen coming up, and the frame when it was.
    mutable std::pair<std::string, std::int64_t> _interfaceSince;
};

/// The game's tables with some cells changed, in a folder of their own: give it to the server as its tables. From its
/// making to its end the game on this device reads them too, in place of its own.
class ChangedTables {
public:
    struct Cell {
        std::string table;  // "Shop" for content/tables/Shop.txt
        int index;          // the row's Index
        std::string column;
        std::string value;
    };

    explicit ChangedTables(const std::vector<Cell>& cells);
    ChangedTables(const ChangedTables&) = delete;
    ~ChangedTables();

    const std::filesystem::path& Path() const { return _folder.Path(); }

private:
    TemporaryFolder _folder;
};

/// A fixture's base that changes the tables before its other bases start a server with them.
class ChangedFirst {
protected:
    explicit ChangedFirst(const std::vector<ChangedTables::Cell>& cells) : tables(cells) {}
    ChangedTables tables;
};

/// Plays the whole game against the real server, from noon of a fixed day on device and server alike. The device is
/// an American one unless a test sets "device.locale".
class Journey : public ::testing::Test {
protected:
    Journey() : Journey(ServerProcess::Options{.clock = QuietNoon()}) {}
    explicit Journey(const ServerProcess::Options& options) : server(options) { player.SetClockToServers(); }

    ServerProcess server;
    GamePlayer player{server};
};

}  // namespace Testing
