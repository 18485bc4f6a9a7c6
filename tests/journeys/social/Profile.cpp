/*
 * Plays through profiles, the own one, a friend's and a stranger's, and what opens from them:
 * guest book, gift box, rename and photo view. The tests tap as a player would and compare the
 * labels with the view models, whose contents change when the server answers. Prepare adds entries
 * behind the game's back, so the guest book is closed before it and opened again to fetch them.
 * RefuseNext must come before the tap that sends the packet, and the checks after it show that the
 * game keeps what it had.
 */
#include <set>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/packet/records/AccountPackets.h"
#include "net/packet/records/FriendPackets.h"
#include "net/packet/records/GuestBookPackets.h"
#include "state/PlayerViewModel.h"
#include "state/friends/FriendViewModel.h"
#include "state/guestbook/GuestBookViewModel.h"
#include "tests/journeys/social/SocialJourney.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace Lurewick;
using ::testing::MatchesRegex;

class Profile : public SocialJourney {
protected:
    static GuestBookViewModel& Book() { return Resolve<GuestBookViewModel>(); }
    static PlayerViewModel& Me() { return Resolve<PlayerViewModel>(); }

    void OpenGuestBook() {
        player.Tap("guestBookBtn");
        player.WaitForView("guest_book_popup");
        player.Wait(0.6f);
    }
    // Waits until the number label shows the expected page. The button must lead to a page other
    // than the one shown, or the wait is met at once and the entries read afterwards may be old.
    void Page(const std::string& button, int expected) {
        player.Tap(button);
        player.WaitUntil([&] { return player.Text("pageCntText") == std::to_string(expected); },
                         "page " + std::to_string(expected));
        player.Wait(0.3f);
    }
    /// The serial numbers of the entries on the page shown.
    static std::vector<int64_t> Shown() {
        // Copies the serial numbers out, so a page can still be compared after the view model has
        // moved on to another one.
        std::vector<int64_t> serials;
        for (const GuestBookModel& entry : Book().GetGuestBookList()) serials.push_back(entry.GuestbookSn);
        return serials;
    }
    // Takes the first card in the friend list, so the account must have at least one friend.
    void OpenAFriendsProfile() {
        OpenFriends();
        player.Tap("friendListSheet/userDetailButton[0]");
        player.WaitForView("user_information_page");
        player.Wait(0.6f);
    }
};

TEST_F(Profile, AFortyEntryGuestBookPagesBothWays) {
    StartAtHome();
    OpenOwnProfile();
    EXPECT_TRUE(player.Sees("guestBookNoticeObj")) << "the cast has written in the book";
    OpenGuestBook();
    // The number of entries already there is read, not assumed, and the rest is filled up: with 3
    // present, 37 are added. More than 40 would make the addition negative, hence the ASSERT.
    const int present = Book().TotalGuestBookCount;
    ASSERT_LE(present, 40);
    BackTo("user_information_page");
    // Leaves the detail tab open beneath the book, so that the missing attackLabel at the end
    // shows that a writer's profile starts on the summary.
    player.Tap("detailTab");
    server.Prepare({"guest_book_entries," + std::to_string(40 - present)});
    OpenGuestBook();
    player.Screenshot("guest_book_own_page1");
    EXPECT_EQ(player.Text("pageCntText"), "1");
    EXPECT_FALSE(player.CanTap("prevPageBtn"));
    EXPECT_FALSE(player.CanTap("firstPageBtn"));
    EXPECT_EQ(player.FindAll("verticalScrollRect/removeBtnObj").size(),
              player.FindAll("verticalScrollRect/contentsText").size())
        << "the owner may delete every entry";

    std::set<int64_t> seen;
    // Holds page 1 from the start, so page n is found at pages[n - 1]: going back to page 4 is
    // compared with pages[3].
    std::vector<std::vector<int64_t>> pages{Shown()};
    for (int page = 2; page <= 5; ++page) {
        Page("nextPageBtn", page);
        pages.push_back(Shown());
    }
    EXPECT_FALSE(player.CanTap("nextPageBtn"));
    EXPECT_FALSE(player.CanTap("lastPageBtn"));
    // Eight entries on each of five pages make 40, and 40 different serial numbers in the set mean
    // that no entry is shown twice and none is skipped.
    for (const auto& page : pages) {
        EXPECT_EQ(page.size(), 8u);
        seen.insert(page.begin(), page.end());
    }
    EXPECT_EQ(seen.size(), 40u) << "five pages of different entries";

    Page("prevPageBtn", 4);
    EXPECT_EQ(Shown(), pages[3]);
    Page("prevPageBtn", 3);
    Page("prevPageBtn", 2);
    EXPECT_EQ(Shown(), pages[1]);
    Page("firstPageBtn", 1);
    EXPECT_EQ(Shown(), pages[0]);
    Page("lastPageBtn", 5);
    EXPECT_EQ(Shown(), pages[4]);

    // A writer's row shows the writer on the page below, which closes the book, on the summary whatever tab was open.
    player.Tap("verticalScrollRect/infoDetailBtn[0]");
    player.WaitForView("user_information_page");
    // The book is closed by now, but its view model still holds the last page, whose entry 0
    // belongs to the tapped row.
    EXPECT_EQ(player.Text("nameLabel"), Book().GetGuestBookList().at(0).UserName);
    EXPECT_FALSE(player.Sees("attackLabel"));
    EXPECT_FALSE(player.Sees("avatarTab"));
}

TEST_F(Profile, TheLastPageHoldsWhatIsLeftOverAndADeletedEntryLeavesTheCounts) {
    StartAtHome();
    OpenOwnProfile();
    OpenGuestBook();
    // Filled up to 17 entries, which at eight a page gives 8 + 8 + 1, a last page with a single
    // entry.
    const int present = Book().TotalGuestBookCount;
    ASSERT_LE(present, 17);
    BackTo("user_information_page");
    server.Prepare({"guest_book_entries," + std::to_string(17 - present)});
    OpenGuestBook();

    Page("lastPageBtn", 3);
    EXPECT_EQ(Shown().size(), 1u) << "the seventeenth entry alone";
    EXPECT_FALSE(player.CanTap("nextPageBtn"));
    const std::vector<int64_t> last = Shown();
    Page("prevPageBtn", 2);
    const std::vector<int64_t> second = Shown();
    ASSERT_EQ(second.size(), 8u);
    // The last page must not be padded with entries from the page before it.
    EXPECT_EQ(std::ranges::count(second, last.front()), 0);

    // Noted before the deletion, because deleting an entry must not change the count of entries
    // written.
    const int writes = Book().WriteCnt;
    player.Tap("verticalScrollRect/removeBtnObj[0]");
    player.WaitForView("message_popup");
    player.Tap("okButton");
    ExpectHeadline(Said("SSC000056"));
    // The row is taken out of the page on show and nothing is fetched: the seven others keep their
    // order, and the entry on page 3 does not move up.
    EXPECT_EQ(Shown(), std::vector(second.begin() + 1, second.end()));
    EXPECT_EQ(Book().TotalGuestBookCount, 17) << "until the next page is fetched";
    EXPECT_EQ(Book().WriteCnt, writes);
    EXPECT_EQ(player.Text("pageCntText"), "2");

    // A page that cannot be fetched leaves the one shown, and its number.
    server.RefuseNext(Packet::GuestBookDataPacket::Id, ToInt(Packet::SERVER_ERROR::NOT_FIND_SYSTEMDATA_ITEM));
    player.Tap("nextPageBtn");
    // Nothing is expected to change, so there is no event to wait for and a fixed pause stands in.
    player.Wait(1.5f);
    EXPECT_EQ(player.Text("pageCntText"), "2");
    EXPECT_EQ(Shown(), std::vector(second.begin() + 1, second.end()));
    // The button stays usable, so the player can try the page again.
    EXPECT_TRUE(player.CanTap("nextPageBtn"));

    // Sixteen left and four more: twenty, of which the third page holds four.
    BackTo("user_information_page");
    server.Prepare({"guest_book_entries,4"});
    OpenGuestBook();
    // Opening the book again brings the true count: 17 - 1 deleted + 4 new = 20, or 8 + 8 + 4.
    EXPECT_EQ(Book().TotalGuestBookCount, 20);
    Page("lastPageBtn", 3);
    EXPECT_EQ(Shown().size(), 4u);
}

TEST_F(Profile, AnotherAnglersBookTakesAnEntryButNoForbiddenWordAndNoLongOne) {
    StartAtHome();
    OpenAFriendsProfile();
    const std::string owner = player.Text("nameLabel");
    OpenGuestBook();
    player.Screenshot("guest_book_another");
    // The total and the remaining allowance are noted before the three attempts: the first must
    // leave the total alone, and the accepted entry must change both.
    const int total = Book().TotalGuestBookCount;
    const std::string left = player.Text("writableCntText");

    player.Type("inputField", "Want free pearls? Ask me");
    player.Tap("contentsWriteBtn");
    player.WaitFor(Quoted(Said("SSE000016")));
    EXPECT_EQ(Book().TotalGuestBookCount, total);

    // Sixty-one characters are already too many. This refusal comes as a popup, which has to be
    // closed before the book can be used again.
    player.Type("inputField", std::string(61, 'a'));
    player.Tap("contentsWriteBtn");
    player.WaitForView("message_popup");
    EXPECT_TRUE(player.SeesText(Said("GUESTBOOK_TOO_LONG")));
    player.Tap("okButton");
    player.WaitForView("guest_book_popup");

    player.Type("inputField", "<b>Tight lines!</b>");
    player.Tap("contentsWriteBtn");
    // The total grows by exactly one over all three attempts, so it also shows that neither
    // rejected text was stored. The tags are then looked for in the row as typed, since an entry
    // must not be read as markup.
    player.WaitUntil([&] { return Book().TotalGuestBookCount == total + 1; }, "the entry to be written");
    player.WaitFor("verticalScrollRect/'<b>Tight lines!</b>'");
    EXPECT_EQ(player.Text("inputField"), "");
    EXPECT_NE(player.Text("writableCntText"), left);
    EXPECT_EQ(player.FindAll("verticalScrollRect/removeBtnObj").size(), 1u) << "only the own entry may go";
    // The own name is blue, a friend's green and anyone else's black, each on a chip it can be read on; the write
    // button bears the mission tint.
    const auto& entries = Book().GetGuestBookList();
    // Rows are matched to entries by the writer's name, and the ASSERT keeps a name without an
    // entry from being dereferenced as end().
    for (const GameObject* name : player.FindAll("verticalScrollRect/userId")) {
        const auto& text = *name->GetComponent<Text>();
        const auto entry = std::ranges::find(entries, text.GetText(), &GuestBookModel::UserName);
        ASSERT_NE(entry, entries.end()) << text.GetText();
        const Color blue{0, 0, 1, 1}, green{0, 1, 0, 1}, black{0, 0, 0, 1};
        // The own name is decided first, so IsFriend is asked only about others and the three
        // colours exclude one another.
        const bool mine = entry->UserSn == Me().UserSerialNumber;
        const bool friendly = !mine && Resolve<FriendViewModel>().IsFriend(entry->UserSn);
        EXPECT_EQ(text.GetColor(), mine ? blue : friendly ? green : black) << text.GetText();
        // The chip is the image on the name's parent object. Green needs the dark chip; blue and
        // black share the light one.
        const Color chip = name->GetTransform()->Parent()->GetGameObject()->GetComponent<Image>()->GetColor();
        EXPECT_EQ(chip, friendly ? Color::Hex(0x0B2238) : Color::Hex(0xF4FAFF)) << text.GetText();
    }
    EXPECT_EQ(player.Find("contentsWriteBtn")->GetComponent<Button>()->TargetGraphic()->GetColor(),
              Color::Hex(0x1CC6FF, 0.4f));
    EXPECT_FALSE(player.Sees("ownerNameText"));

    // No index is needed, since the check above found a single remove button in this book.
    player.Tap("verticalScrollRect/removeBtnObj");
    player.WaitForView("message_popup");
    player.Tap("okButton");
    player.WaitFor(Quoted(Said("SSC000056")));
    EXPECT_FALSE(player.Sees("verticalScrollRect/'Tight lines!'"));
    EXPECT_EQ(Book().TotalGuestBookCount, total + 1) << "the count stays until the next page arrives";

    // The owner's button leaves the book for the owner's profile.
    player.Tap("ownerProfileButton");
    player.WaitForView("user_information_page");
    EXPECT_EQ(player.Text("nameLabel"), owner);

    // A book that cannot be fetched shows nothing of the one before.
    BackTo("home_page");
    OpenOwnProfile();
    // Set after the profile is open and before the book is, so that it meets the book's own
    // request. The popup opens all the same, with the empty sign and a total of 0 instead of the
    // other book's count.
    server.RefuseNext(Packet::GuestBookDataPacket::Id, ToInt(Packet::SERVER_ERROR::NOT_FIND_SYSTEMDATA_ITEM));
    OpenGuestBook();
    EXPECT_TRUE(player.Sees("emptyObj"));
    EXPECT_EQ(Book().TotalGuestBookCount, 0);
}

TEST_F(Profile, AFriendsProfileSendsOneGiftBoxAndARefusedOneIsNotSpent) {
    StartAtHome({"currency,FriendshipGiftBox,1"});
    // A lambda, so that the balance is read at the time of each check.
    const auto boxes = [] { return Me().GetCurrencyAmount(MasterData::CurrencyType::FriendshipGiftBox); };
    OpenAFriendsProfile();
    const std::string name = player.Text("nameLabel");
    EXPECT_FALSE(player.Sees("requestFriendBtn")) << "a friend already";

    // Closed, the popup leaves the button as it was.
    player.Tap("friendGiftBtn");
    player.WaitForView("friend_gift_box_popup");
    EXPECT_EQ(player.Text("friend_gift_box_popup/explainText"), Said("SSQ000018", name));
    BackTo("user_information_page");
    EXPECT_TRUE(player.CanTap("friendGiftBtn"));

    // A gift that the server refuses keeps the box, and the button.
    server.RefuseNext(Packet::FriendGiftSendPacket::Id, ToInt(Packet::SERVER_ERROR::NOT_FRIEND_GIFT));
    player.Tap("friendGiftBtn");
    Confirm("friend_gift_box_popup");
    // The button is off while the gift is under way, so its return marks the end of the refused
    // request. Only then are the missing message and the unspent box worth checking.
    player.WaitUntil([&] { return player.CanTap("friendGiftBtn"); }, "the gift button to come back");
    EXPECT_FALSE(player.SeesText(Said("SSC000041", name)));
    EXPECT_EQ(boxes(), 1);

    // One goes, and the button stays off.
    player.Tap("friendGiftBtn");
    Confirm("friend_gift_box_popup");
    ExpectHeadline(Said("SSC000041", name));
    // With the gift accepted the button does not come back, unlike after closing the popup or
    // after a refusal.
    EXPECT_FALSE(player.CanTap("friendGiftBtn"));
    EXPECT_EQ(boxes(), 0);
}

TEST_F(Profile, TheFirstRenameIsFreeAndTheSecondCostsFiveHundredPearls) {
    // The free change must leave all 600 pearls, and the paid one takes 500, leaving 100.
    StartAtHome({"currency,WhitePearl,600"});
    OpenOwnProfile();
    player.Tap("changeNickNameButton");
    player.WaitForView("change_nickname_popup");
    // The popup shows one of two buttons: firstChangeButton while the free change is unspent,
    // currencyButton afterwards.
    EXPECT_FALSE(player.Sees("currencyButton"));
    const std::string name = Me().NickName().Value();

    // A name that the server refuses leaves the popup open with its reason, and the free change unspent; so does a
    // refusal that names no reason, which must not read as a change.
    for (const auto& [code, reason] :
         {std::pair{Packet::SERVER_ERROR::OVERLAP_NICKNAME_NAME, Said("SSE000008")},
          std::pair{Packet::SERVER_ERROR::NOT_FIND_SYSTEMDATA_ITEM, Said("NICKNAME_NOT_CHANGED")}}) {
        // Set again in each round, as a refusal counts for one packet. The name and the free
        // button are checked each time, since a refused attempt must not use up the free change.
        server.RefuseNext(Packet::NickNameUpdatePacket::Id, ToInt(code));
        player.Type("inputField", "Sailfish");
        player.Tap("firstChangeButton");
        ExpectHeadline(reason);
        EXPECT_EQ(player.TopView(), "change_nickname_popup");
        EXPECT_EQ(Me().NickName().Value(), name);
        EXPECT_TRUE(player.Sees("firstChangeButton"));
        player.Wait(2.5f);
    }

    player.Type("inputField", "Sailfish");
    player.Tap("firstChangeButton");
    player.WaitForView("user_information_page");
    // The new name has to reach the profile page below the popup, not just the model.
    player.WaitFor("nameLabel/'Sailfish'");
    EXPECT_EQ(Me().Pearl().Value(), 600);

    player.Tap("changeNickNameButton");
    player.WaitForView("change_nickname_popup");
    EXPECT_FALSE(player.Sees("firstChangeButton"));
    player.Wait(0.6f);
    player.Screenshot("change_nickname_paid");
    player.Type("inputField", "Swordfish");
    player.Tap("currencyButton");
    // The paid change asks once more before it is sent, which the free one does not.
    player.WaitForView("message_popup");
    player.Tap("okButton");
    player.WaitFor("nameLabel/'Swordfish'");
    EXPECT_EQ(Me().Pearl().Value(), 100);
    BackTo("home_page");
    EXPECT_EQ(player.Text("idLabel"), "Swordfish");
}

TEST_F(Profile, AStrangersProfileHasTwoTabsAndARefusedOneDoesNotOpen) {
    StartAtHome();
    OpenFriends();
    player.Tap("friendAddTab");
    player.Wait(0.6f);
    // The profile's data is requested before the page opens, so a refusal leaves the friend page
    // on top. The same button then works on the second tap.
    server.RefuseNext(Packet::GetUserInfoPacket::Id, ToInt(Packet::SERVER_ERROR::NOT_FIND_SYSTEMDATA_ITEM));
    player.Tap("friendAddSheet/userDetailButton[0]");
    player.Wait(1.5f);
    EXPECT_EQ(player.TopView(), "friend_page");

    const std::string stranger = player.Text("friendAddSheet/nameText[0]");
    player.Tap("friendAddSheet/userDetailButton[0]");
    player.WaitForView("user_information_page");
    player.Wait(0.6f);
    player.Screenshot("user_information_stranger");
    EXPECT_EQ(player.Text("nameLabel"), stranger);
    EXPECT_TRUE(player.Sees("summaryTab"));
    EXPECT_TRUE(player.Sees("detailTab"));
    EXPECT_FALSE(player.Sees("avatarTab"));
    EXPECT_FALSE(player.Sees("scriptTab"));
    // Gifts are for friends, so a stranger's profile has no gift button and offers a friend
    // request instead.
    EXPECT_FALSE(player.Sees("friendGiftBtn"));
    player.Tap("detailTab");
    player.Wait(0.6f);
    player.Screenshot("user_information_stranger_detail");
    // Each gear figure is followed at once by what the gear adds to it.
    EXPECT_THAT(player.Text("attackLabel"), MatchesRegex("[0-9.,]+\\(\\+[0-9.,]+\\)"));
    // The unit follows the base figure alone and no space is allowed: 35.5m(+2) matches, while
    // 35.5m (+2) and 35.5m(+2m) do not.
    EXPECT_THAT(player.Text("lineLengthLabel"), MatchesRegex("[0-9.,]+m\\(\\+[0-9.,]+\\)"));

    // The photo view leaves the figure alone, and brings all back.
    player.Tap("photoViewActiveButton");
    player.WaitFor("photoViewInactiveButton");
    // The controls must be out of reach and not merely out of sight, so CanTap is asked here.
    EXPECT_FALSE(player.CanTap("summaryTab"));
    EXPECT_FALSE(player.CanTap("guestBookBtn"));
    player.Screenshot("user_information_photo");
    player.Tap("photoViewInactiveButton");
    player.WaitUntil([&] { return player.CanTap("summaryTab"); }, "the tabs to come back");
    EXPECT_TRUE(player.CanTap("requestFriendBtn"));

    player.Tap("requestFriendBtn");
    Confirm("friend_request_popup");
    player.WaitFor(Quoted(Said("SSC000042", stranger)));
    // Once the request is sent the button goes off, so the same stranger can't be asked twice.
    EXPECT_FALSE(player.CanTap("requestFriendBtn"));

    // The back key leaves the page from the photo view as well, and the bars come back with the page below.
    player.Tap("photoViewActiveButton");
    player.WaitFor("photoViewInactiveButton");
    // A single step back leaves both the photo view and the profile. The friend page may be on top
    // before its bar can be used, so the bar is waited for separately.
    player.Back();
    player.WaitForView("friend_page");
    player.WaitUntil([&] { return player.CanTap("homeButton"); }, "the top bar to come back", 3);
}

}  // namespace
}  // namespace Testing
