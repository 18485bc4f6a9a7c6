#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"
#include "state/NpcData.h"

namespace Engine {
class Animator;
class Image;
class Text;
}  // namespace Engine

namespace Lurewick {
class FightingViewModel;
}

namespace Lurewick::Fighting {

class FightingFsm;
class SkillButtonGroupController;

NAMED_ENUM(SkillButtonState, Entry, Activate);

/// One supporter's skill. It lights up when the gauge covers its cost, and a pro's then rolls for the ultimate form.
/// It is pushed with "npc_data" and "group".
class FightingSkillButtonController : public SubViewController {
    COMPONENT(FightingSkillButtonController);

public:
    void ShowEntry();
    /// Looks at the gauge again without rolling again.
    void RefreshState();
    void OnClickSkill();
    void OnClickSkillForCheat() { OnClickSkill(); }
    void SetEnableSkillButton(bool newValue);
    bool CheckEnableSkillCost() const;
    void SetInteractable(bool newValue);

    const NpcData& GetNpcData() const { return _npcData; }

protected:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    void OnPop() override;
    void OnHid() override;

private:
    void WatchSkill();
    void Unlock(bool active);
    bool IsProSkill() const;
    /// Whether the skill lasts until it is used up, and not for a time.
    bool WaitsForUse() const;
    bool IsSkillRunning() const;
    void SetSkillIcon(bool activeUltimate);
    void SetReadyLook(bool ready);
    void HideActiveEffects();
    void DisableActiveEffect(bool ultimate);
    void EndSkill();
    void SetActiveSkillEffect_MasterNag(bool active);

    Ref<GameObject> openObject, lockObject, activeEffect, activeEffectUltimate;
    Ref<GameObject> activeReadySign, activeReadyEffectUltimate;
    Ref<Image> skillImage;
    Ref<Button> mainButton;
    Ref<Text> textSkillPoint;
    Ref<Animator> tweenAnimation, skillMasterNagAnimator;

    Inject<FightingViewModel> _fightingVm;
    Inject<FightingFsm> _fsm;
    NpcData _npcData;
    Ref<SkillButtonGroupController> _group;
    /// In ten thousand.
    float _supporterUltimateRate = 0;
    /// The next refresh keeps the form that was rolled.
    bool isContinueState = false;
    bool isUltimate = false;
    /// Above 0 while a timed skill runs.
    float skillApplyDuration = 0;
    std::string _iconName;
    Subscription _skillEnd;
};

}  // namespace Lurewick::Fighting
