#include "engine/ui/RectTransform.h"
#include "net/packet/records/AccountPackets.h"
#include "net/packet/records/FriendPackets.h"
#include "state/PlayerViewModel.h"
#include "state/friends/FriendViewModel.h"
#include "tests/journeys/social/SocialJourney.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace Lurewick;

class Friends : public SocialJourney {
protected:
    void SignIn(const std::string& name, GamePlayer::Commands commands = {}) {
        player.SignInAs(name, std::move(commands));
        SettleLate();
    }
    void LogOut() {
        player.Tap("menuButton");
        player.Tap("settingButton");
        player.Tap("accountTab");
        player.Tap("logoutButton");
        player.WaitForView("platform_login_popup");
    }
    void OpenTab(const std::string& tab) {
        player.Tap(tab);
        player.Wait(0.6f);
    }
    /// The card of a friend, brought wholly into sight as a player would: the wheel stops as soon as the name shows,
    /// and a swipe brings in the rest. The list keeps cards only for the friends in sight, so a card's index is its
    /// place among those, not the friend's place in the list.
    std::string CardOf(const std::string& name) {
        const std::string list = "friendListSheet/friendScroll";
        constexpr float Swipe = 160;
        constexpr int MostSwipes = 4;
        player.ScrollTo(list, "'" + name + "'");
        for (int swipes = 0;; ++swipes) {
            std::string card;
            for (int index = 0; card.empty() && player.Sees(list + "/cell[" + std::to_string(index) + "]"); ++index) {
                const std::string cell = list + "/cell[" + std::to_string(index) + "]";
                if (player.Sees(cell + "/'" + name + "'")) card = cell;
            }
            if (card.empty()) ADD_FAILURE() << name << " has no card in sight";
            if (card.empty() || swipes == MostSwipes) return card;
            const Rect shown = RectTransform::Of(player.Find(list))->ScreenRect();
            const Rect box = RectTransform::Of(player.Find(card))->ScreenRect();
            if (box.x >= shown.x && box.Right() <= shown.Right()) return card;
            player.Drag(list, {box.Center().x > shown.Center().x ? -Swipe : Swipe, 0});
            player.Wait(1.5f);
        }
    }
    static FriendViewModel& Circle() { return Resolve<FriendViewModel>(); }
    static int64_t Me() { return Resolve<PlayerViewModel>().UserSerialNumber; }
};

TEST_F(Friends, TwoAnglersBefriendEachOtherGiveAGiftAndPartWithinTheDaysDeletions) {
    player.Launch();
    SignIn("Marlin");
    const int64_t marlin = Me();
    LogOut();
    SignIn("Wrasse");

    // Wrasse finds Marlin by name and asks.
    OpenFriends();
    OpenTab("friendAddTab");
    player.Type("nickNameInputField", "marlin");
    player.Tap("searchButton");
    player.WaitFor("friendAddSheet/'Marlin'");
    EXPECT_TRUE(player.Sees("searchCloseButton"));
    player.Screenshot("friend_page_search");
    player.Tap("friendAddSheet/actionButton");
    player.WaitForView("friend_request_popup");
    player.Screenshot("friend_request_popup");
    Confirm("friend_request_popup");
    player.WaitFor(Quoted(Said("SSC000042", "Marlin")));
    EXPECT_FALSE(player.CanTap("friendAddSheet/actionButton")) << "nobody is asked twice";
    OpenTab("friendRequestTab");
    player.WaitFor("friendRequestSheet/'Marlin'");
    BackTo("home_page");
    LogOut();

    // Marlin answers, and sends the new friend a gift box.
    SignIn("Marlin");
    ASSERT_EQ(Me(), marlin) << "the same platform account";
    server.Prepare({"currency,FriendshipGiftBox,1", "friends,5,0"});
    OpenFriends();
    EXPECT_TRUE(player.Sees("responseNoticeObj"));
    OpenTab("friendResponseTab");
    player.WaitFor("friendResponseSheet/'Wrasse'");
    player.Tap("friendResponseSheet/actionButton");
    Confirm("friend_request_popup");
    player.WaitFor(Quoted(Said("SSC000047", "Wrasse")));
    OpenTab("friendListTab");
    EXPECT_EQ(player.Text("friendRatioText"), "6/30");
    // The gift boxes' own display tells what they are, as the status bar's displays do.
    player.Tap("giftBoxStatusElement/plusButton");
    const std::string giftBoxName = "[" + LocalizeHelper::FromName("SNA_CURRENCY_FRIENDSHIP_GIFT_BOX") + "]";
    EXPECT_TRUE(player.SeesText(giftBoxName));
    player.Wait(0.5f);
    player.Screenshot("friend_page_gift_box_info");
    player.Wait(3);
    EXPECT_FALSE(player.SeesText(giftBoxName));
    const std::string wrasseCell = CardOf("Wrasse");
    player.Tap(wrasseCell + "/actionButton");
    player.WaitForView("friend_gift_box_popup");
    player.Screenshot("friend_gift_box_popup");
    Confirm("friend_gift_box_popup");
    player.WaitFor(Quoted(Said("SSC000041", "Wrasse")));
    EXPECT_FALSE(player.CanTap(wrasseCell + "/actionButton")) << "no gift box is left, and Wrasse has one for today";

    // Wrasse goes first, then four more; the sixth stays without a question.
    player.Tap(wrasseCell + "/deleteButton");
    for (int deleted = 0; deleted < FriendViewModel::MaxDeletionsPerDay; ++deleted) {
        if (deleted > 0) player.Tap("friendListSheet/deleteButton[0]");
        if (deleted == 0) {
            player.WaitForView("friend_request_popup");
            player.Screenshot("friend_remove_popup");
        }
        Confirm("friend_request_popup");
        WaitForMessageAboutAnyone("SSC000039");
        player.WaitUntil([&] { return std::ssize(Circle().GetFriendList(FriendSortType::Level)) == 5 - deleted; },
                         "the friend to leave the list");
        player.Wait(2.5f);
    }
    EXPECT_EQ(player.Text("friendRatioText"), "1/30");
    player.Tap("friendListSheet/deleteButton[0]");
    player.WaitFor(Quoted(Said("SSC000040")));
    EXPECT_EQ(player.TopView(), "friend_page");
    EXPECT_EQ(player.Text("friendRatioText"), "1/30");
    BackTo("home_page");
    LogOut();

    // For Wrasse, Marlin is gone too.
    SignIn("Wrasse");
    OpenFriends();
    EXPECT_FALSE(Circle().IsFriend(marlin));
    EXPECT_FALSE(player.Sees("friendListSheet/'Marlin'"));
}

TEST_F(Friends, ASearchAnsweredWithNobodyForgetsTheLastHit) {
    StartAtHome();
    OpenFriends();
    OpenTab("friendAddTab");
    const std::string stranger = Circle().GetRecommendFriendList(FriendSortType::Level).at(0)->UserName;
    player.Type("nickNameInputField", stranger);
    player.Tap("searchButton");
    player.WaitFor("searchCloseButton");
    ASSERT_EQ(Circle().GetSearchFriendList().at(0)->UserName, stranger);

    const auto answer = Circle().RequestFriendSearch("");
    player.WaitUntil([&] { return answer.HasBody(); }, "the answer to an empty search");
    ASSERT_TRUE(answer.IsSuccess());
    EXPECT_EQ(Circle().GetSearchFriendList().at(0), nullptr);
}

TEST_F(Friends, AFullListTakesNobodyMoreUntilAFriendLeaves) {
    StartAtHome({"friends,30,1"});
    OpenFriends();
    EXPECT_EQ(player.Text("friendRatioText"), "30/30");

    // Thirty friends: an answer to a request is not even sent, and a request of one's own neither.
    OpenTab("friendResponseTab");
    server.TakeRequests();
    player.Tap("friendResponseSheet/actionButton");
    Confirm("friend_request_popup");
    ExpectHeadline(Said("SSC000046"));
    EXPECT_TRUE(player.CanTap("friendResponseSheet/actionButton"));
    OpenTab("friendAddTab");
    player.Tap("friendAddSheet/actionButton[0]");
    ExpectHeadline(Said("SSC000043"));
    EXPECT_FALSE(player.Sees("friend_request_popup"));
    const auto requests = server.TakeRequests();
    EXPECT_EQ(std::ranges::count(requests, Packet::FriendResponsePacket::Id), 0);
    EXPECT_EQ(std::ranges::count(requests, Packet::FriendRequestPacket::Id), 0);

    // With twenty-nine the request is taken.
    OpenTab("friendListTab");
    player.Tap("friendListSheet/deleteButton[0]");
    Confirm("friend_request_popup");
    WaitForMessageAboutAnyone("SSC000039");
    EXPECT_EQ(player.Text("friendRatioText"), "29/30");
    OpenTab("friendResponseTab");
    player.Tap("friendResponseSheet/actionButton");
    Confirm("friend_request_popup");
    WaitForMessageAboutAnyone("SSC000047");
    EXPECT_EQ(player.Text("friendRatioText"), "30/30");
}

TEST_F(Friends, ARefusalClearsTheReceivedSheetsDotAndTheTabsDotGoesWithTheNextVisit) {
    StartAtHome({"friends,0,1"});
    OpenFriends();
    EXPECT_TRUE(player.Sees("responseNoticeObj"));
    OpenTab("friendResponseTab");
    EXPECT_TRUE(player.Sees("friendResponseSheet/noticeObj"));
    player.Tap("friendResponseSheet/deleteButton");
    Confirm("friend_request_popup");
    WaitForMessageAboutAnyone("SSC000048");
    // The sheet draws its dot with its list; the tab's dot is drawn with the friend list, which a refusal leaves alone.
    EXPECT_FALSE(player.Sees("friendResponseSheet/noticeObj"));
    EXPECT_TRUE(player.Sees("responseNoticeObj"));
    BackTo("home_page");
    OpenFriends();
    EXPECT_FALSE(player.Sees("responseNoticeObj"));
}

TEST_F(Friends, RecommendationsAreAskedForAtMostEveryFiveMinutesWhileSomeAreLeft) {
    StartAtHome();
    const auto searches = [this] {
        return std::ranges::count(server.TakeRequests(), Packet::FriendRandomSearchPacket::Id);
    };
    const auto visit = [&] {
        OpenFriends();
        player.Wait(1);
        BackTo("home_page");
        return searches();
    };
    searches();
    EXPECT_EQ(visit(), 1);
    EXPECT_EQ(visit(), 0) << "a minute later the same players are offered";
    player.AdvanceClock(TimeSpan::FromSeconds(301));
    EXPECT_EQ(visit(), 1);

    // Once every offered player has been dropped, new ones are asked for at once.
    OpenFriends();
    OpenTab("friendAddTab");
    for (const auto& offered : Circle().GetRecommendFriendList(FriendSortType::Level))
        Circle().DeleteRecommendFriend(offered);
    BackTo("home_page");
    searches();
    EXPECT_EQ(visit(), 1);
}

TEST_F(Friends, AMissionThatHasRunOutOnlyOnTheDeviceIsAskedForOnce) {
    StartAtHome();
    // The device's clock runs a week and more ahead of the server's, which still gives the same expiry.
    WallClock::Advance(TimeSpan::FromDays(8));
    server.TakeRequests();
    OpenFriends();
    player.Wait(3);
    const auto requests = server.TakeRequests();
    EXPECT_EQ(std::ranges::count(requests, Packet::FriendDataPacket::Id), 2) << "the page's own, and one refresh";
    EXPECT_EQ(player.Text("leftTimeText"), "0" + LocalizeHelper::FromUI("SUI000024"));
}

}  // namespace
}  // namespace Testing
