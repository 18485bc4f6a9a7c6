#pragma once

#include <optional>

#include "BaseFrame/Views/ViewController.h"

namespace Engine {
class Text;
}

namespace Platform {
class WebView;
}

namespace Lurewick {

NAMED_ENUM(QethWebType, CutomerCenter, Notice, Event, Agreement, HotIssue, OnlyUrl);

/// Shows a page of the publisher's portal. Closing the notice board leads through the running events' pages first.
/// Parameters: "qeth_web_type", and "url" for OnlyUrl (see AppHelper::Link).
class QethWebPopupController : public PopupController {
    COMPONENT(QethWebPopupController);

    Task<> OnPrepareAsync(Parameters parameters) override;
    void OnPop() override;
    void OnClickClose() override;
    void OnBackKey() override { OnClickClose(); }

    std::string Address() const;
    /// Loads the page, and fits the panel to it once it is laid out: a short page leaves no empty panel below.
    Task<> LoadPage(std::string address);
    Task<> ShowEventWeb();
    void ShowNextEvent();

    Ref<Platform::WebView> webViewScript;
    Ref<RectTransform> popupPanel;
    float landscapeWidth = 0, portraitWidth = 0;

    /// The panel's height before and after it was fitted to the page shown, while it is.
    struct Fit {
        float Before, After;
    };
    std::optional<Fit> _fit;
    QethWebType _webType{};
    std::string _url;
    /// The posts still to be shown, the present one first.
    std::vector<int> _eventList;
};

}  // namespace Lurewick
