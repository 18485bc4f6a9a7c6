#include <map>
#include <set>

#include "MasterData/HomeTables.h"
#include "kit/LocalizeHelper.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

using namespace Lurewick;
using MasterData::Management;
using MasterData::ManagementGroup;
using MasterData::ManagementType;

/// The host's bubble on the home page, which draws a new line each time the player comes back to it.
class HomeGuide : public Journey {
protected:
    /// The energy hint that points at that mode.
    static int EnergyRow(ManagementType mode) {
        return Management::Manager
            .Single([&](const Management* row) {
                return row->ManegementGroup == ManagementGroup::Energy && row->ManagementType == mode;
            })
            ->Index;
    }

    /// The rows whose lines the host says over that many returns from the mailbox, each line as the table writes it
    /// in the host's own column. A line from another column fails.
    std::set<int> RowsSaid(std::string Management::* column, int returns) {
        std::map<std::string, int> rowOf;  // by what the line shows once the player's name is in
        for (const Management* row : Management::Manager)
            rowOf.emplace(Stretch(LocalizeHelper::FromDescription(row->*column)), row->Index);
        std::set<int> said;
        for (int time = 0; time < returns; ++time) {
            const std::string line = player.Text("homeGuideDetail/mcDialogText");
            const auto found = std::ranges::find_if(
                rowOf, [&](const auto& entry) { return line.find(entry.first) != std::string::npos; });
            EXPECT_TRUE(found != rowOf.end()) << "a line that is not the host's own: " << line;
            if (found != rowOf.end()) said.insert(found->second);
            player.Tap("mailBoxButton");
            player.WaitForView("mailbox_page");
            player.Wait(0.6f);
            player.Back();
            player.SettleAtHome();
        }
        return said;
    }
};

// The table's first two columns are crossed: Theo, the second host, speaks the first, and Mara the second.
TEST_F(HomeGuide, TheHostSpeaksTheirOwnLinesAndHintsOnlyAtAModeThePlayerCanEnterNow) {
    // A newcomer, with no gold badge and the first episode still open, is sent to the broadcast.
    player.StartAt(Page::Home);
    const int tournament = EnergyRow(ManagementType::Tournament), match = EnergyRow(ManagementType::Battle),
              cooperation = EnergyRow(ManagementType::Cooperate), broadcast = EnergyRow(ManagementType::Broadcasting);
    const std::set<int> newcomer = RowsSaid(&Management::Npc1Term, 12);
    EXPECT_TRUE(newcomer.contains(broadcast));
    for (const int closed : {tournament, match, cooperation}) EXPECT_FALSE(newcomer.contains(closed)) << closed;

    // With the first episode cleared and energy for a match, the energy hint is the match.
    server.Prepare({"supporter,Mc1,1", "seat_supporter,Mc1,1", "clear_rounds,5"});
    player.Restart();
    const std::set<int> veteran = RowsSaid(&Management::Npc2Term, 12);
    EXPECT_TRUE(veteran.contains(match));
    EXPECT_FALSE(veteran.contains(broadcast));
}

}  // namespace
}  // namespace Testing
