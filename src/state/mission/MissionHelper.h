#pragma once

#include <optional>

#include "MasterData/Enums.h"
#include "net/packet/records/Common.h"

namespace Lurewick {

/// The rules of one kind of mission: which events count for it, and how its description shows its values.
/// This base counts every event and shows plain numbers.
class MissionTypeCommand {
public:
    virtual ~MissionTypeCommand() = default;

    // Each sets named parameters of the localisation.
    virtual void SetValue1(int value) const;
    virtual void SetValue2(float value) const;
    virtual void SetReferenceTableIndex(int tableIndex) const;

    /// What the event (tableIndex, value1, value2) adds to a mission with the target values; nothing if it does not
    /// count.
    virtual std::optional<Packet::Common::MissionUpdateData> Check(int missionIndex, int tableIndex, int value1,
                                                                   float value2, int targetTableIndex, int targetValue1,
                                                                   float targetValue2) const;
};

class MissionHelper {
public:
    /// Throws for None.
    static const MissionTypeCommand& GetCommand(MasterData::MissionType missionType);

    /// Call right before localising the description of a row of any mission table. Null changes nothing.
    template <class Row>
    static void SetTermParams(const Row* row) {
        if (!row) return;
        SetDescriptionParams(row->MissionType, row->ReferenceTableIndex, row->ConditionValue1, row->ConditionValue2);
    }

    /// A value of 0 leaves its parameter as it was.
    static void SetDescriptionParams(MasterData::MissionType missionType, int tableIndex, int value1, float value2);
};

}  // namespace Lurewick
