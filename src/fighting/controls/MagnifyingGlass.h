#pragma once

#include "BaseFrame/Namespace.h"
#include "MasterData/Enums.h"
#include "engine/scene/GameObject.h"

namespace Engine {
class Camera;
class RawImage;
}  // namespace Engine

namespace BaseFrame {
class AtlasImage;
}

namespace Lurewick::MasterData {
struct Fish;
}

namespace Lurewick::Fighting {

/// A close look at what is on the hook, during the first strike.
class MagnifyingGlass : public Component {
    COMPONENT(MagnifyingGlass);

public:
    /// Takes the fishing area's second camera for one fish.
    void Prepare(MasterData::SkyboxType sky);
    /// A species that does not leap stays a question mark.
    void Look(Transform* fish, const MasterData::Fish* species);
    void Reset();
    void Release();

private:
    Routine CoFollow(Ref<Transform> fish);

    Ref<GameObject> renderObj, magnifyingQuestionMark;
    Ref<RawImage> renderTextuerImage;
    Ref<AtlasImage> magnifyingSkyImage;
    Ref<Camera> _camera;
};

}  // namespace Lurewick::Fighting
