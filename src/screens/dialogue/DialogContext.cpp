/*
 * Puts a line into a speaker's place: text and name at once, portrait and emotion when their
 * sprites arrive. Each line renews Loads, which ties both requests to that line.
 */
#include "screens/dialogue/DialogContext.h"

#include "engine/animation/TweenAnimation.h"
#include "kit/ViewKit.h"

namespace Lurewick {
namespace {

void SetAlpha(Image* image, float alpha) {
    Color color = image->GetColor();
    color.a = alpha;
    image->SetColor(color);
}

void Reveal(Image* image, SpritePtr sprite) {
    SetAlpha(image, 1);
    image->SetSprite(std::move(sprite));
}

}  // namespace

using Slot = DialogContext::DialogPageComponentModel;

void Slot::SetDialogText(const DialogContextInfo& dialogContextInfo, bool isNew) {
    DialogText->SetText(dialogContextInfo.Dialog);
    // A line's portrait is its own: one still coming for the line before would show the wrong face.
    const Owner line = Loads.Renew(CharacterImage.Get());

    SetAlpha(CharacterImage, 0);
    ResourcesLoadHelper::LoadSpriteAsync(dialogContextInfo.PortraitPath, line, [this, isNew](SpritePtr sprite) {
        Reveal(CharacterImage, std::move(sprite));
        // A new speaker enters at the rewound size; one who goes on reverses the size tween that
        // DisableDialogText started.
        if (isNew) {
            TweenAnimation->DORestartAll();
            SizeTweenAnimation->DORewindAll();
        } else {
            SizeTweenAnimation->DOPlayBackwardsAll();
        }
    });

    EmotionImage->SetActive(!dialogContextInfo.EmotionPath.empty());
    if (EmotionImage->IsActiveSelf()) {
        SetAlpha(EmotionImage, 0);
        ResourcesLoadHelper::LoadSpriteAsync(dialogContextInfo.EmotionPath, line,
                                             [this](SpritePtr sprite) { Reveal(EmotionImage, std::move(sprite)); });
    }

    CharacterName = dialogContextInfo.CharacterName;
    CharacterNameText->SetText(CharacterName);
}

void Slot::DisableDialogText() {
    DialogText->SetText({});
    SizeTweenAnimation->DORestartAll();
}

// Overwrites the alpha too, so it must come before SetDialogText, which hides both images until
// they load.
void Slot::SetColor(Color color) {
    CharacterImage->SetColor(color);
    EmotionImage->SetColor(color);
}

void Slot::UnloadAssets() {
    // Cancelled first, so that a late sprite cannot refill an image just cleared.
    Loads.Cancel();
    CharacterImage->SetSprite(nullptr);
    EmotionImage->SetSprite(nullptr);
}

}  // namespace Lurewick
