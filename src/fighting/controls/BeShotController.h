#pragma once

#include <cstdint>

#include "BaseFrame/Namespace.h"
#include "engine/scene/GameObject.h"

namespace Engine {
class Animator;
class Image;
class Text;
}  // namespace Engine

namespace Lurewick {
class AvatarImageController;
class AvatarModel;
}  // namespace Lurewick

namespace Lurewick::Fighting {

/// Shows, one after another, the rivals whom the player's skill has hit, each with a remark.
class BeShotController : public Component {
    COMPONENT(BeShotController);

public:
    using SerialNumbers = std::vector<std::int64_t>;
    using Avatars = std::vector<std::shared_ptr<AvatarModel>>;

    /// The serial number of a computer rival is its SupporterType.
    void SetRivalMcs(const SerialNumbers& serialNumbers);
    void SetRivalAvatars(const SerialNumbers& serialNumbers, const Avatars& avatars);
    /// The last comes first; an unknown rival is skipped.
    void Play(const SerialNumbers& rivals);

private:
    struct BeShotDesc {
        std::int64_t SerialNumber;
        Ref<GameObject> Object;
        std::string Comment;
    };

    void OnAnimationEvent(std::string key);
    void SelectNext();

    Ref<Animator> animator;
    Ref<GameObject> mcGroupObject, avatarGroupObject;
    std::vector<Ref<Image>> mcObjects, mcExpressions;
    std::vector<Ref<AvatarImageController>> avatarImageControllers;
    Ref<Text> commentLabel;
    std::vector<BeShotDesc> _originalBeShotList, _beShotStack;
};

}  // namespace Lurewick::Fighting
