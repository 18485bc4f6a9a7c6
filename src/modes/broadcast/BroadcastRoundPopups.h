#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "screens/reward/RewardCells.h"
#include "state/collection/FishCollectionModels.h"

namespace Lurewick {

class RoundFishCollectionCellController;

/// `<roundInfoPopup>`, what the round information popups of all modes share: a round's fish and drops, shown once the
/// collection has been fetched. Parameter: "round_model".
class RoundInfoPopupController : public PopupController {
    COMPONENT(RoundInfoPopupController);

protected:
    Task<> OnPrepareAsync(Parameters parameters) override;
    void OnPush(Parameters parameters) override;
    void OnClickClose() override;

    /// The fish of the episode's page of the group, or else of the group's first page, and what dropGroup may drop.
    void ShowRound(FishCollectionModelGroupPtr group, int episode, int dropGroup);

private:
    std::vector<Ref<RoundFishCollectionCellController>> roundfishCollectionCell;
    Ref<RecyclingList> loopScrollRect;
};

/// `<dropCell>`: something that a round may drop, without an amount.
class RoundInfoRewardItemCellController : public RewardItemCellController {
    COMPONENT(RoundInfoRewardItemCellController);

public:
    void SetupCell(int index, const std::any& content) override;

private:
    Ref<GameObject> bonusObj;
};

}  // namespace Lurewick
