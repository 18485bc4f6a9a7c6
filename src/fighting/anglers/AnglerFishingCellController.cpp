/*
 * Shows one angler of a round as a small tag with picture, rank, skill gauge, speech bubbles and
 * skill effects. One of three setups adopts a model and resets the cell, then fits it to the
 * player, a computer rival or another user. After that the controllers push states, comments and
 * hits into it, while the gauge follows the model by subscription. A cell with an anchor is moved
 * after it in each late update and kept clear of the HUD; the player's has none and stays put.
 * Skill effects run on timers here, and the end of one can send a rival into failure.
 */
#include "fighting/anglers/AnglerFishingCellController.h"

#include "BaseFrame/UI/Images.h"
#include "engine/render/Camera.h"
#include "engine/ui/KeepClear.h"
#include "fighting/anglers/AnglerControllers.h"
#include "fighting/anglers/AnglerFishingController.h"
#include "fighting/controls/ControlKit.h"
#include "fighting/controls/SkillButtonGroupController.h"
#include "fighting/scene/FishingEnvironment.h"
#include "kit/FishUnitTool.h"
#include "state/avatar/AvatarThumbnailGenerator.h"

namespace Lurewick::Fighting {
namespace {

using MasterData::GoldBadgeRequire;
using MasterData::Skill;
using enum GoldBadgeRequire;

constexpr float McBuffMarkSeconds = 3;
// The zones of the fight's HUD that the others' cells keep off.
constexpr std::string_view HudZones = "hud";
// How quickly, in shares a second, a cell closes on the place where it keeps clear of the HUD.
constexpr float ClearanceRate = 10;
// How far the rank badge and the flag stand out to the left of the cell, which the screen's edge must not cut.
constexpr float LeftOverhang = 14;

void Speak(Animator& bubble, Text& label, const std::string& text) {
    label.SetText(text);
    bubble.Play("Speak", 0);
}

}  // namespace

std::string GoalValueText(float value, GoldBadgeRequire type, bool isResult) {
    // Before the result a zero means that nothing was caught yet and shows as "--" with the unit.
    // In the result the same zero is printed as a real value. Counts show their number in both
    // cases.
    const bool isShown = isResult || value > 0;
    switch (type) {
        case GoalFishCounts: return Format(LocalizeHelper::FromUI("SUI000038"), static_cast<int>(value));
        case GoalFishLength:
        case GoalFishSumlength:
            return isShown ? FishUnitTool::ToFishLengthString(value) : "--" + FishUnitTool::ToFishLengthUnit();
        case GoalFishSumweight:
        case GetStar3: return isShown ? FishUnitTool::ToWeightString(value) : "--" + FishUnitTool::ToWeightUnit();
        default: return {};
    }
}

DESCRIBE(AnglerFishingSkillSlideController, Component) { BIND(headImage); }

void AnglerFishingSkillSlideController::Init(const Skill* skill) {
    Stop();
    if (skill) ResourcesLoadHelper::LoadSkillIconAsync(skill->IconName, headImage);
}

void AnglerFishingSkillSlideController::Play() { Replay(Ref(this)); }

DESCRIBE(AnglerFishingTargetFishController, Component) {
    BIND(badgeIcon, trophyIcon, fishThumbnail, explainLabel, fishNameLabel);
}

void AnglerFishingTargetFishController::Setup(const std::string& explain, int fishIndex, FightingMode fightingMode) {
    const MasterData::Fish* fish = MasterData::Fish::Manager.GetItemByIndex(fishIndex);
    ChangeExplainText(explain);
    fishNameLabel->SetText(LocalizeHelper::FromName(fish->NameTerm));
    ResourcesLoadHelper::LoadFishIconAsync(fish->IconName, fishThumbnail);
    // Broadcast and tutorial rounds show the badge, matches and tournaments the trophy, and any
    // other mode neither.
    badgeIcon->SetActive(fightingMode == FightingMode::Broadcast || fightingMode == FightingMode::Tutorial);
    trophyIcon->SetActive(fightingMode == FightingMode::Match || fightingMode == FightingMode::Tournament);
}

void AnglerFishingTargetFishController::ChangeExplainText(const std::string& text) { explainLabel->SetText(text); }

DESCRIBE(AnglerFishingCellController, SubViewController) {
    BIND(thumbnail, faceImage, rimImage, flagImage, rankImage, nameLabel, resultLabel, commentLabel, comment2Label);
    BIND(commentBubble, comment2Bubble, playerInfo, rivalInfo, firstPlaceIcon, preparingMark, verifyingMark);
    BIND(magnifyingGlass, defeatEffect, strokeTipL, strokeTipR, skillGauge, gaugePoints, mcBuffMark);
    BIND(shadowSamuraiEffect, luxuryPersonalityEffect, giantDesireEffect, masterNagEffect, skillSlide, buffSlide);
    BIND(playerPosition, offset, clearRight, speechRoom);
    HANDLERS(OnClickDebug);
}

void AnglerFishingCellController::OnCreate() {
    SubViewController::OnCreate();
    // EndEffect looks types up with at(), which throws for one that is not listed here. ShowHit
    // therefore asks whether the map contains the type first.
    _skillEffects = {{SkillType::ShadowSamurai, shadowSamuraiEffect},
                     {SkillType::LuxuryPersonality, luxuryPersonalityEffect},
                     {SkillType::GiantDesire, giantDesireEffect},
                     {SkillType::MasterNag, masterNagEffect}};
}

void AnglerFishingCellController::Setup(AnglerModelPtr model, Color color, AnglerFishingController* hub,
                                        int fighterCount) {
    Adopt(std::move(model), color, hub, nullptr);
    SetRank(fighterCount);
    CheckMySelf(true);
    // Adopt has anchored the cell to the bottom left for following a boat. The player's cell hangs
    // from the top left instead, so this must come after it.
    rectangle->SetAnchors({0, 1}, {0, 1});
    rectangle->SetAnchoredPosition(playerPosition);
    rectangle->SetAsLastSibling();
}

void AnglerFishingCellController::SetupByAi(AnglerModelPtr model, Color color, AnglerFishingController* hub,
                                            Transform* anchor, AnglerAiController* controller) {
    Adopt(std::move(model), color, hub, anchor);
    // Adopt clears this pointer, so it can only be set afterwards. Cells of the other two setups
    // keep it null and never drive a state machine.
    _aiController = controller;
    SetRank(FightingAnalytics::LastPlace);
    CheckMySelf(false);
}

void AnglerFishingCellController::SetupByRival(AnglerModelPtr model, Color color, AnglerFishingController* hub,
                                               Transform* anchor, int fighterCount) {
    Adopt(std::move(model), color, hub, anchor);
    SetRank(fighterCount);
    CheckMySelf(false);
    // Follows after CheckMySelf, which hides the glass and would undo what the watched value
    // shows.
    ShowWhile(_model->isGoalFishForMatchRival, UntilPopped(), magnifyingGlass);
}

void AnglerFishingCellController::Adopt(AnglerModelPtr model, Color color, AnglerFishingController* hub,
                                        Transform* anchor) {
    _model = std::move(model);
    _hub = hub;
    _anchor = anchor;
    _aiController = nullptr;
    // A reused cell starts without the shift that its last angler needed.
    _hudClearance = 0;
    // OnLateUpdate measures positions from the panel's lower left corner, and these anchors make
    // them count from there.
    rectangle->SetAnchors({0, 0}, {0, 0});
    nameLabel->SetText(_model->Name);
    flagImage->SetSpriteName(_model->CountryCode);
    rimImage->SetColor(color);
    PrintState(StateType::Normal);
    StopSkill();
    defeatEffect->SetActive(false);
    // Only the player's cell has no anchor, so its two slides get no skill icon.
    skillSlide->Init(anchor ? _model->Skill : nullptr);
    buffSlide->Init(anchor ? _model->Skill : nullptr);
    _model->SkillGauge.Subscribe(UntilPopped(), [this](float gauge) { ShowGaugePoints(gauge); });
}

void AnglerFishingCellController::CheckMySelf(bool isPlayer) {
    const FightingMode mode = _fightingVm->Mode;
    // In a match or a mode where skills are buffs, the others are real users with a name and an
    // avatar picture. Rivals elsewhere show an NPC icon and no name.
    const bool isOtherUser = !isPlayer && (mode == FightingMode::Match || McSkillsAreBuffs(mode));
    playerInfo->SetActive(isPlayer);
    rivalInfo->SetActive(!isPlayer);
    nameLabel->SetActive(isOtherUser);
    mcBuffMark->SetActive(false);
    ShowMagnifyingGlassObj(false);
    SetActiveStrokeTipR(true);
    resultLabel->SetText(GoalValueText(0, _hub->AnglerFishingSystem.GoldBadgeRequire));
    ShowPicture(isPlayer || isOtherUser);
    if (isOtherUser && mode == FightingMode::Cooperation) MarkMcBuffs();
}

void AnglerFishingCellController::ShowPicture(bool isAvatar) {
    faceImage->SetActive(!isAvatar);
    if (!isAvatar) ResourcesLoadHelper::LoadNpcIconAsync(_model->IconName, faceImage);

    TexturePtr picture;
    // A stored thumbnail is preferred, and one is made from the avatar only when there is none.
    // With neither, the picture stays null and the thumbnail is hidden.
    if (isAvatar && AvatarThumbnailGenerator::IsExistsThumbnail(SerialNumber())) {
        picture = AvatarThumbnailGenerator::LoadThumbnail(SerialNumber());
    } else if (isAvatar && _model->Avatar()) {
        picture = AvatarThumbnailGenerator::LoadThumbnail(SerialNumber(), *_model->Avatar());
    }
    thumbnail->SetActive(picture != nullptr);
    thumbnail->SetTexture(picture);
}

void AnglerFishingCellController::MarkMcBuffs() {
    _fightingVm->ActiveSkillData.IsCalledMcBuffSkill.Subscribe(UntilPopped(), [this](bool isCalled) {
        if (!isCalled) return;
        // The flag serves as a signal, so it is lowered for the next buff to raise it again. The
        // test above ignores the change to false.
        _fightingVm->ActiveSkillData.IsCalledMcBuffSkill.Set(false);
        mcBuffMark->SetActive(true);
        // A second buff restarts the full time: with buffs at 0 and 2 seconds the mark goes out at
        // 5, not at 3.
        _mcBuffMarkTimer.Dispose();
        _mcBuffMarkTimer = Timer::After(McBuffMarkSeconds, UntilPopped(), [this] { mcBuffMark->SetActive(false); });
    });
}

void AnglerFishingCellController::OnLateUpdate() {
    if (!_anchor || !Activated || !_environment->TargetCamera) return;
    const Vector3 boat = _environment->TargetCamera->WorldToScreenPoint(_anchor->Position());
    const RectTransform* panel = rectangle->ParentRect();
    Vector2 position = panel->ScreenToLocal(Vector2(boat)) - panel->LocalRect().Min() + offset;
    const float rightmost = panel->Width() - clearRight - rectangle->Width();
    // The right tip shows while the boat's side has room for the overhang, otherwise the left one.
    // Past the right limit the tips stay as they were.
    if (position.x <= rightmost) SetActiveStrokeTipR(position.x >= LeftOverhang);
    // The left limit is applied last, so it wins on a panel so narrow that the right limit falls
    // below it.
    position.x = std::max(LeftOverhang, std::min(position.x, rightmost));
    // Places the cell without any clearance first, because ScreenRect is measured next and must
    // not contain the shift of the last frame.
    rectangle->SetAnchoredPosition(position);

    // Below the HUD's cards, the clock and the player's own cell rather than over or under them, with room for a
    // bubble while it speaks. It glides there, as a boat would, but never so slowly that a swing of the camera takes
    // the tag itself under the HUD.
    const auto clearance = [&](Rect box) {
        const Vector2 clear = KeepClear::Move(box, HudZones, KeepClear::Way::Down, 0, GetGameObject());
        // Subtracting the converted origin turns a shift in screen units into one in the panel's
        // units; converting it alone would add the panel's own place.
        return (panel->ScreenToLocal(clear) - panel->ScreenToLocal({0, 0})).y;
    };
    Rect box = rectangle->ScreenRect();
    // The shift that the bare tag needs, taken before the box grows by the bubble's room.
    const float least = clearance(box);
    if (IsSpeaking()) box.height += speechRoom;
    // Shifts down are negative, so the smaller value is the larger move.
    const float target = std::min(clearance(box), least);
    // With a target of -50, a least of -20 and a frame of 0.016 seconds, the glide goes from 0 to
    // -8, and the limit below then makes it -20. Capping the share at 1 keeps a frame longer than
    // a tenth of a second from overshooting.
    _hudClearance += (target - _hudClearance) * std::min(1.f, Time::Delta() * ClearanceRate);
    // A glide by shares only creeps nearer to its target, so the last half unit is taken in one
    // step.
    if (std::abs(target - _hudClearance) < 0.5f) _hudClearance = target;
    _hudClearance = std::min(_hudClearance, least);
    rectangle->SetAnchoredPosition(position + Vector2(0, _hudClearance));
}

bool AnglerFishingCellController::IsSpeaking() const {
    const auto speaks = [](const Animator& bubble) {
        // The animator can still report the state after its clip has played through, so the time
        // is tested as well.
        return bubble.CurrentState() == "Speak" && bubble.NormalizedTime() < 1;
    };
    return speaks(*commentBubble) || speaks(*comment2Bubble);
}

void AnglerFishingCellController::SetActiveStrokeTipR(bool active) {
    strokeTipR->SetActive(active);
    strokeTipL->SetActive(!active);
}

void AnglerFishingCellController::SetRank(int rank) {
    firstPlaceIcon->SetActive(rank == 1);
    rankImage->SetSpriteName(Format("Icon_Info_R{0}", rank), true);
}

void AnglerFishingCellController::ShowGaugePoints(float gauge) {
    // Only whole steps light a point: if a step were 20, a gauge of 59 would light two. The clamp
    // keeps the gauge within its range first.
    const int points =
        static_cast<int>(std::clamp<float>(gauge, 0, SkillSystem::MAX_SKILL_VALUE)) / SkillSystem::GAUGE_STEP_VALUE;
    for (int i = 0; i < std::ssize(gaugePoints); ++i) gaugePoints[i]->SetActive(i < points);
}

void AnglerFishingCellController::PrintState(StateType type) {
    // Each state hides the gauge, including Normal. ShowSkillGauge relies on this order and
    // switches it on after its call.
    skillGauge->SetActive(false);
    preparingMark->SetActive(type == StateType::Preparing);
    verifyingMark->SetActive(type == StateType::Verifying);
}

void AnglerFishingCellController::ShowSkillGauge() {
    PrintState(StateType::Normal);
    skillGauge->SetActive(true);
}

void AnglerFishingCellController::PrintComment(const std::string& text) {
    if (text.empty()) return;
    Speak(*commentBubble, *commentLabel, text);
    // Speaking clears the defeat effect, but an empty text returns above and leaves it as it was.
    defeatEffect->SetActive(false);
}

void AnglerFishingCellController::PrintComment2(const std::string& text) {
    if (text.empty()) return;
    // The two share a place.
    commentBubble->Play("Silent");
    Speak(*comment2Bubble, *comment2Label, text);
}

void AnglerFishingCellController::PrintSuccess(float length, int count, float totalWeight, float totalLength,
                                               GoldBadgeRequire type) {
    // Any type not named here falls through to the total weight, so GetStar3 is shown as a weight
    // too.
    const float value = type == GoalFishLength      ? length
                        : type == GoalFishCounts    ? count
                        : type == GoalFishSumlength ? totalLength
                                                    : totalWeight;
    resultLabel->SetText(GoalValueText(value, type, true));
}

void AnglerFishingCellController::PrintSuccess() {
    PrintSuccess(_model->GoalFishMaxLength, _model->GoalFishCount, _model->GoalFishTotalWeight,
                 _model->GoalFishTotalLength, _hub->AnglerFishingSystem.GoldBadgeRequire);
}

void AnglerFishingCellController::PayFor(const Skill* skill) {
    _hub->PlaySkillSound(skill->SkillType);
    _model->SpendSkillPoints(skill->NeedCost);
}

void AnglerFishingCellController::Attack(const Skill* skill) {
    skillSlide->Play();
    PayFor(skill);
    _hub->UseSkillByRival(SerialNumber(), _model->SupporterType, skill);
}

void AnglerFishingCellController::SkillBuff(const Skill* skill) {
    buffSlide->Play();
    PayFor(skill);
    _hub->UseSkillBuffByRival(SerialNumber(), _model->SupporterLevel, _model->SupporterType, skill);
}

bool AnglerFishingCellController::IsPlayer() const {
    // A cell that has not adopted a model counts as not the player, so OnHid can ask before any
    // setup.
    return _model && SerialNumber() == _hub->AnglerFishingSystem.AnglerSerialNumberPlayer;
}

bool AnglerFishingCellController::Hit(int skillIndex, const std::string& beAttackScript) {
    // The player's fight is read from the hub and everyone else's from the model.
    const bool isFighting = IsPlayer() ? _hub->FightState().Value() == FightingState::Play
                                       : _model->CurrentState.Value() == AnglerState::Fighting;
    if (isFighting) ShowHit(Skill::Manager.GetItemByIndex(skillIndex), beAttackScript);
    // Tells who was hit, not whether anything was shown: a rival between fights still gives true.
    return !IsPlayer();
}

void AnglerFishingCellController::ShowHit(const Skill* skill, const std::string& beAttackScript) {
    // The comment has to come first, because speaking switches off the defeat effect that the next
    // line plays.
    PrintComment(beAttackScript);
    Replay(defeatEffect);
    const SkillType type = skill->SkillType;
    if (!_skillEffects.contains(type)) return;

    _skillEffects[type]->SetActive(true);
    // This skill also drains the gauge of the angler it hits, by its Value.
    if (type == SkillType::GiantDesire) _model->SpendSkillPoints(skill->Value);
    // An effect without a duration gets no timer and stays on until EndEffect is called for it in
    // some other way.
    if (skill->Duration <= 0) return;
    // A repeated hit replaces the timer: with a duration of 5 seconds, hits at 0 and 3 end the
    // effect at 8.
    _activeSkills[type].Dispose();
    _activeSkills[type] = Timer::After(skill->Duration, UntilPopped(), [this, type] { StopActiveSkill(type); });
}

void AnglerFishingCellController::EndEffect(SkillType type) {
    // Clears the effect without touching the angler's state, so tidying up cannot fail a fight.
    // Only the timer's way through StopActiveSkill does that.
    _activeSkills[type].Dispose();
    _skillEffects.at(type)->SetActive(false);
}

void AnglerFishingCellController::StopActiveSkill(SkillType type) {
    EndEffect(type);
    // Here a rival whom the player's skill has doomed really loses its fish. Its cycle refuses the
    // change if the round has stopped meanwhile.
    if (_model->IsFailureFromSkill && _aiController) _aiController->ChangeState(AnglerState::Failure);
}

void AnglerFishingCellController::StopSkill() {
    for (const auto& [type, effect] : _skillEffects) EndEffect(type);
    commentBubble->Play("Silent");
    comment2Bubble->Play("Silent");
}

void AnglerFishingCellController::Stop() {
    StopAllRoutines();
    StopSkill();
}

void AnglerFishingCellController::OnHid() {
    SubViewController::OnHid();
    if (IsPlayer()) {
        Stop();
    } else {
        // The other cells keep their routines, bubbles and remaining effects while hidden; just
        // this one effect is ended.
        EndEffect(SkillType::GiantDesire);
    }
}

void AnglerFishingCellController::OnClickDebug() {
    if (!_model->Skill) return;
    // Uses the skill at once, without the roll and the test of the gauge that the angler's own
    // check makes.
    McSkillsAreBuffs(_fightingVm->Mode) ? SkillBuff(_model->Skill) : Attack(_model->Skill);
}

}  // namespace Lurewick::Fighting
