/*
 * Plays the fish collection page from the home page on, once from an empty book and once with a
 * full episode, and judges it by what the page shows. The first journey goes through a fight to
 * earn one fish; the second claims the full episode's box, refused once and then paid. Both
 * restart the game and open the page again, so the catch and the claim must outlive the running
 * game.
 */
#include "MasterData/FishTables.h"
#include "engine/audio/Audio.h"
#include "engine/ui/RectTransform.h"
#include "kit/LocalizeHelper.h"
#include "net/packet/records/FishCollectionPackets.h"
#include "screens/collection/FishCollectionCells.h"
#include "tests/journeys/fight/FightJourney.h"

namespace Testing {
namespace {

using namespace Lurewick;

class Collection : public FightJourney {
protected:
    // Needs the home page in front, so it follows StartAt or Restart.
    void Open() {
        player.Tap("menuButton");
        player.Tap("fishBookButton");
        player.WaitForView("fish_collection_page");
    }

    std::size_t NamedFish() { return player.FindAll("fishNameTagObject").size(); }
};

TEST_F(Collection, ACatchLiftsItsSilhouette) {
    player.StartAt(Page::Home);
    Open();
    EXPECT_EQ(player.FindAll("fishCollectionCells").size(), 7u) << "the cell without a fish is hidden";
    EXPECT_EQ(NamedFish(), 0u);
    // Each fish has its own place, in units from the tank's middle, on every shape of screen.
    for (Engine::GameObject* cell : player.FindAll("fishCollectionCells")) {
        const auto* fish = cell->GetComponent<FishCollectionCellController>();
        const MasterData::Fish* row = fish->Model->FishRecordGroupDict.at(fish->FishIndex)->FishRow;
        const Engine::RectTransform* rect = Engine::RectTransform::Of(cell);
        const Engine::Rect tank = rect->ParentRect()->ScreenRect();
        // Screen pixels for one unit of the tank: 1080 pixels for a local height of 540 give 2,
        // and an offset of 100 pixels is then 50 units.
        const float unit = tank.height / rect->ParentRect()->LocalRect().height;
        const Engine::Vector2 place = (rect->ScreenRect().Center() - tank.Center()) / unit;
        EXPECT_NEAR(place.x, row->PositionX, 0.5f) << row->NameTerm;
        EXPECT_NEAR(place.y, row->PositionY, 0.5f) << row->NameTerm;
    }
    player.Tap("homeButton");
    player.WaitForView("home_page");

    Engine::Random::Seed(1);
    OpenRound();
    angler.CatchFish();
    player.WaitFor("fighting_broadcast_page/continueButton");
    player.Restart();
    Open();
    EXPECT_EQ(NamedFish(), 1u);
    EXPECT_EQ(player.Text("persentText"), "14%");
}

TEST_F(Collection, AFullPagePaysOnce) {
    player.StartAt(Page::Home, {"fish_book,10900002"});
    Open();
    player.Tap("treasureBoxButton");
    player.WaitFor("'" + LocalizeHelper::FromUI("SUI000250") + "'");
    player.Tap("okButton");

    // Silences the tap on okButton first, or its sound could be taken for the tab's.
    Engine::Audio::StopAll();
    player.Tap("episodeTab[1]");
    EXPECT_FALSE(Engine::Audio::IsPlaying("fx_btn_tap")) << "an episode's tab is silent";
    EXPECT_EQ(NamedFish(), 7u);
    EXPECT_TRUE(player.Sees("episodeTab[1]/newObj"));
    player.Wait(0.5f);
    player.Screenshot("fish_collection_page_full");
    // Refuses one claim only: the first tap pays nothing, and the second must still find the
    // reward there.
    server.RefuseNext(Packet::FishBookRewardPacket::Id, Engine::ToInt(Packet::SERVER_ERROR::EXCESS_ITEM_MAXCOUNT));
    player.Tap("treasureBoxButton");
    player.Wait(1);
    player.Tap("treasureBoxButton");
    player.WaitForView("receive_reward_popup");
    // The tab's mark goes as the page shows again, once the rewards have been seen.
    EXPECT_TRUE(player.Sees("episodeTab[1]/newObj"));
    player.Tap("okButton");
    player.WaitFor("openedBoxObject");
    EXPECT_FALSE(player.Sees("episodeTab[1]/newObj"));

    player.Restart();
    Open();
    player.Tap("episodeTab[1]");
    EXPECT_TRUE(player.Sees("openedBoxObject"));
    EXPECT_FALSE(player.CanTap("treasureBoxButton"));

    player.Tap("changeOverseasModeButton");
    player.Tap("episodeTab[1]");
    // 6 / 7 is 85.71, so the share is cut to whole percents, not rounded to 86.
    EXPECT_EQ(player.Text("persentText"), "85%") << "the collections share six of seven species";
    player.Screenshot("fish_collection_page_overseas");
    player.Tap("changeBroadcastModeButton");
    player.Tap("nextSeasonButton");
    player.Tap("nextSeasonButton");
    EXPECT_EQ(player.Text("episodeTab[0]"), LocalizeHelper::FromName("SNA_EPISODE_EMBER_COAST"));
}

}  // namespace
}  // namespace Testing
