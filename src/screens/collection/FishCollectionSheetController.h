/*
 * Declares the sheet that shows one entry out of a group, selected by an index that the tabs
 * change.
 */
#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "screens/collection/FishCollectionCells.h"

namespace Engine {
class Animator;
}

namespace Lurewick {

/// One entry of the collection: its fish, and the box that completing it opens.
class FishCollectionSheetController : public TabSheetController {
    COMPONENT(FishCollectionSheetController);

public:
    void SetFishCollectionModelGroupData(FishCollectionModelGroupPtr group, int episodeIndex);
    void OnChangedTab(int index) override;

private:
    void OnCreate() override;
    void SetEpisodeData();
    void SetRewardBox(const FishCollectionModel& entry);
    void ShowRewardPreview() const;
    Task<> RequestReward_Action();
    // Looks the entry up anew on each call, so it follows the current tab. It needs a group to be
    // set, and at() throws when the index lies outside the list.
    FishCollectionModelPtr Entry() const { return _collectionModelGroup->ModelList.at(_episodeIndex); }

    std::vector<Ref<FishCollectionCellController>> fishCollectionCells;
    Ref<GameObject> normalBoxObject, openedBoxObject, normalParticle, completeParticle, dialogObject;
    Ref<Animator> completeAnimator;
    Ref<Text> progressText, persentText;
    Ref<Button> treasureBoxButton;
    FishCollectionModelGroupPtr _collectionModelGroup;
    int _episodeIndex = 0;
    // Owns the ticker that animates the dots; disposing it stops the text from changing.
    Subscription _boxTextDisposable;
};

}  // namespace Lurewick
