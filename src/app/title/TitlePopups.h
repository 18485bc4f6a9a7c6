#pragma once

#include "BaseFrame/Views/ViewController.h"

namespace Engine {
class InputField;
class Text;
class Toggle;
}  // namespace Engine

namespace Lurewick {

/// Signs the player in through the platform or as a guest. There is no other way past it.
class PlatformPopupController : public PopupController {
    COMPONENT(PlatformPopupController);

public:
    /// Whether the player is signed in without being asked.
    static Task<bool> CheckAuthenticateAsync();

private:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void PlatformLoginButton_Click();
    void GuestLoginButton_Click();
    std::function<void(bool)> Login_Complete();
    void ShowButtons(bool shown);

    Ref<CanvasGroup> buttonCanvasGroup;
};

/// Lets a developer choose the user id and the country, and ask for a fresh account.
class DevLoginPopupController : public PopupController {
    COMPONENT(DevLoginPopupController);

public:
    Ref<InputField> uuidInputField;
    Ref<Toggle> accountResetToggle;

private:
    void OnCreate() override;
    void LoginButton_Click();
    void UUIDResetToggle_Click();
    void CountryCodeResetButton_Click();

    Ref<InputField> countryCodeInputField;
};

/// Asks before the first download. Parameter: "size" in bytes.
class AssetBundleDownloadPopupController : public PopupController {
    COMPONENT(AssetBundleDownloadPopupController);

public:
    static std::string GetFileSizeString(std::int64_t sizeBytes);

private:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;

    Ref<Button> downloadButton, officialCafeButton;
    Ref<Text> sizeLabel;
};

/// Parameter: "time", the start and the end apart by a comma.
class MaintenancePopupController : public PopupController {
    COMPONENT(MaintenancePopupController);

    void OnCreate() override;
    void OnPush(Parameters parameters) override;

    Ref<Text> titleText, infoText, dayText, timeText, descriptText, officialCafeText;
    Ref<Button> officialCafeButton;
};

}  // namespace Lurewick
