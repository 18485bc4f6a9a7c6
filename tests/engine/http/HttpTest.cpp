/*
 * Sends real requests to a scripted local server and checks encoding, cookies, limits and the ways
 * a transfer can end. A test scripts the answer, starts a transfer and passes its task to Await,
 * which runs the frame that delivers the response.
 */
#include "engine/http/Http.h"

#include <gmock/gmock.h>

#include "engine/scene/Runtime.h"
#include "tests/support/http/ScriptedServer.h"

namespace Engine {
namespace {

using testing::StartsWith;

struct HttpTest : testing::Test {
    static HttpResponse Await(const Task<HttpResponse>& task) {
        // Even a request that fails at once must report on a later frame, never inside the call
        // that sent it.
        EXPECT_FALSE(task.IsDone());
        Http::WaitForAnswer(TimeSpan::FromSeconds(30));
        Runtime::Step();
        return task.Result();
    }

    // Declared before the runtime and so destroyed after it: the server is still there while open
    // transfers are ended.
    Testing::ScriptedServer server;
    Runtime runtime;
};

TEST_F(HttpTest, FormsChangeEncodingAbove256CharactersAndCookiesComeBack) {
    server.AnswerWith({.body = "hello", .headers = {{"Set-Cookie", "session=abc"}}});
    // The first value has 252 + 4 = 256 characters, the longest still sent URL-encoded; the second
    // has 257 and goes as multipart.
    const std::string values[] = {std::string(252, 'a') + "+/= ", std::string(257, '+')};
    for (const auto& value : values)
        EXPECT_EQ(Await(Http::Send({HttpMethod::Post, server.Url(), {{"payload", value}}})).body, "hello");

    const auto requests = server.Requests();
    EXPECT_EQ(requests.at(0).contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(requests.at(0).payload, values[0]);
    EXPECT_THAT(requests.at(1).contentType, StartsWith("multipart/form-data"));
    EXPECT_EQ(requests.at(1).payload, values[1]);
    EXPECT_EQ(requests.at(1).cookie, "session=abc");
}

TEST_F(HttpTest, ReachesOnlyHttpAndTakesOnlyBoundedAnswers) {
    for (const char* url : {"file:///etc/hostname", "127.0.0.1", "", "http://127.0.0.1:1"})
        EXPECT_EQ(Await(Http::Get(url)).state, HttpState::Error) << url;

    // The scheme must be checked again on a redirect, not just on the first address.
    server.AnswerWith({.status = 302, .headers = {{"Location", "file:///etc/hostname"}}});
    EXPECT_EQ(Await(Http::Get(server.Url())).state, HttpState::Error);

    server.AnswerWith({.body = std::string(101, 'x')});
    EXPECT_EQ(Await(Http::Send({.url = server.Url(), .maxBodySize = 100})).state, HttpState::Error);
}

TEST_F(HttpTest, AStalledTransferTimesOutOrIsAbortedOrEndsWithTheRun) {
    server.AnswerWith({.stallMilliseconds = 60'000});
    EXPECT_EQ(Await(Http::Send({.url = server.Url(), .timeout = TimeSpan::FromSeconds(0.3)})).state,
              HttpState::TimedOut);

    const CancellationSource source;
    const auto transfer = Http::Send({.url = server.Url()}, source.Token());
    source.Cancel();
    EXPECT_EQ(Await(transfer).state, HttpState::Aborted);

    // Left unfinished on purpose: the end of the run must cut it off and not wait out the stall.
    Http::Get(server.Url());
}

}  // namespace
}  // namespace Engine
