/*
 * Describes the row holders to the component system; each type binds just the references it adds
 * and names its base for the others.
 */
#include "BaseFrame/UI/Holders.h"

#include "engine/scene/ComponentType.h"

namespace BaseFrame {

DESCRIBE(ButtonAtlasImagePair, Component) { BIND(button, image); }
DESCRIBE(SceneObject1Image1Complex, Component) { BIND(go, image); }
DESCRIBE(Text2Complex, Component) { BIND(label1, label2); }
DESCRIBE(Image1Text2Complex, Text2Complex) { BIND(image); }
DESCRIBE(Image1Text3Complex, Image1Text2Complex) { BIND(label3); }

}  // namespace BaseFrame
