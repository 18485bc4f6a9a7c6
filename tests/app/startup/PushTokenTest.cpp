/*
 * Checks which messaging token the title registers: the real one when it has arrived and
 * notifications are on, otherwise an empty string. Registered sets the switch, runs the request to
 * its end and decodes the last payload that the fixture's server received.
 */
#include "app/ProjectInstall.h"
#include "app/title/StartupRequests.h"
#include "engine/inject/Inject.h"
#include "kit/GameConfig.h"
#include "net/packet/records/AccountPackets.h"
#include "online/FirebaseService.h"
#include "tests/online/PipelineFixture.h"

namespace Lurewick {
namespace {

using Packet::UserPushtokenRegisterPacket;

struct PushToken : PipelineFixture {
    PushToken() {
        ProjectInstall::InstallBindings();
        server.AnswerWith(Reply(R"({"error_code":0})"));
    }

    /// The token that the title registers with the notifications switched on or off.
    std::string Registered(bool notifications) {
        Resolve<GameConfig>().SetEnableNotification(GameConfig::NotificationType::All, notifications);
        Finished(StartupRequests::RequestMessagingTokenAsync());
        const auto envelope = Packet::Envelope::FromSettings().Decode(server.Requests().back().payload).value();
        EXPECT_EQ(envelope.packet_id, UserPushtokenRegisterPacket::Id);
        return FromJson<UserPushtokenRegisterPacket::Req>(envelope.packet_data).push_token;
    }
};

TEST_F(PushToken, IsRegisteredOnlyWhenKnownAndWanted) {
    EXPECT_EQ(Registered(true), "");  // no token has come yet

    Finished(Resolve<FirebaseService>().InitializeAsync());
    // The token may arrive after the initialization has finished, so the loop waits for it.
    RunUntil([] { return !FirebaseService::MessagingToken().empty(); });
    EXPECT_EQ(Registered(true), FirebaseService::MessagingToken());
    // The empty token comes from a new request, since the one before carried the real token.
    EXPECT_EQ(Registered(false), "");
}

}  // namespace
}  // namespace Lurewick
