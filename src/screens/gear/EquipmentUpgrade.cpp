/*
 * Runs two popups: one feeds chosen gear to a target gear and previews the result, the other
 * celebrates a level gained. The material grid reaches the first through the broker: its messages
 * change a list of serial numbers, and each change recomputes cost and experience and moves the
 * bar until ShowOutcome shows the final figures. ItemViewModel holds state shared with the cells,
 * such as IsProgressBarActive, which a tapped cell sets and ShowOutcome clears. After a successful
 * request the first popup starts over through Init, either directly or, when a level was gained,
 * through the refresh callback that the second popup runs on closing.
 */
#include "BaseFrame/UI/Bars.h"
#include "engine/animation/Animator.h"
#include "engine/core/Lists.h"
#include "engine/tween/Tween.h"
#include "kit/ViewKit.h"
#include "screens/gear/EquipmentCellCreateController.h"
#include "screens/gear/GearCells.h"
#include "screens/gear/GearLevels.h"
#include "screens/gear/GearWidgets.h"
#include "screens/supporter/SupporterSoundHelper.h"
#include "state/DontShowRepeatService.h"
#include "state/PlayerViewModel.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {
namespace {

// About 0.067 seconds. Cells ignore taps while the preview runs, so a longer time also slows down
// the choosing of materials.
constexpr float PreviewSeconds = 1.f / 15;
constexpr int HighestCheapGrade = 4;
constexpr Color RaisedColor = Color::Hex(0x5EF07A);

// The task ends once the player has closed the message; a caller may await that or let the task
// run on its own.
Task<PopupEndCode> Notice(const char* message) {
    return FlowNavigationHelper::WaitForHidePushPopup(
        Popup::Message,
        {{"title", LocalizeHelper::FromUI("SUI000134")}, {"explain", LocalizeHelper::FromSystemMessage(message)}});
}

}  // namespace

/// Feeds other gear to one, with a preview of the outcome. Parameters: "equip_model", "itemType" (the materials' fish
/// type) and "equip_info_pop_state" (the page's panel to go back to).
class EquipmentUpgradeViewController : public PopupController {
    COMPONENT(EquipmentUpgradeViewController);

    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnPop() override;
    void OnClickClose() override {
        AudioHelper::Play(Fx::fx_btn_cancel);
        PopupController::OnClickClose();
    }
    void OnBackKey() override {
        AudioHelper::Play(Fx::fx_btn_cancel);
        PopupController::OnBackKey();
    }

    void Init();
    void SetMc();
    Task<> EquipMaxLevelPop();

    void PassTheExpOfUpgradeEquip();
    void SetCost(int gold);
    void ShowBar(int gainedExp);
    void ShowOutcome();

    void OnClickEquipUpgradeBtn();
    Task<> RequestEquipUpgrade();
    Task<> AfterUpgrade(std::optional<Packet::Common::AccidentalMissionData> mission);

    GearStats StatsAt(int level) const { return ItemViewModel::GetEquipmentBaseStats(_itemModel->Data, level); }
    // The item's Exp is its total over all levels, so gained experience can simply be added before
    // the level is worked out.
    GearLevels::Progress ProgressAfter(int gainedExp) const {
        return GearLevels::ProgressAt(_itemModel->Data, _itemModel->Exp + gainedExp);
    }

    Ref<EquipmentCellBaseController> currentEquipmentIcon, resultEquipmentIcon;
    std::vector<Ref<Text>> currentStatTexts, upgradeStatTexts;
    std::vector<Ref<GameObject>> upgradeHighObjs;
    Ref<Button> equipUpgradeBtn, blindBtn;
    Ref<EquipmentCellCreateController> cellCreateController;
    Ref<Text> equipNameText, equipmentExpText, equipUpgradeCostText;
    Ref<Image> currentExpImg;
    Ref<ProgressBarController> previewProgress;
    Ref<GameObject> levelUpEffectObj, warningEquipUpgradeObj;
    Ref<GearMcGuide> mcObject;
    Inject<ItemViewModel> _itemVm;
    Inject<PlayerViewModel> _playerVm;
    Inject<MissionViewModel> _missionVm;
    Inject<DontShowRepeatService> _dontShowRepeatService;

    ItemModelPtr _itemModel;
    EquipInfoPopState _infoState{};
    // Serial numbers of the chosen materials. The items themselves are looked up in the grid each
    // time they are needed.
    std::vector<int64_t> _upgradeEquipLst;
    // Price of the present selection; 0 while nothing is selected.
    int _upGold = 0;
    /// What the materials give, and how much of it the moving bar shows.
    int _upgradeTotalExp = 0, _shownExp = 0;
    Tween _preview;
};

DESCRIBE(EquipmentUpgradeViewController, PopupController) {
    BIND(currentEquipmentIcon, resultEquipmentIcon, currentStatTexts, upgradeStatTexts, upgradeHighObjs,
         equipUpgradeBtn, blindBtn, cellCreateController, equipNameText, equipmentExpText, equipUpgradeCostText,
         currentExpImg, previewProgress, levelUpEffectObj, warningEquipUpgradeObj, mcObject);
}

void EquipmentUpgradeViewController::OnCreate() {
    PopupController::OnCreate();
    OnClick(equipUpgradeBtn, this, Fx::fx_btn_sub, &Self::OnClickEquipUpgradeBtn);
    // The dismissal is stored by gear type, so SetMc stops showing the guide for every gear of
    // that type, not just for this one.
    OnClick(blindBtn, this, Fx::fx_btn_cancel, [this] {
        blindBtn->SetActive(false);
        _dontShowRepeatService->SetEquipmentUpgradeGuide(_itemModel->Data->Type, true);
    });
}

void EquipmentUpgradeViewController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    _itemModel = parameters.GetValue<ItemModelPtr>("equip_model");
    _infoState = parameters.GetValueOrDefault("equip_info_pop_state", EquipInfoPopState::Unused);

    // The subscriptions must stand before the grid is set up below, or the message that runs Init
    // would find no listener.
    Broker::Receive<AutoUpgradeMsg>().Subscribe(UntilPopped(), [this](const AutoUpgradeMsg& message) {
        Lists::Append(_upgradeEquipLst, message.serialNArray);
        PassTheExpOfUpgradeEquip();
    });
    Broker::Receive<UpgradeEquipmentMsg>().Subscribe(UntilPopped(), [this](const UpgradeEquipmentMsg& message) {
        // Erasing first serves both directions: a deselected gear leaves the list, and a selected
        // one cannot be listed twice.
        std::erase(_upgradeEquipLst, message.serialNumber);
        if (message.isActive) _upgradeEquipLst.push_back(message.serialNumber);
        PassTheExpOfUpgradeEquip();
    });
    Broker::Receive<UpgradeEquipSorting>().Subscribe(UntilPopped(), [this] { Init(); });
    // The grid's set-up says that its selection is gone, which runs Init.
    cellCreateController->Setup(parameters.GetValueOrDefault("itemType", MasterData::FishType::None), true);
}

/// Hands the screen back to the page, however the popup was closed.
void EquipmentUpgradeViewController::OnPop() {
    // The tween's callbacks write to this popup's widgets and to the shared flags, so it must not
    // outlive the push.
    _preview.Kill();
    // The messages below ask the page to refresh its cells, and a cell reads EquipVcState while it
    // is set up, so the state is reset first.
    _itemVm->EquipVcState = EquipVcState::Normal;
    _itemVm->IsEquipmentUpgradeExpMaximum = false;
    Broker::Publish(EquipVcCanvasMsg{1});
    if (_infoState == EquipInfoPopState::Used) {
        Broker::Publish(UsedEquipmentInfoMsg{true});
    } else {
        Broker::Publish(UnUsedEquipmentInfoMsg{_itemModel->SerialNumber, true});
    }
    PopupController::OnPop();
}

// Starts over with no materials: on push, when the grid drops its selection, after an upgrade and
// after a failed request. The call to ShowOutcome also brings _shownExp back to 0 and clears
// IsProgressBarActive, which a preview killed midway would leave set.
void EquipmentUpgradeViewController::Init() {
    _preview.Kill();
    _upgradeEquipLst.clear();
    _upgradeTotalExp = 0;
    _itemVm->SelectableNumberOfMaterials = 0;
    warningEquipUpgradeObj->SetActive(false);
    equipNameText->SetText(LocalizeHelper::FromName(_itemModel->Data->NameTerm));
    currentEquipmentIcon->SetupCell(0, _itemModel);
    resultEquipmentIcon->SetupCell(0, _itemModel);
    ShowStats(currentStatTexts, StatsAt(_itemModel->Level));
    currentExpImg->SetFillAmount(ProgressAfter(0).Share());
    SetCost(0);
    ShowOutcome();
    SetMc();
    // Comes last, so that a gear at the top level is fully drawn behind the notice before the
    // popup closes itself.
    if (ProgressAfter(0).IsMax()) EquipMaxLevelPop();
}

void EquipmentUpgradeViewController::SetMc() {
    const MasterData::Gear* gear = _itemModel->Data;
    // Two conditions: the gear must name a supporter type, and the guide must not have been
    // dismissed for its gear type. Until then it returns with each Init.
    const bool guides = gear->GradeUpLimitSupporterType != MasterData::SupporterType::None &&
                        !_dontShowRepeatService->IsEquipUpgradeGuide(gear->Type);
    blindBtn->SetActive(guides);
    if (guides) mcObject->Say(gear, {"SDE_GEAR_FIRST_", SupporterSoundHelper::GetEquipmentUpgradeFirstSelectVoice});
}

Task<> EquipmentUpgradeViewController::EquipMaxLevelPop() {
    // Taken before the first wait, so that it stands for the push that started this task, even if
    // the popup is closed while the notice is open.
    const CancellationToken pushed = Token();
    co_await Notice("SSC000012");
    co_await WaitUntil([] { return FlowNavigationHelper::IsTopMostView(Popup::EquipmentEnhancement); }, pushed);
    // The base version is called directly, because the override would play the cancel sound
    // although the player pressed nothing.
    PopupController::OnClickClose();
}

// Works the totals out anew from the whole list instead of adding a difference, so that selecting,
// deselecting and auto-select share one path.
void EquipmentUpgradeViewController::PassTheExpOfUpgradeEquip() {
    const ItemModelList materials = cellCreateController->FindListed(_upgradeEquipLst);
    _upgradeTotalExp = 0;
    for (const ItemModelPtr& material : materials) _upgradeTotalExp += GearLevels::MaterialExp(*material);
    // The price per material comes from the row of the gear's present level, even if the materials
    // lift it several levels. Three materials at an UpgradeCost of 200 make 600.
    SetCost(static_cast<int>(materials.size()) * GearLevels::Row(_itemModel->Data, _itemModel->Level)->UpgradeCost);
    // Warns about valuable materials. For a gear of grade 3 the limit is 3, so a grade 4 material
    // warns. For a gear of grade 6 the limit stays at 4, so a grade 5 material warns although it
    // is below the gear's own grade.
    warningEquipUpgradeObj->SetActive(Lists::Any(materials, [this](const ItemModelPtr& material) {
        return material->Data->Grade > std::min(HighestCheapGrade, _itemModel->Data->Grade);
    }));

    _preview.Kill();
    // Starts from what the bar shows now, not from the last total, so a change in mid-movement
    // causes no jump. Deselecting runs it backwards.
    _preview = TweenValue(this, static_cast<float>(_shownExp), static_cast<float>(_upgradeTotalExp), PreviewSeconds,
                          [this](float exp) { ShowBar(TruncateToInt(exp)); })
                   .SetEase(Ease::Linear)
                   .OnComplete([this] { ShowOutcome(); });
}

void EquipmentUpgradeViewController::SetCost(int gold) {
    _upGold = gold;
    // With nothing selected the cost is 0, which also switches the button off.
    SetButton(equipUpgradeBtn, gold > 0, ColorHelper::RewardColor);
    equipUpgradeCostText->SetText(CurrencyTool::ToColorString(gold, _playerVm->Gold().Value()));
}

// Draws one moment of the preview. It runs for each step of the tween and once more from
// ShowOutcome, and keeps _shownExp in step for the next start.
void EquipmentUpgradeViewController::ShowBar(int gainedExp) {
    _shownExp = gainedExp;
    const GearLevels::Progress progress = ProgressAfter(gainedExp);
    // This fill is a share of the present level's span and means nothing on the next one. With 80
    // of 100 and a gain of 50, the bar moves on to 30 in the next level and the old fill of 0.8 is
    // hidden.
    currentExpImg->SetActive(progress.Level == _itemModel->Level);
    previewProgress->SetActive(gainedExp > 0);
    previewProgress->SetInitializedValue(FormatterType::Ratio, static_cast<float>(progress.Span),
                                         static_cast<float>(progress.Exp));
    // At the top level Exp equals Span, so the bar is full, and the text replaces the figures of
    // the last step.
    if (progress.IsMax()) {
        equipmentExpText->SetText("MAX / MAX");
    } else if (gainedExp == 0) {
        // Without materials the text is the gear's own experience, in plain figures.
        equipmentExpText->SetText(Format("{0} / {1}", progress.Exp, progress.Span));
    }
}

// Settles the preview on its final state. The tween calls it on completion and Init calls it
// directly, so it must not rely on the bar having moved.
void EquipmentUpgradeViewController::ShowOutcome() {
    ShowBar(_upgradeTotalExp);
    const GearLevels::Progress outcome = ProgressAfter(_upgradeTotalExp);
    const auto before = StatValues(StatsAt(_itemModel->Level)), after = StatValues(StatsAt(outcome.Level));
    ShowStats(upgradeStatTexts, StatsAt(outcome.Level));
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Marks only the stats that really rise. There must be one upgradeHighObjs entry for each
        // stat, since at() throws on a shorter list.
        upgradeHighObjs.at(i)->SetActive(after[i] > before[i]);
        if (after[i] > before[i]) upgradeStatTexts[i]->SetColor(RaisedColor);
    }
    const bool isLevelUp = outcome.Level > _itemModel->Level;
    resultEquipmentIcon->SetLevelText(outcome.Level);
    resultEquipmentIcon->SetLevelTextColor(isLevelUp);
    // The stars follow the upgrade row of the level reached, not the gear's own grade. The upgrade
    // group therefore needs a row for the top level too, as Row throws without it.
    resultEquipmentIcon->SetGradeObj(GearLevels::Row(_itemModel->Data, outcome.Level)->Grade,
                                     _itemModel->Data->Category);
    levelUpEffectObj->SetActive(isLevelUp);
    // From here on cells refuse further materials, while selected ones can still be taken back.
    _itemVm->IsEquipmentUpgradeExpMaximum = outcome.IsMax();
    // Cells take taps again only now, when the figures match the selection.
    _itemVm->IsProgressBarActive = false;
}

void EquipmentUpgradeViewController::OnClickEquipUpgradeBtn() {
    // A cost below 1 means that no material is chosen, which is checked before the purse so that
    // the player gets the fitting message.
    if (_upGold < 1) {
        Notice("SSE000044");
    } else if (_playerVm->Gold().Value() < _upGold) {
        FlowNavigationHelper::WaitForHidePushLackCurrencyPopupAsync();
    } else {
        RequestEquipUpgrade();
    }
}

Task<> EquipmentUpgradeViewController::RequestEquipUpgrade() {
    // Taken before the request, to tell afterwards whether this same push is still on screen.
    const CancellationToken pushed = Token();
    // Keeps a second tap from sending the same materials again while the request is under way.
    // SetCost decides about the button afterwards.
    equipUpgradeBtn->SetInteractable(false);
    // Jumps to the end of the preview, so that the bar does not go on moving during the request.
    _preview.Complete();
    // Must be read before the request, because the comparison below relies on _itemModel having
    // the new level by then.
    const int levelBefore = _itemModel->Level;
    // Kept in a local list because the count is needed after the request, when Init may already
    // have emptied _upgradeEquipLst.
    const ItemModelList materials = cellCreateController->FindListed(_upgradeEquipLst);
    const auto request = _itemVm->RequestEquipUpgrade(_itemModel->SerialNumber, materials);
    const auto response = co_await request;
    // Once the materials are gone the missions count them, even when the popup has been closed meanwhile.
    const auto countUpgrade = [this, amount = static_cast<int>(materials.size())] {
        _missionVm->AddMissionProgressByGearUpgrade(_itemModel, amount);
        _missionVm->RequestCompletedMission();
    };
    if (pushed.IsCancellationRequested()) {
        if (request.IsSuccess()) countUpgrade();
        co_return;
    }

    cellCreateController->RefreshCell();
    // A failure drops the selection and lets the player choose again; no mission is counted.
    if (request.IsError()) co_return Init();
    AudioHelper::Play(Fx::fx_ui_good02);
    if (_itemModel->Level == levelBefore) {
        // The mission that this upgrade brought is added first, so that the upgrade counts for it too.
        co_await AfterUpgrade(response.get_mission);
        co_return countUpgrade();
    }
    // The success popup may run this much later, so it holds a Ref and checks it instead of
    // relying on this popup still being there.
    const std::function<void()> refresh = [popup = Ref(this), mission = response.get_mission] {
        if (popup) popup->AfterUpgrade(mission);
    };
    // The item already has its new level here, so the earlier stats are worked out from
    // levelBefore and handed over.
    FlowNavigationHelper::PushPopup(Popup::EquipmentEnhancementSuccess, {{"equip_model", _itemModel},
                                                                         {"beforestats", StatsAt(levelBefore)},
                                                                         {"isBigHit", response.is_big_hit},
                                                                         {"refresh", refresh}});
    countUpgrade();
}

Task<> EquipmentUpgradeViewController::AfterUpgrade(std::optional<Packet::Common::AccidentalMissionData> mission) {
    const CancellationToken pushed = Token();
    if (mission) co_await OfferAccidentalMission(*mission);
    // The offer may stay open for a while, and a popup closed meanwhile must not be set up again.
    if (!pushed.IsCancellationRequested()) Init();
}

/// Celebrates a level gained. Parameters: "equip_model", "beforestats" (GearStats), "isBigHit", and "refresh", which
/// runs once the popup has closed.
class EquipmentUpgradeSuccessController : public PopupController {
    COMPONENT(EquipmentUpgradeSuccessController);

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        const auto item = parameters.GetValue<ItemModelPtr>("equip_model");
        const bool isBigHit = parameters.GetValue<bool>("isBigHit");
        // May be left out; Close then just closes.
        _onUpgradePopRefresh = parameters.GetValueOrDefault<std::function<void()>>("refresh");

        currentEquipmentIcon->SetupCell(0, item);
        ShowStats(beforeStatTexts, parameters.GetValue<GearStats>("beforestats"));
        ShowStats(currentStatTexts, ItemViewModel::GetEquipmentBaseStats(item->Data, item->Level));
        // Colours the whole list without comparing, unlike ShowOutcome, which colours only the
        // stats that rise.
        for (Text* text : currentStatTexts) text->SetColor(RaisedColor);
        titleTextObj->SetActive(!isBigHit);
        bigHitAni->SetActive(isBigHit);
        bigHitMainEffectObj->SetActive(isBigHit);
        bigHitSubEffectObj->SetActive(isBigHit);
        // A big hit shows its animation in place of the plain title and has its own line, voice
        // and smiling portrait.
        if (isBigHit) {
            bigHitAni->Play("Equipment_bigenhancement");
            mcObject->Say(item->Data,
                          {"SDE_GEAR_UPGRADE_GREAT_COMPLETE_", SupporterSoundHelper::GetEquipmentEvolutionSuccessVoice,
                           McPortraitAnimation::smile});
        } else {
            mcObject->Say(item->Data,
                          {"SDE_GEAR_UPGRADE_COMPLETE_", SupporterSoundHelper::GetEquipmentUpgradeSuccessVoice});
        }
    }

    void OnClickClose() override { Close(); }
    void OnBackKey() override { Close(); }

    Task<> Close() {
        AudioHelper::Play(Fx::fx_btn_sub);
        // Taken out of the member before the wait, so that a further Close finds nothing left to
        // run and the refresh happens once.
        const auto refresh = std::exchange(_onUpgradePopRefresh, nullptr);
        co_await FlowNavigationHelper::Pop();
        // Runs after the pop, so that whatever it opens does not appear under or get closed with
        // this popup.
        if (refresh) refresh();
    }

    Ref<EquipmentCellBaseController> currentEquipmentIcon;
    std::vector<Ref<Text>> beforeStatTexts, currentStatTexts;
    Ref<GameObject> titleTextObj, bigHitMainEffectObj, bigHitSubEffectObj;
    Ref<Animator> bigHitAni;
    Ref<GearMcGuide> mcObject;
    std::function<void()> _onUpgradePopRefresh;
};

DESCRIBE(EquipmentUpgradeSuccessController, PopupController) {
    BIND(currentEquipmentIcon, beforeStatTexts, currentStatTexts, titleTextObj, bigHitMainEffectObj, bigHitSubEffectObj,
         bigHitAni, mcObject);
}

}  // namespace Lurewick
