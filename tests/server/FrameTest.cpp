/*
 * Talks to a running server as a client does, through web pages and packets, to check what
 * surrounds the game's own rules. The tests cover settings and pages, malformed and extreme
 * requests, sessions and accounts, and resends. They share a server and a logged-in player; a
 * WireClient stands for a visitor who has yet to log in, and a further Angler for a second
 * account. Some tests kill and restart the server halfway, which shows what it has kept.
 */
#include <limits>
#include <random>
#include <thread>

#include "engine/core/Files.h"
#include "net/packet/records/AdvertisingPackets.h"
#include "net/packet/records/AvatarPackets.h"
#include "net/packet/records/BuffPackets.h"
#include "net/packet/records/CookingPackets.h"
#include "net/packet/records/CooperationPackets.h"
#include "net/packet/records/EventPackets.h"
#include "net/packet/records/FishCollectionPackets.h"
#include "net/packet/records/FriendPackets.h"
#include "net/packet/records/GuestBookPackets.h"
#include "net/packet/records/MatchPackets.h"
#include "net/packet/records/MissionPackets.h"
#include "net/packet/records/SeasonPassPackets.h"
#include "net/packet/records/ShopPackets.h"
#include "net/packet/records/SupporterPackets.h"
#include "net/packet/records/TournamentPackets.h"
#include "net/packet/records/TrainingPackets.h"
#include "net/packet/records/TreasureBoxPackets.h"
#include "tests/server/ServerTest.h"

namespace Lurewick::ServerTesting {
namespace {

using testing::HasSubstr;
using Testing::WireClient;
using ServerFrame = ServerTest;

// Reads just the part that answers have in common. An empty optional means that no answer came;
// value() then throws, so a server that is gone fails the test instead of passing as code 0.
int ErrorOf(const std::optional<std::string>& answer) {
    return Engine::FromJson<ResponseBodyBase>(answer.value()).error_code;
}

TEST_F(ServerFrame, ManagementPagesAndVersionFollowTheSettings) {
    WireClient visitor(server.Url());
    EXPECT_THAT(visitor.Get("/svr_info/aos/svr_1.0.0.txt").body,
                HasSubstr(R"("game_server":")" + server.GameUrl() + '"'));
    EXPECT_EQ(visitor.Get("/Service/Check").body, "false");
    EXPECT_EQ(visitor.Send<VersionCheckPacket>({{}, false, 1, "1.0.0"}).version, "1.0.0");

    // The settings change while the server runs, and the next requests already follow them. During
    // maintenance the version check and the service pages still answer, while a player's data
    // request gets MAINTENANCE.
    server.Set("server.required_version", "1.4.0");
    server.Set("server.maintenance", "true");
    server.Set("server.maintenance_time", "until six");
    EXPECT_EQ(visitor.Send<VersionCheckPacket>({{}, false, 1, "1.0.0"}).version, "1.4.0");
    EXPECT_EQ(visitor.Get("/Service/Check").body, "true");
    EXPECT_EQ(visitor.Get("/Service/TimeInfo").body, "until six");
    EXPECT_EQ(player.Try<GetUserDataPacket>(), MAINTENANCE);
    EXPECT_EQ(server.Stop(), 0);
}

TEST_F(ServerFrame, ServesThePagesThatTheGameLinksToAndNoOtherFile) {
    const auto settings = Engine::JsonValue::Parse(Engine::Files::Read("config/local.json"));
    std::vector<std::string> paths{"/App/Default.aspx?gameKey=1", "/App/AppMainNotice.aspx", "/App/AppHotIssue.aspx"};
    // A link that begins with a slash is a page of this server; the others are skipped. As the
    // paths come from the settings, a page linked there is tested without being named here.
    for (const auto& link : settings.At("links").Members()) {
        if (link.AsString().starts_with('/')) paths.push_back(link.AsString());
    }
    for (const std::string& path : paths) EXPECT_THAT(player.Get(path).body, HasSubstr("<h1>")) << path;
    EXPECT_THAT(player.Get("/web/rates?lang=ja").body, testing::ContainsRegex("★[1-6]: [0-9.]+%"));
    // The encoded slashes spell ../../config/local.json, the name of the settings file read above;
    // the answer must be 404 and not its contents.
    EXPECT_EQ(player.Get("/web/..%2F..%2Fconfig%2Flocal.json").status, 404);
}

TEST_F(ServerFrame, TheDrawRatesNameThemselvesAndEachBoxAsTheShopDoesInTheLanguageAskedFor) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"ko", "<title>뽑기 확률</title>", "<h2>프로 태클 박스</h2>"},
        {"ja", "<title>提供割合</title>", "<h2>プロのタックルボックス</h2>"},
        {"zh-TW", "<title>抽取機率</title>", "<h2>職業釣具箱</h2>"},
        {"en", "<title>Draw rates</title>", "<h2>Pro Tackle Box</h2>"},
        {"fr", "<title>Draw rates</title>", "<h2>Pro Tackle Box</h2>"},
    };
    for (const auto& [language, title, box] : cases) {
        const std::string page = player.Get("/web/rates?lang=" + language).body;
        EXPECT_THAT(page, HasSubstr(title)) << language;
        EXPECT_THAT(page, HasSubstr(box)) << language;
    }
}

// An unknown language, a missing one and one that spells a path lead to the same English heading.
TEST_F(ServerFrame, ServesEachPageInTheLanguageAskedForAndEnglishForAnyOther) {
    const std::pair<std::string, std::string> cases[] = {
        {"/App/AppMainNotice.aspx?gameKey=1&lang=ko", "<h1>루어윅에"},
        {"/web/help?lang=ja", "<h1>遊び方"},
        {"/web/refunds?lang=zh-TW", "<h1>購買與退款"},
        {"/web/help?lang=fr", "<h1>How to play"},
        {"/web/help?lang=..%2F..%2Fconfig", "<h1>How to play"},
        {"/web/help", "<h1>How to play"},
    };
    for (const auto& [path, heading] : cases) EXPECT_THAT(player.Get(path).body, HasSubstr(heading)) << path;
}

TEST_F(ServerFrame, AnswersEveryStartUpRequestBeforeAndAfterTheTutorial) {
    using enum PacketList;
    server.PrepareNewAccounts({});
    Angler newcomer(server, "device-2");
    // Both accounts go through the same list, so a rule that counts on progress made in the
    // tutorial fails for the newcomer.
    for (Angler* angler : {&newcomer, &player}) {
        EXPECT_GT(angler->serial, 1000);
        EXPECT_EQ(angler->Ask<GetUserInfoPacket>({{}, angler->serial}).user_info->luck_grade, 1);
        for (const PacketList packet : {GetUserData,
                                        AvatarPurchaseData,
                                        BattleBoxData,
                                        GetGearData,
                                        EpisodeData,
                                        CooperateData,
                                        TournamentStageData,
                                        SupporterData,
                                        MissionData,
                                        PostData,
                                        GetBuffInvenData,
                                        GetBuffData,
                                        BattleStageData,
                                        BattleMyRankData,
                                        FriendData,
                                        FishBook,
                                        AttendanceData,
                                        AdvertisingData,
                                        EventList,
                                        EventAttendance,
                                        ShopData,
                                        FishData,
                                        FoodData,
                                        FoodMaterialData,
                                        PassData,
                                        UserPushtokenRegister,
                                        NoticeData,
                                        AlarmCheck})
            EXPECT_EQ(ErrorOf(angler->TrySend(Engine::ToInt(packet), "{}")), 0) << Engine::EnumName(packet);
    }
}

TEST_F(ServerFrame, EveryPacketHasARuleThatCopesWithAnEmptyBody) {
    // The loop runs over the enum itself, so a packet added there is tested at once.
    for (const PacketList packet : Engine::EnumValues<PacketList>()) {
        // Login needs its fields: with an empty body it is refused as INVALID_REQUEST, which
        // BadRequestsGetAnErrorAndChangeNothing checks.
        if (packet == PacketList::Login) continue;
        const int code = ErrorOf(player.TrySend(Engine::ToInt(packet), "{}"));
        if (packet == PacketList::SupporterCreate)  // which the game never sends
            EXPECT_EQ(code, Engine::ToInt(INVALID_REQUEST));
        else
            EXPECT_TRUE(code == 0 || code > 100) << Engine::EnumName(packet) << " gave " << code;
    }
}

/// Puts one extreme into every field of a request: every number at its least or its greatest, every text empty or
/// long, every list and nested record filled.
struct Extremes {
    // True picks the greatest values and long texts, false the least values and empty texts.
    bool high;

    // ForEachField passes a name and a field, and the name is not needed. It is const because
    // Fill, const itself, hands *this on for nested records.
    void operator()(std::string_view, auto& field) const { Fill(field); }

    // The order of the branches matters: bool is integral too, and a string also has a value_type
    // and would otherwise end up in the list branch. A record goes back through operator() field
    // by field, so nested records are filled as well.
    template <class T>
    void Fill(T& field) const {
        if constexpr (std::same_as<T, bool>) {
            field = high;
        } else if constexpr (std::integral<T>) {
            field = high ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
        } else if constexpr (std::floating_point<T>) {
            // For a floating type, min() is the smallest positive value and not the lowest, so one
            // large number is used with both signs. It fits a float and stays finite.
            field = high ? 1e30f : -1e30f;
        } else if constexpr (std::is_enum_v<T>) {
            field = static_cast<T>(high ? 9999 : -1);
        } else if constexpr (std::same_as<T, std::string>) {
            field = high ? std::string(1000, '9') : "";
        } else if constexpr (std::same_as<T, DateTime>) {
            field = high ? DateTime(9999, 12, 31) : DateTime();
        } else if constexpr (Engine::HasFields<T>) {
            Engine::ForEachField(field, *this);
        } else if constexpr (requires { field.emplace(); }) {
            // An emplace() without arguments tells an optional from a vector, whose emplace needs
            // a position. It creates the value, so that there is a field to fill.
            Fill(field.emplace());
        } else {
            // Two elements filled alike, so the list also holds a duplicate.
            field = std::vector<typename T::value_type>(2);
            for (auto& element : field) Fill(element);
        }
    }
};

// Sends the low version of the packets in turn, then the high one, to a single account, so later
// requests meet whatever earlier ones left behind. No argument tells the lambda its packet type,
// hence the explicit call of its template operator.
template <class... Packets>
void SendExtremes(Angler& player) {
    for (const bool high : {false, true}) {
        const auto send = [&]<class P>() {
            typename P::Req req;
            Extremes{high}.Fill(req);
            // A raised retry count can mark a resend, which gets an earlier answer again; zero
            // makes this a new request that reaches the rule.
            req.retry_count = 0;
            const int code = ErrorOf(player.TrySend(P::Id, Engine::ToJson(req)));
            EXPECT_TRUE(code == 0 || code > 100)
                << Engine::EnumName(PacketList{P::Id}) << (high ? " high" : " low") << " gave " << code;
        };
        (send.template operator()<Packets>(), ...);
    }
}

// An index, count or date from the wire that is used unchecked shows as a system error, or as a server that is gone.
TEST_F(ServerFrame, EveryRuleCopesWithExtremeValuesInEveryField) {
    player.Prepare("clear_rounds,30");
    player.Prepare("send_post,Gear,10500111,2");
    SendExtremes<AdvertisingViewPacket, AlarmCheckPacket, AvatarBuyPacket, AvatarPartsChangePacket,
                 AvatarScriptChangePacket, BattleBoxOpenPacket, BattleBoxUnlockPacket, BattleServerCheckPacket,
                 BattleStartPacket, BuffUsePacket, BuyColaPacket, CheatPacket, CooperateBeginPacket,
                 CooperateCompletePacket, CooperateFriendGetFishPacket, CooperateGetFishPacket, EpisodeBeginPacket,
                 EpisodeCompletePacket, EpisodeContinuityCompletePacket, EpisodeContinuityDataPacket,
                 EpisodeContinuityStartPacket, EpisodeGetFishPacket, EventInfoPacket, EventRewardPacket,
                 FishBookRewardPacket, FishRecordDataPacket, FoodCookingPacket, FoodEatPacket, FoodGiftRewardPacket,
                 FoodRecipeUnlockPacket, FoodRecipeUpgradePacket, FoodShopBuyPacket, FriendDeletePacket,
                 FriendGiftSendPacket, FriendRequestPacket, FriendResponsePacket, FriendSearchPacket, GearAddSlotPacket,
                 GearEquipPacket, GearEvolvePacket, GearLockPacket, GearSellPacket, GearUpgradePacket,
                 GetStarBadgeRewardPacket, GetUserInfoPacket, GuestBookDataPacket, GuestBookDeletePacket,
                 GuestBookWritePacket, InAppPurchaseCheckPacket, InAppPurchasePacket, MissionAbandonPacket,
                 MissionAcceptPacket, MissionRewardPacket, MissionUpdatePacket, NickNameUpdatePacket, PassRewardPacket,
                 PostRewardAllPacket, PostRewardPacket, ShopBuyItemPacket, ShopBuySpecialPacket, SupporterChangePacket,
                 SupporterINPacket, SupporterUpgradePacket, TournamentBuyTicketPacket, TournamentGetFishPacket,
                 TournamentRankPacket, TournamentStartPacket, TrainingCompletePacket, TrainingstartPacket,
                 TutorialStepPacket, UserLinkPacket, UserPushtokenRegisterPacket, VersionCheckPacket>(player);
    // Some extremes may have been accepted, so the account must still load with what they stored.
    EXPECT_TRUE(player.Send<GetUserDataPacket>().IsSuccess());
}

TEST_F(ServerFrame, BadRequestsGetAnErrorAndChangeNothing) {
    const std::string before = Engine::ToJson(player.OwnedGear());
    EXPECT_EQ(player.Post("not an envelope").status, 400);
    EXPECT_EQ(player.Post(std::string(300'000, 'A')).status, 413);
    // Garbage in place of an envelope is refused by HTTP status. Here the envelope is sound and
    // its content is wrong, so an ordinary answer carries the error code: for an unknown id,
    // cut-off JSON, a text where a number belongs, and a login without fields.
    for (const auto& [id, body] :
         std::initializer_list<std::pair<int, const char*>>{{4242, "{}"},
                                                            {GearLockPacket::Id, "[1"},
                                                            {GearLockPacket::Id, R"({"gear_sn":"one"})"},
                                                            {LoginPacket::Id, "{}"}})
        EXPECT_EQ(ErrorOf(player.TrySend(id, body)), Engine::ToInt(INVALID_REQUEST)) << body;

    // The first piece is sold before the second turns out not to exist.
    const GearData spare = player.OwnedGear().back();
    EXPECT_NE(player.Try<GearSellPacket>({{}, {{spare.gear_sn, spare.gear_index}, {1, 1}}}), SUCCEED);
    EXPECT_EQ(Engine::ToJson(player.OwnedGear()), before);
}

TEST_F(ServerFrame, OnlyTheLatestLoginHasASessionAndNoSecretIsStored) {
    WireClient other(server.Url());
    EXPECT_EQ(other.Send<GetUserDataPacket>().error_code, Engine::ToInt(USER_SESSION_END));
    // The same device reaches the same account, and this newer login ends the session of player,
    // which is told so by a code different from that of a client without a session.
    other.LogIn("device-1");
    EXPECT_EQ(other.serial, player.serial);
    EXPECT_EQ(player.Try<GetUserDataPacket>(), OTHER_CONNECTION_DETECTED);

    server.Kill();
    // The files are read while the server is down, after a kill and not an orderly stop. They must
    // not contain the device's name as it was sent, yet the session has to outlive the restart:
    // other goes on without a new login.
    for (const auto& file : std::filesystem::directory_iterator(server.DataFolder()))
        EXPECT_THAT(Engine::Files::Read(file), testing::Not(HasSubstr("device-1")));
    server.Start();
    EXPECT_TRUE(other.Send<GetUserDataPacket>().IsSuccess());
}

TEST_F(ServerFrame, ASignInFollowsItsAccountToAnotherDeviceAndTakesNobodyElses) {
    player.Ask<UserLinkPacket>({{}, "sign-in-a"});
    EXPECT_EQ(player.Try<UserLinkPacket>({{}, "sign-in-b"}), ALREADY_USER_LINK);
    Angler guest(server, "device-2");
    EXPECT_EQ(guest.Try<UserLinkPacket>({{}, "sign-in-a"}), ALREADY_PLATFORM_USER_LINK);

    // A sign-in outranks the device: device-2 with sign-in-a reaches player's account and not
    // guest's. A sign-in not seen before gives a new account even on device-1, and device-2
    // without a sign-in is guest again.
    WireClient client(server.Url());
    client.LogIn("device-2", "sign-in-a");
    EXPECT_EQ(client.serial, player.serial);
    client.LogIn("device-1", "sign-in-c");
    EXPECT_THAT(client.serial, testing::Not(testing::AnyOf(player.serial, guest.serial)));
    client.LogIn("device-2");
    EXPECT_EQ(client.serial, guest.serial);
}

TEST_F(ServerFrame, AccountsCannotTouchEachOthersGoods) {
    player.Prepare("send_post,Currency,10100002,700");
    const GearData gear = player.OwnedGear().back();
    const PostData mail = player.Mail(PostType::SystemReward).at(0);

    Angler thief(server, "device-2");
    const int gold = thief.Gold();
    EXPECT_NE(thief.Try<GearSellPacket>({{}, {{gear.gear_sn, gear.gear_index}}}), SUCCEED);
    EXPECT_NE(thief.Try<GearEquipPacket>({{}, gear.gear_sn}), SUCCEED);
    EXPECT_NE(thief.Try<PostRewardPacket>({{}, mail.post_sn}), SUCCEED);
    // Unlike the single claim above, a batch claim answers with a list, from which another
    // account's mail is simply absent.
    EXPECT_THAT(thief.Ask<PostRewardAllPacket>({{}, {mail.post_sn}}).reward_posts, testing::IsEmpty());
    EXPECT_EQ(thief.Gold(), gold);
    EXPECT_EQ(player.OwnedGear().back().gear_sn, gear.gear_sn);
    EXPECT_EQ(player.Mail(PostType::SystemReward).size(), 1u);
}

// A request counts as a resend if it reads like the one before it and its retry count has risen.
// After add(2), neither add(1) nor the add(0) that follows has a higher count, so both are new.
TEST_F(ServerFrame, AResendIsAnsweredAgainButAppliedOnce) {
    const auto add = [&](int retry) {
        return player.Ask<CheatPacket>({{retry}, "add_item,10500111,1"}).reward_gear.at(0).gear_sn;
    };
    const int64_t first = add(0);
    EXPECT_EQ(add(1), first);
    server.Kill();
    server.Start();
    // The answer to be repeated has to survive the kill, not just the gear it granted.
    EXPECT_EQ(add(2), first);
    // A new request that reads the same, whose first attempt was lost.
    const int64_t second = add(1);
    EXPECT_NE(second, first);
    EXPECT_NE(add(0), second);
    // So is one that follows a refusal.
    EXPECT_NE(player.Try<GearEquipPacket>({{}, 1}), SUCCEED);
    add(1);
    // The first 4 is the gear owned at the start, the second the grants applied: the first add(0),
    // the add(1) after add(2), the second add(0) and the last add(1). The other two calls were
    // resends.
    EXPECT_EQ(player.OwnedGear().size(), 4u + 4u);
}

TEST_F(ServerFrame, KilledAtRandomItLosesNothingAnsweredAndDoublesNothing) {
    constexpr int Kills = 8;
    std::mt19937 random(7);
    const int gold = player.Gold();
    int granted = 0;
    CheatPacket::Req req;
    const auto attempt = [&] {
        const auto answer = player.TrySend(CheatPacket::Id, Engine::ToJson(req));
        if (answer) EXPECT_EQ(ErrorOf(answer), 0);
        return answer.has_value();
    };

    for (int kill = 0; kill < Kills; ++kill) {
        // The delay, below 30 milliseconds, is drawn in the capture and thus on the test's own
        // thread, so the generator is not shared between threads.
        std::jthread killer([&, delay = random() % 30'000] {
            std::this_thread::sleep_for(std::chrono::microseconds(delay));
            server.Kill();
        });
        // Rising amounts keep neighbouring requests different, so none passes for a resend. The
        // loop ends when the kill leaves a request unanswered.
        for (int amount = 1;; ++amount) {
            req = {{}, fmt::format("give,Currency,10100002,{}", amount)};
            // Counted before sending, because the unanswered grant must take effect in the end
            // too. If the first kill hits amount 4, granted is 1 + 2 + 3 + 4 = 10; a gain of 6
            // would mean a lost grant, and 14 a doubled one.
            granted += amount;
            if (!attempt()) break;
        }
        // Waits for the kill to finish, as it could otherwise overlap with the restart.
        killer.join();
        server.Start();
        // Declared outside the loop, req still holds the unanswered command. The raised count
        // makes it a resend, which must work whether or not the first attempt was applied.
        req.retry_count = 1;
        ASSERT_TRUE(attempt());
        ASSERT_EQ(player.Gold(), gold + granted);
    }
}

// Stands outside the fixture because it starts its own process with development off. The cheat
// packet is then refused like an unknown id, and the page that moves the clock is not found.
TEST(ServerWithoutDevelopmentMode, HasNoCheatsAndNoControls) {
    Testing::ServerProcess server({.development = false});
    Angler player(server, "device-1");
    EXPECT_EQ(player.Try<CheatPacket>({{}, "currency,Gold,1"}), INVALID_REQUEST);
    EXPECT_EQ(player.Post("60", "/dev/advance_clock").status, 404);
}

TEST_F(ServerFrame, ResettingAnAccountFreesItsNameAndStartsItAgain) {
    player.Ask<NickNameUpdatePacket>({{}, "Skipper"});
    // The reset keeps the login: the same player goes on asking and finds tutorial step 0 and no
    // gear. That a second account can take the name shows that it is free.
    player.Ask<CheatPacket>({{}, "reset_user"});
    EXPECT_EQ(player.Data().tutorial_step, 0);
    EXPECT_THAT(player.OwnedGear(), testing::IsEmpty());
    EXPECT_EQ(Angler(server, "device-2").Try<NickNameUpdatePacket>({{}, "Skipper"}), SUCCEED);
}

}  // namespace
}  // namespace Lurewick::ServerTesting
