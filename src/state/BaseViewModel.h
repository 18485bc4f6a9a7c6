#pragma once

#include "engine/inject/Inject.h"
#include "engine/scene/Object.h"
#include "state/Model.h"

namespace Lurewick {

/// The base of the project-wide objects that each own one feature's state and send its requests.
/// A constructor makes only empty containers: the tables are not loaded yet.
class BaseViewModel : public Engine::Object {
public:
    /// Starts afresh. Runs at every visit of the title, once the tables are loaded.
    virtual void Initialize() = 0;
};

}  // namespace Lurewick
