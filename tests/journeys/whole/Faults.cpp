// Bad networks, and game and server ended at any moment: whatever happens, a new login finds the account as it was
// last shown, and every file that the game keeps can be read.

#include <random>

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Settings.h"
#include "tests/journeys/whole/FaultyLine.h"
#include "tests/journeys/whole/WholeJourney.h"

namespace Testing {
namespace {

std::string NameOf(FaultyLine::Fault fault) {
    using enum FaultyLine::Fault;
    switch (fault) {
        case Dropped: return "dropped";
        case AnswerLost: return "answer lost";
        case Garbled: return "garbled";
        case Delayed: return "delayed";
    }
    return "?";
}

class Faults : public WholeJourney {
protected:
    Faults() {
        Engine::Settings::Set("management.url", line.Url());
        MeetsAlerts = true;
    }

    /// Above the cap energy does not grow back: the frames outrun the wall clock, so that the game would count a unit
    /// before the server does.
    void Start() { WholeJourney::Start({"currency,Energy,150"}); }
    /// A new login finds what the game showed.
    void ExpectTheServerAgrees(const std::string& after) {
        const auto shown = Balances();
        player.Restart();
        EXPECT_EQ(Balances(), shown) << "after " << after;
    }

    /// Each file that the game keeps is whole: JSON where it says so, and never empty.
    void ExpectReadableFiles() {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(player.DataFolder())) {
            if (!entry.is_regular_file()) continue;
            const std::string content = Engine::Files::Read(entry.path());
            const std::string name = entry.path().lexically_relative(player.DataFolder()).string();
            EXPECT_FALSE(content.empty()) << name << " is empty";
            if (entry.path().extension() == ".json")
                EXPECT_NO_THROW(Engine::JsonValue::Parse(content)) << name << " is no JSON";
        }
    }

    FaultyLine line{server.Url()};
};

TEST_F(Faults, ABadLineLosesAndRepeatsNothing) {
    constexpr float FishingSeconds = 50;
    Start();
    for (int round = 1; round <= 2; ++round) {
        EnterRound(round);
        line.SpoilEvery(3, round);
        PlayFor(FishingSeconds);
        EndsTheClock = true;
        PlayOut();
        line.SpoilEvery(0);
        BackToTheRounds();
    }
    std::string faults;
    for (const auto& [fault, count] : line.Faults()) faults += " " + NameOf(fault) + " " + std::to_string(count);
    std::cout << "Faults:" << faults << "\n";
    EXPECT_EQ(line.Faults().size(), 4u) << "each kind of fault struck";
    ExpectTheServerAgrees("a bad line");
}

TEST_F(Faults, GameAndServerEndedAtAnyMomentLeaveAWholeAccount) {
    constexpr int Ends = 4;
    constexpr float MostFishingSeconds = 45;
    std::mt19937 random(5);
    Start();
    for (int end = 0; end < Ends; ++end) {
        EnterRound(1);
        // Somewhere in the round: while casting, fighting, landing or reporting.
        PlayFor(std::uniform_real_distribution(1.0f, MostFishingSeconds)(random));
        if (end % 2 == 1) {
            server.Kill();
            player.Wait(std::uniform_real_distribution(0.5f, 4.0f)(random));
            server.Start();
            EndsTheClock = true;
            PlayOut();
            BackToTheRounds();
        } else {
            player.Close();
            ExpectReadableFiles();
            player.Restart();
            OpenCampaign();
        }
    }
    ExpectTheServerAgrees("the ends");
    ExpectReadableFiles();
}

}  // namespace
}  // namespace Testing
