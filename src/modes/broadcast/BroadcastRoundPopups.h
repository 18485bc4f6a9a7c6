#pragma once

#include "screens/collection/FishCollectionModels.h"
#include "screens/reward/RewardCells.h"

namespace Lurewick {

class RoundFishCollectionCellController;

/// What the round information popups of all modes share.
namespace RoundInfo {

/// The fish of the episode's page of the collection, or else of the group's first page.
void ShowFish(const std::vector<Ref<RoundFishCollectionCellController>>& cells, FishCollectionModelGroupPtr group,
              int episode);
void ShowDrops(RecyclingList& list, int dropGroup);

}  // namespace RoundInfo

/// `<dropCell>`: something that a round may drop, without an amount.
class RoundInfoRewardItemCellController : public RewardItemCellController {
    COMPONENT(RoundInfoRewardItemCellController);

public:
    void SetupCell(int index, const std::any& content) override;

private:
    Ref<GameObject> bonusObj;
};

}  // namespace Lurewick
