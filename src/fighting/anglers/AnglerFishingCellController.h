#pragma once

#include <map>

#include "BaseFrame/Views/ViewController.h"
#include "engine/inject/Inject.h"
#include "fighting/anglers/AnglerModel.h"
#include "state/fight/FightingTypes.h"

namespace Engine {
class Animator;
class Image;
class RawImage;
class Text;
}  // namespace Engine

namespace BaseFrame {
class AtlasImage;
}

namespace Lurewick {
class FightingViewModel;
}

namespace Lurewick::Fighting {

class AnglerAiController;
class AnglerFishingController;
class FishingEnvironment;

/// A count, length or weight as the requirement shows it. Before anything is caught, a length or weight of nothing is
/// "--" and its unit; once the angler has a result, even of nothing, it is written out.
std::string GoalValueText(float value, MasterData::GoldBadgeRequire type, bool isResult = false);

/// The small banner that a cell shows when its angler uses a skill.
class AnglerFishingSkillSlideController : public Component {
    COMPONENT(AnglerFishingSkillSlideController);

public:
    void Init(const MasterData::Skill* skill);
    void Play();
    void Stop() { SetActive(false); }

private:
    Ref<Image> headImage;
};

/// The box that names the round's goal fish and what wins.
class AnglerFishingTargetFishController : public Component {
    COMPONENT(AnglerFishingTargetFishController);

public:
    void Setup(const std::string& explain, int fishIndex, FightingMode fightingMode);
    void ChangeExplainText(const std::string& text);

private:
    Ref<GameObject> badgeIcon, trophyIcon;
    Ref<Image> fishThumbnail;
    Ref<Text> explainLabel, fishNameLabel;
};

/// One angler of the panel. The player's cell stays in its corner; the others float over their boats.
class AnglerFishingCellController : public SubViewController {
    COMPONENT(AnglerFishingCellController);

public:
    enum class StateType { Normal, Preparing, Verifying };

    /// The player's cell.
    void Setup(AnglerModelPtr model, Color color, AnglerFishingController* hub, int fighterCount);
    /// A computer rival's. Without a controller no skill can make it lose its fish.
    void SetupByAi(AnglerModelPtr model, Color color, AnglerFishingController* hub, Transform* anchor,
                   AnglerAiController* controller);
    /// Another player's.
    void SetupByRival(AnglerModelPtr model, Color color, AnglerFishingController* hub, Transform* anchor,
                      int fighterCount);

    int SupporterIndex() const { return _model->SupporterIndex; }
    std::int64_t SerialNumber() const { return _model->SerialNumber; }
    /// The boat that it follows.
    Transform* GetParentTransform() const { return _anchor.Get(); }

    void SetRank(int rank);
    void PrintState(StateType type);
    void ShowSkillGauge();
    /// An empty line leaves the bubble as it is.
    void PrintComment(const std::string& text);
    void PrintComment2(const std::string& text);
    void PrintSuccess(float length, int count, float totalWeight, float totalLength, MasterData::GoldBadgeRequire type);
    /// The same with the model's totals and the round's requirement.
    void PrintSuccess();
    void ShowMagnifyingGlassObj(bool show) { magnifyingGlass->SetActive(show); }

    void Attack(const MasterData::Skill* skill);
    void SkillBuff(const MasterData::Skill* skill);
    /// False for the player's cell.
    bool Hit(int skillIndex, const std::string& beAttackScript);
    void StopSkill();
    void Stop();

    Ref<AnglerFishingSkillSlideController> skillSlide, buffSlide;

protected:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnHid() override;

private:
    using SkillType = MasterData::SkillType;

    void Adopt(AnglerModelPtr model, Color color, AnglerFishingController* hub, Transform* anchor);
    void CheckMySelf(bool isPlayer);
    void ShowPicture(bool isAvatar);
    void ShowGaugePoints(float gauge);
    void MarkMcBuffs();
    void SetActiveStrokeTipR(bool active);
    bool IsPlayer() const;
    bool IsSpeaking() const;
    void PayFor(const MasterData::Skill* skill);
    void ShowHit(const MasterData::Skill* skill, const std::string& beAttackScript);
    void EndEffect(SkillType type);
    void StopActiveSkill(SkillType type);
    void OnClickDebug();

    Ref<RawImage> thumbnail;
    Ref<Image> faceImage, rimImage;
    Ref<AtlasImage> flagImage, rankImage;
    Ref<Text> nameLabel, resultLabel, commentLabel, comment2Label;
    Ref<Animator> commentBubble, comment2Bubble;
    Ref<GameObject> playerInfo, rivalInfo, firstPlaceIcon, preparingMark, verifyingMark, magnifyingGlass, defeatEffect;
    Ref<GameObject> strokeTipL, strokeTipR, skillGauge, mcBuffMark;
    Ref<GameObject> shadowSamuraiEffect, luxuryPersonalityEffect, giantDesireEffect, masterNagEffect;
    std::vector<Ref<GameObject>> gaugePoints;
    /// The player's cell, from the screen's top left corner; the others, from their boats.
    Vector2 playerPosition{0};
    Vector2 offset{-60, 100};
    /// The width at the panel's right edge that a rival's cell never enters: the tension gauge stands there.
    float clearRight = 0;
    /// The height above a cell that its speech bubbles take; a rival's cell keeps that much free below the HUD too.
    float speechRoom = 0;
    /// How far down it stands from its boat's place to keep clear of the HUD.
    float _hudClearance = 0;

    Inject<FightingViewModel> _fightingVm;
    Inject<FishingEnvironment> _environment;
    AnglerModelPtr _model;
    Ref<AnglerFishingController> _hub;
    Ref<AnglerAiController> _aiController;
    Ref<Transform> _anchor;
    std::map<SkillType, Ref<GameObject>> _skillEffects;
    /// The timers that end the effects on show.
    std::map<SkillType, Subscription> _activeSkills;
    Subscription _mcBuffMarkTimer;
};

}  // namespace Lurewick::Fighting
