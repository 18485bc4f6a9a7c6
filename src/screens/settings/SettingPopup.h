#pragma once

#include "engine/inject/Inject.h"
#include "kit/widgets/TabViews.h"

namespace Engine {
class Slider;
}

namespace BaseFrame {
class TwoButtonToggle;
}

namespace Lurewick {

class GameConfig;
class PlayerViewModel;

/// The game's settings and the account. With the parameter "from_ingame" only the first tab is offered.
class SettingPopupController : public PopupController, public ITabViewControllerDelegate {
    COMPONENT(SettingPopupController);

public:
    void SetFromInGame(bool isFromInGame);

private:
    void OnPush(Parameters parameters) override;
    void OnClickClose() override;
    std::vector<TabId> GetIds() override { return {TabId(0), TabId(1)}; }
    Toggle* GetTabButton(TabId id) override;
    TabSheetController* GetTabSheetController(TabId id) override { return _sheets.at(id.Value); }

    std::vector<Ref<Toggle>> _tabs;
    std::vector<Ref<TabSheetController>> _sheets;
};

/// Turns to a tab of a SettingTabViewController, counted from 1.
struct SettingMoveTabMsg {
    int SettingTabCateIdx = 1;
};

/// For a settings template that lists its tabs itself.
class SettingTabViewController : public LegacyTabViewController {
    COMPONENT(SettingTabViewController);

public:
    void SetFromInGame(bool isFromInGame);

private:
    void OnPush(Parameters parameters) override;
};

/// Volumes, vibration and notifications. Changes apply at once, and are saved when the sheet is popped.
class GameSettingSheetController : public TabSheetController {
    COMPONENT(GameSettingSheetController);

    void OnPush(Parameters parameters) override;
    void OnPop() override;

    void ShowSettings();
    void FollowControls();
    void SetAllPush(bool on);
    void RequestMessagingToken();

    Ref<Slider> bgSoundSlider, fxSoundSlider;
    Ref<TwoButtonToggle> vibratorToggle, allPushToggle, nightPushToggle;
    Inject<GameConfig> _gameConfig;
    /// The notification switch as it was at the push.
    bool _isOnAllPushBackup = false;
};

/// The version, the user number, the sign-in and the language; on Korean accounts also the publisher's pages.
class InformationSheetController : public TabSheetController {
    COMPONENT(InformationSheetController);

    void OnCreate() override;
    void OnShow() override;

    void UpdateLoginState();
    Task<> PlatformLogin_Click();
    void LogoutButton_Click();

    Ref<Text> versionText, udidText, googlePlayGamesLabel;
    Ref<Button> udidCopyBtn, csBtn, communityBtn, helpGuideBtn, languageBtn, logoutButton, logInButton;
    Inject<PlayerViewModel> _playerVm;
};

/// Choosing a language starts the game again at the title.
class ChangeLanguagePopupController : public PopupController {
    COMPONENT(ChangeLanguagePopupController);

    void ChangeButton_Click(const std::string& code);
};

}  // namespace Lurewick
