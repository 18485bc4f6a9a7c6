#pragma once

#include "BaseFrame/Navigation/Parameters.h"
#include "engine/async/Task.h"

namespace Lurewick {

/// Everything that the network layer does to the screen. Tests of the pipeline put a recorder in its place.
class NetworkScreens {
public:
    virtual ~NetworkScreens() = default;

    virtual void BeginIndicator(bool lazy);
    virtual void EndIndicator(bool lazy);
    /// Shows the system alert. Ends when it has closed, with true if that was by its cancel button.
    virtual Engine::Task<bool> Alert(Parameters parameters);
    /// Stops vibration and every sound.
    virtual void Silence();
    virtual void ReturnToTitle();

    /// The parameters of an alert with the usual title, this text and an OK button.
    static Parameters Notice(std::string explain);
};

}  // namespace Lurewick
