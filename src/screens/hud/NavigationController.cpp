/*
 * Keeps the bar in step with the page in front. OnCreate wires the buttons and listens to
 * TreeNavigation in two stages: Push just records the page's name, while Pushed and Foreground
 * lead to ChangePageView, which rearranges the bar. The recorded _pushedPageName is what the help
 * button and both guide methods look guides up by. Dots and the notice count follow
 * NoticeViewModel through subscriptions made in OnStart.
 */
#include "screens/hud/NavigationController.h"

#include "BaseFrame/Navigation/TreeNavigation.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "screens/hud/Tooltips.h"
#include "screens/profile/ProfileController.h"
#include "state/guide/GuideViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "state/tutorial/TutorialViewModel.h"

namespace Lurewick {

using namespace FlowNavigationHelper;

DESCRIBE(NavigationController, Component) {
    BIND(profile, pageNameLabel, noticeCountLabel, noticeTooltipDetail);
    BIND(backButton, helpButton, menuButton, homeButton, noticeButton, missionButton, mailBoxButton);
    BIND(commandsObject, emptyNoticeObj, existNoticeObj, noticeObj, mailNoticeObj, menuNoticeObj);
    HANDLERS(OnClickThumbnail);
}

void NavigationController::OnCreate() {
    canvasGroup = GetOrAddComponent<CanvasGroup>();
    OnClick(menuButton, this, Fx::fx_btn_common, [] { PushPopup(Popup::Menu); });
    OnClick(homeButton, this, Fx::fx_btn_common, [] { GoBackHome(TransitionType::LoadingPage); });
    OnClick(backButton, this, Fx::fx_btn_common, [] { BackKey(); });
    OnClick(mailBoxButton, this, Fx::fx_btn_common, [] { PushPage(Page::Mailbox); });
    OnClick(missionButton, this, Fx::fx_btn_common, [] { PushPage(Page::Mission); });
    OnClick(helpButton, this, Fx::fx_btn_check, [this] { PushGuidePopup(false); });
    noticeButton->OnClick.Subscribe(this, [this] { NoticeButton_Click(); });

    auto& navigation = TreeNavigation::Instance();
    // Before the page's own push, so that it can ask for its guide from there.
    navigation.Push.Subscribe(this, [this](const ViewEvent& event) {
        // Views other than pages are passed over; recording a popup here would make the guide
        // lookups use its name instead of the page's.
        if (IsPage(event.Name)) _pushedPageName = event.Name;
    });
    navigation.Pushed.Merge(navigation.Foreground).Subscribe(this, [this](const ViewEvent& event) {
        ChangePageView(event);
    });
}

void NavigationController::OnStart() {
    profile->Push();
    // With a page already recorded, the choice is left to ChangePageView, which shows the profile
    // at home and hides it elsewhere.
    if (_pushedPageName.empty()) profile->Show();
    _noticeVm->MenuReactiveProperty.Subscribe(this, [this](bool on) { menuNoticeObj->SetActive(on); });
    _noticeVm->MailReactiveProperty.Subscribe(this, [this](bool on) { mailNoticeObj->SetActive(on); });
    _noticeVm->NavigationNoticeCount.Subscribe(this, [this](int count) { ShowNoticeCount(count); });
}

// Counterpart of the Push in OnStart.
void NavigationController::OnDestroy() { profile->PopAndHide(); }

void NavigationController::ChangePageView(const ViewEvent& event) {
    if (!IsPage(event.Name)) return;
    _pushedPageName = event.Name;
    const bool atHome = event.Name == EnumName(Page::Home);
    homeButton->SetActive(!atHome);
    backButton->SetActive(!atHome);
    menuButton->SetActive(atHome);
    helpButton->SetActive(_guideVm->IsGuide(_pushedPageName));
    profile->SetActive(atHome);
    atHome ? profile->Show() : profile->Hide();

    auto* page = event.View.As<PageController>();
    // A view that is not a PageController counts as a page without a title, and so does home.
    const std::string title = page && !atHome ? page->GetNavigationName() : "";
    if (!title.empty()) pageNameLabel->SetText(title);
    // Three cases: home hides the label, a titled page shows it, and a page without a title leaves
    // both its text and its visibility as they were.
    if (atHome || !title.empty()) pageNameLabel->SetActive(!atHome);
}

void NavigationController::ShowNoticeCount(int count) {
    noticeCountLabel->SetText(std::to_string(count));
    noticeObj->SetActive(count != 0);
    existNoticeObj->SetActive(count != 0);
    emptyNoticeObj->SetActive(count == 0);
}

void NavigationController::NoticeButton_Click() {
    // With nothing to list, a headline takes the place of the tooltip.
    if (_noticeVm->NavigationNoticeCount.Value() == 0) {
        AudioHelper::Play(Fx::fx_btn_common);
        return _headlineController->AddHeadline(LocalizeHelper::FromSystemMessage("SSE000047"));
    }
    AudioHelper::Play(Fx::fx_ui_bell);
    noticeTooltipDetail->SetTooltipData(_noticeVm->AlarmTypes);
}

void NavigationController::OnClickThumbnail() { PushPopup(Popup::Setting); }
void NavigationController::SetVisible(bool value) { SetShown(canvasGroup, value); }
void NavigationController::DoFade(bool isIn, float duration) { FadeShown(canvasGroup, isIn, duration); }
void NavigationController::SetActiveCommands(bool value) { commandsObject->SetActive(value); }

Task<> NavigationController::PushFirstGuidePopupAsync() {
    // During the tutorial this returns before the page is marked, so its first guide is still to
    // come on a later visit.
    if (!_tutorialVm->IsAllCompleted() || !_guideVm->IsFirstGuide(_pushedPageName)) return {};
    // Marked before the popup opens, so the guide counts as seen from its opening on and not from
    // its closing.
    _guideVm->AddGuidedPageName(_pushedPageName);
    return PushGuidePopup(true);
}

// Works on the page last recorded. The help button passes false and the first showing passes true,
// which reaches the popup as show_dialogue.
Task<> NavigationController::PushGuidePopup(bool isDialogue) {
    return WaitForHidePushPopup(Popup::Guide,
                                {{"guides", _guideVm->GetGuide(_pushedPageName)}, {"show_dialogue", isDialogue}});
}

}  // namespace Lurewick
