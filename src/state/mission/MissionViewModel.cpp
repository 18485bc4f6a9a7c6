/*
 * Builds the mission models from the master tables, lays the server's snapshot over them, and
 * moves them on as missions are accepted and rewarded. Story, achievement and tutorial missions
 * sit in groups with a current model, daily missions in groups of which one is active, and
 * accidental missions in a fixed set of slots. Initialize must run before a snapshot is applied,
 * because the snapshot looks up models and does not create those of the tables. Local state
 * changes in the success callbacks of requests, and the notice flags are updated along with it.
 */
#include "state/mission/MissionViewModel.h"

#include <tuple>

#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "online/Packet.h"
#include "state/ItemViewModel.h"
#include "state/PlayerViewModel.h"
#include "state/notice/NoticeViewModel.h"
#include "state/seasonpass/SeasonPassViewModel.h"

namespace Lurewick {

using namespace Engine;
using namespace MasterData;
using namespace Packet;

namespace {

constexpr TimeSpan MissionDataTimeout = TimeSpan::FromSeconds(20);

/// Adds a model to the group of its row. The first model of a chain is its current one.
template <class Groups, class MissionModel>
void AddToGroup(Groups& groups, std::shared_ptr<MissionModel> model) {
    // The subscript creates an empty pointer for a new group id, which the next test then fills.
    auto& group = groups[model->Row->GroupId];
    if (!group) {
        group = std::make_shared<typename Groups::mapped_type::element_type>();
        group->GroupId = model->Row->GroupId;
        // Group types that have no CurrentModel drop this line at compile time, so one helper
        // serves all the tables.
        if constexpr (requires { group->CurrentModel; }) group->CurrentModel = model;
    }
    group->Models.push_back(std::move(model));
}

auto CurrentModelsOf(const auto& groups) {
    return Lists::Map(groups, [](const auto& entry) { return entry.second->CurrentModel; });
}

/// The server names one step of each chain; those before it are done. Gives null for an unknown step.
template <class Row>
auto MoveChainTo(const auto& groups, const BaseManager<Row>& table, int index, auto markRewarded) {
    const Row* row = table.TryGet(index);
    // The at(0) is only used to name the type and is never evaluated, so group 0 need not exist.
    decltype(groups.at(0)->CurrentModel) current;
    if (!row) return current;
    const auto& group = groups.at(row->GroupId);
    for (const auto& model : group->Models) {
        // Earlier steps are judged by row index, not by following the links between rows. If the
        // server names 12 in a group of 10, 11, 12 and 13, then 10 and 11 are marked and 13 is
        // left alone.
        if (model->Row->Index < index) std::invoke(markRewarded, model);
    }
    current = group->Find(index);
    group->SetCurrentModel(current);
    return current;
}

// Only current models are compared, so an index that is not the current step of its chain finds no
// group.
auto GroupAt(const auto& groups, int index) {
    return Lists::Find(groups.Values(), [&](const auto& group) { return group->CurrentModel->Row->Index == index; });
}

// Tuples compare left to right with false before true: missions not yet rewarded come first, then
// those with more progress, then complete ones. Unrewarded at 80 percent gives (false, -80, ...),
// which is below (false, -30, ...), and both are below anything rewarded.
constexpr auto ShownOrder = [](const auto& model) {
    return std::tuple(model->IsHasReward(), -model->GetProgressPercent(), !model->IsComplete());
};

constexpr auto IsAccepted = [](const auto& model) { return model->IsProgress() || model->IsComplete(); };

WaitForResponse<MissionAcceptPacket::Res> SendAccept(int index) {
    return Send<MissionAcceptPacket>({.mission_index = index}, HardIndicator);
}

}  // namespace

MissionViewModel::MissionViewModel() : _emptyAccidentalMissionModel(std::make_shared<AccidentalMissionModel>()) {
    // Every slot points at the same placeholder, so code that fills a slot must first give it a
    // model of its own.
    _accidentalMissionModels.fill(_emptyAccidentalMissionModel);
}

void MissionViewModel::Initialize() {
    _dailyMissionGroups.clear();
    // Group 1 is active until a daily snapshot names another.
    _currentDailyMissionGroupId = 1;
    for (const DailyMission* row : DailyMission::Manager)
        AddToGroup(_dailyMissionGroups, std::make_shared<DailyMissionModel>(row));

    _achievementsModelGroups.clear();
    for (const Achievements* row : Achievements::Manager)
        AddToGroup(_achievementsModelGroups, std::make_shared<AchievementsModel>(row));

    _storyMissionGroups.clear();
    int missionNumber = 0;
    for (const StoryMission* row : StoryMission::Manager) {
        // Numbers start at 1 and run on across groups in table order; they do not restart with
        // each group.
        AddToGroup(_storyMissionGroups, std::make_shared<StoryMissionModel>(row, ++missionNumber));
    }

    _tutorialMissionModelGroupDictionary.clear();
    for (const TutorialMission* row : TutorialMission::Manager) {
        AddToGroup(_tutorialMissionModelGroupDictionary, std::make_shared<TutorialMissionModel>(row));
    }

    _accidentalMissionModels.fill(_emptyAccidentalMissionModel);
    NewAccidentalMissionData.reset();
    // Pass missions are dropped here and not rebuilt, so SetupPassMission has to run after
    // Initialize.
    _seasonPassMissionArr.clear();
    _completeMissionList.Reset();
    _progressMissionList.Reset();
}

// Needs the season pass data to be loaded, since its row names the mission group. The list is
// replaced as a whole, which discards any progress held in the old models.
void MissionViewModel::SetupPassMission() {
    const int groupId = _seasonPassVm->data->seasonPassRow->MissionGroupId;
    const auto rows = PassMission::Manager.FindAll([&](const PassMission* row) { return row->GroupId == groupId; });
    _seasonPassMissionArr = Lists::Map(Lists::SortedBy(rows, &PassMission::Index),
                                       [](const PassMission* row) { return std::make_shared<PassMissionModel>(row); });
}

// The server's snapshot. Entries that name no row are skipped.

WaitForResponse<MissionDataPacket::Res> MissionViewModel::RequestMissionData() {
    // Nothing is cleared before the snapshot is applied: models it does not mention keep the state
    // they had.
    return PacketPool::Spawn<MissionDataPacket>()
        ->Send(true, MissionDataTimeout)
        .OnSuccess(this, [this](const auto& response) {
            ApplyDailySnapshot(response.daily_mission_datas);
            ApplyStorySnapshot(response.story_mission_data);
            ApplyAccidentalSnapshot(response.accidental_mission_datas);
            ApplyAchievementsSnapshot(response.achievements_mission_datas);
            ApplyTutorialSnapshot(response.tutorial_mission_datas);
        });
}

void MissionViewModel::ApplyDailySnapshot(const std::vector<Common::MissionData>& entries) {
    std::shared_ptr<DailyMissionModelGroup> group;
    for (const auto& entry : entries) {
        const DailyMission* row = DailyMission::Manager.TryGet(entry.mission_index);
        if (!row) continue;
        // The first entry with a known row chooses the active group, and later entries are looked
        // up in that group only. If no entry is known, the active group stays as it was.
        if (!group) {
            _currentDailyMissionGroupId = row->GroupId;
            group = _dailyMissionGroups.at(row->GroupId);
        }
        if (const auto model = group->Find(row->Index)) model->SetDailyMissionData(entry);
    }
}

void MissionViewModel::ApplyStorySnapshot(const std::optional<Common::MissionData>& entry) {
    // Takes null, so callers can pass the result of a lookup directly, for instance when the last
    // mission has no successor.
    const auto offer = [this](const StoryMissionModelPtr& model) {
        if (!model) return;
        model->SetReady();
        _noticeVm->SetNewStoryMissionNotice(true);
    };
    if (!entry) {
        // No entry means that no story mission has been started, so the first row of the table is
        // offered.
        if (StoryMission::Manager.Count() > 0) offer(FindStoryModel(StoryMission::Manager.Values().front()->Index));
        return;
    }

    const StoryMissionModelPtr current = FindStoryModel(entry->mission_index);
    if (!current) {
        // An index past the table means that the whole story is done.
        for (const auto& [id, group] : _storyMissionGroups) {
            group->Models.back()->SetHasReward();
            group->SetCurrentRow(group->Models.back());
        }
        return _noticeVm->SetNewStoryMissionNotice(false);
    }

    // Those before it are done; the one it names next is offered even when it lies further up the table.
    for (const auto& [id, group] : _storyMissionGroups) {
        for (const StoryMissionModelPtr& model : group->Models) {
            // The comparison runs over all groups, not just the current mission's: with 12 as
            // current, mission 5 of another group is marked as rewarded too.
            if (model->Row->Index < current->Row->Index) model->SetHasReward();
        }
    }
    // This has to follow the loop above. A successor with a lower index has just been marked as
    // rewarded there, and offering it now turns it back to ready.
    current->SetMissionData(*entry);
    if (current->IsHasReward()) {
        offer(FindStoryModel(current->Row->NextMission));
    } else {
        // A mission in progress has already been accepted, so the notice for a new one goes out.
        if (current->IsProgress()) _noticeVm->SetNewStoryMissionNotice(false);
        _noticeVm->SetCompletedMissionNoticeState(MissionCategory::Story, current->IsComplete());
    }
    // The groups choose their current mission last, when every status above is in place.
    for (const auto& [id, group] : _storyMissionGroups) group->ChangeNextMission();
}

void MissionViewModel::ApplyAccidentalSnapshot(const std::vector<Common::AccidentalMissionData>& entries) {
    // Entries match slots by position, and those beyond the last slot are ignored. An unknown
    // mission leaves its slot untouched but still uses up the position, so the following entries
    // do not shift.
    for (size_t slot = 0; slot < entries.size() && slot < _accidentalMissionModels.size(); ++slot) {
        if (!AccidentalMission::Manager.ContainsKey(entries[slot].mission_index)) continue;
        // A new model keeps the server's data out of the shared placeholder. Anyone still holding
        // the slot's former model will not see the update.
        _accidentalMissionModels[slot] = std::make_shared<AccidentalMissionModel>();
        _accidentalMissionModels[slot]->SetMissionFromServer(entries[slot]);
    }
}

void MissionViewModel::ApplyAchievementsSnapshot(const std::vector<Common::MissionData>& entries) {
    for (const auto& entry : entries) {
        // The chain is moved first so that the entry's data lands on the step that is now current.
        // An unknown index gives null and is skipped.
        const auto model = MoveChainTo(_achievementsModelGroups, Achievements::Manager, entry.mission_index,
                                       &AchievementsModel::SetHasReward);
        if (model) model->SetAchievementsData(entry);
    }
}

void MissionViewModel::ApplyTutorialSnapshot(const std::vector<Common::MissionData>& entries) {
    for (const auto& entry : entries) {
        const auto model = MoveChainTo(_tutorialMissionModelGroupDictionary, TutorialMission::Manager,
                                       entry.mission_index, &TutorialMissionModel::SetStatusToHasReward);
        if (model) model->SetTutorialData(entry);
    }
}

// Accepting, giving up and taking rewards

WaitForResponse<MissionAcceptPacket::Res> MissionViewModel::RequestAcceptMissionData(StoryMissionModelPtr model) {
    // The model is captured by value, which keeps it alive until the response arrives. Its status
    // changes only on success, so a failed request leaves the mission as it was.
    return SendAccept(model->Row->Index).OnSuccess(this, [this, model] {
        model->SetStatus(MissionStatus::Progress);
        _noticeVm->SetNewStoryMissionNotice(false);
    });
}

WaitForResponse<MissionAcceptPacket::Res> MissionViewModel::RequestAcceptMissionData(AccidentalMissionModelPtr model) {
    return SendAccept(model->Row->Index).OnSuccess(this, [this, model] {
        model->SetStatusToProgress();
        _noticeVm->SetNewAccidentalMissionNotice(false);
    });
}

WaitForResponse<MissionAcceptPacket::Res> MissionViewModel::RequestAcceptMissionData(TutorialMissionModelPtr model) {
    return SendAccept(model->Row->Index).OnSuccess([model] { model->SetStatus(MissionStatus::Progress); });
}

WaitForResponse<MissionAbandonPacket::Res> MissionViewModel::RequestMissionAbandon(int index) {
    // No local state changes here; a caller that wants the mission gone from its model has to do
    // that itself.
    return Send<MissionAbandonPacket>({.mission_index = index});
}

WaitForResponse<MissionRewardPacket::Res> MissionViewModel::RequestRewardMissionData(int index,
                                                                                     MissionCategory category,
                                                                                     bool isAds) {
    return Send<MissionRewardPacket>({.mission_index = index, .is_ad = isAds}, HardIndicator)
        .OnSuccess(this, [=, this](const auto& response) {
            if (category == MissionCategory::Story) SetNextStory(index);
            if (category == MissionCategory::Tutorial) SetNextTutorialMission(index);
            if (category == MissionCategory::Achievements) SetNextAchievements(index);
            _playerVm->IncreaseCurrencies(response.reward_currency);
            _itemVm->ObtainGears(response.reward_gear);
            UpdateResponseMission(response.update_index);
        });
}

// The index must belong to a known row and be the current mission of its group, since it is the
// group's current model that gets marked as rewarded.
void MissionViewModel::SetNextStory(int index) {
    const StoryMission* row = StoryMission::Manager.GetItemByIndex(index);
    const auto& group = _storyMissionGroups.at(row->GroupId);
    group->CurrentModel->SetHasReward();
    group->ChangeNextMission();
    _noticeVm->SetCompletedMissionNoticeState(MissionCategory::Story, false);

    const StoryMission* next = StoryMission::Manager.TryGet(row->NextMission);
    // The next mission may belong to another group, so its group is looked up anew. When it is the
    // same group, this relies on ChangeNextMission having moved the current model already.
    if (next) _storyMissionGroups.at(next->GroupId)->CurrentModel->SetReady();
    _noticeVm->SetNewStoryMissionNotice(next != nullptr);
}

// A chain ends when the next id finds no model or leads back to the mission itself; the last
// mission then stays current as rewarded. An index that is not current changes no model, but the
// notice is still recomputed.
void MissionViewModel::SetNextTutorialMission(int index) {
    if (const auto group = GroupAt(_tutorialMissionModelGroupDictionary, index)) {
        group->CurrentModel->SetStatusToHasReward();
        // Only the first mission of a chain has to be accepted.
        if (const auto next = group->Find(group->CurrentModel->Row->NextMissionId);
            next && next != group->CurrentModel) {
            group->SetCurrentModel(next);
            next->SetStatus(MissionStatus::Progress);
        }
    }
    _noticeVm->SetCompletedMissionNoticeState(MissionCategory::Tutorial, HasCompleteTutorialMission());
}

void MissionViewModel::SetNextAchievements(int index) {
    if (const auto group = GroupAt(_achievementsModelGroups, index)) {
        // Holds on to the finished step, because SetCurrentModel below replaces the group's
        // current model while its progress is still needed.
        const AchievementsModelPtr rewarded = group->CurrentModel;
        rewarded->SetHasReward();
        if (const auto next = group->Find(rewarded->Row->NextAchievementsId); next && next != rewarded) {
            group->SetCurrentModel(next);
            next->SetStatus(MissionStatus::Progress);
            // Progress carries over from step to step: if the rewarded one stood at 130, the next
            // receives those 130 instead of starting from nothing.
            AddMissionProgressToAchievementsMissionModel(next, rewarded->NowProgressValue.Value());
        }
    }
    // Recomputed after the carry-over, which may already have completed the next step.
    _noticeVm->SetCompletedMissionNoticeState(MissionCategory::Achievements, HasCompleteAchievementsMission());
}

/// The server has counted these itself, so they are not batched.
void MissionViewModel::UpdateResponseMission(const std::vector<int>& indexes) {
    // An index is sought in the active daily group first and in the achievements table only if
    // that fails; one found in neither is ignored. Each occurrence adds 1, so an index listed
    // twice counts twice.
    for (const int index : indexes) {
        if (const auto daily =
                Lists::Find(CurrentDailyModels(), [&](const auto& model) { return model->Row->Index == index; })) {
            _noticeVm->SetCompletedMissionNoticeState(MissionCategory::Daily, HasCompleteDailyMission());
            AddMissionProgressToDailyMissionModel(daily, 1);
        } else if (const Achievements* row = Achievements::Manager.TryGet(index)) {
            _noticeVm->SetCompletedMissionNoticeState(MissionCategory::Achievements, HasCompleteAchievementsMission());
            AddMissionProgressToAchievementsMissionModel(_achievementsModelGroups.at(row->GroupId)->Find(index), 1);
        }
    }
}

// Queries

std::vector<DailyMissionModelPtr> MissionViewModel::CurrentDailyModels() const {
    // A group id missing from the table gives an empty list. Otherwise the vector is a copy, but
    // its pointers lead to the live models.
    const auto group = _dailyMissionGroups.GetOr(_currentDailyMissionGroupId);
    return group ? group->Models : std::vector<DailyMissionModelPtr>();
}

std::vector<DailyMissionModelPtr> MissionViewModel::GetDailyMissionModels() const {
    return Lists::SortedBy(CurrentDailyModels(), ShownOrder);
}

bool MissionViewModel::HasCompleteDailyMission() const {
    return Lists::Any(CurrentDailyModels(), &MissionStatusModel::IsComplete);
}

// Returns null for an index outside the table, which the snapshot code uses to recognise a
// finished story.
StoryMissionModelPtr MissionViewModel::FindStoryModel(int index) const {
    const StoryMission* row = StoryMission::Manager.TryGet(index);
    return row ? _storyMissionGroups.at(row->GroupId)->Find(index) : nullptr;
}

std::vector<std::shared_ptr<StoryMissionModelGroup>> MissionViewModel::GetStoryMissionModelGroups() const {
    return Lists::Map(_storyMissionGroups, [](const auto& entry) { return entry.second; });
}

std::vector<StoryMissionModelPtr> MissionViewModel::GetCurrentStoryMissionQuery() const {
    return CurrentModelsOf(_storyMissionGroups);
}

StoryMissionModelPtr MissionViewModel::GetCurrentStoryMission() const {
    return Lists::Find(GetCurrentStoryMissionQuery(), &MissionStatusModel::IsProgress);
}

StoryMissionModelPtr MissionViewModel::GetInGameNoticeableStoryMissionModel() const {
    // An accepted mission, in progress or complete, goes before one that is merely on offer. Only
    // the current mission of each group is considered.
    const StoryMissionModelPtr accepted = Lists::Find(GetCurrentStoryMissionQuery(), IsAccepted);
    return accepted ? accepted : Lists::Find(GetCurrentStoryMissionQuery(), &MissionStatusModel::IsReady);
}

bool MissionViewModel::HasCompleteStoryMission() const {
    return Lists::Any(GetCurrentStoryMissionQuery(), &MissionStatusModel::IsComplete);
}

bool MissionViewModel::HasReadyStoryMission() const {
    return Lists::Any(GetCurrentStoryMissionQuery(), &MissionStatusModel::IsReady);
}

// This query changes state: expired missions are reset in place, so others holding the same models
// see them emptied as well. The accidental queries below do not do this and judge the slots as
// they stand.
MissionViewModel::AccidentalSlots MissionViewModel::GetCurrentAccidentalMissionModels() {
    for (const AccidentalMissionModelPtr& model : _accidentalMissionModels) {
        if (model->IsExpired()) model->Reset();
    }
    return _accidentalMissionModels;
}

AccidentalMissionModelPtr MissionViewModel::GetInGameNoticeableAccidentalMissionModel() const {
    return Lists::Find(_accidentalMissionModels, IsAccepted);
}

bool MissionViewModel::HasProgressAccidentalMission() const {
    return Lists::Any(_accidentalMissionModels, &MissionStatusModel::IsProgress);
}

bool MissionViewModel::HasCompleteAccidentalMission() const {
    return Lists::Any(_accidentalMissionModels, &MissionStatusModel::IsComplete);
}

std::vector<AchievementsModelPtr> MissionViewModel::CurrentAchievementsModels() const {
    return CurrentModelsOf(_achievementsModelGroups);
}

std::vector<AchievementsModelPtr> MissionViewModel::GetCurrentAchievementsModels() const {
    return Lists::SortedBy(CurrentAchievementsModels(), ShownOrder);
}

bool MissionViewModel::HasCompleteAchievementsMission() const {
    return Lists::Any(CurrentAchievementsModels(), &MissionStatusModel::IsComplete);
}

std::vector<TutorialMissionModelPtr> MissionViewModel::CurrentTutorialModels() const {
    return CurrentModelsOf(_tutorialMissionModelGroupDictionary);
}

std::vector<std::shared_ptr<TutorialMissionModelGroup>> MissionViewModel::GetTutorialMissionModelGroups() const {
    return Lists::SortedBy(_tutorialMissionModelGroupDictionary.Values(), [](const auto& group) {
        const TutorialMissionModel& model = *group->CurrentModel;
        // Unlike ShownOrder, equal progress puts missions in progress ahead of the others before
        // completion is looked at.
        return std::tuple(model.IsHasReward(), -model.GetProgressPercent(), !model.IsProgress(), !model.IsComplete());
    });
}

TutorialMissionModelPtr MissionViewModel::GetTutorialMissionModelByMissionType(MissionType type) const {
    // Searches every step of each chain, not just the current one, so the result may be a mission
    // already rewarded or not yet reached.
    for (const auto& [id, group] : _tutorialMissionModelGroupDictionary) {
        if (auto found = Lists::Find(group->Models, [&](const auto& model) { return model->Row->MissionType == type; }))
            return found;
    }
    return nullptr;
}

bool MissionViewModel::HasCompleteTutorialMission() const {
    return Lists::Any(CurrentTutorialModels(), &MissionStatusModel::IsComplete);
}

bool MissionViewModel::IsAllTutorialMissionClear() const {
    // Every step of every chain must be rewarded; a chain whose current step is rewarded does not
    // pass while another step is open.
    return Lists::All(_tutorialMissionModelGroupDictionary.Values(),
                      [](const auto& group) { return Lists::All(group->Models, &MissionStatusModel::IsHasReward); });
}

std::array<bool, 5> MissionViewModel::GetMissionTabsActive() const {
    const bool tutorialDone = IsAllTutorialMissionClear();
    // The third and fourth tabs exclude each other: the fourth shows until the tutorial is done,
    // then the third takes its place.
    return {true, true, tutorialDone, !tutorialDone, true};
}

std::pair<bool, std::string> MissionViewModel::CheckGoogleAchievements(const Achievements* row) {
    static constexpr std::array<std::string_view, 19> Keys{"LevelUp_5",
                                                           "LevelUp_12",
                                                           "LevelUp_20",
                                                           "LevelUp_30",
                                                           "LevelUp_40",
                                                           "LevelUp_50",
                                                           "GetGoldBadge_5",
                                                           "GetGoldBadge_25",
                                                           "GetGoldBadge_45",
                                                           "GetGoldBadge_60",
                                                           "CatchFish_100",
                                                           "CatchFish_1300",
                                                           "CatchFish_16800",
                                                           "BattlePlay_50",
                                                           "BattlePlay_200",
                                                           "BattlePlay_1400",
                                                           "CompleteChapterBook_1",
                                                           "CompleteChapterBook_2",
                                                           "CompleteChapterBook_3"};
    // The key joins the type's name and its threshold, so LevelUp with a value of 5 gives
    // "LevelUp_5", which is listed, while 6 gives a key that is not. Chapter books are told apart
    // by their second condition value instead. Renaming one of these mission types would stop its
    // keys from matching.
    const std::string key = row->MissionType == MissionType::CompleteChapterBook
                                ? Format("{0}_{1}", row->MissionType, row->ConditionValue2)
                                : Format("{0}_{1}", row->MissionType, row->ConditionValue1);
    if (!Lists::Contains(Keys, key)) return {false, ""};
    return {true, key};
}

// Accidental offers

AccidentalMissionModelPtr MissionViewModel::AddAccidentalMission(const Common::AccidentalMissionData& data) {
    if (!AccidentalMission::Manager.ContainsKey(data.mission_index)) return nullptr;
    for (AccidentalMissionModelPtr& slot : _accidentalMissionModels) {
        // A slot is free when it has no row or its mission has expired. The first free one is
        // taken, and with none left the offer is dropped and null returned.
        if (slot->Row && !slot->IsExpired()) continue;
        // The placeholder is recognised by its address and replaced before writing, otherwise the
        // mission would show up in every slot that still shares it. A slot with its own model
        // reuses it.
        if (slot == _emptyAccidentalMissionModel) slot = std::make_shared<AccidentalMissionModel>();
        slot->SetMission(data);
        _noticeVm->SetNewAccidentalMissionNotice(true);
        return slot;
    }
    return nullptr;
}

void MissionViewModel::SetNewAccidentalMissionData(std::optional<Common::AccidentalMissionData> data) {
    NewAccidentalMissionData = data;
}

// The model is emptied where it is and its slot keeps pointing at it, so other holders see the
// deletion too.
void MissionViewModel::DeleteAccidentalMission(const AccidentalMissionModelPtr& model) { model->Reset(); }

}  // namespace Lurewick
