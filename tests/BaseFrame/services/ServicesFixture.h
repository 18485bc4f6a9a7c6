#pragma once

#include <gmock/gmock.h>

#include "BaseFrame/Namespace.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/scene/Runtime.h"
#include "tests/support/Driver.h"
#include "tests/support/TemporaryFolder.h"

namespace BaseFrame {

/// A run of the engine with a data folder of its own, which a restart keeps.
struct ServicesFixture : testing::Test {
    ServicesFixture() {
        Files::SetDataFolder(data.Path());
        player.PhotographsViews = false;
    }
    ~ServicesFixture() override {
        Settings::Reset();
        WallClock::Reset();
    }

    void Restart() { runtime.emplace(); }

    Testing::TemporaryFolder data;
    Testing::Driver player;
    std::optional<Runtime> runtime{std::in_place};
};

}  // namespace BaseFrame
