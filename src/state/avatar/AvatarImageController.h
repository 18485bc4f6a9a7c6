#pragma once

#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
}

namespace Lurewick {

class AvatarModel;
struct AvatarPartsModel;

/// Draws an avatar as a stack of images; in templates it is `<avatar>`, or `<avatarFace>` for the head alone.
/// All drawings of art/AvatarImage share one canvas, so every layer simply fills the component's box.
class AvatarImageController : public Engine::Component {
    COMPONENT(AvatarImageController);

public:
    /// Reads all drawings ahead of time. Setup does not need it.
    Engine::Task<> LoadSpritesAsync();
    /// Slots that the avatar lacks are hidden.
    void Setup(const AvatarModel& avatarModel);
    void SetAvatarParts(const AvatarPartsModel& partsModel);
    /// `index` is the part's slot minus 1.
    void SetAvatarTextureColor(int index, const AvatarPartsModel& partsModel);
    /// The hair drawn behind the head, which marks where the head is.
    Engine::Image* BackHair() const { return avatarBackHair; }

private:
    /// Null for a slot that has none.
    Engine::Image* BackLayer(int index) const;
    /// Every layer that a part of the slot draws or tints.
    std::vector<Engine::Image*> LayersOfSlot(int index) const;

    /// The front layers, by slot minus 1.
    std::vector<Engine::Ref<Engine::Image>> avatarPartsArray;
    Engine::Ref<Engine::Image> avatarUpperBody, avatarLowerBody, avatarBackHair, avatarBackCostume, avatarSkin;
};

/// `<avatarFace with="OwnAvatar"/>`: shows the player's own avatar each time it is shown, where a screen stands for
/// the player rather than for a player of its own.
class OwnAvatar : public Engine::Component {
    COMPONENT(OwnAvatar);

protected:
    void OnEnable() override;
};

}  // namespace Lurewick
