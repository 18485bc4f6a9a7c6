/*
 * Holds the popups that the title flow waits on, and one that asks for a rating. Each hands its
 * outcome back by closing: the download popup with an end code, the sign-in popup by leaving the
 * navigation once a login succeeds, and the developer login through PlatformService and the fields
 * that the flow reads afterwards. Where a choice is required, OnCreate turns the back key off so
 * that the popup cannot be dismissed that way.
 */
#include "app/title/TitlePopups.h"

#include "BaseFrame/services/DeviceIdentity.h"
#include "BaseFrame/services/PlatformService.h"
#include "engine/assets/Localization.h"
#include "engine/core/Format.h"
#include "engine/core/Text.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "kit/AppHelper.h"
#include "kit/AudioHelper.h"
#include "kit/FlowNavigationHelper.h"

namespace Lurewick {
namespace {

/// Built in, because maintenance is announced before any text is downloaded.
struct MaintenanceTexts {
    // The rows below are filled by position, so the order of these fields matters. In day, {0} is
    // the date; in time, {0} and {1} are the start and the end.
    const char *language, *title, *info, *day, *time, *description, *community;
};

constexpr std::array<MaintenanceTexts, 4> MaintenanceLanguages{{
    {"ko", "알림", "[점검]이 진행 중입니다.", "■ 점검일자 : {0}", "■ 점검시간 : {0} ~ {1} (KST)",
     "자세한 내용은 공식 카페를 확인해주세요.", "공식 카페"},
    {"ja", "通知", "[点検]を行っています。", "■ 点検日付 : {0}", "■ 点検時間 : {0} ~ {1} (KST)",
     "詳しい内容は公式サイトでご確認ください。", "公式サイト"},
    {"zh-TW", "提示", "正在進行[維護]。", "■ 維護日期：{0}", "■ 維護時間：{0} ~ {1} (KST)",
     "詳細內容請在官方粉絲團確認。", "官方粉絲團"},
    {"en", "Notification", "[Check] is in progress.", "■ Checking date: {0}", "■ Checking time: {0} ~ {1} (KST)",
     "Please check the official cafe for details.", "Official cafe"},
}};

const MaintenanceTexts& MaintenanceTextsNow() {
    // The code has to match in full: "zh-TW" finds its row, while "zh-CN" or "fr" finds none and
    // gets the last one. English therefore has to stay at the end of the table.
    const auto found = std::ranges::find(MaintenanceLanguages, Localization::Language(), &MaintenanceTexts::language);
    return found != MaintenanceLanguages.end() ? *found : MaintenanceLanguages.back();
}

}  // namespace

DESCRIBE(PlatformPopupController, PopupController) {
    BIND(buttonCanvasGroup);
    HANDLERS(PlatformLoginButton_Click, GuestLoginButton_Click);
}

Task<bool> PlatformPopupController::CheckAuthenticateAsync() {
    IGameService& service = PlatformService::Instance().Game();
    if (!service.IsAuthenticated()) co_return false;
    // A guest counts as signed in without another call. For a platform account the login is run
    // again, and its result decides, so a stale session leads to the popup.
    if (service.IsGuestUser()) co_return true;

    FlowNavigationHelper::BeginNetworkProgress();
    const Finally lowerGuard(FlowNavigationHelper::EndNetworkProgress);
    // Turns the callback into something to await. The callback holds its own copy of the source,
    // and completing that copy ends the wait below; the guard is lowered on every way out.
    const CompletionSource<bool> signedIn;
    service.Login(IGameService::Done([signedIn](bool success) { signedIn.Complete(success); }));
    co_return co_await signedIn.GetTask();
}

void PlatformPopupController::OnCreate() {
    PopupController::OnCreate();
    SetActiveBackKey(false);
}

void PlatformPopupController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    ShowButtons(true);
}

void PlatformPopupController::ShowButtons(bool shown) {
    buttonCanvasGroup->SetAlpha(shown ? 1 : 0);
    // Alpha alone would leave unseen buttons that still take clicks.
    buttonCanvasGroup->SetBlocksRaycasts(shown);
}

void PlatformPopupController::PlatformLoginButton_Click() {
    // With the buttons gone, a second click cannot start another login while this one is pending.
    // Login_Complete brings them back after a failure.
    ShowButtons(false);
    PlatformService::Instance().Game().Login(Login_Complete());
}

void PlatformPopupController::GuestLoginButton_Click() {
    PlatformService& platform = PlatformService::Instance();
    platform.Game().LoginGuest(platform.DefaultUID, Login_Complete());
}

std::function<void(bool)> PlatformPopupController::Login_Complete() {
    // The service may answer after the popup has gone. The token is captured by value and checked
    // before anything touches this, so a late answer neither pops another view nor reaches a dead
    // popup.
    return [this, open = Token()](bool success) {
        if (open.IsCancellationRequested()) return;
        if (success) {
            FlowNavigationHelper::Pop();
        } else {
            ShowButtons(true);
        }
    };
}

DESCRIBE(DevLoginPopupController, PopupController) {
    BIND(uuidInputField, accountResetToggle, countryCodeInputField);
    HANDLERS(LoginButton_Click, UUIDResetToggle_Click, CountryCodeResetButton_Click);
}

void DevLoginPopupController::OnCreate() {
    PopupController::OnCreate();
    countryCodeInputField->SetText(PlatformService::Instance().CountryCode);
}

void DevLoginPopupController::LoginButton_Click() {
    // Both values are stored before the popup closes, because the waiting flow goes on after that
    // and reads the country from PlatformService.
    PlatformService::Instance().SetNewUID(uuidInputField->GetText());
    PlatformService::Instance().SetCountryCode(countryCodeInputField->GetText());
    OnClickClose();
}

void DevLoginPopupController::UUIDResetToggle_Click() {
    uuidInputField->SetText(PlatformService::Instance().DefaultUID);
}

void DevLoginPopupController::CountryCodeResetButton_Click() {
    countryCodeInputField->SetText(DetecteISOCode::GetCountryCode());
}

DESCRIBE(AssetBundleDownloadPopupController, PopupController) { BIND(downloadButton, officialCafeButton, sizeLabel); }

std::string AssetBundleDownloadPopupController::GetFileSizeString(std::int64_t sizeBytes) {
    constexpr std::int64_t Kilo = 1024, Mega = Kilo * Kilo, Giga = Kilo * Mega;
    // A size has to exceed a unit to be shown in it: exactly 1048576 bytes is not above Mega and
    // comes out as 1024 KB.
    if (sizeBytes > Giga) return Format("{0:0.#} GB", sizeBytes / Giga);
    if (sizeBytes > Mega) return Format("{0:0.#} MB", sizeBytes / Mega);
    return Format("{0:0.#} KB", sizeBytes / Kilo);
}

void AssetBundleDownloadPopupController::OnCreate() {
    PopupController::OnCreate();
    SetActiveBackKey(false);
    downloadButton->OnClick.Subscribe(this, [this] { CloseWith(PopupEndCode::Ok); });
    officialCafeButton->OnClick.Subscribe(this, [] { AppHelper::OpenLink("links.download_board"); });
}

void AssetBundleDownloadPopupController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    sizeLabel->SetText(GetFileSizeString(parameters.GetValue<std::int64_t>("size")));
}

DESCRIBE(MaintenancePopupController, PopupController) {
    BIND(titleText, infoText, dayText, timeText, descriptText, officialCafeText, officialCafeButton);
}

void MaintenancePopupController::OnCreate() {
    PopupController::OnCreate();
    SetActiveBackKey(false);
    officialCafeButton->OnClick.Subscribe(this, [] { AppHelper::OpenLink("links.maintenance_board"); });
}

void MaintenancePopupController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    const MaintenanceTexts& texts = MaintenanceTextsNow();
    titleText->SetText(texts.title);
    infoText->SetText(texts.info);
    descriptText->SetText(texts.description);
    officialCafeText->SetText(texts.community);

    const auto window = Split(parameters.GetValue<std::string>("time"), ',');
    // Text without a comma splits into one part, so both times stay empty, as they do singly when
    // a part cannot be parsed. Unless both are there, the block around the day is hidden and the
    // other texts still show. For a window from 10:00 to 14:00 the time line gets these two, and
    // the day line gets the date of the start alone.
    const auto start = window.size() >= 2 ? DateTime::TryParse(Trim(window[0])) : std::nullopt;
    const auto end = window.size() >= 2 ? DateTime::TryParse(Trim(window[1])) : std::nullopt;
    dayText->GetTransform()->Parent()->SetActive(start && end);
    if (!start || !end) return;
    dayText->SetText(Format(texts.day, start->ToString("yyyy/MM/dd")));
    timeText->SetText(Format(texts.time, start->ToString("HH:mm"), end->ToString("HH:mm")));
}

/// Invites the player to rate the game.
class RatePopupController : public PopupController {
    COMPONENT(RatePopupController);

    void Close2_Click() {
        AudioHelper::Play(Fx::fx_btn_sub);
        OnClickClose();
    }
    void Rating_Click() {
        // Closes with the same sound as the close button, and only then opens the store.
        Close2_Click();
        AppHelper::OpenStorePage();
    }
};

DESCRIBE(RatePopupController, PopupController) { HANDLERS(Close2_Click, Rating_Click); }

}  // namespace Lurewick
