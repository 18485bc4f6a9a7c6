/*
 * Shows sprites chosen by name and fades a blur image. AtlasImage turns name and folder into a
 * catalog key in Reload and remembers the result, to notice when another sprite has been set
 * since. BlurEffector runs its requests through FadeTo, which replaces the running tween and feeds
 * ShowAmount a share from 0 to 1.
 */
#include "BaseFrame/UI/Images.h"

#include "engine/assets/Catalog.h"
#include "engine/scene/ComponentType.h"

namespace BaseFrame {

DESCRIBE(AtlasImage, Image) {
    type.Tag("atlasImage");
    type.Attribute<std::string>("spriteName", [](Self& self, const std::string& name) { self.SetSpriteName(name); });
    type.Attribute("spriteAtlas", &Self::SetSpriteAtlas);
}

void AtlasImage::SetSpriteName(const std::string& spriteName, bool isNativeSize) {
    // The same name still reloads if the sprite shown is no longer the one it gave.
    if (std::exchange(_spriteName, spriteName) != _spriteName || GetSprite() != _named) Reload();
    if (isNativeSize && GetSprite()) SetNativeSize();
}

void AtlasImage::SetSpriteAtlas(const std::string& folder) {
    _spriteAtlas = folder;
    // Without a name the folder is just kept, so the two attributes may come in either order.
    if (!_spriteName.empty()) Reload();
}

void AtlasImage::Reload() {
    // "icon_gold" is looked up as it stands, or as "Shop/icon_gold.png" with the folder "Shop". If
    // that fails, "IconCurrency/icon_gold.png" is tried, and after that the sprite is cleared.
    const std::string key = _spriteAtlas.empty() ? _spriteName : _spriteAtlas + "/" + _spriteName + ".png";
    _named = _spriteName.empty() ? nullptr : Catalog::Find<Sprite>(key);
    if (!_named && !_spriteName.empty()) _named = Catalog::Find<Sprite>("IconCurrency/" + _spriteName + ".png");
    SetSprite(_named);
}

void AtlasImage::CopyFrom(const Component& source) {
    Image::CopyFrom(source);
    // The cast is unchecked, so the source must be an AtlasImage.
    const auto& original = static_cast<const AtlasImage&>(source);
    _spriteName = original._spriteName;
    _spriteAtlas = original._spriteAtlas;
    _named = original._named;
}

DESCRIBE(ImageRadialFilledAmount, Image) {}

DESCRIBE(BlurEffector, Component) { BIND(blurImage, blurMax, duration); }

void BlurEffector::OnCreate() {
    // Read before ShowAmount, which overwrites the image's colour.
    _tint = blurImage->GetColor();
    ShowAmount(0);
}

void BlurEffector::Activate(bool active) {
    // Starts from the present amount, so turning back halfway does not jump. Asking for the state
    // already under way leaves its fade running.
    if (_activated != active) FadeTo(_amount, active ? 1 : 0);
}

void BlurEffector::FadeTo(float from, float to) {
    _activated = to > 0;
    KillTweens(this);
    _fade = TweenValue(this, from, to, duration, [this](float amount) { ShowAmount(amount); })
                .SetEase(Ease::Linear)
                .SetUnscaled();
}

Task<> BlurEffector::ProcessBlur(float from, float to) {
    // Turns a strength into a share: with blurMax 8, 2 becomes 0.25 and 12 becomes 1.
    const auto share = [this](float strength) { return blurMax > 0 ? Clamp(strength / blurMax, 0.f, 1.f) : 0.f; };
    FadeTo(share(from), share(to));
    if (_fade.IsActive()) co_await _fade.Wait();
}

Task<> BlurEffector::ShowBlur() { return Fade(true); }
Task<> BlurEffector::HideBlur() { return Fade(false); }

Task<> BlurEffector::Fade(bool active) {
    Activate(active);
    // Also waits for a fade already heading the same way, and ends at once when there is none.
    if (_fade.IsActive()) co_await _fade.Wait();
}

void BlurEffector::ShowAmount(float amount) {
    _amount = amount;
    // At 0.5 with blurMax 8 the strength is 4 and the colour halfway from white to the tint.
    blurImage->SetEnabled(amount > 0);
    blurImage->SetStrength(blurMax * amount);
    blurImage->SetColor(Lerp(Color::White(), _tint, amount));
}

}  // namespace BaseFrame
