/*
 * Keeps a marker on the hooked fish and redraws it as the state of the fight changes. OnPush
 * registers the controller with the fight's view model and subscribes to distance, status, hit
 * points, the strike and three skills until the pop, while a timer moves the marker each frame.
 * The strike and the distance warning both write the scale of the distance part, and a distance
 * update leaves it alone during a strike. With the triple hit, data also flows back: delayed calls
 * work out damage and deal it to the fish.
 */
#include "fighting/controls/FishIndicatorController.h"

#include "BaseFrame/UI/Images.h"
#include "engine/render/Camera.h"
#include "fighting/controls/ControlKit.h"
#include "fighting/scene/FightingFishController.h"
#include "fighting/scene/FishingEnvironment.h"

namespace Lurewick::Fighting {
namespace {

constexpr Color DistanceBgColorNormal = Color::Hex(0x1E1E3C);
constexpr Color DistanceBgColorWarning = Color::Hex(0xFF8000);
// The distance is foam on the dark ground and ink on the orange, where foam cannot be read.
constexpr Color DistanceTextColorNormal = Color::Hex(0xF4FAFF), DistanceTextColorWarning = Color::Hex(0x0B2238);
// On a line of 100 m the warning starts above 90 m.
constexpr float WarningShare = 0.9f;
constexpr float WarningScale = 1.2f, StrikeScale = 1.5f;
constexpr int CommentCount = 3;
// Seconds from the start of the skill, not gaps between blows.
constexpr std::array TripleHitDelays{0.05f, 0.1f, 0.25f};
constexpr int TripleHitJitter = 10;

}  // namespace

DESCRIBE(FishIndicatorController, SubViewController) {
    BIND(stateObjAnimation, stateAnimator, miniRodDragAnimation, rodDragDamageCommentAtlasImage, offset);
    BIND(currentObj, currentDistanceBg, currentDistanceLabel, maxDistanceLabel, healthPointFillImage);
    BIND(skillEffectWave, skillEffectVortex, skillEffectTripleHit);
}

void FishIndicatorController::OnCreate() {
    SubViewController::OnCreate();
    isShowOnPushed = false;
}

void FishIndicatorController::OnPush(Parameters parameters) {
    SubViewController::OnPush(parameters);
    _fightingVm->fishIndicatorController = this;
    maxDistanceLabel->SetText(Format("/{0:N0}m", _fightingVm->LineLength));
    // A true left over from an earlier push would make ShowDistance return early and skip the
    // warning's colours and scale.
    _isWarningDistance = false;
    SetFishMoveNoti(Vector3(0));
    rodDragDamageCommentAtlasImage->SetActive(false);

    const Owner pushed = UntilPopped();
    FishSystem& fish = _fightingVm->Fish;
    fish.Distance.Subscribe(pushed, [this](float distance) { ShowDistance(distance); });
    fish.Status.Subscribe(pushed, [this](FishStatus status) { OnSubscribeFishStatus(status); });
    fish.Hp.Subscribe(pushed, [this](int hp) { FillHpGauge(hp); });
    _fightingVm->Strike.IsStrikeDamage.Subscribe(pushed,
                                                 [this](bool on) { ScaleDistanceMarker(on ? StrikeScale : 1); });

    ActiveSkillSystem& skills = _fightingVm->ActiveSkillData;
    ShowWhile(skills.SkillWave, pushed, skillEffectWave);
    ShowWhile(skills.SkillVorTex, pushed, skillEffectVortex);
    skills.SkillTripleHit.Subscribe(pushed, [this](bool active) { SetSkillTripleHit(active); });

    // After the camera has moved.
    Timer::EachFrame(pushed, [this] { FollowFish(); }, FramePhase::AfterLate);
    // Puts the marker in place now, without waiting for the timer's first turn.
    FollowFish();
}

void FishIndicatorController::OnShow() {
    SubViewController::OnShow();
    HideSkillEffects();
}

void FishIndicatorController::OnHid() {
    SubViewController::OnHid();
    HideSkillEffects();
    // Resets only the animators; the fish's own status is not touched.
    OnSubscribeFishStatus(FishStatus::Normal);
}

void FishIndicatorController::HideSkillEffects() {
    for (const auto& effect : {skillEffectWave, skillEffectVortex, skillEffectTripleHit}) effect->SetActive(false);
}

// The fish controller must exist: FollowFish checks that first, and so must any other caller. The
// depth that the camera returns as the third coordinate is replaced by 0.
Vector3 FishIndicatorController::FishScreenPoint() {
    const Vector3 fish = Resolve<FightingViewModel>().FishController->GetTransform()->Position();
    return {Vector2(Resolve<FishingEnvironment>().TargetCamera->WorldToScreenPoint(fish)), 0};
}

void FishIndicatorController::FollowFish() {
    if (_fightingVm->FishController) GetTransform()->SetPosition(FishScreenPoint() + Vector3(offset, 0));
}

void FishIndicatorController::ShowDistance(float distance) {
    currentDistanceLabel->SetText(Format("{0:F1}m", distance));
    const bool warning = distance > _fightingVm->LineLength * WarningShare;
    // Returns only while the warning goes on. With a 100 m line, 92 m after 85 m sets the orange
    // look, 95 m changes just the text, and 88 m brings the normal look back.
    if (std::exchange(_isWarningDistance, warning) && warning) return;
    currentDistanceBg->SetColor(warning ? DistanceBgColorWarning : DistanceBgColorNormal);
    currentDistanceLabel->SetColor(warning ? DistanceTextColorWarning : DistanceTextColorNormal);
    if (!_fightingVm->Strike.IsStrikeDamage.Value()) ScaleDistanceMarker(warning ? WarningScale : 1);
}

void FishIndicatorController::ScaleDistanceMarker(float scale) { currentObj->SetLocalScale({scale, scale, 1}); }

void FishIndicatorController::FillHpGauge(int value) {
    healthPointFillImage->SetFillAmount(_fightingVm->Fish.GetNormalizedHp());
    if (value > 0) return;
    // The hint is taken away here directly, because SetFishMoveNoti does nothing once the fish is
    // exhausted.
    miniRodDragAnimation->SetActive(false);
    miniRodDragDirect = Vector3(0);
}

void FishIndicatorController::SetFishMoveNoti(Vector3 direct) {
    if (_fightingVm->Fish.IsExhausted()) return;
    // The clip starts only when the direction differs from the last one, so repeated calls with
    // the same vector do not restart it. A run with x above 0 plays "MoveLeft", and one with x at
    // 0 hides the hint.
    const bool isNew = std::exchange(miniRodDragDirect, direct) != direct;
    miniRodDragAnimation->SetActive(direct.x != 0);
    if (isNew && direct.x != 0) miniRodDragAnimation->Play(direct.x > 0 ? "MoveLeft" : "MoveRight");
}

void FishIndicatorController::SetActiveRodDragDamageComment() {
    // The number is 0, 1 or 2, written with two digits and followed by the language code, as in
    // "ImgText_RodDrag02_" and the code.
    rodDragDamageCommentAtlasImage->SetSpriteName(
        Format("ImgText_RodDrag{0:00}_{1}", Random::Range(0, CommentCount), LocalizeHelper::GetLanguageCode()));
    Replay(rodDragDamageCommentAtlasImage);
}

void FishIndicatorController::OnSubscribeFishStatus(FishStatus status) {
    stateAnimator->SetInteger("type", ToInt(status));
    stateObjAnimation->Play("Changed");
}

void FishIndicatorController::SetSkillTripleHit(bool active) {
    skillEffectTripleHit->SetActive(active);
    if (!active) return;
    // The blows are tied to the pop and not to `active`: switching the skill off hides the effect,
    // but blows already scheduled still land.
    for (const float delay : TripleHitDelays) Timer::After(delay, UntilPopped(), [this] { SetSkillTripleHitDamage(); });
}

void FishIndicatorController::SetSkillTripleHitDamage() {
    // Each blow reads the rate and rolls its jitter anew when it lands. A rate of 0.5 and an
    // attack of 101 give 50 after truncation, and the jitter moves that to between 40 and 59.
    const float rate = _fightingVm->ActiveSkillData.SkillValueOnlyTripleHitDamageRatePerOne;
    const int damage =
        TruncateToInt(rate * _fightingVm->RodValueAttack) + Random::Range(-TripleHitJitter, TripleHitJitter);
    // A weak rod can fall below zero: 4 with a jitter of -10 makes -6, which is dealt as 0.
    _fightingVm->Fish.DealDamage(std::max(damage, 0), DamageType::Skill_TripleHit);
}

}  // namespace Lurewick::Fighting
