#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "MasterData/Enums.h"
#include "engine/inject/Inject.h"
#include "state/NpcData.h"
#include "state/fight/FightingTypes.h"

namespace Lurewick {
class FightingViewModel;
}

namespace Lurewick::Fighting {

class FightingSkillButtonController;
class FightingSkillViewController;

/// The three supporters' skill buttons, and what a skill sets off.
class SkillButtonGroupController : public SubViewController {
    COMPONENT(SkillButtonGroupController);

public:
    using SkillType = MasterData::SkillType;
    using SupporterType = MasterData::SupporterType;

    /// The buttons come, and go, one by one.
    Task<> ShowEntryAsync();
    Task<> HideAsync();

    /// Spends the points and applies the skill.
    void OnClickSkill(const NpcData& npcData, bool isUltimate);

    static void PlayButtonSound(SupporterType supporterType);
    static void PlayMcSkillSound(SkillType skillType);
    static void PlayProSkillSound(SkillType skillType, bool isUltimate);
    static void PlaySkillSound(SkillType skillType, MasterData::SupporterCategory category, bool isUltimate);

    /// The main character's, then the two pros'.
    std::vector<Ref<FightingSkillButtonController>> skillButton;
    /// When a button's skill starts, and when its effect ends.
    Subject<SupporterType> onEnterSkill, onExitSkill;
    /// In a match, the main character's skill as it is used: the other players are to be told.
    Subject<SkillType> SkillUseReported;

protected:
    void OnPush(Parameters parameters) override;
    void OnPop() override;
    void OnHid() override;

private:
    void SetupButtons();
    void UseMcSkill(const NpcData& npcData);
    void AddSkillPointFromIronwallDefense(bool active);

    Inject<FightingViewModel> _fightingVm;
    Inject<FightingSkillViewController> _fightingSkillController;
    CancellationSource _cascade{this};
};

}  // namespace Lurewick::Fighting
