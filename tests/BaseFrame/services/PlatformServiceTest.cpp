#include "BaseFrame/services/PlatformService.h"

#include "BaseFrame/services/GameServices.h"
#include "BaseFrame/services/InAppPurchasers.h"
#include "engine/core/Json.h"
#include "engine/core/JsonValue.h"
#include "tests/BaseFrame/services/ServicesFixture.h"

namespace BaseFrame {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct PlatformServiceTest : ServicesFixture {
    static PlatformService& Service() {
        PlatformService::Instance().InitializeAsync();
        return PlatformService::Instance();
    }
    static IGameService& Game() { return Service().Game(); }

    void Login() {
        Game().Login([this](bool success) { logins.push_back(success); });
    }
    void SignInAs(const std::string& name) {
        Login();
        player.Type("accountNameInput", name);
        player.Tap("sheetConfirmButton");
    }

    void Connect() {
        Platform::LocalStore::Instance().Catalogue = [](const std::string&) {
            return Platform::StoreListing{"Pouch of pearls", "$2.99"};
        };
        Service().Iap().ConnectBilling(
            {"pearls"}, {}, [this](const std::string& receipt, const std::string& productId) {
                restored.push_back(productId + " " + FromJson<ReceiptDesc>(receipt).DeveloperPayload());
            });
    }
    void Buy(const std::string& productId, const std::string& order) {
        Service().Iap().BuyProductId(
            productId, order,
            [this](const std::string& receipt) {
                answers.push_back(FromJson<ReceiptDesc>(receipt).DeveloperPayload());
            },
            [this](PurchaseFailureReason reason) { answers.push_back(EnumName(reason)); });
    }

    std::vector<bool> logins;
    std::vector<std::string> answers, restored;
};

TEST_F(PlatformServiceTest, AGuestIsRememberedUntilSigningOut) {
    const std::string device = Service().DefaultUID;
    EXPECT_EQ(Service().UID(), device);
    EXPECT_EQ(Service().CountryCode, "kr");
    Game().LoginGuest("guest-7", {});
    Restart();
    EXPECT_EQ(Service().UID(), "guest-7");
    EXPECT_TRUE(Game().IsAuthenticated() && Game().IsGuestUser() && !Game().IsPlatformAuth());

    Login();
    EXPECT_FALSE(player.CanTap("sheetConfirmButton"));
    player.Back();  // leaves the name field
    player.Back();
    EXPECT_THAT(logins, ElementsAre(false));
    EXPECT_TRUE(Game().IsGuestUser());

    Game().Logout();
    EXPECT_EQ(Service().UID(), "");
    Restart();
    EXPECT_FALSE(Game().IsAuthenticated());
    EXPECT_EQ(Service().UID(), device);
}

TEST_F(PlatformServiceTest, ANamedAccountSignsInSilentlyLaterAndKeepsWhatIsItsOwn) {
    SignInAs("Marlow");
    const std::string marlow = Game().PlayerId();
    Game().UnlockAchievement("LevelUp_5");
    Game().UnlockAchievement("CatchFish_100");
    Game().SavedGameData(std::string("\0\xFF", 2), {});
    Restart();
    Login();
    EXPECT_THAT(logins, ElementsAre(true, true));
    EXPECT_EQ(Game().PlatformTag(), "g");

    Game().Logout();
    SignInAs("Tern");
    EXPECT_NE(Game().PlayerId(), marlow);
    Game().ShowAchievementsUi();
    EXPECT_EQ(player.Text("emptyText"), "No achievements unlocked yet.");
    player.Back();

    Game().Logout();
    Login();
    player.Screenshot("sign_in_sheet");
    player.Type("accountNameInput", " marlow ");
    player.Tap("sheetConfirmButton");
    EXPECT_EQ(Game().PlayerId(), marlow);
    std::string saved;
    Game().LoadGameData([&](bool, const std::string& bytes) { saved = bytes; });
    EXPECT_EQ(saved, std::string("\0\xFF", 2));
    Game().ShowAchievementsUi();
    player.WaitFor("'Reached level 5'");
    player.Screenshot("achievements_sheet");
}

TEST_F(PlatformServiceTest, TheDefaultLeaderboardKeepsEachAccountsBest) {
    Game().SetDefaultLeaderBoard("weight");
    SignInAs("Marlow");
    Game().PostScore(40);
    Game().PostScore(10);
    Game().Logout();
    SignInAs("Tern");
    Game().PostScore(50);

    std::vector<int64_t> scores;
    auto& games = static_cast<GooglePlayGameService&>(Game());
    games.LoadScores(
        [&](const auto& first) {
            scores.push_back(first.scores.at(0).value);
            games.GetNextScorePage(
                first.nextPageToken, [&](const auto& next) { scores.push_back(next.scores.at(0).value); }, 5);
        },
        1, "weight");
    EXPECT_THAT(scores, ElementsAre(50, 40));
}

TEST_F(PlatformServiceTest, AnInterruptedPurchaseComesBackUntilItIsConsumed) {
    Connect();
    Buy("pearls", "order-1");
    player.Screenshot("purchase_sheet");
    player.Tap("sheetConfirmButton");
    Buy("pearls", "order-2");
    EXPECT_THAT(answers, ElementsAre("order-1", "DuplicateTransaction"));

    Restart();
    Service().Iap().ConnectBilling({"pearls"}, {}, {});  // nobody listens, and nothing is lost
    Restart();
    Connect();
    EXPECT_THAT(restored, ElementsAre("pearls order-1"));
    Service().Iap().ConsumeProductId("pearls");
    Restart();
    Connect();
    EXPECT_EQ(restored.size(), 1u);
}

TEST_F(PlatformServiceTest, ARefusedBuyChargesNothing) {
    Buy("pearls", "before connecting");
    Connect();
    Buy("boats", "not on offer");
    Buy("pearls", "cancelled");
    Buy("pearls", "while the sheet is open");
    player.Tap("sheetCancelButton");
    EXPECT_THAT(answers, ElementsAre("Unknown", "Unknown", "ExistingPurchasePending", "UserCancelled"));
    EXPECT_THAT(Platform::LocalStore::Instance().Pending(), IsEmpty());
}

TEST_F(PlatformServiceTest, TheOneStoreVariantHandsOverThePurchaseDataUntilItIsConsumed) {
    OneStoreInAppPurchaser store;
    store.ConnectBilling({"pearls"}, {}, [this](const std::string& receipt, const std::string& productId) {
        restored.push_back(productId + " " + FromJson<ReceiptDesc>(receipt).DeveloperPayload());
    });
    std::string bought;
    store.BuyProductId("pearls", "order-1", [&](const std::string& receipt) { bought = receipt; }, {});
    player.Tap("sheetConfirmButton");
    store.BuyProductId("pearls", "order-2", {},
                       [this](PurchaseFailureReason reason) { answers.push_back(EnumName(reason)); });
    EXPECT_THAT(answers, ElementsAre("DuplicateTransaction"));

    const auto receipt = FromJson<ReceiptDesc>(bought);
    const JsonValue data = JsonValue::Parse(receipt.Payload);
    std::vector<std::string> keys;
    for (const JsonValue& member : data.Members()) keys.push_back(member.Key());
    EXPECT_THAT(keys, ElementsAre("orderId", "packageName", "productId", "purchaseTime", "purchaseId",
                                  "developerPayload", "purchaseState", "recurringState"));
    EXPECT_EQ(receipt.Store, "");
    EXPECT_EQ(receipt.TransactionID, data.At("orderId").AsString());
    EXPECT_EQ(data.At("developerPayload").AsString(), "order-1");

    store.RestoreTransactions({});
    store.ConsumeProductId("pearls");
    store.RestoreTransactions({});
    EXPECT_THAT(restored, ElementsAre("pearls order-1"));
}

}  // namespace
}  // namespace BaseFrame
