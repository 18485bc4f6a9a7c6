/*
 * Formats the event times and holds the event sheets that keep little state of their own. On a
 * poster sheet, a tap asks the virtual Shortcut for a page and publishes the answer, on which the
 * event popup closes and opens that page; a derived sheet therefore mostly just names its page.
 * The coupon sheet fills itself from its event's model when its tab is chosen.
 */
#include "BaseFrame/Utility/TextExtension.h"
#include "MasterData/Constants.h"
#include "engine/core/Text.h"
#include "engine/host/Window.h"
#include "kit/AppHelper.h"
#include "kit/ViewKit.h"
#include "online/NetworkService.h"
#include "screens/event/HomeEventMessages.h"
#include "screens/web/QethWebPopupController.h"
#include "state/PlayerViewModel.h"
#include "state/event/EventViewModel.h"

namespace Lurewick {

using LocalizeHelper::FromUI;
using MasterData::HomeEventType;

/// An event's end names its weekday in Korean in every language, shortest form, Sunday first.
std::string FormatEventEnd(DateTime end) {
    // The weekday's number is the index: with Sunday as 0, a Thursday is 4 and gives "목".
    static constexpr std::array<std::string_view, 7> KoreanWeekdays{"일", "월", "화", "수", "목", "금", "토"};
    return Format(FromUI("SUI000607"), end.Month(), end.Day(), KoreanWeekdays.at(static_cast<int>(end.DayOfWeek())));
}

std::string FormatEpisodeRewardTimeLeft(TimeSpan left) {
    const std::string day = FromUI("SUI000011"), hour = FromUI("SUI000012"), minute = FromUI("SUI000024");
    const std::string leftWord = FromUI("SUI000026");
    // The units below the last one shown are dropped: 2 days, 5 hours and 40 minutes read as days
    // and hours, and 5 hours and 40 minutes as hours alone.
    if (left.Days() >= 1) return Format("({0}{1} {2}{3} {4})", left.Days(), day, left.Hours(), hour, leftWord);
    if (left.Hours() >= 1) return Format("({0}{1} {2})", left.Hours(), hour, leftWord);
    // Under an hour the word for "left" goes and the colour comes. With 40 seconds to go it reads
    // 0 minutes.
    return BaseFrame::AddTag(Format("({0}{1})", left.Minutes(), minute), "color", "ff3300");
}

/// A poster with a button that leads to where the event takes place.
class HomeEventShortcutTabSheetController : public TabSheetController {
    COMPONENT(HomeEventShortcutTabSheetController);

protected:
    // Called at each tap, so an override can use the state of that moment, as the Christmas sheet
    // does with the player's serial number.
    virtual HomeEventShortcutActionMsg Shortcut() const { return {Page::Home}; }

    void OnCreate() override {
        TabSheetController::OnCreate();
        OnClick(shortcutButton, this, Fx::None, [this] { Broker::Publish(Shortcut()); });
    }

private:
    Ref<Button> shortcutButton;
};

DESCRIBE(HomeEventShortcutTabSheetController, TabSheetController) { BIND(shortcutButton); }

class HomeEventChristmasTabSheetController : public HomeEventShortcutTabSheetController {
    COMPONENT(HomeEventChristmasTabSheetController);

    HomeEventShortcutActionMsg Shortcut() const override {
        // Opens the page on the player's own number, under the same "sn" key with which a friend
        // cell passes another player's.
        return {Page::UserInformation, {{"sn", Resolve<PlayerViewModel>().UserSerialNumber}}};
    }
};

DESCRIBE(HomeEventChristmasTabSheetController, HomeEventShortcutTabSheetController) {}

class HomeEventCookingExpTabSheetController : public HomeEventShortcutTabSheetController {
    COMPONENT(HomeEventCookingExpTabSheetController);

    HomeEventShortcutActionMsg Shortcut() const override { return {Page::Cooking}; }
};

DESCRIBE(HomeEventCookingExpTabSheetController, HomeEventShortcutTabSheetController) {}

class HomeEventEpisodeRewardTabSheetController : public HomeEventShortcutTabSheetController {
    COMPONENT(HomeEventEpisodeRewardTabSheetController);

    HomeEventShortcutActionMsg Shortcut() const override { return {Page::Broadcast}; }

    /// The end and, straight after it, the time left.
    void OnPush(Parameters parameters) override {
        HomeEventShortcutTabSheetController::OnPush(std::move(parameters));
        const DateTime end = Resolve<EventViewModel>().GetHomeEventModel(HomeEventType::EpisodeReward)->EndTime;
        // Worked out once per push, so the time left stands still while the sheet is open. The
        // second part brings its own brackets and is joined without a space.
        periodOfTimeLabel->SetText(FormatEventEnd(end) + FormatEpisodeRewardTimeLeft(end - NetworkService::Now()));
    }

    Ref<Text> periodOfTimeLabel;
};

DESCRIBE(HomeEventEpisodeRewardTabSheetController, HomeEventShortcutTabSheetController) { BIND(periodOfTimeLabel); }

/// The player's coupon, to copy and take to the partner's page.
class HomeEventSlicedRawFishTabSheetController : public TabSheetController {
    COMPONENT(HomeEventSlicedRawFishTabSheetController);

    void OnCreate() override {
        TabSheetController::OnCreate();
        // Copies what the label shows. That is the coupon only when there is one, so OnChangedTab
        // keeps the button inert while the label holds the substitute text.
        OnClick(copyBtn, this, Fx::fx_btn_common, [this] { Window::SetClipboard(couponInfoText->GetText()); });
        OnClick(homepageLinkBtn, this, Fx::fx_btn_common, [] {
            FlowNavigationHelper::PushPopup(Popup::QethWeb,
                                            {{"qeth_web_type", QethWebType::OnlyUrl},
                                             {"url", AppHelper::Link(MasterData::Constants::URL_RAW_FISH_EATING)}});
        });
    }

    void OnChangedTab(TabId id) override {
        // The cast to a reference throws std::bad_cast for another kind of event, so this sheet's
        // template belongs only to events with an EventSlicedRawFishModel.
        const auto& model = dynamic_cast<EventSlicedRawFishModel&>(
            *Resolve<EventViewModel>().GetHomeEventModel(id.As<HomeEventType>()));
        couponInfoText->SetText(model.CouponNum.empty() ? FromUI("SUI000578") : model.CouponNum);
        copyBtn->SetInteractable(!model.CouponNum.empty());
        remainingCouponText->SetText(Format(FromUI("SUI000579"), model.RemainingCoupons));
    }

    Ref<Text> couponInfoText, remainingCouponText;
    Ref<Button> copyBtn, homepageLinkBtn;
};

DESCRIBE(HomeEventSlicedRawFishTabSheetController, TabSheetController) {
    BIND(couponInfoText, remainingCouponText, copyBtn, homepageLinkBtn);
}

}  // namespace Lurewick
