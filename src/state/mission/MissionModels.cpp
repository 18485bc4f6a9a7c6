/*
 * Moves missions towards their targets and keeps the status in step with the count. Increase adds
 * to the running count, while SetCount replaces it with the one from the server data; both turn
 * the status to Complete once the target is reached. MarkRewarded closes the mission, after which
 * Increase changes nothing. Order matters in these methods, because followers of a reactive
 * property may read the rest of the model as soon as it is set.
 */
#include "state/mission/MissionModels.h"

#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "kit/LocalizeHelper.h"
#include "online/NetworkService.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

float CountedMissionModel::GetProgressPercent() const {
    // A target of 0 or less counts as reached, which also avoids a division by zero. The result is
    // not capped: 7 of 5 gives 140.
    if (TargetValue <= 0) return 100;
    return static_cast<float>(NowProgressValue.Value()) / static_cast<float>(TargetValue) * 100;
}

bool CountedMissionModel::Increase(int value) {
    if (IsHasReward()) return false;
    const bool wasComplete = IsComplete();
    // Adding in 64 bits and capping keeps a huge count at INT32_MAX instead of overflowing.
    const int count = static_cast<int>(std::min<int64_t>(int64_t{NowProgressValue.Value()} + value, INT32_MAX));
    // The status comes first, so that whoever follows the count sees both.
    if (count >= TargetValue) Status = MissionStatus::Complete;
    NowProgressValue.Set(count);
    // True once per completion: with a target of 5, adding 3 to 4 gives 7 and true, and 1 more
    // gives 8 and false.
    return !wasComplete && IsComplete();
}

void CountedMissionModel::SetCount(int count) {
    // The old status is not looked at, so this can also take a complete or rewarded mission back
    // to Progress.
    Status = count >= TargetValue ? MissionStatus::Complete : MissionStatus::Progress;
    IsRewarded.Set(false);
    NowProgressValue.Set(count);
}

void CountedMissionModel::MarkRewarded() {
    Status = MissionStatus::HasReward;
    IsRewarded.Set(true);
}

DailyMissionModel::DailyMissionModel(const DailyMission* row)
    : CountedMissionModel(MissionStatus::None, row->ConditionValue1), Row(row) {}

void DailyMissionModel::SetHasReward() {
    NowProgressValue.Set(TargetValue);
    MarkRewarded();
}

void DailyMissionModel::SetDailyMissionData(const Common::MissionData& data) {
    data.is_reward ? SetHasReward() : SetCount(data.mission_count);
}

AchievementsModel::AchievementsModel(const Achievements* row)
    : CountedMissionModel(MissionStatus::None, row->ConditionValue1), Row(row) {}

void AchievementsModel::SetAchievementsData(const Common::MissionData& data) {
    data.is_reward ? SetHasReward() : SetCount(data.mission_count);
}

StoryMissionModel::StoryMissionModel(const StoryMission* row, int missionNumber)
    : CountedMissionModel(MissionStatus::None, row->ConditionValue1), Row(row), MissionNumber(missionNumber) {}

bool StoryMissionModel::IncreaseProgress(int value) {
    Increase(value);
    return IsComplete();
}

void StoryMissionModel::SetHasReward() {
    NowProgressValue.Set(TargetValue);
    MarkRewarded();
}

void StoryMissionModel::SetMissionData(const Common::MissionData& data) {
    data.is_reward ? SetHasReward() : SetCount(data.mission_count);
}

TutorialMissionModel::TutorialMissionModel(const TutorialMission* row)
    : CountedMissionModel(MissionStatus::Ready, row->ConditionValue1), Row(row) {}

void TutorialMissionModel::SetTutorialData(const Common::MissionData& data) {
    data.is_reward ? SetStatusToHasReward() : SetCount(data.mission_count);
}

AccidentalMissionModel::AccidentalMissionModel() : CountedMissionModel(MissionStatus::None, 0) {}

void AccidentalMissionModel::SetMission(const Common::AccidentalMissionData& data) { Take(data, MissionStatus::Ready); }

void AccidentalMissionModel::SetMissionFromServer(const Common::AccidentalMissionData& data) {
    Take(data, data.is_progress ? MissionStatus::Progress : MissionStatus::Ready);
}

void AccidentalMissionModel::Take(const Common::AccidentalMissionData& data, MissionStatus status) {
    Row = AccidentalMission::Manager.GetItemByIndex(data.mission_index);
    if (!RemainTimeSpanSubject) RemainTimeSpanSubject = std::make_shared<Subject<TimeSpan>>();
    _expireDate = data.expire_date;
    TargetValue = Row->ConditionValue1;
    Status = status;
    // Row, target and status must belong to the new offer before Increase runs, as it compares
    // with the target and may raise the status: an offer that arrives with 5 of 5 ends up
    // Complete.
    NowProgressValue.Set(0);
    Increase(data.mission_count);
}

void AccidentalMissionModel::SetStatusToProgress() {
    Status = MissionStatus::Progress;
    EndCountdown();
}

void AccidentalMissionModel::Reset() {
    EndCountdown();
    Row = nullptr;
    _expireDate = NetworkService::Now();
    Status = MissionStatus::None;
    NowProgressValue.Set(0);
}

void AccidentalMissionModel::EndCountdown() {
    RemainTimeDisposable.Dispose();
    // The field is already null when Complete runs, so a follower that looks at the slot at that
    // moment finds no countdown.
    if (const auto subject = std::exchange(RemainTimeSpanSubject, nullptr)) subject->Complete();
}

bool AccidentalMissionModel::IsExpired() const {
    // A remainder of exactly zero has not expired yet.
    return IsReady() && _expireDate != DefaultDateTime() && GetTotalRemainSecond() < TimeSpan::Zero();
}

TimeSpan AccidentalMissionModel::GetTotalRemainSecond() const { return _expireDate - NetworkService::Now(); }

void StoryMissionModelGroup::ChangeNextMission() {
    const StoryMissionModelPtr open = Lists::Find(Models, std::not_fn(&StoryMissionModel::IsHasReward));
    // The group must hold at least one mission, since back() needs an element.
    CurrentModel = open ? open : Models.back();
}

std::string StoryMissionModelGroup::GetGroupProgressRatioString() const {
    const auto position = std::ranges::find(Models, CurrentModel) - Models.begin() + 1;
    return Format("# {0} ({1}/{2})", LocalizeHelper::FromName(CurrentModel->Row->NpcNameTerm), position, Models.size());
}

}  // namespace Lurewick
