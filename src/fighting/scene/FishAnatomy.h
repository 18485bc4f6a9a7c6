#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/assets/Template.h"
#include "engine/core/Enum.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Mesh.h"

namespace Engine {
class ParticleSystem;
}

namespace Lurewick::Fighting {

/// Builds the body and paints the skin of the mesh on its object from a species' recipe (docs/scenes.md).
/// `along` runs from 0 at the nose to 1 at the root of the tail, `down` from 0 on the back to 1 on the belly, and sizes
/// are shares of the whole length.
class FishAnatomy : public Component, public MarkupReader {
    COMPONENT(FishAnatomy);

public:
    /// Of every species at scale 1, from the tip of the nose to the tip of the tail.
    static constexpr float ModelLength = 2.6f;

    NESTED_ENUM(TailShape, Fork, Crescent, Square, Round);
    NESTED_ENUM(FinShape, Soft, Spiny, Sickle, Sail, Comb, Finlets);
    NESTED_ENUM(Pattern, patch, stripes, bars, spots, waves);

    bool ReadChild(const Markup& child) override;

    std::shared_ptr<Mesh> BuildMesh() const;
    Bitmap PaintSkin() const;

protected:
    void OnCreate() override;

private:
    struct Fin {
        bool below;
        FinShape shape;
        Vector2 along;
        float height;
        std::optional<Color> color;
    };
    struct Mark {
        Pattern pattern;
        Color color;
        Vector2 along, down;
        float count, weight, blur;
    };

    float BodyLength() const { return 1 - _bill - _tailSize.x; }
    float Z(float along) const { return 0.5f - _bill - along * BodyLength(); }
    /// The heights of the back and of the belly.
    Vector2 Outline(float along) const;
    float HalfWidth(float along) const;

    void AddBody(MeshBuilder& builder) const;
    void AddFin(MeshBuilder& builder, const Fin& fin) const;
    void AddTail(MeshBuilder& builder) const;
    void AddSideFins(MeshBuilder& builder) const;
    void AddHeadParts(MeshBuilder& builder) const;

    Color SkinAt(Vector2 place, Vector2 side) const;
    Color PaintHead(Color skin, Vector2 side) const;
    static float Coverage(const Mark& mark, Vector2 place, Vector2 side);

    float _depth = 0.26f, _girth = 0.11f;
    /// Where the body is deepest, and how much of that depth lies above the line from nose to tail.
    float _hump = 0.38f, _arch = 0.55f;
    /// From 0, a pointed head, to 1, a steep forehead.
    float _blunt = 0.35f;
    /// The depth at the root of the tail.
    float _stalk = 0.07f;
    float _bill = 0, _barbel = 0, _pectoral = 0.13f, _eye = 0.02f;
    /// How plainly the scales show.
    float _scales = 0.5f;
    TailShape _tail = TailShape::Fork;
    /// Length and span.
    Vector2 _tailSize{0.18f, 0.27f};
    Color _back, _side, _belly, _finColor, _tailColor = Color::Clear(), _iris = Color::Hex(0xF6EFD2);
    std::vector<Fin> _fins;
    std::vector<Mark> _marks;
};

/// Turns a swimming fish the way that it runs, side-on for a jump, and keeps its splashes on the surface.
class FishBearing : public Component {
    COMPONENT(FishBearing);

public:
    /// Called by the clips, as the fish breaks the surface.
    void Splash();

protected:
    void OnLateUpdate() override;

private:
    Ref<Transform> _body, _surface, _wake;
    Ref<ParticleSystem> _splash;
    float _heading = 0, _side = 1, _lift = 0;
    std::optional<float> _lastX;
};

}  // namespace Lurewick::Fighting
