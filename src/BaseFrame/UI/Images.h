#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace BaseFrame {

/// `<atlasImage spriteName="icon_gold">`: an image whose sprite is chosen by name, among the interface's drawings and
/// the currencies' or, with `spriteAtlas="Folder"`, in that folder of art. A name that is not there draws nothing.
class AtlasImage : public Image {
    COMPONENT(AtlasImage);

public:
    const std::string& SpriteName() const { return _spriteName; }
    void SetSpriteName(const std::string& spriteName, bool isNativeSize = false);
    void SetSpriteAtlas(const std::string& folder);

protected:
    void CopyFrom(const Component& source) override;

private:
    void Reload();

    std::string _spriteName, _spriteAtlas;
    /// The sprite of that name; another one may have been set since.
    SpritePtr _named;
};

/// A gauge that fills from the top centre down both sides.
class ImageRadialFilledAmount : public Image {
    COMPONENT(ImageRadialFilledAmount);

public:
    ImageRadialFilledAmount() { SetFill(FillMethod::Radial360Mirrored, FillOrigin::Top); }
};

/// Fades the blur behind popups in and out, on unscaled time. The latest request wins.
class BlurEffector : public Component {
    COMPONENT(BlurEffector);

public:
    void Activate(bool active);
    void Show() { Activate(true); }
    void Hide() { Activate(false); }
    /// These two end with their fade; cancelled when a later request takes its place or the blur goes.
    Task<> ShowBlur();
    Task<> HideBlur();
    /// Fades from one strength to another, up to blurMax; at 0 the blur image is off.
    Task<> ProcessBlur(float from, float to);
    bool IsActivated() const { return _activated; }

protected:
    void OnCreate() override;

private:
    void ShowAmount(float amount);
    Task<> Fade(bool active);
    void FadeTo(float from, float to);

    Ref<Blur> blurImage;
    float blurMax = 8;
    float duration = 0.2f;
    Color _tint;
    float _amount = 0;
    bool _activated = false;
    Tween _fade;
};

}  // namespace BaseFrame
