/*
 * Fills a popup with buttons that lead to pages and other popups. OnCreate settles which of the
 * conditional entries are present, while OnShow refreshes the dots, the entry animation and the
 * badges at every opening. Pages are pushed directly, whereas OpenPopup and the cheat entry go
 * through ReplaceMenuWith, which takes the menu away first. The states behind dots and badges are
 * read from view models and not kept here.
 */
#include "BaseFrame/services/PlatformService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "kit/AppHelper.h"
#include "kit/ViewKit.h"
#include "online/AccountLink.h"
#include "screens/event/EventBonusIconController.h"
#include "screens/web/QethWebPopupController.h"
#include "state/PlayerViewModel.h"
#include "state/event/EventViewModel.h"
#include "state/notice/NoticeViewModel.h"

namespace Lurewick {
namespace {

namespace Flow = FlowNavigationHelper;
using MasterData::HomeEventType;

// Gap between the starts of neighbouring entries: the one at position 4 begins after 0.12 s and,
// with the duration below, arrives at 0.37 s.
constexpr float AmimationTermSeconds = 0.03f;
constexpr float AnimationDuration = 0.25f;
constexpr float MoveAnimationAmount = 20;
constexpr int EntriesFromTheLeft = 5;

// Waits for the pop to end before pushing, so that the new popup does not open over a menu that is
// still closing. Being a free function that keeps just the popup value, it touches no member of
// the menu after the pop.
Task<> ReplaceMenuWith(Popup popup) {
    co_await Flow::Pop();
    Flow::PushPopup(popup);
}

}  // namespace

/// The grid of entries to the game's areas, with their red dots and event badges.
class MenuPopupController : public PopupController {
    COMPONENT(MenuPopupController);

    void OnCreate() override;
    void OnShow() override;
    void OnClickClose() override;

    void OpenPage(Page page);
    void OpenPopup(Popup popup);
    void UserInformation_Click();
    void Notice_Click();
    void CorvantNotifyButton_Click();
    void PlatformAchivements_Click();
    void Cheat_Click();
    void ShowRedDots();
    void SlideEntriesIn();
    void ShowEventBadges();

    Ref<GameObject> corvantNotifyButton, cheatButton;
    Ref<GameObject> userInfoNoticeObj, inventoryNoticeObj, trainingNoticeObj, supporterNoticeObj, missionNoticeObj,
        fishBookNoticeObj, socialNoticeObj, shopNoticeObj;
    std::vector<Ref<CanvasGroup>> menuButtons;
    Ref<EventBonusIconController> cookingEventBonus, shopEventBonus;

    Inject<PlayerViewModel> _playerVm;
};

DESCRIBE(MenuPopupController, PopupController) {
    BIND(corvantNotifyButton, cheatButton, userInfoNoticeObj, inventoryNoticeObj, trainingNoticeObj, supporterNoticeObj,
         missionNoticeObj, fishBookNoticeObj, socialNoticeObj, shopNoticeObj, menuButtons, cookingEventBonus,
         shopEventBonus);
    HANDLERS(OpenPage, OpenPopup, UserInformation_Click, Notice_Click, CorvantNotifyButton_Click,
             PlatformAchivements_Click, Cheat_Click);
}

void MenuPopupController::OnCreate() {
    PopupController::OnCreate();
    // The parent is switched, not the button itself, so whatever else sits under that parent
    // appears and disappears with it.
    corvantNotifyButton->GetTransform()->Parent()->SetActive(_playerVm->UserCountryCode == "kr");
    cheatButton->GetTransform()->Parent()->SetActive(Resolve<AppSettings>().IsDevelopment());
}

void MenuPopupController::OnShow() {
    PopupController::OnShow();
    ShowRedDots();
    SlideEntriesIn();
    ShowEventBadges();
}

void MenuPopupController::OnClickClose() {
    AudioHelper::Play(Fx::fx_btn_cancel);
    PopupController::OnClickClose();
}

void MenuPopupController::OpenPage(Page page) {
    AudioHelper::Play(Fx::fx_btn_sub);
    Flow::PushPage(page);
}

void MenuPopupController::OpenPopup(Popup popup) {
    AudioHelper::Play(Fx::fx_btn_common);
    ReplaceMenuWith(popup);
}

void MenuPopupController::UserInformation_Click() {
    AudioHelper::Play(Fx::fx_btn_sub);
    Flow::PushPage(Page::UserInformation, {{"sn", _playerVm->UserSerialNumber}});
}

void MenuPopupController::Notice_Click() {
    AudioHelper::Play(Fx::fx_btn_common);
    Flow::PushPopup(Popup::Message, {{"explain", "준비 중입니다"}, {"ok", true}});
}

void MenuPopupController::CorvantNotifyButton_Click() {
    // Pushed over the menu instead of replacing it, and without the repeat flag that the home
    // page's popup chain checks, so an earlier showing does not hold it back.
    Flow::PushPopup(Popup::QethWeb, {{"qeth_web_type", QethWebType::Notice}});
}

// A development tool, not one of the game's entries: it opens without a sound.
void MenuPopupController::Cheat_Click() { ReplaceMenuWith(Popup::Cheat); }

void MenuPopupController::PlatformAchivements_Click() {
    AudioHelper::Play(Fx::fx_btn_common);
    IGameService& service = PlatformService::Instance().Game();
    // A guest is offered an account link in place of the achievements.
    if (service.IsGuestUser()) {
        AccountLink::OfferToGuestAsync();
    } else {
        service.ShowAchievementsUi();
    }
}

// Reads the states once per opening. Nothing subscribes here, so a state that changes while the
// menu is open reaches its dot at the next OnShow.
void MenuPopupController::ShowRedDots() {
    const NoticeViewModel& notices = Resolve<NoticeViewModel>();
    userInfoNoticeObj->SetActive(notices.UserInfoNoticeModelTotalState());
    inventoryNoticeObj->SetActive(notices.EquipmentNoticeModelTotalState());
    trainingNoticeObj->SetActive(notices.TrainingNoticeModelTotalState());
    supporterNoticeObj->SetActive(notices.SupporterNoticeModelTotalState());
    missionNoticeObj->SetActive(notices.MissionNoticeModelTotalState());
    fishBookNoticeObj->SetActive(notices.FishCollectionNoticeModelTotalState());
    socialNoticeObj->SetActive(notices.FriendNoticeModelTotalState());
    shopNoticeObj->SetActive(notices.ShopNoticeModelTotalState());
}

void MenuPopupController::SlideEntriesIn() {
    for (int position = 0; CanvasGroup * entry : menuButtons) {
        RectTransform* rect = entry->GetRectTransform();
        const float delay = position * AmimationTermSeconds;
        // Tweens left from an earlier opening would go on pulling at the same position and alpha,
        // so both targets are cleared before the start values are set.
        KillTweens(rect);
        KillTweens(entry);
        // Positions 0 to 4 start 20 units to the left and the rest 20 units to the right, all
        // heading for 0. The increment sits here because the delay above needs the old value.
        rect->SetAnchoredPosition({position++ < EntriesFromTheLeft ? -MoveAnimationAmount : MoveAnimationAmount, 0});
        entry->SetAlpha(0);
        // Unscaled: the menu also opens over a paused game.
        TweenAnchoredPosition(rect, Vector2(0), AnimationDuration).SetDelay(delay).SetUnscaled();
        TweenFade(entry, 1, AnimationDuration).SetDelay(delay).SetUnscaled();
    }
}

void MenuPopupController::ShowEventBadges() {
    cookingEventBonus->SetBonusObj(HomeEventType::CookingExpBonus);
    // The order is the precedence: the first available event takes the single shop badge. With
    // both the gold and the energy bonus on, gold is shown; with none of the four, the loop runs
    // out and the badge is turned off.
    for (const HomeEventType event : {HomeEventType::WhitePearlTripleBonus, HomeEventType::WhitePearlDoubleBonus,
                                      HomeEventType::GoldDoubleBonus, HomeEventType::EnergyDoubleBonus}) {
        if (Resolve<EventViewModel>().IsAvailEvent(event)) return shopEventBonus->SetBonusObj(event);
    }
    shopEventBonus->DisableBonusObj();
}

}  // namespace Lurewick
