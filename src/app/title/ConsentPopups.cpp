/*
 * Runs two consent popups: one with two documents that must both be ticked, and one that switches
 * between four screens. Each stores its answer in the encrypted preferences under its own key, and
 * its IsAlreadyChecked reads that answer back. In the first, the documents signal each change of
 * their tick box and the popup works out again whether confirming is allowed. Both turn the back
 * key off, so the player has to answer through the buttons.
 */
#include "app/title/ConsentPopups.h"

#include "BaseFrame/services/DeviceIdentity.h"
#include "BaseFrame/services/EncryptedPrefs.h"
#include "engine/assets/Catalog.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/inject/Inject.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "kit/AppHelper.h"
#include "kit/AudioHelper.h"
#include "kit/FlowNavigationHelper.h"
#include "kit/GameConfig.h"
#include "kit/LocalizeHelper.h"
#include "online/NetworkService.h"

namespace Lurewick {
namespace {

// These names are the keys in the stored preferences; changing one would leave answers given
// earlier unread.
constexpr const char* KEY_OP_AGREE_KR = "KEY_OP_AGREE_KR";
constexpr const char* KEY_OP_AGREE_GDPR = "KEY_OP_AGREE_GDPR";
constexpr float OptInAlertDelay = 0.2f;

// Saves at once, so that the answer is not lost if the player quits straight afterwards.
void StoreConsent(const char* key, bool given) {
    EncryptedPrefs::SetBool(key, given);
    EncryptedPrefs::Save();
}

}  // namespace

DESCRIBE(PrivacyPolicyDetailController, SubViewController) {
    BIND(explainLabel, documentScroll, confirmToggle, contentFilePath);
}

bool PrivacyPolicyDetailController::IsConfirmed() const { return confirmToggle->IsOn(); }

void PrivacyPolicyDetailController::OnCreate() {
    SubViewController::OnCreate();
    // The box is cleared before the subscription is made, so this reset emits no signal.
    confirmToggle->SetIsOn(false);
    // Fires when the box is ticked and when it is cleared; listeners ask IsConfirmed which it was.
    confirmToggle->OnValueChanged.Subscribe(this, [this] { onConfirm.Emit(); });
}

void PrivacyPolicyDetailController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    // A path of "policy" and the language code "en" load "policy_en". The result is used directly,
    // so a text must exist for each language the game offers.
    explainLabel->SetText(Catalog::Get<TextAsset>(contentFilePath + "_" + LocalizeHelper::GetLanguageCode())->Text);
    documentScroll->ScrollTo(0);
}

DESCRIBE(PrivacyPolicyPopupController, PopupController) {
    BIND(privacyPoliceDetail, termsServiceDetail, notificationToggle, confirmButton);
}

bool PrivacyPolicyPopupController::IsAlreadyChecked() { return EncryptedPrefs::GetBool(KEY_OP_AGREE_KR); }

void PrivacyPolicyPopupController::OnCreate() {
    PopupController::OnCreate();
    SetActiveBackKey(false);
    confirmButton->OnClick.Subscribe(this, [this] { ConfirmButton_Click(); });
}

void PrivacyPolicyPopupController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    for (const auto& detail : {privacyPoliceDetail, termsServiceDetail}) {
        // Subscribed on each push and dropped on the pop, so that reopening the popup does not
        // make one tick call the handler twice.
        detail->onConfirm.Subscribe(UntilPopped(), [this] { Detail_Confirm(); });
    }
    notificationToggle->SetIsOn(false);
    confirmButton->SetInteractable(false);
}

void PrivacyPolicyPopupController::Detail_Confirm() {
    AudioHelper::Play(Fx::fx_btn_check);
    // Both documents count, whichever one signalled, and clearing a tick disables the button
    // again. The notification box is optional and plays no part.
    confirmButton->SetInteractable(privacyPoliceDetail->IsConfirmed() && termsServiceDetail->IsConfirmed());
}

void PrivacyPolicyPopupController::Save() {
    GameConfig& config = Resolve<GameConfig>();
    config.SetEnableNotification(GameConfig::NotificationType::All, notificationToggle->IsOn());
    config.Save();
    StoreConsent(KEY_OP_AGREE_KR, true);
}

// The choices are saved before anything is awaited, so they hold even if the popup ends during the
// alert. The button and both documents are then locked, which keeps a second press from starting
// this again while it waits.
Task<> PrivacyPolicyPopupController::ConfirmButton_Click() {
    Save();
    confirmButton->SetInteractable(false);
    privacyPoliceDetail->canvasGroup->SetBlocksRaycasts(false);
    termsServiceDetail->canvasGroup->SetBlocksRaycasts(false);
    // Only a player who opted in is shown the dated notice; otherwise the popup closes at once.
    if (notificationToggle->IsOn()) {
        co_await Delay(OptInAlertDelay, Token());
        const std::string today = NetworkService::Now().ToString("yyyy.M.d");
        co_await FlowNavigationHelper::WaitForPopPushSystemAsync(
            System::Alert, {{"title", LocalizeHelper::FromUI("SUI000134")},
                            {"ok", true},
                            {"explain", Format(LocalizeHelper::FromSystemMessage("SSC000060"), today)}});
    }
    FlowNavigationHelper::Pop();
}

DESCRIBE(GDPRPopupController, PopupController) {
    BIND(privacyPolicy, preferencesPrivacyPolicy, appQuitNotice, accountRemove, aOSLoading);
    HANDLERS(OnReadAndAgree, OnDisAgree, NoticeNoButton, NoAccountRemoveButton, OpenAccountRemove, OpenPreferences,
             ClosePreferences, LearnMore, AccountRemove, OnQuit);
}

bool GDPRPopupController::IsEu() {
    // "FR" names a member and passes, while "US" does not parse. IsNamed drops parsed values that
    // match no member, and MAX needs its own test because it is a member but not a country.
    const auto country = TryParseEnum<EUCountry>(DetecteISOCode::GetCountryCode(), true);
    return country && IsNamed(*country) && country != EUCountry::MAX;
}

bool GDPRPopupController::IsAlreadyChecked() { return EncryptedPrefs::GetBool(KEY_OP_AGREE_GDPR); }

void GDPRPopupController::OnCreate() {
    PopupController::OnCreate();
    SetActiveBackKey(false);
}

void GDPRPopupController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    aOSLoading->SetActive(true);
    ShowScreen(privacyPolicy);
}

// Shows one screen and hides the other three. The argument has to be one of the four, or none
// stays visible.
void GDPRPopupController::ShowScreen(const GameObject* screen) {
    for (GameObject* each : {privacyPolicy, preferencesPrivacyPolicy, appQuitNotice, accountRemove}) {
        each->SetActive(each == screen);
    }
}

void GDPRPopupController::OnReadAndAgree() {
    StoreConsent(KEY_OP_AGREE_GDPR, true);
    FlowNavigationHelper::Pop();
}

// The refusal is stored before the quit notice appears, so quitting from there leaves no consent
// behind.
void GDPRPopupController::OnDisAgree() {
    StoreConsent(KEY_OP_AGREE_GDPR, false);
    ShowScreen(appQuitNotice);
}

void GDPRPopupController::NoticeNoButton() {
    StoreConsent(KEY_OP_AGREE_GDPR, true);
    ShowScreen(preferencesPrivacyPolicy);
}

/// After the quit notice, where staying stored the consent, the close keeps it and lets the title go on. Opened from
/// the first screen, the choices hold no consent yet, and the close goes back there.
void GDPRPopupController::ClosePreferences() {
    if (IsAlreadyChecked()) {
        OnReadAndAgree();
    } else {
        ShowScreen(privacyPolicy);
    }
}

void GDPRPopupController::LearnMore() { AppHelper::OpenLink("links.privacy"); }

/// Nobody is logged in yet, so the request goes through the customer centre.
void GDPRPopupController::AccountRemove() { AppHelper::OpenLink("links.help"); }

void GDPRPopupController::OnQuit() { AppHelper::Quit(); }

}  // namespace Lurewick
