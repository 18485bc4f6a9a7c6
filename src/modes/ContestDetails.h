#pragma once

#include "engine/core/DateTime.h"
#include "screens/gear/EquipmentDetail.h"

// What matches and tournaments share.
namespace Lurewick {

class EquipmentCellBaseController;
namespace Fighting {
class FightingPlayTimerController;
}

/// Opens the profile of somebody in a ranking.
void OpenRankedPlayer(std::int64_t userSn);

/// `<contestGear>`: the equipped gear as a cell, where the other ready pages have room for its model.
class ContestEquipmentDetail : public EquipmentDetail {
    COMPONENT(ContestEquipmentDetail);

public:
    /// With auto-equip on, these first equip the best gear for the target fish.
    Task<> ShowEquipment(MasterData::WorldType worldType);
    Task<> ShowEquipment();
    void UpdateForeground() override;
    Task<> UpdateEquipment(ItemModelPtr item) override;

private:
    Ref<EquipmentCellBaseController> equipmentCell;
    Ref<Text> gearNameLabel, gearTypeLabel;
};

/// A clock that is shared with others runs on while the application is paused.
class ContestClockGuard : public SubViewController {
    COMPONENT(ContestClockGuard);

protected:
    /// On the return, with what is left of the play time; never less than 0.
    virtual void CatchUp(double secondsLeft) {}

    Inject<Fighting::FightingPlayTimerController> _timerController;

private:
    void OnApplicationPause(bool paused) override;

    std::optional<DateTime> _pauseTime;
};

}  // namespace Lurewick
