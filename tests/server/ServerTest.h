/*
 * Gives server tests a fixture with its own server process and one logged-in player. The server is
 * prepared before the player logs in, and the player keeps a reference to it for preparing its own
 * account. Tests then send typed packets through the player and move time through the fixture, so
 * waiting costs no real time.
 */
#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "MasterData/AccountTables.h"
#include "MasterData/Constants.h"
#include "MasterData/ShopTables.h"
#include "MasterData/TsvTableData.h"
#include "net/packet/records/EpisodePackets.h"
#include "net/packet/records/GearPackets.h"
#include "net/packet/records/MailPackets.h"
#include "tests/server/WireClient.h"
#include "tests/support/ServerProcess.h"

namespace Lurewick::ServerTesting {

using namespace MasterData;
using namespace Packet;
using namespace Packet::Common;
using enum SERVER_ERROR;
using Engine::DateTime;
using Engine::TimeSpan;

inline constexpr int FirstRound = 10201011;

/// A logged-in player. A request is written as `{{}, fields...}`, the first braces being its retry count.
class Angler : public Testing::WireClient {
public:
    // Logging in also sets the serial that Prepare needs. The check is an EXPECT because
    // googletest's ASSERT macros cannot be used in a constructor.
    Angler(Testing::ServerProcess& server, const std::string& device) : WireClient(server.Url()), server(server) {
        EXPECT_EQ(LogIn(device), 0);
    }

    /// A request that must succeed.
    template <class P>
    typename P::Res Ask(const typename P::Req& req = {}) {
        auto res = Send<P>(req);
        // Throwing ends the test at the refused request, so callers may use the result without
        // checking it.
        if (res.IsFailure())
            throw std::runtime_error(fmt::format("{} was refused: {}", Engine::EnumName(PacketList{P::Id}),
                                                 Engine::EnumName(SERVER_ERROR{res.error_code})));
        return res;
    }

    // Returns the code of the answer, success included. It still throws when no packet came back.
    template <class P>
    SERVER_ERROR Try(const typename P::Req& req = {}) {
        return SERVER_ERROR{Send<P>(req).error_code};
    }

    template <class... Arguments>
    void Prepare(fmt::format_string<Arguments...> command, Arguments&&... arguments) {
        server.Prepare({fmt::format(command, std::forward<Arguments>(arguments)...)}, serial);
    }

    // Each call is a new request, so take one copy when several fields must belong to the same
    // moment.
    UserData Data() { return Ask<GetUserDataPacket>().user_data.value(); }
    int Gold() { return Data().user_gold; }
    int Pearls() { return Data().user_pearl; }
    std::vector<GearData> OwnedGear() { return Ask<GetGearDataPacket>().gear_datas; }

    /// Newest first.
    std::vector<PostData> Mail(PostType type) {
        std::vector<PostData> posts = Ask<PostDataPacket>().post_datas;
        std::erase_if(posts, [&](const PostData& post) { return post.post_type != type; });
        return posts;
    }

    // Needs a begun round, and uses up the bite it asks for.
    EpisodeSuccessPacket::Res LandFish() {
        Ask<EpisodeGetFishPacket>({{}, 0.1f});
        return Ask<EpisodeSuccessPacket>();
    }

private:
    Testing::ServerProcess& server;
};

/// The real server, at noon on a Monday, with one player who is through the tutorial.
class ServerTest : public testing::Test {
protected:
    ServerTest() : player(Opened(server), "device-1") {}

    void Wait(int seconds) { server.AdvanceClock(TimeSpan::FromSeconds(seconds)); }
    void WaitDays(int days) { server.AdvanceClock(TimeSpan::FromDays(days)); }

    // Adds up repeated entries of one currency; without a match the sum is 0.
    static int AmountOf(const std::vector<RewardCurrencyData>& gains, CurrencyType type) {
        int amount = 0;
        for (const RewardCurrencyData& gain : gains) amount += gain.currency_type == type ? gain.currency_count : 0;
        return amount;
    }

    static std::vector<const Package*> BundleOf(int group) {
        return Package::Manager.FindAll([&](const Package* row) { return row->GroupId == group; });
    }

    // Must stay declared before player, which is built from it and has to be destroyed first.
    Testing::ServerProcess server{{.clock = DateTime(2031, 3, 3, 12)}};
    Angler player;

private:
    // Hands back its argument so that the preparation can run inside the initializer list, ahead
    // of the login.
    static Testing::ServerProcess& Opened(Testing::ServerProcess& server) {
        TsvTableData::EnsureLoaded();
        server.PrepareNewAccounts({"skip_tutorial"});
        return server;
    }
};

}  // namespace Lurewick::ServerTesting
