/*
 * Fills and slides in the panel that announces a round's goal, with one subclass for each mode.
 * The base class drives the order on a push: the subclass picks the fish, the panel shows it, and
 * then the subclass writes its own texts. Showing the panel starts the slide and its sound, and
 * popping it releases the pictures loaded for it.
 */
#include "fighting/controls/FightingChallengeController.h"

#include "MasterData/FishTables.h"
#include "MasterData/SupporterTables.h"
#include "fighting/controls/ControlKit.h"
#include "fighting/controls/CooperationRoundMissionListDetailController.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/cooperation/CooperationViewModel.h"
#include "state/match/MatchViewModel.h"
#include "state/tournament/TournamentViewModel.h"

namespace Lurewick::Fighting {

DESCRIBE(FightingChallengeController, SubViewController) { BIND(fishImage, fishNameLabel, tweenAnimation); }

// A subclass calls this first in its own OnPush. Both setters are virtual, so the mode's choice of
// fish is already on the panel when its texts follow.
void FightingChallengeController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    // Has to come before SetMissionTarget, which reads TargetFish without a null check. Each
    // SetTargetFish must therefore leave a valid fish there.
    SetTargetFish();
    SetMissionTarget();
}

void FightingChallengeController::OnShow() {
    SubViewController::OnShow();
    tweenAnimation->Play("SlideIn");
    AudioHelper::Play(Fx::fx_ui_noti_slide01);
}

void FightingChallengeController::OnPop() {
    SubViewController::OnPop();
    // Pairs with the icon load in SetMissionTarget. A subclass that loads more pictures releases
    // them in its own OnPop.
    ResourcesLoadHelper::ReleaseSprite(fishImage);
}

void FightingChallengeController::SetMissionTarget() {
    // The icon loads asynchronously, so the name can be on the panel before the picture is.
    ResourcesLoadHelper::LoadFishIconAsync(TargetFish->IconName, fishImage);
    fishNameLabel->SetText(LocalizeHelper::FromName(TargetFish->NameTerm));
}

/// The last round of an episode is against its captain, who takes the fish's place.
class BroadcastChallengeController : public FightingChallengeController {
    COMPONENT(BroadcastChallengeController);

    // Runs in the last round too, so TargetFish is set even when the panel shows the captain
    // instead.
    void SetTargetFish() override { TargetFish = _episodeVm->GetSelectedEpisodeRoundGoalFishData(); }

    void SetMissionTarget() override {
        const MasterData::EpisodeRound* round = _episodeVm->SelectedRoundModel->Data;
        // Decides which of the two info blocks is seen. Both are switched each time, so a panel
        // pushed again for another round does not keep the earlier block.
        const bool isLastRound = round->Round == EpisodeViewModel::NumberOfRound;
        fishInfoObj->SetActive(!isLastRound);
        npcInfoObj->SetActive(isLastRound);
        // Leaves the captain's part alone in ordinary rounds. In the last round the base version
        // is not called, so no fish icon is loaded.
        if (!isLastRound) return FightingChallengeController::SetMissionTarget();

        const MasterData::Supporter* captain = MasterData::Supporter::Manager.GetItemByIndex(round->CaptainIndex);
        npcNameLabel->SetText(LocalizeHelper::FromName(captain->NameTerm));
        ResourcesLoadHelper::LoadNpcPortraitAsync(captain->PortraitName, npcPortImage);
    }

    void OnPush(Parameters parameters) override {
        FightingChallengeController::OnPush(parameters);
        const MasterData::EpisodeRound* round = _episodeVm->SelectedRoundModel->Data;
        episodeNameText->SetText(LocalizeHelper::FromName(round->NameTerm));
        roundText->SetText(Format(LocalizeHelper::FromUI("SUI000034"), round->Round));
        std::vector<std::string> conditions = _episodeVm->RoundMissionString();
        // Makes one entry for each label. With three labels and two conditions the third label is
        // set to an empty text, which also clears what an earlier round left there; surplus
        // conditions are dropped.
        conditions.resize(missionConditionText.size());
        for (std::size_t line = 0; line < conditions.size(); ++line) {
            missionConditionText[line]->SetText(conditions[line]);
        }
    }

    void OnPop() override {
        FightingChallengeController::OnPop();
        // Whether this portrait was loaded depends on the round, so it is released without asking
        // which kind of round it was.
        ResourcesLoadHelper::ReleaseSprite(npcPortImage);
    }

    Ref<Text> episodeNameText, roundText, npcNameLabel;
    Ref<GameObject> fishInfoObj, npcInfoObj;
    Ref<Image> npcPortImage;
    std::vector<Ref<Text>> missionConditionText;
    Inject<EpisodeViewModel> _episodeVm;
};
DESCRIBE(BroadcastChallengeController, FightingChallengeController) {
    BIND(episodeNameText, roundText, npcNameLabel, fishInfoObj, npcInfoObj, npcPortImage, missionConditionText);
}

class CooperationChallengeController : public FightingChallengeController {
    COMPONENT(CooperationChallengeController);

    void SetTargetFish() override { TargetFish = _cooperationVm->GetSelectedEpisodeRoundGoalFishData(); }

    void OnPush(Parameters parameters) override {
        FightingChallengeController::OnPush(parameters);
        const MasterData::CooperateMode* round = _cooperationVm->SelectedRoundModel->Data;
        episodeNameText->SetText(LocalizeHelper::FromName(round->NameTerm));
        // No states are passed, so every row starts out unmarked: the round has yet to be played.
        roundMissionList->SetMissionList(_cooperationVm->RoundMissionString(), round->RewardRandomAmounts);
    }

    Ref<Text> episodeNameText;
    Ref<CooperationRoundMissionListDetailController> roundMissionList;
    Inject<CooperationViewModel> _cooperationVm;
};
DESCRIBE(CooperationChallengeController, FightingChallengeController) { BIND(episodeNameText, roundMissionList); }

/// The panel of a contest with other players, which slides in with a louder swish.
class ContestChallengeController : public FightingChallengeController {
    COMPONENT(ContestChallengeController);

protected:
    void OnShow() override {
        FightingChallengeController::OnShow();
        // The base class has just started this same clip. The second copy on top of it is what
        // makes the swish louder, so it is not a leftover duplicate.
        AudioHelper::Play(Fx::fx_ui_noti_slide01);
    }

    // Shared by the contest modes, each of which writes its own condition here after the base
    // OnPush.
    Ref<Text> goalLabel;
};
DESCRIBE(ContestChallengeController, FightingChallengeController) { BIND(goalLabel); }

class TournamentChallengeController : public ContestChallengeController {
    COMPONENT(TournamentChallengeController);

    void SetTargetFish() override {
        // The view model holds just an index, which is looked up in the fish table.
        TargetFish = MasterData::Fish::Manager.GetItemByIndex(_tournamentVm->TargetFishIndex());
    }

    void OnPush(Parameters parameters) override {
        FightingChallengeController::OnPush(parameters);
        tournamentName->SetText(
            TournamentViewModel::GetRoundString(_tournamentVm->GetNowTournamentStageRow()->TournamentType));
        goalLabel->SetText(_tournamentVm->GetConditionString());
    }

    Ref<Text> tournamentName;
    Inject<TournamentViewModel> _tournamentVm;
};
DESCRIBE(TournamentChallengeController, ContestChallengeController) { BIND(tournamentName); }

class MatchChallengeController : public ContestChallengeController {
    COMPONENT(MatchChallengeController);

    void SetTargetFish() override { TargetFish = MasterData::Fish::Manager.GetItemByIndex(_matchVm->TargetFishIndex); }

    void OnPush(Parameters parameters) override {
        FightingChallengeController::OnPush(parameters);
        goalLabel->SetText(_matchVm->GetConditionString());
    }

    Inject<MatchViewModel> _matchVm;
};
// Binds nothing of its own, as the inherited labels are all it fills.
DESCRIBE(MatchChallengeController, ContestChallengeController) {}

}  // namespace Lurewick::Fighting
