
/*
 * Drives the game server's packet pipeline over real HTTP against a scripted server. A test sets
 * the server's answer, sends packets, steps frames with Finished or RunUntilIdle, and then checks
 * the posts, the callbacks, the alerts and whether the game quits or goes to the title. Finished
 * waits for one task, while RunUntilIdle waits for the queue and so also suits a request whose
 * task stays pending after a session error. A scripted answer stays in force until the next
 * AnswerWith.
 */
#include "engine/core/Crypto.h"
#include "engine/core/Format.h"
#include "kit/LocalizeHelper.h"
#include "state/friends/FriendViewModel.h"
#include "tests/online/PipelineFixture.h"

namespace Lurewick {
namespace {

using Packet::GetEnergyPacket;
using Packet::NickNameUpdatePacket;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

struct GameServerTest : PipelineFixture {
    /// The id and the retry_count of each post so far.
    std::vector<std::pair<int, int>> Posts() const {
        std::vector<std::pair<int, int>> posts;
        for (const auto& request : server.Requests()) {
            // The server also records the network probe, which is no packet and must not be
            // counted or decoded as one.
            if (request.method != "POST") continue;
            const auto envelope = Packet::Envelope::FromSettings().Decode(request.payload).value();
            posts.emplace_back(envelope.packet_id, FromJson<Packet::RequestBodyBase>(envelope.packet_data).retry_count);
        }
        return posts;
    }

    // Decrypts with the openssl tool rather than with Envelope, so that a mistake shared by Encode
    // and Decode cannot cancel itself out. The payload must be base64 on a single line, as -a and
    // -A together expect.
    std::string DecryptWithOpenSsl(const std::string& payload) const {
        // The settings hold the key and the IV in base64, but openssl takes them in hex.
        const auto hex = [](const char* setting) {
            return Crypto::ToHex(*Crypto::FromBase64(Settings::GetString(setting)));
        };
        Files::WriteAtomic(data.Path() / "cipher", payload);
        const std::string command =
            Format("cd '{0}' && openssl enc -d -aes-256-cbc -a -A -K {1} -iv {2} -in cipher -out plain",
                   data.Path().string(), hex("envelope_key"), hex("envelope_iv"));
        // ASSERT would need a function that returns void, so a failed command is only recorded
        // here and the read below still runs.
        EXPECT_EQ(std::system(command.c_str()), 0);
        return Files::Read(data.Path() / "plain");
    }

    // Loads a scene that builds nothing. The change itself is what matters: it cancels the
    // requests that were left pending on the way to the title.
    static void ChangeScene() {
        Scenes::SetBuilder([](const std::string&) {});
        Scenes::LoadNow("Title");
    }
};

TEST_F(GameServerTest, APostIsTheExactEnvelopeAndItsAnswerIsDelivered) {
    server.AnswerWith(Reply(R"({"error_code":0,"use_price":30})"));
    // The Korean letter and the < exercise the escaping, and the short body goes out URL-encoded.
    // The 200 letters of the next packet are enough to switch the post to multipart.
    EXPECT_EQ(Finished(Packet::Send<NickNameUpdatePacket>({.nickname = "낚<"}).GetTask()).Result().use_price, 30);
    Finished(Packet::Send<NickNameUpdatePacket>({.nickname = std::string(200, 'x')}).GetTask());

    const auto requests = server.Requests();
    // Spelled out by hand to pin the order of the keys and the lack of spaces. packet_data is a
    // string that itself holds JSON, so its quotes are escaped once more.
    const std::string head = R"({"packet_id":)" + std::to_string(NickNameUpdatePacket::Id) +
                             R"(,"packet_data":"{\"retry_count\":0,\"nickname\":\")";
    EXPECT_EQ(requests.at(0).path, "/game");
    EXPECT_EQ(requests.at(0).contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(DecryptWithOpenSsl(requests.at(0).payload), head + R"(\\uB09A\\u003C\"}"})");
    EXPECT_THAT(requests.at(1).contentType, StartsWith("multipart/form-data"));
    EXPECT_EQ(DecryptWithOpenSsl(requests.at(1).payload), head + std::string(200, 'x') + R"(\"}"})");
}

TEST_F(GameServerTest, RequestsGoOneAtATimeInOrderEvenWhenACallbackThrows) {
    server.AnswerWith(Refusal(0));
    std::vector<size_t> postsAtAnswer;
    // Records how many posts the server has had when an answer is delivered. A packet posted
    // before the callbacks of the one ahead had run would make the number too high.
    const auto note = [&] { postsAtAnswer.push_back(Posts().size()); };
    const auto thrower =
        Packet::Send<GetEnergyPacket>().OnSuccess(note).OnSuccess([] { throw std::runtime_error("slip"); }).GetTask();
    // The packet sent inside the callback joins the end of the queue, behind the energy packet
    // sent below, which is why the posts read a, b, a, b.
    Packet::Send<NickNameUpdatePacket>().OnSuccess(note).OnSuccess(
        [&] { Packet::Send<NickNameUpdatePacket>().OnSuccess(note); });
    Packet::Send<GetEnergyPacket>().OnSuccess(note);
    RunUntilIdle();

    const std::pair a{GetEnergyPacket::Id, 0}, b{NickNameUpdatePacket::Id, 0};
    EXPECT_THAT(Posts(), ElementsAre(a, b, a, b));
    EXPECT_THAT(postsAtAnswer, ElementsAre(1, 2, 3, 4));
    // The exception ends up in the task of the request whose callback threw, and the three
    // requests after it were still answered.
    EXPECT_THROW(thrower.Result(), std::runtime_error);
}

/// A conforming server may leave out a field that it has nothing for: a search that names no player found nobody.
TEST_F(GameServerTest, ASearchAnswerWithoutItsHitFindsNobody) {
    server.AnswerWith(Reply(R"({"error_code":0})"));
    FriendViewModel friends;
    const auto answer = Finished(friends.RequestFriendSearch("nobody").GetTask());
    EXPECT_NO_THROW(answer.Result());
    // The list holds one null entry for the missing hit; it is not empty.
    EXPECT_THAT(friends.GetSearchFriendList(), ElementsAre(nullptr));
}

TEST(GameServerAnswers, EachEndOfATransferIsClassifiedAsTheResendRulesNeedIt) {
    struct Case {
        HttpState state;
        int status;
        bool invalid, retry;
        std::string errorTerm;
    };
    // The rows for 200 and 304 are valid and still report retry with a term, so neither output
    // alone means failure. An abort is the one end that is not retried, and a time-out is retried
    // with an empty term, which keeps the resend silent.
    const Case cases[] = {
        {HttpState::Finished, 200, false, true, "SEM000031"}, {HttpState::Finished, 304, false, true, "SEM000031"},
        {HttpState::Finished, 302, true, true, "SEM000031"},  {HttpState::Finished, 500, true, true, "SEM000031"},
        {HttpState::Error, 0, true, true, "SEM000031"},       {HttpState::Aborted, 0, true, false, ""},
        {HttpState::ConnectionTimedOut, 0, true, true, ""},   {HttpState::TimedOut, 0, true, true, ""},
    };
    for (const Case& expected : cases) {
        bool retry = false;
        // Starts out filled, so the rows that expect an empty term prove that the call clears it.
        std::string errorTerm = "left over";
        const bool invalid =
            GameServer::IsInvalidResponse({.state = expected.state, .status = expected.status}, retry, errorTerm);
        EXPECT_EQ(std::tie(invalid, retry, errorTerm), std::tie(expected.invalid, expected.retry, expected.errorTerm))
            << static_cast<int>(expected.state) << " " << expected.status;
    }
}

TEST_F(GameServerTest, TimeOutsAreResentSilentlyUnderTheHardIndicator) {
    // The stall of 60 seconds is far beyond this limit, so each stalled attempt ends as a time-out
    // after about one second.
    service.GetGameServer().TransferTimeout = TimeSpan::FromSeconds(1);
    // The count lives in the lambda and runs across both packets: attempts 1 and 2 stall, attempt
    // 3 and the later packet are answered.
    server.AnswerWith([attempt = 0](const auto&) mutable {
        return ++attempt < 3 ? Server::Answer{.stallMilliseconds = 60'000} : Refusal(0);
    });
    EXPECT_TRUE(Finished(Packet::Send<GetEnergyPacket>().GetTask()).Result().IsSuccess());
    Finished(Packet::PacketPool::Spawn<GetEnergyPacket>()->Send().GetTask());  // the same packet, recycled

    constexpr int Id = GetEnergyPacket::Id;
    // The resends count up from 0 to 2. The recycled packet starts at 0 again, so its count must
    // not survive the pool.
    EXPECT_THAT(Posts(), ElementsAre(std::pair{Id, 0}, std::pair{Id, 1}, std::pair{Id, 2}, std::pair{Id, 0}));
    // The first attempt opens the lazy indicator, the two resends the hard one, and the next
    // packet is back to lazy.
    EXPECT_EQ(screens->indicators, "lhhl");
    EXPECT_THAT(screens->alerts, IsEmpty());
}

TEST_F(GameServerTest, AFailingServerGetsSixAttemptsAndThenTheGameQuits) {
    // The body alone would be a success, so this also shows that the status decides before the
    // body is read.
    server.AnswerWith({.status = 500, .body = Refusal(0).body});
    Packet::Send<GetEnergyPacket>().OnSuccess([] { FAIL(); }).OnError([] { FAIL(); });
    RunUntilIdle();

    // Five failures each announce a resend and the sixth announces the end. The first post has
    // retry_count 0, so the last one has 5.
    std::vector expected(5, LocalizeHelper::FromEmbedded("SEM000031"));
    expected.push_back(LocalizeHelper::FromEmbedded("SEM000032"));
    EXPECT_EQ(screens->alerts, expected);
    EXPECT_EQ(Posts().size(), 6u);
    EXPECT_EQ(Posts().back().second, 5);
    EXPECT_TRUE(Runtime::IsQuitRequested());
}

TEST_F(GameServerTest, GarbageGetsSixAttemptsAndThenTheTitle) {
    // One answer for each of the six attempts. The last three are proper envelopes whose content
    // is empty, null or of the wrong type, so they fail only when the packet is parsed. A seventh
    // attempt would make at() throw.
    const std::vector<Server::Answer> garbage = {{},        {.body = "<html>"}, {.body = "AAAAAAAAAAAAAAAAAAAAAA=="},
                                                 Reply(""), Reply("null"),      Reply(R"({"remain_energy":"lots"})")};
    server.AnswerWith([garbage, attempt = 0](const auto&) mutable { return garbage.at(attempt++); });
    Packet::Send<GetEnergyPacket>();
    RunUntilIdle();

    // Has to stop the test on failure, because back() on an empty list is undefined.
    ASSERT_EQ(screens->alerts.size(), 6u);
    EXPECT_EQ(screens->alerts.back(), LocalizeHelper::FromEmbedded("SERVER_ERROR_INVALID_REQUEST") + "(99)");
    EXPECT_EQ(screens->returnsToTitle, 1);
    EXPECT_FALSE(Runtime::IsQuitRequested());
}

TEST_F(GameServerTest, AnAbortedTransferIsNotResent) {
    Packet::Send<GetEnergyPacket>();
    // Comes before the first frame is stepped, while the request is still under way.
    Http::AbortAll();
    RunUntilIdle();
    EXPECT_THAT(screens->alerts, ElementsAre(LocalizeHelper::FromEmbedded("SEM000032")));
    EXPECT_TRUE(Runtime::IsQuitRequested());
}

TEST_F(GameServerTest, ASessionErrorDropsTheQueueAtTheSceneChangeAndLeavesTheClientUsable) {
    server.AnswerWith(Refusal(100));
    const auto failed = Packet::Send<GetEnergyPacket>().OnError([] { FAIL(); }).GetTask();
    const auto behind = Packet::Send<NickNameUpdatePacket>().GetTask();
    RunUntilIdle();
    EXPECT_THAT(screens->alerts, ElementsAre(LocalizeHelper::FromEmbedded("SEM000020")));
    EXPECT_EQ(screens->returnsToTitle, 1);
    // The queue already counts as idle, but the task is neither done nor given to OnError. It
    // waits for the scene change to cancel it.
    EXPECT_FALSE(failed.IsDone());
    ChangeScene();
    EXPECT_TRUE(failed.IsCancelled());
    EXPECT_TRUE(behind.IsCancelled());
    // The packet behind the failed one was dropped without being posted.
    EXPECT_EQ(Posts().size(), 1u);

    // A new request goes through after the drop and gets its own fatal answer, which quits instead
    // of returning to the title.
    server.AnswerWith(Refusal(3));
    Packet::Send<GetEnergyPacket>();
    RunUntilIdle();
    EXPECT_EQ(screens->alerts.back(), LocalizeHelper::FromSystemMessage("SSE000030"));
    EXPECT_TRUE(Runtime::IsQuitRequested());
}

TEST_F(GameServerTest, AnAnsweredPacketGoesBackToItsPoolOnceWithItsLastBody) {
    using Packet::PacketPool;
    // A fatal answer ends the request as surely as a delivered one.
    for (const int code : {0, 212, 100}) {
        server.AnswerWith(Refusal(code));
        const auto sent = PacketPool::Spawn<NickNameUpdatePacket>();
        // Spawned while the first packet is still out, so the pool must hand over a different one.
        const auto other = PacketPool::Spawn<NickNameUpdatePacket>();
        EXPECT_NE(sent, other);
        sent->Body.nickname = "Marlow " + std::to_string(code);
        sent->Send();
        RunUntilIdle();

        // Getting the same packet back shows that it was returned, with the body it was sent with.
        // If it had been returned twice, the second spawn below would yield it again.
        const auto first = PacketPool::Spawn<NickNameUpdatePacket>();
        EXPECT_EQ(first, sent) << code;
        EXPECT_EQ(first->Body.nickname, "Marlow " + std::to_string(code));
        EXPECT_NE(PacketPool::Spawn<NickNameUpdatePacket>(), first) << code;
    }
}

TEST_F(GameServerTest, CallbacksRunInTheirOrderBeforeTheAwaitResumes) {
    const struct {
        int code;
        const char* expected;
    } cases[] = {{0, "pre success then resumed "}, {702, "702 error else resumed "}, {100, "error else resumed "}};
    std::string log;
    // Makes a callback that appends its word and a space, so that the log spells out the order of
    // the calls.
    const auto note = [&](const char* word) { return [&log, word] { (log += word) += ' '; }; };
    service.GetGameServer().OnPreSuccess.Subscribe({}, note("pre"));
    for (const auto& c : cases) {
        log.clear();
        server.AnswerWith(Refusal(c.code));
        const CancellationSource closedScreen;
        // The registration order differs from the expected one on purpose. For code 702 the
        // handler of that id runs first, then the general one, then the continuation; the handler
        // for 701 stays out. An empty function must be accepted as well.
        const auto response = Packet::Send<GetEnergyPacket>()
                                  .OnSuccessContinueWith(note("then"))
                                  .OnErrorContinueWith(note("else"))
                                  .OnSuccess(note("success"))
                                  .OnError(note("error"))
                                  .OnErrorWithId(SERVER_ERROR::FRIEND_MAX, note("702"))
                                  .OnErrorWithId(SERVER_ERROR::ALREADY_FRIEND, note("701"))
                                  .OnSuccess(closedScreen.Token(), note("closed"))
                                  .OnError(std::function<void()>());
        // Cancelled after registering but before any frame is stepped, so the callback tied to
        // this token must not run.
        closedScreen.Cancel();
        // Both values are parameters because the coroutine frame keeps copies of them, whereas
        // captures would stay in the temporary lambda object.
        Finished([](auto response, auto resumed) -> Task<> {
            co_await response;
            resumed();
        }(response, note("resumed")));
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(ToInt(response.Code()), c.code);
    }

    // An ordinary refusal is a result for the caller to inspect: the task still completes, and no
    // alert is shown.
    server.AnswerWith(Refusal(212));
    EXPECT_TRUE(Finished(Packet::Send<GetEnergyPacket>().GetTask()).Result().IsFailure());
    EXPECT_THAT(screens->alerts, IsEmpty());
}

TEST_F(GameServerTest, AnswersMadeOnTheClientRunTheCallbacksOfTheirKind) {
    std::string log;
    const auto note = [&](const char* word) { return [&log, word] { (log += word) += ' '; }; };

    // Code that need not ask the server answers at once, as a success without a body.
    const auto answered = WaitForResponse<GetEnergyPacket::Res>::NullResponse();
    EXPECT_TRUE(answered.IsSuccess());
    EXPECT_FALSE(answered.HasBody());
    EXPECT_TRUE(answered.GetTask().IsDone());
    EXPECT_EQ(Finished(answered.GetTask()).Result().error_code, 0);

    // Has no packet behind it; SetResponseError below is what completes it.
    const WaitForResponse<GetEnergyPacket::Res> refused(std::make_shared<PendingResponse>());
    refused.OnSuccess(note("success"))
        .OnErrorWithId(SERVER_ERROR::USER_NAME_LENGTH_ERROR, note("201"))
        .OnErrorWithId(SERVER_ERROR::NOT_FIND_SPECIAL_PRODUCT, note("504"))
        .OnError(note("error"))
        .OnErrorContinueWith(note("else"));
    refused.SetResponseError(SERVER_ERROR::NOT_FIND_SPECIAL_PRODUCT);
    EXPECT_EQ(log, "504 error else ");
    EXPECT_EQ(refused.Code(), SERVER_ERROR::NOT_FIND_SPECIAL_PRODUCT);
    // Nothing was received, so the body carries the error while its other fields keep their
    // defaults.
    const auto body = Finished(refused.GetTask()).Result();
    EXPECT_TRUE(body.IsFailure());
    EXPECT_EQ(body.remain_energy, 0);
    EXPECT_THAT(Posts(), IsEmpty());
}

TEST_F(GameServerTest, WithoutANetworkThePlayerRetriesOrRestarts) {
    Settings::Set("device.offline", "true");
    // True presses cancel, which here means restarting. The request then waits for the scene
    // change, as after a session error.
    screens->answer = [] { return true; };
    const auto dropped = Packet::Send<GetEnergyPacket>().GetTask();
    RunUntilIdle();
    ChangeScene();
    EXPECT_TRUE(dropped.IsCancelled());
    EXPECT_THAT(Posts(), IsEmpty());

    // False means trying again. The device setting stays offline, so it is the answer set here
    // that lets the second attempt through.
    screens->answer = [&] {
        server.AnswerWith(Refusal(0));  // the probe gets through again
        return false;
    };
    EXPECT_TRUE(Finished(Packet::Send<GetEnergyPacket>().GetTask()).IsSucceeded());
    // Still 1 from the restart above, since the retry does not go to the title.
    EXPECT_EQ(screens->returnsToTitle, 1);
}

TEST_F(GameServerTest, ShuttingDownEndsEveryRequestQuietly) {
    const auto inFlight = Packet::Send<GetEnergyPacket>().GetTask();
    const auto queued = Packet::Send<GetEnergyPacket>().GetTask();
    service.GetGameServer().Deinitialize();
    RunUntilIdle();
    EXPECT_TRUE(inFlight.IsCancelled());
    EXPECT_TRUE(queued.IsCancelled());
    // Checked without stepping a frame: after the shutdown a request is cancelled as soon as it is
    // sent.
    EXPECT_TRUE(Packet::Send<GetEnergyPacket>().GetTask().IsCancelled());
    EXPECT_THAT(screens->alerts, IsEmpty());
}

}  // namespace
}  // namespace Lurewick
