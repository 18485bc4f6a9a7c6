#pragma once

#include <gmock/gmock.h>

#include "engine/scene/Runtime.h"
#include "kit/FlowNavigationHelper.h"
#include "tests/support/Driver.h"
#include "tests/support/TemporaryFolder.h"

namespace Lurewick {

class PlayerViewModel;

/// The real navigation, bars, view models and shared popups, over blank pages and without a server.
class SharedScreens : public testing::Test {
protected:
    SharedScreens();
    ~SharedScreens() override;

    /// Closes the application and starts it on the same data.
    void Restart();
    void Settle();
    /// Puts elements on the top view.
    GameObject* Add(std::string_view xml);
    static PlayerViewModel& Player();
    static std::string Top();
    /// What the newest page was pushed with.
    static Parameters& PageParameters();

    Testing::Driver player;
    Testing::TemporaryFolder data;
    std::optional<Runtime> runtime;
};

}  // namespace Lurewick
