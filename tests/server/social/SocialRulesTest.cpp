/*
 * Checks the social side of the server: friendships, gifts and the friend mission, the guest book,
 * and avatar parts. Several tests log in a second or third Angler on the same server, so that what
 * one player does can be read back from another's answers. Friends may also come from the server's
 * own cast, which Prepare supplies in the numbers a limit needs. Daily and weekly rules are tested
 * by moving the clock between otherwise equal requests.
 */
#include "MasterData/AvatarTables.h"
#include "MasterData/MissionTables.h"
#include "net/packet/records/AvatarPackets.h"
#include "net/packet/records/FriendPackets.h"
#include "net/packet/records/GuestBookPackets.h"
#include "tests/server/ServerTest.h"

namespace Lurewick::ServerTesting {
namespace {

using ServerSocial = ServerTest;

TEST_F(ServerSocial, TwoPlayersBecomeFriendsAndSendPointsAndGiftsOnceADay) {
    Angler other(server, "device-2");
    other.Ask<NickNameUpdatePacket>({{}, "Skipper"});
    // Clears the friend lists of both sides, so that the exact lists and at(0) lookups below see
    // just the two players.
    for (Angler* angler : {&player, &other}) angler->Prepare("friends,0,0");
    EXPECT_EQ(player.Try<FriendSearchPacket>({{}, "Nobody"}), NOT_FIND_SEARCH_FRIEND);
    // An empty name is no error: the request succeeds and simply carries no result, unlike a name
    // that nobody has.
    EXPECT_FALSE(player.Ask<FriendSearchPacket>({{}, ""}).search_data);
    EXPECT_EQ(player.Try<FriendGiftSendPacket>({{}, other.serial}), NOT_FRIEND);
    // The search ignores case, as the nickname was saved as "Skipper".
    player.Ask<FriendRequestPacket>({{}, player.Ask<FriendSearchPacket>({{}, "skipper"}).search_data->friend_sn});
    EXPECT_EQ(player.Try<FriendResponsePacket>({{}, other.serial, true}), NOT_FRIEND)
        << "nobody accepts their own request";
    EXPECT_TRUE(other.Ask<AlarmCheckPacket>().friend_);
    // Asking back does not count as accepting. The waiting request has to be answered with
    // FriendResponsePacket.
    EXPECT_EQ(other.Try<FriendRequestPacket>({{}, player.serial}), ALREADY_FRIEND_RESPONSE);
    other.Ask<FriendResponsePacket>({{}, player.serial, true});

    player.Prepare("currency,FriendshipGiftBox,1");
    EXPECT_THAT(player.Ask<FriendPointSendAllPacket>().send_list, testing::ElementsAre(other.serial));
    player.Ask<FriendGiftSendPacket>({{}, other.serial, true});
    EXPECT_EQ(player.Try<FriendPointSendAllPacket>(), NOT_FRIEND_POINT_LIST);
    // The single gift box is already spent, yet the daily limit is the reason given, so that limit
    // is checked before the currency. The next day the same request fails for want of a box.
    EXPECT_EQ(player.Try<FriendGiftSendPacket>({{}, other.serial, true}), NOT_FRIEND_GIFT);
    // Points and gift together raise the intimacy, and the receiver sees it too although only the
    // sender acted.
    EXPECT_EQ(other.Ask<FriendDataPacket>().friends.at(0).intimacy, 13);
    EXPECT_EQ(other.Mail(PostType::FriendshipBox).at(0).send_nick, player.Data().user_nickname);
    EXPECT_EQ(other.Mail(PostType::FriendshipPoiont).size(), 1u);

    WaitDays(1);
    EXPECT_EQ(player.Try<FriendPointSendAllPacket>(), SUCCEED);
    EXPECT_EQ(player.Try<FriendGiftSendPacket>({{}, other.serial, true}), NOT_ENOUHG_CURRENCY);
    player.Ask<FriendDeletePacket>({{}, other.serial});
    // One side deleting is enough to end the friendship for both.
    EXPECT_THAT(other.Ask<FriendDataPacket>().friends, testing::IsEmpty());
}

TEST_F(ServerSocial, TheCastAnswersRequestsWithinTheLimitsOnFriendsAndDeletions) {
    // Sets up 29 friends and one request waiting for an answer. The stranger who accepts makes 30,
    // which is the limit, and the waiting request stays open for the check on accepting.
    player.Prepare("friends,29,1");
    const auto strangers = player.Ask<FriendRandomSearchPacket>().search_datas;
    ASSERT_EQ(strangers.size(), 2u);
    player.Ask<FriendRequestPacket>({{}, strangers[0].friend_sn});
    // The cast does not answer at once; after a minute the request must have become a friendship.
    Wait(60);
    const auto lists = player.Ask<FriendDataPacket>();
    ASSERT_EQ(lists.friends.size(), 30u);
    EXPECT_EQ(player.Try<FriendRequestPacket>({{}, strangers[1].friend_sn}), FRIEND_MAX);
    EXPECT_EQ(player.Try<FriendResponsePacket>({{}, lists.response_friends.at(0).friend_sn, true}), FRIEND_MAX);
    // A full list also blocks requests from outside, with a code of its own that tells the sender
    // whose list is full.
    EXPECT_EQ(Angler(server, "device-2").Try<FriendRequestPacket>({{}, player.serial}), TARGET_FRIEND_MAX);

    // Five deletions a day are allowed. The counter runs from 0 to 5, so the sixth attempt is the
    // one refused.
    for (int deleted = 0; deleted < 6; ++deleted)
        EXPECT_EQ(player.Try<FriendDeletePacket>({{}, lists.friends[deleted].friend_sn}),
                  deleted < 5 ? SUCCEED : FRIEND_DELETE_MAX);
    WaitDays(1);
    EXPECT_EQ(player.Ask<FriendDataPacket>().delete_count, 0);
}

TEST_F(ServerSocial, TheServerCountsTheFriendMissionAndAlwaysHasOneRunning) {
    // One friend takes one gift a day, so the mission needs as many friends as gifts. Ten of each
    // suffice while ConditionValue1 is at most 10.
    server.Prepare({"friends,10,0", "currency,FriendshipGiftBox,10"});
    const auto lists = player.Ask<FriendDataPacket>();
    const FriendMission* row = FriendMission::Manager.GetItemByIndex(lists.friend_mission_index);
    // The loop below counts gifts, so a starting mission of another type would make it
    // meaningless.
    ASSERT_EQ(row->MissionType, MissionType::FriendSendGift);
    for (int sent = 0; sent < row->ConditionValue1; ++sent) {
        // Asked before each gift, this also proves that the reward is still refused with one gift
        // missing.
        EXPECT_EQ(player.Try<FriendMissionRewardPacket>(), CAN_NOT_MISSION_REWARD);
        player.Ask<FriendGiftSendPacket>({{}, lists.friends.at(sent).friend_sn, true});
    }
    EXPECT_EQ(player.Try<FriendMissionRewardPacket>(), SUCCEED);
    EXPECT_EQ(player.Try<FriendMissionRewardPacket>(), CAN_NOT_MISSION_REWARD);

    WaitDays(7);
    const auto later = player.Ask<FriendDataPacket>();
    // The client requests nothing to start the next mission. Reading the friend data after a week
    // already shows the successor, with a fresh expiry and an unclaimed reward.
    EXPECT_EQ(later.friend_mission_index, row->NextMissionId);
    EXPECT_GT(later.mission_expire_date, server.Now());
    EXPECT_FALSE(later.is_friend_mission_reward);
}

TEST_F(ServerSocial, TheGuestBookComesInSpreadsWhoseAnchorsSurviveDeletion) {
    // Returns the serials of one spread. The anchor is an entry's serial, and isNext picks the
    // entries after it or before it; anchor 0 gives the first spread, or the last one with isLast.
    const auto spread = [&](int64_t anchor, bool isNext, bool isLast = false) {
        std::vector<int64_t> serials;
        for (const auto& entry :
             player.Ask<GuestBookDataPacket>({{}, player.serial, anchor, isNext, isLast}).guest_book_datas)
            serials.push_back(entry.guest_book_sn);
        return serials;
    };
    // Tops the book up to 40 entries, counting those it already has. That makes spreads of 16, 16
    // and 8, so the last one is only partly filled.
    player.Prepare("guest_book_entries,{}", 40 - spread(0, false).size());
    const auto first = spread(0, false);
    const auto second = spread(first.back(), true);
    EXPECT_EQ(second.size(), 16u);
    EXPECT_EQ(spread(0, false, true), spread(second.back(), true));
    EXPECT_EQ(spread(0, false, true).size(), 8u);

    player.Ask<GuestBookDeletePacket>({{}, player.serial, second.front()});
    // The anchor itself has just been deleted. It must still work as a position in the book, and
    // not as an entry that has to be found.
    EXPECT_EQ(spread(second.front(), false), first);
    player.Ask<GuestBookDeletePacket>({{}, player.serial, first.back()});
    // Both entries at the border are gone by now, so the page after first.back() begins with the
    // second entry of the old spread.
    EXPECT_EQ(spread(first.back(), true).front(), second[1]);
}

TEST_F(ServerSocial, WritingIsLimitedAndOnlyOwnerOrWriterMayDelete) {
    Angler writer(server, "device-2");
    Angler stranger(server, "device-3");
    player.Ask<GuestBookDataPacket>({{}, player.serial});
    // One character over what is accepted must not be cut short and stored; the exact code is left
    // open.
    EXPECT_NE(writer.Try<GuestBookWritePacket>({{}, player.serial, std::string(61, 'a')}), SUCCEED);
    auto written = writer.Ask<GuestBookWritePacket>({{}, player.serial, "<b>안녕</b>"});
    // Markup and Korean text come back unchanged, and the new message is first in the answer.
    EXPECT_EQ(written.guest_book_datas.at(0).guest_message, "<b>안녕</b>");
    EXPECT_TRUE(player.Ask<AlarmCheckPacket>().guest_book);

    // Copied before the loop below overwrites written, as its first entry would then be a
    // different message.
    const GuestBookDeletePacket::Req deletion{{}, player.serial, written.guest_book_datas[0].guest_book_sn};
    EXPECT_EQ(stranger.Try<GuestBookDeletePacket>(deletion), NOT_FIND_GUESTBOOK_DELETE);
    EXPECT_EQ(writer.Try<GuestBookDeletePacket>(deletion), SUCCEED);
    while (written.remain_write_count > 0) written = writer.Ask<GuestBookWritePacket>({{}, player.serial, "again"});
    // The count belongs to the writer and not to the book: used up in one player's book, it also
    // blocks the first message in another's.
    EXPECT_EQ(writer.Try<GuestBookWritePacket>({{}, stranger.serial, "once more"}), GUESTBOOK_LIMIT_COUNT);
}

TEST_F(ServerSocial, AvatarSavesMergeAndRefuseWhatIsNotBought) {
    const Avatar* paid = Avatar::Manager.First([](auto* row) { return row->CurrencyType == CurrencyType::WhitePearl; });
    const Avatar* free = Avatar::Manager.First([&](auto* row) {
        // The free part must sit in another slot than the paid one, otherwise wearing the second
        // would replace the first and nothing could be seen to merge.
        return row->CurrencyType == CurrencyType::None && row->AvatarPartsType != paid->AvatarPartsType;
    });
    const auto wear = [&](const Avatar* row) {
        return player.Try<AvatarPartsChangePacket>({{}, {{row->AvatarPartsType, row->Index}}});
    };
    EXPECT_EQ(wear(free), SUCCEED);
    EXPECT_NE(wear(paid), SUCCEED);
    // The index exists and the part is free, but it is filed under the wrong slot.
    EXPECT_NE(player.Try<AvatarPartsChangePacket>({{}, {{paid->AvatarPartsType, free->Index}}}), SUCCEED);

    // Twice the price leaves enough for a second purchase, so the refusal that follows is about
    // owning the part and not about pearls.
    player.Prepare("currency,WhitePearl,{}", 2 * paid->Cost);
    EXPECT_EQ(player.Ask<AvatarBuyPacket>({{}, {paid->Index}}).remain_pearl, paid->Cost);
    EXPECT_NE(player.Try<AvatarBuyPacket>({{}, {paid->Index}}), SUCCEED);
    EXPECT_EQ(wear(paid), SUCCEED);

    const auto seen = Angler(server, "device-2").Ask<GetUserInfoPacket>({{}, player.serial});
    // Two separate saves with one part each add up to two parts, so a save leaves unnamed slots
    // alone.
    EXPECT_EQ(seen.avatar_parts_datas.size(), 2u);
    // The compact form has two bytes per slot, and slots count from 1: slot 3 starts at 2 * (3 -
    // 1) = 4. The first byte is the part's number within its slot, not its row index.
    EXPECT_EQ(seen.avatar_datas.at(2 * (Engine::ToInt(paid->AvatarPartsType) - 1)), paid->AvatarPartsIndex);
}

TEST_F(ServerSocial, AvatarPartsArePricedInWhitePearlsOrChristmasPointsOnly) {
    for (const Avatar* row : Avatar::Manager) {
        EXPECT_TRUE(row->CurrencyType == CurrencyType::None || row->CurrencyType == CurrencyType::WhitePearl ||
                    row->CurrencyType == CurrencyType::ChristmasPoint)
            << row->Index;
        // Holds in both directions: a part without a currency costs nothing, and a part with one
        // is never priced at 0.
        EXPECT_EQ(row->CurrencyType == CurrencyType::None, row->Cost == 0) << row->Index;
    }
}

}  // namespace
}  // namespace Lurewick::ServerTesting
