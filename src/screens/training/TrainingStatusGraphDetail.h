#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/ui/Graphic.h"

namespace Engine {
class Text;
}

namespace Lurewick {

/// `<radar rim="2 line">`: a polygon with a corner for each stat, the first at the top and the others clockwise.
class RadarGraphic : public Graphic {
    COMPONENT(RadarGraphic);

public:
    void BuildMesh(Mesh2D& mesh, const Rect& box) override;

    /// Each corner's distance from the middle, as a share of the radius.
    std::array<float, 5> Distances{1, 1, 1, 1, 1};

private:
    Color _fill = Color::White();
    Stroke _rim;
    bool _spokes = false;
};

/// `<statusGraph>`: the player's five stats as a shape that grows out of the middle.
class TrainingStatusGraphDetail : public Component {
    COMPONENT(TrainingStatusGraphDetail);

public:
    void UpdateGraph();

private:
    void OnUpdate() override;

    std::vector<Ref<Text>> statusNameTexts;
    Ref<RadarGraphic> polygon;
    std::array<float, 5> _values{};
    float _elapsed = 0;
};

}  // namespace Lurewick
