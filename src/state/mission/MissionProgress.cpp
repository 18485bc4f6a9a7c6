/*
 * Turns game events into mission progress and reports it to the server in batches.
 * AddMissionProgress hands an event to every mission family; the matching models take their
 * increase at once, and the same amount is queued as an update. Two batches share this work: one
 * gathers ordinary progress, the other the missions that have just completed, and each is swapped
 * for an empty one when it is sent. Completion also raises a notice and a toast. The last part
 * covers missions that measure a state, such as the player's level, and works out how far a model
 * lags behind it.
 */
#include "state/mission/MissionViewModel.h"

#include "BaseFrame/Utility/ListPool.h"
#include "engine/core/Lists.h"
#include "engine/core/Math.h"
#include "kit/LocalizeHelper.h"
#include "online/Packet.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/broadcast/EpisodeViewModel.h"
#include "state/collection/FishCollectionViewModel.h"
#include "state/mission/MissionHelper.h"
#include "state/notice/NoticeViewModel.h"
#include "state/seasonpass/SeasonPassViewModel.h"
#include "state/supporter/SupporterViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

// How MissionViewModel applies an event to the models, batches it for the server, and catches up with the player's
// state.

struct MissionViewModel::MissionEvent {
    MissionType type;
    int value1;
    float value2;
    int referenceIndex;

    /// What it adds to the model's mission.
    std::optional<Update> CheckFor(const auto& model) const {
        // Accepting null lets callers pass on the result of a search without testing it first.
        if (!model) return std::nullopt;
        const auto* row = model->Row;
        // The event's values come first and the row's own conditions second; the command for the
        // type compares the two sets.
        return CheckMission(type, row->Index, referenceIndex, value1, value2, row->ReferenceTableIndex,
                            row->ConditionValue1, row->ConditionValue2);
    }

    auto FindRunning(const auto& models) const {
        // Takes the first match only, so one event feeds at most one mission of a family searched
        // this way. Missions that are merely offered, or already complete, are passed over.
        return Lists::Find(models,
                           [&](const auto& model) { return model->IsProgress() && model->Row->MissionType == type; });
    }
};

std::optional<MissionViewModel::Update> MissionViewModel::CheckMission(MissionType type, int missionIndex,
                                                                       int tableIndex, int value1, float value2,
                                                                       int targetTableIndex, int targetValue1,
                                                                       float targetValue2) {
    // GetCommand throws for None, so an event must carry a real type by the time it gets here.
    return MissionHelper::GetCommand(type).Check(missionIndex, tableIndex, value1, value2, targetTableIndex,
                                                 targetValue1, targetValue2);
}

void MissionViewModel::AddMissionProgress(MissionType missionType, int value1, float value2, int referenceIndex) {
    const MissionEvent event{missionType, value1, value2, referenceIndex};
    DailyMissionUpdateProcess(event);
    StoryMissionUpdateProcess(event);
    AccidentalMissionUpdateProcess(event);
    AchievementsMissionUpdateProcess(event);
    TutorialMissionUpdateProcess(event);
    // The season pass needs the type alone, because a matching event pays a fixed number of points
    // whatever its values are.
    SeasonPassMissionUpdateProcess(missionType);
}

void MissionViewModel::DailyMissionUpdateProcess(const MissionEvent& event) {
    // Daily missions match by type alone and skip CheckMission: value1 is added as it is, and
    // neither value2 nor the reference index plays a part.
    const auto matches = [&](const auto& model) { return model->Row->MissionType == event.type; };
    AddMissionProgressToDailyMissionUpdateList(event.value1, Lists::Where(CurrentDailyModels(), matches));
}

void MissionViewModel::StoryMissionUpdateProcess(const MissionEvent& event) {
    const auto model = event.FindRunning(GetCurrentStoryMissionQuery());
    if (const auto update = event.CheckFor(model)) AddMissionProgressToStoryMissionUpdateList(*update, model);
}

void MissionViewModel::AccidentalMissionUpdateProcess(const MissionEvent& event) {
    const auto model = event.FindRunning(_accidentalMissionModels);
    auto update = event.CheckFor(model);
    if (!update) return;
    // The model has to take the increase first, because only its answer tells which batch the
    // update belongs in.
    const bool completed = AddAccidentalMissionModelProgress(*update, model);
    // The count still waiting in the progress batch moves over with the final one. With 3 pending
    // and 2 more to finish, the complete batch reports 5 and the progress batch no longer holds
    // the mission.
    if (completed) update = _progressMissionList.ExtractCompleteAccidentalMission(*update);
    MissionUpdateListModel& batch = completed ? _completeMissionList : _progressMissionList;
    // A batch has a single accidental slot. If another mission occupies it, the whole batch is
    // sent now and this update starts a fresh one.
    MakeRoom(batch, batch.AccidentalMission, *update);
    batch.AppendAccidentalMission(update);
}

void MissionViewModel::AchievementsMissionUpdateProcess(const MissionEvent& event) {
    for (const auto& [id, group] : _achievementsModelGroups) {
        // The type is read from the first step of the chain, so a group needs at least one model
        // and its steps are taken to share one type.
        if (group->AchievementsType() != event.type) continue;
        // Only the current step counts. It is not required to be in Progress, so a step that waits
        // for its reward goes on counting, and that surplus can carry over to the next step.
        if (const auto update = event.CheckFor(group->CurrentModel)) {
            AddMissionProgressToAchievementsMissionUpdateList({*update}, {group->CurrentModel});
        }
    }
}

void MissionViewModel::TutorialMissionUpdateProcess(const MissionEvent& event) {
    const auto model = event.FindRunning(CurrentTutorialModels());
    if (const auto update = event.CheckFor(model)) AddMissionProgressToTutorialMissionUpdateList(*update, model);
}

void MissionViewModel::SeasonPassMissionUpdateProcess(MissionType missionType) {
    const auto model =
        Lists::Find(_seasonPassMissionArr, [&](const auto& pass) { return pass->Row->MissionType == missionType; });
    // The validity of the data is tested before it is used. The points go straight to the season
    // pass data and enter neither batch.
    if (model && _seasonPassVm->IsValidData() && _seasonPassVm->IsValidTime()) {
        _seasonPassVm->data->AddProgressPoint(model->Row->RewardPassPointCnt);
    }
}

// Batching. A mission that completes takes its pending count along to the complete batch. The updates of one event
// are sorted into two pooled lists, because every catch and every cast comes through here.

void MissionViewModel::AddMissionProgressToDailyMissionUpdateList(int value1,
                                                                  const std::vector<DailyMissionModelPtr>& models) {
    auto completed = BaseFrame::ListPool<Update>::GetSmart(), progressed = BaseFrame::ListPool<Update>::GetSmart();
    // Each model takes the increase here and lands in exactly one of the two lists, depending on
    // whether this very increase completed it.
    for (const DailyMissionModelPtr& model : models) {
        (AddMissionProgressToDailyMissionModel(model, value1) ? completed : progressed)
            .Add({model->Row->Index, value1});
    }
    // Extraction runs just for the completed missions, so the pending counts of the others stay in
    // the progress batch, where the next line adds to them.
    if (completed.Count() > 0)
        _completeMissionList.AppendDailyMission(_progressMissionList.ExtractCompleteDailyMissionList(completed));
    _progressMissionList.AppendDailyMission(progressed);
}

// The model must still be in Progress when it comes here, as FindRunning ensures. IncreaseProgress
// also answers true for a mission that was complete before, which would announce and queue the
// completion a second time.
void MissionViewModel::AddMissionProgressToStoryMissionUpdateList(Update update, const StoryMissionModelPtr& model) {
    const bool completed = AddStoryMissionModelProgress(update, model);
    if (completed) update = _progressMissionList.ExtractCompleteStoryMission(update);
    MissionUpdateListModel& batch = completed ? _completeMissionList : _progressMissionList;
    MakeRoom(batch, batch.StoryMission, update);
    batch.AppendStoryMission(update);
}

void MissionViewModel::AddMissionProgressToAchievementsMissionUpdateList(
    const std::vector<Update>& updates, const std::vector<AchievementsModelPtr>& models) {
    auto completed = BaseFrame::ListPool<Update>::GetSmart(), progressed = BaseFrame::ListPool<Update>::GetSmart();
    for (const AchievementsModelPtr& model : models) {
        // Updates and models are paired by row index, not by position, so the two lists may differ
        // in order and length. A model without an update is left untouched.
        const auto update = std::ranges::find(updates, model->Row->Index, &Update::mission_index);
        if (update == updates.end()) continue;
        (AddMissionProgressToAchievementsMissionModel(model, update->mission_count) ? completed : progressed)
            .Add(*update);
    }
    if (completed.Count() > 0) {
        _completeMissionList.AppendAchievementMission(
            _progressMissionList.ExtractCompleteAchievementsMissionList(completed));
    }
    _progressMissionList.AppendAchievementMission(progressed);
}

/// The server hears of a tutorial mission only when it is complete.
void MissionViewModel::AddMissionProgressToTutorialMissionUpdateList(Update update,
                                                                     const TutorialMissionModelPtr& model) {
    if (AddMissionProgressToTutorialMissionModel(model, update.mission_count))
        _completeMissionList.AppendTutorialMission(update);
}

void MissionViewModel::MakeRoom(MissionUpdateListModel& batch, const MissionUpdateListModel::Slot& slot,
                                const Update& update) {
    // The batch is swapped for an empty one before the request starts, so the caller can fill the
    // slot right after this returns. Everything else in the old batch goes out with it.
    if (!MissionUpdateListModel::Fits(slot, update)) Flush(std::exchange(batch, {}));
}

// Completion

template <class Row>
void MissionViewModel::NotifyCompleted(MissionCategory category, const Row* row, const std::string& nameTerm) {
    // The notice is set even when nobody listens for the toast.
    _noticeVm->SetCompletedMissionNoticeState(category, true);
    // The parameters are shared by the whole localisation, so they must be set before the
    // description is looked up below, or the text would show another mission's values.
    MissionHelper::SetTermParams(row);
    if (!OnCompleteNotification) return;
    OnCompleteNotification({.Title = LocalizeHelper::FromName(nameTerm),
                            .Description = LocalizeHelper::FromDescription(row->DescriptionTerm),
                            .IconName = row->AlarmIconName});
}

bool MissionViewModel::AddMissionProgressToDailyMissionModel(const DailyMissionModelPtr& model, int count) {
    if (!model->IncreaseNowProgress(count)) return false;
    NotifyCompleted(MissionCategory::Daily, model->Row, model->Row->NameTerm);
    return true;
}

bool MissionViewModel::AddStoryMissionModelProgress(const Update& update, const StoryMissionModelPtr& model) {
    if (!model->IncreaseProgress(update.mission_count)) return false;
    // Finishing the story mission also clears the notice that a new one is there.
    _noticeVm->SetNewStoryMissionNotice(false);
    NotifyCompleted(MissionCategory::Story, model->Row, model->Row->MissionNameTerm);
    return true;
}

bool MissionViewModel::AddAccidentalMissionModelProgress(const Update& update, const AccidentalMissionModelPtr& model) {
    if (!model->IncreaseProgress(update.mission_count)) return false;
    NotifyCompleted(MissionCategory::Accidental, model->Row, model->Row->NameTerm);
    return true;
}

bool MissionViewModel::AddMissionProgressToAchievementsMissionModel(const AchievementsModelPtr& model, int count) {
    if (!model->IncreaseNowProgress(count)) return false;
    NotifyCompleted(MissionCategory::Achievements, model->Row, model->Row->NameTerm);
    return true;
}

bool MissionViewModel::AddMissionProgressToTutorialMissionModel(const TutorialMissionModelPtr& model, int count) {
    if (!model->IncreaseNowProgress(count)) return false;
    NotifyCompleted(MissionCategory::Tutorial, model->Row, model->Row->NameTerm);
    return true;
}

// Flushing. A batch is emptied before its request is answered, so later events start a new one.

WaitForResponse<MissionUpdatePacket::Res> MissionViewModel::RequestMissionUpdateAsync(
    const MissionUpdateListModel& list) {
    return Send<MissionUpdatePacket>({.daily_mission_datas = list.DailyMissionList,
                                      .story_mission_data = list.StoryMission,
                                      .achievements_mission_datas = list.AchievementsMissionList,
                                      .accidental_mission_data = list.AccidentalMission,
                                      .tutorial_mission_datas = list.TutorialMissionList},
                                     HardIndicator);
}

// Takes the batch by value, so the caller's member can be emptied and refilled independently of
// this request. An invalid batch ends here without a request, which lets callers flush at any
// time.
Task<> MissionViewModel::Flush(MissionUpdateListModel batch) {
    if (batch.IsInvalid()) return {};
    return RequestMissionUpdateAsync(batch);
}

Task<> MissionViewModel::RequestCompletedMissionAsync() { return Flush(std::exchange(_completeMissionList, {})); }

Task<> MissionViewModel::RequestProgressMissionAsync() { return Flush(std::exchange(_progressMissionList, {})); }

Task<> MissionViewModel::RequestAllMissionUpdateAsync() {
    // Requests go out in order, so waiting for the second is waiting for both.
    if (!_completeMissionList.CanAppend(_progressMissionList)) RequestCompletedMission();
    // Both batches travel as one request where they can be merged. Where they cannot, the complete
    // batch has just been sent and emptied, so the progress batch always finds room here.
    _completeMissionList.Append(std::exchange(_progressMissionList, {}));
    return RequestCompletedMissionAsync();
}

// This and the next two start the request and drop its task, for callers that do not wait for the
// answer.
void MissionViewModel::RequestCompletedMission() { RequestCompletedMissionAsync(); }

void MissionViewModel::RequestProgressMission() { RequestProgressMissionAsync(); }

void MissionViewModel::RequestAllMissionUpdate() { RequestAllMissionUpdateAsync(); }

// Missions that measure a state

namespace {

// For these types an achievement's count can be caught up from the player's state instead of
// relying on events alone.
constexpr std::array AchievementStateTypes{MissionType::LevelUp,
                                           MissionType::GetGoldBadge,
                                           MissionType::GetInventorySlots,
                                           MissionType::SpecificEpisodeClear,
                                           MissionType::SpecificEpisodePerfectClear,
                                           MissionType::UnlockSupporter,
                                           MissionType::ReachLevelSupporter,
                                           MissionType::ReachLevelSpecificSupporter,
                                           MissionType::GetStarSpecificRound,
                                           MissionType::CompleteChapterBook};

/// What the state is measured for.
int ConditionOf(const auto* row) {
    // Two types name a table row to measure; the others keep a number in ConditionValue2, cut to a
    // whole one, so 10.0 becomes 10. For ReachLevelSupporter that is the level to reach, while
    // ConditionValue1 says how many supporters must reach it.
    const bool namesRow = row->MissionType == MissionType::ReachLevelSpecificSupporter ||
                          row->MissionType == MissionType::GetStarSpecificRound;
    return namesRow ? row->ReferenceTableIndex : TruncateToInt(row->ConditionValue2);
}

// Turns a zero into no value, so that a state not reached at all yields no update. A bool passes
// as 1 or 0.
std::optional<int> IfAny(int count) { return count > 0 ? std::optional(count) : std::nullopt; }

}  // namespace

// Returns the absolute value of the state, not an increase. No value means that the type cannot be
// measured or that there is nothing to report yet.
std::optional<int> MissionViewModel::GetStateValue(MissionType type, int conditionValue) const {
    switch (type) {
        case MissionType::LevelUp: return _playerVm->Level().Value();
        case MissionType::GetGoldBadge: return _episodeVm->GetTotalGoldBadgeAmount();
        case MissionType::GetInventorySlots: return _itemVm->GetTotalAddedInventorySlotAmount();
        case MissionType::SpecificEpisodeClear: return _episodeVm->GetSpecificEpisodeClearRoundAmount(conditionValue);
        case MissionType::SpecificEpisodePerfectClear:
            return _episodeVm->GetSpecificEpisodePerfectClearRoundAmount(conditionValue);
        case MissionType::UnlockSupporter: return _supporterVm->GetUnlockSupporterAmount();
        case MissionType::ReachLevelSupporter: return IfAny(_supporterVm->GetReachLevelSupporterAmount(conditionValue));
        // The round must exist, as it is used without a test.
        case MissionType::GetStarSpecificRound: return IfAny(_episodeVm->GetRound(conditionValue)->StarCount());
        case MissionType::ReachLevelSpecificSupporter: {
            const SupporterModelPtr supporter = _supporterVm->GetModelBySupporterIndex(conditionValue);
            // A locked supporter has no value, whatever level its model holds.
            if (!supporter || supporter->SlotState == SupporterSlotState::Locked) return std::nullopt;
            return supporter->Level;
        }
        case MissionType::CompleteChapterBook: {
            const auto chapter = _fishCollectionVm->GetBroadcastModelGroup(conditionValue);
            if (!chapter) return std::nullopt;
            // Counts the entries whose reward has been taken, so a chapter without such entries
            // gives 0 rather than no value.
            return Lists::Count(chapter->ModelList, &FishCollectionModel::HasReward);
        }
        case MissionType::SpecificSupporterAccompany:
            // An equipped supporter counts only if it has level data; one match is enough, so the
            // value is 1 at most.
            return IfAny(Lists::Any(_supporterVm->GetAllEquippedSupporterModelsQuery(), [&](const auto& supporter) {
                return supporter->LevelData && ToInt(supporter->Type) == conditionValue;
            }));
        default: return std::nullopt;
    }
}

std::optional<MissionViewModel::Update> MissionViewModel::CheckPreviousProgress(
    MissionType type, PreviousMissionProgress progress) const {
    const auto value = GetStateValue(type, progress.ConditionValue);
    if (!value) return std::nullopt;
    // Here mission_count holds the whole state, unlike the updates from events, which hold an
    // increase.
    return Update{progress.MissionIndex, *value};
}

std::optional<MissionViewModel::Update> MissionViewModel::CheckPreviousProgressStoryMissionData(
    const StoryMissionModelPtr& storyModel) const {
    const StoryMission* row = storyModel->Row;
    // Story missions of this type are not caught up from the state, although GetStateValue could
    // measure it.
    if (row->MissionType == MissionType::CompleteChapterBook) return std::nullopt;
    return CheckPreviousProgress(row->MissionType, {row->Index, ConditionOf(row)});
}

std::vector<AchievementsModelPtr> MissionViewModel::GetTargetAchievementsModelList() const {
    std::vector<AchievementsModelPtr> targets;
    // The outer loop runs over the types, so the result is ordered by that list and not by group.
    // Complete steps are included as long as their reward is outstanding.
    for (const MissionType type : AchievementStateTypes) {
        Lists::Append(targets, Lists::Where(CurrentAchievementsModels(), [&](const auto& model) {
                          return model->Row->MissionType == type && !model->IsHasReward();
                      }));
    }
    return targets;
}

std::vector<MissionViewModel::Update> MissionViewModel::GetOutOfSyncAchievementsMissionUpdateData(
    const std::vector<AchievementsModelPtr>& models) const {
    std::vector<Update> updates;
    for (const AchievementsModelPtr& model : models) {
        const Achievements* row = model->Row;
        // The caller may pass any models, so other types are sorted out here again.
        if (!Lists::Contains(AchievementStateTypes, row->MissionType)) continue;
        const auto state = CheckPreviousProgress(row->MissionType, {row->Index, ConditionOf(row)});
        // Only the gap is reported: at level 12 with a count of 9 it is 3, and adding that brings
        // the model to 12. A count level with the state or ahead of it yields no update, so
        // nothing is ever taken away.
        const int lacking = state ? state->mission_count - model->NowProgressValue.Value() : 0;
        if (lacking > 0) updates.push_back({row->Index, lacking});
    }
    return updates;
}

}  // namespace Lurewick
