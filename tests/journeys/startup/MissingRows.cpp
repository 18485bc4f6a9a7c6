#include "MasterData/TsvTableData.h"
#include "engine/assets/Content.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Text.h"
#include "kit/LocalizeHelper.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

namespace LocalizeHelper = Lurewick::LocalizeHelper;
using Lurewick::MasterData::TsvTableData;

/// Tables that the game on this device reads in place of its own, from the moment that they are planted; the server
/// keeps its own.
class PlantedTables {
public:
    PlantedTables() { std::filesystem::create_directories(folder.Path() / "tables"); }
    ~PlantedTables() { TsvTableData::Unload(); }

    /// The shipped table without the rows whose cell in `column` is `value`.
    void Without(const std::string& table, const std::string& column, const std::string& value) {
        std::vector<std::string> lines = Engine::Split(Shipped(table), '\n');
        const auto header = Engine::Split(lines.at(0), '\t');
        const auto at = static_cast<std::size_t>(std::ranges::find(header, column) - header.begin());
        std::erase_if(lines, [&](const std::string& line) {
            const auto cells = Engine::Split(line, '\t');
            return cells.size() > at && cells[at] == value;
        });
        Plant(table, Engine::Join(lines, "\n"));
    }

    /// Only the header.
    void Empty(const std::string& table) { Plant(table, Engine::Split(Shipped(table), '\n').at(0)); }

    void Restore(const std::string& table) { Plant(table, Shipped(table)); }

private:
    static std::string Shipped(const std::string& table) {
        return Engine::Files::Read(TsvTableData::DefaultFolder() / (table + ".txt"));
    }

    void Plant(const std::string& table, const std::string& text) {
        Engine::Files::WriteAtomic(folder.Path() / "tables" / (table + ".txt"), text);
    }

    const TemporaryFolder folder;
    const Engine::Content::Overlay overlay{folder.Path()};
};

// A table that lacks a row that the game looks up, or a cell that names a row that is not there, stops the title as a
// bad cell does, naming the table for whoever edits it; each try reads afresh, and the mended tables go on to the
// game.
TEST_F(Journey, ATableWithoutARowThatTheGameNeedsIsToldAndLoadsOnceMended) {
    PlantedTables tables;
    // The status bar's event points, whose name a tap on them shows.
    tables.Without("Currency", "Type", "ChristmasPoint");
    TsvTableData::Unload();
    player.ExpectError("Table Currency has no row whose Type is ChristmasPoint");
    player.ExpectError("Table SeasonPass, row 1, column PayedRewardGroupId");
    const auto reachTheAlert = [&] {
        player.WaitForView("alert_popup", 60);
        return player.Text("alert_popup/explainLabel");
    };

    // Each alert is photographed by the name of its fault, whose words name the data files' tables.
    player.PhotographsViews = false;
    player.StartAt(Page::Title, {"skip_tutorial", "attended", "no_events"});
    player.Tap("playButton");
    EXPECT_EQ(reachTheAlert(),
              Engine::Format(LocalizeHelper::FromEmbedded("TABLE_ROW_MISSING"), "Currency", "Type", "ChristmasPoint"));
    EXPECT_TRUE(player.Sees("alert_popup/cancelButton"));
    player.Wait(1);
    player.Screenshot("table_missing_row_alert");

    // The season pass's paid track without its steps.
    tables.Restore("Currency");
    tables.Without("SeasonPassReward", "GroupId", "2");
    player.Tap("okButton");
    player.WaitUntilGone("alert_popup");
    EXPECT_EQ(reachTheAlert(),
              Engine::Format(LocalizeHelper::FromEmbedded("TABLE_FAULT"), "SeasonPass", 1, "PayedRewardGroupId"));
    player.Wait(1);
    player.Screenshot("table_missing_reference_alert");

    tables.Restore("SeasonPassReward");
    player.Tap("okButton");
    player.SettleAtHome();
    player.Close();
}

// A game whose designers have no story missions yet opens its mission page all the same, with no first story mission
// for the page's guide to point at.
TEST_F(Journey, TheMissionPageOpensWithoutStoryMissions) {
    PlantedTables tables;
    tables.Empty("StoryMission");
    TsvTableData::Unload();
    player.StartAt(Page::Home);
    player.Tap("missionButton");
    player.WaitForView("mission_page");
    player.Tap("storyTab");
    player.Wait(0.5f);
    EXPECT_TRUE(player.Sees("mission_page"));
    EXPECT_TRUE(player.Sees("emptyStoryObj")) << "an empty list of story missions says so";
    player.Screenshot("mission_story_without_missions");
    player.Back();
    player.WaitForView("home_page");
    player.Close();
}

}  // namespace
}  // namespace Testing
