#include "engine/core/Format.h"
#include "kit/LocalizeHelper.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

using Engine::TimeSpan;
using Lurewick::LocalizeHelper::FromUI;

/// "… has worn off.", of any buff.
std::string WornOff() { return Showing(FromUI("SUI000455")); }

class BuffWatch : public Journey {
protected:
    /// Uses the buff of that row of the list from the fishing-ready page, and gives back its name.
    std::string UseBuff(int row) {
        player.Tap("fishing_ready_page/buffStateButton");
        player.WaitForView("buff_info_popup");
        const std::string cell = Engine::Format("buff_info_popup/buffButton[{0}]", row);
        const std::string name = player.Text(cell + "/nameLabel");
        player.Tap(cell);
        player.Tap("okButton");
        player.WaitFor(cell + "/remainTimeLabel");
        player.Tap("buff_info_popup/closeButton");
        player.WaitUntilGone("buff_info_popup");
        return name;
    }
};

// The buffs last half an hour. The second is used after the watch of the first has ended, and is still announced.
TEST_F(BuffWatch, EveryBuffThatWearsOffIsAnnouncedOnceEvenOneUsedAfterTheLastEnded) {
    player.StartAt(Page::Home, {"buff_items,10600101,1", "buff_items,10600102,1"});
    player.Tap("campaignButton");
    player.Tap("readyButton");
    player.WaitForView("fishing_ready_page");
    EXPECT_FALSE(player.Sees(WornOff()));

    const std::string first = UseBuff(0);
    player.AdvanceClock(TimeSpan::FromMinutes(31));
    player.WaitFor("'" + Engine::Format(FromUI("SUI000455"), first) + "'");
    player.Wait(6);
    EXPECT_FALSE(player.Sees(WornOff()));

    const std::string second = UseBuff(1);
    ASSERT_NE(first, second);
    player.Wait(3);
    EXPECT_FALSE(player.Sees(WornOff()));
    player.AdvanceClock(TimeSpan::FromMinutes(31));
    player.WaitFor("'" + Engine::Format(FromUI("SUI000455"), second) + "'");
    player.Screenshot("buff_worn_off_headline");
}

// The list keeps counting while it is open; the buff that runs out there is announced, and its row says it has ended.
TEST_F(BuffWatch, ABuffThatWearsOffWhileItsListIsOpenIsStillAnnounced) {
    player.StartAt(Page::Home, {"buff_items,10600101,1"});
    player.Tap("campaignButton");
    player.Tap("readyButton");
    player.WaitForView("fishing_ready_page");
    const std::string name = UseBuff(0);

    player.Tap("fishing_ready_page/buffStateButton");
    player.WaitFor("buff_info_popup/buffButton[0]/remainTimeLabel");
    player.AdvanceClock(TimeSpan::FromMinutes(31));
    player.WaitFor("'" + Engine::Format(FromUI("SUI000455"), name) + "'");
    player.WaitUntilGone("buff_info_popup/buffButton[0]/remainTimeLabel");
    EXPECT_FALSE(player.Sees("fishing_ready_page/amountLabel"));
    player.Screenshot("buff_info_popup_after_the_end");
}

}  // namespace
}  // namespace Testing
