/*
 * Lists the cooperation rounds, keeps one selected and shows its captain, and adds the popup with
 * a round's details. A tap on a cell publishes its position; the page receives that in
 * ChangeRound, which clamps it, rebuilds the cell data and passes the round on to
 * CooperationViewModel. _lastArrayIndex is a position in _cellDatas, copied into each entry so
 * that a cell can tell whether it is the selected one. _captain holds the token for the portrait
 * load and the script timer, and is renewed at a change of round and on leaving so that neither
 * outlasts its round.
 */
#include "BaseFrame/UI/Images.h"
#include "BaseFrame/Utility/TextExtension.h"
#include "MasterData/FishTables.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/UiTweens.h"
#include "fighting/controls/CooperationRoundMissionListDetailController.h"
#include "kit/AttributionHelper.h"
#include "kit/ViewKit.h"
#include "modes/broadcast/BroadcastRoundPopups.h"
#include "screens/collection/FishCollectionCells.h"
#include "state/StatusViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/collection/FishCollectionViewModel.h"
#include "state/cooperation/CooperationViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/notice/NoticeViewModel.h"

namespace Lurewick {

using namespace LocalizeHelper;
using MasterData::CooperateMode;

struct CooperationCellData {
    /// The position of the selected round, the same for every cell.
    int Index = 0;
    CooperateRoundModelPtr RoundModel;
};

/// One round on offer.
class CooperationRoundCellController : public ListCell {
    COMPONENT(CooperationRoundCellController);

public:
    // Asks the page to select the round at this position; the cell does not mark itself.
    struct CooperationRoundCellClickMsg {
        int ArrayIndex = 0;
    };

    void SetupCell(int index, const std::any& content) override;

private:
    void OnCreate() override;
    void ShowRound();

    Ref<Image> roundImage, fishImage;
    Ref<Text> reqSkillLabel, roundNameLabel, targetFishLabel, missionLabel, reqGoldenbadgeLabel;
    Ref<Button> infoButton, selectButton;
    std::vector<Ref<GameObject>> selectObjs;
    Ref<GameObject> lockedObj;
    Inject<CooperationViewModel> _cooperationVm;
    CooperateRoundModelPtr _roundModel;
};

DESCRIBE(CooperationRoundCellController, ListCell) {
    BIND(roundImage, fishImage, reqSkillLabel, roundNameLabel, targetFishLabel, missionLabel, reqGoldenbadgeLabel,
         infoButton, selectButton, selectObjs, lockedObj);
}

void CooperationRoundCellController::OnCreate() {
    OnClick(selectButton, this, Fx::fx_btn_sub, [this] { Broker::Publish(CooperationRoundCellClickMsg{CellIndex()}); });
    // Reads _roundModel at the time of the click, so a reused cell opens the popup for the round
    // it shows now.
    OnClick(infoButton, this, Fx::fx_btn_common,
            [this] { FlowNavigationHelper::PushPopup(Popup::CooperationRoundInfo, {{"round_model", _roundModel}}); });
}

void CooperationRoundCellController::SetupCell(int index, const std::any& content) {
    const auto* data = std::any_cast<CooperationCellData>(&content);
    if (!data) return;
    // The rows are compared, not the models: a new model with the same row does not load the
    // images again.
    const bool isOtherRound = !_roundModel || _roundModel->Data != data->RoundModel->Data;
    _roundModel = data->RoundModel;
    if (isOtherRound) {
        ResourcesLoadHelper::LoadEpisodeImageAsync(_roundModel->Data->EpisodeImageName, roundImage);
        const auto* fish = MasterData::Fish::Manager.GetItemByIndex(_roundModel->Data->GoalFishIndex);
        ResourcesLoadHelper::LoadFishIconAsync(fish->IconName, fishImage);
    }
    // The texts are redrawn even for the same round, because the skill colour and the lock can
    // change while the row stays.
    ShowRound();
    for (const auto& object : selectObjs) object->SetActive(index == data->Index);
    // The selected cell cannot be tapped again, which would restart its captain's portrait and
    // script.
    selectButton->SetInteractable(index != data->Index);
}

void CooperationRoundCellController::ShowRound() {
    const CooperateMode* row = _roundModel->Data;
    reqSkillLabel->SetText(Format("{0:N0}", row->Difficulty));
    reqSkillLabel->SetColor(HexadecimalToColor(_cooperationVm->CompareSkillValueColorCode(row->Difficulty)));
    roundNameLabel->SetText(_roundModel->GetRoundName());
    targetFishLabel->SetText(FromName(MasterData::Fish::Manager.GetItemByIndex(row->GoalFishIndex)->NameTerm));
    reqGoldenbadgeLabel->SetText(Format(FromUI("SUI000507"), row->NeedGoldBadgeAmounts));
    missionLabel->SetText(_cooperationVm->GetRoundBadgeConditionString(_roundModel));
    lockedObj->SetActive(!_roundModel->IsUnlock);
}

/// The rounds on offer, and the captain of the selected one. Parameter "short_cut": a round's number, from 1.
class CooperationPageController : public PageController {
    COMPONENT(CooperationPageController);

public:
    std::string GetNavigationName() override { return FromUI("SUI000452"); }

private:
    static constexpr int ScriptChangeTime = 3;

    void OnCreate() override;
    Task<> OnPrepareAsync(Parameters parameters) override;
    void OnPush(Parameters parameters) override;
    void OnForeground(const std::string& viewName) override;
    void OnPop() override;

    void UpdatePage();
    void ChangeRound(int arrayIndex);
    void ShowCaptain(int captainIndex);

    Ref<RecyclingList> loopScrollRect;
    Ref<Text> goldenBadgeLabel, captainDialogLabel, captainNameLabel, targetFishTypeLabel, remainCountLabel,
        targetLabel;
    Ref<Image> captainPortraitImage;
    Ref<Animator> dialogTween;
    Ref<AtlasImage> fishTypeImage;
    Ref<Button> readyButton;
    Inject<CooperationViewModel> _cooperationVm;
    Inject<EpisodeViewModel> _episodeVm;
    Inject<StatusViewModel> _statusVm;
    // Rebuilt by UpdatePage in the order of RoundModels; _lastArrayIndex and the click message
    // count in these positions.
    std::vector<CooperationCellData> _cellDatas;
    CancellationSource _captain{this};
    int _lastArrayIndex = 0;
};

DESCRIBE(CooperationPageController, PageController) {
    BIND(loopScrollRect, goldenBadgeLabel, captainDialogLabel, captainNameLabel, targetFishTypeLabel, remainCountLabel,
         targetLabel, captainPortraitImage, dialogTween, fishTypeImage, readyButton);
}

void CooperationPageController::OnCreate() {
    PageController::OnCreate();
    OnClick(readyButton, this, Fx::fx_btn_main, [] { FlowNavigationHelper::PushPage(Page::CooperationReady); });
}

Task<> CooperationPageController::OnPrepareAsync(Parameters) {
    _statusVm->SetMyUserStatus();
    return _cooperationVm->RequestCooperationData(false);
}

void CooperationPageController::OnPush(Parameters parameters) {
    using ClickMsg = CooperationRoundCellController::CooperationRoundCellClickMsg;
    PageController::OnPush(parameters);
    AttributionHelper::SendPageTrackingEvent(UserPageTracking::Cooperation);
    AudioHelper::PlaySelectedMcBgm();
    Resolve<NoticeViewModel>().SetChangeCooperationStageIndexes(false);
    Broker::Receive<ClickMsg>().Subscribe(UntilPopped(),
                                          [this](const ClickMsg& click) { ChangeRound(click.ArrayIndex); });

    const auto latest = _cooperationVm->PlayableLastRoundModel();
    // The parameter and Episode count from 1, positions from 0, so round 4 gives position 3. With
    // neither a parameter nor a playable round, 1 leads to position 0.
    ChangeRound(parameters.GetValueOrDefault("short_cut", latest ? latest->Data->Episode : 1) - 1);
    // A selection in the first half starts the list at the top; one further down starts it at
    // itself. Of 10 rounds, position 4 gives 0 and position 6 gives 6. ChangeRound has to run
    // first, as it fills _cellDatas.
    loopScrollRect->RefillCells(_lastArrayIndex < std::ssize(_cellDatas) / 2 ? 0 : _lastArrayIndex);
}

void CooperationPageController::OnForeground(const std::string& viewName) {
    PageController::OnForeground(viewName);
    _statusVm->SetMyUserStatus();
    _cooperationVm->RequestCooperationData(false);
    UpdatePage();
    AudioHelper::PlaySelectedMcBgm();
}

void CooperationPageController::OnPop() {
    PageController::OnPop();
    // Cancels a portrait still loading and stops the script timer, which would go on writing to
    // the label of a popped page.
    _captain.Renew(this);
    loopScrollRect->ClearCells();
    Resolve<MissionViewModel>().RequestProgressMission();
}

void CooperationPageController::UpdatePage() {
    _cellDatas.clear();
    // The selected position is copied in here, so it must be set before this runs for the mark to
    // be right.
    for (const auto& [index, round] : _cooperationVm->RoundModels) _cellDatas.push_back({_lastArrayIndex, round});
    loopScrollRect->SetItems(_cellDatas);
    loopScrollRect->RefreshCells();
    goldenBadgeLabel->SetText(std::to_string(_episodeVm->GetTotalGoldBadgeAmount()));
    remainCountLabel->SetText(Format("{0}/5", _cooperationVm->RemainCount));
}

void CooperationPageController::ChangeRound(int arrayIndex) {
    const int count = static_cast<int>(_cooperationVm->RoundModels.size());
    // With 5 rounds 7 becomes 4 and -1 becomes 0. With none the upper bound is -1 and max still
    // gives 0, where std::clamp would have its bounds the wrong way round.
    _lastArrayIndex = std::max(std::min(arrayIndex, count - 1), 0);
    UpdatePage();
    // Off first, so that an empty list returns with nothing to start.
    readyButton->SetInteractable(false);
    if (count == 0) return;

    const CooperateRoundModelPtr round = _cellDatas[_lastArrayIndex].RoundModel;
    // Only an unlocked round is passed to SetRound; a locked one goes to SetTargetFishNameTerm
    // instead.
    round->IsUnlock ? _cooperationVm->SetRound(round) : _cooperationVm->SetTargetFishNameTerm(round);
    const CooperateMode* row = round->Data;
    targetFishTypeLabel->SetText(GameModeTool::ToFishTypeString(row->FishType));
    fishTypeImage->SetSpriteName("Fish_species_" + ToLower(EnumName(row->FishType)));
    targetLabel->SetText(GameModeTool::ToChallengeString(row->GoalType));
    readyButton->SetInteractable(_episodeVm->GetTotalGoldBadgeAmount() >= row->NeedGoldBadgeAmounts);

    // Comes before the timer because it renews _captain: a token taken earlier would be cancelled
    // here, and the new script would stop with it.
    ShowCaptain(row->CaptainIndex);
    const std::vector<std::string>& lines = row->CaptainScript;
    if (lines.empty()) return captainDialogLabel->SetText("");
    // The captured reference leads to the vector in the master row, not to a local, so it holds
    // after this method returns as long as the row does. The start is random and the remainder
    // wraps it: with 3 lines and a start at 2 the order is 2, 0, 1.
    Timer::Every(0, ScriptChangeTime, _captain.Token(),
                 [this, &lines, line = Random::Range(0, static_cast<int>(lines.size()))]() mutable {
                     captainDialogLabel->SetText(FromDescription(lines[line++ % lines.size()]));
                     dialogTween->Play("Speak", 0);
                 });
}

void CooperationPageController::ShowCaptain(int captainIndex) {
    constexpr float FadeSeconds = 0.5f;
    const auto* captain = MasterData::Supporter::Manager.GetItemByIndex(captainIndex);
    captainNameLabel->SetText(FromName(captain->NameTerm));
    // A portrait still loading for the previous captain is dropped, or it could arrive late and
    // replace the new one.
    _captain.Renew(this);
    // The old fade is ended before the alpha is set to 0, or it would raise it again with the old
    // picture in view.
    KillTweens(captainPortraitImage);
    captainPortraitImage->SetColor({1, 1, 1, 0});
    ResourcesLoadHelper::LoadSpriteAsync(ResourcesRole::NpcPortrait, captain->PortraitName, _captain.Token(),
                                         [this](SpritePtr sprite) {
                                             captainPortraitImage->SetSprite(std::move(sprite));
                                             TweenFade(captainPortraitImage.Get(), 1, FadeSeconds);
                                         });
}

/// A round's fish, goals and drops.
class CooperationRoundInfoPopupController : public RoundInfoPopupController {
    COMPONENT(CooperationRoundInfoPopupController);

    void OnPush(Parameters parameters) override;

    Ref<CooperationRoundMissionListDetailController> roundMissionList;
};

DESCRIBE(CooperationRoundInfoPopupController, RoundInfoPopupController) { BIND(roundMissionList); }

void CooperationRoundInfoPopupController::OnPush(Parameters parameters) {
    RoundInfoPopupController::OnPush(parameters);
    const auto round = parameters.GetValue<CooperateRoundModelPtr>("round_model");
    // Without a round the popup keeps to what the base class has set up.
    if (!round) return;
    ShowRound(Resolve<FishCollectionViewModel>().GetOverseasModelGroup(), round->Data->Episode,
              round->Data->DropItemListIndex);
    roundMissionList->SetMissionList(Resolve<CooperationViewModel>().RoundMissionString(round),
                                     round->Data->RewardRandomAmounts);
}

}  // namespace Lurewick
