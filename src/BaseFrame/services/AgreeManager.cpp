/*
 * Leads the player through the consent screens. The first panel shows the documents, and each tick
 * schedules a check that moves on once all are confirmed. The closing panel stores the consent as
 * it opens, then confirms by a press or by itself, and runs the callback handed over at the start.
 * Init must come first, since it hides the panels and fills in their texts. The permission popups
 * at the end are separate and share no state with this.
 */
#include "BaseFrame/services/AgreeManager.h"

#include "BaseFrame/services/EncryptedPrefs.h"
#include "engine/assets/Catalog.h"
#include "engine/assets/Localization.h"
#include "engine/assets/TemplateLinks.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace BaseFrame {
namespace {

/// Long enough to see the tick.
constexpr float CheckDelaySeconds = 0.2f;
// The closing panel confirms itself after this time if nobody presses the button.
constexpr float AutoConfirmSeconds = 2;
/// The documents and their titles are Korean, so the screen's own words are too, whatever the game's language.
constexpr const char* ScreenLanguage = "ko";

}  // namespace

DESCRIBE(AgreeInfo, Component) { BIND(titleLabel, explainLabel, scrollContent, confirmToggle); }
DESCRIBE(AgreeInfoManager, Component) { BIND(agreeInfos, titles, fileNames); }
DESCRIBE(AgreeCompleteInfo, Component) { BIND(confirmButton); }
DESCRIBE(AgreeManager, Component) { BIND(agreeInfoManager, agreeCompleteInfo); }
DESCRIBE(AndroidPermissionManager, Component) {
    BIND(permissionInfoPopObj, permissionInfoText, permissionCancelPopObj, permissionCancelText);
    HANDLERS(OpenSystemPermissionPopup, GameQuit);
}

void AgreeInfo::OnCreate() {
    // Cleared before subscribing, so that this change schedules no check.
    confirmToggle->SetIsOn(false);
    confirmToggle->OnValueChanged.Subscribe(this, [this](bool on) {
        if (on)
            Timer::After(CheckDelaySeconds, this,
                         [this] { GetComponentInParent<AgreeInfoManager>()->CheckAllAgree(); });
    });
}

void AgreeInfo::Open(const std::string& title, const std::string& explain) {
    SetActive(true);
    // An empty title keeps the text that the label already has.
    if (!title.empty()) titleLabel->SetText(title);
    explainLabel->SetText(explain);
}

void AgreeInfo::InitScrollContentPos() { scrollContent->SetAnchoredPosition({0, 0}); }
bool AgreeInfo::IsConfirmed() const { return confirmToggle->IsOn(); }

void AgreeInfoManager::Open() {
    SetActive(true);
    for (size_t i = 0; i < agreeInfos.size(); ++i) {
        agreeInfos[i]->InitScrollContentPos();
        // The three lists run in parallel. A title or file name too few makes `at` throw instead
        // of reading past the end.
        agreeInfos[i]->Open(titles.at(i), Catalog::Get<TextAsset>("PrivacyPolicy/" + fileNames.at(i))->Text);
    }
}

// Reads the toggles anew when the delay is over, so a tick taken back in the meantime keeps the
// panel open.
void AgreeInfoManager::CheckAllAgree() {
    // Two quick ticks schedule two checks; only the first moves on.
    if (!IsActiveSelf() || !std::ranges::all_of(agreeInfos, [](const auto& info) { return info->IsConfirmed(); }))
        return;
    SetActive(false);
    GetComponentInParent<AgreeManager>()->OpenAgreeCompleteInfo();
}

void AgreeCompleteInfo::OnCreate() {
    confirmButton->OnClick.Subscribe(this, [this] { OnClickConfirm(); });
}

void AgreeCompleteInfo::Open() {
    SetActive(true);
    // Saved on opening, so the consent stands even if the game is closed before the confirmation.
    AgreeManager::Save();
    // If the panel is opened again, the timer of the last opening must not confirm it early.
    _autoConfirm.Dispose();
    _autoConfirm = Timer::After(AutoConfirmSeconds, this, [this] { OnClickConfirm(); });
}

void AgreeCompleteInfo::OnClickConfirm() {
    // A press within the delay stops the timer, which would otherwise confirm a second time.
    _autoConfirm.Dispose();
    SetActive(false);
    // The callback is taken out before it runs, so it runs once for each OpenAgreeInfo and may
    // itself set a new one.
    if (const auto confirmed = std::exchange(handleConfirm, {})) confirmed();
}

void AgreeManager::Save() { EncryptedPrefs::SetBool(KEY_OP_AGREE_KR, true); }
bool AgreeManager::IsAlreadyChecked() { return EncryptedPrefs::GetBool(KEY_OP_AGREE_KR); }

void AgreeManager::Init() {
    SetActive(true);
    // `true` includes inactive children, so texts in panels that are already hidden are translated
    // too.
    for (auto* text : GetComponentsInChildren<LocalizedText>(true)) {
        text->GetComponent<Text>()->SetText(Localization::TranslateTo(ScreenLanguage, text->Term()));
    }
    agreeInfoManager->SetActive(false);
    agreeCompleteInfo->SetActive(false);
}

void AgreeManager::OpenAgreeInfo(std::function<void()> complete) {
    // Kept on the closing panel, where the path ends; the document panel never sees it.
    agreeCompleteInfo->handleConfirm = std::move(complete);
    agreeInfoManager->Open();
}

void AgreeManager::OpenAgreeCompleteInfo() { agreeCompleteInfo->Open(); }

void AndroidPermissionManager::Init() {
    SetActive(true);
    permissionInfoPopObj->SetActive(false);
    permissionCancelPopObj->SetActive(false);
}

// Closes the info popup and does nothing more.
void AndroidPermissionManager::OpenSystemPermissionPopup() { permissionInfoPopObj->SetActive(false); }
void AndroidPermissionManager::GameQuit() { Runtime::Quit(); }

}  // namespace BaseFrame
