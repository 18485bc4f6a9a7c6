/*
 * Runs a set of visual effects and scene helpers that are independent of each other, apart from
 * the fade controller, which drives the fade component on its own object. The full-screen effects
 * add a material to a camera's ImageEffects and later remove that same material. The components
 * that push shader values or build a mesh compare their settings every frame with those used last,
 * and do the work only when something differs.
 */
#include "fighting/scene/SceneEffects.h"

#include "engine/async/Time.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentType.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Lurewick::Fighting {
namespace {

constexpr float SplashSeconds = 5, SplashStillSeconds = 0.7f, SplashSecondsPerTimerUnit = 10;
constexpr int DropPatterns = 3;

}  // namespace

// The colour is kept in the material and not in a field, so it is read in through the setter.
DESCRIBE(PostProcessFadeToColor, Component) { type.Attribute("colorToFade", &Self::SetColorToFade); }

PostProcessFadeToColor::PostProcessFadeToColor() : PostProcessMat(std::make_shared<Material>("fadeToColor")) {
    SetColorToFade(Color::Black());
}

void PostProcessFadeToColor::SetColorToFade(Color color) { PostProcessMat->SetColor("_ColorToFade", color); }
void PostProcessFadeToColor::SetFadeAmount(float amount) { PostProcessMat->SetFloat("_FadeAmount", amount); }
float PostProcessFadeToColor::FadeAmount() const { return PostProcessMat->GetFloat("_FadeAmount"); }

void PostProcessFadeToColor::OnEnable() {
    if (auto* camera = GetComponent<Camera>()) camera->ImageEffects.push_back(PostProcessMat);
}

void PostProcessFadeToColor::OnDisable() {
    // The comparison is by pointer, so the effects that others have put on the camera stay.
    if (auto* camera = GetComponent<Camera>()) std::erase(camera->ImageEffects, PostProcessMat);
}

DESCRIBE(FadeToColorController, Component) { BIND(fadeTime); }

// Starts from the present amount, so a fade can be reversed midway without a jump: at 0.4, fading
// back runs from 0.4 to 0, still over the whole fadeTime. Without a PostProcessFadeToColor on the
// object it logs an error and does nothing.
void FadeToColorController::Fade(bool fadeOut) {
    auto* process = GetComponent<PostProcessFadeToColor>();
    if (!process) return Log::Error("PostProcess script no found!");
    process->SetEnabled(true);
    // The earlier fade must not go on, as its completion would set the enabled state for the wrong
    // direction.
    KillTweens(process);
    TweenValue(process, process->FadeAmount(), fadeOut ? 1 : 0, fadeTime,
               [=](float now) { process->SetFadeAmount(now); })
        .SetEase(Ease::Linear)
        .OnComplete([=] { process->SetEnabled(fadeOut); });
}

DESCRIBE(WaterSplashOnCamera, Component) {}

void WaterSplashOnCamera::ActiveSplash() {
    if (IsShown()) return;
    _drops = std::make_shared<Material>("waterscreen");
    // Picks one of three values, 0, 1/3 or 2/3. A draw of 50 leaves 2 when divided by 3 and gives
    // 2/3.
    _drops->SetFloat("_Water", float(Random::Range(0, 100) % DropPatterns) / DropPatterns);
    _shownSeconds = 0;
    // The camera is remembered so that the drops are removed from the one that got them, even if
    // another has become the main camera since. Without a main camera the splash still counts as
    // shown until its time is up.
    _camera = Camera::Main();
    if (_camera) _camera->ImageEffects.push_back(_drops);
    _end = Timer::After(SplashSeconds, this, [this] { DestroySplash(); });
}

// Reached from the timer, from OnDisable and from callers, and harmless when no drops are shown.
// The timer is disposed of so that it cannot end a later splash early.
void WaterSplashOnCamera::DestroySplash() {
    _end.Dispose();
    if (_camera) std::erase(_camera->ImageEffects, _drops);
    _drops = nullptr;
}

void WaterSplashOnCamera::OnUpdate() {
    if (!IsShown()) return;
    _shownSeconds += Time::Delta();
    // The drops stand still for 0.7 seconds; after that the value grows by 0.1 a second and
    // reaches 0.43 at the end of the five seconds.
    _drops->SetFloat("_Timer", std::max(0.f, _shownSeconds - SplashStillSeconds) / SplashSecondsPerTimerUnit);
}

DESCRIBE(ScrollingUVs, Component) { BIND(speed, uvAnimationRate, textureName, _isPlay); }

// The material is not touched, so the texture stays where it stopped until Play is called.
void ScrollingUVs::Stop() {
    _isPlay = false;
    _uvOffset = Vector2(0);
}

void ScrollingUVs::OnLateUpdate() {
    if (!_isPlay) return;
    _uvOffset += uvAnimationRate * (speed * Time::Delta());
    if (auto* mesh = GetComponent<Drawable>()) mesh->GetMaterial().SetTextureOffset(textureName, _uvOffset);
    if (auto* image = GetComponent<RawImage>()) {
        // Only the corner of the rectangle moves; its size is kept, and with it the tiling of the
        // image.
        image->SetUvRect({_uvOffset.x, _uvOffset.y, image->UvRect().width, image->UvRect().height});
    }
}

DESCRIBE(UpdateEnvironment, Component) {
    BIND(skyIntensity, skyColor, groundIntensity, groundColor, volFogHeightDensityAtViewer, vfRampParams,
         vfColGradBaseColor);
}

void UpdateEnvironment::OnUpdate() {
    const std::tuple values{skyIntensity, groundIntensity, volFogHeightDensityAtViewer, vfRampParams,
                            skyColor,     groundColor,     vfColGradBaseColor};
    // Stores the new values and compares the old ones in one step. _pushed is empty at first, so
    // the first update always writes. Changes that others make to the globals are not noticed
    // here.
    if (std::exchange(_pushed, values) == values) return;
    Material& globals = RenderSettings::Current().Globals;
    globals.SetFloat("_SkyIntensity", skyIntensity);
    globals.SetColor("_SkyColor", skyColor);
    globals.SetFloat("_GroundIntensity", groundIntensity);
    globals.SetColor("_GroundColor", groundColor);
    globals.SetFloat("_volFogHeightDensityAtViewer", volFogHeightDensityAtViewer);
    globals.SetFloat("_vfRampParams", vfRampParams);
    globals.SetColor("_vfColGradBaseColor", vfColGradBaseColor);
}

DESCRIBE(TutorialResolutionController, Component) { BIND(targetTransArray, tutorialTransArray, tagetAnchorPos); }

// Each target needs a marker at the same index; at() throws std::out_of_range if there are too
// few.
void TutorialResolutionController::OnEnable() {
    const auto step = [](float place, float moved) { return place <= 0 ? -moved : std::abs(moved); };
    for (std::size_t i = 0; i < targetTransArray.size(); i++) {
        const Vector2 target = targetTransArray[i]->AnchoredPosition();
        // A target without a recorded place gets its present one, so the difference is zero and
        // its marker stays put this time.
        if (i == tagetAnchorPos.size()) tagetAnchorPos.push_back(target);
        // The old place minus the new one: a target that went from x = 100 to 120 gives -20. The
        // new place is stored for the next time.
        const Vector2 moved = std::exchange(tagetAnchorPos[i], target) - target;
        const Vector2 place = tutorialTransArray.at(i)->AnchoredPosition();
        tutorialTransArray[i]->SetAnchoredPosition(place + Vector2(step(place.x, moved.x), step(place.y, moved.y)));
    }
}

DESCRIBE(CreateMesh, Component) { BIND(num, width, height); }

void CreateMesh::OnUpdate() {
    const std::tuple wanted{num, width, height};
    if (std::exchange(_built, wanted) == wanted) return;
    auto mesh = std::make_shared<Mesh>("InstanceMesh");
    // A num below 1 counts as 1. A row has one more vertex than it has cells, so num = 2 gives 9
    // vertices and 4 cells.
    const auto cells = std::uint32_t(std::max(num, 1)), stride = cells + 1;
    for (std::uint32_t row = 0; row <= cells; row++) {
        for (std::uint32_t column = 0; column <= cells; column++) {
            const Vector2 uv = Vector2(column, row) / float(cells);
            mesh->vertices.push_back({.position = {(2 * uv.x - 1) * width, 0, (2 * uv.y - 1) * height}, .uv = uv});
            // The last row and column only close the grid; no cell begins there.
            if (row == cells || column == cells) continue;
            const std::uint32_t at = row * stride + column;
            // Two triangles for each cell. With num = 2 the first cell gives 0, 3, 1 and 1, 3, 4;
            // vertices 3 and 4 are added only with the next row, before the mesh is handed over.
            mesh->indices.insert(mesh->indices.end(), {at, at + stride, at + 1, at + 1, at + stride, at + stride + 1});
        }
    }
    GetOrAddComponent<MeshRenderer>()->SetMesh(std::move(mesh));
}

}  // namespace Lurewick::Fighting
