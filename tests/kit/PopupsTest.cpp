/*
 * Checks how popups answer their callers and what they leave behind. A test usually pushes a
 * popup, keeps the returned task while it plays the player's part, and reads the PopupEndCode once
 * the popup has closed; the view on top then shows where the answer led. The later tests look past
 * a single answer, at references held over many visits, settings kept across a restart, and the
 * sound of a dragged slider.
 */
#include "BaseFrame/Utility/Util.h"
#include "engine/assets/Localization.h"
#include "engine/audio/Audio.h"
#include "engine/core/Files.h"
#include "engine/host/Window.h"
#include "engine/scene/Scenes.h"
#include "kit/GameConfig.h"
#include "kit/ViewKit.h"
#include "state/PlayerViewModel.h"
#include "tests/kit/SharedScreens.h"

namespace Lurewick {
namespace {

using namespace FlowNavigationHelper;
using MasterData::CurrencyType;

using Popups = SharedScreens;

// Builds the parameters of the ConsumeCurrency popup; the tests vary the amount and the currency
// and leave the wording alone.
Parameters Price(int amount, CurrencyType type = CurrencyType::Gold) {
    return {{"title", "Reset training"},
            {"explain", "Take back every training point and spend them anew?"},
            {"button_label", "Reset"},
            {"currency_type", type},
            {"price_amount", amount}};
}

// An empty button name stands for the back key. Back gives the mildest answer on offer: Close if
// there is a close button, else Cancel, else Ok, as the first three rows show.
TEST_F(Popups, AnAlertAnswersByButtonOrByTheBackKeyEvenInAPause) {
    using enum PopupEndCode;
    const std::tuple<Parameters, std::string, PopupEndCode> cases[] = {
        {{}, "", Ok},
        {{{"cancel", true}}, "", Cancel},
        {{{"cancel", true}, {"close", true}}, "", Close},
        {{{"cancel", true}}, "okButton", Ok},
        {{{"ok", false}, {"other1", true}, {"other1_caption", "More"}}, "other1Button", Other1}};
    // Time stays paused through the rows, so a popup that needed running game time to open or
    // close would never give its answer.
    Util::PauseTime();
    for (const auto& [parameters, button, expected] : cases) {
        const auto answer = WaitForHidePushPopup(Popup::Message, parameters);
        Settle();
        button.empty() ? player.Back() : player.Tap(button);
        Settle();
        EXPECT_EQ(answer.Result(), expected);
    }
    // Cancel and close are both offered, yet active_back set to false makes the back key do
    // nothing.
    PushPopup(Popup::Message, {{"title", "Leave the round?"},
                               {"explain", "Your catch so far will be lost."},
                               {"active_back", false},
                               {"cancel", true},
                               {"close", true},
                               {"bottom_alert", true},
                               {"bottom_alert_label", "Energy is not refunded."}});
    Settle();
    player.Back();
    Settle();
    EXPECT_EQ(Top(), "Message");
    player.Screenshot("message_popup");
}

TEST_F(Popups, AnAlertWidensALoneButtonAndIsTappedAwayOnlyWhenItCanBeClosed) {
    constexpr float Single = 280, Multiple = 200;
    // The width depends on how many of the ok, cancel and other1 buttons are asked for, and ok
    // counts unless it is turned off. Close does not count: the last row has it beside ok and
    // still expects the single width of 280.
    const std::tuple<Parameters, float, bool> cases[] = {{{}, Single, false},
                                                         {{{"ok", false}, {"other1", true}}, Single, false},
                                                         {{{"cancel", true}}, Multiple, false},
                                                         {{{"cancel", true}, {"other1", true}}, Multiple, false},
                                                         {{{"close", true}}, Single, true}};
    for (const auto& [parameters, width, closable] : cases) {
        const auto answer = WaitForHidePushPopup(Popup::Message, parameters);
        Settle();
        const Transform* popup = FindView(EnumName(Popup::Message))->GetTransform();
        for (const char* button : {"okButton", "cancelButton", "other1Button"})
            EXPECT_EQ(RectTransform::Of(popup->FindDescendant(button))->Size().x, width) << button;
        player.TapAt({60, 360});  // beside the popup
        Settle();
        EXPECT_EQ(answer.IsDone(), closable);
        if (closable) EXPECT_EQ(answer.Result(), PopupEndCode::Close);
        // A closable popup has already gone with the tap beside it, so the others alone are popped
        // here.
        if (!closable) Pop();
        Settle();
        EXPECT_EQ(Top(), "Home");
    }
}

// A row gives the dialog, the button to tap (empty for the back key), how often the action must
// run and the view that must be on top afterwards. The bool of the full bag dialog decides whether
// other1Button leads to Equipment or leaves the player at Home.
TEST_F(Popups, TheReadyMadeDialogsActOnlyOnTheirAnswer) {
    int acted = 0;
    const std::function<void()> act = [&acted] { ++acted; };
    using Dialog = std::function<Task<>()>;
    // The dialogs are wrapped in functions so that a row opens a fresh popup when its turn comes,
    // not while the table is built.
    const Dialog askAgain = [&] { return WaitForHidePushAskAgainAsync("Sell?", "It cannot be undone.", act); };
    const Dialog lack = [&] { return WaitForHidePushLackCurrencyPopupAsync({}, {}, act); };
    const Dialog fullBag = [] { return WaitForEquipmentSlotPopupAsync(true); };
    const Dialog fullBagStaying = [] { return WaitForEquipmentSlotPopupAsync(false); };
    const std::tuple<const char*, Dialog, std::string, int, const char*> cases[] = {
        {"ask again", askAgain, "okButton", 1, "Home"},
        {"ask again", askAgain, "cancelButton", 0, "Home"},
        {"ask again", askAgain, "", 0, "Home"},
        {"lack", lack, "closeButton", 0, "Home"},
        {"lack", lack, "okButton", 1, "Shop"},
        {"full bag", fullBag, "other1Button", 0, "Equipment"},
        {"full bag", fullBag, "okButton", 0, "Home"},
        {"full bag staying", fullBagStaying, "other1Button", 0, "Home"}};
    for (const auto& [name, dialog, button, actions, page] : cases) {
        acted = 0;
        const auto done = dialog();
        Settle();
        // The name is a const char*, so without the string_view this would compare pointers
        // instead of words.
        if (std::string_view(name) == "lack") {
            EXPECT_EQ(player.Text("titleLabel"), "Not enough");
            EXPECT_THAT(player.Text("explainLabel"), testing::EndsWith("Visit the shop?"));
        }
        button.empty() ? player.Back() : player.Tap(button);
        Settle();
        EXPECT_TRUE(done.IsDone()) << name << " " << button;
        EXPECT_EQ(acted, actions) << name << " " << button;
        EXPECT_EQ(Top(), page) << name << " " << button;
        if (Top() == "Shop") EXPECT_EQ(PageParameters().GetValue<int>("tab_index"), 1);
        // Some answers end on Shop or Equipment, and the next row counts on starting from Home.
        GoBackHome();
        Settle();
    }
}

// A page or popup that has no template brings up an alert instead. For a popup the caller's task
// must still end, here with Close although ok was tapped, so that nobody waits for a view that
// never came.
TEST_F(Popups, AScreenWithoutATemplateSaysSo) {
    PushPage(Page::Cooking);
    player.WaitFor("'not available yet'");
    Settle();
    player.Screenshot("alert_popup");
    player.Tap("okButton");
    Settle();
    const auto answer = WaitForHidePushPopup(Popup::SeasonPassBuy);
    player.Tap("okButton");
    Settle();
    EXPECT_EQ(answer.Result(), PopupEndCode::Close);
    EXPECT_EQ(Top(), "Home");
}

TEST_F(Popups, AnUnaffordablePriceIsRedAndLeadsToTheShop) {
    // One gold short of the price of 1200, the closest case that must be refused; further down the
    // same 1199 meets a price of 1199 and is accepted.
    Player().UpdateCurrency(CurrencyType::Gold, 1199);
    const auto refused = WaitForHidePushPopup(Popup::ConsumeCurrency, Price(1200));
    Settle();
    EXPECT_EQ(player.WaitFor("priceLabel")->GetComponent<Text>()->GetText(), "<color=#ff5842>1,200</color>");
    player.Screenshot("consume_currency_popup");
    player.Tap("actionButton");
    // Closing the alert returns to the price popup, whose action button can then be tapped again.
    // The path names message_popup because two popups are open at this point.
    player.Tap("message_popup/closeButton");
    player.Tap("actionButton");
    player.Tap("okButton");
    player.WaitForView("shop_page");
    Settle();
    // Going to the shop ends the price popup with Close, so its caller does not take the purchase
    // as agreed.
    EXPECT_EQ(refused.Result(), PopupEndCode::Close);
    EXPECT_EQ(PageParameters().GetValue<int>("tab_index"), 1);
    player.Tap("backButton");
    Settle();
    EXPECT_EQ(Top(), "Home");

    const auto paid = WaitForHidePushPopup(Popup::ConsumeCurrency, Price(1199));
    player.Tap("actionButton");
    Settle();
    EXPECT_EQ(paid.Result(), PopupEndCode::Ok);

    // The same two taps that led to the shop for gold end at Home for event points.
    const auto points = WaitForHidePushPopup(Popup::ConsumeCurrency, Price(5, CurrencyType::ChristmasPoint));
    player.Tap("actionButton");
    player.Tap("okButton");
    Settle();
    EXPECT_EQ(points.Result(), PopupEndCode::Close);
    EXPECT_EQ(Top(), "Home");
}

TEST_F(Popups, AHundredVisitsLeaveNothingBehind) {
    const std::string icon = ResourcesLoadHelper::GetImageAssetPath(ResourcesRole::IconCurrency,
                                                                    CurrencyTool::GetIconName(CurrencyType::Gold));
    // Gathers the live object count and two asset reference counts into one tuple, so a single
    // comparison at the end covers them together.
    const auto held = [&] {
        return std::tuple(Scenes::ObjectCount(), Catalog::ReferenceCount(icon),
                          Catalog::ReferenceCount("View/consume_currency_popup.prefab"));
    };
    const auto baseline = held();
    for (int visit = 0; visit < 100; ++visit) {
        PushPage(Page::Shop);
        Settle();
        PushPopup(Popup::ConsumeCurrency, Price(1));
        Settle();
        // Exactly one more reference while the popup is open; a leak would show on the second
        // visit, when the count would be two above the baseline.
        ASSERT_EQ(Catalog::ReferenceCount(icon), std::get<1>(baseline) + 1);
        // Takes turns between the two ways home so that both are tested for leaks. The conversion
        // gives the two arms of the conditional one type.
        visit % 2 == 0 ? PopTo(Page::Home) : Task<>(GoBackHome());
        Settle();
    }
    EXPECT_EQ(held(), baseline);
}

TEST_F(Popups, VolumesAndLanguageSurviveARestartAndACorruptFileGivesDefaults) {
    Player().UserSerialNumber = 10042;
    PushPopup(Popup::Setting);
    // The tap lands in the middle of the slider, which sets the volume to about one half.
    player.Tap("bgSoundSlider");
    player.Tap("vibratorToggle/off");
    EXPECT_NEAR(Audio::BusVolume("bgm"), 0.5f, 0.01f);
    EXPECT_FALSE(player.CanTap("nightPushToggle/on"));
    player.Screenshot("setting_popup");
    player.Tap("accountTab");
    player.Tap("udidCopyBtn");
    EXPECT_EQ(Window::Clipboard(), "10042");
    player.Screenshot("setting_popup_account");
    player.Tap("languageBtn");
    Settle();
    player.Screenshot("change_language_popup");
    player.Tap("jaButton");
    Settle();
    EXPECT_EQ(Scenes::ActiveName(), "Title");

    // Nothing has been set since the restart, so the volume, vibration and language found here
    // come from what was saved.
    Restart();
    EXPECT_NEAR(Audio::BusVolume("bgm"), 0.5f, 0.01f);
    EXPECT_FALSE(Resolve<GameConfig>().VibrationEnable);
    PushPopup(Popup::Setting, {{"from_ingame", true}});
    Settle();
    EXPECT_EQ(player.Text("gameTab"), "ゲーム");
    EXPECT_FALSE(player.Sees("accountTab"));

    // The runtime is shut down before the file is overwritten, so nothing it may still save can
    // replace the broken text.
    runtime.reset();
    // The JSON stops in the middle of a number and cannot be parsed; the volume must then be the
    // default of 1, not the half saved earlier.
    Files::WriteAtomic(data.Path() / GameConfig::FileName, "{\"BgmVolume\": 0.");
    Restart();
    EXPECT_EQ(Audio::BusVolume("bgm"), 1);
}

TEST_F(Popups, DraggingAVolumeSliderTicksAtEveryChange) {
    PushPopup(Popup::Setting);
    Settle();
    // Keeps the peak, since a tick that has ended no longer counts. Six moves of 12 units at 0.02
    // seconds come quickly enough for ticks to overlap, and a peak above one shows that a new tick
    // does not wait for the last.
    int most = 0;
    player.Press("bgSoundSlider");
    for (int stretch = 0; stretch < 6; ++stretch) {
        player.MoveBy({-12, 0}, 0.02f);
        most = std::max(most, Audio::CopiesPlaying("fx_btn_check"));
    }
    player.Release();
    EXPECT_GT(most, 1) << "each change begins a tick, even while the last one is heard";
    EXPECT_LT(Audio::BusVolume("bgm"), 0.9f) << "the drag moved the slider";
}

}  // namespace
}  // namespace Lurewick
