/*
 * Runs the supporter page together with the panels it shares with the supporter popups: the heart,
 * the stat chips and the slot panel. OnPush draws the slots, fetches the roster cells and
 * subscribes to the messages that cells and popups publish. From then on those messages drive the
 * page, which answers them with a popup, a redraw or an equip request. _pageStatus, _changeSlot
 * and _accompanyModel carry an unfinished choice from one message to the next, so they are set
 * before the popup or request that relies on them. RequestEquipOrChangePacketAsync turns a choice
 * into a changed slot, and changes local state once the server has agreed.
 */
#include "BaseFrame/UI/Images.h"
#include "MasterData/FishTables.h"
#include "engine/animation/Animator.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/render/Effects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "kit/AttributionHelper.h"
#include "kit/ColorHelper.h"
#include "kit/GameTexts.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "screens/hud/NavigationController.h"
#include "screens/mission/MissionNotificationController.h"
#include "screens/supporter/SupporterCells.h"
#include "screens/supporter/SupporterScreens.h"
#include "screens/supporter/SupporterSoundHelper.h"
#include "state/mission/MissionViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {
namespace {

namespace Flow = FlowNavigationHelper;
using MasterData::SupporterCategory;
using Slot = EquipSupporterSlot;

// Index i also picks the panel and the buttons of that slot in the page's vectors, so these must
// keep the same order.
constexpr std::array ProSlots{Slot::ProSlot01, Slot::ProSlot02};

}  // namespace

DESCRIBE(SupporterHeart, Component) {
    BIND(heartImage, heartLevelText, heartExpText, heartTextBoxImage, heartLight, lightRotation, lightParticle,
         heartTween);
}

// A maxed heart is a full picture without level or experience text; below that the fill follows
// GetExpRate. The level is passed beside the model because the detail popup shows 0 for a locked
// supporter, whatever model.Level holds.
void SupporterHeart::Show(const SupporterModel& model, int shownLevel) {
    const bool isMax = model.IsMaxLevel();
    heartLevelText->SetText(isMax ? "" : std::to_string(shownLevel));
    heartExpText->SetText(isMax ? "" : model.GetExpPercentRateString());
    heartTextBoxImage->SetActive(!isMax);
    heartImage->SetSpriteName(isMax ? "Heart_icon_Max" : "Heart_icon");
    heartImage->SetFillAmount(isMax ? 1 : model.GetExpRate());
    // The heart also shines below the maximum as soon as the next level can be bought.
    const bool shines = isMax || model.CanUpgrade();
    heartLight->SetActive(shines);
    // Stop leaves the speed at 0, so a heart shown again after it would not turn without this.
    lightRotation->Speed = 1;
    if (!shines) return heartTween->Rewind();
    heartTween->Restart();
    lightParticle->Play();
}

// Halts the movement and leaves texts, sprite and fill as Show set them. The next Show sets the
// tween and the light going again if the heart shines.
void SupporterHeart::Stop() {
    lightRotation->Speed = 0;
    heartTween->DOPauseAll();
    lightParticle->Stop();
}

DESCRIBE(SupporterStats, Component) { BIND(statChips, statIcons, statTexts); }

// Fills a chip for each status text and hides the rest: with four chips and three texts, chips 0
// to 2 are filled and chip 3 is switched off. Texts beyond the last chip are not shown. The types,
// icons and text fields must reach as far as the filled chips, as at() throws otherwise.
void SupporterStats::Show(const SupporterModelPtr& model) {
    const auto texts = SupporterViewModel::GetModelStatusStrings(model);
    const auto types = SupporterViewModel::GetModelStatusTypes(model);
    for (std::size_t i = 0; i < statChips.size(); ++i) {
        statChips[i]->SetActive(i < texts.size());
        if (i >= texts.size()) continue;
        statIcons.at(i)->SetSpriteName(StatusUtil::GetStatIconName(types.at(i)));
        // A stat's name may end in a line break, for which a chip has no room.
        std::string text = texts[i];
        std::erase(text, '\n');
        statTexts.at(i)->SetText(text);
    }
}

DESCRIBE(SupporterUIComponents, Component) {
    BIND(EmptyObject, MainObject, SkillObject, SlotExpandText, NpcImage, NpcSkillImage, EmptyIconImage);
    BIND(NpcSkillCostText, NpcNickNameText, NpcNameText, NpcHeart);
}

// A model without LevelData is a placeholder for an open or a locked slot. The early return keeps
// the code below from reading the data of a supporter who is not there.
void SupporterUIComponents::Show(const SupporterModel& model) {
    EmptyObject->SetActive(!model.LevelData);
    MainObject->SetActive(model.LevelData);
    if (!model.LevelData) {
        const bool locked = model.SlotState == SupporterSlotState::Locked;
        EmptyIconImage->SetSpriteName(locked ? "Icon_Lock2" : "Plus_circle");
        EmptyIconImage->SetColor(locked ? ColorHelper::SupporterLockImageColor : ColorHelper::SupporterEmptyImageColor);
        return SlotExpandText->SetActive(locked);
    }
    NpcNameText->SetText(LocalizeHelper::FromName(model.NameTerm));
    NpcNickNameText->SetText(LocalizeHelper::FromDescription(model.TitleTerm));
    ResourcesLoadHelper::LoadNpcPortraitAsync(model.PortraitName, NpcImage);
    NpcHeart->Show(model, model.Level);
    // A captain shows no skill, so the row is looked up for the other categories alone. There
    // SkillIndex must lead to a row, as the result is dereferenced at once.
    SkillObject->SetActive(model.Category != SupporterCategory::Captain);
    if (!SkillObject->IsActiveSelf()) return;
    const auto* skill = MasterData::Skill::Manager.GetItemByIndex(model.SkillIndex);
    ResourcesLoadHelper::LoadSkillIconAsync(skill->IconName, NpcSkillImage);
    NpcSkillCostText->SetText(Format("{0}", skill->NeedCost));
}

// Counterpart of the picture loads in Show, called when the page or the change popup is popped. It
// handles both pictures even if the panel last showed a placeholder.
void SupporterUIComponents::Release() {
    for (Image* picture : {NpcImage, NpcSkillImage}) ResourcesLoadHelper::ReleaseSprite(picture);
}

/// The three slots above the list of all supporters. Parameter "recommend" brings those forward who suit the round.
class SupporterPageController : public PageController {
    COMPONENT(SupporterPageController);

    // Decides what a tapped cell means: under SelectByEquippedSupporter the supporter goes into
    // _changeSlot, under the other values the tap opens the detail popup.
    enum class SupporterPageStatus { None, SelectByEquippedSupporter, SelectByNormalStatusSupporter };

    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnPop() override;
    void OnForeground(const std::string& viewName) override;
    std::string GetNavigationName() override { return LocalizeHelper::FromUI("SUI000019"); }

    void ListenToPopups();
    Task<> ProcessPopupAsync();
    void SetEquippedSupporters();
    void SortList();
    void RefreshCell();
    void OnClickSelectCancel();

    void OpenDetailPopup(const SupporterModelPtr& model) {
        Flow::PushPopup(Popup::SupporterDetail, {{"model", model}});
    }
    void OpenCandidates(Slot slot);
    void ProEmptyObject_Click(Slot slot);
    Task<> ShowSupporterSlotExpandPopup();

    Task<> SupporterSlotCellSubscribeAsync(SupporterModelPtr model);
    void Accompany(const SupporterModelPtr& model);
    Task<bool> RequestEquipOrChangePacketAsync(Slot slot);
    void PlaySound();

    Ref<SupporterUIComponents> mcUIComponents;
    std::vector<Ref<SupporterUIComponents>> proUIComponents;
    Ref<Button> mcChangeButton, mcSelectButton;
    std::vector<Ref<Button>> proEmptyButtons, proChangeButtons, proSelectButtons;
    Ref<Toggle> friendshipToggle, typeToggle;
    Ref<Text> getSupporterText;
    Ref<RecyclingList> supporterScroll;

    Inject<SupporterViewModel> _supporterVm;
    Inject<MissionViewModel> _missionVm;
    bool _showRecommend = false;
    SupporterPageStatus _pageStatus = SupporterPageStatus::None;
    // The supporter to be equipped next. It must be set before RequestEquipOrChangePacketAsync,
    // and it waits here while the player picks which pro makes room, as that answer carries just a
    // slot index.
    SupporterModelPtr _accompanyModel;
    // Fetched once per push; SortList orders these same cells each time instead of fetching them
    // again.
    SupporterViewModel::SlotCells _supporterModels;
    /// The slot that the open change popup lists candidates for.
    Slot _changeSlot = Slot::MAX;
};

DESCRIBE(SupporterPageController, PageController) {
    BIND(mcUIComponents, proUIComponents, mcChangeButton, mcSelectButton, proEmptyButtons, proChangeButtons);
    BIND(proSelectButtons, friendshipToggle, typeToggle, getSupporterText, supporterScroll);
}

void SupporterPageController::OnCreate() {
    PageController::OnCreate();
    const auto wire = [this](Slot slot, Button* change, Button* select) {
        OnClick(change, this, Fx::fx_btn_common, [=, this] { OpenCandidates(slot); });
        // The slot is read at the tap and not while wiring, so the popup gets whoever is equipped
        // by then.
        OnClick(select, this, Fx::fx_btn_common, [=, this] { OpenDetailPopup(_supporterVm->GetEquipSlot(slot)); });
    };
    wire(Slot::MCSlot, mcChangeButton, mcSelectButton);
    for (std::size_t i = 0; i < ProSlots.size(); ++i) {
        wire(ProSlots[i], proChangeButtons.at(i), proSelectButtons.at(i));
        OnClick(proEmptyButtons.at(i), this, Fx::fx_btn_common, [=, this] { ProEmptyObject_Click(ProSlots[i]); });
    }
    for (Toggle* toggle : {friendshipToggle, typeToggle}) {
        toggle->OnValueChanged.Subscribe(this, [this](bool on) {
            // OnPush sets a toggle from code before it calls the base class. While Pushed is false
            // such a change makes no sound and sorts nothing.
            if (!Pushed) return;
            AudioHelper::Play(Fx::fx_btn_check);
            // Switching from one order to the other can report both an off and an on; sorting on
            // the latter avoids doing the work twice.
            if (on) SortList();
        });
    }
}

void SupporterPageController::OnPush(Parameters parameters) {
    AttributionHelper::SendPageTrackingEvent(UserPageTracking::Supporter);
    _pageStatus = SupporterPageStatus::None;
    SetEquippedSupporters();
    _showRecommend = parameters.GetValueOrDefault("recommend", false);
    _supporterModels = _supporterVm->GetSupporterSlotCells(_showRecommend);
    friendshipToggle->SetIsOn(true);
    // Called directly, since the toggle's handler cannot be relied on before the page counts as
    // pushed.
    SortList();
    getSupporterText->SetText(_supporterVm->GetSupporterListString());
    ListenToPopups();
    Resolve<NoticeViewModel>().SetSuppoterNewNpcState(false);
    ProcessPopupAsync();
    PageController::OnPush(parameters);
}

// Every subscription ends with the pop. OnPush subscribes anew each time, so handlers bound to the
// page's whole life would pile up and answer one message several times.
void SupporterPageController::ListenToPopups() {
    const Owner pushed = UntilPopped();
    using Cell = SupporterSlotCellController;
    Broker::Receive<Cell::SelectMessage>().Subscribe(
        pushed, [this](const Cell::SelectMessage& message) { SupporterSlotCellSubscribeAsync(message.Model); });
    Broker::Receive<Cell::RefreshCellMessage>().Subscribe(pushed, [this] { RefreshCell(); });
    Broker::Receive<SupporterAccompanyMessage>().Subscribe(
        pushed, [this](const SupporterAccompanyMessage& message) { Accompany(message.model); });
    // Comes from the detail popup of an equipped supporter, whose own slot is then offered to the
    // candidates.
    Broker::Receive<SupporterChangeMessage>().Subscribe(pushed, [this](const SupporterChangeMessage& message) {
        OpenCandidates(_supporterVm->GetEquippedSlot(message.model));
    });
    // The index is the integer value of the slot, which the change popup builds from ProSlot01.
    // The supporter to put there is the one Accompany stored.
    Broker::Receive<EquippedProChangeMessage>().Subscribe(pushed, [this](const EquippedProChangeMessage& message) {
        RequestEquipOrChangePacketAsync(static_cast<Slot>(message.SlotIndex));
    });
    Broker::Receive<SelectCancelMessage>().Subscribe(pushed, [this] { OnClickSelectCancel(); });
    // Published after an upgrade, which can alter both the slot panels and the order of the list.
    Broker::Receive<RefreshPageMessage>().Subscribe(pushed, [this] {
        SetEquippedSupporters();
        SortList();
    });
}

// The tutorial check waits until the guide call has finished, so the two do not run over each
// other.
Task<> SupporterPageController::ProcessPopupAsync() {
    co_await Resolve<NavigationController>().PushFirstGuidePopupAsync();
    co_await Resolve<MissionNotificationController>().TutorialMissionCheckAsync(Page::Supporter);
}

void SupporterPageController::OnPop() {
    PageController::OnPop();
    _supporterVm->ChangeSlotStateOfNewSupporters();
    mcUIComponents->Release();
    for (SupporterUIComponents* panel : proUIComponents) panel->Release();
    _missionVm->RequestProgressMission();
}

// Cells are refreshed in place without sorting, so the list keeps its order when the player comes
// back from another view.
void SupporterPageController::OnForeground(const std::string& viewName) {
    PageController::OnForeground(viewName);
    SetEquippedSupporters();
    RefreshCell();
}

void SupporterPageController::SetEquippedSupporters() {
    mcUIComponents->Show(*_supporterVm->GetEquipMc());
    for (std::size_t i = 0; i < ProSlots.size(); ++i)
        proUIComponents.at(i)->Show(*_supporterVm->GetEquipSlot(ProSlots[i]));
}

// Only typeToggle is read; whenever it is off the friendship order applies.
void SupporterPageController::SortList() {
    supporterScroll->Show(typeToggle->IsOn()
                              ? _supporterVm->GetSupportersByTypeSort(_supporterModels, _showRecommend)
                              : _supporterVm->GetSupportersByFriendlySort(_supporterModels, _showRecommend));
}

void SupporterPageController::RefreshCell() {
    getSupporterText->SetText(_supporterVm->GetSupporterListString());
    supporterScroll->RefreshCells();
}

// Ends a choice, both when the change popup is cancelled and after a successful equip. Back at
// None, a tap on a cell opens details again.
void SupporterPageController::OnClickSelectCancel() {
    AudioHelper::Play(Fx::fx_btn_cancel);
    _changeSlot = Slot::MAX;
    _pageStatus = SupporterPageStatus::None;
    SortList();
}

// With no candidate the player gets a message, and the status and slot stay as they were.
// Otherwise both are set before the popup opens, because its cells publish the same SelectMessage
// as the page's list, and the status tells the page to equip.
void SupporterPageController::OpenCandidates(Slot slot) {
    const bool isMc = slot == Slot::MCSlot;
    if ((isMc ? _supporterVm->GetMcSupporters(_showRecommend) : _supporterVm->GetProSupporters(_showRecommend))
            .empty()) {
        return Flow::PushPopup(Popup::Message, {{"explain", LocalizeHelper::FromUI("SUI000356")}, {"ok", true}});
    }
    _changeSlot = slot;
    _pageStatus = SupporterPageStatus::SelectByEquippedSupporter;
    const auto type = isMc ? SupporterChangeTarget::McSupporterCells : SupporterChangeTarget::ProSupporterCells;
    Flow::PushPopup(Popup::SupporterChange, {{"type", type}, {"recommend", _showRecommend}});
}

// The same button lies on open and locked slots: a locked one leads to the purchase, an open one
// to the candidates.
void SupporterPageController::ProEmptyObject_Click(Slot slot) {
    if (_supporterVm->GetEquipSlot(slot)->SlotState != SupporterSlotState::Locked) return OpenCandidates(slot);
    ShowSupporterSlotExpandPopup();
}

Task<> SupporterPageController::ShowSupporterSlotExpandPopup() {
    const PopupEndCode answer = co_await Flow::WaitForHidePushPopup(
        Popup::ConsumeCurrency, {{"title", LocalizeHelper::FromUI("SUI000466")},
                                 {"explain", LocalizeHelper::FromSystemMessage("SSQ000027")},
                                 {"button_label", LocalizeHelper::FromUI("SUI000109")},
                                 {"currency_type", MasterData::CurrencyType::WhitePearl},
                                 {"price_amount", _supporterVm->GetUnlockProSlotAmount()}});
    if (answer != PopupEndCode::Ok) co_return;
    // The panels are redrawn on success, which is when the slot stops being locked; a failed
    // request leaves the page as it is.
    _supporterVm->RequestSupporterAddSlot().OnSuccess(this, [this] { SetEquippedSupporters(); });
}

// The model is taken by value, as the message it came from may be gone once the coroutine has been
// suspended.
Task<> SupporterPageController::SupporterSlotCellSubscribeAsync(SupporterModelPtr model) {
    if (_pageStatus != SupporterPageStatus::SelectByEquippedSupporter) {
        _pageStatus = SupporterPageStatus::None;
        co_return OpenDetailPopup(model);
    }
    _accompanyModel = model;
    // The slot is passed by value, so it survives the reset of _changeSlot that a successful
    // request makes.
    const bool isEquipped = co_await RequestEquipOrChangePacketAsync(_changeSlot);
    // The popup may have been closed during the request, hence the lookup and the null check.
    auto* candidates = Flow::GetViewController<PopupController>(Popup::SupporterChange);
    if (!candidates) co_return;
    // The popup made itself invisible for the request.
    if (isEquipped) Flow::Pop();
    // After a failure the popup reappears, and status and slot still stand, so the next tap tries
    // again for the same slot.
    if (!isEquipped) candidates->GetComponent<CanvasGroup>()->SetAlpha(1);
}

// Three outcomes: with the pro slots locked a headline says so, with MAX the player picks which
// equipped pro makes room, and any other value is a slot that is requested at once.
void SupporterPageController::Accompany(const SupporterModelPtr& model) {
    _accompanyModel = model;
    const Slot slot = _supporterVm->GetEquipmentAvailableSlot(model);
    if (slot == Slot::AllProSlotLocked) {
        Resolve<HeadlineController>().AddHeadline(LocalizeHelper::FromUI("SUI000476"));
    } else if (slot == Slot::MAX) {
        _pageStatus = SupporterPageStatus::SelectByNormalStatusSupporter;
        Flow::PushPopup(Popup::SupporterChange,
                        {{"type", SupporterChangeTarget::EquippedPro}, {"recommend", _showRecommend}});
    } else {
        RequestEquipOrChangePacketAsync(slot);
    }
}

// Returns false on a failed request, before any local change. On success it updates the slot, the
// missions and the page, and ends the current choice.
Task<bool> SupporterPageController::RequestEquipOrChangePacketAsync(Slot slot) {
    // Copied before the wait, so the request and the slot update concern the same supporter even
    // if another one is stored meanwhile.
    const SupporterModelPtr model = _accompanyModel;
    // An empty slot is filled by one request, an occupied one is swapped by another.
    if (_supporterVm->GetEquipSlot(slot)->SlotState == SupporterSlotState::Empty) {
        if (!(co_await _supporterVm->RequestSupporterIN(ToInt(slot), model->Index)).IsSuccess()) co_return false;
    } else {
        if (!(co_await _supporterVm->RequestSupporterChange(ToInt(slot), model->Index)).IsSuccess()) co_return false;
        // The former supporter has to leave the slot before the new one is written into it.
        _supporterVm->UnEquipSlot(slot);
    }
    _supporterVm->SetEquipSlot(slot, model);
    _missionVm->AddMissionProgress(MasterData::MissionType::SpecificSupporterAccompany, 1, float(ToInt(model->Type)),
                                   0);
    _missionVm->RequestCompletedMission();
    SetEquippedSupporters();
    OnClickSelectCancel();
    PlaySound();
    co_return true;
}

// Choosing an Mc also changes the music: the old track stops before the new type is set, then the
// new one starts. The voice line depends on type and level and plays for every category.
void SupporterPageController::PlaySound() {
    const SupporterModel& model = *_accompanyModel;
    if (model.Category == SupporterCategory::Mc) {
        AudioHelper::StopSelectedMcBgm();
        AudioHelper::SetSelectedMcBgmByMcType(model.Type);
        AudioHelper::PlaySelectedMcBgm();
    }
    AudioHelper::PlayToStringName(SupporterSoundHelper::GetSelectSoundResourceName(model.Type, model.Level));
}

}  // namespace Lurewick
