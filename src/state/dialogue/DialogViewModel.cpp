/*
 * Groups the dialogue table's rows by GroupId and serves one group at a time by copying its
 * pointers into a single queue, so reading the queue leaves the grouped lines intact.
 */
#include "state/dialogue/DialogViewModel.h"

#include "MasterData/TextTables.h"

namespace Lurewick {

void DialogViewModel::Initialize() {
    _dialogQueue.clear();
    DialogGroupModels.clear();
    for (const MasterData::DialogueEvent* line : MasterData::DialogueEvent::Manager) {
        DialogGroupModel& group = DialogGroupModels[line->GroupId];
        group.GroupIndex = line->GroupId;
        group.Events.push_back(line);
    }
}

DialogViewModel::Queue& DialogViewModel::GetDialogEventQueue(int groupId) {
    _dialogQueue.clear();
    // operator[] would add an empty group for an unknown id; find does not.
    if (const auto group = DialogGroupModels.find(groupId); group != DialogGroupModels.end()) {
        _dialogQueue.assign(group->second.Events.begin(), group->second.Events.end());
    }
    return _dialogQueue;
}

}  // namespace Lurewick
