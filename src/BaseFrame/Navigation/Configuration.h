#pragma once

#include <string>

#include "BaseFrame/Navigation/Parameters.h"
#include "engine/core/Enum.h"
#include "engine/scene/Object.h"

namespace BaseFrame {

class CanvasViewController;

/// A page opens a branch of its own; the others are stacked on the top branch.
NAMED_ENUM(ContentLayer, Page, Popup, System, Custom);

/// What covers the screen while the views change. All of them lock touches and the back key.
NAMED_ENUM(TransitionType, None, Fade, LoadingPage, Mc, Entry);

/// A view to open, or a scene to load: `Configuration{.Name = "Home", .TemplateName = "home_page"}`.
struct Configuration {
    std::string Name;
    std::string TemplateName;
    ContentLayer Layer = ContentLayer::Page;
    BaseFrame::Parameters Parameters;
    /// Opened in place of the template, and only deactivated when it is popped.
    Ref<CanvasViewController> Instance;
    BaseFrame::TransitionType TransitionType = BaseFrame::TransitionType::None;
    bool AutoSorting = true;
};

/// A receiver of loading progress, from 0 to 1.
class ILoadingStepper {
public:
    virtual ~ILoadingStepper() = default;
    virtual void StartLoading() = 0;
    virtual void SetLoadingStep(float value) = 0;
    virtual void FinishLoading() = 0;
};

}  // namespace BaseFrame
