/*
 * Drives the settings popup with its sheets, a second tabbed controller and the language popup.
 * The game sheet writes control changes straight into the shared GameConfig and saves them once
 * when popped, telling the server only if the notification switch ended up different. The
 * information sheet wires its buttons at creation and refreshes its texts and button visibility at
 * each show. Logging out and choosing a language both finish at the title scene.
 */
#include "screens/settings/SettingPopup.h"

#include "BaseFrame/UI/Toggles.h"
#include "BaseFrame/services/PlatformService.h"
#include "MasterData/Constants.h"
#include "engine/assets/Localization.h"
#include "engine/host/Window.h"
#include "engine/ui/Slider.h"
#include "kit/AppHelper.h"
#include "kit/GameConfig.h"
#include "kit/ViewKit.h"
#include "online/AccountLink.h"
#include "online/FirebaseService.h"
#include "online/Packet.h"
#include "screens/web/QethWebPopupController.h"
#include "state/BundleSystem.h"
#include "state/PlayerViewModel.h"
#include "state/ViewModels.h"

namespace Lurewick {
namespace {

using Notification = GameConfig::NotificationType;

void RestartAtTitle() { FlowNavigationHelper::ChangeScene(Scene::Title, {}, TransitionType::Fade); }

void OpenPage(const char* link) {
    FlowNavigationHelper::PushPopup(Popup::QethWeb,
                                    {{"qeth_web_type", QethWebType::OnlyUrl}, {"url", AppHelper::Link(link)}});
}

// Writes both states, so a later call with onlyTheFirst false brings the hidden tabs back. With no
// tabs the loop body does not run, so front() is not reached on an empty list.
void OfferTabs(const std::vector<Ref<Toggle>>& tabs, bool onlyTheFirst) {
    for (const auto& tab : tabs) tab->SetActive(!onlyTheFirst || tab == tabs.front());
}

IGameService& GamesService() { return PlatformService::Instance().Game(); }

}  // namespace

DESCRIBE(SettingPopupController, PopupController) { BIND(_tabs, _sheets); }

// Ids are positions: GetIds yields 0 and 1, so the template has to bind at least two toggles and
// two sheets, in the same order. With fewer, at() throws.
Toggle* SettingPopupController::GetTabButton(TabId id) { return _tabs.at(id.Value); }

void SettingPopupController::SetFromInGame(bool isFromInGame) { OfferTabs(_tabs, isFromInGame); }

void SettingPopupController::OnPush(Parameters parameters) {
    SetFromInGame(parameters.GetValueOrDefault("from_ingame", false));
    PopupController::OnPush(parameters);
}

void SettingPopupController::OnClickClose() {
    AudioHelper::Play(Fx::fx_btn_cancel);
    PopupController::OnClickClose();
}

DESCRIBE(SettingTabViewController, LegacyTabViewController) {}

void SettingTabViewController::SetFromInGame(bool isFromInGame) { OfferTabs(tabToggles, isFromInGame); }

void SettingTabViewController::OnPush(Parameters parameters) {
    LegacyTabViewController::OnPush(parameters);
    Broker::Receive<SettingMoveTabMsg>().Subscribe(UntilPopped(), [this](const SettingMoveTabMsg& message) {
        // The message counts from 1 and the list from 0: 2 turns on tabToggles[1]. A 0, or a
        // number past the last tab, makes at() throw.
        tabToggles.at(message.SettingTabCateIdx - 1)->SetIsOn(true);
    });
}

DESCRIBE(GameSettingSheetController, TabSheetController) {
    BIND(bgSoundSlider, fxSoundSlider, vibratorToggle, allPushToggle, nightPushToggle);
}

void GameSettingSheetController::OnPush(Parameters parameters) {
    TabSheetController::OnPush(parameters);
    // Taken before any control can write to the config. It fills the switch now and is what
    // RequestMessagingToken compares with at the pop.
    _isOnAllPushBackup = _gameConfig->IsEnableNotification(Notification::All);
    ShowSettings();
    // Subscribed after the controls are filled, so showing the stored values does not run these
    // handlers, but before SetAllPush, whose change to the night toggle relies on them.
    FollowControls();
    SetAllPush(_isOnAllPushBackup);
}

void GameSettingSheetController::ShowSettings() {
    bgSoundSlider->SetValue(_gameConfig->BgmVolume);
    fxSoundSlider->SetValue(_gameConfig->FxVolume);
    vibratorToggle->SetIsOn(_gameConfig->VibrationEnable);
    allPushToggle->SetIsOn(_isOnAllPushBackup);
    nightPushToggle->SetIsOn(_gameConfig->IsEnableNotification(Notification::Night));
}

void GameSettingSheetController::FollowControls() {
    const auto follow = [this](const auto& changes, auto apply) {
        changes.Subscribe(UntilPopped(), [this, apply](auto value) {
            // Only the sound depends on Activated; a change that arrives while the sheet is not
            // active is still applied, silently.
            if (Activated) AudioHelper::Play(Fx::fx_btn_check);
            apply(value);
        });
    };
    follow(bgSoundSlider->OnValueChanged, [this](float value) { _gameConfig->SetBgAudioVolume(value); });
    follow(fxSoundSlider->OnValueChanged, [this](float value) { _gameConfig->SetFxAudioVolume(value); });
    follow(vibratorToggle->OnValueChanged(), [this](bool on) { _gameConfig->SetVibration(on); });
    follow(allPushToggle->OnValueChanged(), [this](bool on) { SetAllPush(on); });
    follow(nightPushToggle->OnValueChanged(),
           [this](bool on) { _gameConfig->SetEnableNotification(Notification::Night, on); });
}

void GameSettingSheetController::SetAllPush(bool on) {
    _gameConfig->SetEnableNotification(Notification::All, on);
    nightPushToggle->SetInteractable(on);
    // The night setting is stored through the toggle's own handler, since this method writes only
    // All. Turning All back on frees the night toggle but leaves it off.
    if (!on) nightPushToggle->SetIsOn(false);
}

void GameSettingSheetController::OnPop() {
    // Copied first because the base OnPop may change Pushed. If it was not set, neither the save
    // nor the token request runs.
    const bool wasPushed = Pushed;
    TabSheetController::OnPop();
    if (!wasPushed) return;
    _gameConfig->Save();
    RequestMessagingToken();
}

void GameSettingSheetController::RequestMessagingToken() {
    const bool on = _gameConfig->IsEnableNotification(Notification::All);
    // Compares the end state with that at the push, not each flip: on, off and on again sends
    // nothing, while on to off sends one packet.
    if (on == _isOnAllPushBackup) return;
    Packet::Send<Packet::UserPushtokenRegisterPacket>({.push_token = on ? FirebaseService::MessagingToken() : ""});
}

DESCRIBE(InformationSheetController, TabSheetController) {
    BIND(versionText, udidText, googlePlayGamesLabel);
    BIND(udidCopyBtn, csBtn, communityBtn, helpGuideBtn, languageBtn, logoutButton, logInButton);
}

void InformationSheetController::OnCreate() {
    using FlowNavigationHelper::PushPopup;
    constexpr Fx Click = Fx::fx_btn_common;
    TabSheetController::OnCreate();
    OnClick(udidCopyBtn, this, Click, [this] { Window::SetClipboard(udidText->GetText()); });
    OnClick(csBtn, this, Click, [] { PushPopup(Popup::QethWeb, {{"qeth_web_type", QethWebType::CutomerCenter}}); });
    OnClick(communityBtn, this, Click, [] { OpenPage(MasterData::Constants::URL_PUBLIC_SITE); });
    OnClick(helpGuideBtn, this, Click, [] { OpenPage(MasterData::Constants::URL_HELP); });
    OnClick(languageBtn, this, Fx::None, [] { PushPopup(Popup::ChangeLanguage); });
    OnClick(logInButton, this, Click, &Self::PlatformLogin_Click);
    OnClick(logoutButton, this, Click, &Self::LogoutButton_Click);
}

void InformationSheetController::OnShow() {
    TabSheetController::OnShow();
    versionText->SetText(ProjectInformation::Load().GetDisplayBuildVersion());
    udidText->SetText(std::to_string(_playerVm->UserSerialNumber));
    for (const auto& button : {csBtn, communityBtn, helpGuideBtn}) button->SetActive(_playerVm->IsKorea());
    UpdateLoginState();
}

void InformationSheetController::UpdateLoginState() {
    const bool signedIn = GamesService().IsPlatformAuth();
    googlePlayGamesLabel->SetText(LocalizeHelper::FromUI(signedIn ? "SUI000402" : "SUI000403"));
    logoutButton->SetActive(signedIn);
    logInButton->SetActive(!signedIn);
}

Task<> InformationSheetController::PlatformLogin_Click() {
    if (!co_await AccountLink::SignInAndLinkAsync()) UpdateLoginState();
}

// The scene change comes last, so the title is requested only after the calls that delete the save
// files and rebind the view models.
void InformationSheetController::LogoutButton_Click() {
    GamesService().Logout();
    UpdateLoginState();
    BundleSystem::DeleteSaveFiles();
    ViewModels::Rebind();
    RestartAtTitle();
}

DESCRIBE(ChangeLanguagePopupController, PopupController) { HANDLERS(ChangeButton_Click); }

void ChangeLanguagePopupController::ChangeButton_Click(const std::string& code) {
    // Set before the restart so that the title scene is built with the new language.
    Localization::SetLanguage(code);
    RestartAtTitle();
}

}  // namespace Lurewick
