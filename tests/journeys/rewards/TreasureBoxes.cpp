/*
 * Follows treasure boxes from the home page slots through unlocking, waiting, opening and the
 * reveal of their rewards. The tests move the clock instead of waiting, and compare what the slots
 * and popups show with the balances in PlayerViewModel. They also cover the ways around the plain
 * wait: an advertisement, pearls, a refused request and a full gear bag. One test pushes the
 * reveal popup by itself, with rewards made up here.
 */
#include "engine/inject/Inject.h"
#include "engine/render/Effects.h"
#include "kit/FlowNavigationHelper.h"
#include "kit/LocalizeHelper.h"
#include "net/packet/records/TreasureBoxPackets.h"
#include "state/PlayerViewModel.h"
#include "state/RewardModel.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

using namespace Lurewick;
using Engine::TimeSpan;
using ::testing::HasSubstr;

class TreasureBoxes : public Journey {
protected:
    static constexpr const char* Driftwood = "treasure_box,11200001";
    static constexpr const char* Golden = "treasure_box,11200003";

    static std::string Slot(int index) { return "treasureBoxCellControllers[" + std::to_string(index) + "]"; }
    // Resolves the view model at each call, so no reference to it is kept across a restart.
    static int Pearls() {
        return Engine::Resolve<PlayerViewModel>().GetCurrencyAmount(MasterData::CurrencyType::WhitePearl);
    }

    void OpenSlot(int index) {
        player.Tap(Slot(index));
        player.WaitForView("treasure_box_detail_popup");
    }
};

TEST_F(TreasureBoxes, ABoxUnlocksCountsDownRevealsAndPays) {
    player.StartAt(Page::Home, {Driftwood, Golden});
    EXPECT_EQ(player.Text(Slot(1) + "/leftTimeText"), "60:00");
    OpenSlot(0);
    player.Tap("treasure_box_detail_popup/actionButton");
    player.WaitForView("home_page");
    // 250 seconds are 4:10. Taken from a wait of ten minutes they leave 5:50, and the seconds that
    // the test itself spends bring it to 5:4x. The check leaves the last digit open for that
    // reason.
    player.AdvanceClock(TimeSpan::FromSeconds(250));
    player.Wait(2);
    EXPECT_THAT(player.Text(Slot(0) + "/leftTimeText"), HasSubstr("05:4"));
    EXPECT_EQ(player.Text(Slot(0) + "/nowOpenCostText"), "3");
    // The price says what it buys, and only on the box that unlocks.
    EXPECT_EQ(player.Text(Slot(0) + "/nowOpenTextObject"), Lurewick::LocalizeHelper::FromUI("SUI000029"));
    EXPECT_FALSE(player.Sees(Slot(1) + "/nowOpenTextObject"));
    player.Screenshot("home_page_boxes");
    // The trail is looked up once and watched through the pointer, so the slot must keep this
    // object for the whole loop.
    const auto* trail = player.WaitFor(Slot(0) + "/effectMover")->GetComponentInChildren<Engine::TrailRenderer>();
    for (const bool emitting : {true, false, true})
        player.WaitUntil([&] { return trail->Emitting == emitting; }, "the light to go round, rest and start over");

    OpenSlot(1);
    EXPECT_FALSE(player.Sees("treasure_box_detail_popup/actionButton")) << "one box unlocks at a time";
    EXPECT_FALSE(player.Sees("adsButton"));
    // The back key is not taken while a popup is still opening, hence the pause before it.
    player.Wait(0.6f);
    player.Back();
    player.WaitForView("home_page");

    // Less than 5:50 was left, so six more minutes take the box past its end.
    player.AdvanceClock(TimeSpan::FromMinutes(6));
    player.WaitFor(Slot(0) + "/completeStatusText");
    player.Wait(0.6f);
    player.Screenshot("home_page_box_ready");
    OpenSlot(0);
    EXPECT_FALSE(player.Sees("currencyButton")) << "a ready box opens for nothing";
    player.Wait(0.6f);
    player.Screenshot("treasure_box_detail_popup_ready");
    player.Tap("treasure_box_detail_popup/actionButton");
    player.WaitFor("rewardItemObject");
    // Each reward makes its entrance as it comes into sight, not while it waits hidden.
    EXPECT_LT(player.Find("rewardItemObject/itemIconImage")->GetTransform()->LocalScale().x, 0.9f);
    player.Wait(0.6f);
    player.Back();
    player.Wait(0.7f);
    player.Screenshot("treasure_box_reveal");
    player.WaitForView("receive_reward_popup");
    EXPECT_FALSE(player.FindAll("itemNameLabel").empty());
    player.Tap("okButton");
    player.SettleAtHome();
    EXPECT_TRUE(player.Sees(Slot(0) + "/emptyObj"));

    const auto gold = [] {
        return Engine::Resolve<PlayerViewModel>().GetCurrencyAmount(MasterData::CurrencyType::Gold);
    };
    // Taken once the rewards are paid and home has settled. The same pair after the restart shows
    // that the payment was kept, and that it was not made a second time.
    const std::pair shown(gold(), Pearls());
    player.Restart();
    EXPECT_EQ(std::pair(gold(), Pearls()), shown);
    EXPECT_TRUE(player.Sees(Slot(0) + "/emptyObj"));
}

TEST_F(TreasureBoxes, AnAdShortensTheWaitAndPearlsEndIt) {
    // The 30 pearls are enough only because the advertisement comes first: the price must then be
    // below 30, and the later purchase relies on it.
    player.StartAt(Page::Home, {Golden, "currency,WhitePearl,30"});
    OpenSlot(0);
    player.Tap("adsButton/button");
    player.Tap("sheetConfirmButton");
    player.WaitFor(Slot(0) + "/nowOpenCostText");
    EXPECT_LT(std::stoi(player.Text(Slot(0) + "/nowOpenCostText")), 30);

    OpenSlot(0);
    // Must be set before the taps that send the request. It refuses one open request, so the same
    // two taps further down go through.
    server.RefuseNext(Packet::BattleBoxOpenPacket::Id, 305);
    player.Tap("currencyButton");
    player.Tap("okButton");
    player.WaitFor("'" + Lurewick::LocalizeHelper::FromSystemMessage("SSE000003") + "'");
    player.Wait(0.6f);
    player.Back();
    player.WaitForView("treasure_box_detail_popup");
    // The refused opening must cost nothing, and the detail popup must still be there to try
    // again.
    EXPECT_EQ(Pearls(), 30);

    player.Tap("currencyButton");
    player.Tap("okButton");
    // Skip grows while it is pressed.
    player.Press("skipButton");
    player.Wait(0.2f);
    EXPECT_GT(player.Find("skipButton")->GetTransform()->LocalScale().x, 1.02f);
    player.Release();
    player.WaitForView("receive_reward_popup", 2);
    player.Tap("okButton");
    player.SettleAtHome();
    EXPECT_TRUE(player.Sees(Slot(0) + "/emptyObj"));
}

// Each reward is named with its amount, and a gear with its grade in the player's language.
TEST_F(TreasureBoxes, TheRevealNamesEachRewardWithItsAmountAndAGearWithItsGrade) {
    constexpr int Gold = 10100002, CorvantSmall = 10500211;
    player.StartAt(Page::Home);
    using MasterData::RewardType;
    // Pushes the reveal directly, with no box and no opening request, so the rewards and their
    // order are fixed and the names, amounts and grade can be checked exactly.
    FlowNavigationHelper::PushPopup(Popup::TreasureBoxOpenDirection,
                                    {{"reward_list", std::vector{RewardModel(Gold, 1500, RewardType::Currency),
                                                                 RewardModel(CorvantSmall, 1, RewardType::Gear)}}});
    // Each row holds name, amount and grade. The amount is the text as shown, so 1500 is expected
    // as "1,500", and the empty grade means that a currency shows none.
    const std::array<std::array<std::string, 3>, 2> shown{
        {{LocalizeHelper::FromName("SNA_CURRENCY_GOLD"), "1,500", ""},
         {LocalizeHelper::FromName("SNA_GEAR_CORVANT_SMALL"), "1", LocalizeHelper::FromUI("BOX_GRADE_1")}}};
    for (const auto& [name, amount, grade] : shown) {
        // The rewards appear one after the other. Waiting for the name first makes sure that the
        // amount and grade read next belong to this reward.
        player.WaitUntil([&] { return player.Sees("rewardItemObject/'" + name + "'"); }, name);
        EXPECT_EQ(player.Text("itemAmountText"), amount) << name;
        // A grade label that is not in sight counts as an empty text, which lets one comparison
        // cover both the currency and the gear.
        EXPECT_EQ(player.Sees("itemGradeText") ? player.Text("itemGradeText") : "", grade) << name;
    }
    player.WaitForView("receive_reward_popup");
}

TEST_F(TreasureBoxes, AFullGearBagAsksForRoomBeforeABoxOpens) {
    // The full bag must stop the tap at the slot itself: the expansion popup comes in place of the
    // detail popup, although the box could otherwise be unlocked.
    player.StartAt(Page::Home, {Driftwood, "fill_inventory"});
    player.Tap(Slot(0));
    player.WaitForView("equipment_expansion_popup");
    EXPECT_FALSE(player.Sees("treasure_box_detail_popup"));
}

}  // namespace
}  // namespace Testing
