/*
 * Declares a list of mission cells and the small model that carries one mission's flag and text to
 * its cell.
 */
#pragma once

#include <string>
#include <vector>

#include "BaseFrame/Namespace.h"
#include "engine/scene/GameObject.h"

namespace Engine {
class Text;
}

namespace Lurewick {

struct RoundMissionModel {
    bool IsCompleted = false;
    std::string MissionString;
};

class RoundMissionCellController : public Component {
    COMPONENT(RoundMissionCellController);

public:
    // Hex digits without a leading number sign, in the form that SetMissionCell passes to
    // ChangeColorToHex.
    static constexpr const char* CompleteColorCode = "F6C61C";
    static constexpr const char* InCompleteColorCode = "BFBFBF";

    void SetMissionCell(const RoundMissionModel& model);

private:
    // All of these are switched together by the one completion flag.
    std::vector<Ref<GameObject>> enabledIconObj;
    Ref<Text> missionLabel;
};

/// `<roundMissionList>`: a broadcast round's gold badge and its three stars, each with its condition.
class RoundMissionListDetail : public Component {
    COMPONENT(RoundMissionListDetail);

public:
    void SetMissionList(const std::vector<bool>& completed, const std::vector<std::string>& missions);

private:
    // Cell i shows mission i, so the bound order is the display order.
    std::vector<Ref<RoundMissionCellController>> roundMissionCells;
};

}  // namespace Lurewick
