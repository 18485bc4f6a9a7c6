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

    /// A fish laid on the ruler anchor takes this scale for each metre of its length, whatever its kind.
    static constexpr float FishScalePerMetre = 4;

    /// Draws the ruler's scale from the nose of a fish of that length laid at the anchor, so that it reads the fish's
    /// length; the fish itself lies where the anchor is, whatever its length.
    void MarkFromNoseOf(float metres);

protected:
    /// The marks are true centimetres for a fish at FishScalePerMetre on the anchor, as scaled by the template.
    void OnCreate() override;

private:
    Ref<Animator> playerBoatAnimation;
    Ref<MeshRenderer> rulerMarks;
    std::vector<Ref<GameObject>> rivalBoats;
    float _unitsPerCentimetre = 0;
};

}  // namespace Lurewick::Fighting
