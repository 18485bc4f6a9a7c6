#pragma once

#include "BaseFrame/Namespace.h"
#include "BaseFrame/Navigation/Parameters.h"
#include "engine/scene/Component.h"

namespace Engine {
class CanvasGroup;
}

namespace BaseFrame {

/// A screen that covers a change of views. It fades on unscaled time and swallows touches until it is gone.
class TransitionController : public Component {
    COMPONENT(TransitionController);

public:
    virtual Task<> ShowAsync();
    virtual Task<> HideAsync();

protected:
    void OnCreate() override;

    Ref<CanvasGroup> SelfCanvasGroup;

private:
    Task<bool> FadeTo(float alpha);
};

/// The loading page, which stays up for a least time.
class PageTransitionController : public TransitionController {
    COMPONENT(PageTransitionController);

public:
    Task<> ShowAsync() override;
    Task<> HideAsync() override;

private:
    int minDurationMilliseconds = 2000;
    double _beginTransitionTime = 0;
};

/// Only swallows touches.
class EntryTransitionController : public TransitionController {
    COMPONENT(EntryTransitionController);

public:
    Task<> ShowAsync() override;
    Task<> HideAsync() override;
};

/// A transition that belongs to a page of its own rather than to the navigation, which does not call it: it shows with
/// the push's parameters, and its pop ends a frame later.
class PageTransition : public Component {
    COMPONENT(PageTransition);

public:
    virtual void Show(Parameters parameters) {}
    virtual Task<> PopAsync();
};

}  // namespace BaseFrame
