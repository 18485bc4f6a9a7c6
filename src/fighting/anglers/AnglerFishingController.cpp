/*
 * Runs the panel of anglers for one round: it seats the player and the rivals, ranks them after
 * catches and passes skills between them. A mode's OnPush fills AnglerFishingSystem first, then
 * calls BeginRound, then seats the rivals; the later steps read the models that the first one
 * made. Each seated angler is a model, a controller and a cell, and the cell and controller lists
 * grow in the same order, with the player at the front. Catches come in through RecordCatch and
 * skills through the UseSkill methods, which go over those lists. OnPop takes everything down
 * again so that the panel can be pushed for another round.
 */
#include "fighting/anglers/AnglerFishingController.h"

#include "fighting/anglers/AnglerControllers.h"
#include "fighting/anglers/AnglerFishingCellController.h"
#include "fighting/controls/ControlKit.h"
#include "fighting/controls/FightingSkillViewController.h"
#include "fighting/controls/SkillButtonGroupController.h"
#include "fighting/scene/BoatController.h"
#include "fighting/scene/FishingEnvironment.h"
#include "fighting/states/FightingFsm.h"
#include "state/PlayerViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/cooperation/CooperationViewModel.h"
#include "state/supporter/SupporterViewModel.h"
#include "state/tournament/TournamentViewModel.h"

namespace Lurewick::Fighting {
namespace {

using MasterData::Skill;
using MasterData::SupporterType;

constexpr int CaptainsRound = 5;
constexpr float CaptainCommentSeconds = 3;

}  // namespace

DESCRIBE(AnglerFishingController, SubViewController) {
    BIND(cellPool, playerColor, rivalColor, targetFish, jointTotal, jointTotalLabel);
    BIND(captainAnimation, captainImage, captainNameLabel, captainCommentLabel);
}

// Cells in the pool start inactive; SpawnCell activates one when an angler is seated.
void AnglerFishingController::OnCreate() {
    SubViewController::OnCreate();
    for (const auto& cell : cellPool) DespawnCell(cell);
}

const ReactiveProperty<FightingState>& AnglerFishingController::FightState() const { return _fsm->CurrentState; }

// Needs AnglerFishingSystem to be initialised already, since it reads PlayerAngler and the number
// of anglers. It must also run before any rival is seated: the player's cell has to be the first
// in Cells, which FollowPlayerFight and GetRivalCells rely on.
void AnglerFishingController::BeginRound(const std::string& condition, int targetFishIndex) {
    const FightingMode mode = _fightingVm->Mode;
    jointTotal->SetActive(mode == FightingMode::Cooperation);
    CheckCooperationTotalRecord();
    targetFish->Setup(condition, targetFishIndex, mode);

    // Null outside Broadcast mode, and also in Broadcast while no round is selected; the captain
    // then stays away, because the flag below becomes false.
    const auto round = mode == FightingMode::Broadcast ? Resolve<EpisodeViewModel>().SelectedRoundModel : nullptr;
    isBroadcastLastRound = round && round->Data->Round == CaptainsRound;
    captainAnimation->Play("Away");
    if (isBroadcastLastRound) SetCaptainImage(round->Data->CaptainIndex);

    AnglerFishingCellController* cell = SpawnCell();
    PlayerController = AnglerControllers.emplace_back(GetGameObject()->AddComponent<AnglerPlayerController>());
    PlayerController->Init(AnglerFishingSystem.PlayerAngler, this, cell);
    cell->Setup(AnglerFishingSystem.PlayerAngler, playerColor, this, std::ssize(AnglerFishingSystem.Anglers));
    FollowPlayerFight();
}

// The subscriptions last until the panel is popped, so they have to be made anew for each round.
void AnglerFishingController::FollowPlayerFight() {
    _fightingVm->Skill.GaugeNormalized.Subscribe(UntilPopped(), [this](float gauge) {
        // Turns the normalised gauge into whole tenths, rounded down: 0.37 gives 3, and 10 is
        // reached only at a full 1.0.
        AnglerFishingSystem.PlayerAngler->SkillGauge.Set(std::floor(gauge * 10));
    });
    _fightingVm->ActiveSkillData.IsActiveSkillDefence.Subscribe(UntilPopped(), [this](bool isDefending) {
        // The front cell is the player's.
        if (isDefending) Cells.front()->StopSkill();
    });
    FightState().Subscribe(UntilPopped(), [this](FightingState state) {
        if (state == FightingState::Result) StopCells();
    });
}

// The rival's place is the number of rivals seated so far, read before this one is added: the
// first gets boat 0, the second boat 1. Adding to RivalControllers before asking for the boat
// would shift everybody by one.
void AnglerFishingController::SeatRival(const AnglerModelPtr& model, AnglerControllerBase* controller) {
    Transform* boat = _environment->Boat->GetRivalBoat(std::ssize(RivalControllers));
    AnglerFishingCellController* cell = SpawnCell();
    // The controller's class picks the kind of cell. One that isn't an AnglerAiController is shown
    // as another player, and its cell gets no controller.
    if (auto* rival = dynamic_cast<AnglerAiController*>(controller)) {
        cell->SetupByAi(model, rivalColor, this, boat, rival);
    } else {
        cell->SetupByRival(model, rivalColor, this, boat, std::ssize(AnglerFishingSystem.Anglers));
    }
    RivalControllers.emplace_back(controller);
    AnglerControllers.emplace_back(controller);
    controller->Init(model, this, cell);
}

void AnglerFishingController::PreloadRivalSkills() {
    std::vector<int> skills;
    for (const auto& rival : AnglerFishingSystem.RivalAnglers) skills.push_back(rival->Skill->Index);
    _skillViewController->PreloadSkillTemplateList(skills, true);
}

std::vector<std::int64_t> AnglerFishingController::RivalSerialNumbers() const {
    std::vector<std::int64_t> serialNumbers;
    for (const auto& rival : AnglerFishingSystem.RivalAnglers) serialNumbers.push_back(rival->SerialNumber);
    return serialNumbers;
}

AnglerFishingCellController* AnglerFishingController::SpawnCell() {
    // The next cell is the one at the current length of Cells: with the player and one rival
    // seated, that is cell 2 of the pool. The pool needs a cell for every angler, as at() throws
    // when the index is past its end.
    AnglerFishingCellController* cell = Cells.emplace_back(cellPool.at(Cells.size()));
    cell->SetActive(true);
    return cell;
}

void AnglerFishingController::DespawnCell(AnglerFishingCellController* cell) { cell->SetActive(false); }

std::vector<Ref<AnglerFishingCellController>> AnglerFishingController::GetRivalCells() const {
    // Skips the player's cell. The test for an empty list keeps the start from being moved past
    // the end when nobody is seated.
    return {Cells.begin() + (Cells.empty() ? 0 : 1), Cells.end()};
}

void AnglerFishingController::StopCells() {
    for (const auto& cell : Cells) cell->Stop();
}

void AnglerFishingController::GameOver() {
    // Has to come before StopAllRoutines, which ends WaitCaptainComment in the middle of its
    // delay; the captain would then never be sent out.
    if (captainAnimation->CurrentState() == "In") captainAnimation->Play("Out");
    StopAllRoutines();
    StopCells();
    for (const auto& controller : RivalControllers) {
        // Rivals whose controller isn't an AnglerCycleController have no state machine to stop and
        // are passed over.
        if (auto* cycle = dynamic_cast<AnglerCycleController*>(controller.Get())) cycle->StopFsm();
    }
}

void AnglerFishingController::OnPop() {
    SubViewController::OnPop();
    StopAllRoutines();
    // The exchange empties the member before the loop starts, so nothing called from the loop
    // finds cells that are being put away.
    for (const auto& cell : std::exchange(Cells, {})) DespawnCell(cell);
    for (const auto& controller : std::exchange(AnglerControllers, {})) {
        controller->Deinit();
        // BeginRound and SeatRivals add the controllers as components of this same game object, so
        // they must be destroyed here or they would pile up with each push. RivalControllers
        // refers to the same objects and is cleared afterwards.
        DestroyImmediate(controller.Get());
    }
    RivalControllers.clear();
    ResourcesLoadHelper::ReleaseSprite(captainImage);
    AnglerFishingSystem.Deinit();
}

void AnglerFishingController::SetPlayerFishInfo() {
    // The fish goes into the model first, since RecordCatch judges the catch by what the model
    // holds.
    PlayerController->Model->SetBitFish(_fightingVm->BittenFish(), true);
    RecordCatch(*PlayerController);
}

// A fish that isn't the goal fish leaves totals and cell alone, but the ranking is still
// refreshed. For a goal fish the model is updated first, because the joint total and the cell's
// result are both drawn from the models.
void AnglerFishingController::RecordCatch(AnglerControllerBase& angler) {
    if (angler.Model->IsGoalFish) {
        angler.Model->RecordCatch();
        CheckCooperationTotalRecord();
        angler.CellController->PrintSuccess();
    }
    ChangeRank(false);
}

void AnglerFishingController::ChangeRank(bool isEntrySetting) {
    AnglerFishingSystem.RankAnglers();
    const int playerRank = AnglerFishingSystem.PlayerAngler->Rank;
    _fightingVm->Analytics.Ranking = playerRank;
    for (const auto& angler : AnglerControllers) angler->CellController->SetRank(angler->Model->Rank);
    // The entry ranking sets the ranks on the cells and leaves the drone as it is.
    if (isEntrySetting) return;
    // The camera drone stays with the leader.
    _fightingVm->IsReservedShowDrone = playerRank == 1;
    // Losing the lead hides the drone at once, while taking it only reserves the drone through the
    // flag above.
    if (playerRank != 1) _environment->SetShowDrone(false);
}

void AnglerFishingController::CheckCooperationTotalRecord() {
    if (_fightingVm->Mode != FightingMode::Cooperation) return;
    const float total = AnglerFishingSystem.JointTotal();
    const auto goal = AnglerFishingSystem.GoldBadgeRequire;
    // The joint label stays blank when the requirement is GoalFishLength; the mission text below
    // is still updated with the total.
    jointTotalLabel->SetText(goal == MasterData::GoldBadgeRequire::GoalFishLength ? "" : GoalValueText(total, goal));
    targetFish->ChangeExplainText(Resolve<CooperationViewModel>().GetNextRoundMissionString(total));
}

void AnglerFishingController::SetCaptainImage(int captainIndex) {
    const auto* captain = MasterData::Supporter::Manager.GetItemByIndex(captainIndex);
    ResourcesLoadHelper::LoadNpcPortraitAsync(captain->PortraitName, captainImage);
}

// Does nothing outside the captain's round or while the ready state was reached by Entry. Every
// state other than Success gets the fail line.
void AnglerFishingController::SetCaptainComment(const std::string& captainName) {
    const FromReadyState lastCast = _fightingVm->fromReadyState;
    if (!isBroadcastLastRound || lastCast == FromReadyState::Entry) return;
    captainNameLabel->SetText(captainName);
    captainCommentLabel->SetText(LocalizeHelper::FromDescription(
        lastCast == FromReadyState::Success ? "SDE_ROUND_5_CAPTAIN_SUCCESS" : "SDE_ROUND_5_CAPTAIN_FAIL"));
    // An earlier comment's routine must end first. If a second comment came 2 seconds after the
    // first, the old routine would otherwise send the captain out 1 second into the new one.
    StopRoutine("WaitCaptainComment");
    StartRoutine(WaitCaptainComment(), "WaitCaptainComment");
}

Routine AnglerFishingController::WaitCaptainComment() {
    captainAnimation->Play("In", 0);
    co_await Delay(CaptainCommentSeconds);
    captainAnimation->Play("Out");
}

void AnglerFishingController::UseSkillByPlayer(const NpcData& npcData) {
    std::vector<std::int64_t> victims;
    for (const auto& rival : RivalControllers) {
        // Hit tells whether the rival was struck; the shot is played just for those, and not at
        // all when every rival was missed.
        if (rival->Hit(npcData.SkillRow)) victims.push_back(rival->Model->SerialNumber);
    }
    if (!victims.empty()) _skillViewController->PlayBeShot(victims);
}

// The angler with this serial number uses the skill and all others are hit by it, the player's
// controller among them. The skill view and the active skill follow only if the player can be hit
// and isn't the one who used it.
void AnglerFishingController::UseSkillByRival(std::int64_t serialNumber, SupporterType supporterType,
                                              const Skill* skill) {
    for (const auto& angler : AnglerControllers) {
        if (angler->Model->SerialNumber == serialNumber) {
            angler->UseSkill();
        } else {
            angler->Hit(skill);
        }
    }
    if (!PlayerController->IsPossibleHit() || PlayerController->Model->SerialNumber == serialNumber) return;
    _skillViewController->UseSkill(supporterType, skill->Index, true);
    _fightingVm->ActiveSkillData.AddActiveSkill(skill, true, false);
}

void AnglerFishingController::UseSkillBuffByRival(std::int64_t, int supporterLevel, SupporterType supporterType,
                                                  const Skill* skill) {
    // Unlike an attack, the buff reaches every angler, its user and the player included, and
    // nothing is asked about whether the player can be hit.
    for (const auto& angler : AnglerControllers) angler->BuffMcSkill(supporterLevel);
    _skillViewController->UseSkill(supporterType, skill->Index, true);
    _fightingVm->ActiveSkillData.AddActiveSkillForMcBuff(skill);
}

void AnglerFishingController::PlaySkillSound(MasterData::SkillType skillType) const {
    SkillButtonGroupController::PlayMcSkillSound(skillType);
}

DESCRIBE(AnglerBroadcastFishingController, AnglerFishingController) {}

void AnglerBroadcastFishingController::OnPush(Parameters parameters) {
    AnglerFishingController::OnPush(parameters);
    const EpisodeViewModel& episodes = Resolve<EpisodeViewModel>();
    const PlayerViewModel& player = Resolve<PlayerViewModel>();
    // The tutorial is fought before the player's rounds have been asked for.
    const auto round = episodes.SelectedRoundModel
                           ? episodes.SelectedRoundModel
                           : std::make_shared<BroadcastRoundModel>(*MasterData::EpisodeRound::Manager.begin());
    // Comes before BeginRound and the seating, which read the models made here. The serial numbers
    // passed on at the end come from the same models.
    AnglerFishingSystem.Init(round->Data, Resolve<SupporterViewModel>().GetEquipMc()->Index, player.UserSerialNumber,
                             player.NickName().Value());
    BeginRound(episodes.GetRoundBadgeConditionString(round), round->Data->GoalFishIndex);
    SeatMainCharacters();
    PreloadRivalSkills();
    _skillViewController->SetBeShotByMc(RivalSerialNumbers());
}

// The step in which the tutorial differs: it overrides this to seat its own class of controller,
// while the rest of OnPush is shared.
void AnglerBroadcastFishingController::SeatMainCharacters() { SeatRivals<AnglerAiController>(); }

DESCRIBE(AnglerTutorialFishingController, AnglerBroadcastFishingController) {}

void AnglerTutorialFishingController::SeatMainCharacters() { SeatRivals<AnglerTutorialController>(); }

DESCRIBE(AnglerCooperationFishingController, AnglerFishingController) {}

void AnglerCooperationFishingController::OnPush(Parameters parameters) {
    AnglerFishingController::OnPush(parameters);
    const CooperationViewModel& cooperation = Resolve<CooperationViewModel>();
    const MasterData::CooperateMode* round = cooperation.SelectedRoundModel->Data;
    AnglerFishingSystem.Init(round, cooperation.MyUserCooperationModel, cooperation.OtherUserCooperationModelList);
    BeginRound(cooperation.GetRoundBadgeConditionString(), round->GoalFishIndex);
    SeatRivals<AnglerCooperationAiController>();
    PreloadRivalSkills();
}

DESCRIBE(AnglerTournamentFishingController, AnglerFishingController) {}

void AnglerTournamentFishingController::OnPush(Parameters parameters) {
    AnglerFishingController::OnPush(parameters);
    const TournamentViewModel& tournament = Resolve<TournamentViewModel>();
    AnglerFishingSystem.Init(tournament.GetNowTournamentStageRow(), tournament.MyTournamentPlayUserModel,
                             tournament.OtherUserModelList);
    BeginRound(tournament.GetConditionString(), tournament.TargetFishIndex());
    SeatRivals<AnglerTournamentAiController>();
    // Shows the totals that the rivals' models hold from the start, so their cells don't wait for
    // a first catch.
    for (const auto& cell : GetRivalCells()) cell->PrintSuccess();
    // Must follow the seating, because ranks are written to the cells of the controllers seated by
    // then.
    ChangeRank(true);
}

}  // namespace Lurewick::Fighting
