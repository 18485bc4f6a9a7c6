/*
 * Drives the page on which a campaign round is picked by season, episode and round. Opening the
 * page and pressing a season arrow both lead to SetPage, which fills the season header and the
 * episode tabs. The picked round comes back through the tab sheet's SelectedRoundModel, and
 * ChangeRound passes it to the view model and updates the captain and the rotating lines. The
 * subscriptions made on push end with the pop, so each push makes them anew.
 */
#include "BaseFrame/Utility/Util.h"
#include "MasterData/SupporterTables.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/core/Lists.h"
#include "engine/ui/UiTweens.h"
#include "kit/AttributionHelper.h"
#include "kit/ViewKit.h"
#include "modes/broadcast/BroadcastRewards.h"
#include "modes/broadcast/BroadcastTabSheet.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/mission/MissionViewModel.h"
#include "state/notice/NoticeViewModel.h"

namespace Lurewick {

/// Where a round of the campaign is chosen, one season at a time. Parameter "short_cut": the round to show.
class BroadcastPageController : public PageController {
    COMPONENT(BroadcastPageController);

public:
    std::string GetNavigationName() override { return LocalizeHelper::FromUI("SUI000008"); }

private:
    /// Stands for the latest open round.
    static constexpr int DefaultRoundArrayIndex = -1;

    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnForeground(const std::string& viewName) override;
    void OnPop() override;

    void SetPage(int seasonArrayIndex, int episodeArrayIndex, int roundArrayIndex);
    void TurnSeason(int step);
    void ChangeRound(const BroadcastRoundModelPtr& round);
    void ShowCaptain(int captainIndex);
    Routine RotateScripts(std::vector<std::string> scripts);
    bool CheckNewEpisodeState();
    void CheckNewNotice();

    Ref<ScrollInfoController> scrollInfoController;
    Ref<Button> prevSeasonButton, nextSeasonButton;
    Ref<Text> seasonText, captainDialogLabel, captainNameLabel;
    Ref<BroadcastScrollTabViewController> broadcastScrollTabView;
    Ref<BroadcastTabSheet> broadcastTabSheet;
    Ref<Image> captainPortraitImage;
    Ref<TweenAnimation> dialogTween;
    Inject<EpisodeViewModel> _episodeVm;
    Inject<NoticeViewModel> _noticeVm;

    // On from the moment the page opens on a new episode until the next round change or ready
    // message removes the marks.
    bool _isNewNotice = false;
    RoutineHandle _scriptRotation;
    // Position of the season on show, counted from 0; the view model's season numbers are one
    // higher.
    int _nowSeasonArrayIdx = 0;
    // The round shown last, kept to tell whether the captain changes; null until the first round
    // after a push.
    BroadcastRoundModelPtr _nowRoundModel;
};

DESCRIBE(BroadcastPageController, PageController) {
    BIND(scrollInfoController, prevSeasonButton, nextSeasonButton, seasonText, broadcastScrollTabView,
         broadcastTabSheet, captainPortraitImage, captainDialogLabel, captainNameLabel, dialogTween);
}

void BroadcastPageController::OnCreate() {
    PageController::OnCreate();
    // SetPage pushes these two, with parameters of their own.
    scrollInfoController->isPushedByTabs = broadcastScrollTabView->isPushedByTabs = true;
    prevSeasonButton->OnClick.Subscribe(this, [this] { TurnSeason(-1); });
    nextSeasonButton->OnClick.Subscribe(this, [this] { TurnSeason(1); });
}

void BroadcastPageController::OnPush(Parameters parameters) {
    PageController::OnPush(parameters);
    AttributionHelper::SendPageTrackingEvent(UserPageTracking::Broadcast);
    const int index = parameters.GetValueOrDefault("short_cut", DefaultRoundArrayIndex);
    const MasterData::EpisodeRound* row =
        (index == DefaultRoundArrayIndex ? _episodeVm->PlayableLastRoundModel() : _episodeVm->GetRound(index))->Data;
    // Forgetting the last round makes the first one after this push draw its captain, even if it
    // is the same round as before.
    _nowRoundModel = nullptr;
    _isNewNotice = false;
    // The table counts seasons and rounds from 1, the page from 0: season 2, round 3 becomes
    // positions 1 and 2. The episode's tab position comes from its own ArrayNumber.
    SetPage(row->Season - 1, _episodeVm->GetEpisode(row->Episode)->ArrayNumber, row->Round - 1);

    broadcastTabSheet->SelectedRoundModel.Subscribe(UntilPopped(), [this](const BroadcastRoundModelPtr& round) {
        ChangeRound(round);
        CheckNewNotice();
    });
    Broker::Receive<BroadcastTabSheet::BroadcastReadyMsg>().Subscribe(UntilPopped(), [this] { CheckNewNotice(); });
    Broker::Receive<RewardMsg>().Subscribe(UntilPopped(), [this](const RewardMsg& message) {
        broadcastScrollTabView->DeleteRewardNoticeObj(message.EpisodeRoundModel);
    });
    // Set after the subscriptions, so that a round delivered while they are being made finds the
    // flag off and leaves the marks standing.
    _isNewNotice = CheckNewEpisodeState();
    AudioHelper::PlaySelectedMcBgm();
}

void BroadcastPageController::OnForeground(const std::string& viewName) {
    PageController::OnForeground(viewName);
    broadcastScrollTabView->UpdateTabView();
}

void BroadcastPageController::OnPop() {
    PageController::OnPop();
    // Gives back the portrait that ShowCaptain loaded.
    ResourcesLoadHelper::ReleaseSprite(captainPortraitImage);
    Resolve<MissionViewModel>().RequestProgressMission();
}

void BroadcastPageController::SetPage(int seasonArrayIndex, int episodeArrayIndex, int roundArrayIndex) {
    _nowSeasonArrayIdx = seasonArrayIndex;
    scrollInfoController->PushAndShow({{"index", seasonArrayIndex}, {"info_count", _episodeVm->MaxSeasonIndex()}});

    const auto season = _episodeVm->GetSeason(seasonArrayIndex + 1);
    const auto labels = Lists::Map(season->BroadcastEpisodeModels,
                                   [](const auto& episode) { return LocalizeHelper::FromName(episode->NameTerm); });
    broadcastScrollTabView->PushAndShow({{"tab_index", episodeArrayIndex},
                                         {"tab_string", labels},
                                         {"episode_models", season->BroadcastEpisodeModels},
                                         {"round_array_index", roundArrayIndex}});
    seasonText->SetText(LocalizeHelper::FromName(season->NameTerm));

    const auto setUsable = [](Button* button, bool usable) {
        button->SetInteractable(usable);
        ChangeColorToHex(button->TargetGraphic(), usable ? "15487D" : "575D69");
    };
    setUsable(prevSeasonButton, seasonArrayIndex > 0);
    // MaxSeasonIndex serves as the number of seasons: with 3 of them, position 1 keeps the arrow
    // usable (2 < 3) and position 2 does not (3 < 3).
    setUsable(nextSeasonButton, seasonArrayIndex + 1 < _episodeVm->MaxSeasonIndex());
}

void BroadcastPageController::TurnSeason(int step) {
    // Clamping keeps the position between 0 and the last season, so a step past either end lands
    // on the end season again.
    const int season = std::clamp(_nowSeasonArrayIdx + step, 0, _episodeVm->MaxSeasonIndex() - 1);
    // The lookup wants the season number, hence the + 1. The page opens on that season's last
    // episode, and the default index stands in for a particular round.
    SetPage(season, _episodeVm->GetLastEpisodeModel(season + 1)->ArrayNumber, DefaultRoundArrayIndex);
}

void BroadcastPageController::ChangeRound(const BroadcastRoundModelPtr& round) {
    // A locked round can be looked at but is not handed to SetRound; just its target fish name is
    // taken over.
    if (round->IsUnlock) {
        _episodeVm->SetRound(round);
    } else {
        _episodeVm->SetTargetFishNameTerm(round);
    }
    // Neighbouring rounds with the same captain skip this, so the portrait does not load and fade
    // in again on each change.
    if (!_nowRoundModel || _nowRoundModel->Data->CaptainIndex != round->Data->CaptainIndex)
        ShowCaptain(round->Data->CaptainIndex);
    _nowRoundModel = round;
    // The old rotation never ends by itself. Without this stop, two of them would write to the
    // same label, or the old lines would go on for a round that has none.
    _scriptRotation.Stop();
    dialogTween->SetActive(!round->Data->CaptainScript.empty());
    if (!round->Data->CaptainScript.empty())
        _scriptRotation = RotateScripts(round->Data->CaptainScript).Start(UntilPopped());
}

void BroadcastPageController::ShowCaptain(int captainIndex) {
    constexpr float FadeSeconds = 0.5f;
    const MasterData::Supporter* captain = MasterData::Supporter::Manager.GetItemByIndex(captainIndex);
    captainNameLabel->SetText(LocalizeHelper::FromName(captain->NameTerm));
    // A fade still running from the captain before would otherwise compete with the new one over
    // the same alpha.
    KillTweens(captainPortraitImage);
    captainPortraitImage->SetAlpha(0);
    ResourcesLoadHelper::LoadNpcPortraitAsync(captain->PortraitName, captainPortraitImage);
    TweenFade(captainPortraitImage, 1, FadeSeconds);
}

// Takes the lines by value, so the routine owns its copy while it is suspended between lines. The
// list must not be empty, because the step to the next line divides by its size; ChangeRound
// checks that.
Routine BroadcastPageController::RotateScripts(std::vector<std::string> scripts) {
    constexpr float LineSeconds = 3;
    const int count = static_cast<int>(scripts.size());
    // Starts on a random line and wraps around: with 3 lines and a start at 2, the order is 2, 0,
    // 1, 2. There is no end condition, so it runs until it is stopped or the page is popped.
    for (int line = Util::RandomRange(0, count);; line = (line + 1) % count) {
        captainDialogLabel->SetText(LocalizeHelper::FromDescription(scripts[line]));
        dialogTween->DORestartAll();
        co_await Delay(LineSeconds);
    }
}

/// A new episode counts as seen once the page has opened on it; its marks stay until the player moves on.
bool BroadcastPageController::CheckNewEpisodeState() {
    const int number = _episodeVm->PlayableLastRoundModel()->Data->Episode;
    const BroadcastEpisodeModelPtr episode = _episodeVm->GetEpisode(number);
    // If the page was opened on some older episode, the new one stays new and its notice remains.
    if (!episode->IsNew || broadcastTabSheet->SelectedRoundModel.Value()->Data->Episode != number) return false;
    episode->IsNew = false;
    _noticeVm->SetNewBroadcastNoticeState(false);
    _noticeVm->AddCheckedBroadcastRoundIndex(number);
    return true;
}

void BroadcastPageController::CheckNewNotice() {
    // The exchange turns the flag off as it is read, so the marks are removed once and later calls
    // do nothing.
    if (std::exchange(_isNewNotice, false)) broadcastScrollTabView->DeleteNoticeObj();
}

}  // namespace Lurewick
