#pragma once

#include "screens/reward/RewardCells.h"

namespace Lurewick {

/// `<dropCell>`: something that a round may drop, without an amount.
class RoundInfoRewardItemCellController : public RewardItemCellController {
    COMPONENT(RoundInfoRewardItemCellController);

public:
    void SetupCell(int index, const std::any& content) override;

private:
    Ref<GameObject> bonusObj;
};

}  // namespace Lurewick
