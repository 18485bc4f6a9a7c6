#pragma once

#include "engine/render/Mesh2D.h"
#include "engine/ui/Graphic.h"

namespace Engine {

/// `<spotlight lit="grid" color="ink 0.8" pad="10" radius="18">`: shades its box but for a hole round the element that
/// it lights, which follows that element wherever it moves; radius="round" rounds the hole as far as it goes, but no
/// rounding cuts into the element: a square or a panel keeps its corners in the light, and a disc or a pill its round
/// hole. Its first child, such as a ring, is laid over the hole with the hole's rounding and shown only while there is
/// one. It takes touches over all of its box, the hole too: what it lights is to be seen, and pressed only once the
/// shade is gone.
class Spotlight : public Graphic {
    COMPONENT(Spotlight);

public:
    Spotlight() { SetRaycastTarget(true); }

    /// Null lights nothing, and the whole box is shaded.
    void Light(GameObject* element);
    GameObject* Lit() const { return _lit.Get(); }
    /// On the screen, padded; empty while nothing is lit or the lit element is out of sight.
    Rect Hole() const;
    /// The rounding of the hole's corners, on the screen.
    Corners HoleRadius() const;
    /// Whether all that the element shows is in the light: its box, less what the rounding of its own outline leaves
    /// out, inside the hole and its round corners.
    bool Reveals(const GameObject& element) const;

    void BuildMesh(Mesh2D& mesh, const Rect& box) override;

protected:
    void OnLateUpdate() override;

private:
    Ref<GameObject> _lit;
    float _pad = 10;
    Corners _radius = Corners::All(18);
};

}  // namespace Engine
