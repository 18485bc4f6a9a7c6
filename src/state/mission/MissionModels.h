#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MasterData/MissionTables.h"
#include "engine/reactive/ReactiveProperty.h"
#include "net/packet/records/Common.h"
#include "state/Model.h"

namespace Lurewick {

/// Also the order of the mission page's tabs.
NAMED_ENUM(MissionCategory, Daily, Story, Accidental, Tutorial, Achievements, SeasonPass);
/// Ready is offered, Progress accepted, Complete waits for its reward and HasReward has had it.
NAMED_ENUM(MissionStatus, None, Ready, Progress, Complete, HasReward);

/// What the toast of a completed mission shows.
struct MissionCompletedNotificationMessage {
    std::string Title;
    std::string Description;
    MasterData::SupporterCategory SupporterCategory{};
    std::string IconName;
};

/// The base of every mission's state.
class MissionStatusModel : public Model {
public:
    explicit MissionStatusModel(MissionStatus status) : Status(status) {}
    virtual ~MissionStatusModel() = default;

    void SetStatus(MissionStatus status) { Status = status; }
    bool IsNone() const { return Status == MissionStatus::None; }
    bool IsReady() const { return Status == MissionStatus::Ready; }
    bool IsProgress() const { return Status == MissionStatus::Progress; }
    bool IsComplete() const { return Status == MissionStatus::Complete; }
    bool IsHasReward() const { return Status == MissionStatus::HasReward; }

    MissionStatus Status;
};

/// A mission that counts towards a target: every family but the season pass.
class CountedMissionModel : public MissionStatusModel {
public:
    float GetProgressPercent() const;

    Engine::ReactiveProperty<int> NowProgressValue;
    int TargetValue;
    Engine::ReactiveProperty<bool> IsRewarded;

protected:
    CountedMissionModel(MissionStatus status, int targetValue) : MissionStatusModel(status), TargetValue(targetValue) {}

    /// True when this increase completed the mission.
    bool Increase(int value);
    void SetCount(int count);
    void MarkRewarded();
};

class DailyMissionModel : public CountedMissionModel {
public:
    explicit DailyMissionModel(const MasterData::DailyMission* row);

    bool IncreaseNowProgress(int value) { return Increase(value); }
    void SetHasReward();
    void SetDailyMissionData(const Packet::Common::MissionData& data);
    void SetPacketProgress(int count) { SetCount(count); }

    const MasterData::DailyMission* Row;
};

/// One step of an achievement chain. It keeps its count when rewarded, to carry it to the next step.
class AchievementsModel : public CountedMissionModel {
public:
    explicit AchievementsModel(const MasterData::Achievements* row);

    bool IncreaseNowProgress(int value) { return Increase(value); }
    void SetHasReward() { MarkRewarded(); }
    void SetAchievementsData(const Packet::Common::MissionData& data);

    const MasterData::Achievements* Row;
};

class StoryMissionModel : public CountedMissionModel {
public:
    StoryMissionModel(const MasterData::StoryMission* row, int missionNumber);

    /// True whenever the mission is complete afterwards, also if it was before.
    bool IncreaseProgress(int value);
    void SetHasReward();
    void SetMissionData(const Packet::Common::MissionData& data);
    void SetReady() { Status = MissionStatus::Ready; }

    const MasterData::StoryMission* Row;
    int MissionNumber;  ///< Its place in the whole table, from 1.
};

/// One slot for a time-limited offer; empty while it has no row.
class AccidentalMissionModel : public CountedMissionModel {
public:
    /// The expiry of a slot that never held an offer.
    static Engine::DateTime DefaultDateTime() { return {1900, 1, 1}; }

    AccidentalMissionModel();

    bool IncreaseProgress(int value) { return Increase(value); }
    /// Takes a new offer.
    void SetMission(const Packet::Common::AccidentalMissionData& data);
    void SetMissionFromServer(const Packet::Common::AccidentalMissionData& data);
    void SetStatusToProgress();
    void Reset();
    /// Only an offer that was not accepted expires.
    bool IsExpired() const;
    Engine::TimeSpan GetTotalRemainSecond() const;

    const MasterData::AccidentalMission* Row = nullptr;
    /// The screens' countdown of an offer. Both end when it is accepted or dropped; the subject is then null.
    std::shared_ptr<Engine::Subject<Engine::TimeSpan>> RemainTimeSpanSubject;
    Engine::Subscription RemainTimeDisposable;

private:
    void Take(const Packet::Common::AccidentalMissionData& data, MissionStatus status);
    void EndCountdown();

    Engine::DateTime _expireDate = DefaultDateTime();
};

class TutorialMissionModel : public CountedMissionModel {
public:
    explicit TutorialMissionModel(const MasterData::TutorialMission* row);

    bool IncreaseNowProgress(int value) { return Increase(value); }
    void SetStatusToHasReward() { MarkRewarded(); }
    void SetTutorialData(const Packet::Common::MissionData& data);

    const MasterData::TutorialMission* Row;
};

/// Only names an event and the pass points that it pays.
class PassMissionModel : public MissionStatusModel {
public:
    explicit PassMissionModel(const MasterData::PassMission* row) : MissionStatusModel(MissionStatus::None), Row(row) {}

    const MasterData::PassMission* Row;
};

using DailyMissionModelPtr = std::shared_ptr<DailyMissionModel>;
using AchievementsModelPtr = std::shared_ptr<AchievementsModel>;
using StoryMissionModelPtr = std::shared_ptr<StoryMissionModel>;
using AccidentalMissionModelPtr = std::shared_ptr<AccidentalMissionModel>;
using TutorialMissionModelPtr = std::shared_ptr<TutorialMissionModel>;
using PassMissionModelPtr = std::shared_ptr<PassMissionModel>;

/// The missions of one GroupId, in table order.
template <class MissionModel>
struct MissionModelGroup {
    /// Null when the group has no such row.
    std::shared_ptr<MissionModel> Find(int rowIndex) const {
        for (const auto& model : Models) {
            if (model->Row->Index == rowIndex) return model;
        }
        return nullptr;
    }

    int GroupId = 0;
    std::vector<std::shared_ptr<MissionModel>> Models;
};

/// A group whose missions are done one after another.
template <class MissionModel>
struct MissionChain : MissionModelGroup<MissionModel> {
    void SetCurrentModel(std::shared_ptr<MissionModel> model) { CurrentModel = std::move(model); }
    /// The chain is finished.
    bool IsLastMissionOfGroup() const { return CurrentModel == this->Models.back() && CurrentModel->IsHasReward(); }

    std::shared_ptr<MissionModel> CurrentModel;
};

struct DailyMissionModelGroup : MissionModelGroup<DailyMissionModel> {};

struct AchievementsModelGroup : MissionChain<AchievementsModel> {
    MasterData::MissionType AchievementsType() const { return Models.front()->Row->MissionType; }
};

struct StoryMissionModelGroup : MissionChain<StoryMissionModel> {
    void SetCurrentRow(StoryMissionModelPtr model) { SetCurrentModel(std::move(model)); }
    /// Moves to the first mission that has not had its reward, or else to the last.
    void ChangeNextMission();
    /// "# Name (2/5)".
    std::string GetGroupProgressRatioString() const;
};

struct TutorialMissionModelGroup : MissionChain<TutorialMissionModel> {};

}  // namespace Lurewick
