#pragma once

#include "engine/assets/Content.h"
#include "engine/core/Files.h"
#include "tests/support/ScreenTest.h"

namespace Testing {

/// Adds the sample files beside these tests to the game's content.
class SampleTest : public ScreenTest {
    Engine::Content::Overlay _samples{Engine::Files::ProjectRoot() / "tests/engine/assets/content"};
};

}  // namespace Testing
