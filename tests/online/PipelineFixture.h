/*
 * Sets up the real network service with a scripted server and recorded screens, so that a test can
 * play both the server and the player. Time moves only when a test steps frames: RunUntil waits
 * for HTTP and then runs one frame, in which answers, timers and closed alerts take effect.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/scene/Runtime.h"
#include "net/packet/records/Envelope.h"
#include "online/GameServer.h"
#include "online/NetworkService.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/http/ScriptedServer.h"

namespace Lurewick {

/// Notes what the player would see, and answers each alert in the next frame.
struct RecordedScreens : NetworkScreens {
    std::string indicators;  // 'l' for lazy and 'h' for hard
    int openIndicators = 0;
    std::vector<std::string> alerts;
    /// True presses the cancel button.
    std::function<bool()> answer = [] { return false; };
    int returnsToTitle = 0;

    void BeginIndicator(bool lazy) override {
        indicators += lazy ? 'l' : 'h';
        ++openIndicators;
    }
    void EndIndicator(bool) override { --openIndicators; }
    Task<bool> Alert(Parameters parameters) override {
        alerts.push_back(parameters.GetValue<std::string>("explain"));
        const CompletionSource<bool> closed;
        // Completing the alert a frame later leaves the caller waiting as it would for a player.
        // The answer is asked for only then, so it may change the server's script before the
        // retry.
        Timer::After(0, Runtime::Token(), [this, closed] { closed.Complete(answer()); });
        return closed.GetTask();
    }
    void Silence() override {}
    void ReturnToTitle() override { ++returnsToTitle; }
};

/// The network service against a scripted server, over real HTTP.
struct PipelineFixture : testing::Test {
    using Server = Testing::ScriptedServer;

    PipelineFixture() {
        Files::SetDataFolder(data.Path());
        Settings::Set("management.url", server.Url());
        Settings::Set("management.probe_url", server.Url("/probe"));
        NetworkService::Initialize();
        service.Screens = screens;
        service.SetBaseUrl(server.Url("/game"));
    }
    // Keeps a setting such as device.offline from reaching the next test.
    ~PipelineFixture() override { Settings::Reset(); }

    static Server::Answer Reply(const std::string& json) {
        return {.body = Packet::Envelope::FromSettings().Encode({0, json})};
    }
    // Code 0 is a success without further fields, so Refusal(0) is the shortest good answer.
    static Server::Answer Refusal(int code) { return Reply("{\"error_code\":" + std::to_string(code) + "}"); }

    static void RunUntil(const std::function<bool()>& done) {
        // The frame limit turns a request that never ends into a failed test instead of a hang.
        for (int frame = 0; frame < 200 && !done(); ++frame) {
            Http::WaitForAnswer(TimeSpan::FromSeconds(30));
            Runtime::Step();
        }
        ASSERT_TRUE(done());
    }
    template <class T>
    static Task<T> Finished(Task<T> task) {
        RunUntil([&] { return task.IsDone(); });
        return task;
    }
    void RunUntilIdle() {
        RunUntil([&] { return service.GetGameServer().IsIdle(); });
        // Each indicator that was opened must be closed by the time the queue is idle.
        EXPECT_EQ(screens->openIndicators, 0);
    }

    Testing::TemporaryFolder data;
    Server server;
    std::shared_ptr<RecordedScreens> screens = std::make_shared<RecordedScreens>();
    // Declared after the screens and so destroyed before them, as pending alert timers point into
    // the screens.
    Runtime runtime;
    NetworkService& service = NetworkService::Instance();
};

}  // namespace Lurewick
