#pragma once

#include <deque>
#include <map>
#include <vector>

#include "state/BaseViewModel.h"

namespace Lurewick {

namespace MasterData {
struct DialogueEvent;
}

/// The lines of one dialogue, in table order.
struct DialogGroupModel : Model {
    std::vector<const MasterData::DialogueEvent*> Events;
    int GroupIndex = 0;
};

class DialogViewModel : public BaseViewModel {
public:
    using Queue = std::deque<const MasterData::DialogueEvent*>;

    void Initialize() override;
    /// Empty for an unknown group. There is only one queue: the next call refills it, whoever still reads it.
    Queue& GetDialogEventQueue(int groupId);

    std::map<int, DialogGroupModel> DialogGroupModels;

private:
    Queue _dialogQueue;
};

}  // namespace Lurewick
