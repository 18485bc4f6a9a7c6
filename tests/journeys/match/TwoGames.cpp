// Two whole games, each in a process of its own, meet in one match. The second is this program again, run with only
// its part of the story; the two leave each other notes in a folder.

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/async/Time.h"
#include "engine/core/Lists.h"
#include "engine/core/Text.h"
#include "engine/host/Screen.h"
#include "engine/ui/RectTransform.h"
#include "fighting/anglers/AnglerFishingCellController.h"
#include "tests/journeys/match/MatchJourney.h"
#include "tests/support/OnDemandTest.h"
#include "tests/support/TemporaryFolder.h"

namespace Testing {
namespace {

constexpr const char* PortVariable = "LUREWICK_MATCH_PORT";
constexpr const char* FolderVariable = "LUREWICK_MATCH_NOTES";
/// Every game begins as "Angler" and nicknames are one to a player, so each game takes a name of its own: neither
/// then shows the other under the name that it began with.
constexpr const char* FirstName = "Firstcast";
constexpr const char* SecondName = "Bobbin";
constexpr int LongPlaySeconds = 60;

std::filesystem::path NotePath(const std::filesystem::path& folder, const std::string& name) { return folder / name; }

void Write(const std::filesystem::path& folder, const std::string& name, const std::string& text) {
    const std::filesystem::path path = NotePath(folder, name);
    std::ofstream(path.string() + ".part") << text;
    std::filesystem::rename(path.string() + ".part", path);
}

std::optional<std::string> Read(const std::filesystem::path& folder, const std::string& name) {
    std::ifstream file(NotePath(folder, name));
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

/// Frames go no faster than the wall's clock, so that neither game outruns the other's timers.
void KeepToRealTime() {
    using Clock = std::chrono::steady_clock;
    static constexpr auto FrameLength = std::chrono::microseconds(16'667);
    Engine::Timer::EachFrame(
        Runtime::Token(),
        [next = Clock::now()]() mutable {
            next = std::max(next + FrameLength, Clock::now() - FrameLength);
            std::this_thread::sleep_until(next);
        },
        Engine::FramePhase::EndOfFrame);
}

/// What an angler's cell on the panel shows as its result, or nothing while that angler is not on it. The player's
/// own cell has no name.
std::optional<std::string> ResultOn(Driver& player, const std::string& name = "") {
    for (std::size_t cell = 0; cell < player.FindAll("anglerCell").size(); ++cell) {
        const std::string at = "anglerCell[" + std::to_string(cell) + "]/";
        const bool isNamed = player.Sees(at + "nameLabel");
        if (isNamed ? player.Text(at + "nameLabel") == name : name.empty()) return player.Text(at + "resultLabel");
    }
    return std::nullopt;
}

/// Waits until the camera has come to rest and the name tags, which ride on the boats, with it.
void WaitForTagsToRest(Driver& player) {
    constexpr float MostStep = 1.5f;
    constexpr int StillFrames = 12;
    std::vector<Vector2> last;
    int still = 0;
    player.WaitUntil(
        [&] {
            std::vector<Vector2> now;
            for (GameObject* name : player.FindAll("nameLabel")) {
                if (const auto* cell = name->GetComponentInParent<Fighting::AnglerFishingCellController>())
                    now.push_back(RectTransform::Of(cell->GetGameObject())->ScreenRect().Min());
            }
            const bool rests = now.size() == last.size() && std::ranges::equal(now, last, [&](Vector2 a, Vector2 b) {
                                   return glm::distance(a, b) <= MostStep;
                               });
            still = rests ? still + 1 : 0;
            last = std::move(now);
            return still >= StillFrames;
        },
        "the name tags to come to rest");
}

bool HasCatch(Driver& player, const std::string& name = "") {
    const auto shown = ResultOn(player, name);
    return shown && !shown->empty() && !shown->starts_with("--");
}

/// Serial and place of every row of the last ranking, in its order.
std::string Ranking() {
    std::string ranking;
    for (const auto& row : Resolve<MatchViewModel>().MatchResultInfo.rank)
        ranking += std::to_string(row.user_sn) + ":" + std::to_string(row.rank) + " ";
    return ranking;
}

/// The other game, in a process of its own, which ends with the test.
class SecondGame {
public:
    SecondGame(int port, std::filesystem::path notes) : _notes(std::move(notes)) {
        const std::string program = std::filesystem::read_symlink("/proc/self/exe");
        const std::string log = (_notes / "second_game.log").string();
        _process = fork();
        if (_process < 0) throw std::runtime_error("Cannot start the second game");
        if (_process > 0) return;
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        setenv(PortVariable, std::to_string(port).c_str(), 1);
        setenv(FolderVariable, _notes.c_str(), 1);
        const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        execl(program.c_str(), program.c_str(), "--gtest_filter=SecondMatchGame.PlaysAlong", nullptr);
        _exit(127);
    }
    ~SecondGame() {
        if (_process <= 0 || _status) return;
        kill(_process, SIGKILL);
        waitpid(_process, nullptr, 0);
    }

    std::optional<std::string> Note(const std::string& name) const { return Read(_notes, name); }
    /// Its exit status, once it has ended.
    std::optional<int> Status() {
        int status = 0;
        if (!_status && waitpid(_process, &status, WNOHANG) == _process) _status = status;
        return _status;
    }
    std::string Log() const { return Read(_notes, "second_game.log").value_or(""); }

private:
    std::filesystem::path _notes;
    pid_t _process = 0;
    std::optional<int> _status;
};

TEST_F(MatchJourney, TwoGamesInOneMatchSeeEachOthersCatchesAndTheSameRanking) {
    // Nobody fills the seats while the other game starts: the battles move with this game's frames alone.
    server.AdvanceBattles(0);
    server.Set("server.match_seconds", std::to_string(LongPlaySeconds));
    Start();
    server.Prepare({std::string("nickname,") + FirstName});
    player.Restart();
    KeepToRealTime();
    EnterReady();
    TemporaryFolder notes;
    SecondGame bobbin(std::stoi(server.Url().substr(server.Url().rfind(':') + 1)), notes.Path());
    const auto says = [&](const std::string& note) {
        player.WaitUntil([&] { return bobbin.Note(note) || bobbin.Status(); }, "the second game: " + note, 240);
        return bobbin.Note(note).has_value();
    };
    ASSERT_TRUE(says("searching")) << bobbin.Log();

    PlayMatch();
    EXPECT_THAT(Lists::Map(Match().OtherUserCompetitionModelList, [](const auto& user) { return user->Name; }),
                Contains(SecondName));
    angler.CatchFish();
    player.Tap("continueButton", 30);
    player.WaitUntil([&] { return HasCatch(player); }, "the own catch on the panel");
    const std::string mine = *ResultOn(player);
    ASSERT_TRUE(says("landed")) << bobbin.Log();
    player.WaitUntil([&] { return HasCatch(player, SecondName); }, "the other's catch", 60);
    // After a catch the camera swings back to the rod, and a picture taken on the way catches tags in passing.
    WaitForTagsToRest(player);
    player.Screenshot("fighting_match_two_games");
    for (const auto& [shape, width] : {std::pair{"4x3", 960}, {"20x9", 1600}}) {
        Screen::SetPixelSize(width, 720);
        WaitForTagsToRest(player);
        player.Screenshot(std::string("fighting_match_two_games_") + shape);
    }
    Screen::SetPixelSize(1280, 720);
    EXPECT_EQ(ResultOn(player, SecondName), bobbin.Note("landed"));
    Write(notes.Path(), "first_landed", mine);

    FinishMatch();
    ASSERT_TRUE(says("saw")) << bobbin.Log();
    EXPECT_EQ(bobbin.Note("saw"), mine) << "the second game shows this one's catch as it is";
    ASSERT_TRUE(says("ranking")) << bobbin.Log();
    EXPECT_EQ(bobbin.Note("ranking"), Ranking());
    EXPECT_THAT(Ranking(), HasSubstr(std::to_string(Me().UserSerialNumber) + ":"));
    LeaveMatch();
    player.WaitUntil([&] { return bobbin.Status().has_value(); }, "the second game to end", 120);
    EXPECT_EQ(*bobbin.Status(), 0) << bobbin.Log();
}

/// The second game's part: it is run by the test above, never on its own.
class SecondMatchGame : public ::testing::Test {
protected:
    struct Game {
        explicit Game(ServerProcess::Options options) : server(options) {}
        ServerProcess server;
        GamePlayer player{server};
        Angler angler{player};
    };

    void SetUp() override {
        game.emplace(ServerProcess::Options{.attachTo = std::stoi(std::getenv(PortVariable))});
        game->player.SetClockToServers();
    }

    const std::filesystem::path notes = std::getenv(FolderVariable) ? std::getenv(FolderVariable) : "";
    std::optional<Game> game;
};

// The other half of TwoGamesInOneMatchSeeEachOthersCatchesAndTheSameRanking, which starts it in a process of its own
// with the server's port in the environment; there is no such test otherwise.
class PlaysAlong : public SecondMatchGame {
    void TestBody() override;
};
[[maybe_unused]] const bool PlaysAlongAdded =
    AddTestWhenSet<PlaysAlong>(PortVariable, "SecondMatchGame", "PlaysAlong", __FILE__, __LINE__);

void PlaysAlong::TestBody() {
    GamePlayer& player = game->player;
    Angler& angler = game->angler;
    player.StartAt(Page::Home, {std::string("nickname,") + SecondName, "clear_rounds,5", "goal_fish_only",
                                "add_item,10500626,1", "equip_new,10500636", "finish_tutorial_missions"});
    KeepToRealTime();
    player.Tap("matchButton");
    player.WaitForView("match_ready_page");
    player.Tap("match_ready_page/startButton");
    player.WaitForView("match_waiting_popup");
    Write(notes, "searching", "");
    player.WaitForView("match_loading_page", 120);
    player.WaitForView("fighting_match_page", 120);

    angler.CatchFish();
    player.Tap("continueButton", 30);
    player.WaitUntil([&] { return HasCatch(player); }, "the own catch on the panel");
    Write(notes, "landed", *ResultOn(player));
    player.WaitUntil([&] { return Read(notes, "first_landed") && HasCatch(player, FirstName); }, "the other's catch",
                     120);
    Write(notes, "saw", *ResultOn(player, FirstName));

    player.WaitFor("exitButton", LongPlaySeconds + 120);
    Write(notes, "ranking", Ranking());
}

}  // namespace
}  // namespace Testing
