/*
 * Checks the start-up steps of the network service: fetching the server list, checking the
 * version, asking about maintenance, and reading the clock. The list comes first because its
 * game_server becomes the address for later packets. A step that cannot go on ends as a cancelled
 * task, after an alert or a return to the title, so most tests look at both the task and the
 * recorded screens.
 */
#include "kit/AppHelper.h"
#include "kit/LocalizeHelper.h"
#include "tests/online/PipelineFixture.h"

namespace Lurewick {
namespace {

using NetworkServiceTest = PipelineFixture;

TEST_F(NetworkServiceTest, TheServerListDirectsTheVersionCheck) {
    // The list is plain JSON, not an envelope, so it is not built with Reply. A port that is left
    // out reads as 0 and an unknown key is ignored.
    server.AnswerWith({.body = R"({"game_server":")" + server.Url("/listed") + R"(","battle_port_4":7004,"extra":1})"});
    ASSERT_TRUE(Finished(service.RequestServerUrlAsync()).IsSucceeded());
    EXPECT_EQ(service.ServerList().battle_port_2, 0);
    EXPECT_EQ(service.ServerList().battle_port_4, 7004);

    server.AnswerWith(Reply(R"({"version":"999.0.0"})"));
    Finished(service.RequestVersionCheck().GetTask());
    EXPECT_TRUE(service.IsAppVersionUpdate);
    EXPECT_EQ(server.Requests().at(0).path, "/svr_info/aos/svr_" + ProjectInformation::Load().BundleVersion + ".txt");
    // The fixture had set /game, so this shows that the list replaced it.
    EXPECT_EQ(server.Requests().at(1).path, "/listed");
}

TEST_F(NetworkServiceTest, AMissingOrUnsafeServerListStopsTheStartWithAnAlert) {
    // The last entry has a usable game_server and fails on its manager_server alone, so each
    // address is checked.
    const Server::Answer answers[] = {{.status = 404},
                                      {.body = "<html>"},
                                      {.body = R"({"game_server":"file:///etc/passwd"})"},
                                      {.body = R"({"game_server":"http://a.test","manager_server":"ftp://a.test"})"}};
    for (const auto& answer : answers) {
        server.AnswerWith(answer);
        EXPECT_TRUE(Finished(service.RequestServerUrlAsync()).IsCancelled()) << answer.body;
    }
    EXPECT_THAT(screens->alerts, testing::AllOf(testing::SizeIs(4), testing::Each(testing::HasSubstr("Ver "))));
}

TEST_F(NetworkServiceTest, AManagementHostThatDoesNotAnswerIsAskedAgainUntilThePlayerRestarts) {
    // Nothing is expected to listen on this port, so the connection fails at once instead of
    // timing out.
    Settings::Set("management.url", "http://127.0.0.1:1");
    // The player retries twice and cancels on the third alert, hence three alerts and one return
    // to the title.
    screens->answer = [tries = 0]() mutable { return ++tries == 3; };
    EXPECT_TRUE(Finished(service.RequestServerUrlAsync()).IsCancelled());
    EXPECT_EQ(screens->alerts, std::vector(3, LocalizeHelper::FromEmbedded("NETWORK_OFFLINE")));
    EXPECT_EQ(screens->returnsToTitle, 1);
}

TEST_F(NetworkServiceTest, OnlyAPlainTrueMeansMaintenance) {
    service.MaintenanceUrl = server.Url();
    // Letter case does not matter, but a trailing space does, and an error status outweighs a body
    // that says true.
    const std::pair<Server::Answer, bool> cases[] = {{{.body = "TRUE"}, true},
                                                     {{.body = "true "}, false},
                                                     {{.body = "1"}, false},
                                                     {{.status = 500, .body = "true"}, false}};
    for (const auto& [answer, expected] : cases) {
        server.AnswerWith(answer);
        EXPECT_EQ(Finished(service.IsMaintenanceAsync()).Result(), expected) << answer.body;
    }
    // The answer with status 500 is still in force, and a failed request gives an empty time.
    EXPECT_EQ(Finished(service.MaintenanceTimeAsync()).Result(), "");
}

TEST_F(NetworkServiceTest, RestartingWithoutANetworkEndsTheStartUpSteps) {
    Settings::Set("device.offline", "true");
    screens->answer = [] { return true; };
    EXPECT_TRUE(Finished(service.RequestServerUrlAsync()).IsCancelled());
    EXPECT_TRUE(Finished(service.IsMaintenanceAsync()).IsCancelled());
    EXPECT_TRUE(Finished(service.MaintenanceTimeAsync()).IsCancelled());
    EXPECT_EQ(screens->returnsToTitle, 3);
    // Only the probe may reach the server; no step sends its real request while the network counts
    // as missing.
    for (const auto& request : server.Requests()) EXPECT_EQ(request.path, "/probe");
}

TEST(NetworkService, ComparesVersionsInTheClientsParts) {
    // Parts are compared as numbers, so 10 is above 2. Only as many parts as the client has are
    // looked at: client 1.0 sees no update in 1.0.1. A part that is not a number, or a server
    // version that is too short, counts as no update.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"1.2.10", "1.3.0", true}, {"1.3.0", "1.2.10", false}, {"1.0.2", "1.0.10", true}, {"1.0", "1.0.1", false},
        {"1.0.a", "1.0.0", false}, {"1.0.0", "1", false},      {"1.0.0", "", false}};
    for (const auto& [client, server, newer] : cases)
        EXPECT_EQ(NetworkService::CheckAppVersion(client, server), newer) << client << " " << server;
}

TEST(NetworkService, TheClockIsInTheServersZoneWhereverTheDeviceIs) {
    WallClock::SetSource([] { return DateTime(2030, 1, 1, 11); });
    // The result is nine hours ahead of the source, 11 to 20. Had the device's offset been used,
    // it would be 12.
    WallClock::SetZoneOffset(TimeSpan::FromHours(1));
    EXPECT_EQ(NetworkService::Now(), DateTime(2030, 1, 1, 20));
    WallClock::Reset();
}

}  // namespace
}  // namespace Lurewick
