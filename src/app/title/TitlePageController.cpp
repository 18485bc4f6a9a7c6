/*
 * Takes the player from the title to the game scene. OnPush starts FlowAsync, which asks for the
 * server list, stops at maintenance or an outdated app, and then either comes straight through
 * after the tutorial or runs InitializeAsync for consent, sign-in, download, the play button, the
 * tables and the login. Both ways meet again at the request for the player's data and the change
 * of scene, unless TryTutorialPoint1 sends the player to the tutorial first. A PerRun flag, set
 * only after a login has gone through, lets later visits skip work that lasts for the whole run.
 */
#include "BaseFrame/Navigation/TreeNavigation.h"
#include "BaseFrame/Utility/TemplatePoolSystem.h"
#include "BaseFrame/services/AdsManager.h"
#include "BaseFrame/services/DeviceIdentity.h"
#include "BaseFrame/services/PlatformService.h"
#include "MasterData/TsvTableData.h"
#include "app/title/ConsentPopups.h"
#include "app/title/StartupRequests.h"
#include "app/title/TitlePopups.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentType.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"
#include "kit/AppHelper.h"
#include "kit/AudioHelper.h"
#include "kit/FlowNavigationHelper.h"
#include "kit/GameConfig.h"
#include "kit/LocalizeHelper.h"
#include "kit/ResourcesLoadHelper.h"
#include "online/NetworkScreens.h"
#include "online/NetworkService.h"
#include "screens/guide/SummaryGuidePopupController.h"
#include "state/BundleSystem.h"
#include "state/LocalPushServiceController.h"
#include "state/ViewModels.h"
#include "state/match/RealtimeMatchController.h"
#include "state/tutorial/TutorialViewModel.h"

namespace Lurewick {
namespace {

namespace Flow = FlowNavigationHelper;

constexpr float LogoFadeSeconds = 0.5f;
constexpr float LogoStaySeconds = 16;
constexpr float SoundSetupSeconds = 0.1f;

/// Set once a visit has done all the work that only the first one needs.
struct FirstVisit {
    bool done = false;
};

bool IsKoreanDevice() { return DetecteISOCode::GetCountryCode() == "kr"; }

// Tables that are already loaded are not read again, but a failure kept from that load is thrown
// once more instead of passing for success.
Task<> ReadTablesAsync(CancellationToken token) {
    using MasterData::TsvTableData;
    if (TsvTableData::IsLoaded()) co_return TsvTableData::ThrowIfLoadFailed();
    const auto tables = ResourcesLoadHelper::LoadAssetsAsync<TextAsset>(AssetBundleLabel::MasterData);
    // Gives the assets back on every way out, a cancellation between two frames and a bad table
    // included. It stands before the first wait so that a failure of that wait is covered too.
    const Finally release([&] { tables.Release(); });
    co_await tables;
    // A frame passes after each table, so that the title keeps drawing while they come in. A load given up half-way
    // leaves no tables behind, and the next visit starts it afresh.
    for (MasterData::TableLoad load("MasterData"); !load.IsDone(); co_await NextFrame(token)) {
        const TextAssetPtr table = Catalog::Find<TextAsset>(load.NextAddress());
        load.Step(table ? std::optional<std::string_view>(table->Text) : std::nullopt);
    }
}

/// True for another try.
Task<bool> AskToReadTablesAgain(std::string explain) {
    Parameters question = NetworkScreens::Notice(std::move(explain));
    question.AddAll({{"cancel", true},
                     {"ok_caption", LocalizeHelper::FromEmbedded("TABLE_RETRY")},
                     {"cancel_caption", LocalizeHelper::FromEmbedded("QUIT_GAME")},
                     {"active_back", false}});
    co_return co_await Flow::WaitForPopPushSystemAsync(System::Alert, question) == PopupEndCode::Ok;
}

/// Without every table the game cannot go on: a failure of the load is shown until the player quits or the tables
/// read well. A fault in a row, a cell that names a row that is not there included, names the table and the row, and
/// a row that the game needs and no line gives names the table and what the row would hold, so that whoever made the
/// data can mend it meanwhile; any other failure, of the storage for one, is told in general words. The rows read
/// before the failure are dropped at once, so that each try starts afresh.
Task<> LoadMasterDataAsync(CancellationToken token) {
    while (true) {
        // The text is kept outside the handler because C++ allows no co_await inside a catch
        // block; the popup can be awaited only after the handler is left.
        std::string explain;
        try {
            co_return co_await ReadTablesAsync(token);
        } catch (const std::exception& failure) {
            Log::Error(failure.what());
            const auto* fault = dynamic_cast<const MasterData::TableError*>(&failure);
            // Row 0 marks a row that no line gives, so the text names the column and the missing
            // value. With Row 12, say, the text gets the table, 12 and the column. A failure that
            // is no TableError has none of these to show.
            if (!fault)
                explain = LocalizeHelper::FromEmbedded("DATA_FAULT");
            else if (fault->Row == 0)
                explain = Format(LocalizeHelper::FromEmbedded("TABLE_ROW_MISSING"), EnumName(fault->Table),
                                 fault->Column, fault->Missing);
            else
                explain = Format(LocalizeHelper::FromEmbedded("TABLE_FAULT"), EnumName(fault->Table), fault->Row,
                                 fault->Column);
        }
        // Without this, ReadTablesAsync could find the tables still marked as loaded and throw the
        // old failure on every try, without reading anything.
        MasterData::TsvTableData::Unload();
        if (!co_await AskToReadTablesAgain(std::move(explain))) {
            AppHelper::Quit();
            throw OperationCancelled{};
        }
    }
}

}  // namespace

/// The root page of the title scene. It runs the start-up flow, from the server list to the change into the game.
/// A step that must end the flow for good throws a cancellation.
class TitlePageController : public PageController {
    COMPONENT(TitlePageController);

    void OnCreate() override;
    void OnDestroy() override;
    Task<> OnPrepareAsync(Parameters parameters) override;
    void OnPush(Parameters parameters) override;
    void OnPop() override;

    Task<> FlowAsync(bool isFromTutorial);
    Task<> InitializeAsync();
    Task<> TryMaintenanceAsync();
    Task<> TryAppUpdatePopupAsync();
    Task<> CheckPrivacyPolicyAsync();
    Task<> TryAssetBundleDownloadAsync(std::int64_t size);
    Task<> ClickGuidePopupAsync();
    Task<> WaitForPlayButton();
    Task<> LoadDataAsync();
    Task<StartupRequests::Login> ChooseLogin();
    Task<> TryTutorialPoint1();

    Ref<PlatformPopupController> platformPopupController;
    Ref<PrivacyPolicyPopupController> privacyPolicyPopupController;
    Ref<GDPRPopupController> gdprPopupController;
    Ref<AssetBundleDownloadPopupController> assetBundleDownloadPopupController;
    Ref<SummaryGuidePopupController> summaryGuidePopupController;
    Ref<MaintenancePopupController> maintenancePopupController;
    Ref<DevLoginPopupController> devLoginController;
    Ref<Button> playButton, guideButton;
    Ref<Slider> loadProgressSlider;
    Ref<GameObject> titleGlobalObject, ageRatingObject;
    Ref<CanvasGroup> titleLogoCanvasGroup;
    Ref<Text> versionLabel;
};

DESCRIBE(TitlePageController, PageController) {
    BIND(platformPopupController, privacyPolicyPopupController, gdprPopupController, assetBundleDownloadPopupController,
         summaryGuidePopupController, maintenancePopupController, devLoginController, playButton, guideButton,
         loadProgressSlider, titleGlobalObject, ageRatingObject, titleLogoCanvasGroup, versionLabel);
}

void TitlePageController::OnCreate() {
    PageController::OnCreate();
    SetActiveBackKey(false);
    loadProgressSlider->SetActive(false);
    playButton->SetActive(false);
    guideButton->SetActive(false);
    titleGlobalObject->SetActive(false);
    guideButton->OnClick.Subscribe(this, [this] { ClickGuidePopupAsync(); });
    versionLabel->SetText(ProjectInformation::Load().GetDisplayBuildVersion());
    ageRatingObject->SetActive(IsKoreanDevice());
}

/// A popup that has been shown hangs on the navigation by now, and would outlive the page.
void TitlePageController::OnDestroy() {
    for (const Component* popup :
         std::initializer_list<Component*>{platformPopupController, privacyPolicyPopupController, gdprPopupController,
                                           assetBundleDownloadPopupController, summaryGuidePopupController,
                                           maintenancePopupController, devLoginController}) {
        if (popup) Destroy(popup->GetGameObject());
    }
    PageController::OnDestroy();
}

Task<> TitlePageController::OnPrepareAsync(Parameters parameters) {
    co_await PageController::OnPrepareAsync(parameters);
    co_await ResourcesLoadHelper::InitializeAssetCatalogAsync();
    co_await summaryGuidePopupController->PreloadGuideImagesAsync();
}

void TitlePageController::OnPush(Parameters parameters) {
    PageController::OnPush(parameters);
    Input::SetMultiTouch(false);
    LocalizeHelper::Initialize();
    AudioHelper::Play(Bgm::bgm_title);
    // The flow is started without being awaited, and after LocalizeHelper is initialized, because
    // its popups take their captions from there. Coming from the tutorial scene makes the argument
    // true; any other previous scene makes it false.
    FlowAsync(parameters.GetValue<std::string>("prev_scene") == EnumName(Scene::TutorialGame));
}

void TitlePageController::OnPop() {
    PageController::OnPop();
    summaryGuidePopupController->ReleaseResources();
    AudioHelper::Stop(Bgm::bgm_title);
}

Task<> TitlePageController::FlowAsync(bool isFromTutorial) {
    const CancellationToken token = Token();
    ShowBackground(false);
    NetworkService::Initialize();
    co_await WithCancellation(NetworkService::Instance().RequestServerUrlAsync(), token);
    const Packet::ServerVersion& servers = NetworkService::Instance().ServerList();
    RealtimeMatchController::Instance().SetServerInfo(servers.battle_server, servers.battle_port_2,
                                                      servers.battle_port_4);
    // Both checks come before the sign-in, the download and the login, so that maintenance or an
    // outdated app stops the player before any of these. Neither takes a token, hence the wrapper
    // that ties the wait to the page's token.
    co_await WithCancellation(TryMaintenanceAsync(), token);
    co_await WithCancellation(TryAppUpdatePopupAsync(), token);
    TweenFade(titleLogoCanvasGroup, 1, LogoFadeSeconds);

    // TryTutorialPoint1 leaves for the tutorial only after InitializeAsync is through, so on the
    // way back the tables and the login are in place already. InitializeAsync begins the
    // transition itself; this branch has to begin it here, because the end of the flow closes it
    // in either case.
    if (isFromTutorial) {
        co_await TreeNavigation::Instance().BeginTransitionAsync(TransitionType::Mc);
    } else {
        co_await InitializeAsync();
        co_await TryTutorialPoint1();
    }
    co_await WithCancellation(StartupRequests::RequestPlayerDataAsync(), token);
    co_await WithCancellation(StartupRequests::RequestMessagingTokenAsync(), token);
    co_await TreeNavigation::Instance().EndTransitionAsync(TransitionType::Mc);
    Flow::ChangeScene(Scene::Game, {}, TransitionType::Mc);
}

Task<> TitlePageController::InitializeAsync() {
    const CancellationToken token = Token();
    // Read once at the start, while the flag is set only on the last line. A visit that is
    // cancelled or refused at the login leaves it false, so the next visit goes through the
    // first-time steps again.
    const bool isFirstVisit = !PerRun<FirstVisit>().done;
    LocalPushServiceController::Instance()->Initialize();
    AdsManager::Instance().Init();
    co_await PlatformService::Instance().InitializeAsync();
    co_await WithCancellation(CheckPrivacyPolicyAsync(), token);
    const bool isAuthenticated = co_await PlatformPopupController::CheckAuthenticateAsync();
    // A later visit takes 0 as the size, which TryAssetBundleDownloadAsync treats as nothing to
    // fetch, so no question appears.
    const std::int64_t downloadSize =
        isFirstVisit ? co_await ResourcesLoadHelper::GetDownloadSizeAsync(AssetBundleLabel::Remote) : 0;

    titleGlobalObject->SetActive(true);
    // The fade is not awaited. It waits 16 seconds and then takes 0.5, so the logo is gone after
    // 16.5 seconds while the flow goes on.
    TweenFade(titleLogoCanvasGroup, 0, LogoFadeSeconds).SetDelay(LogoStaySeconds);
    if (!isAuthenticated) co_await Flow::WaitForHidePushPopup(Popup::PlatformLogin, platformPopupController, {});
    // The popup wait above is given no token, so a cancellation that came in the meantime is
    // noticed here, before the download begins.
    token.ThrowIfCancellationRequested();
    co_await TryAssetBundleDownloadAsync(downloadSize);
    co_await WaitForPlayButton();

    co_await TreeNavigation::Instance().BeginTransitionAsync(TransitionType::Mc);
    if (isFirstVisit) co_await Delay(SoundSetupSeconds, token);
    co_await LoadMasterDataAsync(token);
    ViewModels::Initialize();
    Resolve<BundleSystem>().Load();
    Resolve<GameConfig>().ApplySettings();
    if (isFirstVisit) co_await LoadDataAsync();
    // ChooseLogin is awaited first, and in development it shows a popup. The login leaves the
    // network guard up: RequestPlayerDataAsync lowers it later, or TryTutorialPoint1 when the
    // player goes to the tutorial instead.
    co_await StartupRequests::LoginGameServerAsync(co_await ChooseLogin(), token);
    PerRun<FirstVisit>().done = true;
}

Task<> TitlePageController::TryMaintenanceAsync() {
    if (!co_await NetworkService::Instance().IsMaintenanceAsync()) co_return;
    const std::string window = co_await NetworkService::Instance().MaintenanceTimeAsync();
    // MaintenancePopupController turns the back key off and gives its button only a link to open,
    // so nothing in its own code ends this wait, and the flow rests here while the popup is up.
    co_await Flow::WaitForHidePushPopup(Popup::Maintenance, maintenancePopupController, {{"time", window}});
}

Task<> TitlePageController::TryAppUpdatePopupAsync() {
    co_await NetworkService::Instance().RequestVersionCheck();
    if (!NetworkService::Instance().IsAppVersionUpdate) co_return;
    // The answer is not looked at: the alert has one button and no back key, and however it ends,
    // the store page is opened and the game quits.
    co_await Flow::WaitForPopPushSystemAsync(System::Alert, {{"title", LocalizeHelper::FromUI("SUI000134")},
                                                             {"ok", true},
                                                             {"ok_caption", LocalizeHelper::FromEmbedded("SEM000014")},
                                                             {"explain", LocalizeHelper::FromEmbedded("SEM000010")},
                                                             {"active_back", false}});
    AppHelper::OpenStorePage();
    AppHelper::Quit();
    throw OperationCancelled{};
}

Task<> TitlePageController::CheckPrivacyPolicyAsync() {
    PopupController* popup = nullptr;
    // The European terms come first: a device inside the EU that has already checked them is done,
    // and does not fall through to the Korean question. A device in neither group gets no popup.
    if (GDPRPopupController::IsEu()) {
        if (!GDPRPopupController::IsAlreadyChecked()) popup = gdprPopupController;
    } else if (IsKoreanDevice() && !PrivacyPolicyPopupController::IsAlreadyChecked()) {
        popup = privacyPolicyPopupController;
    }
    if (popup) co_await Flow::WaitForHidePushPopup(Popup::Terms, popup, {});
}

Task<> TitlePageController::TryAssetBundleDownloadAsync(std::int64_t size) {
    if (size < 1) co_return;
    const PopupEndCode answer = co_await Flow::WaitForHidePushPopup(
        Popup::AssetBundleDownload, assetBundleDownloadPopupController, {{"size", size}});
    if (answer != PopupEndCode::Ok) co_return;

    const auto download = ResourcesLoadHelper::DownloadDependenciesAsync(AssetBundleLabel::Remote);
    loadProgressSlider->SetActive(true);
    guideButton->SetActive(true);
    while (!download.IsDone()) {
        loadProgressSlider->SetValue(download.PercentComplete());
        co_await NextFrame(Token());
    }
    // The bar is hidden before the guide is closed. Closing the guide lets ClickGuidePopupAsync go
    // on, and that shows the guide button again only if the bar is still active; the other way
    // round, the button could stay on screen after the download.
    loadProgressSlider->SetActive(false);
    guideButton->SetActive(false);
    if (Flow::IsTopMostView(Popup::LoadingGuide)) co_await Flow::Pop();
    co_await download;
}

/// The progress bar moves onto the guide while that is open, so that it stays in sight.
Task<> TitlePageController::ClickGuidePopupAsync() {
    // Hidden at once, because a second click while the guide is open would take the guide for the
    // bar's home and leave the bar there.
    guideButton->SetActive(false);
    const Ref<Transform> home = loadProgressSlider->GetTransform()->Parent();
    loadProgressSlider->GetTransform()->SetParent(summaryGuidePopupController->GetTransform());
    co_await Flow::WaitForHidePushPopup(Popup::LoadingGuide, summaryGuidePopupController, {});
    loadProgressSlider->GetTransform()->SetParent(home);
    guideButton->SetActive(loadProgressSlider->IsActiveSelf());
}

Task<> TitlePageController::WaitForPlayButton() {
    playButton->SetActive(true);
    AudioHelper::Play(Voice::voice_narrator_title);
    co_await playButton->OnClick.FirstAsync(Token());
    playButton->SetActive(false);
    titleGlobalObject->SetActive(false);
}

Task<> TitlePageController::LoadDataAsync() {
    co_await Resolve<TemplatePoolSystem>().LoadAsync(TemplatePoolDataList::Read(), Token());
    LocalizeParameterHelper::Initialize();
}

Task<StartupRequests::Login> TitlePageController::ChooseLogin() {
    const PlatformService* platform = &PlatformService::Instance();
    // Outside development the login is complete without a question, and resetAccount keeps its
    // default of false.
    if (!Resolve<AppSettings>().IsDevelopment()) co_return {platform->UID(), DetecteISOCode::GetCountryCode()};

    devLoginController->uuidInputField->SetText(platform->UID());
    co_await Flow::WaitForHidePushPopup(Popup::DevLogin, devLoginController, {});
    Resolve<BundleSystem>().SaveGameData();
    // The popup's login button stores the chosen country in PlatformService before it closes, so
    // the country is read from there, while the id comes straight from the field.
    co_return {devLoginController->uuidInputField->GetText(), platform->CountryCode,
               devLoginController->accountResetToggle->IsOn()};
}

Task<> TitlePageController::TryTutorialPoint1() {
    if (Resolve<TutorialViewModel>().IsCompleted(TutorialPoint::Point1)) co_return;
    // RequestPlayerDataAsync, which would lower the guard, is not reached on this way, so the
    // guard that the login left up is lowered here.
    Flow::EndNetworkProgress();
    co_await TreeNavigation::Instance().EndTransitionAsync(TransitionType::Mc);
    Flow::ChangeScene(Scene::TutorialGame, {}, TransitionType::Mc);
    // Without the throw, FlowAsync would carry on and ask for the change to the game scene as
    // well.
    throw OperationCancelled{};
}

}  // namespace Lurewick
