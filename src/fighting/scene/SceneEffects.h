#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/render/Camera.h"

namespace Engine {
class Material;
class RectTransform;
}  // namespace Engine

namespace Lurewick::Fighting {

/// Mixes the picture of the camera on its object with one colour, while it is enabled.
class PostProcessFadeToColor : public Component {
    COMPONENT(PostProcessFadeToColor);

public:
    PostProcessFadeToColor();

    void SetColorToFade(Color color);
    void SetFadeAmount(float amount);
    float FadeAmount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> PostProcessMat;
};

/// Runs the PostProcessFadeToColor on its object.
class FadeToColorController : public Component {
    COMPONENT(FadeToColorController);

public:
    /// Out to the full colour, or back to none.
    void Fade(bool fadeOut);

private:
    float fadeTime = 1;
};

/// Drops of water that run down the main camera's lens for five seconds.
class WaterSplashOnCamera : public Component {
    COMPONENT(WaterSplashOnCamera);

public:
    /// Does nothing while drops are shown.
    void ActiveSplash();
    void DestroySplash();
    bool IsShown() const { return _drops != nullptr; }

protected:
    void OnUpdate() override;
    void OnDisable() override { DestroySplash(); }

private:
    std::shared_ptr<Material> _drops;
    Ref<Camera> _camera;
    Subscription _end;
    float _shownSeconds = 0;
};

/// Scrolls the texture of the mesh or raw image on its object.
class ScrollingUVs : public Component {
    COMPONENT(ScrollingUVs);

public:
    void Play() { _isPlay = true; }
    /// The next Play starts from offset zero.
    void Stop();

protected:
    void OnLateUpdate() override;

private:
    float speed = 1;
    Vector2 uvAnimationRate{1, 0};
    std::string textureName = "_MainTex";
    bool _isPlay = false;
    Vector2 _uvOffset{0};
};

/// Keeps the shaders' global values for sky light, ground light and fog at its own.
class UpdateEnvironment : public Component {
    COMPONENT(UpdateEnvironment);

public:
    float skyIntensity = 1, groundIntensity = 0.5f;
    Color skyColor, groundColor;
    float volFogHeightDensityAtViewer = 0.01f, vfRampParams = 0.01f;
    Color vfColGradBaseColor = Color::Black();

protected:
    void OnUpdate() override;

private:
    std::optional<std::tuple<float, float, float, float, Color, Color, Color>> _pushed;
};

/// Each time it is enabled, moves the tutorial's markers along with the widgets that they point at.
class TutorialResolutionController : public Component {
    COMPONENT(TutorialResolutionController);

public:
    std::vector<Ref<RectTransform>> targetTransArray, tutorialTransArray;
    /// Where each target was when it was last seen.
    std::vector<Vector2> tagetAnchorPos;

protected:
    void OnEnable() override;
};

/// A level grid of num by num cells that reaches `width` and `height` to either side; rebuilt when those change.
class CreateMesh : public Component {
    COMPONENT(CreateMesh);

public:
    int num = 1;
    float width = 10, height = 10;

protected:
    void OnUpdate() override;

private:
    std::optional<std::tuple<int, float, float>> _built;
};

}  // namespace Lurewick::Fighting
