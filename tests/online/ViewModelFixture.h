#pragma once

#include "MasterData/TsvTableData.h"
#include "app/ProjectInstall.h"
#include "engine/assets/Localization.h"
#include "engine/core/Json.h"
#include "state/ViewModels.h"
#include "tests/online/PipelineFixture.h"

namespace Lurewick {

/// The game's view models with the tables of the game, against a server whose answers the test writes. The clock
/// stands still.
struct ViewModelFixture : PipelineFixture {
    ViewModelFixture() {
        WallClock::SetSource([] { return DateTime(2030, 3, 10, 3); });
        MasterData::TsvTableData::EnsureLoaded();
        Localization::RememberIn(data.Path() / "language");
        ProjectInstall::InstallBindings();
        ViewModels::Initialize();
    }
    ~ViewModelFixture() override { WallClock::SetSource({}); }

    /// Waits for the answer to the request, which the view model has taken by then.
    template <class Response>
    Response Answer(const WaitForResponse<Response>& request) {
        Response answer;
        request.OnSuccess([&](const Response& response) { answer = response; });
        const Task<> task = request;
        RunUntil([&] { return task.IsDone(); });
        EXPECT_EQ(request.Code(), SERVER_ERROR::SUCCEED);
        return answer;
    }
    /// What the server answers from now on.
    void WillAnswer(const auto& response) { server.AnswerWith(Reply(ToJson(response))); }
};

}  // namespace Lurewick
