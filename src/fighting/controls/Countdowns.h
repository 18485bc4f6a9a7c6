#pragma once

#include "BaseFrame/Views/ViewController.h"

namespace Engine {
class Animator;
class Text;
}  // namespace Engine

namespace BaseFrame {
class AtlasImage;
}

namespace Lurewick::Fighting {

/// Three, two, one and the horn, before a round.
class ReadyCountdownController : public SubViewController {
    COMPONENT(ReadyCountdownController);

public:
    /// Ends with the horn, and stays shown. A pop cancels it.
    Task<> ShowAsync();

private:
    Ref<GameObject> countNumberObject, slateObject;
    Ref<Text> textNumber;
    Ref<Animator> numberAnimation;
};

/// Counts down with pictures, a second for each, and hides.
class CountDownController : public SubViewController {
    COMPONENT(CountDownController);

public:
    Task<> Run();

    int MaxNumber = 3;
    std::function<void()> onComplete;

private:
    Ref<AtlasImage> _numberImage;
};

}  // namespace Lurewick::Fighting
