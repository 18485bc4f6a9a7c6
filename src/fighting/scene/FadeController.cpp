/*
 * Covers the screen with a coloured mesh whose amount is tweened between 0 and 1. The controller
 * creates the cover on its own canvas, and all four fade calls stop the component's running
 * routines and then go through Run. Run sets the colour and shape, tweens from the present amount,
 * waits for the duration and then calls the end event.
 */
#include "fighting/scene/FadeController.h"

#include "engine/async/Wait.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Graphic.h"

namespace Lurewick::Fighting {
namespace {

/// Above every page and popup.
constexpr int CoverOrder = 900;

}  // namespace

/// What is drawn over the screen. It takes no touches.
class FadeCover : public Graphic {
    COMPONENT(FadeCover);

public:
    float Amount = 0;
    /// The middle of the closing circle; none for an even veil.
    std::optional<Vector2> IrisCentre;

    void BuildMesh(Mesh2D& mesh, const Rect& box) override {
        if (Amount <= 0) return;
        // A full iris is drawn as a plain quad too; its soft edge would otherwise leave a
        // see-through spot at the centre.
        if (!IrisCentre || Amount >= 1) return mesh.AddQuad(box, Color::White().WithAlpha(Clamp01(Amount)));

        constexpr int Sides = 72;
        constexpr float SoftEdge = 3;
        const Vector2 centre = GetTransform()->InverseTransformPoint({*IrisCentre, 0});
        // The distance to the farthest corner of the screen. On 800 by 600, a centre at (200, 150)
        // gives 600 across and 450 up, so 750; at an amount of 0.5 the opening has a radius of
        // 375.
        const float farthest = glm::length(glm::max(glm::abs(*IrisCentre), glm::abs(Screen::Size() - *IrisCentre)));
        const float open = farthest * (1 - Amount);
        for (int side = 0; side < Sides; side++) {
            const auto corner = [&](int step, float radius, float alpha) {
                const float angle = 2 * Pi * float(side + step) / Sides;
                return Vertex2D{
                    centre + Vector2(std::cos(angle), std::sin(angle)) * radius, {}, Color::White().WithAlpha(alpha)};
            };
            // The flat sides of the polygon lie slightly inside its circle, so the outer radius
            // goes a tenth beyond the farthest corner.
            const float solid = open + SoftEdge, outer = farthest * 1.1f + SoftEdge;
            // Each side is a soft strip, from clear to solid, followed by a solid strip out past
            // the screen.
            mesh.AddPolygon(
                std::array{corner(0, open, 0), corner(1, open, 0), corner(1, solid, 1), corner(0, solid, 1)});
            mesh.AddPolygon(
                std::array{corner(0, solid, 1), corner(1, solid, 1), corner(1, outer, 1), corner(0, outer, 1)});
        }
    }
};

DESCRIBE(FadeCover, Graphic) {}

DESCRIBE(FadeController, ComponentSingletonBase) {}

void FadeController::OnCreate() {
    ComponentSingleton::OnCreate();
    GameObject* cover = GameObject::Create<RectTransform>("FadeCover", GetTransform(), false);
    cover->AddComponent<Canvas>()->SetSortingOrder(CoverOrder);
    _cover = cover->AddComponent<FadeCover>();
    // Switched on last, when the canvas and the cover are both in place.
    cover->SetActive(true);
}

float FadeController::Amount() const { return _cover->Amount; }

void FadeController::ApplyConfiguration(const FadeConfiguration& configuration) {
    // Checked before anything is set, so an unknown effect leaves the cover as it was.
    if (configuration.Index != FlashEffect && configuration.Index != IrisEffect) {
        throw std::out_of_range("There is no fade effect " + std::to_string(configuration.Index));
    }
    _cover->SetColor(configuration.Color);
    // An even veil has to clear the centre left by an earlier iris.
    _cover->IrisCentre =
        configuration.Index == IrisEffect ? std::optional<Vector2>(configuration.Position) : std::nullopt;
}

Routine FadeController::Run(FadeConfiguration configuration, float amount, CancellationToken token) {
    ApplyConfiguration(configuration);
    // An older tween would go on writing the amount against the new one.
    KillTweens(_cover);
    // Starts from wherever the last fade stood: uncovering from 0.4 still takes the whole
    // duration.
    TweenValue(_cover, Amount(), amount, configuration.Duration, [this](float now) {
        _cover->Amount = now;
    }).SetEase(configuration.Curve);
    // The wait ends early with the caller's token or with this component, and the end event below
    // is then not reached.
    co_await Delay(configuration.Duration, CancellationSource(token, this).Token());
    if (configuration.TermEvent) configuration.TermEvent();
}

Task<> FadeController::DoFadeInAsync(FadeConfiguration configuration, CancellationToken token) {
    StopAllRoutines();
    co_await Run(std::move(configuration), 1, token);
}

Task<> FadeController::DoFadeOutAsync(FadeConfiguration configuration, CancellationToken token) {
    StopAllRoutines();
    co_await Run(std::move(configuration), 0, token);
}

Routine FadeController::DoFadeIn(FadeConfiguration configuration) {
    // Stopped at the call itself, before the new routine exists, so the routine returned here is
    // not affected.
    StopAllRoutines();
    return Run(std::move(configuration), 1, {});
}

Routine FadeController::DoFadeOut(FadeConfiguration configuration) {
    StopAllRoutines();
    return Run(std::move(configuration), 0, {});
}

}  // namespace Lurewick::Fighting
