#include "BaseFrame/services/PlatformService.h"

#include "BaseFrame/services/EncryptedPrefs.h"
#include "BaseFrame/services/GameServices.h"
#include "BaseFrame/services/InAppPurchasers.h"
#include "engine/core/Crypto.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/JsonValue.h"
#include "tests/BaseFrame/services/ServicesFixture.h"

namespace BaseFrame {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct PlatformServiceTest : ServicesFixture {
    // Starts the service on every access, so a test can use it right after Restart without a step
    // of its own. This relies on a repeated start changing nothing.
    static PlatformService& Service() {
        PlatformService::Instance().InitializeAsync();
        return PlatformService::Instance();
    }
    static IGameService& Game() { return Service().Game(); }
    // The cast is unchecked and holds only while the service chosen for this build is a
    // GooglePlayGameService.
    static GooglePlayGameService& Games() { return static_cast<GooglePlayGameService&>(Game()); }
    /// A games service that asks for everything that the game's own leaves off.
    GooglePlayGameService& SavedGames() {
        // Built on first use and then kept until the fixture ends, so calls before and after a
        // Restart reach the same object. It is separate from the service that Game returns.
        if (!everything) {
            everything.emplace();
            everything->Initialize(true, true, true, true, {}, {});
        }
        return *everything;
    }

    void Login() {
        Game().Login([this](bool success) { logins.push_back(success); });
    }
    // Needs the sign-in sheet to open, so no platform account may be signed in. With one present,
    // Login answers at once and there is no name field to type into.
    void SignInAs(const std::string& name) {
        Login();
        player.Type("accountNameInput", name);
        player.Tap("sheetConfirmButton");
    }

    void Connect() {
        // Offers the same title and price for whatever id is asked. The function captures nothing,
        // so the store may keep it after the fixture is gone.
        Platform::LocalStore::Instance().Catalogue = [](const std::string&) {
            return Platform::StoreListing{"Pouch of pearls", "$2.99"};
        };
        Service().Iap().ConnectBilling(
            {"pearls"}, {}, [this](const std::string& receipt, const std::string& productId) {
                // The developer payload carries the order text given to the buy, so a restored
                // purchase reads, for example, "pearls order-1".
                restored.push_back(productId + " " + FromJson<ReceiptDesc>(receipt).DeveloperPayload());
            });
    }
    void Buy(const std::string& productId, const std::string& order) {
        // Success and failure share one list: a paid order adds its own text, a refused one the
        // name of the reason. A single comparison then covers both the outcome and the sequence.
        Service().Iap().BuyProductId(
            productId, order,
            [this](const std::string& receipt) {
                answers.push_back(FromJson<ReceiptDesc>(receipt).DeveloperPayload());
            },
            [this](PurchaseFailureReason reason) { answers.push_back(EnumName(reason)); });
    }

    std::vector<bool> logins;
    std::vector<std::string> answers, restored;
    std::optional<GooglePlayGameService> everything;
};

TEST_F(PlatformServiceTest, AGuestIsRememberedUntilSigningOut) {
    // Before anyone has signed in, the user id is the default one. It is kept here to recognise it
    // again at the end.
    const std::string device = Service().DefaultUID;
    EXPECT_EQ(Service().UID(), device);
    EXPECT_EQ(Service().CountryCode, "kr");
    Game().LoginGuest("guest-7", {});
    Restart();
    EXPECT_EQ(Service().UID(), "guest-7");
    EXPECT_TRUE(Game().IsAuthenticated() && Game().IsGuestUser() && !Game().IsPlatformAuth());

    // Being a guest does not count as signed in to the platform, so the sheet still opens. Its
    // confirm button stays out of reach while the name is empty.
    Login();
    EXPECT_FALSE(player.CanTap("sheetConfirmButton"));
    player.Back();  // leaves the name field
    // Closing the sheet answers the login with false and leaves the guest signed in.
    player.Back();
    EXPECT_THAT(logins, ElementsAre(false));
    EXPECT_TRUE(Game().IsGuestUser());

    // Signing out blanks the user id for the rest of this run. The default id returns only when
    // the service starts again.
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
    // The length is given because the text begins with a zero byte, where a plain literal would
    // end. It shows that saved data may be any bytes.
    SavedGames().SavedGameData(std::string("\0\xFF", 2), {});
    Restart();
    // Answers without a sheet, because the account was remembered. The two entries are this login
    // and the one before the restart.
    Login();
    EXPECT_THAT(logins, ElementsAre(true, true));
    EXPECT_EQ(Game().PlatformTag(), "g");

    Game().Logout();
    // A different name gets a different player id, and the achievements unlocked under the first
    // account must not show here.
    SignInAs("Tern");
    EXPECT_NE(Game().PlayerId(), marlow);
    Game().ShowAchievementsUi();
    EXPECT_EQ(player.Text("emptyText"), "No achievements unlocked yet.");
    player.Back();

    Game().Logout();
    Login();
    player.Screenshot("sign_in_sheet");
    // Surrounding spaces and capitals do not matter: this must lead to the same player id as
    // "Marlow", and so to the same saved data and achievements.
    player.Type("accountNameInput", " marlow ");
    player.Tap("sheetConfirmButton");
    EXPECT_EQ(Game().PlayerId(), marlow);
    std::string saved;
    SavedGames().LoadGameData([&](bool, const std::string& bytes) { saved = bytes; });
    EXPECT_EQ(saved, std::string("\0\xFF", 2));
    Game().ShowAchievementsUi();
    player.WaitFor("'Reached level 5'");
    player.Screenshot("achievements_sheet");
}

TEST_F(PlatformServiceTest, TheIdentityTokenTheServerCodeAndSavedGamesComeOnlyWhenAskedFor) {
    SignInAs("Marlow");
    std::vector<std::string> results;
    const auto record = [&](bool success, const std::string& bytes = "") {
        results.push_back(std::string(success ? "ok" : "failed") + (bytes.empty() ? "" : " " + bytes));
    };
    // The game's own service switches everything off.
    EXPECT_EQ(Games().IdToken(), "");
    EXPECT_EQ(Games().AccessCode(), "");
    Games().SavedGameData("catch log", [&](bool success) { record(success); });
    Games().LoadGameData(record);
    Games().DeleteGameData([&](bool success) { record(success); });
    EXPECT_THAT(results, ElementsAre("failed", "failed", "failed"));

    results.clear();
    SavedGames().SavedGameData("catch log", [&](bool success) { record(success); });
    SavedGames().LoadGameData(record);
    SavedGames().DeleteGameData([&](bool success) { record(success); });
    // Loading after the deletion still succeeds, but with no bytes, so the last entry is a bare
    // "ok".
    SavedGames().LoadGameData(record);
    EXPECT_THAT(results, ElementsAre("ok", "ok catch log", "ok", "ok"));

    // The token is Base64 over a JSON object, with the player id under sub and the name as it was
    // typed.
    const JsonValue claims = JsonValue::Parse(*Crypto::FromBase64(SavedGames().IdToken()));
    EXPECT_EQ(claims.At("sub").AsString(), Game().PlayerId());
    EXPECT_EQ(claims.At("name").AsString(), "Marlow");
    const std::string code = SavedGames().AccessCode();
    EXPECT_THAT(code, testing::MatchesRegex("[0-9a-f]{32}"));
    // Two reads in a row give the same code. After a minute and another login it has to be a new
    // one.
    EXPECT_EQ(SavedGames().AccessCode(), code);
    WallClock::Advance(TimeSpan::FromMinutes(1));
    Login();  // signed in still, so it goes through at once
    EXPECT_NE(SavedGames().AccessCode(), code);

    Game().Logout();
    // Logout went to the game's own service, which is another object, so this one has its sign-in
    // state switched off by hand.
    SavedGames().SetPlatformAuth(false);
    EXPECT_EQ(SavedGames().IdToken(), "");
    EXPECT_EQ(SavedGames().AccessCode(), "");
}

TEST_F(PlatformServiceTest, LeaderboardsRankTheBestOfTheDayTheWeekOrAllTime) {
    WallClock::SetSource([] { return DateTime(2030, 6, 3, 10); });  // a Monday
    Game().SetDefaultLeaderBoard("weight");
    // Signs out first so that the sheet appears for the next name. The score goes to the default
    // board, as no board is named.
    const auto post = [this](const std::string& name, int64_t score) {
        Game().Logout();
        SignInAs(name);
        Game().PostScore(score);
    };
    post("Marlow", 40);
    post("Skate", 30);
    // The first two scores belong to Monday and the next three to Wednesday.
    WallClock::Advance(TimeSpan::FromDays(2));
    post("Tern", 50);
    // Lower than the 40 from Monday, so it counts for the day alone; over the week and all time
    // Marlow stays at 40.
    post("Marlow", 10);
    // Gar posts last and stays signed in, so every "own" row below gives Gar's rank.
    post("Gar", 20);

    const auto board = [](LeaderboardTimeSpan timeSpan, LeaderboardStart start = LeaderboardStart::TopScores,
                          int rowCount = 10) {
        std::vector<std::string> rows;
        // The rows are returned straight after this call, so the callback has to run before
        // LoadScores comes back.
        Games().LoadScores(
            [&](const GooglePlayGameService::ScorePage& page) {
                for (const auto& score : page.scores)
                    rows.push_back(Format("{0}. {1} {2}", score.rank, score.player.name, score.value));
                if (page.playerScore) rows.push_back(Format("own {0}", page.playerScore->rank));
            },
            start, LeaderboardCollection::Public, timeSpan, rowCount);
        return rows;
    };
    EXPECT_THAT(board(LeaderboardTimeSpan::AllTime),
                ElementsAre("1. Tern 50", "2. Marlow 40", "3. Skate 30", "4. Gar 20", "own 4"));
    EXPECT_THAT(board(LeaderboardTimeSpan::Weekly),
                ElementsAre("1. Tern 50", "2. Marlow 40", "3. Skate 30", "4. Gar 20", "own 4"));
    // Wednesday alone: Skate has no score that day, Marlow appears with 10, and Gar moves up from
    // fourth to second.
    EXPECT_THAT(board(LeaderboardTimeSpan::Daily), ElementsAre("1. Tern 50", "2. Gar 20", "3. Marlow 10", "own 2"));
    // Gar is last of four, so a page of two rows around the player holds ranks 3 and 4.
    EXPECT_THAT(board(LeaderboardTimeSpan::AllTime, LeaderboardStart::PlayerCentered, 2),
                ElementsAre("3. Skate 30", "4. Gar 20", "own 4"));

    // The next page goes on from the token, in the same time span.
    std::vector<int64_t> scores;
    // The first page has one row, Tern's 50. The next one must begin with 20, the second best of
    // the day; a token that lost the time span would lead to Marlow's 40.
    Games().LoadScores(
        [&](const auto& first) {
            scores.push_back(first.scores.at(0).value);
            Games().GetNextScorePage(
                first.nextPageToken, [&](const auto& next) { scores.push_back(next.scores.at(0).value); }, 5);
        },
        LeaderboardStart::TopScores, LeaderboardCollection::Social, LeaderboardTimeSpan::Daily, 1, "weight");
    EXPECT_THAT(scores, ElementsAre(50, 20));

    WallClock::Advance(TimeSpan::FromDays(5));  // the next Monday
    // Wednesday's scores are only five days old, so the week is a calendar week and not the last
    // seven days.
    EXPECT_THAT(board(LeaderboardTimeSpan::Weekly), IsEmpty());
    // Four players and the row for the player's own rank.
    EXPECT_EQ(board(LeaderboardTimeSpan::AllTime).size(), 5u);
}

TEST_F(PlatformServiceTest, AnInterruptedPurchaseComesBackUntilItIsConsumed) {
    Connect();
    Buy("pearls", "order-1");
    player.Screenshot("purchase_sheet");
    player.Tap("sheetConfirmButton");
    // Paid for but not consumed, the first order blocks another buy of the same product, and the
    // refusal comes without a sheet.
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
    // The one entry dates from the connection before the purchase was consumed. Another delivery
    // would make it two.
    EXPECT_EQ(restored.size(), 1u);
}

TEST_F(PlatformServiceTest, ConnectingAgainStartsNothingButHandsOverWhatIsStillPending) {
    Connect();
    Buy("pearls", "order-1");
    player.Tap("sheetConfirmButton");
    EXPECT_THAT(restored, IsEmpty()) << "the buy took it";

    // A new visit of the title connects again in the same run; what the server has not confirmed must reach it.
    std::vector<bool> answered;
    Service().Iap().ConnectBilling(
        {"pearls", "boats"}, [&](bool success) { answered.push_back(success); },
        [this](const std::string& receipt, const std::string& productId) {
            restored.push_back(productId + " " + FromJson<ReceiptDesc>(receipt).DeveloperPayload());
        });
    // This purchaser answers false here and delivers nothing more: the pending purchase was handed
    // over once, by connecting.
    Service().Iap().RestoreTransactions([&](bool success) { answered.push_back(success); });
    EXPECT_THAT(answered, ElementsAre(true, false));
    EXPECT_THAT(restored, ElementsAre("pearls order-1"));
    // The products stay those of the first connection, so boats is not added.
    EXPECT_EQ(Service().Iap().Products().size(), 1u);
}

TEST_F(PlatformServiceTest, ARefusedBuyChargesNothing) {
    Buy("pearls", "before connecting");
    Connect();
    Buy("boats", "not on offer");
    Buy("pearls", "cancelled");
    // Refused at once, while the buy before it still waits for the sheet. That is why
    // ExistingPurchasePending stands ahead of UserCancelled in the answers.
    Buy("pearls", "while the sheet is open");
    player.Tap("sheetCancelButton");
    EXPECT_THAT(answers, ElementsAre("Unknown", "Unknown", "ExistingPurchasePending", "UserCancelled"));
    EXPECT_THAT(Platform::LocalStore::Instance().Pending(), IsEmpty());
}

TEST_F(PlatformServiceTest, AnUnreachableStoreConnectsNothingSellsNothingAndKeepsWhatIsPending) {
    Connect();
    Buy("pearls", "order-1");
    player.Tap("sheetConfirmButton");

    Restart();
    Settings::Set("device.store_unavailable", "true");
    std::vector<bool> connected;
    Service().Iap().ConnectBilling(
        {"pearls"}, [&](bool success) { connected.push_back(success); },
        [this](const std::string&, const std::string& productId) { restored.push_back(productId); });
    Buy("pearls", "order-2");
    // Without a connection this must not remove the pending order, which the last check of the
    // test expects to be delivered.
    Service().Iap().ConsumeProductId("pearls");
    // Gives no answer at all: the single false in the list comes from connecting.
    Service().Iap().RestoreTransactions([&](bool success) { connected.push_back(success); });
    EXPECT_THAT(connected, ElementsAre(false));
    EXPECT_THAT(answers, ElementsAre("order-1", "Unknown"));
    EXPECT_FALSE(player.CanTap("sheetConfirmButton"));
    EXPECT_THAT(Service().Iap().Products(), IsEmpty());
    EXPECT_THAT(restored, IsEmpty());

    // The other purchaser has to behave the same way, and its answers are added to the same lists.
    OneStoreInAppPurchaser oneStore;
    oneStore.ConnectBilling(
        {"pearls"}, [&](bool success) { connected.push_back(success); },
        [this](const std::string&, const std::string& productId) { restored.push_back(productId); });
    oneStore.BuyProductId("pearls", "order-3", {},
                          [this](PurchaseFailureReason reason) { answers.push_back(EnumName(reason)); });
    EXPECT_THAT(connected, ElementsAre(false, false));
    EXPECT_THAT(answers, ElementsAre("order-1", "Unknown", "Unknown"));
    EXPECT_THAT(restored, IsEmpty());

    // Once the store is back, the purchase that was paid for is still there to be delivered.
    Settings::Set("device.store_unavailable", "false");
    Restart();
    Connect();
    EXPECT_THAT(restored, ElementsAre("pearls order-1"));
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
    // The payload is JSON text inside the JSON receipt, so it needs a second parse. The names of
    // its members are compared in the order they are written.
    const JsonValue data = JsonValue::Parse(receipt.Payload);
    std::vector<std::string> keys;
    for (const JsonValue& member : data.Members()) keys.push_back(member.Key());
    EXPECT_THAT(keys, ElementsAre("orderId", "packageName", "productId", "purchaseTime", "purchaseId",
                                  "developerPayload", "purchaseState", "recurringState"));
    EXPECT_EQ(receipt.Store, "");
    EXPECT_EQ(receipt.TransactionID, data.At("orderId").AsString());
    EXPECT_EQ(data.At("developerPayload").AsString(), "order-1");

    // What is restored goes to the callback given on connecting. Here the call does deliver the
    // open purchase, and once that is consumed the second call adds nothing.
    store.RestoreTransactions({});
    store.ConsumeProductId("pearls");
    store.RestoreTransactions({});
    EXPECT_THAT(restored, ElementsAre("pearls order-1"));
}

TEST_F(PlatformServiceTest, AClosedOneStoreServiceSellsNothingAndKeepsWhatWasPaidForTheNextConnection) {
    OneStoreInAppPurchaser store;
    const auto connect = [&] {
        store.ConnectBilling({"pearls"}, {}, [this](const std::string& receipt, const std::string& productId) {
            restored.push_back(productId + " " + FromJson<ReceiptDesc>(receipt).DeveloperPayload());
        });
    };
    const auto buy = [&](const std::string& order) {
        store.BuyProductId(
            "pearls", order, [this](const std::string&) { answers.push_back("bought"); },
            [this](PurchaseFailureReason reason) { answers.push_back(EnumName(reason)); });
    };
    connect();
    buy("order-1");
    // Closes the service while the sheet is still open, so that the payment arrives with nobody
    // connected.
    store.Destroy();
    player.Tap("sheetConfirmButton");  // paid while the service closed: nobody is answered
    // The closed service refuses this buy with Unknown and opens no sheet. The consume and the
    // restore after it have no effect either, and order-1 stays for the next connection.
    buy("order-2");
    store.ConsumeProductId("pearls");
    store.RestoreTransactions({});
    EXPECT_THAT(answers, ElementsAre("Unknown"));
    EXPECT_THAT(restored, IsEmpty());
    EXPECT_FALSE(player.CanTap("sheetConfirmButton"));

    connect();
    EXPECT_THAT(restored, ElementsAre("pearls order-1"));
}

TEST_F(PlatformServiceTest, StartingAgainChangesNothingAndAnEmptyCountryIsKorea) {
    // Stored before the first access to Service, because the country is read when the service
    // starts.
    EncryptedPrefs::SetString(PlatformService::KEY_COUNTRYCODE, "");
    EXPECT_EQ(Service().CountryCode, "kr");
    Service().SetCountryCode("jp");
    Service().SetNewUID("someone");
    Service().InitializeAsync();  // a second start reads nothing again
    EXPECT_EQ(Service().CountryCode, "jp");
    EXPECT_EQ(Service().UID(), "someone");
    // Removes the stored country, so the new run falls back to kr and not to the jp set above.
    Service().DeleteCountryCode();
    Restart();
    EXPECT_EQ(Service().CountryCode, "kr");
}

// The other builds' services keep the same stored state; only their tags and what they cannot do differ.
TEST_F(PlatformServiceTest, TheOtherPlatformsVariantsKeepTheSameSignInState) {
    // Starts the shared service before the variants, which read and change the same guest flag and
    // user id.
    Service();
    AppleGameCenterService apple;
    apple.Initialize();
    apple.LoginGuest("guest-3", {});
    EXPECT_TRUE(apple.IsAuthenticated() && !apple.IsPlatformAuth());
    EXPECT_EQ(apple.PlatformTag() + apple.PlayerId() + apple.PlayerName(), "");
    // What this variant does not support is thrown as an error and not reported through the
    // callback.
    EXPECT_THROW(apple.SavedGameData("x", {}), std::logic_error);
    EXPECT_THROW(apple.ShowLeaderBoardUi("weight"), std::logic_error);

    EngineEditorService editor;
    editor.Initialize();
    EXPECT_TRUE(editor.IsGuestUser()) << "it reads the stored guest flag";
    std::vector<bool> calls;
    editor.Logout();
    EXPECT_EQ(Service().UID(), "");
    EXPECT_FALSE(editor.IsAuthenticated());
    // Stays true even after signing out, although IsAuthenticated has become false.
    EXPECT_TRUE(editor.IsPlatformAuth());
    editor.Login([&](bool success) { calls.push_back(success); });
    EXPECT_TRUE(editor.IsAuthenticated() && PlatformService::GetGuestUser());
    EXPECT_EQ(Service().UID(), "") << "its sign-in leaves the user id alone";
    editor.UnlockAchievement("LevelUp_5", [&](bool success) { calls.push_back(success); });
    editor.PostScore(5, [&](bool success) { calls.push_back(success); }, "weight");
    // Only the login answered. Unlocking an achievement and posting a score never call back in
    // this variant.
    EXPECT_THAT(calls, ElementsAre(true));
    EXPECT_EQ(editor.PlatformTag(), "n");
}

}  // namespace
}  // namespace BaseFrame
