#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/scene/GameObject.h"

namespace Engine {
class Animator;
}

namespace Lurewick::Fighting {

/// Gulls that perch on spots of the boat. Each bird's flight is in its template: it sits in "Perched", leaves in
/// "FlyOff", stays out of sight in "Away" and comes back down in "Land" to the spot that the template gives it.
class BirdFlock : public Component {
    COMPONENT(BirdFlock);

public:
    /// Sends every bird that has landed, or is coming down, off at once. Birds away already stay away.
    void ScareAll();
    /// The birds sitting on their spots.
    int LandedCount() const;
    int Size() const { return int(birds.size()); }

private:
    std::vector<Ref<Animator>> birds;
};

}  // namespace Lurewick::Fighting
