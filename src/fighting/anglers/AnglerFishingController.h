#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"
#include "fighting/anglers/AnglerFishingSystem.h"
#include "state/NpcData.h"
#include "state/fight/FightingTypes.h"

namespace Engine {
class Animator;
class Image;
class Text;
}  // namespace Engine

namespace Lurewick {
class FightingViewModel;
}

namespace Lurewick::Fighting {

class AnglerControllerBase;
class AnglerFishingCellController;
class AnglerFishingTargetFishController;
class FightingFsm;
class FightingSkillViewController;
class FishingEnvironment;

/// `<anglerPanel controller=…>`: the player and up to three others who fish the round. It ranks them and carries their
/// skills to one another. Each mode's subclass initialises the system when it is pushed, calls BeginRound, and seats
/// the others.
class AnglerFishingController : public SubViewController {
    COMPONENT(AnglerFishingController);

public:
    /// The play time has run out.
    virtual void GameOver();
    /// The player has landed the bitten fish.
    void SetPlayerFishInfo();
    /// Counts and shows the angler's present catch, and ranks everybody anew.
    void RecordCatch(AnglerControllerBase& angler);
    void ChangeRank(bool isEntrySetting);
    void CheckCooperationTotalRecord();
    void SetCaptainComment(const std::string& captainName);

    void UseSkillByPlayer(const NpcData& npcData);
    void UseSkillByRival(std::int64_t serialNumber, MasterData::SupporterType supporterType,
                         const MasterData::Skill* skill);
    void UseSkillBuffByRival(std::int64_t serialNumber, int supporterLevel, MasterData::SupporterType supporterType,
                             const MasterData::Skill* skill);
    void PlaySkillSound(MasterData::SkillType skillType) const;

    std::vector<Ref<AnglerFishingCellController>> GetRivalCells() const;
    int PlayerGoalFishCount() const { return AnglerFishingSystem.PlayerAngler->GoalFishCount; }
    /// Of the player's fight.
    const ReactiveProperty<FightingState>& FightState() const;

    Fighting::AnglerFishingSystem AnglerFishingSystem;

protected:
    void OnCreate() override;
    void OnPop() override;

    /// Sets up the goal fish's box and the player's own cell.
    void BeginRound(const std::string& condition, int targetFishIndex);
    /// Gives each of the others a cell over its boat and a controller of that class.
    template <class Controller>
    void SeatRivals() {
        for (const AnglerModelPtr& model : AnglerFishingSystem.RivalAnglers) {
            SeatRival(model, GetGameObject()->AddComponent<Controller>());
        }
    }
    void PreloadRivalSkills();
    std::vector<std::int64_t> RivalSerialNumbers() const;

    Inject<FightingViewModel> _fightingVm;
    Inject<FightingSkillViewController> _skillViewController;
    /// In the order of seating, the player's first.
    std::vector<Ref<AnglerFishingCellController>> Cells;
    std::vector<Ref<AnglerControllerBase>> AnglerControllers, RivalControllers;
    Ref<AnglerControllerBase> PlayerController;

private:
    void FollowPlayerFight();
    void SeatRival(const AnglerModelPtr& model, AnglerControllerBase* controller);
    AnglerFishingCellController* SpawnCell();
    void DespawnCell(AnglerFishingCellController* cell);
    void StopCells();
    void SetCaptainImage(int captainIndex);
    Routine WaitCaptainComment();

    std::vector<Ref<AnglerFishingCellController>> cellPool;
    Color playerColor, rivalColor;
    Ref<AnglerFishingTargetFishController> targetFish;
    Ref<GameObject> jointTotal;
    Ref<Text> jointTotalLabel, captainNameLabel, captainCommentLabel;
    Ref<Animator> captainAnimation;
    Ref<Image> captainImage;

    Inject<FightingFsm> _fsm;
    Inject<FishingEnvironment> _environment;
    bool isBroadcastLastRound = false;
};

class AnglerBroadcastFishingController : public AnglerFishingController {
    COMPONENT(AnglerBroadcastFishingController);

protected:
    void OnPush(Parameters parameters) override;
    virtual void SeatMainCharacters();
};

class AnglerTutorialFishingController : public AnglerBroadcastFishingController {
    COMPONENT(AnglerTutorialFishingController);

protected:
    void SeatMainCharacters() override;
};

class AnglerCooperationFishingController : public AnglerFishingController {
    COMPONENT(AnglerCooperationFishingController);

protected:
    void OnPush(Parameters parameters) override;
};

class AnglerTournamentFishingController : public AnglerFishingController {
    COMPONENT(AnglerTournamentFishingController);

protected:
    void OnPush(Parameters parameters) override;
};

}  // namespace Lurewick::Fighting
