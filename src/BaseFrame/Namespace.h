#pragma once

// The framework is written in the engine's terms, and the game in the terms of both.
namespace Engine {}

namespace BaseFrame {
using namespace Engine;
}

namespace Lurewick {
using namespace BaseFrame;
}
