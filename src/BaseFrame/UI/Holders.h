/*
 * Offers sets of public references, so that code filling a row can reach its widgets through one
 * component. The text holders form a chain in which each type adds to its base, so an
 * Image1Text3Complex also serves where a Text2Complex is expected.
 */
#pragma once

#include "BaseFrame/UI/Images.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// Components without behaviour that group the widgets of a repeated row.
namespace BaseFrame {

class ButtonAtlasImagePair : public Component {
    COMPONENT(ButtonAtlasImagePair);

public:
    Ref<Button> button;
    Ref<AtlasImage> image;
};

class SceneObject1Image1Complex : public Component {
    COMPONENT(SceneObject1Image1Complex);

public:
    Ref<GameObject> go;
    Ref<Image> image;
};

class Text2Complex : public Component {
    COMPONENT(Text2Complex);

public:
    Ref<Text> label1, label2;
};

class Image1Text2Complex : public Text2Complex {
    COMPONENT(Image1Text2Complex);

public:
    Ref<Image> image;
};

class Image1Text3Complex : public Image1Text2Complex {
    COMPONENT(Image1Text3Complex);

public:
    Ref<Text> label3;
};

}  // namespace BaseFrame
