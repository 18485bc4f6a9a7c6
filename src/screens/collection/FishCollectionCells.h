#pragma once

#include "BaseFrame/Navigation/Parameters.h"
#include "engine/scene/GameObject.h"
#include "state/collection/FishCollectionModels.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Lurewick {

/// `<collectionFishCell>`: a fish at its own place on a collection sheet, dark until it has been caught.
class FishCollectionCellController : public Component {
    COMPONENT(FishCollectionCellController);

public:
    virtual void SetFishCollectionModel(FishCollectionModelPtr model, int fishIndex);

    FishCollectionModelPtr Model;
    int FishIndex = 0;

protected:
    void OnCreate() override;
    /// The cell's picture goes back to the catalog with the cell.
    void OnDestroy() override;
    virtual void Cell_Click() { OpenDetail({}); }
    void OpenDetail(Parameters parameters) const;
    /// Shows the icon and the name, or else a silhouette and `unknownName`. True for a fish that has been caught.
    bool ShowFish(FishCollectionModelPtr model, int fishIndex, const std::string& unknownName);

    Ref<Image> fishImage;
    Ref<GameObject> fishNameTagObject;
    Ref<Text> fishNameText;
    Ref<Button> cellButton;
};

/// `<roundFishCell>`: the same in a row, where its details offer no shortcut.
class RoundFishCollectionCellController : public FishCollectionCellController {
    COMPONENT(RoundFishCollectionCellController);

public:
    void SetFishCollectionModel(FishCollectionModelPtr model, int fishIndex) override;
    void SetEmpty();

protected:
    void Cell_Click() override { OpenDetail({{"short_cut_button", false}}); }
};

}  // namespace Lurewick
