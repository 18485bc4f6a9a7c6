#pragma once

#include <string>
#include <vector>

#include "BaseFrame/Namespace.h"
#include "engine/scene/GameObject.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Lurewick {

/// `<cooperationMissionList>`: a cooperation round's award for the most valuable angler, then its three goals, each
/// with the number of its rewards.
class CooperationRoundMissionListDetailController : public Component {
    COMPONENT(CooperationRoundMissionListDetailController);

public:
    /// A row without a state is not reached.
    void SetMissionList(std::vector<std::string> missionStrings, std::vector<int> rewardCount,
                        std::vector<bool> missionState = {});
    void SetMissionState(std::vector<bool> missionState);

private:
    std::vector<Ref<Text>> cooperationMissionLabels, cooperationRewardCountLabels;
    std::vector<Ref<Image>> missionBackgroundImages;
    std::vector<Ref<GameObject>> enoughObjs;
    Color enoughColor, notEnoughColor;
};

}  // namespace Lurewick
