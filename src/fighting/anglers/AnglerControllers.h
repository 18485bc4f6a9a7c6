#pragma once

#include "BaseFrame/Utility/StateMachines.h"
#include "engine/inject/Inject.h"
#include "fighting/anglers/AnglerModel.h"
#include "state/fight/FightingTypes.h"

// What drives each angler of the panel. The hub adds one of these to its own object for every angler of a round.
namespace Lurewick {
class CooperationViewModel;
}

namespace Lurewick::Fighting {

class AnglerFishingCellController;
class AnglerFishingController;

class AnglerControllerBase : public Component {
public:
    virtual void Init(AnglerModelPtr model, AnglerFishingController* hub, AnglerFishingCellController* cell);
    /// Ends whatever was subscribed with Token().
    virtual void Deinit() { _round.Cancel(); }
    virtual bool IsPossibleHit() const { return true; }
    /// Shows that the angler has used its skill.
    virtual void UseSkill() {}
    /// True when another angler than the player was hit.
    virtual bool Hit(const MasterData::Skill* skill);
    /// A team skill shortens the present fight.
    void BuffMcSkill(int supporterLevel);

    AnglerModelPtr Model;
    Ref<AnglerFishingCellController> CellController;

protected:
    CancellationToken Token() const { return _round.Token(); }
    /// The angler's avatar says its line for the occasion, if it has one.
    void SpeakAvatarLine(MasterData::ScriptCategory category);

    Ref<AnglerFishingController> _hub;

private:
    CancellationSource _round{this};
};

class AnglerPlayerController : public AnglerControllerBase {
public:
    bool IsPossibleHit() const override;
};

/// What rivals and companions share: a cycle of states whose clocks stand still while the player lands or loses a fish.
class AnglerCycleController : public AnglerControllerBase {
public:
    void Init(AnglerModelPtr model, AnglerFishingController* hub, AnglerFishingCellController* cell) override;
    void Deinit() override;
    /// After StopFsm only Entry is taken.
    virtual void ChangeState(AnglerState newValue);
    void StopFsm();
    bool IsPauseTime() const { return _isPaused; }

protected:
    virtual void FightingState_Subscribe(FightingState state);
    virtual void CheckUseSkill() = 0;

    void RegisterState(AnglerState state, std::function<Routine()> routine);
    Task<> WaitUnpaused(float seconds);
    /// Its length is read in every frame, because skills change it. `eachFrame` gets the time that has passed.
    Routine CoFight(float chargeInterval, float charge, std::function<void(float)> eachFrame = {});
    void EndFight();
    /// Counts the landing, and the catch if it is the goal fish.
    void Land();

private:
    Routine CoCheckSkill();

    MicroFsm _fsm{this};
    bool _isPaused = false;
    bool _isStopped = false;
    RoutineHandle _skillCheck;
    Subscription _gaugeTimer;
};

/// A broadcast round's rival, who fishes by its tuning row, talks, and attacks the others.
class AnglerAiController : public AnglerCycleController {
public:
    using ActiveCondition = MasterData::ActiveCondition;

    void Init(AnglerModelPtr model, AnglerFishingController* hub, AnglerFishingCellController* cell) override;
    bool IsPossibleHit() const override { return Model->CurrentState.Value() == AnglerState::Fighting; }
    bool Hit(const MasterData::Skill* skill) override;

    std::string GetScript(ActiveCondition condition) const;
    /// Empty when the angler keeps silent this time.
    static std::string GetDialogueText(const AnglerModel& model, ActiveCondition condition);

protected:
    void OnCreate() override;
    void CheckUseSkill() override;
    bool TakeHit(const MasterData::Skill* skill);

private:
    Routine CoEntry();
    Routine CoReady();
    Routine CoCasting();
    Routine CoFighting();
    Routine CoSuccess();
    Routine CoFailure();
    void Speak(ActiveCondition condition);
    int AttackChance() const;

    int _skillCharge = 0;
    const MasterData::Skill* playerMcSkill = nullptr;
    /// Percent.
    int failureRateFromPlayerSkill = 0;
};

/// The tutorial's rivals hold one pose each.
class AnglerTutorialController : public AnglerAiController {
public:
    void Init(AnglerModelPtr model, AnglerFishingController* hub, AnglerFishingCellController* cell) override;
    /// Every rival takes the hit, whatever its pose; only a fighting one shows it.
    bool Hit(const MasterData::Skill* skill) override;
    void ChangeState(AnglerState newValue) override;

protected:
    void FightingState_Subscribe(FightingState) override {}
};

/// A friend's character in a cooperation round. The server rolls its fish, and it lands them all.
class AnglerCooperationAiController : public AnglerCycleController {
protected:
    void OnCreate() override;
    void CheckUseSkill() override;

private:
    Routine CoEntry();
    Routine CoReady();
    Routine CoCasting();
    Routine CoFighting();
    Routine CoSuccess();
    /// Part of the state's routine, so that an answer that comes after the round's end starts nothing.
    Routine SetNextFishingAsync();
    /// Empty when the request fails.
    Task<std::vector<Packet::Common::FriendFishSizeData>> MakeFishForAi();

    Inject<CooperationViewModel> _cooperationVm;
    bool isFromEntry = false;
};

/// A tournament's opponent has fished already, and only comments on the player's fight.
class AnglerTournamentAiController : public AnglerControllerBase {
public:
    void Init(AnglerModelPtr model, AnglerFishingController* hub, AnglerFishingCellController* cell) override;

private:
    void CommentOn(FightingState state);
    std::string_view TakeReadyTopic();
    void Fighting_Subscribe();
    void Comment(std::string_view topic);

    bool isEntryComment = true;
    bool isPlayerStatusFail = false;
    /// In ten thousand.
    int commentRandValue = 3000;
    Subscription _progressComment;
};

}  // namespace Lurewick::Fighting
