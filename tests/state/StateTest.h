#pragma once

#include "engine/inject/Inject.h"
#include "online/NetworkService.h"
#include "online/Packet.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/StatusViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "tests/support/game/Journey.h"

namespace Testing {

using namespace Engine;
using namespace Lurewick;
using namespace Lurewick::MasterData;

/// The game at its home page with the real server behind it; the tests call the view models as a screen would.
class StateTest : public ::testing::Test {
protected:
    /// A refusal that does not end the session.
    static constexpr int HarmlessError = ToInt(SERVER_ERROR::CAN_NOT_TRAINING);

    StateTest() {
        player.PhotographsViews = false;
        player.SetClockToServers();
    }

    void Start(const GamePlayer::Commands& commands = {}) { player.StartAt(Page::Home, commands); }

    void Await(const Task<>& task) {
        player.WaitUntil([&] { return task.IsDone(); }, "the server's answer");
    }
    /// Waits for the answer, which must be a success.
    template <class Response>
    Response Succeed(const WaitForResponse<Response>& request) {
        Response answer;
        request.OnSuccess([&](const Response& response) { answer = response; });
        Await(request);
        EXPECT_EQ(request.Code(), SERVER_ERROR::SUCCEED);
        return answer;
    }

    // A restart makes new view models, so they are looked up each time.
    static PlayerViewModel& Me() { return Resolve<PlayerViewModel>(); }
    static StatusViewModel& Status() { return Resolve<StatusViewModel>(); }
    static ItemViewModel& Items() { return Resolve<ItemViewModel>(); }
    static NoticeViewModel& Notices() { return Resolve<NoticeViewModel>(); }

    ServerProcess server{{.clock = QuietNoon()}};
    GamePlayer player{server};
};

}  // namespace Testing
