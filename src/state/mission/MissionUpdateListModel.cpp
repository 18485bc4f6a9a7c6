/*
 * Collects mission increments into a batch, keeping lists for daily, achievement and tutorial
 * missions and a single slot each for the story and accidental ones. Batches are joined by mission
 * index, so counts add up instead of replacing each other. The extract functions move a pending
 * count into an update the caller holds, which keeps it from being counted twice.
 */
#include "state/mission/MissionUpdateListModel.h"

#include <algorithm>
#include <stdexcept>

namespace Lurewick {

namespace {

using Update = MissionUpdateListModel::Update;
using Updates = MissionUpdateListModel::Updates;
using Slot = MissionUpdateListModel::Slot;

auto FindMission(Updates& list, const Update& update) {
    return std::ranges::find(list, update.mission_index, &Update::mission_index);
}

void AddTo(Slot& slot, const Slot& entry) {
    if (!MissionUpdateListModel::Fits(slot, entry))
        throw std::logic_error("The slot holds another mission: send it first");
    if (!entry) return;
    // An empty slot counts as 0, so adding 3 to an empty slot gives 3, and adding 2 more for the
    // same mission gives 5.
    slot = Update{entry->mission_index, entry->mission_count + (slot ? slot->mission_count : 0)};
}

Updates Extract(Updates& pending, Updates list) {
    for (Update& update : list) {
        const auto found = FindMission(pending, update);
        if (found == pending.end()) continue;
        update.mission_count += found->mission_count;
        // Erasing the entry means that a second update for the same mission in the list finds
        // nothing and keeps its own count.
        pending.erase(found);
    }
    return list;
}

Update Extract(Slot& pending, Update update) {
    if (pending && pending->mission_index == update.mission_index) {
        update.mission_count += pending->mission_count;
        pending.reset();
    }
    return update;
}

}  // namespace

bool MissionUpdateListModel::IsInvalid() const {
    return DailyMissionList.empty() && AchievementsMissionList.empty() && TutorialMissionList.empty() &&
           !StoryMission && !AccidentalMission;
}

bool MissionUpdateListModel::Fits(const Slot& slot, const Slot& entry) {
    return !slot || !entry || slot->mission_index == entry->mission_index;
}

bool MissionUpdateListModel::CanAppend(const MissionUpdateListModel& other) const {
    return Fits(StoryMission, other.StoryMission) && Fits(AccidentalMission, other.AccidentalMission);
}

// Check CanAppend first: the lists are merged before the slots are tried, so a slot that throws
// does so after the lists have grown.
void MissionUpdateListModel::Append(const MissionUpdateListModel& other) {
    AppendDailyMission(other.DailyMissionList);
    AppendAchievementMission(other.AchievementsMissionList);
    Merge(TutorialMissionList, other.TutorialMissionList);
    AppendStoryMission(other.StoryMission);
    AppendAccidentalMission(other.AccidentalMission);
}

void MissionUpdateListModel::AppendStoryMission(const Slot& entry) { AddTo(StoryMission, entry); }

void MissionUpdateListModel::AppendAccidentalMission(const Slot& entry) { AddTo(AccidentalMission, entry); }

void MissionUpdateListModel::AppendTutorialMission(const Slot& entry) {
    // Entries are pushed without a search, so one mission may appear twice here until Merge adds
    // the list to another.
    if (entry) TutorialMissionList.push_back(*entry);
}

void MissionUpdateListModel::Merge(Updates& target, const Updates& others) {
    for (const Update& update : others) {
        // The search also sees entries pushed earlier in this loop, so duplicates within others
        // collapse: counts 2 and 3 for one mission become a single 5.
        if (const auto found = FindMission(target, update); found != target.end()) {
            found->mission_count += update.mission_count;
        } else {
            target.push_back(update);
        }
    }
}

Updates MissionUpdateListModel::ExtractCompleteDailyMissionList(Updates list) {
    return Extract(DailyMissionList, std::move(list));
}

Updates MissionUpdateListModel::ExtractCompleteAchievementsMissionList(Updates list) {
    return Extract(AchievementsMissionList, std::move(list));
}

Update MissionUpdateListModel::ExtractCompleteStoryMission(Update entry) { return Extract(StoryMission, entry); }

Update MissionUpdateListModel::ExtractCompleteAccidentalMission(Update entry) {
    return Extract(AccidentalMission, entry);
}

}  // namespace Lurewick
