/*
 * Decides what the other anglers of a round do and say, and when. Rivals and companions run a
 * state machine that goes from Entry through Ready, Casting and Fighting to an end and back to
 * Ready, each state being a routine that waits and then asks for the next. The hub's fight state
 * starts, pauses and stops that cycle, the model carries play time, gauge and fish between the
 * states, and the cell shows the outcome. Hits come in from outside and work by changing the
 * model, which the fight loop reads in each frame. Tutorial rivals only take poses, and tournament
 * opponents only comment on a timer.
 */
#include "fighting/anglers/AnglerControllers.h"

#include "BaseFrame/Utility/Util.h"
#include "MasterData/RivalTables.h"
#include "fighting/anglers/AnglerFishingCellController.h"
#include "fighting/anglers/AnglerFishingController.h"
#include "fighting/controls/ControlKit.h"
#include "fighting/scene/CatenaryRopeSystem.h"
#include "state/cooperation/CooperationViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick::Fighting {
namespace {

using namespace MasterData;
using Mark = AnglerFishingCellController::StateType;

constexpr float RivalEntrySeconds = 5, CompanionEntrySeconds = 8, GreetingSeconds = 2;
constexpr float WarmUpSeconds = 5, RestSeconds = 2;
constexpr float RivalChargeInterval = 5, CompanionChargeInterval = 1;
/// For a rival whom the player's skill has cost a fish.
constexpr float ConsolationGauge = 20;
constexpr int CommentsPerTopic = 10;

/// The occasions for a line in the course of one fight.
struct FightLines {
    ActiveCondition Hit, Start, Middle, End, Landing, Fail;
};

FightLines LinesFor(FishType type) {
    using enum ActiveCondition;
    switch (type) {
        case FishType::Medium:
            return {HitMedium,         FightingMediumStart,   FightingMediumMiddle,
                    FightingMediumEnd, FightingMediumLanding, FightingMediumFail};
        case FishType::Large:
            return {HitLarge,         FightingLargeStart,   FightingLargeMiddle,
                    FightingLargeEnd, FightingLargeLanding, FightingLargeFail};
        case FishType::Special:
            return {HitSpecial,         FightingSpecialStart,   FightingSpecialMiddle,
                    FightingSpecialEnd, FightingSpecialLanding, FightingSpecialFail};
        default:
            return {HitSmall,         FightingSmallStart,   FightingSmallMiddle,
                    FightingSmallEnd, FightingSmallLanding, FightingSmallFail};
    }
}

// Zero or a negative percent never succeeds, so a rate that a resistance has pushed below zero
// needs no clamping.
bool Chance(int percent) { return Random::Range(0, 100) < percent; }

}  // namespace

void AnglerControllerBase::Init(AnglerModelPtr model, AnglerFishingController* hub, AnglerFishingCellController* cell) {
    Model = std::move(model);
    _hub = hub;
    CellController = cell;
}

bool AnglerControllerBase::Hit(const Skill* skill) {
    if (!IsPossibleHit()) return false;
    // The fight loop compares its elapsed time with PlayTime in each frame, so the change works on
    // a fight that is already running. The empty line below keeps the angler silent.
    Model->AddPlayTime(skill->AiApplyValue);
    return CellController->Hit(skill->Index, "");
}

// Supporter level 5 takes 5 * 0.2 + 1 = 2 seconds off the play time; level 0 still takes one.
void AnglerControllerBase::BuffMcSkill(int supporterLevel) { Model->AddPlayTime(-(supporterLevel * 0.2f + 1)); }

void AnglerControllerBase::SpeakAvatarLine(ScriptCategory category) {
    CellController->PrintComment(Model->Avatar()->GetScript(category));
}

bool AnglerPlayerController::IsPossibleHit() const { return _hub->FightState().Value() == FightingState::Play; }

// The cycle of rivals and companions.

void AnglerCycleController::Init(AnglerModelPtr model, AnglerFishingController* hub,
                                 AnglerFishingCellController* cell) {
    AnglerControllerBase::Init(std::move(model), hub, cell);
    hub->FightState().Subscribe(Token(), [this](FightingState state) { FightingState_Subscribe(state); });
}

void AnglerCycleController::Deinit() {
    // The base cancels the token first, which ends the subscription to the fight state. StopFsm
    // then bars any late change of state.
    AnglerControllerBase::Deinit();
    StopFsm();
}

void AnglerCycleController::FightingState_Subscribe(FightingState state) {
    if (state == FightingState::Null) return;
    // Each state but Null sets the pause anew, so the first one after a landing or a failure lets
    // the clocks run again. This has to come before Entry starts the cycle, or a new round could
    // begin paused.
    _isPaused = state == FightingState::Landing || state == FightingState::Success || state == FightingState::Failure;
    if (state == FightingState::Entry) ChangeState(AnglerState::Entry);
    if (state == FightingState::Result) StopFsm();
}

void AnglerCycleController::RegisterState(AnglerState state, std::function<Routine()> routine) {
    _fsm.RegisterState(EnumName(state), std::move(routine));
}

void AnglerCycleController::ChangeState(AnglerState newValue) {
    // A call can still arrive after the stop, for example from a cell's effect timer that asks for
    // Failure. It is dropped here, and only Entry opens the cycle again.
    if (_isStopped && newValue != AnglerState::Entry) return;
    _isStopped = false;
    // The model changes before the machine does, so the new state's routine finds its own state in
    // CurrentState.
    Model->CurrentState.Set(newValue);
    _fsm.ChangeState(EnumName(newValue));
}

void AnglerCycleController::StopFsm() {
    _isStopped = true;
    _fsm.Stop();
    // The gauge timer and the skill check run beside the state's routine and are held in their own
    // fields, so they are ended separately.
    EndFight();
}

Task<> AnglerCycleController::WaitUnpaused(float seconds) {
    return WaitForFsmSeconds(seconds, [this] { return _isPaused; }, Token());
}

Routine AnglerCycleController::CoFight(float chargeInterval, float charge, std::function<void(float)> eachFrame) {
    // The timer goes on after the loop below has run out. Land and CoFailure end it through
    // EndFight, as does StopFsm.
    _gaugeTimer = Timer::Every(chargeInterval, Token(), [this, charge] {
        if (!_isPaused) Model->AddSkillGauge(charge);
    });
    for (float elapsed = 0; elapsed < Model->PlayTime; co_await NextFrame()) {
        // Called during a pause too, then with the same elapsed time as before.
        if (eachFrame) eachFrame(elapsed);
        // The loop's own step still awaits the next frame, so a pause holds the clock without
        // blocking the frame.
        if (_isPaused) continue;
        // One check runs at a time, and the next starts once it has finished. The angler thus
        // considers its skill after every 5 to 10 unpaused seconds of a fight.
        if (!_skillCheck.IsRunning()) _skillCheck = StartRoutine(CoCheckSkill());
        elapsed += Time::Delta();
    }
}

Routine AnglerCycleController::CoCheckSkill() {
    co_await WaitUnpaused(Random::Range(5.f, 10.f));
    // Cost is tested after the wait, with the gauge as it stands then. If the points do not
    // suffice, nothing is kept and the next check waits afresh.
    if (Model->CanAffordSkill()) CheckUseSkill();
}

void AnglerCycleController::EndFight() {
    _gaugeTimer.Dispose();
    _skillCheck.Stop();
}

void AnglerCycleController::Land() {
    // Ending the fight first keeps the gauge from filling and the skill from being used while the
    // catch is recorded.
    EndFight();
    ++Model->SuccessCount;
    CellController->PrintState(Mark::Verifying);
    _hub->RecordCatch(*this);
}

// Rivals.

void AnglerAiController::OnCreate() {
    RegisterState(AnglerState::Entry, [this] { return CoEntry(); });
    RegisterState(AnglerState::Ready, [this] { return CoReady(); });
    RegisterState(AnglerState::Casting, [this] { return CoCasting(); });
    RegisterState(AnglerState::Fighting, [this] { return CoFighting(); });
    RegisterState(AnglerState::Success, [this] { return CoSuccess(); });
    RegisterState(AnglerState::Failure, [this] { return CoFailure(); });
}

void AnglerAiController::Init(AnglerModelPtr model, AnglerFishingController* hub, AnglerFishingCellController* cell) {
    AnglerCycleController::Init(std::move(model), hub, cell);
    const Supporter* playerMc = Resolve<SupporterViewModel>().GetEquipMc()->Data.at(0);
    playerMcSkill = Skill::Manager.GetItemByIndex(playerMc->SkillIndex);
    failureRateFromPlayerSkill = playerMc->AttackFailRate;
    // The resistance is taken off the rate of the player's supporter: 30 percent less a resistance
    // of 10 leaves 20. Without a tuning row the rate stays whole and the charge keeps its value, 0
    // at first, so time alone does not fill the gauge.
    if (const AiStatus* tuning = TableExtension::GetItemBySupporter(AiStatus::Manager, Model->SupporterType)) {
        _skillCharge = tuning->SkillCharge;
        failureRateFromPlayerSkill -= tuning->SkillResist;
    }
}

Routine AnglerAiController::CoEntry() {
    co_await Delay(RivalEntrySeconds);
    ChangeState(AnglerState::Ready);
}

Routine AnglerAiController::CoReady() {
    CellController->PrintState(Mark::Preparing);
    co_await Delay(Random::Range(0.5f, 2.f));
    Speak(ActiveCondition::Casting);
    co_await WaitUnpaused(Model->ReadyDelayTime);
    ChangeState(AnglerState::Casting);
}

Routine AnglerAiController::CoCasting() {
    co_await WaitUnpaused(Model->CastingTime);
    Speak(LinesFor(Model->FishType).Hit);
    ChangeState(AnglerState::Fighting);
}

Routine AnglerAiController::CoFighting() {
    const FightLines lines = LinesFor(Model->FishType);
    // Cleared before the fight can be hit, so that a mark from an earlier fight does not fail this
    // one.
    Model->IsFailureFromSkill = false;
    CellController->ShowSkillGauge();
    Speak(lines.Start);
    // This wait does not look at the pause, and CoFight does not count it as play time.
    co_await Delay(WarmUpSeconds);

    Speak(lines.Middle);
    // A play time of 40 puts the moment between 12 and 20 seconds. It is drawn once, so skills
    // that change PlayTime later do not move it.
    const float magnifierTime = Random::Range(0.3f * Model->PlayTime, 0.5f * Model->PlayTime);
    // The lambda is mutable and keeps its own flag between frames, so the glass is switched on
    // once in a fight and only for a goal fish.
    co_await CoFight(RivalChargeInterval, _skillCharge, [this, magnifierTime, shown = false](float elapsed) mutable {
        if (shown || !Model->IsGoalFish || elapsed < magnifierTime) return;
        shown = true;
        CellController->ShowMagnifyingGlassObj(true);
    });
    Speak(lines.End);
    // The outcome is already in the model; the loop only spends the time. A hit by the player's
    // skill can force Failure before this line is reached.
    ChangeState(Model->IsSuccess ? AnglerState::Success : AnglerState::Failure);
}

Routine AnglerAiController::CoSuccess() {
    CellController->ShowMagnifyingGlassObj(false);
    Land();
    // The line is chosen by the present FishType, so it is spoken before SetNextFishing gets the
    // model.
    Speak(LinesFor(Model->FishType).Landing);
    co_await WaitUnpaused(RestSeconds);
    _hub->AnglerFishingSystem.SetNextFishing(*Model);
    ChangeState(AnglerState::Ready);
}

Routine AnglerAiController::CoFailure() {
    CellController->ShowMagnifyingGlassObj(false);
    // The cell can break into the middle of CoFight, which leaves the gauge timer and the skill
    // check running; they end here.
    EndFight();
    if (Model->IsFailureFromSkill) {
        CellController->PrintComment2(GetScript(ActiveCondition::FightingFailToSkillAttacked));
    } else {
        Speak(LinesFor(Model->FishType).Fail);
    }
    co_await WaitUnpaused(RestSeconds);
    _hub->AnglerFishingSystem.SetNextFishing(*Model);
    // The exchange pays the consolation once and clears the mark. An ordinary failure adds
    // nothing.
    if (std::exchange(Model->IsFailureFromSkill, false)) Model->AddSkillGauge(ConsolationGauge);
    ChangeState(AnglerState::Ready);
}

int AnglerAiController::AttackChance() const {
    const auto isThreat = [this](const AnglerModelPtr& other) {
        return other != Model && other->IsGoalFish && other->CurrentState.Value() == AnglerState::Fighting;
    };
    // While another rival fights for a goal fish the chance is drawn from about 65 to 80 percent.
    // Otherwise the first table row decides, and without a row the rival does not attack.
    if (std::ranges::any_of(_hub->AnglerFishingSystem.RivalAnglers, isThreat)) return Random::Range(65, 80);
    const auto rows = TableExtension::GetItemsBySupporterCondition(AiActivation::Manager, Model->SupporterType,
                                                                   ActiveCondition::Attacked);
    return rows.empty() ? 0 : rows.front()->ActiveProb;
}

void AnglerAiController::CheckUseSkill() {
    // A lost roll costs no points, so the next check can try again with the same gauge.
    if (!Chance(AttackChance())) return;
    CellController->Attack(Model->Skill);
    Speak(ActiveCondition::Attacked);
}

bool AnglerAiController::Hit(const Skill* skill) {
    // Only a skill of the type that the player's supporter has can doom the fight. The mark alone
    // ends nothing: the cell asks for Failure when the effect's time is up. It is set before
    // TakeHit because that call starts the timer.
    if (IsPossibleHit() && skill->SkillType == playerMcSkill->SkillType && Chance(failureRateFromPlayerSkill)) {
        Model->IsFailureFromSkill = true;
    }
    return TakeHit(skill);
}

bool AnglerAiController::TakeHit(const Skill* skill) {
    if (!IsPossibleHit()) return false;
    // The length changes before the cell shows the hit; a rival who is not fighting has been
    // turned away above and keeps its play time.
    Model->AddPlayTime(skill->AiApplyValue);
    return CellController->Hit(skill->Index, GetScript(ActiveCondition::BeAttacked));
}

void AnglerAiController::Speak(ActiveCondition condition) { CellController->PrintComment(GetScript(condition)); }

std::string AnglerAiController::GetScript(ActiveCondition condition) const {
    // The player's own serial number gets no line, and the cell ignores an empty text.
    if (Model->SerialNumber == _hub->AnglerFishingSystem.AnglerSerialNumberPlayer) return {};
    return GetDialogueText(*Model, condition);
}

std::string AnglerAiController::GetDialogueText(const AnglerModel& model, ActiveCondition condition) {
    const auto rows =
        TableExtension::GetItemsBySupporterCondition(AiActivation::Manager, model.SupporterType, condition);
    // The first row's ActiveProb decides whether the angler speaks at all: at 40 it is silent in
    // six cases of ten. Only then do the rows' ActiveSubProb values weigh which line it is, so a
    // first row of 0 silences them all.
    if (rows.empty() || !Chance(rows.front()->ActiveProb)) return {};
    std::vector<float> weights;
    for (const AiActivation* row : rows) weights.push_back(row->ActiveSubProb);
    return LocalizeHelper::FromAnglerDialogue(std::to_string(rows[Util::RandomPercentageList(weights)]->TextNumber));
}

// The tutorial.

void AnglerTutorialController::Init(AnglerModelPtr model, AnglerFishingController* hub,
                                    AnglerFishingCellController* cell) {
    // The base still subscribes to the fight state, but the handler is overridden to do nothing,
    // so the pose set below stays whatever the player's fight does.
    AnglerAiController::Init(std::move(model), hub, cell);
    switch (Model->SupporterType) {
        case SupporterType::Mc1:
        case SupporterType::Mc2: return ChangeState(AnglerState::Fighting);
        case SupporterType::Mc3: return ChangeState(AnglerState::Casting);
        case SupporterType::Mc4: return ChangeState(AnglerState::Success);
        default: return;
    }
}

bool AnglerTutorialController::Hit(const Skill* skill) {
    Model->AddPlayTime(skill->AiApplyValue);
    return CellController->Hit(skill->Index, GetScript(ActiveCondition::BeAttacked));
}

void AnglerTutorialController::ChangeState(AnglerState newValue) {
    // This override does not touch the state machine, so none of the registered routines runs and
    // no pose gives way to another with time.
    Model->CurrentState.Set(newValue);
    switch (newValue) {
        case AnglerState::Ready:
        case AnglerState::Casting: return CellController->PrintState(Mark::Preparing);
        case AnglerState::Fighting: return CellController->ShowSkillGauge();
        case AnglerState::Success: return CellController->PrintState(Mark::Verifying);
        default: return;
    }
}

// Companions.

void AnglerCooperationAiController::OnCreate() {
    RegisterState(AnglerState::Entry, [this] { return CoEntry(); });
    RegisterState(AnglerState::Ready, [this] { return CoReady(); });
    RegisterState(AnglerState::Casting, [this] { return CoCasting(); });
    RegisterState(AnglerState::Fighting, [this] { return CoFighting(); });
    RegisterState(AnglerState::Success, [this] { return CoSuccess(); });
}

Routine AnglerCooperationAiController::CoEntry() {
    // Makes the first Ready state say the greeting; the later ones skip it.
    isFromEntry = true;
    co_await Delay(CompanionEntrySeconds);
    co_await SetNextFishingAsync();
}

Routine AnglerCooperationAiController::CoReady() {
    if (std::exchange(isFromEntry, false)) {
        SpeakAvatarLine(ScriptCategory::EnterCooperate);
        co_await Delay(GreetingSeconds);
    }
    CellController->PrintState(Mark::Preparing);
    SpeakAvatarLine(ScriptCategory::ReadyFishing);
    co_await WaitUnpaused(Model->ReadyDelayTime);
    ChangeState(AnglerState::Casting);
}

Routine AnglerCooperationAiController::CoCasting() {
    co_await WaitUnpaused(Model->CastingTime);
    ChangeState(AnglerState::Fighting);
}

Routine AnglerCooperationAiController::CoFighting() {
    Model->IsFailureFromSkill = false;
    CellController->ShowSkillGauge();
    SpeakAvatarLine(ScriptCategory::Fishing);
    co_await Delay(WarmUpSeconds);
    // There is no per-frame callback and no test of the outcome: once the time is up, a companion
    // has landed its fish.
    co_await CoFight(CompanionChargeInterval, Model->chargeSkillGuageValue);
    ChangeState(AnglerState::Success);
}

Routine AnglerCooperationAiController::CoSuccess() {
    // Each fish is reported to the round's mission before Land records the catch.
    if (Model->IsGoalFish) {
        for (const auto& fish : Model->fishes) {
            _cooperationVm->CheckRoundMissionState(Model->SerialNumber, _cooperationVm->GetGoalContribution(fish));
        }
    }
    Land();
    // The front entry belongs to the fish just landed and goes only after Land has used the model.
    // The list must hold an entry here, which SetNextFishingAsync checks before it allows Ready.
    Model->FriendFishSizeDataList.pop_front();
    SpeakAvatarLine(ScriptCategory::SuccessFishing);
    co_await WaitUnpaused(Model->SuccessFailTime);
    co_await SetNextFishingAsync();
}

Routine AnglerCooperationAiController::SetNextFishingAsync() {
    // The server is asked only when no fish are left over. A failed request brings an empty list,
    // and the second test then returns without a change of state, so the companion rests where it
    // is.
    if (Model->IsNullFriendFishSizeData()) Model->SetBiteFishesForCooperationAi(co_await MakeFishForAi());
    if (Model->IsNullFriendFishSizeData()) co_return;
    co_await NextFrame();
    _hub->AnglerFishingSystem.SetNextFishingForCooperation(*Model);
    co_await NextFrame();
    ChangeState(AnglerState::Ready);
}

Task<std::vector<Packet::Common::FriendFishSizeData>> AnglerCooperationAiController::MakeFishForAi() {
    const auto response =
        co_await _cooperationVm->RequestCooperationMakeFishForAi(CastingDecisionResult::Perfect, Model->SerialNumber);
    co_return response.friend_fish_datas;
}

void AnglerCooperationAiController::CheckUseSkill() {
    // The threshold is itself drawn from about 45 to 65 percent, then rolled against. A lost roll
    // leaves the gauge as it is.
    if (!Chance(Random::Range(45, 65))) return;
    CellController->SkillBuff(Model->Skill);
    SpeakAvatarLine(ScriptCategory::EffectedCooperateSkill);
}

// A tournament's opponents.

void AnglerTournamentAiController::Init(AnglerModelPtr model, AnglerFishingController* hub,
                                        AnglerFishingCellController* cell) {
    AnglerControllerBase::Init(std::move(model), hub, cell);
    hub->FightState().Subscribe(Token(), [this](FightingState state) { CommentOn(state); });
    // Anything below 1 counts as dead, so a remainder of 0.4 brings the comment too.
    Resolve<FightingViewModel>().Fish.Hp.Subscribe(Token(), [this](auto hp) {
        if (hp < 1) Comment("FISH_DIE");
    });
}

void AnglerTournamentAiController::CommentOn(FightingState state) {
    switch (state) {
        case FightingState::Ready:
            // Ends the chain of progress comments from the last fight, which would otherwise run
            // on into this wait.
            _progressComment.Dispose();
            Comment(TakeReadyTopic());
            break;
        case FightingState::Casting: Comment("CASTING"); break;
        case FightingState::Play:
            Comment("FISHING_START");
            _progressComment = Timer::After(Random::Range(15.f, 20.f), Token(), [this] { Fighting_Subscribe(); });
            break;
        // Only remembered here; the remark about it falls at the next Ready.
        case FightingState::Failure: isPlayerStatusFail = true; break;
        default: break;
    }
}

std::string_view AnglerTournamentAiController::TakeReadyTopic() {
    // The order matters: the opening line comes first and leaves a remembered failure for the next
    // Ready. Each flag is used up as it is read.
    if (std::exchange(isEntryComment, false)) return "START";
    if (std::exchange(isPlayerStatusFail, false)) return "FAIL";
    // A smaller number is the higher rank: against an opponent of rank 5, a player of rank 2 gets
    // the upper-rank topic.
    return _hub->AnglerFishingSystem.PlayerAngler->Rank < Model->Rank ? "READY_UPPER_RANK" : "READY_LOWER_RANK";
}

void AnglerTournamentAiController::Fighting_Subscribe() {
    Comment("FISHING_PROGRESS");
    // Each comment sets up the next in the same field, so disposing that one subscription stops
    // the whole chain.
    _progressComment = Timer::After(Random::Range(20.f, 30.f), Token(), [this] { Fighting_Subscribe(); });
}

void AnglerTournamentAiController::Comment(std::string_view topic) {
    // Topic CASTING with number 7 looks up SDE_T_CASTING_7. A line that exists is still spoken in
    // only about 3000 of 10000 cases, which is 30 percent.
    const int number = Random::Range(1, CommentsPerTopic + 1);
    const std::string line = LocalizeHelper::FromDescription(Format("SDE_T_{0}_{1}", topic, number));
    // A topic without that line is no occasion.
    if (line.empty() || Random::Range(0, 10000) >= commentRandValue) return;
    CellController->PrintComment(line);
}

}  // namespace Lurewick::Fighting
