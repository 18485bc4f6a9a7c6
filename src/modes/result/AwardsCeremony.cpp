/*
 * Seats the anglers of a finished round on a podium and reveals them step by step. SeatAnglers
 * pairs each award model with a cell, and the cell fills in its labels and shows either an avatar
 * or a loaded figure. The reveal waits for the caller: the Direction calls start the animations
 * and rely on the RankEnum set while seating. The cooperative versions mark a most valuable angler
 * in place of ranks. The fail popup at the end stands apart and only sends the player on from a
 * failed cast.
 */
#include "modes/result/AwardsCeremony.h"

#include "BaseFrame/UI/Images.h"
#include "MasterData/MatchTables.h"
#include "MasterData/SupporterTables.h"
#include "engine/animation/Animator.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/render/Effects.h"
#include "fighting/scene/SceneEffects.h"
#include "fighting/states/FightingFsm.h"
#include "kit/FishUnitTool.h"
#include "kit/ViewKit.h"
#include "screens/hud/NavigationController.h"
#include "state/PlayerViewModel.h"
#include "state/avatar/AvatarImageController.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/cooperation/CooperationViewModel.h"
#include "state/fight/FightingViewModel.h"
#include "state/friends/FriendViewModel.h"
#include "state/match/MatchViewModel.h"
#include "state/tournament/TournamentViewModel.h"

namespace Lurewick {
namespace {

using MasterData::GoldBadgeRequire;

/// The first place that is not on the podium.
constexpr int OffPodiumRank = 4;

/// From the left, as on any podium: second, first, third.
int StandingOrder(int rank) { return rank == 1 ? 2 : rank == 2 ? 1 : rank; }

}  // namespace

DESCRIBE(PodiumNpcController, Component) { BIND_OPTIONAL(animator); }

Animator& PodiumNpcController::GetAnimator() {
    if (!animator) animator = GetComponentInChildren<Animator>(true);
    return *animator;
}

void PodiumNpcController::SetData(std::string animationState) {
    // Stopped here so the figure holds still; PlayAnimationState has to enable it again before
    // playing the stored state.
    GetAnimator().SetEnabled(false);
    _animationStateString = std::move(animationState);
}

void PodiumNpcController::PlayAnimationState() {
    GetAnimator().SetEnabled(true);
    GetAnimator().Play(_animationStateString);
}

DESCRIBE(PodiumCellController, Component) {
    BIND(podiumAnimator, npcRect, userNameText, recordLabel, subRecordLabel, nationalFlagImage, avatarController,
         infoObj, infoButton);
    // Only modes other than cooperation write rankText, so a cooperative cell may go without it.
    BIND_OPTIONAL(rankText);
    HANDLERS(PlayNpcAnimation);
}

void PodiumCellController::OnCreate() { OnClick(infoButton, this, Fx::fx_btn_check, &Self::UserInfoButton_Click); }

void PodiumCellController::OnEnable() {
    // Coming back from the profile page enables the cell again, and this puts the bar back as it
    // was. On the first enable the flag is still false and nothing happens.
    if (_isGotoUserInfoPage) ActiveNavigationController(false);
}

void PodiumCellController::SetPodiumData(const AnglerAwardModel& awardModel, int lastRank, FightingMode fightingMode) {
    _userSn = awardModel.UserSn;
    podiumAnimator->Play("Idle");
    userNameText->SetText(awardModel.NickName);
    nationalFlagImage->SetSpriteName(awardModel.CountryCode);
    if (fightingMode != FightingMode::Cooperation) {
        // Ranks past the podium share one value: rank 7 becomes 4, as PodiumRank has nothing
        // higher.
        RankEnum = static_cast<PodiumRank>(std::clamp(awardModel.Rank, 1, OffPodiumRank));
        rankText->SetText(Format(LocalizeHelper::FromUI("SUI000208"), awardModel.Rank));
    }
    const auto [record, subRecord] = GetAnglerRecord(awardModel, fightingMode);
    recordLabel->SetText(record);
    subRecordLabel->SetText(subRecord);

    // The old figure goes, and a load still under way is cancelled, before the cell takes its new
    // angler.
    Clear();
    const bool isNpc = fightingMode == FightingMode::Broadcast && awardModel.SupporterIndex != 0;
    avatarController->SetActive(!isNpc);
    // With four anglers and a lastRank of 4, ranks 1 to 3 load a figure that succeeds and rank 4
    // one that fails.
    if (isNpc) {
        LoadNpc(awardModel.SupporterIndex, awardModel.Rank < lastRank);
    } else {
        avatarController->Setup(awardModel.Avatar);
    }
    infoObj->SetActive(false);
}

void PodiumCellController::LoadNpc(int supporterIndex, bool succeeded) {
    const std::string key = Format("{0}/{1}.prefab", EnumName(ResourcesRole::PodiumAvatar),
                                   MasterData::Supporter::Manager.GetItemByIndex(supporterIndex)->AvatarName);
    // NpcController stays null until the load is done. The token keeps a late figure out of a cell
    // that has been cleared meanwhile.
    ResourcesLoadHelper::InstantiateAsync(key, npcRect, _npcLoad.Token(), [this, succeeded](GameObject* figure) {
        NpcController = figure->GetOrAddComponent<PodiumNpcController>();
        NpcController->SetData(succeeded ? "Success" : "Fail");
        RectTransform::Of(figure)->SetAnchoredPosition({0, 0});
    });
}

// The mode only tells where the goal type is kept; AnglerRecordString turns it into text.
PodiumCellController::Record PodiumCellController::GetAnglerRecord(const AnglerAwardModel& model,
                                                                   FightingMode mode) const {
    switch (mode) {
        case FightingMode::Tournament:
            return AnglerRecordString(model,
                                      Resolve<TournamentViewModel>().GetNowTournamentStageRow()->GoalConditionType);
        case FightingMode::Cooperation:
            return AnglerRecordString(model, CooperationVm->SelectedRoundModel->Data->GoalType);
        case FightingMode::Match:
            return AnglerRecordString(model, Resolve<MatchViewModel>().StageInfo->GoalConditionType);
        default:
            return AnglerRecordString(model, Resolve<EpisodeViewModel>().SelectedRoundModel->Data->GoldBadgeRequire);
    }
}

// The first string is the figure the goal is judged by, the second a supporting one. A goal of
// fish counts with 5 catches gives the count of 5, then the total weight. A goal type not listed
// gives two empty strings.
PodiumCellController::Record PodiumCellController::AnglerRecordString(const AnglerAwardModel& model,
                                                                      GoldBadgeRequire require) {
    const std::string count = Format(LocalizeHelper::FromUI("SUI000038"), model.CatchCount);
    const std::string totalWeight = FishUnitTool::ToWeightString(model.FishTotalWeight);
    const std::string totalLength = FishUnitTool::ToFishLengthString(model.FishTotalLength);
    switch (require) {
        case GoldBadgeRequire::GoalFishLength:
            return {FishUnitTool::ToFishLengthString(model.FishMaxLength),
                    FishUnitTool::ToWeightString(model.FishMaxWeight)};
        case GoldBadgeRequire::GoalFishCounts: return {count, totalWeight};
        case GoldBadgeRequire::GoalFishSumweight:
        case GoldBadgeRequire::GetStar3:
            return {totalWeight, Resolve<FightingViewModel>().Mode == FightingMode::Tournament ? totalLength : count};
        case GoldBadgeRequire::GoalFishSumlength: return {totalLength, totalWeight};
        default: return {};
    }
}

void PodiumCellController::PlayDirection() {
    // Cells without an angler are inactive and are skipped. The rank's own name is the animation
    // state, so the animator needs one for each PodiumRank.
    if (IsActiveSelf()) podiumAnimator->Play(std::string(EnumName(RankEnum)));
}

void PodiumCellController::PlayNpcAnimation() {
    // Does nothing for a person or while the figure is still loading.
    if (NpcController) NpcController->PlayAnimationState();
}

void PodiumCellController::Clear() {
    // Released first, while the pointer is still known. Renewing the source then drops a pending
    // load and readies a token for the next one.
    if (NpcController) ResourcesLoadHelper::ReleaseInstance(NpcController->GetGameObject());
    NpcController = nullptr;
    _npcLoad.Renew(this);
}

Vector3 PodiumCellController::FacePosition() const { return avatarController->BackHair()->GetTransform()->Position(); }

void PodiumCellController::ActiveInfoButtonAtMatch() {
    // The button is offered only for a serial number of 1 or more that is not the player's own.
    infoObj->SetActive(_userSn >= 1 && _userSn != PlayerVm->UserSerialNumber);
}

Task<> PodiumCellController::UserInfoButton_Click() {
    const bool isRival = _userSn != PlayerVm->UserSerialNumber;
    FriendModelPtr model = isRival ? Resolve<FriendViewModel>().GetFriendModel(_userSn) : nullptr;
    // The player, and a rival for whom no friend model is found, get an empty one, so the page
    // always receives a model.
    if (!model) model = std::make_shared<FriendModel>();
    // The bar changes only if the page really opened; otherwise the flag stays false and OnEnable
    // has nothing to undo.
    if (co_await FlowNavigationHelper::PushPage(Page::UserInformation,
                                                {{"sn", _userSn}, {"rival", isRival}, {"model", model}}))
        ActiveNavigationController(true);
}

/// The profile page needs the bar's back button, but none of its ways out of the fight.
void PodiumCellController::ActiveNavigationController(bool active) {
    _isGotoUserInfoPage = active;
    auto& navigation = Resolve<NavigationController>();
    navigation.SetVisible(active);
    navigation.SetActiveCommands(!active);
}

DESCRIBE(AwardsCeremonyController, SubViewController) {
    BIND(background, resultAnnouncementTween, allFailTween, rivalPodiumCellControllers, userPodiumCellController,
         confetti, ceremonyAnimator, podiumAnimator);
}

void AwardsCeremonyController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    podiumAnimator->Play("Idle");
    SeatAnglers(parameters);
}

void AwardsCeremonyController::SeatAnglers(const Parameters& parameters, std::optional<int> lastRank) {
    background->Play();
    resultAnnouncementTween->DORewindAll();
    allFailTween->SetActive(false);

    auto anglers = parameters.GetValue<std::vector<AnglerAwardModel>>("rivals");
    // Rivals beyond the number of cells are dropped: five rivals for three cells leave the first
    // three.
    anglers.resize(std::min(anglers.size(), rivalPodiumCellControllers.size()));
    std::vector cells(rivalPodiumCellControllers.begin(), rivalPodiumCellControllers.begin() + std::ssize(anglers));
    // The player goes last in both lists, so anglers[i] belongs to cells[i] and the search for the
    // best rank never meets an empty list.
    anglers.push_back(parameters.GetValue<AnglerAwardModel>("player"));
    cells.push_back(userPodiumCellController);
    // One angler in the first three places is enough to hold back the failure tween.
    _hasSuccessAngler = std::ranges::min(anglers, {}, &AnglerAwardModel::Rank).Rank < OffPodiumRank;

    SetActiveSafe(rivalPodiumCellControllers, false);
    const auto mode = parameters.GetValueOrDefault("fighting_mode", FightingMode::Broadcast);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i]->SetActive(true);
        cells[i]->SetPodiumData(anglers[i], lastRank.value_or(static_cast<int>(anglers.size())), mode);
    }
    // Sorted only now, since SetPodiumData sets RankEnum. Rivals ranked 1, 3 and 4 and a player
    // ranked 2 get the keys 2, 3, 4 and 1, so the player stands leftmost. Equal keys keep their
    // order.
    std::ranges::stable_sort(cells, {}, [](const auto& cell) { return StandingOrder(ToInt(cell->RankEnum)); });
    // Moving each cell to the end in turn leaves the siblings in sorted order.
    for (const auto& cell : cells) cell->GetTransform()->SetAsLastSibling();
}

void AwardsCeremonyController::OnShow() {
    SubViewController::OnShow();
    confetti->SetActive(true);
    confetti->Play();
}

void AwardsCeremonyController::OnPop() {
    SubViewController::OnPop();
    background->Stop();
    StopConfetti();
    // Releases the loaded figures and cancels pending loads, so none arrives after the podium is
    // gone.
    userPodiumCellController->Clear();
    for (const auto& cell : rivalPodiumCellControllers) cell->Clear();
}

void AwardsCeremonyController::DirectionAnnouncement() { resultAnnouncementTween->DORestartAll(); }

void AwardsCeremonyController::DirectionPodium() {
    for (const auto& cell : rivalPodiumCellControllers) cell->PlayDirection();
    if (!_hasSuccessAngler) {
        allFailTween->SetActive(true);
        allFailTween->DORestartAll();
    }
    userPodiumCellController->PlayDirection();
}

void AwardsCeremonyController::DirectionPodiumPeople() { podiumAnimator->Play("Cheer"); }

void AwardsCeremonyController::PlayCameraAnimation(bool isLastRound) {
    ceremonyAnimator->Play(isLastRound ? ceremonyAnimationString5 : ceremonyAnimationString14);
}

void AwardsCeremonyController::StopFailureTween() {
    allFailTween->DOPauseAll();
    allFailTween->SetActive(false);
}

void AwardsCeremonyController::StopConfetti() {
    confetti->Stop();
    confetti->SetActive(false);
}

void AwardsCeremonyController::ActiveInfoButtonsAtMatch() {
    for (const auto& cell : rivalPodiumCellControllers) cell->ActiveInfoButtonAtMatch();
}

DESCRIBE(CooperationAwardsCeremonyController, AwardsCeremonyController) {}

void CooperationAwardsCeremonyController::OnPush(Parameters parameters) {
    // Goes past AwardsCeremonyController::OnPush, which would seat the anglers a first time with
    // another last rank.
    SubViewController::OnPush(parameters);
    SeatAnglers(parameters, OffPodiumRank);
    // SeatAnglers has just set the flag from the ranks; here it also needs at least one goal met.
    _hasSuccessAngler = _hasSuccessAngler && std::ranges::count(_cooperationVm->Analytics.IsGoal, true) > 0;
}

DESCRIBE(CooperationPodiumCellController, PodiumCellController) {
    BIND(mvpObj, friendlyPointObj, friendlyPointLabel, labelEffectShadows);
}

void CooperationPodiumCellController::SetPodiumData(const AnglerAwardModel& awardModel, int lastRank,
                                                    FightingMode fightingMode) {
    PodiumCellController::SetPodiumData(awardModel, lastRank, fightingMode);
    _awardModel = awardModel;
    const bool isMvp =
        fightingMode == FightingMode::Cooperation && CooperationVm->Analytics.MvpUserSn == awardModel.UserSn;
    // Set after the base call, which fills RankEnum from the rank in other modes. The seating
    // order and PlayDirection read this value, so the most valuable angler is treated as a first
    // place.
    RankEnum = isMvp ? PodiumRank::Rank1 : PodiumRank::Rank4;
    mvpObj->SetActive(isMvp);
    for (const auto& label : labelEffectShadows) label->SetOutlineColor(isMvp ? MvpEffectColor : NonMvpEffectColor);
    friendlyPointObj->SetActive(false);
}

void CooperationPodiumCellController::PlayDirection() {
    if (!_awardModel) return;
    PodiumCellController::PlayDirection();
    friendlyPointObj->SetActive(_awardModel->UserSn != PlayerVm->UserSerialNumber);
    const auto& gains = CooperationVm->RewardBox.FriendExps;
    const auto gain = std::ranges::find(gains, _awardModel->UserSn, &Packet::Common::FriendExp::friend_sn);
    // With no gains at all the label reads 0. Otherwise a gain of 12 reads +12, and an angler
    // missing from the list reads +0.
    friendlyPointLabel->SetText(gains.empty() ? "0" : Format("+{0}", gain != gains.end() ? gain->friend_exp : 0));
}

DESCRIBE(MatchAwardsCeremonyController, SubViewController) {}

DESCRIBE(FightingFailPopupController, PopupController) { BIND_OPTIONAL(_shopButton, _retryButton, _exitButton); }

void FightingFailPopupController::OnCreate() {
    PopupController::OnCreate();
    const auto bind = [this](Button* button, auto action) {
        if (button) OnClick(button, this, Fx::fx_btn_main, action);
    };
    bind(_shopButton, [] { FlowNavigationHelper::PushPage(Page::Shop, {}, true); });
    // _fsm is read at the press, not when the button is bound, because only OnPush sets it.
    bind(_retryButton, [this] { _fsm->ChangeState(FightingState::Ready); });
    bind(_exitButton, [] { FlowNavigationHelper::PopTo(Page::FishingReady); });
}

void FightingFailPopupController::OnPush(Parameters parameters) {
    PopupController::OnPush(parameters);
    _fsm = parameters.GetValue<Ref<Fighting::FightingFsm>>("fsm");
}

}  // namespace Lurewick
