#include <gmock/gmock.h>

#include <map>

#include "MasterData/RivalTables.h"
#include "MasterData/SupporterTables.h"
#include "MasterData/TsvTableData.h"
#include "engine/assets/Content.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "fighting/anglers/AnglerControllers.h"
#include "fighting/anglers/AnglerModel.h"
#include "kit/LocalizeHelper.h"

namespace Lurewick::Fighting {
namespace {

using namespace MasterData;

/// Puts its own lines in place of the rivals' for one test, and the shipped ones back afterwards.
class RivalSpeech : public ::testing::Test {
protected:
    RivalSpeech() { TsvTableData::EnsureLoaded(Content::Root() / "tables"); }
    ~RivalSpeech() override { Lines(Engine::Files::TryRead(Content::Root() / "tables" / "AiActivation.txt")); }

    /// Each line: the chance that the moment is spoken at all, the line's weight and its text number.
    static void Lines(std::initializer_list<std::array<int, 3>> lines) {
        std::string text = "header";
        for (int index = 1; const auto& [chance, weight, number] : lines)
            text += fmt::format("\n{}\tAttacked\t{}\t{}\t{}\t0\t0\t0\t0\tMc1", index++, chance, weight, number);
        Lines(text);
    }

    static void Lines(std::optional<std::string> text) {
        AiActivation::Manager.Clear();
        AiActivation::Manager.Load("MasterData", text);
    }

    /// What a rival says in a hundred moments of being attacked: each line's text with how often it came.
    static std::map<std::string, int> Said() {
        const AnglerModel rival(TableExtension::GetItemByTypeLevel(Supporter::Manager, SupporterType::Mc1, 1));
        std::map<std::string, int> said;
        for (int moment = 0; moment < 100; ++moment)
            ++said[AnglerAiController::GetDialogueText(rival, ActiveCondition::Attacked)];
        return said;
    }

    static std::string Line(int number) { return LocalizeHelper::FromAnglerDialogue(std::to_string(number)); }
};

TEST_F(RivalSpeech, OnlyTheFirstLinesChanceCountsAndTheWeightsChooseTheLine) {
    Engine::Random::Seed(3);
    ASSERT_NE(Line(101), Line(102));
    using testing::ElementsAre;
    using testing::Pair;

    Lines({{100, 0, 101}, {0, 10, 102}});
    EXPECT_THAT(Said(), ElementsAre(Pair(Line(102), 100))) << "the later line's chance of 0 does not silence it";

    Lines({{0, 10, 101}, {100, 10, 102}});
    EXPECT_THAT(Said(), ElementsAre(Pair("", 100)));

    Lines({{100, 0, 101}, {100, 0, 102}});
    EXPECT_THAT(Said(), ElementsAre(Pair(Line(101), 100))) << "without weights the first line is said";

    Lines({{50, 10, 101}});
    const auto halves = Said();
    EXPECT_NEAR(halves.at(""), 50, 15);
    EXPECT_NEAR(halves.at(Line(101)), 50, 15);

    Lines({});
    EXPECT_THAT(Said(), ElementsAre(Pair("", 100)));
}

}  // namespace
}  // namespace Lurewick::Fighting
