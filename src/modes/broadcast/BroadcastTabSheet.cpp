/*
 * Runs the broadcast page: a strip of episode tabs and, below it, the chosen episode's rounds,
 * goal and rewards. The tab strip hands the sheet its episodes and perhaps a round to start on,
 * and then opens a tab; the sheet sets the episode first and the round second, because rounds are
 * looked up in the selected episode. Round cells and reward panels report back through the broker,
 * and the sheet listens while it is pushed. The selected round is passed to the episode view model
 * when the player leaves for the fishing or the dialogue page.
 */
#include "modes/broadcast/BroadcastTabSheet.h"

#include "BaseFrame/Utility/TextExtension.h"
#include "MasterData/FishTables.h"
#include "engine/animation/TweenAnimation.h"
#include "kit/AttributionHelper.h"
#include "kit/FishUnitTool.h"
#include "kit/ViewKit.h"
#include "kit/hud/HeadlineController.h"
#include "modes/broadcast/BroadcastRewards.h"
#include "screens/hud/NavigationController.h"
#include "screens/hud/StatusBarController.h"
#include "state/PlayerViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/notice/NoticeViewModel.h"

namespace Lurewick {
namespace {

// Written without a hash, as they are passed to ChangeColorToHex; the colours given to AddTag in
// ShowGoal carry one.
constexpr const char *EnterableColorCode = "1FC5FF", *LockedColorCode = "737373";
/// Ink reads on the blue of an open round, foam on the grey of a locked one.
constexpr Color EnterableCaptionColor = Color::Hex(0x0B2238), LockedCaptionColor = Color::Hex(0xF4FAFF);

std::string RoundName(const BroadcastRoundModel& round) {
    return Format(LocalizeHelper::FromUI("SUI000034"), round.Data->Round);
}

}  // namespace

DESCRIBE(BroadcastRoundCellController, Component) {
    BIND(selectButton, selectObj, newObj, progressImage, lockedImage, roundLabel, selectedColor, deSelectedColor);
}

void BroadcastRoundCellController::OnCreate() {
    // Rounds count from 1 and the message's index from 0, so round 3 sends 2. The model is read at
    // the click, so this one subscription serves whichever episode Initialize has put into the
    // cell since.
    OnClick(selectButton, this, Fx::fx_btn_common,
            [this] { Broker::Publish(BroadcastRoundCellClickMsg{_roundModel->Data->Round - 1}); });
}

void BroadcastRoundCellController::Initialize(int selectedRound, BroadcastRoundModelPtr roundModel) {
    // The model must be in place first, as all the calls below read it.
    _roundModel = std::move(roundModel);
    UpdateRoundCell();
    UpdateLockState();
    // A selectedRound of -1 matches no cell, since rounds count from 1.
    ChangeSelectStatus(selectedRound == _roundModel->Data->Round - 1);
    CheckNewRound();
    roundLabel->SetText(RoundName(*_roundModel));
}

void BroadcastRoundCellController::UpdateRoundCell() {
    // With 2 of 4 marks earned the bar is filled to 0.5; without the casts the integer division
    // would give 0. There must be at least one mark, or 0 / 0 would yield no number.
    const std::vector<bool> marks = _roundModel->MissionStates();
    progressImage->SetFillAmount(static_cast<float>(std::ranges::count(marks, true)) /
                                 static_cast<float>(marks.size()));
}

void BroadcastRoundCellController::ChangeSelectStatus(bool active) {
    selectObj->SetActive(active);
    roundLabel->SetColor(active ? selectedColor : deSelectedColor);
}

void BroadcastRoundCellController::CheckNewRound() {
    // Being new is a property of the episode, so all the unlocked rounds of a new episode carry
    // the mark and its locked ones do not.
    newObj->SetActive(_roundModel->IsUnlock &&
                      Resolve<EpisodeViewModel>().GetEpisode(_roundModel->Data->Episode)->IsNew);
}

DESCRIBE(BroadcastTabSheet, TabSheetController) {
    BIND(animatedBgImage, backgroundFadeTween, backGroundImage, roundImage, episodeNameText, roundText, tagText,
         targetFishLabel, targetFishAmountLabel, starObjs, goldenBadgeObj, readyButton, readyCaption, dialogButton,
         infoButton, broadcastRoundCellController, broadcastGoldBadgeRewardDetail, broadcastStarRewardDetail,
         allReceiveReward);
}

void BroadcastTabSheet::OnCreate() {
    TabSheetController::OnCreate();
    OnClick(readyButton, this, Fx::fx_btn_main, &Self::OnClickReadyButton);
    OnClick(dialogButton, this, Fx::fx_btn_common, &Self::OnClickDialog);
    OnClick(infoButton, this, Fx::fx_btn_common, &Self::OnClickInfo);
}

void BroadcastTabSheet::OnPush(Parameters parameters) {
    TabSheetController::OnPush(parameters);
    using ClickMsg = BroadcastRoundCellController::BroadcastRoundCellClickMsg;
    // Both subscriptions end with the pop, so a page that is pushed again does not handle a
    // message twice.
    Broker::Receive<ClickMsg>().Subscribe(UntilPopped(),
                                          [this](ClickMsg click) { ChangeRoundInformation(click.Index); });
    // The episode in the message is not looked at: the panels are redrawn for the one on display.
    Broker::Receive<RewardMsg>().Subscribe(UntilPopped(), [this] { ShowRewards(); });
}

void BroadcastTabSheet::OnChangedTab(int index) {
    // ChangeScrollTab also calls this to open the first tab, and before the sheet has been pushed
    // that makes no sound.
    if (Pushed) AudioHelper::Play(Fx::fx_btn_tap);
    ChangeEpisodeInformation(index);
    // A shortcut counts once. With 4 stored, this call selects Rounds[4] and leaves -1 behind, so
    // the next tab change goes by RoundArrayIndex() again.
    const int shortCut = std::exchange(_shortCutRoundArrayIndex, -1);
    ChangeRoundInformation(shortCut != -1 ? shortCut : RoundArrayIndex());
}

int BroadcastTabSheet::RoundArrayIndex() const {
    // The season is read from the first round, so an episode must have at least one.
    return _episodeVm->GetLastRoundIndex(selectedEpisodeModel->Rounds.front()->Data->Season,
                                         selectedEpisodeModel->ArrayNumber);
}

void BroadcastTabSheet::ChangeEpisodeInformation(int episodeArrayIndex) {
    selectedEpisodeModel = _broadcastEpisodeModels.at(episodeArrayIndex);
    // All cells start unselected, and ChangeRoundInformation then marks the right one. The episode
    // needs at least as many rounds as there are cells, or at() throws.
    for (std::size_t i = 0; i < broadcastRoundCellController.size(); ++i)
        broadcastRoundCellController[i]->Initialize(-1, selectedEpisodeModel->Rounds.at(i));
    ChangeEpisodePicture();
    ShowRewards();
}

/// The new picture fades in over the old one.
void BroadcastTabSheet::ChangeEpisodePicture() {
    const std::string& name = selectedEpisodeModel->Rounds.front()->Data->EpisodeImageName;
    ResourcesLoadHelper::LoadSpriteAsync(ResourcesRole::EpisodeImage, name, this, [this](SpritePtr sprite) {
        // The old picture must move to the back before the new one takes its place in front; the
        // other way round, both images would hold the new one and the fade would not be seen. On
        // the first load there is nothing to move.
        if (animatedBgImage->GetSprite()) backGroundImage->SetSprite(animatedBgImage->GetSprite());
        animatedBgImage->SetSprite(std::move(sprite));
        backgroundFadeTween->DORestartAll();
    });
}

void BroadcastTabSheet::ShowRewards() {
    // The panels want the episode's number from the table, not its position among the tabs.
    const int episode = selectedEpisodeModel->Rounds.front()->Data->Episode;
    broadcastGoldBadgeRewardDetail->SetRewardData(episode);
    broadcastStarRewardDetail->SetRewardData(episode);
    allReceiveReward->SetActive(selectedEpisodeModel->AllReceiveReward());
}

void BroadcastTabSheet::ChangeRoundInformation(int selectedRound) {
    // The index counts from 0 within the episode, and one out of range throws before anything on
    // the page has changed. The selection is set first because UpdateRoundInfo reads it back.
    SelectedRoundModel.Set(selectedEpisodeModel->Rounds.at(selectedRound));
    for (int i = 0; i < std::ssize(broadcastRoundCellController); ++i)
        broadcastRoundCellController[i]->ChangeSelectStatus(i == selectedRound);
    UpdateRoundInfo();
}

void BroadcastTabSheet::UpdateRoundInfo() {
    const BroadcastRoundModelPtr round = SelectedRoundModel.Value();
    // Transparent while the new sprite loads, so that the last round's picture does not stand
    // beside this round's name.
    roundImage->SetAlpha(0);
    ResourcesLoadHelper::GetRoundSpriteAsync(round->Data->RoundImageName, roundImage, true);
    episodeNameText->SetText(round->GetRoundName());
    roundText->SetText(RoundName(*round));
    tagText->SetText(LocalizeHelper::FromName(round->Data->TagTerm));
    dialogButton->SetInteractable(ReplayableEpisodeDialog());
    ShowGoal(round);
    ChangeColorToHex(readyButton->TargetGraphic(), EnterableRound() ? EnterableColorCode : LockedColorCode);
    // Ink would be hard to read on the grey of a locked round.
    readyCaption->SetColor(EnterableRound() ? EnterableCaptionColor : LockedCaptionColor);
    goldenBadgeObj->SetActive(round->HasBadge);
    // HasStars must have an entry for every star object, or at() throws.
    for (std::size_t i = 0; i < starObjs.size(); ++i) starObjs[i]->SetActive(round->HasStars.at(i));
}

void BroadcastTabSheet::ShowGoal(const BroadcastRoundModelPtr& round) {
    if (EpisodeViewModel::IsLastRound(round)) {
        targetFishLabel->SetText(_episodeVm->GetRoundBadgeConditionString(round));
        // Cleared because it may still hold the condition of the round shown before.
        targetFishAmountLabel->SetText("");
        return;
    }
    const MasterData::EpisodeRound* row = round->Data;
    const std::string fish =
        LocalizeHelper::FromName(MasterData::Fish::Manager.GetItemByIndex(row->GoalFishIndex)->NameTerm);
    targetFishLabel->SetText(AddTag(AddTag(fish, "size", "24"), "color", "#F6B71E"));
    // GoldBadgeValue is read by the kind of requirement: for GoalFishLength it is a length and
    // goes through the unit tool, while for any other kind the plain number is put into the text.
    const std::string condition =
        row->GoldBadgeRequire == MasterData::GoldBadgeRequire::GoalFishLength
            ? Format(LocalizeHelper::FromUI("SUI000045"), FishUnitTool::ToFishLengthString(row->GoldBadgeValue))
            : Format(LocalizeHelper::FromUI("SUI000206"), row->GoldBadgeValue);
    targetFishAmountLabel->SetText("(" + condition + ")");
}

// Redraws what may have changed while the selection stays the same. A round must have been
// selected before, and the marks for new rounds are left to DeleteNoticeObj.
void BroadcastTabSheet::UpdateTabSheet() {
    UpdateRoundInfo();
    ShowRewards();
    for (const auto& cell : broadcastRoundCellController) {
        cell->UpdateRoundCell();
        cell->UpdateLockState();
    }
}

void BroadcastTabSheet::DeleteNoticeObj() {
    // Each cell asks the view model again, so a mark disappears only if the episode no longer
    // counts as new there.
    for (const auto& cell : broadcastRoundCellController) cell->CheckNewRound();
}

void BroadcastTabSheet::OnClickReadyButton() {
    // The button stays clickable for a locked round, despite its grey, so that the click can be
    // answered with a headline.
    if (!EnterableRound())
        return Resolve<HeadlineController>().AddHeadline(LocalizeHelper::FromSystemMessage("SSE000018"));
    if (Resolve<PlayerViewModel>().Level().Value() <= 1)
        AttributionHelper::SendTutorialTrackingEvent(TutorialUserTracking::BroadcastMode);
    // A shortcut may have selected another round while this page was covered.
    _episodeVm->SetRound(SelectedRoundModel.Value());
    FlowNavigationHelper::PushPage(Page::FishingReady);
    Broker::Publish(BroadcastReadyMsg{});
}

void BroadcastTabSheet::OnClickDialog() {
    // Captures nothing, so it can be called whatever has become of this sheet. It brings back the
    // two bars and the music once the dialogue is over.
    const std::function<void()> comeBack = [] {
        Resolve<NavigationController>().SetVisible(true);
        Resolve<StatusBarController>().SetVisible(true);
        FlowNavigationHelper::Pop();
        AudioHelper::PlaySelectedMcBgm();
    };
    _episodeVm->SetRound(SelectedRoundModel.Value());
    FlowNavigationHelper::PushPage(Page::EpisodeDirection, {{"background", true}, {"finish", comeBack}});
}

void BroadcastTabSheet::OnClickInfo() {
    FlowNavigationHelper::PushPopup(Popup::BroadcastRoundInfo, {{"round_model", SelectedRoundModel.Value()}});
}

DESCRIBE(BroadcastScrollTabCellController, ScrollTabCellController) { BIND(newNotiObj, rewardNotiObj); }

void BroadcastScrollTabCellController::SetupCell(int index, const std::any& content) {
    ScrollTabCellController::SetupCell(index, content);
    // The cast gives null for an entry of another kind, and both marks then go off. They are set
    // on every call because a recycled cell may still show those of another tab.
    const auto* info = dynamic_cast<const BroadcastScrollTabCellInfo*>(_scrollInfo.get());
    newNotiObj->SetActive(info && info->IsNew);
    rewardNotiObj->SetActive(info && info->IsReceivable);
}

DESCRIBE(BroadcastScrollTabViewController, ScrollTabViewController) {}

void BroadcastScrollTabViewController::ChangeScrollTab(Parameters parameters) {
    // Without episodes the method ends here, with no tab selected and the sheet untouched.
    _lastIndex = -1;
    if (!parameters.ContainsKey("episode_models")) return;
    const auto episodes = parameters.GetValue<std::vector<BroadcastEpisodeModelPtr>>("episode_models");
    // The episodes and the default round must reach the sheet before OnChangedTab at the end,
    // which draws on both. A round index of -1 leaves the choice to the sheet.
    Sheet().SetEpisodeData(episodes);
    Sheet().SetDefaultRoundArrayIndex(parameters.GetValueOrDefault("round_array_index", -1));
    _lastIndex = parameters.GetValueOrDefault("tab_index", 0);

    _scrollTabCellInfos.clear();
    for (const std::string& label : parameters.GetValue<std::vector<std::string>>("tab_string")) {
        // The number of entries so far is the next tab's position. Labels and episodes are paired
        // by it, so there may not be more labels than episodes.
        const int index = static_cast<int>(_scrollTabCellInfos.size());
        // With a ClickableIndex() of 3, tabs 0 to 2 are given true and the later ones false.
        const auto info = std::make_shared<CellInfo>(index, index == _lastIndex, index < ClickableIndex(), label,
                                                     [this](int clicked) { OnValueChanged(clicked); });
        info->IsNew = episodes.at(index)->IsNew;
        info->IsReceivable = episodes.at(index)->Receivable();
        _scrollTabCellInfos.push_back(info);
    }
    loopScrollRect->Show(_scrollTabCellInfos);
    Sheet().OnChangedTab(_lastIndex);
}

BroadcastScrollTabViewController::CellInfo* BroadcastScrollTabViewController::GetScrollCell(int arrIndex) const {
    if (arrIndex < 0 || arrIndex >= std::ssize(_scrollTabCellInfos)) return nullptr;
    // The cast holds because ChangeScrollTab puts nothing but CellInfo into the list.
    return static_cast<CellInfo*>(_scrollTabCellInfos[arrIndex].get());
}

void BroadcastScrollTabViewController::DeleteNoticeObj() {
    // The null that GetScrollCell returns past the last tab ends the loop. One call clears one
    // mark: with tabs 1 and 2 both new, tab 1 loses its mark and tab 2 keeps it. If no tab is new,
    // nothing is redrawn.
    for (int i = 0; CellInfo* info = GetScrollCell(i); ++i) {
        if (!std::exchange(info->IsNew, false)) continue;
        loopScrollRect->RefreshCells();
        return Sheet().DeleteNoticeObj();
    }
}

void BroadcastScrollTabViewController::DeleteRewardNoticeObj(const BroadcastEpisodeModelPtr& episode) {
    // While the episode still has a reward to collect, its mark stays.
    if (episode->Receivable()) return;
    // The entry holds a copy of Receivable() from when the tabs were built, so it has to be
    // changed here before the cells are refreshed. An episode without a tab gives null and is
    // passed over.
    if (CellInfo* info = GetScrollCell(episode->ArrayNumber)) info->IsReceivable = false;
    _noticeVm->SetReceivableRewardBroadcastNoticeState(false);
    loopScrollRect->RefreshCells();
}

}  // namespace Lurewick
