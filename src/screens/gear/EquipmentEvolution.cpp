/*
 * Runs a try at raising a gear to its next grade, from the price check to the popup that shows the
 * result. Evolve starts the animation and the server request side by side, waits for both, and
 * then hands over to Succeed or Fail. SetReady frames this: it locks the button and the back key
 * during a try and hides the three scenes. A failure unlocks the popup for another try, while a
 * success closes it and opens the second popup, whose closing callback offers any mission that
 * came with the answer.
 */
#include "engine/animation/Animator.h"
#include "kit/ViewKit.h"
#include "screens/gear/GearCells.h"
#include "screens/gear/GearWidgets.h"
#include "screens/supporter/SupporterSoundHelper.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/mission/MissionViewModel.h"

namespace Lurewick {

/// Tries to turn a gear into that of the next grade. Parameters: "equip_model", and "refresh_cell", which runs after a
/// success.
class EquipmentEvolutionController : public PopupController {
    COMPONENT(EquipmentEvolutionController);

    using Mission = std::optional<Packet::Common::AccidentalMissionData>;

    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnClickClose() override;

    void SetReady(bool ready);
    Task<> Evolve();
    Task<> Perform(Animator* scene, const char* clip, Fx sound);
    Task<> Succeed(Mission mission);
    Task<> Fail(Mission mission);

    Ref<EquipmentCellBaseController> currentEquipmentIcon, evolutionEquipmentIcon, evolvingEquipmentIcon,
        failEquipmentIcon, successEquipmentIcon;
    Ref<Animator> evolIngAni, successAni, failAni;
    Ref<Text> equipName, evolCostText;
    /// The cost currency's own icon, whatever currency the gear is priced in.
    Ref<Image> evolCostIcon;
    Ref<Button> evolutionBtn;
    Ref<GearMcGuide> mcObject;
    Inject<PlayerViewModel> _playerVm;
    Inject<ItemViewModel> _itemVm;
    Inject<MissionViewModel> _missionVm;

    ItemModelPtr _itemModel;
    MasterData::CurrencyType _evolCostType = MasterData::CurrencyType::WhitePearl;
    int _evolCost = 0;
    std::function<void()> _onRefereshCell;
};

DESCRIBE(EquipmentEvolutionController, PopupController) {
    BIND(currentEquipmentIcon, evolutionEquipmentIcon, evolvingEquipmentIcon, failEquipmentIcon, successEquipmentIcon,
         evolIngAni, successAni, failAni, equipName, evolCostText, evolCostIcon, evolutionBtn, mcObject);
}

void EquipmentEvolutionController::OnCreate() {
    PopupController::OnCreate();
    OnClick(evolutionBtn, this, Fx::fx_btn_sub, &Self::Evolve);
}

void EquipmentEvolutionController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    _itemModel = parameters.GetValue<ItemModelPtr>("equip_model");
    _onRefereshCell = parameters.GetValueOrDefault<std::function<void()>>("refresh_cell");
    const MasterData::Gear* gear = _itemModel->Data;
    // Type and price are kept in fields because the balance subscription below and Evolve both
    // read them later.
    _evolCostType = gear->GradeUpCostType;
    _evolCost = gear->GradeUpCost;

    // A success leaves the button and the back key locked and its scene showing, so each push has
    // to reset them.
    SetReady(true);
    equipName->SetText(LocalizeHelper::FromName(gear->NameTerm));
    ResourcesLoadHelper::LoadCurrencyIconAsync(CurrencyTool::GetIconName(_evolCostType), evolCostIcon);
    currentEquipmentIcon->SetupCell(0, _itemModel);
    evolutionEquipmentIcon->SetCell(MasterData::Gear::Manager.GetItemByIndex(gear->NextGradeUpItemIndex));
    // While the popup is up, the price text follows the balance. A currency without such a
    // property is shown as if the player owned 0 of it.
    if (const auto* owned = _playerVm->GetCurrencyReactiveProperty(_evolCostType)) {
        owned->Subscribe(UntilPopped(),
                         [this](int amount) { evolCostText->SetText(CurrencyTool::ToColorString(_evolCost, amount)); });
    } else {
        evolCostText->SetText(CurrencyTool::ToColorString(_evolCost, 0));
    }
    mcObject->Say(gear, {"SDE_EVOLUTION_POPUP_", SupporterSoundHelper::GetEquipmentUpgradeFirstSelectVoice});
}

void EquipmentEvolutionController::OnClickClose() {
    AudioHelper::Play(Fx::fx_btn_cancel);
    PopupController::OnClickClose();
}

// Hides all three scenes whichever value is passed, so a scene has to be started after this call,
// not before it.
void EquipmentEvolutionController::SetReady(bool ready) {
    evolutionBtn->SetInteractable(ready);
    SetActiveBackKey(ready);
    for (const Animator* scene : {evolIngAni, successAni, failAni}) SetActiveSafe(scene, false);
}

/// The outcome waits for both the animation and the server, whichever takes longer.
Task<> EquipmentEvolutionController::Evolve() {
    // The server charges the gear's own cost currency, so that is what must suffice.
    if (!_playerVm->HasEnoughCurrency(_evolCostType, _evolCost))
        co_return co_await FlowNavigationHelper::WaitForHidePushLackCurrencyPopupAsync();

    // Taken before the first wait of the try, so that leaving the popup can be noticed after it.
    const CancellationToken pushed = Token();
    SetReady(false);
    // Not awaited yet: Perform is a plain function that starts the clip and the sound at once and
    // returns only the remaining delay. Awaiting it here would hold the request back until the
    // animation was over.
    const Task<> attempt = Perform(evolIngAni, "Evolution_Normal", Fx::fx_ui_evolution_try);
    evolvingEquipmentIcon->SetupCell(0, _itemModel);
    const auto request = _itemVm->RequestEquipEvolution(_itemModel->SerialNumber, _itemModel->ItemIndex);
    const auto response = co_await request;
    // This says that the request went through, not that the gear evolved, which is
    // response.is_success. The progress therefore counts tries, and it is booked before the
    // cancellation check so that leaving the popup does not lose it.
    if (request.IsSuccess()) {
        _missionVm->AddMissionProgressByGearEvolution(_itemModel);
        _missionVm->RequestAllMissionUpdate();
    }
    co_await attempt;
    if (pushed.IsCancellationRequested()) co_return;

    evolIngAni->SetActive(false);
    // A request that did not go through takes the failure path too, which unlocks the popup again.
    co_await (request.IsSuccess() && response.is_success ? Succeed(response.get_mission) : Fail(response.get_mission));
}

/// Ends just before the clip does.
Task<> EquipmentEvolutionController::Perform(Animator* scene, const char* clip, Fx sound) {
    constexpr float OverlapSeconds = 0.2f;
    scene->SetActive(true);
    scene->Play(clip);
    AudioHelper::Play(sound);
    // A clip of 2 seconds gives a wait of 1.8, so the next scene starts while this one is still on
    // screen and no gap shows between them.
    return Delay(scene->ClipLength(clip) - OverlapSeconds, Token());
}

Task<> EquipmentEvolutionController::Succeed(Mission mission) {
    successEquipmentIcon->SetCell(_itemModel->Data);
    co_await Perform(successAni, "Evolution_success", Fx::fx_ui_evolution_success);
    // Runs while this popup is still up, so the cells behind it are renewed before they come into
    // view.
    if (_onRefereshCell) _onRefereshCell();
    // The mission is captured by value because the callback runs only after the next popup has
    // closed, long after this coroutine has ended.
    const std::function<void()> offerMission = [mission] {
        if (mission) OfferAccidentalMission(*mission);
    };
    // This popup leaves the stack first, so closing the success popup leads back to whatever lay
    // below both.
    co_await FlowNavigationHelper::Pop();
    FlowNavigationHelper::PushPopup(Popup::EquipmentEvolutionSuccess,
                                    {{"equip_model", _itemModel}, {"close_callback", offerMission}});
}

Task<> EquipmentEvolutionController::Fail(Mission mission) {
    failEquipmentIcon->SetupCell(0, _itemModel);
    co_await Perform(failAni, "Evolution_Fail", Fx::fx_ui_evolution_fail);
    // Also hides the failure scene, and makes another try with the same item possible.
    SetReady(true);
    mcObject->Say(_itemModel->Data, {"SDE_EVOLUTION_FAIL_", SupporterSoundHelper::GetEquipmentEvolutionFailVoice,
                                     McPortraitAnimation::sad});
    // A failed try can bring a mission as well. It is offered last, so that its popup does not
    // cover the failure scene.
    if (mission) OfferAccidentalMission(*mission);
}

/// Shows an evolved gear. Parameters: "equip_model", and "close_callback", which runs once the popup has closed.
class EquipmentEvolSuccessController : public PopupController {
    COMPONENT(EquipmentEvolSuccessController);

    void OnPush(Parameters parameters) override {
        PopupController::OnPush(parameters);
        const auto item = parameters.GetValue<ItemModelPtr>("equip_model");
        _closeCallback = parameters.GetValueOrDefault<std::function<void()>>("close_callback");
        equipmentCellBase->SetCell(item->Data);
        ShowStats(currentStatTexts, ItemViewModel::GetEquipmentBaseStats(item->Data, item->Level));
        optionList->SetSpecialStatus(item);
        mcObject->Say(item->Data, {"SDE_EVOLUTION_SUCCESS_", SupporterSoundHelper::GetEquipmentEvolutionSuccessVoice,
                                   McPortraitAnimation::smile});
    }

    // The button and the back key share one way out, so the callback runs whichever is used.
    void OnClickClose() override { Close(); }
    void OnBackKey() override { Close(); }

    Task<> Close() {
        AudioHelper::Play(Fx::fx_btn_cancel);
        // Emptying the field first means that a second call during the pop finds no callback and
        // cannot run it twice.
        const auto callback = std::exchange(_closeCallback, nullptr);
        co_await FlowNavigationHelper::Pop();
        // Called after the pop, so that a popup opened by the callback is not the one taken off
        // the stack.
        if (callback) callback();
    }

    std::vector<Ref<Text>> currentStatTexts;
    Ref<EquipmentCellBaseController> equipmentCellBase;
    Ref<GearOptionList> optionList;
    Ref<GearMcGuide> mcObject;
    std::function<void()> _closeCallback;
};

DESCRIBE(EquipmentEvolSuccessController, PopupController) {
    BIND(currentStatTexts, equipmentCellBase, optionList, mcObject);
}

}  // namespace Lurewick
