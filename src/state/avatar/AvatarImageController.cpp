/*
 * Draws an avatar by giving each layer of a stack of images its sprite, tint and visibility. Setup
 * walks the front layers and, for each slot, either draws and tints the part or hides all layers
 * that belong to the slot. Drawing has to come before tinting, because it resets a layer to white.
 * OwnAvatar sends the player's own model down the same path whenever it is enabled.
 */
#include "state/avatar/AvatarImageController.h"

#include "BaseFrame/Utility/TextExtension.h"
#include "engine/inject/Inject.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Image.h"
#include "kit/ResourcesLoadHelper.h"
#include "state/avatar/AvatarModel.h"
#include "state/avatar/AvatarViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;

namespace {

/// The resource name of a layer that the part does not draw; it keeps what it shows.
constexpr const char* NotDrawn = "0";

// Slots count from 1 and layers from 0, so the slot with value 3 has layer 2; Setup adds the 1
// back.
int LayerOf(AvatarPartsType type) { return ToInt(type) - 1; }

// Keeps the tint and changes only the alpha. Null is accepted, so the result of BackLayer can be
// passed unchecked.
void SetAlpha(Image* layer, float alpha) {
    if (layer) layer->SetColor(layer->GetColor().WithAlpha(alpha));
}

void Draw(Image* layer, const std::string& resourceName) {
    // The colour is left alone too, so a layer that was hidden before stays hidden.
    if (resourceName == NotDrawn) return;
    layer->SetSprite(
        Catalog::Find<Sprite>(ResourcesLoadHelper::GetImageAssetPath(ResourcesRole::AvatarImage, resourceName)));
    // Clears an earlier tint and an alpha of 0; without it, a layer hidden for one avatar would
    // stay invisible for the next.
    layer->SetColor(Color::White());
}

}  // namespace

DESCRIBE(AvatarImageController, Component) {
    BIND(avatarPartsArray, avatarUpperBody, avatarLowerBody, avatarBackHair, avatarBackCostume, avatarSkin);
}

DESCRIBE(OwnAvatar, Component) {}

void OwnAvatar::OnEnable() {
    AvatarImageController* image = GetComponent<AvatarImageController>();
    if (!image) throw std::logic_error(GetGameObject()->Path() + " shows the own avatar but has no avatar image");
    // Runs at each enabling, so a change made while the object was disabled shows then; a change
    // made while it is enabled needs another Setup.
    image->Setup(Resolve<AvatarViewModel>().MyAvatar);
}

Task<> AvatarImageController::LoadSpritesAsync() {
    const auto sprites = ResourcesLoadHelper::LoadAssetsAsync<Sprite>(AssetBundleLabel::AvatarImage);
    // Ties the loaded sprites to the component's life token; the callback holds its own copy of
    // the handle for the release.
    LifeToken().Register([sprites] { sprites.Release(); });
    return sprites.GetTask();
}

Image* AvatarImageController::BackLayer(int index) const {
    if (index == LayerOf(AvatarPartsType::Hair)) return avatarBackHair;
    return index == LayerOf(AvatarPartsType::Costume) ? avatarBackCostume.Get() : nullptr;
}

// Has to match what SetAvatarParts draws: a layer missing here would keep the previous avatar's
// drawing when the slot is empty.
std::vector<Image*> AvatarImageController::LayersOfSlot(int index) const {
    std::vector<Image*> layers{avatarPartsArray.at(index)};
    if (index == LayerOf(AvatarPartsType::Face)) layers.push_back(avatarSkin);
    if (index == LayerOf(AvatarPartsType::Hair)) layers.push_back(avatarBackHair);
    if (index == LayerOf(AvatarPartsType::Costume))
        layers.insert(layers.end(), {avatarBackCostume.Get(), avatarUpperBody.Get(), avatarLowerBody.Get()});
    return layers;
}

void AvatarImageController::Setup(const AvatarModel& avatarModel) {
    // The number of front layers sets the range, so a part whose slot lies beyond it is not drawn.
    for (int index = 0; index < std::ssize(avatarPartsArray); ++index) {
        if (const AvatarPartsModel* part = avatarModel.PartsDict.TryGet(static_cast<AvatarPartsType>(index + 1))) {
            SetAvatarParts(*part);
            if (part->ColorData) SetAvatarTextureColor(index, *part);
        } else {
            // The body is the costume's and the skin the face's, and would otherwise be the last wearer's.
            for (Image* layer : LayersOfSlot(index)) SetAlpha(layer, 0);
        }
    }
}

void AvatarImageController::SetAvatarParts(const AvatarPartsModel& partsModel) {
    const Avatar* row = partsModel.Data;
    Image* front = avatarPartsArray.at(LayerOf(partsModel.PartsType));
    Image* back = BackLayer(LayerOf(row->AvatarPartsType));
    // A part that is only behind uses its first resource name for the back layer and hides the
    // front. A part with both uses name 0 in front and name 1 behind, so its row needs two names.
    if (back && row->UsePosition == UsePosition::Back) {
        Draw(back, row->ResourceName.at(0));
        SetAlpha(front, 0);
    } else if (back && row->UsePosition == UsePosition::Both) {
        Draw(front, row->ResourceName.at(0));
        Draw(back, row->ResourceName.at(1));
    } else {
        Draw(front, row->ResourceName.at(0));
        // Hides what an earlier part of the slot may have drawn behind; for a slot without a back
        // layer this does nothing.
        SetAlpha(back, 0);
    }

    // The skin shows with a face, untinted until the face's colour comes.
    if (row->AvatarPartsType == AvatarPartsType::Face) avatarSkin->SetColor(Color::White());
    if (row->AvatarPartsType != AvatarPartsType::Costume) return;
    // The body drawings are in a second table under the same index, so a costume needs a row in
    // both.
    const AvatarCostumeDetail* body = AvatarCostumeDetail::Manager.GetItemByIndex(partsModel.Index);
    Draw(avatarUpperBody, body->TopResourceName);
    Draw(avatarLowerBody, body->BottomResourceName);
}

void AvatarImageController::SetAvatarTextureColor(int index, const AvatarPartsModel& partsModel) {
    // White stands in when the row does not use the palette or no colour is given, which also
    // removes an earlier tint.
    const bool isTinted = partsModel.Data->UseColorPalette && partsModel.ColorData;
    const Color color = isTinted ? BaseFrame::HexadecimalToColor(partsModel.ColorData->ColorCode) : Color::White();
    const UsePosition position = partsModel.Data->UsePosition;
    // The front of a part that is only behind was hidden through its alpha, and setting a whole
    // colour here could make it visible again.
    if (position != UsePosition::Back) avatarPartsArray.at(index)->SetColor(color);
    if (BackLayer(index) && (position == UsePosition::Back || position == UsePosition::Both))
        BackLayer(index)->SetColor(color);
    if (index == LayerOf(AvatarPartsType::Face)) avatarSkin->SetColor(color);
}

}  // namespace Lurewick
