#pragma once

#include "BaseFrame/Namespace.h"
#include "engine/inject/Inject.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace Engine

namespace BaseFrame {
struct ViewEvent;
}

namespace Lurewick {

class GuideViewModel;
class HeadlineController;
class NoticeViewModel;
class ProfileController;
class TooltipDetailControllerBase;
class TutorialViewModel;

/// The menu bar: the profile and the menu on the home page; back, title and home on the others.
class NavigationController : public Component {
    COMPONENT(NavigationController);

public:
    void SetVisible(bool value);
    void DoFade(bool isIn, float duration);
    void SetActiveCommands(bool value);
    /// Shows the present page's guide, once ever and not during the tutorial. Both end when the guide is closed.
    Task<> PushFirstGuidePopupAsync();
    Task<> PushGuidePopup(bool isDialogue);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void OnClickThumbnail();
    void NoticeButton_Click();
    void ChangePageView(const ViewEvent& event);
    void ShowNoticeCount(int count);

    Ref<CanvasGroup> canvasGroup;
    Ref<ProfileController> profile;
    Ref<Text> pageNameLabel, noticeCountLabel;
    Ref<Button> backButton, helpButton, menuButton, homeButton, noticeButton, missionButton, mailBoxButton;
    Ref<GameObject> commandsObject, emptyNoticeObj, existNoticeObj, noticeObj, mailNoticeObj, menuNoticeObj;
    Ref<TooltipDetailControllerBase> noticeTooltipDetail;
    Inject<NoticeViewModel> _noticeVm;
    Inject<GuideViewModel> _guideVm;
    Inject<TutorialViewModel> _tutorialVm;
    Inject<HeadlineController> _headlineController;
    std::string _pushedPageName;
};

}  // namespace Lurewick
