#pragma once

#include "BaseFrame/Views/ViewController.h"

namespace Engine {
class ScrollView;
class Text;
class Toggle;
}  // namespace Engine

namespace Lurewick {

NAMED_ENUM(EUCountry, GR, NL, DK, DE, LV, RO, LU, LT, MT, BE, BG, SE, ES, SK, SI, IE, EE, GB, AT, IT, CZ, HR, CY, PT,
           PL, FR, FI, HU, IS, NO, LI, MAX);

/// One document with its tick box.
class PrivacyPolicyDetailController : public SubViewController {
    COMPONENT(PrivacyPolicyDetailController);

public:
    bool IsConfirmed() const;
    Signal onConfirm;

private:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;

    Ref<Text> explainLabel;
    Ref<ScrollView> documentScroll;
    Ref<Toggle> confirmToggle;
    /// Without the language, which is added to it.
    std::string contentFilePath;
};

/// Asks players in Korea to accept the privacy policy and the terms, and offers notifications.
class PrivacyPolicyPopupController : public PopupController {
    COMPONENT(PrivacyPolicyPopupController);

public:
    static bool IsAlreadyChecked();

private:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void Detail_Confirm();
    Task<> ConfirmButton_Click();
    void Save();

    Ref<PrivacyPolicyDetailController> privacyPoliceDetail, termsServiceDetail;
    Ref<Toggle> notificationToggle;
    Ref<Button> confirmButton;
};

/// Asks players in the European area for their consent. A refusal leads only to quitting.
class GDPRPopupController : public PopupController {
    COMPONENT(GDPRPopupController);

public:
    static bool IsEu();
    static bool IsAlreadyChecked();

private:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void ShowScreen(const GameObject* screen);
    void OnReadAndAgree();
    void OnDisAgree();
    void NoticeNoButton();
    void NoAccountRemoveButton() { ShowScreen(appQuitNotice); }
    void OpenAccountRemove() { ShowScreen(accountRemove); }
    void OpenPreferences() { ShowScreen(preferencesPrivacyPolicy); }
    void ClosePreferences();
    void LearnMore();
    void AccountRemove();
    void OnQuit();

    Ref<GameObject> privacyPolicy, preferencesPrivacyPolicy, appQuitNotice, accountRemove, aOSLoading;
};

}  // namespace Lurewick
