#include "engine/core/Settings.h"
#include "kit/LocalizeHelper.h"
#include "platform/LocalStore.h"
#include "state/PlayerViewModel.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

using Engine::Resolve;
using Lurewick::PlayerViewModel;

constexpr int PearlPouch = 11100101;
constexpr int CurrencyTab = 1;
constexpr int PouchPearls = 100;

class StoreUnavailable : public Journey {
protected:
    ~StoreUnavailable() override { Engine::Settings::Reset(); }

    static int Pearls() { return Resolve<PlayerViewModel>().Pearl().Value(); }
    static void SetStoreReachable(bool reachable) {
        Engine::Settings::Set("device.store_unavailable", reachable ? "false" : "true");
    }

    void TapThePouch() {
        player.Tap("shopShortCutButton");
        player.WaitForView("shop_page");
        player.Tap("tabs[" + std::to_string(CurrencyTab) + "]");
        player.Wait(0.5f);
        player.Tap("product" + std::to_string(PearlPouch) + "/purchaseBtn");
    }
    /// A guest is asked to link an account before paying; the game then starts again.
    void LinkAccount() {
        TapThePouch();
        player.Tap("message_popup/okButton");
        player.Type("accountNameInput", "Marlin");
        player.Tap("sheetConfirmButton");
        player.WaitForView("title_page");
        player.ReachPlayButton();
        player.Tap("playButton");
        player.SettleAtHome();
    }
    void RestartAndTapPlay() {
        player.Close();
        player.Launch();
        player.ReachPlayButton();
        player.Tap("playButton");
    }
};

TEST_F(StoreUnavailable, APurchaseLeftPendingWaitsAtTheStoreUntilItCanBeReachedAgain) {
    player.StartAt(Page::Home, {"finish_tutorial_missions"});
    LinkAccount();
    const int pearls = Pearls();

    // Paid for, and the game stopped before the server had it.
    TapThePouch();
    player.Tap("shop_information_popup/PucharseBtn");
    player.Tap("sheetConfirmButton");
    player.Wait(0.5f);
    ASSERT_EQ(Platform::LocalStore::Instance().Pending().size(), 1u);

    // With the store out of reach, the start-up's restore finds nothing, and nothing can be bought.
    SetStoreReachable(false);
    RestartAndTapPlay();
    player.WaitForWords([] { return Lurewick::LocalizeHelper::FromEmbedded("SEM000027"); }, 30);
    player.Tap("alert_popup/okButton");
    player.WaitForWords([] { return Lurewick::LocalizeHelper::FromEmbedded("SEM000028"); }, 30);
    player.Wait(1);
    player.Screenshot("restore_without_store_alert");
    player.Tap("alert_popup/okButton");
    player.SettleAtHome();
    EXPECT_EQ(Pearls(), pearls);

    TapThePouch();
    player.Tap("shop_information_popup/PucharseBtn");
    player.WaitForWords([] { return Lurewick::LocalizeHelper::FromSystemMessage("SSE000052"); }, 30);
    EXPECT_FALSE(player.CanTap("sheetConfirmButton"));
    player.Tap("alert_popup/okButton");
    EXPECT_EQ(Pearls(), pearls);
    EXPECT_EQ(Platform::LocalStore::Instance().Pending().size(), 1u);

    // Back in reach, the store hands the purchase over at the next start, and it is delivered once.
    SetStoreReachable(true);
    player.Restart();
    player.WaitUntil([&] { return Pearls() == pearls + PouchPearls; }, "the pending purchase to be delivered");
    EXPECT_TRUE(Platform::LocalStore::Instance().Pending().empty());
    player.Restart();
    EXPECT_EQ(Pearls(), pearls + PouchPearls);
}

}  // namespace
}  // namespace Testing
