#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/scene/GameObject.h"

namespace Engine {
class Animator;
class MeshRenderer;
}  // namespace Engine

namespace Lurewick::Fighting {

/// The player's boat, with the ruler on its after deck, and the rivals' boats.
class BoatController : public Component {
    COMPONENT(BoatController);

public:
    Ref<Transform> rulerAnchor;

    /// Throws std::out_of_range beyond the last slot.
    Transform* GetRivalBoat(int index) const { return rivalBoats.at(index)->GetTransform(); }
    void PlayAnimation();
    /// Holds the player's boat still in its rest pose.
    void StopAnimation();

    /// Scales the ruler anchor so that a catch of any length fills the ruler, and marks the ruler to match.
    /// `modelLength` is the length of the fish's model in the anchor's space.
    void FitRuler(float metres, float modelLength);

private:
    Ref<Animator> playerBoatAnimation;
    Ref<MeshRenderer> rulerMarks;
    std::vector<Ref<GameObject>> rivalBoats;
};

}  // namespace Lurewick::Fighting
