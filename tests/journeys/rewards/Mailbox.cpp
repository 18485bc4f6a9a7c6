/*
 * Sends mails through server commands, claims them in the mailbox page and checks what the player
 * is told, what is paid and what stays in the mail. Most journeys start on the home page, open the
 * list, claim, answer the popups in their order and go back home, since the mailbox button is
 * pressed there. The expected texts are built from the same tables and localized terms that the
 * game uses, so they hold in whatever language is running. Clock moves are worked out from a
 * mail's own expiry, which is read from the mail view model.
 */
#include "MasterData/AccountTables.h"
#include "MasterData/CookingTables.h"
#include "MasterData/SupporterTables.h"
#include "engine/audio/Audio.h"
#include "engine/core/Format.h"
#include "engine/inject/Inject.h"
#include "kit/LocalizeHelper.h"
#include "net/packet/records/MailPackets.h"
#include "online/NetworkService.h"
#include "state/PlayerViewModel.h"
#include "state/cooking/CookingViewModel.h"
#include "state/mail/MailViewModel.h"
#include "tests/support/game/Journey.h"

namespace Testing {
namespace {

using namespace Lurewick;
using Engine::TimeSpan;
using LocalizeHelper::FromName;
using LocalizeHelper::FromSystemMessage;
using LocalizeHelper::FromUI;
using ::testing::HasSubstr;

/// A mail tab's label, as "Currency (3)" in English.
std::string TabLabel(const char* term, int count) { return FromUI(term) + Engine::Format("({0})", count); }
std::string CurrencyTab(int count) { return TabLabel("SUI000211", count); }
std::string ItemsTab(int count) { return TabLabel("SUI000212", count); }
std::string ItemName(int consumable) {
    return FromName(MasterData::Consumable::Manager.GetItemByIndex(consumable)->NameTerm);
}
/// The supporter whom a friendship item is for.
std::string SupporterName(int consumable) {
    // The second value of such an item is its supporter's type as a number, hence the comparison
    // through ToInt.
    const int type = MasterData::Consumable::Manager.GetItemByIndex(consumable)->Value.at(1);
    return FromName(MasterData::Supporter::Manager
                        .First([&](const MasterData::Supporter* row) { return Engine::ToInt(row->Type) == type; })
                        ->NameTerm);
}
/// The message up to that parameter, with those before it filled in.
template <class... Args>
std::string Before(const char* term, std::string_view parameter, const Args&... args) {
    // For "{0} gave {1} {2} points" and "{2}" this leaves "{0} gave {1} ", to be filled by two
    // arguments. It lets a test wait for a message without knowing the amount at its end. If the
    // parameter is not in the message, the whole pattern is kept.
    const std::string pattern = FromSystemMessage(term);
    return Engine::Format(pattern.substr(0, pattern.find(parameter)), args...);
}

class Mailbox : public Journey {
protected:
    // The last number is the amount: two of these mails pay 1400 gold.
    static constexpr const char* Gold = "send_post,Currency,10100002,700";
    static constexpr const char* Pearls = "send_post,Currency,10100003,9";
    static constexpr const char* Energy = "send_post,Currency,10100005,5";

    void Open() {
        player.Tap("mailBoxButton");
        player.WaitForView("mailbox_page");
    }

    // Must be called from the home page, and stops right after the claim, so the caller answers
    // whatever opens. It presses the first button of the items tab and so counts on the new mail
    // standing first, even when an earlier one was kept.
    void ReceiveItem(const std::string& item) {
        server.Prepare({"send_post," + item});
        Open();
        player.Tap("tabToggles[1]");
        player.Tap("receiveBtn[0]");
    }

    // Closes one popup only. A claim that asks a question first needs its own tap on okButton
    // before this.
    void ConfirmAndLeave() {
        player.Tap("okButton");
        player.WaitForView("mailbox_page");
        player.Wait(0.6f);
        player.Back();
    }
};

TEST_F(Mailbox, SortsIntoTabsAndStaysSeenAfterARestart) {
    player.StartAt(Page::Home, {Gold, Pearls, Energy, "send_post,Gear,10500411,1"});
    Open();
    player.Wait(1);
    player.Screenshot("mailbox_page_full");
    EXPECT_EQ(player.Text("tabToggles[0]"), CurrencyTab(3));
    EXPECT_EQ(player.Text("tabToggles[1]"), ItemsTab(1));
    // The list holds the chosen tab's mails only: the three currencies are new here, and the gear
    // waits behind the second tab.
    EXPECT_EQ(player.FindAll("mailList/newIconObj").size(), 3u);
    // The tabs not yet looked at carry their notice, until they are chosen.
    EXPECT_FALSE(player.Sees("tabToggles[0]/noticeObjs"));
    EXPECT_TRUE(player.Sees("tabToggles[1]/noticeObjs"));
    EXPECT_TRUE(player.Sees("tabToggles[2]/noticeObjs"));
    player.Tap("tabToggles[2]");
    player.WaitUntilGone("tabToggles[2]/noticeObjs");
    EXPECT_TRUE(player.Sees("tabToggles[1]/noticeObjs"));
    player.Tap("tabToggles[0]");

    player.Restart();
    Open();
    // Opening the list was enough to make the currencies seen, and that holds after the restart.
    // The items tab was never chosen, so its mail is still new.
    EXPECT_FALSE(player.Sees("mailList/newIconObj"));
    EXPECT_TRUE(player.Sees("tabToggles[1]/newIconObj"));
    player.Tap("tabToggles[1]");
    player.WaitFor("mailList/newIconObj");
    EXPECT_FALSE(player.Sees("allReceiveBtn"));
}

TEST_F(Mailbox, ReceivingAllLeavesEnergyAndShowsOnlyWhatWasReceived) {
    player.StartAt(Page::Home, {Pearls});
    Open();
    const Engine::DateTime expiry =
        Engine::Resolve<MailViewModel>().GetMail(MailCategory::Currency).at(0)->RemainExpireTime;
    player.Wait(0.6f);
    player.Back();
    // Half a day before the pearls expire. The whole days that the list shows are their whole life when the game's
    // clock stands a moment behind the server's, and a move by those would end them before the list opens again.
    player.AdvanceClock(expiry - NetworkService::Now() - TimeSpan::FromHours(12));
    // Sent after the clock has moved, so these mails do not share the pearls' near end. With the
    // pearls they make the four counted below.
    server.Prepare({"attended", Gold, Gold, Energy});
    player.Restart();
    Open();
    EXPECT_EQ(player.Text("tabToggles[0]"), CurrencyTab(4));

    // The pearls expire while the list is open.
    server.AdvanceClock(TimeSpan::FromDays(1));
    // The pearls had about 12 hours left and the server has moved on by 24, so the claim goes out
    // for a list that still shows a mail already expired.
    player.Tap("allReceiveBtn");
    // The popup's sound comes as it begins to show, not after it has popped up.
    ASSERT_TRUE(player.CatchFadingIn("receive_reward_popup"));
    EXPECT_TRUE(Engine::Audio::IsPlaying("fx_btn_receive"));
    player.WaitForView("receive_reward_popup");
    // Twice 700 gold and nothing else: the text is compared whole, so pearls or energy in the
    // popup would fail here.
    EXPECT_EQ(player.Text("receive_reward_popup/loopScrollRect"), "1400 " + FromName("SNA_CURRENCY_GOLD"));
    player.Tap("okButton");
    // Of four mails the two of gold are paid and the pearls are gone, which leaves the energy. It
    // takes a second press of the same button to empty the tab.
    player.WaitFor("tabToggles[0]/" + Quoted(CurrencyTab(1)));
    player.Tap("allReceiveBtn");
    player.Tap("okButton");
    player.WaitFor("emptyNoticeObj");
    EXPECT_FALSE(player.Sees("allReceiveBtn"));
}

// A mail tells its time left in whole days over a day, in hours over an hour, in minutes over a minute, and within
// the last minute that it is about to go.
TEST_F(Mailbox, TheTimeLeftCountsDownInItsLargestUnit) {
    player.StartAt(Page::Home, {Gold});
    Open();
    const Engine::DateTime expiry =
        Engine::Resolve<MailViewModel>().GetMail(MailCategory::Currency).at(0)->RemainExpireTime;
    player.Wait(0.6f);
    player.Back();
    const auto in = [](const char* term, int count) { return Engine::Format(FromUI(term), count); };
    // The cases run from the longest time to the shortest because the clock is only moved forward.
    // Each count is cut down to whole units: 77 hours are 3 days, 23.5 hours are 23, and 90
    // seconds are 1 minute.
    const std::pair<TimeSpan, std::string> cases[] = {
        {TimeSpan::FromHours(3 * 24 + 5), in("SUI000215", 3)}, {TimeSpan::FromHours(25), in("SUI000215", 1)},
        {TimeSpan::FromHours(23.5), in("SUI000216", 23)},      {TimeSpan::FromMinutes(150), in("SUI000216", 2)},
        {TimeSpan::FromMinutes(59.5), in("SUI000217", 59)},    {TimeSpan::FromSeconds(90), in("SUI000217", 1)},
        {TimeSpan::FromSeconds(30), FromUI("SUI000218")},
    };
    for (const auto& [left, shown] : cases) {
        player.WaitForView("home_page");
        // The step is worked out anew from the present time, so the seconds spent in earlier
        // rounds do not add up. From 77 hours left to 25 it is a little under 52 hours.
        player.AdvanceClock(expiry - NetworkService::Now() - left);
        Open();
        EXPECT_EQ(player.Text("remainExpireTimeText"), shown) << left.TotalSeconds() << " s left";
        player.Wait(0.6f);
        player.Back();
    }
}

TEST_F(Mailbox, AKindOfMailThatTheTablesDoNotKnowShowsNeitherRewardNorExpiry) {
    // The added field gives the pearls' mail a kind without a table row. It still counts in the
    // tab's label, but only the gold shows a reward and a time.
    player.StartAt(Page::Home, {Gold, std::string(Pearls) + ",None"});
    Open();
    player.Wait(1);
    EXPECT_EQ(player.Text("tabToggles[0]"), CurrencyTab(2));
    EXPECT_EQ(player.FindAll("mailList/rewardItemCell").size(), 1u);
    EXPECT_EQ(player.FindAll("mailList/remainExpireTimeText").size(), 1u);
}

TEST_F(Mailbox, ARefusedClaimShowsNoReward) {
    player.StartAt(Page::Home, {Gold});
    Open();
    server.RefuseNext(Packet::PostRewardPacket::Id, Engine::ToInt(Packet::SERVER_ERROR::CAN_NOT_POST_REWARD));
    player.Tap("receiveBtn");
    // A refusal brings no popup to wait for, so a fixed second gives the answer time to arrive.
    // The second tap then proves that the mail is still there to be claimed.
    player.Wait(1);
    EXPECT_EQ(player.TopView(), "mailbox_page");
    player.Tap("receiveBtn");
    player.WaitForView("receive_reward_popup");
}

TEST_F(Mailbox, EachKindOfItemTakesItsOwnRoad) {
    player.StartAt(Page::Home, {"supporter,Mc4,1"});

    ReceiveItem("Consumable,10600203,1");
    player.WaitFor("receive_reward_popup/equipmentIcon");
    ConfirmAndLeave();

    constexpr int FriendshipGift = 10601004;
    // A gift asks before it is used, so there are two messages: the question, then the result,
    // matched up to its amount.
    ReceiveItem("Consumable,10601004,1");
    player.WaitFor(Quoted(Engine::Format(FromSystemMessage("SSQ000032"), ItemName(FriendshipGift))));
    player.Tap("okButton");
    player.WaitFor(Quoted(Before("SSC000058", "{2}", ItemName(FriendshipGift), SupporterName(FriendshipGift))));
    ConfirmAndLeave();

    ReceiveItem("Consumable,10600101,99");
    player.WaitForView("receive_reward_popup");
    ConfirmAndLeave();
    // After 99 of this item have been taken, one more is answered with a message and stays in the
    // mail, which is why the tab then reads (1).
    ReceiveItem("Consumable,10600101,1");
    player.WaitFor(Quoted(Engine::Format(FromSystemMessage("SSE000035"), ItemName(10600101))));
    player.Tap("okButton");
    EXPECT_THAT(player.Text("tabToggles[1]"), HasSubstr("(1)"));
    player.WaitForView("mailbox_page");
    player.Wait(0.6f);
    player.Back();

    ReceiveItem("Consumable,10601108,1");
    player.Tap("okButton");
    player.WaitFor(Quoted(Engine::Format(FromSystemMessage("SSE000033"), SupporterName(10601108))));
}

TEST_F(Mailbox, AFriendshipThatCannotGrowIsRefundedInPearls) {
    player.StartAt(Page::Home, {"supporter,Mc4,1", "supporter_exp,Mc4,100000000"});
    const auto pearls = [] {
        return Engine::Resolve<PlayerViewModel>().GetCurrencyAmount(MasterData::CurrencyType::WhitePearl);
    };
    // Read before the claim, so the check at the end rests on the 30 refunded pearls and not on
    // what a new player owns.
    const int before = pearls();
    constexpr int FriendshipGift = 10601004;
    ReceiveItem("Consumable,10601004,1");
    player.WaitFor(Quoted(Engine::Format(FromSystemMessage("SSQ000032"), ItemName(FriendshipGift))));
    // The first OK answers the question, the second closes the notice of the refund, and only then
    // does the reward popup open.
    player.Tap("okButton");
    player.WaitFor(Quoted(Engine::Format(FromSystemMessage("SSC000076"), FromName("SNA_CURRENCY_WHITE_PEARL"), 30)));
    player.Tap("okButton");
    player.WaitForView("receive_reward_popup");
    EXPECT_EQ(player.Text("receive_reward_popup/titleLabel"), FromUI("SUI000134"));
    EXPECT_THAT(player.Text("receive_reward_popup/loopScrollRect"), HasSubstr(FromName("SNA_CURRENCY_WHITE_PEARL")));
    EXPECT_EQ(pearls(), before + 30);
}

// Notes are only for a recipe that has been learned: one that could be learned, or could not yet, keeps its notes in
// the mail and is told so before anything is sent; a learned one takes the experience.
TEST_F(Mailbox, RecipeNotesWaitUntilTheRecipeIsLearned) {
    // The main character is owned, so that its dish may be learned; nobody holds the mackerel stew's.
    constexpr int GrilledRockfish = 10800001, MackerelStew = 10800003;
    player.StartAt(Page::Home);
    auto& kitchen = Engine::Resolve<CookingViewModel>();
    // Both starting states are asserted, because the two refusals below would mean nothing if
    // either recipe were already learned.
    ASSERT_EQ(kitchen.GetRecipe(GrilledRockfish)->State, RecipeState::Unlockable);
    ASSERT_EQ(kitchen.GetRecipe(MackerelStew)->State, RecipeState::Lock);
    const auto notesFor = [](int recipe) {
        // In a row of notes the first value is the experience it gives and the second the recipe
        // it belongs to.
        return MasterData::Consumable::Manager.First([&](const MasterData::Consumable* row) {
            return row->Type == MasterData::ConsumableType::Essence && row->Value.at(1) == recipe;
        });
    };
    const auto nameOf = [](int recipe) {
        return FromName(MasterData::FoodRecipe::Manager.GetItemByIndex(recipe)->NameTerm);
    };
    const auto waitForMessage = [&](const std::string& words) {
        // The question and its answer come in the same popup, so waiting for the view alone could
        // be met by the message before. The words have to match as well.
        player.WaitUntil(
            [&] { return player.Sees("message_popup") && player.Text("message_popup/explainLabel") == words; }, words);
    };
    // Ends once the question is confirmed; the message that follows depends on the recipe's state
    // and is left to the caller.
    const auto claimNotes = [&](int recipe) {
        ReceiveItem(fmt::format("Consumable,{},1", notesFor(recipe)->Index));
        waitForMessage(Engine::Format(FromSystemMessage("SSQ000032"), FromName(notesFor(recipe)->NameTerm)));
        player.Tap("okButton");
    };

    int kept = 0;
    for (const int recipe : {GrilledRockfish, MackerelStew}) {
        SCOPED_TRACE(recipe);
        claimNotes(recipe);
        waitForMessage(Engine::Format(FromSystemMessage("SSE000073"), nameOf(recipe)));
        player.Wait(0.5f);
        player.Screenshot(fmt::format("message_popup_notes_not_learned_{}", recipe));
        player.Tap("okButton");
        player.WaitForView("mailbox_page");
        // Refused notes pile up in the tab: (1) after the first recipe, (2) after the second.
        EXPECT_THAT(player.Text("tabToggles[1]"), HasSubstr(fmt::format("({})", ++kept)));
        EXPECT_EQ(kitchen.GetRecipe(recipe)->Exp, 0);
        player.Wait(0.6f);
        player.Back();
        player.WaitForView("home_page");
    }

    // The recipe is granted on the server, and the restart lets the game load it before the notes
    // are claimed again.
    server.Prepare({"recipe,10800001,0"});
    player.Restart();
    claimNotes(GrilledRockfish);
    const MasterData::Consumable* notes = notesFor(GrilledRockfish);
    waitForMessage(Engine::Format(FromSystemMessage("SSC000079"), FromName(notes->NameTerm), nameOf(GrilledRockfish),
                                  notes->Value.at(0)));
    // Resolved again instead of using the reference from before the restart, which belongs to the
    // earlier run. Experience started at 0, so it must now equal the notes' first value exactly.
    EXPECT_EQ(Engine::Resolve<CookingViewModel>().GetRecipe(GrilledRockfish)->Exp, notes->Value.at(0));
}

}  // namespace
}  // namespace Testing
