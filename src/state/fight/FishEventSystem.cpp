/*
 * Runs the fish's counterattacks from a score. Each second, and whenever damage adds up to a
 * quarter of the HP, AddScore raises it; the new score may then fall back to zero or match a table
 * row, from which a group and then an event are drawn. The event sets the public effect fields and
 * makes the fish angry until its duration timer restores the neutral values. While it runs, the
 * score stands still. Reinit needs a bitten fish and the player's account.
 */
#include "state/fight/FishEventSystem.h"

#include "BaseFrame/Utility/Util.h"
#include "MasterData/AccountTables.h"
#include "MasterData/Constants.h"
#include "MasterData/EventTables.h"
#include "MasterData/FishTables.h"
#include "state/fight/FightingViewModel.h"

namespace Lurewick::Fighting {
namespace {

using MasterData::EventGroup;
using MasterData::EventGroupType;
using MasterData::EventScore;
using MasterData::EventType;
using namespace MasterData::Constants;

constexpr int RateUnit = 10000;
constexpr float LeastHpForEvents = 0.05f;
constexpr float EndBuffSeconds = 1;

// Each position gets its own draw and the first hit wins. Rates of 3000 and 5000 thus give 30
// percent, then half of the remaining 70, and 35 percent for nothing.
std::optional<EventGroupType> ChoiceEventScore(const EventScore& row) {
    for (std::size_t position = 0; position < row.Rate.size(); ++position) {
        if (Random::Range(0, RateUnit) < row.Rate[position]) return row.Group.at(position);
    }
    return std::nullopt;
}

// One draw is held against the running sum of the group's rates. With 4000 and 3000, a draw of
// 5000 takes the second event and one of 8000 takes none. Rows of other groups do not add to the
// sum, because the group is compared first.
const EventGroup* ChooseInGroup(EventGroupType group) {
    const int draw = Random::Range(0, RateUnit);
    int sum = 0;
    for (const EventGroup* event : EventGroup::Manager) {
        if (event->Group == group && draw < (sum += event->Rate)) return event;
    }
    return nullptr;
}

}  // namespace

void FishEventSystem::Reinit() {
    IsTensionTieUpEndBuff = false;
    ResetEventValue();
    _fishEventScore = 0;
    // Moves the thresholds by at most one point: a fish of level 12 against a player of level 9
    // gives 1, so a row with base score 10 matches at 11.
    _fishEventCorrectionValue = Clamp(_vm.BittenFish().FishLevel - _vm.PlayerAccount->Level, -1, 1);
    _fishDamageForEventScore = 0;
    IsActive = false;
}

void FishEventSystem::StartFishEventScoreFromTime() {
    // Must precede the timer, whose first tick comes at once and would be refused by CanScore.
    IsActive = true;
    RestartRepeating(_scoreTimer, 1, [this] { AddScore(1); });
}

// The damage total grows even while CanScore refuses points; a quarter completed then adds
// nothing.
void FishEventSystem::AddScoreFromDamage(int damage) {
    if (ReachesQuarter(_fishDamageForEventScore, damage)) AddScore(1);
}

bool FishEventSystem::CanScore() const {
    const ActiveSkillSystem& skills = _vm.ActiveSkillData;
    return IsActive && !Suppressed && !_isFishEvent && !skills.HasAnyActiveMcSkillFromAi() &&
           !skills.HasAnyActiveProSkill() && !_vm.Strike.Active.Value() &&
           _vm.Fish.GetNormalizedHp() >= LeastHpForEvents;
}

// These are exact matches, which rely on the score rising one point at a time.
bool FishEventSystem::ScoreResets() const {
    switch (_fishEventScore) {
        case INITIALIZED_EVENT_SCORE_1:
        case INITIALIZED_EVENT_SCORE_2:
        case INITIALIZED_EVENT_SCORE_3: return Util::RandomPercentage(50);
        default: return _fishEventScore == EVENT_RESET_BASE_SCORE;
    }
}

void FishEventSystem::AddScore(int newValue) {
    if (!CanScore()) return;
    _fishEventScore += newValue;
    // Checked before the draw, so a score that resets starts no event.
    if (ScoreResets()) return ResetEventScore();
    // CheckFishEvent stands first because it starts the event. The other two conditions only
    // decide whether the fish also leaps.
    if (CheckFishEvent() && _vm.BittenFish().Fish->FishJumpCheck && !_vm.ActiveSkillData.SkillVorTex.Value()) {
        JumpRequested.Emit();
    }
}

const EventGroup* FishEventSystem::DrawEvent() const {
    for (const EventScore* row : EventScore::Manager) {
        if (row->BaseScore + _fishEventCorrectionValue != _fishEventScore) continue;
        const auto group = ChoiceEventScore(*row);
        // The first row that matches settles it: if its draw yields no group, later rows are not
        // tried.
        return group ? ChooseInGroup(*group) : nullptr;
    }
    return nullptr;
}

bool FishEventSystem::CheckFishEvent() {
    const EventGroup* event = DrawEvent();
    if (!event) return false;
    const auto value = MasterData::TableExtension::GetValueByFishType(event, _vm.BittenFish().Fish->Type);
    // Without a value for this fish type nothing has been applied yet, and the score stays as it
    // is.
    if (!value) return false;

    Apply(*event, *value);
    float duration = Random::Range(event->DurationMin, event->DurationMax);
    // A tie-up is just a flag, so its value stretches the time instead: 3 seconds at 1.5 last 4.5.
    if (event->Type == EventType::TensionTieup) duration *= *value;
    RestartOnce(_durationTimer, duration, [this] {
        _vm.Fish.EndStatus(FishStatus::Angry);
        ResetEventValue();
    });
    _isFishEvent = true;
    _vm.Fish.SetStatus(FishStatus::Angry);
    return true;
}

void FishEventSystem::Apply(const EventGroup& event, float value) {
    switch (event.Type) {
        case EventType::None: break;
        case EventType::Strength: FishStrength = value; break;
        case EventType::TensionDown: TensionDown = value; break;
        case EventType::TensionUp: TensionUp = value; break;
        case EventType::Distance: DistanceUp = value; break;
        case EventType::RestoreHp: _vm.Fish.RestoreHp(TruncateToInt(value * _vm.Fish.HpMax)); break;
        case EventType::TensionTieup:
            TensionTieUp = true;
            RestartShake(_shakeTimer, IsTensionTieUpShake);
            break;
    }
}

void FishEventSystem::ResetEventValue() {
    // Has to be read before the flag is cleared below, as only a tie-up leaves an after-effect.
    if (TensionTieUp) {
        _shakeTimer.Dispose();
        if (IsReelPress) {
            IsTensionTieUpEndBuff = true;
            RestartOnce(_endBuffTimer, EndBuffSeconds, [this] { IsTensionTieUpEndBuff = false; });
        }
    }
    TensionTieUp = false;
    _isFishEvent = false;
    FishStrength = 1;
    TensionUp = 0;
    TensionDown = 0;
    DistanceUp = 0;
}

void FishEventSystem::StopFishEvent() {
    // Comes first because it may itself start the after-effect and its timer, which the next two
    // lines then end.
    ResetEventValue();
    DisposeActiveFishEvent();
    IsTensionTieUpEndBuff = false;
}

void FishEventSystem::DisposeActiveFishEvent() {
    _durationTimer.Dispose();
    _shakeTimer.Dispose();
    _endBuffTimer.Dispose();
}

void FishEventSystem::DisposeAll() {
    _scoreTimer.Dispose();
    DisposeActiveFishEvent();
}

}  // namespace Lurewick::Fighting
