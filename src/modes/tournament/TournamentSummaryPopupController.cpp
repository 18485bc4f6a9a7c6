/*
 * Shows the tournament's three rounds in a popup and leads on to the tournament's page or its
 * ranking. OnPrepareAsync fetches the stages and the player's entry into the shared view model,
 * and OnPush derives from its state which panel and which buttons appear. Two panels, one for
 * waiting and one for an active tournament, are filled by the same detail component. During a
 * round OnPush also registers a time check, which leads to Complete, the notice and the closing of
 * the popup; OnPop takes the check away again.
 */
#include "BaseFrame/Utility/TextExtension.h"
#include "engine/core/Lists.h"
#include "kit/TimeCheckHelper.h"
#include "kit/ViewKit.h"
#include "modes/tournament/TournamentWidgets.h"

namespace Lurewick {

using MasterData::TournamentState;

/// The three rounds side by side, the running one highlighted.
class TournamentSummaryDetail : public Component {
    COMPONENT(TournamentSummaryDetail);

public:
    void SetDetail();

private:
    // Six hex digits without a leading sign, as handed to HexadecimalToColor. The active and
    // enabled colours go to the running round, the others to the remaining rounds.
    static constexpr const char* ActiveRoundImageColorCode = "FFC925";
    static constexpr const char* InActiveRoundImageColorCode = "A6A6A6";
    static constexpr const char* RoundNameEnableColorCode = "DD1600";
    static constexpr const char* RoundNameDisableColorCode = "323232";
    static constexpr const char* RoundDurationEnableColorCode = "000000";
    static constexpr const char* RoundDurationDisableColorCode = "6E4F06";

    void Highlight(int round, bool isRunning);

    // These lists run parallel to TournamentRounds: entry 0 is QualiFying, 1 SemiFinal, 2 Final.
    // They are read with at(), so a list with fewer than three entries throws std::out_of_range.
    std::vector<Ref<Image>> roundNameImages;
    std::vector<Ref<ShineEffect>> roundNameEffector;
    std::vector<Ref<Text>> rightRoundNameLabels, goalFishNameLabels, reqSkillValueLabels, conditionLabels,
        roundDurationLabels;
    Inject<TournamentViewModel> _tournamentVm;
};

DESCRIBE(TournamentSummaryDetail, Component) {
    BIND(roundNameImages, roundNameEffector, rightRoundNameLabels, goalFishNameLabels, reqSkillValueLabels,
         conditionLabels, roundDurationLabels);
}

// Needs the stage data to be loaded: the stage of each of the three rounds is dereferenced
// directly.
void TournamentSummaryDetail::SetDetail() {
    for (int i = 0; i < std::ssize(TournamentRounds); ++i) {
        const TournamentState round = TournamentRounds[i];
        const MasterData::TournamentStage* stage = _tournamentVm->GetProgressStage(round);
        roundDurationLabels.at(i)->SetText(_tournamentVm->GetRoundDurationString(round));
        goalFishNameLabels.at(i)->SetText(GameModeTool::ToChallengeString(stage->GoalConditionType));
        reqSkillValueLabels.at(i)->SetText(StatusUtil::ToSkillValueString(stage->RequireFishingPower));
        conditionLabels.at(i)->SetText(TournamentViewModel::GetRoundConditionString(round));
        // In SemiFinal the index is 1, so only the middle round is highlighted. With no round
        // running it is -1, which equals no i, and all three are drawn plain.
        Highlight(i, i == RunningRoundIndex(_tournamentVm->TournamentState));
    }
}

// Sets the plain look as explicitly as the highlighted one, so a round highlighted at an earlier
// opening is reset when another is running.
void TournamentSummaryDetail::Highlight(int round, bool isRunning) {
    const auto either = [=](const char* running, const char* other) {
        return HexadecimalToColor(isRunning ? running : other);
    };
    Text& name = *rightRoundNameLabels.at(round);
    Text& duration = *roundDurationLabels.at(round);
    for (Text* label : {&name, &duration}) label->SetFontSize(isRunning ? 22 : 20);
    name.SetColor(either(RoundNameEnableColorCode, RoundNameDisableColorCode));
    duration.SetColor(either(RoundDurationEnableColorCode, RoundDurationDisableColorCode));
    roundNameImages.at(round)->SetColor(either(ActiveRoundImageColorCode, InActiveRoundImageColorCode));
    roundNameEffector.at(round)->SetAutoPlay(isRunning);
}

/// The way into the tournament from the home page. It fetches the season and the player's entry anew.
class TournamentSummaryPopupController : public PopupController {
    COMPONENT(TournamentSummaryPopupController);

    void OnCreate() override;
    Task<> OnPrepareAsync(Parameters parameters) override;
    void OnPush(Parameters parameters) override;
    void OnPop() override;
    void OnClickClose() override;
    Task<> ClickReadyButton();
    Task<> Complete();

    Ref<Text> titleLabel;
    Ref<Button> readyButton, exitButton, rankButton;
    Ref<GameObject> inCalculateObj;
    Ref<TournamentSummaryDetail> inprogressSummaryDetail, waitNextSummaryDetail;
    Inject<TournamentViewModel> _tournamentVm;
};

DESCRIBE(TournamentSummaryPopupController, PopupController) {
    BIND(titleLabel, readyButton, exitButton, rankButton, inCalculateObj, inprogressSummaryDetail,
         waitNextSummaryDetail);
}

void TournamentSummaryPopupController::OnCreate() {
    PopupController::OnCreate();
    OnClick(readyButton, this, Fx::fx_btn_main, &Self::ClickReadyButton);
    OnClick(rankButton, this, Fx::fx_btn_main, [] { FlowNavigationHelper::PushPopup(Popup::TournamentRanking); });
    // Subscribed directly and without a sound, since OnClickClose plays the cancel sound itself.
    exitButton->OnClick.Subscribe(this, [this] { OnClickClose(); });
}

// The second request starts only after the first has ended.
Task<> TournamentSummaryPopupController::OnPrepareAsync(Parameters) {
    co_await _tournamentVm->RequestTournamentStageData();
    co_await _tournamentVm->RequestTournamentUserData(true);
}

void TournamentSummaryPopupController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    _tournamentVm->SetUserData();
    const TournamentState state = _tournamentVm->TournamentState;
    // Exactly one of three views results. A round or FinalResult is active, None is waiting, and
    // any other state, such as a round's calculation, is neither and shows inCalculateObj.
    // SemiFinal gives isPlaying and isActive; FinalResult gives isActive alone.
    const bool isPlaying = Lists::Contains(TournamentRounds, state);
    const bool isActive = isPlaying || state == TournamentState::FinalResult;
    const bool isWaiting = state == TournamentState::None;
    // An active tournament is not enough; the player must also have an entry state other than
    // None. The ready and exit buttons exclude each other on this value.
    const bool mayEnter = isActive && _tournamentVm->UserTournamentState != MasterData::TournamentUserEntryState::None;

    titleLabel->SetText(Format(LocalizeHelper::FromUI("SUI000675"), 1));
    waitNextSummaryDetail->SetActive(isWaiting);
    // During a calculation the in-progress panel stays hidden, though SetDetail still fills it.
    inprogressSummaryDetail->SetActive(isActive);
    (isWaiting ? waitNextSummaryDetail : inprogressSummaryDetail)->SetDetail();
    inCalculateObj->SetActive(!isActive && !isWaiting);
    readyButton->SetActive(mayEnter);
    exitButton->SetActive(!mayEnter);
    // Only a running round is watched for its end. The callback starts Complete without waiting
    // for it.
    if (isPlaying)
        TimeCheckHelper::AddTimeCheckEvent(TournamentViewModel::TimeCheckKey, this, {}, [this] { Complete(); });
}

// Removes the check under the same key and owner as in OnPush, and also runs when none was
// registered. Left in place, the check could call Complete for a popup already closed.
void TournamentSummaryPopupController::OnPop() {
    PopupController::OnPop();
    TimeCheckHelper::RemoveTimeCheckEvent(TournamentViewModel::TimeCheckKey, this);
}

void TournamentSummaryPopupController::OnClickClose() {
    AudioHelper::Play(Fx::fx_btn_cancel);
    PopupController::OnClickClose();
}

// The popup's removal is awaited first, so the page is not pushed while the popup is still
// closing.
Task<> TournamentSummaryPopupController::ClickReadyButton() {
    co_await FlowNavigationHelper::Pop();
    FlowNavigationHelper::PushPage(Page::Tournament);
}

Task<> TournamentSummaryPopupController::Complete() {
    co_await AnnounceRoundOverAsync();
    // The ranking may be open over this popup, and a ranked player's page over that.
    co_await FlowNavigationHelper::PopTo(Popup::TournamentSummary);
    // The player may have closed this popup in the meantime. Popping without the check would then
    // remove whatever view is on top instead.
    if (FlowNavigationHelper::IsTopMostView(Popup::TournamentSummary)) FlowNavigationHelper::Pop();
}

}  // namespace Lurewick
