/*
 * Buys a pouch of pearls, breaks the purchase off at a chosen point, starts the game again and
 * checks that what was paid for arrives once and that the store holds nothing pending. BuyUntil
 * brings the purchase to that point, PlayOnThroughTheAlerts restarts from the title page, and
 * Pearls is read before and after so that the difference counts. Further tests look at the restore
 * itself: one that the server refuses, one that finds nothing, and the record kept in the
 * preferences until delivery.
 */
#include "platform/Analytics.h"
#include "platform/Device.h"
#include "platform/LocalStore.h"
#include "state/mail/MailViewModel.h"
#include "state/shop/ShopViewModel.h"
#include "tests/state/StateTest.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;

// BuyUntil gives each value its own stopping point except the last, BeforeTheAnswerIsSeen, which
// is what remains when no other branch has returned. A new value without a branch would be run as
// that one.
NAMED_ENUM(Interruption, Never, AtTheSheet, BeforeTheReceiptIsSeen, BeforeDelivery, ByARefusal, BeforeTheAnswerIsSeen);

class PurchaseTest : public StateTest, public ::testing::WithParamInterface<Interruption> {
protected:
    static constexpr int PearlPouch = 11100101;

    /// In the purse and in the mailbox.
    static int Pearls() {
        int pearls = Me().Pearl().Value();
        // Counts every mail of the category, whatever currency it holds, so a total means little
        // by itself; the tests compare two of them.
        for (const MailModelPtr& mail : Resolve<MailViewModel>().GetMail(MailCategory::Currency)) {
            pearls += mail->RewardItemCnt;
        }
        return pearls;
    }

    void PlayOnThroughTheAlerts() {
        player.Restart(Page::Title);
        player.Tap("playButton");
        while (!player.Sees("home_page")) {
            // Either may come first, and several alerts may follow one another, so one is answered
            // per round until the home page shows.
            player.WaitUntil([&] { return player.Sees("home_page") || player.CanTap(Ok); }, "the home page");
            if (player.CanTap(Ok)) player.Tap(Ok);
        }
    }

    void BuyUntil(Interruption interruption) {
        using enum Interruption;
        if (interruption == BeforeTheReceiptIsSeen) {
            // Orders and pays without the view model: the order number comes straight from the
            // server, and the store's two callbacks do nothing, so no part of the game learns of
            // the payment before the restart.
            const auto order = Succeed(Packet::Send<Packet::InAppPurchaseCheckPacket>({.shop_index = PearlPouch}));
            Platform::LocalStore::Instance().Buy("lurewick.white_pearl_1", order.order_num, [](auto&) {}, [](auto) {});
            player.Tap("sheetConfirmButton");
            return player.Wait(0.5f);
        }
        const Task<> purchase = Resolve<ShopViewModel>().RequestInAppBuyItem(PearlPouch, {}, {});
        player.WaitFor("sheetConfirmButton");
        if (interruption == AtTheSheet) return;
        player.Tap("sheetConfirmButton");
        player.Wait(0.5f);
        // The test of a refused restore stops here too and queues its refusal afterwards, so it
        // counts on the delivery not having been asked for yet.
        if (interruption == BeforeDelivery) return;
        if (interruption == ByARefusal) {
            server.RefuseNext(Packet::InAppPurchasePacket::Id, ToInt(SERVER_ERROR::INVALID_REQUEST));
            player.WaitFor(Ok);
            return;
        }

        // A device that stopped before it saw the answer holds the files that it had before the request.
        const TemporaryFolder before;
        fs::copy(player.DataFolder(), before.Path(), fs::copy_options::recursive);
        // The server answers first and the files go back afterwards, so that the server knows of a
        // delivery of which the device has no trace.
        Await(purchase);
        if (interruption == Never) return;
        // Closed before the copy, or the running game could write over the files put back.
        player.Close();
        // Without overwrite_existing the copy would throw at the first file that is still there.
        fs::copy(before.Path(), player.DataFolder(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

private:
    static constexpr const char* Ok = "alert_popup/okButton";
};

TEST_P(PurchaseTest, WhatWasPaidForIsDeliveredExactlyOnce) {
    Start();
    const int before = Pearls();

    BuyUntil(GetParam());
    PlayOnThroughTheAlerts();

    // At the sheet nothing was confirmed, so nothing is owed; in every other case the pouch was
    // paid for and brings its 100 pearls.
    EXPECT_EQ(Pearls() - before, GetParam() == Interruption::AtTheSheet ? 0 : 100);
    EXPECT_THAT(Platform::LocalStore::Instance().Pending(), ::testing::IsEmpty());
    EXPECT_FALSE(Resolve<ShopViewModel>().IsRestoreTransactions());
}

// A suite for the tests without a parameter; GetParam has a value only in a TEST_P, so they name
// their interruption themselves.
class RestoreTest : public PurchaseTest {};

TEST_F(RestoreTest, ARestoreThatTheServerRefusesStaysPaidForAndArrivesAtALaterStart) {
    Start();
    const int before = Pearls();
    BuyUntil(Interruption::BeforeDelivery);
    // One refusal is enough to leave the restore undone, whereas the purchase in buy(1) below gets
    // past one by trying again.
    server.RefuseNext(Packet::InAppPurchasePacket::Id, ToInt(SERVER_ERROR::BILLING_ERROR));
    PlayOnThroughTheAlerts();
    EXPECT_EQ(Pearls(), before);
    EXPECT_THAT(Platform::LocalStore::Instance().Pending(), ::testing::SizeIs(1));

    PlayOnThroughTheAlerts();
    EXPECT_EQ(Pearls() - before, 100);
    EXPECT_THAT(Platform::LocalStore::Instance().Pending(), ::testing::IsEmpty());
}

// As after a purchase that the store refused as a duplicate of one that it has since completed.
TEST_F(RestoreTest, AStartThatLooksForAnUndeliveredPurchaseAndFindsNoneGoesOn) {
    Start();
    // Sets the flag by hand while the store holds nothing, and saves it so that the restarted game
    // can read it.
    Platform::Preferences().SetInt("RestoreTransactions", 1);
    Platform::Preferences().Save();
    PlayOnThroughTheAlerts();
    EXPECT_FALSE(Resolve<ShopViewModel>().IsRestoreTransactions());
}

// The road keeps a paid purchase on record, under its transaction, until the server has delivered it: a second try
// may deliver it at once, and a store that still holds it refuses to sell it again.
TEST_F(RestoreTest, APurchaseStaysOnRecordUntilTheServerHasDeliveredIt) {
    constexpr int Refused = ToInt(SERVER_ERROR::BILLING_ERROR);
    constexpr const char* Flag = "RestoreTransactions";
    Engine::Preferences& preferences = Platform::Preferences();
    Start();
    int delivered = 0;
    std::vector<bool> failures;
    const auto buy = [&](int refusals, bool atTheStore = true) {
        for (int refusal = 0; refusal < refusals; ++refusal)
            server.RefuseNext(Packet::InAppPurchasePacket::Id, Refused);
        const Task<> purchase = Resolve<ShopViewModel>().RequestInAppBuyItem(
            PearlPouch, [&](const auto&) { ++delivered; },
            [&](bool isVerifyFailure) { failures.push_back(isVerifyFailure); });
        // When the store refuses the sale there is no sheet to confirm, and the task ends without
        // a tap.
        if (atTheStore) player.Tap("sheetConfirmButton");
        Await(purchase);
    };

    // The first try is refused and the second delivers, so no failure is reported and no flag is
    // left.
    buy(1);
    EXPECT_EQ(delivered, 1);
    EXPECT_FALSE(preferences.HasKey(Flag));
    EXPECT_THAT(Platform::LocalStore::Instance().Pending(), ::testing::IsEmpty());
    EXPECT_THAT(Platform::Analytics::Recorded(), ::testing::Contains(::testing::HasSubstr("af_purchase")));

    // Both tries are refused: the failure callback gets true, and the purchase stays with the
    // store and in the preferences.
    buy(2);
    // Asserted, because front() on an empty list is undefined.
    ASSERT_THAT(Platform::LocalStore::Instance().Pending(), ::testing::SizeIs(1));
    const Platform::StorePurchase held = Platform::LocalStore::Instance().Pending().front();
    EXPECT_EQ(failures, std::vector{true});
    EXPECT_EQ(preferences.GetInt(Flag), 1);
    // Compared as text, so the order of the fields counts too. The order number is what the store
    // carries as the developer payload.
    EXPECT_EQ(preferences.GetString(held.orderId), R"({"shopIndex":)" + std::to_string(PearlPouch) +
                                                       R"(,"orderNum":")" + held.developerPayload +
                                                       R"(","transactionId":")" + held.orderId + R"("})");

    // Removed so that the 1 read below must come from the next attempt, which the store turns down
    // because it still holds the pouch; that failure reports false.
    preferences.DeleteKey(Flag);
    buy(0, false);
    EXPECT_EQ(failures, (std::vector{true, false}));
    EXPECT_EQ(preferences.GetInt(Flag), 1);
    EXPECT_EQ(delivered, 1);
}

// Runs the test once for each value and names it after the value, as in .../AtTheSheet; a value
// added to the enum is taken in by itself.
INSTANTIATE_TEST_SUITE_P(Interrupted, PurchaseTest, ::testing::ValuesIn(EnumValues<Interruption>()),
                         [](const auto& test) { return EnumName(test.param); });

}  // namespace
}  // namespace Testing
